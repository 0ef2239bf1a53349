#pragma once
// The seeds the play-throughs run over: each run another set, or the ones asked for.

#include "app/framework/seed/SeedSource.h"
#include "app/model/definitions/GameDifficulty.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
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

// The difficulties of `all` a run plays: VELMORIA_DIFFICULTIES names some of them
// ("MEDIUM,BONUS"), so that a run stopped by one seed's fatal failure goes on with the
// difficulties it did not reach. Without it, all of them.
inline std::vector<const model::definitions::GameDifficulty*> difficultiesToPlay(
    const model::definitions::GameDifficulty* const* all, size_t count) {
    const char* named = std::getenv("VELMORIA_DIFFICULTIES");
    const std::string list = std::string(",") + (named ? named : "") + ",";
    std::vector<const model::definitions::GameDifficulty*> chosen;
    for (size_t i = 0; i < count; ++i)
        if (!named || !*named || list.find("," + all[i]->name().toUtf8() + ",") != std::string::npos)
            chosen.push_back(all[i]);
    return chosen;
}
inline std::vector<const model::definitions::GameDifficulty*> difficultiesToPlay(
    std::initializer_list<const model::definitions::GameDifficulty*> all) {
    return difficultiesToPlay(all.begin(), all.size());
}
template <size_t N>
std::vector<const model::definitions::GameDifficulty*> difficultiesToPlay(
    const model::definitions::GameDifficulty* const (&all)[N]) {
    return difficultiesToPlay(all, N);
}

// Every game started after this call draws from the seed.
inline void reseed(int64_t seed) { framework::SeedSource::fix(seed); }

}  // namespace velmoria::test
