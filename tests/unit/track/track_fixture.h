#pragma once
// Small tile sets made in memory, so track tests need no picture files: tiles of a given size
// in cells, and a real track object around them.
#include <memory>
#include <string>
#include <vector>

#include "config/display.h"
#include "config/folders.h"
#include "platform/graphics.h"
#include "platform/pixmap.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace tracktest {

inline TTile MakeTile(int id, const std::string &name, int w, int h, uint32_t pattern = 0xFF808080u) {
    TTile t;
    t.id = id;
    t.name = name;
    t.img = gfx::LoadImage(std::make_shared<gfx::Pixmap>(w, h, 0xFF336633u));
    t.imgpat = std::make_shared<TerrainPattern>(w, h, pattern);
    return t;
}

// Base: three 1 x 1 tiles. Track: 0 one cell, 1 two by two cells, 2 smaller than a cell.
inline std::unique_ptr<TTrack> MakeTrack() {
    auto set = std::make_unique<TTileSet>();
    for (int i = 0; i < 3; ++i)
        set->basetile_array.push_back(MakeTile(i, "Base_0" + std::to_string(i + 1) + ".png", 256, 256, 0xFF00FF00u));
    set->tracktile_array.push_back(MakeTile(0, "Track_01.png", 256, 256));
    set->tracktile_array.push_back(MakeTile(1, "Track_02.png", 512, 512));
    set->tracktile_array.push_back(MakeTile(2, "Track_03.png", 128, 100));
    for (int i = 0; i < 4; ++i)
        set->objecttile_array.push_back(MakeTile(i, "Object_00" + std::to_string(i + 1) + ".png", 64, 64));
    return TTrack::CreateWithTileSet(std::move(set));
}

// The shipped tile set, loaded once for every test that reads it.
inline const TTileSet &Shipped() {
    static std::unique_ptr<TTileSet> set = [] {
        const std::string saved = gAppLoc;
        const int w = screenW, h = screenH;
        gAppLoc = std::string(KV_SOURCE_DIR) + "/data/";
        screenW = 800;
        screenH = 600;
        auto s = TTileSet::Create();
        s->LoadPatterns();
        gAppLoc = saved;
        screenW = w;
        screenH = h;
        return s;
    }();
    return *set;
}

} // namespace tracktest
