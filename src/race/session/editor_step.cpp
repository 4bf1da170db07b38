#include "race/session/editor_step.h"

#include "config/control_codes.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "race/draw/camera.h"
#include "track/editor_gadgets.h"
#include "track/editor_input.h"
#include "track/editor_screen.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "zel/gadgets/text_field.h"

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
    // The palette takes its clicks before the track sees them; the track's pointer points into
    // the camera's view.
    if (t.tileset)
        t.tileset->Update(t.editlevel, EditorPointer(originx, originy));
    EditorEditStep(t, originx, originy);
    return 0;
}

void BackToEditing(TTrack &t) {
    input::FlushMouse();
    input::FlushKeys();
    if (txt_Editor_TrackName && txt_Editor_TrackName->gMode == zel_TTextField::INPUT_MODE)
        txt_Editor_TrackName->Deactivate();
    t.mode = CMODE_EDITOR;
    input::ShowMouse();
}

void EditorChooseTool(int level) {
    if (!track)
        return;
    track->editlevel = level;
    TTileSet::selectedtile = 0;
    if (track->tileset)
        track->tileset->page = 0;
    BackToEditing(*track);
}

void EditorBackToEditing() {
    if (track)
        BackToEditing(*track);
}
