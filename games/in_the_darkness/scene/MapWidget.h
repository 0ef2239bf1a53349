#pragma once
// One floor of the dark house on screen: asks its builder for the floor when made (on
// the data thread, no pictures), later draws the rooms, objects and obstacles (main
// thread) and, in a house of several floors, carries a bookmark with the floor's number.
// Obstacle and object pictures follow the floor's state every frame, so the rules only
// change the model.

#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"
#include "games/in_the_darkness/map/MapGenerator.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaButton;
}

namespace velmoria::in_the_darkness {

class MapWidget : public ruv::scene2d::Group {
public:
    class TileMapClickListener {
    public:
        virtual ~TileMapClickListener() = default;
        virtual void onBookmarkClick(int32_t floorNumber) = 0;
    };
    using Regions = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::String&)>;

    static constexpr float BOOKMARKBUTTON_TILE_SIZE_RATIO_WIDTH = 1.5f;
    static constexpr float BOOKMARKBUTTON_TILE_SIZE_RATIO_HEIGHT = 0.3f;
    static constexpr float BOOKMARKBUTTON_PADDING_RATIO = 0.05f;
    static constexpr float BOOKMARKBUTTON_PADDING_LEFT = 30;
    static constexpr ruv::graphics::Color BOOKMARKBUTTON_BACKGROUND_COLOR_UP{0.588f, 0.529f, 0.51f, 1};
    static constexpr ruv::graphics::Color BOOKMARKBUTTON_BACKGROUND_COLOR_CHECKED{0.428f, 0.369f, 0.35f, 1};

    MapWidget(IMapProvider& provider, const Tile* startTile, const MapObjectType& goal, int32_t floorNumber,
              bool hasBookmark, int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, bool withKey,
              const ruv::String& buttonText);
    ~MapWidget() override;

    // Makes the pictures (main thread, the screen atlas loaded).
    MapWidget& prepareInOpenGLContext(const Regions& regions);
    void setButtonText(const ruv::String& text) { buttonText = text; }
    TileMap& getTileMap() const { return *tileMap; }
    int32_t getFloorNumber() const { return floorNumber; }
    // A plain link: the game outlives its floors.
    void setClickable(TileMapClickListener* listener) { tileMapClickListener = listener; }
    void setInFront();
    void setInBottom();
    // The bookmark just below the floor where the view (its bottom edge a stage y) shows it
    // whole; where the view cuts it (the tall phone), the floors' bookmarks stand one above
    // the other beside the floor, the first with its top at the stage point given, so that
    // none covers a room.
    void fitBookmark(float viewBottom, ruv::math::Vector2 besideTopLeft);
    ui::VelmoriaButton* getBookmarkButton() const { return bookmarkButton.get(); }
    ruv::scene2d::Group& getMapLayer() const { return *mapLayer; }
    void act(float delta) override;

private:
    struct ObstaclePictures;
    void showTileMap(const Regions& regions);
    void showBookmarkButton();
    void syncPictures();

    ruv::Ref<TileMap> tileMap;
    int32_t floorNumber;
    bool hasBookmark;
    ruv::String buttonText;
    ruv::Ref<ruv::scene2d::Group> backgroundLayer, mapLayer, bookmarkLayer;
    ruv::Ref<ui::VelmoriaButton> bookmarkButton;
    bool bookmarkInkLight = false;  // the checked tab's dark ground takes white letters
    TileMapClickListener* tileMapClickListener = nullptr;
    std::vector<ObstaclePictures> obstacles;
    std::vector<std::pair<MapObject*, ruv::Ref<ruv::ui::Image>>> objects;
};

}  // namespace velmoria::in_the_darkness
