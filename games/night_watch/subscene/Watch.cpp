/*
 * Builds a clock from four textures and turns finger movement on its face into whole hours.
 * DialListener forwards one finger's touch, drag and lift to the watch, which turns the hour hand
 * freely and snaps it on lifting. The hour has no field of its own: it lives in the rotation of
 * hourHandImage, which setTime writes and getCurrentTime reads back. Marking an answer hides that
 * hand and adds tinted copies until resetWatch removes them. The dial takes no touches before
 * enable(true).
 */
#include "games/night_watch/subscene/Watch.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace velmoria::games::night_watch {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::Touchable;

// Rotation grows counter-clockwise, so later hours get smaller angles: hour 0 gives 360, hour 3
// gives 270 and hour 12 gives 0.
float rotationForHour(int32_t hour) { return 360.0f - 30.0f * static_cast<float>(hour); }

// One finger turns the hand: a second one, while the first is down, is not taken.
class DialListener : public ruv::scene2d::InputListener {
public:
    explicit DialListener(Watch* watch) : watch_(watch) {}
    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        if (button == 1 || finger_ != NONE) return false;
        finger_ = pointer;
        watch_->dialTouched(x, y);
        return true;
    }
    void touchDragged(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer) override {
        if (pointer == finger_) watch_->dialDragged(x, y);
    }
    void touchUp(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t) override {
        // Lifting some other finger must neither free the dial nor snap the hand.
        if (pointer != finger_) return;
        finger_ = NONE;
        watch_->dialReleased();
    }

private:
    static constexpr int32_t NONE = -1;
    Watch* watch_;  // the listener lives on the watch's own face
    int32_t finger_ = NONE;
};

}  // namespace

// The height follows from the background's proportions: width 300 with a 600 x 400 region gives
// 200. Without a usable region the watch is a square.
Watch::Watch(float width, const Ref<ruv::g2d::TextureRegion>& background, const Ref<ruv::g2d::TextureRegion>& hourHand,
             const Ref<ruv::g2d::TextureRegion>& minuteHand, const Ref<ruv::g2d::TextureRegion>& watchOnly,
             const Ref<ruv::backend::Sound>& sound)
    : width_(width),
      height_(background && background->getRegionWidth() > 0
                  ? width * static_cast<float>(background->getRegionHeight()) /
                        static_cast<float>(background->getRegionWidth())
                  : width),
      backgroundTexture(background), watchOnlyTexture(watchOnly), hourHandTexture(hourHand),
      minuteHandTexture(minuteHand), watchHandSound(sound) {
    setSize(width_, height_);
    auto picture = make<ruv::ui::Image>(backgroundTexture);
    watchOnlyImage = make<ruv::ui::Image>(watchOnlyTexture);
    // Taken from the picture's natural width, so it has to come before setSize below; the face is
    // then scaled by the same factor as the background.
    const float ratio = picture->getWidth() > 0 ? width_ / picture->getWidth() : 1.0f;
    watchOnlyImage->addListener(make<DialListener>(this));
    picture->setTouchable(Touchable::disabled);
    setTouchable(Touchable::disabled);
    picture->setSize(width_, height_);
    watchOnlyImage->setSize(watchOnlyImage->getWidth() * ratio, watchOnlyImage->getHeight() * ratio);
    watchOnlyImage->setPosition(width_ / 2 - watchOnlyImage->getWidth() / 2 - 1, 0);
    addActor(picture);
    addActor(watchOnlyImage);

    hourHandImage = make<ruv::ui::Image>(hourHandTexture);
    auto minute = make<ruv::ui::Image>(minuteHandTexture);
    // Both hands lie over the face, so they must let touches through to its listener.
    hourHandImage->setTouchable(Touchable::disabled);
    minute->setTouchable(Touchable::disabled);
    const auto aspect = [](const Ref<ruv::g2d::TextureRegion>& r) {
        return r && r->getRegionHeight() > 0
                   ? static_cast<float>(r->getRegionWidth()) / static_cast<float>(r->getRegionHeight())
                   : 1.0f;
    };
    const float minuteHeight = height_ / 2.5f;
    minute->setSize(aspect(minuteHandTexture) * minuteHeight, minuteHeight);
    minute->setPosition(width_ / 2 - minute->getWidth() / 2, height_ / 2 - MINUTE_HAND_Y_OFFSET);
    const float hourHeight = height_ * 0.25f;
    hourHandImage->setSize(aspect(hourHandTexture) * hourHeight, hourHeight);
    hourHandImage->setPosition(width_ / 2 - hourHandImage->getWidth() / 2, height_ / 2 - HOUR_HAND_Y_OFFSET);
    // The hand turns about this point, centred across its width and 4 units above its lower edge.
    // markingHand copies it, so a coloured hand swings about the same spot.
    hourHandImage->setOrigin(hourHandImage->getWidth() / 2, 4);
    addActor(minute);
    addActor(hourHandImage);
}

void Watch::setTime(int32_t hour) {
    shell::Log::info(getClass(), u"TIME SET: " + ruv::num::toString(hour));
    hourHandImage->setRotation(rotationForHour(hour));
}

// Inverts rotationForHour and drops the fraction: 270 gives 3. The value is a settled hour once
// setTime has placed the hand, not while a finger turns it.
int32_t Watch::getCurrentTime() const {
    return static_cast<int32_t>((360.0f - hourHandImage->getRotation()) / 30.0f);
}

int32_t Watch::getClosestHourValue(float rotation) {
    // Degrees clockwise from the top, above 0 and up to 360 for a non-negative rotation. Rotation
    // 265 gives 95, 5 past the mark, so 3; 255 gives 105, 15 past, so 4. The top can come out as 0
    // or 12: 359 gives 0, 5 gives 12.
    const float c = 360.0f - std::fmod(rotation, 360.0f);
    const int32_t h = static_cast<int32_t>(c) / 30;
    return std::fmod(c, 30.0f) > TIME_DEGREE_TOLERANCE ? h + 1 : h;
}

// The hour hand is hidden but keeps its bounds, scale and origin, so the copy can take them from
// it and lie exactly where it would.
Ref<ruv::ui::Image> Watch::markingHand(int32_t hour, float r, float g, float b) {
    hideHourHand();
    auto hand = createHourHand(hourHandImage->getX(), hourHandImage->getY(), hourHandImage->getWidth(),
                               hourHandImage->getHeight(), hourHandImage->getScaleX(), hourHandImage->getScaleY(),
                               hourHandImage->getOriginX(), hourHandImage->getOriginY());
    hand->setColor(r, g, b, 1);
    hand->setRotation(rotationForHour(hour));
    addActor(hand);
    return hand;
}

void Watch::showCorrectTime(int32_t hour) { correctTimeHand = markingHand(hour, 0, 1, 0); }
void Watch::showWrongTime(int32_t hour) { wrongTimeHand = markingHand(hour, 1, 0, 0); }

void Watch::hideHourHand() {
    if (hourHandImage->isVisible()) hourHandImage->setVisible(false);
}

void Watch::resetWatch() {
    if (correctTimeHand) correctTimeHand->remove();
    if (wrongTimeHand) wrongTimeHand->remove();
    correctTimeHand = nullptr;
    wrongTimeHand = nullptr;
    hourHandImage->setVisible(true);
    setTime(0);
}

Ref<ruv::ui::Image> Watch::createHourHand(float x, float y, float width, float height, float scaleX, float scaleY,
                                          float originX, float originY) {
    auto hand = make<ruv::ui::Image>(hourHandTexture);
    hand->setTouchable(Touchable::disabled);
    hand->setBounds(x, y, width, height);
    hand->setScale(scaleX, scaleY);
    hand->setOrigin(originX, originY);
    return hand;
}

void Watch::enable(bool enabled) { setTouchable(enabled ? Touchable::childrenOnly : Touchable::disabled); }

void Watch::setDebug(bool enabled) {
    watchOnlyImage->setDebug(enabled);
    hourHandImage->setDebug(enabled);
}

void Watch::dialTouched(float x, float y) {
    // The hand points from the centre towards the finger.
    const float dx = watchOnlyImage->getWidth() / 2 - x, dy = watchOnlyImage->getHeight() / 2 - y;
    // dx and dy run from the finger to the centre, half a circle off the hand's direction, and the
    // offset of 90 allows for that. A touch straight above the centre gives -90, then 270, then a
    // rotation of 360, pointing up; one to the right gives 180, then 270, which is hour 3.
    float angle = std::atan2(dy, dx) * 180.0f / static_cast<float>(M_PI);
    if (angle < 0) angle += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360.
    if (angle >= 360.0f) angle -= 360.0f;
    hourHandImage->setRotation(angle + ANGLE_DEGREE_OFFSET);
}

void Watch::dialDragged(float x, float y) {
    dialTouched(x, y);
    // The sequence stays on the hand until its delay has run out, so its presence is what holds
    // back the next tick. Another action on this hand would silence ticks as well.
    if (hourHandImage->hasActions()) return;
    // At most one tick every half second while the finger moves.
    // Weak: the action lives on the watch's own hand.
    ruv::WeakRef<Watch> self(this);
    hourHandImage->addAction(ruv::scene2d::actions::Actions::sequence(
        ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([self] {
            if (auto watch = self.lock()) watch->playTick();
        })),
        ruv::scene2d::actions::Actions::delay(TICK_INTERVAL)));
}

void Watch::dialReleased() {
    setTime(getClosestHourValue(hourHandImage->getRotation()));
    playTick();
}

void Watch::playTick() {
    if (watchHandSound) watchHandSound->play();
}

}  // namespace velmoria::games::night_watch
