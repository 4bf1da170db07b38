#include "race/session/editor_starters.h"

#include <algorithm>
#include <memory>
#include <string>

#include "car/car.h"
#include "career/career_hooks.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/finances_gadgets.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/shop_item.h"
#include "career/store_step.h"
#include "career/team.h"
#include "config/folders.h"
#include "config/interface_sounds.h"
#include "locale/locale.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "race/session/race_loop.h"
#include "race/session/session_end.h"
#include "race/session/starter_hooks.h"
#include "race/session/weather.h"
#include "track/editor_gadgets.h"
#include "track/editor_screen.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"

namespace {

// In the editor's test drives the template's first driver is the player.
constexpr int kEditorDriverId = 1;
// Far more laps than a test drive ever runs: the editor's session never ends by laps.
constexpr int kEditorLaps = 1000;
constexpr int kFreeDriveLaps = 5;
// The free-drive test track's id, which is also its week.
constexpr int kTestTrackWeek = 0;
constexpr int kRelationshipFriends = 4;

// The car model of the finances screen's selected row; empty without a selection.
std::string SelectedCarModel() {
    if (!tbl_Finances_Cars)
        return "";
    const TShopItemRef item = TShopItem::GetSelectedItemFromList(tbl_Finances_Cars->SelectedItem(), TShopItem::kCar);
    return item ? item->m_Name : "";
}

bool FullAlpha(const zel_TGadget *gadget) {
    return gadget && gadget->gAlpha >= 1.0f;
}

// Friends' drivers are numbered after every driver of the table, so nothing that looks a driver
// up by id (the race order, lap records, results) mistakes a friend for a real driver or one
// friend for another.
int FirstFriendId() {
    int highest = 0;
    if (TDriver::list)
        for (const TDriverRef &driver : *TDriver::list)
            highest = std::max(highest, driver->id);
    return highest + 1;
}

} // namespace

int TrackEditor() {
    audio::SetChannelVolume(chn_Music, 0.0f);
    gMyDriverId = kEditorDriverId;
    const std::string path = gSaveloc + "Database/KRVN.db";
    // Without drivers there would be no cars, and a running session without cars is over at
    // once: the player stays on the start screen instead.
    if (db.Open(path, DbOpen::kExisting) != SQLITE_OK) {
        sys::LogLine("TrackEditor: cannot open " + path);
        db.Close();
        return 0;
    }
    TNation::SelectAll();
    // Teams first: a driver takes its seat from the team rows as it is read.
    TTeam::SelectAll();
    TDriver::SelectAll();
    if (TDriver::list)
        for (const TDriverRef &driver : *TDriver::list)
            if (driver->team > 0)
                TCar::Create(driver->id == kEditorDriverId ? 1 : 0, driver, "");
    // No track is loaded for them: they stand off the track until a grid slot or a test drive
    // puts them on it.
    if (TCar::list)
        for (const TCarRef &car : *TCar::list)
            car->placed = false;

    // The editor opens on a new track, as its name field says: nothing of the last track raced
    // in this run (tiles, objects, points, lines, map picture) shows through or is saved with it.
    track->ClearTrack();
    track->name = "NewTrack";
    track->id = 0;
    // A new track has no record yet: the last session's track must not lend it its own.
    track->laprecord = 0;
    track->lapholder = 0;
    track->playerlaprecord = 0;
    track->img = nullptr;
    track->trackw = kTrackW;
    track->trackh = kTrackH;
    track->mapoffsetx = 0;
    track->mapoffsety = 0;
    track->mode = CMODE_EDITORMENU;
    // A test drive starts at once, without start lights.
    track->racestatus = CRACE_RUNNING;
    track->editing = 1;
    track->scale = 1.0f;
    gfx::SetScale(1.0f, 1.0f);
    track->totallaps = kEditorLaps;
    // The test drive reads the surfaces from its first step. Every other session has them from
    // the track LoadTrack loads, but the editor's new track comes from no file: in a run that has
    // raced nothing yet it would be driven on grass. Loaded here, before the loop, they cost the
    // drive no stalled step; a later visit finds them loaded.
    if (track->tileset)
        track->tileset->LoadPatterns();
    if (TTrack::weather)
        TTrack::weather->StopWeather();
    input::ShowMouse();
    input::FlushMouse();
    if (txt_Editor_TrackName)
        txt_Editor_TrackName->SetText("NewTrack");
    SetUpScreen_Editor();
    RaceEngine();
    // The editor's exit has closed it already; closing twice does nothing.
    db.Close();
    return 0;
}

int ButtonFinancesDrive() {
    TrackHooks &trackHooks = GetTrackHooks();
    // Ownership is told first, also on a day without free time.
    if (!FullAlpha(btn_Finances_CarsDrive)) {
        trackHooks.doMessage("CMESSAGE_CARNOTOWNED", 0, "");
        return 0;
    }
    if (!GetStarterHooks().practiceAvailable()) {
        trackHooks.doMessage("CMESSAGE_NOTIME", 0, "");
        return 0;
    }
    const int friends = TShopItem::CountCarsOwnedByFriends();
    if (friends <= 0) {
        FreeDrive(0);
        return 0;
    }
    CareerHooks &career = GetCareerHooks();
    const int alone =
        career.doMessage("CMESSAGE_DRIVEORRACE", 1, "", GetLocaleText("Practice"), GetLocaleText("Race"), "", 0);
    if (alone == 1) {
        FreeDrive(0);
        return 0;
    }
    FreeDrive(friends);
    // A window closed during the race ends the program with nothing saved. The friends' thanks
    // are a press of their own: refused, the game keeps the relationship the save holds.
    if (!input::AppTerminate()) {
        TStoreStep thanks("calendar and relationships");
        career.updateRelationship(kRelationshipFriends, 0.5f, 1);
    }
    return 0;
}

int FreeDrive(int friends) {
    const std::string model = SelectedCarModel();
    // The drive button is offered only with a car selected; without one there is nothing to
    // drive.
    if (model.empty()) {
        sys::LogLine("FreeDrive: no car selected");
        return 0;
    }
    StarterHooks &hooks = GetStarterHooks();
    audio::SetChannelVolume(chn_Music, 0.0f);
    const int me = gMyDriverId;
    if (TDriver::list)
        for (const TDriverRef &driver : *TDriver::list)
            if (driver->id == me) {
                // Only in memory: the rows are read again for the home screen after the drive.
                driver->team = 1;
                TCar::Create(1, driver, model);
            }
    track->racestatus = CRACE_PRACTICE;
    if (friends > 0) {
        const std::string name = GetLocaleText("Friend");
        const int firstId = FirstFriendId();
        // In no list: the records live as long as their cars, and nothing writes them back.
        for (int i = 0; i < friends; ++i) {
            auto record = std::make_shared<TDriver>();
            record->id = firstId + i;
            record->name = name;
            record->team = 1;
            TCar::Create(0, record, model);
        }
        // Against friends it is a race from the grid, the player's car first on it.
        track->racestatus = CRACE_GRID;
    }
    track->mode = CMODE_DRIVING;
    if (track->LoadTrack("", kTestTrackWeek) != 0) {
        // The load has told the player; the cars made for the drive are released.
        QuitSession();
        return 0;
    }
    track->totallaps = kFreeDriveLaps;
    RaceEngine();
    // A window closed during the drive ends the program with nothing of the day spent.
    if (!input::AppTerminate())
        hooks.spendTime();
    return 0;
}
