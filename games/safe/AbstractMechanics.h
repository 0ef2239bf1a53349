#pragma once
// The safe of a round: one mechanics object per difficulty for the whole process,
// rebuilt by prepare() each round. The base holds the angle choice that the dial and
// the pointer share and the button operations every mechanics uses.

#include "engine/scene2d/Group.h"
#include "games/safe/SafeLightImage.h"

namespace ruv::math {
class Vector2;
}
namespace ruv::scene2d::actions {
class SequenceAction;
}
namespace ruv::ui {
class Image;
}

namespace velmoria::safe {

class SafeGame;
class SafeSequence;

// A centre, a radius and an angle in degrees: the point on the circle (double precision).
ruv::math::Vector2 pointOnCircle(float centreX, float centreY, float radius, float angle);

class AbstractMechanics : public ruv::scene2d::Group {
public:
    static constexpr float ANGLE_SPREAD = 17;
    static constexpr float FULL_DEGREES = 360;
    static constexpr float QUARTER_OF_CIRCLE = 90;
    static constexpr const char16_t* LIGHT_NAME = u"light";
    static constexpr const char16_t* LIGHT_LIGHTED_UP = u"light lighted up";

    // A drag on the safe is in progress (dial, pointer or cable). Main thread.
    static bool isHolding() noexcept { return holding; }
    static void setHolding(bool value) noexcept { holding = value; }

    virtual void prepare(SafeGame& game, const SafeSequence& sequence) = 0;
    virtual void dispose() {}
    // Chooses by the direction's angle among the lights' windows.
    virtual void compareFingerCoordsWithLightPositions(const ruv::math::Vector2& direction, SafeGame& game,
                                                       const Lights& lights);
    // Turns the needle towards a stage point; the point becomes the direction from the pivot.
    virtual void rotateSafeCircleTo(ruv::math::Vector2& point, ruv::ui::Image& needle);
    virtual void setSafeActorsUntouchable() = 0;
    virtual void setSafeActorsTouchable() = 0;
    virtual void setButtonsDisabled(SafeGame& game);
    virtual void setButtonsEnabled(SafeGame& game);
    virtual void setDoneButtonDisOrEnabled(SafeGame& game) = 0;
    virtual void doBeforeEvaluatingAnimation(ruv::scene2d::actions::SequenceAction&) {}
    // The round's lights, in option order.
    virtual const Lights& getLights() const = 0;
    // The game of the current round (weak: the mechanics outlive every game).
    ruv::Ref<SafeGame> currentGame() const;

    // Whether an angle lies in a light's window (negative light angles count from 360).
    static bool inWindow(float angle, float lightAngle);

protected:
    ruv::Ref<SafeGame> game() const;
    void setGame(SafeGame& game);

private:
    ruv::WeakRef<ruv::Object> game_;

    static inline bool holding = false;
};

// A needle turned by the finger (the dial, the pointer) among lights chosen by its
// direction or by a tap.
class SafeNeedleMechanics : public AbstractMechanics {
public:
    void setSafeActorsUntouchable() override;
    void setSafeActorsTouchable() override;
    void setDoneButtonDisOrEnabled(SafeGame& game) override;
    const Lights& getLights() const override { return listOfLights; }
    virtual void lightTheLight(SafeGame& game, SafeLightImage& light);

protected:
    class NeedleListener;
    // The needle and its drag; below minStageY the finger changes nothing.
    void setNeedle(ruv::Ref<ruv::ui::Image> needle, float minStageY);
    // A light with its tap listener and name, appended to the round's list.
    void addLight(const ruv::Ref<SafeLightImage>& light, size_t index);
    void turnTowards(SafeLightImage& light);
    Lights listOfLights;
    ruv::Ref<ruv::ui::Image> needle;
    ruv::Ref<ruv::scene2d::InputListener> needleListener;
};

// Lights around a dial.
class SafeMechanicsEasy : public SafeNeedleMechanics {
public:
    static constexpr float STARTING_ANGLE = 60;
    static constexpr float ANGLE_INCREASE = 45;
    static constexpr float SAFE_BACKGROUND_OFFSET = 230;
    static constexpr float SAFE_SIDE_OFFSET = 250;
    static constexpr float SAFE_LIGHT_OFFSET = 30;
    static constexpr float SAFE_LIGHT_SIZE = 50;

    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    ruv::ui::Image* getSafeCircle() const { return needle.get(); }
};

// Lights on peaks around a pointer; the finger turns the pointer only above MIN_POINTER_Y.
class SafeMechanicsHard : public SafeNeedleMechanics {
public:
    static constexpr float SAFE_PEAK_WIDTH = 398, SAFE_PEAK_HEIGHT = 565;
    static constexpr float SAFE_POINTER_WIDTH = 50, SAFE_POINTER_HEIGHT = 250;
    static constexpr float SAFE_POINTER_ORIGIN = 0.1f, SAFE_POINTER_HEIGH = 0.6f, SAFE_POINTER_CENTER = 2;
    static constexpr float SAFE_LIGHT_OFFSET = 20, SAFE_LIGHT_SIZE = 50, MIN_POINTER_Y = 130;
    static constexpr float PEAK_SIZE = 100;

    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    ruv::ui::Image* getSafePointer() const { return needle.get(); }
};

}  // namespace velmoria::safe
