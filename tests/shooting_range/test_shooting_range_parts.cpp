// The shooting range's tables and parts on their own: the packs, the waves' paths, the
// rows' first targets and their timing, the controller keeping the wanted flower in play
// and answering the available flowers by ordinal, the mended pixel test (rows counted
// from the picture's top, a mirrored picture read mirrored), and the watch's hand.
#include "games/shooting_range/tools/Tools.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace shooting_range_parts_test {

namespace sr = velmoria::games::shooting_range;
using sr::TextureType;
using sr::Wave;
using velmoria::model::definitions::GameDifficulty;
using ruv::Ref;

TEST(ShootingRangeTables, PacksAndPictures) {
    EXPECT_EQ(TextureType::values().size(), 65u);
    EXPECT_EQ(sr::TextureType::getTargetPack(GameDifficulty::EASY).size(), 6u);
    EXPECT_EQ(sr::TextureType::getTargetPack(GameDifficulty::MEDIUM).size(), 12u);
    EXPECT_EQ(sr::TextureType::getTargetPack(GameDifficulty::BONUS).size(), 8u);
    auto hard = sr::TextureType::getTargetPack(GameDifficulty::HARD);
    std::set<const TextureType*> all(hard.begin(), hard.end());
    for (const auto* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM})
        for (const TextureType* t : sr::TextureType::getTargetPack(*d)) EXPECT_TRUE(all.count(t));
    EXPECT_THROW(sr::TextureType::getTargetPack(GameDifficulty::TUTORIAL), ruv::StateError);
    EXPECT_EQ(TextureType::FLOWER_6_B.getResource(), TextureType::FLOWER_7_BM.getResource());
    EXPECT_TRUE(TextureType::FLOWER_7_BM.isFlipped());
    EXPECT_EQ(TextureType::FLOWER_6_BM.getResource().toUtf8(), "flowers/bonus/6");
    EXPECT_EQ(TextureType::WAVE_1.getResource().toUtf8(), "plan2");
    for (const sr::BoxType* b : sr::BoxType::GOOD_BOXES) EXPECT_EQ(&b->getTextures(), &TextureType::BOX_GOOD);
    for (const sr::BoxType* b : sr::BoxType::BAD_BOXES) EXPECT_EQ(&b->getTextures(), &TextureType::BOX_BAD);
}

TEST(ShootingRangeTables, WavesCrossAndBob) {
    EXPECT_EQ(&Wave::getWave(GameDifficulty::BONUS, 2), &Wave::WAVE_1_3);
    EXPECT_THROW(Wave::getWave(GameDifficulty::TUTORIAL, 0), ruv::StateError);
    // LEFT: from the right edge to 0 over the running time; RIGHT the other way.
    EXPECT_FLOAT_EQ(Wave::WAVE_1_1.getX(0, 1000), 1000);
    EXPECT_FLOAT_EQ(Wave::WAVE_1_1.getX(7, 1000), 0);
    EXPECT_FLOAT_EQ(Wave::WAVE_2_2.getX(0, 1000), 0);
    EXPECT_FLOAT_EQ(Wave::WAVE_2_2.getX(2, 1000), 500);
    // The easy third row bobs with the hard third row's period (5 s), not its own 6 s.
    const double expected = std::sin(2.5 / 5.0 * M_PI * 2 * 1.5 - 0.5) * 300 / 20;
    EXPECT_NEAR(Wave::WAVE_1_3.getY(2.5f, 300), expected, 1e-4);
    EXPECT_NEAR(Wave::WAVE_1_2.getY(1.0f, 300), std::sin(1.0 / 5.0 * M_PI * 2 * static_cast<double>(2.3f) + 0.5) * 10, 1e-4);
}

// Pictures for the parts: a 32 x 16 page whose left half is opaque, and the rows'.
class ShootingRangeParts : public ::testing::Test {
protected:
    void SetUp() override {
        velmoria::test::ScreenHost::get();
        if (!page) {
            pixmap = ruv::make<ruv::graphics::Pixmap>(32, 16, ruv::graphics::Pixmap::Format::RGBA8888);
            pixmap->setColor(ruv::graphics::Color(0, 0, 0, 0));
            pixmap->fill();
            pixmap->setColor(ruv::graphics::Color::RED);
            pixmap->fillRectangle(0, 0, 16, 16);
            // One opaque pixel at the picture's top-right corner.
            pixmap->drawPixel(31, 0);
            page = ruv::make<ruv::graphics::Texture>(pixmap);
        }
    }
    static Ref<ruv::g2d::TextureRegion> region() { return ruv::make<ruv::g2d::TextureRegion>(page); }
    sr::ImageSource images{[](const ruv::String&) { return region(); }};
    sr::GfxLibrary library{images, TextureType::all()};
    static inline Ref<ruv::graphics::Pixmap> pixmap;
    static inline Ref<ruv::graphics::Texture> page;
};

TEST_F(ShootingRangeParts, PixelTestReadsThePictureUnderThePoint) {
    std::vector<const TextureType*> pack{&TextureType::FLOWER_1, &TextureType::FLOWER_1_BM};
    sr::PixelPerfectHitEvaluator evaluator(library, pack);
    sr::MirroredRegions mirrored;
    auto plain = ruv::make<sr::Target>(region(), 0, nullptr, TextureType::FLOWER_1, nullptr, &evaluator, false);
    auto flipped = ruv::make<sr::Target>(mirrored.regionFor(library, TextureType::FLOWER_1_BM), 0, nullptr,
                                         TextureType::FLOWER_1_BM, nullptr, &evaluator, true);
    struct Case {
        float x, y;
        bool plainHit, flippedHit;
    };
    // Local coordinates: y up, so y = 15.5 is the picture's top row.
    for (const Case c : {Case{2, 8, true, false}, Case{30, 8, false, true}, Case{2, 0.5f, true, false},
                         Case{31.5f, 15.5f, true, true}, Case{31.5f, 14.5f, false, true}, Case{0.2f, 15.5f, true, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(evaluator.hit(*plain, c.x, c.y), c.plainHit);
        EXPECT_EQ(evaluator.hit(*flipped, c.x, c.y), c.flippedHit);
    }
    // Outside the picture, or a shot target: no hit.
    EXPECT_FALSE(evaluator.hit(*plain, -1, 8));
    EXPECT_FALSE(evaluator.hit(*plain, 2, 16.5f));
    plain->setShot(true);
    EXPECT_FALSE(evaluator.hit(*plain, 2, 8));
    // The mirrored region is made once per type.
    EXPECT_EQ(mirrored.regionFor(library, TextureType::FLOWER_1_BM), mirrored.regionFor(library, TextureType::FLOWER_1_BM));
}

TEST_F(ShootingRangeParts, TargetsAreEqualByStartTypeAndRow) {
    sr::Row row(library, 1, TextureType::WAVE_2);
    row.setWave(Wave::WAVE_1_2);
    row.setSize(1000, 375);
    auto a = ruv::make<sr::Target>(region(), 1.5f, &row, TextureType::FLOWER_1, nullptr, nullptr, false);
    auto b = ruv::make<sr::Target>(region(), 1.5f, &row, TextureType::FLOWER_1, nullptr, nullptr, false);
    auto c = ruv::make<sr::Target>(region(), 1.5f, &row, TextureType::FLOWER_6, nullptr, nullptr, false);
    EXPECT_TRUE(a->equals(b.get()));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_FALSE(a->equals(c.get()));
    row.addTarget(a, 0);
    row.addTarget(b, 0);
    row.removeTarget(*b);
    ASSERT_EQ(row.getTargetCount(), 1u);
    // The first equal one went.
    EXPECT_EQ(row.getTargets()[0].get(), b.get());
}

// The first placement: every row's n + 1 targets at 1, (n-1)/n ... 0 of the crossing, the
// available flowers those entering; a wanted flower missing from play is put into a
// waiting place, and the available set is walked by ordinal.
TEST_F(ShootingRangeParts, ControllerKeepsTheWantedFlowerInPlay) {
    sr::Scene scene(library);
    scene.setSize(1000, 750);
    auto random = ruv::make<velmoria::framework::VelmoriaRandom>(8);
    std::set<const TextureType*> flowerTypes;
    sr::TargetGenerator::setFlowerSource([] { return 0.0; });  // always the first candidate
    sr::TargetGenerator generator(GameDifficulty::EASY, random, library,
                                  ruv::make<ruv::scene2d::utils::ClickListener>(), nullptr);
    sr::TargetPositionController controller(scene, generator, random, GameDifficulty::EASY, 1000);
    for (int32_t i = 0; i < 3; ++i) {
        sr::Row& row = *scene.getRows()[static_cast<size_t>(i)];
        row.setWave(Wave::getWave(GameDifficulty::EASY, i));
        row.addTargets(generator.generateTargetRow(row));
        EXPECT_EQ(static_cast<int32_t>(row.getTargetCount()), row.getWave().getFlowersOnScreen() + 1);
        EXPECT_EQ(generator.getLastTargetInRow(row)->getStartTime(), 0.0f);
    }
    controller.onUpdate(0);
    for (const TextureType* t : controller.getAvailableTypes()) EXPECT_FALSE(t->isBox());
    // Ordered by ordinal.
    int32_t last = -1;
    for (const TextureType* t : controller.getAvailableTypes()) {
        EXPECT_GT(t->ordinal(), last);
        last = t->ordinal();
    }
    // A flower that no candidate gives (the source always picks FLOWER_1) gets a place.
    sr::TargetGenerator::setFlowerSource([] { return 0.99; });
    controller.setTargetType(&TextureType::FLOWER_21);
    bool inPlay = false;
    for (int frame = 0; frame < 120 && !inPlay; ++frame) {
        controller.onUpdate(1.0f / 60);
        for (const auto& row : scene.getRows())
            for (const auto& t : row->getTargets()) inPlay = inPlay || &t->getTextureType() == &TextureType::FLOWER_21;
    }
    EXPECT_TRUE(inPlay);
    sr::TargetGenerator::setFlowerSource(nullptr);
}

TEST_F(ShootingRangeParts, WatchHandPointsUpAtZeroAndSixty) {
    sr::actors::Watch watch(library);
    for (const int32_t s : {15, 60, 0, 59}) {
        watch.setTime(s);
        for (int i = 0; i < 120; ++i) watch.act(1.0f / 60);
        EXPECT_NEAR(watch.getHand().getRotation(), static_cast<float>(s % 60) * -6.0f, 0.01f) << s;
    }
    EXPECT_FLOAT_EQ(watch.getHand().getX(), 254);
    EXPECT_FLOAT_EQ(watch.getHand().getY(), 166);
    EXPECT_FLOAT_EQ(watch.getHand().getOriginY(), 15);
}

}  // namespace shooting_range_parts_test
