#pragma once
// The clock the lockdown reads. Monotonic: a step of the wall clock neither starts
// nor ends a lockdown. Event times are wall-clock time (WallClock).

#include <chrono>
#include <cstdint>

namespace velmoria::reporting {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale.
    virtual int64_t millis() = 0;
};

class SystemClock final : public Clock {
public:
    int64_t millis() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Milliseconds since 1970-01-01 UTC.
inline int64_t wallMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace velmoria::reporting
