// The attention game on the real screen at every window shape: the scripted child wins
// every difficulty, and the detective runs on the lane where the obstacles stand, on the
// ground's road.
#include "tests/attention/attention_play_support.h"
#include "tests/support/ShapePlay.h"

#include "games/attention/AttentionManifest.h"
#include "games/attention/scene/Foreground.h"

namespace attention_test::test_attention_shapes {

using namespace attention_test::play;

class AttentionShapes : public AttentionPlayThrough {
protected:
    AttentionShapes() : AttentionPlayThrough(test::realScreen()) {}
};

// The scripted child over seeds and window shapes that change from run to run
// (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones): every game reaches its result
// dialog with the evidence collected. The ground's obstacles stood above the detective's
// feet at every shape but 4:3, so that no jump cleared them.
TEST_F(AttentionShapes, AnySeedIsPlayedToTheResultDialog) {
    for (const test::Play& p : test::playsToPlay(test::difficultiesToPlay(DIFFICULTIES), 1)) {  // a long game: one a difficulty
        SCOPED_TRACE(p.name());
        const test::ShapedWindow window(*host, *p.shape);
        test::reseed(p.seed);
        const Outcome o = play(*p.difficulty, true, 60 * 400);
        EXPECT_GT(o.health, 0) << o.log;
        Ref<AttentionGame> game = Ref<AttentionGame>(dynamic_cast<AttentionGame*>(host->screen().get()));
        ASSERT_TRUE(game);
        EXPECT_TRUE(game->getFlow()->isRequiredPickedUp()) << o.log;
        disposeFactory();
        host->dispose();
        host->settle(3);
    }
}

// The ground's walking surface is the bottom lane, above the board, at every ground
// difficulty and window shape: hard lowers its ground by its offset and has a picture of
// its own for it. The detective runs on that lane, where the obstacles stand: he was made
// before the board, so that at every shape but 4:3 his feet were below the obstacles'.
TEST_F(AttentionShapes, TheGroundsSurfaceIsTheBottomLaneAboveTheBoard) {
    for (const test::WindowShape& shape : test::WINDOW_SHAPES) {
        const test::ShapedWindow window(*host, shape);
        for (const GameDifficulty* difficulty : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
            SCOPED_TRACE(std::string(shape.name) + " " + difficulty->name().toUtf8());
            Ref<AttentionGame> game = start(*difficulty);
            auto& scene = dynamic_cast<at::GroundScreen&>(*game->getActualScreen());
            ASSERT_TRUE(scene.getForeground());
            // The strip draws its tiles at the row's height, whatever the picture's.
            const at::ForegroundPiece& tile = *scene.getForeground()->getForegroundPieces()[1];
            const auto& row = game->getDifficultyDefinition();
            const float scale = tile.getHeight() / static_cast<float>(at::manifest::groundPicture(row).height);
            const float surface = scene.getForeground()->getY() + at::manifest::groundSurface(row) * scale;
            const float lane = scene.getUpdatedPosition(at::PositionDefinition::BOTTOM);
            // The backdrop's foot stands min(150, 0.28 x the view's height) above the board,
            // the lane min(40, 0.05 x it): the lane lies 112 (4:3, the phone) to 122 (16:9)
            // below the foot, so the road's painted line meets it within 16 at every shape
            // (on the pavement, which runs some 40 above it and 13 below).
            EXPECT_NEAR(surface, lane, 16.f);
            EXPECT_GT(surface, game->getBoardTop() + 10) << "the road shows above the board";
            EXPECT_NEAR(scene.getDetective()->getY(), lane, 0.5f) << "the detective's feet";
            host->dispose();
            host->settle(3);
        }
    }
}

}  // namespace attention_test::test_attention_shapes
