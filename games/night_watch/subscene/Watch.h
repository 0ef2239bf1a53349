#pragma once
// The night watch's clock: a face with a fixed minute hand and an hour hand the child
// turns with a finger; it snaps to whole hours and shows the right and a wrong hour
// with coloured marking hands after evaluation.

#include "engine/scene2d/Group.h"

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace ruv::backend {
class Sound;
}

namespace velmoria::games::night_watch {

class Watch : public ruv::scene2d::Group {
public:
    static constexpr float HOUR_HAND_Y_OFFSET = 25;
    static constexpr float MINUTE_HAND_Y_OFFSET = 29;
    static constexpr float TIME_DEGREE_TOLERANCE = 10.0f;
    static constexpr float ANGLE_DEGREE_OFFSET = 90;
    static constexpr float TICK_INTERVAL = 0.5f;

    Watch(float width, const ruv::Ref<ruv::g2d::TextureRegion>& background,
          const ruv::Ref<ruv::g2d::TextureRegion>& hourHand, const ruv::Ref<ruv::g2d::TextureRegion>& minuteHand,
          const ruv::Ref<ruv::g2d::TextureRegion>& watchOnly, const ruv::Ref<ruv::backend::Sound>& watchHandSound);

    void setTime(int32_t hour);
    int32_t getCurrentTime() const;
    // The hour a hand's rotation snaps to: up to 10 degrees clockwise past a mark keeps
    // that hour, more is the next one.
    static int32_t getClosestHourValue(float rotation);
    void showCorrectTime(int32_t hour);
    void showWrongTime(int32_t hour);
    void hideHourHand();
    void resetWatch();
    ruv::Ref<ruv::ui::Image> createHourHand(float x, float y, float width, float height, float scaleX, float scaleY,
                                            float originX, float originY);
    void enable(bool enabled);
    using ruv::scene2d::Group::setDebug;
    void setDebug(bool enabled) override;
    const ruv::Ref<ruv::ui::Image>& getHourHandImage() const { return hourHandImage; }
    const ruv::Ref<ruv::ui::Image>& getWatchOnlyImage() const { return watchOnlyImage; }
    const ruv::Ref<ruv::ui::Image>& getCorrectTimeHand() const { return correctTimeHand; }
    const ruv::Ref<ruv::ui::Image>& getWrongTimeHand() const { return wrongTimeHand; }

    // The dial: the hand follows the finger on the face; lifting it snaps.
    void dialTouched(float x, float y);
    void dialDragged(float x, float y);
    void dialReleased();

private:
    void playTick();
    ruv::Ref<ruv::ui::Image> markingHand(int32_t hour, float r, float g, float b);

    float width_, height_;
    ruv::Ref<ruv::g2d::TextureRegion> backgroundTexture, watchOnlyTexture, hourHandTexture, minuteHandTexture;
    ruv::Ref<ruv::backend::Sound> watchHandSound;
    ruv::Ref<ruv::ui::Image> watchOnlyImage, hourHandImage, correctTimeHand, wrongTimeHand;
};

}  // namespace velmoria::games::night_watch
