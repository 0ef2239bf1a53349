/*
 * Picks the seed of a new game from three sources in falling priority: the fixed seed, the launch
 * option, then the clock. All of them live in one process-wide state behind a single lock.
 */
#include "app/framework/seed/SeedSource.h"

#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/String.h"

#include <cstdlib>
#include <mutex>

namespace velmoria::framework {

namespace {

struct SeedState {
    std::mutex lock;
    std::optional<int64_t> fixed;
    // Kept apart from the value, so that an absent or malformed option also counts as read and the
    // environment is not asked again.
    bool launchOptionRead = false;
    std::optional<int64_t> launchOption;
    std::function<int64_t()> wallClock;
};

SeedState& seedState() {
    // Leaked: a game may prepare while the process exits.
    static auto* s = new SeedState();
    return *s;
}

}  // namespace

std::optional<int64_t> SeedSource::parseLaunchOption(const char* text) {
    if (!text || !*text) return std::nullopt;
    // For example, "42" gives 42, while "4x2" gives none and next() goes on to the clock.
    return ruv::num::tryParseLong(ruv::String::fromUtf8(text).view());
}

int64_t SeedSource::next() {
    SeedState& s = seedState();
    std::function<int64_t()> clock;
    {
        std::lock_guard lk(s.lock);
        // Returning here leaves the launch option unread; it is read by the first call that finds
        // no fixed seed.
        if (s.fixed) return *s.fixed;
        if (!s.launchOptionRead) {
            s.launchOptionRead = true;
            s.launchOption = parseLaunchOption(std::getenv(LAUNCH_OPTION));
        }
        if (s.launchOption) return *s.launchOption;
        // Copied under the lock but called after it is released: the mutex is not recursive, so a
        // clock that calls back into SeedSource would otherwise deadlock.
        clock = s.wallClock;
    }
    return clock ? clock() : ruv::utils::TimeUtils::millis();
}

void SeedSource::fix(std::optional<int64_t> seed) {
    std::lock_guard lk(seedState().lock);
    seedState().fixed = seed;
}

std::optional<int64_t> SeedSource::fixed() {
    std::lock_guard lk(seedState().lock);
    // Reports only what fix() set, not a seed from the launch option.
    return seedState().fixed;
}

void SeedSource::setWallClock(std::function<int64_t()> clock) {
    std::lock_guard lk(seedState().lock);
    seedState().wallClock = std::move(clock);
}

}  // namespace velmoria::framework
