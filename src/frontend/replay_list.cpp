#include "frontend/replay_list.h"

#include <optional>

#include "career/database.h"
#include "career/game_mode.h"
#include "career/quick_race_db.h"
#include "config/folders.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/front_gadgets.h"
#include "frontend/start_screen.h"
#include "locale/locale.h"
#include "platform/files.h"
#include "platform/user_file.h"
#include "race/replay/playback.h"
#include "race/replay/replay_file.h"
#include "race/replay/replay_store.h"
#include "race/session/race_loop.h"
#include "race/session/session_end.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

namespace {

constexpr std::string_view kExtension = ".rep";

// Only the exact lower-case extension marks a replay; folders, pipes, devices and names that
// cannot be shown are left out of the list.
bool IsReplayEntry(const std::string &entry) {
    return entry.size() >= kExtension.size() && entry.ends_with(kExtension);
}

} // namespace

int UpdateReplayTable() {
    if (tbl_LoadReplay) {
        tbl_LoadReplay->ClearItems();
    }
    // Whatever was clicked before the list changed under it is not acted on.
    while (zel_PollEvent() != 0) {
    }
    if (!tbl_LoadReplay) {
        return 0;
    }
    for (const std::string &entry : io::ListFiles(replay::ReplayFolder())) {
        if (IsReplayEntry(entry)) {
            tbl_LoadReplay->AddItem({entry.substr(0, entry.size() - kExtension.size())}, 0);
        }
    }
    tbl_LoadReplay->SelectItem(0);
    return 0;
}

int ButtonLoadReplayPanel() {
    db.Close();
    UpdateReplayTable();
    ToggleStartPanel(pan_LoadReplay, btn_LoadReplay);
    return 0;
}

std::string SelectedReplayName() {
    if (!tbl_LoadReplay || tbl_LoadReplay->SelectedItem() < 0) {
        return {};
    }
    return tbl_LoadReplay->GetText(tbl_LoadReplay->SelectedItem(), 0);
}

int ButtonDeleteReplay() {
    if (!tbl_LoadReplay || tbl_LoadReplay->SelectedItem() < 0) {
        return 0;
    }
    if (DoMessage("CMESSAGE_DELETE", 1, SelectedReplayName(), GetLocaleText("Yes"), GetLocaleText("No"), "", 0) != 1) {
        return 0;
    }
    // The row is read again after the answer; a name that would leave the folder is not touched.
    const std::string name = SelectedReplayName();
    if (name.empty() || replay::IsPlainFileName(name)) {
        io::DeleteFile(replay::ReplayFolder() + name + std::string(kExtension));
    }
    UpdateReplayTable();
    return 0;
}

int LoadReplay(const std::string &name) {
    // Watch with no row chosen: there is no replay to name as unplayable.
    if (name.empty()) {
        DoMessage("CMESSAGE_CHOOSEREPLAY", 0, "", "", "", "", 0);
        return 0;
    }
    const std::optional<std::string> trackName = replay::LoadReplayCars(name);
    if (!trackName) {
        // Why is in the log; the player learns that this replay will not play and stays here.
        DoMessage("CMESSAGE_REPLAYUNREADABLE", 0, name, "", "", "", 0);
        return 0;
    }
    gQuickRace = 1;
    gLoadedReplay = 1;
    // Open before the track loads: the track reads its records and climate from it.
    OpenQuickRaceDb();
    track->mode = CMODE_REPLAY;
    track->racestatus = CRACE_RUNNING;
    // A track name from the file never reaches the file system with a way out of its folder.
    bool found = false;
    if (replay::IsPlainFileName(*trackName)) {
        found = track->LoadTrack(*trackName, 0) == 0;
    } else {
        DoMessage("CMESSAGE_TRACKDOESNOTEXIST", 0, *trackName, "", "", "", 0);
    }
    if (!found) {
        // Back to the start screen, the replay's cars and drivers let go.
        QuitSession();
        gLoadedReplay = 0;
        return 0;
    }
    track->totallaps = 99;
    replay::ReplayFirstFrameAll();
    RaceEngine();
    gLoadedReplay = 0;
    return 0;
}
