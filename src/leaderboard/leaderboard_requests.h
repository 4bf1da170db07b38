#pragma once
// The two requests to the lap-time leaderboard server: the list of one track and the signed
// submission of one lap. Each blocks its caller for at most its time-out. The salt signs the
// submission and is never sent, logged or shown.
#include <string>
#include <string_view>

#include "config/network_settings.h"
#include "leaderboard/leaderboard_list.h"

constexpr const char *kLeaderboardListPath = "/leaderboards/krvn_leaderboard120.php";
constexpr const char *kLeaderboardSubmitPath = "/leaderboards/krvn_submittime120.php";
constexpr long kLeaderboardListTimeoutMs = 3000;
constexpr long kLeaderboardSubmitTimeoutMs = 5000;

// What the requests need of the game at the moment they are made.
struct LeaderboardContext {
    NetworkSettings settings;
    bool modChosen = false;       // while a mod is chosen nothing is fetched or sent
    bool switchedOn = true;       // the player has not switched the list off
    bool simpleTransport = false; // left Control held: the reply is the body's last line
};

// The user folder's network settings and whether a mod is chosen, as they stand now.
LeaderboardContext CurrentLeaderboardContext();

enum class ListOutcome {
    Listed,     // read and parsed to its end
    Incomplete, // the rows before the reply ran out of commas
    NotFetched, // switched off or a mod chosen: nothing was sent
    Failed,     // no reply within the time-out
};

struct ListReply {
    ListOutcome outcome = ListOutcome::NotFetched;
    LeaderboardList list;
};

// `playerName` (UTF-8) and `personalBestMs` find the player's own row.
ListReply FetchLeaderboard(int trackno, std::string_view playerName, int personalBestMs,
                           const LeaderboardContext &context);

// One lap to submit; texts in UTF-8, ratings as written with one decimal ("4.5").
struct LapSubmission {
    std::string name;
    int trackno = 0;
    int laptime = 0;
    std::string country;
    std::string team;
    std::string handling;
    std::string acceleration;
    std::string topspeed;
};

// The submission's query, from "?name=" to the signature: the values go out as Latin-1 (a
// character past it as "?"), signed unescaped followed by the salt, then percent-encoded.
std::string SubmissionQuery(const LapSubmission &lap, std::string_view salt);

enum class SubmitOutcome {
    ModChosen,     // nothing sent
    CannotConnect, // the simple transport could not open the address
    NotSubmitted,  // no reply, or one with none of the server's markers
    TooSlow,       // "Too slow!"
    Submitted,     // "Time submitted!": the caller fetches the list again
};

struct SubmitReply {
    SubmitOutcome outcome = SubmitOutcome::NotSubmitted;
    bool cheat = false; // the reply holds "Cheat!"
};

// Judges a reply, first match wins: "Too slow!", then "Time submitted!".
SubmitReply JudgeSubmissionReply(std::string_view reply);
SubmitReply SubmitLap(const LapSubmission &lap, const LeaderboardContext &context);
