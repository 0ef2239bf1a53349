#pragma once
// The full-screen rank-up and all-trophies animations shown over a finished game; the
// ranks subsystem draws them. Main thread.

#include "app/ranks/UserRank.h"
#include "engine/scene2d/Group.h"

#include <functional>

namespace ruv::scene2d {
class Stage;
}

namespace velmoria::ranks {

// Not yet added to a stage when made; the game adds it and shows it.
class RankAnimationActor : public ruv::scene2d::Group {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isHidden() const = 0;
    // Told when the new badge is touched (rank-up only).
    virtual void setNewBadgeEventListener(std::function<void()> listener) { (void)listener; }
};

class IRankAnimations : public ruv::Object {
public:
    virtual ruv::Ref<RankAnimationActor> createRankAnimation(ruv::scene2d::Stage& stage, const UserRank& previousRank,
                                                             const UserRank& newRank) = 0;
    virtual ruv::Ref<RankAnimationActor> createAllTrophyAnimation(ruv::scene2d::Stage& stage) = 0;

    // The process-wide factory (null until set); any thread.
    static ruv::Ref<IRankAnimations> get() { return shell::Holder<IRankAnimations>::get(); }
    static void set(ruv::Ref<IRankAnimations> value) { shell::Holder<IRankAnimations>::set(std::move(value)); }
};

}  // namespace velmoria::ranks
