// The pursuit played headlessly on the generated pack: pieces dragged onto their cells
// and turned by double taps through real stage touches, the drive, the result dialog.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/PursuitModule.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/Maps.h"
#include "games/pursuit/model/PuzzlePiece.h"
#include "games/pursuit/model/Vehicle.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glob.h>
#include <map>

namespace test_pursuit_game {

using namespace velmoria;
using namespace velmoria::games::pursuit;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

void unpackPack() {
    static bool done = false;
    if (done) return;
    done = true;
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    const std::string to =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, to);
}

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerPursuitClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        ruv::utils::reflect::define<test::ScenarioRecorder>(u"test.pursuit.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

class PursuitPlay : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        host = &test::ScreenHost::get();
        unpackPack();
        host->openDatabase();
        host->services().clear();
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        host->copyBundleDir(generated, "gfx");
        host->copyBundleDir(generated, "font");
        host->copyBundleDir(generated, "text");
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        auto& atlas = loader::ApplicationAtlasManager::getInstance();
        static bool atlasLoaded = false;
        if (!atlasLoaded) {
            atlasLoaded = true;
            atlas.load();
            atlas.finishLoading();
        }
        services = make<framework::GameResultServices>();
        services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const String&) {});
        framework::GameServices::set(services);
        framework::SeedSource::fix(4242);
        user = host->createUser();
        host->selectUser(user);
        steps = test::ScenarioRecorder::start();
    }
    void TearDown() override {
        disposeDialogs();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }
    static void disposeDialogs() {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
    }

    Ref<PursuitGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::PURSUIT.number(), difficulty.getDifficultyNumber());
        auto game = make<PursuitGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        disposeDialogs();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    // Real touches at stage points.
    void down(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        auto& stage = *game.getStage();
        stage.stageToScreenCoordinates(p);
        stage.touchDown(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer, 0);
    }
    void drag(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        auto& stage = *game.getStage();
        stage.stageToScreenCoordinates(p);
        stage.touchDragged(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer);
    }
    void up(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        auto& stage = *game.getStage();
        stage.stageToScreenCoordinates(p);
        stage.touchUp(static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y)), pointer, 0);
    }

    // Centre of a cell on the stage.
    ruv::math::Vector2 cellCentre(PursuitGame& game, int32_t cell) {
        Grid& grid = *game.getGrid();
        auto corner = grid.getPieceGridPositionInPixels(cell);
        const float half = grid.getWidth() / static_cast<float>(grid.getNumberOfColumns()) / 2;
        ruv::math::Vector2 c(corner->x + half, corner->y + half);
        grid.localToStageCoordinates(c);
        return c;
    }

    // Until the last drop's animations are over and the listener is free again.
    bool settled(PursuitGame& game) {
        return host->stepUntil(
            [&] {
                if (game.isPuzzleSolved()) return true;
                for (const auto& piece : game.getGrid()->getPiecesMap())
                    if (piece->hasActions()) return false;
                return !game.getGrid()->hasActions() && !game.getDragListener()->getDraggedActor();
            },
            600);
    }

    // Drags the piece in `from` onto cell `to`.
    void dragCell(PursuitGame& game, int32_t from, int32_t to) {
        const auto a = cellCentre(game, from), b = cellCentre(game, to);
        down(game, a);
        host->step();
        drag(game, ruv::math::Vector2((a.x + b.x) / 2, (a.y + b.y) / 2));
        drag(game, b);
        host->step();
        up(game, b);
        ASSERT_TRUE(settled(game));
    }

    // Two quick taps on a cell: its piece turns a quarter clockwise.
    void doubleTap(PursuitGame& game, int32_t cell) {
        const auto c = cellCentre(game, cell);
        down(game, c);
        up(game, c);
        host->step();
        down(game, c);
        up(game, c);
        ASSERT_TRUE(settled(game));
        // Past the double-tap window, so the next tap starts afresh.
        host->harness().advanceClock(700'000'000);
        host->step();
    }

    PuzzlePiece* pieceInCell(PursuitGame& game, int32_t cell) {
        for (auto& piece : game.getGrid()->getPiecesMap())
            if (piece->getActualPosition() == cell) return piece.get();
        return nullptr;
    }

    // Solves the puzzle from the grid's layout in the orientation most pieces have.
    void solve(PursuitGame& game) {
        Grid& grid = *game.getGrid();
        const int32_t count = static_cast<int32_t>(grid.getPiecesMap().size());
        std::map<int32_t, int32_t> votes;
        for (auto& piece : grid.getPiecesMap())
            ++votes[PursuitPositionDefinition::getRotationDirection(piece->getRotation())];
        int32_t quarters = 0;
        for (auto [q, n] : votes)
            if (n > votes[quarters]) quarters = q;
        std::vector<int32_t> target(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) target[static_cast<size_t>(i)] = i;
        for (int32_t k = 0; k < quarters; ++k) target = grid.transposeList(target);
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            if (piece.getActualPosition() != target[static_cast<size_t>(id)]) {
                dragCell(game, piece.getActualPosition(), target[static_cast<size_t>(id)]);
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(piece.getActualPosition(), target[static_cast<size_t>(id)]);
            }
        }
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            const int32_t turns = (PursuitPositionDefinition::getRotationDirection(piece.getRotation()) - quarters + 4) % 4;
            for (int32_t t = 0; t < turns && !game.isPuzzleSolved(); ++t) {
                doubleTap(game, piece.getActualPosition());
                ASSERT_FALSE(HasFatalFailure());
            }
        }
    }

    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(PursuitPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::PURSUIT.getScreenClass(), nullptr);
}

TEST_F(PursuitPlay, EveryDifficultyIsSolvedByTouchesAndEndsInTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        int32_t columns;
    } cases[] = {{&GameDifficulty::EASY, 3}, {&GameDifficulty::MEDIUM, 4}, {&GameDifficulty::HARD, 5},
                 {&GameDifficulty::BONUS, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        steps->clear();
        auto game = start(*c.difficulty);
        ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
        EXPECT_EQ(game->getGrid()->getNumberOfColumns(), c.columns);
        const auto& pieces = game->getGrid()->getPiecesMap();
        EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p->isCovered(); }),
                  c.difficulty == &GameDifficulty::BONUS ? 1 : 0);
        solve(*game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(game->isPuzzleSolved());
        EXPECT_TRUE(game->getFinishFlag()->isVisible());
        for (const auto& p : pieces) EXPECT_TRUE(p->isPieceVisible());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
        EXPECT_TRUE(game->isGameFinished());
        EXPECT_EQ(game->getVehicle()->getParent(), nullptr) << "the vehicle leaves after the drive";
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'move_count' AND game_id = (SELECT MAX(id) FROM game);"),
                  std::to_string(game->getMovesCounter()) + "\n");
        disposeDialogs();
        host->dispose();
        host->settle(3);
    }
    // Four finished games walk the map sequence from its start.
    EXPECT_EQ(cli("SELECT group_concat(value, ',') FROM (SELECT value FROM game_score WHERE key = 'last_map_index' "
                  "ORDER BY game_id);"),
              "14,2,11,10\n");
}

// A finished pursuit game of the user whose "last_map_index" is the given text.
void storeFinishedGame(const Ref<model::User>& user, const String& lastMap) {
    auto record = model::db::GameDAO::createGame(user, GameDifficulty::EASY, model::definitions::GameDefinition::PURSUIT,
                                                 1, 0);
    model::db::GameDAO::startGame(*record);
    model::db::GameDAO::setGameScore(record, PursuitGame::SCORE_KEY_LAST_MAP, lastMap);
    ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
    model::db::GameDAO::endGame(*record);
}

TEST_F(PursuitPlay, TheMapFollowsTheLastFinishedGameAndAnUnknownIndexStartsAgain) {
    struct Case {
        const char16_t* stored;
        const Maps* expected;
    } cases[] = {{u"14", &Maps::MAP3}, {u"1", &Maps::MAP15}, {u"99", &Maps::MAP15}, {u"map", &Maps::MAP15},
                 {u"0", &Maps::MAP14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.stored).toUtf8());
        storeFinishedGame(user, c.stored);
        ASSERT_FALSE(HasFatalFailure());
        auto game = start(GameDifficulty::EASY);
        EXPECT_EQ(&game->getActualMap(), c.expected);
        EXPECT_TRUE(host->services().reports().empty());
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        // Left unfinished: the next game is decided by the stored finished one again.
        host->dispose();
        host->settle(3);
    }
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE end_time IS NULL;"), "5\n");
}

TEST_F(PursuitPlay, AForcedEndSetsTheDurationOfItsStarsAndShowsTheResult) {
    auto game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    game->forceGameEnd(model::definitions::GameResultDefinition::TWO_STAR);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_TRUE(game->isPuzzleSolved());
    EXPECT_EQ(game->getBackgroundImage()->getListeners().size, 0) << "input stops";
    const auto duration = model::db::GameDAO::getGameDuration(*game->getGame());
    ASSERT_TRUE(duration);
    EXPECT_GE(*duration, 161000);
    EXPECT_LT(*duration, 171000);
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 2);

    // The time text of the summary: only the parts that are not zero, hours mod 24.
    struct Time {
        float ms;
        const char16_t* text;
    } times[] = {{0, u""}, {61000, u"1 min 1 s"}, {3600000, u"1 h "}, {90000000, u"1 h "}, {59999, u"59 s"}};
    for (const Time& t : times) EXPECT_EQ(game->getOverallTimeText(t.ms), String(t.text)) << t.ms;
}

TEST_F(PursuitPlay, APauseDuringTheDriveHoldsTheVehicleAndTheResultWaits) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    solve(*game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->isPuzzleSolved());
    // Into the drive: past the 1.5 s wait.
    ASSERT_TRUE(host->stepUntil(
        [&] {
            auto& vehicle = *game->getVehicle();
            return vehicle.isVisible() && game->getVehicleMoveAction() && game->getVehicleMoveAction()->getTime() > 1;
        },
        1200));
    game->pause();
    const float x = game->getVehicle()->getX(), y = game->getVehicle()->getY();
    host->settle(120);
    EXPECT_FALSE(game->getVehicleMoveAction()->isActing());
    EXPECT_EQ(game->getVehicle()->getX(), x);
    EXPECT_EQ(game->getVehicle()->getY(), y);
    EXPECT_FALSE(steps->has(u"victory dialog ready"));
    game->performScreenResumed();
    EXPECT_TRUE(game->getVehicleMoveAction()->isActing());
    host->step();
    EXPECT_LT(std::hypot(game->getVehicle()->getX() - x, game->getVehicle()->getY() - y), 20);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
}

}  // namespace test_pursuit_game
