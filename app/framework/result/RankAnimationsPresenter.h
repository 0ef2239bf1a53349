#pragma once
// The hand-over to the ranks subsystem's animations after a game: a rank-up, the whole
// trophy collection, or both (the collection first; touching it leads to the rank-up).
// Each is shown 1.5 s after its event on the dialog stage; the victory dialog's
// buttons are enabled again once the last of them has been shown. The back key closes
// an open animation first.
//
// The bus handlers run on dispatcher threads and only post to the main thread; the
// rest runs on the main thread.

#include "app/ranks/IRankAnimations.h"
#include "app/ranks/RankEvents.h"
#include "engine/scene2d/Action.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace velmoria::framework {

class RankAnimationsPresenter : public ruv::Object {
public:
    static constexpr float ANIMATION_DELAY = 1.5f;
    static constexpr const char16_t* EVENT_ALL_TROPHY_ANIMATION_SHOWN = u"all trophy animation shown";

    // What the game lends: its dialog stage, a place for its timed actions (the game
    // screen's stage), and its steps.
    struct Hooks {
        std::function<ruv::scene2d::Stage*()> dialogStage;
        std::function<void(const ruv::Ref<ruv::scene2d::Action>&)> addScreenAction;
        std::function<void()> enableButtons;
        std::function<void(const ruv::String&)> scenarioStep;
        // The new badge was touched: hide every dialog and go to the hall of fame.
        std::function<void()> goToHallOfFame;
    };

    explicit RankAnimationsPresenter(Hooks hooks) : hooks_(std::move(hooks)) {}

    void onRankUp(const ranks::UserRank& previousRank, const ranks::UserRank& newRank);
    // The ranks are needed only with rankUpNext.
    void onAllTrophies(bool rankUpNext, const ranks::UserRank* previousRank, const ranks::UserRank* newRank);

    // Bus handlers (any thread).
    void onUserRankUpEvent(ruv::Ref<ranks::UserRankUpEvent> event);
    void onAllTrophiesEvent(ruv::Ref<ranks::AllTrophiesEvent> event);
    void onAllTrophiesAndRankUpEvent(ruv::Ref<ranks::AllTrophiesAndUserRankUpEvent> event);

    // Hides the open rank-up, else the open all-trophies animation; false when neither
    // is open (the back key then does its usual work).
    bool closeOpenAnimation();
    // Takes both animations off their stage at once: the game they follow is going.
    void removeAnimations();

    const ruv::Ref<ranks::RankAnimationActor>& getRankAnimation() const noexcept { return rankAnimation_; }
    const ruv::Ref<ranks::RankAnimationActor>& getAllTrophiesAnimation() const noexcept {
        return allTrophiesAnimation_;
    }

private:
    void postToMain(std::function<void(RankAnimationsPresenter&)> work);

    Hooks hooks_;
    ruv::Ref<ranks::RankAnimationActor> rankAnimation_;
    ruv::Ref<ranks::RankAnimationActor> allTrophiesAnimation_;
};

// Registers the presenter's three bus handlers (idempotent).
void registerRankAnimationsPresenterClass();

}  // namespace velmoria::framework
