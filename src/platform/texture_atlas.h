#pragma once
// Shared textures for small pictures. Pictures that are drawn together (skin pieces, glyphs)
// from one texture can go to the display in one draw call instead of one call per picture.
// Every piece keeps a one-pixel border that repeats its own edge, so a filtered or rotated
// draw samples exactly what it would from a texture of its own clamped at the edge.
#include <utility>
#include <vector>

#include "platform/pixmap.h"

namespace gfx {

class Backend;

// Where a piece sits: its pixels start at (x, y) of the texture (past the border). A page's
// texture grows as its pieces fill it, which changes its name and height: Refresh brings a slot
// up to date before it is drawn from.
struct AtlasSlot {
    unsigned texture = 0;
    unsigned pageSerial = 0;
    int page = -1, shelf = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int textureWidth = 0, textureHeight = 0;
    // Room no piece had before on this page: nothing drawn so far can sample it.
    bool unused = false;
};

class TextureAtlas {
public:
    // A race's tiles (256 pixels and a border), its objects, cars and HUD fit on two pages.
    static constexpr int kPageSize = 2048;
    // Larger pictures gain nothing from sharing and would crowd the pages.
    static constexpr int kMaxPiece = 512;
    static constexpr int kMaxPages = 4;
    // A page's texture starts this many rows tall (all kPageSize wide) and doubles as pieces
    // need rows below: a full page costs the driver 16 MiB, and a screen of skin pieces fills a
    // fifth of one.
    static constexpr int kFirstRows = 256;

    static bool Fits(int w, int h) { return w > 0 && h > 0 && w <= kMaxPiece && h <= kMaxPiece; }
    // Finds room for a w x h piece on a page filtered or not (filtering is per texture);
    // false when every page is full.
    bool Place(Backend &backend, int w, int h, bool filtered, AtlasSlot &slot);
    // Sends the pixels of a placed piece, its border included; from then on draws may use them.
    // `mayBeSampled` false: no call gathered so far draws from the piece's place, so they need
    // not go out before its pixels change.
    void Upload(Backend &backend, AtlasSlot &slot, const Pixmap &pixels, bool mayBeSampled = true);
    // The slot's texture and texture height as its page has them now.
    void Refresh(AtlasSlot &slot) const;
    // Pieces drawn in one layer: until EndGroup, pieces go first to one page that has room for
    // every piece of `sizes` (in the order they will be placed), a fresh page when none has; a
    // group larger than a page fills a fresh one and the rest goes wherever there is room.
    void BeginGroup(Backend &backend, const std::vector<std::pair<int, int>> &sizes, bool filtered);
    void EndGroup() { group_ = -1; }
    // Gives the room back; a page that holds nothing any more starts over empty.
    void Release(const AtlasSlot &slot);
    // The pages died with their context: forget them without touching the backend.
    void Forget();
    int Pages() const { return static_cast<int>(pages_.size()); }
    // Rows the page's texture has now (0: no such page).
    int PageRows(int page) const;

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y = 0, h = 0, end = 0;
        std::vector<Span> free; // room given back, reused first
    };
    struct Page {
        unsigned texture = 0;
        unsigned serial = 0;
        int rows = 0; // of the texture; pieces are placed on the whole kPageSize square
        bool filtered = false;
        int nextY = 0;
        int live = 0;
        // Once a piece is given back, new pieces may land where gathered calls still sample.
        bool handedBack = false;
        std::vector<Shelf> shelves;
    };
    bool PlaceOnPage(Page &page, int w, int h, int &x, int &y, int &shelf);

    // `rows`: what the first pieces need.
    bool OpenPage(Backend &backend, bool filtered, int rows);
    // Makes the page's texture at least `rows` tall, keeping its pixels.
    bool Grow(Backend &backend, Page &page, int rows);

    std::vector<Page> pages_;
    int group_ = -1; // the page a group's pieces go to first (-1: none)
    unsigned serials_ = 0;
    Pixmap scratch_{0, 0};
};

} // namespace gfx
