// The health bar: the sizes table, losing hearts one by one and all at once, and each
// kind of lost heart as its indicator, built by reflection, draws it.
#include "app/framework/health/HealthBar.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace test_health_bar {

using namespace velmoria::framework;
using ruv::Ref;

// A region of that size; nothing here draws, so it needs no texture.
Region region(int32_t width, int32_t height) {
    auto r = ruv::make<ruv::g2d::TextureRegion>();
    // The size is set straight on the fields, as there is no texture to take it from.
    r->regionWidth = width;
    r->regionHeight = height;
    return r;
}

// Small steps let chained actions pass from one to the next as in real frames. Rounding in the sum
// may add one frame, but the time acted is not less than asked.
void actFor(ruv::scene2d::Actor& actor, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) actor.act(1.0f / 60);
}

class HealthBarTest : public ::testing::Test {
protected:
    // The bar builds its indicators by reflection, so their classes must be registered before a
    // bar is made. This runs before each test, so registering again has to be harmless.
    void SetUp() override { registerHealthBarClasses(); }
    Region full = region(20, 25);  // 24 wide at the default height of 30
    Region broken = region(20, 25);
};

TEST_F(HealthBarTest, SizesAndPlaces) {
    // The inputs come first, then the expected sizes. The ascend is the rise from one heart to the
    // next, the overlap the part of a heart's width covered by its neighbour.
    struct Case {
        int32_t lives;
        float height, ascend, overlap;
        float heartWidth, barWidth, barHeight;
    };
    // A heart is 20/25 of its height wide. The bar is heartWidth * (1 + (lives - 1) * (1 -
    // overlap)) + 10 wide and height + ascend * (lives - 1) + 10 high. For 5 lives at height 50,
    // ascend 2 and no overlap: 40 * 5 + 10 = 210 and 50 + 8 + 10 = 68.
    const Case cases[] = {
        {3, 30, 0, 0.3f, 24, 24 * 2.4f + 10, 40},
        {3, 30, 5, 0.3f, 24, 24 * 2.4f + 10, 50},
        {1, 30, 0, 0.3f, 24, 34, 40},
        {5, 50, 2, 0, 40, 210, 68},
        {4, 20, 0, 0.5f, 16, 16 * 2.5f + 10, 30},
    };
    for (const Case& c : cases) {
        // Two rows have 3 lives, so the ascend is added to tell them apart: 3000 and 3005.
        SCOPED_TRACE(c.lives * 1000 + static_cast<int>(c.ascend));
        auto bar = ruv::make<HealthBar>(full, broken, c.lives, nullptr, c.height, c.ascend, c.overlap);
        EXPECT_FLOAT_EQ(bar->getWidth(), c.barWidth);
        EXPECT_FLOAT_EQ(bar->getHeight(), c.barHeight);
        // The margin of 5 on each side is the 10 added to the bar's width and height.
        EXPECT_FLOAT_EQ(bar->getIndicatorsGroup()->getX(), 5);
        EXPECT_FLOAT_EQ(bar->getIndicatorsGroup()->getY(), 5);
        ASSERT_EQ(bar->getIndicators().size(), static_cast<size_t>(c.lives));
        for (int32_t i = 0; i < c.lives; ++i) {
            const auto& heart = bar->getIndicators()[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(heart->getWidth(), c.heartWidth);
            EXPECT_FLOAT_EQ(heart->getHeight(), c.height);
            // With overlap 0.3 and width 24, each heart starts 16.8 after the one before.
            EXPECT_FLOAT_EQ(heart->getX(), (1 - c.overlap) * static_cast<float>(i) * c.heartWidth);
            EXPECT_FLOAT_EQ(heart->getY(), c.ascend * static_cast<float>(i));
            EXPECT_FLOAT_EQ(heart->getIndicatorImage()->getWidth(), c.heartWidth);
            // Added last to first: the leftmost heart is the last child, drawn on top.
            EXPECT_EQ(bar->getIndicatorsGroup()->getChildren().get(c.lives - 1 - i).get(), heart.get());
        }
    }
}

TEST_F(HealthBarTest, DefaultBarBreaksHeartsFromTheLeft) {
    auto background = region(4, 4);
    // The short constructor has to give the same bar as 3 lives, height 30, no ascend and overlap
    // 0.3, with hearts that break.
    auto bar = ruv::make<HealthBar>(full, broken, background);
    EXPECT_FLOAT_EQ(bar->getWidth(), 24 * 2.4f + 10);
    EXPECT_FLOAT_EQ(bar->getHeight(), 40);
    // The background fills the bar, below the hearts.
    auto* image = dynamic_cast<ruv::ui::Image*>(bar->getChildren().get(0).get());
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->getWidth(), bar->getWidth());
    EXPECT_FLOAT_EQ(image->getHeight(), bar->getHeight());

    const auto& hearts = bar->getIndicators();
    for (int lost = 1; lost <= 3; ++lost) {
        bar->hide();
        // The heart is disabled by hide itself, but the swap of its images is an action and needs
        // time to run.
        actFor(*bar, 0.2f);
        for (int i = 0; i < 3; ++i) {
            auto* heart = dynamic_cast<BrokenImageIndicator*>(hearts[static_cast<size_t>(i)].get());
            ASSERT_NE(heart, nullptr);
            // Hearts go in index order, so after the second loss hearts 0 and 1 are broken and
            // heart 2 is whole.
            const bool gone = i < lost;
            EXPECT_EQ(heart->isEnabled(), !gone) << lost << " " << i;
            EXPECT_EQ(heart->getBrokenImage()->isVisible(), gone);
            EXPECT_EQ(heart->getIndicatorImage()->isVisible(), !gone);
        }
        EXPECT_EQ(bar->hasHealthsLeft(), lost < 3);
    }
    // Nothing left to break.
    bar->hide();
    actFor(*bar, 0.2f);
    EXPECT_FALSE(bar->hasHealthsLeft());
    for (const auto& heart : hearts) EXPECT_FALSE(heart->isEnabled());
}

// One of the four hearts is already lost, so the call has to cope with a mixed row. Nothing acts
// afterwards: the count and the enabled flags must change at once, without waiting for the
// animations.
TEST_F(HealthBarTest, RemoveAllHealthBreaksEveryHeartAtOnce) {
    auto bar = ruv::make<HealthBar>(full, broken, 4, nullptr, 30, 0, 0.3f);
    bar->hide();
    bar->removeAllHealth();
    EXPECT_FALSE(bar->hasHealthsLeft());
    EXPECT_EQ(bar->getHealthCount(), 0);
    for (const auto& heart : bar->getIndicators()) EXPECT_FALSE(heart->isEnabled());
}

TEST_F(HealthBarTest, EachDisableTypeDrawsItsLostHeart) {
    for (const DisableType* type : DisableType::values()) {
        SCOPED_TRACE(type->name().toUtf8());
        // The second heart is there to show that one hide touches only the first.
        auto bar = ruv::make<HealthBar>(full, broken, 2, nullptr, 30, 0, 0.3f, *type);
        ASSERT_EQ(bar->getIndicators().size(), 2u);
        Indicator* heart = bar->getIndicators()[0].get();
        // Compared by address: the indicator must be of the very class the type names, not just of
        // a related one.
        EXPECT_EQ(&heart->getClass(), &type->getIndicatorClassDefinition());
        auto& image = *heart->getIndicatorImage();
        bar->hide();
        EXPECT_FALSE(heart->isEnabled());
        EXPECT_TRUE(bar->getIndicators()[1]->isEnabled());
        // Long enough for each type's animation to end, so the final state is checked, not a step
        // on the way.
        actFor(*bar, 1.1f);
        if (type == &DisableType::FADE) {
            EXPECT_FLOAT_EQ(image.getColor().a, 0);
            EXPECT_FALSE(image.isVisible());
        } else if (type == &DisableType::GREY_SCALING) {
            // The grey image takes over while the normal one is faded to alpha 0, not hidden.
            EXPECT_TRUE(dynamic_cast<GreyScaleIndicator*>(heart)->getGreyImage()->isVisible());
            EXPECT_FLOAT_EQ(image.getColor().a, 0);
        } else if (type == &DisableType::DISABLED_IMAGE) {
            EXPECT_TRUE(dynamic_cast<DisabledImageIndicator*>(heart)->getDisabledImage()->isVisible());
            EXPECT_FLOAT_EQ(image.getColor().a, 0);
        } else {
            // Shrunk towards its centre, then swapped for the broken heart.
            EXPECT_FLOAT_EQ(image.getScaleX(), 0.8f);
            EXPECT_FLOAT_EQ(image.getScaleY(), 0.7f);
            // The heart moves by half of what it loses: 24 * 0.5 * 0.2 = 2.4 across and 30 * 0.5 *
            // 0.3 = 4.5 up, which keeps its centre in place.
            EXPECT_FLOAT_EQ(image.getX(), 24 * 0.5f * 0.2f);
            EXPECT_FLOAT_EQ(image.getY(), 30 * 0.5f * 0.3f);
            EXPECT_FALSE(image.isVisible());
            EXPECT_TRUE(dynamic_cast<BrokenImageIndicator*>(heart)->getBrokenImage()->isVisible());
            // The broken heart takes no part in the revival checks below.
            continue;
        }
        // The three that can come back do.
        heart->enable();
        // The flag comes back at once; the images need the 0.6 s that follow.
        EXPECT_TRUE(heart->isEnabled());
        actFor(*bar, 0.6f);
        EXPECT_TRUE(image.isVisible());
        EXPECT_FLOAT_EQ(image.getColor().a, 1);
        // A fading heart has no second image, so both casts give null and these checks are
        // skipped.
        if (auto* grey = dynamic_cast<GreyScaleIndicator*>(heart)) {
            EXPECT_FALSE(grey->getGreyImage()->isVisible());
        }
        if (auto* second = dynamic_cast<DisabledImageIndicator*>(heart)) {
            EXPECT_FALSE(second->getDisabledImage()->isVisible());
        }
    }
}

}  // namespace test_health_bar
