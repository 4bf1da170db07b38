#pragma once
// A new career's save: the template database copied, the player's driver row, his seat, the
// calendar and relationships, the options, the free-drive test track, an empty history and the
// shop. It is built as "<save>.db.tmp" and renamed over the save only when every step worked,
// so a failure (or a player who says No to replacing a save) leaves the old save as it was.
#include <array>
#include <string>
#include <string_view>

#include "career/option_row.h"

// The player's driver id in every career.
inline constexpr int kPlayerDriverId = 21;
// The cash a new career starts with: the first line of the finances balance.
inline constexpr int kStartingCash = 1000;

// Names no player may take: the template's drivers are checked beside these.
extern const std::array<std::string_view, 21> kReservedDriverNames;

// The name as it is stored: "Player" for an empty one, commas and apostrophes removed.
std::string CleanDriverName(std::string_view typed);
// Whether a cleaned name is a template driver's (TDriver::list) or a reserved one: whole texts,
// with case and blanks.
bool DriverNameTaken(std::string_view cleaned);

// The Julian Day Number of the player's birthday: day and month from the screen's entries (from
// 0), in the year 1989; a day past the month's end counts on into the next month.
int PlayerBirthday(int dayEntry, int monthEntry);

struct NewCareer {
    std::string name;        // after CleanDriverName
    std::string saveName;    // checked with SaveNameAllowed
    std::string nationality; // a nation's nationality text, as the screen lists it
    int dob = 0;             // Julian Day Number
    std::string pob;         // "" takes the nation's name
    int team = 1;            // team id
    int seat = 2;            // 1 the team's first seat (driver1), 2 its second (driver2)
};

// Builds the save from the template in memory's lists (TNation::list finds the nation) and the
// options given, with difficulty 2. True when the save is in place; false, with the reason
// logged, when any step failed (the temporary file is then removed, the old save untouched).
// Leaves db closed.
bool CreateCareerSave(const NewCareer &career, OptionRow options);

// The columns a load adds to the open save (kColumnsALoadAdds): a save made by an older version
// lacks them. Each fails harmlessly once its column is there.
void AddColumnsALoadAdds();
