// Builds the 21 built-in tracks into <data>/Inc/Track_N.trk.
// Usage: korvane_trackgen <data folder> [--maps]   (--maps: each layout drawn in cells on stderr)
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "circuits.h"
#include "platform/files.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track_build.h"

// Each plan runs through a chain: description, laid cells, filled track, encoded bytes, file. A
// plan that fails is counted and the loop goes on, so one run reports every bad circuit. The exit
// code is 2 for missing arguments, 1 if a layout or a write failed, and 0 otherwise.
int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_trackgen <data folder>\n");
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/Inc/";
    int failures = 0;
    for (const tracks::CircuitPlan &plan : tracks::CircuitPlans()) {
        const tracks::CircuitDesc d = tracks::DescribeCircuit(plan);
        const tracks::Layout l = tracks::BuildLayout(d);
        const bool showMap = argc > 2 && std::string(argv[2]) == "--maps";
        // With --maps a good layout is drawn too and then still built and written; only an error
        // ends the work on this plan.
        if (!l.error.empty() || showMap) {
            if (!l.error.empty())
                std::fprintf(stderr, "%s: %s\n", plan.name, l.error.c_str());
            // The cells laid so far, to see where the walk went.
            std::vector<std::string> map(24, std::string(30, '.'));
            // Cells are (column, row) pairs and may lie off the 30 x 24 map after a walk gone
            // astray, so they are tested before they index a row.
            for (const auto &[c, r] : l.used)
                if (c >= 0 && r >= 0 && c < 30 && r < 24)
                    map[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
            for (const std::string &row : map)
                std::fprintf(stderr, "    %s\n", row.c_str());
            if (!l.error.empty()) {
                ++failures;
                continue;
            }
        }
        // A fresh track for each plan, so nothing carries over from the circuit before.
        auto t = TTrack::CreateWithTileSet(nullptr);
        tracks::BuildTrack(d, l, *t);
        float len = 0;
        for (size_t i = 0; i < t->l_waypoints.size(); ++i) {
            // The modulo joins the last waypoint to the first, which makes this the length of the
            // closed lap. The report divides it by 4000, so 8000 units print as 2.00 km.
            const auto &a = *t->l_waypoints[i], &b = *t->l_waypoints[(i + 1) % t->l_waypoints.size()];
            len += std::hypot(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
        }
        std::printf("%-9s %3zu pieces %5.2f km  lines %2zu  racing %3zu  pit %2zu  walls %3zu  objects %4zu  %s\n      "
                    "    %s\n",
                    d.name.c_str(), l.pieces.size(), len / 4000.0f, t->l_waylines.size(), t->l_waypoints.size(),
                    t->l_pitwaypoints.size(), t->l_wallpoints.size(), t->l_objects.size(), d.moves.c_str(), plan.title);
        const std::vector<unsigned char> bytes = EncodeTrack(*t);
        if (!io::WriteFileAtomic(out + d.name + ".trk",
                                 std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "%s: cannot write\n", d.name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
