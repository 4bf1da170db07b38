#pragma once
// The outside servers' settings, read from "Settings/Network.ini" of the user folder. The game
// never writes the file: a missing file or key gives the built-in value, and so does a value of
// the wrong form, with a log line.
//
//   masterserver=http://host:port        the master server that lists internet games
//   ownaddress=192.0.2.7                 this machine's address for game sockets and requests
//   leaderboardserver=http://host:port   the lap-time leaderboard
//   leaderboardsalt=abcdefghij           ten lower-case letters, the same as the server's
#include <string>

// The servers' addresses default to a korvane-server started with its defaults on this machine.
constexpr const char *kDefaultServerAddress = "http://127.0.0.1:8080";
// The word the game ships with; korvane-server uses the same unless told otherwise.
constexpr const char *kDefaultLeaderboardSalt = "korvanelap";

struct NetworkSettings {
    std::string masterServer;      // base address, "http://host[:port]", no trailing "/"
    std::string ownAddress;        // dotted IPv4
    std::string leaderboardServer; // base address, as masterServer
    std::string leaderboardSalt;   // never logged or shown
};

// gSaveloc + "Settings/Network.ini".
std::string NetworkIniPath();
NetworkSettings ReadNetworkSettings();
NetworkSettings ReadNetworkSettingsFrom(const std::string &path);

// "host", "host:port", "http://host[:port]" with an optional final "/" as "http://host[:port]";
// empty when the text is none of these.
std::string NormalizeServerAddress(const std::string &text);
