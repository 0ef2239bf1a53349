// The office as a child meets it in the product at the screen's real shapes: a new
// profile's first visit shows the help's label bubbles over the office, and the first
// tap on the games board, where its bubble points, opens the wall of games.

#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "tests/office/product_stage.h"

namespace test_office_in_product {
namespace {

using namespace velmoria;
using screens::gamemenu::OfficeMenuScreen;
using screens::gamemenu::OfficeObject;
using ruv::math::Vector2;
using velmoria::test::PRODUCT_SHAPES;

class OfficeInProductTest : public test::ProductStageTest {
protected:
    // Where a finger meets an office object: the middle of the part of its painted area
    // that the view shows and that the office's listener reads as that object.
    std::optional<Vector2> objectOnView(OfficeMenuScreen& office, OfficeObject object) {
        // The group on the stage that carries the office's listener.
        ruv::scene2d::Actor* picture = nullptr;
        auto& children = office.getStage()->getRoot()->getChildren();
        for (int32_t i = 0; i < children.size && !picture; ++i)
            if (children.get(i)->getListeners().size > 0) picture = children.get(i).get();
        if (!picture) return std::nullopt;
        float sx = 0, sy = 0;
        int n = 0;
        const float w = picture->getWidth(), h = picture->getHeight();
        for (float y = 0; y < h; y += h / 80)
            for (float x = 0; x < w; x += w / 80) {
                Vector2 p(x, y);
                picture->localToStageCoordinates(p);
                if (office.getTouchedObject(x, y) == object && visible(*office.getStage(), p.x, p.y)) {
                    sx += p.x;
                    sy += p.y;
                    ++n;
                }
            }
        if (n == 0) return std::nullopt;
        Vector2 p(sx / float(n), sy / float(n));
        office.getStage()->stageToScreenCoordinates(p);
        return p;
    }
};

TEST_F(OfficeInProductTest, TheFirstTapOnTheGamesBoardOpensItWhileTheHelpShows) {
    const char* languages[] = {"cs", "sk", "de"};
    for (size_t s = 0; s < std::size(PRODUCT_SHAPES); ++s) {
        const auto& shape = PRODUCT_SHAPES[s];
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(boot(languages[s], shape.width, shape.height));
        auto* office = current<OfficeMenuScreen>();
        ASSERT_NE(office, nullptr);
        ASSERT_TRUE(stepUntil([&] {
            return office->getHelpOverlayGroup()->isVisible() && !office->getHelpOverlayGroup()->hasActions();
        }, 300)) << "a new profile's first visit shows the help";
        const auto board = objectOnView(*office, OfficeObject::WALL_OF_GAMES);
        ASSERT_TRUE(board) << "the games board on the view";
        tapView(*board);
        EXPECT_TRUE(stepUntil([&] { return office->getWallOfGames() && office->getWallOfGames()->isShown(); }, 60))
            << "the first tap opens the wall of games";
        EXPECT_TRUE(stepUntil([&] { return !office->getHelpOverlayGroup()->isVisible(); }, 60)) << "and closes the help";
        EXPECT_EQ(errors->taken(), std::vector<std::string>{});
        stop();
    }
}

}  // namespace
}  // namespace test_office_in_product
