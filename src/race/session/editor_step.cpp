#include "race/session/editor_step.h"

#include <array>

#include "config/control_codes.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "track/editor_gadgets.h"
#include "track/editor_input.h"
#include "track/editor_screen.h"
#include "track/tile_set.h"
#include "track/track.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/text_field.h"

namespace {

// A pause control bound to the joystick has no key to test; Escape still leaves.
bool LeaveForMenuHit() {
    const int pause = OpControls[CONTROL_PAUSE];
    return (pause >= 0 && input::KeyHit(pause) != 0) || input::KeyHit(VKEY_ESCAPE) != 0;
}

} // namespace

void BackToEditing(TTrack &t) {
    input::FlushMouse();
    input::FlushKeys();
    if (txt_Editor_TrackName && txt_Editor_TrackName->gMode == zel_TTextField::INPUT_MODE)
        txt_Editor_TrackName->Deactivate();
    t.mode = CMODE_EDITOR;
    input::ShowMouse();
}

namespace {

void EditLevel(int level) {
    track->editlevel = level;
    TTileSet::selectedtile = 0;
    if (track->tileset)
        track->tileset->page = 0;
    BackToEditing(*track);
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

bool EditorMenuEvent(int eventId, zel_TGadget *source, bool &ended) {
    ended = false;
    if (!source || !track)
        return false;
    if (eventId == EVENT_GADGETACTION && (source == txt_Editor_TrackMap || source == chk_Editor_TrackMap)) {
        EditorMap();
        return true;
    }
    if (eventId != EVENT_GADGETSELECT)
        return false;
    // In the order of the edit levels, 1 to 7.
    const std::array<zel_TGadget *, 7> levels = {btn_Editor_ControlsBase,       btn_Editor_ControlsTrack,
                                                 btn_Editor_ControlsObjects,    btn_Editor_ControlsCheckPoints,
                                                 btn_Editor_ControlsRacingLine, btn_Editor_ControlsPitLane,
                                                 btn_Editor_ControlsWalls};
    for (size_t i = 0; i < levels.size(); ++i)
        if (source == levels[i]) {
            EditLevel(static_cast<int>(i) + 1);
            return true;
        }
    if (source == btn_Editor_Continue) {
        BackToEditing(*track);
    } else if (source == btn_Editor_LoadTrack) {
        EditorLoadTrack();
    } else if (source == btn_Editor_DeleteTrack) {
        EditorDeleteTrack();
    } else if (source == btn_Editor_SaveTrack) {
        EditorSaveTrack();
    } else if (source == btn_Editor_Exit) {
        ended = EditorExit() == 1;
    } else {
        return false;
    }
    return true;
}
