#pragma once
// Requests as the game sends them to korvane-server, for the server's tests.
#include <string>
#include <utility>
#include <vector>

#include "service.h"
#include "signature.h"

namespace server_requests {

using Query = std::vector<std::pair<std::string, std::string>>;

inline const std::string kMaster = server::kMasterPath;
// The leaderboard salt the tests start the server with.
inline const std::string kSalt = "abcdefghij";

// A lap's values as the game submits them, signed with kSalt over the values in this order.
inline Query SignedLap(const std::string &name, int trackno, int laptime) {
    Query values = {{"name", name},
                    {"trackno", std::to_string(trackno)},
                    {"laptime", std::to_string(laptime)},
                    {"country", "Spain"},
                    {"team", "Red"},
                    {"handling", "4.5"},
                    {"acceleration", "4.0"},
                    {"topspeed", "3.5"}};
    std::string signedText;
    for (const auto &[key, value] : values)
        signedText += value;
    values.emplace_back("mdfive", server::Md5Hex(signedText + kSalt));
    return values;
}

// The path and its query as a request line carries them (the tests' values need no encoding).
inline std::string WithQuery(std::string path, const Query &query) {
    char separator = '?';
    for (const auto &[key, value] : query) {
        path += separator + key + "=" + value;
        separator = '&';
    }
    return path;
}

// The submission of a signed lap.
inline std::string Lap(const std::string &name, int trackno, int laptime) {
    return WithQuery(server::kLeaderboardSubmitPath, SignedLap(name, trackno, laptime));
}

} // namespace server_requests
