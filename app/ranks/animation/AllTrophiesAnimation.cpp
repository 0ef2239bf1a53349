/*
 * Builds a dimmed full-viewport actor with a centred picture and plays a flip-book by swapping
 * that picture's drawable. createAllTrophyAnimation() prepares everything while the actor is still
 * transparent; the caller puts it on a stage and then calls show(), which fades it in and queues
 * all frame changes as one timeline. hide() fades it out and removes it.
 */
#include "app/ranks/animation/AllTrophiesAnimation.h"

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ranks/animation/TapListener.h"
#include "app/ranks/animation/TimelineAction.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/ScaleUtil.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"

namespace velmoria::ranks {

namespace {
using ruv::Ref;
using ruv::scene2d::actions::Actions;

Ref<ruv::g2d::TextureRegion> frameRegion(int32_t frame) {
    return loader::ApplicationAtlasManager::getInstance().getTextureRegion(AllTrophiesAnimation::frameName(frame));
}
}  // namespace

ruv::String AllTrophiesAnimation::frameName(int32_t frame) { return FRAME_PREFIX + ruv::num::toString(frame); }

std::vector<int32_t> AllTrophiesAnimation::frameSequence() {
    std::vector<int32_t> frames;
    for (int32_t f = 2; f <= 19; ++f) frames.push_back(f);
    for (int32_t round = 0; round < 3; ++round)
        for (int32_t f = 20; f <= 36; ++f) frames.push_back(f);
    for (int32_t f = 71; f <= 77; ++f) frames.push_back(f);
    return frames;
}

AllTrophiesAnimation::AllTrophiesAnimation(float width, float height) : animationGroup(ruv::make<ruv::scene2d::Group>()) {
    setSize(width, height);
    addAction(Actions::alpha(0));
}

Ref<AllTrophiesAnimation> AllTrophiesAnimation::createAllTrophyAnimation(ruv::scene2d::Stage& stage) {
    const float W = shell::VelmoriaSettings::getViewportWidth(stage);
    const float H = shell::VelmoriaSettings::getViewportHeight(stage);
    auto animation = ruv::make<AllTrophiesAnimation>(W, H);
    animation->setPosition(shell::VelmoriaSettings::getViewportLeftX(stage),
                           shell::VelmoriaSettings::getViewportBottomY(stage));
    auto dimmer = ruv::make<ruv::ui::Image>(loader::ApplicationAtlasManager::getInstance().getColorTexture(
        ruv::graphics::Color(0, 0, 0, DIMMER_ALPHA)));
    dimmer->setBounds(0, 0, W, H);
    animation->addActor(dimmer);
    animation->setUpFrame();
    animation->addActor(animation->animationGroup);
    return animation;
}

// Needs the size set by the constructor. In a 1000 by 600 viewport the picture is 700 wide, so x
// is 500 - 350 = 150; if it comes out 400 high, y is 300 - 200 = 100. Later frames reuse this
// size, taken from frame 1.
void AllTrophiesAnimation::setUpFrame() {
    const float W = getWidth(), H = getHeight();
    animationImage = ui::ScaleUtil::createImageToWidth(frameRegion(1), W * ANIMATION_IMAGE_WIDTH);
    const float w = animationImage->getWidth(), h = animationImage->getHeight();
    animationGroup->setSize(w, h);
    animationGroup->setPosition(W / 2 - w / 2, H / 2 - h / 2);
    animationImage->setPosition(0, 0);
    animationGroup->addActor(animationImage);
}

// A frame missing from the atlas leaves the previous picture standing, while currentFrame still
// moves on.
void AllTrophiesAnimation::showFrame(int32_t frame) {
    currentFrame = frame;
    if (auto region = frameRegion(frame))
        animationImage->setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(region));
}

void AllTrophiesAnimation::show() {
    if (!getStage())
        shell::Log::err(getClass(), u"Couldn't show All Trophy Animation, because there is no stage!");
    hidden = false;
    // The timeline belongs to a group that this actor owns, so a strong reference in its steps
    // would form a cycle and keep the actor alive.
    ruv::WeakRef<AllTrophiesAnimation> weak(this);
    // One timeline from the call of show(): the frames follow the fade-in 0.07 s apart.
    std::vector<TimelineAction::Step> steps;
    double at = SHOW_FADE_IN_DURATION;
    for (int32_t frame : frameSequence()) {
        at += FRAME_DURATION;
        steps.push_back({at, [weak, frame] {
                             if (auto self = weak.lock()) self->showFrame(frame);
                         }});
    }
    // `at` is not advanced again, so this step shares the time of the last frame and follows it in
    // the list. The first change comes at 1 + 0.07 = 1.07 s, the last at about 1 + 76 * 0.07 =
    // 6.32 s.
    steps.push_back({at, [] {
                         framework::AbstractVelmoriaScreen::publishScenarioStep(ALL_TROPHY_ANIMATION_FINISHED);
                     }});
    addAction(Actions::fadeIn(SHOW_FADE_IN_DURATION, &ruv::math::Interpolation::linear));
    animationGroup->addAction(ruv::make<TimelineAction>(std::move(steps)));
}

void AllTrophiesAnimation::hide() {
    // Set at once, so isHidden() is already true while the fade-out still runs.
    hidden = true;
    fadeOutAndRemove(*this, HIDE_FADEOUT_DURATION);
}

void AllTrophiesAnimation::setNewBadgeEventListener(std::function<void()> listener) {
    // An empty listener leaves the present one in place; a real one replaces it. Only the
    // picture's group listens, not the dimmer around it.
    if (!listener) return;
    animationGroup->clearListeners();
    animationGroup->addListener(ruv::make<TapListener>(std::move(listener)));
}

}  // namespace velmoria::ranks
