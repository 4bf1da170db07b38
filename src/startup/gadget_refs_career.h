/*
 * Shares the hub's gadgets with the screens as plain global pointers. They are null from program
 * start, and the three functions at the end fill them, partly by looking gadgets up in the skin
 * and partly by creating them. Code that uses a pointer must therefore run after its pass. A
 * lookup that fails leaves null and a record for the start-up check, whereas created buttons and
 * canvases are not recorded.
 */
#pragma once
// Gadget references of the career hub: header, navigation bar and date panel, championship and
// results, the team and driver profiles, finances, the track editor's menu, the track profile,
// leaderboards and history, and the relationships panel. The finances shop's tables, buttons
// and picture canvases are declared with the shop (career/shop_item.h) and bound here.
class zel_TPanel;
// Names are enough for declaring pointers; code that calls a gadget's methods, or passes it as a
// zel_TGadget, needs that gadget's own header.
class zel_TButton;
class zel_TLabel;
class zel_TTable;
class zel_TTextField;
class zel_TCheckBox;
class zel_TProgressBar;
class zel_TCanvas;

// Filled by BindHubBars, except lbl_Date_Day, which BindCareerPanels binds.
extern zel_TPanel *pan_Header;
extern zel_TProgressBar *prg_Title;
extern zel_TButton *btn_Header_Quit;
extern zel_TButton *btn_Header_Options;
extern zel_TButton *btn_Header_Help;
extern zel_TPanel *pan_NavBar;
extern zel_TButton *btn_NavBar_Home;
extern zel_TButton *btn_NavBar_Leaderboards;
extern zel_TButton *btn_NavBar_Team;
extern zel_TButton *btn_NavBar_Finances;
extern zel_TButton *btn_NavBar_Casino;
extern zel_TButton *btn_NavBar_Play;
extern zel_TButton *btn_NavBar_Practice;
extern zel_TPanel *pan_Date;
extern zel_TLabel *lbl_Date_Week;
extern zel_TLabel *lbl_Date_Day;

// From here to the history table, the pointers are filled by BindCareerPanels.
extern zel_TTable *tbl_Championship_Drivers;
extern zel_TTable *tbl_Championship_Teams;
extern zel_TPanel *pan_Results;
extern zel_TLabel *lbl_Results_Title;
extern zel_TTable *tbl_Results;

// The digit is the driver's seat, and the two sets match member for member.
extern zel_TPanel *pan_DriverProfile1;
extern zel_TLabel *lbl_DriverProfile1_Name;
extern zel_TLabel *lbl_DriverProfile1_DOB;
extern zel_TLabel *lbl_DriverProfile1_POB;
extern zel_TTable *tbl_DriverProfile1;
extern zel_TCanvas *can_DriverNationality1;
extern zel_TPanel *pan_DriverProfile2;
extern zel_TLabel *lbl_DriverProfile2_Name;
extern zel_TLabel *lbl_DriverProfile2_DOB;
extern zel_TLabel *lbl_DriverProfile2_POB;
extern zel_TTable *tbl_DriverProfile2;
extern zel_TCanvas *can_DriverNationality2;
// These two stand on the driver panels above, so they show and move with those and not with the
// team profile.
extern zel_TButton *btn_TeamProfile_EditDriver1;
extern zel_TButton *btn_TeamProfile_EditDriver2;

extern zel_TPanel *pan_TeamProfile;
extern zel_TLabel *lbl_TeamProfile_Name;
extern zel_TLabel *lbl_TeamProfile_Principal;
extern zel_TLabel *lbl_TeamProfile_Driver1A;
extern zel_TLabel *lbl_TeamProfile_Driver2A;
extern zel_TLabel *lbl_TeamProfile_Driver1B;
extern zel_TLabel *lbl_TeamProfile_Driver2B;
extern zel_TLabel *lbl_TeamProfile_Champs;
extern zel_TTable *tbl_TeamProfile;
extern zel_TCanvas *can_TeamProfileImg;
extern zel_TCanvas *can_TeamProfileNat;
extern zel_TButton *btn_TeamProfile_Back;
extern zel_TButton *btn_TeamProfile_Fwd;
extern zel_TButton *btn_TeamProfile_EditTeam;
extern zel_TButton *btn_TeamProfile_EditPrincipal;
// Created in code over the same area as can_TeamProfileImg.
extern zel_TCanvas *can_TeamProfile_TeamRating1;
extern zel_TCanvas *can_TeamProfile_TeamRating2;
extern zel_TCanvas *can_TeamProfile_TeamRating3;

extern zel_TTable *tbl_Finances_Balance;
extern zel_TPanel *pan_Finances_Cars;
extern zel_TPanel *pan_Finances_Property;

// The editor's pointers are looked up in the skin, none created.
extern zel_TButton *btn_Editor_ControlsBase;
extern zel_TButton *btn_Editor_ControlsTrack;
extern zel_TButton *btn_Editor_ControlsObjects;
extern zel_TButton *btn_Editor_ControlsCheckPoints;
extern zel_TButton *btn_Editor_ControlsRacingLine;
extern zel_TButton *btn_Editor_ControlsPitLane;
extern zel_TButton *btn_Editor_ControlsWalls;
extern zel_TPanel *pan_Editor_LoadTrack;
extern zel_TTable *tbl_Editor_LoadTrack;
extern zel_TButton *btn_Editor_LoadTrack;
extern zel_TButton *btn_Editor_DeleteTrack;
extern zel_TTextField *txt_Editor_TrackName;
extern zel_TButton *btn_Editor_SaveTrack;
extern zel_TButton *btn_Editor_Continue;
extern zel_TButton *btn_Editor_Exit;
extern zel_TButton *btn_Editor_Help;
// Starts with the text "TrackIm_1.png", set as soon as it is bound.
extern zel_TTextField *txt_Editor_TrackMap;
extern zel_TCheckBox *chk_Editor_TrackMap;

extern zel_TPanel *pan_TrackProfile;
// The arrows are placed from the panel's width at binding time.
extern zel_TButton *btn_Track_Back;
extern zel_TButton *btn_Track_Fwd;
extern zel_TLabel *lbl_TrackProfile_Name;
extern zel_TLabel *lbl_TrackProfile_Nation;
extern zel_TLabel *lbl_TrackProfile_Length;
extern zel_TLabel *lbl_TrackProfile_LapTime;
extern zel_TLabel *lbl_TrackProfile_LapHolder;
extern zel_TCanvas *can_TrackProfile_Flag;
extern zel_TCanvas *can_TrackProfile_Track;
extern zel_TTable *tbl_Leaderboard;
extern zel_TLabel *lbl_LeaderBoard_TrackName;
extern zel_TLabel *lbl_LeaderBoard_PersonalBest;
extern zel_TButton *btn_Leaderboard_Refresh;
extern zel_TButton *btn_Leaderboard_Upload;
extern zel_TPanel *pan_History;
extern zel_TLabel *lbl_History;
extern zel_TButton *btn_History_Back;
extern zel_TButton *btn_History_Fwd;
extern zel_TTable *tbl_History;

// Filled by BindRelationships. Only the pit crew and friends have a casino button; the four groups
// each have a picture canvas and a star canvas.
extern zel_TPanel *pan_Relationships;
extern zel_TButton *btn_Relations_PitCrewCasino;
extern zel_TButton *btn_Relations_FriendsCasino;
extern zel_TCanvas *can_Relations_Boss;
extern zel_TCanvas *can_Relations_PitCrew;
extern zel_TCanvas *can_Relations_Fans;
extern zel_TCanvas *can_Relations_Friends;
extern zel_TCanvas *can_Relations_BossStars;
extern zel_TCanvas *can_Relations_PitCrewStars;
extern zel_TCanvas *can_Relations_FansStars;
extern zel_TCanvas *can_Relations_FriendsStars;

// The stretches of the binding, in the order start-up runs them (see BindGadgetReferences).
void BindHubBars();
// Expects the skin's panels to be loaded already, since it finds them by path. It also assigns the
// finances shop's pointers.
void BindCareerPanels();
// Needs nothing from the other two passes, because it binds its own panel before creating anything
// on it.
void BindRelationships();
