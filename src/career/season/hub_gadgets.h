/*
 * Names every gadget of the hub once, in lists that take another macro as their argument X and
 * apply it to each entry. The same lists are expanded to declare the globals here and to define,
 * bind and null them in hub_gadgets.cpp. Lists ending in _GADGETS give type, global name and
 * layout path, for gadgets that are bound; lists ending in _MADE give only type and name, for
 * gadgets that code creates on a bound panel. Pictures stand outside the lists and are declared
 * one by one.
 */
#pragma once
// The career hub's screens: the header, navigation bar and date panel, the championship and
// results, the driver and team profiles, the track profile with the leaderboards and history,
// the relationships, the race news and the contract offer; with the hub's backgrounds and
// pictures. Bound and loaded once at start-up and never rebound.
#include "platform/graphics.h"
#include "zel/gadget_binding.h"

// Both panels that receive created buttons, pan_Header and pan_NavBar, are in this list, so it has
// to be bound before MakeHeaderAndNavBar runs. A path names the panel first and then the gadget
// inside it, as in pan_header/prg_title. The lines are joined by their backslashes: a // comment
// placed inside a list would swallow every entry after it, so notes belong above the #define.
#define HUB_BAR_GADGETS(X)                                                                                             \
    X(zel_TPanel, pan_Header, "pan_header")                                                                            \
    X(zel_TProgressBar, prg_Title, "pan_header/prg_title")                                                             \
    X(zel_TPanel, pan_NavBar, "pan_navbar")                                                                            \
    X(zel_TPanel, pan_Date, "pan_date")                                                                                \
    X(zel_TLabel, lbl_Date_Week, "pan_date/lbl_week")                                                                  \
    X(zel_TLabel, lbl_Date_Day, "pan_date/lbl_day")

// The header's quit, options and help buttons; the navigation bar's buttons.
#define HUB_BAR_MADE(X)                                                                                                \
    X(zel_TButton, btn_Header_Quit)                                                                                    \
    X(zel_TButton, btn_Header_Options)                                                                                 \
    X(zel_TButton, btn_Header_Help)                                                                                    \
    X(zel_TButton, btn_NavBar_Home)                                                                                    \
    X(zel_TButton, btn_NavBar_Leaderboards)                                                                            \
    X(zel_TButton, btn_NavBar_Team)                                                                                    \
    X(zel_TButton, btn_NavBar_Finances)                                                                                \
    X(zel_TButton, btn_NavBar_Casino)                                                                                  \
    X(zel_TButton, btn_NavBar_Play)                                                                                    \
    X(zel_TButton, btn_NavBar_Practice)

// Nothing is created by code on these panels, so there is no matching _MADE list. Both
// championship tables, the teams' one too, lie under pan_driverchampionship, and that panel itself
// has no global; only the results panel does.
#define HUB_CHAMPIONSHIP_GADGETS(X)                                                                                    \
    X(zel_TTable, tbl_Championship_Drivers, "pan_driverchampionship/tbl_championship_drivers")                         \
    X(zel_TTable, tbl_Championship_Teams, "pan_driverchampionship/tbl_championship_teams")                             \
    X(zel_TPanel, pan_Results, "pan_results")                                                                          \
    X(zel_TLabel, lbl_Results_Title, "pan_results/lbl_title")                                                          \
    X(zel_TTable, tbl_Results, "pan_results/tbl_results")

// The entries for the two driver panels mirror each other, and a gadget added to one usually needs
// its twin, because FillDriverPanel serves both through the same struct. The 2 at the end of paths
// such as lbl_name2 does not tell the panels apart: it appears under pan_driverprofile1 as well,
// and only the part before the slash says which driver is meant. The three panels listed are the
// parents MakeProfileGadgets builds on.
#define HUB_PROFILE_GADGETS(X)                                                                                         \
    X(zel_TPanel, pan_DriverProfile1, "pan_driverprofile1")                                                            \
    X(zel_TLabel, lbl_DriverProfile1_Name, "pan_driverprofile1/lbl_name2")                                             \
    X(zel_TLabel, lbl_DriverProfile1_DOB, "pan_driverprofile1/lbl_dob2")                                               \
    X(zel_TLabel, lbl_DriverProfile1_POB, "pan_driverprofile1/lbl_pob2")                                               \
    X(zel_TTable, tbl_DriverProfile1, "pan_driverprofile1/tbl_profile")                                                \
    X(zel_TPanel, pan_DriverProfile2, "pan_driverprofile2")                                                            \
    X(zel_TLabel, lbl_DriverProfile2_Name, "pan_driverprofile2/lbl_name2")                                             \
    X(zel_TLabel, lbl_DriverProfile2_DOB, "pan_driverprofile2/lbl_dob2")                                               \
    X(zel_TLabel, lbl_DriverProfile2_POB, "pan_driverprofile2/lbl_pob2")                                               \
    X(zel_TTable, tbl_DriverProfile2, "pan_driverprofile2/tbl_profile")                                                \
    X(zel_TPanel, pan_TeamProfile, "pan_teamprofile")                                                                  \
    X(zel_TLabel, lbl_TeamProfile_Name, "pan_teamprofile/lbl_name")                                                    \
    X(zel_TLabel, lbl_TeamProfile_Principal, "pan_teamprofile/lbl_principal2")                                         \
    X(zel_TLabel, lbl_TeamProfile_Driver1A, "pan_teamprofile/lbl_driver1A")                                            \
    X(zel_TLabel, lbl_TeamProfile_Driver2A, "pan_teamprofile/lbl_driver2A")                                            \
    X(zel_TLabel, lbl_TeamProfile_Driver1B, "pan_teamprofile/lbl_driver1B")                                            \
    X(zel_TLabel, lbl_TeamProfile_Driver2B, "pan_teamprofile/lbl_driver2B")                                            \
    X(zel_TLabel, lbl_TeamProfile_Champs, "pan_teamprofile/lbl_champs")                                                \
    X(zel_TTable, tbl_TeamProfile, "pan_teamprofile/tbl_profile")

// MakeProfileGadgets assigns all thirteen of these, and they may only be kept after it has run.
// The global names are not always the names the gadgets are created with:
// btn_TeamProfile_EditDriver1, for example, is created as btn_EditD1, so a search by one name will
// not find the other. The two driver edit buttons are dimmed in FillDriverPanel for the player's
// own driver and for an id without a row.
#define HUB_PROFILE_MADE(X)                                                                                            \
    X(zel_TCanvas, can_DriverNationality1)                                                                             \
    X(zel_TCanvas, can_DriverNationality2)                                                                             \
    X(zel_TCanvas, can_TeamProfileImg)                                                                                 \
    X(zel_TCanvas, can_TeamProfileNat)                                                                                 \
    X(zel_TButton, btn_TeamProfile_Back)                                                                               \
    X(zel_TButton, btn_TeamProfile_Fwd)                                                                                \
    X(zel_TButton, btn_TeamProfile_EditTeam)                                                                           \
    X(zel_TButton, btn_TeamProfile_EditPrincipal)                                                                      \
    X(zel_TButton, btn_TeamProfile_EditDriver1)                                                                        \
    X(zel_TButton, btn_TeamProfile_EditDriver2)                                                                        \
    X(zel_TCanvas, can_TeamProfile_TeamRating1)                                                                        \
    X(zel_TCanvas, can_TeamProfile_TeamRating2)                                                                        \
    X(zel_TCanvas, can_TeamProfile_TeamRating3)

// The track profile, the leaderboards and the history.
#define HUB_TRACK_GADGETS(X)                                                                                           \
    X(zel_TPanel, pan_TrackProfile, "pan_trackprofile")                                                                \
    X(zel_TLabel, lbl_TrackProfile_Name, "pan_trackprofile/lbl_name")                                                  \
    X(zel_TLabel, lbl_TrackProfile_Nation, "pan_trackprofile/lbl_nation")                                              \
    X(zel_TLabel, lbl_TrackProfile_Length, "pan_trackprofile/lbl_length")                                              \
    X(zel_TLabel, lbl_TrackProfile_LapTime, "pan_trackprofile/lbl_fastestlap")                                         \
    X(zel_TLabel, lbl_TrackProfile_LapHolder, "pan_trackprofile/lbl_lapholder")                                        \
    X(zel_TTable, tbl_Leaderboard, "pan_leaderboard/tbl_leaderboard")                                                  \
    X(zel_TLabel, lbl_LeaderBoard_TrackName, "pan_leaderboardcontrols/lbl_trackname")                                  \
    X(zel_TLabel, lbl_LeaderBoard_PersonalBest, "pan_leaderboardcontrols/lbl_personalbest")                            \
    X(zel_TButton, btn_Leaderboard_Refresh, "pan_leaderboard/btn_refresh")                                             \
    X(zel_TButton, btn_Leaderboard_Upload, "pan_leaderboardcontrols/btn_upload")                                       \
    X(zel_TPanel, pan_History, "pan_history")                                                                          \
    X(zel_TLabel, lbl_History, "pan_history/lbl_history")                                                              \
    X(zel_TTable, tbl_History, "pan_history/tbl_history")

// MakeTrackScreenGadgets assigns these. The home screen hides the two track arrows each time it is
// shown, so a screen that lets the player browse tracks has to show them again. The history arrows
// stay visible and are dimmed at the ends instead: in season 3, Back is dimmed while season 1 is
// viewed and Fwd while season 3 is.
#define HUB_TRACK_MADE(X)                                                                                              \
    X(zel_TButton, btn_Track_Back)                                                                                     \
    X(zel_TButton, btn_Track_Fwd)                                                                                      \
    X(zel_TCanvas, can_TrackProfile_Flag)                                                                              \
    X(zel_TCanvas, can_TrackProfile_Track)                                                                             \
    X(zel_TButton, btn_History_Back)                                                                                   \
    X(zel_TButton, btn_History_Fwd)

// Only the panel itself is bound; the buttons, portraits and stars on it are all created in
// BindRelationshipsScreen. It is kept as a list of one so that the same macros can be applied to
// it as to the others.
#define HUB_RELATIONSHIPS_GADGETS(X) X(zel_TPanel, pan_Relationships, "pan_relationships")

// The two casino shortcuts, the four portraits and their rows of stars.
#define HUB_RELATIONSHIPS_MADE(X)                                                                                      \
    X(zel_TButton, btn_Relations_PitCrewCasino)                                                                        \
    X(zel_TButton, btn_Relations_FriendsCasino)                                                                        \
    X(zel_TCanvas, can_Relations_Boss)                                                                                 \
    X(zel_TCanvas, can_Relations_PitCrew)                                                                              \
    X(zel_TCanvas, can_Relations_Fans)                                                                                 \
    X(zel_TCanvas, can_Relations_Friends)                                                                              \
    X(zel_TCanvas, can_Relations_BossStars)                                                                            \
    X(zel_TCanvas, can_Relations_PitCrewStars)                                                                         \
    X(zel_TCanvas, can_Relations_FansStars)                                                                            \
    X(zel_TCanvas, can_Relations_FriendsStars)

// The news uses two separate panels: the headline and results are on pan_News, while the Proceed
// button is created on pan_News_Nav. Both must be bound before BindRaceNews creates that button.
#define HUB_NEWS_GADGETS(X)                                                                                            \
    X(zel_TPanel, pan_News, "pan_news")                                                                                \
    X(zel_TLabel, lbl_News_Headline, "pan_news/lbl_headline")                                                          \
    X(zel_TTable, tbl_News_Results, "pan_news/tbl_results")                                                            \
    X(zel_TPanel, pan_News_Nav, "pan_news_nav")

// BindRaceNews creates this button directly, using the same picture and size as the navigation
// bar's Play button.
#define HUB_NEWS_MADE(X) X(zel_TButton, btn_News_Proceed)

// pan_NewContract is the parent of the canvases in the next list. The accept button has a path and
// is therefore bound, unlike most of the hub's buttons, which are created by code.
#define HUB_CONTRACT_GADGETS(X)                                                                                        \
    X(zel_TPanel, pan_NewContract, "pan_newcontract")                                                                  \
    X(zel_TLabel, lbl_NewContract, "pan_newcontract/lbl_contract")                                                     \
    X(zel_TComboBox, cmb_NewContract_Team, "pan_newcontract/cmb_team")                                                 \
    X(zel_TButton, btn_NewContract_Accept, "pan_newcontract/btn_accept")

// Created in BindContractOffer. The rating canvases here are separate gadgets from those of the
// team profile, but they are drawn by the same three functions.
#define HUB_CONTRACT_MADE(X)                                                                                           \
    X(zel_TCanvas, can_NewContract_TeamImg)                                                                            \
    X(zel_TCanvas, can_NewContract_TeamRating1)                                                                        \
    X(zel_TCanvas, can_NewContract_TeamRating2)                                                                        \
    X(zel_TCanvas, can_NewContract_TeamRating3)

// Joins all thirteen lists for the jobs that treat every gadget alike: declaring, defining and
// nulling. The macro passed as X meets entries with two arguments and entries with three, so it
// has to accept both. Binding does not go through this list, because panels must be bound before
// gadgets are created on them; the Bind functions expand the single lists in the order they need.
// A new list has to be added here and also to a Bind function, or its pointers are declared but
// never set.
#define HUB_ALL_GADGET_LISTS(X)                                                                                        \
    HUB_BAR_GADGETS(X)                                                                                                 \
    HUB_BAR_MADE(X)                                                                                                    \
    HUB_CHAMPIONSHIP_GADGETS(X)                                                                                        \
    HUB_PROFILE_GADGETS(X)                                                                                             \
    HUB_PROFILE_MADE(X)                                                                                                \
    HUB_TRACK_GADGETS(X)                                                                                               \
    HUB_TRACK_MADE(X)                                                                                                  \
    HUB_RELATIONSHIPS_GADGETS(X)                                                                                       \
    HUB_RELATIONSHIPS_MADE(X)                                                                                          \
    HUB_NEWS_GADGETS(X)                                                                                                \
    HUB_NEWS_MADE(X)                                                                                                   \
    HUB_CONTRACT_GADGETS(X)                                                                                            \
    HUB_CONTRACT_MADE(X)

// Declares a global for each entry, so whoever includes this header can name any hub gadget. Code
// that calls a gadget's methods also includes the header of that gadget's type, as
// driver_profile.cpp does for buttons, labels and tables.
HUB_ALL_GADGET_LISTS(ZEL_DECLARE_GADGET)

// The hub's backgrounds; each but the news overlay may come from the chosen mod's folder.
extern gfx::ImageRef img_Bg_Home;
// A picture takes three edits where a gadget takes one: its declaration here, its definition in
// hub_gadgets.cpp and its entry in the loop of ResetCareerSeasonState.
extern gfx::ImageRef img_Bg_Finances;
extern gfx::ImageRef img_Bg_Tracks; // also behind the leaderboards
extern gfx::ImageRef img_Bg_Teams;
extern gfx::ImageRef img_Bg_News; // drawn over the default background on the news screen
// Relationship portraits, cash and the large star, smileys; always from the install folder.
extern gfx::ImageRef imgRelationsBoss;
extern gfx::ImageRef imgRelationsPitCrew;
extern gfx::ImageRef imgRelationsFans;
extern gfx::ImageRef imgRelationsFriends;
extern gfx::ImageRef imgCash;
extern gfx::ImageRef imgStarLarge;
extern gfx::ImageRef imgSmiley_1; // a gain
extern gfx::ImageRef imgSmiley_2; // no change
extern gfx::ImageRef imgSmiley_3; // a loss

// The stretches of the hub's binding, in the order start-up calls them with the other screens'.
// Header, navigation bar, date, championship, results, profiles (the finances screen follows).
void BindHubScreens();
// Track profile, leaderboards and history (after the track editor's menu).
void BindHubTrackScreens();
// Relies on no other Bind function for its parent: it binds pan_Relationships itself, then creates
// two casino buttons, four portraits and four rows of stars on it.
void BindRelationshipsScreen();
// Binds the headline, the results table and both news panels, then creates and keeps the Proceed
// button.
void BindRaceNews();
// Binds the offer's panel with its team box and accept button, then adds the team picture and
// three rating canvases. Its drawing functions are shared with the team profile, but not its
// gadgets, so the two screens can be bound independently.
void BindContractOffer();

// Every global of the hub back to its start value: references nulled, pictures released, the
// values on show back to zero.
void ResetCareerSeasonState();
