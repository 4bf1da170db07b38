/*
 * Paints what lies behind the current front-end screen, chosen by the screen's name. The slot
 * machine screen has a path of its own; every other name goes through a picture table with a
 * default, and some then get more drawn on top. The casino games' Main is called from here too, so
 * this drawing call also runs their play.
 */
#include "frontend/front_background.h"

#include <array>
#include <string_view>

#include "career/season/hub_gadgets.h"
#include "casino/blackjack_game.h"
#include "casino/casino_screens.h"
#include "casino/roulette.h"
#include "casino/slot_machine.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "frontend/front_gadgets.h"
#include "platform/graphics.h"
#include "zel/gui.h"

namespace {

// Points at the image global instead of copying its handle: the table is built once, on first use,
// and a picture loaded or replaced later is still found.
struct ScreenPicture {
    std::string_view screen;
    const gfx::ImageRef *picture;
};

void DrawOverDisplay(const gfx::ImageRef &picture) {
    DrawCovering(picture, gfx::DisplayWidth(), gfx::DisplayHeight());
}

void DrawSlotMachine() {
    const float x = static_cast<float>(gOffSetX);
    const float y = static_cast<float>(gOffSetY);
    if (gameSlotMachine && gameSlotMachine->minislots != 0) {
        // The mini machine stands over a picture of the screen it was opened from.
        DrawOverDisplay(gameSlotMachine->background);
        // Centred across the 800-wide layout: 225 + 350 + 225 = 800.
        gfx::DrawImageRect(imgBg_SlotMachineMini, x + 225.0f, y + 168.0f, 350.0f, 260.0f);
        return;
    }
    // The 800 by 600 picture may not fill the display, so the rest is painted blue first. The
    // colour must go back to white before the picture is drawn.
    gfx::SetColour(130, 130, 255);
    gfx::DrawRect(0.0f, 0.0f, static_cast<float>(gfx::DisplayWidth()), static_cast<float>(gfx::DisplayHeight()));
    ResetDrawing(255, 255, 255, 1.0f);
    gfx::DrawImageRect(imgBg_SlotMachine, x, y, 800.0f, 600.0f);
}

} // namespace

gfx::ImageRef FrontEndBackgroundFor(const std::string &screen) {
    static const std::array<ScreenPicture, 8> kPictures = {{
        {"screen_casino", &imgBg_Casino},
        {"screen_blackjack", &imgBg_FeltBlue},
        {"screen_roulette", &imgBg_Felt},
        {"screen_home", &img_Bg_Home},
        {"screen_finances", &img_Bg_Finances},
        {"screen_leaderboards", &img_Bg_Tracks},
        {"screen_team", &img_Bg_Teams},
        {"screen_news", &img_Bg},
    }};
    for (const ScreenPicture &entry : kPictures) {
        if (entry.screen == screen) {
            return *entry.picture;
        }
    }
    // A screen name without a row, an empty one included, gets the default picture.
    return img_Bg;
}

int DrawFrontEndBackground() {
    const std::string &screen = zel_ScreenName();
    if (screen == "screen_slots") {
        DrawSlotMachine();
        if (gameSlotMachine)
            gameSlotMachine->Main();
        return 0;
    }
    DrawOverDisplay(FrontEndBackgroundFor(screen));
    // The casino's tables play one frame over their felt, under the GUI.
    if (screen == "screen_blackjack" && gameBlackJack)
        gameBlackJack->Main();
    if (screen == "screen_roulette" && gameRoulette)
        gameRoulette->Main();
    if (screen == "screen_news") {
        // Placed from the middle of the screen: at 1024 by 768 the corner falls at 512 - 390 = 122
        // and 384 - 230 = 154.
        gfx::DrawImage(img_Bg_News, static_cast<float>(screenW / 2 - 390), static_cast<float>(screenH / 2 - 230));
    }
    return 0;
}
