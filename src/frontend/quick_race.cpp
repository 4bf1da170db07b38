#include "frontend/quick_race.h"

#include <string>

#include "career/database.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/quick_race_db.h"
#include "config/folders.h"
#include "frontend/front_gadgets.h"
#include "platform/files.h"
#include "race/session/starters.h"
#include "zel/event.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/table.h"

namespace {

constexpr std::string_view kTrackExtension = ".trk";

} // namespace

bool UpdateQuickRaceTable() {
    const bool usable = RefreshQuickRaceDb();
    if (tbl_QuickRace) {
        tbl_QuickRace->ClearItems();
    }
    // Whatever was clicked before the lists changed under it is not acted on.
    while (zel_PollEvent() != 0) {
    }
    const std::string folder = gSaveloc + "Tracks/";
    if (tbl_QuickRace) {
        for (const std::string &entry : io::ListDir(folder)) {
            // Only the exact lower-case extension, and only files: "Oval.TRK" and "Oval.trk.bak" are no tracks.
            if (entry.size() > kTrackExtension.size() && entry.ends_with(kTrackExtension) &&
                io::FileType(folder + entry) == io::FILETYPE_FILE) {
                tbl_QuickRace->AddItem({entry.substr(0, entry.size() - kTrackExtension.size())}, 0);
            }
        }
        tbl_QuickRace->SelectItem(0);
    }
    TDriver::SelectAll();
    if (cmb_QuickRace_Driver) {
        cmb_QuickRace_Driver->ClearItems();
        if (TDriver::list) {
            for (const TDriverRef &driver : *TDriver::list) {
                cmb_QuickRace_Driver->AddItem(driver->name, driver->id);
            }
        }
        cmb_QuickRace_Driver->SelectItem(0);
    }
    return usable;
}

int QuickRace() {
    if (!tbl_QuickRace || tbl_QuickRace->SelectedItem() < 0) {
        return 0;
    }
    // Without a usable quick-race database (the player has been told why) there are no cars.
    if (!db.IsOpen() || !TDriver::list || TDriver::list->empty()) {
        return 0;
    }
    gMyDriverId =
        cmb_QuickRace_Driver && cmb_QuickRace_Driver->SelectedItem() >= 0 ? cmb_QuickRace_Driver->SelectedData() : 0;
    Race(tbl_QuickRace->GetText(tbl_QuickRace->SelectedItem(), 0));
    return 0;
}
