// The result animations' own pieces: trophy dialog sizes and positions, the plan of
// the experience stars and one star's flight.
#include "app/framework/result/ResultAnimations.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Group.h"

#include <gtest/gtest.h>

namespace test_result_animations {

using namespace velmoria::framework;
using ruv::math::Vector2;
using velmoria::ranks::RankProgress;

TEST(TrophyDialogs, SizeAndPositionTable) {
    struct Case {
        float sceneWidth;
        bool small;
        float width, height;
    };
    for (const Case& c : {Case{1000, false, 180, 216}, Case{1000, true, 126, 151.2f}, Case{1024, false, 184.32f, 221.184f}}) {
        const Vector2 size = trophyDialogSize(c.sceneWidth, c.small);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }

    // Inner rectangle of the victory dialog: left 100, bottom 50, 500 by 460.
    const Vector2 trophy(100, 120);
    const std::vector<Vector2> five(5, trophy);
    struct Placement {
        bool small;
        std::vector<Vector2> expected;
    };
    const Placement placements[] = {
        // Right top, right bottom, left top, left bottom.
        {false, {{600, 510 - 144}, {600, 50 - 36}, {100 - 120, 510 - 144}, {100 - 120, 50 - 36}}},
        {true, {{600 - 20, 510 - 120}, {600 - 20, 50}, {100 - 80, 510 - 120}, {100 - 80, 50}}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.small);
        const auto positions = placeTrophyDialogs(100, 50, 500, 460, five, p.small);
        // The fifth keeps where the dialog framework put it.
        ASSERT_EQ(positions.size(), 4u);
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_FLOAT_EQ(positions[n].x, p.expected[n].x) << n;
            EXPECT_FLOAT_EQ(positions[n].y, p.expected[n].y) << n;
        }
    }
    // Two trophies stand at the right top and the right bottom.
    const auto two = placeTrophyDialogs(100, 50, 500, 460, std::vector<Vector2>(2, trophy), false);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_GT(two[0].y, two[1].y);
    EXPECT_FLOAT_EQ(two[0].x, two[1].x);
    EXPECT_TRUE(placeTrophyDialogs(100, 50, 500, 460, {}, false).empty());
}

TEST(ExperienceStars, RankProgressShare) {
    struct Case {
        int32_t min, curr, next;
        float percent;
    };
    for (const Case& c : {Case{0, 0, 10, 0}, Case{0, 5, 10, 0.5f}, Case{10, 15, 30, 0.25f}, Case{10, 30, 30, 1},
                          Case{0, 0, 0, 1}})
        EXPECT_FLOAT_EQ(RankProgress(c.min, c.curr, c.next).getPercentDone(), c.percent) << c.curr;
}

TEST(ExperienceStars, PlanPerCupAndMultiplier) {
    // Cups 80 by 60 in a row; the bar's fill runs from x 110 to 490 at y 30.
    const std::vector<CupGeometry> cups = {{{100, 300}, 80, 60}, {{200, 300}, 80, 60}, {{300, 300}, 80, 60}};
    const BarGeometry bar{{100, 30}, 400, 10};
    struct Case {
        size_t wonCups;
        int32_t multiplier;
        RankProgress progress;
        std::vector<std::pair<int32_t, float>> cupAndDelay;
    };
    const Case cases[] = {
        // A one-star hard game: three stars from the first cup.
        {1, 3, RankProgress(0, 0, 100), {{0, 0}, {0, 0.5f}, {0, 1}}},
        // A three-star easy game: one star per cup.
        {3, 1, RankProgress(0, 0, 100), {{0, 0}, {1, 0.5f}, {2, 1}}},
        // Medium, two cups: delays run on through the second cup.
        {2, 2, RankProgress(0, 0, 100), {{0, 0}, {0, 0.5f}, {1, 1}, {1, 1.5f}}},
        // Two points from the next rank: the rest is not shown.
        {3, 3, RankProgress(10, 18, 20), {{0, 0}, {0, 0.5f}}},
        // Already full.
        {2, 1, RankProgress(10, 20, 20), {}},
        // No cups won.
        {0, 3, RankProgress(0, 0, 100), {}},
    };
    for (const Case& c : cases) {
        RankProgress planning = c.progress;
        const int32_t before = planning.getCurrXP();
        const auto flights = planExperienceStars(std::span(cups).first(c.wonCups), c.multiplier, planning, bar);
        ASSERT_EQ(flights.size(), c.cupAndDelay.size());
        EXPECT_EQ(planning.getCurrXP(), before + static_cast<int32_t>(flights.size()));
        EXPECT_LE(planning.getPercentDone(), 1.0f);
        RankProgress step = c.progress;
        for (size_t i = 0; i < flights.size(); ++i) {
            const StarFlight& f = flights[i];
            EXPECT_EQ(f.cup, c.cupAndDelay[i].first);
            EXPECT_FLOAT_EQ(f.delay, c.cupAndDelay[i].second);
            const CupGeometry& cup = cups[static_cast<size_t>(f.cup)];
            EXPECT_FLOAT_EQ(f.start.x, cup.origin.x + 40);
            EXPECT_FLOAT_EQ(f.start.y, cup.origin.y + 60 * 0.68f);
            EXPECT_FLOAT_EQ(f.width, 24);
            // Each lands where the bar stands before its own point.
            EXPECT_FLOAT_EQ(f.start.x + f.endOffset.x, 110 + 380 * step.getPercentDone());
            EXPECT_FLOAT_EQ(f.start.y + f.endOffset.y, 30);
            step.setCurrXP(step.getCurrXP() + 1);
        }
    }
}

struct Listener : ExperienceStar::ExperienceStarListener {
    int completed = 0;
    Vector2 at;
    void onStarPathCompleted(ExperienceStar& star) override {
        ++completed;
        at.set(star.getX(), star.getY());
    }
};

TEST(ExperienceStars, FlightEndsAtTheOffsetAndTellsTheListenerOnce) {
    auto region = ruv::make<ruv::g2d::TextureRegion>();
    region->regionWidth = 16;
    region->regionHeight = 16;
    auto parent = ruv::make<ruv::scene2d::Group>();
    auto star = ruv::make<ExperienceStar>(region, Vector2(200, -150));
    parent->addActor(star);
    star->setPosition(40, 300);
    star->getColor().a = 0;
    Listener listener;
    star->setStarListener(&listener);
    star->startAnimation(1.0f, 0.5f, 2.0f, &ruv::math::Interpolation::pow3);

    // Waiting, then fading in, in place.
    for (int i = 0; i < 30; ++i) parent->act(1.0f / 60);
    EXPECT_FLOAT_EQ(star->getColor().a, 0);
    for (int i = 0; i < 58; ++i) parent->act(1.0f / 60);
    EXPECT_FLOAT_EQ(star->getX(), 40);
    EXPECT_FLOAT_EQ(star->getY(), 300);
    EXPECT_GT(star->getColor().a, 0.85f);
    // Mid-flight it has grown and left its start.
    for (int i = 0; i < 62; ++i) parent->act(1.0f / 60);
    EXPECT_GT(star->getScaleX(), 1.5f);
    EXPECT_EQ(listener.completed, 0);
    for (int i = 0; i < 70; ++i) parent->act(1.0f / 60);
    EXPECT_EQ(listener.completed, 1);
    EXPECT_NEAR(listener.at.x, 240, 1e-3);
    EXPECT_NEAR(listener.at.y, 150, 1e-3);
    EXPECT_NEAR(star->getScaleX(), 1, 1e-4);
    EXPECT_NEAR(std::fmod(star->getRotation(), 360.0f), 0, 0.5f);
    for (int i = 0; i < 60; ++i) parent->act(1.0f / 60);
    EXPECT_EQ(listener.completed, 1);

    // Arrival: fades while growing, then leaves.
    star->playArrival();
    for (int i = 0; i < 30; ++i) parent->act(1.0f / 60);
    EXPECT_GT(star->getScaleX(), 1.5f);
    EXPECT_EQ(star->getParent(), parent.get());
    for (int i = 0; i < 40; ++i) parent->act(1.0f / 60);
    EXPECT_EQ(star->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren().size, 0);
}

TEST(ExperienceStars, HideStopsTheFlightAndRemovesTheStar) {
    auto region = ruv::make<ruv::g2d::TextureRegion>();
    region->regionWidth = 16;
    region->regionHeight = 16;
    auto parent = ruv::make<ruv::scene2d::Group>();
    auto star = ruv::make<ExperienceStar>(region, Vector2(10, 10));
    parent->addActor(star);
    Listener listener;
    star->setStarListener(&listener);
    star->startAnimation(0, 0.5f, 2.0f, &ruv::math::Interpolation::pow3);
    for (int i = 0; i < 40; ++i) parent->act(1.0f / 60);
    star->hide();
    for (int i = 0; i < 40; ++i) parent->act(1.0f / 60);
    EXPECT_EQ(star->getParent(), nullptr);
    for (int i = 0; i < 200; ++i) parent->act(1.0f / 60);
    EXPECT_EQ(listener.completed, 0);
}

}  // namespace test_result_animations
