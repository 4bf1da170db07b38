/*
 * Edits the track's way-points, wall points and waylines and finds the ones nearest to a position.
 * New points go to the end of their list and deletion takes from the end, while Control moves the
 * nearest one instead. Adding or removing points calls WayPointsEdited, and a change to the wall
 * list also calls WallsEdited. A wayline gets its two ends from two clicks.
 */
#include <limits>

#include "config/geometry.h"
#include "track/edit_pointer.h"
#include "track/track.h"

namespace {

// Starting bound of the searches: a point this far away or farther is never chosen.
constexpr float kSearchStart = 100000000.0f;

float Dist(float x1, float y1, int x2, int y2) {
    return GetDistance(x1, y1, static_cast<float>(x2), static_cast<float>(y2));
}

} // namespace

int TTrack::PlaceWayPoint(WayPointList &list, const EditPointer &pointer) {
    int wx = 0;
    int wy = 0;
    EditorMouseWorld(pointer, wx, wy);
    if (pointer.control) {
        // The search uses the position before truncation, while the point stores whole units. An
        // empty list gives null and nothing moves.
        if (TWayPointRef p = GetNearestWaypoint(EditorWorldX(pointer), EditorWorldY(pointer), list)) {
            p->x = wx;
            p->y = wy;
        }
    } else {
        // Shift gives the point id 0; otherwise the id is the new count, so after three points the
        // next gets 4.
        const int newId = pointer.shift ? 0 : static_cast<int>(list.size()) + 1;
        list.push_back(TWayPoint::Create(newId, wx, wy));
        WayPointsEdited();
    }
    // Compared by address, so the caller must pass the member list itself; a copy with equal
    // points would not count as the walls.
    if (&list == &l_wallpoints)
        WallsEdited();
    return 0;
}

int TTrack::DeleteWayPoint(WayPointList &list) {
    if (!list.empty())
        list.pop_back();
    PointsCameOrWent(list);
    return 0;
}

void TTrack::ClearWayPoints(WayPointList &list) {
    list.clear();
    PointsCameOrWent(list);
}

void TTrack::PointsCameOrWent(const WayPointList &list) {
    WayPointsEdited();
    if (&list == &l_wallpoints)
        WallsEdited();
}

TWayPointRef TTrack::GetNearestWaypoint(float px, float py, const WayPointList &list) const {
    // The race order searches every car's nearest point in every step. The distance never falls
    // while its square grows, so a point whose square is no smaller than the best one's cannot
    // win, and only the others pay for the root; the answer is the same point as a full search.
    const TWayPointRef *best = nullptr;
    float bestDistance = kSearchStart;
    double bestSquare = std::numeric_limits<double>::infinity();
    for (const TWayPointRef &p : list) {
        const double dx = double(px) - double(static_cast<float>(p->x));
        const double dy = double(py) - double(static_cast<float>(p->y));
        const double square = dx * dx + dy * dy;
        // With a best square of 25, a point at 36 is skipped and one at 16 goes on to the root. On
        // equal distances the earlier point stays, and the negated test also drops a NaN.
        if (!(square < bestSquare))
            continue;
        const float d = Dist(px, py, p->x, p->y);
        if (d < bestDistance) {
            bestDistance = d;
            bestSquare = square;
            best = &p;
        }
    }
    return best ? *best : nullptr;
}

// Both ends of each line compete. If none is chosen, as with no lines, outx and outy keep the
// caller's values.
int TTrack::GetNearestWayLineXY(float px, float py, int &outx, int &outy) const {
    float bestDistance = kSearchStart;
    for (const TWayLineRef &l : l_waylines) {
        float d = Dist(px, py, l->x1, l->y1);
        if (d < bestDistance) {
            bestDistance = d;
            outx = l->x1;
            outy = l->y1;
        }
        d = Dist(px, py, l->x2, l->y2);
        if (d < bestDistance) {
            bestDistance = d;
            outx = l->x2;
            outy = l->y2;
        }
    }
    return 0;
}

// Works in two passes: the first remembers the nearest end by line id and end number, the second
// moves that end on each line carrying the id. With no lines, end stays 0 and nothing moves.
int TTrack::MoveNearestWayLineXY(float px, float py) {
    float bestDistance = kSearchStart;
    int bestId = 0;
    int end = 0;
    for (const TWayLineRef &l : l_waylines) {
        float d = Dist(px, py, l->x1, l->y1);
        if (d < bestDistance) {
            bestDistance = d;
            bestId = l->id;
            end = 1;
        }
        d = Dist(px, py, l->x2, l->y2);
        if (d < bestDistance) {
            bestDistance = d;
            bestId = l->id;
            end = 2;
        }
    }
    for (const TWayLineRef &l : l_waylines) {
        if (l->id != bestId)
            continue;
        if (end == 1) {
            l->x1 = static_cast<int>(px);
            l->y1 = static_cast<int>(py);
        } else if (end == 2) {
            l->x2 = static_cast<int>(px);
            l->y2 = static_cast<int>(py);
        }
    }
    return 0;
}

int TTrack::PlaceWayline(const EditPointer &pointer) {
    if (pointer.control) {
        MoveNearestWayLineXY(EditorWorldX(pointer), EditorWorldY(pointer));
        return 0;
    }
    int wx = 0;
    int wy = 0;
    EditorMouseWorld(pointer, wx, wy);
    if (l_waylines.empty()) {
        l_waylines.push_back(TWayLine::Create(1, wx, wy));
        return 0;
    }
    TWayLine &last = *l_waylines.back();
    // An x2 below 0 marks a line still waiting for its second end, which this click supplies.
    // Otherwise a new line starts; after two finished lines it gets id 3.
    if (last.x2 > -1) {
        l_waylines.push_back(TWayLine::Create(static_cast<int>(l_waylines.size()) + 1, wx, wy));
    } else {
        last.x2 = wx;
        last.y2 = wy;
    }
    return 0;
}

int TTrack::DeleteWayline() {
    if (!l_waylines.empty())
        l_waylines.pop_back();
    return 0;
}
