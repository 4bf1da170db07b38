// The help pages' layout, measured with a fixed-width measurer (10 pixels a byte, so a row takes
// 74 characters): words split and wrapped, the fillers of headings and page breaks, the loading
// of a screen's file into pages with the page buttons dimmed at the ends.
#include "frontend/dialogs/help_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/folders.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "platform/log.h"
#include "skin_fixture.h"
#include "support/temp_folder.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"
#include "zel/panel.h"

namespace {

using HelpRows = std::vector<std::string>;

// Both functions are held by the measurer; the height is captured by value so that it outlives
// this call. Width counts bytes, not letters: a two-byte UTF-8 letter measures 20 pixels.
HelpMeasurer FixedWidth(float height) {
    return {[](std::string_view text) { return 10.0f * static_cast<float>(text.size()); }, [height] { return height; }};
}

// Joins with single spaces and none at the ends, so 14 times a four-letter word is 14 * 4 + 13 =
// 69 bytes, or 690 pixels with FixedWidth.
std::string RepeatWord(const std::string &word, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += (i > 0 ? " " : "") + word;
    }
    return text;
}

// A text with n separators gives n + 1 pieces: neighbouring, leading and trailing spaces each
// leave an empty piece, and an empty text gives one empty piece rather than none.
TEST(HelpSplitString, GivesThePiecesBetweenSingleSeparators) {
    struct Case {
        const char *text;
        HelpRows pieces;
    };
    const Case cases[] = {
        {"a  b", {"a", "", "b"}}, {"", {""}},        {"word", {"word"}},
        {"a b ", {"a", "b", ""}}, {" a", {"", "a"}}, {"a   b", {"a", "", "", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitString(c.text, ' '), c.pieces);
    }
}

// Feeds AddToPage directly, with no file, panel or skin. The rows, the page length and the
// measurer are state shared by all users of the help code, so both ends of a test reset them.
class HelpLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHelpPageState();
        SetHelpMeasurer(FixedWidth(16.0f));
        // LoadHelp is not called here to work the page length out, so it is set by hand. With ten
        // rows a page, index 9 is the last row of the first page and index 10 opens the second.
        THelpPage::pagelength = 10;
    }
    void TearDown() override {
        SetHelpMeasurer({});
        ResetHelpPageState();
    }
    // The order matters: what AddToPage inserts before a heading or a page break depends on how
    // many rows l_page already holds.
    static void Add(const std::vector<std::string> &lines) {
        for (const std::string &line : lines) {
            THelpPage::AddToPage(line);
        }
    }
    static std::vector<std::string> Lines(int count, const std::string &stem = "row") {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(stem + std::to_string(i));
        }
        return lines;
    }
};

TEST_F(HelpLayout, WrapsWordsIntoRowsOfTheRowWidth) {
    const std::string long100(100, 'x');
    struct Case {
        const char *what;
        std::string line;
        HelpRows rows;
    };
    // The wrap case holds 69 bytes, and " efghij" would make it 76, past the 74 that fit. Marks
    // count towards the width as well: fifteen "abcd" words take exactly 74 bytes and would fit
    // alone, but "c/" makes them 76, so the first row keeps fourteen and six go to the next.
    const Case cases[] = {
        {"an empty line is one empty row", "", {""}},
        {"74 characters fit one row", std::string(74, 'a'), {std::string(74, 'a')}},
        {"the word that passes the width starts the next row",
         RepeatWord("abcd", 14) + " efghij",
         {RepeatWord("abcd", 14), "efghij"}},
        {"a word wider than a row stands alone", "a " + long100 + " b", {"a", long100, "b"}},
        {"spaces between words stay where there is room", "a   b", {"a   b"}},
        {"a leading space is lost", " a", {"a"}},
        {"a tag's characters are measured as text",
         "btn_NavBar_Home/ " + std::string(60, 'w'),
         {"btn_NavBar_Home/", std::string(60, 'w')}},
        {"a mark belongs to the first row only",
         "c/" + RepeatWord("abcd", 20),
         {"c/" + RepeatWord("abcd", 14), RepeatWord("abcd", 6)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // AddToPage appends, so rows left from the case before would both fail the comparison and
        // shift the place on the page.
        THelpPage::l_page.clear();
        THelpPage::AddToPage(c.line);
        EXPECT_EQ(THelpPage::l_page, c.rows);
    }
}

TEST_F(HelpLayout, HeadingsLeaveTheLastRowOfAPageAndPageBreaksEndTheirPage) {
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        HelpRows rows;
    };
    // Nine rows fill indexes 0 to 8, so the line added next falls on the last row of the page.
    const std::vector<std::string> nine = Lines(9);
    std::vector<std::string> ten = Lines(10);
    // The lists are taken by value, so nine and ten stay unchanged for the cases that use them
    // again.
    auto with = [](std::vector<std::string> lines, std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // The same joining as above, kept under its own name for the expected side of the table.
    auto rows = [](std::vector<std::string> lines, std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // A page break fills up to the last row and then takes that row itself: after three rows that
    // is 10 - 3 - 1 = 6 fillers. At the start of a new page it is 10 - 0 - 1 = 9.
    const HelpRows sixBlanks(6, "blank/");
    const HelpRows nineBlanks(9, "blank/");
    // A heading that would stand on row 9 gets a row of one space put there and itself lands on
    // row 10, so it is not cut off from the text it heads. A page break as the very first line
    // gets no fillers, and the text after it stays on the same page.
    const Case cases[] = {
        {"a centred heading on the last row moves to the next page", with(nine, {"c/Title"}),
         rows(nine, {" ", "c/Title"})},
        {"so does an underlined one", with(nine, {"u/Title"}), rows(nine, {" ", "u/Title"})},
        {"a heading elsewhere stays", with(Lines(3), {"c/Title"}), rows(Lines(3), {"c/Title"})},
        {"a page break after three rows fills six rows and ends the page", with(Lines(3), {"pagebreak/", "next"}),
         rows(rows(Lines(3), sixBlanks), {"pagebreak/", "next"})},
        {"a page break right after a full page fills a whole page", with(ten, {"pagebreak/"}),
         rows(rows(ten, nineBlanks), {"pagebreak/"})},
        {"a page break first in the document adds nothing", {"pagebreak/", "a"}, {"pagebreak/", "a"}},
        {"blank/ is a row of its own", {"a", "blank/", "b"}, {"a", "blank/", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        THelpPage::l_page.clear();
        Add(c.lines);
        EXPECT_EQ(THelpPage::l_page, c.rows);
    }
    // The rows of the page break's case land where the page needs them.
    THelpPage::l_page.clear();
    // Rows 0 to 2 hold text and 3 to 8 the fillers, which leaves index 9 for the break and index
    // 10, the next page's first row, for the text.
    Add(with(Lines(3), {"pagebreak/", "next"}));
    EXPECT_EQ(THelpPage::l_page[9], "pagebreak/");
    EXPECT_EQ(THelpPage::l_page[10], "next");
}

// Both parts of the path are checked before they are joined, and a refused name gives an empty
// path instead of a cleaned-up one. Screen names keep their capitals, while a language with
// capitals is refused.
TEST(HelpFilePath, NamesOnlyFilesInsideTheHelpFolders) {
    const std::string saved = gAppLoc;
    gAppLoc = "/data/";
    EXPECT_EQ(HelpFilePath("en", "screen_home"), "/data/Languages/en/Help/screen_home.txt");
    EXPECT_EQ(HelpFilePath("pt-br_2", "screen_Home"), "/data/Languages/pt-br_2/Help/screen_Home.txt");
    // Among these are an empty name, one with only a bad last character and a bare parent folder,
    // so a check of just the first character, or just of slashes, would not pass.
    for (const char *language : {"", "EN", "../en", "e n", "en/", "en\\", "pl\n", ".."}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(HelpFilePath(language, "screen_home"), "");
    }
    // A dot is refused even without a slash: the extension is added by HelpFilePath alone.
    for (const char *screen : {"", "../../x", "screen home", "a/b", "screen.home"}) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(HelpFilePath("en", screen), "");
    }
    // The checks above are all EXPECT, which carries on after a failure, so this line is reached
    // and later tests get their folder back.
    gAppLoc = saved;
}

// The shipped viewer panel (520 pixels) with rows of 42 + 2 pixels holds ten rows a page.
class HelpLoading : public kvtest::ShippedSkinTest {
protected:
    // The base set-up comes first because it provides the skin's panel, label and buttons that
    // LoadHelp and DrawHelp work on.
    void SetUp() override {
        ShippedSkinTest::SetUp();
        ResetHelpPageState();
        SetHelpMeasurer(FixedWidth(42.0f));
        savedLanguage_ = gLanguageStr;
        gLanguageStr = "en";
        // From here on help paths lead into the temporary folder, so the tests read the files
        // WritePage puts there and not the shipped pages.
        gAppLoc = data_.Root() + "/";
        // LoadHelp takes the file's name from the current screen, so this must match the name
        // WritePage uses.
        zel_SetScreen(std::string("screen_editor"), 0);
        sys::SetLogPath(data_.Path("game.log"));
        sys::SetLogging(true);
    }
    void TearDown() override {
        sys::SetLogging(false);
        sys::SetLogPath("");
        SetHelpMeasurer({});
        ResetHelpPageState();
        gLanguageStr = savedLanguage_;
        ShippedSkinTest::TearDown();
    }
    // Replaces the file on disk only; the rows in memory stay as they are until LoadHelp runs
    // again.
    void WritePage(const std::string &content, const std::string &language = "en") const {
        data_.Write("Languages/" + language + "/Help/screen_editor.txt", content);
    }
    static std::string RowsOf(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += "row" + std::to_string(i) + "\n";
        }
        return text;
    }
    // The label is written by DrawHelp, so the page has to be drawn before its text is read.
    static std::string Counter() {
        THelpPage::DrawHelp();
        return lbl_Help_PageNo->GetText();
    }
    // Gives "prev", "next", "prevnext" when both are dimmed, or an empty string when neither is.
    // It does not draw: turning a page must already have set the buttons.
    static std::string Dimmed() {
        return std::string(btn_Help_Prev->gAlpha < 1.0f ? "prev" : "") + (btn_Help_Next->gAlpha < 1.0f ? "next" : "");
    }

    kvtest::TempFolder data_;
    std::string savedLanguage_;
};

TEST_F(HelpLoading, CutsTheFileIntoPagesAndDimsTheButtonsAtTheEnds) {
    struct Case {
        const char *what;
        std::string content;
        int pages;
        size_t rows;
    };
    // The page count is the rows divided by ten, rounded up, but at least one: 20 rows give 2, 21
    // give 3 and none give 1. The total kept in totalpages is the last page's index, one less than
    // the count.
    const Case cases[] = {
        {"an empty file is one empty page", "", 1, 0},
        {"20 rows are two pages", RowsOf(20), 2, 20},
        {"21 rows are three", RowsOf(21), 3, 21},
        {"a last line without a line feed counts", RowsOf(20) + "last", 3, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WritePage(c.content);
        ASSERT_EQ(THelpPage::LoadHelp(), 1);
        EXPECT_EQ(THelpPage::pagelength, 10);
        EXPECT_EQ(THelpPage::l_page.size(), c.rows);
        EXPECT_EQ(THelpPage::totalpages + 1, c.pages);
        EXPECT_EQ(Counter(), "Page 1/" + std::to_string(c.pages));
        EXPECT_EQ(Dimmed(), c.pages == 1 ? "prevnext" : "prev");
        // Starts at 2 because the first page was checked right after loading; a single page skips
        // the loop.
        for (int page = 2; page <= c.pages; ++page) {
            THelpPage::PageNext();
            EXPECT_EQ(Counter(), "Page " + std::to_string(page) + "/" + std::to_string(c.pages));
        }
        EXPECT_EQ(Dimmed(), c.pages == 1 ? "prevnext" : "next");
        // Next on the last page and Prev back to the first change nothing past the ends.
        THelpPage::PageNext();
        EXPECT_EQ(THelpPage::currentpage, c.pages - 1);
        // Presses Prev two times more than the way back needs, so the stop at page 0 is tested
        // too: with three pages, four presses from index 2.
        for (int page = 0; page < c.pages + 1; ++page) {
            THelpPage::PagePrevious();
        }
        EXPECT_EQ(THelpPage::currentpage, 0);
        EXPECT_EQ(Dimmed(), c.pages == 1 ? "prevnext" : "prev");
    }
    WritePage(RowsOf(21));
    THelpPage::LoadHelp();
    EXPECT_EQ(THelpPage::l_page[20], "row20") << "the third page holds the one row left";
    // An empty file is a single page, so the very next PageNext has nowhere to go and must log
    // that.
    WritePage("");
    sys::SetLogging(true);
    THelpPage::LoadHelp();
    THelpPage::PageNext();
    EXPECT_NE(sys::LogCapture().find("No more pages"), std::string::npos);
}

TEST_F(HelpLoading, ReadsLinesAsThePlayerWroteThem) {
    struct Case {
        const char *what;
        std::string content;
        HelpRows rows;
    };
    // Only a line feed or a NUL ends a row. A carriage return is removed without splitting, so
    // "b\rc" becomes "bc". The NUL case passes its length of 4, since a string built from the bare
    // literal would stop at the NUL and lose the second row.
    const Case cases[] = {
        {"a byte-order mark is not text",
         "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n",
         {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"}},
        {"carriage returns are dropped wherever they stand", "a\r\nb\rc\r\n", {"a", "bc"}},
        {"a final line feed adds no row; an empty line is an empty row", "a\n\nb\n", {"a", "", "b"}},
        {"a NUL ends a line", std::string("a\0b\n", 4), {"a", "b"}},
        {"tabs are characters", "a\tb", {"a\tb"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WritePage(c.content);
        ASSERT_EQ(THelpPage::LoadHelp(), 1);
        EXPECT_EQ(THelpPage::l_page, c.rows);
    }
}

TEST_F(HelpLoading, FindsNoFileOutsideItsLanguageAndKeepsTheCountersWithoutOne) {
    WritePage(RowsOf(25));
    // A decoy that an unchecked language would reach: an empty one gives Languages//Help, and
    // "../Languages" climbs out and back in to the same folder. Loading it would return 1 and fail
    // the test.
    data_.Write("Languages/Help/screen_editor.txt", "outside");
    // 25 rows make three pages, so totalpages is 2; turning once makes currentpage 1. Both differ
    // from 0, which shows that a failed load leaves them alone.
    ASSERT_EQ(THelpPage::LoadHelp(), 1);
    THelpPage::PageNext();
    // The first name is well formed but has no file; the others are refused for their form. Both
    // kinds must end in the same way.
    for (const char *language : {"pl", "", "../Languages", "EN", "e n"}) {
        SCOPED_TRACE(language);
        gLanguageStr = language;
        sys::SetLogging(true);
        // After a failed load the rows are gone but the counters still describe the old page, so
        // the return value is what tells a caller that there is nothing to show.
        EXPECT_EQ(THelpPage::LoadHelp(), 0);
        EXPECT_TRUE(THelpPage::l_page.empty());
        EXPECT_EQ(THelpPage::totalpages, 2) << "the counters of the page before stay";
        EXPECT_EQ(THelpPage::currentpage, 1);
        EXPECT_NE(sys::LogCapture().find("Could not open file: screen_editor.txt"), std::string::npos);
    }
}

TEST_F(HelpLoading, APanelTooSmallForOneRowStillPagesRowByRow) {
    WritePage(RowsOf(3));
    // Has to come before LoadHelp, which works the page length out from this panel's height.
    pan_HelpFore->gH = 50.0f;
    ASSERT_EQ(THelpPage::LoadHelp(), 1);
    // The length never drops to zero, where no page could hold a row; with one row a page, three
    // rows give three pages and a last index of 2.
    EXPECT_EQ(THelpPage::pagelength, 1);
    EXPECT_EQ(THelpPage::totalpages, 2);
}

} // namespace
