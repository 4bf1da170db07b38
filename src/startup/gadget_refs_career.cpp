/*
 * Defines the career hub's gadget pointers and fills them in three passes. A gadget laid out by
 * the skin is looked up by path through BindGadget, which records the outcome; a picture button or
 * canvas is created in code on a panel and leaves no record. A panel therefore has to be bound
 * before anything is created on it, and before FromRightEdge reads its width. A looked-up pointer
 * stays null when the skin has no gadget of the right class at its path, and the passes carry on
 * regardless so that one run collects the full list of failures.
 */
#include "startup/gadget_refs_career.h"

#include <string>

#include "career/season/profile_drawing.h"
#include "career/shop_item.h"
#include "config/folders.h"
#include "startup/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/panel.h"

// The header and navigation buttons are created in BindHubBars; the panels, the progress bar and
// the date labels come from the skin.
zel_TPanel *pan_Header = nullptr;
zel_TProgressBar *prg_Title = nullptr;
zel_TButton *btn_Header_Quit = nullptr;
zel_TButton *btn_Header_Options = nullptr;
zel_TButton *btn_Header_Help = nullptr;
zel_TPanel *pan_NavBar = nullptr;
zel_TButton *btn_NavBar_Home = nullptr;
zel_TButton *btn_NavBar_Leaderboards = nullptr;
zel_TButton *btn_NavBar_Team = nullptr;
zel_TButton *btn_NavBar_Finances = nullptr;
zel_TButton *btn_NavBar_Casino = nullptr;
zel_TButton *btn_NavBar_Play = nullptr;
zel_TButton *btn_NavBar_Practice = nullptr;
zel_TPanel *pan_Date = nullptr;
zel_TLabel *lbl_Date_Week = nullptr;
zel_TLabel *lbl_Date_Day = nullptr;

// Both championship tables lie on one skin panel, pan_driverchampionship, which has no pointer of
// its own here.
zel_TTable *tbl_Championship_Drivers = nullptr;
zel_TTable *tbl_Championship_Teams = nullptr;
zel_TPanel *pan_Results = nullptr;
zel_TLabel *lbl_Results_Title = nullptr;
zel_TTable *tbl_Results = nullptr;

// Two parallel sets, one for each driver seat. The skin parts of a set are bound by
// BindDriverProfile, and the flag canvas is created afterwards on the panel it bound.
zel_TPanel *pan_DriverProfile1 = nullptr;
zel_TLabel *lbl_DriverProfile1_Name = nullptr;
zel_TLabel *lbl_DriverProfile1_DOB = nullptr;
zel_TLabel *lbl_DriverProfile1_POB = nullptr;
zel_TTable *tbl_DriverProfile1 = nullptr;
zel_TCanvas *can_DriverNationality1 = nullptr;
zel_TPanel *pan_DriverProfile2 = nullptr;
zel_TLabel *lbl_DriverProfile2_Name = nullptr;
zel_TLabel *lbl_DriverProfile2_DOB = nullptr;
zel_TLabel *lbl_DriverProfile2_POB = nullptr;
zel_TTable *tbl_DriverProfile2 = nullptr;
zel_TCanvas *can_DriverNationality2 = nullptr;
// Named after the team profile, but created on the two driver profile panels.
zel_TButton *btn_TeamProfile_EditDriver1 = nullptr;
zel_TButton *btn_TeamProfile_EditDriver2 = nullptr;

zel_TPanel *pan_TeamProfile = nullptr;
zel_TLabel *lbl_TeamProfile_Name = nullptr;
zel_TLabel *lbl_TeamProfile_Principal = nullptr;
zel_TLabel *lbl_TeamProfile_Driver1A = nullptr;
zel_TLabel *lbl_TeamProfile_Driver2A = nullptr;
zel_TLabel *lbl_TeamProfile_Driver1B = nullptr;
zel_TLabel *lbl_TeamProfile_Driver2B = nullptr;
zel_TLabel *lbl_TeamProfile_Champs = nullptr;
zel_TTable *tbl_TeamProfile = nullptr;
zel_TCanvas *can_TeamProfileImg = nullptr;
zel_TCanvas *can_TeamProfileNat = nullptr;
zel_TButton *btn_TeamProfile_Back = nullptr;
zel_TButton *btn_TeamProfile_Fwd = nullptr;
zel_TButton *btn_TeamProfile_EditTeam = nullptr;
zel_TButton *btn_TeamProfile_EditPrincipal = nullptr;
// The three rating canvases are created in code on pan_TeamProfile, with one draw callback each.
zel_TCanvas *can_TeamProfile_TeamRating1 = nullptr;
zel_TCanvas *can_TeamProfile_TeamRating2 = nullptr;
zel_TCanvas *can_TeamProfile_TeamRating3 = nullptr;

// The shop's tables, buttons and canvases are assigned in BindCareerPanels as well, but their
// definitions are not among these.
zel_TTable *tbl_Finances_Balance = nullptr;
zel_TPanel *pan_Finances_Cars = nullptr;
zel_TPanel *pan_Finances_Property = nullptr;

// These come from the skin without exception, so a skin that lacks one of them shows up in the
// binding records.
zel_TButton *btn_Editor_ControlsBase = nullptr;
zel_TButton *btn_Editor_ControlsTrack = nullptr;
zel_TButton *btn_Editor_ControlsObjects = nullptr;
zel_TButton *btn_Editor_ControlsCheckPoints = nullptr;
zel_TButton *btn_Editor_ControlsRacingLine = nullptr;
zel_TButton *btn_Editor_ControlsPitLane = nullptr;
zel_TButton *btn_Editor_ControlsWalls = nullptr;
zel_TPanel *pan_Editor_LoadTrack = nullptr;
zel_TTable *tbl_Editor_LoadTrack = nullptr;
zel_TButton *btn_Editor_LoadTrack = nullptr;
zel_TButton *btn_Editor_DeleteTrack = nullptr;
zel_TTextField *txt_Editor_TrackName = nullptr;
zel_TButton *btn_Editor_SaveTrack = nullptr;
zel_TButton *btn_Editor_Continue = nullptr;
zel_TButton *btn_Editor_Exit = nullptr;
zel_TButton *btn_Editor_Help = nullptr;
zel_TTextField *txt_Editor_TrackMap = nullptr;
zel_TCheckBox *chk_Editor_TrackMap = nullptr;

// The arrows and the two canvases of the track profile are created in code; its panel and labels
// are looked up.
zel_TPanel *pan_TrackProfile = nullptr;
zel_TButton *btn_Track_Back = nullptr;
zel_TButton *btn_Track_Fwd = nullptr;
zel_TLabel *lbl_TrackProfile_Name = nullptr;
zel_TLabel *lbl_TrackProfile_Nation = nullptr;
zel_TLabel *lbl_TrackProfile_Length = nullptr;
zel_TLabel *lbl_TrackProfile_LapTime = nullptr;
zel_TLabel *lbl_TrackProfile_LapHolder = nullptr;
zel_TCanvas *can_TrackProfile_Flag = nullptr;
zel_TCanvas *can_TrackProfile_Track = nullptr;
zel_TTable *tbl_Leaderboard = nullptr;
zel_TLabel *lbl_LeaderBoard_TrackName = nullptr;
zel_TLabel *lbl_LeaderBoard_PersonalBest = nullptr;
zel_TButton *btn_Leaderboard_Refresh = nullptr;
zel_TButton *btn_Leaderboard_Upload = nullptr;
zel_TPanel *pan_History = nullptr;
zel_TLabel *lbl_History = nullptr;
zel_TButton *btn_History_Back = nullptr;
zel_TButton *btn_History_Fwd = nullptr;
zel_TTable *tbl_History = nullptr;

// Apart from the panel, everything in this group is created in code by BindRelationships.
zel_TPanel *pan_Relationships = nullptr;
zel_TButton *btn_Relations_PitCrewCasino = nullptr;
zel_TButton *btn_Relations_FriendsCasino = nullptr;
zel_TCanvas *can_Relations_Boss = nullptr;
zel_TCanvas *can_Relations_PitCrew = nullptr;
zel_TCanvas *can_Relations_Fans = nullptr;
zel_TCanvas *can_Relations_Friends = nullptr;
zel_TCanvas *can_Relations_BossStars = nullptr;
zel_TCanvas *can_Relations_PitCrewStars = nullptr;
zel_TCanvas *can_Relations_FansStars = nullptr;
zel_TCanvas *can_Relations_FriendsStars = nullptr;

namespace {

// Takes a bare file name and lets ButtonPicture add the skin's button folder. The name given is
// the gadget's own and can differ from the variable's: btn_Header_Quit is created as
// "btn_HeaderQuit".
zel_TButton *ImageButton(const char *name, const char *picture, int x, int y, int w, int h, zel_TGadget *parent) {
    return zel_CreateImageButton(name, ButtonPicture(picture), x, y, w, h, parent);
}

// Binds one driver panel and its four parts from the seat number, 1 or 2 in the calls below. Seat
// 2 gives the path "pan_driverprofile2/lbl_dob2" and the recorded name "lbl_DriverProfile2_DOB".
void BindDriverProfile(zel_TPanel *&panel, zel_TLabel *&name, zel_TLabel *&dob, zel_TLabel *&pob, zel_TTable *&table,
                       int seat) {
    // The path prefix is in lower case and the recorded name in mixed case, so the two are built
    // separately.
    const std::string p = "pan_driverprofile" + std::to_string(seat);
    const std::string r = "DriverProfile" + std::to_string(seat);
    BindGadget(panel, ("pan_" + r).c_str(), p.c_str());
    // The 2 that ends the label names is part of the skin's naming and is the same for both seats;
    // it does not follow the seat number. The joined strings are temporaries that last until the
    // call returns, which is enough because the record stores its own copies.
    BindGadget(name, ("lbl_" + r + "_Name").c_str(), (p + "/lbl_name2").c_str());
    BindGadget(dob, ("lbl_" + r + "_DOB").c_str(), (p + "/lbl_dob2").c_str());
    BindGadget(pob, ("lbl_" + r + "_POB").c_str(), (p + "/lbl_pob2").c_str());
    BindGadget(table, ("tbl_" + r).c_str(), (p + "/tbl_profile").c_str());
}

} // namespace

// Runs first of the three passes. The header's buttons are placed from the right edge leftwards,
// the navigation bar's first five from the left edge rightwards, and Play and Practice from the
// right edge again.
void BindHubBars() {
    BindGadget(pan_Header, "pan_Header", "pan_header");
    // A button 32 wide at 42 from the edge leaves a margin of 10. With a header 800 wide, Quit
    // lands at 758, Options at 716 and Help at 674.
    int x = FromRightEdge(pan_Header, 42);
    btn_Header_Quit = ImageButton("btn_HeaderQuit", "Quit.png", x, 9, 32, 32, pan_Header);
    // One step is the button's 32 plus a gap of 10; a change of button width has to change the
    // step too.
    x -= 42;
    btn_Header_Options = ImageButton("btn_HeaderOptions", "Options.png", x, 9, 32, 32, pan_Header);
    x -= 42;
    btn_Header_Help = ImageButton("btn_HeaderHelp", "Help.png", x, 9, 32, 32, pan_Header);
    BindGadget(prg_Title, "prg_Title", "pan_header/prg_title");

    BindGadget(pan_NavBar, "pan_NavBar", "pan_navbar");
    // The count starts afresh from the left margin, giving 10, 52, 94, 136 and 178.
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
    // Play is 64 wide, so 74 keeps the same margin of 10 at the right edge.
    btn_NavBar_Play = ImageButton("btn_Play", "Play.png", FromRightEdge(pan_NavBar, 74), 9, 64, 32, pan_NavBar);
    // Practice ends at 84 from the right edge, which leaves a gap of 10 before Play begins at 74.
    btn_NavBar_Practice =
        ImageButton("btn_Practice", "Practice.png", FromRightEdge(pan_NavBar, 116), 9, 32, 32, pan_NavBar);

    BindGadget(pan_Date, "pan_Date", "pan_date");
    BindGadget(lbl_Date_Week, "lbl_Date_Week", "pan_date/lbl_week");
}

// The longest pass, covering the hub's screens one after another. Within a screen the panel's own
// binding comes ahead of the canvases and buttons created on it; moving a creation above that
// binding would hand it a null parent.
void BindCareerPanels() {
    // The day label belongs to the date panel bound in BindHubBars. Its lookup goes by full path,
    // so it does not depend on pan_Date.
    BindGadget(lbl_Date_Day, "lbl_Date_Day", "pan_date/lbl_day");
    BindGadget(tbl_Championship_Drivers, "tbl_Championship_Drivers", "pan_driverchampionship/tbl_championship_drivers");
    BindGadget(tbl_Championship_Teams, "tbl_Championship_Teams", "pan_driverchampionship/tbl_championship_teams");
    BindGadget(pan_Results, "pan_Results", "pan_results");
    BindGadget(lbl_Results_Title, "lbl_Results_Title", "pan_results/lbl_title");
    BindGadget(tbl_Results, "tbl_Results", "pan_results/tbl_results");
    // This has to come before the flag canvas and the small edit button, which both take
    // pan_DriverProfile1 as parent.
    BindDriverProfile(pan_DriverProfile1, lbl_DriverProfile1_Name, lbl_DriverProfile1_DOB, lbl_DriverProfile1_POB,
                      tbl_DriverProfile1, 1);
    // The two flags share size and position, each on its own panel, and differ in their callback,
    // which is what tells the seats apart.
    can_DriverNationality1 =
        CreateFramedCanvas("can_DriverNat1", 10, 100, 62, 42, pan_DriverProfile1, DrawDriverProfileFlag1);
    BindDriverProfile(pan_DriverProfile2, lbl_DriverProfile2_Name, lbl_DriverProfile2_DOB, lbl_DriverProfile2_POB,
                      tbl_DriverProfile2, 2);
    can_DriverNationality2 =
        CreateFramedCanvas("can_DriverNat2", 10, 100, 62, 42, pan_DriverProfile2, DrawDriverProfileFlag2);

    BindGadget(pan_TeamProfile, "pan_TeamProfile", "pan_teamprofile");
    BindGadget(lbl_TeamProfile_Name, "lbl_TeamProfile_Name", "pan_teamprofile/lbl_name");
    BindGadget(lbl_TeamProfile_Principal, "lbl_TeamProfile_Principal", "pan_teamprofile/lbl_principal2");
    // The A and B labels are separate gadgets for the same two drivers' numbers, and the skin
    // keeps the capital letter in these paths while the rest is in lower case.
    BindGadget(lbl_TeamProfile_Driver1A, "lbl_TeamProfile_Driver1A", "pan_teamprofile/lbl_driver1A");
    BindGadget(lbl_TeamProfile_Driver2A, "lbl_TeamProfile_Driver2A", "pan_teamprofile/lbl_driver2A");
    BindGadget(lbl_TeamProfile_Driver1B, "lbl_TeamProfile_Driver1B", "pan_teamprofile/lbl_driver1B");
    BindGadget(lbl_TeamProfile_Driver2B, "lbl_TeamProfile_Driver2B", "pan_teamprofile/lbl_driver2B");
    BindGadget(lbl_TeamProfile_Champs, "lbl_TeamProfile_Champs", "pan_teamprofile/lbl_champs");
    BindGadget(tbl_TeamProfile, "tbl_TeamProfile", "pan_teamprofile/tbl_profile");
    can_TeamProfileImg =
        CreateFramedCanvas("can_TeamProfileImg", 10, 10, 280, 160, pan_TeamProfile, DrawTeamProfileImg);
    can_TeamProfileNat = CreateFramedCanvas("can_TeamProfileNat", 300, 10, 62, 42, pan_TeamProfile, DrawTeamProfileNat);
    // The three buttons stand in a row with gaps of 10: on a panel 600 wide, back is at 474,
    // forward at 516 and edit at 558.
    btn_TeamProfile_Back = ImageButton("btn_TeamProfile_Back", "SkipLeft.png", FromRightEdge(pan_TeamProfile, 126), 9,
                                       32, 32, pan_TeamProfile);
    btn_TeamProfile_Fwd = ImageButton("btn_TeamProfile_Fwd", "SkipRight.png", FromRightEdge(pan_TeamProfile, 84), 9, 32,
                                      32, pan_TeamProfile);
    btn_TeamProfile_EditTeam =
        ImageButton("btn_EditTeam", "Edit.png", FromRightEdge(pan_TeamProfile, 42), 9, 32, 32, pan_TeamProfile);
    // Sits 4 below the nationality canvas, which starts at the same x and ends at 10 + 42 = 52.
    btn_TeamProfile_EditPrincipal = ImageButton("btn_EditP", "EditSmall.png", 300, 56, 16, 16, pan_TeamProfile);
    // A button 16 wide at 26 from the edge keeps the margin of 10. The width read is the driver
    // panel's, not the team panel's.
    btn_TeamProfile_EditDriver1 = ImageButton("btn_EditD1", "EditSmall.png", FromRightEdge(pan_DriverProfile1, 26), 9,
                                              16, 16, pan_DriverProfile1);
    btn_TeamProfile_EditDriver2 = ImageButton("btn_EditD2", "EditSmall.png", FromRightEdge(pan_DriverProfile2, 26), 9,
                                              16, 16, pan_DriverProfile2);
    // The rating rows are 40 apart. They lie within the rectangle of can_TeamProfileImg, which
    // spans 10 to 290 across and 10 to 170 down, so the two overlap wherever both are shown.
    can_TeamProfile_TeamRating1 =
        CreateOpenCanvas("can_TeamProfile_TeamRating1", 22, 58, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating1);
    can_TeamProfile_TeamRating2 =
        CreateOpenCanvas("can_TeamProfile_TeamRating2", 22, 98, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating2);
    can_TeamProfile_TeamRating3 =
        CreateOpenCanvas("can_TeamProfile_TeamRating3", 22, 138, 100, 16, pan_TeamProfile, DrawNewPlayerTeamRating3);

    // The balance table is reached by path alone, while the car and property panels need pointers
    // because the picture canvases below are created on them.
    BindGadget(tbl_Finances_Balance, "tbl_Finances_Balance", "pan_financesbalance/tbl_balance");
    BindGadget(pan_Finances_Cars, "pan_Finances_Cars", "pan_financescars");
    BindGadget(tbl_Finances_Cars, "tbl_Finances_Cars", "pan_financescars/tbl_shopitems");
    BindGadget(btn_Finances_CarsBuy, "btn_Finances_CarsBuy", "pan_financescars/btn_carbuy");
    BindGadget(btn_Finances_CarsDrive, "btn_Finances_CarsDrive", "pan_financescars/btn_cardrive");
    BindGadget(pan_Finances_Property, "pan_Finances_Property", "pan_financesproperty");
    BindGadget(tbl_Finances_Property, "tbl_Finances_Property", "pan_financesproperty/tbl_shopitems");
    BindGadget(btn_Finances_PropertyBuy, "btn_Finances_PropertyBuy", "pan_financesproperty/btn_propertybuy");
    // The callbacks are static members of TShopItem, which is what lets them fit the plain
    // function pointer. Both pictures use the same box, 152 by 102 at 49, 30, on their separate
    // panels.
    can_Finances_CarImg =
        CreateFramedCanvas("can_Finances_CarImg", 49, 30, 152, 102, pan_Finances_Cars, TShopItem::DrawFinancesCarImg);
    can_Finances_PropertyImg = CreateFramedCanvas("can_Finances_PropertyImg", 49, 30, 152, 102, pan_Finances_Property,
                                                  TShopItem::DrawFinancesPropertyImg);

    // The recorded names are longer than the skin's: check points, racing line and pit lane are
    // btn_checkp, btn_racing and btn_pit there. The path must follow the skin, or the lookup
    // fails.
    BindGadget(btn_Editor_ControlsBase, "btn_Editor_ControlsBase", "pan_editorcontrols/btn_base");
    BindGadget(btn_Editor_ControlsTrack, "btn_Editor_ControlsTrack", "pan_editorcontrols/btn_track");
    BindGadget(btn_Editor_ControlsObjects, "btn_Editor_ControlsObjects", "pan_editorcontrols/btn_objects");
    BindGadget(btn_Editor_ControlsCheckPoints, "btn_Editor_ControlsCheckPoints", "pan_editorcontrols/btn_checkp");
    BindGadget(btn_Editor_ControlsRacingLine, "btn_Editor_ControlsRacingLine", "pan_editorcontrols/btn_racing");
    BindGadget(btn_Editor_ControlsPitLane, "btn_Editor_ControlsPitLane", "pan_editorcontrols/btn_pit");
    BindGadget(btn_Editor_ControlsWalls, "btn_Editor_ControlsWalls", "pan_editorcontrols/btn_walls");
    BindGadget(pan_Editor_LoadTrack, "pan_Editor_LoadTrack", "pan_editorloadtrack");
    BindGadget(tbl_Editor_LoadTrack, "tbl_Editor_LoadTrack", "pan_editorloadtrack/tbl_load");
    BindGadget(btn_Editor_LoadTrack, "btn_Editor_LoadTrack", "pan_editorloadtrack/btn_loadtrack");
    BindGadget(btn_Editor_DeleteTrack, "btn_Editor_DeleteTrack", "pan_editorloadtrack/btn_deletetrack");
    // The save, continue, exit, help and track map panels are only named in paths; no pointer to
    // them is kept here.
    BindGadget(txt_Editor_TrackName, "txt_Editor_TrackName", "pan_editorsavetrack/txt_name");
    BindGadget(btn_Editor_SaveTrack, "btn_Editor_SaveTrack", "pan_editorsavetrack/btn_savetrack");
    BindGadget(btn_Editor_Continue, "btn_Editor_Continue", "pan_editorcontinue/btn_continue");
    BindGadget(btn_Editor_Exit, "btn_Editor_Exit", "pan_editorexit/btn_exit");
    BindGadget(btn_Editor_Help, "btn_Editor_Help", "pan_editorhelp/btn_help");
    // The binding can fail here and is only reported later by the check, so the pointer is tested
    // before the default file name is written through it. Without the test a skin lacking this
    // field would crash before it could be named.
    if (BindGadget(txt_Editor_TrackMap, "txt_Editor_TrackMap", "pan_editortrackmap/txt_name") != nullptr) {
        txt_Editor_TrackMap->SetText("TrackIm_1.png");
    }
    BindGadget(chk_Editor_TrackMap, "chk_Editor_TrackMap", "pan_editortrackmap/chk_map");

    BindGadget(pan_TrackProfile, "pan_TrackProfile", "pan_trackprofile");
    // The amounts 24 and 22 put the back arrow 46 from the right edge. On a panel 400 wide it
    // covers 354 to 370 and the forward arrow 376 to 392, a gap of 6 and a margin of 8.
    btn_Track_Back = ImageButton("btn_Track_Back", "SkipLeftSmall.png", FromRightEdge(pan_TrackProfile, 24, 22), 8, 16,
                                 16, pan_TrackProfile);
    btn_Track_Fwd = ImageButton("btn_Track_Fwd", "SkipRightSmall.png", FromRightEdge(pan_TrackProfile, 24), 8, 16, 16,
                                pan_TrackProfile);
    BindGadget(lbl_TrackProfile_Name, "lbl_TrackProfile_Name", "pan_trackprofile/lbl_name");
    BindGadget(lbl_TrackProfile_Nation, "lbl_TrackProfile_Nation", "pan_trackprofile/lbl_nation");
    BindGadget(lbl_TrackProfile_Length, "lbl_TrackProfile_Length", "pan_trackprofile/lbl_length");
    BindGadget(lbl_TrackProfile_LapTime, "lbl_TrackProfile_LapTime", "pan_trackprofile/lbl_fastestlap");
    BindGadget(lbl_TrackProfile_LapHolder, "lbl_TrackProfile_LapHolder", "pan_trackprofile/lbl_lapholder");
    // The flag ends at 10 + 42 = 52, and the track picture starts 10 below it at 62.
    can_TrackProfile_Flag =
        CreateFramedCanvas("can_TrackProfile_Nat", 10, 10, 62, 42, pan_TrackProfile, DrawTrackProfileFlag);
    can_TrackProfile_Track =
        CreateFramedCanvas("can_TrackProfile_Track", 10, 62, 152, 107, pan_TrackProfile, DrawTrackProfileImg);

    // The leaderboard is split over two skin panels: the table and refresh button are on
    // pan_leaderboard, the two labels and the upload button on pan_leaderboardcontrols.
    BindGadget(tbl_Leaderboard, "tbl_Leaderboard", "pan_leaderboard/tbl_leaderboard");
    BindGadget(lbl_LeaderBoard_TrackName, "lbl_LeaderBoard_TrackName", "pan_leaderboardcontrols/lbl_trackname");
    BindGadget(lbl_LeaderBoard_PersonalBest, "lbl_LeaderBoard_PersonalBest",
               "pan_leaderboardcontrols/lbl_personalbest");
    BindGadget(btn_Leaderboard_Refresh, "btn_Leaderboard_Refresh", "pan_leaderboard/btn_refresh");
    BindGadget(btn_Leaderboard_Upload, "btn_Leaderboard_Upload", "pan_leaderboardcontrols/btn_upload");

    BindGadget(pan_History, "pan_History", "pan_history");
    BindGadget(lbl_History, "lbl_History", "pan_history/lbl_history");
    // The same arrow placement as on the track profile, measured from the history panel's own
    // width.
    btn_History_Back = ImageButton("btn_History_Back", "SkipLeftSmall.png", FromRightEdge(pan_History, 24, 22), 8, 16,
                                   16, pan_History);
    btn_History_Fwd =
        ImageButton("btn_History_Fwd", "SkipRightSmall.png", FromRightEdge(pan_History, 24), 8, 16, 16, pan_History);
    BindGadget(tbl_History, "tbl_History", "pan_history/tbl_history");
}

// Lays out four rows 55 apart, for boss, pit crew, fans and friends, with a picture on the left
// and a star strip beside it. Only the panel comes from the skin, so it is the one binding
// recorded here.
void BindRelationships() {
    BindGadget(pan_Relationships, "pan_Relationships", "pan_relationships");
    // Both casino buttons share this x, which leaves a margin of 10 beside their width of 16.
    const int x = FromRightEdge(pan_Relationships, 26);
    // The buttons belong to the pit crew and friends rows, each 2 below the top of its picture:
    // 100 gives 102 and 210 gives 212. A row that is moved has to take its button along.
    btn_Relations_PitCrewCasino =
        ImageButton("btn_Relations_PitCrewCasino", "CasinoSmall.png", x, 102, 16, 16, pan_Relationships);
    btn_Relations_FriendsCasino =
        ImageButton("btn_Relations_FriendsCasino", "CasinoSmall.png", x, 212, 16, 16, pan_Relationships);
    // The picture tops are 45, 100, 155 and 210; a height of 50 leaves 5 between rows.
    can_Relations_Boss = CreateOpenCanvas("can_Relations_Boss", 20, 45, 50, 50, pan_Relationships, DrawRelationsBoss);
    can_Relations_PitCrew =
        CreateOpenCanvas("can_Relations_PitCrew", 20, 100, 50, 50, pan_Relationships, DrawRelationsPitCrew);
    can_Relations_Fans = CreateOpenCanvas("can_Relations_Fans", 20, 155, 50, 50, pan_Relationships, DrawRelationsFans);
    can_Relations_Friends =
        CreateOpenCanvas("can_Relations_Friends", 20, 210, 50, 50, pan_Relationships, DrawRelationsFriends);
    // A star strip starts 22 below its picture's top, so 45 gives 67, and 15 to the right of the
    // picture, which ends at 70. Its height of 26 ends it 2 above the picture's lower edge.
    can_Relations_BossStars =
        CreateOpenCanvas("can_Relations_BossStars", 85, 67, 280, 26, pan_Relationships, DrawRelationsBossStars);
    can_Relations_PitCrewStars =
        CreateOpenCanvas("can_Relations_PitCrewStars", 85, 122, 280, 26, pan_Relationships, DrawRelationsPitCrewStars);
    can_Relations_FansStars =
        CreateOpenCanvas("can_Relations_FansStars", 85, 177, 280, 26, pan_Relationships, DrawRelationsFansStars);
    can_Relations_FriendsStars =
        CreateOpenCanvas("can_Relations_FriendsStars", 85, 232, 280, 26, pan_Relationships, DrawRelationsFriendsStars);
}
