#pragma once
// The space of the protocol screen: where room, protocol, strip and round button lie,
// the room's furniture, what the click map says lies under a room point, where the
// round's given object goes, and the bookkeeping that moves an object between the
// strip, the drag layer and the room. The game screen supplies pictures, events and
// the viewport (the three operations below), so the whole placement runs on a plain
// stage as well.

#include "games/protocol/model/gameprotocol/ProtocolDragListener.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "engine/graphics/Color.h"

#include <cstdint>
#include <vector>

namespace ruv::scene2d {
class Group;
class Stage;
}  // namespace ruv::scene2d
namespace ruv::ui {
class Image;
}

namespace velmoria::games::protocol {

class CardsWidget;
class OutLineGroup;
class ObjectsController;
class PositionCounter;
class PositionPair;

// The click map's pixels, row 0 at the top, each RGBA8888.
struct ClickMap {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The viewport the layout reads, in stage coordinates.
struct ProtocolViewport {
    float left = 0, bottom = 0, top = 0, width = 0, height = 0;
    float sceneInnerBottom = 0, sceneInnerHeight = 0;
    // Small screens put the round button nearer the strip.
    bool underThreshold = false;
};

class ProtocolPlacement : public ProtocolScreenHost {
public:
    using Color = ruv::graphics::Color;
    static constexpr float STRIP_WIDTH = 175.0f;
    static constexpr float ROOM_WIDTH = 660.0f, ROOM_HEIGHT = 485.0f;
    static constexpr float PROTOCOL_HEIGHT_RATIO = 0.22f, ROOM_WIDTH_RATIO = 0.8f;
    static constexpr float BUTTON_WIDTH = 145.0f, BUTTON_HEIGHT = 72.0f;

    ProtocolPlacement(const GameDifficulty& difficulty, bool itestBuild);
    ~ProtocolPlacement() override;

    // ---- supplied by the screen ----
    virtual ProtocolViewport getProtocolViewport() const = 0;
    virtual void triggerProtocolEvent(const ruv::String& step) = 0;

    // Makes the room, the strip, the drag and outline layers and the room picture.
    void createScene(const ruv::Ref<ruv::g2d::TextureRegion>& roomPicture);
    void setClickMap(ClickMap map) { colorMap_ = std::move(map); }
    const ClickMap& getClickMap() const noexcept { return colorMap_; }

    // Bounds of the room, strip, protocol and button from the viewport.
    void setComponentsPositionAndSize();
    void initFurniture(const std::vector<const FurnitureType*>& furniture);
    // Places the round's given object by the first of its recorded relations.
    void fixObjectPosition(const gameobjects::GameObjectType& type, const std::vector<PositionPair>& pairs);

    Color getColorByClick(float x, float y) const;
    float getColorMapRatio() const;
    static bool isAtFloor(const Color& colour);
    const FurnitureType* isAtFurniture(Vector2 point) const;
    const WallType* isAtWall(Vector2 point) const;
    const WallType* isAtWallBehindFurniture(const Color& colour, Vector2 point) const;

    // ---- the host ----
    std::optional<PositionTransfer> getRoomPosition(Vector2 centre, std::optional<Vector2> put,
                                                    std::optional<Vector2> wall) override;
    const GameDifficulty& getRoomDifficulty() const override { return *difficulty_; }
    void setDropEvent(const gameobjects::GameObjectType& type) override;
    void setBiggerScaleEvent(const gameobjects::GameObjectType& type) override;
    void setSmallerScaleEvent(const gameobjects::GameObjectType& type) override;
    void addObjectForOutline(ObjectModel& model, bool update) override;
    void removeObjectFromOutline(ObjectModel& model);
    void updateOutline();

    bool isDragHaveAnotherObject(const GameObject& object) const override;
    bool isObjectInDraggedLayout(const GameObject& object) const override;
    bool isDragDisable() const override { return dragDisable_; }
    void setDragDisable(bool enable) override;
    void addObjectToDragLayout(const ruv::Ref<GameObject>& object, float x, float y) override;
    RoomGroup& getRoomGroup() override { return *roomGroup_; }
    void setFinishButtonEnable(bool enable) override;
    void cardsWidgetAnimDropCards(float y) override;
    void resetAnimDropCards() override;
    void controlObjectPosition(const ruv::Ref<GameObject>& object, const PositionTransfer& transfer) override;
    void checkLayoutAfterAction() override;
    void addGameObjectToRoom(const ruv::Ref<GameObject>& object, float x, float y,
                             const PositionTransfer& transfer) override;
    void addGameObjectToMenu(const ruv::Ref<GameObject>& object) override;
    void resetDragLayoutObject() override;
    float getDragViewportWidth() const override { return getProtocolViewport().width; }
    float getDragSceneInnerBottomY() const override { return getProtocolViewport().sceneInnerBottom; }

    void clearDraggedObject();
    void checkRoomObjectsCount();
    void removeGameObjectFromPicture(GameObject& object);
    void removeGameObjectFromMenu(GameObject& object);

    // The round's objects in the game's order (insertion order: a seed replays the game).
    using Objects = std::vector<std::pair<const gameobjects::GameObjectType*, ruv::Ref<GameObject>>>;
    Objects& getObjects() noexcept { return objects_; }
    GameObject* findObject(const gameobjects::GameObjectType& type) const;
    void setRoundController(ObjectsController* controller, PositionCounter* counter) {
        controller_ = controller;
        positionCounter_ = counter;
    }
    // Whether the round button should take clicks; the screen follows it (onRoundButtonEnabled).
    bool isFinishButtonEnabled() const noexcept { return finishButtonEnabled_; }
    virtual void onRoundButtonEnabled(bool) {}

    float getDifSizePercent() const noexcept { return difSizePercent_; }
    const ruv::Ref<CardsWidget>& getCardsWidget() const noexcept { return cardsWidget_; }
    const ruv::Ref<RoomGroup>& getRoomGroupRef() const noexcept { return roomGroup_; }
    const ruv::Ref<OutLineGroup>& getOutLineGroup() const noexcept { return outLineGroup_; }
    const ruv::Ref<ruv::scene2d::Group>& getDraggedLayout() const noexcept { return draggedLayout_; }
    const ruv::Ref<ruv::ui::Image>& getBackground() const noexcept { return background_; }
    GameObject* getDraggedObject() const noexcept { return draggedObject_.get(); }
    // Bounds the layout computed for the protocol, its paper, the strip's background and the button.
    struct Bounds {
        float x = 0, y = 0, width = 0, height = 0;
    };
    const Bounds& getProtocolLabelBounds() const noexcept { return protocolLabelBounds_; }
    const Bounds& getProtocolBackgroundBounds() const noexcept { return protocolBackgroundBounds_; }
    const Bounds& getCardsBackgroundBounds() const noexcept { return cardsBackgroundBounds_; }
    const Bounds& getRoundButtonBounds() const noexcept { return roundButtonBounds_; }
    const Bounds& getDimmerBounds() const noexcept { return dimmerBounds_; }

protected:
    const GameDifficulty* difficulty_;
    bool itestBuild_;
    float difSizePercent_ = 100;
    ClickMap colorMap_;
    ObjectsController* controller_ = nullptr;
    PositionCounter* positionCounter_ = nullptr;
    ruv::Ref<OutLineGroup> outLineGroup_;
    ruv::Ref<ruv::scene2d::Group> draggedLayout_;
    ruv::Ref<GameObject> draggedObject_;
    ruv::Ref<RoomGroup> roomGroup_;
    ruv::Ref<CardsWidget> cardsWidget_;
    ruv::Ref<ruv::ui::Image> background_;
    bool finishButtonEnabled_ = false;
    Objects objects_;
    bool dragDisable_ = false;
    Bounds protocolLabelBounds_, protocolBackgroundBounds_, cardsBackgroundBounds_, roundButtonBounds_,
        dimmerBounds_;
};

}  // namespace velmoria::games::protocol
