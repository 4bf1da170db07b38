#pragma once
// What the track editor's operations read from the player: the pointer in screen pixels with the
// view it points into, the keys that change what a click does, and the mouse-button hits. The
// editor's input code fills it from the input layer and the race drawing's camera once per
// step; the operations themselves never ask the devices, so they run the same under a test that
// writes the values in.
#include <functional>

struct EditPointer {
    int x = 0;
    int y = 0;
    // The view's origin as the camera left it: the screen point where world (0, 0) is drawn.
    float viewx = 0.0f;
    float viewy = 0.0f;
    bool shift = false;   // left Shift held: the other way round, or a new wall
    bool control = false; // left Control held: delete or adjust instead of place
    bool keyA = false;    // A held: with Shift on the base level, fill the whole level
    // Presses of button 1 (left) or 2 (right) since it was last asked; asking clears them.
    // The palette asks only where a rule reads the button, so a click it does not take is
    // still there for the track. Empty: no hits.
    std::function<int(int button)> hit;

    int Hit(int button) const { return hit ? hit(button) : 0; }
};

class TTrack;

// The pointer's world position: the pointer plus the view's scroll offsets, truncated toward
// zero.
void EditorMouseWorld(const EditPointer &pointer, int &wx, int &wy);
// The same before the truncation.
float EditorWorldX(const EditPointer &pointer);
float EditorWorldY(const EditPointer &pointer);
// Cells covered by a tile of editor level 1 or 2 (picture size / tilesize, truncated; an id
// without a picture gives 1 x 1). Values below 1 are left for the caller to raise.
void TileFootprint(const TTrack &t, int editLevel, int tileId, int &w, int &h);
// Placed objects (editor level 3): a left click places the selected object on the snap grid
// (underneath the others with Shift) or, with Control, deletes the nearest one; a right click
// turns the placing angle by 15 degrees (back with Shift).
void EditObjects(TTrack &t, const EditPointer &pointer, bool left, bool right);
