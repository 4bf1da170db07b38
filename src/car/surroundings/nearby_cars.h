#pragma once
// The cars that stand near a point in the step under way. Every car asks in every step which
// other cars its look-ahead circles meet and which it touches; walking the whole list for each
// makes the step grow with the square of the field. Instead the cars are sorted along the map's
// width or height (whichever the field is spread wider over) once a step, at the first question,
// and a question looks only at the run of cars across the stretch it covers. Cars move in the step (each in its own
// turn, and when a contact pushes one), so the run is widened by the farthest any car has moved from where the sort
// found it: a car moves only in its own turn or when pushed, and the sort learns of both.
#include <cstddef>
#include <cstdint>
#include <vector>

class TCar;

class NearbyCars {
public:
    // The list positions, ascending and from `from` on, of the cars whose position may lie
    // within reach of (x, y) on both axes; others beyond it may come too, so the caller makes
    // its own exact test. car is the car whose turn it is. nullptr when the whole list must be
    // looked at instead: outside the turns of a step, once the list was sorted again or changed
    // in the step, for a car whose turn has passed, once a car stood at no finite place, or for
    // a place or reach that is no finite number.
    const std::vector<uint32_t> *Near(const TCar &car, double x, double y, double reach, size_t from = 0);
    // The car at list position index was pushed.
    void Moved(size_t index);

private:
    bool Ready(const TCar &car);
    bool Build();
    // Widens the runs by how far the car at list position i stands from where the sort found it.
    bool Track(size_t i);

    uint64_t step_ = 0;
    bool built_ = false;
    bool usable_ = false;
    const void *data_ = nullptr;
    size_t size_ = 0;
    unsigned sortcount_ = 0;
    // Turns before this position are over: how far those cars moved is known.
    size_t settled_ = 0;
    // The farthest any car is known to stand from where the sort found it, on either axis, with
    // a pixel to spare for the rounding of the float subtraction.
    float moved_ = 0.0f;
    std::vector<const TCar *> cars_; // in list order
    std::vector<float> atx_;         // where the sort found each car, in list order
    std::vector<float> aty_;
    // The same sorted along the axis the field was spread wider over (y when alongY_), and
    // across it, with each car's list position.
    bool alongY_ = false;
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<uint32_t> index_;
    std::vector<uint32_t> found_;
};

// The one sort of the race's cars.
NearbyCars &TheNearbyCars();
