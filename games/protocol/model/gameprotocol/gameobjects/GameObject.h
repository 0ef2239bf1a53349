#pragma once
// One object of a protocol round: its card in the strip or its picture in the room, its
// reference points (centre, put, wall and the four edge points), where it lies, and its
// moves and check colour. It reaches the game only through ProtocolGameHost.

#include "games/protocol/model/gameprotocol/ObjectModel.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include <functional>

namespace ruv::ui {
class Image;
class Label;
}
namespace ruv::scene2d {
class EventListener;
}

namespace velmoria::games::protocol {

class Furniture;
class WallType;
namespace gameobjects {
class GameObject;
}

// What an object asks of the game: pictures by name and the card notifications.
class ProtocolGameHost {
public:
    virtual ~ProtocolGameHost() = default;
    virtual ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) = 0;
    virtual void setBiggerScaleEvent(const gameobjects::GameObjectType& type) = 0;
    virtual void setSmallerScaleEvent(const gameobjects::GameObjectType& type) = 0;
    virtual void resetDragLayoutObject() = 0;
    // The drag handler of an object; none where nothing drags (the game makes one).
    virtual ruv::Ref<ruv::scene2d::EventListener> createDragListener(gameobjects::GameObject& object);
    // The name label under an enlarged card; none where no fonts are loaded.
    virtual ruv::Ref<ruv::ui::Label> createCardLabel(const ruv::String& text);
};

namespace gameobjects {

class GameObject : public ObjectModel {
public:
    using Task = std::function<void()>;
    static constexpr char16_t MIDDLE_PREFIX[] = u"_m";
    static constexpr float MOVE_DURATION = 0.3f, SMALL_DURATION = 0.235f, BIGGER_DURATION = 0.08f,
                           DROP_ANIM_DURATION = 0.1f, OBJECT_BIGGER_SCALE = 1.8f, CARD_SIZE = 110.0f;
    static constexpr float LABEL_WIDTH = 213.75f, LABEL_PADDING_BOTTOM = 18.0f, BIGGER_SHIFT_X = 112.5f,
                           BIGGER_SHIFT_Y_FIRST = 112.5f, BIGGER_SHIFT_Y_SECOND = 55.0f;

    GameObject(const GameObjectType& type, ProtocolGameHost& game, ruv::String cardText, bool inRoom);
    ~GameObject() override;

    const GameObjectType& getType() const override { return *type_; }
    ruv::Ref<ruv::g2d::TextureRegion> getTexture() const override { return objectDrawable_; }
    float getImageWidth() const override;
    float getImageHeight() const override;
    std::optional<Vector2> getPutPointScreenPosition() const override;
    std::optional<Vector2> getWallPointScreenPosition() const override;
    Vector2 getScreenPosition() const override;
    const TypeObjectDescriptor* getTypePosition() const override;

    void setInRoom(bool inRoom);
    bool isInRoom() const noexcept { return inRoom_; }
    float getMinWidth() const;
    float getMinHeight() const;
    Vector2 getFurniturePosition() const;
    bool canPutOnPosition(RoomPosition position) const;
    bool isPositionOnLast() const;

    void rotateObject(bool rotate);
    void middleTexture(bool middle);
    bool isRotate() const noexcept { return rotate_; }
    bool isMiddle() const noexcept { return middle_; }

    void moveToPosition(bool animate, float x, float y, Task task = {});
    void returnObjectOnLastPosition(bool animate, Task task = {});
    void moveToUp();
    void moveToDown();
    // Tints the picture green or red by the verdict; the task runs delay seconds later.
    void setControlColorAction(float delay, Task task = {});
    // Enlarges a small card (its name shown under it) or shrinks an enlarged one.
    void scaleCard();
    bool isBiggerScale() const noexcept { return biggerScale_; }
    bool isScaling() const noexcept { return scaling_; }

    // Attaches the game's drag handler, unless a fixed object still has one.
    void initDragListener();
    // Removes every listener of the object and forgets the drag handler.
    void destroyListener();
    const ruv::Ref<ruv::scene2d::EventListener>& getDragListener() const noexcept { return dragListener_; }

    bool isSelected() const noexcept { return selected_; }
    void setSelected(bool selected) noexcept { selected_ = selected; }
    bool isCorrect() const noexcept { return correct_; }
    void setCorrect(bool correct) noexcept { correct_ = correct; }
    void setFixed(bool fixed) noexcept { fixed_ = fixed; }
    bool isFixed() const noexcept { return fixed_; }
    void setMenuPosition(int32_t position) noexcept { menuPosition_ = position; }
    int32_t getMenuPosition() const noexcept { return menuPosition_; }
    Furniture* getFurniture() const noexcept { return furniture_; }
    void setFurniture(Furniture* furniture) noexcept { furniture_ = furniture; }
    const WallType* getWallPositionType() const noexcept { return wallPositionType_; }
    void setWallPositionType(const WallType* wall) noexcept { wallPositionType_ = wall; }
    const std::optional<Vector2>& getrBPoint() const noexcept { return rBPoint_; }
    const std::optional<Vector2>& getlBPoint() const noexcept { return lBPoint_; }
    const std::optional<Vector2>& getlTPoint() const noexcept { return lTPoint_; }
    const std::optional<Vector2>& getrTPoint() const noexcept { return rTPoint_; }
    const ruv::Ref<ruv::ui::Image>& getObjectImage() const noexcept { return objectImage_; }
    const ruv::String& getCardText() const noexcept { return cardText_; }
    // None where the host gave no label.
    const ruv::Ref<ruv::ui::Label>& getDescriptionLabel() const noexcept { return descriptionLabel_; }

private:
    void initPoints();
    void changeWallPointPosition();
    void initEdgePoint();
    void showForm();

    bool biggerScale_ = false;
    bool inRoom_;
    int32_t menuPosition_ = -1;
    const GameObjectType* type_;
    ruv::Ref<ruv::ui::Image> objectImage_;
    ruv::Ref<ruv::scene2d::EventListener> dragListener_;
    ProtocolGameHost* protocolGame_;
    Furniture* furniture_ = nullptr;
    const WallType* wallPositionType_ = nullptr;
    Vector2 positionBeforeScale_;
    std::optional<Vector2> rBPoint_, lBPoint_, lTPoint_, rTPoint_;
    ruv::Ref<ruv::ui::Label> descriptionLabel_;
    ruv::Ref<ruv::g2d::TextureRegion> cardDrawable_, objectDrawable_;
    ruv::String cardText_;
    bool correct_ = false, selected_ = false, fixed_ = false, scaling_ = false, rotate_ = false, middle_ = false;
};

// The check's view of a game object: positions as the check reads them.
class CheckedGameObject : public CheckedObject {
public:
    explicit CheckedGameObject(GameObject& object) : object_(&object) {}
    const GameObjectType& getType() const override { return object_->getType(); }
    const FurnitureType* getFurnitureType() const override;
    const WallType* getWallPositionType() const override { return object_->getWallPositionType(); }
    Point getCenterScreenPosition() const override;
    Point getFurniturePosition() const override;
    float getX() const override { return object_->getX(); }
    float getY() const override { return object_->getY(); }
    float getImageWidth() const override { return object_->getImageWidth(); }
    float getImageHeight() const override { return object_->getImageHeight(); }
    void setCorrect(bool correct) override { object_->setCorrect(correct); }
    bool isCorrect() const override { return object_->isCorrect(); }

private:
    GameObject* object_;
};

}  // namespace gameobjects
}  // namespace velmoria::games::protocol
