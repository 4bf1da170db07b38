#pragma once
// The track editor's input: reads the pointer, the modifier keys and the clicks of one update
// step in CMODE_EDITOR from the input layer and hands them to the palette and the track's edit
// operations.
#include "track/edit_pointer.h"

class TTrack;

// The pointer into the view whose origin is (viewx, viewy), the held modifiers and the input
// layer's button hits, as the editor reads them.
EditPointer EditorPointer(float viewx, float viewy);
// After the palette took its clicks: edits the track at the current level with the clicks and
// keys of this step, the pointer in the view whose origin is (viewx, viewy). On levels 1 to 3
// the palette column (x >= screenW - 64) is left alone and its clicks discarded.
void EditorEditStep(TTrack &t, float viewx, float viewy);
