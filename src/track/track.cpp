#include "track/track.h"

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

TTrack::TTrack() = default;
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
}

// The lists keep ascending ids in list order, so the first element with an id of n or more is
// the one with the smallest such id; past the last comes the first again.
TWayPointRef TTrack::GetWayPoint(int n, const WayPointList &list) const {
    for (const TWayPointRef &p : list)
        if (p->id >= n)
            return p;
    return list.empty() ? nullptr : list.front();
}

TWayLineRef TTrack::GetWayLine(int n) const {
    for (const TWayLineRef &l : l_waylines)
        if (l->id >= n)
            return l;
    return l_waylines.empty() ? nullptr : l_waylines.front();
}
