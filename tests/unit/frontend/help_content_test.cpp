// The shipped help pages: every screen with a help button has one in every language the game
// ships, and each lays out with the real font as its writer meant it: marks and picture tags only
// at the start of a line, nothing else taken for markup, no missing-key "@", no word wider than
// a row, no page whose rows and pictures run past the bottom of the viewer's page and no page
// that shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "config/folders.h"
#include "config/run_values.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/help_page.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/stream.h"
#include "skin_fixture.h"
#include "zel/gadgets/canvas.h"
#include "zel/gui.h"

namespace {

bool HelpLineStartsWith(const std::string &text, const std::string &start) {
    return text.compare(0, start.size(), start) == 0;
}

// The screens whose layout holds the career header or the editor's help panel.
std::vector<std::string> ScreensWithHelpButton(const std::string &skin) {
    std::vector<std::string> screens;
    for (const std::string &file : io::ListDir(skin + "Screens")) {
        std::string xml;
        if (!io::LoadText(skin + "Screens/" + file, xml)) {
            continue;
        }
        if (xml.find("\"pan_header\"") != std::string::npos || xml.find("\"pan_editorhelp\"") != std::string::npos) {
            screens.push_back(file.substr(0, file.rfind('.')));
        }
    }
    return screens;
}

// What is left of a line once its leading marks and picture tags are taken off; the reason when
// the line uses markup anywhere else.
std::string LineProblem(std::string line) {
    if (line == "pagebreak/" || line == "blank/") {
        return {};
    }
    for (bool more = true; more;) {
        more = false;
        for (const char *mark : {"c/", "u/"}) {
            if (HelpLineStartsWith(line, mark)) {
                line.erase(0, 2);
                more = true;
            }
        }
        for (const HelpPictureTag &tag : HelpPictureTags()) {
            if (HelpLineStartsWith(line, tag.tag)) {
                line.erase(0, std::char_traits<char>::length(tag.tag));
                more = true;
            }
        }
    }
    if (line.find('/') != std::string::npos) {
        return "markup or a slash inside the text: " + line;
    }
    if (line.find('@') != std::string::npos) {
        return "an @ in the text: " + line;
    }
    return {};
}

class HelpContent : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        ResetHelpPageState();
        savedLanguage_ = gLanguageStr;
        for (size_t i = 0; i < relationships_.size(); ++i) {
            const char *files[] = {"Rel_Boss.png", "Rel_PitCrew.png", "Rel_Fans.png", "Rel_Friends.png"};
            relationships_[i] = gfx::LoadImage(gAppLoc + "Media/Relations/" + files[i]);
        }
        GetDialogHooks().relationshipPicture = [this](int which) {
            return which >= 1 && which <= 4 ? relationships_[static_cast<size_t>(which - 1)] : gfx::ImageRef();
        };
        THelpPage::LoadPlayPictures();
    }
    void TearDown() override {
        ResetDialogHooks();
        ResetHelpPageState();
        gLanguageStr = savedLanguage_;
        ShippedSkinTest::TearDown();
    }

    std::string savedLanguage_;
    std::array<gfx::ImageRef, 4> relationships_;
};

// The launcher's GUI fonts for a language: its face at the launcher's sizes.
void AddLauncherFonts(const std::string &language) {
    const std::string face = language == "en" ? "ARLRDBD.TTF" : "trebucbd.ttf";
    zel_AddFont("Medium", face, 16);
}

void CheckPages(const std::string &language) {
    gLanguageStr = language;
    AddLauncherFonts(language);
    const std::vector<std::string> screens = ScreensWithHelpButton(gAppLoc + "Skin/");
    ASSERT_GE(screens.size(), 13u);
    for (const HelpPictureTag &tag : HelpPictureTags()) {
        ASSERT_TRUE(HelpTagPicture(tag)) << tag.tag << " has a picture to show";
    }
    gfx::SetImageFont(zel_GetFont("Medium"));
    const int h = static_cast<int>(gfx::TextHeight("I"));
    ASSERT_GT(h, 0);
    const int pageBottom = static_cast<int>(can_Help->gH);
    {
        for (const std::string &screen : screens) {
            SCOPED_TRACE(language + "/" + screen);
            const std::string path = HelpFilePath(language, screen);
            std::string content;
            ASSERT_TRUE(io::LoadText(path, content)) << "no page";
            EXPECT_FALSE(HelpLineStartsWith(content, "\xEF\xBB\xBF")) << "written without a byte-order mark";
            size_t start = 0;
            for (size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string problem = LineProblem(content.substr(start, end - start));
                EXPECT_EQ(problem, "");
            }
            EXPECT_EQ(start, content.size()) << "the last line ends with a line feed";

            zel_SetScreen(screen, 0);
            ASSERT_EQ(THelpPage::LoadHelp(), 1);
            gfx::SetImageFont(zel_GetFont("Medium"));
            // Each page as the viewer draws it: the rows' text and the pictures beside them.
            for (int page = 0; page <= THelpPage::totalpages; ++page) {
                int y = 10;
                int shown = 0;
                const size_t first = static_cast<size_t>(page * THelpPage::pagelength);
                const size_t last = std::min(THelpPage::l_page.size(), first + THelpPage::pagelength);
                for (size_t k = first; k < last; ++k) {
                    const std::string &row = THelpPage::l_page[k];
                    for (const std::string &word : SplitString(row, ' ')) {
                        EXPECT_LE(gfx::TextWidth(word), 740.0f) << "a word wider than a row: " << word;
                    }
                    gfx::ImageRef picture;
                    float scale = 1.0f;
                    for (const HelpPictureTag &tag : HelpPictureTags()) {
                        if (row.find(tag.tag) != std::string::npos) {
                            picture = HelpTagPicture(tag);
                            scale = tag.relationship != 0 ? tag.scale : scale;
                        }
                    }
                    if (picture) {
                        EXPECT_LE(y + static_cast<int>(gfx::ImageHeight(picture) * scale), pageBottom)
                            << "a picture past the page's bottom on page " << page + 1;
                        y += gfx::ImageHeight(picture) / 2 - h / 2 - 2;
                    }
                    if (row.find("blank/") == std::string::npos && row.find("pagebreak/") == std::string::npos) {
                        EXPECT_LE(y + h, pageBottom)
                            << "a row past the page's bottom on page " << page + 1 << ": " << row;
                        y += h + 2;
                        shown += row.find_first_not_of(' ') != std::string::npos ? 1 : 0;
                    }
                    if (picture) {
                        y += 4;
                    }
                }
                // A page break that falls on a page's first row empties that whole page.
                EXPECT_GT(shown, 0) << "page " << page + 1 << " shows nothing";
            }
        }
    }
}

TEST_F(HelpContent, EveryHelpButtonHasAnEnglishPageThatLaysOutCleanly) {
    CheckPages("en");
}

TEST_F(HelpContent, EveryHelpButtonHasAPolishPageThatLaysOutCleanly) {
    CheckPages("pl");
}

} // namespace
