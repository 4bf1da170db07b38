#pragma once
// The tile pictures every track is built from: base (ground) tiles, track tiles and placed
// objects. A tile's id is its position in the sorted folder listing, and track files store only
// ids, so the order of the file names is part of the track format.
#include <memory>
#include <string>
#include <vector>

#include "platform/decode_ahead.h"
#include "platform/image_handle.h"
#include "platform/pixmap.h"
#include "track/edit_pointer.h"
#include "track/terrain_pattern.h"

class TTile {
public:
    int id = 0;
    std::string name;
    gfx::ImageRef img;
    gfx::ImageRef imgmini;
    TerrainPatternRef imgpat;
    int setPosX = 0;
    int setPosY = 0;
};

class TTileSet {
public:
    std::vector<TTile> basetile_array;
    std::vector<TTile> tracktile_array;
    std::vector<TTile> objecttile_array;
    int page = 0;

    static int selectedtile;
    static int tilesperpage;

    static std::unique_ptr<TTileSet> Create();
    // folder is relative to the install folder and ends in "/"; extras 1 loads the minimap
    // pictures (the terrain patterns wait for LoadPatterns).
    static int LoadTiles(const std::string &folder, std::vector<TTile> &list, int extras);
    // Decoding of every picture Create loads, in its order, for sys::DecodeAhead.
    static std::vector<sys::AheadItem> DecodeAheadItems();
    // The terrain patterns of the base and track tiles. Only a track being driven or checked
    // reads them, so they are loaded with the first track or the editor's first visit rather
    // than held from start-up; once loaded they stay, and a later call loads nothing.
    void LoadPatterns();

    // The palette of the editor (a 64 px column at the right edge of the screen): page turns
    // and picks from the pointer of this step; the drawing lives with the editor's screen code.
    int Update(int level, const EditPointer &pointer);
    int DrawTileSetPanel(int level);

    // The list of an editor level (1 base, 2 track, 3 objects); null for any other level.
    std::vector<TTile> *LevelList(int level);
    const std::vector<TTile> *LevelList(int level) const;

private:
    bool patternsLoaded_ = false;
};

// True when a file name is a tile picture rather than a pattern or minimap picture.
bool IsTilePictureName(const std::string &name);
// The track tile's picture file name for an id, "" when the id has no tile.
std::string TrackTileName(const TTileSet *set, int id);
