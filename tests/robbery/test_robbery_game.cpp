// The robbery game from its row of the table of games to the result dialog, on the
// generated Czech pack, with a fixed seed and the harness's fake clock: the rule screen,
// its button, the persons walking through the door, taps on the thieves (or on the
// innocent), the score keys and the stars the resolver gives for them.
#include "games/robbery/RobberyGame.h"
#include "games/robbery/RobberyScreens.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/health/HealthBar.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/Game.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductModules.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/support/ShapePlay.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/robbery/RobberyPixels.h"
#include "tests/robbery/RobberyPlayRule.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/VerifiedPack.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace robbery_game_test {

using namespace velmoria;
using robbery::CreatureRoot;
using robbery::GameScreen;
using robbery::RobberyGame;
using robbery::RuleScreen;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;

class Ranks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_I; }
};

// The Czech pack unpacked where the games read their assets, and the application's
// own fonts, pictures and texts loaded from it.
void loadPack(test::ScreenHost& host) {
    namespace fs = std::filesystem;
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    const fs::path assets =
        loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)->file().toUtf8();
    ASSERT_EQ(test::unpackVerified(test::generatedPack("cs"), assets), "");
    host.copyBundleDir(bundle.string(), "gfx");
    host.copyBundleDir(bundle.string(), "font");
    host.copyBundleDir(bundle.string(), "text");
    host.copyBundleDir(bundle.string(), "sfx");
    loader::ApplicationFontManager::getInstance().load();
    loader::ApplicationInternalTextureManager::getInstance().load();
    loader::ApplicationInternalTextureManager::getInstance().finishLoading();
    loader::ApplicationAtlasManager::getInstance().load();
    loader::ApplicationAtlasManager::getInstance().finishLoading();
}

class RobberyGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        product::registerProductModules();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        static std::once_flag once;
        std::call_once(once, [] {
            ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.robbery.ScenarioRecorder")
                .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
        });
        // The plays below read pixels only after drawn frames: their runs of frames draw one in WAIT_DRAWS_EVERY.
        test::ScreenHost::request({.drawEveryInWaits = test::WAIT_DRAWS_EVERY, .device = test::realScreen()});
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        loadPack(*host);
        services = ruv::make<framework::GameResultServices>();
        framework::GameServices::set(services);
        ranks::IRankService::set(ruv::make<Ranks>());
        framework::SeedSource::fix(4242);
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = test::ScenarioRecorder::start();
    }

    void TearDown() override {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        ranks::IRankService::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    // The game the table of games names, started at a difficulty.
    Ref<RobberyGame> start(const GameDifficulty& difficulty) {
        const ruv::Class* cls = framework::GameDefinition::ROBBERY.getScreenClass();
        EXPECT_NE(cls, nullptr);
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), framework::GameDefinition::ROBBERY.number(),
                                                                  difficulty.getDifficultyNumber());
        Ref<RobberyGame> game(dynamic_cast<RobberyGame*>(shell::Utility::getScreenForScreenClass(cls, nullptr, {}).get()));
        watcher.reset();
        EXPECT_NE(game, nullptr);
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        EXPECT_TRUE(host->showVisible(game, 2000));
        return game;
    }

    // A child's tap on a free point of the actor, on the scene's stage, through the
    // game's own input (which hands it to the scene shown).
    static void tap(RobberyGame& game, ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor, const std::string& what) {
        test::GameFingers(stage, *game.getInputProcessor()).tapOn(actor, what);
    }

    GameScreen* toDoorScene(RobberyGame& game) {
        EXPECT_TRUE(host->stepUntil([&] {
            auto* rule = dynamic_cast<RuleScreen*>(game.getActualScreen());
            return rule && rule->getButton();
        }, 600));
        auto* rule = dynamic_cast<RuleScreen*>(game.getActualScreen());
        if (!rule) return nullptr;
        const std::string sentence = rule->getRuleLabel()->getText().toString().toUtf8();
        EXPECT_FALSE(sentence.empty());
        EXPECT_EQ(sentence.find("<SFIX>"), std::string::npos) << sentence;
        EXPECT_EQ(sentence.find('{'), std::string::npos) << sentence;
        tap(game, *rule->getStage(), *rule->getButton(), "the rule's button");
        EXPECT_TRUE(host->stepUntil([&] {
            auto* door = dynamic_cast<GameScreen*>(game.getActualScreen());
            return door && door->isRunning();
        }, 600));
        return dynamic_cast<GameScreen*>(game.getActualScreen());
    }

    // Plays until the result dialog: every thief is tapped; `innocentTaps` innocents are
    // tapped first (at most one a person).
    // Taps the persons the rule's sentence makes thieves, as they enter (robbery_rule_model,
    // the test's own reading of the rule), and the first `innocentTaps` others.
    void play(RobberyGame& game, GameScreen& door, int32_t innocentTaps, int32_t frameBudget) {
        int32_t innocents = 0;
        // By number, not by address: a new pack's person may take a freed one's memory.
        std::set<std::string> tapped;
        for (int32_t frame = 0; frame < frameBudget && !game.isGameFinished(); ++frame) {
            test::ScreenHost::waitStep(host->harness(), frame);
            if (game.getActualScreen() != &door) break;
            auto& children = door.getCreatureLayer()->getChildren();
            for (int32_t i = 0; i < children.size; ++i) {
                auto* person = dynamic_cast<CreatureRoot*>(children.get(i).get());
                // Entering: past the door and still growing (later phases stay at 0.75 and above).
                if (!person || tapped.count(person->getName().toUtf8()) || person->getScaleX() < 0.4f ||
                    person->getScaleX() > 0.7f)
                    continue;
                const bool thief = thiefByRule(game, *person);
                const bool wanted = thief || innocents < innocentTaps;
                if (!wanted) continue;
                if (!thief) ++innocents;
                tapped.insert(person->getName().toUtf8());
                const int32_t before = game.getActualCreatureNumber();
                tap(game, *door.getStage(), *person, person->getName().toUtf8());
                if (game.getActualCreatureNumber() == before) ADD_FAILURE() << "tap missed " << person->getName().toUtf8();
            }
        }
        test::ScreenHost::endWait(host->harness());
    }

    // One game on a seed played by the rule to its result dialog: no thief escapes, three
    // stars; the bonus runs on until three innocents are taken.
    void playSeed(const GameDifficulty& d, int64_t seed) {
        SCOPED_TRACE(d.name().toUtf8() + " seed " + std::to_string(seed));
        test::reseed(seed);
        host->dispose();
        steps->clear();
        Ref<RobberyGame> game = start(d);
        GameScreen* door = toDoorScene(*game);
        ASSERT_NE(door, nullptr);
        const bool bonus = &d == &GameDifficulty::BONUS;
        play(*game, *door, 0, bonus ? 60 * 120 : 60 * 400);
        if (bonus) {
            EXPECT_FALSE(game->isGameFinished());
            play(*game, *door, 3, 60 * 120);
        }
        ASSERT_TRUE(game->isGameFinished());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(game->getThievesEscaped(), 0);
        ASSERT_NE(game->getGameResult(), nullptr);
        if (!bonus) {
            EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
        }
    }

    // Whether the rule's sentence makes a thief of a person entering (each person is read
    // once, in the order they enter); the game's own flag must say the same.
    bool thiefByRule(RobberyGame& game, CreatureRoot& person) {
        if (!watcher) {
            EXPECT_NE(game.getRule(), nullptr);
            if (!game.getRule()) return false;
            watcher.emplace(*game.getRule());
            judged.clear();
        }
        // Persons are known by their number ("creature N"): the pictures are reused.
        const std::string number = person.getName().toUtf8();
        auto verdict = judged.find(number);
        if (verdict == judged.end()) {
            EXPECT_EQ(number, "creature" + std::to_string(watcher->entered() + 1)) << "a person entered unseen";
            verdict = judged.emplace(number, watcher->enters(person)).first;
            EXPECT_EQ(verdict->second, person.isThief()) << "the rule and the game differ on " << number << " ("
                                                         << game.getRulesDefinition()->name().toUtf8() << ")";
        }
        return verdict->second;
    }

    // The rule's reading of the persons of the game being played.
    std::optional<robbery_rule_model::RuleWatcher> watcher;
    std::map<std::string, bool> judged;

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(RobberyGameTest, TableRowResolvesTheGameClass) {
    ASSERT_NE(framework::GameDefinition::ROBBERY.getScreenClass(), nullptr);
    EXPECT_EQ(framework::GameDefinition::ROBBERY.getScreenClass(), &ruv::Class::of<RobberyGame>());
}

TEST_F(RobberyGameTest, PlaysToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        int32_t innocentTaps;
        int32_t persons;  // -1: more than 50
        int32_t stars;
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, 0, 50, 3},
        {&GameDifficulty::MEDIUM, 1, 50, 3},
        {&GameDifficulty::HARD, 3, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        host->dispose();
        steps->clear();
        Ref<RobberyGame> game = start(*c.difficulty);
        GameScreen* door = toDoorScene(*game);
        ASSERT_NE(door, nullptr);
        play(*game, *door, c.innocentTaps, 60 * 400);
        ASSERT_TRUE(game->isGameFinished());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        const auto& record = *game->getGame();
        // A counter that never moved is never written: absent counts as 0.
        auto score = [&](const char16_t* key) { return game->getGameScoreInteger(key, 0).value_or(-1); };
        if (c.persons > 0) {
            EXPECT_EQ(score(RobberyGame::SCORE_KEY_PERSON_NUMBER), c.persons);
        } else {
            EXPECT_LT(score(RobberyGame::SCORE_KEY_PERSON_NUMBER), 50);
        }
        EXPECT_EQ(score(RobberyGame::SCORE_KEY_INNOCENCE_PERSON), c.innocentTaps);
        EXPECT_EQ(score(RobberyGame::SCORE_KEY_ESCAPED_THIEVES), 0);
        EXPECT_EQ(score(RobberyGame::SCORE_KEY_PERSON_COUNT), 50);
        EXPECT_EQ(score(RobberyGame::SCORE_KEY_THIEVES_COUNT), 8);
        EXPECT_EQ(score(RobberyGame::SCORE_KEY_GAME_RULE), game->getRulesDefinition()->getId());
        if (c.persons == 50) {
            EXPECT_EQ(score(RobberyGame::SCORE_KEY_CAUGHT_THIEF), 8);
        }
        const auto* resolver = framework::GameDefinition::ROBBERY.getCurrentGameScoreResolver();
        EXPECT_EQ(resolver->getGameCupsResult(record)->number(), c.stars);
        ASSERT_NE(game->getGameResult(), nullptr);
        EXPECT_EQ(game->getGameResult()->getStarCount(), c.stars);
        // The hearts: one broken per mistake.
        if (c.innocentTaps > 0) {
            EXPECT_EQ(door->getHealthBar()->getHealthCount(), 3 - c.innocentTaps);
        }
    }
}

}  // namespace robbery_game_test

namespace robbery_game_test {

// A play left in the door scene comes back where it was: the same first pack, the
// person after the last one done, a heart broken per mistake. Stored counters outside
// what a play can reach are clamped, so a damaged record cannot index past the pack.
TEST_F(RobberyGameTest, ResumedPlayContinuesWithItsCountersAndHearts) {
    struct Case {
        const char* personNumber;
        const char* innocence;
        bool doorScene;
        int32_t counter;  // the label's number
        int32_t hearts;
        bool endsAtOnce;
        std::vector<std::string> logged{};  // the error lines the resumed play logs
    };
    const Case cases[] = {
        {"12", "2", true, 13, 1, false},
        {"30", "0", true, 31, 3, false},
        {"x", "0", false, 0, 3, false, {"[error] RobberyGame: Game score person_number is not an integer: x"}},
        {"-5", "1", false, 0, 3, false},
        {"77", "0", true, 51, 3, true},
        {"5", "9", true, 6, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.personNumber) + " / " + c.innocence);
        host->dispose();
        steps->clear();
        Ref<RobberyGame> first = start(GameDifficulty::EASY);
        ASSERT_TRUE(host->stepUntil([&] { return dynamic_cast<RuleScreen*>(first->getActualScreen()) != nullptr; }, 600));
        const int64_t id = first->getGame()->getId();
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        host->dispose();
        model::db::GameScoreDAO::upsertGameScore(id, RobberyGame::SCORE_KEY_PERSON_NUMBER, String(c.personNumber));
        model::db::GameScoreDAO::upsertGameScore(id, RobberyGame::SCORE_KEY_INNOCENCE_PERSON, String(c.innocence));

        Ref<RobberyGame> game(dynamic_cast<RobberyGame*>(
            shell::Utility::getScreenForScreenClass(framework::GameDefinition::ROBBERY.getScreenClass(), nullptr, {}).get()));
        game->setInitialState(framework::AbstractVelmoriaScreen::State{
            {String(framework::AbstractVelmoriaGame::GAME_STATE_GAME_ID), ruv::num::toString(id)}});
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        ASSERT_TRUE(host->showVisible(game, 2000));
        ASSERT_EQ(game->getGame()->getId(), id);
        ASSERT_TRUE(host->stepUntil([&] { return game->getActualScreen() != nullptr; }, 600));
        EXPECT_EQ(velmoria::test::takeErrorLines(), c.logged);
        if (!c.doorScene) {
            EXPECT_NE(dynamic_cast<RuleScreen*>(game->getActualScreen()), nullptr);
            EXPECT_EQ(game->getActualCreatureNumber(), 0);
            continue;
        }
        auto* door = dynamic_cast<GameScreen*>(game->getActualScreen());
        ASSERT_NE(door, nullptr);
        ASSERT_TRUE(host->stepUntil([&] { return door->isRunning() || game->isGameFinished(); }, 600));
        EXPECT_EQ(door->getHealthBar()->getHealthCount(), c.hearts);
        if (c.endsAtOnce) {
            EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
            EXPECT_TRUE(game->isGameFinished());
            continue;
        }
        EXPECT_EQ(door->getPersonCounter()->getText().toString().toUtf8(), std::to_string(c.counter));
        // The person shown is the one at n mod 25 of the regenerated first pack.
        const auto& pack = game->getRule()->getCreatures();
        auto& children = door->getCreatureLayer()->getChildren();
        ASSERT_EQ(children.size, 1);
        EXPECT_EQ(children.get(0).get(), pack[static_cast<size_t>(c.counter - 1) % pack.size()].get());
    }
}

}  // namespace robbery_game_test

namespace robbery_game_test {

// The colour drawn at a point of a stage, as 0xRRGGBB: the viewport projects to window
// pixels from the bottom, which the back buffer holds at its own density.
uint32_t pixelAt(ruv::scene2d::Stage& stage, float x, float y) {
    auto* g = ruv::backend::Ruv::graphics;
    ruv::math::Vector2 p(x, y);
    stage.getViewport()->project(p);
    const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
    Ref<ruv::graphics::Pixmap> shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
    const auto px = static_cast<int32_t>(p.x * static_cast<float>(w) / static_cast<float>(g->getWidth()));
    const auto py = static_cast<int32_t>(p.y * static_cast<float>(h) / static_cast<float>(g->getHeight()));
    const auto pixel = static_cast<uint32_t>(shot->getPixel(px, py));
    shot->dispose();
    return pixel >> 8;
}

// Taps count only on the person, with the first finger and the main button; a tapped
// thief lights the green banner behind the walk, a tapped innocent the red one and
// breaks a heart.
TEST_F(RobberyGameTest, TapsByBoundsLightTheirBanners) {
    host->dispose();
    Ref<RobberyGame> game = start(GameDifficulty::EASY);
    GameScreen* door = toDoorScene(*game);
    ASSERT_NE(door, nullptr);
    auto& stage = *door->getStage();
    // Inside the banners' band, left of the entering person, below the scene's opaque top.
    const ruv::math::Vector2 bannerSpot(door->getSceneWidth() * 0.53f,
                                        door->getSceneInnerBottomY() + door->getSceneInnerHeight() * 0.3f);
    auto press = [&](ruv::scene2d::Actor& actor, float dx, int32_t pointer, int32_t button) {
        ruv::math::Vector2 at(actor.getWidth() / 2 + dx, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        stage.stageToScreenCoordinates(at);
        stage.touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), pointer, button);
        stage.touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), pointer, button);
    };
    bool sawThief = false, sawInnocent = false;
    std::set<CreatureRoot*> seen;
    for (int32_t frame = 0; frame < 60 * 200 && !(sawThief && sawInnocent) && !game->isGameFinished(); ++frame) {
        test::ScreenHost::waitStep(host->harness(), frame);
        auto& children = door->getCreatureLayer()->getChildren();
        for (int32_t i = 0; i < children.size; ++i) {
            auto* person = dynamic_cast<CreatureRoot*>(children.get(i).get());
            if (!person || seen.count(person) || person->getScaleX() < 0.5f || person->getScaleX() > 0.7f) continue;
            if (person->isThief() ? sawThief : sawInnocent) continue;
            seen.insert(person);
            const int32_t before = game->getActualCreatureNumber();
            // Beside the person, with the second finger, with the other button: nothing.
            press(*person, person->getWidth() * 0.75f, 0, 0);
            press(*person, 0, 1, 0);
            press(*person, 0, 0, 1);
            EXPECT_EQ(game->getActualCreatureNumber(), before);
            EXPECT_FALSE(door->getInfoBanner(GameScreen::ARRESTED)->isVisible());
            EXPECT_FALSE(door->getInfoBanner(GameScreen::INNOCENCE)->isVisible());
            press(*person, 0, 0, 0);
            EXPECT_EQ(game->getActualCreatureNumber(), before + 1);
            // A second tap on the same person counts nothing more.
            press(*person, 0, 0, 0);
            EXPECT_EQ(game->getActualCreatureNumber(), before + 1);
            host->settle(2);
            const uint32_t colour = pixelAt(stage, bannerSpot.x, bannerSpot.y);
            if (person->isThief()) {
                sawThief = true;
                EXPECT_EQ(colour, 0x39b54au);
                EXPECT_TRUE(person->isRevealed());
                EXPECT_TRUE(door->getInfoBanner(GameScreen::ARRESTED)->isVisible());
                EXPECT_FALSE(door->getInfoBanner(GameScreen::INNOCENCE)->isVisible());
                EXPECT_EQ(door->getInfoBanner(GameScreen::ARRESTED)->getColor(), ruv::graphics::Color::WHITE);
            } else {
                sawInnocent = true;
                EXPECT_EQ(colour, 0xc1272du);
                EXPECT_TRUE(door->getInfoBanner(GameScreen::INNOCENCE)->isVisible());
                EXPECT_FALSE(door->getInfoBanner(GameScreen::ARRESTED)->isVisible());
                EXPECT_EQ(door->getHealthBar()->getHealthCount(), 2);
            }
        }
    }
    EXPECT_TRUE(sawThief);
    EXPECT_TRUE(sawInnocent);
}

// The bonus difficulty is endless: past the fiftieth person only the third mistake ends it.
// Every thief caught over seeds that change from run to run (VELMORIA_SEEDS replays
// given ones): fifty persons and three stars; the bonus runs on until three innocents
// are taken.
TEST_F(RobberyGameTest, AnySeedIsPlayedToTheResultDialog) {
    const auto plays = test::playsToPlay(
        test::difficultiesToPlay({&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}),
        1);  // a long game: one a difficulty
    for (const test::Play& play : plays) {
        SCOPED_TRACE(play.name());
        host->dispose();
        const test::ShapedWindow window(*host, *play.shape);
        playSeed(*play.difficulty, play.seed);
        host->dispose();
    }
}

// Bonus seeds that run past the fiftieth person, into a pack whose persons may take the
// memory of the first pack's: a driver that knew persons by address skipped one there
// and judged every later person against the wrong ones before him.
TEST_F(RobberyGameTest, BonusSeedsPastTheSecondNewPackArePlayedThrough) {
    for (const int64_t seed : {3, 4}) playSeed(GameDifficulty::BONUS, seed);
}

TEST_F(RobberyGameTest, BonusRunsOnPastFiftyPersons) {
    host->dispose();
    steps->clear();
    Ref<RobberyGame> game = start(GameDifficulty::BONUS);
    GameScreen* door = toDoorScene(*game);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(&game->getRulesDefinition()->getDifficulty(), &GameDifficulty::BONUS);
    play(*game, *door, 0, 1);
    ASSERT_TRUE(host->stepUntil([&] {
        // Thieves are caught as they come.
        auto& children = door->getCreatureLayer()->getChildren();
        for (int32_t i = 0; i < children.size; ++i)
            if (auto* p = dynamic_cast<CreatureRoot*>(children.get(i).get());
                p && p->getScaleX() >= 0.4f && p->getScaleX() <= 0.7f && thiefByRule(*game, *p) && !p->isRevealed())
                tap(*game, *door->getStage(), *p, p->getName().toUtf8());
        return game->getActualCreatureNumber() >= 55;
    }, 60 * 300));
    EXPECT_FALSE(game->isGameFinished());
    EXPECT_EQ(game->getThievesEscaped(), 0);
    play(*game, *door, 3, 60 * 60);
    EXPECT_TRUE(game->isGameFinished()) << game->getInnocencePersons() << " innocents, person " << game->getActualCreatureNumber();
    EXPECT_GE(game->getGameScoreInteger(RobberyGame::SCORE_KEY_PERSON_NUMBER, 0).value_or(0), 55);
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
}

}  // namespace robbery_game_test

namespace robbery_game_test {

// A plan that cannot be dressed any more (here: a thief told to wear two shirts) fails
// when the next pack is built in the door scene: the play ends with its result dialog
// instead of the error leaving the frame.
// A sub-screen restarts the play under a rule of its choice: the new play's preparation
// takes it (and stores it as the play's rule) instead of the next row, except while the
// easy tutorial rule still holds.
TEST_F(RobberyGameTest, StartNewGameWithARulePlaysThatRule) {
    struct Case {
        const GameDifficulty* difficulty;
        const robbery::GameRulesDefinition* forced;
        const robbery::GameRulesDefinition* played;
    };
    const Case cases[] = {
        {&GameDifficulty::HARD, &robbery::GameRulesDefinition::CC_0_CC_0_CC, &robbery::GameRulesDefinition::CC_0_CC_0_CC},
        {&GameDifficulty::MEDIUM, &robbery::GameRulesDefinition::CC_1_notCC, &robbery::GameRulesDefinition::CC_1_notCC},
        {&GameDifficulty::EASY, &robbery::GameRulesDefinition::CACA, &robbery::GameRulesDefinition::CCCC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        host->dispose();
        Ref<RobberyGame> game = start(*c.difficulty);
        ASSERT_TRUE(host->stepUntil([&] { return dynamic_cast<RuleScreen*>(game->getActualScreen()) != nullptr; }, 600));
        const int64_t first = game->getGame()->getId();
        EXPECT_NE(game->getRulesDefinition(), c.forced) << "the table's own choice differs";
        Ref<framework::AbstractVelmoriaScreen> before(game->getActualScreen());
        dynamic_cast<RuleScreen*>(before.get())->startNewGame(c.forced);
        ASSERT_TRUE(host->stepUntil([&] {
            return game->getGame() && game->getGame()->getId() != first && game->getActualScreen() != before.get() &&
                   dynamic_cast<RuleScreen*>(game->getActualScreen()) != nullptr;
        }, 1200));
        EXPECT_EQ(game->getRulesDefinition(), c.played);
        EXPECT_EQ(&game->getRule()->getGameRuleDefinition(), c.played);
        ASSERT_TRUE(host->stepUntil([&] {
            return game->getGameScoreInteger(RobberyGame::SCORE_KEY_GAME_RULE, -1).value_or(-1) == c.played->getId();
        }, 600)) << "the play stores its rule";
        // The door scene plays the forced rule's persons.
        GameScreen* door = toDoorScene(*game);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(game->getRulesDefinition(), c.played);
    }
}

TEST_F(RobberyGameTest, RuleFailureOnAFurtherPackEndsThePlayWithItsDialog) {
    host->dispose();
    steps->clear();
    Ref<RobberyGame> game = start(GameDifficulty::EASY);
    GameScreen* door = toDoorScene(*game);
    ASSERT_NE(door, nullptr);
    const auto& plan = game->getRule()->getSpecialCreatures();
    ASSERT_FALSE(plan.empty());
    robbery::CreatureDescriptor& thief = *plan.begin()->second;
    thief.disableGenderCompatibilityCheck();
    const auto* shirt = robbery::AttributeClass::forName(u"MShirtAttribute");
    thief.addDescription(robbery::AttributeDescription(&robbery::AttributeColor::RED, std::nullopt, shirt));
    thief.addDescription(robbery::AttributeDescription(&robbery::AttributeColor::BLUE, std::nullopt, shirt));
    play(*game, *door, 0, 60 * 200);
    ASSERT_TRUE(game->isGameFinished());
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(game->getGameScoreInteger(RobberyGame::SCORE_KEY_PERSON_NUMBER, 0).value_or(0),
              RobberyGame::CREATURE_PACK_DEFAULT_SIZE);
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{"[error] RobberyGame: The robbery rule failed; the play ends"});
}

}  // namespace robbery_game_test

namespace robbery_game_test {

// While one person walks, the frames allocate nothing of their own once warmed up (a
// stray allocation of the harness's threads may fall into the window, never one a frame).
TEST_F(RobberyGameTest, WalkingFramesDoNotAllocate) {
    host->dispose();
    steps->clear();
    Ref<RobberyGame> game = start(GameDifficulty::EASY);
    GameScreen* door = toDoorScene(*game);
    ASSERT_NE(door, nullptr);
    // The second person, early in its walk: no person starts or leaves for a while.
    ASSERT_TRUE(host->stepUntil([&] { return game->getActualCreatureNumber() >= 1; }, 60 * 10));
    // Past the score write of the first person, which runs on the writer's thread.
    ASSERT_TRUE(velmoria::model::db::GameDAO::waitForGameScores(5000));
    host->settle(10);
    ruv::test::AllocScope scope;
    host->settle(60);
    EXPECT_LE(scope.count(), 2);
    ASSERT_EQ(game->getActualCreatureNumber(), 1);
}

// The door scene as the game builds it from the pack: its shop front, the inside behind
// the opening and the threshold leave nothing of the screen empty (the clear colour) or
// black, at every difficulty.
TEST_F(RobberyGameTest, DoorSceneFillsTheScreen) {
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        SCOPED_TRACE(d->name().toUtf8());
        host->dispose();
        Ref<RobberyGame> game = start(*d);
        GameScreen* door = toDoorScene(*game);
        ASSERT_NE(door, nullptr);
        auto* gl = ruv::backend::Ruv::gl;
        auto* g = ruv::backend::Ruv::graphics;
        door->getStage()->getViewport()->apply();
        gl->glClearColor(1, 0, 1, 1);
        gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        door->getStage()->draw();
        const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
        const std::vector<uint8_t> rgba = host->harness().readPixels(0, 0, w, h);
        // Only the rows inside the scene count: a screen may show a little below it.
        auto* viewport = door->getStage()->getViewport();
        const float bottom = door->getStage()->getCamera()->position.y - viewport->getWorldHeight() / 2;
        int32_t empty = 0, black = 0, counted = 0;
        for (int32_t y = 0; y < h; ++y) {
            const float at = bottom + (static_cast<float>(y) + 0.5f) * viewport->getWorldHeight() / static_cast<float>(h);
            if (at < door->getSceneOuterBottomY()) continue;
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                ++counted;
                empty += p[0] > 240 && p[1] < 16 && p[2] > 240;
                black += p[0] < 24 && p[1] < 24 && p[2] < 24;
            }
        }
        EXPECT_GT(counted, w * h / 2);
        EXPECT_EQ(empty, 0) << "pixels left empty of " << counted;
        EXPECT_LT(black, counted / 50) << "black pixels of " << counted;
    }
}

// ROBBERY_PICTURES=<folder>: the rule screen of each difficulty as a 1024 x 768 screen
// shows it, for people to look at.
TEST_F(RobberyGameTest, RuleScreenPictures) {
    const char* folder = std::getenv("ROBBERY_PICTURES");
    if (!folder) GTEST_SKIP() << "ROBBERY_PICTURES names no folder";
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}) {
        host->dispose();
        Ref<RobberyGame> game = start(*d);
        ASSERT_TRUE(host->stepUntil([&] {
            auto* rule = dynamic_cast<RuleScreen*>(game->getActualScreen());
            return rule && rule->getButton();
        }, 600));
        auto* root = game->getActualScreen()->getStage()->getRoot();
        // The 4:3 screen shows 1000 units across, from 132 under the inner bottom.
        const float k = 1.024f;
        root->setScale(k);
        root->setPosition(0, 132 * k);
        robbery_pixels::savePng(robbery_pixels::drawActor(*root, 1024, 768),
                                std::filesystem::path(folder) / ("rule_" + d->name().toLowerCase().toUtf8() + ".png"));
        root->setScale(1);
        root->setPosition(0, 0);
    }
}

}  // namespace robbery_game_test
