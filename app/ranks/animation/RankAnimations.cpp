/*
 * Both create methods check the calling thread first, then hand the stage to the animation's own
 * static factory and return its result as the common actor type.
 */
#include "app/ranks/animation/RankAnimations.h"

#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/animation/RankAnimation.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::ranks {

// Compares against the id stored at construction; the text in what becomes the start of the error
// message.
void RankAnimations::requireMainThread(const char16_t* what) const {
    // Actions come from main-thread pools and the dimmer needs the GL context.
    if (std::this_thread::get_id() != mainThread_)
        throw ruv::StateError(ruv::String(what) + u" must be built on the main thread");
}

ruv::Ref<RankAnimationActor> RankAnimations::createRankAnimation(ruv::scene2d::Stage& stage,
                                                                 const UserRank& previousRank,
                                                                 const UserRank& newRank) {
    requireMainThread(u"The rank-up animation");
    return RankAnimation::createRankAnimation(stage, previousRank, newRank);
}

ruv::Ref<RankAnimationActor> RankAnimations::createAllTrophyAnimation(ruv::scene2d::Stage& stage) {
    requireMainThread(u"The all-trophies animation");
    return AllTrophiesAnimation::createAllTrophyAnimation(stage);
}

// The constructor records the calling thread, so installing from a worker thread would make both
// create methods throw on the real main thread.
void installRankAnimations() { IRankAnimations::set(ruv::make<RankAnimations>()); }

}  // namespace velmoria::ranks
