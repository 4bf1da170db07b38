// A career save: opened (and checked) as the game opens one, then the rows a career loads first.
#include "career/career_state.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/nation.h"
#include "career/team.h"
#include "fuzz_target.h"

KV_FUZZ_TARGET(fuzz_savedb) {
    const std::string path = kvfuzz::WriteScratch("save.db", data, size);
    if (db.Open(path) == 0 && db.IsOpen()) {
        TTeam::SelectAll();
        TDriver::SelectAll();
        TNation::SelectAll();
        GetDatabaseString("name", "driver", 3);
    }
    db.Close();
    ResetCareerState();
    return 0;
}
