/*
 * Turns one step's mouse and keyboard state into edits of the track. EditorEditStep reads the two
 * buttons, takes the pointer and modifiers through EditorPointer and lets the track's editlevel
 * choose the operation. Levels 1 and 2 edit tiles, 3 objects, 4 waylines and 5 to 7 the three
 * point lists.
 */
#include "track/editor_input.h"

#include "config/display.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "track/tile_set.h"
#include "track/track.h"

EditPointer EditorPointer(float viewx, float viewy) {
    EditPointer pointer;
    pointer.x = input::MouseX();
    pointer.y = input::MouseY();
    pointer.viewx = viewx;
    pointer.viewy = viewy;
    pointer.shift = input::KeyDown(VKEY_LSHIFT);
    pointer.control = input::KeyDown(VKEY_LCONTROL);
    pointer.keyA = input::KeyDown(VKEY_A);
    pointer.hit = [](int button) { return input::MouseHit(button); };
    return pointer;
}

void EditorEditStep(TTrack &t, float viewx, float viewy) {
    const int level = t.editlevel;
    // Without the flush, presses made over the palette could still act on the track once the
    // pointer left the column.
    if (level >= 1 && level <= 3 && input::MouseX() >= screenW - 64) {
        input::FlushMouse();
        return;
    }
    // Asking clears the count, so each button is asked once and several presses in one step make
    // one edit.
    const bool left = input::MouseHit(1) > 0;
    const bool right = input::MouseHit(2) > 0;
    const EditPointer pointer = EditorPointer(viewx, viewy);
    switch (level) {
    case 1:
    case 2:
        // Turned first: a tile placed in the step of a right click already lies the new way.
        if (right) {
            // Quarter turns run 0, 90, 180, 270; the next sum, 360, wraps to 0.
            t.currentrot += 90;
            if (t.currentrot > 270)
                t.currentrot = 0;
        }
        if (left)
            t.PlaceTile(pointer);
        break;
    case 3:
        EditObjects(t, pointer, left, right);
        if (input::KeyDown(VKEY_LCONTROL) && input::KeyHit(VKEY_DELETE))
            t.l_objects.clear();
        break;
    case 4:
        if (left)
            t.PlaceWayline(pointer);
        if (right)
            t.DeleteWayline();
        if (input::KeyHit(VKEY_DELETE))
            t.l_waylines.clear();
        break;
    case 5:
    case 6:
    case 7: {
        // Must be a reference: the point methods compare the list's address with l_wallpoints.
        WayPointList &list = level == 5 ? t.l_waypoints : (level == 6 ? t.l_pitwaypoints : t.l_wallpoints);
        if (left)
            t.PlaceWayPoint(list, pointer);
        if (right)
            t.DeleteWayPoint(list);
        if (input::KeyHit(VKEY_DELETE))
            t.ClearWayPoints(list);
        break;
    }
    default:
        break;
    }
}
