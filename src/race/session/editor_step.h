#pragma once
// The track editor inside the race loop: the step of CMODE_EDITOR, in which the mouse edits the
// chosen level, and the editor menu's buttons, which choose the level, load, save and delete
// tracks and leave the editor.
class TTrack;
class zel_TGadget;

// One fixed step of editing: the pause key or Escape back to the editor menu, then the palette,
// then the click on the track by level. Returns 0.
int EditorStep(TTrack &track);

// A GUI event of the editor menu, handled; false for any other event, which is left alone.
// ended: the event ended the editor's session (the exit, confirmed).
bool EditorMenuEvent(int eventId, zel_TGadget *source, bool &ended);

// From the editor menu back to editing, with the click that chose it spent and the keys typed
// into the menu too: an "e" typed into a track name would otherwise start a test drive.
void BackToEditing(TTrack &track);
