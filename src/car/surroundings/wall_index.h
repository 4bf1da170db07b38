#pragma once
// The track's walls sorted into a coarse grid of the map, so that a car's short motion in a step
// is tested only against the wall segments near it instead of every segment of the track. The
// answer is the same as walking the whole list: the first crossing in list order.
#include <cstdint>
#include <vector>

#include "config/geometry.h"
#include "track/track.h"

class WallIndex {
public:
    // The first wall segment, in list order, that the motion (ax, ay) to (bx, by) crosses; false
    // when none. A segment runs from a point back to the one before it; a point with id 0 or
    // less starts a new wall. The index follows the track's wall list: it is built again when the
    // walls' version (TTrack::wallsVersion) moved on, or the list's length or storage did.
    bool FirstCrossing(const TTrack &track, float ax, float ay, float bx, float by, TInterceptPoint &crossing);
    // Builds the index again at the next call, whatever the version says.
    void Forget();

private:
    struct Segment {
        float px, py, qx, qy; // the point, then the one before it
    };
    void Sync(const TTrack &track);
    void Build(const TTrack &track);
    bool Test(size_t i, float ax, float ay, float bx, float by, float minx, float maxx, float miny, float maxy,
              TInterceptPoint &crossing) const;

    const TTrack *track_ = nullptr;
    const void *storage_ = nullptr;
    size_t count_ = 0;
    uint64_t version_ = 0;
    bool known_ = false;
    std::vector<Segment> segments_;
    // Cell c's segments are cells_[start_[c] .. start_[c + 1]), ascending.
    std::vector<uint32_t> start_;
    std::vector<uint32_t> cells_;
};

// The one index of the game's track walls.
WallIndex &TrackWallIndex();
