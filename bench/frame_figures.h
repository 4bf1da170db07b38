#pragma once
// A screen's frames as the frame benchmarks measure them: the time from one frame's swap to the
// next one's, as the GL floor times its own frames, with the draw calls, texture binds and C++
// allocations of each frame. A child process hands its figures to the parent as one line each.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gl/allocation_count.h"
#include "platform/graphics.h"

namespace bench {

struct FrameFigures {
    std::string name;
    int frames = 0;
    double medianMs = 0, p99Ms = 0;
    double draws = 0, binds = 0, allocations = 0;     // per frame
    double clears = 0, uploads = 0, uploadTexels = 0; // per frame
    // Frames a second in the window's own pacing (at most 60), the median and the slowest
    // percent of frames; negative when not measured.
    double pacedFps = -1, pacedLowFps = -1;
};

// The value at `share` of the sorted values (0.5 the median, 0.99 the 99th percentile).
double Percentile(std::vector<double> values, double share);

class FrameMeter {
public:
    // Right after a flip: the frames from here on are measured.
    void Start(int frames);
    // Right after each measured frame's flip.
    void Mark();
    bool Running() const { return counting_.has_value(); }
    int Frames() const { return static_cast<int>(times_.size()); }
    // Stops measuring and answers the figures of the frames marked.
    FrameFigures Finish(std::string_view name);

private:
    std::vector<double> times_;
    double last_ = 0;
    gfx::DrawCounts counts_;
    std::optional<kvtest::AllocationCount> counting_;
};

// The milliseconds of the steady clock.
double NowMs();

// "name|frames|median|p99|draws|binds|allocations|fps|lowfps|clears|uploads|texels" and back.
std::string ToLine(const FrameFigures &figures);
bool FromLine(const std::string &line, FrameFigures &figures);

} // namespace bench
