#pragma once
// The picture sets of the game and the drawings they share.
#include <string>

#include "raster.h"

namespace art {

// Where the pictures go: the data tree of the repository.
struct Out {
    std::string root; // ends with "/"
    void Png(const Canvas &c, const std::string &rel, bool opaque = false) const;
    void Jpeg(const Canvas &c, const std::string &rel) const;
};

// The house palette; docs/ART.md lists the same values.
namespace pal {
inline const Color kInk = Hex(0x12161C);
inline const Color kSlate = Hex(0x1E2630);
inline const Color kSlateLight = Hex(0x2C3744);
inline const Color kSteel = Hex(0x5A6675);
inline const Color kFog = Hex(0xAEB7C2);
inline const Color kPaper = Hex(0xECEFF2);
inline const Color kRed = Hex(0xE0342B);
inline const Color kAmber = Hex(0xF5B31B);
inline const Color kLime = Hex(0x7AC943);
inline const Color kSky = Hex(0x3DA5E0);
inline const Color kTeal = Hex(0x17A398);
inline const Color kAsphalt = Hex(0x3A3F45);
inline const Color kGrass = Hex(0x4E8F3A);
inline const Color kGold = Hex(0xF2C230);
} // namespace pal

struct Livery {
    Color body, stripe, accent;
};
// Teams 1..12.
Livery TeamLivery(int team);

// A top-down racing car, 46 units long (nose towards +x), centred on the origin, through m.
void DrawCar(Canvas &c, const Affine &m, int team, bool second, float shadowAlpha = 0.45f);
Path StarPath(float cx, float cy, float rOuter, float rInner, int points = 5, float rotation = -90);

void MakeInterface(const Out &out);
void MakeCars(const Out &out);
void MakeSkin(const Out &out);
void MakeScenes(const Out &out);
void MakePeople(const Out &out);

} // namespace art
