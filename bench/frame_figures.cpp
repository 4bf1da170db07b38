/*
 * Measures a run of frames and turns it into per-frame figures, which travel between processes as
 * one line of text. Start takes a snapshot of the draw counters and the clock, Mark stores the
 * time since the previous mark, and Finish divides the counter differences by the frames marked.
 * ToLine and FromLine must keep the same field order.
 */
#include "frame_figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "platform/graphics.h"

namespace bench {

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // For 200 values, 0.5 picks index 100 and 0.99 picks index 198; the clamp keeps a share of 1
    // on the last value.
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameMeter::Start(int frames) {
    times_.clear();
    // Reserved before counting starts, so storing times adds no allocations to the figures.
    times_.reserve(static_cast<size_t>(frames));
    counts_ = gfx::GetDrawCounts();
    counting_.emplace();
    last_ = NowMs();
}

void FrameMeter::Mark() {
    const double now = NowMs();
    // Marks beyond the reserved room are dropped rather than growing the vector.
    if (times_.size() < times_.capacity())
        times_.push_back(now - last_);
    last_ = now;
}

FrameFigures FrameMeter::Finish(std::string_view name) {
    FrameFigures out;
    // Read first, because the name and the percentile copies below may allocate.
    const long allocations = counting_ ? counting_->Count() : 0;
    counting_.reset();
    const gfx::DrawCounts counts = gfx::GetDrawCounts();
    out.name = name;
    out.frames = static_cast<int>(times_.size());
    // With no frames marked the figures keep their defaults, which avoids dividing by zero.
    if (out.frames == 0)
        return out;
    out.medianMs = Percentile(times_, 0.5);
    out.p99Ms = Percentile(times_, 0.99);
    out.draws = static_cast<double>(counts.draws - counts_.draws) / out.frames;
    out.binds = static_cast<double>(counts.binds - counts_.binds) / out.frames;
    out.clears = static_cast<double>(counts.clears - counts_.clears) / out.frames;
    out.uploads = static_cast<double>(counts.uploads - counts_.uploads) / out.frames;
    out.uploadTexels = static_cast<double>(counts.uploadTexels - counts_.uploadTexels) / out.frames;
    out.allocations = static_cast<double>(allocations) / out.frames;
    return out;
}

std::string ToLine(const FrameFigures &f) {
    char numbers[320];
    std::snprintf(numbers, sizeof numbers, "|%d|%.4f|%.4f|%.3f|%.3f|%.3f|%.2f|%.2f|%.3f|%.3f|%.1f", f.frames,
                  f.medianMs, f.p99Ms, f.draws, f.binds, f.allocations, f.pacedFps, f.pacedLowFps, f.clears, f.uploads,
                  f.uploadTexels);
    return "frames " + f.name + numbers;
}

bool FromLine(const std::string &line, FrameFigures &f) {
    if (line.rfind("frames ", 0) != 0)
        return false;
    const size_t bar = line.find('|');
    if (bar == std::string::npos)
        return false;
    // 7 is the length of "frames ". The name ends at the first bar, so it must not contain one.
    f.name = line.substr(7, bar - 7);
    // All eleven numbers must parse; on failure f may already be partly overwritten.
    return std::sscanf(line.c_str() + bar, "|%d|%lf|%lf|%lf|%lf|%lf|%lf|%lf|%lf|%lf|%lf", &f.frames, &f.medianMs,
                       &f.p99Ms, &f.draws, &f.binds, &f.allocations, &f.pacedFps, &f.pacedLowFps, &f.clears, &f.uploads,
                       &f.uploadTexels) == 11;
}

} // namespace bench
