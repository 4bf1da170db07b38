// A drawing-layer test card, shown until the start-up sequence exists: every primitive,
// blend and transform the game relies on, side by side, so a broken driver shows at a glance.
#include <cmath>
#include <string>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

constexpr int kEscape = 27;
constexpr char kTitleFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr char kLabelFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A small top-down car: body, cockpit, wheels; the corners are the mask colour.
gfx::ImageRef MakeCar() {
    auto car = std::make_shared<gfx::Pixmap>(48, 24, gfx::ARGB(255, 255, 0, 255));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool wheel = (x < 12 || x >= 36) && (y < 4 || y >= 20) && (x % 36) > 2;
            const bool body = y >= 4 && y < 20 && x >= 2 && x < 46;
            if (wheel)
                car->WritePixel(x, y, gfx::ARGB(255, 30, 30, 30));
            if (body)
                car->WritePixel(x, y, gfx::ARGB(255, 200 - y * 4, 40, 40));
            if (body && x >= 24 && x < 34 && y >= 7 && y < 17)
                car->WritePixel(x, y, gfx::ARGB(255, 120, 180, 230));
        }
    gfx::SetMaskColour(255, 0, 255);
    auto image = gfx::LoadImage(car, gfx::MASKEDIMAGE | gfx::FILTEREDIMAGE);
    gfx::SetMaskColour(0, 0, 0);
    gfx::MidHandleImage(image);
    return image;
}

// A soft round light: white, fading out by alpha.
gfx::ImageRef MakeGlow(int size) {
    auto glow = std::make_shared<gfx::Pixmap>(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const int a = d >= 1 ? 0 : static_cast<int>(255 * (1 - d) * (1 - d));
            glow->WritePixel(x, y, gfx::ARGB(a, 255, 255, 255));
        }
    auto image = gfx::LoadImage(glow, gfx::FILTEREDIMAGE);
    gfx::MidHandleImage(image);
    return image;
}

// A checker strip of four frames, each in its own colour.
gfx::ImageRef MakeFlags() {
    auto strip = std::make_shared<gfx::Pixmap>(128, 32);
    const uint32_t colours[] = {gfx::ARGB(255, 230, 230, 230), gfx::ARGB(255, 230, 200, 40),
                                gfx::ARGB(255, 60, 180, 80), gfx::ARGB(255, 60, 110, 220)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x)
            strip->WritePixel(x, y, ((x / 8 + y / 8) % 2) ? colours[x / 32] : gfx::ARGB(255, 20, 20, 20));
    return gfx::LoadAnimImage(strip, 32, 32, 0, 4, 0);
}

void Label(const gfx::FontRef &font, const std::string &text, float x, float y) {
    gfx::SetImageFont(font);
    gfx::SetColour(200, 205, 215);
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetAlpha(1);
    gfx::DrawText(text, x, y);
}

void DrawCard(const gfx::FontRef &title, const gfx::FontRef &label, const gfx::ImageRef &car, const gfx::ImageRef &glow,
              const gfx::ImageRef &flags, int ms) {
    gfx::SetClsColour(24, 28, 36);
    gfx::Cls();

    gfx::SetImageFont(title);
    gfx::SetBlend(gfx::ALPHABLEND);
    gfx::SetColour(255, 255, 255);
    gfx::DrawText("Korvane", 20, 14);
    Label(label, "drawing layer test card", 40 + gfx::TextWidth("Korvane"), 28);

    // Colour bars and a grey ramp: colour and solid drawing.
    const int bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                            {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    gfx::SetBlend(gfx::SOLIDBLEND);
    for (int i = 0; i < 8; ++i) {
        gfx::SetColour(bars[i][0], bars[i][1], bars[i][2]);
        gfx::DrawRect(20 + i * 95.0f, 60, 95, 50);
    }
    for (int i = 0; i < 16; ++i) {
        gfx::SetColour(i * 17, i * 17, i * 17);
        gfx::DrawRect(20 + i * 47.5f, 110, 47.5f, 16);
    }

    // Rotation and scale: the same masked car turned in steps of 45 degrees, then grown.
    Label(label, "rotation 0..315, scale 1 / 1.5 / 2 (masked)", 20, 140);
    gfx::SetBlend(gfx::MASKBLEND);
    gfx::SetColour(255, 255, 255);
    for (int i = 0; i < 8; ++i) {
        gfx::SetRotation(i * 45.0f);
        gfx::DrawImage(car, 50 + i * 60.0f, 190);
    }
    gfx::SetRotation(0);
    for (int i = 0; i < 3; ++i) {
        gfx::SetScale(1 + i * 0.5f, 1 + i * 0.5f);
        gfx::DrawImage(car, 560 + i * 80.0f, 190);
    }
    gfx::SetScale(1, 1);

    // Blends: alpha steps, additive lights, a multiplied shade.
    Label(label, "alpha 0.25 / 0.5 / 1", 20, 235);
    Label(label, "light (additive)", 290, 235);
    Label(label, "shade (multiply)", 560, 235);
    gfx::SetBlend(gfx::ALPHABLEND);
    for (int i = 0; i < 3; ++i) {
        gfx::SetColour(60, 160, 255);
        gfx::SetAlpha(i == 2 ? 1.0f : 0.25f * (i + 1));
        gfx::DrawRect(30 + i * 40.0f, 260, 60, 60);
    }
    gfx::SetAlpha(1);
    gfx::SetBlend(gfx::LIGHTBLEND);
    const int lights[3][3] = {{255, 60, 60}, {60, 255, 60}, {60, 60, 255}};
    for (int i = 0; i < 3; ++i) {
        gfx::SetColour(lights[i][0], lights[i][1], lights[i][2]);
        gfx::DrawImage(glow, 350 + (i - 1) * 20.0f, 298 + (i == 1 ? -18.0f : 0.0f));
    }
    gfx::SetBlend(gfx::SOLIDBLEND);
    gfx::SetColour(240, 200, 60);
    gfx::DrawRect(560, 260, 200, 60);
    gfx::SetBlend(gfx::SHADEBLEND);
    gfx::SetColour(128, 128, 255);
    gfx::DrawOval(600, 265, 120, 50);

    // Lines, ovals and points.
    Label(label, "lines, ovals, plots, viewport clip, strip frames", 20, 335);
    gfx::SetBlend(gfx::SOLIDBLEND);
    for (int i = 0; i <= 12; ++i) {
        const float a = i * 3.14159265f / 24;
        gfx::SetColour(255, 255 - i * 15, i * 20);
        gfx::DrawLine(30, 470, 30 + 100 * std::cos(a), 470 - 100 * std::sin(a));
    }
    gfx::SetColour(255, 255, 255);
    for (int i = 0; i < 4; ++i)
        gfx::DrawOval(160 + i * 40.0f, 380 + i * 10.0f, 30 + i * 10.0f, 80 - i * 15.0f);
    for (int i = 0; i < 40; ++i)
        gfx::Plot(330 + i * 3.0f, 460 - (i % 5) * 4.0f);

    // A clipped, spinning car in a small window of its own.
    gfx::SetColour(50, 56, 70);
    gfx::DrawRect(470, 360, 140, 110);
    gfx::SetViewport(480, 370, 120, 90);
    gfx::SetColour(255, 255, 255);
    gfx::SetBlend(gfx::MASKBLEND);
    gfx::SetRotation(ms * 0.09f);
    gfx::SetScale(3, 3);
    gfx::DrawImage(car, 540, 415);
    gfx::SetTransform(0, 1, 1);
    gfx::SetViewport(0, 0, gfx::DisplayWidth(), gfx::DisplayHeight());

    for (int i = 0; i < 4; ++i)
        gfx::DrawImage(flags, 630 + (i % 2) * 40.0f, 370 + (i / 2) * 40.0f, i);

    Label(label, "Esc quits", 20, 570);
}

} // namespace

int main() {
    if (!gfx::OpenDisplay(800, 600))
        return 1;
    gfx::SetWindowTitle("Korvane");
    auto title = gfx::LoadImageFont(kTitleFace, 28);
    auto label = gfx::LoadImageFont(kLabelFace, 14);
    const auto car = MakeCar();
    const auto glow = MakeGlow(96);
    const auto flags = MakeFlags();
    while (!input::KeyHit(kEscape) && !input::AppTerminate()) {
        DrawCard(title, label, car, glow, flags, sys::Millisecs());
        gfx::Flip(-1);
    }
    gfx::CloseDisplay();
    return 0;
}
