// The pursuit's preloader content against the tests' stand-in for the preloader assets:
// one two-column row, the looping animation on the left, the instructions on the right.
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/helper/PreloaderRow.h"
#include "tests/support/FakePreloaderAssets.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_pursuit_preloader {

using namespace velmoria;
using namespace velmoria::games::pursuit;
using ruv::make;
using ruv::Ref;
using ruv::String;
using test::FakePreloaderAssets;

TEST(PursuitPreloader, OneRowOfTheLoopingAnimationAndTheInstructions) {
    test::ScreenHost::get();  // the running application, which reports iOS
    auto game = make<PursuitGame>();
    auto assets = make<FakePreloaderAssets>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(1000, 500, assets, components);
    ASSERT_EQ(components.size, 1);
    auto row = ruv::dynamicRef<PreloaderRow>(components.get(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getLeftWidthRatio(), 0.25f);
    EXPECT_EQ(row->getRightWidthRatio(), 0.625f);
    EXPECT_EQ(row->getHeightRatio(), 0.33333334f);

    auto left = ruv::dynamicRef<ui::AnimatedImageContentDialogComponent>(row->getLeft());
    ASSERT_TRUE(left);
    auto image = ruv::dynamicRef<ui::AnimatedImage>(left->getImage());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isStarted());
    EXPECT_TRUE(image->isLooping());

    auto right = ruv::dynamicRef<ui::TextContentDialogComponent>(row->getRight());
    ASSERT_TRUE(right);
    // The build reports iOS: the touch wording.
    EXPECT_EQ(right->getText(), String(u"text of game_pursuit_preloader"));
    EXPECT_EQ(assets->asked,
              (std::vector<std::string>{"animation preloader_anim 14 0.500000", "text game_pursuit_preloader"}));
}

TEST(PursuitPreloader, NothingWithoutAPreloaderAssetsManager) {
    auto game = make<PursuitGame>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(1000, 500, make<ruv::Object>(), components);
    EXPECT_EQ(components.size, 0);
}

}  // namespace test_pursuit_preloader
