/*
 * Draws named sets of pictures and hands each finished picture to a sink, which decides what
 * becomes of it. A set's function opens the display where it needs one, builds a scene object,
 * asks it for pixmaps and passes them on with a name. The table at the end ties these functions to
 * the names a user may give, and Sets hands that table out. A function gives up with false at its
 * first failure, but pictures already passed to the sink stay delivered.
 */
#include "picture_sets.h"

#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/notify_window.h"

namespace pictures {

namespace {

// The smallest size the game offers and a common full HD desktop.
constexpr int kSizes[][2] = {{800, 600}, {1920, 1080}};

// The skin is loaded once and then resized, so both sizes show the same loaded skin.
bool DrawSkin(const scenes::PictureSink &sink) {
    if (!scenes::OpenSettledDisplay(800, 600)) {
        return false;
    }
    // Built only after the display is open, and destroyed on whichever return is taken.
    scenes::ShippedSkin skin;
    for (const auto &size : kSizes) {
        if (!scenes::ShippedSkin::SetResolution(size[0], size[1])) {
            return false;
        }
        skin.DrawEveryScreen(sink);
    }
    return true;
}

// Follows DrawSkin's pattern, but checks and names the one picture per size itself, for example
// gadgets_800x600.
bool DrawGadgets(const scenes::PictureSink &sink) {
    if (!scenes::OpenSettledDisplay(800, 600)) {
        return false;
    }
    scenes::GadgetSheet sheet;
    for (const auto &size : kSizes) {
        if (!scenes::GadgetSheet::SetResolution(size[0], size[1])) {
            return false;
        }
        // SetResolution must have succeeded first: Draw shows the GUI at whatever size was set
        // last.
        const gfx::PixmapRef picture = scenes::GadgetSheet::Draw();
        if (!picture) {
            return false;
        }
        sink("gadgets_" + std::to_string(size[0]) + "x" + std::to_string(size[1]), *picture);
    }
    return true;
}

// Two digits, so that a folder listing shows the tracks in order.
std::string TrackName(int n) {
    // Track 7 becomes track_07 and track 12 stays track_12.
    return std::string("track_") + (n < 10 ? "0" : "") + std::to_string(n);
}

bool DrawTracks(const scenes::PictureSink &sink) {
    if (!scenes::OpenSettledDisplay(800, 600)) {
        return false;
    }
    scenes::TrackOverviews tracks;
    // One TrackOverviews object loads the tracks in turn; a track that fails ends the set, so
    // later ones are not tried.
    for (int n = 0; n < scenes::TrackOverviews::kBuiltInTracks; ++n) {
        if (!tracks.Load(n)) {
            return false;
        }
        const gfx::PixmapRef overview = tracks.DrawOverview();
        const gfx::PixmapRef pits = tracks.DrawPitsCloseUp();
        if (!overview || !pits) {
            return false;
        }
        // Both pictures are known to exist here, so a track arrives as a pair, such as track_07
        // and track_07_pits, or not at all.
        sink(TrackName(n), *overview);
        sink(TrackName(n) + "_pits", *pits);
    }
    return true;
}

bool DrawPalette(const scenes::PictureSink &sink) {
    if (!scenes::OpenSettledDisplay(800, 600)) {
        return false;
    }
    scenes::EditorPalette palette;
    if (!palette.Ready()) {
        return false;
    }
    const gfx::PixmapRef picture = palette.Draw();
    if (!picture) {
        return false;
    }
    sink("editor_palette", *picture);
    return true;
}

bool DrawHud(const scenes::PictureSink &sink) {
    // Opens the display anew for each size and builds the view inside the loop, because RaceView
    // takes the screen size in its constructor.
    for (const auto &size : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        if (!scenes::OpenSettledDisplay(size.first, size.second)) {
            return false;
        }
        scenes::RaceView view;
        if (!view.Ready()) {
            return false;
        }
        const std::string suffix = "_" + std::to_string(size.first) + "x" + std::to_string(size.second);
        const gfx::PixmapRef race = view.DrawRaceHud();
        const gfx::PixmapRef panels = view.DrawInfoPanels();
        const gfx::PixmapRef pits = view.DrawPitMenu();
        // Last of the four, since the grid rearranges and stops the cars the other pictures show
        // running.
        const gfx::PixmapRef grid = view.DrawGrid();
        // Tested together before the first call to the sink, so a size is delivered complete or
        // not at all.
        if (!race || !panels || !pits || !grid) {
            return false;
        }
        sink("race_hud" + suffix, *race);
        sink("info_panels" + suffix, *panels);
        sink("pit_menu" + suffix, *pits);
        sink("grid" + suffix, *grid);
    }
    return true;
}

// The game's own message window with the longest notice a player meets: the settings that
// could not be saved, under a deep documents folder.
bool DrawNotify(const scenes::PictureSink &sink) {
    const gfx::PixmapRef picture = sys::PaintNotifyWindow(
        "Your settings could not be saved to /home/player/Documents/a/very/long/folder/name/that/cannot/fit/on/one/"
        "line/Korvane/Settings/Settings.ini (permission denied). They stay in force until the game closes.",
        false);
    if (!picture) {
        return false;
    }
    sink("notify_window", *picture);
    return true;
}

// The order here is the order of the usage text and of a run without set names. A name also
// becomes the set's folder and must be unique, since a lookup takes the first match.
const PictureSet kSets[] = {
    {"skin", "every screen of the shipped skin at 800x600 and 1920x1080", DrawSkin},
    {"startup", "the launcher and the loading screen of a first start", DrawStartup},
    {"tracks", "every built-in track from above and a close-up of its pits", DrawTracks},
    {"circuits", "the 21 built-in circuits side by side on one sheet", DrawCircuitSheet},
    {"pieces", "every road piece of every kerb scheme at 1:1 on its setting's ground", DrawPieces},
    {"palette", "the track editor's tile palette over Track_0", DrawPalette},
    {"hud",
     "the race information and forecast over a race, the info panels, the pit menu and the grid, at 800x600, "
     "1024x768 and 1920x1080",
     DrawHud},
    {"gadgets", "the sample skin's panel of every gadget kind at 800x600 and 1920x1080", DrawGadgets},
    {"notify", "the game's own message window with a long notice", DrawNotify},
};

} // namespace

// The span views a static array, so pointers into it stay good for the whole run.
std::span<const PictureSet> Sets() {
    return kSets;
}

} // namespace pictures
