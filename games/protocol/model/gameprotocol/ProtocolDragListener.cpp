/*
 * Turns a press, drag and release on one game object into a move between the card strip and the
 * room. An accepted touchDown lifts the object into the drag layout and marks it selected, and the
 * other two handlers ignore events without that mark. touchUp then picks the outcome from where
 * the object was let go: back to the menu, placed in the room, returned to its last position, or
 * treated as a tap that scales the card.
 */
#include "games/protocol/model/gameprotocol/ProtocolDragListener.h"

#include "engine/g2d/TextureRegion.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "engine/scene2d/InputEvent.h"

namespace velmoria::games::protocol {

using gameobjects::GameObject;
using ruv::math::Vector2;
using ruv::scene2d::InputEvent;

ruv::Ref<ruv::scene2d::EventListener> ProtocolScreenHost::createDragListener(GameObject& object) {
    return ruv::make<ProtocolDragListener>(object, *this);
}

// Object and host are held as plain pointers, so both must outlive the listener.
ProtocolDragListener::ProtocolDragListener(GameObject& object, ProtocolScreenHost& game)
    : DragActorListener(&object), gameObject_(&object), protocolGame_(&game) {}

bool ProtocolDragListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pointer > 0 || button == 1) return false;
    GameObject& o = *gameObject_;
    if (protocolGame_->isDragHaveAnotherObject(o)) return false;
    if (protocolGame_->isDragDisable() && !o.isBiggerScale()) return false;
    if (o.isScaling()) return false;
    Vector2 p(o.getX(), o.getY());
    // A card already enlarged in the drag layout keeps its coordinates; converting them again
    // would shift it. Otherwise p is converted first, from furniture or strip coordinates.
    if (!(o.isBiggerScale() && protocolGame_->isObjectInDraggedLayout(o))) {
        const RoomGroup& room = protocolGame_->getRoomGroup();
        if (o.isInRoom()) {
            const Vector2 f = o.getFurniturePosition();
            p = Vector2(p.x + f.x, p.y + f.y);
        } else {
            p.x += protocolGame_->getDragViewportWidth() - STRIP_WIDTH - room.getX();
            p.y += protocolGame_->getDragSceneInnerBottomY() - room.getY();
        }
        protocolGame_->addObjectToDragLayout(ruv::Ref<GameObject>(&o), p.x, p.y);
    }
    // The same p given to the drag layout is remembered, so touchUp can tell a tap from a move.
    lastObjectPosition_ = p;
    o.clearActions();
    o.setSelected(true);
    protocolGame_->setFinishButtonEnable(false);
    return DragActorListener::touchDown(event, x, y, pointer, button);
}

void ProtocolDragListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    GameObject& o = *gameObject_;
    if (o.isBiggerScale() || !o.isSelected() || o.isScaling()) return;
    DragActorListener::touchDragged(event, x, y, pointer);
    // Counts calls, not time. The value before the increment is compared, so dragging_ turns on in
    // call DRAG_THRESHOLD + 1 and stays on until touchUp.
    if (dragDeltaTime_++ == DRAG_THRESHOLD) dragging_ = true;
    if (!dragging_ || !o.isInRoom()) return;
    const RoomGroup& room = protocolGame_->getRoomGroup();
    if (o.getX() + room.getX() + o.getImageWidth() >= protocolGame_->getDragViewportWidth() - STRIP_WIDTH)
        protocolGame_->cardsWidgetAnimDropCards(o.getY() - room.getY() + o.getImageHeight() * 0.5f);
    else
        protocolGame_->resetAnimDropCards();
}

void ProtocolDragListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    GameObject& o = *gameObject_;
    if (!o.isSelected() || o.isScaling()) return;
    DragActorListener::touchUp(event, x, y, pointer, button);
    // Holds a reference while the host moves the object between its containers.
    const ruv::Ref<GameObject> keep(&o);
    // An object in the room counts as moved even on a plain tap. Outside it, any difference from
    // the remembered position is a move, as the comparison has no tolerance.
    const bool moved = o.isInRoom() || !lastObjectPosition_ || o.getX() != lastObjectPosition_->x ||
                       o.getY() != lastObjectPosition_->y;
    RoomGroup& room = protocolGame_->getRoomGroup();
    if (moved && o.isInRoom()) {
        if (o.getX() + room.getX() + o.getImageWidth() >= protocolGame_->getDragViewportWidth() - STRIP_WIDTH) {
            protocolGame_->addGameObjectToMenu(keep);
        } else {
            const auto t = protocolGame_->getRoomPosition(o.getCenterScreenPosition(), o.getPutPointScreenPosition(),
                                                          o.getWallPointScreenPosition());
            // Both a found position and the object's consent are needed; a drop that fails either
            // goes back.
            if (t && o.canPutOnPosition(t->getRoomPosition())) {
                protocolGame_->controlObjectPosition(keep, *t);
                protocolGame_->checkLayoutAfterAction();
            } else {
                returnObject();
            }
        }
    } else if (moved) {
        // Converts the card's corner to the picture's: centred across the card and a third of the
        // way up. If CARD_SIZE were 120 and the image 80 wide, the offsets would be 20 and 40.
        const float e = o.getX() + GameObject::CARD_SIZE / 2 - o.getImageWidth() / 2;
        const float u = o.getY() + GameObject::CARD_SIZE / 3;
        // A missing put or wall point stays missing instead of becoming the bare offset.
        auto at = [&](const std::optional<Vector2>& point) -> std::optional<Vector2> {
            if (!point) return std::nullopt;
            return Vector2(point->x + e, point->y + u);
        };
        const Vector2 c = o.getCenterPosition();
        const auto t = protocolGame_->getRoomPosition(Vector2(c.x + e, c.y + u), at(o.getPutPoint()),
                                                      at(o.getWallPoint()));
        if (t && o.canPutOnPosition(t->getRoomPosition()))
            protocolGame_->addGameObjectToRoom(keep, e, u, *t);
        else
            returnObject();
    } else {
        protocolGame_->setDragDisable(o.isBiggerScale());
        o.scaleCard();
    }
    // Reached by each outcome above, so the next press starts with no selection, count or
    // remembered position left over.
    o.setSelected(false);
    dragging_ = false;
    lastObjectPosition_.reset();
    dragDeltaTime_ = 0;
}

// Shared way back for refused drops. Emptying the drag layout and restoring the outline are left
// to the callback, and only an object in the room is outlined.
void ProtocolDragListener::returnObject() {
    // The action lives on the object, so the plain link cannot outlive it.
    GameObject* keep = gameObject_;
    ProtocolScreenHost* game = protocolGame_;
    keep->returnObjectOnLastPosition(true, [keep, game] {
        game->resetDragLayoutObject();
        if (keep->isInRoom()) game->addObjectForOutline(*keep, true);
    });
}

}  // namespace velmoria::games::protocol
