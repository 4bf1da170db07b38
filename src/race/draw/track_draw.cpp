#include "race/draw/track_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "career/team.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "config/geometry.h"
#include "config/hidden_settings.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/overlay_flags.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

bool gSkipHiddenBackground = true;

// A tile of a level's list, or null when the id is outside the list or the tile has no picture:
// a track made with a larger tile set draws nothing where our set has no tile.
const gfx::ImageRef *TilePicture(const std::vector<TTile> &tiles, int id) {
    if (id < 0 || id >= static_cast<int>(tiles.size()) || !tiles[static_cast<size_t>(id)].img) {
        return nullptr;
    }
    return &tiles[static_cast<size_t>(id)].img;
}

bool Inside(float x, float y, float margin) {
    return x > -margin && x < static_cast<float>(screenW) + margin && y > -margin &&
           y < static_cast<float>(screenH) + margin;
}

// Draws a picture turned about its centre at (x, y) and puts its handle back at the corner.
void DrawTurned(const gfx::ImageRef &img, float x, float y, float rotation) {
    gfx::MidHandleImage(img);
    gfx::SetRotation(rotation);
    gfx::DrawImage(img, x, y);
    gfx::SetImageHandle(img, 0.0f, 0.0f);
}

// Whether the base level's tile at a cell is drawn opaque over the whole cell, so nothing of
// what lies under the level shows there.
bool CellCovered(const TTrack &t, ScreenPoint o, int c, int r) {
    if (c < 0 || r < 0 || c >= t.trackw || r >= t.trackh) {
        return false; // past the track's edge only the background is there
    }
    const TTileData &cell = t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)];
    // Base tile 0 is the background itself.
    if (cell.id < 1 || cell.rotation % 90 != 0) {
        return false;
    }
    const gfx::ImageRef *img = TilePicture(t.tileset->basetile_array, cell.id);
    if (!img || !gfx::ImageOpaque(*img)) {
        return false;
    }
    const int w = gfx::ImageWidth(*img), h = gfx::ImageHeight(*img);
    if (w != h || static_cast<float>(w) * t.scale < t.tilesize) {
        return false;
    }
    const float cx = o.x + static_cast<float>(c) * t.tilesize + static_cast<float>(w) * t.scale / 2.0f;
    const float cy = o.y + static_cast<float>(r) * t.tilesize + static_cast<float>(h) * t.scale / 2.0f;
    return Inside(cx, cy, kBaseTileMargin);
}

struct Area {
    float x0, y0, x1, y1;
};

// The background's pixels within `a` (drawing units on screen, at scale 1): the map picture where
// it reaches, or the background tile repeated from the track's corner.
void DrawBackgroundIn(const TTrack &t, ScreenPoint o, Area a) {
    if (t.img && gfx::ImageWidth(t.img) > 0) {
        // The map picture spans the track's width and keeps its proportions.
        const float iw = static_cast<float>(gfx::ImageWidth(t.img)), ih = static_cast<float>(gfx::ImageHeight(t.img));
        const float width = static_cast<float>(t.trackw) * t.mastertilesize * t.scale;
        const float k = width / iw;
        const Area in{std::max(a.x0, o.x), std::max(a.y0, o.y), std::min(a.x1, o.x + width),
                      std::min(a.y1, o.y + ih * k)};
        if (in.x1 > in.x0 && in.y1 > in.y0) {
            gfx::DrawSubImageRect(t.img, in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0, (in.x0 - o.x) / k,
                                  (in.y0 - o.y) / k, (in.x1 - in.x0) / k, (in.y1 - in.y0) / k);
        }
        return;
    }
    const int id = t.tile_level[0][0][0].id < 0 ? 0 : t.tile_level[0][0][0].id;
    const gfx::ImageRef *img = TilePicture(t.tileset->basetile_array, id);
    if (!img || gfx::ImageWidth(*img) <= 0 || gfx::ImageHeight(*img) <= 0) {
        return;
    }
    // Repeated at its own size, whatever the track's scale, as a tiled picture is.
    const float w = static_cast<float>(gfx::ImageWidth(*img)), h = static_cast<float>(gfx::ImageHeight(*img));
    for (float ty = o.y + std::floor((a.y0 - o.y) / h) * h; ty < a.y1; ty += h) {
        for (float tx = o.x + std::floor((a.x0 - o.x) / w) * w; tx < a.x1; tx += w) {
            const Area in{std::max(a.x0, tx), std::max(a.y0, ty), std::min(a.x1, tx + w), std::min(a.y1, ty + h)};
            if (in.x1 > in.x0 && in.y1 > in.y0) {
                gfx::DrawSubImageRect(*img, in.x0, in.y0, in.x1 - in.x0, in.y1 - in.y0, in.x0 - tx, in.y0 - ty,
                                      in.x1 - in.x0, in.y1 - in.y0);
            }
        }
    }
}

// The background goes only under the cells the base level leaves open (and past the track's
// edge): under an opaque tile it would be a screen's worth of pixels written for nothing.
void DrawBackground(const TTrack &t, ScreenPoint o) {
    const float sw = static_cast<float>(screenW), sh = static_cast<float>(screenH);
    if (!gSkipHiddenBackground || t.tilesize <= 0.0f) {
        gfx::SetScale(1.0f, 1.0f);
        DrawBackgroundIn(t, o, {0.0f, 0.0f, sw, sh});
        gfx::SetScale(t.scale, t.scale);
        return;
    }
    const int c0 = static_cast<int>(std::floor(-o.x / t.tilesize));
    const int c1 = static_cast<int>(std::floor((sw - o.x) / t.tilesize));
    const int r0 = static_cast<int>(std::floor(-o.y / t.tilesize));
    const int r1 = static_cast<int>(std::floor((sh - o.y) / t.tilesize));
    gfx::SetScale(1.0f, 1.0f);
    for (int r = r0; r <= r1; ++r) {
        // Open cells side by side go as one piece.
        for (int c = c0; c <= c1;) {
            if (CellCovered(t, o, c, r)) {
                ++c;
                continue;
            }
            const int first = c;
            while (c <= c1 && !CellCovered(t, o, c, r)) {
                ++c;
            }
            const float x0 = o.x + static_cast<float>(first) * t.tilesize;
            const float y0 = o.y + static_cast<float>(r) * t.tilesize;
            const Area open{std::max(x0, 0.0f), std::max(y0, 0.0f),
                            std::min(o.x + static_cast<float>(c) * t.tilesize, sw), std::min(y0 + t.tilesize, sh)};
            if (open.x1 > open.x0 && open.y1 > open.y0) {
                DrawBackgroundIn(t, o, open);
            }
        }
    }
    gfx::SetScale(t.scale, t.scale);
}

struct CellRange {
    int c0, c1, r0, r1; // inclusive; empty when c0 > c1 or r0 > r1
};

// The cells whose pictures, reaching at most `reach` track pixels right and down from the
// cell's corner, can have their middle within `margin` of the screen: a frame looks at these
// and leaves the rest of a large track alone.
CellRange CellsNearScreen(const TTrack &t, ScreenPoint o, float margin, float reach) {
    const float reachOnScreen = std::max(reach, 0.0f) * t.scale / 2.0f;
    const auto first = [&](float origin) {
        return static_cast<int>(std::floor((-margin - origin - reachOnScreen) / t.tilesize));
    };
    const auto last = [&](float origin, int side) {
        return static_cast<int>(std::ceil((static_cast<float>(side) + margin - origin) / t.tilesize));
    };
    if (!(t.tilesize > 0.0f) || !std::isfinite(o.x) || !std::isfinite(o.y)) {
        return {0, t.trackw - 1, 0, t.trackh - 1};
    }
    return {std::max(first(o.x), 0), std::min(last(o.x, screenW), t.trackw - 1), std::max(first(o.y), 0),
            std::min(last(o.y, screenH), t.trackh - 1)};
}

// The widest and tallest picture of a level's tiles.
float LargestTile(const std::vector<TTile> &tiles) {
    int largest = 0;
    for (const TTile &tile : tiles) {
        if (tile.img) {
            largest = std::max({largest, gfx::ImageWidth(tile.img), gfx::ImageHeight(tile.img)});
        }
    }
    return static_cast<float>(largest);
}

// Whether a base cell's opaque tile fills exactly its own cell, so that it meets no other
// tile's pixels and can be written without blending, before anything else of the track.
bool CellSolid(const TTrack &t, ScreenPoint o, int c, int r) {
    if (!CellCovered(t, o, c, r)) {
        return false;
    }
    const TTileData &cell = t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)];
    const gfx::ImageRef *img = TilePicture(t.tileset->basetile_array, cell.id);
    return img && static_cast<float>(gfx::ImageWidth(*img)) * t.scale == t.tilesize;
}

// The base level's solid cells, unblended: every one of their pixels is the tile's own, and a
// screen of them written without reading what lies under costs software GL the least. They meet
// neither the background (drawn only under open cells) nor the other base tiles, so they go first.
void DrawSolidCells(const TTrack &t, ScreenPoint o) {
    const CellRange near = CellsNearScreen(t, o, kBaseTileMargin, LargestTile(t.tileset->basetile_array));
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetBlend(gfx::SOLIDBLEND);
    for (int c = near.c0; c <= near.c1; ++c) {
        for (int r = near.r0; r <= near.r1; ++r) {
            if (CellSolid(t, o, c, r)) {
                const TTileData &cell = t.tile_level[0][static_cast<size_t>(c)][static_cast<size_t>(r)];
                const gfx::ImageRef &img = *TilePicture(t.tileset->basetile_array, cell.id);
                const float half = static_cast<float>(gfx::ImageWidth(img)) * t.scale / 2.0f;
                DrawTurned(img, o.x + static_cast<float>(c) * t.tilesize + half,
                           o.y + static_cast<float>(r) * t.tilesize + half, static_cast<float>(cell.rotation));
            }
        }
    }
    ResetDrawing(255, 255, 255, 1.0f);
}

// One tile level. Base tile 0 is the background and is not drawn cell by cell; with `skipSolid`
// the base level leaves out the cells DrawSolidCells has drawn.
void DrawLevel(const TTrack &t, ScreenPoint o, int level, bool skipSolid = false) {
    const std::vector<TTile> &tiles = level == 0 ? t.tileset->basetile_array : t.tileset->tracktile_array;
    const int lowest = level == 0 ? 1 : 0;
    const float margin = level == 0 ? kBaseTileMargin : kTrackTileMargin;
    const auto &cells = t.tile_level[static_cast<size_t>(level)];
    const CellRange near = CellsNearScreen(t, o, margin, LargestTile(tiles));
    for (int c = near.c0; c <= near.c1; ++c) {
        for (int r = near.r0; r <= near.r1; ++r) {
            const TTileData &cell = cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (cell.id < lowest || (skipSolid && CellSolid(t, o, c, r))) {
                continue;
            }
            const gfx::ImageRef *img = TilePicture(tiles, cell.id);
            if (!img) {
                continue;
            }
            const float cx = o.x + static_cast<float>(c) * t.tilesize + gfx::ImageWidth(*img) * t.scale / 2.0f;
            const float cy = o.y + static_cast<float>(r) * t.tilesize + gfx::ImageHeight(*img) * t.scale / 2.0f;
            if (Inside(cx, cy, margin)) {
                ResetDrawing(255, 255, 255, 1.0f);
                DrawTurned(*img, cx, cy, static_cast<float>(cell.rotation));
            }
        }
    }
    ResetDrawing(255, 255, 255, 1.0f);
}

void DrawObjects(const TTrack &t, ScreenPoint o) {
    ResetDrawing(255, 255, 255, 1.0f);
    int highlight = -1;
    const int mousex = input::MouseX(), mousey = input::MouseY();
    if (t.mode == CMODE_EDITOR && input::KeyDown(VKEY_LCONTROL) && t.editlevel == 3) {
        highlight = t.GetClosestOb(static_cast<int>(std::fabs(originx) + static_cast<float>(mousex)),
                                   static_cast<int>(std::fabs(originy) + static_cast<float>(mousey)));
    }
    const std::vector<TTile> &pictures = t.tileset->objecttile_array;
    const bool lowDetail = GetCarHooks().lowDetail() != 0;
    int n = 0;
    for (const TTileDataRef &object : t.l_objects) {
        if (!object || object->id < 0) {
            continue;
        }
        ++n;
        if (object->id >= static_cast<int>(pictures.size())) {
            continue;
        }
        if (!lowDetail || KeptOnLowDetail(object->id)) {
            gfx::SetRotation(static_cast<float>(object->rotation));
            const float sx = o.x + static_cast<float>(object->parentx) * t.scale;
            const float sy = o.y + static_cast<float>(object->parenty) * t.scale;
            const gfx::ImageRef &img = pictures[static_cast<size_t>(object->id)].img;
            if (img && Inside(sx, sy, kObjectMargin)) {
                // Object pictures keep their handle at the middle.
                gfx::MidHandleImage(img);
                if (n == highlight) {
                    gfx::SetColour(255, 90, 90);
                } else {
                    gfx::SetColour(255, 255, 255);
                }
                gfx::DrawImage(img, sx, sy);
            }
        }
        if (n == highlight) {
            // In the editor the scale is 1, so the centre needs no scaling.
            gfx::SetColour(255, 0, 0);
            gfx::SetRotation(0.0f);
            gfx::DrawLine(o.x + static_cast<float>(object->parentx), o.y + static_cast<float>(object->parenty),
                          static_cast<float>(mousex), static_cast<float>(mousey));
            ResetDrawing(255, 255, 255, 1.0f);
        }
    }
}

// The two teams shown on a pit garage's boards, or false when the tile is no garage.
bool GarageTeams(const std::string &name, int &left, int &right) {
    static const char *const kGarages[] = {"Track_18.png", "Track_19.png", "Track_20.png",
                                           "Track_21.png", "Track_22.png", "Track_23.png"};
    for (int g = 0; g < 6; ++g) {
        if (name == kGarages[g]) {
            left = 2 * (g + 1) - 1;
            right = 2 * (g + 1);
            return true;
        }
    }
    return false;
}

void DrawGarageBoards(const TTrack &t, ScreenPoint o) {
    struct Board {
        float x, y, w;
    };
    static constexpr Board kBoards[2] = {{2.0f, -53.0f, 124.0f}, {130.0f, -53.0f, 126.0f}};
    const std::vector<TTile> &tiles = t.tileset->tracktile_array;
    const auto &cells = t.tile_level[1];
    // A board stands at most a tile and a board's length from its cell's corner, turned with it.
    const CellRange near = CellsNearScreen(t, o, (t.mastertilesize + 256.0f) * t.scale, 0.0f);
    for (int c = near.c0; c <= near.c1; ++c) {
        for (int r = near.r0; r <= near.r1; ++r) {
            const TTileData &cell = cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (cell.id < 0) {
                continue;
            }
            gfx::SetRotation(static_cast<float>(cell.rotation));
            int teams[2] = {0, 0};
            if (cell.id >= static_cast<int>(tiles.size()) ||
                !GarageTeams(tiles[static_cast<size_t>(cell.id)].name, teams[0], teams[1])) {
                continue;
            }
            for (int side = 0; side < 2; ++side) {
                float ox = kBoards[side].x, oy = kBoards[side].y;
                DoXYRotation(ox, oy, static_cast<float>(cell.rotation), static_cast<int>(t.mastertilesize));
                const float x = o.x + static_cast<float>(c) * t.tilesize + ox * t.scale;
                const float y = o.y + static_cast<float>(r) * t.tilesize + oy * t.scale;
                const TTeamRef team = TTeam::GetById(teams[side]);
                if (team && team->img) {
                    gfx::DrawImageRect(team->img, x, y, kBoards[side].w, 30.0f);
                }
            }
        }
    }
}

void DrawMarker(float x, float y, const std::string &label) {
    gfx::DrawRect(x - 2.0f, y - 2.0f, 4.0f, 4.0f);
    if (!label.empty() && fnt_Medium) {
        fnt_Medium->Draw(label, x + 4.0f, y + 10.0f, 0, 1, 1.0f);
    }
}

void DrawWayLines(const TTrack &t, ScreenPoint o, int mousex, int mousey, bool control) {
    gfx::SetColour(255, 0, 255);
    for (const TWayLineRef &line : t.l_waylines) {
        const float x1 = o.x + static_cast<float>(line->x1), y1 = o.y + static_cast<float>(line->y1);
        DrawMarker(x1, y1, std::to_string(line->id));
        if (line->x2 >= 0) {
            const float x2 = o.x + static_cast<float>(line->x2), y2 = o.y + static_cast<float>(line->y2);
            DrawMarker(x2, y2, "");
            gfx::DrawLine(x1, y1, x2, y2);
        }
    }
    if (control && !t.l_waylines.empty()) {
        int endx = 0, endy = 0;
        // The lines lie in the world, the pointer on the screen scrolled by the camera.
        t.GetNearestWayLineXY(static_cast<float>(mousex) + std::fabs(originx),
                              static_cast<float>(mousey) + std::fabs(originy), endx, endy);
        gfx::SetColour(0, 255, 255);
        gfx::DrawLine(o.x + static_cast<float>(endx), o.y + static_cast<float>(endy), static_cast<float>(mousex),
                      static_cast<float>(mousey));
    }
}

void DrawPointList(const TTrack &t, ScreenPoint o, int mousex, int mousey, bool control) {
    const WayPointList *list = nullptr;
    switch (t.editlevel) {
    case 3:
    case 7:
        list = &t.l_wallpoints;
        gfx::SetColour(64, 64, 64);
        break;
    case 5:
        list = &t.l_waypoints;
        gfx::SetColour(0, 0, 255);
        break;
    case 6:
        list = &t.l_pitwaypoints;
        gfx::SetColour(255, 255, 0);
        break;
    default:
        return;
    }
    const TCar *human = FollowedCar(CMODE_EDITOR);
    const TWayPoint *previous = nullptr;
    for (const TWayPointRef &point : *list) {
        // From the point the player's car last headed for on, the list shows white.
        if (human && human->nextwp && human->nextwp->id == point->id) {
            gfx::SetColour(255, 255, 255);
        }
        const float x = o.x + static_cast<float>(point->x), y = o.y + static_cast<float>(point->y);
        DrawMarker(x, y, std::to_string(point->id));
        // Ids 0 and 1 start a new chain.
        if (point->id > 1 && previous) {
            gfx::DrawLine(o.x + static_cast<float>(previous->x), o.y + static_cast<float>(previous->y), x, y);
        }
        previous = point.get();
    }
    if (t.editlevel != 3 && control) {
        if (const TWayPointRef nearest = t.GetNearestWaypoint(static_cast<float>(mousex) + std::fabs(originx),
                                                              static_cast<float>(mousey) + std::fabs(originy), *list)) {
            gfx::SetColour(0, 255, 255);
            gfx::DrawLine(o.x + static_cast<float>(nearest->x), o.y + static_cast<float>(nearest->y),
                          static_cast<float>(mousex), static_cast<float>(mousey));
        }
    }
}

void DrawGrid(const TTrack &t, ScreenPoint o) {
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::SetAlpha(0.25f);
    gfx::SetColour(255, 255, 255);
    for (int i = 0; i < t.trackw; ++i) {
        const float x = o.x + static_cast<float>(i) * t.tilesize;
        gfx::DrawLine(x, 0.0f, x, 6000.0f);
    }
    for (int j = 0; j < t.trackh; ++j) {
        const float y = o.y + static_cast<float>(j) * t.tilesize;
        gfx::DrawLine(0.0f, y, 8000.0f, y);
    }
}

void DrawCursor(const TTrack &t, ScreenPoint o, int mousex, int mousey, bool control) {
    const int level = t.editlevel;
    if (mousex >= screenW - 64 || TTileSet::selectedtile < 0 || control || level < 1 || level > 3) {
        return;
    }
    const std::vector<TTile> *tiles = t.tileset->LevelList(level);
    // A selection beyond the level's pictures (or a level without any) previews nothing.
    const gfx::ImageRef *picture = tiles ? TilePicture(*tiles, TTileSet::selectedtile) : nullptr;
    if (!picture) {
        return;
    }
    const gfx::ImageRef &img = *picture;
    const int grid = t.obgrid > 0 ? t.obgrid : 1;
    int mx = static_cast<int>(static_cast<float>(mousex) + std::fabs(originx));
    int my = static_cast<int>(static_cast<float>(mousey) + std::fabs(originy));
    mx = mx / grid * grid;
    my = my / grid * grid;
    const int cx = static_cast<int>(static_cast<float>(mx) / t.mastertilesize);
    const int cy = static_cast<int>(static_cast<float>(my) / t.mastertilesize);
    if (level != 3) {
        const float w = static_cast<float>(gfx::ImageWidth(img)) * t.scale;
        const float h = static_cast<float>(gfx::ImageHeight(img)) * t.scale;
        gfx::SetAlpha(0.5f);
        gfx::SetColour(255, 255, 0);
        gfx::DrawRect(o.x + static_cast<float>(cx) * t.mastertilesize, o.y + static_cast<float>(cy) * t.mastertilesize,
                      w, h);
        gfx::SetAlpha(0.5f);
        gfx::SetColour(255, 255, 0);
        gfx::DrawRect(static_cast<float>(mousex) - w / 2.0f - 1.0f, static_cast<float>(mousey) - h / 2.0f - 1.0f,
                      w + 2.0f, h + 2.0f);
    }
    gfx::SetAlpha(1.0f);
    gfx::SetColour(255, 255, 255);
    gfx::MidHandleImage(img);
    gfx::SetRotation(static_cast<float>(t.currentrot));
    if (level == 3) {
        gfx::DrawImage(img, static_cast<float>(mx) - std::fabs(originx), static_cast<float>(my) - std::fabs(originy));
    } else {
        gfx::DrawImage(img, static_cast<float>(mousex), static_cast<float>(mousey));
    }
    gfx::SetImageHandle(img, 0.0f, 0.0f);
    gfx::SetRotation(0.0f);
}

void DrawEditorOverlays(TTrack &t, ScreenPoint o) {
    ResetDrawing(255, 255, 255, 1.0f);
    const int mousex = input::MouseX(), mousey = input::MouseY();
    const bool control = input::KeyDown(VKEY_LCONTROL);
    if (t.editlevel == 4) {
        DrawWayLines(t, o, mousex, mousey, control);
    }
    DrawPointList(t, o, mousex, mousey, control);
    DrawGrid(t, o);
    // The picked tile follows the pointer at full size; under the level's title and key help, so
    // near the top right it no longer hides "Track Level". In the palette column it is not drawn.
    DrawCursor(t, o, mousex, mousey, control);
    t.tileset->DrawTileSetPanel(t.editlevel);
}

} // namespace

void SetHiddenBackgroundSkipped(bool on) {
    gSkipHiddenBackground = on;
}

bool KeptOnLowDetail(int id) {
    return (id >= 11 && id <= 25) || (id >= 31 && id <= 41) || id == 47 || (id >= 55 && id <= 60);
}

int DrawTrack(float tween) {
    if (!track || !track->tileset) {
        return 0;
    }
    TTrack &t = *track;
    gfx::SetScale(t.scale, t.scale);
    ResetDrawing(255, 255, 255, 1.0f);
    const ScreenPoint o = TweenOrigin(tween);
    if (gSkipHiddenBackground) {
        DrawSolidCells(t, o);
    }
    DrawBackground(t, o);
    DrawLevel(t, o, 0, gSkipHiddenBackground);
    DrawLevel(t, o, 1);
    if (gDebugMode != 0 && gRenderObjects == 0) {
        return 0;
    }
    DrawObjects(t, o);
    DrawGarageBoards(t, o);
    if (t.mode != CMODE_REPLAY) {
        GetDrawHooks().drawWeather();
    }
    if (t.mode == CMODE_EDITOR) {
        DrawEditorOverlays(t, o);
    }
    return 0;
}
