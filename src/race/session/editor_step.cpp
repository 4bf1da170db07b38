#include "race/session/editor_step.h"

#include "config/control_codes.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "track/editor_input.h"
#include "track/editor_screen.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

// A pause control bound to the joystick has no key to test; Escape still leaves.
bool LeaveForMenuHit() {
    const int pause = OpControls[CONTROL_PAUSE];
    return (pause >= 0 && input::KeyHit(pause) != 0) || input::KeyHit(VKEY_ESCAPE) != 0;
}

} // namespace

int EditorStep(TTrack &t) {
    if (LeaveForMenuHit()) {
        t.mode = CMODE_EDITORMENU;
        input::HideMouse();
        // The click pending now belongs to neither the track nor the menu.
        input::FlushMouse();
        SetUpScreen_Editor();
    }
    // The palette takes its clicks before the track sees them.
    if (t.tileset)
        t.tileset->Update(t.editlevel, EditorPointer());
    EditorEditStep(t);
    return 0;
}

void EditorChooseTool(int level) {
    if (!track)
        return;
    track->editlevel = level;
    // The click that chose the tool must not edit the track as well.
    input::FlushMouse();
    TTileSet::selectedtile = 0;
    if (track->tileset)
        track->tileset->page = 0;
    track->mode = CMODE_EDITOR;
    input::ShowMouse();
}

void EditorBackToEditing() {
    if (!track)
        return;
    input::FlushMouse();
    track->mode = CMODE_EDITOR;
    input::ShowMouse();
}
