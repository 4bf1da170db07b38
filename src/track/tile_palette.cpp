// The editor's tile palette: page turns and picks from the pointer the editor's input code
// hands over. Its drawing is the editor's (editor_palette.cpp).
#include "config/display.h"
#include "track/tile_set.h"

int TTileSet::Update(int level, const EditPointer &pointer) {
    const std::vector<TTile> *list = LevelList(level);
    const int count = list ? static_cast<int>(list->size()) : 0;
    const int mx = pointer.x, my = pointer.y;
    if (mx < screenW - 64 || mx >= screenW)
        return 0;
    bool turn = false;
    if (my >= 0 && my < 64 && pointer.Hit(1) > 0)
        turn = true;
    else if (pointer.Hit(2) > 0)
        turn = true;
    if (turn) {
        ++page;
        // The last page is count / tilesperpage, which is empty when the count fills whole pages.
        if (tilesperpage <= 0 || page > count / tilesperpage)
            page = 0;
    }
    const int slots = std::min(tilesperpage, count);
    for (int s = 0; s < slots; ++s) {
        if (my < 64 + 64 * s || my >= 128 + 64 * s)
            continue;
        if (pointer.Hit(1) > 0) {
            const int index = s + page * tilesperpage;
            if (index < count)
                selectedtile = index;
        }
        break;
    }
    return 0;
}
