/*
 * Builds the town map scene and hands out the actors that the game then shows. The factory makes
 * the map with its overlays and adds one tile for each entry of the game state. Arrows, position
 * flags and roads come later, on request, as hidden children of the tile they belong to. Lookups
 * go through the position table, and a position without a tile gives null instead of an error.
 * Layout is redone when the map's size changes, and drawing is clipped to the map.
 */
#include "games/kidnapping/map/KidnappingMap.h"

#include "app/framework/health/HealthBar.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/shell/Log.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/tilemap/ParentCullingGroup.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"
#include "games/kidnapping/KidnappingGame.h"
#include "games/kidnapping/Properties.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "games/kidnapping/model/GameState.h"

namespace velmoria::games::kidnapping {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Actor;
using ruv::scene2d::Touchable;
using ruv::ui::Image;
using model::Direction;

// ---- Arrow ------------------------------------------------------------------------

const ruv::graphics::Color Arrow::COLOR_ENABLED = ruv::graphics::Color(static_cast<int32_t>(0x71B714FFu));
const ruv::graphics::Color Arrow::COLOR_DISABLED = ruv::graphics::Color::GRAY;

// Both pictures lie on top of each other in the stack, and reset() leaves the normal one visible.
// No tint is applied here, so the enabled colour appears once setDisabled(false) has been called.
Arrow::Arrow(const Region& normalRegion, const Region& pressedRegion)
    : normal(make<Image>(normalRegion)), pressed(make<Image>(pressedRegion)) {
    add(pressed);
    add(normal);
    reset();
}

// Restores the unpressed look only. The tint and the disabled flag stay as they were, so a
// disabled arrow is still disabled afterwards.
void Arrow::reset() {
    pressed->setVisible(false);
    normal->setVisible(true);
}

// Tints both pictures so that the colour holds whichever of them is visible. Touch handling does
// not change: hit() ignores the flag, so code that reacts to a tap has to ask isDisabled() itself.
void Arrow::setDisabled(bool value) {
    const auto& tint = value ? COLOR_DISABLED : COLOR_ENABLED;
    normal->setColor(tint);
    pressed->setColor(tint);
    disabled = value;
}

// The base class may report one of the two images as the target. Replacing it with the arrow keeps
// the answer the same whether the normal or the pressed picture is showing.
Actor* Arrow::hit(float x, float y, bool touchable) { return Stack::hit(x, y, touchable) ? this : nullptr; }

// ---- KidnappingTile ------------------------------------------------------------------

Ref<KidnappingTile> KidnappingTile::TileFactory::createInstance(const Region& street, const assets::TileType& type) {
    return make<KidnappingTile>(street, type);
}

// The tile keeps a pointer to the type, so the type must outlive it. The street picture is closed
// to touches, which leaves the arrows added later as the touchable parts of the tile.
KidnappingTile::KidnappingTile(const Region& streetRegion, const assets::TileType& type)
    : tileType(&type), street(make<Image>(streetRegion)) {
    street->setSize(TILE_WIDTH, TILE_HEIGHT);
    street->setTouchable(Touchable::disabled);
    addActor(street);
}

float KidnappingTile::getCenterX() const { return getX() + street->getWidth() * 0.5f; }
// The centre lies a quarter of the way up the street picture, not halfway. A tile at y 100 with a
// picture 200 high gives 150.
float KidnappingTile::getCenterY() const { return getY() + street->getHeight() * 0.25f; }

// ---- EarOverlay ------------------------------------------------------------------------

EarOverlay::EarOverlay(const String& label, const Region& overlayRegion, const Region& earRegion)
    : overlay(make<Image>(overlayRegion)), ear(make<Image>(earRegion)),
      text(make<ui::VelmoriaLabel>(label, ui::VelmoriaLabel::VelmoriaLabelStyle(
                                              ui::VelmoriaLabel::FontType::REGULAR_30, ruv::graphics::Color::WHITE))) {
    addActor(overlay);
    addActor(ear);
    addActor(text);
}

// The black picture fills the group, while the ear keeps its own size and is centred. The label
// gets its preferred size first, because its position is worked out from that size. Its middle
// sits at a fifth of the height: in a group 1000 high, a label 40 high is placed at y 200 - 20 =
// 180.
void EarOverlay::sizeChanged() {
    overlay->setSize(getWidth(), getHeight());
    ear->setPosition((getWidth() - ear->getWidth()) / 2, (getHeight() - ear->getHeight()) / 2);
    text->setSize(text->getPrefWidth(), text->getPrefHeight());
    text->setPosition((getWidth() - text->getWidth()) / 2, getHeight() / 5 - text->getHeight() / 2);
}

// ---- ReplayButton ------------------------------------------------------------------------

ReplayButton::ReplayButton(KidnappingGame& game)
    : GameImageVelmoriaButton(game.getText(TEXT),
                              make<Image>(loader::ApplicationInternalTextureManager::getInstance().getTexture(ICON))) {
    setButtonBounds(0, 0, WIDTH, HEIGHT);
}

// ---- KidnappingMap ------------------------------------------------------------------------

Ref<KidnappingMap> KidnappingMap::KidnappingMapFactory::createInstance(KidnappingGame& game, model::GameState& state) {
    // The map has to exist before the tiles, since addTile() fills its table and its tile group.
    // The overlay is hidden here and not in the constructor, so a map made directly starts with it
    // showing.
    auto map = make<KidnappingMap>(game);
    for (const auto& [position, type] : state.getMap())
        map->addTile(position, KidnappingTile::TileFactory::createInstance(
                                   game.getGfxLibrary().getTextureRegion(*type), *type));
    map->overlay->setVisible(false);
    return map;
}

// The order of the addActor() calls is the drawing order, later ones on top. The listening overlay
// therefore covers the replay button and the hearts, and the right and wrong marks appear above
// the overlay.
KidnappingMap::KidnappingMap(KidnappingGame& owner)
    : Map(make<ui::ParentCullingGroup>(Properties::TILE_BASE_WIDTH, Properties::TILE_BASE_HEIGHT)), game(&owner) {
    const auto& gfx = game->getGfxLibrary();
    replayButton = make<ReplayButton>(*game);
    addActor(replayButton);
    healthBar = make<framework::HealthBar>(
        game->getGameGlobalTextureRegion(framework::AbstractVelmoriaGame::HEART_FULL),
        game->getGameGlobalTextureRegion(framework::AbstractVelmoriaGame::HEART_BROKEN),
        game->getColorTextureRegion(framework::HealthBar::BACKGROUND_COLOR), HEALTH_COUNT);
    addActor(healthBar);
    replayButton->setVisible(false);
    overlay = make<EarOverlay>(game->getText(KidnappingGame::PAY_ATTENTION),
                               game->getColorTextureRegion(ruv::graphics::Color::BLACK),
                               gfx.getTextureRegion(TextureTypes::EAR));
    addActor(overlay);
    correct = make<Image>(gfx.getTextureRegion(TextureTypes::CORRECT));
    wrong = make<Image>(gfx.getTextureRegion(TextureTypes::WRONG));
    addActor(correct);
    addActor(wrong);
    correct->setVisible(false);
    wrong->setVisible(false);
    // These regions are kept because a new image is made from them for each flag and road.
    flagTextureRegion = gfx.getTextureRegion(TextureTypes::POSITION_CURRENT);
    pathNorthEastTextureRegion = gfx.getTextureRegion(TextureTypes::POSITION_LINE_NESW);
    pathNorthWestTextureRegion = gfx.getTextureRegion(TextureTypes::POSITION_LINE_NWSE);
}

KidnappingMap::~KidnappingMap() = default;

KidnappingTile* KidnappingMap::getTile(const ui::Position& position) const {
    auto it = tileMap.find(position);
    return it == tileMap.end() ? nullptr : it->second.get();
}

// Neighbouring columns are half a grid width apart. Multiplying before halving keeps the rounding
// small: with a width of 101, column 3 gives 303 / 2 = 151, where halving first would give 150.
int32_t KidnappingMap::getBaseX(const ui::Position& p) { return p.getX() * GRID_WIDTH / 2; }
// Rows run downwards, and odd columns are raised by half a row, which interlocks the diamonds.
// With a grid height of 100, column 3 in row 2 lies at 50 - 200 = -150.
int32_t KidnappingMap::getBaseY(const ui::Position& p) {
    return (p.getX() % 2) * (GRID_HEIGHT / 2) - p.getY() * GRID_HEIGHT;
}

// Half of the type's y offset is added to the grid height, so pictures of different shapes can
// line up. Add each position once: a second tile replaces the table entry, but the first one
// remains an actor in the group.
void KidnappingMap::addTile(const ui::Position& position, const Ref<KidnappingTile>& tile) {
    tile->setPosition(static_cast<float>(getBaseX(position)),
                      static_cast<float>(getBaseY(position) + tile->getTileType().getYOffset() / 2));
    tileMap[position] = tile;
    getTiles()->addActor(tile);
}

// The slot is a reference to one of the tile's own members, so the first call fills it and later
// calls return the same arrow. On those later calls the pictures and coordinates passed in are
// ignored, and visibility and tint stay as the last user left them.
Arrow* KidnappingMap::arrow(KidnappingTile* tile, Ref<Arrow>& slot, const framework::AssetDescription& normal,
                            const framework::AssetDescription& pressed, float x, float y) {
    if (!tile) return nullptr;
    if (!slot) {
        const auto& gfx = game->getGfxLibrary();
        slot = make<Arrow>(gfx.getTextureRegion(normal), gfx.getTextureRegion(pressed));
        slot->setSize(75, 75);
        slot->setPosition(x, y);
        slot->setVisible(false);
        tile->addActor(slot);
    }
    return slot.get();
}

// An edge between two tiles belongs to the southern one, which holds the arrows for both ways
// across it. NW and NE therefore use the "out" slots of the tile at the position, while SE and SW
// use the "in" slots of the neighbour. Going SE, for example, fills northWestIn of the south-east
// tile. Directions are compared by address, so pass the shared Direction objects and not copies.
Arrow* KidnappingMap::getDirectionArrow(const ui::Position& position, const Direction* direction) {
    using T = TextureTypes;
    using K = KidnappingTile;
    if (direction == &Direction::NW) {
        KidnappingTile* tile = getTile(position);
        // The tile is checked before the call because naming its slot already dereferences it; the
        // null check inside arrow() would come too late.
        return tile ? arrow(tile, tile->northWestOut, T::POSITION_NEXT_NW, T::POSITION_NEXT_NW_PRESSED,
                            K::ARROW_WEST_OUT_X, K::ARROW_WEST_OUT_Y)
                    : nullptr;
    }
    if (direction == &Direction::NE) {
        KidnappingTile* tile = getTile(position);
        return tile ? arrow(tile, tile->northEastOut, T::POSITION_NEXT_NE, T::POSITION_NEXT_NE_PRESSED,
                            K::ARROW_EAST_OUT_X, K::ARROW_EAST_OUT_Y)
                    : nullptr;
    }
    if (direction == &Direction::SE) {
        KidnappingTile* tile = getTile(position.getSouthEast());
        return tile ? arrow(tile, tile->northWestIn, T::POSITION_NEXT_SE, T::POSITION_NEXT_SE_PRESSED,
                            K::ARROW_WEST_IN_X, K::ARROW_WEST_IN_Y)
                    : nullptr;
    }
    if (direction == &Direction::SW) {
        KidnappingTile* tile = getTile(position.getSouthWest());
        return tile ? arrow(tile, tile->northEastIn, T::POSITION_NEXT_SW, T::POSITION_NEXT_SW_PRESSED,
                            K::ARROW_EAST_IN_X, K::ARROW_EAST_IN_Y)
                    : nullptr;
    }
    shell::Log::info(getClass(), u"Tried to get direction arrow for unknown direction!");
    return nullptr;
}

// The result has one entry per direction, null included, so index i here matches index i of the
// input. Check an entry before using it, as a direction may lead off the grid.
std::vector<Arrow*> KidnappingMap::getDirectionArrows(const ui::Position& position,
                                                      std::span<const Direction* const> directions) {
    std::vector<Arrow*> result;
    result.reserve(directions.size());
    for (const Direction* d : directions) result.push_back(getDirectionArrow(position, d));
    return result;
}

// Each call makes a new image and points the tile's flag at it. It is returned hidden, and the
// tile holds the reference, so the caller gets a plain pointer.
Actor* KidnappingMap::addCurrentPositionFlag(const ui::Position& position) {
    KidnappingTile* tile = getTile(position);
    if (!tile) return nullptr;
    tile->flag = make<Image>(flagTextureRegion);
    tile->flag->setPosition(KidnappingTile::PATH_FLAG_X, KidnappingTile::PATH_FLAG_Y);
    tile->flag->setVisible(false);
    tile->addActor(tile->flag);
    return tile->flag.get();
}

// NE takes the north-east slot and picture, and any other direction takes the north-west ones. The
// place inside the tile comes from the direction itself, for example 29, 44 for NW.
Actor* KidnappingMap::addRoad(const ui::Position& position, const Direction& direction) {
    KidnappingTile* tile = getTile(position);
    if (!tile) return nullptr;
    const bool northEast = &direction == &Direction::NE;
    Ref<Image>& road = northEast ? tile->pathNorthEast : tile->pathNorthWest;
    road = make<Image>(northEast ? pathNorthEastTextureRegion : pathNorthWestTextureRegion);
    road->setVisible(false);
    road->setPosition(direction.getX(), direction.getY());
    tile->addActor(road);
    return road.get();
}

void KidnappingMap::hideLife() { healthBar->hide(); }

Actor* KidnappingMap::getOverlay() const { return overlay.get(); }
Actor* KidnappingMap::getCorrect() const { return correct.get(); }
Actor* KidnappingMap::getWrong() const { return wrong.get(); }

void KidnappingMap::sizeChanged() {
    Map::sizeChanged();
    const float w = getWidth(), h = getHeight();
    overlay->setSize(w, h);
    // The button keeps a 50 margin on the right: on a map 1000 wide, a button 220 wide starts at
    // 1000 - 270 = 730.
    replayButton->setPosition(w - (replayButton->getWidth() + 50), 20);
    healthBar->setPosition(w - healthBar->getWidth() - LIFE_OFFSET, h - healthBar->getHeight() - LIFE_OFFSET);
    for (Image* mark : {correct.get(), wrong.get()}) {
        const auto& region = *mark->getDrawable();
        // A mark takes a quarter of the map's width, and its height is worked out from the
        // picture's own measurements.
        const float width = w * 0.25f;
        const float height = ui::ScaleUtil::getHeight(region.getMinWidth(), region.getMinHeight(), width);
        mark->setSize(width, height);
        mark->setPosition((w - width) / 2, (h - height) / 2);
    }
}

// The first flush sends out what was batched before the map, so that the clip does not cut it. The
// second one draws the map's own sprites while the clip is still active. When clipBegin() fails
// there is no clip to end, hence the early return.
void KidnappingMap::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    batch.flush();
    if (!clipBegin()) return;
    Map::draw(batch, parentAlpha);
    batch.flush();
    clipEnd();
}

}  // namespace velmoria::games::kidnapping
