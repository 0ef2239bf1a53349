#pragma once
// The product's rank animations: the factory the game framework asks for a rank-up or
// all-trophies animation. Both are built on the main thread whole; the framework's
// handlers post there before asking.

#include "app/ranks/IRankAnimations.h"

#include <thread>

namespace velmoria::ranks {

class RankAnimations : public IRankAnimations {
public:
    // The thread that makes the factory is the main thread it serves.
    RankAnimations() : mainThread_(std::this_thread::get_id()) {}
    // StateError off the main thread.
    ruv::Ref<RankAnimationActor> createRankAnimation(ruv::scene2d::Stage& stage, const UserRank& previousRank,
                                                     const UserRank& newRank) override;
    ruv::Ref<RankAnimationActor> createAllTrophyAnimation(ruv::scene2d::Stage& stage) override;

private:
    void requireMainThread(const char16_t* what) const;
    const std::thread::id mainThread_;
};

// Sets a new factory made on the calling (main) thread as the process-wide one.
void installRankAnimations();

}  // namespace velmoria::ranks
