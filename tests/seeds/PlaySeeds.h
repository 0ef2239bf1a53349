#pragma once
// The seeds the play-throughs run over: each run another set, or the ones asked for.

#include "app/framework/seed/SeedSource.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace velmoria::test {

// The seeds a run over many games plays. VELMORIA_SEEDS names them ("first-last" or
// "a,b,c"); without it `count` seeds follow one drawn from the clock, so each run plays
// other games (the failure message names the seed, which VELMORIA_SEEDS then replays).
// The count a test run plays at each difficulty: what the CI's time allows.
constexpr int32_t SEEDS_PER_DIFFICULTY = 2;
inline std::vector<int64_t> seedsToPlay(int32_t count = SEEDS_PER_DIFFICULTY) {
    std::vector<int64_t> seeds;
    if (const char* named = std::getenv("VELMORIA_SEEDS"); named && *named) {
        const char* p = named;
        while (*p) {
            char* end = nullptr;
            const int64_t first = std::strtoll(p, &end, 10);
            int64_t last = first;
            if (*end == '-') last = std::strtoll(end + 1, &end, 10);
            for (int64_t s = first; s <= last; ++s) seeds.push_back(s);
            if (*end != ',') break;
            p = end + 1;
        }
        return seeds;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t base = std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 1000000007;
    for (int32_t i = 0; i < count; ++i) seeds.push_back(base + i * 7919);
    return seeds;
}

// Every game started after this call draws from the seed.
inline void reseed(int64_t seed) { framework::SeedSource::fix(seed); }

}  // namespace velmoria::test
