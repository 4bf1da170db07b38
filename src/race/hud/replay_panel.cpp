#include "race/hud/replay_panel.h"

#include <array>
#include <cstddef>
#include <string>

#include "car/car.h"
#include "career/driver.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "race/car_lookup.h"
#include "race/draw/draw_hooks.h"
#include "race/hud/race_panels.h"
#include "track/track.h"

namespace {

constexpr int kPanelGrey = 164;
constexpr int kCarPanelW = 240;
constexpr int kCarPanelH = 60;
constexpr int kKeyPanelW = 240;
// Tall enough for the save row, which practice and qualifying leave out.
constexpr int kKeyPanelH = 175;
constexpr int kTop = 15;
constexpr int kRowX = 20;
constexpr int kFirstRowY = 28;
constexpr int kRowStep = 16;

using hud::F;

// A row names its action, then the binding or fixed key the playback reads for it. The first
// five follow the player's controls, so they are looked up each frame.
struct KeyRow {
    const char *action;
    int control;        // a control of the player's bindings, or -1 for a fixed key
    const char *keyTag; // the fixed key's name
};

constexpr int kFixedKey = -1;
constexpr std::array<KeyRow, 10> kKeyRows = {{
    {"replay_SlowMo", CONTROL_KERS, nullptr},
    {"replay_Rewind", CONTROL_LEFT, nullptr},
    {"replay_Forward", CONTROL_RIGHT, nullptr},
    {"replay_CarAhead", CONTROL_ACCELERATE, nullptr},
    {"replay_CarBehind", CONTROL_BRAKE, nullptr},
    {"replay_NextLap", kFixedKey, "key_PageUp"},
    {"replay_PreviousLap", kFixedKey, "key_PageDown"},
    {"replay_ReplayStart", kFixedKey, "key_Home"},
    {"replay_ReplayEnd", kFixedKey, "key_End"},
    {"replay_Save", kFixedKey, "key_F1"},
}};
// Saving is offered only where the playback takes F1 for it: a race's replay.
constexpr std::size_t kRowsWithoutSave = kKeyRows.size() - 1;

std::string RowLabel(const KeyRow &row) {
    return row.control == kFixedKey ? GetLocaleText(row.keyTag) : GetButtonLabel(row.control);
}

void Text(TFontText *font, const std::string &text, int x, int y, int halign) {
    if (font) {
        font->Draw(text, F(x), F(y), halign, 1, 1.0f);
    }
}

} // namespace

int DrawReplayInfo() {
    const TCarRef car = SelectReplayCar();
    if (!car || !car->l_ReplayFrames || car->link_CurrentFrame < 0 ||
        static_cast<std::size_t>(car->link_CurrentFrame) >= car->l_ReplayFrames->size()) {
        return 0;
    }
    const TReplayFrame &frame = (*car->l_ReplayFrames)[static_cast<std::size_t>(car->link_CurrentFrame)];
    const float alpha = GetDrawHooks().panelAlpha();
    const int cx = screenW / 2;

    // The panel leaves white at the panel's alpha in force for the texts on it.
    DrawRacePanel(cx - kCarPanelW / 2, kTop, kCarPanelW, kCarPanelH, kPanelGrey, kPanelGrey, kPanelGrey, alpha);
    // The place and lap the car had at the replayed moment, not its standing now.
    Text(fnt_Medium.get(), car->mydriver ? car->mydriver->name : std::string(), cx, 32, 1);
    Text(fnt_Medium.get(), GetPositionString(frame.pos), cx - 50, 56, 1);
    Text(fnt_Medium.get(), GetLocaleText("Lap") + ": " + std::to_string(frame.lap), cx + 50, 56, 1);

    DrawRacePanel(10, kTop, kKeyPanelW, kKeyPanelH, kPanelGrey, kPanelGrey, kPanelGrey, alpha);
    const bool race = track && track->racestatus == CRACE_RUNNING;
    const std::size_t rows = race ? kKeyRows.size() : kRowsWithoutSave;
    for (std::size_t i = 0; i < rows; ++i) {
        const KeyRow &row = kKeyRows[i];
        Text(fnt_Small.get(), GetLocaleText(row.action) + ": " + RowLabel(row), kRowX,
             kFirstRowY + kRowStep * static_cast<int>(i), 0);
    }
    return 0;
}
