// A probe game played headlessly to its result dialog for every result and the
// tutorial, easy and hard difficulties: cups read back as pixels at 0.5, 1.0 and 1.5 s,
// scenario steps in order, stars as the row's resolver judges the stored scores, one
// experience star per point (stars x multiplier), the rank data updated exactly once
// (never for the tutorial), replay starting a new record, and the back key closing an
// open rank animation before it leaves.
#include "tests/support/ErrorLineTap.h"
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/result/ResultDialogComponents.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "tests/model_db/DbTestSupport.h"
#include "app/ranks/ITrophyCatalog.h"
#include "app/ranks/RankEvents.h"
#include "app/shell/Utility.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "engine/utils/lang/Numbers.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Audio.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace test_probe_game {

using namespace velmoria;
using framework::AbstractVelmoriaGame;
using model::definitions::DifficultyDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ruv::Ref;
using ruv::String;

constexpr float WORLD_W = 1000, WORLD_H = 750;

// Plays a table row's game: stores the resolver's example scores for a chosen result.
class ProbeGame : public AbstractVelmoriaGame {
public:
    String prepareScreenTextResourcesAssetName() override { return withTexts ? String(u"probe") : String(); }
    // A result text only where the game has texts.
    String getTextKeyForGameResult(const GameResult* result) override {
        return withTexts && result ? String(u"score_") + ruv::num::toString(result->getStarCount()) : String();
    }
    String getSoundNameForGameResult(const GameResult* result) override {
        return withSpeech && result ? String(u"game/robbery/speech/result.mp3") : String();
    }
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game&) override {
        return {SummaryMessage(SummaryImage::STATS, u"[#ff0000]3[] errors"), SummaryMessage(SummaryImage::TIME, u"1:05")};
    }
    static inline bool withTexts = false;
    static inline bool withSpeech = false;
    // Building the stage fails as a game's does when its data is not what it expects.
    static inline bool failToBuild = false;
    static inline std::atomic<int> shown{0};
    void gameLoaded(const State&) override {
        if (failToBuild) throw ruv::StateError(u"Loading not complete or didnt start!");
    }
    void gameVisible() override { ++shown; }
    // The atlases the last loading asked for.
    void prepareScreenAtlases(std::vector<String>& atlases) override {
        AbstractVelmoriaGame::prepareScreenAtlases(atlases);
        askedAtlases = atlases;
    }
    std::vector<String> askedAtlases;
    // A speech the screen holds as its own music, as the game's getMusic would.
    Ref<ruv::backend::Music> adoptSpeech(const String& name, Ref<ruv::backend::Music> music) {
        return registerMusic(name, std::move(music));
    }
    void storeExampleScores(const GameResultDefinition& result) {
        const auto* resolver = getGameDefinition()->getCurrentGameScoreResolver();
        const DifficultyDefinition* difficulty = getGameDifficulty().getDifficultyDefinition();
        // The tutorial is judged as the easy game.
        if (difficulty->number() == 0) difficulty = &DifficultyDefinition::EASY;
        setGameScores(resolver->getExampleScoreForGameResult(difficulty, &result).get());
    }

protected:
    // World units stretched over the back buffer, so pixels are found by proportion.
    Ref<ruv::scene2d::viewport::Viewport> createViewport() override {
        return ruv::make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, WORLD_W,
                                                                  WORLD_H);
    }
};
// The robbery game has no tutorial; the dark house starts with one.
class ProbeRobbery : public ProbeGame {};
class ProbeDarkHouse : public ProbeGame {};

class CountingRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_I; }
    Ref<ranks::RankProgress> getGameRankProgress(const model::User&,
                                                 const model::definitions::GameDefinition&) override {
        return ruv::make<ranks::RankProgress>(0, 5, 100);
    }
    bool addGameToRankData(const Ref<model::User>&, const Ref<model::Game>& game, bool gotNewTrophy) override {
        std::lock_guard lock(m);
        added.push_back(game ? game->getId() : -1);
        newTrophyFlags.push_back(gotNewTrophy);
        if (rankUp) shell::bus::ApplicationBus::getInstance().publishAsync(
            ruv::make<ranks::UserRankUpEvent>(nullptr, ranks::UserRank::RANK_I, ranks::UserRank::RANK_II));
        return rankUp;
    }
    std::mutex m;
    std::vector<int64_t> added;
    std::vector<bool> newTrophyFlags;
    bool rankUp = false;
};

struct Animation : ranks::RankAnimationActor {
    void show() override { hidden = false; }
    void hide() override { hidden = true; }
    bool isHidden() const override { return hidden; }
    bool hidden = true;
};
struct Animations : ranks::IRankAnimations {
    Ref<ranks::RankAnimationActor> createRankAnimation(ruv::scene2d::Stage&, const ranks::UserRank&,
                                                       const ranks::UserRank&) override {
        last = ruv::make<Animation>();
        return last;
    }
    Ref<ranks::RankAnimationActor> createAllTrophyAnimation(ruv::scene2d::Stage&) override {
        last = ruv::make<Animation>();
        return last;
    }
    Ref<Animation> last;
};

void registerProbes() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        framework::registerGameClasses();
        framework::registerGameDefinitionClasses();
        reflect::define<ProbeGame>(u"test.probe.ProbeGame").base<AbstractVelmoriaGame>();
        reflect::define<ProbeRobbery>(u"cz.pelnor.velmoria.game.games.robbery.RobberyGame").base<ProbeGame>();
        reflect::define<ProbeDarkHouse>(u"cz.pelnor.velmoria.game.games.in_the_darkness.DaZozUvodudadGame")
            .base<ProbeGame>();
        // The recorder's subclass must name its base, or the bus finds no handler on it.
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        reflect::define<test::ScenarioRecorder>(u"test.probe.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
        shell::Utility::registerScreen<ProbeRobbery>();
        shell::Utility::registerScreen<ProbeDarkHouse>();
    });
}

class ProbeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        // The dialog frames are internal files of the generated bundle.
        ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 0);
        // Pixels are read after drawn frames only: waits and runs of frames draw one in WAIT_DRAWS_EVERY.
        test::ScreenHost::request({.drawEveryInWaits = test::WAIT_DRAWS_EVERY});
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        services = ruv::make<framework::GameResultServices>();
        services->setSoundPlayer([this](AbstractVelmoriaGame&, const String& path) {
            std::lock_guard lock(soundLock);
            sounds.push_back(path.toUtf8());
        });
        // The cups in the pack's two colours; the bar and the stars plain.
        if (!regions.count(u"ratingstar_disabled")) {
            regions[u"ratingstar_disabled"] = solid(0x808080ffu);
            regions[u"ratingstar_enabled"] = solid(0xffcc00ffu);
            // The bar's height follows its frame's proportions: long and thin like the pack's.
            regions[u"ui/progressbar"] = solid(0x3060a0ffu, 160, 8);
            regions[u"ui/rankup_star"] = solid(0xffffffffu);
            regions[u"ui/progressbar_fill"] = solid(0x40a040ffu);
            regions[u"resultsbanner"] = solid(0xc02020ffu);
            regions[u"stats"] = solid(0x2020c0ffu);
            regions[u"time"] = solid(0x2020c0ffu);
        }
        services->setRegionSource([](AbstractVelmoriaGame&, framework::GameResultServices::RegionAtlas,
                                         const String& name) {
            auto it = regions.find(name);
            return it == regions.end() ? Ref<ruv::g2d::TextureRegion>() : it->second;
        });
        framework::GameServices::set(services);
        ranksService = ruv::make<CountingRanks>();
        ranks::IRankService::set(ranksService);
        animations = ruv::make<Animations>();
        ranks::IRankAnimations::set(animations);
        framework::SeedSource::fix(42);
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = test::ScenarioRecorder::start();
    }
    static Ref<ruv::g2d::TextureRegion> solid(uint32_t rgba, int32_t width = 16, int32_t height = 16) {
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(width, height, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(static_cast<int32_t>(rgba));
        pixmap->fill();
        auto region = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
        pixmap->dispose();
        return region;
    }

    // The dialog's buttons and texts are drawn from the bundle's own pictures and fonts.
    void loadButtonPictures() {
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        host->copyBundleDir(generated, "gfx");
        host->copyBundleDir(generated, "font");
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
    }

    static void disposeFactory() {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
    }

    void TearDown() override {
        ProbeGame::failToBuild = false;
        ProbeGame::withTexts = false;
        ProbeGame::withSpeech = false;
        AbstractVelmoriaGame::setShowDebugButtons(std::nullopt);
        disposeFactory();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        ranks::IRankService::set(nullptr);
        ranks::IRankAnimations::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    // A fresh user (with the tutorial still to play) and clear records for one round.
    void SetUpRound() {
        host->dispose();
        host->settle(3);
        user = host->createUser();
        host->selectUser(user);
        {
            std::lock_guard lock(ranksService->m);
            ranksService->added.clear();
        }
        {
            std::lock_guard lock(soundLock);
            sounds.clear();
        }
        steps->clear();
    }

    Ref<ProbeGame> start(const GameDifficulty& difficulty) {
        Ref<ProbeGame> game;
        if (&difficulty == &GameDifficulty::TUTORIAL) {
            game = ruv::make<ProbeDarkHouse>();
        } else {
            model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), 1,
                                                                      difficulty.getDifficultyNumber());
            game = ruv::make<ProbeRobbery>();
        }
        EXPECT_TRUE(host->showVisible(game));
        loadButtonPictures();
        // The host draws one stage: the game's is the dialog stage too.
        disposeFactory();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    // The look of each cup now, low in the cup where no experience star starts: 'L' lit,
    // 'D' dark, '?' anything else.
    std::string cupLooks() {
        auto* g = ruv::backend::Ruv::graphics;
        const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
        Ref<ruv::graphics::Pixmap> shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
        std::string looks;
        for (const auto& cup : services->getCups()->getAllCups()) {
            ruv::math::Vector2 c(cup->getWidth() / 2, cup->getHeight() * 0.2f);
            cup->localToStageCoordinates(c);
            const auto p = static_cast<uint32_t>(shot->getPixel(static_cast<int32_t>(c.x * static_cast<float>(w) / WORLD_W),
                                                                static_cast<int32_t>(c.y * static_cast<float>(h) / WORLD_H)));
            const uint32_t r = p >> 24, gr = p >> 16 & 255, b = p >> 8 & 255;
            // The pack's cups: enabled 0xffcc00, disabled 0x808080.
            if (r > 200 && gr > 150 && b < 80) looks += 'L';
            else if (r > 90 && r < 170 && gr > 90 && gr < 170 && b > 90 && b < 170) looks += 'D';
            else looks += '?';
        }
        shot->dispose();
        return looks;
    }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<CountingRanks> ranksService;
    Ref<Animations> animations;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
    static inline std::map<String, Ref<ruv::g2d::TextureRegion>> regions;
    std::mutex soundLock;
    std::vector<std::string> sounds;
};

TEST_F(ProbeGameTest, PlaysToTheResultDialogForEveryResultAndDifficulty) {
    for (const GameDifficulty* difficulty : {&GameDifficulty::TUTORIAL, &GameDifficulty::EASY, &GameDifficulty::HARD}) {
        for (const GameResultDefinition* wanted : GameResultDefinition::values()) {
            SCOPED_TRACE(difficulty->name().toUtf8() + " " + wanted->name().toUtf8());
            SetUpRound();
            Ref<ProbeGame> game = start(*difficulty);
            ASSERT_EQ(&game->getGameDifficulty(), difficulty);
            game->storeExampleScores(*wanted);
            game->gameComplete();
            ASSERT_TRUE(game->isGameFinished());

            // Stars as the row's own resolver judges what was stored.
            const auto* resolver = game->getGameDefinition()->getCurrentGameScoreResolver();
            const int32_t stars = resolver->getGameCupsResult(*game->getGame())->number();
            ASSERT_NE(game->getGameResult(), nullptr);
            EXPECT_EQ(game->getGameResult()->getStarCount(), stars);
            if (difficulty->hasScore()) {
                EXPECT_EQ(stars, wanted->number());
            }

            const bool ready = steps->waitFor(host->harness(), u"victory dialog ready", 120);
            if (!ready) {
                std::string all;
                for (auto& st : steps->steps()) all += st.toUtf8() + ";";
                ADD_FAILURE() << "steps: " << all << " dialog on stage: " << services->getVictoryDialog()->hasParent();
                return;
            }
            const bool scored = difficulty->hasScore();
            {
                std::lock_guard lock(ranksService->m);
                EXPECT_EQ(ranksService->added.size(), scored ? 1u : 0u);
            }
            if (!scored) {
                EXPECT_EQ(services->getCups(), nullptr);
                host->settle(120);
                EXPECT_FALSE(steps->has(u"event animation victory finished"));
                EXPECT_TRUE(services->getExperienceStars().empty());
                continue;
            }
            // Cups by pixels: dark before each half second, lit after, in turn.
            ASSERT_NE(services->getCups(), nullptr);
            host->settle(2);
            const int64_t start = host->harness().now();
            auto stepTo = [&](double seconds) { host->runTo(start + static_cast<int64_t>(seconds * 1e9)); };
            for (int32_t k = 1; k <= 3; ++k) {
                stepTo(0.5 * k - 0.1);
                std::string before = cupLooks();
                stepTo(0.5 * k + 0.1);
                std::string after = cupLooks();
                for (int32_t j = 0; j < 3; ++j) {
                    EXPECT_EQ(before[static_cast<size_t>(j)], j < std::min(k - 1, stars) ? 'L' : 'D') << k << j;
                    EXPECT_EQ(after[static_cast<size_t>(j)], j < std::min(k, stars) ? 'L' : 'D') << k << j;
                }
            }
            host->settle(5);
            std::vector<String> expectedSteps{u"victory dialog ready"};
            if (stars > 0) expectedSteps.push_back(u"event animation victory finished");
            std::vector<String> seen;
            for (const String& s : steps->steps())
                if (s == u"victory dialog ready" || s == u"event animation victory finished") seen.push_back(s);
            EXPECT_EQ(seen, expectedSteps);
            // One star per experience point of each cup.
            EXPECT_EQ(services->getExperienceStars().size(),
                      static_cast<size_t>(stars * difficulty->getExperiencePointsMultiplier()));
            {
                std::lock_guard lock(soundLock);
                std::vector<std::string> expectedSounds{"game/_global/victoryscreen_show.mp3"};
                for (int32_t i = 1; i <= stars; ++i)
                    expectedSounds.push_back("game/_global/victoryscreen_star" + std::to_string(i) + ".mp3");
                EXPECT_EQ(sounds, expectedSounds);
            }
            // Stars arrive and fill the bar from the snapshot taken when the dialog was built.
            host->runFrames(60 * 5);
            EXPECT_EQ(services->getRankProgressSnapshot()->getCurrXP(), 5);
            EXPECT_EQ(services->getArrivedProgress()->getCurrXP(),
                      5 + stars * difficulty->getExperiencePointsMultiplier());
            {
                std::lock_guard lock(ranksService->m);
                EXPECT_EQ(ranksService->added.size(), 1u);
            }
        }
    }
}

// The screens' services with the application's own texts, as the product has them.
class BundleTextServices : public test::RecordingScreenServices {
public:
    String applicationText(const String& key) override { return framework::ScreenServices::applicationText(key); }
};

// A key's text in a language, as the generated bundle's file has it.
std::string bundleText(const std::string& language, const std::string& key) {
    std::ifstream in(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/text/application/application_" + language +
                     ".properties");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

// The disk fills up while a game ends: its record stays unfinished (no rank counts it),
// and over the result the child is told in the bundle's words that it was not saved.
TEST_F(ProbeGameTest, AGameThatCannotBeSavedStaysUnfinishedAndSaysSo) {
    auto texts = ruv::make<BundleTextServices>();
    framework::ScreenServices::set(texts);
    host->copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "text/application");
    auto& storage = model::db::VelmoriaStorage::getInstance();
    auto pageLimit = [&](int64_t extra) { test::limitPages(storage, extra); };
    // The file may not grow, and rows after the game's fill every page its scores would
    // go to: the disk is full for them.
    auto fillUp = [&](int64_t gameId) {
        pageLimit(0);
        try {
            for (int i = 0;; ++i)
                storage.prepare("INSERT INTO game_score (game_id, key, value) VALUES (?, ?, 'b')")
                    .bindLong(1, gameId + 1)
                    .bindText(2, String::fromUtf8("ballast" + std::to_string(i)))
                    .execute();
        } catch (const model::db::SQLException&) {
        }
    };
    auto makeRoom = [&](int64_t gameId) {
        pageLimit(1 << 20);
        storage.prepare("DELETE FROM game_score WHERE game_id = ?").bindLong(1, gameId + 1).execute();
    };
    for (const char* language : {"cs", "sk", "de"}) {
        SCOPED_TRACE(language);
        SetUpRound();
        texts->clear();
        auto& manager = loader::ApplicationTextManager::getInstance();
        manager.load(ruv::data::Locale(String::fromUtf8(language)));
        ASSERT_TRUE(host->stepUntil([&] { return manager.update(); }, 600));
        Ref<ProbeGame> game = start(GameDifficulty::EASY);
        const int64_t id = game->getGame()->getId();
        fillUp(id);
        game->storeExampleScores(GameResultDefinition::TWO_STAR);
        game->gameComplete();
        makeRoom(id);
        // Each score the disk had no room for, the end and the unsaved game are said.
        const std::string gameId = std::to_string(id);
        const std::vector<std::string> said = velmoria::test::takeErrorLines();
        const std::vector<std::string> first(said.begin(), said.end() - std::min<std::ptrdiff_t>(1, std::ssize(said)));
        EXPECT_EQ(first, (std::vector<std::string>{"[error] GameScoreDAO: Cannot store game score for game id: " + gameId,
                                                   "[error] GameScoreDAO: Cannot store game score for game id: " + gameId,
                                                   "[error] GameScoreDAO: Cannot store game score for game id: " + gameId,
                                                   "[error] Game: Cannot store the end of game id " + gameId +
                                                       " with its scores; it stays unfinished"}));
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().rfind("[error] RobberyGame: [DB] Game not saved, its record stays unfinished: GAME[id: " + gameId + ",", 0),
                  0u) << said.back();
        EXPECT_TRUE(game->isGameFinished()) << "the child's game is over";
        EXPECT_FALSE(game->getGame()->getEndTime().has_value());
        EXPECT_EQ(test::sqliteCli(host->databaseFile(), "SELECT count(*) FROM game WHERE end_time IS NOT NULL;"), "0\n");
        const std::string wording = bundleText(language, "game_not_saved_message");
        ASSERT_FALSE(wording.empty());
        std::vector<std::string> notices;
        for (const String& n : texts->notices()) notices.push_back(n.toUtf8());
        EXPECT_EQ(notices, std::vector<std::string>{wording});
        host->settle(5);
        {
            std::lock_guard lock(ranksService->m);
            EXPECT_TRUE(ranksService->added.empty()) << "an unsaved game counts in no rank";
        }
    }
    // With room again the next game is saved and says nothing.
    SetUpRound();
    texts->clear();
    Ref<ProbeGame> game = start(GameDifficulty::EASY);
    game->storeExampleScores(GameResultDefinition::TWO_STAR);
    game->gameComplete();
    EXPECT_TRUE(game->getGame()->getEndTime().has_value());
    EXPECT_TRUE(texts->notices().empty());
    framework::ScreenServices::set(Ref<framework::ScreenServices>(&host->services()));
}

// A stored screen state names the record to go on with: only the selected child's
// unfinished record of this game is restored; any other starts a new record.
TEST_F(ProbeGameTest, AStoredStateContinuesOnlyTheChildsOwnRecordOfThisGame) {
    using model::definitions::GameDefinition;
    struct Case {
        const char* what;
        bool otherChild;
        const GameDefinition* row;
        bool ended;
        bool restored;
    } cases[] = {
        {"own record of this game", false, &GameDefinition::ROBBERY, false, true},
        {"another child's record", true, &GameDefinition::ROBBERY, false, false},
        {"own record of another game", false, &GameDefinition::IN_THE_DARKNESS, false, false},
        {"own finished record", false, &GameDefinition::ROBBERY, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpRound();
        Ref<model::User> owner = c.otherChild ? host->createUser() : user;
        Ref<model::Game> record = model::db::GameDAO::createGame(owner, GameDifficulty::EASY, *c.row, 7, 0);
        ASSERT_NE(record, nullptr);
        if (c.ended) model::db::GameDAO::endGame(*record);
        auto game = ruv::make<ProbeRobbery>();
        game->setInitialState(AbstractVelmoriaGame::State{
            {String(AbstractVelmoriaGame::GAME_STATE_GAME_ID), ruv::num::toString(record->getId())}});
        ASSERT_TRUE(host->showVisible(game));
        ASSERT_NE(game->getGame(), nullptr);
        EXPECT_EQ(game->getGame()->getId() == record->getId(), c.restored);
        EXPECT_EQ(game->getGame()->getUser()->getId(), user->getId());
        EXPECT_EQ(game->getGame()->getGameNumber(), GameDefinition::ROBBERY.number());
        // A record of another child or game is said; a finished one is simply not continued.
        const std::vector<std::string> lines = velmoria::test::takeErrorLines();
        if (c.otherChild || c.row != &GameDefinition::ROBBERY) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind("[error] RobberyGame: [DB] Stored GAME object belongs to another child or game, starting a "
                                     "new game: GAME[id: " + std::to_string(record->getId()) + ",", 0), 0u) << lines[0];
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{});
        }
    }
}

TEST_F(ProbeGameTest, ReplayStartsANewRecord) {
    SetUpRound();
    Ref<ProbeGame> game = start(GameDifficulty::EASY);
    game->storeExampleScores(GameResultDefinition::TWO_STAR);
    game->gameComplete();
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
    const int64_t first = game->getGame()->getId();
    services->replay(*game);
    EXPECT_TRUE(services->isPlayAgainButtonClicked());
    ASSERT_TRUE(host->stepUntil([&] { return game->getGame() && game->getGame()->getId() != first &&
                                             &game->getGamePhase() == &AbstractVelmoriaGame::GamePhase::STARTED; }, 600));
    game->storeExampleScores(GameResultDefinition::ONE_STAR);
    game->gameComplete();
    host->settle(10);
    std::lock_guard lock(ranksService->m);
    EXPECT_EQ(ranksService->added, (std::vector<int64_t>{first, game->getGame()->getId()}));
}

// A replay makes a record of the difficulty the child plays next: after the tutorial that
// is the easy game, whose atlas the new loading must ask for (it asked for the tutorial's,
// the record just played, so the easy game looked for its pictures in the wrong atlas).
TEST_F(ProbeGameTest, AReplayLoadsTheAtlasOfTheGameItMakesNotOfTheOneJustPlayed) {
    SetUpRound();
    Ref<ProbeGame> game = start(GameDifficulty::TUTORIAL);
    ASSERT_EQ(&game->getGameDifficulty(), &GameDifficulty::TUTORIAL);
    const String tutorialAtlas = game->getGameDifficultyAtlasPath(GameDifficulty::TUTORIAL);
    EXPECT_NE(std::find(game->askedAtlases.begin(), game->askedAtlases.end(), tutorialAtlas), game->askedAtlases.end());
    game->storeExampleScores(GameResultDefinition::THREE_STAR);
    game->gameComplete();
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
    const int64_t first = game->getGame()->getId();
    services->replay(*game);
    ASSERT_TRUE(host->stepUntil([&] { return game->getGame() && game->getGame()->getId() != first &&
                                             &game->getGamePhase() == &AbstractVelmoriaGame::GamePhase::STARTED; }, 600));
    ASSERT_EQ(&game->getGameDifficulty(), GameDifficulty::DEFAULT_DIFFICULTY);
    const String playedAtlas = game->getGameDifficultyAtlasPath();
    EXPECT_NE(std::find(game->askedAtlases.begin(), game->askedAtlases.end(), playedAtlas), game->askedAtlases.end())
        << "asked for " << (game->askedAtlases.size() > 1 ? game->askedAtlases[1].toUtf8() : std::string("nothing"))
        << ", the game plays with " << playedAtlas.toUtf8();
    EXPECT_EQ(std::find(game->askedAtlases.begin(), game->askedAtlases.end(), tutorialAtlas), game->askedAtlases.end());
}

TEST_F(ProbeGameTest, BackKeyClosesAnOpenRankAnimationFirst) {
    SetUpRound();
    ranksService->rankUp = true;
    Ref<ProbeGame> game = start(GameDifficulty::HARD);
    game->storeExampleScores(GameResultDefinition::THREE_STAR);
    game->gameComplete();
    // Disabled from the rank-data update until the animation has been shown.
    EXPECT_FALSE(services->areButtonsEnabled());
    ASSERT_TRUE(host->stepUntil([&] { return animations->last && !animations->last->isHidden(); }, 300));
    EXPECT_TRUE(services->areButtonsEnabled());
    EXPECT_TRUE(services->backButtonPressed(*game));
    EXPECT_TRUE(animations->last->isHidden());
    // The dialog stays until the next press, which leaves it.
    EXPECT_TRUE(services->getVictoryDialog()->hasParent());
    EXPECT_TRUE(services->backButtonPressed(*game));
    host->settle(30);
    EXPECT_FALSE(services->getVictoryDialog()->hasParent());
}

// A game left while its rank-up shows (the menu, a logout) takes the animation with it:
// nothing else would ever remove it from the application's stage.
TEST_F(ProbeGameTest, ARankAnimationShownWhenTheGameGoesGoesWithIt) {
    SetUpRound();
    ranksService->rankUp = true;
    Ref<ProbeGame> game = start(GameDifficulty::HARD);
    game->storeExampleScores(GameResultDefinition::THREE_STAR);
    game->gameComplete();
    ASSERT_TRUE(host->stepUntil([&] { return animations->last && !animations->last->isHidden(); }, 300));
    ASSERT_TRUE(animations->last->hasParent());
    services->gameDisposed(*game);
    EXPECT_FALSE(animations->last->hasParent());
    EXPECT_FALSE(services->getVictoryDialog());
}

}  // namespace test_probe_game

namespace test_probe_game {

// Steady frames of a running game (render: act and draw of its stage, the game hooks)
// allocate nothing.
TEST_F(ProbeGameTest, SteadyFramesOfARunningGameAllocateNothing) {
    SetUpRound();
    Ref<ProbeGame> game = start(GameDifficulty::EASY);
    ASSERT_EQ(&game->getGamePhase(), &AbstractVelmoriaGame::GamePhase::STARTED);
    host->settle(30);
    for (int i = 0; i < 10; ++i) game->render(1.0f / 60);
    ruv::test::AllocScope scope;
    for (int i = 0; i < 120; ++i) game->render(1.0f / 60);
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace test_probe_game

namespace test_probe_game {

struct Trophy : ranks::ITrophyDefinition {
    Trophy(const char16_t* row, bool held) : row(row), held(held) {}
    String name() const override { return row; }
    String getTrophyNameKey() const override { return row; }
    String getTrophyName() const override { return row; }
    String getTrophyDescription() const override { return row; }
    bool hasTrophy(const model::User&) const override { return held; }
    String getSmallPicture() const override { return u"ratingstar_enabled"; }
    const char16_t* row;
    std::atomic<bool> held;
};

struct Catalog : ranks::ITrophyCatalog {
    std::vector<Ref<ranks::ITrophyDefinition>> getPossibleTrophiesForGame(
        const model::definitions::GameDefinition&) override {
        return {old, first, second};
    }
    Ref<Trophy> old = ruv::make<Trophy>(u"PLAYED_BEFORE", true);
    Ref<Trophy> first = ruv::make<Trophy>(u"FIRST_NEW", false);
    Ref<Trophy> second = ruv::make<Trophy>(u"SECOND_NEW", false);
};

// Trophies won by the game get dialogs at the right top and right bottom of the victory
// dialog; one held before never counts; touching one leaves for the hall of fame.
TEST_F(ProbeGameTest, NewTrophiesGetPlacedDialogs) {
    SetUpRound();
    auto catalog = ruv::make<Catalog>();
    ranks::ITrophyCatalog::set(catalog);
    Ref<ProbeGame> game = start(GameDifficulty::EASY);
    catalog->first->held = true;
    catalog->second->held = true;
    game->storeExampleScores(GameResultDefinition::THREE_STAR);
    game->gameComplete();
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
    host->settle(30);
    ranks::ITrophyCatalog::set(nullptr);

    ASSERT_EQ(services->getNewTrophies().size(), 2u);
    EXPECT_EQ(services->getNewTrophies()[0]->name(), String(u"FIRST_NEW"));
    EXPECT_EQ(services->getNewTrophies()[1]->name(), String(u"SECOND_NEW"));
    {
        std::lock_guard lock(ranksService->m);
        EXPECT_EQ(ranksService->newTrophyFlags, std::vector<bool>{true});
    }
    const auto& dialogs = services->getReceivedTrophyDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    const auto& victory = *services->getVictoryDialog();
    // (The host loads no application atlas, so the square frame of these dialogs is
    // not drawn here; their places are computed all the same.)
    // The right edge of the victory dialog, top then bottom; the small-screen layout
    // (this host's screen is under the size threshold) shifts them by its own factors.
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    const float shiftX = small ? 0.2f : 0.0f, topShift = small ? 1.0f : 1.2f, bottomShift = small ? 0.0f : 0.3f;
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(dialogs[i]->getX(), victory.getInnerRightX() - shiftX * dialogs[i]->getInnerWidth(), 0.5f);
    EXPECT_NEAR(dialogs[0]->getY(), victory.getInnerTopY() - topShift * dialogs[0]->getInnerHeight(), 0.5f);
    EXPECT_NEAR(dialogs[1]->getY(), victory.getInnerBottomY() - bottomShift * dialogs[1]->getInnerHeight(), 0.5f);

    // A touch outside the inner area does not lead anywhere; inside it does.
    EXPECT_FALSE(services->trophyDialogTouched(*game, 0, dialogs[0]->getX() - 5, dialogs[0]->getY() + 5));
    EXPECT_TRUE(services->trophyDialogTouched(*game, 0, dialogs[0]->getX() + 5, dialogs[0]->getY() + 5));
    EXPECT_TRUE(services->getReceivedTrophyDialogs().empty());
    host->settle(30);
    EXPECT_FALSE(services->getVictoryDialog()->hasParent());
    std::lock_guard lock(soundLock);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/button_clicked.mp3"), 1);
}

}  // namespace test_probe_game

namespace test_probe_game {


// The stage pixel under a point of stage coordinates, as 0xRRGGBB.
uint32_t pixelAt(ruv::math::Vector2 stagePoint) {
    auto* g = ruv::backend::Ruv::graphics;
    const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
    Ref<ruv::graphics::Pixmap> shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
    const auto p = static_cast<uint32_t>(shot->getPixel(static_cast<int32_t>(stagePoint.x * static_cast<float>(w) / WORLD_W),
                                                        static_cast<int32_t>(stagePoint.y * static_cast<float>(h) / WORLD_H)));
    shot->dispose();
    return p >> 8;
}

ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
    ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(c);
    return c;
}

template <class T>
Ref<T> findComponent(ui::VelmoriaComponentDialog& dialog) {
    auto& components = dialog.getDialogComponents();
    for (int32_t i = 0; i < components.size; ++i)
        if (auto* c = dynamic_cast<T*>(components.get(i).get())) return Ref<T>(c);
    return nullptr;
}

// The dialog's rows: the banner drawn in its colour, the result text (the tutorial's
// own text, else the game's text for its result), the summary lines with their markup,
// the real progress bar at the progress found when the dialog was built, and the two
// buttons with their texts and colours.
TEST_F(ProbeGameTest, VictoryDialogShowsBannerTextSummaryBarAndButtons) {
    struct Case {
        const GameDifficulty* difficulty;
        const GameResultDefinition* result;
        const char* text;
    };
    host->putBundleFile("text/game/robbery/probe.properties", "score_0=Zkus to znovu\nscore_2=Dobra prace\n");
    host->putBundleFile("text/game/dazozuvodudad/probe.properties", "score_0=x\n");
    ProbeGame::withTexts = true;
    for (const Case& c : {Case{&GameDifficulty::TUTORIAL, &GameResultDefinition::TWO_STAR, "victoryscreen_text_tutorial"},
                          Case{&GameDifficulty::EASY, &GameResultDefinition::TWO_STAR, "Dobra prace"},
                          Case{&GameDifficulty::HARD, &GameResultDefinition::NO_STAR, "Zkus to znovu"}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        SetUpRound();
        Ref<ProbeGame> game = start(*c.difficulty);
        game->storeExampleScores(*c.result);
        game->gameComplete();
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
        // Past the dialog's fade-in.
        host->settle(60);
        auto& dialog = *services->getVictoryDialog();

        auto banner = findComponent<ui::ImageContentDialogComponent>(dialog);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(pixelAt(centreOf(*banner->getImage())), 0xc02020u);

        auto text = findComponent<ui::TextContentDialogComponent>(dialog);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText().toUtf8(), c.text);

        auto summary = findComponent<framework::SummaryDialogComponent>(dialog);
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->getTable()->getName(), String(u"result table"));
        ASSERT_EQ(summary->getLabels().size(), 2u);
        EXPECT_TRUE(summary->getLabels()[0]->isMarkupEnabled());
        EXPECT_EQ(summary->getLabels()[1]->getText().toString(), String(u"1:05"));

        const auto& bar = services->getProgressBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getName(), String(u"victory progress bar"));
        EXPECT_TRUE(bar->hasParent());
        EXPECT_NEAR(bar->getWidth(), dialog.getInnerWidth() * 0.8f, 0.5f);
        // Nothing has arrived yet: the bar shows the progress before this game (5 of 100).
        EXPECT_NEAR(bar->getPercent(), 0.05f, 1e-4f);

        const auto& buttons = services->getButtons();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(buttons->getFirstButton()->isEnabled());
        EXPECT_TRUE(buttons->getSecondButton()->isEnabled());
    }
}

// The speech starts 2 s after the dialog is laid out; replay fades a playing one out
// and keeps one still scheduled from ever starting.
TEST_F(ProbeGameTest, ResultSpeechStartsLateAndReplayStopsIt) {
    ProbeGame::withSpeech = true;
    std::vector<Ref<test::FakeMusic>> opened;
    services->setMusicSource([&](AbstractVelmoriaGame&, const String& track) {
        EXPECT_EQ(track.toUtf8(), "game/robbery/speech/result.mp3");
        opened.push_back(ruv::make<test::FakeMusic>());
        opened.back()->volume = 1;
        return Ref<ruv::backend::Music>(opened.back());
    });
    for (const bool replayEarly : {true, false}) {
        SCOPED_TRACE(replayEarly ? "replay before the speech" : "replay during the speech");
        SetUpRound();
        opened.clear();
        Ref<ProbeGame> game = start(GameDifficulty::EASY);
        game->storeExampleScores(GameResultDefinition::ONE_STAR);
        game->gameComplete();
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
        const int64_t t0 = host->harness().now();
        auto stepTo = [&](double seconds) { host->runTo(t0 + static_cast<int64_t>(seconds * 1e9)); };
        stepTo(1.8);
        EXPECT_TRUE(opened.empty());
        if (replayEarly) {
            services->replay(*game);
            stepTo(3.0);
            EXPECT_TRUE(opened.empty());
            continue;
        }
        stepTo(2.3);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0]->playing);
        services->replay(*game);
        stepTo(3.2);
        // The fade runs on the engine timer's thread, each step timed from the one
        // before on the fake clock: a loaded machine that leaves the thread behind the
        // frames stretches it in game time. Frames until it ends, within a wait.
        host->stepUntil([&] { return !opened[0]->playing; });
        EXPECT_FALSE(opened[0]->playing);
        EXPECT_LT(opened[0]->volume, 0.2f);
    }
}

using ErrorTap = velmoria::test::ErrorLineTap;

// A child who looks at the result for 3 s hears the speech (playing or already over);
// every way out of the dialog ends it with the dialog, so the game screen holds no
// open music and closes without an error line.
TEST_F(ProbeGameTest, ResultSpeechGoesWithTheDialogEveryWayOut) {
    ProbeGame::withSpeech = true;
    std::vector<Ref<test::FakeMusic>> opened;
    services->setMusicSource([&](AbstractVelmoriaGame& g, const String& track) {
        opened.push_back(ruv::make<test::FakeMusic>());
        opened.back()->volume = 1;
        return static_cast<ProbeGame&>(g).adoptSpeech(track, opened.back());
    });
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    enum class Way { Finish, Replay, BackKey, ProgressBar };
    struct Case {
        const char* name;
        Way way;
        bool speechOver;
    };
    for (const Case& c : {Case{"finish, speech playing", Way::Finish, false},
                          Case{"finish, speech over", Way::Finish, true},
                          Case{"replay, speech playing", Way::Replay, false},
                          Case{"replay, speech over", Way::Replay, true},
                          Case{"back key, speech over", Way::BackKey, true},
                          Case{"progress bar tap, speech over", Way::ProgressBar, true},
                          Case{"progress bar tap, speech playing", Way::ProgressBar, false}}) {
        SCOPED_TRACE(c.name);
        SetUpRound();
        opened.clear();
        auto tap = ruv::make<ErrorTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
        app.setApplicationLogger(tap);
        Ref<ProbeGame> game = start(GameDifficulty::EASY);
        const size_t before = game->getOpenMusicCount();
        game->storeExampleScores(GameResultDefinition::ONE_STAR);
        game->gameComplete();
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
        host->runTo(host->harness().now() + static_cast<int64_t>(3.0 * 1e9));
        ASSERT_EQ(opened.size(), 1u);
        ASSERT_EQ(game->getOpenMusicCount(), before + 1);
        // A speech over stops by itself and stays the screen's until someone disposes it.
        if (c.speechOver) opened[0]->playing = false;
        switch (c.way) {
            case Way::Finish: services->finish(*game); break;
            case Way::Replay: services->replay(*game); break;
            case Way::BackKey: services->backButtonPressed(*game); break;
            case Way::ProgressBar: {
                ruv::math::Vector2 at = centreOf(*services->getProgressBar());
                game->getStage()->stageToScreenCoordinates(at);
                game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
                game->getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
                break;
            }
        }
        // The screen lets go of the speech at once, whatever the fade still does.
        EXPECT_EQ(game->getOpenMusicCount(), before);
        EXPECT_TRUE(host->stepUntil([&] { return opened[0]->disposed.load() == 1; }, 240));
        EXPECT_FALSE(opened[0]->playing);
        if (c.way == Way::Replay) {
            // The new round's dialog is far off: no second speech starts meanwhile.
            host->runTo(host->harness().now() + static_cast<int64_t>(3.0 * 1e9));
            EXPECT_EQ(opened.size(), 1u);
        }
        host->dispose();
        host->settle(3);
        app.setApplicationLogger(tap->next);
        for (const std::string& line : tap->taken()) EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
    }
}

// The back key through the bus and the screen's handler: an open rank animation goes
// first; the next press closes the victory dialog.
TEST_F(ProbeGameTest, BackKeyFromTheBusClosesTheRankAnimationFirst) {
    SetUpRound();
    ranksService->rankUp = true;
    Ref<ProbeGame> game = start(GameDifficulty::HARD);
    game->storeExampleScores(GameResultDefinition::TWO_STAR);
    game->gameComplete();
    // The dialog's own buttons wait for the animation.
    EXPECT_FALSE(services->getButtons()->getFirstButton()->isEnabled());
    ASSERT_TRUE(host->stepUntil([&] { return animations->last && !animations->last->isHidden(); }, 300));
    EXPECT_TRUE(services->getButtons()->getSecondButton()->isEnabled());
    auto press = [] {
        shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<app::VelmoriaApplication::BackButtonPressed>());
    };
    press();
    ASSERT_TRUE(host->stepUntil([&] { return animations->last->isHidden(); }, 120));
    host->settle(30);
    EXPECT_TRUE(services->getVictoryDialog()->hasParent());
    press();
    EXPECT_TRUE(host->stepUntil([&] { return !services->getVictoryDialog()->hasParent(); }, 120));
}

// In a build with debug buttons the shared cup button stands at the dialog stage's
// right edge; a click ends the running game with three stars once, and the database
// holds up after the scenario.
TEST_F(ProbeGameTest, DebugEndButtonForcesThreeStars) {
    AbstractVelmoriaGame::setShowDebugButtons(true);
    // The button's cups are pictures of the pack's application atlas.
    test::unpackCzechPack();
    loader::ApplicationAtlasManager::getInstance().load();
    loader::ApplicationAtlasManager::getInstance().finishLoading();
    SetUpRound();
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), 1,
                                                              GameDifficulty::HARD.getDifficultyNumber());
    Ref<ProbeGame> game = ruv::make<ProbeRobbery>();
    // The dialog stage exists before the game loads (the shell makes it at start-up).
    disposeFactory();
    ui::VelmoriaComponentDialogFactory::init(game->getStage());
    ASSERT_TRUE(host->showVisible(game));
    const auto& button = AbstractVelmoriaGame::getDebugEndButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->getStage(), game->getStage());
    EXPECT_NEAR(button->getX() + button->getWidth(), shell::VelmoriaSettings::getSceneWidth(*game->getStage()), 0.5f);

    // A real click on the stage.
    ruv::math::Vector2 at = centreOf(*button);
    game->getStage()->stageToScreenCoordinates(at);
    game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    game->getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
    EXPECT_TRUE(game->isGameFinished());
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
    EXPECT_FALSE(button->isEnabled());
    {
        std::lock_guard lock(ranksService->m);
        EXPECT_EQ(ranksService->added.size(), 1u);
    }
    host->dispose();
    EXPECT_FALSE(button->isVisible());

    // The standard tool's view of the file the scenario wrote.
    const std::string command = "sqlite3 '" + host->databaseFile() + "' 'PRAGMA integrity_check'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(line), "ok\n");
}

// A game whose stage cannot be built from its data (a stored state it cannot resume, a
// resource missing) is never shown half-built: the child is told and goes back to the
// office, and the stored state is dropped so the next visit starts a new game.
TEST_F(ProbeGameTest, AGameThatCannotBeBuiltIsNeverShownAndTheChildGoesBack) {
    SetUpRound();
    ProbeGame::failToBuild = true;
    ProbeGame::shown = 0;
    auto changes = test::EventRecorder<app::Velmoria::ChangeScreenEvent>::start();
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), 1,
                                                              GameDifficulty::EASY.getDifficultyNumber());
    Ref<ProbeGame> game = ruv::make<ProbeRobbery>();
    host->show(game);
    EXPECT_FALSE(host->loadScreen()) << "the load ends as failed";
    game->performScreenVisible();
    game->resize(800, 600);
    host->settle(5);
    EXPECT_TRUE(game->isLoadingFailed());
    EXPECT_FALSE(game->isLoadingComplete());
    EXPECT_EQ(ProbeGame::shown.load(), 0) << "the half-built game went visible";
    const auto notices = host->services().notices();
    EXPECT_NE(std::find(notices.begin(), notices.end(), String(u"screen_loading_failed")), notices.end());
    for (int i = 0; i < 300 && changes->count() == 0; ++i) host->step();
    EXPECT_EQ(changes->count(), 1u) << "the change back to the office";
    changes->stop();
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              (std::vector<std::string>{"[error] RobberyGame: Cannot resume screen state!",
                                        "[error] RobberyGame: Cannot prepare screen data: " + game->getClass().getName().toUtf8()}));
}

}  // namespace test_probe_game

namespace test_probe_game {

// Real clicks on the dialog: the progress bar and the finish button each close it (the
// bar leaves for the profile, the button for the game page).
TEST_F(ProbeGameTest, ClicksOnTheBarAndTheFinishButtonCloseTheDialog) {
    for (const bool onBar : {true, false}) {
        SCOPED_TRACE(onBar ? "progress bar" : "finish button");
        SetUpRound();
        Ref<ProbeGame> game = start(GameDifficulty::EASY);
        game->storeExampleScores(GameResultDefinition::ONE_STAR);
        game->gameComplete();
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 120));
        host->settle(60);
        host->services().clear();
        ruv::scene2d::Actor& target = onBar ? static_cast<ruv::scene2d::Actor&>(*services->getProgressBar())
                                            : *services->getButtons()->getFirstButton()->getButton();
        ruv::math::Vector2 at = centreOf(target);
        game->getStage()->stageToScreenCoordinates(at);
        game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        game->getStage()->touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
        EXPECT_TRUE(host->stepUntil([&] { return !services->getVictoryDialog()->hasParent(); }, 120));
        // Not a replay: the record stays the finished one.
        EXPECT_TRUE(game->isGameFinished());
        EXPECT_FALSE(services->isPlayAgainButtonClicked());
        const auto asked = host->services().askedScreens();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().toUtf8(), onBar ? "cz.pelnor.velmoria.screen.profile.ProfileScreen"
                                               : "cz.pelnor.velmoria.screen.gamemenu.gamepages.GamePageScreen");
    }
}

// As in the product, the result dialog lives on the application's stage, above every
// screen: the game that showed it is left (a screen change while it shows) and it goes
// with the game, its trophy dialogs and stars too, before the game's textures do.
TEST_F(ProbeGameTest, AResultOnTheApplicationsStageGoesWithItsGame) {
    SetUpRound();
    Ref<ProbeGame> game = start(GameDifficulty::EASY);
    auto appStage = ruv::make<ruv::scene2d::Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, WORLD_W, WORLD_H));
    disposeFactory();
    ui::VelmoriaComponentDialogFactory::init(appStage.get());
    game->storeExampleScores(GameResultDefinition::THREE_STAR);
    game->gameComplete();
    ASSERT_TRUE(host->stepUntil([&] { return services->getVictoryDialog() && services->getVictoryDialog()->hasParent(); }, 120));
    Ref<ui::VelmoriaComponentDialog> dialog = services->getVictoryDialog();
    ASSERT_EQ(dialog->getStage(), appStage.get());
    ASSERT_GT(appStage->getRoot()->getChildren().size, 0);

    host->dispose();
    host->settle(3);
    EXPECT_FALSE(dialog->hasParent());
    EXPECT_EQ(appStage->getRoot()->getChildren().size, 0) << "nothing of the game is left on the application's stage";
    EXPECT_FALSE(services->getVictoryDialog());
    EXPECT_TRUE(services->getExperienceStars().empty());
    disposeFactory();
    appStage->dispose();
}

}  // namespace test_probe_game
