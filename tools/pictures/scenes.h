#pragma once
// Scenes drawn on a real display for people to look at: the picture tool saves them, and the
// display tests draw the same scenes and check their pixels. Each scene sets up what it needs
// when made and puts back the globals it changed when it goes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixmap.h"

class TTrack;

namespace scenes {

// Puts the draw state and the image defaults back to those of a freshly opened display.
void ResetDrawState(int width, int height);
// Opens (or resizes) the window and waits for the X server to resize its drawable, which it
// does in its own time; the draw state is that of a fresh display.
bool OpenSettledDisplay(int width, int height);
// The whole back buffer.
gfx::PixmapRef GrabScreen();

// Receives each picture of a scene with a file name for it (no folder, no extension).
using PictureSink = std::function<void(const std::string &name, const gfx::Pixmap &picture)>;

// The shipped skin with every reference bound, the casino's cards and sample rows in the tables.
class ShippedSkin {
public:
    ShippedSkin();
    ~ShippedSkin();
    ShippedSkin(const ShippedSkin &) = delete;
    ShippedSkin &operator=(const ShippedSkin &) = delete;

    // Resizes the display and lays the GUI out for it.
    static bool SetResolution(int width, int height);
    // Every screen of the game display over its background at the display's size, then the
    // home screen with its relationships panel and the message and help pop-ups; pictures are
    // named after the screen and the size ("screen_home_800x600").
    void DrawEveryScreen(const PictureSink &sink);

private:
    std::string savedAppLoc_;
};

// The sample skin in the test fixtures: one panel with a gadget of every kind.
class GadgetSheet {
public:
    GadgetSheet();
    ~GadgetSheet();
    GadgetSheet(const GadgetSheet &) = delete;
    GadgetSheet &operator=(const GadgetSheet &) = delete;

    static bool SetResolution(int width, int height);
    // The sheet over a black screen.
    static gfx::PixmapRef Draw();
};

// The built-in tracks drawn from their tiles, objects and lines: the racing line red, the pit
// lane blue, the walls white and the checkpoint lines yellow.
class TrackOverviews {
public:
    static constexpr int kBuiltInTracks = 21;
    static constexpr float kOverviewScale = 0.09f;
    static constexpr float kPitsScale = 0.25f;

    TrackOverviews();
    ~TrackOverviews();
    TrackOverviews(const TrackOverviews &) = delete;
    TrackOverviews &operator=(const TrackOverviews &) = delete;

    // Loads built-in track n; false when it is missing.
    bool Load(int n);
    const TTrack &Track() const { return *track_; }
    // The whole track at kOverviewScale from the top left corner; the grab is the track's size.
    gfx::PixmapRef DrawOverview();
    // The pit complex at kPitsScale, the middle point of the pit lane at the screen's centre.
    gfx::PixmapRef DrawPitsCloseUp();
    // Where a point of the track lands in the close-up.
    static void PitsCloseUpPosition(const TTrack &track, float x, float y, int &sx, int &sy);

private:
    std::unique_ptr<TTrack> track_;
    std::string savedAppLoc_;
    int savedScreenW_, savedScreenH_;
};

// The track editor on Track_0 (as the game's one track) with the track level's palette on its second page: the picked
// tile in slot kPickedSlot framed red, the pointer over slot kHoveredSlot framed yellow.
class EditorPalette {
public:
    static constexpr int kPickedTile = 9;
    static constexpr int kPage = 1;
    static constexpr int kPickedSlot = kPickedTile % 8;
    static constexpr int kHoveredSlot = 3;

    EditorPalette();
    ~EditorPalette();
    EditorPalette(const EditorPalette &) = delete;
    EditorPalette &operator=(const EditorPalette &) = delete;

    // False when the track or its fonts could not be loaded.
    bool Ready() const;
    gfx::PixmapRef Draw();

private:
    std::string savedAppLoc_;
    int savedScreenW_, savedScreenH_;
};

// A race on a built-in track with 24 cars running in pairs along its racing line, drawn through
// the game's own frame routine: the race view at each view option, the info panels, the editor.
class RaceView {
public:
    static constexpr int kTrack = 3;
    static constexpr int kCars = 24;

    RaceView();
    ~RaceView();
    RaceView(const RaceView &) = delete;
    RaceView &operator=(const RaceView &) = delete;

    // False when the track could not be loaded.
    bool Ready() const;
    // Moves every car one step along the line and the camera after the player's car.
    void Step();
    // Clears the screen and draws one frame, the cars at tween between their last two steps.
    void Frame(float tween);
    // The race view at the view option (1..6) around the player's car.
    gfx::PixmapRef DrawRace(int view);
    // The race view with every car's info panel and the driver order panel up.
    gfx::PixmapRef DrawInfoPanels();
    // The editor at the racing line's level, the pointer beside its first point.
    gfx::PixmapRef DrawEditor();
    // The player's race information in the fourth lap of ten, third place, with lap times, the
    // record the player holds and the forecast of clouds drifting towards rain.
    gfx::PixmapRef DrawRaceHud();
    // The pit-stop menu over the race, the tyre row selected, fuel added and worn tyres fitted.
    gfx::PixmapRef DrawPitMenu();
    // The field on its grid slots before the start, three of the five lights lit.
    gfx::PixmapRef DrawGrid();
    // The field put on its grid as DrawGrid shows it, for frames drawn with Frame (without
    // Step, the lights stay as they are); with the set-up menu open over it, as before a race.
    void EnterGrid(bool setUpMenu);
    // Back to the race running.
    void LeaveGrid();

private:
    void Place(float advance);
    std::vector<float> along_;
    int clock_ = 100000;
    bool ownTeams_ = false; // the scene made the empty team list
    std::string savedAppLoc_;
    int savedScreenW_, savedScreenH_;
    float savedOriginX_, savedOriginY_;
    std::function<void()> restoreDriverId_; // puts back the player's driver of outside the grid
};

} // namespace scenes
