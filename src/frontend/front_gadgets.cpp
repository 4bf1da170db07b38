/*
 * Defines the gadget pointers of the start and new-player screens, fills them and clears them
 * again. Each screen has two macro lists, one for gadgets that are bound and one for those created
 * here in code. The same lists are expanded at every stage, so a gadget added to a list is
 * defined, filled and cleared together with the others.
 */
#include "frontend/front_gadgets.h"

#include "career/game_mode.h"
#include "career/season/team_drawing.h"
#include "config/folders.h"
#include "frontend/gui_navigation.h"
#include "frontend/quick_race.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

namespace {

// The team on show on the new-player screen, framed in its canvas.
int DrawNewPlayerTeamImg() {
    // Runs as the canvas's draw callback, so it reads imgTeamProfile at drawing time and a newly
    // chosen team needs no new canvas.
    return DrawFramed(imgTeamProfile, can_NewPlayer_TeamImg);
}

} // namespace

FRONT_START_SCREEN_GADGETS(ZEL_DEFINE_GADGET)
FRONT_START_SCREEN_MADE(ZEL_DEFINE_GADGET)
FRONT_NEW_PLAYER_GADGETS(ZEL_DEFINE_GADGET)
FRONT_NEW_PLAYER_MADE(ZEL_DEFINE_GADGET)

gfx::ImageRef img_Bg;

void BindStartScreen() {
    FRONT_START_SCREEN_GADGETS(ZEL_BIND_GADGET)
    btn_ExitGame = zel_CreateImageButton("btn_ExitGame", ButtonPicture("QuitSmall.png"), 7, 7, 16, 16, pan_ExitGame);
    // Expanded after the creation call, when btn_ExitGame already holds the new button.
    FRONT_START_SCREEN_MADE(ZEL_KEEP_MADE_GADGET)
}

void BindNewPlayerScreen() {
    // The calls below need pan_NewPlayer_Nav and pan_NewPlayer set, as parents and for measuring
    // from the right edge.
    FRONT_NEW_PLAYER_GADGETS(ZEL_BIND_GADGET)
    btn_NewPlayer_Cancel =
        zel_CreateImageButton("btn_NPCancel", ButtonPicture("Cancel.png"), FromRightEdge(pan_NewPlayer_Nav, 74, 42), 9,
                              32, 32, pan_NewPlayer_Nav);
    btn_NewPlayer_Proceed = zel_CreateImageButton("btn_NPProceed", ButtonPicture("Play.png"),
                                                  FromRightEdge(pan_NewPlayer_Nav, 74), 9, 64, 32, pan_NewPlayer_Nav);
    can_NewPlayer_TeamImg =
        CreateFramedCanvas("can_NewPlayer_TeamImg", 20, 220, 160, 80, pan_NewPlayer, DrawNewPlayerTeamImg);
    // The three rating bars are 16 high and 20 apart, leaving gaps of 4: the first ends at 244,
    // the next starts at 248.
    can_NewPlayer_TeamRating1 =
        CreateOpenCanvas("can_NewPlayer_TeamRating1", 280, 228, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating1);
    can_NewPlayer_TeamRating2 =
        CreateOpenCanvas("can_NewPlayer_TeamRating2", 280, 248, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating2);
    can_NewPlayer_TeamRating3 =
        CreateOpenCanvas("can_NewPlayer_TeamRating3", 280, 268, 100, 16, pan_NewPlayer, DrawNewPlayerTeamRating3);
    FRONT_NEW_PLAYER_MADE(ZEL_KEEP_MADE_GADGET)
}

// Once the pointers are null their dispatch rows match no event, so both Bind functions must run
// again before these screens respond.
void ResetFrontEndState() {
    ResetNavigationState();
    FRONT_START_SCREEN_GADGETS(ZEL_NULL_GADGET)
    FRONT_START_SCREEN_MADE(ZEL_NULL_GADGET)
    FRONT_NEW_PLAYER_GADGETS(ZEL_NULL_GADGET)
    FRONT_NEW_PLAYER_MADE(ZEL_NULL_GADGET)
    img_Bg.reset();
}
