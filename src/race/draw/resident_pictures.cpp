#include "race/draw/resident_pictures.h"

#include <vector>

#include "car/car.h"
#include "car/surroundings/particle.h"
#include "career/team.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "race/draw/car_looks.h"
#include "race/draw/draw_pictures.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

// On a shared texture where there is room, so the frame's calls go out together; a picture too
// large to share, or finding the shared textures full, keeps a texture of its own.
void Resident(const gfx::ImageRef &picture) {
    if (!picture) {
        return;
    }
    gfx::ShareImageTextures(picture);
    for (int frame = 0; frame < picture->Frames(); ++frame) {
        picture->View(frame, false);
    }
}

// The tile of a list at an id, when the list has one with a picture there.
const TTile *TileAt(const std::vector<TTile> &tiles, int id) {
    return id >= 0 && id < static_cast<int>(tiles.size()) ? &tiles[static_cast<size_t>(id)] : nullptr;
}

void TrackPictures(const TTrack &t) {
    if (!t.tileset) {
        return;
    }
    const TTileSet &set = *t.tileset;
    // The minimap falls back to track tile 0's picture.
    if (!set.tracktile_array.empty()) {
        Resident(set.tracktile_array.front().imgmini);
    }
    for (const auto &column : t.tile_level[1]) {
        for (const TTileData &cell : column) {
            if (const TTile *tile = TileAt(set.tracktile_array, cell.id)) {
                Resident(tile->imgmini);
            }
        }
    }
    for (const TTileDataRef &object : t.l_objects) {
        if (object) {
            if (const TTile *tile = TileAt(set.objecttile_array, object->id)) {
                Resident(tile->img);
            }
        }
    }
    // The tiles and the background lie side by side in one layer, under everything else: on
    // one shared texture they go out together, where tiles spread over several would cost a
    // draw call for every texture a frame shows.
    std::vector<const gfx::ImageRef *> layer;
    for (int level = 0; level < 2; ++level) {
        const std::vector<TTile> &tiles = level == 0 ? set.basetile_array : set.tracktile_array;
        for (const auto &column : t.tile_level[static_cast<size_t>(level)]) {
            for (const TTileData &cell : column) {
                if (const TTile *tile = TileAt(tiles, cell.id)) {
                    layer.push_back(&tile->img);
                }
            }
        }
    }
    // The background is base tile 0 unless the corner cell names another.
    const int background = t.tile_level[0][0][0].id < 0 ? 0 : t.tile_level[0][0][0].id;
    if (const TTile *tile = TileAt(set.basetile_array, background)) {
        layer.push_back(&tile->img);
    }
    layer.push_back(&t.img);
    gfx::ShareImageTexturesTogether(layer);
}

} // namespace

void MakeRacePicturesResident() {
    if (!gfx::CurrentBackend()) {
        return;
    }
    // The small pictures first, so the tiles take what room is left on the shared textures.
    for (const gfx::ImageRef *picture :
         {&img_HiLite, &img_Fuel, &img_Damage, &img_TyreSmall_Soft, &img_TyreSmall_Hard, &img_TyreSmall_Wet,
          &img_TyreSoft, &img_TyreHard, &img_TyreWet, &img_Speedo, &img_Needle, &img_SpeedBlocks, &TParticle::imgSpark,
          &TParticle::imgSmoke, &TParticle::imgBits}) {
        Resident(*picture);
    }
    for (const gfx::ImageRef &slice : imgRacePanel) {
        Resident(slice);
    }
    if (TCar::list) {
        for (const TCarRef &car : *TCar::list) {
            if (car) {
                Resident(LookOf(*car).picture);
            }
        }
    }
    // The pit garages' boards show teams 1 to 12.
    for (int id = 1; id <= 12; ++id) {
        if (const TTeamRef team = TTeam::GetById(id)) {
            Resident(team->img);
        }
    }
    if (track) {
        TrackPictures(*track);
    }
    // The HUD's texts last, in whatever room is left: on shared textures already crowded by
    // what was shown before the race, the cars and tiles keep theirs together.
    MakeKeptTextPicturesResident();
}
