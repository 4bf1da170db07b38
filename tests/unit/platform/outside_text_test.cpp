// Text from outside before it is shown or logged, and long notices broken into lines for the
// system's message box.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop.h"
#include "platform/printable_text.h"

namespace {

TEST(PrintableText, KeepsPrintableCharactersAndMarksEverythingElse) {
    struct Case {
        const char *what;
        std::string in, out;
    };
    // Well-formed but unprintable characters give one mark each, so C2 85 becomes a single
    // question mark. Malformed bytes give one mark per byte, hence five for C0 AF ED A0 80. The
    // length 12 is passed because the text holds a zero byte that would otherwise end it.
    const Case cases[] = {
        {"plain", "01_Bahrain", "01_Bahrain"},
        {"letters of other languages", "Zażółć gęślą jaźń 中", "Zażółć gęślą jaźń 中"},
        {"control codes", std::string("a\0b\tc\r\nd\x1b[2J", 12), "a?b?c??d?[2J"},
        {"delete and the C1 controls", "x\x7f\xc2\x85y", "x??y"},
        {"a lone lead byte and a stray continuation", "\xc3(\x80", "?(?"},
        {"overlong and surrogate forms", "\xc0\xaf\xed\xa0\x80", "?????"},
        {"cut short at the end", "ab\xe2\x82", "ab??"},
        {"empty", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::PrintableText(c.in), c.out) << c.what;
}

TEST(PrintableText, CutsAfterTheLimitInWholeCharacters) {
    EXPECT_EQ(sys::PrintableText(std::string(64, 'x')), std::string(64, 'x')) << "exactly the limit stays whole";
    // The limit counts kept characters; the dots come on top, making 67 here.
    EXPECT_EQ(sys::PrintableText(std::string(65, 'x')), std::string(64, 'x') + "...");
    EXPECT_EQ(sys::PrintableText("ąąąą", 2), "ąą...") << "never inside a character";
    const std::string longLine(5000, 'y');
    EXPECT_EQ(sys::PrintableLine(longLine), longLine) << "log lines are not cut";
}

TEST(WrapText, BreaksAtBlanksInsideLongWordsAndKeepsLineFeeds) {
    struct Case {
        const char *what;
        std::string in;
        size_t columns;
        std::string out;
    };
    // A line takes words while they fit: adding three to "one two" would need 13 columns of 9. A
    // word longer than a line starts on a fresh one and is cut every 10 characters, and its last
    // piece ends the line if the next word does not fit.
    const Case cases[] = {
        {"fits", "Short note.", 20, "Short note."},
        {"at blanks", "one two three four", 9, "one two\nthree\nfour"},
        {"a path longer than a line", "in /home/player/Documents/Korvane now", 10,
         "in\n/home/play\ner/Documen\nts/Korvane\nnow"},
        {"line feeds stay, runs of blanks go", "a  b\nc", 10, "a b\nc"},
        {"characters, not bytes", "żżżż żż", 4, "żżżż\nżż"},
        {"no limit", "a b", 0, "a b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::WrapText(c.in, c.columns), c.out) << c.what;
    // The settings notice: every line short enough for the box, nothing of it lost.
    const std::string notice = "Your settings could not be saved to /home/player/Documents/a/very/long/folder/name/"
                               "Korvane/Settings/Settings.ini (permission denied). They stay in force until the "
                               "game closes.";
    const std::string wrapped = sys::WrapText(notice, 60);
    std::string joined;
    size_t start = 0;
    // The last line has no line feed, so end is npos there. The break must come before start = end
    // + 1, which would wrap to 0 and begin again.
    for (size_t end = wrapped.find('\n'); start <= wrapped.size(); end = wrapped.find('\n', start)) {
        const std::string line = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The notice is plain ASCII, so its size in bytes equals its columns.
        EXPECT_LE(line.size(), 60u) << line;
        joined += line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::string compact = notice;
    // Wrapping replaces some blanks with line feeds but adds none where it cuts a long word, so
    // the texts can only be compared with blanks removed from both.
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact);
}

} // namespace
