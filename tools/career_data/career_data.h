#pragma once
// The career data generator: everything it writes depends on its sources alone, so running it
// twice gives the same bytes.
#include <string>
#include <vector>

namespace career_data {

struct TeamInfo {
    int id;
    const char *name;
    const char *nation; // three-letter code of the nation row
    const char *principal;
    int driver1, driver2;
    int handling, acceleration, topspeed; // 1..5
    unsigned colour, accent;              // 0xRRGGBB
};

struct ShopInfo {
    const char *name; // language key and picture name
    int itemtype;     // 1 car, 2 property
    int value;
};

// The shop's pictures of cars and property, in pixels.
inline constexpr int kShopWidth = 150, kShopHeight = 100;

const std::vector<TeamInfo> &Teams();
const std::vector<ShopInfo> &ShopItems();

// dataRoot ends in "/"; toolDir holds nations.tsv. Each returns false with a message on failure.
bool WriteTemplateDatabase(const std::string &dataRoot, const std::string &toolDir);
bool WriteShopFiles(const std::string &dataRoot);
bool DrawTeamPictures(const std::string &dataRoot);
bool DrawShopCars(const std::string &dataRoot);
bool DrawShopProperty(const std::string &dataRoot);

} // namespace career_data

// Shared drawing helpers of the generator.
#include "raster.h"

namespace career_data {

// A closed curve through the points (Catmull-Rom turned into cubic pieces).
art::Path SmoothClosed(const std::vector<art::Vec2> &points, float tension = 0.5f);
// A road wheel seen from the side: tyre, rim and hub.
void DrawWheel(art::Canvas &c, float cx, float cy, float r, const art::Color &rim);
// Sky over ground with a soft horizon at `horizon` (0..1 of the height).
void DrawBackdrop(art::Canvas &c, unsigned skyTop, unsigned skyBottom, unsigned ground, float horizon);

} // namespace career_data
