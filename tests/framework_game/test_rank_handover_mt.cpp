// The hand-over to the rank animations: events arrive on bus threads and are shown on
// the main thread 1.5 s later; all trophies come before a rank-up, the buttons wait for
// the last animation, and the back key closes an open animation first.
#include "app/framework/result/RankAnimationsPresenter.h"

#include "app/shell/bus/ApplicationBus.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <mutex>

namespace test_rank_handover {

using namespace velmoria::framework;
using velmoria::ranks::UserRank;
using ruv::Ref;

// Test double that records how it is driven. It starts hidden, show() counts its calls and clears
// the flag, and hide() sets it again. Neither touches the stage, so being shown and being on the
// stage are checked separately.
struct FakeAnimation : velmoria::ranks::RankAnimationActor {
    explicit FakeAnimation(std::string kind) : kind(std::move(kind)) {}
    void show() override {
        ++shown;
        hidden = false;
    }
    void hide() override { hidden = true; }
    bool isHidden() const override { return hidden; }
    void setNewBadgeEventListener(std::function<void()> l) override { badge = std::move(l); }
    // Calls clicked() directly on the actor's ClickListeners, with no hit test and no look at the
    // hidden flag. A click therefore reaches the listeners even while the animation is hidden, and
    // does nothing if no ClickListener was added.
    void click() {
        auto& listeners = getListeners();
        for (int32_t i = 0; i < listeners.size; ++i)
            if (auto* click = dynamic_cast<ruv::scene2d::utils::ClickListener*>(listeners.get(i).get())) {
                auto event = ruv::make<ruv::scene2d::InputEvent>();
                click->clicked(*event, 1, 1);
            }
    }
    std::string kind;
    int shown = 0;
    bool hidden = true;
    // Empty until a listener is set; calling it before that throws std::bad_function_call.
    std::function<void()> badge;
};

struct FakeAnimations : velmoria::ranks::IRankAnimations {
    Ref<velmoria::ranks::RankAnimationActor> createRankAnimation(ruv::scene2d::Stage&, const UserRank& previous,
                                                                 const UserRank& next) override {
        std::lock_guard lock(m);
        // Keeps addresses, not copies, so the tests can check that the very UserRank constants of
        // the event arrive here, in the order previous, next.
        ranks = {&previous, &next};
        rank = ruv::make<FakeAnimation>("rank");
        return rank;
    }
    Ref<velmoria::ranks::RankAnimationActor> createAllTrophyAnimation(ruv::scene2d::Stage&) override {
        std::lock_guard lock(m);
        all = ruv::make<FakeAnimation>("all");
        return all;
    }
    std::mutex m;
    std::pair<const UserRank*, const UserRank*> ranks{nullptr, nullptr};
    // Shared references to the latest animation of each kind; a further create call replaces the
    // one held.
    Ref<FakeAnimation> rank, all;
};

// Fixture that subscribes a real presenter to the application bus and replaces its surroundings
// with counters and the fake factory. Tests publish an event, wait for the presenter to hold an
// animation, then step through the delay.
class RankHandover : public velmoria::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        registerRankAnimationsPresenterClass();
        animations = ruv::make<FakeAnimations>();
        // The factory is set globally, so TearDown has to clear it or it would outlive this test.
        velmoria::ranks::IRankAnimations::set(animations);
        // The hooks capture the fixture by pointer, so they must not run once it is destroyed.
        RankAnimationsPresenter::Hooks hooks;
        hooks.dialogStage = [this] { return stage.get(); };
        hooks.addScreenAction = [this](const Ref<ruv::scene2d::Action>& a) { stage->addAction(a); };
        hooks.enableButtons = [this] { ++enabled; };
        hooks.scenarioStep = [this](const ruv::String& s) { steps.push_back(s.toUtf8()); };
        hooks.goToHallOfFame = [this] { ++hallOfFame; };
        presenter = ruv::make<RankAnimationsPresenter>(hooks);
        velmoria::shell::bus::ApplicationBus::getInstance().subscribe(presenter);
    }
    void TearDown() override {
        // Unsubscribing comes first, while the factory and the base fixture's stage still exist.
        velmoria::shell::bus::ApplicationBus::getInstance().unsubscribe(presenter);
        velmoria::ranks::IRankAnimations::set(nullptr);
        DialogTest::TearDown();
    }
    bool onStage(const Ref<FakeAnimation>& a) const { return a && a->getStage() == stage.get(); }

    Ref<FakeAnimations> animations;
    Ref<RankAnimationsPresenter> presenter;
    int enabled = 0;
    int hallOfFame = 0;
    std::vector<std::string> steps;
};

TEST_F(RankHandover, RankUpShowsAfterTheDelayAndEnablesTheButtons) {
    velmoria::shell::bus::ApplicationBus::getInstance().publishAsync(
        ruv::make<velmoria::ranks::UserRankUpEvent>(nullptr, UserRank::RANK_I, UserRank::RANK_II));
    // Publishing is asynchronous, so the test has to wait. The animation already exists here, well
    // before it is put on the stage.
    ASSERT_TRUE(velmoria::test::stepUntil([&] { return presenter->getRankAnimation() != nullptr; }));
    EXPECT_EQ(animations->ranks.first, &UserRank::RANK_I);
    EXPECT_EQ(animations->ranks.second, &UserRank::RANK_II);
    auto rank = animations->rank;
    // With steps of 1/60 s, 80 of them make 1.33 s and 95 make 1.58 s, on either side of the 1.5 s
    // delay.
    velmoria::test::harness().step(80);
    EXPECT_FALSE(onStage(rank));
    EXPECT_EQ(enabled, 0);
    velmoria::test::harness().step(15);
    EXPECT_TRUE(onStage(rank));
    EXPECT_EQ(rank->shown, 1);
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(steps.empty());
    // The new badge leads to the hall of fame; the back key closes the animation once.
    rank->badge();
    EXPECT_EQ(hallOfFame, 1);
    EXPECT_TRUE(presenter->closeOpenAnimation());
    EXPECT_TRUE(rank->isHidden());
    EXPECT_FALSE(presenter->closeOpenAnimation());
}

TEST_F(RankHandover, AllTrophiesAloneEnablesTheButtonsWhenShown) {
    velmoria::shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<velmoria::ranks::AllTrophiesEvent>(nullptr));
    ASSERT_TRUE(velmoria::test::stepUntil([&] { return presenter->getAllTrophiesAnimation() != nullptr; }));
    velmoria::test::harness().step(95);
    EXPECT_TRUE(onStage(animations->all));
    // With no rank-up to follow, showing the animation enables the buttons; no click is needed.
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(steps, std::vector<std::string>{"all trophy animation shown"});
    // A click hides it and nothing follows.
    animations->all->click();
    EXPECT_TRUE(animations->all->isHidden());
    // Longer than the delay, so a rank-up wrongly queued by the click would have appeared by now.
    velmoria::test::harness().step(100);
    EXPECT_EQ(presenter->getRankAnimation(), nullptr);
    EXPECT_FALSE(presenter->closeOpenAnimation());
}

TEST_F(RankHandover, AllTrophiesFirstThenRankUpThenButtons) {
    velmoria::shell::bus::ApplicationBus::getInstance().publishAsync(
        ruv::make<velmoria::ranks::AllTrophiesAndUserRankUpEvent>(nullptr, UserRank::RANK_III, UserRank::RANK_IV));
    ASSERT_TRUE(velmoria::test::stepUntil([&] { return presenter->getAllTrophiesAnimation() != nullptr; }));
    velmoria::test::harness().step(95);
    auto all = animations->all;
    EXPECT_TRUE(onStage(all));
    EXPECT_EQ(steps, std::vector<std::string>{"all trophy animation shown"});
    // The buttons stay disabled because a rank-up is still pending, and its animation is not even
    // created before the click.
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(presenter->getRankAnimation(), nullptr);
    // The back key closes the open all-trophies animation first...
    EXPECT_TRUE(presenter->closeOpenAnimation());
    EXPECT_TRUE(all->isHidden());
    // ...and a click on a hidden one starts nothing.
    all->click();
    EXPECT_EQ(presenter->getRankAnimation(), nullptr);

    // Shown again, its click leads to the rank-up.
    all->show();
    // The earlier close did not use up the pending rank-up. This click creates its animation
    // synchronously, so the next check needs no waiting.
    all->click();
    ASSERT_NE(presenter->getRankAnimation(), nullptr);
    EXPECT_EQ(animations->ranks.first, &UserRank::RANK_III);
    EXPECT_EQ(animations->ranks.second, &UserRank::RANK_IV);
    // The delay runs anew from the click: nothing is enabled after 80 steps, and the rank-up is on
    // the stage after 95.
    velmoria::test::harness().step(80);
    EXPECT_EQ(enabled, 0);
    velmoria::test::harness().step(15);
    EXPECT_TRUE(onStage(animations->rank));
    EXPECT_EQ(enabled, 1);
    animations->rank->click();
    EXPECT_TRUE(animations->rank->isHidden());
}

}  // namespace test_rank_handover
