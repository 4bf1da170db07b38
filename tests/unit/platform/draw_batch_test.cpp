// Draw calls a frame costs once calls are gathered, counted without a display, and the shared
// textures the small pictures are packed into.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/texture_atlas.h"
#include "support/gl_fixture.h"

namespace gfx {
void PrintTo(const PixelRect &r, std::ostream *out) {
    *out << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}
} // namespace gfx

namespace {

class DrawBatching : public kvtest::RecordingDisplayTest {
protected:
    void TearDown() override {
        gfx::SetDrawBatching(true);
        kvtest::RecordingDisplayTest::TearDown();
    }
    // The draw calls the scene costs as a frame once its pictures are on the backend (sending
    // pixels that earlier calls may use ends the batches before it).
    long FrameDrawCalls(const std::function<void()> &scene) {
        long calls = 0;
        for (int frame = 0; frame < 2; ++frame) {
            kvtest::ResetDrawState(800, 600);
            gfx::SetBlend(gfx::ALPHABLEND);
            gfx::Cls();
            const long before = Recorder().DrawCallsSent();
            scene();
            gfx::Flip(0);
            calls = Recorder().DrawCallsSent() - before;
        }
        return calls;
    }
};

gfx::ImageRef Picture(int w, int h, int flags, uint32_t argb = 0x80FFFFFFu) {
    gfx::ImageRef image = gfx::CreateImage(w, h, 1, flags);
    gfx::Pixmap &pixels = gfx::LockImage(image);
    std::fill_n(pixels.Pixels(), static_cast<size_t>(w) * h, argb);
    gfx::UnlockImage(image);
    return image;
}

TEST_F(DrawBatching, AFrameOfMixedPiecesCostsOneCallPerStepThePixelsNeed) {
    const int skin = gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    gfx::ImageRef a = Picture(10, 10, skin), b = Picture(32, 20, skin);
    gfx::ImageRef solo = Picture(16, 16, gfx::FILTEREDIMAGE);
    gfx::ImageRef background = Picture(400, 300, gfx::FILTEREDIMAGE, 0xFF204060u);
    auto clipped = [](int x, int y, int w, int h, const std::function<void()> &draw) {
        gfx::SetViewport(x, y, w, h);
        draw();
        gfx::SetViewport(0, 0, 800, 600);
    };
    // Drawn both ways, so what gathering saves is seen on the same scene.
    const auto piecesInClips = [&] {
        clipped(0, 0, 300, 300, [&] { gfx::DrawImage(a, 10, 10); });
        clipped(20, 20, 100, 100, [&] { gfx::DrawImage(b, 30, 30); });
        gfx::DrawImageRect(a, 200, 200, 90, 40);
    };
    struct Case {
        const char *name;
        bool batching;
        std::function<void()> scene;
        long calls;
    };
    const std::vector<Case> cases = {
        {"shared pieces inside changing clips", true, piecesInClips, 1},
        {"the same, drawn the plain way", false, piecesInClips, 3},
        {"pictures of their own interleaved apart from each other", true,
         [&] {
             for (int i = 0; i < 4; ++i) {
                 gfx::DrawImage(a, 40.0f * i, 0);
                 gfx::DrawImage(solo, 40.0f * i, 100);
             }
         },
         2},
        {"pictures of their own interleaved on top of each other", true,
         [&] {
             for (int i = 0; i < 3; ++i) {
                 gfx::DrawImage(a, 50, 50);
                 gfx::DrawImage(solo, 50, 50);
             }
         },
         6},
        {"light over alpha on each button, buttons apart", true,
         [&] {
             for (int i = 0; i < 5; ++i) {
                 gfx::DrawImageRect(b, 100, 50.0f + 40 * i, 120, 30);
                 gfx::SetBlend(gfx::LIGHTBLEND);
                 gfx::DrawImageRect(a, 100, 50.0f + 40 * i, 120, 30);
                 gfx::SetBlend(gfx::ALPHABLEND);
                 gfx::DrawImage(a, 150, 60.0f + 40 * i);
             }
         },
         3},
        {"an opaque background under the pieces, then a tint or half alpha over it", true,
         [&] {
             gfx::DrawImageRect(background, 0, 0, 800, 600);
             gfx::DrawImage(a, 10, 10);
             gfx::SetAlpha(0.5f);
             gfx::DrawImage(background, 300, 200);
         },
         3},
        {"pieces cut by two clips and a piece held whole inside one of them", true,
         [&] {
             clipped(0, 0, 15, 15, [&] { gfx::DrawImage(b, 5, 5); });
             clipped(100, 100, 15, 15, [&] { gfx::DrawImage(b, 105, 105); });
             clipped(0, 0, 15, 15, [&] { gfx::DrawImage(b, 2, -10); });
             gfx::DrawImage(a, 3, 3);
         },
         2},
        {"pieces outside their clips and off the display cost nothing", true,
         [&] {
             clipped(0, 0, 50, 50, [&] { gfx::DrawImage(a, 60, 60); });
             gfx::DrawImage(b, 900, 10);
             gfx::DrawImage(b, -40, -30);
         },
         0},
        {"shapes among pieces where they overlap", true,
         [&] {
             gfx::DrawImage(a, 10, 10);
             gfx::DrawRect(12, 12, 4, 4);
             gfx::DrawImage(a, 14, 14);
             gfx::DrawRect(300, 300, 4, 4);
         },
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gfx::SetDrawBatching(c.batching);
        EXPECT_EQ(FrameDrawCalls(c.scene), c.calls);
    }
}

// The blend mode of each batch of a frame follows from the pictures in it, not from how much of
// the first one shows: a floor of opaque tiles starting at the display's edge draws solid.
TEST_F(DrawBatching, OpaquePicturesDrawSolidHoweverLittleOfTheFirstShows) {
    const int skin = gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    gfx::ImageRef tile = Picture(256, 256, gfx::FILTEREDIMAGE, 0xFF306030u);
    gfx::ImageRef glass = Picture(256, 256, gfx::FILTEREDIMAGE);
    gfx::ImageRef solidPiece = Picture(12, 12, skin, 0xFF808080u);
    gfx::ImageRef clearPiece = Picture(12, 12, skin);
    const auto floor = [](const gfx::ImageRef &picture, float left) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 5; ++column)
                gfx::DrawImage(picture, left + 256.0f * column, -250.0f + 256.0f * row);
    };
    struct Case {
        const char *name;
        std::function<void()> scene;
        std::vector<int> blends; // of each draw call, in order
    };
    const std::vector<Case> cases = {
        {"an opaque floor whose first tile shows a strip of a few pixels",
         [&] { floor(tile, -250.0f); },
         {gfx::SOLIDBLEND}},
        {"the same floor at half alpha",
         [&] {
             gfx::SetAlpha(0.5f);
             floor(tile, -250.0f);
         },
         {gfx::ALPHABLEND}},
        {"a see-through floor", [&] { floor(glass, -250.0f); }, {gfx::ALPHABLEND}},
        {"a small opaque piece takes in its see-through neighbour",
         [&] {
             gfx::DrawImage(solidPiece, 10, 10);
             gfx::DrawImage(clearPiece, 30, 10);
         },
         {gfx::ALPHABLEND}},
        {"a large opaque piece keeps drawing solid beside a see-through one on its texture",
         [&] {
             gfx::DrawImageRect(solidPiece, 0, 0, 400, 400);
             gfx::DrawImage(clearPiece, 500, 10);
         },
         {gfx::SOLIDBLEND, gfx::ALPHABLEND}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::ResetDrawState(800, 600);
        gfx::SetBlend(gfx::ALPHABLEND);
        gfx::Cls();
        c.scene(); // the pictures go to the backend first, which ends batches of its own
        gfx::Flip(0);
        Recorder().ClearCalls();
        gfx::SetAlpha(1.0f);
        gfx::Cls();
        c.scene();
        gfx::Flip(0);
        std::vector<int> blends;
        for (const gfx::RecordingBackend::SentBatch &b : Recorder().Sent())
            blends.push_back(b.blend);
        EXPECT_EQ(blends, c.blends);
    }
}

// A picture drawn where its transparent margins would change nothing costs only the box of its
// shown pixels (and a texel round it for filtering); solid and shading modes draw it whole, and
// a call that can change nothing at all is not sent.
TEST_F(DrawBatching, APictureCostsOnlyThePixelsItsShownBoxCanChange) {
    gfx::ImageRef sprite = Picture(64, 64, gfx::FILTEREDIMAGE | gfx::ATLASIMAGE, 0x00FFFFFFu);
    gfx::Pixmap &pixels = gfx::LockImage(sprite);
    for (int y = 40; y < 44; ++y)
        for (int x = 20; x < 30; ++x)
            pixels.WritePixel(x, y, 0x80C08040u);
    gfx::UnlockImage(sprite);
    gfx::ImageRef clear = Picture(64, 64, gfx::FILTEREDIMAGE | gfx::ATLASIMAGE, 0x00FFFFFFu);
    const gfx::PixelRect whole{100, 100, 164, 164}, shown{119, 139, 131, 145};
    struct Case {
        const char *name;
        const gfx::ImageRef *picture;
        int blend;
        float alpha, scale;
        std::vector<gfx::PixelRect> boxes; // of the batches sent; none when nothing can change
    };
    const std::vector<Case> cases = {
        {"alpha", &sprite, gfx::ALPHABLEND, 1.0f, 1.0f, {shown}},
        {"light", &sprite, gfx::LIGHTBLEND, 0.5f, 1.0f, {shown}},
        {"mask", &sprite, gfx::MASKBLEND, 1.0f, 1.0f, {shown}},
        {"scaled twice about its corner", &sprite, gfx::ALPHABLEND, 1.0f, 2.0f, {{138, 178, 162, 190}}},
        {"solid copies the transparent pixels", &sprite, gfx::SOLIDBLEND, 1.0f, 1.0f, {whole}},
        {"shade darkens by them", &sprite, gfx::SHADEBLEND, 1.0f, 1.0f, {whole}},
        {"alpha at no alpha", &sprite, gfx::ALPHABLEND, 0.0f, 1.0f, {}},
        {"solid at no alpha", &sprite, gfx::SOLIDBLEND, 0.0f, 1.0f, {whole}},
        {"a wholly transparent picture", &clear, gfx::ALPHABLEND, 1.0f, 1.0f, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 2; ++frame) {
            Recorder().ClearCalls();
            kvtest::ResetDrawState(800, 600);
            gfx::Cls();
            gfx::SetBlend(c.blend);
            gfx::SetAlpha(c.alpha);
            gfx::SetScale(c.scale, c.scale);
            gfx::DrawImage(*c.picture, 100, 100);
            gfx::Flip(0);
        }
        std::vector<gfx::PixelRect> boxes;
        for (const gfx::RecordingBackend::SentBatch &b : Recorder().Sent())
            boxes.push_back(b.box);
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(DrawBatching, SmallPiecesShareOneTextureAndLargeOnesAndAReplacedBackendGetTheirOwn) {
    const int skin = gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    std::vector<gfx::ImageRef> pieces;
    for (int i = 0; i < 20; ++i)
        pieces.push_back(Picture(5 + i, 30 - i, skin));
    gfx::ImageRef large = Picture(gfx::TextureAtlas::kMaxPiece + 1, 8, skin);
    for (const gfx::ImageRef &piece : pieces)
        gfx::DrawImage(piece, 0, 0);
    gfx::DrawImage(large, 0, 0);
    EXPECT_EQ(Recorder().TexturesCreated(), 2);
    EXPECT_EQ(Recorder().RegionUpdates(), 20);

    auto fresh = std::make_unique<gfx::RecordingBackend>();
    gfx::RecordingBackend *second = fresh.get();
    gfx::SetBackend(std::move(fresh));
    ASSERT_TRUE(gfx::OpenDisplay(800, 600));
    for (const gfx::ImageRef &piece : pieces)
        gfx::DrawImage(piece, 0, 0);
    EXPECT_EQ(second->TexturesCreated(), 1);
    EXPECT_EQ(second->RegionUpdates(), 20);
}

TEST_F(DrawBatching, PiecesSentForTheFirstTimeKeepTheFrameWholeAndPiecesAlreadyUsedSplitIt) {
    const int skin = gfx::FILTEREDIMAGE | gfx::ATLASIMAGE;
    struct Case {
        const char *name;
        // Draws one frame of the scene; the pictures it makes are new to the backend.
        std::function<void()> scene;
        long calls;
    };
    const std::vector<Case> cases = {
        {"a first frame of new pieces",
         [&] {
             std::vector<gfx::ImageRef> pieces;
             for (int i = 0; i < 12; ++i) {
                 pieces.push_back(Picture(8 + i, 20 - i, skin));
                 gfx::DrawImage(pieces.back(), 30.0f * i, 10);
             }
             gfx::Flip(0);
         },
         1},
        {"a piece changed after it was drawn",
         [&] {
             gfx::ImageRef piece = Picture(10, 10, skin);
             gfx::DrawImage(piece, 0, 0);
             gfx::LockImage(piece).WritePixel(0, 0, 0xFF00FF00u);
             gfx::UnlockImage(piece);
             gfx::DrawImage(piece, 100, 0);
             gfx::Flip(0);
         },
         2},
        {"a piece changed in a later frame, before it is drawn again",
         [&] {
             gfx::ImageRef piece = Picture(10, 10, skin), other = Picture(12, 12, skin);
             gfx::DrawImage(piece, 0, 0);
             gfx::Flip(0);
             // Only the other piece is gathered when the first one changes: nothing drawn so far
             // in this frame samples the changed place.
             gfx::DrawImage(other, 50, 0);
             gfx::LockImage(piece).WritePixel(0, 0, 0xFF00FF00u);
             gfx::UnlockImage(piece);
             gfx::DrawImage(piece, 100, 0);
             gfx::Flip(0);
         },
         2},
        {"a new piece where one given back may still be drawn",
         [&] {
             gfx::ImageRef gone = Picture(10, 10, skin);
             gfx::DrawImage(gone, 0, 0);
             gone.reset();
             gfx::DrawImage(Picture(10, 10, skin), 100, 0);
             gfx::Flip(0);
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a backend of its own, so its pieces land on pages nobody used before.
        auto fresh = std::make_unique<gfx::RecordingBackend>();
        gfx::RecordingBackend *backend = fresh.get();
        gfx::SetBackend(std::move(fresh));
        ASSERT_TRUE(gfx::OpenDisplay(800, 600));
        kvtest::ResetDrawState(800, 600);
        gfx::SetBlend(gfx::ALPHABLEND);
        gfx::Cls();
        const long before = backend->DrawCallsSent();
        c.scene();
        EXPECT_EQ(backend->DrawCallsSent() - before, c.calls);
    }
}

// Keeps what is sent into each texture region.
class RegionKeeper : public gfx::RecordingBackend {
public:
    void UpdateTextureRegion(unsigned texture, int x, int y, const gfx::Pixmap &pixmap, bool drawnFrom) override {
        gfx::RecordingBackend::UpdateTextureRegion(texture, x, y, pixmap, drawnFrom);
        regions.push_back({x, y, pixmap});
    }
    struct Region {
        int x, y;
        gfx::Pixmap pixels;
    };
    std::vector<Region> regions;
};

TEST(TextureAtlas, PiecesKeepApartWithABorderRepeatingTheirEdges) {
    RegionKeeper backend;
    ASSERT_TRUE(backend.Open(800, 600, false, 0, "atlas"));
    gfx::TextureAtlas atlas;
    struct Size {
        int w, h;
    };
    const std::vector<Size> sizes = {{3, 2},  {10, 10},   {10, 10}, {1, 1},     {512, 20}, {40, 300},
                                     {7, 90}, {256, 256}, {33, 5},  {512, 512}, {2, 511}};
    std::vector<gfx::AtlasSlot> slots;
    for (const Size s : sizes) {
        gfx::AtlasSlot slot;
        ASSERT_TRUE(atlas.Place(backend, s.w, s.h, true, slot)) << s.w << "x" << s.h;
        slots.push_back(slot);
    }
    // Later pieces may have grown a page into a texture of its own.
    for (gfx::AtlasSlot &slot : slots)
        atlas.Refresh(slot);
    // Border included, no two pieces of a page share a pixel, and every one lies on its page.
    for (size_t i = 0; i < slots.size(); ++i) {
        const gfx::AtlasSlot &p = slots[i];
        EXPECT_TRUE(p.x >= 1 && p.y >= 1 && p.x + p.w + 1 <= p.textureWidth && p.y + p.h + 1 <= p.textureHeight) << i;
        for (size_t j = 0; j < i; ++j) {
            const gfx::AtlasSlot &q = slots[j];
            const bool apart = p.texture != q.texture || p.x + p.w + 1 <= q.x - 1 || q.x + q.w + 1 <= p.x - 1 ||
                               p.y + p.h + 1 <= q.y - 1 || q.y + q.h + 1 <= p.y - 1;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }

    gfx::Pixmap piece(3, 2);
    for (int i = 0; i < 6; ++i)
        piece.WritePixel(i % 3, i / 3, gfx::ARGB(255, 10 * (i + 1), 0, 0));
    atlas.Upload(backend, slots[0], piece);
    ASSERT_EQ(backend.regions.size(), 1u);
    const RegionKeeper::Region &sent = backend.regions[0];
    EXPECT_EQ(sent.x, slots[0].x - 1);
    EXPECT_EQ(sent.y, slots[0].y - 1);
    ASSERT_EQ(sent.pixels.Width(), 5);
    ASSERT_EQ(sent.pixels.Height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int sx = std::clamp(x - 1, 0, 2), sy = std::clamp(y - 1, 0, 1);
            EXPECT_EQ(sent.pixels.ReadPixel(x, y), piece.ReadPixel(sx, sy)) << x << "," << y;
        }
    }

    // Room given back is used again rather than a new page.
    const int pages = atlas.Pages();
    for (int round = 0; round < 50; ++round) {
        atlas.Release(slots[1]);
        ASSERT_TRUE(atlas.Place(backend, 10, 10, true, slots[1]));
        atlas.Release(slots[7]);
        ASSERT_TRUE(atlas.Place(backend, 256, 256, true, slots[7]));
    }
    EXPECT_EQ(atlas.Pages(), pages);
    // Filtered and sharp pieces never share a texture: filtering belongs to the texture.
    gfx::AtlasSlot sharp;
    ASSERT_TRUE(atlas.Place(backend, 10, 10, false, sharp));
    for (const gfx::AtlasSlot &slot : slots)
        EXPECT_NE(slot.texture, sharp.texture);
}

// A page's texture is only as tall as its pieces need: it grows (a new texture in place of the
// old, which the pieces already placed follow) rather than being made full size at once.
TEST(TextureAtlas, APageGrowsAsItsPiecesNeedRows) {
    RegionKeeper backend;
    ASSERT_TRUE(backend.Open(800, 600, false, 0, "atlas"));
    gfx::TextureAtlas atlas;
    gfx::AtlasSlot first;
    ASSERT_TRUE(atlas.Place(backend, 10, 10, true, first));
    EXPECT_EQ(atlas.PageRows(0), gfx::TextureAtlas::kFirstRows);
    EXPECT_EQ(first.textureHeight, gfx::TextureAtlas::kFirstRows);
    EXPECT_EQ(backend.LiveTextures(), 1);

    struct Step {
        int w, h;
        int rows; // the page's rows after the piece
    };
    const Step steps[] = {{512, 200, 256}, {512, 300, 1024}, {512, 400, 1024}, {512, 512, 2048}, {512, 500, 2048}};
    std::vector<gfx::AtlasSlot> slots;
    for (const Step &step : steps) {
        gfx::AtlasSlot slot;
        ASSERT_TRUE(atlas.Place(backend, step.w, step.h, true, slot)) << step.w << "x" << step.h;
        EXPECT_EQ(atlas.PageRows(0), step.rows) << step.w << "x" << step.h;
        EXPECT_EQ(slot.textureHeight, step.rows);
        EXPECT_LE(slot.y + slot.h + 1, slot.textureHeight);
        slots.push_back(slot);
    }
    EXPECT_EQ(atlas.Pages(), 1);
    // The old textures are gone; the first piece follows its page to the one there is now.
    EXPECT_EQ(backend.LiveTextures(), 1);
    const unsigned before = first.texture;
    atlas.Refresh(first);
    EXPECT_NE(first.texture, before);
    EXPECT_EQ(first.texture, slots.back().texture);
    EXPECT_EQ(first.textureHeight, gfx::TextureAtlas::kPageSize);
    // Pixels sent through a slot from before the growth go to the page's texture of now.
    backend.regions.clear();
    gfx::AtlasSlot stale = slots.front();
    atlas.Upload(backend, stale, gfx::Pixmap(512, 200));
    EXPECT_EQ(backend.regions.size(), 1u);
    EXPECT_EQ(stale.texture, first.texture);

    // A stale slot still gives its room back: with every piece gone the page starts over at
    // the top, keeping its rows.
    for (const gfx::AtlasSlot &slot : slots)
        atlas.Release(slot);
    atlas.Release(first);
    gfx::AtlasSlot again;
    ASSERT_TRUE(atlas.Place(backend, 10, 10, true, again));
    EXPECT_EQ(again.y, 1);
    EXPECT_EQ(atlas.PageRows(0), gfx::TextureAtlas::kPageSize);
    EXPECT_EQ(backend.LiveTextures(), 1);
}

} // namespace
