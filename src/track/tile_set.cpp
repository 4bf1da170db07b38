/*
 * Loads the tile pictures of three install folders into the base, track and object lists, and
 * hands out those lists by editor level. Create fills them through LoadTiles, which gives each
 * accepted file the next id from 0, so id and list position agree. Terrain patterns come later,
 * from LoadPatterns; a tile without one reads as grass in the terrain lookup.
 */
#include "track/tile_set.h"

#include <utility>

#include "config/display.h"
#include "config/folders.h"
#include "config/picture_loaders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/pixmap.h"

int TTileSet::selectedtile = 0;
int TTileSet::tilesperpage = 0;

bool IsTilePictureName(const std::string &name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    // Either word counts anywhere in the name, in this exact case, so a tile whose own name held
    // one would get no id.
    return name.find("Pat") == std::string::npos && name.find("Mini") == std::string::npos;
}

std::string TrackTileName(const TTileSet *set, int id) {
    if (!set || id < 0 || id >= static_cast<int>(set->tracktile_array.size()))
        return "";
    return set->tracktile_array[static_cast<size_t>(id)].name;
}

namespace {

struct TileFolder {
    const char *folder;
    int extras;
};

// The order pairs with the lists in Create, and LoadPatterns takes entries 0 and 1 as base and
// track.
constexpr TileFolder kFolders[] = {{"Media/Tiles/Base/", 1}, {"Media/Tiles/Track/", 1}, {"Media/Tiles/Objects/", 0}};

TerrainPatternRef DecodePattern(const std::string &path) {
    const gfx::PixmapRef pixmap = gfx::DecodePixmapFile(path);
    return pixmap ? TerrainPattern::FromPixmap(pixmap.get()) : nullptr;
}

} // namespace

std::vector<sys::AheadItem> TTileSet::DecodeAheadItems() {
    std::vector<sys::AheadItem> items;
    for (const TileFolder &set : kFolders) {
        for (const std::string &name : io::ListDir(gAppLoc + set.folder)) {
            if (!IsTilePictureName(name))
                continue;
            const std::string folder = set.folder;
            items.push_back(gfx::PixmapCheckAhead(LoaderPath(folder + name)));
            if (set.extras != 0)
                items.push_back(gfx::PixmapAhead(LoaderPath(folder + "Mini" + name)));
        }
    }
    return items;
}

std::unique_ptr<TTileSet> TTileSet::Create() {
    sys::LogLine("CreateTileSet");
    auto set = std::make_unique<TTileSet>();
    std::vector<TTile> *const lists[] = {&set->basetile_array, &set->tracktile_array, &set->objecttile_array};
    for (size_t i = 0; i < std::size(kFolders); ++i)
        LoadTiles(kFolders[i].folder, *lists[i], kFolders[i].extras);
    return set;
}

int TTileSet::LoadTiles(const std::string &folder, std::vector<TTile> &list, int extras) {
    sys::LogLine("LoadTiles:" + folder);
    // One 64 px row stays free at the top for the page button: a height of 768 gives 768 / 64 - 1
    // = 11 tiles.
    tilesperpage = screenH / 64 - 1;
    int nextId = 0;
    int slotY = 64;
    // Tiles always come from the install data, never from a mod, so every track sees the same ids.
    for (const std::string &name : io::ListDir(gAppLoc + folder)) {
        // Skipping comes before nextId moves, so pattern and minimap files use up no id.
        if (!IsTilePictureName(name))
            continue;
        TTile tile;
        tile.id = nextId;
        tile.setPosX = screenW - 64;
        tile.setPosY = slotY;
        // A race or the editor draws only some of the tiles, so their pixels wait until then.
        tile.img = LoadMyImageOnDemand(folder + name);
        tile.name = name;
        if (extras != 0)
            tile.imgmini = LoadMyImage(folder + "Mini" + name);
        list.push_back(std::move(tile));
        ++nextId;
        slotY += 64;
        // With 11 per page, slotY runs from 64 to 704 and the twelfth tile starts again at 64. The
        // first test avoids a remainder by zero.
        if (tilesperpage > 0 && nextId % tilesperpage == 0)
            slotY = 64;
    }
    return 0;
}

void TTileSet::LoadPatterns() {
    if (patternsLoaded_)
        return;
    // Set before the loop, so a pattern that came back null is not tried again by a later call.
    patternsLoaded_ = true;
    sys::LogLine("LoadPatterns");
    // One after another on this thread: workers would each hold a whole decoded picture and
    // keep an allocator arena of their own into the race, for a load that happens once.
    const std::pair<const char *, std::vector<TTile> *> levels[] = {{kFolders[0].folder, &basetile_array},
                                                                    {kFolders[1].folder, &tracktile_array}};
    for (const auto &[folder, list] : levels)
        for (TTile &tile : *list)
            if (!tile.imgpat)
                tile.imgpat = LoadMyPixmapAs<TerrainPattern>(folder + ("Pat" + tile.name), DecodePattern);
}

// Levels count from 1 here but from 0 in the track's tile_level, so base is 1 here and 0 there.
std::vector<TTile> *TTileSet::LevelList(int level) {
    switch (level) {
    case 1:
        return &basetile_array;
    case 2:
        return &tracktile_array;
    case 3:
        return &objecttile_array;
    default:
        return nullptr;
    }
}

const std::vector<TTile> *TTileSet::LevelList(int level) const {
    // The other overload just picks an address and changes nothing, and the result is const again.
    return const_cast<TTileSet *>(this)->LevelList(level);
}
