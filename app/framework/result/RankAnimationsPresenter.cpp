/*
 * Carries rank and trophy events from the bus threads to the main thread and turns them into
 * actors shown on the dialog stage after a delay. The bus handlers only take the ranks from the
 * event and post; onAllTrophies and onRankUp then create the actor, wire its click and schedule
 * the show as a screen action. Deferred work holds weak references, so it lapses once the
 * presenter or the actor is gone. Where nothing can be shown, the buttons are enabled at once,
 * since no later step would do it.
 */
#include "app/framework/result/RankAnimationsPresenter.h"

#include "app/framework/result/ResultClasses.h"
#include "app/shell/bus/Handler.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::framework {

namespace {
using ruv::Ref;
using ruv::scene2d::actions::Actions;

// A click anywhere on the animation.
class AnimationClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit AnimationClick(std::function<void()> onClick) : onClick_(std::move(onClick)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// Wraps a function as an action, so that it can stand as a step in a sequence, here after a delay.
Ref<ruv::scene2d::Action> runOnMain(std::function<void()> body) {
    return Actions::run(ruv::backend::Runnable::of(std::move(body)));
}
}  // namespace

// Creates the actor at once but puts it on the stage only after ANIMATION_DELAY. Both early exits
// enable the buttons, so onAllTrophies can hand over to this method without touching them.
void RankAnimationsPresenter::onRankUp(const ranks::UserRank& previousRank, const ranks::UserRank& newRank) {
    Ref<ranks::IRankAnimations> animations = ranks::IRankAnimations::get();
    ruv::scene2d::Stage* stage = hooks_.dialogStage ? hooks_.dialogStage() : nullptr;
    if (!animations || !stage) {
        // Nothing to show: the buttons must not stay disabled.
        if (hooks_.enableButtons) hooks_.enableButtons();
        return;
    }
    // The member keeps the actor alive until it is shown, because the listeners and the delayed
    // step below refer to it weakly.
    rankAnimation_ = animations->createRankAnimation(*stage, previousRank, newRank);
    if (!rankAnimation_) {
        if (hooks_.enableButtons) hooks_.enableButtons();
        return;
    }
    // Weak, because the presenter owns the actor and the actor owns its listener: a strong capture
    // would close a cycle and neither would be freed.
    ruv::WeakRef<RankAnimationsPresenter> weak(this);
    rankAnimation_->setNewBadgeEventListener([weak] {
        if (auto self = weak.lock(); self && self->hooks_.goToHallOfFame) self->hooks_.goToHallOfFame();
    });
    ruv::WeakRef<ranks::RankAnimationActor> actor(rankAnimation_.get());
    rankAnimation_->addListener(ruv::make<AnimationClick>([actor] {
        if (auto a = actor.lock()) a->hide();
    }));
    // addScreenAction is the one hook that has to be set; the others are tested before use.
    hooks_.addScreenAction(Actions::sequence(Actions::delay(ANIMATION_DELAY), runOnMain([weak, actor] {
        auto self = weak.lock();
        auto a = actor.lock();
        if (!self || !a) return;
        // The stage is asked for again, as it may have gone during the delay. Without one the
        // actor is not added, yet the buttons are still enabled.
        if (auto* s = self->hooks_.dialogStage ? self->hooks_.dialogStage() : nullptr) s->addActor(a);
        a->show();
        if (self->hooks_.enableButtons) self->hooks_.enableButtons();
    })));
}

void RankAnimationsPresenter::onAllTrophies(bool rankUpNext, const ranks::UserRank* previousRank,
                                            const ranks::UserRank* newRank) {
    Ref<ranks::IRankAnimations> animations = ranks::IRankAnimations::get();
    ruv::scene2d::Stage* stage = hooks_.dialogStage ? hooks_.dialogStage() : nullptr;
    // The assignment comes last in the test, so the member is untouched when the service or the
    // stage is missing and null when creation fails. A rank-up that was to follow then starts
    // directly and sees to the buttons itself.
    if (!animations || !stage || !(allTrophiesAnimation_ = animations->createAllTrophyAnimation(*stage))) {
        if (rankUpNext && previousRank && newRank)
            onRankUp(*previousRank, *newRank);
        else if (hooks_.enableButtons)
            hooks_.enableButtons();
        return;
    }
    ruv::WeakRef<RankAnimationsPresenter> weak(this);
    ruv::WeakRef<ranks::RankAnimationActor> actor(allTrophiesAnimation_.get());
    // True only with the flag and both ranks, so the click handler can dereference them. The
    // chained rank-up waits its own 1.5 s, counted from the click.
    const bool chained = rankUpNext && previousRank && newRank;
    allTrophiesAnimation_->addListener(ruv::make<AnimationClick>([weak, actor, chained, previousRank, newRank] {
        auto a = actor.lock();
        // A click on an actor that is already hidden is ignored; otherwise it would start the
        // rank-up a second time.
        if (!a || a->isHidden()) return;
        a->hide();
        if (auto self = weak.lock(); self && chained) self->onRankUp(*previousRank, *newRank);
    }));
    hooks_.addScreenAction(Actions::sequence(Actions::delay(ANIMATION_DELAY), runOnMain([weak, actor, chained] {
        auto self = weak.lock();
        auto a = actor.lock();
        if (!self || !a) return;
        if (auto* s = self->hooks_.dialogStage ? self->hooks_.dialogStage() : nullptr) s->addActor(a);
        a->show();
        if (self->hooks_.scenarioStep) self->hooks_.scenarioStep(EVENT_ALL_TROPHY_ANIMATION_SHOWN);
        // With a rank-up next, that one enables the buttons once shown.
        if (!chained && self->hooks_.enableButtons) self->hooks_.enableButtons();
    })));
}

// Runs the work on the main thread, or drops it when there is no application or the presenter has
// gone by then. The work receives the presenter as an argument, so callers need not capture this,
// which would not keep it alive.
void RankAnimationsPresenter::postToMain(std::function<void(RankAnimationsPresenter&)> work) {
    ruv::WeakRef<RankAnimationsPresenter> weak(this);
    if (!ruv::backend::Ruv::app) return;
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, work = std::move(work)] {
        if (auto self = weak.lock()) work(*self);
    }));
}

void RankAnimationsPresenter::onUserRankUpEvent(Ref<ranks::UserRankUpEvent> event) {
    const ranks::UserRank* previous = &event->getPreviousRank();
    const ranks::UserRank* next = &event->getNewRank();
    postToMain([previous, next](RankAnimationsPresenter& self) { self.onRankUp(*previous, *next); });
}

void RankAnimationsPresenter::onAllTrophiesEvent(Ref<ranks::AllTrophiesEvent>) {
    // Without a rank-up to follow, the collection animation enables the buttons itself once shown.
    postToMain([](RankAnimationsPresenter& self) { self.onAllTrophies(false, nullptr, nullptr); });
}

void RankAnimationsPresenter::onAllTrophiesAndRankUpEvent(Ref<ranks::AllTrophiesAndUserRankUpEvent> event) {
    const ranks::UserRank* previous = &event->getPreviousRank();
    const ranks::UserRank* next = &event->getNewRank();
    postToMain([previous, next](RankAnimationsPresenter& self) { self.onAllTrophies(true, previous, next); });
}

// Hides one animation per call: if both are open, the first call closes the rank-up and the next
// one the collection.
bool RankAnimationsPresenter::closeOpenAnimation() {
    if (rankAnimation_ && !rankAnimation_->isHidden()) {
        rankAnimation_->hide();
        return true;
    }
    if (allTrophiesAnimation_ && !allTrophiesAnimation_->isHidden()) {
        allTrophiesAnimation_->hide();
        return true;
    }
    return false;
}

void RankAnimationsPresenter::removeAnimations() {
    for (const Ref<ranks::RankAnimationActor>& animation : {rankAnimation_, allTrophiesAnimation_})
        if (animation) {
            animation->clearActions();
            animation->remove();
        }
}

void registerRankAnimationsPresenterClass() {
    namespace reflect = ruv::utils::reflect;
    registerResultClasses();
    // These names are plain strings, so renaming the class or a handler in C++ does not change
    // what is registered.
    reflect::define<RankAnimationsPresenter>(u"cz.pelnor.velmoria.game.RankAnimationsPresenter")
        .method(u"onUserRankUpEvent", &RankAnimationsPresenter::onUserRankUpEvent, reflect::Modifier::Public,
                {shell::bus::handler()})
        .method(u"onAllTrophiesEvent", &RankAnimationsPresenter::onAllTrophiesEvent, reflect::Modifier::Public,
                {shell::bus::handler()})
        .method(u"onAllTrophiesAndRankUpEvent", &RankAnimationsPresenter::onAllTrophiesAndRankUpEvent,
                reflect::Modifier::Public, {shell::bus::handler()});
}

}  // namespace velmoria::framework
