#pragma once
// The casino pictures. Each function writes its pictures under the data folder it is given.
#include <cstdint>
#include <functional>
#include <string>

#include "raster.h"

namespace skinart {

// Palette of the style guide.
inline constexpr uint32_t kInk = 0x12161C, kSlate = 0x1E2630, kSlateLight = 0x2C3744, kSteel = 0x5A6675,
                          kFog = 0xAEB7C2, kPaper = 0xECEFF2, kRed = 0xE0342B, kAmber = 0xF5B31B, kLime = 0x7AC943,
                          kSky = 0x3DA5E0, kTeal = 0x17A398, kGold = 0xF2C230, kFelt = 0x1F6B45;

// A suit symbol (0 club, 1 diamond, 2 heart, 3 spade) filling a box of the given size centred
// on (cx, cy).
art::Path SuitPath(int suit, float cx, float cy, float size);
// Draws at `scale` times the size and reduces, so small shapes stay smooth.
art::Canvas Supersampled(int w, int h, int scale, const std::function<void(art::Canvas &, float)> &draw);

void MakeCards(const std::string &data);
void MakeBanners(const std::string &data);
void MakeRoulette(const std::string &data);
void MakeSlots(const std::string &data);

} // namespace skinart
