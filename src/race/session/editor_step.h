#pragma once
// The track editor inside the race loop: the step of CMODE_EDITOR, in which the mouse edits the
// chosen level, and the way from the editor menu back to editing.
class TTrack;

// One fixed step of editing: the pause key or Escape back to the editor menu, then the palette,
// then the click on the track by level. Returns 0.
int EditorStep(TTrack &track);

// From the editor menu back to editing with the tool of that level (1 base tiles to 7 walls),
// the palette on its first page and its first tile, the pointer shown. The same also when the
// tool is the one in hand.
void EditorChooseTool(int level);
// From the editor menu back to editing with the tool in hand.
void EditorBackToEditing();
// From the editor menu back to editing, with the click that chose it spent and the keys typed
// into the menu too: an "e" typed into a track name would otherwise start a test drive.
void BackToEditing(TTrack &track);
