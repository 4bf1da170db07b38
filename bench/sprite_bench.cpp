// Frame drawing throughput: many textured, rotated, alpha-blended sprites per frame, the
// load of a full race view.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench.h"
#include "platform/graphics.h"

namespace {

constexpr int kSpritesPerFrame = 10000;

// Alpha is 0 in the two columns at each end and 220 between, so the short edges fade out when
// filtered. Red runs from 40 to 226 and green from 200 down to 80, all within a byte.
gfx::ImageRef MakeSprite() {
    auto pixmap = std::make_shared<gfx::Pixmap>(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pixmap->WritePixel(x, y, gfx::ARGB(x < 2 || x > 29 ? 0 : 220, 40 + x * 6, 200 - y * 8, 90));
    auto image = gfx::LoadImage(pixmap, gfx::FILTEREDIMAGE);
    gfx::MidHandleImage(image);
    return image;
}

int SpriteBench(const bench::Options &options) {
    const char *display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, and a skip returns 0 so it isn't taken for a failure.
    if (!display || !*display) {
        std::printf("sprite drawing: skipped (no display)\n");
        return 0;
    }
    if (!gfx::OpenDisplay(800, 600)) {
        std::printf("sprite drawing: skipped (the display did not open)\n");
        return 0;
    }
    const auto sprite = MakeSprite();
    const double seconds = options.quick ? 1.0 : 5.0;
    using Clock = std::chrono::steady_clock;
    long long sprites = 0;
    int frames = 0;
    // Started after the sprite is built, so opening the display and loading don't count.
    const auto start = Clock::now();
    double elapsed = 0;
    // Time is checked between whole frames, so at least one is drawn and the last may overrun.
    while (elapsed < seconds) {
        gfx::SetBlend(gfx::SOLIDBLEND);
        gfx::Cls();
        gfx::SetBlend(gfx::ALPHABLEND);
        for (int i = 0; i < kSpritesPerFrame; ++i) {
            gfx::SetRotation(static_cast<float>((i * 7 + frames * 3) % 360));
            gfx::SetAlpha(0.5f + (i % 5) * 0.1f);
            gfx::SetColour(255, 155 + i % 100, 255);
            // Sprite 100 lands at (500, 500) in frame 0 and (500, 501) in frame 1.
            gfx::DrawImage(sprite, static_cast<float>((i * 37) % 800), static_cast<float>((i * 53 + frames) % 600));
        }
        gfx::Flip(0);
        // At 10000 a frame, a 32-bit count would overflow after 214748 frames.
        sprites += kSpritesPerFrame;
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    gfx::SetTransform(0, 1, 1);
    gfx::SetAlpha(1);
    gfx::CloseDisplay();
    std::printf("frames: %d of %d sprites in %.2f s\n", frames, kSpritesPerFrame, elapsed);
    std::printf("sprites per millisecond: %.1f\n", sprites / (elapsed * 1000.0));
    return 0;
}

KV_BENCH("sprite drawing", SpriteBench);

} // namespace
