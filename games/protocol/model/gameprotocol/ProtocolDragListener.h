#pragma once
// Turns the child's touches on one object into the game's moves: lifting a card or a
// room object into the drag layer, following the finger, opening a gap in the strip
// over it, and on release putting it into the room, back into the strip, or flying it
// back. A tap on a card enlarges or shrinks it.

#include "app/ui/drag/DragActorListener.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"

namespace velmoria::games::protocol {

class RoomGroup;

// Everything the game screen offers its objects, room and drag handler.
class ProtocolScreenHost : public ProtocolGameHost, public RoomHost {
public:
    using GameObject = gameobjects::GameObject;
    ruv::Ref<ruv::scene2d::EventListener> createDragListener(GameObject& object) override;

    virtual bool isDragHaveAnotherObject(const GameObject& object) const = 0;
    virtual bool isObjectInDraggedLayout(const GameObject& object) const = 0;
    virtual bool isDragDisable() const = 0;
    virtual void setDragDisable(bool enable) = 0;
    virtual void addObjectToDragLayout(const ruv::Ref<GameObject>& object, float x, float y) = 0;
    virtual RoomGroup& getRoomGroup() = 0;
    virtual void setFinishButtonEnable(bool enable) = 0;
    virtual void cardsWidgetAnimDropCards(float y) = 0;
    virtual void resetAnimDropCards() = 0;
    virtual void controlObjectPosition(const ruv::Ref<GameObject>& object, const PositionTransfer& transfer) = 0;
    virtual void checkLayoutAfterAction() = 0;
    virtual void addGameObjectToRoom(const ruv::Ref<GameObject>& object, float x, float y,
                                     const PositionTransfer& transfer) = 0;
    virtual void addGameObjectToMenu(const ruv::Ref<GameObject>& object) = 0;
    // The viewport's width and the scene's inner bottom y, in stage coordinates.
    virtual float getDragViewportWidth() const = 0;
    virtual float getDragSceneInnerBottomY() const = 0;
};

class ProtocolDragListener : public ui::DragActorListener {
public:
    static constexpr int32_t DRAG_THRESHOLD = 8;
    static constexpr float STRIP_WIDTH = 175.0f;

    ProtocolDragListener(gameobjects::GameObject& object, ProtocolScreenHost& game);

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    // Flies the object back to where it was lifted.
    void returnObject();

    bool isDragging() const noexcept { return dragging_; }

private:
    int32_t dragDeltaTime_ = 0;
    gameobjects::GameObject* gameObject_;
    ProtocolScreenHost* protocolGame_;
    bool dragging_ = false;
    std::optional<ruv::math::Vector2> lastObjectPosition_;
};

}  // namespace velmoria::games::protocol
