// Draws every tile picture with its terrain pattern and minimap picture into
// <data>/Media/Tiles/{Base,Track,Objects}/. Usage: korvane_tiles <data folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base_tiles.h"
#include "object_tiles.h"
#include "track_tiles.h"

using namespace tiles;

namespace {

// Reports a failed write and returns false rather than stopping, so one run names every file that
// could not be written.
bool Write(const Picture &p, const std::string &path, bool allowOpaque = true) {
    if (WritePng(p, path, allowOpaque))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_tiles <data folder>\n");
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/Media/Tiles/";
    for (const char *sub : {"Base", "Track", "Objects"}) {
        // Emptying the folder first keeps pictures of tiles since dropped from the specs from
        // lingering; files added by hand go too.
        std::filesystem::remove_all(root + sub);
        std::filesystem::create_directories(root + sub);
    }
    bool ok = true;
    for (const BaseTileSpec &s : BaseTileSpecs()) {
        Picture pic(256, 256), pat(256, 256);
        DrawBaseTile(s, pic, pat);
        // The &= evaluates its right side even when ok is already false, so one failure does not
        // skip the later pictures.
        ok &= Write(pic, root + "Base/" + s.name);
        ok &= Write(pat, root + "Base/Pat" + s.name);
        ok &= Write(Shrink(pic, 16, 16), root + "Base/Mini" + s.name);
    }
    for (const TrackTileSpec &s : TrackTileSpecs()) {
        // A piece of 2 cells gets 512 px pictures and a 32 px minimap picture, 16 px per cell as
        // for base tiles.
        const int size = 256 * s.cells;
        Picture pic(size, size), pat(size, size);
        DrawTrackTile(s, pic, pat);
        ok &= Write(pic, root + "Track/" + s.name);
        ok &= Write(pat, root + "Track/Pat" + s.name);
        ok &= Write(Shrink(pic, 16 * s.cells, 16 * s.cells), root + "Track/Mini" + s.name);
    }
    for (const ObjectSpec &s : ObjectSpecs()) {
        Picture pic(s.w, s.h);
        DrawObject(s, pic);
        ok &= Write(pic, root + "Objects/" + s.name, false);
    }
    return ok ? 0 : 1;
}
