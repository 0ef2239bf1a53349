// The game framework's presenter with the product's animations: for the combined event
// the all-trophies animation comes first, 1.5 s after the event on the fake clock; a
// tap on it hides it and brings the rank-up animation 1.5 s later.
#include "app/framework/result/RankAnimationsPresenter.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/animation/RankAnimation.h"
#include "app/ranks/animation/RankAnimations.h"
#include "engine/scene2d/Stage.h"
#include "platform/input/Input.h"
#include "tests/ui_dialog/dialog_test_support.h"

namespace test_rank_handover {

using ruv::Ref;
using velmoria::ranks::UserRank;

// The test counts frames of 1/60 s, so 1.5 s is 90 frames. Each wait is checked a little before
// and a little after its end, not on the exact frame.
TEST(RankAnimationsHandover, AllTrophiesFirstThenTheRankUpAfterATap) {
    auto& app = velmoria::test::dialogApp();
    auto stage = velmoria::test::productStage();
    app.listener->stage = stage;
    // Touches reach the stage's actors only through the input processor, so the tap below depends
    // on this.
    ruv::backend::Ruv::input->setInputProcessor(stage);
    velmoria::ranks::IRankAnimations::set(ruv::make<velmoria::ranks::RankAnimations>());
    velmoria::ranks::RankAnimation::setSoundPlayer([](const ruv::String&) {});
    int enabled = 0;
    std::vector<ruv::String> steps;
    // The hooks capture this test's locals by reference, so the presenter must not call them after
    // the test returns.
    velmoria::framework::RankAnimationsPresenter::Hooks hooks;
    hooks.dialogStage = [&] { return stage.get(); };
    // The stage that is drawn also runs these actions, so they advance with the frames the harness
    // steps.
    hooks.addScreenAction = [&](const Ref<ruv::scene2d::Action>& a) { stage->addAction(a); };
    hooks.enableButtons = [&] { ++enabled; };
    hooks.scenarioStep = [&](const ruv::String& s) { steps.push_back(s); };
    auto presenter = ruv::make<velmoria::framework::RankAnimationsPresenter>(hooks);

    presenter->onAllTrophies(true, &UserRank::RANK_I, &UserRank::RANK_II);
    auto all = presenter->getAllTrophiesAnimation();
    // The animation exists as soon as the event is handled; only its place on the stage waits.
    ASSERT_TRUE(all);
    EXPECT_TRUE(dynamic_cast<velmoria::ranks::AllTrophiesAnimation*>(all.get()));
    EXPECT_FALSE(presenter->getRankAnimation()) << "the rank-up waits for the collection";
    // 88 frames are about 1.47 s; the 4 more below make 92, about 1.53 s.
    velmoria::test::harness().step(88);
    EXPECT_FALSE(all->hasParent()) << "not before 1.5 s";
    velmoria::test::harness().step(4);
    EXPECT_TRUE(all->hasParent());
    EXPECT_FALSE(all->isHidden());
    EXPECT_EQ(steps, std::vector<ruv::String>{u"all trophy animation shown"});
    EXPECT_EQ(enabled, 0) << "the rank-up still to come enables the buttons";

    // A tap anywhere on the collection hides it and starts the rank-up.
    velmoria::test::harness().step(30);
    auto& h = velmoria::test::harness();
    h.touch(platform::input::TouchPhase::Began, 32, 24);
    h.step();
    h.touch(platform::input::TouchPhase::Ended, 32, 24);
    h.step();
    EXPECT_TRUE(all->isHidden());
    auto rank = presenter->getRankAnimation();
    ASSERT_TRUE(rank);
    auto* rankUp = dynamic_cast<velmoria::ranks::RankAnimation*>(rank.get());
    ASSERT_NE(rankUp, nullptr);
    // Ranks are compared by address, since each is one shared constant object.
    EXPECT_EQ(&rankUp->getOldRank(), &UserRank::RANK_I);
    EXPECT_EQ(&rankUp->getNewRank(), &UserRank::RANK_II);
    // 40 frames outlast the 30-frame fade-out but not the 90-frame wait; 55 more make 95, just
    // past it.
    h.step(40);
    EXPECT_FALSE(all->hasParent()) << "gone after its 0.5 s fade-out";
    EXPECT_FALSE(rank->hasParent());
    h.step(55);
    EXPECT_TRUE(rank->hasParent());
    EXPECT_FALSE(rank->isHidden());
    // A counter, unlike a flag, would also reveal the buttons being enabled twice.
    EXPECT_EQ(enabled, 1);

    // The fade-out ends before the stage goes. The factory, sound player, input processor and
    // listener outlive this test, so they are reset for whatever runs next in the process.
    rank->hide();
    h.step(65);
    velmoria::ranks::IRankAnimations::set(nullptr);
    velmoria::ranks::RankAnimation::setSoundPlayer(nullptr);
    ruv::backend::Ruv::input->setInputProcessor(nullptr);
    app.listener->stage = nullptr;
    stage->dispose();
}

}  // namespace test_rank_handover
