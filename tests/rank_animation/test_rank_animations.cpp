// The rank-up and all-trophies animations drawn for real over the generated pack, on
// the fake clock: frames, dimmer, badge places and the sound onset read back as pixels
// and times, the frames and badges against the pack's own pictures; hiding stops
// everything. With VELMORIA_PICTURES_DIR set, the frames and badges read back are
// written there as PNGs.
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/animation/RankAnimation.h"
#include "app/ranks/animation/RankAnimations.h"
#include "app/shell/bus/ApplicationBus.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/halloffame/PackPictures.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <filesystem>
#include <set>
#include <thread>

namespace test_rank_animations {

using ruv::Ref;
using velmoria::ranks::AllTrophiesAnimation;
using velmoria::ranks::RankAnimation;
using velmoria::ranks::UserRank;
using Steps = velmoria::test::EventRecorder<velmoria::framework::AbstractVelmoriaScreen::ScenarioStepEvent>;

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(uint32_t rgba) { return {static_cast<int>(rgba >> 24), static_cast<int>(rgba >> 16 & 255), static_cast<int>(rgba >> 8 & 255)}; }

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

Ref<ruv::graphics::Texture> solid(float r, float g, float b) {
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(16, 16, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(r, g, b, 1);
    pixmap->fill();
    auto texture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

// One stage of the product's width drawn every frame; frames counted from show().
class AnimationPixels : public ::testing::Test {
protected:
    void SetUp() override {
        velmoria::test::dialogApp();
        stage = velmoria::test::productStage();
        velmoria::test::dialogApp().listener->stage = stage;
        factory = ruv::make<velmoria::ranks::RankAnimations>();
        backW = ruv::backend::Ruv::graphics->getBackBufferWidth();
        backH = ruv::backend::Ruv::graphics->getBackBufferHeight();
        bottom = velmoria::shell::VelmoriaSettings::getViewportBottomY(*stage);
    }
    void TearDown() override {
        velmoria::test::dialogApp().listener->stage = nullptr;
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
        RankAnimation::setBadgeTextures(std::nullopt);
        RankAnimation::setSoundPlayer(nullptr);
        stage->dispose();
    }
    // Steps to frame k after show() (frame k has acted k / 60 s) and reads the pixel at
    // the world point.
    Rgb pixelAtFrame(int k, float x, float y) {
        step(k - frame - 1);
        Rgb out{};
        const int px = static_cast<int>(x * static_cast<float>(backW) / stage->getWidth());
        const int py = static_cast<int>(y * static_cast<float>(backH) / stage->getHeight());
        // Points are given from the viewport's lower-left corner.
        velmoria::test::dialogApp().listener->afterDraw = [&] {
            auto bytes = velmoria::test::harness().readPixels(px, py, 1, 1);
            out = {bytes[0], bytes[1], bytes[2]};
        };
        step(1);
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
        return out;
    }
    // The back buffer's pixels under a stage rectangle (from the viewport's lower left)
    // of the frame drawn next, with the stage point of each pixel's centre.
    struct ReadBack {
        int32_t x = 0, y = 0, w = 0, h = 0;  // back-buffer pixels
        std::vector<uint8_t> bytes;          // bottom row first
        float sx(int32_t i, float stageW, int32_t backW) const { return (static_cast<float>(x + i) + 0.5f) * stageW / static_cast<float>(backW); }
    };
    ReadBack readRect(float x0, float y0, float x1, float y1) {
        ReadBack r;
        r.x = std::max(0, static_cast<int32_t>(std::floor(x0 * static_cast<float>(backW) / stage->getWidth())));
        r.y = std::max(0, static_cast<int32_t>(std::floor(y0 * static_cast<float>(backH) / stage->getHeight())));
        r.w = std::min(backW, static_cast<int32_t>(std::ceil(x1 * static_cast<float>(backW) / stage->getWidth()))) - r.x;
        r.h = std::min(backH, static_cast<int32_t>(std::ceil(y1 * static_cast<float>(backH) / stage->getHeight()))) - r.y;
        velmoria::test::dialogApp().listener->afterDraw = [&] { r.bytes = velmoria::test::harness().readPixels(r.x, r.y, r.w, r.h); };
        step(1);
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
        return r;
    }
    // Mean difference per channel (0..255) between what was read and the picture drawn
    // into the stage rectangle (x0, y0)..(x1, y1) over black at that alpha, on every
    // third pixel; only where the picture's alpha reaches `minAlpha`.
    double errorAgainst(const ReadBack& r, const velmoria::test::PackPicture& pic, float x0, float y0, float x1, float y1,
                        double alpha = 1, double minAlpha = 0) {
        return compare(r, pic, nullptr, x0, y0, x1, y1, alpha, minAlpha).first;
    }
    // The same against two pictures, only where the two differ (by more than 24 in a
    // channel as drawn): how near the read pixels are to each.
    std::pair<double, double> compare(const ReadBack& r, const velmoria::test::PackPicture& pic,
                                      const velmoria::test::PackPicture* other, float x0, float y0, float x1, float y1,
                                      double alpha = 1, double minAlpha = 0) {
        double sum = 0, otherSum = 0;
        int64_t n = 0;
        for (int32_t j = 1; j < r.h - 1; j += other ? 1 : 3)
            for (int32_t i = 1; i < r.w - 1; i += other ? 1 : 3) {
                const float sx = (static_cast<float>(r.x + i) + 0.5f) * stage->getWidth() / static_cast<float>(backW);
                const float sy = (static_cast<float>(r.y + j) + 0.5f) * stage->getHeight() / static_cast<float>(backH);
                if (sx < x0 + 1 || sx > x1 - 1 || sy < y0 + 1 || sy > y1 - 1) continue;
                const double u = (sx - x0) / (x1 - x0) * pic.width, v = (1 - (sy - y0) / (y1 - y0)) * pic.height;
                if (pic.sample(u, v)[3] < minAlpha * 255) continue;
                const auto want = pic.over(u, v, {0, 0, 0}, alpha);
                std::array<double, 3> not_{};
                if (other) {
                    not_ = other->over(u, v, {0, 0, 0}, alpha);
                    double d = 0;
                    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(want[k] - not_[k]));
                    if (d <= 24) continue;
                }
                const uint8_t* got = &r.bytes[(size_t(j) * size_t(r.w) + size_t(i)) * 4];
                for (int k = 0; k < 3; ++k) {
                    sum += std::abs(got[k] - want[k]);
                    otherSum += std::abs(got[k] - not_[k]);
                }
                n += 3;
            }
        if (other && n < 3 * 50) ADD_FAILURE() << "the two pictures hardly differ: " << n / 3 << " pixels";
        return n ? std::pair{sum / static_cast<double>(n), otherSum / static_cast<double>(n)} : std::pair{1e9, 0.0};
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            velmoria::test::harness().step();
            ++frame;
        }
    }
    Ref<ruv::scene2d::Stage> stage;
    Ref<velmoria::ranks::RankAnimations> factory;
    int frame = 0;
    int backW = 0, backH = 0;
    float bottom = 0;
};

const velmoria::test::PackPicture& framePicture(int f) {
    return velmoria::test::PackPictures::get().picture("_global/application/application.atlas",
                                                       AllTrophiesAnimation::frameName(f).toUtf8());
}

TEST_F(AnimationPixels, AllTrophiesFramesFollowTheirTimes) {
    auto steps = Steps::start();
    auto actor = factory->createAllTrophyAnimation(*stage);
    auto* all = static_cast<AllTrophiesAnimation*>(actor.get());
    stage->addActor(actor);
    const float cx = stage->getWidth() / 2, cy = stage->getHeight() / 2;
    // Hidden and transparent before show().
    EXPECT_TRUE(actor->isHidden());
    EXPECT_TRUE(near(pixelAtFrame(frame + 2, cx, cy), {0, 0, 0})) << "nothing drawn before show()";
    frame = 0;
    actor->show();
    EXPECT_FALSE(actor->isHidden());
    // Where the frame is drawn: 0.7 of the width, centred, its picture's proportions.
    auto& group = all->getAnimationGroup();
    ruv::math::Vector2 low(0, 0), high(group.getWidth(), group.getHeight());
    group.localToStageCoordinates(low);
    group.localToStageCoordinates(high);
    low.y -= bottom;
    high.y -= bottom;
    EXPECT_NEAR(high.x - low.x, 0.7f * stage->getWidth(), 0.5f);
    EXPECT_NEAR(high.y - low.y, (high.x - low.x) * static_cast<float>(framePicture(1).height) / static_cast<float>(framePicture(1).width), 0.5f);
    EXPECT_LE(high.y - low.y, 0.95f * stage->getHeight()) << "the frame fits the screen's height";
    auto matches = [&](int f, double alpha, int other) {
        const auto r = readRect(low.x, low.y, high.x, high.y);
        EXPECT_LT(errorAgainst(r, framePicture(f), low.x, low.y, high.x, high.y, alpha), 4) << "frame " << f << " as the pack draws it";
        const auto [own, off] = compare(r, framePicture(f), &framePicture(other), low.x, low.y, high.x, high.y, alpha);
        EXPECT_LT(own, 12) << "frame " << f << " where it differs from frame " << other;
        EXPECT_GT(off, own * 2 + 10) << "frame " << f << " told from frame " << other;
    };
    // Half faded in: frame 1 at half strength.
    step(29 - frame);
    matches(1, 0.5, 2);
    struct Case {
        double seconds;
        int frameBefore, frameAt;
    };
    // The first rendered frame at or after each time shows the new frame; the one
    // before still shows the previous.
    for (const Case& c : {Case{1.07, 1, 2}, Case{2.33, 19, 20}, Case{5.83, 35, 36}, Case{5.90, 36, 71},
                          Case{6.32, 76, 77}}) {
        SCOPED_TRACE(c.seconds);
        const int k = static_cast<int>(std::ceil(c.seconds * 60 - 1e-6));
        step(k - 1 - frame - 1);
        matches(c.frameBefore, 1, c.frameAt);
        matches(c.frameAt, 1, c.frameBefore);
    }
    // Frame 77 stays; the step is reported once.
    step(59);
    matches(77, 1, 76);
    auto finished = [&] {
        int n = 0;
        for (const auto& e : steps->events())
            if (e->getStep() == AllTrophiesAnimation::ALL_TROPHY_ANIMATION_FINISHED) ++n;
        return n;
    };
    for (int i = 0; i < 200 && finished() == 0; ++i) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(finished(), 1);
    steps->stop();
    actor->remove();
}

TEST_F(AnimationPixels, HiddenAllTrophiesAnimationStopsItsFrames) {
    auto steps = Steps::start();
    auto actor = factory->createAllTrophyAnimation(*stage);
    auto* all = static_cast<AllTrophiesAnimation*>(actor.get());
    stage->addActor(actor);
    actor->show();
    step(150);  // 2.5 s: inside the first run of 20..36
    const int shown = all->getCurrentFrame();
    EXPECT_GE(shown, 20);
    actor->hide();
    EXPECT_TRUE(actor->isHidden());
    step(20);  // the frames go on while it fades out
    EXPECT_GT(all->getCurrentFrame(), shown);
    step(15);
    EXPECT_FALSE(actor->hasParent()) << "removed after the 0.5 s fade-out";
    const int last = all->getCurrentFrame();
    step(300);  // past 6.32 s
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    step(2);
    EXPECT_EQ(all->getCurrentFrame(), last);
    for (const auto& e : steps->events())
        EXPECT_NE(e->getStep(), ruv::String(AllTrophiesAnimation::ALL_TROPHY_ANIMATION_FINISHED));
    const Rgb p = pixelAtFrame(frame + 1, stage->getWidth() / 2, stage->getHeight() / 2);
    EXPECT_TRUE(near(p, {0, 0, 0})) << show(p);
    steps->stop();
}

TEST_F(AnimationPixels, RankUpDimsSwapsBadgesAndSoundsOnTime) {
    auto oldBadge = solid(0, 0, 1), newBadge = solid(0, 1, 0);
    RankAnimation::setBadgeTextures(RankAnimation::BadgeTextures{[&] { return oldBadge; }, [&] { return newBadge; }});
    std::vector<int> soundFrames;
    std::vector<ruv::String> sounds;
    RankAnimation::setSoundPlayer([&](const ruv::String& name) {
        sounds.push_back(name);
        soundFrames.push_back(frame + 1);  // played while frame + 1 acts
    });
    // A white floor under the animation shows the dimmer.
    auto floor = ruv::make<ruv::ui::Image>(solid(1, 1, 1));
    floor->setBounds(0, bottom, stage->getWidth(), stage->getHeight());
    stage->addActor(floor);
    auto actor = factory->createRankAnimation(*stage, UserRank::RANK_NONE, UserRank::RANK_I);
    auto* rank = static_cast<RankAnimation*>(actor.get());
    stage->addActor(actor);
    const float W = stage->getWidth(), cx = W / 2, cy = stage->getHeight() / 2;
    EXPECT_TRUE(near(pixelAtFrame(2, 4, 4), {255, 255, 255})) << "transparent before show()";

    // Labels: the old badge of RANK_NONE has none, the new one carries the rank's name.
    auto labels = [](ruv::scene2d::Group& g) {
        std::vector<ruv::String> texts;
        auto& children = g.getChildren();
        for (int32_t i = 0; i < children.size; ++i)
            if (auto* label = dynamic_cast<ruv::ui::Label*>(children.get(i).get()))
                texts.push_back(label->getText().toString());
        return texts;
    };
    EXPECT_TRUE(labels(rank->getOldBadgeGroup()).empty());
    EXPECT_EQ(labels(rank->getNewBadgeGroup()),
              std::vector<ruv::String>{velmoria::loader::ApplicationTextManager::getInstance().getText(u"user_rank_1")});

    frame = 0;
    actor->show();
    const float x0 = rank->getOldBadgeGroup().getX();
    EXPECT_NEAR(x0, W / 2 - rank->getOldBadgeGroup().getWidth() / 2, 0.01f);
    // Dimmer: 0.35 of black at half the fade-in, 0.7 after it.
    Rgb p = pixelAtFrame(30, 4, 4);
    EXPECT_TRUE(near(p, {166, 166, 166}, 8)) << show(p);
    p = pixelAtFrame(59, cx, cy);
    EXPECT_TRUE(near(p, {0, 0, 255}, 8)) << "old badge in place, above the dimmer: " << show(p);
    p = pixelAtFrame(61, 4, 4);
    EXPECT_TRUE(near(p, {77, 77, 77}, 6)) << show(p);
    // At 1.0 s the badges start from their places; at 2.0 s they have swapped.
    EXPECT_NEAR(rank->getNewBadgeGroup().getX(), x0 + 0.6f * W, 0.6f * W * 0.01f);
    EXPECT_TRUE(soundFrames.empty());
    p = pixelAtFrame(121, cx, cy);
    EXPECT_NEAR(rank->getOldBadgeGroup().getX(), x0 - 0.6f * W, 0.01f);
    EXPECT_NEAR(rank->getNewBadgeGroup().getX(), x0, 0.01f);
    EXPECT_TRUE(near(p, {0, 255, 0}, 8)) << "new badge in the centre: " << show(p);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], ruv::String(RankAnimation::RANK_UP_SOUND));
    EXPECT_GE(soundFrames[0], 120);
    EXPECT_LE(soundFrames[0], 121) << "the sound starts within a frame of 2.0 s";

    // The new badge's listener: none keeps, one replaces all.
    const int before = rank->getNewBadgeGroup().getListeners().size;
    actor->setNewBadgeEventListener(nullptr);
    EXPECT_EQ(rank->getNewBadgeGroup().getListeners().size, before);
    actor->setNewBadgeEventListener([] {});
    actor->setNewBadgeEventListener([] {});
    EXPECT_EQ(rank->getNewBadgeGroup().getListeners().size, 1);

    actor->hide();
    step(62);
    EXPECT_FALSE(actor->hasParent());
    floor->remove();
    oldBadge->dispose();
    newBadge->dispose();
}

TEST_F(AnimationPixels, ShinesTurnAtTheirOwnSpeeds) {
    auto actor = factory->createRankAnimation(*stage, UserRank::RANK_II, UserRank::RANK_III);
    auto* rank = static_cast<RankAnimation*>(actor.get());
    stage->addActor(actor);
    auto& shines = rank->getShinesGroup().getChildren();
    ASSERT_EQ(shines.size, 3);
    float start[3];
    for (int i = 0; i < 3; ++i) start[i] = shines.get(i)->getRotation();
    EXPECT_FLOAT_EQ(start[1], 120);
    step(60);
    const float turned[3] = {shines.get(0)->getRotation() - start[0], shines.get(1)->getRotation() - start[1],
                             shines.get(2)->getRotation() - start[2]};
    EXPECT_NEAR(turned[0], 360.0f / 9, 1.0f);
    EXPECT_NEAR(turned[1], -360.0f / 11, 1.0f);
    EXPECT_NEAR(turned[2], 360.0f / 13, 1.0f);
    actor->remove();
}

// Every frame the flip-book shows is drawn as the pack pictures it, and each differs
// from the frame before it: a child sees the cup rise, the rays turn and the confetti
// burst, not a still.
TEST_F(AnimationPixels, EveryFrameShownIsItsPackPictureAndMoves) {
    auto actor = factory->createAllTrophyAnimation(*stage);
    auto* all = static_cast<AllTrophiesAnimation*>(actor.get());
    stage->addActor(actor);
    step(2);
    actor->show();
    step(61);  // past the fade-in
    auto& group = all->getAnimationGroup();
    ruv::math::Vector2 low(0, 0), high(group.getWidth(), group.getHeight());
    group.localToStageCoordinates(low);
    group.localToStageCoordinates(high);
    low.y -= bottom;
    high.y -= bottom;
    std::set<int> seen;
    int previous = 0;
    for (int i = 0; i < 60 * 6 && seen.size() < 43; ++i) {
        const auto r = readRect(low.x, low.y, high.x, high.y);
        // A frame changes while the stage acts: this draw shows the frame now current.
        const int shown = all->getCurrentFrame();
        if (seen.count(shown)) continue;
        SCOPED_TRACE(shown);
        seen.insert(shown);
        EXPECT_LT(errorAgainst(r, framePicture(shown), low.x, low.y, high.x, high.y), 4) << "as the pack draws it";
        if (previous) {
            const auto [own, off] = compare(r, framePicture(shown), &framePicture(previous), low.x, low.y, high.x, high.y);
            EXPECT_LT(own, 12);
            EXPECT_GT(off, own * 2 + 10) << "told from frame " << previous;
        }
        previous = shown;
        velmoria::test::writeReadBack("all_trophies_frame_" + std::to_string(shown), r.bytes, r.w, r.h);
    }
    // Frames 1 to 36 and 71 to 77.
    EXPECT_EQ(seen.size(), 43u);
    actor->remove();
}

// A rank-up to each of the eleven ranks slides in its own badge, drawn as the pack's
// badge picture, unlike the ten others.
TEST_F(AnimationPixels, EachRankUpShowsItsOwnBadge) {
    namespace fs = std::filesystem;
    auto texture = [](int rank) {
        const fs::path file = velmoria::test::PackPictures::get().file("badges/badge" + (rank ? std::to_string(rank) : std::string("_none")) + ".png");
        const std::string png = velmoria::assetgen::readFile(file);
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 0, static_cast<int32_t>(png.size()));
        auto t = ruv::make<ruv::graphics::Texture>(pixmap);
        pixmap->dispose();
        return t;
    };
    RankAnimation::setSoundPlayer([](const ruv::String&) {});
    std::vector<ReadBack> badges;
    const auto ranks = UserRank::values();
    for (int r = 1; r <= 11; ++r) {
        SCOPED_TRACE(r);
        auto oldBadge = texture(r - 1), newBadge = texture(r);
        RankAnimation::setBadgeTextures(RankAnimation::BadgeTextures{[&] { return oldBadge; }, [&] { return newBadge; }});
        auto actor = factory->createRankAnimation(*stage, *ranks[static_cast<size_t>(r - 1)], *ranks[static_cast<size_t>(r)]);
        auto* rank = static_cast<RankAnimation*>(actor.get());
        stage->addActor(actor);
        actor->show();
        step(119);  // 2.0 s: the badges have swapped, the shines not yet come
        auto& group = rank->getNewBadgeGroup();
        ruv::math::Vector2 low(0, 0), high(group.getWidth(), group.getHeight());
        group.localToStageCoordinates(low);
        group.localToStageCoordinates(high);
        low.y -= bottom;
        high.y -= bottom;
        const auto read = readRect(low.x, low.y, high.x, high.y);
        const auto& want = velmoria::test::PackPictures::get().texture("badges/badge" + std::to_string(r) + ".png");
        EXPECT_LT(errorAgainst(read, want, low.x, low.y, high.x, high.y, 1, 0.98), 8) << "the new badge as the pack draws it";
        velmoria::test::writeReadBack("rank_up_badge_" + std::to_string(r), read.bytes, read.w, read.h);
        badges.push_back(read);
        actor->remove();
        step(1);
        oldBadge->dispose();
        newBadge->dispose();
    }
    for (size_t i = 0; i < badges.size(); ++i)
        for (size_t j = i + 1; j < badges.size(); ++j) {
            ASSERT_EQ(badges[i].bytes.size(), badges[j].bytes.size());
            int64_t differ = 0;
            for (size_t k = 0; k < badges[i].bytes.size(); k += 4) {
                int d = 0;
                for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(badges[i].bytes[k + c]) - int(badges[j].bytes[k + c])));
                differ += d > 24;
            }
            EXPECT_GT(double(differ) / double(badges[i].bytes.size() / 4), 0.03) << "ranks " << i + 1 << " and " << j + 1;
        }
}

TEST_F(AnimationPixels, BuildingOffTheMainThreadIsRefused) {
    bool refused[2] = {false, false};
    std::thread other([&] {
        try {
            factory->createAllTrophyAnimation(*stage);
        } catch (const ruv::StateError&) {
            refused[0] = true;
        }
        try {
            factory->createRankAnimation(*stage, UserRank::RANK_I, UserRank::RANK_II);
        } catch (const ruv::StateError&) {
            refused[1] = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused[0]);
    EXPECT_TRUE(refused[1]);
}

}  // namespace test_rank_animations
