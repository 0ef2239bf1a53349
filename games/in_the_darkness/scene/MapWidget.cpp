/*
 * Shows one floor of the house as pictures and gives it a tab by which it can be called to the
 * front. The constructor gets the floor's map from the provider, and prepareInOpenGLContext later
 * builds the pictures from it. From then on each act copies the enabled state of obstacles and
 * objects onto their pictures, so rules change the map alone and need not know this widget. Floors
 * in front and behind differ in the visibility of their rooms, while their tabs stay in a layer of
 * their own.
 */
#include "games/in_the_darkness/scene/MapWidget.h"

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/ClickFunction.h"

#include <algorithm>

namespace velmoria::in_the_darkness {

namespace {
using ruv::make;
using ruv::Ref;
constexpr float TILE = float(Tile::TILE_SIZE);
}  // namespace

// Ties an obstacle to its two pictures, of which syncPictures shows one. The obstacle is a plain
// pointer and must stay valid as long as the floor acts.
struct MapWidget::ObstaclePictures {
    MapObstacle* obstacle;
    Ref<ruv::ui::Image> active, inactive;
};

MapWidget::MapWidget(IMapProvider& provider, const Tile* startTile, const MapObjectType& goal, int32_t floorNumber,
                     bool hasBookmark, int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, bool withKey,
                     const ruv::String& buttonText)
    : floorNumber(floorNumber), hasBookmark(hasBookmark), buttonText(buttonText) {
    // The map's size in tiles, not the view's, decides the floor's size; the tab hangs outside it.
    setSize(TILE * float(sizeX), TILE * float(sizeY));
    backgroundLayer = make<ruv::scene2d::Group>();
    mapLayer = make<ruv::scene2d::Group>();
    bookmarkLayer = make<ruv::scene2d::Group>();
    addActor(backgroundLayer);
    addActor(mapLayer);
    // Over the rooms: a tab lifted into a short view covers the floor's lower edge, not
    // the other way round.
    addActor(bookmarkLayer);
    // The floor itself hears nothing: a floor behind the front one lets a finger through.
    setTouchable(ruv::scene2d::Touchable::childrenOnly);
    // Must be done before showTileMap, which reads the map without a null check.
    tileMap = provider.prepareMap(startTile, sizeX, sizeY, goal, withKey);
    setPosition(float(x), float(y));
}

// Defaulted here because ObstaclePictures is complete only in this source, and destroying the
// stored ones needs the full type.
MapWidget::~MapWidget() = default;

// Meant to run once per floor: a second call would add another set of pictures and another tab on
// top of the first.
MapWidget& MapWidget::prepareInOpenGLContext(const Regions& regions) {
    showTileMap(regions);
    if (hasBookmark) showBookmarkButton();
    return *this;
}

void MapWidget::showTileMap(const Regions& regions) {
    auto tiles = make<ruv::scene2d::Group>(), objectGroup = make<ruv::scene2d::Group>(),
         obstacleGroup = make<ruv::scene2d::Group>(), empty = make<ruv::scene2d::Group>();
    // Later groups are drawn over earlier ones, so objects lie on the rooms and obstacles on both.
    mapLayer->addActor(tiles);
    mapLayer->addActor(objectGroup);
    mapLayer->addActor(obstacleGroup);
    mapLayer->addActor(empty);
    // Rows count from the top while the scene's y grows upwards. With 4 rows, row 0 starts at 4 -
    // 1 = 3 tiles above the lower edge and row 3 at 0.
    const int32_t Y = tileMap->getMapYSize();
    auto picture = [&](const char16_t* texture, float x, float y, float side, int32_t quarterTurns) {
        auto image = make<ruv::ui::Image>(regions(texture));
        image->setBounds(x, y, side, side);
        // Turning about the centre keeps a square picture within its bounds; about the corner it
        // would swing into the next room.
        image->setOrigin(side / 2, side / 2);
        image->setRotation(-90.f * float(quarterTurns));
        return image;
    };
    for (int32_t x = 0; x < tileMap->getMapXSize(); ++x)
        for (int32_t y = 0; y < Y; ++y) {
            Tile* tile = tileMap->getTileAtPosition(x, y);
            // A place without a room stays empty and has no objects or obstacles to draw.
            if (!tile) continue;
            const auto corner = tile->getTilePosition(Y);
            const TileType& kind = tile->getTileType();
            auto tileImage = picture(kind.getTexture(), corner[0], corner[1], TILE, kind.getRotation());
            // Read once, here: unlike the enabled state, a later change of the tile's alpha does
            // not reach the picture.
            tileImage->getColor().a = tile->getAlpha();
            tiles->addActor(tileImage);
            if (MapObject* object = tile->getMapObject()) {
                const MapObjectType& type = object->getMapObjectType();
                // The object's ratio multiplies the tile, so 0.5 gives half a tile; the obstacle's
                // ratio below divides it, so there 2 gives half a tile.
                const float side = TILE * type.getObjectSizeRation();
                auto image = picture(type.getTexture(), TILE * float(x) + type.getXOffsetRatio() * TILE,
                                     TILE * float(Y) - TILE * float(y + 1) + type.getYOffsetRatio() * TILE, side,
                                     type.isRotable() ? kind.getRotation() : 0);
                objectGroup->addActor(image);
                objects.emplace_back(object, image);
            }
            for (MapObstacle* o : tile->getMapObstacles()) {
                if (!o) continue;
                const MapObstacleType& type = o->getMapObstacleType();
                const float side = TILE / type.getObstacleSizeRatio();
                // The obstacle's own offset is in scene units, but the type's correction is a
                // share of the picture's side: with side 40 and correction -0.5 the picture moves
                // 20 to the left.
                const float px = TILE * float(x) + float(o->getOffsetX()) + type.getCorrectionOffsetX() * side;
                const float py = TILE * float(Y) - TILE * float(y + 1) + float(o->getOffsetY()) + type.getCorrectionOffsetY() * side;
                auto container = make<ruv::scene2d::Group>();
                ObstaclePictures pictures{o, picture(type.getActiveTexture(), px, py, side, type.getRotation()),
                                          picture(type.getInactiveTexture(), px, py, side, type.getRotation())};
                container->addActor(pictures.active);
                container->addActor(pictures.inactive);
                obstacleGroup->addActor(container);
                // Moving comes last, since the container has to take both pictures first.
                obstacles.push_back(std::move(pictures));
            }
        }
    // Without this both pictures of an obstacle would show until the first act.
    syncPictures();
}

// Polls the map instead of being told of changes, so an opened door or a taken key needs no call
// to the widget.
void MapWidget::syncPictures() {
    for (const auto& o : obstacles) {
        o.active->setVisible(o.obstacle->isEnabled());
        o.inactive->setVisible(!o.obstacle->isEnabled());
    }
    for (const auto& [object, image] : objects) image->setVisible(object->isEnabled());
}

void MapWidget::act(float delta) {
    syncPictures();
    // Black letters on the checked tab's dark brown read 3.4:1; white ones 6.2:1.
    if (bookmarkButton && bookmarkButton->isChecked() != bookmarkInkLight) {
        // The flag remembers which ink is set, so the font colour is touched just when the checked
        // state changes.
        bookmarkInkLight = !bookmarkInkLight;
        bookmarkButton->fontColor(bookmarkInkLight ? ruv::graphics::Color::WHITE : ruv::graphics::Color::BLACK);
    }
    Group::act(delta);
}

void MapWidget::showBookmarkButton() {
    auto& atlas = loader::ApplicationAtlasManager::getInstance();
    // Floors count from 0 but the label from 1: floor 0 reads "1" and then the given text.
    bookmarkButton = make<ui::VelmoriaButton>(ruv::num::toString(floorNumber + 1) + u" " + buttonText, false,
                                              atlas.getColorTextureRegion(BOOKMARKBUTTON_BACKGROUND_COLOR_UP),
                                              atlas.getColorTextureRegion(BOOKMARKBUTTON_BACKGROUND_COLOR_CHECKED),
                                              Ref<ruv::g2d::TextureRegion>(), Ref<ruv::g2d::TextureRegion>());
    bookmarkButton->adaptiveSize(false);
    bookmarkButton->fontType(loader::ApplicationFontManager::FontType::REGULAR_16);
    bookmarkButton->fontColor(ruv::graphics::Color::BLACK);
    const float w = TILE * BOOKMARKBUTTON_TILE_SIZE_RATIO_WIDTH, h = TILE * BOOKMARKBUTTON_TILE_SIZE_RATIO_HEIGHT;
    bookmarkButton->setButtonSize(w, h);
    // Tabs of different floors stand side by side, each one width plus padding further right, with
    // the top edge on the floor's lower edge.
    bookmarkButton->setButtonPosition(float(floorNumber) * (w + BOOKMARKBUTTON_PADDING_RATIO * w) + BOOKMARKBUTTON_PADDING_LEFT,
                                      -h);
    bookmarkButton->checkable(true);
    const int32_t floor = floorNumber;
    bookmarkButton->setInputListener(make<ClickFunction>([this, floor] {
        // The click only reports the floor number; which floor comes to the front is up to the
        // listener, and without one nothing happens.
        if (tileMapClickListener) tileMapClickListener->onBookmarkClick(floor);
    }));
    bookmarkButton->setName(ruv::num::toString(floorNumber + 1) + u" floor");
    bookmarkLayer->addActor(bookmarkButton);
}

// Places the tab under the floor if it fits, else in a column beside it. Both arguments are in the
// coordinates of the floor's parent, hence getX() and getY() are subtracted for the lifted tab. In
// the column each floor stands one tab height plus padding lower, and floor 0 already starts one
// padding below the given top.
void MapWidget::fitBookmark(float viewBottom, ruv::math::Vector2 besideTopLeft) {
    if (!bookmarkButton) return;
    // The button grows to its label's height (28 for the 23.4 asked): that height, so that
    // its top meets the floor's lower edge and covers no room.
    const float w = TILE * BOOKMARKBUTTON_TILE_SIZE_RATIO_WIDTH;
    const float h = std::max(TILE * BOOKMARKBUTTON_TILE_SIZE_RATIO_HEIGHT, bookmarkButton->getHeight());
    // With h = 28 and the view's bottom at 0, a floor at y = 40 keeps its tab below (12 is left),
    // while one at y = 10 would reach -18 and has it moved.
    if (getY() - h >= viewBottom) {
        bookmarkButton->setButtonPosition(float(floorNumber) * (w + BOOKMARKBUTTON_PADDING_RATIO * w) + BOOKMARKBUTTON_PADDING_LEFT,
                                          -h);
        return;
    }
    // Lifted onto the view's edge the tab covered the lowest rooms' bottom tenth: beside the
    // floor it covers nothing.
    bookmarkButton->setButtonPosition(besideTopLeft.x - getX(),
                                      besideTopLeft.y - getY() - float(floorNumber + 1) * (h + BOOKMARKBUTTON_PADDING_RATIO * w));
}

void MapWidget::setInFront() {
    if (bookmarkButton) bookmarkButton->setChecked(true);
    mapLayer->setVisible(true);
}

// Hides the rooms but not the tab, so a floor behind can still be picked.
void MapWidget::setInBottom() {
    if (bookmarkButton) bookmarkButton->setChecked(false);
    mapLayer->setVisible(false);
}

}  // namespace velmoria::in_the_darkness
