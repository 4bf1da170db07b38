/*
 * Shows one driver in one of two panels, reading each value from the driver table by id. The two
 * public functions gather their panel's global gadgets into a DriverPanel and pass it to
 * FillDriverPanel, which does the work for both. Gadget pointers may be null and are then skipped,
 * while the flag picture is replaced on each call. Whether the id has a row is settled first,
 * because the edit button and the birth date depend on it.
 */
#include "career/season/driver_profile.h"

#include <string>

#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/season/hub_gadgets.h"
#include "career/season/hub_panels.h"
#include "career/season/profile_drawing.h"
#include "config/picture_loaders.h"
#include "config/text_format.h"
#include "locale/locale.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel/gadgets/table.h"

namespace {

// One panel's gadgets and flag; the two panels are twins.
struct DriverPanel {
    zel_TButton *edit;
    // A reference, so assigning it in FillDriverPanel replaces the global picture itself and not a
    // copy.
    gfx::ImageRef &flag;
    zel_TLabel *name;
    zel_TLabel *dob;
    zel_TLabel *pob;
    zel_TTable *table;
};

void SetLabel(zel_TLabel *label, const std::string &text) {
    if (label) {
        label->SetText(text);
    }
}

// Ids below 1 are answered without a query. Any step result other than a row counts as no driver,
// a failed read included.
bool DriverRowExists(int driverId) {
    if (driverId < 1) {
        return false;
    }
    TStatement statement = db.Prepare("SELECT id FROM driver WHERE id=?1");
    statement.BindInt(1, driverId);
    return statement.Step() == SQLITE_ROW;
}

int FillDriverPanel(const DriverPanel &panel, int driverId) {
    const bool exists = DriverRowExists(driverId);
    // The player's own name is not edited here, nor an empty seat's.
    if (panel.edit) {
        // The || binds tighter than the ?:, so either condition dims the button to 0.2. Only the
        // look changes here; no press is blocked.
        panel.edit->SetAlpha(driverId == gMyDriverId || !exists ? 0.2f : 1.0f);
    }
    panel.flag = LoadMyImage(FlagPicturePath(FlagNation(GetDatabaseInt("nationality", "driver", driverId))));
    if (panel.table) {
        panel.table->ClearItems();
    }
    SetLabel(panel.name, GetDatabaseString("name", "driver", driverId));
    // A seat naming no driver shows no birth date rather than the first day of the calendar.
    SetLabel(panel.dob, exists ? GetDateString(GetDatabaseInt("dob", "driver", driverId)) : std::string());
    SetLabel(panel.pob, GetDatabaseString("pob", "driver", driverId));
    // The labels and the flag are already filled by now, so a missing table costs only the
    // statistics.
    if (!panel.table) {
        return 0;
    }
    // Every figure is fetched as text by its own call, twelve in all for the seven rows below.
    const auto text = [driverId](const char *column) { return GetDatabaseString(column, "driver", driverId); };
    panel.table->AddItem({GetLocaleText("Races"), text("seasonraces"), text("careerraces")});
    panel.table->AddItem({GetLocaleText("Points"), text("seasonpts"), text("careerpts")});
    panel.table->AddItem({GetLocaleText("Wins"), text("seasonwins"), text("careerwins")});
    panel.table->AddItem({GetLocaleText("Poles"), text("seasonpoles"), text("careerpoles")});
    panel.table->AddItem({GetLocaleText("Podiums"), text("seasonpodiums"), text("careerpodiums")});
    // Championships and lap records have only a career figure here, so their season column holds a
    // dash.
    panel.table->AddItem({GetLocaleText("Championships"), "-", text("championships")});
    panel.table->AddItem({GetLocaleText("Lap Records"), "-", text("careerlaps")});
    panel.table->SelectItem(1);
    return 0;
}

} // namespace

// The braces fill DriverPanel by position, so their order must follow the order of its fields.
int SetUpPanel_DriverProfile1(int driverId) {
    return FillDriverPanel({btn_TeamProfile_EditDriver1, imgDriverProfileFlag1, lbl_DriverProfile1_Name,
                            lbl_DriverProfile1_DOB, lbl_DriverProfile1_POB, tbl_DriverProfile1},
                           driverId);
}

int SetUpPanel_DriverProfile2(int driverId) {
    return FillDriverPanel({btn_TeamProfile_EditDriver2, imgDriverProfileFlag2, lbl_DriverProfile2_Name,
                            lbl_DriverProfile2_DOB, lbl_DriverProfile2_POB, tbl_DriverProfile2},
                           driverId);
}
