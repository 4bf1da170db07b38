// Checks every built-in track against the track rules with the game's own reader and terrain
// lookup. Usage: korvane_trackcheck <data folder>   (exit 1 when a rule is broken)
#include <cstdio>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/folders.h"
#include "platform/stream.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_rules.h"

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_trackcheck <data folder>\n");
        return 2;
    }
    gAppLoc = std::string(argv[1]) + "/";
    screenW = 800;
    screenH = 600;
    auto t = TTrack::CreateWithTileSet(TTileSet::Create());
    // The rules read the surfaces, which the tile set leaves to the first track the game loads.
    t->tileset->LoadPatterns();
    int broken = 0;
    for (int n = 0; n <= 20; ++n) {
        const std::string name = "Track_" + std::to_string(n);
        std::vector<unsigned char> bytes;
        if (!io::LoadBytes(gAppLoc + "Inc/" + name + ".trk", bytes)) {
            std::printf("%s: missing\n", name.c_str());
            ++broken;
            continue;
        }
        DecodeTrack(*t, bytes.data(), bytes.size());
        const std::vector<std::string> issues = CheckTrackRules(*t);
        std::printf("%-9s %5.2f km  %s\n", name.c_str(), RacingLineLength(*t) / kPixelsPerMetre / 1000.0f,
                    issues.empty() ? "ok" : "BROKEN");
        for (const std::string &issue : issues)
            std::printf("    %s\n", issue.c_str());
        broken += issues.empty() ? 0 : 1;
    }
    return broken == 0 ? 0 : 1;
}
