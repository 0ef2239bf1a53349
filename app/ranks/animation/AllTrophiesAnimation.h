#pragma once
// The full-screen celebration of the complete trophy collection: the screen darkens and
// a flip-book plays in the centre (frame 1 during the fade-in, then 76 frame changes
// 0.07 s apart; frames 37 to 70 are never shown). Built whole on the main thread;
// used once.

#include "app/ranks/IRankAnimations.h"

#include <vector>

namespace ruv::ui {
class Image;
}

namespace velmoria::ranks {

class AllTrophiesAnimation : public RankAnimationActor {
public:
    static constexpr const char16_t* ALL_TROPHY_ANIMATION_FINISHED = u"all trophy animation finished";
    static constexpr const char16_t* FRAME_PREFIX = u"alltrophyanimation/all_trophy_anim";
    static constexpr float DIMMER_ALPHA = 0.7f;
    static constexpr float ANIMATION_IMAGE_WIDTH = 0.7f;
    static constexpr float SHOW_FADE_IN_DURATION = 1;
    static constexpr float HIDE_FADEOUT_DURATION = 0.5f;
    static constexpr float FRAME_DURATION = 0.07f;

    // The region name of a frame: the prefix and the number without leading zeros.
    static ruv::String frameName(int32_t frame);
    // The frames shown, in order, after the first: 2-19, 20-36 three times, 71-77.
    static std::vector<int32_t> frameSequence();

    // Main thread only. Not added to the stage.
    static ruv::Ref<AllTrophiesAnimation> createAllTrophyAnimation(ruv::scene2d::Stage& stage);

    void hide() override;
    void show() override;
    bool isHidden() const override { return hidden; }
    void setNewBadgeEventListener(std::function<void()> listener) override;

    ruv::scene2d::Group& getAnimationGroup() noexcept { return *animationGroup; }
    // The frame shown now (1 before the frames start).
    int32_t getCurrentFrame() const noexcept { return currentFrame; }

    AllTrophiesAnimation(float width, float height);

private:
    void setUpFrame();
    void showFrame(int32_t frame);

    ruv::Ref<ruv::scene2d::Group> animationGroup;
    ruv::Ref<ruv::ui::Image> animationImage;
    bool hidden = true;
    int32_t currentFrame = 1;
};

}  // namespace velmoria::ranks
