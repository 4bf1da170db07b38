/*
 * Creates and clears the track and finds racing line and pit lane points by id. Those searches use
 * an index built on first use and built again when the edit count, the list's size or its memory
 * address differs. Walls carry a version number instead, drawn from one counter for all tracks.
 * Creating a track also replaces the static weather, which every track object shares.
 */
#include "track/track.h"

#include <algorithm>

#include "track/tile_set.h"
#include "track/track_hooks.h"

std::unique_ptr<TTrack> track;
std::shared_ptr<TWeather> TTrack::weather;

std::shared_ptr<TWayPoint> TWayPoint::Create(int id, int x, int y) {
    auto p = std::make_shared<TWayPoint>();
    p->id = id;
    p->x = x;
    p->y = y;
    return p;
}

std::shared_ptr<TWayLine> TWayLine::Create(int id, int x1, int y1) {
    auto l = std::make_shared<TWayLine>();
    l->id = id;
    l->x1 = x1;
    l->y1 = y1;
    return l;
}

TTrack::TTrack() {
    WallsEdited();
}
TTrack::~TTrack() = default;

std::unique_ptr<TTrack> TTrack::Create() {
    return CreateWithTileSet(TTileSet::Create());
}

std::unique_ptr<TTrack> TTrack::CreateWithTileSet(std::unique_ptr<TTileSet> tiles) {
    auto t = std::make_unique<TTrack>();
    t->tileset = std::move(tiles);
    t->ClearTrack();
    t->totallaps = 10;
    weather = GetTrackHooks().createWeather();
    return t;
}

void TTrack::ClearTrack() {
    for (auto &level : tile_level)
        for (auto &column : level)
            for (TTileData &cell : column)
                cell = TTileData{};
    l_objects.clear();
    l_waylines.clear();
    l_waypoints.clear();
    l_pitwaypoints.clear();
    l_wallpoints.clear();
    // Emptying a vector can keep its memory, so a refill to the old size could look unchanged
    // without this count.
    WayPointsEdited();
    WallsEdited();
}

void TTrack::WallsEdited() {
    static uint64_t edits = 0;
    wallsVersion = ++edits;
}

void TTrack::WayPointIndex::Build(const WayPointList &list, unsigned editCount) {
    data = list.data();
    size = list.size();
    edits = editCount;
    built = true;
    counting = true;
    highest.resize(size);
    points.resize(size);
    ids.resize(size);
    int most = 0;
    for (size_t i = 0; i < size; ++i) {
        const int id = list[i]->id;
        most = i == 0 ? id : std::max(most, id);
        // The running maximum stays sorted even when the ids do not: ids 1, 5, 3 give 1, 5, 5, and
        // a search for 3 stops at place 1, the point with id 5, as a walk would.
        highest[i] = most;
        points[i] = list[i].get();
        ids[i] = id;
        counting = counting && id == static_cast<int>(i) + 1;
    }
}

size_t TTrack::WayPointIndex::Find(int n) const {
    // With three points, n = 4 gives place 3, the list's size, which GetWayPoint wraps to 0.
    if (counting)
        return n <= 1 ? 0 : std::min(static_cast<size_t>(n - 1), size);
    return static_cast<size_t>(std::lower_bound(highest.begin(), highest.end(), n) - highest.begin());
}

// Past the last point comes the first again.
TWayPointRef TTrack::GetWayPoint(int n, const WayPointList &list) const {
    // Lists are told apart by address, so a copy of the racing line is walked.
    WayPointIndex *index = &list == &l_waypoints ? &racingindex_ : (&list == &l_pitwaypoints ? &pitindex_ : nullptr);
    if (!index) {
        for (const TWayPointRef &p : list)
            if (p->id >= n)
                return p;
        return list.empty() ? nullptr : list.front();
    }
    if (list.empty())
        return nullptr;
    if (!index->built || index->data != list.data() || index->size != list.size() || index->edits != waypointedits_)
        index->Build(list, waypointedits_);
    size_t at = index->Find(n);
    if (at == list.size())
        at = 0;
    // Catches a point swapped or renumbered by hand, but only at the place found; the search then
    // repeats because the answer may have moved.
    if (list[at].get() != index->points[at] || list[at]->id != index->ids[at]) {
        index->Build(list, waypointedits_);
        at = index->Find(n);
        if (at == list.size())
            at = 0;
    }
    return list[at];
}

// Wraps around like GetWayPoint but walks the list each time, so edits to l_waylines need no
// notice.
TWayLineRef TTrack::GetWayLine(int n) const {
    for (const TWayLineRef &l : l_waylines)
        if (l->id >= n)
            return l;
    return l_waylines.empty() ? nullptr : l_waylines.front();
}
