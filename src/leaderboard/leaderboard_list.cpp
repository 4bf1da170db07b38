/*
 * Walks the reply once from front to back, taking seven comma-ended fields at a time and turning
 * each named record into a row of display text. The offset of the unread rest is the only parsing
 * state, and it moves only past a comma that was found. The walk ends when fewer than two
 * characters remain, when the row limit is reached, or when no comma is left; only the last counts
 * as incomplete.
 */
#include "leaderboard/leaderboard_list.h"

#include <climits>
#include <cstdint>

#include "config/text_format.h"
#include "platform/wire_text.h"

namespace {

// A listed field as shown.
std::string CleanField(std::string_view field) {
    return wire::CleanField(field, kMaxLeaderboardField);
}

// The leading integer read in 64 bits, clamped to the int range; 0 without digits.
int LeadingTime(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    int64_t value = 0;
    // Digits stop counting once the value passes INT64_MAX / 20, so the multiplication cannot
    // overflow; such a value is already far beyond the int range and is clamped below.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value > INT64_MAX / 20 ? value : value * 10 + (field[i] - '0');
    value = negative ? -value : value;
    return static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

} // namespace

LeaderboardList ParseLeaderboardReply(std::string_view reply, std::string_view playerName, int personalBestMs) {
    LeaderboardList list;
    size_t at = 0; // the rest of the reply starts here
    int position = 1;
    while (true) {
        const std::string_view rest = reply.substr(at);
        if (rest.find(',') == std::string_view::npos) {
            // An earlier row may already have matched the player. The rows read so far are kept.
            list.ownPosition = -1; // a reply not read to its end selects no row
            return list;
        }
        std::array<std::string_view, 7> fields;
        for (std::string_view &field : fields) {
            const size_t comma = reply.find(',', at);
            // For "Ann,90000,Red" the team stays empty because no comma follows "Red". The row is
            // still added, and the next pass finds no comma and reports the reply incomplete.
            if (comma == std::string_view::npos)
                continue; // an empty field, the rest unchanged
            field = reply.substr(at, comma - at);
            at = comma + 1;
        }
        const auto &[name, lapTime, team, handling, acceleration, topspeed, country] = fields;
        // A record without a name is consumed but takes no position number.
        if (!name.empty()) {
            if (list.rows.size() == kMaxLeaderboardRecords)
                break;
            const int time = LeadingTime(lapTime);
            const std::string shownName = CleanField(name);
            list.rows.push_back({std::to_string(position), shownName + " (" + CleanField(team) + ")",
                                 CleanField(country), CleanField(handling), CleanField(acceleration),
                                 CleanField(topspeed), GetStringTime(time, 0, 0)});
            if (shownName == playerName && time == personalBestMs)
                list.ownPosition = position;
            ++position;
        }
        // A single leftover character, such as a final line break, is ignored. The offset never
        // exceeds the size, so the subtraction cannot wrap.
        if (reply.size() - at < 2)
            break;
    }
    list.complete = true;
    return list;
}
