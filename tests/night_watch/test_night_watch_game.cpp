// The night watch played headlessly on the generated pack: taps through the click map,
// the watch turned by a finger, the continue button, to the result dialog.
#include "app/framework/game/GameServices.h"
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
#include "app/model/resolvers/AbstractGameScoreResolver.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/utils/reflect/Define.h"
#include "games/night_watch/NightWatchGame.h"
#include "games/night_watch/NightWatchModule.h"
#include "games/night_watch/subscene/Watch.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/GamePlay.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ShapePlay.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <glob.h>

namespace test_night_watch_game {

using namespace velmoria;
using namespace velmoria::games::night_watch;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerNightWatchClasses();
        framework::registerGameDefinitionClasses();
    });
}

class NightWatchPlay : public test::GamePackTest {
protected:
    NightWatchPlay() : GamePackTest(4242, {.drawEveryInWaits = test::WAIT_DRAWS_EVERY, .device = test::realScreen()}) {}
    void SetUp() override {
        registerRecorder();
        GamePackTest::SetUp();
    }

    Ref<NightWatchGame> start(const GameDifficulty& difficulty) {
        auto game = make<NightWatchGame>();
        showGame(game, model::definitions::GameDefinition::NIGHT_WATCH, difficulty);
        return game;
    }

    // A child's touch at a point of the stage: a whole point of the screen, through the
    // game's own input, never off the screen.
    void tap(NightWatchGame& game, float x, float y, bool release = true) {
        test::GameFingers fingers(game);
        fingers.down({x, y});
        if (release) fingers.up({x, y});
    }

    // The middle of window i's lit picture, on the stage.
    ruv::math::Vector2 windowCentre(NightWatchGame& game, int32_t window) {
        const auto& p = game.getNightWatchDifficulty().getWindowsPositions()[static_cast<size_t>(window)];
        ruv::math::Vector2 c(static_cast<float>(p.x) + 20, static_cast<float>(p.y) - NightWatchGame::WINDOW_POSITION_Y_OFFSET + 25);
        game.getWindowsGroup()->localToStageCoordinates(c);
        return c;
    }

    // Turns the hour hand with a finger on the face, then lifts it.
    void setHour(NightWatchGame& game, int32_t hour) {
        const auto& face = game.getWatch()->getWatchOnlyImage();
        // The hand points from the centre towards the finger: rotation 360 - 30h. An hour
        // takes from 20 degrees before its mark to 10 past it: the finger aims at the middle
        // of that, near the rim, so the harness's coarse pixels and a watch made smaller
        // to keep the windows in view still land in the hour.
        const float angle = (360.0f - 30.0f * static_cast<float>(hour) + 5.0f + 90.0f) * static_cast<float>(M_PI) / 180.0f;
        const float reach = face->getWidth() * 0.45f;
        ruv::math::Vector2 finger(face->getWidth() / 2 + reach * std::cos(angle), face->getHeight() / 2 + reach * std::sin(angle));
        face->localToStageCoordinates(finger);
        tap(game, finger.x, finger.y);
    }

    // Where a finger points the hand at an hour: on the face as it stands now.
    ruv::math::Vector2 hourPoint(NightWatchGame& game, int32_t hour) {
        const auto& face = game.getWatch()->getWatchOnlyImage();
        const float angle = (360.0f - 30.0f * static_cast<float>(hour) + 5.0f + 90.0f) * static_cast<float>(M_PI) / 180.0f;
        const float reach = face->getWidth() * 0.45f;
        ruv::math::Vector2 p(face->getWidth() / 2 + reach * std::cos(angle), face->getHeight() / 2 + reach * std::sin(angle));
        face->localToStageCoordinates(p);
        return p;
    }
    using Finger = test::Finger;
    void touch(NightWatchGame& game, Finger what, ruv::math::Vector2 at, int32_t pointer) {
        test::touch(*game.getStage(), what, at, pointer);
    }

    void pressContinue(NightWatchGame& game) { test::GameFingers(game).tapOn(*game.getButton(), "the continue button"); }

    // Plays the round the game is in: right (the solution) or with a wrong hour.
    void playRound(NightWatchGame& game, bool right) {
        ASSERT_TRUE(host->stepUntil([&] { return game.isUserPlaying(); }, 1200)) << "round " << game.getCurrentRound();
        const Solution& s = game.getGameSolution()[static_cast<size_t>(game.getCurrentRound())];
        for (int32_t w : s.getWindowSequence()) {
            const auto c = windowCentre(game, w);
            tap(game, c.x, c.y);
        }
        EXPECT_EQ(game.getNumberOfSelectedWindows(), static_cast<int32_t>(s.getWindowSequence().size()));
        EXPECT_TRUE(game.getButton()->isVisible());
        setHour(game, right ? s.getTime() : s.getTime() % 11 + 1);
        EXPECT_EQ(game.getWatch()->getCurrentTime(), right ? s.getTime() : s.getTime() % 11 + 1);
        pressContinue(game);
        EXPECT_FALSE(game.isUserPlaying());
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
};

TEST_F(NightWatchPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::NIGHT_WATCH.getScreenClass(), nullptr);
}

TEST_F(NightWatchPlay, EveryWindowAnswersAtItsPictureOnEveryLayout) {
    for (const auto* difficulty : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start(*difficulty);
        ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
        const int32_t windows = game->getNightWatchDifficulty().getTotalNumberOfWindows();
        for (int32_t w = 0; w < windows; ++w) {
            const auto c = windowCentre(*game, w);
            ruv::math::Vector2 local(c);
            game->getBackgroundStack()->stageToLocalCoordinates(local);
            EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(local.x, local.y)), w) << "window " << w;
        }
        // Off the map and below it: no window.
        EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(-5, 100)), std::nullopt);
        EXPECT_EQ(TextureHelper::windowForColor(game->getTouchedColor(100, 0)), std::nullopt);
        host->dispose();
        host->settle(3);
    }
}

TEST_F(NightWatchPlay, SelectingSwitchingOffAndTheFullSelection) {
    auto game = start(GameDifficulty::EASY);
    // Round 4 lights two windows: play three rounds first.
    for (int r = 0; r < 3; ++r) {
        playRound(*game, true);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
    const Solution& s = game->getGameSolution()[3];
    ASSERT_EQ(s.getWindowSequence().size(), 2u);
    const auto a = windowCentre(*game, s.getWindowSequence()[0]);
    tap(*game, a.x, a.y);
    EXPECT_FALSE(game->getButton()->isVisible());
    tap(*game, a.x, a.y);  // off again
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 0);
    tap(*game, a.x, a.y);
    const auto b = windowCentre(*game, s.getWindowSequence()[1]);
    tap(*game, b.x, b.y);
    EXPECT_TRUE(game->getButton()->isVisible());
    // A third window does nothing once the selection is full.
    const int32_t other = (s.getWindowSequence()[0] + 1) % 16 == s.getWindowSequence()[1]
                              ? (s.getWindowSequence()[0] + 2) % 16
                              : (s.getWindowSequence()[0] + 1) % 16;
    const auto o = windowCentre(*game, other);
    tap(*game, o.x, o.y);
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 2);
    EXPECT_TRUE(game->getButton()->isVisible());
    host->settle(2);
    EXPECT_TRUE(steps->has(String(u"window selected: ") + ruv::num::toString(s.getWindowSequence()[1])));
}

// The dial under one finger: a second finger on the face does not take the hand, and a
// resize during the turn (the watch moves and shrinks to keep the windows in view at 16:9)
// leaves the hand to the finger, on the face where it now stands.
TEST_F(NightWatchPlay, ASecondFingerOrAResizeLeavesTheDialToTheFirst) {
    enum class Disturbance { SecondFinger, Resize };
    const struct {
        const char* name;
        Disturbance disturbance;
    } cases[] = {{"a second finger", Disturbance::SecondFinger}, {"a resize", Disturbance::Resize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = start(GameDifficulty::HARD);
        ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
        const int32_t width = ruv::backend::Ruv::graphics->getWidth(), height = ruv::backend::Ruv::graphics->getHeight();
        touch(*game, Finger::Down, hourPoint(*game, 3), 0);
        touch(*game, Finger::Drag, hourPoint(*game, 4), 0);
        int32_t expected = 4;
        if (c.disturbance == Disturbance::SecondFinger) {
            touch(*game, Finger::Down, hourPoint(*game, 9), 1);
            touch(*game, Finger::Drag, hourPoint(*game, 10), 1);
            touch(*game, Finger::Up, hourPoint(*game, 10), 1);
        } else {
            const float before = game->getWatch()->getX();
            game->resize(width * 4 / 3, height);  // 4:3 to 16:9
            host->step();
            EXPECT_GT(std::abs(game->getWatch()->getX() - before), 100.0f) << "the watch stayed over the windows";
            touch(*game, Finger::Drag, hourPoint(*game, 7), 0);
            expected = 7;
        }
        touch(*game, Finger::Up, hourPoint(*game, expected), 0);
        EXPECT_EQ(game->getWatch()->getCurrentTime(), expected);
        // The dial takes a finger again.
        setHour(*game, 2);
        EXPECT_EQ(game->getWatch()->getCurrentTime(), 2);
        if (c.disturbance == Disturbance::Resize) game->resize(width, height);
        host->dispose();
        host->settle(3);
    }
}

TEST_F(NightWatchPlay, TwoWrongRoundsEndTheGame) {
    auto game = start(GameDifficulty::EASY);
    playRound(*game, false);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"evaluate round: 0", 600));
    EXPECT_EQ(game->getRoundErrors(), 1);
    playRound(*game, false);
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'round_count';"), "2\n");
    EXPECT_EQ(cli("SELECT end_time IS NOT NULL FROM game;"), "1\n");
    const auto stepsSeen = steps->steps();
    EXPECT_EQ(stepsSeen.front(), String(u"game ready"));
    EXPECT_TRUE(steps->has(u"new night-1"));
    EXPECT_TRUE(steps->has(u"new day0"));
}

TEST_F(NightWatchPlay, AFullEasyGameEndsInTheResultDialogWithTheResolversStars) {
    auto game = start(GameDifficulty::EASY);
    for (int r = 0; r < 12; ++r) {
        playRound(*game, r != 5);  // one mistake
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(game->getRoundErrors(), 1);
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'round_count';"), "12\n");
    const auto* result = game->getGameResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getStarCount(), 3);
}

// Every round right over seeds that change from run to run, at every difficulty
// (VELMORIA_SEEDS replays given ones): the windows tapped at their pictures, the hour
// set on the face, to the result dialog with three stars.
TEST_F(NightWatchPlay, AnySeedIsPlayedToTheResultDialog) {
    for (const test::Play& play : test::playsToPlay(test::difficultiesToPlay(
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}))) {
            SCOPED_TRACE(play.name());
            const test::ShapedWindow window(*host, *play.shape);
            test::reseed(play.seed);
            auto game = start(*play.difficulty);
            const size_t rounds = game->getGameSolution().size();
            ASSERT_GT(rounds, 0u);
            for (size_t r = 0; r < rounds && !game->isGameFinished(); ++r) {
                playRound(*game, true);
                ASSERT_FALSE(HasFatalFailure()) << "round " << r;
            }
            ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
            ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
            EXPECT_EQ(game->getRoundErrors(), 0);
            const auto* result = game->getGameResult();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->getStarCount(), 3);
            host->dispose();
            host->settle(3);
            steps->clear();
        }
}

// The easy click map in the unpacked pack, which these tests write over.
std::string easyClickMap() {
    return loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8() +
           "/game/nightwatch/excluded/clickmap_easy.png";
}

// A valid RGBA PNG of the size, all black: rows of zeros deflated as they go.
void writeBlackPng(const std::string& path, uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto u32 = [](std::string& to, uint32_t v) {
        for (int k = 3; k >= 0; --k) to.push_back(static_cast<char>(v >> (8 * k)));
    };
    auto chunk = [&](const char* type, const std::string& data) {
        u32(png, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        png += body;
        u32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string ihdr;
    u32(ihdr, width);
    u32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", ihdr);
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 1), Z_OK);
    std::vector<Bytef> row(static_cast<size_t>(width) * 4 + 1, 0), out(1 << 16);
    std::string idat;
    for (uint32_t y = 0; y < height; ++y) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int status;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", "");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << png;
}

// A map from the pack may paint the key of a window the layout lacks: the easy house has
// 16 windows, and window 0's area painted in key 20 must do nothing when tapped.
TEST_F(NightWatchPlay, AKeyBeyondTheLayoutsWindowsIsIgnored) {
    const std::string path = easyClickMap();
    {
        auto file = make<ruv::backend::FileHandle>(String::fromUtf8(path), ruv::backend::Files::FileType::Absolute);
        const std::vector<uint8_t> bytes = file->readBytes();
        auto map = make<ruv::graphics::Pixmap>(std::span<const uint8_t>(bytes), 0, static_cast<int32_t>(bytes.size()));
        const int32_t from = static_cast<int32_t>(TextureHelper::colorKeys()[0]);
        const int32_t to = static_cast<int32_t>(TextureHelper::colorKeys()[20]);
        int32_t repainted = 0;
        for (int32_t x = 0; x < map->getWidth(); ++x)
            for (int32_t y = 0; y < map->getHeight(); ++y)
                if (map->getPixel(x, y) == from) {
                    map->drawPixel(x, y, to);
                    ++repainted;
                }
        ASSERT_GT(repainted, 0);
        ruv::graphics::PixmapIO::writePNG(*file, *map);
        map->dispose();
    }
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
    ASSERT_EQ(game->getNightWatchDifficulty().getWindowsPositions().size(), 16u);
    const auto c = windowCentre(*game, 0);
    ruv::math::Vector2 local(c);
    game->getBackgroundStack()->stageToLocalCoordinates(local);
    ASSERT_EQ(TextureHelper::windowForColor(game->getTouchedColor(local.x, local.y)), 20);
    EXPECT_NO_THROW(tap(*game, c.x, c.y));
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 0);
    // The other windows still answer.
    const auto other = windowCentre(*game, 5);
    tap(*game, other.x, other.y);
    EXPECT_EQ(game->getNumberOfSelectedWindows(), 1);
    host->dispose();
    host->settle(3);
    test::unpackCzechPack(true);
}

// A map far larger than the scene needs is refused by its header, before anything
// decodes it: the game ends on the loading error path with the size in the report.
TEST_F(NightWatchPlay, AClickMapLargerThanTheSceneNeedsIsRefusedBeforeDecoding) {
    struct Case {
        uint32_t width, height;
    };
    for (const Case k : {Case{8192, 8192}, Case{NightWatchGame::MAX_CLICK_MAP_SIDE + 1, 10}}) {
        SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
        writeBlackPng(easyClickMap(), k.width, k.height);
        host->services().clear();
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::NIGHT_WATCH.number(), GameDifficulty::EASY.getDifficultyNumber());
        auto game = make<NightWatchGame>();
        host->show(game);
        ASSERT_TRUE(host->stepUntil([&] { return !host->services().notices().empty() || game->isUserPlaying(); }, 1200));
        host->settle(5);
        const auto notices = host->services().notices();
        EXPECT_NE(std::find(notices.begin(), notices.end(), String(u"screen_loading_failed")), notices.end());
        EXPECT_FALSE(game->isUserPlaying());
        bool sized = false;
        for (const String& r : host->services().reportedFailures())
            sized = sized || r.indexOf(String::fromUtf8("too large: " + std::to_string(k.width) + " x " +
                                                        std::to_string(k.height))) >= 0;
        EXPECT_TRUE(sized) << "the report names the map's size";
        EXPECT_EQ(velmoria::test::takeErrorLines(),
                  velmoria::test::screenNotPreparedLines("NightWatchGame", game->getClass().getName().toUtf8()));
        host->dispose();
        host->settle(3);
    }
    // The header reader: the layout's own map, and a file that is no PNG.
    test::unpackCzechPack(true);
    ruv::backend::FileHandle map(String::fromUtf8(easyClickMap()), ruv::backend::Files::FileType::Absolute);
    const auto size = NightWatchGame::readPngSize(map);
    ASSERT_TRUE(size);
    EXPECT_LE(size->first, NightWatchGame::MAX_CLICK_MAP_SIDE);
    EXPECT_EQ(size->first, size->second);
    ruv::backend::FileHandle notPng(String::fromUtf8(easyClickMap() + ".txt"), ruv::backend::Files::FileType::Absolute);
    notPng.writeString(u"not a picture at all, long enough", false);
    EXPECT_FALSE(NightWatchGame::readPngSize(notPng).has_value());
    notPng.delete_();
}

}  // namespace test_night_watch_game
