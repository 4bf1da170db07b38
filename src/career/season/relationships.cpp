#include "career/season/relationships.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

#include "career/database.h"
#include "career/database_values.h"
#include "career/season/hub_gadgets.h"
#include "career/season/season_store.h"
#include "locale/locale.h"
#include "platform/log.h"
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

// Row 1 of `gamedata` as the globals hold it.
struct CalendarColumn {
    const char *name;
    int *value;
};
constexpr CalendarColumn kCalendarColumns[] = {{"day", &gDay},
                                               {"week", &gWeek},
                                               {"year", &gYear},
                                               {"relboss", &gRelBoss},
                                               {"relpitcrew", &gRelPitCrew},
                                               {"relfans", &gRelFans},
                                               {"relfriends", &gRelFriends}};
static_assert(std::size(kCalendarColumns) == std::tuple_size_v<CalendarValues>);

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
    const gfx::ImageRef picture = change > 0.0f ? imgSmiley_1 : (change < 0.0f ? imgSmiley_3 : imgSmiley_2);
    // The mood rises once the change is stored: one given up with its transaction never happened.
    db.AfterTransaction([name = GetLocaleText(relationship.nameKey, ""), picture] {
        TScreenMessage::Create(0, 0, name, picture, 2000, 2, 1);
    });
    if (save != 0) {
        SaveGame();
    }
    return 0;
}

int SaveGame() {
    const bool stored = StoreTogether("calendar and relationships", [] {
        for (const CalendarColumn &column : kCalendarColumns) {
            if (UpdateDatabaseInt("gamedata", column.name, *column.value, 1) != SQLITE_OK) {
                return; // the group is marked failed: the rest would be rolled back with it
            }
        }
    });
    return stored ? 0 : 1;
}

void LoadCalendar() {
    // While another program holds the save, its zeros would be shown and then stored over the
    // career's day: the game keeps the calendar it holds instead.
    TReadGroup read(db);
    CalendarValues values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = GetDatabaseInt(kCalendarColumns[i].name, "gamedata", 1);
    }
    if (read.Refused()) {
        sys::LogLine("LoadCalendar: the save refused the read; the calendar stays as the game holds it");
        return;
    }
    HoldCalendar(values);
}

CalendarValues HeldCalendar() {
    CalendarValues values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = *kCalendarColumns[i].value;
    }
    return values;
}

void HoldCalendar(const CalendarValues &values) {
    for (size_t i = 0; i < values.size(); ++i) {
        *kCalendarColumns[i].value = values[i];
    }
}

void ResetCareerCalendar() {
    gDay = gWeek = gYear = 0;
    gRelBoss = gRelPitCrew = gRelFans = gRelFriends = 0;
}
