/*
 * Turns pointer events on the target into show and hide requests to the manager, and places the
 * container beside the pointer. Positioning also records the target actor, so it has to come
 * before manager->enter: the manager reads the target to find the stage.
 */
#include "engine/ui/Tooltip.h"

#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"

namespace ruv::ui {

using scene2d::Actor;
using scene2d::InputEvent;

Tooltip::TooltipContainer::TooltipContainer(Tooltip* tooltip, const Ref<Actor>& contents)
    : Container<Actor>(contents), tooltip_(tooltip) {}

void Tooltip::TooltipContainer::act(float delta) {
    Container<Actor>::act(delta);
    // The link back is weak because the tooltip owns this container. A tooltip that is gone counts
    // as having no target.
    Ref<Tooltip> tooltip = tooltip_.lock();
    Ref<Actor> target = tooltip ? tooltip->getTargetActor() : Ref<Actor>();
    if (!target || !target->getStage()) remove();
}

Tooltip::Tooltip(const Ref<Actor>& contents) : Tooltip(contents, TooltipManager::getInstance()) {}

Tooltip::Tooltip(const Ref<Actor>& contents, const Ref<TooltipManager>& manager) : manager(manager) {
    container = make<TooltipContainer>(this, contents);
    container->setTouchable(scene2d::Touchable::disabled);
}

void Tooltip::setActor(const Ref<Actor>& contents) { container->setActor(contents); }

Actor* Tooltip::getActor() const { return container->getActor(); }

void Tooltip::hide() { manager->hide(*this); }

bool Tooltip::touchDown(InputEvent&, float, float, int32_t, int32_t) {
    if (instant) {
        container->toFront();
        return false;
    }
    manager->touchDown(*this);
    return false;
}

bool Tooltip::mouseMoved(InputEvent& event, float x, float y) {
    // Follows the pointer only while waiting; once on a stage the container stays put.
    if (container->hasParent()) return false;
    setContainerPosition(event.getListenerActor(), x, y);
    return true;
}

void Tooltip::enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) {
    if (pointer != -1) return;
    if (touchIndependent && backend::Ruv::input && backend::Ruv::input->isTouched()) return;
    Actor* actor = event.getListenerActor();
    // Coming from a child of the target, the pointer never left it.
    if (fromActor && fromActor->isDescendantOf(actor)) return;
    setContainerPosition(actor, x, y);
    manager->enter(*this);
}

void Tooltip::exit(InputEvent& event, float, float, int32_t, Actor* toActor) {
    if (toActor && toActor->isDescendantOf(event.getListenerActor())) return;
    hide();
}

void Tooltip::setContainerPosition(Actor* actor, float x, float y) {
    targetActor = WeakRef<Actor>(actor);
    scene2d::Stage* stage = actor ? actor->getStage() : nullptr;
    if (!stage) return;

    // Lays the contents out at the greatest allowed width first, then narrows the container to the
    // width the contents took, then packs.
    container->setSize(manager->maxWidth, 2147483648.0f);
    container->validate();
    container->width(container->getActor() ? container->getActor()->getWidth() : 0.0f);
    container->pack();

    const float offsetX = manager->offsetX, offsetY = manager->offsetY, dist = manager->edgeDistance;
    // Stage y points up, so the height is subtracted to hang the container below the pointer: y
    // 100, offset 19, height 30 give 51.
    math::Vector2 point(x + offsetX, y - offsetY - container->getHeight());
    actor->localToStageCoordinates(point);
    // No room below: flip above the pointer.
    if (point.y < dist) {
        point.set(x + offsetX, y + offsetY);
        actor->localToStageCoordinates(point);
    }
    if (point.x < dist) point.x = dist;
    if (point.x + container->getWidth() > stage->getWidth() - dist) point.x = stage->getWidth() - dist - container->getWidth();
    if (point.y + container->getHeight() > stage->getHeight() - dist) {
        point.y = stage->getHeight() - dist - container->getHeight();
    }
    container->setPosition(point.x, point.y);

    // The origin is the target's centre in container coordinates, so the scaling animations grow
    // from and shrink towards the target.
    math::Vector2 center(actor->getWidth() / 2, actor->getHeight() / 2);
    actor->localToStageCoordinates(center);
    center.sub(container->getX(), container->getY());
    container->setOrigin(center.x, center.y);
}

}  // namespace ruv::ui
