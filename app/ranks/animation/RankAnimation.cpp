/*
 * Builds and plays the rank-up scene: a dimmer, turning fans of rays, a promotion picture and two
 * badges, the new one waiting off to the side. createRankAnimation() assembles it all in drawing
 * order, back to front, and leaves it transparent. Once the actor is on a stage, show() starts the
 * fade-in and a timeline that first slides the badges and then brings up the rays with the sound.
 * Badge textures and the sound player can be replaced through two process-wide settings guarded by
 * seamLock.
 */
#include "app/ranks/animation/RankAnimation.h"

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/ranks/animation/TapListener.h"
#include "app/ranks/animation/TimelineAction.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"

#include <mutex>

namespace velmoria::ranks {

namespace {
using ruv::Ref;
using ruv::scene2d::Group;
using ruv::scene2d::actions::Actions;
using ruv::graphics::Color;

// One tint per fan. The `f` matters: 190 / 255.0f is about 0.75, while the integer division 190 /
// 255 would give 0. If BACKGROUND_SHINE_COUNT grows, this list must grow with it, or the added
// fans get default colours.
const Color SHINE_COLORS[RankAnimation::BACKGROUND_SHINE_COUNT] = {
    Color(1, 1, 190 / 255.0f, RankAnimation::BACKGROUND_SHINE_ALPHA),
    Color(1, 190 / 255.0f, 1, RankAnimation::BACKGROUND_SHINE_ALPHA),
    Color(190 / 255.0f, 1, 1, RankAnimation::BACKGROUND_SHINE_ALPHA)};

std::mutex seamLock;
std::optional<RankAnimation::BadgeTextures>& badgeSeam() {
    // Allocated once and never freed, so it can still be used while the process shuts down.
    // Callers hold seamLock for as long as they use the reference.
    static auto* s = new std::optional<RankAnimation::BadgeTextures>();
    return *s;
}
std::function<void(const ruv::String&)>& soundSeam() {
    static auto* s = new std::function<void(const ruv::String&)>();
    return *s;
}

RankAnimation::BadgeTextures badgeTextures() {
    std::lock_guard lk(seamLock);
    if (badgeSeam()) return *badgeSeam();
    auto fromManager = [](bool next) -> Ref<ruv::graphics::Texture> {
        // Looked up at each call, not when the functions are made. Without a manager the texture
        // is null, and fillBadge then leaves out the picture.
        auto* badges = loader::VelmoriaBadgesManager::getInstance();
        if (!badges) return nullptr;
        return next ? badges->getNextRankBadgeTexture() : badges->getCurrentRankBadgeTexture();
    };
    return {[fromManager] { return fromManager(false); }, [fromManager] { return fromManager(true); }};
}

void playSound(const ruv::String& name) {
    std::function<void(const ruv::String&)> player;
    {
        std::lock_guard lk(seamLock);
        // Copied under the lock and called after it is released: seamLock is not recursive, so a
        // player that itself calls setSoundPlayer() would otherwise deadlock.
        player = soundSeam();
    }
    if (player) {
        player(name);
        return;
    }
    if (auto sound = loader::ApplicationExternalSoundManager::getInstance().getSound(name)) sound->play();
}

}  // namespace

// Keeps the addresses of both ranks, not copies, so the ranks passed in must outlive the
// animation.
RankAnimation::RankAnimation(float width, float height, const UserRank& oldRank, const UserRank& newRank)
    : oldBadgeGroup(ruv::make<Group>()),
      newBadgeGroup(ruv::make<Group>()),
      shinesGroup(ruv::make<Group>()),
      oldRank(&oldRank),
      newRank(&newRank) {
    setSize(width, height);
    addAction(Actions::alpha(0));
}

Ref<RankAnimation> RankAnimation::createRankAnimation(ruv::scene2d::Stage& stage, const UserRank& oldRank,
                                                      const UserRank& newRank) {
    const float W = shell::VelmoriaSettings::getViewportWidth(stage);
    const float H = shell::VelmoriaSettings::getViewportHeight(stage);
    auto animation = ruv::make<RankAnimation>(W, H, oldRank, newRank);
    animation->setPosition(shell::VelmoriaSettings::getViewportLeftX(stage),
                           shell::VelmoriaSettings::getViewportBottomY(stage));

    auto& atlas = loader::ApplicationAtlasManager::getInstance();
    auto dimmer = ruv::make<ruv::ui::Image>(atlas.getColorTexture(Color(0, 0, 0, DIMMER_ALPHA)));
    dimmer->setBounds(0, 0, W, H);
    animation->addActor(dimmer);

    auto& shines = *animation->shinesGroup;
    shines.setBounds(0, 0, W, H);
    Ref<ruv::g2d::TextureRegion> ray = atlas.getTextureRegion(loader::ApplicationAtlasManager::RANK_UP_BACKGROUND);
    for (int32_t i = 0; i < BACKGROUND_SHINE_COUNT; ++i) {
        auto shine = ruv::make<Group>();
        shine->setBounds(0, 0, W, H);
        for (int32_t j = 0; j < BACKGROUND_SHINE_RAYS_COUNT; ++j) {
            auto image = ui::ScaleUtil::createImageToHeight(ray, H * BACKGROUND_SHINE_RAY_SIZE);
            const float w = image->getWidth();
            // The middle of the ray's lower edge sits on the viewport's centre and is also the
            // pivot, so the rays spread out from there like spokes. With 12 rays, for instance,
            // the one with j = 3 is turned by 3 * 360 / 12 = 90 degrees.
            image->setPosition(W / 2 - w / 2, H / 2);
            image->setOrigin(w / 2, 0);
            image->setRotation(static_cast<float>(j) * 360.0f / static_cast<float>(BACKGROUND_SHINE_RAYS_COUNT));
            image->setColor(SHINE_COLORS[i]);
            shine->addActor(image);
        }
        shine->setOrigin(W / 2, H / 2);
        shine->setRotation(static_cast<float>(i) * 120.0f);
        // The middle fan turns against the other two, and each fan takes
        // BACKGROUND_SHINE_ROTATION_SPEED_DIFF longer per turn than the one before. A full 360
        // degrees ends where it began, so the endless repeat shows no jump.
        const float turn = i == 1 ? -360.0f : 360.0f;
        const float seconds = BACKGROUND_SHINE_ROTATION_SPEED + BACKGROUND_SHINE_ROTATION_SPEED_DIFF * static_cast<float>(i);
        shine->addAction(Actions::forever(Actions::rotateBy(turn, seconds, &ruv::math::Interpolation::linear)));
        shines.addActor(shine);
    }
    // Hides the fans as a group until startShines() fades the group in; their own rotation actions
    // are separate from this.
    shines.addAction(Actions::alpha(0));
    animation->addActor(animation->shinesGroup);

    auto promotion = ui::ScaleUtil::createImageToWidth(
        Ref<ruv::g2d::TextureRegion>(atlas.getTextureRegion(loader::ApplicationAtlasManager::RANK_UP_PROMOTION)),
        W * PROMOTION_TEXT_WIDTH);
    promotion->setPosition(W / 2 - promotion->getWidth() / 2,
                           H / 2 - promotion->getHeight() / 2 + H * PROMOTION_TEXT_OFFSET);
    animation->addActor(promotion);

    // Built here, on the main thread, rather than in posted tasks: nothing of it is
    // shown before the caller's delay anyway.
    const BadgeTextures textures = badgeTextures();
    animation->fillBadge(*animation->oldBadgeGroup, oldRank, textures.current ? textures.current() : nullptr);
    animation->addActor(animation->oldBadgeGroup);
    animation->fillBadge(*animation->newBadgeGroup, newRank, textures.next ? textures.next() : nullptr);
    animation->newBadgeGroup->addAction(Actions::alpha(0));
    // Starts the new badge to one side by the same distance that startBadgeAnimation() later moves
    // both badges back. With W = 1000 and a distance factor of 0.5, it waits 500 to the right and
    // ends in the centre, while the old badge ends 500 to the left.
    animation->newBadgeGroup->addAction(Actions::moveBy(W * BADGE_SLIDE_DISTANCE, 0));
    animation->addActor(animation->newBadgeGroup);
    return animation;
}

// Without a texture the group has no size and sits on the centre point, and the name is still
// centred on it because w / 2 - lw / 2 becomes -lw / 2. The name hangs below the group's lower
// edge: with lh = 40 and an offset factor of 0.5, y is -40 - 20 = -60, which leaves a gap of 20
// under the badge.
void RankAnimation::fillBadge(Group& group, const UserRank& rank, const Ref<ruv::graphics::Texture>& texture) {
    const float W = getWidth(), H = getHeight();
    float w = 0, h = 0;
    Ref<ruv::ui::Image> image;
    if (texture) {
        image = ui::ScaleUtil::createImageToHeight(texture, H * BADGE_HEIGHT);
        w = image->getWidth();
        h = image->getHeight();
    }
    group.setSize(w, h);
    group.setPosition(W / 2 - w / 2, H / 2 - h / 2);
    if (image) {
        image->setPosition(0, 0);
        group.addActor(image);
    }
    if (!rank.hasBadgeName()) return;
    auto label = ruv::make<ui::VelmoriaLabel>(
        loader::ApplicationTextManager::getInstance().getText(rank.getNameKey()),
        ui::VelmoriaLabel::VelmoriaLabelStyle(loader::ApplicationFontManager::FontType::BOLD_26, Color::WHITE));
    label->setAlignment(ruv::utils::Align::center);
    // Sizes the label to its text; the width and height read next depend on it.
    label->pack();
    const float lw = label->getWidth(), lh = label->getHeight();
    label->setPosition(w / 2 - lw / 2, -lh - RANK_NAME_LABEL_Y_OFFSET * lh);
    group.addActor(label);
}

void RankAnimation::show() {
    if (!getStage()) shell::Log::err(getClass(), u"Couldn't show Rank Animation, because there is no stage!");
    hidden = false;
    // The steps are owned by an action on this very actor, so they hold it weakly to avoid a
    // reference cycle.
    ruv::WeakRef<RankAnimation> weak(this);
    addAction(Actions::fadeIn(SHOW_FADEIN_DURATION, &ruv::math::Interpolation::linear));
    // Timed from show(): the badges swap after the fade-in, the sound and the shines
    // follow once they have swapped.
    const double badges = SHOW_FADEIN_DURATION, shines = badges + SLIDE_ANIMATION_TIME;
    addAction(ruv::make<TimelineAction>(std::vector<TimelineAction::Step>{
        {badges, [weak] {
             if (auto self = weak.lock()) self->startBadgeAnimation();
         }},
        {shines, [weak] {
             if (auto self = weak.lock()) self->startShines();
         }}}));
}

void RankAnimation::startBadgeAnimation() {
    const float distance = -getWidth() * BADGE_SLIDE_DISTANCE;
    const auto* curve = &ruv::math::Interpolation::pow4;
    oldBadgeGroup->addAction(Actions::parallel(Actions::moveBy(distance, 0, SLIDE_ANIMATION_TIME, curve),
                                               Actions::fadeOut(SLIDE_ANIMATION_TIME, curve)));
    newBadgeGroup->addAction(Actions::parallel(Actions::moveBy(distance, 0, SLIDE_ANIMATION_TIME, curve),
                                               Actions::fadeIn(SLIDE_ANIMATION_TIME, curve)));
}

void RankAnimation::startShines() {
    shinesGroup->addAction(Actions::fadeIn(BACKGROUND_SHINE_FADEIN_DURATION, &ruv::math::Interpolation::linear));
    playSound(RANK_UP_SOUND);
}

void RankAnimation::hide() {
    hidden = true;
    fadeOutAndRemove(*this, HIDE_FADEOUT_DURATION);
}

void RankAnimation::setNewBadgeEventListener(std::function<void()> listener) {
    // An empty listener changes nothing. A real one replaces the earlier one and reacts to taps on
    // the new badge's group alone.
    if (!listener) return;
    newBadgeGroup->clearListeners();
    newBadgeGroup->addListener(ruv::make<TapListener>(std::move(listener)));
}

// Read once while an animation is built, so a change affects only animations created afterwards.
// nullopt brings back the textures of the badge manager.
void RankAnimation::setBadgeTextures(std::optional<BadgeTextures> textures) {
    std::lock_guard lk(seamLock);
    badgeSeam() = std::move(textures);
}

// Read when the sound is due, so it also affects an animation already running. An empty function
// brings back the sound manager.
void RankAnimation::setSoundPlayer(std::function<void(const ruv::String&)> player) {
    std::lock_guard lk(seamLock);
    soundSeam() = std::move(player);
}

}  // namespace velmoria::ranks
