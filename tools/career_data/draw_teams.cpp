// Team pictures "Media/Teams/Team_<id>.png": the team's car in its colours with its number, drawn
// for the 278 x 158 frame of the team profile (and shown smaller on the career screens).
#include <cstdio>

#include "career_data.h"
#include "image_io.h"
#include "text.h"

namespace career_data {

namespace {

using art::Color;
using art::Hex;
using art::Path;

constexpr int kWidth = 278;
constexpr int kHeight = 158;

// An open-wheel racing car seen from the side, nose to the right, wheels resting on `ground`.
void DrawRacingCar(art::Canvas &c, float x, float ground, float s, const Color &body, const Color &accent) {
    const auto P = [&](float px, float py) { return art::Vec2{x + px * s, ground - py * s}; };
    // Shadow on the ground.
    c.Shadow(Path().Ellipse(x + 100 * s, ground + 2 * s, 98 * s, 5 * s), 0, 0, 4 * s, Hex(0x000000, 0.55f));
    // Rear wing: end plate and the two elements.
    c.Fill(Path().Polygon({P(0, 20), P(14, 20), P(16, 52), P(2, 54)}), Hex(0x1C1C1C));
    c.Fill(Path().Polygon({P(-2, 54), P(22, 52), P(22, 46), P(-2, 48)}), body);
    c.Fill(Path().Polygon({P(0, 44), P(20, 43), P(20, 40), P(0, 41)}), accent);
    // Body: engine cover rising to the airbox, cockpit, long nose.
    const Path hull = SmoothClosed({P(10, 14), P(12, 30), P(40, 40), P(66, 44), P(82, 36), P(108, 30), P(150, 22),
                                    P(190, 14), P(200, 10), P(186, 8), P(120, 8), P(40, 8)},
                                   0.35f);
    c.Fill(hull, art::Linear(P(0, 44), P(0, 8),
                             {{0.0f, art::Lighten(body, 0.25f)}, {0.6f, body}, {1.0f, art::Darken(body, 0.35f)}}));
    // Accent stripe along the side.
    c.Fill(Path().Polygon({P(30, 22), P(150, 19), P(186, 13), P(150, 15), P(30, 17)}), accent);
    // Side pod.
    c.Fill(SmoothClosed({P(56, 10), P(60, 24), P(104, 26), P(120, 18), P(116, 9)}, 0.4f),
           art::Linear(P(0, 26), P(0, 9), {{0.0f, art::Lighten(body, 0.1f)}, {1.0f, art::Darken(body, 0.45f)}}));
    // Driver's helmet and the cockpit rim.
    c.Fill(Path().Circle(P(96, 40).x, P(96, 40).y, 8 * s),
           art::Radial(P(93, 44), 9 * s, {{0.0f, Hex(0xFFFFFF)}, {0.5f, accent}, {1.0f, art::Darken(accent, 0.4f)}}));
    c.Fill(Path().Polygon({P(98, 41), P(104, 40), P(104, 37), P(97, 37)}), Hex(0x101820, 0.9f));
    c.Fill(Path().Polygon({P(84, 33), P(112, 31), P(112, 29), P(84, 31)}), Hex(0x151515));
    // Front wing.
    c.Fill(Path().Polygon({P(178, 4), P(212, 4), P(214, 9), P(176, 8)}), accent);
    c.Fill(Path().Polygon({P(206, 3), P(214, 3), P(214, 14), P(208, 14)}), Hex(0x1C1C1C));
    // Wheels: slick tyres, wide and black.
    for (float wx : {36.0f, 168.0f}) {
        const art::Vec2 centre = P(wx, 17);
        c.Fill(Path().RoundRect(centre.x - 18 * s, centre.y - 17 * s, 36 * s, 34 * s, 8 * s),
               art::Linear({0, centre.y - 17 * s}, {0, centre.y + 17 * s},
                           {{0.0f, Hex(0x3C3C3C)}, {0.5f, Hex(0x202020)}, {1.0f, Hex(0x0A0A0A)}}));
        c.Fill(Path().Circle(centre.x, centre.y, 8 * s), Hex(0x8A8E94));
        c.Fill(Path().Circle(centre.x, centre.y, 3 * s), Hex(0x2A2A2A));
    }
}

bool DrawTeam(const TeamInfo &team, const std::string &path) {
    art::Canvas c(kWidth, kHeight, Hex(0x000000));
    const Color body = Hex(team.colour);
    const Color accent = Hex(team.accent);
    c.FillAll(art::Linear({0, 0}, {0, kHeight}, {{0.0f, art::Lighten(body, 0.2f)}, {1.0f, art::Darken(body, 0.6f)}}));
    // Diagonal livery bands behind the car.
    for (int i = 0; i < 3; ++i) {
        const float x0 = 150.0f + i * 26.0f;
        c.Fill(Path().Polygon({{x0, 0}, {x0 + 14, 0}, {x0 - 66, kHeight}, {x0 - 80, kHeight}}),
               accent.WithAlpha(0.18f - i * 0.04f));
    }
    // Track surface.
    c.Fill(Path().Rect(0, 124, kWidth, 34),
           art::Linear({0, 124}, {0, kHeight}, {{0.0f, Hex(0x4A4C50)}, {1.0f, Hex(0x2A2B2E)}}));
    for (int k = 0; k < 12; ++k) {
        c.Fill(Path().Rect(k * 26.0f, 124, 13, 4), k % 2 ? Hex(0xD02020) : Hex(0xF0F0F0));
    }
    c.Grain(0.12f, 1.5f, team.id * 7 + 1);
    DrawRacingCar(c, 24, 138, 1.08f, body, accent);
    // The team's number only: its name can be changed in a career, and the team profile writes
    // its rating headings and stars down the left side of the picture.
    const std::string number = std::to_string(team.id);
    c.Fill(Path().Circle(252, 24, 17), accent);
    c.Fill(art::TextCentred(number, art::Face::Bold, 18, 252, 24), body);
    art::WritePng(c, path, true);
    return true;
}

} // namespace

bool DrawTeamPictures(const std::string &dataRoot) {
    for (const TeamInfo &team : Teams()) {
        const std::string path = dataRoot + "Media/Teams/Team_" + std::to_string(team.id) + ".png";
        if (!DrawTeam(team, path)) {
            return false;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

} // namespace career_data
