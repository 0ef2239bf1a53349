#pragma once
// Settings a test changes for a while and puts back when it leaves the scope, however it
// leaves it (a failed ASSERT returns early).

#include "app/shell/VelmoriaSettings.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace velmoria::test {

// Holds `value` in `place` for the scope, then the value it had before.
template <class T>
class Swapped {
public:
    Swapped(T& place, std::type_identity_t<T> value) : place_(place), kept_(std::exchange(place, std::move(value))) {}
    ~Swapped() { place_ = std::move(kept_); }
    Swapped(const Swapped&) = delete;
    Swapped& operator=(const Swapped&) = delete;

private:
    T& place_;
    T kept_;
};

// The device's local time for the scope: TZ set to `zone` and the settings' wall clock
// at a moment of the test's choosing. At the end TZ and the clock are put back and the
// preferences read again under them.
class LocalWallClock {
public:
    explicit LocalWallClock(const char* zone) : keptClock_(shell::VelmoriaSettings::services().wallClock) {
        if (const char* tz = std::getenv("TZ")) keptZone_ = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalWallClock() {
        shell::VelmoriaSettings::services().wallClock = keptClock_;
        shell::VelmoriaSettings::getInstance()->loadPreferences(true);
        if (keptZone_)
            ::setenv("TZ", keptZone_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    LocalWallClock(const LocalWallClock&) = delete;
    LocalWallClock& operator=(const LocalWallClock&) = delete;

    // The wall clock at `utc` (seconds since 1970), the preferences read again under it.
    void at(std::time_t utc) {
        shell::VelmoriaSettings::services().wallClock = [utc] { return utc; };
        shell::VelmoriaSettings::getInstance()->loadPreferences(true);
    }

private:
    std::function<std::time_t()> keptClock_;
    std::optional<std::string> keptZone_;
};

// Moments around the edges of the winter months (December to February) in Prague: an
// hour either side of local midnight, where UTC is still in the other month, and one
// moment deep in each season. Seconds worked out with date(1) over tzdata.
struct LocalMoment {
    const char* when;
    std::time_t utc;
    bool winter;
};
inline constexpr LocalMoment PRAGUE_WINTER_EDGES[] = {
    {"30 Nov 23:30 in Prague (22:30 UTC)", 1796077800, false},
    {"1 Dec 00:30 in Prague (30 Nov 23:30 UTC)", 1796081400, true},
    {"15 Jan", 1799971200, true},
    {"28 Feb 23:30 in Prague (22:30 UTC)", 1803853800, true},
    {"1 Mar 00:30 in Prague (28 Feb 23:30 UTC)", 1803857400, false},
    {"1 Jul", 1814400000, false},
};

}  // namespace velmoria::test
