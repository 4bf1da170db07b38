/*
 * Loads a screen's help text and lays it out as rows and pages. LoadHelp checks and reads the
 * file, works out the rows per page, then passes each line to AddToPage, which wraps it and
 * inserts fillers. The page length must be set before any line is added, because the fillers
 * depend on it. The static members hold the result for DrawHelp, and the paging methods move
 * currentpage between 0 and totalpages.
 */
#include "frontend/dialogs/help_page.h"

#include <cmath>

#include "config/folders.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/stream.h"
#include "zel/gadgets/button.h"
#include "zel/gui.h"
#include "zel/panel.h"

std::vector<std::string> THelpPage::l_page;
int THelpPage::pagelength = 0;
int THelpPage::totalpages = 0;
int THelpPage::currentpage = 0;

namespace {

// The wrap width of a row: the canvas's 760 pixels less 10 on either side.
constexpr float kRowWidth = 740.0f;

HelpMeasurer gMeasurer;

float MeasureWidth(std::string_view text) {
    // Width and height can be replaced independently. The default selects the same font as
    // DrawHelp, so rows wrap at the widths they are drawn with.
    if (gMeasurer.width) {
        return gMeasurer.width(text);
    }
    gfx::SetImageFont(zel_GetFont("Medium"));
    return gfx::TextWidth(text);
}

float MeasureHeight() {
    if (gMeasurer.height) {
        return gMeasurer.height();
    }
    gfx::SetImageFont(zel_GetFont("Medium"));
    return gfx::TextHeight("I");
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool NameCharactersOnly(std::string_view name, bool upperCaseToo) {
    // An empty name is refused, which makes HelpFilePath answer an empty path and LoadHelp report
    // the file as missing.
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                        (upperCaseToo && c >= 'A' && c <= 'Z');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// The file's lines: each ends at a line feed or a NUL, carriage returns are dropped wherever they
// stand, and a final line feed adds no empty line. A byte-order mark at the start is not text.
std::vector<std::string> SplitLines(std::string_view content) {
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        content.remove_prefix(3);
    }
    std::vector<std::string> lines;
    std::string line;
    for (char c : content) {
        if (c == '\n' || c == '\0') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next line
            // is collected.
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Keeps a last line that has no line feed. Empty lines within the text were already stored
    // above.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

void SetHelpMeasurer(HelpMeasurer measurer) {
    gMeasurer = std::move(measurer);
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t at = rest.find(separator);
        if (at == std::string_view::npos) {
            pieces.back() = std::string(rest);
            break;
        }
        pieces.back() = std::string(rest.substr(0, at));
        rest.remove_prefix(at + 1);
        // Opens the next piece at once, so a trailing separator leaves an empty one: "a b " gives
        // "a", "b" and "".
        pieces.emplace_back();
    }
    return pieces;
}

std::string HelpFilePath(std::string_view language, std::string_view screen) {
    if (!NameCharactersOnly(language, false) || !NameCharactersOnly(screen, true)) {
        return {};
    }
    return gAppLoc + "Languages/" + std::string(language) + "/Help/" + std::string(screen) + ".txt";
}

int THelpPage::LoadHelp() {
    l_page.clear();
    const std::string screen = zel_ScreenName();
    const std::string path = HelpFilePath(gLanguageStr, screen);
    std::string content;
    if (path.empty() || !io::LoadText(path, content)) {
        sys::LogLine("Could not open file: " + screen + ".txt");
        return 0;
    }
    const float panelHeight = pan_HelpFore != nullptr ? pan_HelpFore->gH : 0.0f;
    // A panel 580 high with text 18 high gives (580 - 80) / (18 + 2) = 25 rows.
    const double rows = std::trunc((panelHeight - 80.0) / (MeasureHeight() + 2.0));
    // A panel too small for one row still pages row by row rather than dividing by nothing.
    pagelength = rows >= 1.0 && rows < 100000.0 ? static_cast<int>(rows) : 1;
    for (const std::string &line : SplitLines(content)) {
        AddToPage(line);
    }
    // Subtracting 1 keeps a full last page from adding an empty one: at 25 per page, 50 rows give
    // index 1 and 51 give index 2.
    totalpages = l_page.empty() ? 0 : static_cast<int>((l_page.size() - 1) / static_cast<size_t>(pagelength));
    currentpage = 0;
    UpdateHelpButtons();
    return 1;
}

int THelpPage::AddToPage(const std::string &text) {
    std::vector<std::string> rows;
    std::string row;
    for (const std::string &word : SplitString(text, ' ')) {
        // Leading spaces vanish here, as the empty pieces they produce leave the row empty. A word
        // wider than the limit gets a row of its own, uncut. Marks and picture tags are measured
        // as ordinary text, so they use up width although they are not shown.
        if (row.empty()) {
            row = word;
        } else if (MeasureWidth(row + " " + word) <= kRowWidth) {
            row += " " + word;
        } else {
            rows.push_back(std::move(row));
            row = word;
        }
    }
    // Also runs for an empty line, which therefore still takes up a row.
    rows.push_back(std::move(row));

    const size_t length = static_cast<size_t>(pagelength > 0 ? pagelength : 1);
    for (std::string &wrapped : rows) {
        if (!l_page.empty()) {
            // With 25 rows per page and 24 stored, a heading would be the last row of its page;
            // the " " takes that place and the heading opens the next one. After wrapping, only
            // the row that holds the mark counts as a heading.
            if ((Contains(wrapped, "c/") || Contains(wrapped, "u/")) && l_page.size() % length == length - 1) {
                l_page.emplace_back(" ");
            }
            if (Contains(wrapped, "pagebreak/")) {
                // Stops one row short so that the break itself comes last: with 10 rows stored and
                // 25 per page, 14 fillers follow, the break is row 24 and the next row starts page
                // two.
                while (l_page.size() % length < length - 1) {
                    l_page.emplace_back("blank/");
                }
            }
        }
        l_page.push_back(std::move(wrapped));
    }
    return 0;
}

int THelpPage::PagePrevious() {
    if (currentpage > 0) {
        --currentpage;
    }
    UpdateHelpButtons();
    return 0;
}

int THelpPage::PageNext() {
    // A document shorter than one page has nowhere to go, so this leaves without touching the
    // buttons.
    if (static_cast<int>(l_page.size()) < pagelength) {
        sys::LogLine("No more pages");
        return 0;
    }
    if (currentpage < totalpages) {
        ++currentpage;
    }
    UpdateHelpButtons();
    return 0;
}

int THelpPage::UpdateHelpButtons() {
    if (btn_Help_Prev != nullptr) {
        // Only the look changes; the limits in PagePrevious and PageNext are what stop the cursor
        // at either end.
        btn_Help_Prev->SetAlpha(currentpage == 0 ? 0.5f : 1.0f);
    }
    if (btn_Help_Next != nullptr) {
        btn_Help_Next->SetAlpha(currentpage == totalpages ? 0.5f : 1.0f);
    }
    return 0;
}

void ResetHelpPageState() {
    // The document and pictures go, but a measurer set through SetHelpMeasurer stays in place.
    THelpPage::l_page = {};
    THelpPage::pagelength = 0;
    THelpPage::totalpages = 0;
    THelpPage::currentpage = 0;
    THelpPage::ReleasePlayPictures();
}
