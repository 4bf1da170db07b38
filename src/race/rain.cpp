/*
 * Moves the rain drops and projects them onto the display. Each update sinks a drop with Move and
 * then places it with Translate, which divides by the depth Move has just set. Either can send the
 * drop to ResetPosition, so drops are reused.
 */
#include "race/rain.h"

#include <algorithm>

#include "config/display.h"
#include "config/picture_loaders.h"
#include "platform/random.h"

gfx::ImageRef TStar::imgRain;

namespace {

constexpr float kBirthDepth = 600.0f;
constexpr float kGroundDepth = 750.0f;

} // namespace

TStar TStar::Create(int centreX, int centreY) {
    // A missing picture is tried again by every drop made; it then simply draws nothing.
    if (!imgRain)
        imgRain = LoadMyImage("Media/Weather/RainDrop.png");
    TStar star;
    star.ResetPosition();
    // Must follow ResetPosition, which would put the depth back to 600.
    star.z = static_cast<float>(sys::Rand(1, 255));
    star.CentreX = centreX;
    star.CentreY = centreY;
    return star;
}

void TStar::ResetPosition() {
    x = static_cast<float>(sys::Rand(-screenW, screenW));
    y = static_cast<float>(sys::Rand(-screenH, screenH));
    z = kBirthDepth;
    size = 1.0f;
}

void TStar::Move(float step) {
    // Depth 675 gives 0.5. Past 750 this goes negative, but the rebirth below sets it to 1 in the
    // same call.
    size = (kGroundDepth - z) / 150.0f;
    if (z > kGroundDepth)
        ResetPosition();
    else
        z += step;
}

void TStar::Translate(float pushX, float pushY) {
    // On a display 800 wide, x 150 lands 200 right of CentreX at depth 600 and 160 at 750.
    sx = x * static_cast<float>(screenW) / (z + 0.00001f) + static_cast<float>(CentreX);
    sy = y * static_cast<float>(screenH) / (z + 0.00001f) + static_cast<float>(CentreY);
    sx += pushX;
    sy += pushY;
    // A drop reborn here keeps its off-display sx and sy until the next Translate.
    if (sx < 0.0f || sx > static_cast<float>(screenW) || sy < 0.0f || sy > static_cast<float>(screenH))
        ResetPosition();
}

int TStarfield::DropCount(float tunedDrops, bool lowDetail) {
    int count = static_cast<int>(std::clamp(tunedDrops, 100.0f, 10000.0f));
    if (lowDetail && count > 50)
        count = 50;
    return count;
}

TStarfield TStarfield::Create(float tunedDrops, bool lowDetail) {
    TStarfield field;
    const int count = DropCount(tunedDrops, lowDetail);
    field.stars.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        field.stars.push_back(TStar::Create(screenW / 2, screenH / 2));
    return field;
}

void TStarfield::Update(float pushX, float pushY) {
    for (TStar &star : stars) {
        star.Move(speed);
        star.Translate(pushX, pushY);
    }
}
