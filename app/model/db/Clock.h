#pragma once
// The one wall clock every stored stamp comes from (game start and end, pauses,
// synchronisation marks). Tests and the headless harness replace it, so games run
// on a fake clock store the durations they played.

#include <cstdint>

namespace velmoria::model::db {

class WallClock {
public:
    using Source = int64_t (*)();
    // Milliseconds since 1970-01-01 UTC.
    static int64_t millis() noexcept;
    // nullptr restores the system clock. A source read by several threads is thread-safe.
    static void set(Source source) noexcept;
};

}  // namespace velmoria::model::db
