// Frame animations: the frame index for a state time in every play mode, the
// looping override of one query, durations and the random mode's memory.
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/MathUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_animation {

using namespace ruv;
using namespace ruv::g2d;
using Mode = AnimationPlayMode;

namespace {

// Four frames of 0.1 s whose values are their indexes.
Ref<Animation<int>> fourFrames(Mode mode) {
    // Because value and index agree, one expected number serves both getKeyFrameIndex() and
    // getKeyFrame().
    utils::Array<int> frames{0, 1, 2, 3};
    return make<Animation<int>>(0.1f, frames, mode);
}

}  // namespace

// The slot is the time divided by 0.1, cut to a whole number. NORMAL stops at 3, so 1.0 gives 3.
// LOOP takes the slot modulo 4, so 1.05 gives 10 % 4 = 2. The reversed modes count from the end:
// 0.25 gives 3 - 2 = 1, and LOOP_REVERSED at 0.45 wraps to slot 0 and gives 3.
TEST(AnimationTest, FrameIndexPerPlayMode) {
    struct Case {
        Mode mode;
        float time;
        int expected;
    } cases[] = {
        {Mode::NORMAL, 0.0f, 0},         {Mode::NORMAL, 0.25f, 2},        {Mode::NORMAL, 0.35f, 3},
        {Mode::NORMAL, 1.0f, 3},         {Mode::LOOP, 0.25f, 2},          {Mode::LOOP, 0.45f, 0},
        {Mode::LOOP, 1.05f, 2},          {Mode::REVERSED, 0.0f, 3},       {Mode::REVERSED, 0.25f, 1},
        {Mode::REVERSED, 1.0f, 0},       {Mode::LOOP_REVERSED, 0.0f, 3},  {Mode::LOOP_REVERSED, 0.25f, 1},
        {Mode::LOOP_REVERSED, 0.45f, 3}, {Mode::LOOP_REVERSED, 0.75f, 0},
    };
    for (const Case& c : cases) {
        auto a = fourFrames(c.mode);
        EXPECT_EQ(a->getKeyFrameIndex(c.time), c.expected)
            << animationPlayModeName(c.mode).toUtf8() << " at " << c.time;
        EXPECT_EQ(a->getKeyFrame(c.time), c.expected);
    }
}

// Four frames repeat after 2 * 4 - 2 = 6 slots: slot 4 gives 2, slot 5 gives 1 and slot 6 starts
// again at 0.
TEST(AnimationTest, PingPongRunsForwardsThenBackwardsWithoutRepeatingEnds) {
    auto a = fourFrames(Mode::LOOP_PINGPONG);
    std::vector<int> seen;
    // Mid-slot times so that the float quotient is far from a slot edge.
    for (int n = 0; n < 10; n++) seen.push_back(a->getKeyFrameIndex(0.1f * static_cast<float>(n) + 0.05f));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3}));

    // With two frames the period is 2 * 2 - 2 = 2, so ping-pong looks the same as a plain loop.
    auto two = make<Animation<int>>(0.1f, std::initializer_list<int>{7, 8}, Mode::LOOP_PINGPONG);
    std::vector<int> pair;
    for (int n = 0; n < 4; n++) pair.push_back(two->getKeyFrameIndex(0.1f * static_cast<float>(n) + 0.05f));
    EXPECT_EQ(pair, (std::vector<int>{0, 1, 0, 1}));
}

TEST(AnimationTest, RandomFrameHoldsForItsSlotAndDrawsFromTheSharedGenerator) {
    auto a = fourFrames(Mode::LOOP_RANDOM);
    // The generator is shared by the whole program, so nothing else may draw from it between this
    // seed and the last query.
    math::MathUtils::randomGenerator.setSeed(1234);
    // Reference: the same draws straight from the generator.
    math::RandomXS128 reference(1234);
    std::vector<int> expected, seen;
    for (int slot = 1; slot <= 12; slot++) {
        // One draw per slot, bounded by the number of frames. An extra draw in the animation would
        // shift each later value against this list.
        expected.push_back(reference.nextInt(4));
        // 0.02 into the slot, and 0.07 for the second query below, both stay clear of the slot
        // edges at 0 and 0.1.
        const float t = 0.1f * static_cast<float>(slot) + 0.02f;
        seen.push_back(a->getKeyFrameIndex(t));
        // A later query within the same slot keeps the frame and draws nothing.
        EXPECT_EQ(a->getKeyFrameIndex(t + 0.05f), seen.back());
    }
    EXPECT_EQ(seen, expected);
}

// One frame is an edge case for ping-pong, whose period 2n - 2 would be 0. At 1e9 seconds the slot
// number would also no longer fit an int.
TEST(AnimationTest, OneFrameIsAlwaysFrameZero) {
    for (Mode mode : animationPlayModeValues()) {
        auto a = make<Animation<int>>(0.1f, std::initializer_list<int>{42});
        a->setPlayMode(mode);
        for (float t : {0.0f, 0.05f, 0.15f, 3.7f, 1e9f}) {
            EXPECT_EQ(a->getKeyFrameIndex(t), 0) << animationPlayModeName(mode).toUtf8();
            EXPECT_EQ(a->getKeyFrame(t), 42);
        }
    }
}

TEST(AnimationTest, LoopingOverrideLastsOneQuery) {
    auto normal = fourFrames(Mode::NORMAL);
    // 0.45 is slot 4: looping wraps it to frame 0, while the same time without looping stays on
    // the last frame, 3.
    EXPECT_EQ(normal->getKeyFrame(0.45f, true), 0);
    EXPECT_EQ(normal->getPlayMode(), Mode::NORMAL);
    EXPECT_EQ(normal->getKeyFrame(0.45f), 3);

    // Looping turns REVERSED into its looping form. Without looping, LOOP_REVERSED plays as
    // REVERSED, and LOOP, LOOP_PINGPONG and LOOP_RANDOM play as NORMAL. A flag that already fits
    // the mode changes nothing: ping-pong at 0.55 is slot 5 and gives 1.
    struct Case {
        Mode mode;
        bool looping;
        float time;
        int expected;
    } cases[] = {
        {Mode::REVERSED, true, 0.45f, 3},      {Mode::LOOP, false, 1.0f, 3},
        {Mode::LOOP_REVERSED, false, 1.0f, 0}, {Mode::LOOP_PINGPONG, false, 0.55f, 3},
        {Mode::LOOP_RANDOM, false, 1.0f, 3},   {Mode::LOOP, true, 0.45f, 0},
        {Mode::NORMAL, false, 1.0f, 3},        {Mode::LOOP_PINGPONG, true, 0.55f, 1},
    };
    for (const Case& c : cases) {
        auto a = fourFrames(c.mode);
        EXPECT_EQ(a->getKeyFrame(c.time, c.looping), c.expected) << animationPlayModeName(c.mode).toUtf8();
        // The override must leave the stored mode as it was, or the next query without a flag
        // would answer differently.
        EXPECT_EQ(a->getPlayMode(), c.mode);
    }
}

// 0.35 is still slot 3, the last one, and 0.4 is slot 4, past the end. LOOP reports finished as
// well, although it goes on giving frames.
TEST(AnimationTest, FinishedAfterTheFirstPassWhateverTheMode) {
    for (Mode mode : {Mode::NORMAL, Mode::LOOP}) {
        auto a = fourFrames(mode);
        EXPECT_FALSE(a->isAnimationFinished(0.35f));
        EXPECT_TRUE(a->isAnimationFinished(0.4f));
    }
}

TEST(AnimationTest, DurationsFollowTheSetters) {
    auto a = fourFrames(Mode::NORMAL);
    EXPECT_FLOAT_EQ(a->getAnimationDuration(), 0.4f);
    a->setFrameDuration(0.2f);
    EXPECT_FLOAT_EQ(a->getFrameDuration(), 0.2f);
    EXPECT_FLOAT_EQ(a->getAnimationDuration(), 0.8f);
    // The new duration applies to queries at once: 0.25 / 0.2 is slot 1, where the old 0.1 would
    // give slot 2.
    EXPECT_EQ(a->getKeyFrameIndex(0.25f), 1);
}

TEST(AnimationTest, ListIsCopiedButAGivenArrayIsShared) {
    utils::Array<int> list{1, 2, 3};
    Animation<int> copied(0.5f, list);
    list.items[0] = 9;
    // The write to the list's own storage after construction must not show in the animation.
    EXPECT_EQ(copied.getKeyFrame(0), 1);
    EXPECT_EQ(copied.getKeyFrames().length(), 3);

    utils::Storage<int> frames(3);
    frames[0] = 5;
    Animation<int> shared(0.5f, frames);
    frames[0] = 6;
    // A Storage is taken over as it is, so a later write by its owner changes what the animation
    // shows.
    EXPECT_EQ(shared.getKeyFrame(0), 6);
    EXPECT_TRUE(shared.getKeyFrames() == frames);
}

TEST(AnimationTest, OutOfRangeInputsNeverGiveAnIndexOutsideTheFrames) {
    for (Mode mode : animationPlayModeValues()) {
        auto a = fourFrames(mode);
        // Converting a float beyond the int range is undefined in C++, so these times must be
        // limited before they become a slot number.
        for (float t : {-1.0f, -1e30f, 1e30f, std::numeric_limits<float>::infinity()}) {
            const int i = a->getKeyFrameIndex(t);
            EXPECT_TRUE(i >= 0 && i < 4) << animationPlayModeName(mode).toUtf8() << " " << t << " gave " << i;
        }
        // With a zero duration, time 0 divides 0 by 0 and gives NaN, and 0.3 gives infinity; both
        // still have to end in a valid index.
        a->setFrameDuration(0);
        for (float t : {0.0f, 0.3f}) {
            const int i = a->getKeyFrameIndex(t);
            EXPECT_TRUE(i >= 0 && i < 4) << animationPlayModeName(mode).toUtf8() << " zero duration gave " << i;
        }
    }
    // A negative time counts as the start.
    EXPECT_EQ(fourFrames(Mode::NORMAL)->getKeyFrameIndex(-0.5f), 0);
    // The start of a reversed animation is its last frame.
    EXPECT_EQ(fourFrames(Mode::REVERSED)->getKeyFrameIndex(-0.5f), 3);

    Animation<int> empty(0.1f, utils::Array<int>());
    // Without frames there is no valid index to fall back on, so the query throws.
    EXPECT_THROW(empty.getKeyFrame(0.2f), StateError);
}

TEST(AnimationTest, PlayModeNames) {
    std::vector<std::string> names;
    for (Mode mode : Animation<int>::playModeValues()) names.push_back(Animation<int>::playModeName(mode).toUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"NORMAL", "REVERSED", "LOOP", "LOOP_REVERSED", "LOOP_PINGPONG",
                                               "LOOP_RANDOM"}));
    EXPECT_EQ(Animation<int>::playModeValueOf(u"LOOP_PINGPONG"), Mode::LOOP_PINGPONG);
    try {
        // Names are matched with their case, so "loop" does not find LOOP.
        animationPlayModeValueOf(u"loop");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "No enum constant ruv.g2d.Animation.PlayMode.loop");
    }
}

TEST(AnimationTest, RegionFramesAreTheListsOwnObjects) {
    utils::Array<Ref<TextureRegion>> regions;
    for (int i = 0; i < 3; i++) regions.add(make<TextureRegion>());
    auto a = make<Animation<Ref<TextureRegion>>>(0.25f, regions, Mode::LOOP);
    // 0.3 / 0.25 is slot 1, and 0.8 / 0.25 is slot 3, which wraps to 0 for three frames. The
    // references must be those of the list, not new regions.
    EXPECT_EQ(a->getKeyFrame(0.3f), regions.get(1));
    EXPECT_EQ(a->getKeyFrame(0.8f), regions.get(0));
    EXPECT_EQ(a->getKeyFrames().length(), 3);
}

}  // namespace test_animation
