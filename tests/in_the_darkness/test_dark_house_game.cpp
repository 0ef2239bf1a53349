// The dark house played headlessly on the generated pack: cards carried from the palette
// onto the strip by real touches, the start button pressed, every difficulty to the result
// dialog; failing plans, a resize mid-run and the planning time on the fake clock.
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
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <glob.h>
#include <map>
#include <set>

namespace test_dark_house_game {

using namespace velmoria;
using namespace velmoria::in_the_darkness;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Type = DaZozUvodudadActionType;

void unpackPack() {
    static bool done = false;
    if (done) return;
    done = true;
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    const std::string to = loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, to);
}

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerDarkHouseClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
    });
}

// A plan that solves the house, found by a breadth-first search over the floors as
// built: position, facing, floor, key and the doors opened so far. Dogs are jumped,
// closed doors opened before walking through.
struct SearchState {
    int32_t floor;
    TileMapPosition p;
    const PlayerOrientation* facing;
    bool key;
    std::set<const MapObstacle*> opened;
    bool operator<(const SearchState& o) const {
        return std::tie(floor, p.positionX, p.positionY, facing, key, opened) <
               std::tie(o.floor, o.p.positionX, o.p.positionY, o.facing, o.key, o.opened);
    }
};

const PlayerOrientation* firstFacing(const TileMap& map, TileMapPosition p, const PlayerOrientation* fallback) {
    PlayerState s;
    s.position = p;
    s.orientation = fallback;
    s.setPossibleDirection(map);
    return s.orientation;
}

std::vector<const Type*> solve(const std::vector<Ref<MapWidget>>& floors, const PlayerState& start, bool needKey) {
    const int32_t last = static_cast<int32_t>(floors.size()) - 1;
    auto map = [&](int32_t f) -> const TileMap& { return floors[size_t(f)]->getTileMap(); };
    auto objectAt = [&](int32_t f, TileMapPosition p) -> const MapObjectType* {
        const Tile* t = map(f).getTileAtPosition(p);
        return t && t->getMapObject() ? &t->getMapObject()->getMapObjectType() : nullptr;
    };
    std::map<SearchState, std::pair<SearchState, const Type*>> from;
    std::deque<SearchState> queue;
    SearchState s0{0, start.position, start.orientation, false, {}};
    queue.push_back(s0);
    from.emplace(s0, std::make_pair(s0, nullptr));
    while (!queue.empty()) {
        SearchState s = queue.front();
        queue.pop_front();
        if (s.floor == last && objectAt(s.floor, s.p) == &MapObjectType::SAFE && (s.key || !needKey) &&
            from.at(s).second != nullptr) {
            std::vector<const Type*> plan;
            for (SearchState at = s; from.at(at).second; at = from.at(at).first) plan.insert(plan.begin(), from.at(at).second);
            return plan;
        }
        const TileMap& m = map(s.floor);
        const TileMapPosition next = s.facing->next(s.p);
        MapObstacle* o = ActionUtility::getObstacleInDirection(m, s.p, *s.facing);
        const bool door = o && (&o->getMapObstacleType() == &MapObstacleType::DOOR_H ||
                                &o->getMapObstacleType() == &MapObstacleType::DOOR_V);
        std::vector<std::pair<const Type*, SearchState>> moves;
        SearchState t = s;
        t.facing = &s.facing->turnedLeft();
        moves.emplace_back(&Type::LEFT, t);
        t = s;
        t.facing = &s.facing->turnedRight();
        moves.emplace_back(&Type::RIGHT, t);
        if (ActionUtility::checkMoveDirection(m, s.p, next) && (!o || (door && s.opened.count(o)))) {
            t = s;
            t.p = next;
            moves.emplace_back(&Type::GO, t);
        }
        if (door && !s.opened.count(o)) {
            t = s;
            t.opened.insert(o);
            moves.emplace_back(&Type::DOOR, t);
        }
        if (o && !door) {
            t = s;
            t.p = next;
            moves.emplace_back(&Type::DOG, t);
        }
        if (objectAt(s.floor, s.p) == &MapObjectType::KEY && !s.key) {
            t = s;
            t.key = true;
            moves.emplace_back(&Type::KEY, t);
        }
        if (objectAt(s.floor, s.p) == &MapObjectType::STAIRS)
            for (int32_t f : {s.floor + 1, s.floor - 1})
                if (f >= 0 && f <= last && objectAt(f, s.p) == &MapObjectType::STAIRS) {
                    t = s;
                    t.floor = f;
                    t.facing = firstFacing(map(f), s.p, s.facing);
                    moves.emplace_back(&Type::STAIRS, t);
                    break;
                }
        for (auto& [card, state] : moves)
            if (from.emplace(state, std::make_pair(s, card)).second) queue.push_back(state);
    }
    return {};
}

class DarkHousePlay : public ::testing::Test {
protected:
    void SetUp() override {
        registerOnce();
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
        framework::SeedSource::fix(1807);
        user = host->createUser();
        host->selectUser(user);
        steps = test::ScenarioRecorder::start();
    }
    void TearDown() override {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        host->closeDatabase();
    }

    Ref<DaZozUvodudadGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::IN_THE_DARKNESS.number(), difficulty.getDifficultyNumber());
        // Other difficulties open once the tutorial has been played.
        if (&difficulty != &GameDifficulty::TUTORIAL &&
            model::db::UserDAO::isTutorialForGameDefinition(model::definitions::GameDefinition::IN_THE_DARKNESS.number(), *user)) {
            auto played = model::db::GameDAO::createGame(user, GameDifficulty::TUTORIAL,
                                                         model::definitions::GameDefinition::IN_THE_DARKNESS, 1, 0);
            model::db::GameDAO::startGame(*played);
            model::db::GameDAO::endGame(*played);
        }
        auto game = make<DaZozUvodudadGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        EXPECT_TRUE(steps->waitFor(host->harness(), DaZozUvodudadGame::EVENT_SHOW_ANIMATION_FINISHED, 300));
        host->settle(40);
        return game;
    }

    ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(c);
        return c;
    }
    void touch(DaZozUvodudadGame& game, int kind, float x, float y) {
        ruv::scene2d::Stage& stage = *game.getStage();
        ruv::math::Vector2 p(x, y);
        stage.stageToScreenCoordinates(p);
        const int32_t sx = static_cast<int32_t>(std::lround(p.x)), sy = static_cast<int32_t>(std::lround(p.y));
        if (kind == 0) stage.touchDown(sx, sy, 0, 0);
        if (kind == 1) stage.touchDragged(sx, sy, 0);
        if (kind == 2) stage.touchUp(sx, sy, 0, 0);
    }
    void tap(DaZozUvodudadGame& game, ruv::scene2d::Actor& actor) {
        const auto c = centreOf(actor);
        touch(game, 0, c.x, c.y);
        host->step();
        touch(game, 2, c.x, c.y);
    }

    // Carries the palette's card of that type onto the strip's next free place.
    void place(DaZozUvodudadGame& game, const Type& type) {
        ui::ActionsStripWidget& strip = *game.getActionsStripWidget();
        const size_t before = strip.getSelectedActions().size();
        strip.displaySelectedActions(static_cast<int32_t>(before));
        host->settle(30);
        ui::actionwidget::Action* card = nullptr;
        for (const auto& c : game.getActionsWidget()->getAction())
            if (c->getActionNumber() == type.getActionNumber()) card = c.get();
        ASSERT_NE(card, nullptr) << type.name().toUtf8();
        ASSERT_TRUE(host->stepUntil([&] { return card->isClickable(); }, 120)) << type.name().toUtf8();
        const auto from = centreOf(*card);
        const auto to = centreOf(*strip.getNextActionField());
        touch(game, 0, from.x, from.y);
        host->step();
        for (int i = 1; i <= 6; ++i) {
            touch(game, 1, from.x + (to.x - from.x) * float(i) / 6, from.y + (to.y - from.y) * float(i) / 6);
            host->step();
        }
        host->settle(20);
        touch(game, 2, to.x, to.y);
        ASSERT_TRUE(host->stepUntil([&] { return strip.getSelectedActions().size() == before + 1; }, 60))
            << "card " << type.name().toUtf8() << " at " << before;
        host->settle(20);
    }
    void placeAll(DaZozUvodudadGame& game, const std::vector<const Type*>& plan) {
        for (const Type* t : plan) {
            place(game, *t);
            if (HasFatalFailure()) return;
        }
    }
    void pressStart(DaZozUvodudadGame& game) {
        ASSERT_TRUE(game.getStartButton()->isEnabled());
        tap(game, *game.getStartButton());
        host->step();
    }
    std::vector<const Type*> plan(DaZozUvodudadGame& game) {
        return solve(game.getMapWidgets(), game.getPlayer()->getState(),
                     game.getDaZozUvodudadDifficulty().hasDifficultyActionType(Type::KEY));
    }
    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
    std::string score(const char* key) {
        return cli(std::string("SELECT value FROM game_score WHERE key = '") + key + "' ORDER BY rowid DESC LIMIT 1;");
    }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<test::ScenarioRecorder> steps;
};

TEST_F(DarkHousePlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::IN_THE_DARKNESS.getScreenClass(), nullptr);
}

TEST_F(DarkHousePlay, EveryDifficultyIsSolvedWithoutErrorsToTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        size_t floors;
        int32_t mapX;
        int32_t stars;  // 0: the tutorial keeps no score
    };
    const Case cases[] = {{&GameDifficulty::TUTORIAL, 1, 218, 0}, {&GameDifficulty::EASY, 1, 218, 3},
                          {&GameDifficulty::MEDIUM, 1, 62, 3},    {&GameDifficulty::HARD, 1, 62, 3},
                          {&GameDifficulty::BONUS, 2, 62, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        steps->stop();
        steps = test::ScenarioRecorder::start();
        auto game = start(*c.difficulty);
        ASSERT_EQ(game->getMapWidgets().size(), c.floors);
        EXPECT_EQ(game->getMapStartPositionX(), c.mapX);
        EXPECT_EQ(game->getMapWidgets()[0]->getX(), float(c.mapX));
        EXPECT_EQ(game->getMapWidgets()[0]->getY(), 14.f);
        EXPECT_EQ(game->getMapWidgets()[0]->getBookmarkButton() != nullptr, c.floors > 1);
        std::vector<const Type*> cards = plan(*game);
        ASSERT_FALSE(cards.empty());
        if (c.difficulty == &GameDifficulty::TUTORIAL) {
            const auto& tutorial = DaZozUvodudadGame::TUTORIAL_STEPS();
            EXPECT_EQ(cards, std::vector<const Type*>(tutorial.begin(), tutorial.end()));
            EXPECT_FALSE(game->getStartButton()->isEnabled());
        }
        placeAll(*game, cards);
        ASSERT_FALSE(HasFatalFailure());
        pressStart(*game);
        ASSERT_TRUE(game->isSequenceStarted());
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 60 * 30 + 60 * int32_t(cards.size())));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(score("errors_count"), "0\n");
        if (c.stars > 0) {
            const auto* result = game->getGameResult();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->getStarCount(), c.stars);
        }
        if (c.floors > 1) EXPECT_TRUE(steps->has(DaZozUvodudadGame::EVENT_SHOW_OTHER_FLOOR));
        host->dispose();
        host->settle(3);
    }
}

TEST_F(DarkHousePlay, AFailingCardCountsAnErrorAndResetsTheHouse) {
    auto game = start(GameDifficulty::MEDIUM);
    const PlayerState home = game->getPlayer()->getState();
    std::vector<const Type*> cards = plan(*game);
    ASSERT_GE(cards.size(), 2u);
    const TileMap& map = game->getMapWidgets()[0]->getTileMap();
    MapObstacle* ahead = ActionUtility::getObstacleInDirection(map, home.position, *home.orientation);
    const bool doorAhead = ahead && (&ahead->getMapObstacleType() == &MapObstacleType::DOOR_H ||
                                     &ahead->getMapObstacleType() == &MapObstacleType::DOOR_V);
    // A DOOR card where no closed door stands ahead fails, and a DOG card before a door.
    place(*game, Type::RIGHT);
    place(*game, Type::LEFT);
    place(*game, doorAhead ? Type::DOG : Type::DOOR);
    place(*game, Type::GO);
    pressStart(*game);
    // The crash picture shows while the failure is told.
    ASSERT_TRUE(host->stepUntil([&] { return game->getGameInfo(u"gfx/info/crash")->isVisible(); }, 600));
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    host->settle(10);
    EXPECT_EQ(game->getSelectedActionPosition(), 2);
    EXPECT_FALSE(game->getGameInfo(u"gfx/info/crash")->isVisible());
    EXPECT_EQ(game->getPlayer()->getActualTileMapPosition(), std::optional<TileMapPosition>(home.position));
    EXPECT_EQ(&game->getPlayer()->getActualPlayerOrientation(), home.orientation);
    EXPECT_EQ(score("errors_count"), "1\n");
    // The cards stay for the next attempt.
    EXPECT_EQ(game->getActionsStripWidget()->getSelectedActions().size(), 4u);
    EXPECT_TRUE(game->getStartButton()->isEnabled());
}

TEST_F(DarkHousePlay, CardsRunningOutOffTheSafeIsAnErrorAfterASecond) {
    auto game = start(GameDifficulty::EASY);
    place(*game, Type::RIGHT);
    pressStart(*game);
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    EXPECT_EQ(game->getSelectedActionPosition(), 1);
    // The error handling comes a second later.
    host->settle(30);
    EXPECT_EQ(cli("SELECT count(*) FROM game_score WHERE key = 'errors_count' AND value = '1';"), "0\n");
    host->settle(60);
    EXPECT_EQ(score("errors_count"), "1\n");
    EXPECT_EQ(&game->getPlayer()->getActualPlayerOrientation(), firstFacing(game->getMapWidgets()[0]->getTileMap(),
                                                                            game->getPlayer()->getState().position,
                                                                            &PlayerOrientation::TOP));
}

TEST_F(DarkHousePlay, AResizeMidRunCancelsItWithoutAnErrorAndDropsTheLateOutcome) {
    auto game = start(GameDifficulty::EASY);
    const PlayerState home = game->getPlayer()->getState();
    std::vector<const Type*> cards = plan(*game);
    placeAll(*game, cards);
    ASSERT_FALSE(HasFatalFailure());
    pressStart(*game);
    // Until the first card is being carried out.
    ASSERT_TRUE(host->stepUntil([&] { return game->getPlayer()->hasActions(); }, 120));
    const int32_t next = game->getSelectedActionPosition();
    game->resize(900, 500);
    EXPECT_FALSE(game->isSequenceStarted());
    // Long enough for any rule's delayed outcome.
    host->settle(150);
    EXPECT_FALSE(game->isSequenceStarted());
    EXPECT_FALSE(game->isGameFinished());
    EXPECT_EQ(game->getPlayer()->getActualTileMapPosition(), std::optional<TileMapPosition>(home.position));
    // The card under way never reports: the strip stays at the card it was carrying out.
    EXPECT_EQ(game->getSelectedActionPosition(), next);
    EXPECT_EQ(score("errors_count"), "0\n");
    EXPECT_TRUE(game->getStartButton()->isEnabled());
    // The same plan still completes.
    pressStart(*game);
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 60 * 30 + 60 * int32_t(cards.size())));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(score("errors_count"), "0\n");
}

TEST_F(DarkHousePlay, PlanningTimeAddsUpThePlanningPeriodsOnTheMonotonicClock) {
    auto game = start(GameDifficulty::EASY);
    place(*game, Type::RIGHT);
    pressStart(*game);
    ASSERT_TRUE(host->stepUntil([&] { return !game->isSequenceStarted(); }, 240));
    // Back in planning once the error handling has run: the start button is enabled again.
    ASSERT_TRUE(host->stepUntil([&] { return game->getStartButton()->isEnabled(); }, 240));
    const int64_t planningFrom = host->harness().now();
    host->settle(5);
    const float first = std::stof(score("planning_duration"));
    EXPECT_GT(first, 0);
    host->settle(300);
    const int64_t clickAt = host->harness().now();
    pressStart(*game);
    host->settle(5);
    const float second = std::stof(score("planning_duration")) - first;
    // The click is handled within a frame of the clock reading.
    EXPECT_NEAR(second, float(clickAt - planningFrom) / 1e6f, 40.f);
    EXPECT_GT(second, 4900.f);
}

}  // namespace test_dark_house_game
