/*
 * Creates the template's four tables, without rows, inside one transaction on the shared db.
 */
#include "career/save_schema.h"

#include "career/database.h"

int CreateTemplateTables() {
    db.Execute("BEGIN;");
    db.Execute(kCreateNationTable);
    db.Execute(kCreateTeamTable);
    db.Execute(kCreateTrackTable);
    db.Execute(kCreateDriverTable);
    db.Execute("COMMIT;");
    return 0;
}
