#include "track/terrain_lookup.h"

#include <algorithm>

#include "track/terrain_pattern.h"
#include "track/tile_geometry.h"
#include "track/tile_set.h"
#include "track/track.h"

int TrackTerrainAt(const TTrack &t, int level, float x, float y, int *nocollision) {
    level = std::clamp(level, 0, 1);
    // A point that is no number reads as the grid's corner rather than as undefined behaviour.
    if (x != x)
        x = 0;
    if (y != y)
        y = 0;
    int c = std::clamp(static_cast<int>(std::clamp(x / t.mastertilesize, -1.0f, 64.0f)), 0, kTrackW - 1);
    int r = std::clamp(static_cast<int>(std::clamp(y / t.mastertilesize, -1.0f, 64.0f)), 0, kTrackH - 1);
    const auto &grid = t.tile_level[static_cast<size_t>(level)];
    const TTileData *cell = &grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
    if (cell->parentx >= 0) {
        if (cell->parentx >= kTrackW || cell->parenty < 0 || cell->parenty >= kTrackH)
            return level == 0 ? kTerrainGrass : kTerrainBlank;
        c = cell->parentx;
        r = cell->parenty;
        cell = &grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
    const std::vector<TTile> *list =
        t.tileset ? (level == 0 ? &t.tileset->basetile_array : &t.tileset->tracktile_array) : nullptr;
    if (cell->id < 0 || !list || cell->id >= static_cast<int>(list->size()))
        return level == 0 ? kTerrainGrass : kTerrainBlank;
    const TTile &tile = (*list)[static_cast<size_t>(cell->id)];
    // Named once: the lookup runs for every car every step.
    static const std::string kNoContactName = tilegeo::TileName(tilegeo::kNoContactTileNumber);
    if (nocollision)
        *nocollision = tile.name == kNoContactName ? 1 : 0;
    if (!tile.imgpat || tile.imgpat->Width() <= 0 || tile.imgpat->Height() <= 0)
        return kTerrainGrass;
    const float ox = static_cast<float>(static_cast<int>(static_cast<float>(c) * t.mastertilesize));
    const float oy = static_cast<float>(static_cast<int>(static_cast<float>(r) * t.mastertilesize));
    float u = x - ox;
    float v = y - oy;
    const int w = tile.imgpat->Width();
    const int h = tile.imgpat->Height();
    // A point far off the map is clamped before it becomes a whole number: converting first
    // would be undefined, and clamping gives the nearest edge pixel, as promised.
    const auto whole = [](float f) { return static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f)); };
    // Undo the clockwise quarter turns of the picture; the width serves both axes.
    for (int limit : {0, 90, 180}) {
        if (cell->rotation > limit) {
            const float nu = v;
            v = static_cast<float>(w - whole(u));
            u = nu;
        }
    }
    const int pu = std::clamp(whole(u), 0, w - 1);
    const int pv = std::clamp(whole(v), 0, h - 1);
    return tile.imgpat->TerrainAt(pu, pv);
}

int TrackSurfaceAt(const TTrack &t, float x, float y) {
    const int top = TrackTerrainAt(t, 1, x, y, nullptr);
    return top == kTerrainBlank ? TrackTerrainAt(t, 0, x, y, nullptr) : top;
}
