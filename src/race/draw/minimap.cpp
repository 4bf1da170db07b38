/*
 * Draws level 1 of the track grid as small pictures and then the car marks over them. DrawMiniMap
 * sets the shared drawing state, walks the grid and ends by calling DrawAllMini, which can also be
 * called alone. Cells and cars start from the same map offset, so they line up only while both use
 * the same scale.
 */
#include "race/draw/minimap.h"

#include <cmath>
#include <vector>

#include "car/car.h"
#include "career/driver.h"
#include "config/drawing_helpers.h"
#include "config/race_options.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/draw/camera.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_hooks.h"
#include "race/draw/draw_pictures.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

// For cos and sin, which take radians; SetRotation is given degrees.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A cell's minimap picture: its own tile's, else track tile 0's (also for an id our tile set does
// not have); null when neither has one.
const gfx::ImageRef *MiniPicture(const std::vector<TTile> &tiles, int id) {
    if (id >= 0 && id < static_cast<int>(tiles.size()) && tiles[static_cast<size_t>(id)].imgmini) {
        return &tiles[static_cast<size_t>(id)].imgmini;
    }
    if (!tiles.empty() && tiles.front().imgmini) {
        return &tiles.front().imgmini;
    }
    return nullptr;
}

void DrawMini(const TCar &car, const TTrack &t) {
    // Also lifts the opacity back to full after the faint cells.
    ResetDrawing(255, 255, 255, 1.0f);
    // One minimap pixel stands for 16 track units. A car at x 1024 is marked 64 pixels from the
    // offset, at the left edge of column 4.
    const float mx = static_cast<float>(t.mapoffsetx) + car.x / static_cast<float>(kMiniCell);
    const float my = static_cast<float>(t.mapoffsety) + car.y / static_cast<float>(kMiniCell);
    bool highlight = false;
    if (car.controller == 1) {
        gfx::SetScale(0.3f, 0.3f);
        gfx::SetColour(255, 255, 0);
        highlight = true;
    } else if (car.controller == 2 && car.mydriver && car.mydriver->name != "COM") {
        // Online, seats without a player are named "COM" and get no highlight.
        gfx::SetScale(0.3f, 0.3f);
        gfx::SetColour(128, 128, 255);
        highlight = true;
    }
    if (highlight) {
        const float heading = car.direction * kDegrees;
        // Shifted two pixels against the heading: at direction 0 it sits two pixels left of the
        // mark. It is drawn first, so the car's picture lies on top.
        gfx::DrawImage(img_HiLite, mx - 2.0f * std::cos(heading), my - 2.0f * std::sin(heading));
        gfx::SetColour(255, 255, 255);
    }
    gfx::SetRotation(car.direction);
    gfx::SetScale(0.4f, 0.4f);
    gfx::DrawImage(LookOf(car).picture, mx, my);
}

} // namespace

int DrawAllMini() {
    if (track && TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            if (car && car->placed) {
                DrawMini(*car, *track);
            }
        }
    }
    // Done even when no car was drawn, since DrawMiniMap arrives here with the rotation of its
    // last cell.
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetRotation(0.0f);
    return 0;
}

int DrawMiniMap() {
    if (OpMap == 0 || !track || !track->tileset) {
        return 0;
    }
    const TTrack &t = *track;
    // A size of zero or less becomes 1, so the divisions below hold.
    const float tilesize = t.tilesize > 0.0f ? t.tilesize : 1.0f;
    // The scroll's size plus the pointer's place, in whole tiles: an originx of -600 and a mouse
    // at 100 with tiles of 256 give 700 / 256, so column 2.
    const int pointerx = static_cast<int>(
        static_cast<float>(static_cast<int>(std::fabs(originx) + static_cast<float>(input::MouseX()))) / tilesize);
    const int pointery = static_cast<int>(
        static_cast<float>(static_cast<int>(std::fabs(originy) + static_cast<float>(input::MouseY()))) / tilesize);
    const std::vector<TTile> &tiles = t.tileset->tracktile_array;
    // Nothing in the loop changes the alpha or the scale: set once for every cell.
    gfx::SetAlpha(0.2f);
    gfx::SetScale(1.0f, 1.0f);
    for (int x = 0; x < t.trackw; ++x) {
        for (int y = 0; y < t.trackh; ++y) {
            // Indexed directly, so trackw and trackh must stay within the size of tile_level.
            const TTileData &cell = t.tile_level[1][static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Empty cells must be left out before MiniPicture, which would give them tile 0's
            // picture.
            if (cell.id <= -1) {
                continue;
            }
            const gfx::ImageRef *picture = MiniPicture(tiles, cell.id);
            if (!picture) {
                continue;
            }
            if (t.mode == CMODE_EDITOR && x == pointerx && y == pointery) {
                gfx::SetColour(255, 255, 0);
            } else {
                gfx::SetColour(255, 255, 255);
            }
            const gfx::ImageRef &img = *picture;
            // The middle of the cell's picture, so that it turns in place: 16 pixels wide in
            // column 3, it is centred at 48 + 8 = 56 from the offset.
            const float px = static_cast<float>(t.mapoffsetx + kMiniCell * x + gfx::ImageWidth(img) / 2);
            const float py = static_cast<float>(t.mapoffsety + kMiniCell * y + gfx::ImageHeight(img) / 2);
            gfx::MidHandleImage(img);
            gfx::SetRotation(static_cast<float>(cell.rotation));
            gfx::DrawImage(img, px, py);
            // The handle belongs to the picture and not to this one draw, so it goes back to the
            // top left corner for the next user.
            gfx::SetImageHandle(img, 0.0f, 0.0f);
        }
    }
    DrawAllMini();
    return 0;
}
