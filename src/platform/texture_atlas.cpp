/*
 * Packs small pictures into a few large textures, so that draws can share one. Place finds room on
 * a page's shelves, rows of pieces side by side, and fills in a slot; Upload then sends the
 * pixels, and Release gives the room back. BeginGroup, called before a run of Place calls, steers
 * them towards one page. Slots hold a page index and serial, so pages keep their order until
 * Forget, and Refresh updates a slot whose page has moved to a larger texture.
 */
#include "platform/texture_atlas.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/graphics_backend.h"

namespace gfx {

bool TextureAtlas::PlaceOnPage(Page &page, int w, int h, int &x, int &y, int &shelf) {
    // Sizes here include the border. Shelves about the piece's height first, so small
    // pieces do not take a tall shelf's room while a shelf of their own would do.
    auto tryShelf = [&](int index) {
        Shelf &s = page.shelves[index];
        // Room handed back inside the shelf is used before its open end. A piece 12 wide put in a
        // span of 20 takes the left part and leaves a span of 8.
        for (size_t i = 0; i < s.free.size(); ++i) {
            Span &span = s.free[i];
            if (span.w < w)
                continue;
            x = span.x;
            span.x += w;
            span.w -= w;
            if (span.w == 0)
                s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
            y = s.y;
            shelf = index;
            return true;
        }
        if (s.end + w > kPageSize)
            return false;
        x = s.end;
        s.end += w;
        y = s.y;
        shelf = index;
        return true;
    };
    const int count = static_cast<int>(page.shelves.size());
    for (int i = 0; i < count; ++i) {
        const int sh = page.shelves[i].h;
        // A piece 18 high takes shelves of 18 to 36 here; taller ones wait until no new shelf can
        // be opened.
        if (sh >= h && sh <= 2 * h && tryShelf(i))
            return true;
    }
    if (page.nextY + h <= kPageSize && w <= kPageSize) {
        page.shelves.push_back(Shelf{page.nextY, h, 0, {}});
        page.nextY += h;
        return tryShelf(count);
    }
    for (int i = 0; i < count; ++i) {
        if (page.shelves[i].h >= h && tryShelf(i))
            return true;
    }
    return false;
}

namespace {

// Doubles from kFirstRows, so a filling page has to grow only a few times, and stops at the page
// size.
int RowsFor(int rows) {
    int made = TextureAtlas::kFirstRows;
    while (made < rows && made < TextureAtlas::kPageSize)
        made *= 2;
    return std::min(made, TextureAtlas::kPageSize);
}

} // namespace

bool TextureAtlas::OpenPage(Backend &backend, bool filtered, int rows) {
    if (static_cast<int>(pages_.size()) >= kMaxPages)
        return false;
    // Left unset: every draw samples inside a piece or its border, which are sent with the
    // piece, so the rest of a page never shows.
    Page fresh;
    fresh.rows = RowsFor(rows);
    fresh.texture = backend.CreateUnsetTexture(kPageSize, fresh.rows, filtered ? FILTEREDIMAGE : 0);
    fresh.filtered = filtered;
    // Forget does not reset serials_, so a slot from before it cannot match a new page at the same
    // index.
    fresh.serial = ++serials_;
    if (!fresh.texture)
        return false;
    pages_.push_back(std::move(fresh));
    return true;
}

bool TextureAtlas::Grow(Backend &backend, Page &page, int rows) {
    if (rows <= page.rows)
        return true;
    const int grown = RowsFor(rows);
    const unsigned texture =
        backend.GrowTexture(page.texture, kPageSize, page.rows, grown, page.filtered ? FILTEREDIMAGE : 0);
    if (!texture)
        return false;
    page.texture = texture;
    page.rows = grown;
    return true;
}

int TextureAtlas::PageRows(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].rows : 0;
}

// Growing a page replaces its texture and height, so slots filled in earlier hold old values until
// they come through here. A slot whose serial does not match is left as it was.
void TextureAtlas::Refresh(AtlasSlot &slot) const {
    if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size()))
        return;
    const Page &page = pages_[static_cast<size_t>(slot.page)];
    if (page.serial != slot.pageSerial)
        return;
    slot.texture = page.texture;
    slot.textureHeight = page.rows;
}

void TextureAtlas::BeginGroup(Backend &backend, const std::vector<std::pair<int, int>> &sizes, bool filtered) {
    group_ = -1;
    std::vector<std::pair<int, int>> pieces;
    for (const auto &[w, h] : sizes) {
        if (Fits(w, h))
            pieces.emplace_back(w + 2, h + 2);
    }
    if (pieces.empty())
        return;
    // Tried on copies: a page takes the group when every piece finds room in turn.
    const auto takesAll = [&](Page trial) {
        int x = 0, y = 0, shelf = 0;
        for (const auto &[w, h] : pieces) {
            if (!PlaceOnPage(trial, w, h, x, y, shelf))
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].filtered == filtered && takesAll(pages_[i])) {
            group_ = static_cast<int>(i);
            return;
        }
    }
    // A fresh page is made as tall as the group needs at once, rather than grown piece by piece.
    Page trial;
    int x = 0, y = 0, shelf = 0;
    for (const auto &[w, h] : pieces) {
        if (!PlaceOnPage(trial, w, h, x, y, shelf))
            break;
    }
    // If some piece did not fit, the height covers those placed before it, and Place looks for
    // room for the rest.
    if (OpenPage(backend, filtered, trial.nextY))
        group_ = static_cast<int>(pages_.size()) - 1;
}

bool TextureAtlas::Place(Backend &backend, int w, int h, bool filtered, AtlasSlot &slot) {
    if (!Fits(w, h))
        return false;
    const int pw = w + 2, ph = h + 2;
    int x = 0, y = 0, shelf = 0;
    int page = -1;
    // The group's page is only a preference: when it has no room, the search goes on over the
    // pages with the same filtering.
    if (group_ >= 0 && pages_[static_cast<size_t>(group_)].filtered == filtered &&
        PlaceOnPage(pages_[static_cast<size_t>(group_)], pw, ph, x, y, shelf))
        page = group_;
    for (size_t i = 0; i < pages_.size() && page < 0; ++i) {
        if (pages_[i].filtered == filtered && PlaceOnPage(pages_[i], pw, ph, x, y, shelf))
            page = static_cast<int>(i);
    }
    if (page < 0) {
        if (!OpenPage(backend, filtered, ph))
            return false;
        page = static_cast<int>(pages_.size()) - 1;
        if (!PlaceOnPage(pages_.back(), pw, ph, x, y, shelf))
            return false;
    }
    // Taken only now, as OpenPage may have moved the pages in memory.
    Page &p = pages_[static_cast<size_t>(page)];
    // Without the rows, the room stays taken but unused: the texture could not be made larger.
    if (!Grow(backend, p, y + ph))
        return false;
    ++p.live;
    slot.texture = p.texture;
    slot.pageSerial = p.serial;
    slot.page = page;
    slot.shelf = shelf;
    // The slot describes the picture inside its border: a 10 by 10 picture takes 12 by 12 at x, y
    // and itself starts at x + 1, y + 1.
    slot.x = x + 1;
    slot.y = y + 1;
    slot.w = w;
    slot.h = h;
    slot.textureWidth = kPageSize;
    slot.textureHeight = p.rows;
    // Until some piece of the page is released, newly taken room cannot have been drawn from, so
    // its first Upload need not end a batch.
    slot.unused = !p.handedBack;
    return true;
}

void TextureAtlas::Upload(Backend &backend, AtlasSlot &slot, const Pixmap &pixels, bool mayBeSampled) {
    Refresh(slot);
    if (!slot.texture || pixels.Width() != slot.w || pixels.Height() != slot.h)
        return;
    const int pw = slot.w + 2, ph = slot.h + 2;
    if (scratch_.Width() != pw || scratch_.Height() != ph)
        scratch_ = Pixmap(pw, ph);
    uint32_t *to = scratch_.Pixels();
    const uint32_t *from = pixels.Pixels();
    for (int row = 0; row < ph; ++row) {
        // Repeats the edge pixels into the border, so filtering at an edge blends with the same
        // colour and not a neighbour's. With a slot 4 high, rows 0 to 5 read source rows 0, 0, 1,
        // 2, 3, 3.
        const int sy = std::clamp(row - 1, 0, slot.h - 1);
        const uint32_t *src = from + static_cast<size_t>(sy) * slot.w;
        uint32_t *dst = to + static_cast<size_t>(row) * pw;
        dst[0] = src[0];
        std::copy_n(src, slot.w, dst + 1);
        dst[pw - 1] = src[slot.w - 1];
    }
    backend.UpdateTextureRegion(slot.texture, slot.x - 1, slot.y - 1, scratch_, !slot.unused && mayBeSampled);
    slot.unused = false;
}

void TextureAtlas::Release(const AtlasSlot &slot) {
    if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size()))
        return;
    Page &page = pages_[static_cast<size_t>(slot.page)];
    // A slot from before Forget must not free room on the page now at its index.
    if (page.serial != slot.pageSerial || slot.shelf < 0 || slot.shelf >= static_cast<int>(page.shelves.size()))
        return;
    page.handedBack = true;
    // Once the last piece is gone the whole page is open again, with no old shelf heights to fit
    // into; its texture and rows are kept.
    if (--page.live <= 0) {
        page.live = 0;
        page.shelves.clear();
        page.nextY = 0;
        return;
    }
    Shelf &shelf = page.shelves[static_cast<size_t>(slot.shelf)];
    const int x = slot.x - 1, w = slot.w + 2;
    // The rightmost piece just moves the end back; others leave a span for PlaceOnPage to fill.
    if (x + w == shelf.end)
        shelf.end = x;
    else
        shelf.free.push_back(Span{x, w});
}

// Drops the records without destroying textures. group_ must go too, as it is an index into
// pages_.
void TextureAtlas::Forget() {
    pages_.clear();
    group_ = -1;
}

} // namespace gfx
