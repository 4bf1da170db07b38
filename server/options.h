#pragma once
// The server program's command line.
#include <string>
#include <vector>

namespace server {

// The salt the game ships with, so a LAN party works without settings; a public host sets its
// own with --leaderboard-salt and hands it to its players.
constexpr const char *kDefaultSalt = "korvanelap";

struct Options {
    std::string address = "127.0.0.1";
    int port = 8080; // 0: any free port, told in the log
    std::string database = "korvane-server.db";
    std::string salt = kDefaultSalt;
    bool saltGiven = false;
    int stallMs = 0;
    int maxTracks = 64;
    int maxLapsPerTrack = 1000;
    bool help = false;
};

// Fills `options` from the arguments after the program name; false with `error` set (never
// holding the salt) when they are wrong.
bool ParseOptions(const std::vector<std::string> &args, Options &options, std::string &error);
std::string Usage();

} // namespace server
