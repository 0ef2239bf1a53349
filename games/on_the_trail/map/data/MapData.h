#pragma once
// The built-in street graphs of the trail game, as map texts, and the letters naming
// their tile images.

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::data {

struct MapData {
    static const char16_t* const MAP_1_E;
    static const char16_t* const MAP_1_M;
    static const char16_t* const MAP_1_H;
    // MAP_1_M for MEDIUM and BONUS, MAP_1_H for HARD, MAP_1_E for every other difficulty.
    static const char16_t* getMapData(const model::definitions::GameDifficulty* difficulty) noexcept;
    // "M" for MEDIUM and BONUS, "H" for HARD, "E" for every other difficulty.
    static const char16_t* getPathDifficulty(const model::definitions::GameDifficulty* difficulty) noexcept;
};

}  // namespace velmoria::games::on_the_trail::data
