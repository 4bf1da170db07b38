/*
 * Defines the hub's global gadgets and pictures, connects the gadgets at start-up and clears
 * everything again on reset. Each Bind function works in the same order: it binds the gadgets
 * listed with a path, creates further buttons and canvases on the panels just bound, then passes
 * the created ones to the keep macro. The lists come from the header, so definition, binding and
 * reset work on the same names. Canvases receive their drawing function when they are created.
 */
#include "career/season/hub_gadgets.h"

#include "career/season/hub_views.h"
#include "career/season/profile_drawing.h"
#include "career/season/relationships.h"
#include "career/season/team_drawing.h"
#include "config/folders.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

// One expansion defines all the listed gadgets, so a name added to a list in the header needs no
// line of its own here.
HUB_ALL_GADGET_LISTS(ZEL_DEFINE_GADGET)

gfx::ImageRef img_Bg_Home;
gfx::ImageRef img_Bg_Finances;
gfx::ImageRef img_Bg_Tracks;
gfx::ImageRef img_Bg_Teams;
gfx::ImageRef img_Bg_News;
gfx::ImageRef imgRelationsBoss;
gfx::ImageRef imgRelationsPitCrew;
gfx::ImageRef imgRelationsFans;
gfx::ImageRef imgRelationsFriends;
gfx::ImageRef imgCash;
gfx::ImageRef imgStarLarge;
gfx::ImageRef imgSmiley_1;
gfx::ImageRef imgSmiley_2;
gfx::ImageRef imgSmiley_3;

namespace {

// Takes the bare file name of a picture and lets ButtonPicture turn it into what the gadget
// library is given.
zel_TButton *ImageButton(const char *name, const char *picture, int x, int y, int w, int h, zel_TGadget *parent) {
    return zel_CreateImageButton(name, ButtonPicture(picture), x, y, w, h, parent);
}

// Places the header buttons from right to left and the navigation buttons from left to right.
// pan_Header and pan_NavBar must be bound before this runs, since they are passed as parents. The
// step of 42 is a button's width of 32 plus a gap of 10.
void MakeHeaderAndNavBar() {
    int x = FromRightEdge(pan_Header, 42);
    btn_Header_Quit = ImageButton("btn_HeaderQuit", "Quit.png", x, 9, 32, 32, pan_Header);
    x -= 42;
    btn_Header_Options = ImageButton("btn_HeaderOptions", "Options.png", x, 9, 32, 32, pan_Header);
    x -= 42;
    btn_Header_Help = ImageButton("btn_HeaderHelp", "Help.png", x, 9, 32, 32, pan_Header);

    // The left group starts again at 10 and lands on 10, 52, 94, 136 and 178.
    x = 10;
    btn_NavBar_Home = ImageButton("btn_Home", "Home.png", x, 9, 32, 32, pan_NavBar);
    x += 42;
    btn_NavBar_Leaderboards = ImageButton("btn_Leaderboards", "Tracks.png", x, 9, 32, 32, pan_NavBar);
    x += 42;
    btn_NavBar_Team = ImageButton("btn_Team", "Team.png", x, 9, 32, 32, pan_NavBar);
    x += 42;
    btn_NavBar_Finances = ImageButton("btn_Finances", "Finances.png", x, 9, 32, 32, pan_NavBar);
    x += 42;
    btn_NavBar_Casino = ImageButton("btn_Casino", "Casino.png", x, 9, 32, 32, pan_NavBar);
    // Play is twice as wide as its neighbours: 74 is its width of 64 plus 10, and Practice at 116
    // lies one step of 42 further in.
    btn_NavBar_Play = ImageButton("btn_Play", "Play.png", FromRightEdge(pan_NavBar, 74), 9, 64, 32, pan_NavBar);
    btn_NavBar_Practice =
        ImageButton("btn_Practice", "Practice.png", FromRightEdge(pan_NavBar, 116), 9, 32, 32, pan_NavBar);
}

// Needs the two driver panels and the team panel bound first, as they are the parents of
// everything made here.
void MakeProfileGadgets() {
    can_DriverNationality1 =
        CreateFramedCanvas("can_DriverNat1", 10, 100, 62, 42, pan_DriverProfile1, DrawDriverProfileFlag1);
    can_DriverNationality2 =
        CreateFramedCanvas("can_DriverNat2", 10, 100, 62, 42, pan_DriverProfile2, DrawDriverProfileFlag2);
    can_TeamProfileImg =
        CreateFramedCanvas("can_TeamProfileImg", 10, 10, 280, 160, pan_TeamProfile, DrawTeamProfileImg);
    can_TeamProfileNat = CreateFramedCanvas("can_TeamProfileNat", 300, 10, 62, 42, pan_TeamProfile, DrawTeamProfileNat);
    // The three large buttons use offsets 126, 84 and 42, again one step of 42 apart, so they read
    // back, forward, edit from left to right.
    btn_TeamProfile_Back = ImageButton("btn_TeamProfile_Back", "SkipLeft.png", FromRightEdge(pan_TeamProfile, 126), 9,
                                       32, 32, pan_TeamProfile);
    btn_TeamProfile_Fwd = ImageButton("btn_TeamProfile_Fwd", "SkipRight.png", FromRightEdge(pan_TeamProfile, 84), 9, 32,
                                      32, pan_TeamProfile);
    btn_TeamProfile_EditTeam =
        ImageButton("btn_EditTeam", "Edit.png", FromRightEdge(pan_TeamProfile, 42), 9, 32, 32, pan_TeamProfile);
    btn_TeamProfile_EditPrincipal = ImageButton("btn_EditP", "EditSmall.png", 300, 56, 16, 16, pan_TeamProfile);
    btn_TeamProfile_EditDriver1 = ImageButton("btn_EditD1", "EditSmall.png", FromRightEdge(pan_DriverProfile1, 26), 9,
                                              16, 16, pan_DriverProfile1);
    btn_TeamProfile_EditDriver2 = ImageButton("btn_EditD2", "EditSmall.png", FromRightEdge(pan_DriverProfile2, 26), 9,
                                              16, 16, pan_DriverProfile2);
    // The three rating canvases use the same drawing functions as those of the contract offer, so
    // a change to one of these functions shows on both screens.
    can_TeamProfile_TeamRating1 =
        CreateOpenCanvas("can_TeamProfile_TeamRating1", 22, 58, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating1);
    can_TeamProfile_TeamRating2 =
        CreateOpenCanvas("can_TeamProfile_TeamRating2", 22, 98, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating2);
    can_TeamProfile_TeamRating3 =
        CreateOpenCanvas("can_TeamProfile_TeamRating3", 22, 138, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating3);
}

// Adds the small arrows and the canvases to the track profile, and a second pair of arrows to the
// history panel. Both panels use the same offsets for their arrows, which keeps the pairs aligned
// alike.
void MakeTrackScreenGadgets() {
    btn_Track_Back = ImageButton("btn_Track_Back", "SkipLeftSmall.png", FromRightEdge(pan_TrackProfile, 24, 22), 8, 16,
                                 16, pan_TrackProfile);
    btn_Track_Fwd = ImageButton("btn_Track_Fwd", "SkipRightSmall.png", FromRightEdge(pan_TrackProfile, 24), 8, 16, 16,
                                pan_TrackProfile);
    can_TrackProfile_Flag =
        CreateFramedCanvas("can_TrackProfile_Nat", 10, 10, 62, 42, pan_TrackProfile, DrawTrackProfileFlag);
    can_TrackProfile_Track =
        CreateFramedCanvas("can_TrackProfile_Track", 10, 62, 152, 107, pan_TrackProfile, DrawTrackProfileImg);
    btn_History_Back = ImageButton("btn_History_Back", "SkipLeftSmall.png", FromRightEdge(pan_History, 24, 22), 8, 16,
                                   16, pan_History);
    btn_History_Fwd =
        ImageButton("btn_History_Fwd", "SkipRightSmall.png", FromRightEdge(pan_History, 24), 8, 16, 16, pan_History);
}

} // namespace

// The order matters: each Make function reads panel pointers set by the list above it, and each
// list of made gadgets can only be kept once its Make function has assigned them. The championship
// list has no made gadgets and so needs no such pair.
void BindHubScreens() {
    HUB_BAR_GADGETS(ZEL_BIND_GADGET)
    MakeHeaderAndNavBar();
    HUB_BAR_MADE(ZEL_KEEP_MADE_GADGET)
    HUB_CHAMPIONSHIP_GADGETS(ZEL_BIND_GADGET)
    HUB_PROFILE_GADGETS(ZEL_BIND_GADGET)
    MakeProfileGadgets();
    HUB_PROFILE_MADE(ZEL_KEEP_MADE_GADGET)
}

void BindHubTrackScreens() {
    HUB_TRACK_GADGETS(ZEL_BIND_GADGET)
    MakeTrackScreenGadgets();
    HUB_TRACK_MADE(ZEL_KEEP_MADE_GADGET)
}

void BindRelationshipsScreen() {
    HUB_RELATIONSHIPS_GADGETS(ZEL_BIND_GADGET)
    const int x = FromRightEdge(pan_Relationships, 26);
    // Both casino shortcuts share one x and sit 2 below the top of their row's portrait: 102
    // against 100 for the pit crew, 212 against 210 for the friends.
    btn_Relations_PitCrewCasino =
        ImageButton("btn_Relations_PitCrewCasino", "CasinoSmall.png", x, 102, 16, 16, pan_Relationships);
    btn_Relations_FriendsCasino =
        ImageButton("btn_Relations_FriendsCasino", "CasinoSmall.png", x, 212, 16, 16, pan_Relationships);
    // The portraits start at y 45 and repeat every 55. Each row of stars starts 22 below the top
    // of its portrait, so 45 pairs with 67 and 210 with 232; moving a row means moving both
    // canvases.
    can_Relations_Boss = CreateOpenCanvas("can_Relations_Boss", 20, 45, 50, 50, pan_Relationships, DrawRelationsBoss);
    can_Relations_PitCrew =
        CreateOpenCanvas("can_Relations_PitCrew", 20, 100, 50, 50, pan_Relationships, DrawRelationsPitCrew);
    can_Relations_Fans = CreateOpenCanvas("can_Relations_Fans", 20, 155, 50, 50, pan_Relationships, DrawRelationsFans);
    can_Relations_Friends =
        CreateOpenCanvas("can_Relations_Friends", 20, 210, 50, 50, pan_Relationships, DrawRelationsFriends);
    can_Relations_BossStars =
        CreateOpenCanvas("can_Relations_BossStars", 85, 67, 280, 26, pan_Relationships, DrawRelationsBossStars);
    can_Relations_PitCrewStars =
        CreateOpenCanvas("can_Relations_PitCrewStars", 85, 122, 280, 26, pan_Relationships, DrawRelationsPitCrewStars);
    can_Relations_FansStars =
        CreateOpenCanvas("can_Relations_FansStars", 85, 177, 280, 26, pan_Relationships, DrawRelationsFansStars);
    can_Relations_FriendsStars =
        CreateOpenCanvas("can_Relations_FriendsStars", 85, 232, 280, 26, pan_Relationships, DrawRelationsFriendsStars);
    HUB_RELATIONSHIPS_MADE(ZEL_KEEP_MADE_GADGET)
}

void BindRaceNews() {
    HUB_NEWS_GADGETS(ZEL_BIND_GADGET)
    btn_News_Proceed = zel_CreateImageButton("btn_NewsProceed", ButtonPicture("Play.png"),
                                             FromRightEdge(pan_News_Nav, 74), 9, 64, 32, pan_News_Nav);
    HUB_NEWS_MADE(ZEL_KEEP_MADE_GADGET)
}

void BindContractOffer() {
    // The accept button and the team box come from the bound list; only the team picture and the
    // ratings are created here.
    HUB_CONTRACT_GADGETS(ZEL_BIND_GADGET)
    can_NewContract_TeamImg =
        CreateFramedCanvas("can_NewContract_TeamImg", 20, 150, 160, 80, pan_NewContract, DrawNewContractTeamImg);
    can_NewContract_TeamRating1 =
        CreateOpenCanvas("can_NewContract_TeamRating1", 280, 160, 80, 16, pan_NewContract, DrawNewPlayerTeamRating1);
    can_NewContract_TeamRating2 =
        CreateOpenCanvas("can_NewContract_TeamRating2", 280, 180, 100, 16, pan_NewContract, DrawNewPlayerTeamRating2);
    can_NewContract_TeamRating3 =
        CreateOpenCanvas("can_NewContract_TeamRating3", 280, 200, 120, 16, pan_NewContract, DrawNewPlayerTeamRating3);
    HUB_CONTRACT_MADE(ZEL_KEEP_MADE_GADGET)
}

// Returns the hub's globals to their starting state. Gadget pointers are only nulled here, not
// deleted, and a Bind function has to run before they can be used again.
void ResetCareerSeasonState() {
    HUB_ALL_GADGET_LISTS(ZEL_NULL_GADGET)
    for (gfx::ImageRef *picture :
         {&img_Bg_Home, &img_Bg_Finances, &img_Bg_Tracks, &img_Bg_Teams, &img_Bg_News, &imgRelationsBoss,
          &imgRelationsPitCrew, &imgRelationsFans, &imgRelationsFriends, &imgCash, &imgStarLarge, &imgSmiley_1,
          &imgSmiley_2, &imgSmiley_3, &imgTeamProfileNat, &imgDriverProfileFlag1, &imgDriverProfileFlag2,
          &imgTrackProfileFlag, &imgTrackProfile}) {
        // The list holds addresses, so the reset reaches the globals themselves. Unlike the
        // gadgets, pictures are listed by hand: a new one that is left out keeps its image through
        // a reset. The last five belong to the profile drawing code.
        picture->reset();
    }
    NewPlayerTeamRating1 = NewPlayerTeamRating2 = NewPlayerTeamRating3 = 0.0f;
    ResetCareerCalendar();
    ResetHubViews();
}
