#pragma once
// The town, the kidnapper's path and the sounds of its stops, all drawn from the one
// seeded generator of the game in a fixed order, so a seed rebuilds the same game.

#include "games/kidnapping/model/DirectionSounds.h"

#include <map>
#include <vector>

namespace velmoria::games::kidnapping::assets {
class TileType;
}

namespace velmoria::games::kidnapping::model {

struct PositionOrder {
    bool operator()(const ui::Position& a, const ui::Position& b) const { return a.compareTo(b) < 0; }
};
using TileMap = std::map<ui::Position, const assets::TileType*, PositionOrder>;
// Indexed [x][y]; true for a free cell.
using Occupancy = std::vector<std::vector<bool>>;

class TileMapGenerator {
public:
    explicit TileMapGenerator(framework::VelmoriaRandom& random) : random_(&random) {}
    TileMap generate(int32_t width, int32_t height);

    static void setAllPositionFree(Occupancy& grid, int32_t width, int32_t height);
    // A footprint walks swSize rows south-west, each seSize cells south-east.
    static bool fits(const ui::Position& anchor, int32_t swSize, int32_t seSize, const Occupancy& grid);
    static void markOccupiend(const ui::Position& anchor, int32_t swSize, int32_t seSize, Occupancy& grid);

private:
    framework::VelmoriaRandom* random_;
};

class PathGenerator {
public:
    explicit PathGenerator(framework::VelmoriaRandom& random) : random_(&random) {}
    // count + 1 positions from start; never straight back.
    Path generatePath(const ui::Position& start, int32_t count, const TileMap& tiles);
    // Left turn 0.2, straight on 0.4, right turn 0.4, seen coming from `from`.
    const Direction& getRandomDirection(const Direction* from);
    static ui::Position getPositionInDirection(const Direction& direction, const ui::Position& position);

private:
    framework::VelmoriaRandom* random_;
};

class SoundPathGenerator {
public:
    SoundPathGenerator(framework::VelmoriaRandom& random, const velmoria::model::definitions::GameDifficulty& d)
        : random_(&random), gameDifficulty_(&d) {}
    // One pack per stop, all with different sound numbers. StateError when the
    // difficulty or the language has no row.
    std::vector<DirectionSounds::SoundPack> generatePath(const Path& path, const ruv::data::Locale& locale);

private:
    framework::VelmoriaRandom* random_;
    const velmoria::model::definitions::GameDifficulty* gameDifficulty_;
};

}  // namespace velmoria::games::kidnapping::model
