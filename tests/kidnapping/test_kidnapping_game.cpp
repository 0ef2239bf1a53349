// The kidnapping game played headlessly on the generated pack: the rule, real taps on
// the arrows through the stage, the stored counters and the result dialog.
#include "tests/support/OffscreenFrame.h"
#include "app/framework/game/GameServices.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "engine/g2d/Animation.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/Stage.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"
#include "games/kidnapping/KidnappingGame.h"
#include "games/kidnapping/KidnappingModule.h"
#include "games/kidnapping/actions/MapActions.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "tests/support/LongFrames.h"
#include "games/kidnapping/map/KidnappingMap.h"
#include "games/kidnapping/model/GameState.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/ShapePlay.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ErrorLineTap.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "tests/kidnapping/KidnappingModel.h"
#include "tests/kidnapping/TestMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <glob.h>
#include <mutex>
#include <thread>

namespace test_kidnapping_game {

using namespace velmoria;
using velmoria::model::definitions::GameDifficulty;
using games::kidnapping::Arrow;
using games::kidnapping::KidnappingGame;
using games::kidnapping::KidnappingMap;
using games::kidnapping::KidnappingTile;
using games::kidnapping::registerKidnappingClasses;
namespace actions = games::kidnapping::actions;
using ruv::make;
using ruv::Ref;
using ruv::String;
using velmoria::games::kidnapping::model::GameState;

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerKidnappingClasses();
        framework::registerGameDefinitionClasses();
    });
}

constexpr int32_t BUDGET = 20000;

const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                              &GameDifficulty::BONUS};

// While a test only waits on the game's time, the clock steps four ordinary frames at
// once: a round's seconds of sound take a quarter of the frames.
using test::LongFrames;

class KidnappingPlay : public test::GamePackTest {
protected:
    KidnappingPlay()
        : GamePackTest(2024, {.soundsOnFakeClock = true, .drawEveryInWaits = test::WAIT_DRAWS_EVERY,
                              .device = test::realScreen()}) {}
    void SetUp() override {
        registerOnce();
        GamePackTest::SetUp();
    }

    Ref<KidnappingGame> start(const GameDifficulty& difficulty,
                              const framework::AbstractVelmoriaScreen::State& state = {}) {
        velmoria::model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), velmoria::model::definitions::GameDefinition::KIDNAPPING.number(), difficulty.getDifficultyNumber());
        auto game = make<KidnappingGame>();
        if (!state.empty()) game->setInitialState(state);
        showGame(game);
        return game;
    }

    size_t count(const char16_t* step) {
        const auto all = steps->steps();
        return static_cast<size_t>(std::count(all.begin(), all.end(), String(step)));
    }
    bool waitCount(const char16_t* step, size_t n, int32_t budget = BUDGET) {
        LongFrames longFrames(host->harness());
        return host->stepUntil([&] { return count(step) >= n; }, budget);
    }
    // Until the last answer has played out and the game has finished.
    bool waitFinished(const KidnappingGame& game) {
        LongFrames longFrames(host->harness());
        return host->stepUntil([&] { return game.isGameFinished(); }, 600);
    }

    // A child's tap on a free point of the actor, through the game's own input; a
    // failure when nothing of it can be touched (covered, or off the screen).
    void tap(KidnappingGame& game, ruv::scene2d::Actor& actor) { test::GameFingers(game).tapOn(actor, "the control"); }
    // A tap where the actor stands, whether or not it takes touches now.
    void tapWhereItStands(KidnappingGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 middle(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(middle);
        test::GameFingers(game).tap(middle);
    }

    void closeRule(KidnappingGame& game) {
        ASSERT_TRUE(steps->waitFor(host->harness(), u"rule showed", 600));
        ASSERT_TRUE(game.getRuleButton()->isVisible());
        tap(game, *game.getRuleButton());
    }

    // Waits for the round's arrows and taps the one given by the answer.
    void answer(KidnappingGame& game, size_t round, bool right) {
        ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, round)) << "round " << round;
        ASSERT_TRUE(game.isWaitingForAnswer());
        Arrow* target = game.getRightArrow();
        if (!right)
            for (Arrow* a : game.getArrows())
                if (a != game.getRightArrow() && !a->isDisabled()) target = a;
        ASSERT_NE(target, nullptr);
        tap(game, *target);
    }

    // Listens to the round's example and to the sound at each blinking arrow, and taps the
    // arrow whose sound is the example's recording (the test's own ear, KidnappingModel.h);
    // the game must take it as the right one.
    void answerByEar(KidnappingGame& game, size_t round) {
        auto state = game.getGameState();
        const auto step = static_cast<size_t>(state->getStep());
        ASSERT_LT(step, state->getSounds().size());
        games::kidnapping::testing::RoundEar ear(state->getSounds()[step]);
        {
            LongFrames longFrames(host->harness());
            ASSERT_TRUE(host->stepUntil(
                [&] {
                    ear.listen(game);
                    return count(KidnappingGame::EVENT_SOUNDS_PLAYED) >= round;
                },
                BUDGET))
                << "round " << round;
        }
        ASSERT_TRUE(game.isWaitingForAnswer());
        Arrow* chosen = ear.choose();
        ASSERT_NE(chosen, nullptr) << "no one street sounds like the example: " << ear.describe();
        EXPECT_EQ(chosen, game.getRightArrow()) << "the ear and the game differ: " << ear.describe();
        tap(game, *chosen);
    }

    // Six right answers from the rule to the result dialog: three stars, a flag on every
    // stop, no arrow left to tap.
    void playSixRightAnswers(const GameDifficulty& difficulty) {
        steps->clear();
        auto game = start(difficulty);
        closeRule(*game);
        ASSERT_FALSE(HasFatalFailure());
        for (size_t round = 1; round <= 6; ++round) {
            answerByEar(*game, round);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(waitFinished(*game));
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(score("GAME_ROUNDS_CORRECT"), "6\n");
        EXPECT_EQ(score("GAME_MISSES"), "0\n");
        EXPECT_EQ(score("GAME_STEP"), "5\n");
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        EXPECT_EQ(game->getTextKeyForGameResult(result), String(u"game_kidnapping_result_3"));
        // The trail: a flag on every stop and a road on every edge travelled.
        auto state = game->getGameState();
        for (const auto& p : state->getPath()) EXPECT_TRUE(game->getMap()->getTile(p)->getFlag()) << p.toString().toUtf8();
        // No arrow stays tappable under the result dialog.
        for (Arrow* a : game->getArrows()) EXPECT_TRUE(a->isDisabled());
    }

    // The game goes, and with it the scores it wrote.
    void leaveGame() {
        host->dispose();
        host->settle(3);
        velmoria::test::sqliteCli(host->databaseFile(), "DELETE FROM game_score;");
    }

    std::string score(const char* key) {
        return velmoria::test::sqliteCli(host->databaseFile(),
                                         std::string("SELECT value FROM game_score WHERE key = '") + key + "';");
    }
    bool waitForResult() {
        LongFrames longFrames(host->harness());
        return steps->waitFor(host->harness(), framework::GameResultServices::EVENT_VICTORY_DIALOG_READY, 3000);
    }
};

TEST_F(KidnappingPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::KIDNAPPING.getScreenClass(), nullptr);
}

TEST_F(KidnappingPlay, SixRightAnswersGiveThreeStarsAtEveryDifficulty) {
    for (const auto* difficulty : DIFFICULTIES) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        playSixRightAnswers(*difficulty);
        ASSERT_FALSE(HasFatalFailure());
        leaveGame();
    }
}

// The same over seeds that change from run to run (VELMORIA_SEEDS replays given ones).
TEST_F(KidnappingPlay, AnySeedIsPlayedToTheResultDialog) {
    for (const test::Play& play : test::playsToPlay(test::difficultiesToPlay(DIFFICULTIES))) {
        SCOPED_TRACE(play.name());
        const test::ShapedWindow window(*host, *play.shape);
        test::reseed(play.seed);
        playSixRightAnswers(*play.difficulty);
        ASSERT_FALSE(HasFatalFailure());
        leaveGame();
    }
}

// A listener that holds up the bus's delivery of "example played", as a loaded machine
// does: what the recorder hears of it comes late, while the frames go on.
class LateExampleNotice : public ruv::Object {
public:
    static ruv::Ref<LateExampleNotice> start() {
        static std::once_flag once;
        std::call_once(once, [] {
            ruv::utils::reflect::define<LateExampleNotice>(u"test.LateExampleNotice")
                .method(u"onStep", &LateExampleNotice::onStep, ruv::utils::reflect::Modifier::Public,
                        {shell::bus::handler()->withPriority(100)});
        });
        auto late = make<LateExampleNotice>();
        shell::bus::ApplicationBus::getInstance().subscribe(late);
        return late;
    }
    void stop() { shell::bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<ruv::Object>(this)); }
    void onStep(Ref<framework::AbstractVelmoriaScreen::ScenarioStepEvent> event) {
        if (event->getStep() == String(KidnappingGame::EVENT_EXAMPLE_PLAYED))
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
};

// The ear takes what plays under the ear overlay as the example. It once took only what
// played while no arrow faded, and at the sixth crossing of EASY seed 17 heard no example;
// then what played before the recorder had "example played", and at the fifth crossing of
// BONUS seed 69 (the first of HARD seed 87), on a loaded machine, heard the first street's
// sound as the example.
struct EarCase {
    const GameDifficulty* difficulty;
    int64_t seed;
    bool lateBus;
};

TEST_F(KidnappingPlay, TheEarHearsEveryExample) {
    const EarCase cases[] = {
        {&GameDifficulty::EASY, 17, false},
        {&GameDifficulty::EASY, 17, true},
        {&GameDifficulty::HARD, 87, true},
        {&GameDifficulty::BONUS, 69, true},
    };
    for (const EarCase& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8() + " seed " + std::to_string(c.seed) +
                     (c.lateBus ? ", the bus late" : ""));
        ruv::Ref<LateExampleNotice> late;
        if (c.lateBus) late = LateExampleNotice::start();
        test::reseed(c.seed);
        playSixRightAnswers(*c.difficulty);
        if (late) late->stop();
        ASSERT_FALSE(HasFatalFailure());
        leaveGame();
    }
}

// Rounds scripted as answers: 'w' a wrong tap, 'r' the right one, 'p' the replay.
struct Script {
    const char* name;
    const char* moves;
    bool finished;
    const char* correct;
    const char* misses;
    const char* replays;
    int32_t hearts;  // broken
};

TEST_F(KidnappingPlay, RoundsWithMistakesAndReplays) {
    const Script scripts[] = {
        {"wrong then right", "wr", false, "0\n", "1\n", "0\n", 1},
        {"two wrong taps in one round cost one heart", "wwr", false, "0\n", "2\n", "0\n", 1},
        {"wrong taps in two rounds end the game", "wrw", true, "0\n", "2\n", "0\n", 2},
        {"two replays, then right", "ppr", false, "1\n", "0\n", "2\n", 0},
        {"a replay after a wrong tap makes the round count", "wpr", false, "1\n", "1\n", "1\n", 1},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        steps->clear();
        auto game = start(GameDifficulty::EASY);
        closeRule(*game);
        ASSERT_FALSE(HasFatalFailure());
        size_t soundsPlayed = 1;
        for (const char* m = s.moves; *m; ++m) {
            ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, soundsPlayed));
            if (*m == 'p') {
                tap(*game, *game->getMap()->getReplayButton());
                EXPECT_FALSE(game->isWaitingForAnswer());
                ++soundsPlayed;
                continue;
            }
            answer(*game, soundsPlayed, *m == 'r');
            ASSERT_FALSE(HasFatalFailure());
            if (*m == 'r') ++soundsPlayed;
        }
        if (s.finished) {
            ASSERT_TRUE(waitFinished(*game));
            ASSERT_TRUE(waitForResult());
            for (Arrow* a : game->getArrows()) EXPECT_TRUE(a->isDisabled());
        } else {
            // The next round begins.
            ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, soundsPlayed));
            EXPECT_FALSE(game->isGameFinished());
        }
        host->settle(2);
        EXPECT_EQ(score("GAME_ROUNDS_CORRECT"), s.correct);
        EXPECT_EQ(score("GAME_MISSES"), s.misses);
        EXPECT_EQ(score("GAME_REPLAYS"), s.replays);
        EXPECT_EQ(game->getMistakesCount(), s.hearts);
        host->dispose();
        host->settle(3);
        velmoria::test::sqliteCli(host->databaseFile(), "DELETE FROM game_score;");
    }
}

TEST_F(KidnappingPlay, TheReplayCornerTakesNoTapWhileTheSoundsRun) {
    auto game = start(GameDifficulty::EASY);
    closeRule(*game);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1));
    auto& replay = *game->getMap()->getReplayButton();
    tap(*game, replay);
    // Mid fade-out and during the example: further taps change nothing.
    for (int i = 0; i < 40; ++i) {
        tapWhereItStands(*game, replay);
        host->step();
    }
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 2));
    EXPECT_EQ(count(KidnappingGame::EVENT_EXAMPLE_PLAYED), 2u);
    host->settle(2);
    EXPECT_EQ(score("GAME_REPLAYS"), "1\n");
    answer(*game, 2, true);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 3));
}

TEST_F(KidnappingPlay, TheRuleButtonStartsOneChainOfRounds) {
    auto game = start(GameDifficulty::MEDIUM);
    closeRule(*game);
    tap(*game, *game->getRuleButton());
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1));
    host->settle(200);
    EXPECT_EQ(count(KidnappingGame::EVENT_START_ROUND), 1u);
}

TEST_F(KidnappingPlay, BackBeforeTheSpokenRuleOpensNoMusicAfterwards) {
    auto game = start(GameDifficulty::EASY);
    const size_t musicBefore = game->getOpenMusicCount();
    host->dispose();
    // Past the rule's delay on the fake clock.
    host->settle(180);
    EXPECT_FALSE(steps->has(KidnappingGame::EVENT_RULE_SHOWED));
    EXPECT_EQ(game->getOpenMusicCount(), musicBefore);
}

// Ended while a round's direction sounds are open, and left from the result dialog: at
// once, or after playing again (the new game loads over the old one in the same screen).
// Every sound the game opened goes with it; none is reported left open.
TEST_F(KidnappingPlay, TheDirectionSoundsGoWhenTheGameIsLeftFromItsResult) {
    struct Way {
        const char* name;
        int32_t replays;
        bool newRoundSounds;  // the game played again reaches its own direction sounds
    };
    const Way ways[] = {
        {"left at once", 0, false},
        {"played again, left before its first sounds", 1, false},
        {"played again to its sounds, then left", 1, true},
        {"played again twice", 2, true},
    };
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto tap = make<test::ErrorLineTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
        app.setApplicationLogger(tap);
        steps->clear();
        auto game = start(GameDifficulty::EASY);
        closeRule(*game);
        ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1));
        ASSERT_GT(game->getOpenMusicCount(), 0u) << "the round's sounds are open";
        for (int32_t replay = 0; replay <= way.replays; ++replay) {
            const int64_t record = game->getGame()->getId();
            game->forceGameEnd(model::definitions::GameResultDefinition::THREE_STAR);
            ASSERT_TRUE(waitForResult());
            if (replay == way.replays) break;
            steps->clear();
            services->replay(*game);
            ASSERT_TRUE(host->stepUntil([&] { return game->getGame() && game->getGame()->getId() != record &&
                                                     &game->getGamePhase() == &framework::AbstractVelmoriaGame::GamePhase::STARTED; }, 900));
            // The rule was read once: the game played again goes straight to its rounds.
            if (way.newRoundSounds) {
                ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1));
            }
        }
        leaveGame();
        app.setApplicationLogger(tap->next);
        for (const std::string& line : tap->taken()) EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
        EXPECT_EQ(game->getOpenMusicCount(), 0u);
    }
}

TEST_F(KidnappingPlay, AResumedGameKeepsItsCountersAndItsLostRound) {
    auto first = start(GameDifficulty::EASY);
    const int64_t id = first->getGame()->getId();
    // Four stops decided, one round lost, two replays: as a game left mid-way.
    {
        auto state = first->getGameState();
        state->setStep(4);
        state->addMiss();
        state->addReplay();
        state->addReplay();
        for (int i = 0; i < 3; ++i) state->addedCorrectRound();
        ASSERT_TRUE(first->waitForActualGameScore());
    }
    host->dispose();
    host->settle(3);
    steps->clear();
    auto game = start(GameDifficulty::EASY, {{String(u"game_id"), ruv::num::toString(id)}});
    EXPECT_EQ(game->getGame()->getId(), id);
    EXPECT_EQ(game->getGameState()->getStep(), 4);
    EXPECT_EQ(game->getMistakesCount(), 1);
    closeRule(*game);
    answer(*game, 1, true);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 2));
    // A wrong tap now is the second lost round.
    answer(*game, 2, false);
    ASSERT_TRUE(waitFinished(*game));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(score("GAME_ROUNDS_CORRECT"), "4\n");
    EXPECT_EQ(score("GAME_MISSES"), "2\n");
    EXPECT_EQ(score("GAME_REPLAYS"), "2\n");
    EXPECT_EQ(game->getGameResult()->getStarCount(), 1);
}

TEST_F(KidnappingPlay, AStoredStepOffThePathStartsAtTheFirstStop) {
    auto first = start(GameDifficulty::HARD);
    const int64_t id = first->getGame()->getId();
    first->setGameScore(String(GameState::GAME_STEP), String(u"9"));
    ASSERT_TRUE(first->waitForActualGameScore());
    host->dispose();
    host->settle(3);
    auto game = start(GameDifficulty::HARD, {{String(u"game_id"), ruv::num::toString(id)}});
    EXPECT_EQ(game->getGameState()->getStep(), 0);
    EXPECT_EQ(test::takeErrorLines(),
              std::vector<std::string>{"[error] cz.pelnor.velmoria.game.games.kidnapping.model.GameState: Stored step out of the path: 9"});
    closeRule(*game);
    answer(*game, 1, true);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 2));
    EXPECT_EQ(game->getGameState()->getStep(), 1);
}

// ---- the map of a loaded game ------------------------------------------------------------

TEST_F(KidnappingPlay, TilesArrowsFlagsAndRoadsOnTheMap) {
    auto game = start(GameDifficulty::EASY);
    KidnappingMap& map = *game->getMap();
    struct Place {
        int32_t x, y;
        float px, py;
    };
    for (const Place& p : {Place{0, 0, 0, 39}, Place{1, 0, 198, 138}, Place{0, 1, 0, -159}, Place{16, 11, 3168, -2139}}) {
        KidnappingTile* tile = map.getTile(ui::Position(p.x, p.y));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getX(), p.px) << p.x << ":" << p.y;
        EXPECT_EQ(tile->getY(), p.py) << p.x << ":" << p.y;
    }
    EXPECT_EQ(map.getTile(ui::Position(17, 0)), nullptr);
    EXPECT_EQ(map.getTiles()->getChildren().size, 17 * 12);

    using games::kidnapping::model::Direction;
    const ui::Position at(8, 6);
    Arrow* ne = map.getDirectionArrow(at, &Direction::NE);
    EXPECT_EQ(map.getDirectionArrow(at, &Direction::NE), ne);
    Arrow* se = map.getDirectionArrow(at, &Direction::SE);
    Arrow* nwOfNeighbour = map.getDirectionArrow(at.getSouthEast(), &Direction::NW);
    EXPECT_NE(se, nwOfNeighbour);
    EXPECT_EQ(map.getTile(at.getSouthEast())->getNorthWestIn().get(), se);
    EXPECT_EQ(map.getTile(at.getSouthEast())->getNorthWestOut().get(), nwOfNeighbour);
    EXPECT_EQ(map.getDirectionArrow(at, nullptr), nullptr);
    EXPECT_EQ(ne->getWidth(), 75);
    EXPECT_FALSE(ne->isVisible());
    // Any hit inside the arrow reports the arrow.
    ne->setVisible(true);
    EXPECT_EQ(ne->hit(2, 2, true), ne);
    EXPECT_EQ(ne->hit(80, 2, true), nullptr);
    ne->setDisabled(true);
    EXPECT_EQ(ne->getNormal()->getColor(), Arrow::COLOR_DISABLED);

    // A road over a south-east edge lives on the neighbour as its north-west road, made once.
    const ui::Position p(5, 5);
    for (int i = 0; i < 2; ++i) {
        map.addAction(actions::ShowRoadAction::fadeIn(p, Direction::SE));
        host->settle(40);
    }
    KidnappingTile* south = map.getTile(p.getSouthEast());
    ASSERT_TRUE(south->getPathNorthWest());
    EXPECT_TRUE(south->getPathNorthWest()->isVisible());
    EXPECT_EQ(south->getPathNorthWest()->getX(), KidnappingTile::PATH_NORTH_WEST_X);
    int roads = 0;
    for (int32_t i = 0; i < south->getChildren().size; ++i)
        roads += south->getChildren().get(i).get() == south->getPathNorthWest().get();
    EXPECT_EQ(roads, 1);
    EXPECT_FALSE(map.getTile(p)->getPathNorthWest());

    // The glide to a tile only runs on a tile map.
    auto plain = make<ruv::scene2d::Actor>();
    EXPECT_THROW(plain->addAction(actions::CenterTileAction::getInstance(south)), ruv::ArgumentError);
    map.addAction(actions::CenterTileAction::getInstance(south));
    host->settle(2);
    EXPECT_NEAR(map.getTiles()->getX() + south->getCenterX(), map.getWidth() / 2, 0.01f);
    EXPECT_NEAR(map.getTiles()->getY() + south->getCenterY(), map.getHeight() / 2, 0.01f);
}

TEST_F(KidnappingPlay, ResizingKeepsTheOverlaysInPlace) {
    auto game = start(GameDifficulty::EASY);
    KidnappingMap& map = *game->getMap();
    for (float w : {1024.0f, 700.0f}) {
        map.setSize(w, 600);
        auto& replay = *map.getReplayButton();
        EXPECT_EQ(replay.getX(), w - replay.getWidth() - 50);
        EXPECT_EQ(replay.getY(), 20);
        auto& mark = *map.getCorrect();
        EXPECT_NEAR(mark.getWidth(), w * 0.25f, 0.01f);
        EXPECT_NEAR(mark.getX() + mark.getWidth() / 2, w / 2, 0.01f);
        EXPECT_NEAR(mark.getY() + mark.getHeight() / 2, 300, 0.01f);
        EXPECT_EQ(map.getOverlay()->getWidth(), w);
    }
}

TEST_F(KidnappingPlay, TheExamplePlaysUnderTheEarOverlay) {
    auto game = start(GameDifficulty::EASY);
    KidnappingMap& map = *game->getMap();
    auto music = make<games::kidnapping::testing::TestMusic>(1.0f);
    map.addAction(make<actions::PlayExample>(music));
    ruv::scene2d::Actor& overlay = *map.getOverlay();
    float time = 0;
    auto run = [&](float until) {
        for (; time < until - 1e-4f; time += 0.05f) {
            map.act(0.05f);
            music->advance(0.05f);
        }
    };
    run(0.25f);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_NEAR(overlay.getColor().a, 0.5f, 0.06f);
    run(0.95f);
    EXPECT_EQ(music->plays, 0);
    run(1.1f);
    EXPECT_EQ(music->plays, 1);
    // The sound lasts a second; half a second later the overlay fades out.
    run(2.5f);
    EXPECT_NEAR(overlay.getColor().a, 1.0f, 1e-4f);
    run(2.85f);
    EXPECT_NEAR(overlay.getColor().a, 0.45f, 0.15f);
    run(3.15f);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_GT(map.getActions().size, 0);
    run(3.7f);
    EXPECT_EQ(map.getActions().size, 0);
}

TEST_F(KidnappingPlay, AMissingDirectionSoundDoesNotStopTheRound) {
    auto game = start(GameDifficulty::EASY);
    const auto& pack = game->getGameState()->getSounds()[0];
    // The example (at easy also the right direction's sound) is gone from the pack.
    const std::string file = ruv::String(pack.getExampleName()).replace(u'/', u'.').toUtf8();
    std::filesystem::path found;
    const std::string root =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().filename().string() == "common.mfx." + file + ".mp3") found = e.path();
    ASSERT_FALSE(found.empty());
    const std::filesystem::path away = found.string() + ".away";
    std::filesystem::rename(found, away);
    closeRule(*game);
    const bool played = waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1);
    std::filesystem::rename(away, found);
    ASSERT_TRUE(played);
    answer(*game, 1, true);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 2));
    // The example and, at easy, the right direction: each missing sound said once.
    const std::vector<std::string> missing = {"[error] IOSMusic: Unable to initialize music " + found.string(),
                                              "[error] PlayMusicAction: The music could not start; the action ends."};
    std::vector<std::string> expected = missing;
    expected.insert(expected.end(), missing.begin(), missing.end());
    EXPECT_EQ(test::takeErrorLines(), expected);
}

// ---- the preloader ------------------------------------------------------------------------

// Hands out one picture for every name and the key as the text, and notes each request.
class FakePreloaderAssets : public framework::PreloaderAssetsManager {
public:
    explicit FakePreloaderAssets(Ref<ruv::g2d::TextureRegion> region) : region(std::move(region)) {}
    Ref<ruv::g2d::TextureRegion> getTextureRegion(const String& name) override {
        asked.push_back(u"region " + name);
        return region;
    }
    Ref<RegionAnimation> getAnimation(const String& name, int frameCount, float frameDuration) override {
        asked.push_back(u"animation " + name + u" " + ruv::num::toString(frameCount) + u" " +
                        ruv::num::toString(static_cast<int32_t>(frameDuration * 10)));
        ruv::utils::Array<Ref<ruv::g2d::TextureRegion>> frames;
        for (int i = 0; i < frameCount; ++i) frames.add(region);
        auto animation = make<RegionAnimation>(frameDuration, frames);
        animations.push_back(animation);
        return animation;
    }
    String getText(const String& key) override {
        asked.push_back(u"text " + key);
        return u"<" + key + u">";
    }
    Ref<ruv::g2d::TextureRegion> region;
    std::vector<String> asked;
    std::vector<Ref<RegionAnimation>> animations;
};

TEST_F(KidnappingPlay, ThePreloaderShowsThreeRowsOfPictureAndText) {
    auto game = start(GameDifficulty::EASY);
    auto assets = make<FakePreloaderAssets>(game->getGfxLibrary().getTextureRegion(games::kidnapping::TextureTypes::EAR));
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(800, 600, assets, components);
    const std::vector<String> expected = {
        u"animation preloader_anim1 5 7", u"text game_kidnapping_preloader1", u"text game_kidnapping_preloader2",
        u"animation preloader_anim2 6 7", u"region preloader_info", u"text game_kidnapping_preloader3"};
    EXPECT_EQ(assets->asked, expected);
    ASSERT_EQ(components.size, 5);
    for (int32_t i = 0; i < 5; ++i) {
        const ruv::Object* c = components.get(i).get();
        if (i % 2 == 0)
            EXPECT_NE(dynamic_cast<const ui::TwoColumnContentDialogComponent*>(c), nullptr) << i;
        else
            EXPECT_NE(dynamic_cast<const ui::FixedSpaceContentDialogComponent*>(c), nullptr) << i;
    }
    for (const auto& animation : assets->animations)
        EXPECT_EQ(animation->getPlayMode(), ruv::g2d::AnimationPlayMode::LOOP);
    // Something else than the preloader's manager: nothing is added.
    ruv::utils::Array<Ref<ruv::Object>> none;
    game->preparePreloaderContent(800, 600, make<ruv::Object>(), none);
    EXPECT_EQ(none.size, 0);
}

}  // namespace test_kidnapping_game

#include "engine/g2d/SpriteBatch.h"

namespace test_kidnapping_game {

// The map's tiles drawn into a big frame that spans the stage (the tiles draw in stage
// coordinates, through every parent's transform): RGBA, bottom row first.
std::vector<uint8_t> drawTiles(ruv::backend::HeadlessHarness& harness, KidnappingMap& map, int32_t w, int32_t h) {
    // The groups keep the transforms of their last drawing: the stage drawn once brings them up to date.
    map.getStage()->draw();
    velmoria::test::OffscreenFrame frame(w, h, 1);
    EXPECT_TRUE(frame.complete());
    auto batch = make<ruv::g2d::SpriteBatch>();
    batch->getProjectionMatrix().setToOrtho2D(0, 0, map.getStage()->getWidth(), map.getStage()->getHeight());
    batch->begin();
    map.getTiles()->draw(*batch, 1);
    batch->end();
    batch->dispose();
    return frame.read(harness);
}

// A frame of drawTiles read at a point of the tile group.
std::array<int, 3> sampleAt(const std::vector<uint8_t>& rgba, int32_t w, int32_t h, KidnappingMap& map, ruv::math::Vector2 p) {
    map.getTiles()->localToStageCoordinates(p);
    const auto x = static_cast<int32_t>(p.x / map.getStage()->getWidth() * static_cast<float>(w));
    const auto y = static_cast<int32_t>(p.y / map.getStage()->getHeight() * static_cast<float>(h));
    EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << x << "," << y;
    const uint8_t* q = &rgba[(static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 4];
    return std::array<int, 3>{q[0], q[1], q[2]};
}

// The map drawn and read back: each tile's block (its roof or its trees' crowns) where its
// placement puts it, and the street along its lower edges (where the trail runs) asphalt on
// both sides of the edge, its own and its southern neighbour's.
TEST_F(KidnappingPlay, TilesAreDrawnInPlaceWithTheStreetsAround) {
    auto game = start(GameDifficulty::EASY);
    host->settle(2);
    game->getRuleMessage()->clearActions();
    game->getRuleMessage()->setVisible(false);
    KidnappingMap& map = *game->getMap();
    map.clearActions();
    map.setVisible(true);
    map.getColor().a = 1;
    map.addAction(actions::CenterTileAction::getInstance(map.getTile(ui::Position(8, 6))));
    map.act(0);
    const int32_t w = 1024, h = 768;
    const auto rgba = drawTiles(host->harness(), map, w, h);
    auto colour = [](uint32_t rgba) {
        return std::array<int, 3>{static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                                  static_cast<int>((rgba >> 8) & 0xff)};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 6) return false;
        return true;
    };
    auto asphalt = [](std::array<int, 3> c) {
        return std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 12 && c[0] > 90 && c[0] < 160;
    };
    // Every one of these lies inside the stage around the centred tile.
    for (const ui::Position& p : {ui::Position(8, 6), ui::Position(7, 6), ui::Position(9, 6), ui::Position(8, 7),
                                  ui::Position(7, 7), ui::Position(9, 7)}) {
        SCOPED_TRACE(p.toString().toUtf8());
        KidnappingTile& tile = *map.getTile(p);
        const float x = tile.getX(), y = tile.getY();
        const auto block = colour(games::kidnapping::tileBlockColour(tile.getTileType()));
        const auto inPlace = sampleAt(rgba, w, h, map, {x + 199, y + 168});
        EXPECT_TRUE(near(inPlace, block)) << inPlace[0] << "," << inPlace[1] << "," << inPlace[2] << " want "
                                          << block[0] << "," << block[1] << "," << block[2];
        // The middles of the lower edges, from the stop (198, 30) half-way to the neighbours'.
        for (float side : {-1.0f, 1.0f})
            for (float off : {-6.0f, 6.0f}) {
                const auto c = sampleAt(rgba, w, h, map, {x + 198 + side * 99, y + 30 + 49.5f + off});
                EXPECT_TRUE(asphalt(c)) << side << " " << off << ": " << c[0] << "," << c[1] << "," << c[2];
            }
    }
}

// The trail drawn on the map, read back: along every street travelled, between the stops
// (the bottom corners of their tiles' diamonds), a band in the route's red just above the
// street's middle line, where no later tile covers it; the streets offered but not taken
// stay grey asphalt, and every stop reached has its flag's pole on it.
void expectTrailDrawn(KidnappingGame& game, ruv::backend::HeadlessHarness& harness) {
    KidnappingMap& map = *game.getMap();
    const int32_t w = 1024, h = 768;
    const auto rgba = drawTiles(harness, map, w, h);
    auto at = [&](ruv::math::Vector2 p) { return sampleAt(rgba, w, h, map, p); };
    auto stop = [&](const ui::Position& p) {
        KidnappingTile& tile = *map.getTile(p);
        return ruv::math::Vector2(tile.getX() + 198, tile.getY() + 30);
    };
    auto red = [](std::array<int, 3> c) { return c[0] > 180 && c[1] < 110 && c[2] < 110; };
    auto grey = [](std::array<int, 3> c) {
        return std::abs(c[0] - c[1]) < 16 && std::abs(c[1] - c[2]) < 16 && c[0] > 90 && c[0] < 160;
    };
    const auto& path = game.getGameState()->getPath();
    const size_t reached = static_cast<size_t>(game.getGameState()->getStep());
    ASSERT_GE(reached, 3u);
    auto onStreet = [&](ruv::math::Vector2 a, ruv::math::Vector2 b, float t) {
        return at(ruv::math::Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 6));
    };
    for (size_t i = 0; i < reached; ++i) {
        SCOPED_TRACE(path[i].toString().toUtf8() + " to " + path[i + 1].toString().toUtf8());
        for (float t : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
            const auto c = onStreet(stop(path[i]), stop(path[i + 1]), t);
            EXPECT_TRUE(red(c)) << t << ": " << c[0] << "," << c[1] << "," << c[2];
            EXPECT_FALSE(grey(c));
        }
    }
    // The streets offered from the stop now reached lead to neighbours off the trail.
    using games::kidnapping::model::Direction;
    const ui::Position here = path[reached];
    int32_t offered = 0;
    for (const Direction* d : {&Direction::NW, &Direction::NE, &Direction::SE, &Direction::SW}) {
        const ui::Position next = d == &Direction::NW   ? here.getNorthWest()
                                  : d == &Direction::NE ? here.getNorthEast()
                                  : d == &Direction::SE ? here.getSouthEast()
                                                        : here.getSouthWest();
        if (!map.getTile(next) || std::find(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(reached) + 1, next) !=
                                      path.begin() + static_cast<std::ptrdiff_t>(reached) + 1)
            continue;
        ++offered;
        const auto c = onStreet(stop(here), stop(next), 0.5f);
        SCOPED_TRACE(next.toString().toUtf8());
        EXPECT_FALSE(red(c)) << c[0] << "," << c[1] << "," << c[2];
    }
    EXPECT_GT(offered, 0);
    // The flag's pole stands on the stop: red just above it, on every stop reached.
    for (size_t i = 0; i <= reached; ++i) {
        SCOPED_TRACE(path[i].toString().toUtf8());
        bool flagged = false;
        const ruv::math::Vector2 s = stop(path[i]);
        for (float dx = -4; dx <= 40 && !flagged; dx += 2)
            for (float dy = 4; dy <= 40 && !flagged; dy += 2) flagged = red(at(ruv::math::Vector2(s.x + dx, s.y + dy)));
        EXPECT_TRUE(flagged);
    }
}

// After three right answers the trail shows (expectTrailDrawn).
TEST_F(KidnappingPlay, TheTrailIsARedRouteAlongTheStreetsTravelled) {
    auto game = start(GameDifficulty::EASY);
    closeRule(*game);
    for (size_t round = 1; round <= 3; ++round) {
        answer(*game, round, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 4));
    host->settle(40);
    expectTrailDrawn(*game, host->harness());
}

// The same three right answers, the game left and resumed: the same town and path, the
// trail travelled so far drawn again before the next round.
TEST_F(KidnappingPlay, AResumedGameDrawsTheTrailAlreadyTravelled) {
    auto first = start(GameDifficulty::EASY);
    const int64_t id = first->getGame()->getId();
    closeRule(*first);
    for (size_t round = 1; round <= 3; ++round) {
        answer(*first, round, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 4));
    ASSERT_TRUE(first->waitForActualGameScore());
    const auto path = first->getGameState()->getPath();
    host->dispose();
    host->settle(3);
    steps->clear();
    auto game = start(GameDifficulty::EASY, {{String(u"game_id"), ruv::num::toString(id)}});
    EXPECT_EQ(game->getGameState()->getStep(), 3);
    EXPECT_EQ(game->getGameState()->getPath(), path);
    closeRule(*game);
    ASSERT_TRUE(waitCount(KidnappingGame::EVENT_SOUNDS_PLAYED, 1));
    host->settle(40);
    expectTrailDrawn(*game, host->harness());
}
}  // namespace test_kidnapping_game
