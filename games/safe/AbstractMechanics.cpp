/*
 * Lays out the lights and the needle of the dial and pointer safes and turns touches into a chosen
 * light. A drag on the needle passes through NeedleListener, which turns the needle to the finger
 * and then picks a light by the resulting direction; a tap on a light goes the other way, choosing
 * the light first and turning the needle to it. The chosen light is kept by SafeGame, not here, so
 * both paths and the done button read the same choice. prepare() has to run before any touch, as
 * it sets the game, the needle and the list of lights.
 */
#include "games/safe/AbstractMechanics.h"

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/DragListener.h"
#include "engine/ui/Image.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"

#include <cmath>
#include <limits>

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::math::Vector2;
using ruv::scene2d::InputEvent;

// Angle 0 lies to the right and 90 towards larger y: centre (100, 100), radius 50 and angle 90
// give (100, 150).
ruv::math::Vector2 pointOnCircle(float centreX, float centreY, float radius, float angle) {
    const double radians = static_cast<double>(angle) * M_PI / 180.0;
    return Vector2(static_cast<float>(centreX + radius * std::cos(radians)),
                   static_cast<float>(centreY + radius * std::sin(radians)));
}

namespace {

Vector2 stageCentreOf(ruv::scene2d::Actor& actor) {
    Vector2 centre(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(centre);
    return centre;
}

// A light's tap: the press is taken (so the light gets the release); the release,
// wherever it is, chooses the light.
template <class Mechanics>
class LightTapListener : public ruv::scene2d::InputListener {
public:
    LightTapListener(Mechanics* mechanics, SafeLightImage* light) : mechanics(mechanics), light(light) {}
    bool touchDown(InputEvent&, float, float, int32_t, int32_t button) override { return button != 1; }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override {
        if (Ref<SafeGame> game = mechanics->currentGame()) mechanics->lightTheLight(*game, *light);
    }

private:
    Mechanics* mechanics;  // process-wide
    // A plain pointer, because a counted one would make light and listener keep each other alive.
    SafeLightImage* light;  // owns this listener
};

}  // namespace

// ---- the base ---------------------------------------------------------------------------

Ref<SafeGame> AbstractMechanics::currentGame() const {
    // The static_cast holds because setGame(), the only writer of game_, accepts nothing but a
    // SafeGame. Once the game is gone the result is empty, so callers test it before use.
    Ref<ruv::Object> object = game_.lock();
    return Ref<SafeGame>(static_cast<SafeGame*>(object.get()));
}

Ref<SafeGame> AbstractMechanics::game() const { return currentGame(); }

void AbstractMechanics::setGame(SafeGame& game) { game_ = ruv::WeakRef<ruv::Object>(static_cast<ruv::Object*>(&game)); }

// The window is half open: the lower edge belongs to it, the upper does not. A light at -30 counts
// as 330 and takes angles from 313 up to, but not including, 347.
bool AbstractMechanics::inWindow(float angle, float lightAngle) {
    if (lightAngle < 0) lightAngle += FULL_DEGREES;
    return lightAngle - ANGLE_SPREAD <= angle && angle < lightAngle + ANGLE_SPREAD;
}

// Another light in the direction wins over the chosen one, which is why a match with the chosen
// light only sets a flag and the search goes on. If the chosen light is the only match nothing
// happens, so the many drag events inside its window do not select it again. With no match the
// choice is cleared: with the light at 60 chosen, 70 keeps it and 80 drops it.
void AbstractMechanics::compareFingerCoordsWithLightPositions(const Vector2& direction, SafeGame&,
                                                               const Lights& lights) {
    const float a = direction.angle();
    bool matchedChosen = false;
    for (const auto& light : lights) {
        if (!inWindow(a, light->getAngle())) continue;
        if (light.get() == SafeGame::getSelectedLight()) {
            matchedChosen = true;
            continue;
        }
        SafeLightImage::turnOffAllLights(&lights);
        SafeGame::setSelectedLight(light.get(), &lights, true);
        return;
    }
    if (matchedChosen) return;
    SafeLightImage::turnOffAllLights(&lights);
    SafeGame::setSelectedLight(nullptr, &lights, false);
}

// The pivot is the needle's origin in stage coordinates, the one point its rotation leaves in
// place. The caller's point is overwritten with the direction, which drag() then hands to the
// light search. The image points up at rotation 0, hence the quarter turn: direction 90 gives 0,
// direction 0 gives -90.
void AbstractMechanics::rotateSafeCircleTo(Vector2& point, ruv::ui::Image& needle) {
    Vector2 pivot(needle.getOriginX(), needle.getOriginY());
    needle.localToStageCoordinates(pivot);
    point.sub(pivot);
    needle.setRotation(point.angle() - QUARTER_OF_CIRCLE);
}

void AbstractMechanics::setButtonsDisabled(SafeGame& game) {
    game.getDoneButton()->setDisabled();
    game.getReplayButton()->setDisabled();
    game.getHelpButton()->setDisabled();
}

// Leaves the done button alone, since that depends on a chosen light and is settled by
// setDoneButtonDisOrEnabled(). Help stays off once it has been used.
void AbstractMechanics::setButtonsEnabled(SafeGame& game) {
    game.getReplayButton()->setEnabled();
    if (!game.isUsedHelpButton()) game.getHelpButton()->setEnabled();
}

// ---- the needle safes --------------------------------------------------------------------------

// Turning the needle: held from the press to the release; a second finger is refused
// before anything is marked.
class SafeNeedleMechanics::NeedleListener : public ruv::scene2d::utils::DragListener {
public:
    NeedleListener(SafeNeedleMechanics* mechanics, float minStageY) : mechanics(mechanics), minStageY(minStageY) {}
    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        if (!DragListener::touchDown(event, x, y, pointer, button)) return false;
        Ref<SafeGame> game = mechanics->game();
        if (!game) return false;
        setHolding(true);
        mechanics->setButtonsDisabled(*game);
        return true;
    }
    void drag(InputEvent&, float x, float y, int32_t) override {
        Ref<SafeGame> game = mechanics->game();
        if (!game || !mechanics->needle) return;
        Vector2 point(x, y);
        // The coordinates arrive in the needle's own frame, which turns with it, so they are
        // converted to the stage before being compared or measured.
        mechanics->needle->localToStageCoordinates(point);
        // Has to precede the rotation, which replaces the stage position in point with a
        // direction.
        if (point.y <= minStageY) return;
        mechanics->rotateSafeCircleTo(point, *mechanics->needle);
        mechanics->compareFingerCoordsWithLightPositions(point, *game, mechanics->listOfLights);
    }
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        DragListener::touchUp(event, x, y, pointer, button);
        // Cleared before the game is looked up, so the shared flag does not stay set when the game
        // has ended during the drag.
        setHolding(false);
        Ref<SafeGame> game = mechanics->game();
        if (!game) return;
        mechanics->setButtonsEnabled(*game);
        mechanics->setDoneButtonDisOrEnabled(*game);
    }

private:
    SafeNeedleMechanics* mechanics;  // process-wide
    float minStageY;
};

void SafeNeedleMechanics::setNeedle(Ref<ruv::ui::Image> image, float minStageY) {
    needle = std::move(image);
    needleListener = ruv::make<NeedleListener>(this, minStageY);
    needle->addListener(needleListener);
}

// The listener is also stored in the light, because setSafeActorsTouchable() takes it from there
// after the listeners were cleared. Index 0 gives the name "light0".
void SafeNeedleMechanics::addLight(const Ref<SafeLightImage>& light, size_t index) {
    light->setInputListener(ruv::make<LightTapListener<SafeNeedleMechanics>>(this, light.get()));
    light->addListener(light->getInputListener());
    light->setName(String(LIGHT_NAME) + ruv::num::toString(static_cast<int32_t>(index)));
    listOfLights.push_back(light);
}

void SafeNeedleMechanics::turnTowards(SafeLightImage& light) {
    if (!needle) return;
    Vector2 centre = stageCentreOf(light);
    rotateSafeCircleTo(centre, *needle);
}

void SafeNeedleMechanics::lightTheLight(SafeGame& game, SafeLightImage& light) {
    SafeGame::setSelectedLight(&light, &listOfLights, true);
    turnTowards(light);
    game.triggerScenarioStepEvent(LIGHT_LIGHTED_UP);
}

// Only ever enables: the press has already disabled the button, and without a chosen light it
// stays so. The needle snaps from the finger to the light's centre, so a release at 70 degrees
// beside a light at 60 ends on 60.
void SafeNeedleMechanics::setDoneButtonDisOrEnabled(SafeGame& game) {
    SafeLightImage* chosen = SafeGame::getSelectedLight();
    if (!chosen) return;
    turnTowards(*chosen);
    game.getDoneButton()->setEnabled();
}

// Removes the listeners instead of changing the touch setting; this drops every listener on these
// actors, while the stored ones remain for setSafeActorsTouchable().
void SafeNeedleMechanics::setSafeActorsUntouchable() {
    for (const auto& light : listOfLights) light->clearListeners();
    if (needle) needle->clearListeners();
}

void SafeNeedleMechanics::setSafeActorsTouchable() {
    for (const auto& light : listOfLights) light->addListener(light->getInputListener());
    if (needle) needle->addListener(needleListener);
}

// ---- easy: the dial -----------------------------------------------------------------------

void SafeMechanicsEasy::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    // The old choice is dropped while the list still holds the previous round's lights; clear()
    // comes after it. In the first round the list is empty and null is passed.
    SafeGame::setSelectedLight(nullptr, listOfLights.empty() ? nullptr : &listOfLights, false);
    listOfLights.clear();
    const float W = getWidth(), H = getHeight();

    auto ring = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/easy/circle_background"));
    const float ringSize = H - SAFE_BACKGROUND_OFFSET;
    ring->setSize(ringSize, ringSize);
    ring->setPosition(W / 2 - ringSize / 2, H / 2 - ringSize / 2);
    addActor(ring);

    auto dial = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/easy/circle"));
    const float dialSize = H - SAFE_SIDE_OFFSET;
    dial->setSize(dialSize, dialSize);
    dial->setPosition(W / 2 - dialSize / 2, H / 2 - dialSize / 2);
    dial->setOrigin(dialSize / 2, dialSize / 2);
    // Minus infinity as the limit means no finite finger height is refused, so the dial turns from
    // any side.
    setNeedle(dial, -std::numeric_limits<float>::infinity());
    addActor(dial);

    const float cx = dial->getX() + dial->getOriginX();
    const float cy = dial->getY() + dial->getOriginY();
    const auto& looks = SafeLightImageTypeDefinition::values();
    const auto& options = sequence.getSoundsToLights();
    for (size_t i = 0; i < options.size(); ++i) {
        const SafeLightImageTypeDefinition* look = looks[i % looks.size()];
        // Options run clockwise from 60 in steps of 45: 60, 15, -30 and so on. A window is 34
        // degrees wide, so up to eight lights never overlap and 11 degrees between neighbours
        // choose nothing. The same angle places the light and is stored in it for the search.
        const float angle = STARTING_ANGLE - ANGLE_INCREASE * static_cast<float>(i);
        auto light = ruv::make<SafeLightImage>(game, look->getGreyTextureRegion(), look->getRedTextureRegion(),
                                               look->getGreenTextureRegion(), look->getBlueTextureRegion(),
                                               game.getMusic(options[i]->getSoundPath()), angle);
        light->setSize(SAFE_LIGHT_SIZE, SAFE_LIGHT_SIZE);
        // With H = 750 the ring is 520 wide, and the light centres lie 520 / 2 + 30 = 290 from the
        // dial's centre. Half the light's size is then taken off, as a position is the lower left
        // corner.
        const Vector2 at = pointOnCircle(cx, cy, ringSize / 2 + SAFE_LIGHT_OFFSET, angle);
        light->setPosition(at.x - SAFE_LIGHT_SIZE / 2, at.y - SAFE_LIGHT_SIZE / 2);
        addLight(light, i);
        addActor(light);
    }
}

// ---- hard: the pointer over peaks ------------------------------------------------------------

void SafeMechanicsHard::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    const float W = getWidth();
    auto peak = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/hard/peak"));
    peak->setSize(SAFE_PEAK_WIDTH, SAFE_PEAK_HEIGHT);
    peak->setPosition(W / 2 - SAFE_PEAK_WIDTH / 2, game.getSceneOuterBottomY());
    addActor(peak);

    auto pointer = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/hard/pointer"));
    pointer->setSize(SAFE_POINTER_WIDTH, SAFE_POINTER_HEIGHT);
    // The pivot sits at (25, 25) inside the pointer: the middle of its width and a tenth of its
    // height of 250.
    pointer->setOrigin(SAFE_POINTER_WIDTH / 2, SAFE_POINTER_HEIGHT * SAFE_POINTER_ORIGIN);
    pointer->setPosition(peak->getX() + SAFE_PEAK_WIDTH / 2 - SAFE_POINTER_WIDTH / 2 - SAFE_POINTER_CENTER,
                         peak->getY() + SAFE_PEAK_HEIGHT * SAFE_POINTER_HEIGH);
    setNeedle(pointer, MIN_POINTER_Y);

    const float cx = pointer->getX() + SAFE_POINTER_WIDTH / 2;
    const float cy = pointer->getY() + 10;
    listOfLights.clear();
    const auto& rows = SafeLightHardDefinition::values();
    const auto& options = sequence.getSoundsToLights();
    // Each light needs a row with its own place and angle, so options beyond the number of rows
    // get no light, unlike the dial, which repeats its looks.
    for (size_t i = 0; i < options.size() && i < rows.size(); ++i) {
        const SafeLightHardDefinition* row = rows[i];
        const Vector2 at = pointOnCircle(cx, cy, SAFE_POINTER_HEIGHT + SAFE_LIGHT_OFFSET, row->getAngle());
        auto base = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(row->getLight()));
        base->setSize(PEAK_SIZE, PEAK_SIZE);
        base->setPosition(at.x - PEAK_SIZE / 2, at.y - PEAK_SIZE / 2);
        auto light = ruv::make<SafeLightImage>(game, row->getGreyTextureRegion(), row->getRedTextureRegion(),
                                               row->getGreenTextureRegion(), row->getBlueTextureRegion(),
                                               game.getMusic(options[i]->getSoundPath()), row->getAngle());
        light->setSize(SAFE_LIGHT_SIZE, SAFE_LIGHT_SIZE);
        light->setPosition(at.x - SAFE_LIGHT_SIZE / 2, at.y - SAFE_LIGHT_SIZE / 2);
        addLight(light, i);
        addActor(base);
        addActor(light);
    }
    // Created early because the lights are placed around it, but added last so that it is drawn
    // over them.
    addActor(pointer);
}

}  // namespace velmoria::safe
