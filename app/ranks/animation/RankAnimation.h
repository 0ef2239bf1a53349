#pragma once
// The full-screen celebration of a rank-up over a finished game: the screen darkens,
// the promotion label shows, three rings of rays turn behind the centre, the old badge
// slides out to the left while the new one (with the rank's name) slides in, and the
// rank-up sound plays. Built whole on the main thread (its pooled actions and the
// dimmer's colour texture are main-thread objects); used once.

#include "app/ranks/IRankAnimations.h"

#include <functional>
#include <optional>

namespace ruv::graphics {
class Texture;
}

namespace velmoria::ranks {

class RankAnimation : public RankAnimationActor {
public:
    static constexpr float DIMMER_ALPHA = 0.7f;
    static constexpr int32_t BACKGROUND_SHINE_COUNT = 3;
    static constexpr int32_t BACKGROUND_SHINE_RAYS_COUNT = 6;
    static constexpr float BACKGROUND_SHINE_RAY_SIZE = 0.52f;
    static constexpr float BACKGROUND_SHINE_ALPHA = 0.65f;
    static constexpr float BACKGROUND_SHINE_ROTATION_SPEED = 9;
    static constexpr float BACKGROUND_SHINE_ROTATION_SPEED_DIFF = 2;
    static constexpr float BACKGROUND_SHINE_FADEIN_DURATION = 0.5f;
    static constexpr float PROMOTION_TEXT_WIDTH = 0.35f;
    static constexpr float PROMOTION_TEXT_OFFSET = 0.24f;
    static constexpr float BADGE_HEIGHT = 0.31f;
    static constexpr float BADGE_SLIDE_DISTANCE = 0.6f;
    static constexpr float RANK_NAME_LABEL_Y_OFFSET = 0.6f;
    static constexpr float SHOW_FADEIN_DURATION = 1;
    static constexpr float HIDE_FADEOUT_DURATION = 1;
    static constexpr float SLIDE_ANIMATION_TIME = 1;
    static constexpr const char16_t* RANK_UP_SOUND = u"badge/rankup_sound.mp3";

    // The badge pictures (the badges manager's current and next textures by default).
    struct BadgeTextures {
        std::function<ruv::Ref<ruv::graphics::Texture>()> current, next;
    };

    // Main thread only (StateError elsewhere): old rank, then new rank. Not added to
    // the stage.
    static ruv::Ref<RankAnimation> createRankAnimation(ruv::scene2d::Stage& stage, const UserRank& oldRank,
                                                       const UserRank& newRank);

    void hide() override;
    void show() override;
    bool isHidden() const override { return hidden; }
    void setNewBadgeEventListener(std::function<void()> listener) override;

    const UserRank& getOldRank() const noexcept { return *oldRank; }
    const UserRank& getNewRank() const noexcept { return *newRank; }
    ruv::scene2d::Group& getOldBadgeGroup() noexcept { return *oldBadgeGroup; }
    ruv::scene2d::Group& getNewBadgeGroup() noexcept { return *newBadgeGroup; }
    ruv::scene2d::Group& getShinesGroup() noexcept { return *shinesGroup; }

    // Where the badges and the sound come from; null restores the defaults. Tests only.
    static void setBadgeTextures(std::optional<BadgeTextures> textures);
    static void setSoundPlayer(std::function<void(const ruv::String&)> player);

    RankAnimation(float width, float height, const UserRank& oldRank, const UserRank& newRank);

private:
    void fillBadge(ruv::scene2d::Group& group, const UserRank& rank, const ruv::Ref<ruv::graphics::Texture>& texture);
    void startBadgeAnimation();
    void startShines();

    ruv::Ref<ruv::scene2d::Group> oldBadgeGroup, newBadgeGroup, shinesGroup;
    const UserRank* oldRank;
    const UserRank* newRank;
    bool hidden = true;
};

}  // namespace velmoria::ranks
