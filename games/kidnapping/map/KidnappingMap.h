#pragma once
// The town map of the kidnapping game: the isometric tiles in a culling group that
// glides under the overlays, the flags and roads of the trail, the direction arrows,
// the listening overlay, the right and wrong marks, the replay button and the hearts.
// Main thread only.

#include "app/ui/tilemap/Position.h"
#include "app/ui/tilemap/TileMap.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Stack.h"
#include "games/kidnapping/Properties.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class HealthBar;
class AssetDescription;
}
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::games::kidnapping {

class KidnappingGame;

namespace assets {
class TileType;
}
namespace model {
class Direction;
class GameState;
}

using Region = ruv::Ref<ruv::g2d::TextureRegion>;

// A direction arrow. Any hit inside reports the arrow itself, so a tap's target can
// be compared by identity.
class Arrow : public ruv::ui::Stack {
public:
    static const ruv::graphics::Color COLOR_ENABLED;
    static const ruv::graphics::Color COLOR_DISABLED;

    Arrow(const Region& normal, const Region& pressed);
    void reset();
    void setDisabled(bool disabled);
    bool isDisabled() const noexcept { return disabled; }
    ruv::scene2d::Actor* hit(float x, float y, bool touchable) override;
    const ruv::Ref<ruv::ui::Image>& getNormal() const noexcept { return normal; }

private:
    ruv::Ref<ruv::ui::Image> normal, pressed;
    bool disabled = false;
};

class KidnappingTile : public ruv::scene2d::Group {
public:
    static constexpr float TILE_WIDTH = Properties::TILE_WIDTH, TILE_HEIGHT = Properties::TILE_HEIGHT;
    static constexpr float PATH_FLAG_X = Properties::PATH_FLAG_X, PATH_FLAG_Y = Properties::PATH_FLAG_Y;
    static constexpr float PATH_NORTH_WEST_X = 29, PATH_NORTH_WEST_Y = 44;
    static constexpr float PATH_NORTH_EAST_X = 230, PATH_NORTH_EAST_Y = 43;
    static constexpr float ARROW_WEST_OUT_X = 63, ARROW_WEST_OUT_Y = 56;
    static constexpr float ARROW_EAST_OUT_X = 265, ARROW_EAST_OUT_Y = 55;
    static constexpr float ARROW_WEST_IN_X = 68, ARROW_WEST_IN_Y = 56;
    static constexpr float ARROW_EAST_IN_X = 257, ARROW_EAST_IN_Y = 53;

    struct TileFactory {
        static ruv::Ref<KidnappingTile> createInstance(const Region& street, const assets::TileType& type);
    };

    KidnappingTile(const Region& street, const assets::TileType& type);

    const assets::TileType& getTileType() const noexcept { return *tileType; }
    const ruv::Ref<ruv::ui::Image>& getStreet() const noexcept { return street; }
    const ruv::Ref<ruv::ui::Image>& getFlag() const noexcept { return flag; }
    const ruv::Ref<ruv::ui::Image>& getPathNorthWest() const noexcept { return pathNorthWest; }
    const ruv::Ref<ruv::ui::Image>& getPathNorthEast() const noexcept { return pathNorthEast; }
    const ruv::Ref<Arrow>& getNorthWestIn() const noexcept { return northWestIn; }
    const ruv::Ref<Arrow>& getNorthEastIn() const noexcept { return northEastIn; }
    const ruv::Ref<Arrow>& getNorthWestOut() const noexcept { return northWestOut; }
    const ruv::Ref<Arrow>& getNorthEastOut() const noexcept { return northEastOut; }
    // The point the map centres on, in the tile group's coordinates.
    float getCenterX() const;
    float getCenterY() const;

private:
    friend class KidnappingMap;
    const assets::TileType* tileType;
    ruv::Ref<ruv::ui::Image> street, flag, pathNorthWest, pathNorthEast;
    ruv::Ref<Arrow> northWestOut, northEastOut, northWestIn, northEastIn;
};

// The black listening overlay with the ear and its text.
class EarOverlay : public ruv::scene2d::Group {
public:
    EarOverlay(const ruv::String& text, const Region& overlay, const Region& ear);
    const ruv::Ref<ui::VelmoriaLabel>& getText() const noexcept { return text; }

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::Image> overlay, ear;
    ruv::Ref<ui::VelmoriaLabel> text;
};

class ReplayButton : public ui::GameImageVelmoriaButton {
public:
    static constexpr const char16_t* TEXT = Properties::REPLAY_TEXT;
    static constexpr const char16_t* ICON = u"gfx/button/repeat_icon.png";
    static constexpr float WIDTH = 220, HEIGHT = 80;
    explicit ReplayButton(KidnappingGame& game);
};

class KidnappingMap : public ui::tilemapgenerator::Map {
public:
    static constexpr int32_t HEALTH_COUNT = 2;
    static constexpr float LIFE_OFFSET = 10;
    static constexpr int32_t GRID_WIDTH = Properties::GRID_WIDTH, GRID_HEIGHT = Properties::GRID_HEIGHT;

    struct KidnappingMapFactory {
        static ruv::Ref<KidnappingMap> createInstance(KidnappingGame& game, model::GameState& state);
    };

    explicit KidnappingMap(KidnappingGame& game);
    ~KidnappingMap() override;

    // Null outside the generated grid.
    KidnappingTile* getTile(const ui::Position& position) const;
    void addTile(const ui::Position& position, const ruv::Ref<KidnappingTile>& tile);
    static int32_t getBaseX(const ui::Position& p);
    static int32_t getBaseY(const ui::Position& p);

    // The arrows of the directions, in their order; created hidden on first use.
    std::vector<Arrow*> getDirectionArrows(const ui::Position& position,
                                           std::span<const model::Direction* const> directions);
    // Null, after an info line, for no direction.
    Arrow* getDirectionArrow(const ui::Position& position, const model::Direction* direction);
    ruv::scene2d::Actor* addCurrentPositionFlag(const ui::Position& position);
    ruv::scene2d::Actor* addRoad(const ui::Position& position, const model::Direction& direction);
    void hideLife();

    ruv::scene2d::Actor* getOverlay() const;
    ruv::scene2d::Actor* getCorrect() const;
    ruv::scene2d::Actor* getWrong() const;
    ReplayButton* getReplayButton() const { return replayButton.get(); }
    framework::HealthBar* getHealthBar() const { return healthBar.get(); }

    // Clipped to the map; nothing when it has no area.
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

protected:
    void sizeChanged() override;

private:
    struct PositionHash {
        size_t operator()(const ui::Position& p) const { return std::hash<int64_t>()((int64_t(p.getX()) << 32) ^ p.getY()); }
    };
    Arrow* arrow(KidnappingTile* tile, ruv::Ref<Arrow>& slot, const framework::AssetDescription& normal,
                 const framework::AssetDescription& pressed, float x, float y);

    KidnappingGame* game;  // the game owns the map through its stage
    std::unordered_map<ui::Position, ruv::Ref<KidnappingTile>, PositionHash> tileMap;
    ruv::Ref<ReplayButton> replayButton;
    ruv::Ref<framework::HealthBar> healthBar;
    ruv::Ref<EarOverlay> overlay;
    ruv::Ref<ruv::ui::Image> correct, wrong;
    Region flagTextureRegion, pathNorthEastTextureRegion, pathNorthWestTextureRegion;
};

}  // namespace velmoria::games::kidnapping
