// The office's wall of games as a child meets it in the product at the tablet's size, by
// fingers on the view: once the help a new profile's first visit shows is closed, a tap
// on the wall opens it, the back button closes it, and that at every opening; a tap
// beside the open wall on another object of the office only closes the wall.

#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "tests/office/product_stage.h"

namespace test_office_in_product {
namespace {

using namespace velmoria;
using screens::gamemenu::OfficeMenuScreen;
using screens::gamemenu::OfficeObject;
using screens::gamemenu::WallOfGames;

class OfficeInProductTest : public test::ProductStageTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(boot("de", 1024, 768));
        office = current<OfficeMenuScreen>();
        ASSERT_NE(office, nullptr);
        // A new profile's first visit shows the help: the back button closes it first.
        ASSERT_TRUE(stepUntil([&] { return !office->getHelpOverlayGroup()->hasActions(); }, 120));
        // The main menu's peek slides in meanwhile; the back button waits for it.
        step(60);
        if (office->getHelpOverlayGroup()->isVisible()) {
            ASSERT_TRUE(tapNamed(ruv::String(app::Velmoria::BACK_BUTTON_NAME))) << "the back button";
            ASSERT_TRUE(stepUntil([&] { return !office->getHelpOverlayGroup()->isVisible(); }, 120))
                << "the back button closes the help";
        }
    }

    // A finger on the middle of the object's spots of the click map that lie on the view
    // (and, asked so, outside the open wall's picture).
    void tapObject(OfficeObject object, bool besideTheWall = false) {
        WallOfGames* wall = office->getWallOfGames();
        const auto p = officeObjectOnView(*office, object, [&](const ruv::math::Vector2& at) {
            if (!besideTheWall || !wall) return true;
            ruv::scene2d::Actor* hit = screenStage()->hit(at.x, at.y, true);
            return !(hit && hit->isDescendantOf(wall));
        });
        ASSERT_TRUE(p) << "the object is on the view";
        tapView(*p);
    }
    bool wallShown() {
        WallOfGames* wall = office->getWallOfGames();
        return wall && wall->isShown() && wall->getStage() && !wall->hasActions();
    }
    bool wallGone() {
        WallOfGames* wall = office->getWallOfGames();
        return wall && !wall->isShown() && !wall->getStage();
    }
    void openWall() {
        ASSERT_NO_FATAL_FAILURE(tapObject(OfficeObject::WALL_OF_GAMES));
        ASSERT_TRUE(stepUntil([&] { return wallShown(); }, 120)) << "the wall opens on a tap";
    }

    OfficeMenuScreen* office = nullptr;
};

TEST_F(OfficeInProductTest, TheBackButtonClosesTheWallAndTheNextTapOpensIt) {
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ASSERT_NO_FATAL_FAILURE(openWall());
        ASSERT_TRUE(tapNamed(ruv::String(app::Velmoria::BACK_BUTTON_NAME))) << "the back button";
        EXPECT_TRUE(stepUntil([&] { return wallGone(); }, 120)) << "the back button closes the wall";
        step(10);
        EXPECT_EQ(current<OfficeMenuScreen>(), office) << "the office stays";
        EXPECT_EQ(office->getHelpOverlayGroup()->isVisible(), false);
    }
    EXPECT_EQ(errors->taken(), std::vector<std::string>{});
}

TEST_F(OfficeInProductTest, ATapBesideTheOpenWallOnlyClosesItAtEveryOpening) {
    // The encyclopedia's shelf shows beside the open wall at this size.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        ASSERT_NO_FATAL_FAILURE(openWall());
        ASSERT_NO_FATAL_FAILURE(tapObject(OfficeObject::ENCYCLOPEDIA, true));
        EXPECT_TRUE(stepUntil([&] { return wallGone(); }, 120)) << "the tap closes the wall";
        step(30);
        ASSERT_EQ(current<OfficeMenuScreen>(), office) << "and does not open the encyclopedia";
        ASSERT_FALSE(product.app->isTransitionRunning());
    }
    EXPECT_EQ(errors->taken(), std::vector<std::string>{});
}

}  // namespace
}  // namespace test_office_in_product
