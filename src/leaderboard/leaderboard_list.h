#pragma once
// The leaderboard server's list of one track, read as outside input: records of seven fields,
// each field followed by a comma, numbered in the order received.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// A reply never fills the table with more than this.
constexpr size_t kMaxLeaderboardRecords = 500;
// Characters kept of each field.
constexpr size_t kMaxLeaderboardField = 64;

// The table's columns: position, "name (team)", nation, handling, acceleration, top speed and
// the lap time as minutes, seconds and milliseconds. UTF-8.
using LeaderboardRow = std::array<std::string, 7>;

struct LeaderboardList {
    std::vector<LeaderboardRow> rows;
    // The player's own record (same name, same time as the personal best) counted from 1, the
    // last of several; -1 without one and when the reply was not read to its end.
    int ownPosition = -1;
    // The reply was read to its end; false when it ran out of commas with two or more
    // characters left.
    bool complete = false;
};

// `reply` is the server's bytes (Latin-1); `playerName` is UTF-8. Fields are cut to
// kMaxLeaderboardField characters and lose their control characters; the time is the field's
// leading integer, clamped to the int range.
LeaderboardList ParseLeaderboardReply(std::string_view reply, std::string_view playerName, int personalBestMs);
