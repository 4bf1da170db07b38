/*
 * Turns pattern pictures into one-byte surface numbers and answers a pixel's terrain or colour.
 * rowAt_ maps each picture row to an offset in cells_, where rows found equal while building share
 * one run of width_ bytes. Reads add x to the row's offset, and a write first separates a shared
 * row so that only the addressed pixel changes.
 */
#include "track/terrain_pattern.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/pixmap.h"
#include "track/terrain_lookup.h"

namespace {

// The position is the terrain number, so the order must match the kTerrain constants; cells_
// stores these positions and ReadPixel indexes with them unchecked.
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

// Each row starts at offset 0, so a 256 by 256 pattern of one colour holds just 256 bytes.
// Negative sizes become 0.
TerrainPattern::TerrainPattern(int width, int height, uint32_t colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rowAt_(static_cast<size_t>(height_), 0),
      cells_(static_cast<size_t>(width_), static_cast<uint8_t>(TerrainOfColour(colour))) {}

std::shared_ptr<TerrainPattern> TerrainPattern::FromPixels(int width, int height, const uint32_t *argb) {
    auto pattern = std::make_shared<TerrainPattern>(width, height);
    const size_t w = static_cast<size_t>(pattern->width_);
    // The constructor's plain row goes, so that the first row read lands at offset 0.
    pattern->cells_.clear();
    // Where each distinct row went, by its surfaces.
    std::map<std::string, uint32_t> seen;
    std::string row(w, '\0');
    // Neighbouring pixels nearly always share a surface, so remember the last answer.
    uint32_t lastRgb = 0;
    // Blank is the answer for lastRgb 0, black, so the pair is right before any lookup.
    uint8_t lastTerrain = static_cast<uint8_t>(kTerrainBlank);
    for (int y = 0; y < pattern->height_; ++y) {
        for (size_t x = 0; x < w; ++x) {
            const uint32_t rgb = argb[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu;
            if (rgb != lastRgb) {
                lastRgb = rgb;
                lastTerrain = static_cast<uint8_t>(TerrainOfColour(rgb));
            }
            row[x] = static_cast<char>(lastTerrain);
        }
        // The offset is taken before the row is appended, and emplace keeps the earlier one for a
        // repeat: rows A, B, A of width 4 give offsets 0, 4, 0 and 8 bytes held.
        const auto [at, fresh] = seen.emplace(row, static_cast<uint32_t>(pattern->cells_.size()));
        if (fresh)
            pattern->cells_.insert(pattern->cells_.end(), row.begin(), row.end());
        pattern->rowAt_[static_cast<size_t>(y)] = at->second;
    }
    pattern->cells_.shrink_to_fit();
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
    return cells_[rowAt_[static_cast<size_t>(y)] + static_cast<size_t>(x)];
}

uint32_t TerrainPattern::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return kColours[cells_[rowAt_[static_cast<size_t>(y)] + static_cast<size_t>(x)]];
}

void TerrainPattern::WritePixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    // A row other rows share gets a copy of its own first.
    const uint32_t at = rowAt_[static_cast<size_t>(y)];
    if (std::count(rowAt_.begin(), rowAt_.end(), at) > 1) {
        // Both places are kept as offsets because the resize may move the bytes.
        const uint32_t copy = static_cast<uint32_t>(cells_.size());
        cells_.resize(cells_.size() + static_cast<size_t>(width_));
        std::copy_n(cells_.begin() + at, width_, cells_.begin() + copy);
        rowAt_[static_cast<size_t>(y)] = copy;
    }
    cells_[rowAt_[static_cast<size_t>(y)] + static_cast<size_t>(x)] = static_cast<uint8_t>(TerrainOfColour(argb));
}
