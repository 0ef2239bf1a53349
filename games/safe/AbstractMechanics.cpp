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

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::math::Vector2;
using ruv::scene2d::InputEvent;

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
    SafeLightImage* light;  // owns this listener
};

}  // namespace

// ---- the base ---------------------------------------------------------------------------

Ref<SafeGame> AbstractMechanics::currentGame() const {
    Ref<ruv::Object> object = game_.lock();
    return Ref<SafeGame>(static_cast<SafeGame*>(object.get()));
}

Ref<SafeGame> AbstractMechanics::game() const { return currentGame(); }

void AbstractMechanics::setGame(SafeGame& game) { game_ = ruv::WeakRef<ruv::Object>(static_cast<ruv::Object*>(&game)); }

bool AbstractMechanics::inWindow(float angle, float lightAngle) {
    if (lightAngle < 0) lightAngle += FULL_DEGREES;
    return lightAngle - ANGLE_SPREAD <= angle && angle < lightAngle + ANGLE_SPREAD;
}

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

void AbstractMechanics::setButtonsEnabled(SafeGame& game) {
    game.getReplayButton()->setEnabled();
    if (!game.isUsedHelpButton()) game.getHelpButton()->setEnabled();
}

// ---- easy: the dial -----------------------------------------------------------------------

// Turning the dial: held from the press to the release; a second finger is refused
// before anything is marked.
class SafeMechanicsEasy::DialListener : public ruv::scene2d::utils::DragListener {
public:
    explicit DialListener(SafeMechanicsEasy* mechanics) : mechanics(mechanics) {}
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
        if (!game || !mechanics->safeCircle) return;
        Vector2 point(x, y);
        mechanics->safeCircle->localToStageCoordinates(point);
        mechanics->rotateSafeCircleTo(point, *mechanics->safeCircle);
        mechanics->compareFingerCoordsWithLightPositions(point, *game, mechanics->listOfLights);
    }
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        DragListener::touchUp(event, x, y, pointer, button);
        setHolding(false);
        Ref<SafeGame> game = mechanics->game();
        if (!game) return;
        mechanics->setButtonsEnabled(*game);
        mechanics->setDoneButtonDisOrEnabled(*game);
    }

private:
    SafeMechanicsEasy* mechanics;
};

void SafeMechanicsEasy::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    SafeGame::setSelectedLight(nullptr, listOfLights.empty() ? nullptr : &listOfLights, false);
    listOfLights.clear();
    const float W = getWidth(), H = getHeight();

    auto ring = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/easy/circle_background"));
    const float ringSize = H - SAFE_BACKGROUND_OFFSET;
    ring->setSize(ringSize, ringSize);
    ring->setPosition(W / 2 - ringSize / 2, H / 2 - ringSize / 2);
    addActor(ring);

    safeCircle = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/easy/circle"));
    const float dialSize = H - SAFE_SIDE_OFFSET;
    safeCircle->setSize(dialSize, dialSize);
    safeCircle->setPosition(W / 2 - dialSize / 2, H / 2 - dialSize / 2);
    safeCircle->setOrigin(dialSize / 2, dialSize / 2);
    dragListenerForSafeCircle = ruv::make<DialListener>(this);
    safeCircle->addListener(dragListenerForSafeCircle);
    addActor(safeCircle);

    const float cx = safeCircle->getX() + safeCircle->getOriginX();
    const float cy = safeCircle->getY() + safeCircle->getOriginY();
    const auto& looks = SafeLightImageTypeDefinition::values();
    const auto& options = sequence.getSoundsToLights();
    for (size_t i = 0; i < options.size(); ++i) {
        const SafeLightImageTypeDefinition* look = looks[i % looks.size()];
        const float angle = STARTING_ANGLE - ANGLE_INCREASE * static_cast<float>(i);
        auto light = ruv::make<SafeLightImage>(game, look->getGreyTextureRegion(), look->getRedTextureRegion(),
                                               look->getGreenTextureRegion(), look->getBlueTextureRegion(),
                                               game.getMusic(options[i]->getSoundPath()), angle);
        light->setSize(SAFE_LIGHT_SIZE, SAFE_LIGHT_SIZE);
        const Vector2 at = pointOnCircle(cx, cy, ringSize / 2 + SAFE_LIGHT_OFFSET, angle);
        light->setPosition(at.x - SAFE_LIGHT_SIZE / 2, at.y - SAFE_LIGHT_SIZE / 2);
        light->setInputListener(ruv::make<LightTapListener<SafeMechanicsEasy>>(this, light.get()));
        light->addListener(light->getInputListener());
        light->setName(String(LIGHT_NAME) + ruv::num::toString(static_cast<int32_t>(i)));
        listOfLights.push_back(light);
        addActor(light);
    }
}

void SafeMechanicsEasy::turnTowards(SafeLightImage& light) {
    if (!safeCircle) return;
    Vector2 centre = stageCentreOf(light);
    rotateSafeCircleTo(centre, *safeCircle);
}

void SafeMechanicsEasy::lightTheLight(SafeGame& game, SafeLightImage& light) {
    SafeGame::setSelectedLight(&light, &listOfLights, true);
    turnTowards(light);
    game.triggerScenarioStepEvent(LIGHT_LIGHTED_UP);
}

void SafeMechanicsEasy::setDoneButtonDisOrEnabled(SafeGame& game) {
    SafeLightImage* chosen = SafeGame::getSelectedLight();
    if (!chosen) return;
    turnTowards(*chosen);
    game.getDoneButton()->setEnabled();
}

void SafeMechanicsEasy::setSafeActorsUntouchable() {
    for (const auto& light : listOfLights) light->clearListeners();
    if (safeCircle) safeCircle->clearListeners();
}

void SafeMechanicsEasy::setSafeActorsTouchable() {
    for (const auto& light : listOfLights) light->addListener(light->getInputListener());
    if (safeCircle) safeCircle->addListener(dragListenerForSafeCircle);
}

// ---- hard: the pointer over peaks ------------------------------------------------------------

class SafeMechanicsHard::PointerListener : public ruv::scene2d::utils::DragListener {
public:
    explicit PointerListener(SafeMechanicsHard* mechanics) : mechanics(mechanics) {}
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
        if (!game || !mechanics->safePointer) return;
        Vector2 point(x, y);
        mechanics->safePointer->localToStageCoordinates(point);
        if (point.y <= MIN_POINTER_Y) return;
        mechanics->rotateSafeCircleTo(point, *mechanics->safePointer);
        mechanics->compareFingerCoordsWithLightPositions(point, *game, mechanics->listOfLights);
    }
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        DragListener::touchUp(event, x, y, pointer, button);
        setHolding(false);
        Ref<SafeGame> game = mechanics->game();
        if (!game) return;
        mechanics->setButtonsEnabled(*game);
        mechanics->setDoneButtonDisOrEnabled(*game);
    }

private:
    SafeMechanicsHard* mechanics;
};

void SafeMechanicsHard::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    const float W = getWidth();
    auto peak = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/hard/peak"));
    peak->setSize(SAFE_PEAK_WIDTH, SAFE_PEAK_HEIGHT);
    peak->setPosition(W / 2 - SAFE_PEAK_WIDTH / 2, game.getSceneOuterBottomY());
    addActor(peak);

    safePointer = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/hard/pointer"));
    safePointer->setSize(SAFE_POINTER_WIDTH, SAFE_POINTER_HEIGHT);
    safePointer->setOrigin(SAFE_POINTER_WIDTH / 2, SAFE_POINTER_HEIGHT * SAFE_POINTER_ORIGIN);
    safePointer->setPosition(peak->getX() + SAFE_PEAK_WIDTH / 2 - SAFE_POINTER_WIDTH / 2 - SAFE_POINTER_CENTER,
                             peak->getY() + SAFE_PEAK_HEIGHT * SAFE_POINTER_HEIGH);
    dragListener = ruv::make<PointerListener>(this);
    safePointer->addListener(dragListener);

    const float cx = safePointer->getX() + SAFE_POINTER_WIDTH / 2;
    const float cy = safePointer->getY() + 10;
    listOfLights.clear();
    const auto& rows = SafeLightHardDefinition::values();
    const auto& options = sequence.getSoundsToLights();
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
        light->setInputListener(ruv::make<LightTapListener<SafeMechanicsHard>>(this, light.get()));
        light->addListener(light->getInputListener());
        light->setName(String(LIGHT_NAME) + ruv::num::toString(static_cast<int32_t>(i)));
        listOfLights.push_back(light);
        addActor(base);
        addActor(light);
    }
    addActor(safePointer);
}

void SafeMechanicsHard::turnTowards(SafeLightImage& light) {
    if (!safePointer) return;
    Vector2 centre = stageCentreOf(light);
    rotateSafeCircleTo(centre, *safePointer);
}

void SafeMechanicsHard::lightTheLight(SafeGame& game, SafeLightImage& light) {
    SafeGame::setSelectedLight(&light, &listOfLights, true);
    turnTowards(light);
    game.triggerScenarioStepEvent(LIGHT_LIGHTED_UP);
}

void SafeMechanicsHard::setDoneButtonDisOrEnabled(SafeGame& game) {
    SafeLightImage* chosen = SafeGame::getSelectedLight();
    if (!chosen) return;
    turnTowards(*chosen);
    game.getDoneButton()->setEnabled();
}

void SafeMechanicsHard::setSafeActorsUntouchable() {
    for (const auto& light : listOfLights) light->clearListeners();
    if (safePointer) safePointer->clearListeners();
}

void SafeMechanicsHard::setSafeActorsTouchable() {
    for (const auto& light : listOfLights) light->addListener(light->getInputListener());
    if (safePointer) safePointer->addListener(dragListener);
}

}  // namespace velmoria::safe
