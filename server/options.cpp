/*
 * Turns the command line into an Options struct and holds the help text. One pass over the
 * arguments takes a name, checks it, and then takes the argument after it as its value. The first
 * wrong argument ends the pass with a message in `error`, which main prints with the usage text
 * before it exits with 2. Fields whose option is not given keep the defaults set in Options.
 */
#include "options.h"

#include <arpa/inet.h>

#include <cstdlib>

#include "signature.h"

namespace server {

namespace {

// Takes decimal digits only, so a sign, a space or "0x10" fails. Nine digits at most keep the
// value within an int, so neither strtol nor the cast can overflow. `out` changes only on success:
// "65536" for a port passes the digit test, fails on the maximum and leaves the field as it was.
bool ParseNumber(const std::string &text, int min, int max, int &out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < min || value > max)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

// Writes each field as soon as its value passes, so after a failure the options before the wrong
// one are already set and the caller must not use them. An option given twice keeps the last
// value.
bool ParseOptions(const std::vector<std::string> &args, Options &options, std::string &error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &name = args[i];
        if (name == "--help" || name == "-h") {
            // Does not end the pass: the arguments after it are still checked, and a wrong one
            // fails the whole parse.
            options.help = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown last argument is called unknown
        // rather than short of a value. A new option needs its name here and a branch of its own
        // below, since the last branch takes any known name left over as --stall-ms.
        const bool known = name == "--address" || name == "--port" || name == "--database" ||
                           name == "--leaderboard-salt" || name == "--stall-ms" || name == "--max-tracks" ||
                           name == "--max-laps-per-track";
        if (!known) {
            error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--database --help" names a file
        // "--help".
        const std::string &value = args[++i];
        if (name == "--address") {
            // inet_pton takes only four decimal numbers with dots, so host names and IPv6
            // addresses fail. The parsed form is dropped and the text is kept.
            in_addr parsed{};
            if (inet_pton(AF_INET, value.c_str(), &parsed) != 1) {
                error = "--address needs a dotted IPv4 address";
                return false;
            }
            options.address = value;
        } else if (name == "--port") {
            if (!ParseNumber(value, 0, 65535, options.port)) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (name == "--database") {
            if (value.empty()) {
                error = "--database needs a file name";
                return false;
            }
            options.database = value;
        } else if (name == "--leaderboard-salt") {
            // The word is a secret: the message never repeats it.
            if (!IsSaltWord(value)) {
                error = "--leaderboard-salt needs ten lower-case letters";
                return false;
            }
            options.salt = value;
            options.saltGiven = true;
        } else if (name == "--max-tracks") {
            if (!ParseNumber(value, 1, 100000, options.maxTracks)) {
                error = "--max-tracks needs a number from 1 to 100000";
                return false;
            }
        } else if (name == "--max-laps-per-track") {
            if (!ParseNumber(value, 100, 1000000, options.maxLapsPerTrack)) {
                error = "--max-laps-per-track needs a number from 100 to 1000000";
                return false;
            }
        } else if (!ParseNumber(value, 0, 600000, options.stallMs)) {
            error = "--stall-ms needs a number of milliseconds";
            return false;
        }
    }
    return true;
}

// The defaults and bounds are plain text, not built from the constants: a change to Options or
// HttpLimits, such as its 1000 connections, has to be made here by hand too.
std::string Usage() {
    return "Usage: korvane-server [options]\n"
           "The master server that lists Korvane's internet games and players, and the lap-time\n"
           "leaderboard, over plain HTTP.\n"
           "\n"
           "  --address ADDR           IPv4 address to listen on (default 127.0.0.1;\n"
           "                           0.0.0.0 for every interface)\n"
           "  --port N                 TCP port (default 8080; 0 picks a free one)\n"
           "  --database FILE          SQLite file of the lists (default korvane-server.db\n"
           "                           in the working folder; made when missing)\n"
           "  --leaderboard-salt WORD  the ten lower-case letters that sign lap submissions;\n"
           "                           the game's leaderboardsalt must be the same\n"
           "                           (default: the word the game ships with)\n"
           "  --max-tracks N           tracks the leaderboard keeps (default 64; the game\n"
           "                           has 21, mods add more); a lap on one more is refused\n"
           "  --max-laps-per-track N   laps kept per track (default 1000, at least 100);\n"
           "                           on a full track a lap replaces the slowest, or is\n"
           "                           answered as too slow\n"
           "  --stall-ms N             for tests: every answer waits N ms\n"
           "  --help                   this text\n"
           "\n"
           "Bounds for a public host (a request past one gets a refusal line):\n"
           "  connections: 1000 open at once, 8 from one address; a request head must\n"
           "    arrive whole within 10 s, in 16 KB and 100 header lines at most (else\n"
           "    431 or 414, and closed); a body is never read (a request announcing\n"
           "    one: 400); an answer must be taken within 30 s\n"
           "  per address in any 60 seconds: 20 lap submissions, 60 player\n"
           "    announcements, 60 game publications\n"
           "  lists: 500 games (one per address; the game shows no more), 5000 players\n"
           "    (16 per address; 500 listed, each address's first names before any\n"
           "    address's further ones); the leaderboard lists the 100 fastest of a track\n"
           "Writes wait for one writer thread, which commits those waiting together, and\n"
           "hold no thread meanwhile. A write the database does not take (another program\n"
           "holds it, or 1000 writes already wait) is answered at once as not stored and\n"
           "logged with its reason; a database file deleted or replaced while running is\n"
           "opened afresh at the next write. The database's log is kept within 2 MB.\n"
           "\n"
           "Ends cleanly on SIGTERM or SIGINT: the requests under way are answered first\n"
           "(as refused when no answer has come within 10 s). One log line per request\n"
           "(refused ones too) goes to standard error, with the asking address and the\n"
           "path, never the query.\n";
}

} // namespace server
