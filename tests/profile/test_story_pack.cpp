// The new-profile story and the profile screen as the game runs them: pictures, texts,
// sounds and music from the generated Czech pack and the real dialogs, with the frames
// between the steps drawn.

#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/model/db/UserDAO.h"
#include "app/ranks/UserRank.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/utils/Drawable.h"
#include "tests/profile/profile_test_support.h"

#include <gtest/gtest.h>

namespace test_story_pack {

namespace {

using namespace velmoria;
using namespace velmoria::menu;
using ruv::make;
using ruv::Ref;
using ruv::String;

// The user passed in is ignored, so the rank on the profile screen does not depend on what the
// test's database holds.
class RankThree : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_III; }
};

class StoryPackTest : public test::profile::PackScreenTest {
protected:
    void SetUp() override {
        PackScreenTest::SetUp();
        // Recording starts before a test opens its screen, so no screen change made while it loads
        // or plays is missed.
        changes = test::EventRecorder<app::Velmoria::ChangeScreenEvent>::start();
    }
    void open(const Ref<framework::AbstractVelmoriaScreen>& screen) {
        // The story's full-scene pictures take a while to unpack under the sanitizers.
        PackScreenTest::open(screen, 3000);
    }
    // The screen is disposed before the rank service is cleared and the database closed, so
    // neither goes away under a live screen. The service is set statically and would otherwise
    // carry over into the next test.
    void TearDown() override {
        changes->stop();
        disposeScreen();
        ranks::IRankService::set(nullptr);
        host->closeDatabase();
    }
    Ref<test::EventRecorder<app::Velmoria::ChangeScreenEvent>> changes;
};

TEST_F(StoryPackTest, FromTheBalconyToTheForm) {
    auto story = make<createuser::PanoramaScreen>();
    open(story);
    ASSERT_FALSE(story->isLoadingFailed());
    const float W = story->getStage()->getWidth();
    // Both coordinates are fractions of the stage's width, so the point moves with the stage's
    // size.
    story->balconyClicked(0.5f * W, 0.2f * W);
    host->settle(200);
    // Pointers 0 and 1 land 0.2 W apart; dragging pointer 1 to 0.75 W widens the gap to 0.35 W,
    // which is enough to open the newspaper.
    story->spreadDown(0, 0.4f * W);
    story->spreadDown(1, 0.6f * W);
    story->spreadDragged(1, 0.75f * W);
    ASSERT_TRUE(story->isNewspapersOpened());
    story->articleTapped(createuser::PanoramaScreen::Article::DETECTIVE_ARTICLE);
    host->settle(30);
    story->bubbleTouched(true, true);
    story->detailDialogTouched(createuser::PanoramaScreen::Article::DETECTIVE_ARTICLE);
    host->settle(60);
    ASSERT_EQ(story->getStreetStarts(), 1);
    for (int i = 0; i < 3; ++i) story->knock(100, 100);
    host->settle(200);
    ASSERT_TRUE(story->isOfficeShown());
    ASSERT_EQ(story->getDialogTouchIndex(), 1);
    // The bubbles are touched in order from 1, the index checked above, and the fourth touch
    // brings on the screen change.
    for (int n = 1; n <= 4; ++n) {
        host->settle(10);
        EXPECT_TRUE(story->officeBubbleTouched(n)) << n;
    }
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    // The event names its target by class, so the address of the class object is compared and no
    // form has to be built.
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<createuser::FormScreen>());
}

TEST_F(StoryPackTest, TheProfileScreenShowsItsCodeDialog) {
    ranks::IRankService::set(make<RankThree>());
    auto user = host->createUser(String(u"3f2b8c1e-9d4a-4e7b-8a61-0c5d2e9f7b13"));
    host->selectUser(user);
    auto screen = make<profile::ProfileScreen>();
    open(screen);
    ASSERT_FALSE(screen->isLoadingFailed());
    screen->showQRCodeDialog();
    host->settle(20);
    EXPECT_NE(screen->prepareQRCodeTexture(), nullptr);
    screen->settingsToggled();
    screen->onClickPlus();
    screen->settingsToggled();
    // The age is read back through the DAO, so this checks the stored user and not the screen's
    // own copy.
    EXPECT_EQ(model::db::UserDAO::selectUser(*user->getId())->getAge(), 10);
}

}  // namespace

}  // namespace test_story_pack
