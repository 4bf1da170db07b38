#pragma once
// The player's stored personal best on a track, read back: the inverse of the race session's
// EncodePlayerLapRecord (lap x (track id + 1) + date of birth, wrapping at 32 bits), and the
// three car ratings that the text form carries after it.
#include <string>
#include <string_view>

// The leading integer of a stored record as the database reads it: optional blanks, an optional
// sign and decimal digits; 0 without digits, clamped to the int range.
int LeadingRecordInt(std::string_view stored);
// The lap in milliseconds that `encoded` holds for the track and date of birth. A stored 0
// gives a negative time (no record); a track id below 1 gives 0.
int DecodePlayerLapTime(int encoded, int trackId, int dob);

struct StoredLapRecord {
    int lapMs = 0;
    bool hasRatings = false; // the text form: the ratings of the car the lap was driven with
    std::string handling;
    std::string acceleration;
    std::string topspeed;
};
// Reads either stored form: the encoded integer alone, or followed by ":" and the handling,
// acceleration and top-speed ratings (three characters each, cut from the end). A record
// shorter than its cuts reads blanks before its start, never outside the text.
StoredLapRecord ReadStoredLapRecord(std::string_view stored, int trackId, int dob);
