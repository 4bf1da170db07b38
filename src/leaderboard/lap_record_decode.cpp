/*
 * Turns a stored personal best back into a lap time and, for the text form, three ratings.
 * ReadStoredLapRecord cuts the ratings off the end first, reads the integer at the head of what is
 * left, and removes the date of birth and the track factor from it.
 */
#include "leaderboard/lap_record_decode.h"

#include <climits>
#include <cstdint>

namespace {

// Keeps the low 32 bits as a signed value: 2147483648 becomes -2147483648.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The last three characters of `rest` (blanks for positions before its start), then `rest`
// less four characters.
std::string CutRating(std::string &rest) {
    std::string rating;
    for (int k = 3; k >= 1; --k) {
        const auto at = static_cast<long>(rest.size()) - k;
        rating += at >= 0 ? rest[static_cast<size_t>(at)] : ' ';
    }
    // The fourth character is the separator before the rating, dropped without being checked.
    rest.erase(rest.size() >= 4 ? rest.size() - 4 : 0);
    return rating;
}

} // namespace

int LeadingRecordInt(std::string_view stored) {
    size_t i = 0;
    while (i < stored.size() && (stored[i] == ' ' || stored[i] == '\t' || stored[i] == '\n' || stored[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < stored.size() && (stored[i] == '+' || stored[i] == '-'))
        negative = stored[i++] == '-';
    int64_t value = 0;
    for (; i < stored.size() && stored[i] >= '0' && stored[i] <= '9'; ++i) {
        value = value * 10 + (stored[i] - '0');
        // Capping after each digit keeps the next multiplication within 64 bits. The cap is one
        // above INT_MAX so that "-2147483648" still reads exactly.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            value = static_cast<int64_t>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

int DecodePlayerLapTime(int encoded, int trackId, int dob) {
    if (trackId < 1)
        return 0;
    // With track 4 and dob 1000, 451000 gives 450000, and dividing by 5 gives 90000 ms. Wrapping
    // here undoes a wrap made when encoding.
    const int32_t lapTimesTrack = Wrap(static_cast<int64_t>(encoded) - static_cast<int64_t>(dob));
    return static_cast<int>(static_cast<int64_t>(lapTimesTrack) / (static_cast<int64_t>(trackId) + 1));
}

StoredLapRecord ReadStoredLapRecord(std::string_view stored, int trackId, int dob) {
    StoredLapRecord record;
    std::string head(stored);
    if (head.find(':') != std::string::npos) {
        record.hasRatings = true;
        // The cuts run from the end, so their order matters: "900:1.0,2.0,3.0" yields "3.0",
        // "2.0", "1.0" and leaves "900".
        record.topspeed = CutRating(head);
        record.acceleration = CutRating(head);
        record.handling = CutRating(head);
    }
    record.lapMs = DecodePlayerLapTime(LeadingRecordInt(head), trackId, dob);
    return record;
}
