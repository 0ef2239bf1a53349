#pragma once
// The one source of game seeds. By default a seed is the wall clock in milliseconds;
// tests fix it with fix(), and the launch option VELMORIA_GAME_SEED (a decimal
// number in the environment, read once) fixes it for a whole run. A restored game
// keeps the seed stored with its record and never asks here. Any thread.

#include <cstdint>
#include <functional>
#include <optional>

namespace velmoria::framework {

class SeedSource {
public:
    static constexpr const char* LAUNCH_OPTION = "VELMORIA_GAME_SEED";

    // The seed for a new game.
    static int64_t next();
    // Every following seed is this one; none returns to the launch option or the clock.
    static void fix(std::optional<int64_t> seed);
    static std::optional<int64_t> fixed();
    // The wall clock in milliseconds; none restores the system clock.
    static void setWallClock(std::function<int64_t()> clock);
    // Parses the launch option's text: a whole decimal 64-bit number, else none.
    static std::optional<int64_t> parseLaunchOption(const char* text);
};

}  // namespace velmoria::framework
