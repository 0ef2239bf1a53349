/*
 * Runs one row of the puzzle, whose plug is dragged from its own socket towards the shared final
 * one. The drag listener moves the plug and calls back into the row, which stretches the cable
 * after it, snaps it in when it overlaps the target area, or sends it home on release. Plugging in
 * records the row's id with the mechanics and makes its light the selected one; pulling out undoes
 * both. That selection is static in SafeGame, so all rows share it, as they do the list of lights.
 * Position the row before setting its drag limit.
 */
#include "games/safe/CableGroup.h"

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "games/safe/SafeCableMechanics.h"
#include "games/safe/SafeGame.h"

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::backend::Runnable;
using ruv::math::Vector2;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;

// The order is plug, socket, cable colour, then the lights in grey, red, green and blue. The paths
// share one type, so a swapped pair would still compile.
const CableTypeDefinition CableTypeDefinition::TYPE_1{u"TYPE_1",          u"gfx/medium/term1", u"gfx/medium/socket1",
                                                      0x29ABE1FFu,        u"gfx/lights/1grey", u"gfx/lights/1red",
                                                      u"gfx/lights/1green", u"gfx/lights/1blue"};
const CableTypeDefinition CableTypeDefinition::TYPE_2{u"TYPE_2",          u"gfx/medium/term2", u"gfx/medium/socket2",
                                                      0xFF0000FFu,        u"gfx/lights/2grey", u"gfx/lights/2red",
                                                      u"gfx/lights/2green", u"gfx/lights/2blue"};
const CableTypeDefinition CableTypeDefinition::TYPE_3{u"TYPE_3",          u"gfx/medium/term3", u"gfx/medium/socket3",
                                                      0x228B22FFu,        u"gfx/lights/3grey", u"gfx/lights/3red",
                                                      u"gfx/lights/3green", u"gfx/lights/3blue"};
const CableTypeDefinition CableTypeDefinition::TYPE_4{u"TYPE_4",          u"gfx/medium/term4", u"gfx/medium/socket4",
                                                      0xFFD700FFu,        u"gfx/lights/4grey", u"gfx/lights/4red",
                                                      u"gfx/lights/4green", u"gfx/lights/4blue"};

namespace {

class LightClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit LightClick(CableGroup* group) : group(group) {}
    void clicked(InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        group->lightAndPlay();
    }

private:
    CableGroup* group;  // the row owns the light that owns this listener
};

}  // namespace

// ---- the plug's drag ----------------------------------------------------------------------

bool CableDragListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (button == 1) return false;
    // One finger drags; another pressed meanwhile is refused and leaves its drag alone.
    if (dragPointer) return false;
    // The pointer is recorded only after the base class accepts the touch, so a refused one leaves
    // no drag behind.
    if (!DragActorListener::touchDown(event, x, y, pointer, button)) return false;
    // An optional, so finger 0 counts as a running drag too; the test above asks whether a value
    // is present, not whether it is nonzero.
    dragPointer = pointer;
    downX = x;
    downY = y;
    dragged = false;
    // Holding and the disabled buttons last for the whole drag, and touchUp must undo both.
    AbstractMechanics::setHolding(true);
    cableGroup->disableButtons();
    // A plug caught on its way home would otherwise be moved by the animation and the finger at
    // once.
    cableGroup->stopBackAnimation();
    return true;
}

void CableDragListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    if (dragPointer != pointer) return;
    // The coordinates are local to the plug, which follows the finger, so they can return to their
    // first values during a real drag. Once set, the flag therefore stays until release.
    if (x != downX || y != downY) dragged = true;
    // Adds the finger's offset from the grab point to the present position: a plug at 100 with
    // scale 1, grabbed at 10 and now touched at 25, moves to 115.
    float nx = actor->getX() + actor->getScaleX() * (x - grabX);
    float ny = actor->getY() + actor->getScaleY() * (y - grabY);
    // A step over the limit is dropped for that axis, not shortened to the edge, while the other
    // axis still moves. Without a limit the plug moves freely.
    if (min && max) {
        if (nx < min->x || nx + actor->getWidth() > max->x) nx = actor->getX();
        if (ny < min->y) ny = actor->getY();
        else if (ny + actor->getHeight() > max->y) ny = actor->getY();
    }
    // Tests the wanted position before the plug takes it, so the plug jumps in on first overlap
    // and stays put for as long as the drag keeps overlapping.
    if (cableGroup->nearFinalSocket(nx, ny)) {
        cableGroup->setPositionToFinalSocket();
    } else {
        actor->setPosition(nx, ny);
        cableGroup->cablePositionChanges();
        // Runs once per pull-out, since setInSocket(false) clears the flag for the following
        // steps.
        if (cableGroup->isInSocket()) {
            cableGroup->disconnectConnector();
            cableGroup->setInSocket(false);
        }
    }
    event.stop();
}

void CableDragListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (dragPointer != pointer) return;
    dragPointer.reset();
    DragActorListener::touchUp(event, x, y, pointer, button);
    AbstractMechanics::setHolding(false);
    cableGroup->enableButtons();
    // A press without movement counts as a tap and plays the row's light, just as tapping the
    // light does.
    if (!dragged) cableGroup->lightAndPlay();
    dragged = false;
    // Also needed after a mere tap: touchDown stopped any return under way, and this starts it
    // again from where the plug stands.
    if (!cableGroup->isInSocket()) cableGroup->startBackAnimation();
    cableGroup->enableDoneButton();
}

// ---- the row ---------------------------------------------------------------------------------

CableGroup::CableGroup(int32_t rowId, SafeMechanicsMedium& mechanics, SafeGame& game, const CableTypeDefinition& type,
                       Ref<ruv::backend::Music> sound, Lights& lights)
    : safeGame(&game), mechanicsMedium(&mechanics), listOfLights(&lights), id(rowId) {
    setTouchable(ruv::scene2d::Touchable::childrenOnly);
    socket = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(type.getSocket()));
    socket->setBounds(0, 0, SOCKET_WIDTH, SOCKET_HEIGHT);
    cable = ruv::make<Cable>(MAX_CABLE_PARTS, game.getScreenTextureRegion(u"gfx/medium/cable"), type.getCableColor());
    // Both ends start at the same point, so the cable has no length until the plug is moved. The
    // start goes in first because setEndingPoint adjusts the curve around it.
    const Vector2 end(SOCKET_WIDTH, 37);
    cable->setStartingPoint(&end);
    cable->setEndingPoint(&end);
    connector = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(type.getTerm()));
    // The plug sits 20 below the cable's line at 37, hence 17. cablePositionChanges adds the same
    // 20 back to find the cable's end.
    connector->setBounds(SOCKET_WIDTH, 17, CONNECTOR_WIDTH, CONNECTOR_HEIGHT);
    // Kept in a member because setAllUntouchable removes it from the plug and setAllTouchable adds
    // the same object again.
    limitListener = ruv::make<CableDragListener>(connector.get(), this);
    connector->setName(String(SafeMechanicsMedium::CONNECTOR_NAME) + ruv::num::toString(id));
    connector->addListener(limitListener);
    lightImage = ruv::make<SafeLightImage>(game, type.getLightGrey(), type.getLightRed(), type.getLightGreen(),
                                           type.getLightBlue(), std::move(sound));
    lightImage->setSize(SAFE_LIGHT_SIZE, SAFE_LIGHT_SIZE);
    lightImage->setInputListener(ruv::make<LightClick>(this));
    lightImage->addListener(lightImage->getInputListener());
    lightImage->setName(String(AbstractMechanics::LIGHT_NAME) + ruv::num::toString(id));
    lights.push_back(lightImage);
    addActor(socket);
    addActor(lightImage);
    addActor(connector);
    addActor(cable);
}

void CableGroup::setComponentsPosition(float x, float y) {
    socket->setPosition(x, y);
    const Vector2 end(x + SOCKET_WIDTH, y + 37);
    cable->setStartingPoint(&end);
    cable->setEndingPoint(&end);
    // The plug's home, to which startBackAnimation returns it. A row placed at y 100 has its cable
    // at 137 and its plug at 117.
    startPosition.set(x + SOCKET_WIDTH, y + 37 - 20);
    connector->setPosition(startPosition.x, startPosition.y);
    lightImage->setPosition(x + SAFE_LIGHT_X_POS, y + 37 - lightImage->getHeight() * 0.5f);
}

// The left limit is the plug's x at the time of the call, so call this while the plug is at home,
// after setComponentsPosition.
void CableGroup::setCableLimit(const Vector2& limit) { limitListener->setLimit(Vector2(connector->getX(), 0), limit); }

void CableGroup::lightAndPlay() {
    // The delayed steps hold their own references to the light, so it stays alive until they run.
    // The list is captured as a plain pointer and must outlive them.
    Ref<SafeLightImage> light = lightImage;
    Lights* lights = listOfLights;
    Ref<SafeLightImage> selected(SafeGame::getSelectedLight());
    addAction(Actions::sequence(Actions::run(Runnable::of([light, lights, selected] {
                                    light->light(lights, selected.get());
                                })),
                                Actions::delay(LIGHT_DELAY), Actions::run(Runnable::of([lights] {
                                    // Asks for the selection again after the delay, as it may have
                                    // changed since the tap. The selected light comes back
                                    // silently; with none selected, all go dark.
                                    if (SafeLightImage* s = SafeGame::getSelectedLight())
                                        s->lightWithoutSound(lights, s);
                                    else
                                        SafeLightImage::turnOffAllLights(lights);
                                }))));
}

void CableGroup::cablePositionChanges() {
    // Comes before setEndingPoint, which takes the strength of the curve from the part count.
    cable->setCableParts();
    const Vector2 end(connector->getX(), connector->getY() + 20);
    cable->setEndingPoint(&end);
}

bool CableGroup::nearFinalSocket(float x, float y) const {
    const ruv::math::Rectangle* r = mechanicsMedium->getFinalSocketDetect();
    if (!r) return false;
    // True only for a real overlap; edges that just touch don't count. With the area starting at
    // 500 and a plug 60 wide, x 440 is outside and 441 is inside.
    return r->x < x + connector->getWidth() && r->x + r->width > x && r->y < y + connector->getHeight() &&
           r->y + r->height > y;
}

void CableGroup::setPositionToFinalSocket() {
    // The drag calls this on each step near the target, and the early return keeps the selection
    // and the scenario event to one per plugging-in.
    if (inSocket) return;
    const ruv::math::Rectangle* r = mechanicsMedium->getFinalSocketDetect();
    if (!r) return;
    // Centres the plug on the area's left edge and lifts it by half its height: an area at 500,
    // 200 and a plug of 60 by 40 give 470, 220.
    connector->setPosition(r->x - connector->getWidth() * 0.5f, r->y + connector->getHeight() * 0.5f);
    cablePositionChanges();
    mechanicsMedium->setMinZIndexForCable(id);
    mechanicsMedium->setSocketCableID(id);
    SafeGame::setSelectedLight(lightImage.get(), listOfLights, true);
    setInSocket(true);
    safeGame->triggerScenarioStepEvent(AbstractMechanics::LIGHT_LIGHTED_UP);
}

void CableGroup::startBackAnimation() {
    const float d = Vector2(connector->getX(), connector->getY()).dst(startPosition);
    const float width = mechanicsMedium->getWidth() > 0 ? mechanicsMedium->getWidth() : 1;
    // Gives a constant speed of one mechanics width per second: 400 units in a width of 800 take
    // half a second. The fallback of 1 above avoids a division by zero.
    const float duration = d / width;
    // The cable follows the plug on every frame of the way home.
    class Follow : public ruv::scene2d::Action {
    public:
        // Weak, because the row owns the plug and the plug holds this action; a strong reference
        // would close a cycle and keep all three alive.
        Follow(ruv::WeakRef<CableGroup> group, float duration) : group(std::move(group)), left(duration) {}
        bool act(float delta) override {
            if (Ref<CableGroup> g = group.lock()) g->cablePositionChanges();
            left -= delta;
            return left <= 0;
        }

    private:
        ruv::WeakRef<CableGroup> group;
        float left;
    };
    ruv::WeakRef<CableGroup> self(this);
    // The move and the follower share one duration and end together. The closing step then fits
    // the cable to the plug's exact resting place.
    connector->addAction(Actions::sequence(
        Actions::parallel(Actions::moveTo(startPosition.x, startPosition.y, duration), ruv::make<Follow>(self, duration)),
        Actions::run(Runnable::of([self] {
            if (Ref<CableGroup> g = self.lock()) g->cablePositionChanges();
        }))));
}

// Clears the plug's actions only. The light's delayed steps belong to the row itself and carry on.
void CableGroup::stopBackAnimation() { connector->clearActions(); }

void CableGroup::disconnectConnector() {
    mechanicsMedium->setMinZIndexForSocket();
    // -1 stands for no row plugged in.
    mechanicsMedium->setSocketCableID(-1);
}

void CableGroup::setInSocket(bool value) {
    inSocket = value;
    // Only the pull-out touches the light here; on plugging in, setPositionToFinalSocket has
    // already selected it.
    if (!value) SafeGame::setSelectedLight(nullptr, listOfLights, false);
}

void CableGroup::setAllUntouchable() {
    lightImage->clearListeners();
    connector->clearListeners();
}

void CableGroup::setAllTouchable() {
    // The light hands back the listener it was given in the constructor, so clearing its listeners
    // doesn't lose the click handler.
    lightImage->addListener(lightImage->getInputListener());
    connector->addListener(limitListener);
}

void CableGroup::disableButtons() { mechanicsMedium->setButtonsDisabled(*safeGame); }
void CableGroup::enableButtons() { mechanicsMedium->setButtonsEnabled(*safeGame); }
void CableGroup::enableDoneButton() {
    // With no light selected there is no answer to confirm, so the button is left as it is.
    if (SafeGame::getSelectedLight()) safeGame->getDoneButton()->setEnabled();
}

void CableGroup::dispose() {
    if (cable) cable->dispose();
}

}  // namespace velmoria::safe
