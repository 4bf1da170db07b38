/*
 * Moves and paints the result banners. Each frame Update carries the picture and its glow toward
 * their own goals, and Draw then paints the glow over the picture. Callers steer a banner by
 * changing its goals, so it fades or moves over the following frames.
 */
#include "casino/banner.h"

float TButton::Lag = 8.0f;

gfx::ImageRef BustImg, BlackjackImg, WinImg, LoseImg, TieImg;
std::unique_ptr<TButton> Bust, Blackjack, Win, Lose, Tie;

namespace {

void Spring(TButton::Values &pos, const TButton::Values &goal, TButton::Values &speed) {
    for (size_t i = 0; i < pos.size(); ++i) {
        // At Lag 8 the factor is 1/32: a gap of 1 adds 0.03125 to the speed, while a quarter of
        // the old speed is lost.
        speed[i] += ((goal[i] - pos[i]) - speed[i] * TButton::Lag) * 2.0f / (TButton::Lag * TButton::Lag);
        pos[i] += speed[i];
    }
}

void DrawLayer(const gfx::ImageRef &image, const TButton::Values &v, int halfW, int halfH) {
    if (!image) {
        return;
    }
    gfx::SetRotation(v[2]);
    gfx::SetScale(v[3], v[4]);
    gfx::SetAlpha(v[5]);
    gfx::DrawImage(image, v[0] - static_cast<float>(halfW), v[1] - static_cast<float>(halfH));
}

} // namespace

std::unique_ptr<TButton> TButton::Create(const std::string &name, const gfx::ImageRef &image,
                                         const gfx::ImageRef &glow) {
    auto banner = std::make_unique<TButton>();
    banner->name = name;
    banner->Image = image;
    banner->GlowImage = glow;
    return banner;
}

void TButton::Update() {
    Spring(Pos, Goal, Speed);
    Spring(GlowPos, GlowGoal, GlowSpeed);
}

void TButton::Draw() const {
    if (!Image) {
        return;
    }
    const int halfW = gfx::ImageWidth(Image) / 2;
    const int halfH = gfx::ImageHeight(Image) / 2;
    DrawLayer(Image, Pos, halfW, halfH);
    DrawLayer(GlowImage, GlowPos, halfW, halfH);
    // Rotation, scale and alpha stay set in the graphics layer, so later drawing would inherit
    // them.
    gfx::SetRotation(0);
    gfx::SetScale(1, 1);
    gfx::SetAlpha(1);
}
