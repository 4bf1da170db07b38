/*
 * Places and deletes tiles and objects at the pointer. Tiles live in one grid per level: the
 * clicked cell holds the id and rotation, and the other cells a large picture covers point back to
 * it through parentx and parenty. PlaceTile first clears the cells it needs through DeleteTile,
 * which follows those links, and both size a tile with TileFootprint. Objects are kept in a list
 * in drawing order, and there parentx and parenty hold a world position instead of a cell.
 */
#include <cmath>
#include <string>

#include "config/geometry.h"
#include "platform/image_handle.h"
#include "platform/log.h"
#include "track/edit_pointer.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

bool InGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < kTrackW && y < kTrackH;
}

} // namespace

// The size of the view origin serves as the scroll offset: viewx -300 and pointer x 20 give world
// x 320.
float EditorWorldX(const EditPointer &pointer) {
    return std::fabs(pointer.viewx) + static_cast<float>(pointer.x);
}

float EditorWorldY(const EditPointer &pointer) {
    return std::fabs(pointer.viewy) + static_cast<float>(pointer.y);
}

void EditorMouseWorld(const EditPointer &pointer, int &wx, int &wy) {
    wx = static_cast<int>(EditorWorldX(pointer));
    wy = static_cast<int>(EditorWorldY(pointer));
}

// Cells covered by a tile's picture; an id without a picture (another tile set) covers one cell.
void TileFootprint(const TTrack &t, int editLevel, int tileId, int &w, int &h) {
    w = 1;
    h = 1;
    const std::vector<TTile> *list = t.tileset ? t.tileset->LevelList(editLevel) : nullptr;
    if (!list || tileId < 0 || tileId >= static_cast<int>(list->size()))
        return;
    const gfx::ImageRef &img = (*list)[static_cast<size_t>(tileId)].img;
    if (!img || t.tilesize <= 0.0f)
        return;
    // With a tilesize of 64, a 128 x 64 picture covers 2 x 1 cells; one 32 wide gives 0, which the
    // callers here raise to 1.
    w = static_cast<int>(static_cast<float>(gfx::ImageWidth(img)) / t.tilesize);
    h = static_cast<int>(static_cast<float>(gfx::ImageHeight(img)) / t.tilesize);
}

int TTrack::PlaceTile(const EditPointer &pointer) {
    if (editlevel != 1 && editlevel != 2)
        return 0;
    int wx = 0;
    int wy = 0;
    EditorMouseWorld(pointer, wx, wy);
    const int cx = static_cast<int>(static_cast<float>(wx) / tilesize);
    const int cy = static_cast<int>(static_cast<float>(wy) / tilesize);
    // With no tile selected, a plain click deletes too.
    if (TTileSet::selectedtile < 0 || pointer.control) {
        DeleteTile(cx, cy);
        return 0;
    }
    int w = 1;
    int h = 1;
    TileFootprint(*this, editlevel, TTileSet::selectedtile, w, h);
    sys::LogLine("PLACE EditLevel " + std::to_string(editlevel) + " W:" + std::to_string(w) +
                 " H:" + std::to_string(h) + " id:" + std::to_string(TTileSet::selectedtile));
    w = std::max(w, 1);
    h = std::max(h, 1);
    // A covered cell may belong to a larger tile that starts elsewhere; DeleteTile follows its
    // parent, so that tile goes too instead of staying half covered.
    for (int x = cx; x < cx + w; ++x)
        for (int y = cy; y < cy + h; ++y)
            DeleteTile(x, y);
    auto &grid = tile_level[static_cast<size_t>(editlevel - 1)];
    if (editlevel == 1 && pointer.keyA && pointer.shift) {
        for (auto &column : grid)
            for (TTileData &cell : column)
                cell = TTileData{TTileSet::selectedtile, currentrot, -1, -1};
        return 0;
    }
    for (int x = cx; x < cx + w; ++x)
        for (int y = cy; y < cy + h; ++y) {
            if (!InGrid(x, y))
                continue;
            TTileData &cell = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // For a 2 x 1 tile at (5, 3), cell (5, 3) gets the id and cell (6, 3) gets id -1 with
            // parent (5, 3).
            if (x == cx && y == cy)
                cell = TTileData{TTileSet::selectedtile, currentrot, -1, -1};
            else
                cell = TTileData{-1, 0, cx, cy};
        }
    return 0;
}

int TTrack::DeleteTile(int x, int y) {
    if (!InGrid(x, y) || (editlevel != 1 && editlevel != 2))
        return 0;
    // Size used when the cell holds no id, being empty or covered by a tile that starts elsewhere;
    // mastertilesize 128 and tilesize 64 give 2 x 2 cells.
    int w = static_cast<int>(mastertilesize / tilesize);
    int h = w;
    sys::LogLine("W:" + std::to_string(w) + " H:" + std::to_string(h));
    auto &grid = tile_level[static_cast<size_t>(editlevel - 1)];
    const int tileId = grid[static_cast<size_t>(x)][static_cast<size_t>(y)].id;
    if (tileId > -1) {
        TileFootprint(*this, editlevel, tileId, w, h);
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j) {
            if (!InGrid(i, j))
                continue;
            sys::LogLine("Deleting Tile: " + std::to_string(i) + "," + std::to_string(j));
            TTileData &cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            const int px = cell.parentx;
            const int py = cell.parenty;
            // Emptied before its parent is followed, so a damaged grid whose parents form a
            // cycle still ends.
            cell = TTileData{};
            // Deleting at a covered cell (6, 3) with parent (5, 3) goes on to (5, 3), whose id
            // gives the footprint to clear. A parent outside the grid ends at the InGrid test.
            if (px > -1 || py > -1) {
                sys::LogLine("Delete parent");
                DeleteTile(px, py);
            }
        }
    return 0;
}

// Returns a position counted from 1, or -1 when no object is found; on equal distances the earlier
// object wins.
int TTrack::GetClosestOb(int x, int y) const {
    int best = -1;
    float bestDistance = 9999999.0f;
    int n = 0;
    for (const TTileDataRef &o : l_objects) {
        ++n;
        const float d = GetDistance(static_cast<float>(x), static_cast<float>(y), static_cast<float>(o->parentx),
                                    static_cast<float>(o->parenty));
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

void EditObjects(TTrack &t, const EditPointer &pointer, bool left, bool right) {
    int wx = 0;
    int wy = 0;
    EditorMouseWorld(pointer, wx, wy);
    if (left) {
        if (pointer.control) {
            const int n = t.GetClosestOb(wx, wy);
            // The position counts from 1, so 3 erases element 2.
            if (n > -1)
                t.l_objects.erase(t.l_objects.begin() + (n - 1));
        } else if (TTileSet::selectedtile > -1) {
            // A grid of 0 would divide by zero, so it becomes 1, which keeps the exact position.
            // With a step of 32, wx 100 snaps to 96.
            const int step = t.obgrid > 0 ? t.obgrid : 1;
            auto o = std::make_shared<TTileData>();
            o->id = TTileSet::selectedtile;
            o->rotation = t.currentrot;
            o->parentx = (wx / step) * step;
            o->parenty = (wy / step) * step;
            // Shift puts the object underneath the others: it is drawn first.
            if (pointer.shift)
                t.l_objects.insert(t.l_objects.begin(), std::move(o));
            else
                t.l_objects.push_back(std::move(o));
        }
    }
    // Turned after placing, so an object placed in the same step keeps the old angle, the reverse
    // of the tile levels.
    if (right) {
        if (pointer.shift) {
            t.currentrot -= 15;
            if (t.currentrot < 0)
                t.currentrot = 360;
        } else {
            t.currentrot += 15;
            if (t.currentrot > 360)
                t.currentrot = 0;
        }
    }
}
