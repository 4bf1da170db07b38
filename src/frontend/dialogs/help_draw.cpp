/*
 * Draws one page of the help document and finds the pictures its rows call for. DrawHelp takes the
 * current page's rows from l_page, strips the marks from a copy of each, resolves picture tags
 * through HelpTagPicture and draws picture and text downwards from the top. Tag pictures come from
 * a live button, a relationship hook or the Play files. The last kind needs LoadPlayPictures to
 * have run, otherwise those tags draw no picture.
 */
#include <array>
#include <string>

#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/dialog_hooks.h"
#include "frontend/dialogs/help_page.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gui.h"

namespace {

// The navigation bar's Play button changes its picture with the day, so its three tags show the
// pictures of the files, whatever the button shows at the time.
std::array<gfx::ImageRef, 3> gPlayPictures;

// HelpTagPicture matches these by pointer, not by their text, so the tag table must refer to these
// entries; repeating the same path as a new literal there could fail to match.
const char *const kPlayFiles[3] = {"Skin/Graphics/Buttons/Play.png", "Skin/Graphics/Buttons/Play_Qualify.png",
                                   "Skin/Graphics/Buttons/Play_Race.png"};

// The gadgets made or bound at start-up, found by the name of their reference: the help viewer
// shows the pictures of buttons on screens far above it without reaching into their folders.
const zel_TButton *ButtonByReference(std::string_view reference) {
    // Made gadgets are searched first, so they win if a name stands in both lists. The first match
    // ends the search, even when it is not a button and the cast answers null.
    for (const std::vector<GadgetBinding> *records : {&MadeGadgets(), &GadgetBindings()}) {
        for (const GadgetBinding &record : *records) {
            if (record.reference == reference) {
                return dynamic_cast<const zel_TButton *>(record.Current());
            }
        }
    }
    return nullptr;
}

void RemoveAll(std::string &text, std::string_view mark) {
    // The search resumes at the cut, where the following text has moved up. The mark must not be
    // empty, as an empty one would be found at the same place forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.erase(at, mark.size());
    }
}

} // namespace

const std::vector<HelpPictureTag> &HelpPictureTags() {
    // The closing "/" is part of the match: it keeps "btn_NavBar_Play/" from being found inside
    // "btn_NavBar_PlayQualify/". A new tag must not contain "c/" or "u/", because DrawHelp removes
    // those from a row before it looks for tags.
    static const std::vector<HelpPictureTag> tags = {
        {"btn_Casino_Home/", 1.0f, 0, nullptr},
        {"btn_Casino_BlackJack/", 1.0f, 0, nullptr},
        {"btn_Casino_Roulette/", 1.0f, 0, nullptr},
        {"btn_Casino_Slots/", 1.0f, 0, nullptr},
        {"btn_ExitGame/", 1.0f, 0, nullptr},
        {"btn_NewPlayer_Cancel/", 1.0f, 0, nullptr},
        {"btn_NewPlayer_Proceed/", 1.0f, 0, nullptr},
        {"btn_Header_Quit/", 1.0f, 0, nullptr},
        {"btn_Header_Help/", 1.0f, 0, nullptr},
        {"btn_Header_Options/", 1.0f, 0, nullptr},
        {"btn_NavBar_Home/", 1.0f, 0, nullptr},
        {"btn_NavBar_Leaderboards/", 1.0f, 0, nullptr},
        {"btn_NavBar_Team/", 1.0f, 0, nullptr},
        {"btn_NavBar_Finances/", 1.0f, 0, nullptr},
        {"btn_NavBar_Casino/", 1.0f, 0, nullptr},
        {"btn_Relations_PitCrewCasino/", 1.0f, 0, nullptr},
        {"btn_Relations_FriendsCasino/", 1.0f, 0, nullptr},
        {"btn_NavBar_Practice/", 1.0f, 0, nullptr},
        {"btn_TeamProfile_Back/", 1.0f, 0, nullptr},
        {"btn_TeamProfile_Fwd/", 1.0f, 0, nullptr},
        {"btn_Track_Back/", 1.0f, 0, nullptr},
        {"btn_Track_Fwd/", 1.0f, 0, nullptr},
        {"btn_History_Back/", 1.0f, 0, nullptr},
        {"btn_History_Fwd/", 1.0f, 0, nullptr},
        {"btn_Options_Cancel/", 1.0f, 0, nullptr},
        {"btn_Options_Proceed/", 1.0f, 0, nullptr},
        {"btn_News_Proceed/", 1.0f, 0, nullptr},
        {"imgRelationsBoss/", 0.65f, 1, nullptr},
        {"imgRelationsPitCrew/", 0.75f, 2, nullptr},
        {"imgRelationsFans/", 0.75f, 3, nullptr},
        {"imgRelationsFriends/", 0.75f, 4, nullptr},
        {"btn_TeamProfile_EditTeam/", 1.0f, 0, nullptr},
        {"btn_NavBar_Play/", 1.0f, 0, kPlayFiles[0]},
        {"btn_NavBar_PlayQualify/", 1.0f, 0, kPlayFiles[1]},
        {"btn_NavBar_PlayRace/", 1.0f, 0, kPlayFiles[2]},
    };
    return tags;
}

gfx::ImageRef HelpTagPicture(const HelpPictureTag &tag) {
    if (tag.file != nullptr) {
        for (size_t i = 0; i < gPlayPictures.size(); ++i) {
            if (tag.file == kPlayFiles[i]) {
                return gPlayPictures[i];
            }
        }
        return nullptr;
    }
    if (tag.relationship != 0) {
        return GetDialogHooks().relationshipPicture(tag.relationship);
    }
    // The reference's name is the tag without its closing "/".
    const std::string_view name(tag.tag, std::char_traits<char>::length(tag.tag) - 1);
    const zel_TButton *button = ButtonByReference(name);
    return button != nullptr ? button->gButtonImage : nullptr;
}

void THelpPage::LoadPlayPictures() {
    for (size_t i = 0; i < gPlayPictures.size(); ++i) {
        gPlayPictures[i] = gfx::LoadImage(gAppLoc + kPlayFiles[i]);
    }
}

void THelpPage::ReleasePlayPictures() {
    // Dropping the references makes HelpTagPicture answer null for the Play tags until the next
    // load.
    gPlayPictures = {};
}

int THelpPage::DrawHelp() {
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetImageFont(zel_GetFont("Medium"));
    if (lbl_Help_PageNo != nullptr) {
        // Both counters start at 0, so a single-page document reads 1/1.
        lbl_Help_PageNo->SetText(GetLocaleText("Page") + " " + std::to_string(currentpage + 1) + "/" +
                                 std::to_string(totalpages + 1));
    }
    // Before the first load there is no page length, and the row arithmetic below needs a positive
    // one.
    if (pagelength <= 0) {
        return 0;
    }
    const size_t length = static_cast<size_t>(pagelength);
    // With 20 rows per page, page index 2 covers rows 40 to 59; a shorter last page ends with the
    // document.
    const size_t first = static_cast<size_t>(currentpage) * length;
    const float fontHeight = gfx::TextHeight("I");
    const int h = static_cast<int>(fontHeight);
    int y = 10;
    for (size_t k = first; k < l_page.size() && k < first + length; ++k) {
        // Worked on as a copy, since the stored row needs its marks again at the next draw.
        std::string text = l_page[k];
        const bool centred = text.find("c/") != std::string::npos;
        RemoveAll(text, "c/");
        const bool underlined = text.find("u/") != std::string::npos;
        RemoveAll(text, "u/");

        gfx::ImageRef picture;
        float scale = 1.0f;
        for (const HelpPictureTag &tag : HelpPictureTags()) {
            if (text.find(tag.tag) == std::string::npos) {
                continue;
            }
            // The loop goes on after a match so that each tag is removed from the text. With
            // several tags in a row, the one latest in the table supplies the picture.
            picture = HelpTagPicture(tag);
            if (tag.relationship != 0) {
                scale = tag.scale;
            }
            RemoveAll(text, tag.tag);
        }

        const int w = static_cast<int>(gfx::TextWidth(text));
        // 380 is the middle of a 760-pixel canvas: text 200 wide starts at 280. A picture 100 wide
        // moves that start to 230, and the text then follows at 340.
        int x = centred ? 380 - w / 2 : 10;
        if (picture) {
            const int pw = gfx::ImageWidth(picture);
            const int ph = gfx::ImageHeight(picture);
            gfx::SetScale(scale, scale);
            if (centred) {
                x -= pw / 2;
            }
            gfx::SetHandle(0, 0);
            gfx::DrawImage(picture, static_cast<float>(x), static_cast<float>(y), 0);
            x += pw + 10;
            // Sets the text beside the picture's middle, 2 pixels higher: a picture 64 high with
            // text 16 high moves y down by 32 - 8 - 2 = 22. The shift carries over to the rows
            // below.
            y += ph / 2 - h / 2 - 2;
            // Restored before the text is drawn, or a portrait's 0.65 would shrink its caption
            // too.
            gfx::SetScale(1.0f, 1.0f);
        }
        // These marks are not stripped, so any words sharing their row stay undrawn as well.
        // Fillers count as rows of the page but leave y where it is.
        if (text.find("blank/") == std::string::npos && text.find("pagebreak/") == std::string::npos) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            gfx::SetColour(0, 0, 0);
            if (underlined) {
                gfx::DrawLine(fx, fy + h, fx + w, fy + h);
            }
            gfx::DrawText(text, fx, fy);
            gfx::SetColour(255, 255, 255);
            if (underlined) {
                gfx::DrawLine(fx + 1, fy + h + 1, fx + w, fy + h + 1);
            }
            // The white pass lies one pixel right and down of the black one, leaving a dark edge
            // that keeps the text readable on light backgrounds.
            gfx::DrawText(text, fx + 1, fy + 1);
            y += h + 2;
        }
        if (picture) {
            y += 4;
        }
    }
    return 0;
}
