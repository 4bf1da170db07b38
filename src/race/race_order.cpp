#include "race/race_order.h"

#include <cmath>
#include <cstdint>

#include "car/car.h"
#include "car/car_hooks.h"
#include "car/replay_frame.h"
#include "career/driver.h"
#include "career/row_sort.h"
#include "config/geometry.h"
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

// The racing-line point nearest to a car, worked out once per car and sort: a sort compares each
// car several times, and every search scans the whole racing line. Entries go when the next sort
// begins or the racing line is another list; one also goes when its car has moved or is another
// car. Each keeps its point alive, so even a track loaded anew leaves nothing dangling.
class NearestPoints {
public:
    const TWayPoint *Of(const TCar &car) {
        const WayPointList &points = track->l_waypoints;
        if (sort_ != TCar::sortcount || list_ != points.data() || size_ != points.size()) {
            entries_.clear();
            sort_ = TCar::sortcount;
            list_ = points.data();
            size_ = points.size();
        }
        Entry *entry = nullptr;
        for (Entry &e : entries_)
            if (e.car == &car)
                entry = &e;
        if (entry && entry->serial == car.serial && entry->x == car.x && entry->y == car.y)
            return entry->point.get();
        if (!entry)
            entry = &entries_.emplace_back();
        *entry = {&car, car.serial, car.x, car.y,
                  track->GetNearestWaypoint(WholePixels(car.x), WholePixels(car.y), points, 0)};
        return entry->point.get();
    }

private:
    struct Entry {
        const TCar *car = nullptr;
        int serial = 0;
        float x = 0.0f;
        float y = 0.0f;
        TWayPointRef point;
    };
    std::vector<Entry> entries_;
    unsigned sort_ = 0;
    const TWayPointRef *list_ = nullptr;
    size_t size_ = 0;
};

NearestPoints &Nearest() {
    static NearestPoints nearest;
    return nearest;
}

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
    const TWayLineRef lineA = track->GetWayLine(a.lastwayline);
    const TWayLineRef lineB = track->GetWayLine(b.lastwayline);
    if (!lineA || !lineB)
        return -1;
    if (lineA->id != lineB->id)
        return lineA->id > lineB->id ? -1 : 1;

    const TWayPoint *nearA = Nearest().Of(a);
    const TWayPoint *nearB = Nearest().Of(b);
    // Without a racing line to measure by, the cars keep their order.
    if (!nearA || !nearB)
        return -1;
    // Nearest to point 1 after line 2: the car is at the end of its lap, not the start.
    if (nearB->id == 1 && b.lastwayline > 1)
        return 1;
    if (nearA->id == 1 && a.lastwayline > 1)
        return -1;
    if (nearA->id != nearB->id)
        return nearA->id > nearB->id ? -1 : 1;
    const TWayPointRef next = track->GetWayPoint(nearA->id + 1, track->l_waypoints);
    if (!next)
        return Identity(a, b);
    const float toNextA = GetDistance(a.x, a.y, next->x, next->y);
    const float toNextB = GetDistance(b.x, b.y, next->x, next->y);
    if (toNextA != toNextB)
        return Ascending(toNextA, toNextB);
    return Identity(a, b);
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

void SortCars(int code) {
    TCar::sortby = code;
    ++TCar::sortcount;
    if (!TCar::list)
        return;
    const CarHooks &hooks = GetCarHooks();
    MergeSortRows(*TCar::list, [&hooks](const TCarRef &a, const TCarRef &b) { return hooks.compare(*a, *b); });
}
