// The safe game hosted headlessly from its row of the table of games, at every
// difficulty, on the generated sample pack: sequences played through the audio path,
// answers given by real touches on the safe's lights and the done button, the result
// dialog reached with the stars of the score resolver.
#include "tests/safe/SafeGameTestSupport.h"

namespace test_safe_game {

TEST_F(SafeGameTest, TheTableResolvesTheGame) {
    registerOnce();
    const auto* cls = framework::GameDefinition::SAFE.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<SafeGame>());
}

TEST_F(SafeGameTest, FourRightAnswersAtEveryDifficultyGiveThreeStars) {
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        SCOPED_TRACE(d->name().toUtf8());
        playFourRightAnswers(*d);
    }
}

TEST_F(SafeGameTest, TwoWrongAnswersEndAfterTheSecondRound) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    play(*game, {false});
    // The explosion stays, faded, above the safe; options under it stay reachable.
    ruv::scene2d::Actor* boom = nullptr;
    ruv::scene2d::Group& background = *game->getBackgroundGroup();
    for (int32_t i = 0; i < background.getChildren().size; ++i) {
        ruv::scene2d::Actor* child = background.getChild(i);
        if (child->getWidth() == SafeGame::BOOM_WIDTH && child->getHeight() == SafeGame::BOOM_HEIGHT) boom = child;
    }
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->getTouchable(), ruv::scene2d::Touchable::disabled);
    ruv::math::Vector2 centre(boom->getWidth() / 2, boom->getHeight() / 2);
    boom->localToStageCoordinates(centre);
    EXPECT_NE(game->getStage()->hit(centre.x, centre.y, true), boom);
    play2(*game, {false});
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    EXPECT_EQ(game->getLevelFails(), 2);
    EXPECT_EQ(game->getRound(), 2);
    EXPECT_EQ(game->getGameScoreString(SafeGame::SCORE_COUNT, u"x"), u"0");
    EXPECT_EQ(game->getGameResult()->getStarCount(), 0);
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
}

// A press on done slid off its button gives everything back: done answers the next press.
TEST_F(SafeGameTest, APressSlidOffDoneLeavesNothingStuck) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    ruv::math::Vector2 at(game->getDoneButton()->getWidth() / 2, game->getDoneButton()->getHeight() / 2);
    game->getDoneButton()->localToStageCoordinates(at);
    game->getStage()->stageToScreenCoordinates(at);
    game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    host->step();
    EXPECT_FALSE(game->getReplayButton()->isEnabled());
    game->getStage()->touchUp(static_cast<int32_t>(at.x) - 400, static_cast<int32_t>(at.y) - 300, 0, 0);
    host->step();
    EXPECT_EQ(game->getFirstClickedButton(), nullptr);
    EXPECT_TRUE(game->getReplayButton()->isEnabled());
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
    EXPECT_EQ(game->getRound(), 0);
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    EXPECT_EQ(game->getScore(), 1);
}

// A pause and resume inside the verdict's delay, then done again: one verdict.
TEST_F(SafeGameTest, AResumeDuringTheVerdictDoesNotJudgeTwice) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    tap(*game, *game->getDoneButton());
    host->settle(20);
    ASSERT_TRUE(game->isEvaluating());
    game->performScreenPaused();
    game->performScreenResumed();
    host->step();
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    host->settle(200);
    EXPECT_EQ(game->getRound(), 1);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getLevelFails(), 0);
}

// A plug carried by one finger while a second presses it, and while the screen is
// resized: the first finger carries it on into the final socket, and its release gives
// the buttons back.
TEST_F(SafeGameTest, APlugsDragSurvivesASecondFingerAndAResize) {
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "a resize during the drag" : "a second finger during the drag");
        steps->clear();
        Ref<SafeGame> game = start(GameDifficulty::MEDIUM);
        ASSERT_TRUE(game);
        ASSERT_TRUE(waitPlayed(1));
        auto* medium = static_cast<safe::SafeMechanicsMedium*>(game->getSafeGroup());
        safe::CableGroup& group = *medium->getCableGroups()[0];
        ruv::scene2d::Stage& stage = *game->getStage();
        auto screenOf = [&](ruv::math::Vector2 p) {
            stage.stageToScreenCoordinates(p);
            return p;
        };
        auto socketCentre = [&] {
            const ruv::math::Rectangle* r = medium->getFinalSocketDetect();
            ruv::math::Vector2 target(r->x + r->width / 2, r->y + r->height / 2);
            medium->localToStageCoordinates(target);
            return target;
        };
        auto moveTo = [&](ruv::math::Vector2 from, ruv::math::Vector2 to, int32_t pointer) {
            for (int i = 1; i <= 6; ++i) {
                const float t = static_cast<float>(i) / 6;
                stage.touchDragged(static_cast<int32_t>(from.x + (to.x - from.x) * t),
                                   static_cast<int32_t>(from.y + (to.y - from.y) * t), pointer);
                host->step();
            }
        };
        const ruv::math::Vector2 start = screenOf(stageCentre(*group.getConnector()));
        stage.touchDown(static_cast<int32_t>(start.x), static_cast<int32_t>(start.y), 0, 0);
        host->step();
        EXPECT_TRUE(safe::AbstractMechanics::isHolding());
        const ruv::math::Vector2 target = screenOf(socketCentre());
        const ruv::math::Vector2 middle((start.x + target.x) / 2, (start.y + target.y) / 2);
        moveTo(start, middle, 0);
        if (resize) {
            game->resize(900, 560);
            host->step();
        } else {
            const ruv::math::Vector2 second = screenOf(stageCentre(*group.getConnector()));
            stage.touchDown(static_cast<int32_t>(second.x), static_cast<int32_t>(second.y), 1, 0);
            host->step();
        }
        // The socket where it stands now on the screen.
        const ruv::math::Vector2 socket = screenOf(socketCentre());
        moveTo(middle, socket, 0);
        EXPECT_TRUE(group.isInSocket()) << "the first finger carried the plug into the socket";
        stage.touchUp(static_cast<int32_t>(socket.x), static_cast<int32_t>(socket.y), 0, 0);
        host->step();
        EXPECT_FALSE(safe::AbstractMechanics::isHolding());
        EXPECT_TRUE(group.isInSocket());
        EXPECT_TRUE(game->getReplayButton()->isEnabled());
        EXPECT_TRUE(game->getDoneButton()->isEnabled());
        if (!resize) {
            // The second finger's release changes nothing.
            stage.touchUp(static_cast<int32_t>(socket.x), static_cast<int32_t>(socket.y), 1, 0);
            host->step();
            EXPECT_FALSE(safe::AbstractMechanics::isHolding());
            EXPECT_TRUE(game->getDoneButton()->isEnabled());
        }
        // The next game is shown at the host's size again.
        host->dispose();
        host->settle(3);
    }
}

// A drag still held when its game went away; the next game's tapped light enables done.
TEST_F(SafeGameTest, ADragLeftHeldByAnEarlierGameIsForgotten) {
    safe::AbstractMechanics::setHolding(true);
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    EXPECT_FALSE(safe::AbstractMechanics::isHolding());
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, false));
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
}

}  // namespace test_safe_game

namespace test_safe_game {

// The bonus rows as laid out for the first puzzle (two options), then the chosen cable
// cut by the tweezers before the verdict while the other stays whole.
TEST_F(SafeGameTest, BonusRowsStandWhereTheirLooksSayAndOnlyTheChosenCableIsCut) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    auto* mechanics = dynamic_cast<safe::SafeMechanicsBonus*>(game->getSafeGroup());
    ASSERT_NE(mechanics, nullptr);
    const auto& groups = mechanics->getCableGroups();
    ASSERT_EQ(groups.size(), 2u);
    const float W = mechanics->getWidth(), H = mechanics->getHeight();
    const float shares[] = {0.2f, 0.6f};
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = *safe::BonusCableTypeDefinition::values()[i];
        const safe::BonusCableGroup& g = *groups[i];
        ruv::ui::Image& socket = *g.getSocketImage();
        ruv::ui::Image& final = *g.getFinalSocketImage();
        ruv::ui::Image& cable = *g.getCableImage();
        // Without high-definition assets the stored scales double.
        EXPECT_FLOAT_EQ(socket.getWidth(), 300 * row.getSocketPercentReduction());
        EXPECT_FLOAT_EQ(row.getSocketPercentReduction(), 2 * (i == 0 ? 0.26f : 0.267f));
        EXPECT_FLOAT_EQ(final.getWidth(), 300 * row.getFinalSocketPercentReduction());
        EXPECT_FLOAT_EQ(socket.getX() + socket.getWidth(), W) << "flush with the right edge";
        EXPECT_FLOAT_EQ(socket.getY(), H * shares[i]);
        EXPECT_FLOAT_EQ(final.getX(), 0);
        EXPECT_FLOAT_EQ(g.getLightImage()->getWidth(), socket.getWidth() * row.getLightSize());
        EXPECT_FLOAT_EQ(g.getLightImage()->getX(), socket.getX() + socket.getWidth() * row.getLightX());
        EXPECT_FLOAT_EQ(cable.getX(), final.getWidth() * row.getStartPosX());
        EXPECT_FLOAT_EQ(cable.getX() + cable.getWidth(), socket.getX() + socket.getWidth() * row.getEndPosX());
        EXPECT_FLOAT_EQ(cable.getHeight(), socket.getHeight());
    }

    safe::SafeLightImage* chosen = lightFor(*game, false);
    ASSERT_NE(chosen, nullptr);
    tap(*game, *chosen);
    ASSERT_TRUE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    safe::BonusCableGroup* cut = nullptr;
    safe::BonusCableGroup* whole = nullptr;
    for (const auto& g : groups) (g->getLightImage() == chosen ? cut : whole) = g.get();
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(cut->getTweezers(), nullptr) << "the tweezers come at once";
    const float cableEnd = cut->getCableImage()->getX() + cut->getCableImage()->getWidth();
    // Set at the cable's right end; the slide has begun within the press's frame.
    EXPECT_LE(cut->getTweezers()->getX(), cableEnd);
    EXPECT_GT(cut->getTweezers()->getX(), cableEnd - 0.1f * cut->getCableCutX());
    const float boundsBefore = cut->getCableImage()->getWidth();
    ASSERT_TRUE(host->stepUntil([&] { return cut->isCut(); }, 600));
    EXPECT_EQ(game->getRound(), 0) << "the cut comes before the verdict";
    EXPECT_FLOAT_EQ(cut->getTweezers()->getX(), cableEnd - cut->getCableCutX());
    EXPECT_FLOAT_EQ(cut->getCableImage()->getWidth(), boundsBefore);
    EXPECT_FALSE(whole->isCut());
    EXPECT_EQ(whole->getTweezers(), nullptr);
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1 || game->isGameFinished(); }, 900));
    EXPECT_EQ(game->getLevelFails(), 1);
}

}  // namespace test_safe_game
