// The shipped skin, filled with what the career screens would have set, so that every column,
// rating and picture of every screen can be judged.
#include <string>
#include <utility>
#include <vector>

#include "career/finances_gadgets.h"
#include "career/season/hub_gadgets.h"
#include "career/season/profile_drawing.h"
#include "career/season/team_drawing.h"
#include "career/shop_item.h"
#include "casino/cards.h"
#include "config/control_codes.h"
#include "config/drawing_helpers.h"
#include "config/folders.h"
#include "config/resource_loaders.h"
#include "config/tuning.h"
#include "frontend/dialogs/dialog_gadgets.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/front_gadgets.h"
#include "locale/locale.h"
#include "online/online.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/draw/draw_pictures.h"
#include "race/hud/race_panels.h"
#include "scenes.h"
#include "startup/casino_setup.h"
#include "startup/gadget_wiring.h"
#include "startup/gui_language_setup.h"
#include "track/editor_gadgets.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/progress_bar.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"
#include "zel/gui_setup.h"
#include "zel/panel.h"
#include "zel/xml_loader.h"

namespace scenes {

namespace {

// Looks the screen name up by exact match and returns a string literal, so the caller may keep the
// pointer. A screen that is not in the table, such as "screen_start", falls through to the shared
// picture at the end, so a new screen needs a row only when it has a background of its own.
const char *BackgroundOf(const std::string &screen) {
    struct Background {
        const char *screen;
        const char *picture;
    };
    static const Background kBackgrounds[] = {
        {"screen_home", "Media/Backgrounds/bg_home.jpg"},
        {"screen_news", "Media/Backgrounds/bg_home.jpg"},
        {"screen_newcontract", "Media/Backgrounds/bg_home.jpg"},
        {"screen_team", "Media/Backgrounds/bg_teams.jpg"},
        {"screen_newplayer", "Media/Backgrounds/bg_teams.jpg"},
        {"screen_leaderboards", "Media/Backgrounds/bg_tracks.jpg"},
        {"screen_finances", "Media/Backgrounds/bg_finances.jpg"},
        {"screen_casino", "Media/Backgrounds/bg_casino.jpg"},
        {"screen_blackjack", "Media/Backgrounds/bg_feltblue.png"},
        {"screen_roulette", "Media/Backgrounds/bg_felt.png"},
        {"screen_slots", "Media/Backgrounds/bg_machine.png"},
    };
    for (const Background &b : kBackgrounds) {
        if (screen == b.screen) {
            return b.picture;
        }
    }
    return "incbin::Inc/bg.jpg";
}

// Appends rows without clearing the table. Column 0 is the row number from 1, column 1 a name
// taken in turn from the five, and every further column the same lap time: with r = 6 the row
// reads "7", "Jonas Lindqvist", "1:23.456". The 5 in the modulo must follow the length of the name
// list.
void SampleRows(zel_TTable *table, int columns, int rows) {
    // The longest names of the career's drivers among short ones, so a column too narrow shows.
    const char *const names[] = {"Niklas Obermaier", "Jonas Lindqvist", "Kenji Sato", "Pierre Vaudrelle", "Ravi Patel"};
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> texts;
        for (int c = 0; c < columns; ++c) {
            texts.push_back(c == 0 ? std::to_string(r + 1) : (c == 1 ? names[r % 5] : "1:23.456"));
        }
        table->AddItem(texts);
    }
}

// What the career screens would have set: pictures, ratings and relationships.
void SamplePictures() {
    imgStar = LoadMyImage("Media/Interface/Star.png");
    imgStarLarge = LoadMyImage("Media/Interface/Star_Large.png");
    imgRelationsBoss = LoadMyImage("Media/Relations/Rel_Boss.png");
    imgRelationsPitCrew = LoadMyImage("Media/Relations/Rel_PitCrew.png");
    imgRelationsFans = LoadMyImage("Media/Relations/Rel_Fans.png");
    imgRelationsFriends = LoadMyImage("Media/Relations/Rel_Friends.png");
    imgTeamProfile = LoadMyImage("Media/Teams/Team_3.png");
    imgTeamProfileNat = LoadMyImage("Media/Nations/NationIm_10.png");
    // Reuses the picture loaded just above, so it has to come after that load; the track flag
    // below reuses the second driver flag in the same way.
    imgDriverProfileFlag1 = imgTeamProfileNat;
    imgDriverProfileFlag2 = LoadMyImage("Media/Nations/NationIm_1.png");
    imgTrackProfileFlag = imgDriverProfileFlag2;
    NewPlayerTeamRating1 = 4.2f;
    NewPlayerTeamRating2 = 3.0f;
    NewPlayerTeamRating3 = 5.0f;
    gRelBoss = 72;
    gRelPitCrew = 45;
    gRelFans = 100;
    gRelFriends = 9;
}

// Writes straight through the bound gadget pointers, so the GUI must be parsed and the references
// bound before this runs. The rows are added to what the tables hold, so it is meant to run once
// for each freshly built GUI.
void FillSamples() {
    SamplePictures();
    prg_Title->SetText("$ 1,250,000");
    lbl_Date_Week->SetText("Week 7");
    lbl_Date_Day->SetText("Wednesday");
    lbl_Version->SetText(gVersion);
    SampleRows(tbl_Results, 5, 12);
    SampleRows(tbl_Championship_Drivers, 5, 24);
    SampleRows(tbl_Championship_Teams, 3, 12);
    for (const char *save : {"Kariera", "MySave", "Season Two", "MySave_Rally"}) {
        tbl_LoadGame->AddItem({save});
    }
    for (const char *name :
         {"01_Bahrain", "02_Australia", "03_Malaysia", "04_China", "05_Spain", "06_Monaco", "07_Turkey", "08_Canada",
          "09_Europe", "10_Britain", "11_Germany", "12_Hungary", "13_Belgium", "14_Italy", "15_Singapore"}) {
        tbl_QuickRace->AddItem({name});
    }
    tbl_QuickRace->SelectItem(4);
    cmb_QuickRace_Driver->AddItem("Sven Lindqvard", 5);
    cmb_QuickRace_Driver->SelectItem(0);
    // The new-career screen as it first shows.
    const std::pair<zel_TComboBox *, const char *> entries[] = {
        {cmb_NewPlayer_Nationality, "British"},  {cmb_NewPlayer_DOBDay, "1"},
        {cmb_NewPlayer_DOBMonth, "January"},     {cmb_NewPlayer_Team, "Veloran GP"},
        {cmb_NewPlayer_Driver, "Marcus Thorne"},
    };
    // The entry is added before index 0 is selected, so that the selection has an item to land on.
    for (const auto &[combo, text] : entries) {
        combo->AddItem(text, 0);
        combo->SelectItem(0);
    }
    txt_NewPlayer_SaveName->SetText("MySave");
    SampleRows(tbl_RaceInfo, 5, 16);
    SampleRows(tbl_News_Results, 4, 24);
    SampleRows(tbl_Leaderboard, 3, 30);
    SampleRows(tbl_History, 4, 10);
    SampleRows(tbl_DriverProfile1, 3, 7);
    SampleRows(tbl_DriverProfile2, 3, 7);
    SampleRows(tbl_TeamProfile, 3, 5);
    SampleRows(tbl_Finances_Balance, 2, 5);
    SampleRows(tbl_Finances_Cars, 4, 8);
    SampleRows(tbl_Finances_Property, 4, 8);
    // The options as a first start has them, the key names on the control buttons.
    SetUpKeyNames();
    SetUpPanel_Options();
}

// The current screen over its background (and, on the card table, a sample deal).
void DrawScreen(const std::string &screen, const std::string &name, const PictureSink &sink) {
    // Draws whichever screen is current: the screen argument only picks the background and the
    // extras, and the name argument only goes into the picture's name. Colour and alpha are reset
    // because leftovers from earlier drawing would tint the background, and when no picture loads
    // the black stays behind the gadgets.
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1);
    if (const gfx::ImageRef picture = LoadMyImage(BackgroundOf(screen))) {
        if (screen == "screen_slots") {
            // As the game stands the machine: at its 800 x 600 size in the middle of the laid-out
            // screen, on its lavender.
            gfx::SetColour(130, 130, 255);
            gfx::DrawRect(0, 0, static_cast<float>(gfx::DisplayWidth()), static_cast<float>(gfx::DisplayHeight()));
            gfx::SetColour(255, 255, 255);
            // Half the spare space goes on each side: at 1024 x 768 the machine starts at x =
            // (1024 - 800) / 2 = 112 and y = (768 - 600) / 2 = 84. On a display smaller than 800 x
            // 600 the offsets turn negative and the edges are cut off.
            gfx::DrawImageRect(picture, static_cast<float>((gfx::DisplayWidth() - 800) / 2),
                               static_cast<float>((gfx::DisplayHeight() - 600) / 2), 800, 600);
        } else {
            DrawCovering(picture, gfx::DisplayWidth(), gfx::DisplayHeight());
        }
    }
    if (screen == "screen_blackjack") {
        // The layout is set for the present display size before the cards are placed by
        // MidScreenX, dealerY and playerY.
        SetBlackjackTableLayout(gfx::DisplayWidth(), gfx::DisplayHeight());
        for (int i = 0; i < 3; ++i) {
            // The dealer gets a card back and then cards 25 and 38, the player cards 8, 21 and 34,
            // so CardImg must hold at least 39 pictures. Cards 100 wide set 50 apart overlap by
            // half, which makes each hand 100 + 2 * 50 = 200 wide, and taking 75 off the y is half
            // the card's height of 150.
            gfx::DrawImageRect(i == 0 ? Back : CardImg[static_cast<size_t>(12 + 13 * i)],
                               MidScreenX - 100 + 50 * static_cast<float>(i), dealerY - 75, 100, 150);
            gfx::DrawImageRect(CardImg[static_cast<size_t>(8 + 13 * i)], MidScreenX - 100 + 50 * static_cast<float>(i),
                               playerY - 75, 100, 150);
        }
    }
    // The gadgets are drawn over the background and the cards, so this comes after both and before
    // the grab.
    zel_Refresh();
    // A failed grab is skipped without calling the sink. The picture is passed by reference and
    // this function lets go of it after the call, so a sink that wants to keep it should copy it.
    // "popup_help" at 800 x 600 is handed over as "popup_help_800x600".
    if (const gfx::PixmapRef shot = GrabScreen()) {
        sink(name + "_" + std::to_string(gfx::DisplayWidth()) + "x" + std::to_string(gfx::DisplayHeight()), *shot);
    }
}

// The lobby as a host sees it with two players joined, through the lobby's own refresh of its
// buttons; the game's state is put back afterwards.
void DrawLobby(const PictureSink &sink) {
    TOnline::username = "Alex Moreau";
    // The host, the hosting flag and the lobby status are set before RefreshButtons is called, so
    // that the buttons are worked out for a host in the lobby.
    TOnline::myhost = THost::Create("127.0.0.1", 0, 1);
    TOnline::hosting = 1;
    TOnline::netstatus = CNETWORK_LOBBY;
    // Emptied first because the lobby is drawn again for each call of DrawEveryScreen, and the
    // rows would otherwise pile up from one size to the next.
    for (zel_TTable *table : {TOnline::tbl_Online_Servers, TOnline::tbl_Online_Players, TOnline::tbl_Online_Chat}) {
        table->ClearItems();
    }
    TOnline::cmb_Online_Track->ClearItems();
    TOnline::cmb_Online_Team->ClearItems();
    TOnline::tbl_Online_Servers->AddItem(
        {"Alex Moreau", "04_China", "3", "5 Laps  /  Lvl2  /  FDTCX", "127.0.0.1", "Lobby"});
    TOnline::tbl_Online_Servers->AddItem(
        {"* Sunday Cup", "06_Monaco", "7 / 24", "10 Laps  /  Lvl3  /  FDTKCX", "127.0.0.3", "Racing"});
    for (const char *name : {"01_Bahrain", "04_China", "06_Monaco"}) {
        TOnline::cmb_Online_Track->AddItem(name, 0);
    }
    // Counting from 0, this is "04_China", the track that the host's own row in the server list
    // shows.
    TOnline::cmb_Online_Track->SelectItem(1);
    TOnline::cmb_Online_Team->AddItem("Random", 0);
    TOnline::cmb_Online_Team->SelectItem(0);
    TOnline::tbl_Online_Players->SetColumnTextAll({"Player", "Status / Ping", "Pts"});
    TOnline::tbl_Online_Players->AddItem({"Alex Moreau", "Lobby", "25"});
    TOnline::tbl_Online_Players->AddItem({"Kenji Sato", "Ready / 12", "18"});
    TOnline::tbl_Online_Players->AddItem({"Marta Nowak", "Lobby / 31", "10"});
    TOnline::tbl_Online_Chat->AddItem({"Kenji Sato", "<Connected> " + gVersion});
    TOnline::tbl_Online_Chat->AddItem({"Marta Nowak", "<Connected> " + gVersion});
    TOnline::tbl_Online_Chat->AddItem({"Kenji Sato", "Two laps round China, computer cars on?"});
    TOnline::tbl_Online_Chat->AddItem({"Alex Moreau", "Yes, and collisions. Press Ready when you are set."});
    TOnline::RefreshButtons();
    zel_SetScreen(std::string("screen_online"));
    DrawScreen("screen_online", "screen_online_hosting", sink);
    // The host is released and both flags are cleared before the second refresh, so the buttons
    // are worked out again without the hosting state.
    TOnline::myhost.reset();
    TOnline::hosting = 0;
    TOnline::netstatus = 0;
    TOnline::RefreshButtons();
}

// The pointer moved (and the button pressed or let go) as the game's input poll would see it.
void PointerAt(const zel_TGadget &gadget, int press) {
    // Aims at the middle of the gadget, with the size cut to a whole number before halving: a
    // gadget at x = 100 and 75 wide gives 100 + 37 = 137. A positive press pushes the button, a
    // negative one lets it go and 0 only moves. The events are fed first and the poll then takes
    // them in, so the gadget must already be laid out for the display.
    input::TestFeed().MouseMove(gadget.AbsoluteX() + static_cast<int>(gadget.gW) / 2,
                                gadget.AbsoluteY() + static_cast<int>(gadget.gH) / 2);
    if (press > 0) {
        input::TestFeed().MousePress(1);
    } else if (press < 0) {
        input::TestFeed().MouseRelease(1);
    }
    input::PollSystem();
}

// The start screen with one button under the pointer, then with another held down: the pass
// that sees the pointer comes before the one that draws it.
void DrawButtonStates(const PictureSink &sink) {
    PointerAt(*btn_QuickRace, 0);
    zel_Refresh();
    DrawScreen("screen_start", "button_hovered", sink);
    PointerAt(*btn_Editor, 1);
    zel_Refresh();
    DrawScreen("screen_start", "button_pressed", sink);
    // Lets the button go at the same spot where it was pressed, so that the feed does not hold it
    // down for the pictures that follow.
    PointerAt(*btn_Editor, -1);
    zel_Refresh();
    // Throws away the events waiting in the queue, including any the press and release raised, so
    // that none is left for a later reader.
    while (zel_PollEvent() != 0) {
    }
    // Parks the pointer on the display's last pixel, 799, 599 at 800 x 600, and refreshes once
    // more so the gadgets notice that it has left them.
    input::TestFeed().MouseMove(gfx::DisplayWidth() - 1, gfx::DisplayHeight() - 1);
    input::PollSystem();
    zel_Refresh();
}

} // namespace

ShippedSkin::ShippedSkin() {
    // Switched on before anything reads the pointer, so that the mouse position comes from the
    // test feed.
    input::UseFeed(true);
    input::TestFeed().MouseMove(799, 599);
    // Kept before the next line overwrites it, for the destructor to put back. The new folder ends
    // in a slash because the paths below are joined to it directly.
    savedAppLoc_ = gAppLoc;
    gAppLoc = KV_SOURCE_DIR "/data/";
    LoadLocaleFile(gAppLoc + "Languages/KRVN.kxt");
    SetCurrentLocale("en");
    // The order matters from here on: the toolkit is emptied and set up, the skin and fonts are in
    // place before the GUI is parsed, and the references are bound once the parsed gadgets exist.
    // FillSamples comes last because it uses those references and the gVersion text.
    zel_ResetToolkit();
    zel_Initialise_XML();
    zel_LoadSkin(gAppLoc + "Skin");
    zel_AddFont("Default", "ARLRDBD.TTF", 11);
    zel_AddFont("Small", "ARLRDBD.TTF", 9);
    zel_AddFont("Medium", "ARLRDBD.TTF", 16);
    zel_AddFont("Large", "ARLRDBD.TTF", 24);
    zel_ParseGUI();
    ApplyGuiColours(gAppLoc + "Settings/Engine.ini");
    BindGadgetReferences();
    TOnline::SetUpOnline();
    LoadCardPictures();
    FillSamples();
    // The start screen shows one side panel at a time, the home screen results or relationships.
    pan_LoadReplay->Hide();
    pan_QuickRace->Hide();
    pan_Relationships->Hide();
}

// The toolkit, the input feed and gAppLoc are all global, so two of these objects must not live at
// the same time: the first to go would clear the GUI and switch off the feed under the other.
ShippedSkin::~ShippedSkin() {
    zel_ResetToolkit();
    input::UseFeed(false);
    gAppLoc = savedAppLoc_;
}

bool ShippedSkin::SetResolution(int width, int height) {
    // When the window cannot be opened, the GUI's layout and the pointer are left as they were.
    if (!OpenSettledDisplay(width, height)) {
        return false;
    }
    zel_SetGuiResolution(width, height);
    // The pointer waits in the corner, off every gadget.
    input::TestFeed().MouseMove(width - 1, height - 1);
    return true;
}

void ShippedSkin::DrawEveryScreen(const PictureSink &sink) {
    // Works on a copy of the pointer list, so the loop stays valid even if gScreens changes while
    // the screens are being switched and drawn.
    const std::vector<zel_TScreen *> screens = zel_GUI::gScreens;
    for (zel_TScreen *screen : screens) {
        if (screen->gName == "screen_settings") {
            continue; // the launcher's window, never on the game display
        }
        // Made current first, since DrawScreen does not switch screens itself.
        zel_SetScreen(screen);
        DrawScreen(screen->gName, screen->gName, sink);
    }
    zel_SetScreen(std::string("screen_home"));
    // The two panels change places for one picture and are changed back afterwards, so that a
    // later call at another size starts from the same arrangement.
    pan_Results->Hide();
    pan_Relationships->Show();
    DrawScreen("screen_home", "screen_home_relations", sink);
    pan_Relationships->Hide();
    pan_Results->Show();

    // The quick-race panel open in place of the saved careers, the other main buttons dimmed.
    zel_SetScreen(std::string("screen_start"));
    pan_LoadGame->Hide();
    pan_QuickRace->Show();
    for (zel_TButton *button : {btn_NewGame, btn_LoadGame, btn_Options, btn_Online, btn_Editor, btn_LoadReplay}) {
        button->SetAlpha(0.5f, 0, 0);
    }
    DrawScreen("screen_start", "screen_start_quickrace", sink);
    // Must name the same buttons as the loop above; one missing here would stay at half strength
    // in every later picture that shows it.
    for (zel_TButton *button : {btn_NewGame, btn_LoadGame, btn_Options, btn_Online, btn_Editor, btn_LoadReplay}) {
        button->SetAlpha(1.0f, 0, 0);
    }
    pan_QuickRace->Hide();
    pan_LoadGame->Show();

    DrawLobby(sink);
    DrawButtonStates(sink);
    // The back panel is opened first and closed last, so that it stays up behind both pop-ups
    // while the message and then the help panel open and close in front of it.
    zel_OpenPopUp("pan_messageboxback");
    zel_OpenPopUp("pan_messageboxfore");
    DrawScreen("screen_start", "popup_message", sink);
    zel_ClosePopUp("pan_messageboxfore");
    zel_OpenPopUp("pan_helpfore");
    DrawScreen("screen_start", "popup_help", sink);
    zel_ClosePopUp("pan_helpfore");
    zel_ClosePopUp("pan_messageboxback");
}

} // namespace scenes
