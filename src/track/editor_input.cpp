#include "track/editor_input.h"

#include "config/display.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "track/tile_set.h"
#include "track/track.h"

namespace {

void EditObjects(TTrack &t, bool left, bool right) {
    int wx = 0;
    int wy = 0;
    EditorMouseWorld(wx, wy);
    if (left) {
        if (input::KeyDown(VKEY_LCONTROL)) {
            const int n = t.GetClosestOb(wx, wy);
            if (n > -1)
                t.l_objects.erase(t.l_objects.begin() + (n - 1));
        } else if (TTileSet::selectedtile > -1) {
            const int step = t.obgrid > 0 ? t.obgrid : 1;
            auto o = std::make_shared<TTileData>();
            o->id = TTileSet::selectedtile;
            o->rotation = t.currentrot;
            o->parentx = (wx / step) * step;
            o->parenty = (wy / step) * step;
            // Shift puts the object underneath the others: it is drawn first.
            if (input::KeyDown(VKEY_LSHIFT))
                t.l_objects.insert(t.l_objects.begin(), std::move(o));
            else
                t.l_objects.push_back(std::move(o));
        }
    }
    if (right) {
        if (input::KeyDown(VKEY_LSHIFT)) {
            t.currentrot -= 15;
            if (t.currentrot < 0)
                t.currentrot = 360;
        } else {
            t.currentrot += 15;
            if (t.currentrot > 360)
                t.currentrot = 0;
        }
    }
    if (input::KeyDown(VKEY_LCONTROL) && input::KeyHit(VKEY_DELETE))
        t.l_objects.clear();
}

} // namespace

void EditorEditStep(TTrack &t) {
    const int level = t.editlevel;
    if (level >= 1 && level <= 3 && input::MouseX() >= screenW - 64) {
        input::FlushMouse();
        return;
    }
    const bool left = input::MouseHit(1) > 0;
    const bool right = input::MouseHit(2) > 0;
    switch (level) {
    case 1:
    case 2:
        if (left)
            t.PlaceTile();
        if (right) {
            t.currentrot += 90;
            if (t.currentrot > 270)
                t.currentrot = 0;
        }
        break;
    case 3:
        EditObjects(t, left, right);
        break;
    case 4:
        if (left)
            t.PlaceWayline();
        if (right)
            t.DeleteWayline();
        if (input::KeyHit(VKEY_DELETE))
            t.l_waylines.clear();
        break;
    case 5:
    case 6:
    case 7: {
        WayPointList &list = level == 5 ? t.l_waypoints : (level == 6 ? t.l_pitwaypoints : t.l_wallpoints);
        if (left)
            t.PlaceWayPoint(list);
        if (right)
            t.DeleteWayPoint(list);
        if (input::KeyHit(VKEY_DELETE))
            list.clear();
        break;
    }
    default:
        break;
    }
}
