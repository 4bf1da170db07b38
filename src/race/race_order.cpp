#include "race/race_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/replay_frame.h"
#include "career/driver.h"
#include "career/row_sort.h"
#include "config/geometry.h"
#include "track/tile_geometry.h"
#include "track/track.h"

namespace {

constexpr int kResult = 3;
constexpr int kRace = 4;
constexpr int kQualifying = 5;
constexpr int kReplay = 6;
constexpr int kRandom = 9;
constexpr int kDriverId = 10;

// Stands in for a missing time, so that untimed cars follow every timed one in place order.
constexpr long long kNoTime = 999999999;

// Negative puts a first. Used for "the smaller value first".
template <typename T> int Ascending(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Cars level on every key go in the order they were made: the same on every run and machine.
int Identity(const TCar &a, const TCar &b) {
    return Ascending(a.serial, b.serial);
}

int LapsDown(const TCar &car) {
    return car.mydriver ? car.mydriver->iwaslapped : 0;
}

int DriverId(const TCar &car) {
    return car.mydriver ? car.mydriver->id : 0;
}

long long TimeOrPlace(int time, const TCar &car) {
    return time > 0 ? time : kNoTime + car.position;
}

// A world position as whole pixels, cut toward zero; a position off every map stays far away.
int WholePixels(float v) {
    if (!std::isfinite(v))
        return 0;
    constexpr float kFar = 1.0e9f;
    return static_cast<int>(v < -kFar ? -kFar : (v > kFar ? kFar : v));
}

// The racing line and the checkpoint lines as copies the race order can search quickly. The
// end-of-step sort compares each car several times, and the track's own lists are walked from
// the front on every lookup; here every car's point is found through a grid of cells, with the
// same answer as the track's search. The copies are checked against the track once per sort
// and whenever the lists are other lists, so a line redrawn between two sorts is seen.
class TrackLines {
public:
    // Brings the copies up to date; true when they changed.
    bool Refresh() {
        const WayPointList &points = track->l_waypoints;
        const std::vector<TWayLineRef> &lines = track->l_waylines;
        if (sort_ == TCar::sortcount && pointsData_ == points.data() && pointsSize_ == points.size() &&
            linesData_ == lines.data() && linesSize_ == lines.size())
            return false;
        sort_ = TCar::sortcount;
        pointsData_ = points.data();
        pointsSize_ = points.size();
        linesData_ = lines.data();
        linesSize_ = lines.size();
        bool changed = false;
        if (!SameLines(lines)) {
            lineIds_.clear();
            for (const TWayLineRef &line : lines)
                if (line)
                    lineIds_.push_back(line->id);
            BuildLineTable();
            changed = true;
        }
        if (!SamePoints(points)) {
            points_.clear();
            highest_.clear();
            for (const TWayPointRef &p : points)
                if (p) {
                    points_.push_back({p->id, p->x, p->y});
                    highest_.push_back(highest_.empty() ? p->id : std::max(highest_.back(), p->id));
                }
            BuildNext();
            BuildGrid();
            changed = true;
        }
        return changed;
    }

    // The id of the first checkpoint line numbered n or more, past the last the first again
    // (as the track looks it up); false without lines.
    bool LineId(int n, int &id) const {
        if (lineIds_.empty())
            return false;
        id = lineIds_.front();
        // Up to the first line's number and past the highest, the answer is the first line.
        const long long k = static_cast<long long>(n) - lineIds_.front() - 1;
        if (k < 0 || n > highestLine_)
            return true;
        if (k < static_cast<long long>(lineTable_.size())) {
            id = lineTable_[static_cast<size_t>(k)];
            return true;
        }
        for (const int lineId : lineIds_)
            if (lineId >= n) {
                id = lineId;
                break;
            }
        return true;
    }

    // The racing-line point nearest to (x, y): the first in the list at the least distance, as
    // the track's own search finds it; -1 when none lies within its search. hint, a point found
    // for the car before, bounds the search: it is only where the search begins.
    int Nearest(int x, int y, int hint) const {
        if (cellStart_.empty() || x < minX_ || x > maxX_ || y < minY_ || y > maxY_)
            return NearestOf(x, y, 0, points_.size(), Best{});
        // The car is mostly still nearest to the point it was last time, or has moved on to the
        // next one: a point much nearer to it than every other point can be is the answer.
        for (const int guess : {hint, hint + 1})
            if (ClearlyNearest(x, y, guess))
                return guess;
        Best best;
        if (hint >= 0 && static_cast<size_t>(hint) < points_.size()) {
            best = Consider(x, y, static_cast<size_t>(hint), best);
            // A point as near as the hint, with room for the rounding of the distances, lies in
            // the square of that reach round the car: only its cells need a look.
            const double reach = static_cast<double>(best.distance) * (1.0 + 1.0e-6) + 2.0;
            if (best.index >= 0 && reach < 2.0 * kCell) {
                const int room = static_cast<int>(reach) + 1;
                const int left = CellOf(x - room, minX_, columns_), right = CellOf(x + room, minX_, columns_);
                const int top = CellOf(y - room, minY_, rows_), bottom = CellOf(y + room, minY_, rows_);
                for (int row = top; row <= bottom; ++row)
                    for (int column = left; column <= right; ++column)
                        best = NearestInCell(x, y, row * columns_ + column, best);
                return best.index;
            }
        }
        const int cx = (x - minX_) / kCell;
        const int cy = (y - minY_) / kCell;
        const int rings = std::max(std::max(cx, columns_ - 1 - cx), std::max(cy, rows_ - 1 - cy));
        for (int r = 0; r <= rings; ++r) {
            for (int row = cy - r; row <= cy + r; ++row) {
                if (row < 0 || row >= rows_)
                    continue;
                // The whole row on the ring's top and bottom edge, its two ends in between.
                const int step = row == cy - r || row == cy + r ? 1 : std::max(2 * r, 1);
                for (int column = cx - r; column <= cx + r; column += step)
                    if (column >= 0 && column < columns_)
                        best = NearestInCell(x, y, row * columns_ + column, best);
            }
            // Every point of a further ring lies more than r cells away; with a little room for
            // the rounding of the distances, none of them can be nearer or level.
            if (best.index >= 0 && static_cast<double>(best.distance) * (1.0 + 1.0e-6) + 2.0 < double(r) * kCell)
                break;
        }
        return best.index;
    }

    int PointId(int index) const { return points_[static_cast<size_t>(index)].id; }

    // How far (x, y) lies from the point that follows the given one on the racing line: the
    // first in the list numbered one more or higher, past the last the first again.
    float ToNext(int index, float x, float y) const {
        const Point &next = points_[next_[static_cast<size_t>(index)]];
        return GetDistance(x, y, static_cast<float>(next.x), static_cast<float>(next.y));
    }

private:
    struct Point {
        int id;
        int x;
        int y;
    };
    struct Best {
        int index = -1;
        float distance = kSearchStart;
        double square = 0.0;
    };
    // As far as the track's search looks.
    static constexpr float kSearchStart = 100000000.0f;
    static constexpr int kCell = 256;
    // Coordinates a float holds exactly, so a cell's distance bound holds for the rounded sums.
    static constexpr int kExact = 1 << 22;
    static constexpr long long kMaxCells = 1 << 16;
    static constexpr long long kMaxLineTable = 1 << 12;

    Best Consider(int x, int y, size_t index, Best best) const {
        const Point &p = points_[index];
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
        // The distance's square as the distance itself sums it: a square well past the best one
        // gives a longer distance however the root rounds, and is not worth the root.
        const double dx = double(fx) - px;
        const double dy = double(fy) - py;
        const double square = dx * dx + dy * dy;
        if (best.index >= 0 && square > best.square * (1.0 + 1.0e-6))
            return best;
        // The distance from the same square, as GetDistance rounds it.
        const double root = std::sqrt(square);
        const float d = root > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity()
                                                                 : static_cast<float>(root);
        if (d < best.distance || (d == best.distance && best.index >= 0 && static_cast<int>(index) < best.index))
            best = {static_cast<int>(index), d, square};
        return best;
    }

    // Whether the point at index is nearer to (x, y) than any other by more than the rounding
    // of the distances: every other point lies at least its clearance from it, so it lies at
    // least the clearance less the car's distance from the car. Only for a place on the grid,
    // where the coordinates are small enough for the squares to be exact.
    bool ClearlyNearest(int x, int y, int index) const {
        if (index < 0 || static_cast<size_t>(index) >= points_.size())
            return false;
        const Point &p = points_[static_cast<size_t>(index)];
        const double dx = double(x) - p.x;
        const double dy = double(y) - p.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        return d * (1.0 + 1.0e-6) + 2.0 < clearance_[static_cast<size_t>(index)] - d;
    }

    // Each point's distance to the nearest other point, a little short for its rounding; 0 for
    // a point another shares. Worked out whenever the line changes, not in a race's steps.
    void BuildClearance() {
        const size_t n = points_.size();
        clearance_.assign(n, std::numeric_limits<double>::infinity());
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                const double dx = double(points_[i].x) - points_[j].x;
                const double dy = double(points_[i].y) - points_[j].y;
                const double d = std::sqrt(dx * dx + dy * dy) * (1.0 - 1.0e-6);
                clearance_[i] = std::min(clearance_[i], d);
                clearance_[j] = std::min(clearance_[j], d);
            }
    }

    // The point that follows each: the first in the list numbered one more or higher, past the
    // last the first again. The first point numbered n or more is where the highest number so
    // far reaches n. Every car's place is measured to it in every step; the line changes seldom.
    void BuildNext() {
        next_.resize(points_.size());
        for (size_t i = 0; i < points_.size(); ++i) {
            const long long n = static_cast<long long>(points_[i].id) + 1;
            const auto at = std::lower_bound(highest_.begin(), highest_.end(), n);
            next_[i] = at == highest_.end() ? 0 : static_cast<size_t>(at - highest_.begin());
        }
    }

    // The cell along one axis that holds the coordinate, kept on the grid.
    static int CellOf(int at, int from, int count) {
        const int offset = at - from;
        const int cell = offset >= 0 ? offset / kCell : -((kCell - 1 - offset) / kCell);
        return cell < 0 ? 0 : (cell >= count ? count - 1 : cell);
    }

    Best NearestInCell(int x, int y, int cell, Best best) const {
        const auto c = static_cast<size_t>(cell);
        for (int i = cellStart_[c]; i < cellStart_[c + 1]; ++i)
            best = Consider(x, y, static_cast<size_t>(cellPoints_[static_cast<size_t>(i)]), best);
        return best;
    }

    int NearestOf(int x, int y, size_t from, size_t to, Best best) const {
        for (size_t i = from; i < to; ++i)
            best = Consider(x, y, i, best);
        return best.index;
    }

    bool SameLines(const std::vector<TWayLineRef> &lines) const {
        size_t i = 0;
        for (const TWayLineRef &line : lines) {
            if (!line)
                continue;
            if (i >= lineIds_.size() || lineIds_[i] != line->id)
                return false;
            ++i;
        }
        return i == lineIds_.size();
    }

    bool SamePoints(const WayPointList &points) const {
        size_t i = 0;
        for (const TWayPointRef &p : points) {
            if (!p)
                continue;
            if (i >= points_.size() || points_[i].id != p->id || points_[i].x != p->x || points_[i].y != p->y)
                return false;
            ++i;
        }
        return i == points_.size();
    }

    // The answers of LineId between the first line's number and the highest, one per number:
    // the first line numbered n or more is where the highest number so far reaches n. Numbers
    // spread too far for a table are looked up line by line.
    void BuildLineTable() {
        lineTable_.clear();
        if (lineIds_.empty())
            return;
        highestLine_ = *std::max_element(lineIds_.begin(), lineIds_.end());
        if (static_cast<long long>(highestLine_) - lineIds_.front() > kMaxLineTable)
            return;
        int reached = lineIds_.front();
        for (const int lineId : lineIds_)
            for (; reached < lineId; ++reached)
                lineTable_.push_back(lineId);
    }

    // Each cell lists its points in list order. A line too far out for the grid is searched
    // point by point.
    void BuildGrid() {
        cellStart_.clear();
        cellPoints_.clear();
        if (points_.empty())
            return;
        // The grid covers the map as well, so that cars in the pit lane or the garages, away
        // from the racing line, are searched through it too.
        minX_ = minY_ = 0;
        maxX_ = kTrackW * tilegeo::kTileSize;
        maxY_ = kTrackH * tilegeo::kTileSize;
        for (const Point &p : points_) {
            if (p.x < -kExact || p.x > kExact || p.y < -kExact || p.y > kExact)
                return;
            minX_ = std::min(minX_, p.x);
            maxX_ = std::max(maxX_, p.x);
            minY_ = std::min(minY_, p.y);
            maxY_ = std::max(maxY_, p.y);
        }
        const long long columns = (static_cast<long long>(maxX_) - minX_) / kCell + 1;
        const long long rows = (static_cast<long long>(maxY_) - minY_) / kCell + 1;
        if (columns * rows > kMaxCells)
            return;
        columns_ = static_cast<int>(columns);
        rows_ = static_cast<int>(rows);
        cellStart_.assign(static_cast<size_t>(columns * rows) + 1, 0);
        auto cellOf = [this](const Point &p) {
            return static_cast<size_t>((p.y - minY_) / kCell * columns_ + (p.x - minX_) / kCell);
        };
        for (const Point &p : points_)
            ++cellStart_[cellOf(p) + 1];
        for (size_t c = 1; c < cellStart_.size(); ++c)
            cellStart_[c] += cellStart_[c - 1];
        cellPoints_.resize(points_.size());
        std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (size_t i = 0; i < points_.size(); ++i)
            cellPoints_[static_cast<size_t>(fill[cellOf(points_[i])]++)] = static_cast<int>(i);
        BuildClearance();
    }

    unsigned sort_ = 0;
    const TWayPointRef *pointsData_ = nullptr;
    size_t pointsSize_ = 0;
    const TWayLineRef *linesData_ = nullptr;
    size_t linesSize_ = 0;
    std::vector<int> lineIds_;
    int highestLine_ = 0;
    std::vector<int> lineTable_;
    std::vector<Point> points_;
    // The highest point number up to each place in the list.
    std::vector<int> highest_;
    // Each point's following point's place in the list.
    std::vector<size_t> next_;
    // Filled with the grid, for the places on it.
    std::vector<double> clearance_;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, columns_ = 0, rows_ = 0;
    std::vector<int> cellStart_;
    std::vector<int> cellPoints_;
};

// Where a car stands in the race order's terms: its checkpoint line, its nearest racing-line
// point and how far it has to the next. All of it follows from the car's position, its last
// checkpoint line and the track's lines, so a place worked out once in a sort holds for every
// comparison of that car until one of those changes.
struct RacePlace {
    unsigned generation = 0;
    float x = 0.0f;
    float y = 0.0f;
    int lastwayline = 0;
    bool hasLine = false;
    int lineId = 0;
    bool nearKnown = false;
    int nearIndex = -1;
    int nearId = 0;
    float toNext = 0.0f;
    // The racing-line point found for the car of this slot in an earlier sort, where its next
    // search begins. Kept across sorts, and only trusted for the same car.
    const TCar *hintCar = nullptr;
    int hintSerial = 0;
    int hintIndex = -1;
};

// The places of a sort in one flat array indexed by the cars' creation numbers: the cars of a
// race are made together, so their numbers run in one short stretch. A comparison finds a car's
// place by one subtraction instead of a search; a car outside the stretch (or one sharing its
// number with the other car compared) is worked out afresh in a spare.
class RacePlaces {
public:
    // Called before every comparison: redrawn lines start a new generation.
    void Begin() {
        // A place follows from the car's position, its last line and the lines alone, so it
        // holds from sort to sort while the lines stand: a car standing still (in its bay, or
        // stopped) is not measured again.
        if (lines_.Refresh())
            ++generation_;
    }

    // Gives the car its slot ahead of a comparison, so that taking the other car's place later
    // cannot move the array under a place already in hand.
    void MakeRoom(const TCar &car) {
        const auto serial = static_cast<unsigned>(car.serial);
        if (serial - base_ >= slots_.size())
            Grow(serial);
    }

    // The car's place, from its slot when that still holds. `other` is the place the comparison
    // already holds for its other car, which must not be written over.
    RacePlace &Of(const TCar &car, int side, const RacePlace *other = nullptr) {
        const size_t index = static_cast<unsigned>(car.serial) - base_;
        if (index < slots_.size()) {
            RacePlace &slot = slots_[index];
            if (slot.generation == generation_ && slot.x == car.x && slot.y == car.y &&
                slot.lastwayline == car.lastwayline && &slot != other)
                return slot;
        }
        return Fill(car, side, other);
    }

    // Fills in the nearest racing-line point and the distance on from it; false without one.
    bool Near(const TCar &car, RacePlace &place) {
        if (!place.nearKnown)
            Measure(car, place);
        return place.nearIndex >= 0;
    }

private:
    // Far more cars than a race holds. Numbers only grow through a run, so when a newer car
    // would stretch the array further, the oldest numbers give up their slots.
    static constexpr size_t kMaxSlots = 256;

    // Works the car's place out afresh: in its slot, or in the spare for its side when it has
    // none or its slot is the other car's.
    [[gnu::noinline]] RacePlace &Fill(const TCar &car, int side, const RacePlace *other) {
        const auto serial = static_cast<unsigned>(car.serial);
        const size_t index = serial - base_;
        RacePlace *place = index < slots_.size() ? &slots_[index] : Grow(serial);
        if (!place || place == other) {
            place = &spares_[static_cast<size_t>(side)];
            place->generation = 0;
        }
        if (place->generation != generation_ || place->x != car.x || place->y != car.y ||
            place->lastwayline != car.lastwayline) {
            place->generation = generation_;
            place->x = car.x;
            place->y = car.y;
            place->lastwayline = car.lastwayline;
            place->hasLine = lines_.LineId(car.lastwayline, place->lineId);
            place->nearKnown = false;
        }
        return *place;
    }

    [[gnu::noinline]] void Measure(const TCar &car, RacePlace &place) {
        place.nearKnown = true;
        // The car's point of the sort before is a good start: it has moved little since.
        const int from = place.hintCar == &car && place.hintSerial == car.serial ? place.hintIndex : -1;
        place.nearIndex = lines_.Nearest(WholePixels(car.x), WholePixels(car.y), from);
        place.hintCar = &car;
        place.hintSerial = car.serial;
        place.hintIndex = place.nearIndex;
        if (place.nearIndex >= 0) {
            place.nearId = lines_.PointId(place.nearIndex);
            place.toNext = lines_.ToNext(place.nearIndex, car.x, car.y);
        }
    }

    // A number the array does not cover yet: the cars of a new race, met in their first sorts.
    // The array grows (or moves on to newer numbers) then, and holds still while they race.
    RacePlace *Grow(unsigned serial) {
        const size_t end = size_t{base_} + slots_.size();
        if (slots_.empty() || serial >= end + kMaxSlots) {
            // The first car, or one far past every car with a slot: a fresh start at it.
            slots_.clear();
            slots_.reserve(64);
            base_ = serial;
        } else if (serial < base_) {
            if (end - serial > kMaxSlots)
                return nullptr;
            slots_.insert(slots_.begin(), base_ - serial, RacePlace{});
            base_ = serial;
        } else if (serial - base_ >= kMaxSlots) {
            const size_t drop = serial + 1 - kMaxSlots - base_;
            slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(drop));
            base_ += static_cast<unsigned>(drop);
        }
        if (serial - base_ >= slots_.size())
            slots_.resize(size_t{serial - base_} + 1);
        return &slots_[serial - base_];
    }

    TrackLines lines_;
    unsigned generation_ = 1;
    unsigned base_ = 0;
    std::vector<RacePlace> slots_;
    std::array<RacePlace, 2> spares_{};
};

RacePlaces gPlaces;

int CompareRace(const TCar &a, const TCar &b) {
    // A car that has not started its lap, or is wrecked, never moves ahead of a car before it;
    // the cars behind it pass it by the later keys.
    if (b.lapscomplete == -1)
        return -1;
    if (b.damage >= 100.0f)
        return -1;
    if (a.lapscomplete != b.lapscomplete)
        return a.lapscomplete > b.lapscomplete ? -1 : 1;
    if (LapsDown(a) != LapsDown(b))
        return Ascending(LapsDown(a), LapsDown(b));
    if (!track)
        return -1;
    RacePlaces &places = gPlaces;
    places.Begin();
    places.MakeRoom(a);
    places.MakeRoom(b);
    RacePlace &placeA = places.Of(a, 0);
    RacePlace &placeB = places.Of(b, 1, &placeA);
    if (!placeA.hasLine || !placeB.hasLine)
        return -1;
    if (placeA.lineId != placeB.lineId)
        return placeA.lineId > placeB.lineId ? -1 : 1;

    const bool nearA = places.Near(a, placeA);
    const bool nearB = places.Near(b, placeB);
    // Without a racing line to measure by, the cars keep their order.
    if (!nearA || !nearB)
        return -1;
    // Nearest to point 1 after line 2: the car is at the end of its lap, not the start.
    if (placeB.nearId == 1 && b.lastwayline > 1)
        return 1;
    if (placeA.nearId == 1 && a.lastwayline > 1)
        return -1;
    if (placeA.nearId != placeB.nearId)
        return placeA.nearId > placeB.nearId ? -1 : 1;
    // Both measure to the same following point, the one after their common nearest point.
    if (placeA.toNext != placeB.toNext)
        return Ascending(placeA.toNext, placeB.toNext);
    return Identity(a, b);
}

// What the race order compares of one car, for telling whether the list already stands in
// that order.
struct RaceKey {
    int lapscomplete = 0;
    int lapsDown = 0;
    int lineId = 0;
    // Measured only for a car that shares its line with the car before or after it.
    bool measured = false;
    bool lapEnd = false; // nearest to point 1 after line 2: at the end of its lap
    int nearId = 0;
    float toNext = 0.0f;
    int serial = 0;
};

std::vector<RaceKey> gKeys;

// Whether a and b, which passed the lap, laps-down and line keys level, are in the order of
// CompareRace: by the same keys and tie rule, for cars whose comparison takes none of its
// one-sided turns (those were ruled out before).
bool MeasuredInOrder(const RaceKey &a, const RaceKey &b) {
    if (a.lapEnd != b.lapEnd)
        return a.lapEnd;
    // Two cars at the end of their lap are each put behind the other.
    if (a.lapEnd)
        return false;
    if (a.nearId != b.nearId)
        return a.nearId > b.nearId;
    if (a.toNext != b.toNext)
        return a.toNext < b.toNext;
    return a.serial <= b.serial;
}

bool RaceOrderHolds(const std::vector<TCarRef> &cars) {
    if (!track)
        return false;
    const size_t n = cars.size();
    if (gKeys.size() < n)
        gKeys.resize(n);
    RacePlaces &places = gPlaces;
    places.Begin();
    for (size_t i = 0; i < n; ++i) {
        const TCar *car = cars[i].get();
        // The comparison's turns that look at one car alone: a car that has not started its
        // lap or is wrecked, or a track without lines.
        if (!car || car->lapscomplete == -1 || car->damage >= 100.0f)
            return false;
        places.MakeRoom(*car);
        const RacePlace &place = places.Of(*car, 0);
        if (!place.hasLine)
            return false;
        RaceKey &key = gKeys[i];
        key.lapscomplete = car->lapscomplete;
        key.lapsDown = LapsDown(*car);
        key.lineId = place.lineId;
        key.measured = false;
        key.serial = car->serial;
    }
    const auto measure = [&](const TCar &car, RaceKey &key) {
        if (key.measured)
            return true;
        places.MakeRoom(car);
        RacePlace &place = places.Of(car, 0);
        if (!places.Near(car, place))
            return false;
        key.measured = true;
        key.nearId = place.nearId;
        key.lapEnd = place.nearId == 1 && car.lastwayline > 1;
        key.toNext = place.toNext;
        // A distance that is no number compares level with every other.
        return !std::isnan(key.toNext);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        RaceKey &a = gKeys[i];
        RaceKey &b = gKeys[i + 1];
        if (a.lapscomplete != b.lapscomplete) {
            if (a.lapscomplete < b.lapscomplete)
                return false;
            continue;
        }
        if (a.lapsDown != b.lapsDown) {
            if (a.lapsDown > b.lapsDown)
                return false;
            continue;
        }
        if (a.lineId != b.lineId) {
            if (a.lineId < b.lineId)
                return false;
            continue;
        }
        if (!measure(*cars[i], a) || !measure(*cars[i + 1], b) || !MeasuredInOrder(a, b))
            return false;
    }
    return true;
}

int CompareResult(const TCar &a, const TCar &b) {
    if (a.lapscomplete != b.lapscomplete)
        return a.lapscomplete > b.lapscomplete ? -1 : 1;
    if (LapsDown(a) != LapsDown(b))
        return Ascending(LapsDown(a), LapsDown(b));
    const int lastA = a.mydriver ? a.mydriver->lastracetime : 0;
    const int lastB = b.mydriver ? b.mydriver->lastracetime : 0;
    const int byTime = Ascending(TimeOrPlace(lastA, a), TimeOrPlace(lastB, b));
    return byTime != 0 ? byTime : Identity(a, b);
}

int CompareQualifying(const TCar &a, const TCar &b) {
    const int byTime = Ascending(TimeOrPlace(a.bestlaptime, a), TimeOrPlace(b.bestlaptime, b));
    return byTime != 0 ? byTime : Identity(a, b);
}

// The frame a car shows in replay playback; null when none is current.
const TReplayFrame *CurrentFrame(const TCar &car) {
    if (!car.l_ReplayFrames || car.link_CurrentFrame < 0)
        return nullptr;
    const auto index = static_cast<size_t>(car.link_CurrentFrame);
    if (index >= car.l_ReplayFrames->size())
        return nullptr;
    return &(*car.l_ReplayFrames)[index];
}

int CompareReplay(const TCar &a, const TCar &b) {
    const TReplayFrame *frameA = CurrentFrame(a);
    const TReplayFrame *frameB = CurrentFrame(b);
    if (!frameB)
        return -1;
    if (!frameA)
        return 1;
    const int byPlace = Ascending<std::uint8_t>(frameA->pos, frameB->pos);
    return byPlace != 0 ? byPlace : Identity(a, b);
}

int CompareRandom(const TCar &a, const TCar &b) {
    if (a.randno != b.randno)
        return a.randno > b.randno ? -1 : 1;
    // Equal draws by descending driver id, so that host and players agree without addresses.
    if (DriverId(a) != DriverId(b))
        return DriverId(a) > DriverId(b) ? -1 : 1;
    return Identity(a, b);
}

int CompareDriverId(const TCar &a, const TCar &b) {
    if (DriverId(a) != DriverId(b))
        return DriverId(a) > DriverId(b) ? -1 : 1;
    return Identity(a, b);
}

} // namespace

int CompareCars(const TCar &a, const TCar &b) {
    switch (TCar::sortby) {
    case kResult:
        return CompareResult(a, b);
    case kRace:
        return CompareRace(a, b);
    case kQualifying:
        return CompareQualifying(a, b);
    case kReplay:
        return CompareReplay(a, b);
    case kRandom:
        return CompareRandom(a, b);
    case kDriverId:
        return CompareDriverId(a, b);
    default:
        return Identity(a, b);
    }
}

bool CarsInOrder(const std::vector<TCarRef> &cars) {
    // Only the race order, the one sorted after every step, is worth the look.
    return TCar::sortby == kRace && RaceOrderHolds(cars);
}

void SortCars(int code) {
    TCar::sortby = code;
    ++TCar::sortcount;
    if (!TCar::list)
        return;
    const CarHooks &hooks = GetCarHooks();
    MergeSortRows(*TCar::list, [&hooks](const TCarRef &a, const TCarRef &b) { return hooks.compare(*a, *b); });
}
