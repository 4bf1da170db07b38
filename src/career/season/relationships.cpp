#include "career/season/relationships.h"

#include <cmath>
#include <string>

#include "career/database.h"
#include "career/season/hub_gadgets.h"
#include "locale/locale.h"
#include "race/hud/screen_message.h"

int gDay = 0;
int gWeek = 0;
int gYear = 0;
int gRelBoss = 0;
int gRelPitCrew = 0;
int gRelFans = 0;
int gRelFriends = 0;

namespace {

struct Relationship {
    int *value;
    const char *nameKey;
};

Relationship ById(int id) {
    switch (id) {
    case kRelBoss:
        return {&gRelBoss, "Boss"};
    case kRelPitCrew:
        return {&gRelPitCrew, "Pit Crew"};
    case kRelFans:
        return {&gRelFans, "Fans"};
    case kRelFriends:
        return {&gRelFriends, "Friends"};
    default:
        return {nullptr, ""};
    }
}

} // namespace

int ChangedRelationship(int old, float change) {
    const double exact = std::trunc(static_cast<double>(old) + static_cast<double>(change));
    if (!(exact > 0.0)) {
        return 0; // also a change that is not a number
    }
    return exact >= 100.0 ? 100 : static_cast<int>(exact);
}

int UpdateRelationship(int id, float change, int save) {
    const Relationship relationship = ById(id);
    if (relationship.value == nullptr) {
        return 0;
    }
    *relationship.value = ChangedRelationship(*relationship.value, change);
    const gfx::ImageRef &picture = change > 0.0f ? imgSmiley_1 : (change < 0.0f ? imgSmiley_3 : imgSmiley_2);
    TScreenMessage::Create(0, 0, GetLocaleText(relationship.nameKey, ""), picture, 2000, 2, 1);
    if (save != 0) {
        SaveGame();
    }
    return 0;
}

int SaveGame() {
    struct Column {
        const char *name;
        int value;
    };
    const Column columns[] = {{"day", gDay},
                              {"week", gWeek},
                              {"year", gYear},
                              {"relboss", gRelBoss},
                              {"relpitcrew", gRelPitCrew},
                              {"relfans", gRelFans},
                              {"relfriends", gRelFriends}};
    db.Execute("BEGIN;");
    for (const Column &column : columns) {
        db.Execute("UPDATE gamedata SET " + std::string(column.name) + " = " + std::to_string(column.value) +
                   " WHERE id = 1");
    }
    db.Execute("COMMIT;");
    return 0;
}

void ResetCareerCalendar() {
    gDay = gWeek = gYear = 0;
    gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 0;
}
