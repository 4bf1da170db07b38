// Draws the track profile's picture of every season track, "Media/Tracks/TrackIm_<n>.png": the
// racing line as a road with white edges over grass, the pit lane beside it and the start line
// chequered, fitted into the 150 x 105 that the profile's framed canvas shows.
// Usage: korvane_trackpictures <data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/stream.h"
#include "track/track.h"
#include "track/track_file.h"

namespace {

// Draw paints on a canvas of 600 x 420 (150 * 4 by 105 * 4) and shrinks it at the end. The lengths
// below are given in final pixels and multiplied by kScale, so they hold on the large canvas only.
constexpr int kWidth = 150;
constexpr int kHeight = 105;
constexpr int kScale = 4; // drawn this much larger, then shrunk: smooth edges
constexpr float kMargin = 9.0f * kScale;
// Full widths, halved where they are compared with a distance from the centre-line. The edge is
// 21.6 wide and the road 12.8, which leaves a white stripe of 4.4 working pixels, about 1.1 final
// ones, on each side.
constexpr float kRoad = 3.2f * kScale;
constexpr float kEdge = 5.4f * kScale;
constexpr float kPitLane = 1.6f * kScale;

struct Point {
    float x, y;
};

// Distance from every pixel to a polyline, kept only where it is below `reach`.
void DistanceTo(const std::vector<Point> &line, bool closed, float reach, int w, int h, std::vector<float> &distance) {
    // For an empty open line the subtraction wraps to a huge count; the size test in the loop
    // condition is what stops it from running.
    const size_t segments = closed ? line.size() : line.size() - 1;
    for (size_t i = 0; i < segments && line.size() > 1; ++i) {
        const Point a = line[i];
        const Point b = line[(i + 1) % line.size()];
        // Only the segment's bounding box, grown by the reach and cut to the canvas, is visited.
        // Pixels outside it keep the value the caller put there, while a box corner may store a
        // distance somewhat above the reach.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Position of the pixel centre's projection along the segment, 0 at a and 1 at b.
                // Two equal points give length 0 and would divide by zero, so they are treated as
                // the single point a.
                float t = length2 > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0f;
                // Clamping measures pixels beyond an end to that end point, which rounds the ends
                // and closes the gaps on the outside of corners.
                t = std::clamp(t, 0.0f, 1.0f);
                const float d = std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
                float &kept = distance[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                // The minimum over the segments makes their order irrelevant and lets the line
                // cross itself; it needs an array that starts out with large values.
                kept = std::min(kept, d);
            }
        }
    }
}

// Empty references are dropped, so the result can be shorter than the list. Draw therefore tests
// the size of this result before it uses the points.
std::vector<Point> Points(const WayPointList &list) {
    std::vector<Point> points;
    for (const TWayPointRef &p : list) {
        if (p) {
            points.push_back({static_cast<float>(p->x), static_cast<float>(p->y)});
        }
    }
    return points;
}

tiles::Picture Draw(const TTrack &track, int number) {
    std::vector<Point> race = Points(track.l_waypoints);
    std::vector<Point> pit = Points(track.l_pitwaypoints);
    const int w = kWidth * kScale, h = kHeight * kScale;
    tiles::Picture big(w, h);
    // Grass, lighter in broad patches, so the picture is no flat field.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float n = tiles::SmoothNoise(static_cast<float>(x) / 40.0f, static_cast<float>(y) / 40.0f, number, 0);
            big.At(x, y) = {static_cast<uint8_t>(52 + 14 * n), static_cast<uint8_t>(92 + 22 * n),
                            static_cast<uint8_t>(56 + 10 * n), 255};
        }
    }
    // The start line needs two points for its direction and the fitting reads the first one, so a
    // shorter line yields the grass alone.
    if (race.size() < 2) {
        return tiles::Shrink(big, kWidth, kHeight);
    }
    // Fit both lines into the picture, centred, keeping their shape.
    float minX = race[0].x, maxX = race[0].x, minY = race[0].y, maxY = race[0].y;
    // The pit lane counts towards the bounds as well, otherwise a lane outside the racing line
    // could run off the picture.
    for (const std::vector<Point> *line : {&race, &pit}) {
        for (const Point &p : *line) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // The tighter axis decides, so the shape is not stretched. For a track of 8000 x 4000 the
    // choices are 528 / 8000 = 0.066 and 348 / 4000 = 0.087; 0.066 wins, and the offsets become 36
    // and 78. The floor of 1 avoids a division by zero when all points share one coordinate.
    const float scale = std::min((static_cast<float>(w) - 2 * kMargin) / std::max(1.0f, maxX - minX),
                                 (static_cast<float>(h) - 2 * kMargin) / std::max(1.0f, maxY - minY));
    const float offX = (static_cast<float>(w) - (maxX - minX) * scale) / 2.0f;
    const float offY = (static_cast<float>(h) - (maxY - minY) * scale) / 2.0f;
    // Both lines are converted in place from track units to working pixels. This must come before
    // DistanceTo, whose reach is in working pixels.
    for (std::vector<Point> *line : {&race, &pit}) {
        for (Point &p : *line) {
            p = {offX + (p.x - minX) * scale, offY + (p.y - minY) * scale};
        }
    }
    // Larger than any width tested below, so a pixel that no segment reached stays grass.
    const float far = 1e9f;
    std::vector<float> toRace(static_cast<size_t>(w) * static_cast<size_t>(h), far);
    std::vector<float> toPit(toRace.size(), far);
    // The racing line is a loop and gets a closing segment; the pit lane is open, and closing it
    // would draw a false road from its exit back to its entry.
    DistanceTo(race, true, kEdge, w, h, toRace);
    if (pit.size() > 1) {
        DistanceTo(pit, false, kPitLane, w, h, toPit);
    }
    // The start line across the road at the first point of the racing line.
    const Point s = race[0];
    const float ax = race[1].x - s.x, ay = race[1].y - s.y;
    // The lower bound keeps the division defined when the first two points coincide.
    const float al = std::max(1e-3f, std::hypot(ax, ay));
    const float ux = ax / al, uy = ay / al;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            tiles::Rgba &px = big.At(x, y);
            // Painting runs from bottom to top: pit lane, white edge, road. Where the lane joins
            // the track, the later colours cover it.
            if (toPit[i] <= kPitLane / 2) {
                px = {168, 168, 160, 255};
            }
            if (toRace[i] <= kEdge / 2) {
                px = {236, 236, 230, 255};
            }
            if (toRace[i] <= kRoad / 2) {
                px = {62, 64, 70, 255};
                const float along =
                    (static_cast<float>(x) + 0.5f - s.x) * ux + (static_cast<float>(y) + 0.5f - s.y) * uy;
                const float across =
                    -(static_cast<float>(x) + 0.5f - s.x) * uy + (static_cast<float>(y) + 0.5f - s.y) * ux;
                // The band reaches 6 working pixels to either side of the first point, so it is 3
                // final pixels deep and holds two rows of squares.
                if (std::fabs(along) < kScale * 1.5f) {
                    // Rounding down, not towards zero, keeps the squares on both sides of the line
                    // distinct. With along -3 and across 8 the indices are -1 and 1, sum 0, a
                    // light square; with along 3 they are 0 and 1, an odd sum and a dark one.
                    const int cell = static_cast<int>(std::floor(along / (kScale * 1.5f))) +
                                     static_cast<int>(std::floor(across / (kScale * 1.5f)));
                    px = (cell & 1) != 0 ? tiles::Rgba{20, 20, 20, 255} : tiles::Rgba{245, 245, 245, 255};
                }
            }
        }
    }
    return tiles::Shrink(big, kWidth, kHeight);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_trackpictures <data folder>\n");
        return 2;
    }
    const std::string data = argv[1];
    auto track = TTrack::CreateWithTileSet(nullptr);
    int failures = 0;
    // A track that cannot be loaded or written is reported and counted, and the others are still
    // drawn; one failure is enough for exit code 1.
    for (int n = 1; n <= 20; ++n) {
        std::vector<unsigned char> bytes;
        const std::string name = "Track_" + std::to_string(n);
        if (!io::LoadBytes(data + "/Inc/" + name + ".trk", bytes)) {
            std::fprintf(stderr, "%s: missing\n", name.c_str());
            ++failures;
            continue;
        }
        DecodeTrack(*track, bytes.data(), bytes.size());
        const std::string out = data + "/Media/Tracks/TrackIm_" + std::to_string(n) + ".png";
        if (!tiles::WritePng(Draw(*track, n), out)) {
            std::fprintf(stderr, "%s: cannot write\n", out.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
