/*
 * Draws built-in circuits, a close view of their pits and the editor's tile palette with the
 * game's own track data, and returns the screen as pixmaps. A View turns world positions into
 * screen positions, so one drawing routine serves both the overview and the close-up.
 * TrackOverviews and EditorPalette replace the global data folder and screen size while they live
 * and restore them on destruction, so their lifetimes may nest but must not interleave. The
 * display must be open before either is constructed, and a track must have loaded before anything
 * is drawn.
 */
#include <string>
#include <vector>

#include "config/display.h"
#include "config/folders.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/stream.h"
#include "scenes.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "track/track_file.h"

namespace scenes {

namespace {

// If the bytes cannot be read, the track keeps its former contents, because decoding has not
// begun.
bool LoadBuiltInTrack(TTrack &track, int n) {
    std::vector<unsigned char> bytes;
    if (!io::LoadBytes("incbin::Inc/Track_" + std::to_string(n) + ".trk", bytes)) {
        return false;
    }
    DecodeTrack(track, bytes.data(), bytes.size());
    return true;
}

// Where the drawing goes: world position times scale, less the offset.
struct View {
    // With scale 0.25 and offX 100, world x 1000 lands on screen x 1000 * 0.25 - 100 = 150.
    float scale, offX, offY;
    float X(float x) const { return x * scale - offX; }
    float Y(float y) const { return y * scale - offY; }
};

// Places the image's middle on world position (cx, cy). The handle is moved to the middle so that
// rotation turns the image in place. The transform stays set afterwards, so callers must reset it
// before drawing anything else.
void DrawPicture(const View &view, const gfx::ImageRef &img, float cx, float cy, float rotation) {
    if (!img) {
        return;
    }
    gfx::SetImageHandle(img, static_cast<float>(gfx::ImageWidth(img)) / 2,
                        static_cast<float>(gfx::ImageHeight(img)) / 2);
    gfx::SetTransform(rotation, view.scale, view.scale);
    gfx::DrawImage(img, view.X(cx), view.Y(cy));
}

void DrawTiles(const TTrack &t, const View &view) {
    // Level 0 takes its pictures from the base tiles and higher levels from the track tiles. Going
    // upwards lets the road cover the ground.
    for (int level = 0; level < kTrackLevels; ++level) {
        const auto &tiles = level == 0 ? t.tileset->basetile_array : t.tileset->tracktile_array;
        for (int c = 0; c < kTrackW; ++c) {
            for (int r = 0; r < kTrackH; ++r) {
                const TTileData &cell =
                    t.tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
                // An id outside the tile array, negative ones included, draws nothing; the test
                // must come before the array is indexed.
                if (cell.id < 0 || cell.id >= static_cast<int>(tiles.size())) {
                    continue;
                }
                const gfx::ImageRef &img = tiles[static_cast<size_t>(cell.id)].img;
                if (!img) {
                    continue;
                }
                // A tile hangs from its cell's top-left corner, and half its size leads to the
                // middle. A 256-pixel tile in column 3 is centred at 768 + 128 = 896; a larger one
                // reaches further right and down.
                DrawPicture(view, img, c * 256.0f + gfx::ImageWidth(img) / 2.0f,
                            r * 256.0f + gfx::ImageHeight(img) / 2.0f, static_cast<float>(cell.rotation));
            }
        }
    }
}

void DrawPoints(const WayPointList &points, const View &view, bool closed, bool skipGaps) {
    // Five points make five lines when closed and four when open. The empty list is handled apart
    // because size() - 1 is unsigned and would wrap to a huge count.
    const size_t lines = closed ? points.size() : (points.empty() ? 0 : points.size() - 1);
    for (size_t i = 0; i < lines; ++i) {
        const TWayPoint &a = *points[i], &e = *points[(i + 1) % points.size()];
        // A wall point with id 0 starts a new wall.
        if (skipGaps && e.id == 0) {
            continue;
        }
        gfx::DrawLine(view.X(static_cast<float>(a.x)), view.Y(static_cast<float>(a.y)), view.X(static_cast<float>(e.x)),
                      view.Y(static_cast<float>(e.y)));
    }
}

void DrawTrack(const TTrack &t, const View &view) {
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetColour(255, 255, 255);
    gfx::SetAlpha(1);
    DrawTiles(t, view);
    // Objects carry the world position of their middle, unlike tiles, which are placed by cell.
    for (const TTileDataRef &o : t.l_objects) {
        if (o->id >= 0 && o->id < static_cast<int>(t.tileset->objecttile_array.size())) {
            DrawPicture(view, t.tileset->objecttile_array[static_cast<size_t>(o->id)].img,
                        static_cast<float>(o->parentx), static_cast<float>(o->parenty),
                        static_cast<float>(o->rotation));
        }
    }
    // Clears the rotation and scale left by the last DrawPicture; the line ends below are already
    // scaled by the view.
    gfx::SetTransform(0, 1, 1);
    gfx::SetColour(255, 40, 40);
    // The racing waypoints form a loop, the pit waypoints an open path, and the walls several open
    // runs in one list.
    DrawPoints(t.l_waypoints, view, true, false);
    gfx::SetColour(60, 120, 255);
    DrawPoints(t.l_pitwaypoints, view, false, false);
    gfx::SetColour(255, 255, 255);
    DrawPoints(t.l_wallpoints, view, false, true);
    gfx::SetColour(255, 230, 0);
    for (const TWayLineRef &l : t.l_waylines) {
        gfx::DrawLine(view.X(static_cast<float>(l->x1)), view.Y(static_cast<float>(l->y1)),
                      view.X(static_cast<float>(l->x2)), view.Y(static_cast<float>(l->y2)));
    }
    gfx::SetColour(255, 255, 255);
}

// Centres the view on the middle entry of the pit waypoints, such as index 4 of 9. Without pit
// waypoints the view starts at the world's origin.
View PitsView(const TTrack &t) {
    View view{TrackOverviews::kPitsScale, 0, 0};
    if (!t.l_pitwaypoints.empty()) {
        const TWayPoint &pit = *t.l_pitwaypoints[t.l_pitwaypoints.size() / 2];
        view.offX = pit.x * view.scale - gfx::DisplayWidth() / 2.0f;
        view.offY = pit.y * view.scale - gfx::DisplayHeight() / 2.0f;
    }
    return view;
}

} // namespace

TrackOverviews::TrackOverviews() : savedAppLoc_(gAppLoc), savedScreenW_(screenW), savedScreenH_(screenH) {
    // The initialiser list has already saved the old values, so they can be overwritten here.
    gAppLoc = KV_SOURCE_DIR "/data/";
    screenW = gfx::DisplayWidth();
    screenH = gfx::DisplayHeight();
    track_ = TTrack::CreateWithTileSet(TTileSet::Create());
}

TrackOverviews::~TrackOverviews() {
    track_.reset();
    gAppLoc = savedAppLoc_;
    screenW = savedScreenW_;
    screenH = savedScreenH_;
}

bool TrackOverviews::Load(int n) {
    return LoadBuiltInTrack(*track_, n);
}

gfx::PixmapRef TrackOverviews::DrawOverview() {
    DrawTrack(*track_, View{kOverviewScale, 0, 0});
    // Grabs the scaled area of the track grid, not the whole display.
    return gfx::GrabPixmap(0, 0, static_cast<int>(kTrackW * 256 * kOverviewScale),
                           static_cast<int>(kTrackH * 256 * kOverviewScale));
}

gfx::PixmapRef TrackOverviews::DrawPitsCloseUp() {
    DrawTrack(*track_, PitsView(*track_));
    return GrabScreen();
}

void TrackOverviews::PitsCloseUpPosition(const TTrack &track, float x, float y, int &sx, int &sy) {
    // Uses the same view as DrawPitsCloseUp, so the result matches that picture as long as the
    // display size is unchanged.
    const View view = PitsView(track);
    sx = static_cast<int>(view.X(x));
    sy = static_cast<int>(view.Y(y));
}

EditorPalette::EditorPalette() : savedAppLoc_(gAppLoc), savedScreenW_(screenW), savedScreenH_(screenH) {
    gAppLoc = KV_SOURCE_DIR "/data/";
    screenW = gfx::DisplayWidth();
    screenH = gfx::DisplayHeight();
    input::UseFeed(true);
    fnt_Small = TFontText::Create("incbin::Inc/meiryo12b.vqx", 12);
    fnt_Medium = TFontText::Create("incbin::Inc/meiryo13b.vqx", 13);
    // The palette draws for the game's one track.
    track = TTrack::Create();
    // On failure the global track is dropped, which is how Ready reports it. Draw uses the track
    // unchecked, so callers must ask Ready first.
    if (!LoadBuiltInTrack(*track, 0)) {
        track.reset();
        return;
    }
    track->mode = CMODE_EDITOR;
    track->editlevel = 2;
}

EditorPalette::~EditorPalette() {
    track.reset();
    fnt_Small.reset();
    fnt_Medium.reset();
    input::UseFeed(false);
    // Draw changes this static value, which would otherwise outlive the palette.
    TTileSet::selectedtile = 0;
    gAppLoc = savedAppLoc_;
    screenW = savedScreenW_;
    screenH = savedScreenH_;
}

bool EditorPalette::Ready() const {
    return track != nullptr;
}

gfx::PixmapRef EditorPalette::Draw() {
    TTileSet::selectedtile = kPickedTile; // "Track_10.png", the front of the grid
    track->tileset->page = kPage;
    // Puts the fed mouse 30 pixels from the right edge and 20 pixels into a 64-pixel slot, the
    // first starting at y 64. Slot 2 would give y 64 + 128 + 20 = 212.
    input::TestFeed().MouseMove(gfx::DisplayWidth() - 30, 64 + 64 * kHoveredSlot + 20);
    gfx::SetClsColour(0, 0, 0);
    gfx::Cls();
    // The start straight at the editor's scale of 1, with its cells as the track draws them.
    const float ox = 1200, oy = 1600;
    for (int level = 0; level < kTrackLevels; ++level) {
        const auto &tiles = level == 0 ? track->tileset->basetile_array : track->tileset->tracktile_array;
        for (int c = 0; c < kTrackW; ++c) {
            for (int r = 0; r < kTrackH; ++r) {
                const TTileData &cell =
                    track->tile_level[static_cast<size_t>(level)][static_cast<size_t>(c)][static_cast<size_t>(r)];
                if (cell.id < 0 || cell.id >= static_cast<int>(tiles.size()) ||
                    !tiles[static_cast<size_t>(cell.id)].img) {
                    continue;
                }
                const gfx::ImageRef &img = tiles[static_cast<size_t>(cell.id)].img;
                const float w = static_cast<float>(gfx::ImageWidth(img)), h = static_cast<float>(gfx::ImageHeight(img));
                gfx::SetImageHandle(img, w / 2, h / 2);
                gfx::SetRotation(static_cast<float>(cell.rotation));
                gfx::DrawImage(img, c * 256.0f + w / 2 - ox, r * 256.0f + h / 2 - oy);
            }
        }
    }
    // Without this the panel would inherit the rotation of the last tile drawn.
    gfx::SetRotation(0);
    track->tileset->DrawTileSetPanel(track->editlevel);
    return GrabScreen();
}

} // namespace scenes
