#pragma once
// Builders of the dark house's floors: random floors from the game's generator, and
// the one fixed tutorial floor. Both run on the game's data-preparation thread.

#include "engine/utils/lang/Object.h"
#include "games/in_the_darkness/model/TileMap.h"

#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::in_the_darkness {

class TileType;

// What one game fixes for all its floors; passed to the builders instead of class-wide fields.
struct MapContext {
    int32_t mapSizeX = 0;
    int32_t mapSizeY = 0;
    // (X - 1, Y - 2): the first floor's entrance at the right border.
    TileMapPosition defaultMapStartPosition;
    static MapContext forSize(int32_t x, int32_t y) { return {x, y, {x - 1, y - 2}}; }
};

class IMapProvider {
public:
    virtual ~IMapProvider() = default;
    // startTile: the goal room of the floor below (null for the first floor).
    virtual ruv::Ref<TileMap> prepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                         bool withKey) = 0;
};

class MapGenerator : public IMapProvider {
public:
    static constexpr double OBSTACLE_PROBABILITY = 0.4;
    static constexpr int32_t MIN_NUMBER_OF_DOORS_FOR_WALKTHROUGH = 2;
    // After this many failed attempts the floor is the fixed open floor (logged).
    static constexpr int32_t MAX_ATTEMPTS = 200;

    MapGenerator(framework::VelmoriaRandom& random, const MapContext& context) : random_(random), context_(context) {}

    ruv::Ref<TileMap> prepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                 bool withKey) override;
    // One attempt; null when its groups cannot be joined.
    ruv::Ref<TileMap> tryToPrepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                      bool withKey);
    // Every room open to all its in-grid neighbours: the floor used when attempts run out.
    ruv::Ref<TileMap> prepareOpenMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                     bool withKey);

    int32_t getLastAttemptCount() const noexcept { return attempts_; }

    // Shared with the tutorial and the tests.
    static void calculateTileDistances(Tile* tile, int32_t d);
    // The first reached room (x outer, y inner) of the greatest distance among the kinds given
    // (empty: any kind), or null.
    static Tile* searchFurthermostTile(const TileMap& map, const std::vector<const TileType*>& kinds);

private:
    ruv::Ref<Tile> getRandomTileForMapPosition(const TileMap& map, int32_t x, int32_t y,
                                               std::optional<bool> walkThrough);
    const TileType& startKind(const Tile& below, int32_t x, int32_t y) const;
    void createStartTile(TileMap& map, const Tile* startTile);
    bool connectAllGroups(TileMap& map, const TileMapPosition& fixed);
    bool generatePathFromPointToPoint(TileMap& map, TileMapPosition from, TileMapPosition to,
                                      const TileMapPosition& fixed);
    static Tile* createFinishTile(TileMap& map, const MapObjectType& goal);
    static void createKeyTile(TileMap& map, Tile* finish);

    framework::VelmoriaRandom& random_;
    MapContext context_;
    int32_t attempts_ = 0;
};

class MapTutorial : public IMapProvider {
public:
    explicit MapTutorial(const MapContext& context) : context_(context) {}
    ruv::Ref<TileMap> prepareMap(const Tile* startTile, int32_t x, int32_t y, const MapObjectType& goal,
                                 bool withKey) override;

private:
    MapContext context_;
};

}  // namespace velmoria::in_the_darkness
