#include "car/surroundings/wall_index.h"

#include <algorithm>
#include <cmath>

namespace {

// 128 px cells: a car's motion in a step spans one cell, rarely four.
constexpr float kCell = 128.0f;
constexpr int kColumns = 60; // 7680 / 128
constexpr int kRows = 48;    // 6144 / 128
// A motion spanning more cells than this (a car put far away) walks the whole list instead.
constexpr int kMaxCells = 16;

int Column(float x) {
    return std::clamp(static_cast<int>(std::floor(x / kCell)), 0, kColumns - 1);
}

int Row(float y) {
    return std::clamp(static_cast<int>(std::floor(y / kCell)), 0, kRows - 1);
}

} // namespace

WallIndex &TrackWallIndex() {
    static WallIndex index;
    return index;
}

void WallIndex::Forget() {
    known_ = false;
}

void WallIndex::Sync(const TTrack &track) {
    const WayPointList &walls = track.l_wallpoints;
    if (known_ && track_ == &track && version_ == track.wallsVersion && storage_ == walls.data() &&
        count_ == walls.size())
        return;
    Build(track);
}

void WallIndex::Build(const TTrack &track) {
    const WayPointList &walls = track.l_wallpoints;
    track_ = &track;
    storage_ = walls.data();
    count_ = walls.size();
    version_ = track.wallsVersion;
    known_ = true;
    segments_.clear();
    const TWayPoint *previous = nullptr;
    for (const TWayPointRef &ref : walls) {
        if (previous && ref->id > 0) {
            segments_.push_back({static_cast<float>(ref->x), static_cast<float>(ref->y),
                                 static_cast<float>(previous->x), static_cast<float>(previous->y)});
        } else {
            // No segment ends here; an impossible box keeps the numbering in step with the list.
            segments_.push_back({NAN, NAN, NAN, NAN});
        }
        previous = ref.get();
    }
    // Count, then fill: each segment goes into every cell its box (a pixel larger) touches.
    std::vector<uint32_t> counts(static_cast<size_t>(kColumns * kRows) + 1, 0);
    auto cover = [&](auto visit) {
        for (size_t i = 0; i < segments_.size(); ++i) {
            const Segment &s = segments_[i];
            if (std::isnan(s.px))
                continue;
            const int c0 = Column(std::min(s.px, s.qx) - 1.0f);
            const int c1 = Column(std::max(s.px, s.qx) + 1.0f);
            const int r0 = Row(std::min(s.py, s.qy) - 1.0f);
            const int r1 = Row(std::max(s.py, s.qy) + 1.0f);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    visit(static_cast<size_t>(r * kColumns + c), static_cast<uint32_t>(i));
        }
    };
    cover([&](size_t cell, uint32_t) { ++counts[cell + 1]; });
    start_.assign(counts.size(), 0);
    for (size_t c = 1; c < counts.size(); ++c)
        start_[c] = start_[c - 1] + counts[c];
    cells_.assign(start_.back(), 0);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    cover([&](size_t cell, uint32_t segment) { cells_[fill[cell]++] = segment; });
}

bool WallIndex::Test(size_t i, float ax, float ay, float bx, float by, float minx, float maxx, float miny, float maxy,
                     TInterceptPoint &crossing) const {
    const Segment &s = segments_[i];
    // A NaN box fails every comparison and is passed over.
    if (!(std::max(s.px, s.qx) >= minx && std::min(s.px, s.qx) <= maxx && std::max(s.py, s.qy) >= miny &&
          std::min(s.py, s.qy) <= maxy))
        return false;
    crossing = Lines_Intersect(ax, ay, bx, by, s.px, s.py, s.qx, s.qy);
    return crossing.intercept == 1;
}

bool WallIndex::FirstCrossing(const TTrack &track, float ax, float ay, float bx, float by, TInterceptPoint &crossing) {
    Sync(track);
    // Half a pixel of slack, so that rounding in the exact test never loses a touch at an end.
    const float minx = std::min(ax, bx) - 0.5f;
    const float maxx = std::max(ax, bx) + 0.5f;
    const float miny = std::min(ay, by) - 0.5f;
    const float maxy = std::max(ay, by) + 0.5f;
    if (std::isnan(minx) || std::isnan(maxx) || std::isnan(miny) || std::isnan(maxy))
        return false;
    const int c0 = Column(minx);
    const int c1 = Column(maxx);
    const int r0 = Row(miny);
    const int r1 = Row(maxy);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCells) {
        for (size_t i = 0; i < segments_.size(); ++i)
            if (Test(i, ax, ay, bx, by, minx, maxx, miny, maxy, crossing))
                return true;
        return false;
    }
    size_t best = segments_.size();
    TInterceptPoint found;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const size_t cell = static_cast<size_t>(r * kColumns + c);
            // Ascending within a cell: the first hit is the cell's earliest.
            for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                const size_t i = cells_[k];
                if (i >= best)
                    break;
                if (Test(i, ax, ay, bx, by, minx, maxx, miny, maxy, found)) {
                    best = i;
                    crossing = found;
                    break;
                }
            }
        }
    }
    return best < segments_.size();
}
