#pragma once
// The blackjack table's animated result banners: a picture whose six drawing values (x, y,
// rotation, horizontal and vertical scale, alpha) spring toward six goal values each frame.
#include <array>
#include <memory>
#include <string>

#include "platform/graphics.h"

class TButton {
public:
    using Values = std::array<float, 6>;
    Values Pos{0, 0, 0, 0, 0, 1};
    Values Goal{0, 0, 0, 1, 1, 1};
    Values Speed{};
    Values GlowPos{};
    Values GlowGoal{0, 0, 0, 1, 1, 0};
    Values GlowSpeed{};
    gfx::ImageRef Image;
    gfx::ImageRef GlowImage;
    std::string name;

    static float Lag;

    static std::unique_ptr<TButton> Create(const std::string &name, const gfx::ImageRef &image,
                                           const gfx::ImageRef &glow);
    void Update();
    // Draws nothing for a missing picture.
    void Draw() const;
};

extern gfx::ImageRef BustImg, BlackjackImg, WinImg, LoseImg, TieImg;
extern std::unique_ptr<TButton> Bust, Blackjack, Win, Lose, Tie;
