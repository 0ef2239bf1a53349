/*
 * Draws the parts of a play: tiles that cover a grid, a walk of positions and a sound pack for
 * each position. The tile generator scans the grid and anchors a random tile at each cell still
 * free, using one footprint walk both to test and to mark. The walk ignores the tiles, and the
 * sound generator uses only the path's length. Rejected draws consume random numbers too, so a
 * change in the number or order of draws shifts everything drawn after it.
 */
#include "games/kidnapping/model/Generators.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "games/kidnapping/assets/KidnappingAssets.h"

#include <set>

namespace velmoria::games::kidnapping::model {

void TileMapGenerator::setAllPositionFree(Occupancy& grid, int32_t width, int32_t height) {
    grid.assign(static_cast<size_t>(width), std::vector<bool>(static_cast<size_t>(height), true));
}

namespace {
// Calls visit for each cell of the footprint, row by row, and stops with false at the first
// refusal. Sizes 2 and 3 give up to 6 calls.
template <class Visit>
bool walkFootprint(const ui::Position& anchor, int32_t swSize, int32_t seSize, Visit&& visit) {
    ui::Position rowStart = anchor;
    for (int32_t r = 0; r < swSize; ++r) {
        ui::Position cell = rowStart;
        for (int32_t c = 0; c < seSize; ++c) {
            if (!visit(cell)) return false;
            cell = cell.getSouthEast();
        }
        rowStart = rowStart.getSouthWest();
    }
    return true;
}
}  // namespace

bool TileMapGenerator::fits(const ui::Position& anchor, int32_t swSize, int32_t seSize, const Occupancy& grid) {
    const auto width = static_cast<int32_t>(grid.size());
    return walkFootprint(anchor, swSize, seSize, [&](const ui::Position& p) {
        // The bounds are tested before the grid is indexed, and a cell outside counts as not free,
        // so an accepted tile lies wholly inside the grid.
        if (p.getX() < 0 || p.getX() >= width || p.getY() < 0) return false;
        const auto& column = grid[static_cast<size_t>(p.getX())];
        return p.getY() < static_cast<int32_t>(column.size()) && column[static_cast<size_t>(p.getY())];
    });
}

void TileMapGenerator::markOccupiend(const ui::Position& anchor, int32_t swSize, int32_t seSize, Occupancy& grid) {
    walkFootprint(anchor, swSize, seSize, [&](const ui::Position& p) {
        // Indexes without a bounds test: call it only after fits() accepted the same anchor and
        // sizes.
        grid[static_cast<size_t>(p.getX())][static_cast<size_t>(p.getY())] = false;
        return true;
    });
}

TileMap TileMapGenerator::generate(int32_t width, int32_t height) {
    Occupancy grid;
    setAllPositionFree(grid, width, height);
    TileMap map;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Cells covered by an earlier tile are skipped, so the map holds anchors only and its
            // size counts tiles, not cells.
            if (!grid[static_cast<size_t>(x)][static_cast<size_t>(y)]) continue;
            const ui::Position anchor(x, y);
            const assets::TileType* type;
            // Repeats until a type fits. A lone free cell can be filled only by a 1 by 1 type, so
            // the tile set has to offer one.
            do type = &assets::TileType::getRandomTile(*random_);
            while (!fits(anchor, type->getSwSize(), type->getSeSize(), grid));
            markOccupiend(anchor, type->getSwSize(), type->getSeSize(), grid);
            map.emplace(anchor, type);
        }
    }
    return map;
}

Path PathGenerator::generatePath(const ui::Position& start, int32_t count, const TileMap&) {
    Path path{start};
    const Direction* previous = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        // The walker comes from the side opposite to its last step; the first step has no such
        // side.
        const Direction* avoid = previous ? &previous->getOppositeDirection() : nullptr;
        previous = &getRandomDirection(avoid);
        path.push_back(getPositionInDirection(*previous, path.back()));
    }
    return path;
}

const Direction& PathGenerator::getRandomDirection(const Direction* from) {
    // With no side given, one of the four is drawn first, which costs an extra random number.
    if (!from) from = Direction::values()[static_cast<size_t>(random_->nextInt(4))];
    const Directions candidates = DirectionsHelper::getNextDirections(from);
    const float x = random_->nextFloat();
    // A draw of 0.1 takes candidate 0, 0.2 takes candidate 1 and 0.6 takes candidate 2.
    return *candidates[x < 0.2f ? 0 : (x < 0.6f ? 1 : 2)];
}

ui::Position PathGenerator::getPositionInDirection(const Direction& direction, const ui::Position& position) {
    if (&direction == &Direction::NE) return position.getNorthEast();
    if (&direction == &Direction::NW) return position.getNorthWest();
    if (&direction == &Direction::SE) return position.getSouthEast();
    if (&direction == &Direction::SW) return position.getSouthWest();
    throw ruv::ArgumentError(ruv::String(u"Wrong direction argument"));
}

std::vector<DirectionSounds::SoundPack> SoundPathGenerator::generatePath(const Path& path,
                                                                         const ruv::data::Locale& locale) {
    const auto* definition =
        DirectionSounds::KidnappingSoundPackDefinition::getSoundPackByGameDifficulty(*gameDifficulty_);
    if (!definition) throw ruv::StateError(ruv::String(u"No sound packs for this difficulty"));
    std::vector<DirectionSounds::SoundPack> sounds;
    std::set<int32_t> used;
    for (size_t i = 0; i < path.size(); ++i) {
        for (;;) {
            auto pack = definition->getRandomSoundPack(*random_, locale);
            if (!pack) throw ruv::StateError(ruv::String(u"No sound packs for this language"));
            // insert() refuses a number already used, and the loop draws again. A path of 5
            // positions therefore needs at least 5 different sound numbers in the definition.
            if (used.insert(pack->getSoundNumber()).second) {
                sounds.push_back(std::move(*pack));
                break;
            }
        }
    }
    return sounds;
}

}  // namespace velmoria::games::kidnapping::model
