// The trail game's loading card, built against the tests' preloader assets that
// record what they are asked for.
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "engine/graphics/Color.h"
#include "games/on_the_trail/OnTheTrailGame.h"
#include "tests/support/FakePreloaderAssets.h"
#include "tests/support/PreloaderContentText.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_trail_preloader {

namespace {

using namespace velmoria;
using games::on_the_trail::OnTheTrailGame;
using ruv::make;
using ruv::Ref;
using ruv::String;
using test::FakePreloaderAssets;

// The protected parts of the components, read through member pointers of their own classes.
using TwoColumns = test::PreloaderRowParts;
// The using declarations make two protected members nameable, so &Text::align compiles here. The
// resulting member pointer belongs to the class that declares the member, so it can be applied to
// a plain text component, and no Text object is ever created.
struct Text : ui::TextContentDialogComponent {
    using ui::TextContentDialogComponent::align;
    using ui::TextContentDialogComponent::origLeftPadding;
};

TEST(TrailPreloader, TwoColumnsOfLoopingAnimationAndDarkGreyText) {
    test::ScreenHost::get();
    auto game = make<OnTheTrailGame>();
    auto assets = make<FakePreloaderAssets>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(1000, 500, assets, components);
    // Comparing whole vectors fixes the order and the number of requests as well: the animation
    // first, then the text, and nothing asked twice.
    EXPECT_EQ(assets->asked, (std::vector<std::string>{"animation preloader_anim 23 0.300000",
                                                        "text game_on_the_trail_preloader"}));
    // This has to be an ASSERT, because get(0) on the next line needs an element to exist.
    ASSERT_EQ(components.size, 1);
    auto* row = dynamic_cast<ui::TwoColumnContentDialogComponent*>(components.get(0).get());
    ASSERT_NE(row, nullptr);
    // These float comparisons are exact. 0.25 and 0.625 have exact binary forms, while one third
    // must be the same rounded float that 1.0f / 3.0f gives.
    EXPECT_EQ(row->*(&TwoColumns::widthRatio1), 0.25f);
    EXPECT_EQ(row->*(&TwoColumns::widthRatio2), 0.625f);
    EXPECT_EQ(row->*(&TwoColumns::heightRatio), 1.0f / 3.0f);
    auto* left = dynamic_cast<ui::AnimatedImageContentDialogComponent*>((row->*(&TwoColumns::dialogComponentAdapter1)).get());
    ASSERT_NE(left, nullptr);
    auto* image = dynamic_cast<ui::AnimatedImage*>(left->getImage().get());
    ASSERT_NE(image, nullptr);
    auto* text = dynamic_cast<ui::TextContentDialogComponent*>((row->*(&TwoColumns::dialogComponentAdapter2)).get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), String(u"text of game_on_the_trail_preloader"));
    EXPECT_EQ(text->getFontColor(), ruv::graphics::Color::DARK_GRAY);
    EXPECT_EQ(text->*(&Text::align), 8);
    EXPECT_EQ(text->*(&Text::origLeftPadding), 10.0f);

    // Anything else than a preloader manager: no content.
    ruv::utils::Array<Ref<ruv::Object>> none;
    // A fresh array is passed, so its size of 0 shows that this call added nothing.
    game->preparePreloaderContent(1000, 500, make<ruv::Object>(), none);
    EXPECT_EQ(none.size, 0);
}

}  // namespace

}  // namespace test_trail_preloader
