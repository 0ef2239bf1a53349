// The dark house on the real screen at every window shape, solved by the planned cards.
#include "tests/in_the_darkness/dark_house_play_support.h"

namespace test_dark_house_seeds {

using namespace test_dark_house_play;

class DarkHouseSeeds : public DarkHousePlay {
protected:
    DarkHouseSeeds() : DarkHousePlay(test::realScreen()) {}
};

// The planned cards laid over seeds and window shapes that change from run to run
// (VELMORIA_SEEDS and VELMORIA_SHAPES replay given ones): every house solved without an
// error to the result dialog, each card taken on a free point of its picture.
TEST_F(DarkHouseSeeds, AnySeedIsSolvedToTheResultDialog) {
    const auto plays = test::playsToPlay(test::difficultiesToPlay({&GameDifficulty::TUTORIAL, &GameDifficulty::EASY,
                                                                   &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                                                   &GameDifficulty::BONUS}));
    for (const test::Play& p : plays) {
            SCOPED_TRACE(p.name());
            const test::ShapedWindow window(*host, *p.shape);
            const GameDifficulty* d = p.difficulty;
            test::reseed(p.seed);
            steps->stop();
            steps = test::ScenarioRecorder::start();
            auto game = start(*d);
            const std::vector<const Type*> cards = plan(*game);
            ASSERT_FALSE(cards.empty());
            playToResult(*game, cards, d == &GameDifficulty::TUTORIAL ? 0 : 3);
            ASSERT_FALSE(HasFatalFailure());
            host->dispose();
            host->settle(3);
        }
}

}  // namespace test_dark_house_seeds
