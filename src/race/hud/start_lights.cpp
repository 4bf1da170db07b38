/*
 * Draws the start gantry and the player's controls box, and decides in which frame the race
 * begins. While the cars wait on the grid, each frame anchors the countdown in the track's
 * gridstarttime, draws the lights whose time has passed and hands over to StartRace once the last
 * delay is over. Afterwards the bare gantry is drawn for as long as lightsalpha stays above zero.
 * The count of sounded lights and the cached box texts outlive a frame, and ResetStartLights
 * clears both.
 */
#include "race/hud/start_lights.h"

#include <array>
#include <string>

#include "car/car.h"
#include "config/control_codes.h"
#include "config/display.h"
#include "config/drawing_helpers.h"
#include "config/font_text.h"
#include "locale/locale.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/hud/pit_panel.h"
#include "race/hud/race_panels.h"
#include "track/track.h"

int lightsounds = 0;

namespace {

constexpr int kGantryWidth = 240;
constexpr int kLightCount = 5;
// The light number is added on top of this, so light 1 comes on after 2000 + 1 * 1000 = 3000 ms
// and light 5 after 7000 ms.
constexpr int kFirstLightMs = 2000;
constexpr int kLightStepMs = 1000;
constexpr int kLightsOutMs = 10000;
constexpr int kDebugStartKey = 49; // the 1 key
// A joined client anchors its sequence this far back, to make up for the host's message.
constexpr int kClientLeadMs = 300;
constexpr int kHostStatusRace = 5;
constexpr int kClientStatusReady = 4;

int GantryX() {
    return screenW / 2 - kGantryWidth / 2;
}

int GantryY() {
    return screenH / 2 - 250;
}

// Outside net statuses 1 to 4 the anchor is set once and then kept, so the countdown runs. Within
// them it moves along with the clock in every frame: the elapsed time stays at 0 for a host and
// 300 ms for a client, short of the 3000 ms of the first light. When the status leaves that range,
// the last anchor stands and the countdown goes on from it.
void AnchorSequence(TTrack &track, const StartLightsLinks &links) {
    const bool waitingForRaceStatus = links.netstatus >= 1 && links.netstatus <= 4;
    if (!waitingForRaceStatus) {
        if (track.gridstarttime == 0) {
            track.gridstarttime = links.gameClock;
        }
        return;
    }
    // An anchor of 0 marks the first frame of the wait; the assignment below ends that, which
    // keeps the status from being sent again in every frame.
    if (track.gridstarttime == 0 && links.sendNetStatus) {
        links.sendNetStatus(links.hosting != 0 ? kHostStatusRace : kClientStatusReady);
    }
    // Until the host's race status arrives a client keeps its lights dark.
    track.gridstarttime = links.hosting != 0 ? links.gameClock : links.gameClock - kClientLeadMs;
}

void DrawGridFrame(TTrack &track, const StartLightsLinks &links) {
    track.lightsalpha = 1.0f;
    gfx::SetAlpha(1.0f);
    gfx::SetScale(1.0f, 1.0f);
    AnchorSequence(track, links);
    const float x = static_cast<float>(GantryX());
    const float y = static_cast<float>(GantryY());
    if (imgLights) {
        gfx::DrawImage(imgLights, x, y, 0);
    }
    for (int n = 1; n <= kLightCount; ++n) {
        if (links.gameClock > track.gridstarttime + kFirstLightMs + n * kLightStepMs) {
            if (imgLights) {
                gfx::DrawImage(imgLights, x, y, n);
            }
            // The counter lets each light sound once although it is redrawn every frame. After a
            // long frame that passes two lights, both sound in that same frame. It also counts up
            // when no sound is linked.
            if (lightsounds < n) {
                if (links.playLightsSound) {
                    links.playLightsSound();
                }
                ++lightsounds;
            }
        }
    }
    // The track's rnd_racestart is added to the 10 seconds: with 800 there, the lights go out once
    // more than 10800 ms have passed.
    bool lightsOut = links.gameClock > track.gridstarttime + kLightsOutMs + track.rnd_racestart;
    if (!lightsOut && links.debugMode != 0) {
        lightsOut = input::KeyHit(kDebugStartKey) != 0;
    }
    if (lightsOut) {
        StartRace(track, links);
    }
    DrawGridControls(links.panelAlpha);
}

} // namespace

void StartRace(TTrack &track, const StartLightsLinks &links) {
    lightsounds = 0;
    // The pedal is read as the lights go out: a car already on the throttle starts worse.
    StartRace(track, links, ButtonDown(CONTROL_ACCELERATE) != 0);
}

void DrawStartLights(TTrack &track, const StartLightsLinks &links) {
    if (track.racestatus == CRACE_GRID) {
        DrawGridFrame(track, links);
    } else if (track.racestatus == CRACE_RUNNING && track.lightsalpha > 0.0f) {
        gfx::SetAlpha(track.lightsalpha);
        if (imgLights) {
            gfx::DrawImage(imgLights, static_cast<float>(GantryX()), static_cast<float>(GantryY()), 0);
        }
    }
}

int DrawTrackInfo(TTrack &track, const StartLightsLinks &links) {
    if (!TCar::list || TCar::list->empty()) {
        return 0;
    }
    if (track.mode == CMODE_DRIVING) {
        DrawStartLights(track, links);
    } else if (track.mode == CMODE_PITSTOP) {
        DrawPitPanel();
    }
    return 0;
}

namespace {

struct Line {
    int y;
    const char *key;
    int control;
};
constexpr std::array<Line, 7> kLines = {{{47, "Accelerate", CONTROL_ACCELERATE},
                                         {63, "Brake", CONTROL_BRAKE},
                                         {79, "Left", CONTROL_LEFT},
                                         {95, "Right", CONTROL_RIGHT},
                                         {111, "Boost", CONTROL_KERS},
                                         {127, "Info", CONTROL_INFO},
                                         {143, "Pause", CONTROL_PAUSE}}};

// The box's texts, made again only when the bindings or the language change: the grid draws the
// box every frame for ten seconds, and putting its texts together each time allocated.
struct ControlTexts {
    // Tells texts never made from texts made for bindings of all zeros and an empty locale name,
    // which would otherwise compare equal.
    bool made = false;
    std::array<int, 7> controls{};
    std::string locale;
    std::string title;
    std::array<std::string, kLines.size()> lines;
};

ControlTexts controlTexts;

// Compares the bindings and locale by value with those the texts were made from. The reference
// points at the shared cache, so a later rebuild or reset changes what it shows.
const ControlTexts &CurrentControlTexts() {
    ControlTexts &t = controlTexts;
    if (t.made && t.controls == OpControls && t.locale == TLocale::GetCurrentLocale()) {
        return t;
    }
    t.made = true;
    t.controls = OpControls;
    t.locale = TLocale::GetCurrentLocale();
    t.title = GetLocaleText("Controls", "");
    for (size_t i = 0; i < kLines.size(); ++i) {
        t.lines[i] = GetLocaleText(kLines[i].key, "") + ": " + GetButtonLabel(kLines[i].control);
    }
    return t;
}

} // namespace

int DrawGridControls(float panelAlpha) {
    DrawRacePanel(10, 15, 220, 147, 164, 164, 164, panelAlpha);
    // Without the small font the panel is still drawn, only empty.
    if (!fnt_Small) {
        return 0;
    }
    const ControlTexts &texts = CurrentControlTexts();
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetColour(255, 255, 0);
    fnt_Small->Draw(texts.title, 120.0f, 28.0f, 1, 1, 1.0f);
    gfx::SetColour(255, 255, 255);
    for (size_t i = 0; i < kLines.size(); ++i) {
        fnt_Small->Draw(texts.lines[i], 21.0f, static_cast<float>(kLines[i].y), 0, 1, 1.0f);
    }
    return 0;
}

void ResetStartLights() {
    lightsounds = 0;
    controlTexts = ControlTexts{};
}
