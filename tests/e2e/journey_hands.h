#pragma once
// A player's hands for a journey through the real program's screens: one action a frame, each
// stage waiting for what the game shows before it acts, and what the stages saw noted in order.
#include <functional>
#include <string>
#include <vector>

#include "platform/pixmap.h"
#include "startup_fixture.h"

class zel_TGadget;
class zel_TTable;
class zel_TTextField;

namespace kvtest {

class Hands {
public:
    using Stage = std::function<bool(Hands &)>; // true when the stage is done

    // Past this many frames the journey counts as stuck and the window is closed. An online
    // player waits on the other game's frames: on a busy machine that can take minutes, so the
    // cap (some four minutes at 60 frames a second) sits just under the online test's own wait.
    static constexpr int kFrameCap = 14000;

    explicit Hands(std::vector<Stage> stages) : stages_(std::move(stages)) {}

    void Frame();

    // Presses and lets go of a gadget's middle; its event reaches the handler a frame later.
    bool Click(const zel_TGadget *gadget);
    void ClickAt(int x, int y);
    // A row of a table clicked where it is drawn.
    bool ClickRow(const zel_TTable *table, int row);
    // The field's text replaced by typing: a click into it, End, every character taken back,
    // the new text typed and Enter. Returns true once done.
    bool TypeInto(zel_TTextField *field, const std::string &text);
    // The next frames drawn before the next stage acts.
    void Wait(int count) { wait_ = count; }
    // A key pressed and let go, and two frames drawn before the next stage.
    void Key(int key);

    int frames = 0;
    size_t stage = 0;
    std::vector<std::string> seen; // what the stages noted, in order
    std::string shotName;          // the name the next kept picture of the display is saved under

private:
    std::vector<Stage> stages_;
    int held_ = 0;
    int wait_ = 0;
    int typing_ = 0;
};

// On the start screen with no session open.
bool AtStart();

// Waits for a message box and answers it with the key, noting its text.
Hands::Stage Answer(int key);
// Waits for a message that only tells something and closes it with Enter, noting its text as
// "told: ..."; two frames drawn after.
Hands::Stage Told();

// The reference itself is kept, read when the stage runs (the gadget is bound by then).
template <typename Gadget> Hands::Stage ClickOn(Gadget *const &gadget) {
    return [&gadget](Hands &h) { return h.Click(gadget); };
}

Hands::Stage Note(std::function<std::string()> what);

// The window closed, which ends the front end and the program.
Hands::Stage Close();

// Through what a new career shows first (its options, which can only be confirmed, and its
// welcome) to the home screen; true once there.
bool ReachHome(Hands &h);

// On the options screen, the laps slider clicked beside its knob, a lap a click, until it shows
// the laps.
Hands::Stage SlideLapsTo(int laps);

// The screen showing with no message box over it, and a few frames drawn on it.
Hands::Stage WaitFor(const std::string &screen);

// Whole starts of the real program on the GL display, each worked by a pair of hands.
class JourneyTest : public DisplayStartupTest {
protected:
    void TearDown() override;
    // One start, from the launcher (Enter) to the window's close, with the hands acting once a
    // front-end frame and once a race frame; returns what the stages noted.
    std::vector<std::string> Play(std::vector<Hands::Stage> stages);

    // The game's own screenshot key pressed and its new file found in the user folder, noted as
    // "shot <name>" (and copied to the folder KORVANE_SHOTS names, when set, as <name>.png).
    Hands::Stage Shot(const std::string &name);

    // With this set, the screenshot key keeps the display in `pictures` (and, when KV_PICTURE_DIR
    // names a folder, saves it there under the hands' shotName) instead of the game's own file.
    bool keepPictures = false;
    std::vector<gfx::PixmapRef> pictures;

private:
    int shotStep_ = 0;
    std::vector<std::string> taken_;
};

} // namespace kvtest
