#include "car/surroundings/nearby_cars.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "car/car.h"
#include "car/car_physics.h"

namespace {

// Farther than a car can move in a step by far.
constexpr float kFar = 1.0e6f;

} // namespace

bool NearbyCars::Build() {
    const std::vector<TCarRef> &turns = CarsTakingTurns();
    const std::vector<TCarRef> &list = *TCar::list;
    // The cars keep the list's positions only while the list is the one the turns follow.
    if (turns.size() != list.size() || turns.size() >= std::numeric_limits<uint32_t>::max())
        return false;
    const size_t n = list.size();
    // Sized by the first step of a race; the later ones reuse the room.
    cars_.resize(n);
    atx_.resize(n);
    aty_.resize(n);
    xs_.resize(n);
    ys_.resize(n);
    if (found_.capacity() < n)
        found_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const TCar *car = list[i].get();
        if (!car || turns[i].get() != car || !std::isfinite(car->x) || !std::isfinite(car->y))
            return false;
        cars_[i] = car;
        atx_[i] = car->x;
        aty_[i] = car->y;
    }
    // Sorted along the axis the field is spread wider over: a field strung out up and down the
    // map stands mostly in one run of its width, where every question would look at most cars.
    double sumx = 0.0, sumy = 0.0, squaresx = 0.0, squaresy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sumx += atx_[i];
        sumy += aty_[i];
        squaresx += double{atx_[i]} * atx_[i];
        squaresy += double{aty_[i]} * aty_[i];
    }
    const double count = static_cast<double>(n);
    alongY_ = n > 0 && squaresy - sumy * sumy / count > squaresx - sumx * sumx / count;
    const std::vector<float> &along = alongY_ ? aty_ : atx_;
    const std::vector<float> &across = alongY_ ? atx_ : aty_;
    // Level cars keep the list's order, though nothing depends on it. The cars move little in a
    // step and the list is mostly in the order of the step before, so the last step's order is
    // sorted again by insertion, in few moves; the order comes out the same either way.
    if (index_.size() != n) {
        index_.resize(n);
        for (size_t i = 0; i < n; ++i)
            index_[i] = static_cast<uint32_t>(i);
    }
    const auto before = [&along](uint32_t p, uint32_t q) {
        return along[p] < along[q] || (along[p] == along[q] && p < q);
    };
    for (size_t k = 1; k < n; ++k) {
        const uint32_t moving = index_[k];
        size_t j = k;
        for (; j > 0 && before(moving, index_[j - 1]); --j)
            index_[j] = index_[j - 1];
        index_[j] = moving;
    }
    for (size_t k = 0; k < n; ++k) {
        xs_[k] = along[index_[k]];
        ys_[k] = across[index_[k]];
    }
    data_ = list.data();
    size_ = n;
    sortcount_ = TCar::sortcount;
    settled_ = 0;
    moved_ = 0.0f;
    return true;
}

bool NearbyCars::Track(size_t i) {
    const TCar &car = *cars_[i];
    // On each axis; no number, or a place off every map, makes every question look at the
    // whole list from then on.
    const float movedx = std::fabs(car.x - atx_[i]);
    const float movedy = std::fabs(car.y - aty_[i]);
    if (!(movedx <= kFar && movedy <= kFar))
        return false;
    moved_ = std::max(moved_, std::max(movedx, movedy) + 1.0f);
    return true;
}

bool NearbyCars::Ready(const TCar &car) {
    if (!TCar::list)
        return false;
    // Made in the turns of a step only; once they are over, the sort of the list that ends
    // every step tells the questions of the time between steps to look at the whole list.
    if (!built_ || step_ != CarStepCount()) {
        if (CarsTakingTurns().empty())
            return false;
        built_ = true;
        step_ = CarStepCount();
        usable_ = Build();
    }
    if (!usable_)
        return false;
    const std::vector<TCarRef> &list = *TCar::list;
    if (list.data() != data_ || list.size() != size_ || TCar::sortcount != sortcount_) {
        usable_ = false;
        return false;
    }
    // Every car from the last turn asked about to this one has moved on its own, this one
    // perhaps since its last question; the rest have not moved but when pushed.
    size_t turn = settled_;
    while (turn < size_ && cars_[turn] != &car)
        ++turn;
    if (turn == size_) {
        usable_ = false;
        return false;
    }
    for (size_t i = settled_; i <= turn; ++i) {
        if (!Track(i)) {
            usable_ = false;
            return false;
        }
    }
    settled_ = turn;
    return true;
}

const std::vector<uint32_t> *NearbyCars::Near(const TCar &car, double x, double y, double reach, size_t from) {
    if (!Ready(car))
        return nullptr;
    if (!(std::isfinite(x) && std::isfinite(y) && reach >= 0.0 && std::isfinite(reach)))
        return nullptr;
    // A car is looked for where the sort found it, so the run reaches as far again as any car
    // has moved since.
    const double wide = reach + moved_;
    if (alongY_)
        std::swap(x, y);
    const double left = x - wide;
    const double right = x + wide;
    const size_t lo = static_cast<size_t>(
        std::lower_bound(xs_.begin(), xs_.end(), left, [](float a, double b) { return a < b; }) - xs_.begin());
    found_.clear();
    for (size_t k = lo; k < xs_.size() && xs_[k] <= right; ++k) {
        const uint32_t i = index_[k];
        if (i >= from && std::fabs(ys_[k] - y) <= wide) {
            // Kept in the list's order, in which the cars must be met; there are few.
            size_t j = found_.size();
            found_.push_back(i);
            for (; j > 0 && found_[j - 1] > i; --j)
                found_[j] = found_[j - 1];
            found_[j] = i;
        }
    }
    return &found_;
}

void NearbyCars::Moved(size_t index) {
    // Only a sort of this step's turns knows the car; one left from an earlier step may hold
    // cars that are gone.
    if (!usable_ || CarsTakingTurns().empty() || step_ != CarStepCount() || !TCar::list ||
        TCar::list->data() != data_ || TCar::list->size() != size_ || TCar::sortcount != sortcount_)
        return;
    if (index < size_ && !Track(index))
        usable_ = false;
}

NearbyCars &TheNearbyCars() {
    static NearbyCars nearby;
    return nearby;
}
