// The circuits side by side and the road pieces at the size the game draws them, for judging
// them as a player would: is each circuit a shape of its own, does each piece read.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "picture_sets.h"
#include "platform/graphics.h"
#include "track_tiles.h"

namespace pictures {

namespace {

// Box-filtered reduction by a whole factor.
gfx::Pixmap Reduce(const gfx::Pixmap &p, int factor) {
    // Whole-number division drops leftover columns and rows at the right and bottom, so a source
    // 801 wide at factor 2 gives 400, and the reads below stay inside it.
    gfx::Pixmap out(p.Width() / factor, p.Height() / factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int sum[3] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint32_t c = p.ReadPixel(x * factor + dx, y * factor + dy);
                    sum[0] += static_cast<int>((c >> 16) & 255);
                    sum[1] += static_cast<int>((c >> 8) & 255);
                    sum[2] += static_cast<int>(c & 255);
                }
            // The mean is cut to a whole number: red samples 10, 10, 10 and 13 sum to 43, and 43 /
            // 4 gives 10. Alpha is not averaged; the result is opaque.
            const int n = factor * factor;
            out.WritePixel(x, y, gfx::ARGB(255, sum[0] / n, sum[1] / n, sum[2] / n));
        }
    return out;
}

// Straight-alpha "over".
void Over(gfx::Pixmap &under, const gfx::Pixmap &top) {
    // Just the area both pictures share is blended; any part of the lower one outside the upper
    // one stays as it was.
    for (int y = 0; y < std::min(under.Height(), top.Height()); ++y)
        for (int x = 0; x < std::min(under.Width(), top.Width()); ++x) {
            const uint32_t t = top.ReadPixel(x, y), u = under.ReadPixel(x, y);
            const int a = static_cast<int>(t >> 24);
            // Weights one colour channel by the top pixel's alpha. Top 200 at alpha 128 over 100
            // gives (200 * 128 + 100 * 127) / 255 = 150; alpha 0 keeps the lower value and 255
            // takes the upper one.
            auto mix = [&](int shift) {
                return (static_cast<int>((t >> shift) & 255) * a + static_cast<int>((u >> shift) & 255) * (255 - a)) /
                       255;
            };
            under.WritePixel(x, y, gfx::ARGB(255, mix(16), mix(8), mix(0)));
        }
}

std::string TilesFolder(const char *level) {
    // The closing slash matters, because callers append a file name directly.
    return std::string(KV_SOURCE_DIR) + "/data/Media/Tiles/" + level + "/";
}

// The accepted pictures of a tile folder in id order, as the game numbers them.
std::vector<std::string> TileNames(const char *level) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(TilesFolder(level))) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.ends_with(".png") && name.find("Pat") == std::string::npos &&
            name.find("Mini") == std::string::npos)
            names.push_back(name);
    }
    // Directory iteration has no set order, so the sort is what makes an index usable as an id. It
    // compares text, not numbers: "Track_10.png" comes before "Track_2.png".
    std::sort(names.begin(), names.end());
    return names;
}

const char *PieceName(tiles::Piece p) {
    switch (p) {
    case tiles::Piece::Diagonal:
        return "diagonal";
    case tiles::Piece::Tight:
        return "tight_90";
    case tiles::Piece::Wide:
        return "wide_90";
    case tiles::Piece::Bend45R:
        return "bend_45_right";
    case tiles::Piece::Bend45L:
        return "bend_45_left";
    case tiles::Piece::Hairpin:
        return "hairpin";
    case tiles::Piece::Chicane:
        return "chicane";
    case tiles::Piece::SBendR:
        return "s_bend_right";
    case tiles::Piece::SBendL:
        return "s_bend_left";
    case tiles::Piece::Kink:
        return "kink";
    default:
        // Null marks a piece that gets no picture; DrawPieces skips it.
        return nullptr;
    }
}

} // namespace

bool DrawCircuitSheet(const scenes::PictureSink &sink) {
    // The display has to be open first, since TrackOverviews reads its size when constructed.
    if (!scenes::OpenSettledDisplay(800, 600))
        return false;
    scenes::TrackOverviews tracks;
    constexpr int kColumns = 7, kFactor = 2;
    std::vector<gfx::Pixmap> small;
    for (int n = 0; n < scenes::TrackOverviews::kBuiltInTracks; ++n) {
        if (!tracks.Load(n))
            return false;
        const gfx::PixmapRef overview = tracks.DrawOverview();
        if (!overview)
            return false;
        small.push_back(Reduce(*overview, kFactor));
    }
    // One cell size, taken from the first circuit, serves the whole sheet. The 4 extra pixels
    // leave a margin of 2 on every side of a picture.
    const int w = small.front().Width() + 4, h = small.front().Height() + 4;
    // Rounds up so a partly filled last row still gets its space: 15 circuits would need (15 + 6)
    // / 7 = 3 rows.
    const int rows = (static_cast<int>(small.size()) + kColumns - 1) / kColumns;
    gfx::Pixmap sheet(w * kColumns, h * rows, gfx::ARGB(255, 18, 22, 28));
    for (size_t i = 0; i < small.size(); ++i) {
        // Fills row by row: index 9 lands in column 2 of row 1, both counted from 0.
        const int ox = static_cast<int>(i) % kColumns * w + 2, oy = static_cast<int>(i) / kColumns * h + 2;
        for (int y = 0; y < small[i].Height(); ++y)
            for (int x = 0; x < small[i].Width(); ++x)
                sheet.WritePixel(ox + x, oy + y, small[i].ReadPixel(x, y));
    }
    sink("circuits_all", sheet);
    return true;
}

bool DrawPieces(const scenes::PictureSink &sink) {
    // Each scheme's pieces on the ground of its setting, one game pixel to one picture pixel.
    static const int groundOfScheme[] = {0, 50, 28, 10};
    const std::vector<std::string> bases = TileNames("Base");
    for (const tiles::TrackTileSpec &spec : tiles::TrackTileSpecs()) {
        const char *piece = PieceName(spec.piece);
        if (!piece)
            continue;
        // A negative scheme means a piece shared by the schemes. It borrows scheme 0's ground,
        // while the picture's name below still says "shared".
        const int scheme = std::max(0, spec.scheme);
        const gfx::PixmapRef tile = gfx::LoadPixmap(TilesFolder("Track") + spec.name);
        const gfx::PixmapRef ground =
            gfx::LoadPixmap(TilesFolder("Base") + bases.at(static_cast<size_t>(groundOfScheme[scheme])));
        if (!tile || !ground)
            return false;
        gfx::Pixmap picture(tile->Width(), tile->Height());
        // The ground repeats under a larger tile: on a ground 256 wide, picture column 300 reads
        // column 44.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.WritePixel(x, y, ground->ReadPixel(x % ground->Width(), y % ground->Height()));
        Over(picture, *tile);
        sink(std::string("piece_") +
                 (spec.scheme < 0 ? "shared" : tiles::KerbSchemes()[static_cast<size_t>(scheme)].name) + "_" + piece,
             picture);
    }
    return true;
}

} // namespace pictures
