#pragma once
// Frames timed by the real clock: each frame's seconds from its start until its GL work
// is finished, and the row's median, 90th percentile and worst frame as counters (in
// ms), beside the mean the benchmark reports when its rows are timed by hand
// (`UseManualTime`, `SetIterationTime` with each frame's seconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace ruv::bench {

// The CPU time of the whole process so far (every thread: the rasteriser's too), in ms.
inline double processCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class FrameClock {
public:
    void add(double seconds) { frames_.push_back(seconds); }
    // The frame at that share of the sorted frames (0.5: the median; 1: the worst), in ms.
    double at(double share) const {
        if (frames_.empty()) return 0;
        std::vector<double> sorted = frames_;
        std::sort(sorted.begin(), sorted.end());
        const size_t i = std::min(sorted.size() - 1, size_t(std::ceil(share * double(sorted.size()))) - (share > 0));
        return sorted[i] * 1e3;
    }
    // Frames over the budget (16.7 ms at 60 Hz).
    int over(double ms) const {
        return int(std::count_if(frames_.begin(), frames_.end(), [ms](double s) { return s * 1e3 > ms; }));
    }
    void report(benchmark::State& state) const {
        state.counters["median_ms"] = at(0.5);
        state.counters["p90_ms"] = at(0.9);
        state.counters["worst_ms"] = at(1.0);
        state.counters["over_16.7ms"] = over(1e3 / 60);
    }

private:
    std::vector<double> frames_;
};

}  // namespace ruv::bench
