#include "track/terrain_pattern.h"

#include <algorithm>

#include "platform/pixmap.h"
#include "track/terrain_lookup.h"

namespace {

constexpr uint32_t kColours[] = {
    0xFF000000u, // blank
    0xFF808080u, // tarmac
    0xFFFF0000u, // rumble
    0xFF00FF00u, // grass
    0xFFFFFF00u, // gravel
    0xFF0000FFu, // pit lane
};
constexpr int kSurfaces = static_cast<int>(sizeof kColours / sizeof kColours[0]);

} // namespace

int TerrainOfColour(uint32_t argb) {
    const uint32_t rgb = argb & 0x00FFFFFFu;
    for (int terrain = 0; terrain < kSurfaces; ++terrain) {
        if ((kColours[terrain] & 0x00FFFFFFu) == rgb)
            return terrain;
    }
    return kTerrainGrass;
}

uint32_t ColourOfTerrain(int terrain) {
    return terrain >= 0 && terrain < kSurfaces ? kColours[terrain] : kColours[kTerrainGrass];
}

TerrainPattern::TerrainPattern(int width, int height, uint32_t colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      terrain_(static_cast<size_t>(width_) * static_cast<size_t>(height_),
               static_cast<uint8_t>(TerrainOfColour(colour))) {}

std::shared_ptr<TerrainPattern> TerrainPattern::FromPixels(int width, int height, const uint32_t *argb) {
    auto pattern = std::make_shared<TerrainPattern>(width, height);
    const size_t count = pattern->terrain_.size();
    // Neighbouring pixels nearly always share a surface, so remember the last answer.
    uint32_t lastRgb = 0;
    uint8_t lastTerrain = static_cast<uint8_t>(kTerrainBlank);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t rgb = argb[i] & 0x00FFFFFFu;
        if (rgb != lastRgb) {
            lastRgb = rgb;
            lastTerrain = static_cast<uint8_t>(TerrainOfColour(rgb));
        }
        pattern->terrain_[i] = lastTerrain;
    }
    return pattern;
}

std::shared_ptr<TerrainPattern> TerrainPattern::FromPixmap(const gfx::Pixmap *pixmap) {
    if (!pixmap)
        return nullptr;
    return FromPixels(pixmap->Width(), pixmap->Height(), pixmap->Pixels());
}

int TerrainPattern::TerrainAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kTerrainBlank;
    return terrain_[static_cast<size_t>(y) * width_ + x];
}

uint32_t TerrainPattern::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return kColours[terrain_[static_cast<size_t>(y) * width_ + x]];
}

void TerrainPattern::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    terrain_[static_cast<size_t>(y) * width_ + x] = static_cast<uint8_t>(TerrainOfColour(argb));
}
