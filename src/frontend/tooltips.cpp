/*
 * Ties the picture buttons to their language keys through one constant table. The table holds the
 * address of each button's global pointer, not the button itself, so it can exist before the
 * buttons do, and each pointer is read only when the texts are set. Setting them again overwrites
 * the earlier tips, which brings in the current language and undoes a tip changed during play.
 */
#include "frontend/tooltips.h"

#include <array>

#include "career/season/hub_gadgets.h"
#include "casino/casino_screens.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/front_gadgets.h"
#include "locale/locale.h"
#include "zel/gadgets/button.h"

namespace {

// The declared size must match the rows: more than 32 would not compile, and fewer would leave
// null button addresses for SetUpToolTips to dereference.
const std::array<ToolTip, 32> kToolTips = {{
    {&btn_Casino_Home, "btn_Casino_Home"},
    {&btn_Casino_BlackJack, "btn_Casino_BlackJack"},
    {&btn_Casino_Roulette, "btn_Casino_Roulette"},
    {&btn_Casino_Slots, "btn_Casino_Slots"},
    {&btn_ExitGame, "btn_ExitGame"},
    {&btn_NewPlayer_Cancel, "btn_NewPlayer_Cancel"},
    {&btn_NewPlayer_Proceed, "btn_NewPlayer_Proceed"},
    {&btn_Header_Help, "btn_Header_Help"},
    {&btn_Header_Quit, "btn_Header_Quit"},
    {&btn_Header_Options, "btn_Header_Options"},
    {&btn_NavBar_Home, "btn_NavBar_Home"},
    {&btn_NavBar_Leaderboards, "btn_NavBar_Leaderboards"},
    {&btn_NavBar_Team, "btn_NavBar_Team"},
    {&btn_NavBar_Finances, "btn_NavBar_Finances"},
    {&btn_NavBar_Casino, "btn_NavBar_Casino"},
    {&btn_Relations_PitCrewCasino, "btn_NavBar_Casino"},
    {&btn_Relations_FriendsCasino, "btn_NavBar_Casino"},
    {&btn_NavBar_Play, "btn_NavBar_Play"},
    {&btn_NavBar_Practice, "btn_NavBar_Practice"},
    {&btn_TeamProfile_Back, "btn_TeamProfile_Back"},
    {&btn_TeamProfile_Fwd, "btn_TeamProfile_Fwd"},
    {&btn_Track_Back, "btn_Track_Back"},
    {&btn_Track_Fwd, "btn_Track_Fwd"},
    {&btn_History_Back, "btn_History_Back"},
    {&btn_History_Fwd, "btn_History_Fwd"},
    {&btn_Options_Cancel, "btn_Options_Cancel"},
    {&btn_Options_Proceed, "btn_Options_Proceed"},
    {&btn_News_Proceed, "btn_News_Proceed"},
    {&btn_TeamProfile_EditTeam, "btn_TeamProfile_EditTeam"},
    {&btn_TeamProfile_EditPrincipal, "btn_TeamProfile_EditTeam"},
    {&btn_TeamProfile_EditDriver1, "btn_TeamProfile_EditTeam"},
    {&btn_TeamProfile_EditDriver2, "btn_TeamProfile_EditTeam"},
}};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const ToolTip> ToolTips() {
    return kToolTips;
}

void SetUpToolTips() {
    for (const ToolTip &tip : kToolTips) {
        // A button not made yet is skipped and gets its tip from the next call after it exists.
        if (zel_TButton *button = *tip.button)
            button->gTip = GetLocaleText(tip.key);
    }
}
