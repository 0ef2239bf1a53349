// The protocol game screen hosted headless: registered under its row of the table of
// games, loaded at EASY in Czech with a click map on the loader thread's hand-off, the
// check's colour steps and their timing, the next-round button at "finish control
// event", the scores of three rounds and the result dialog. The pictures are painted
// stand-ins (the screen's atlas is the pack's), the click map a painted PNG.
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
#include "app/product/ProductModules.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/utils/reflect/Define.h"
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/model/gameprotocol/ProtocolGameState.h"
#include "tests/protocol/ProtocolPlacementSupport.h"
#include "tests/support/ScenarioRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <glob.h>

namespace velmoria::games::protocol::test {
namespace {

using gameobjects::GameObject;
using ruv::make;
using ruv::Ref;
using ruv::String;

// The game with painted pictures in place of the pack's atlas.
class PaintedProtocolGame : public ProtocolGame {
public:
    using ProtocolGame::getScreenTextureRegion;
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const String& name, std::optional<int32_t>, bool) override {
        return pictureFor(name.toUtf8());
    }
    const model::definitions::GameDefinition* getGameDefinition() override {
        return &model::definitions::GameDefinition::PROTOCOL;
    }

protected:
    // The games' shared atlas only (the result dialog's pictures).
    void prepareScreenAtlases(std::vector<String>& atlases) override { atlases.push_back(GLOBAL_ATLAS_NAME); }
};

void registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
        // Its screen name stays "protocol".
        ruv::utils::reflect::define<PaintedProtocolGame>(u"cz.pelnor.velmoria.game.games.protocol.ProtocolGame$Painted")
            .base<ProtocolGame>();
    });
}

TEST(ProtocolGameScreen, RegisteredUnderItsRowOfTheTable) {
    registerClasses();
    EXPECT_NE(framework::GameDefinition::PROTOCOL.getScreenClass(), nullptr);
    using R = framework::AbstractVelmoriaGame::GameResult;
    EXPECT_EQ(String(ProtocolGame::getResultTextMappingForGameResult(&R::THREE_STAR)->textKey),
              String(u"game_protocol_result_3"));
    EXPECT_EQ(String(ProtocolGame::getResultTextMappingForGameResult(&R::NO_STAR)->soundName),
              String(u"common/sfx/result_0.mp3"));
}

// The unpacked Czech pack (the application atlas of the result dialog).
// Again when forced: the painted games write their own click map over the pack's.
void unpackPack(bool force = false) {
    static bool done = false;
    if (done && !force) return;
    done = true;
    glob_t found{};
    const std::string pattern = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/download/cs_*.zip";
    ASSERT_EQ(::glob(pattern.c_str(), 0, nullptr, &found), 0);
    const std::string pack = found.gl_pathv[0];
    globfree(&found);
    loader::VelmoriaAssetsUtil::unzip(
        pack, loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8());
}

class ProtocolGamePlay : public ::testing::Test {
protected:
    void SetUp() override {
        registerClasses();
        applicationFonts();
        host = &velmoria::test::ScreenHost::get();
        unpackPack();
        host->openDatabase();
        host->services().clear();
        const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        host->copyBundleDir(generated, "gfx");
        host->copyBundleDir(generated, "text");
        addScreenTexts(generated);
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        static bool atlasLoaded = false;
        if (!atlasLoaded) {
            atlasLoaded = true;
            loader::ApplicationAtlasManager::getInstance().load();
            loader::ApplicationAtlasManager::getInstance().finishLoading();
        }
        services = make<framework::GameResultServices>();
        services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const String&) {});
        framework::GameServices::set(services);
        framework::SeedSource::fix(4242);
        user = host->createUser();
        host->selectUser(user);
        shell::VelmoriaSettings::getInstance()->setLocale(shell::VelmoriaSettings::LocaleDefinition::cs_CZ);
        steps = velmoria::test::ScenarioRecorder::start();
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

    // The screen's own texts beside the words, where the pack does not bring them yet.
    void addScreenTexts(const std::string& generated) {
        const std::string path = "text/game/protocol/protocol_cs.properties";
        std::ifstream in(generated + "/" + path, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content.find("game_protocol_complete_button") != std::string::npos) return;
        content += "\ngame_protocol_complete_button=Hotovo\ngame_protocol_victory_summary={0} z {1}\n";
        for (int i = 0; i < 4; ++i) content += "game_protocol_result_" + std::to_string(i) + "=result " + std::to_string(i) + "\n";
        host->putBundleFile(path, content);
    }

    // EASY's click map: floor over the lower 0.594 of the room, written where the game reads it.
    void writeClickMap(const String& name, bool broken = false) {
        auto file = loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)
                        ->child(name);
        file->parent()->mkdirs();
        if (broken) {
            file->writeString(u"not a picture", false);
            return;
        }
        auto pixmap = make<ruv::graphics::Pixmap>(66, 49, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(ruv::graphics::Color(0, 0, 1, 1));
        pixmap->fill();
        ruv::graphics::PixmapIO::writePNG(*file, *pixmap);
        pixmap->dispose();
    }

    template <class Game = PaintedProtocolGame>
    Ref<Game> start(bool brokenMap = false,
                    const model::definitions::GameDifficulty& difficulty = model::definitions::GameDifficulty::EASY) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::PROTOCOL.number(), difficulty.getDifficultyNumber());
        auto game = make<Game>();
        if (std::is_same_v<Game, PaintedProtocolGame>)
            writeClickMap(u"game/protocol/excluded/clickmap_easy.png", brokenMap);
        else
            unpackPack(true);
        const bool loaded = host->showVisible(game, 3000);
        if (!brokenMap) {
            EXPECT_TRUE(loaded);
            try {
                ui::VelmoriaComponentDialogFactory::getInstance().dispose();
            } catch (const ruv::StateError&) {
            }
            ui::VelmoriaComponentDialogFactory::init(game->getStage());
        }
        return game;
    }

    // Every card onto the floor, apart from each other; the button then checks.
    void placeAll(PaintedProtocolGame& game) {
        ProtocolPlacement& p = game.getPlacement();
        float x = 20;
        for (auto& [type, o] : p.getObjects()) {
            if (o->isInRoom()) continue;
            p.addGameObjectToRoom(o, x, 20, PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr));
            x += 120;
        }
    }
    void tapButton(PaintedProtocolGame& game) {
        auto& b = *game.getRoundButton();
        ruv::math::Vector2 c(b.getWidth() / 2, b.getHeight() / 2);
        b.localToStageCoordinates(c);
        game.getStage()->stageToScreenCoordinates(c);
        game.getStage()->touchDown(ruv::num::round(c.x), ruv::num::round(c.y), 0, 0);
        game.getStage()->touchUp(ruv::num::round(c.x), ruv::num::round(c.y), 0, 0);
    }
    int32_t score(PaintedProtocolGame& game, const char16_t* key) {
        return game.getGameScoreInteger(key, -1).value_or(-1);
    }

    velmoria::test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<model::User> user;
    Ref<velmoria::test::ScenarioRecorder> steps;
};

TEST_F(ProtocolGamePlay, LoadsTheFirstRoundAtEasy) {
    auto game = start();
    ProtocolGameState* state = game->getProtocolGameState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(game->getProtocolLabel()->getText().toString(), state->getProtocolText());
    ProtocolPlacement& p = game->getPlacement();
    const size_t n = state->getProtocolObjectTypes().size();
    ASSERT_EQ(p.getObjects().size(), n);
    EXPECT_EQ(p.getRoomGroup().getCountObjects(), 1) << "the given object";
    EXPECT_EQ(p.getCardsWidget()->getCountCards(), static_cast<int32_t>(n) - 1);
    EXPECT_FALSE(game->getRoundButton()->isEnabled());
    EXPECT_EQ(p.getClickMap().width, 66);
    EXPECT_EQ(score(*game, u"score_rounds"), 0);
    placeAll(*game);
    EXPECT_TRUE(game->getRoundButton()->isEnabled()) << "every object in the room";
}

TEST_F(ProtocolGamePlay, ThreeRoundsOfChecksToTheResult) {
    auto game = start();
    ProtocolGameState& state = *game->getProtocolGameState();
    int32_t sum = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (round > 0) ASSERT_TRUE(steps->waitFor(host->harness(), u"new round event", 600));
        placeAll(*game);
        const int32_t n = static_cast<int32_t>(state.getProtocolObjectTypes().size());
        sum += n;
        tapButton(*game);
        ASSERT_TRUE(game->isControlPosition());
        EXPECT_EQ(state.getCorrectPosition() + state.getMistakePosition(), sum) << "every verdict counted at the check";
        EXPECT_FALSE(game->getRoundButton()->isEnabled());
        EXPECT_GE(game->getGameScoreString(ruv::num::toString(round + 1) + u"_round_time", u"-1").toUtf8().size(), 1u);
        EXPECT_NE(game->getGameScoreString(ruv::num::toString(round + 1) + u"_round_time", u"none"), String(u"none"));
        // The first colour step 0.3 s after the check.
        GameObject* first = game->getPlacement().findObject(*state.getProtocolObjectTypes()[0]);
        host->settle(12);
        EXPECT_EQ(first->getObjectImage()->getColor().b, 1) << "not yet tinted after 0.2 s";
        host->settle(12);
        const auto& tint = first->getObjectImage()->getColor();
        EXPECT_EQ(tint.g, first->isCorrect() ? 1 : 0) << "green when correct, red otherwise";
        EXPECT_EQ(tint.r, first->isCorrect() ? 0 : 1);
        EXPECT_EQ(tint.b, 0);
        if (round < 2) {
            ASSERT_TRUE(steps->waitFor(host->harness(), u"finish control event", 600));
            EXPECT_TRUE(game->isButtonNextRound());
            EXPECT_TRUE(game->getRoundButton()->isEnabled());
            EXPECT_EQ(game->getObjectControlIndex(), n - 1) << "the last object is still showing";
            // The last step starts in the next frame; then every object's words carry its verdict.
            host->settle(2);
            const std::string text = game->getProtocolLabel()->getText().toString().toUtf8();
            int32_t tags = 0;
            for (const char* tag : {"[GREEN]", "[RED]"})
                for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++tags;
            EXPECT_GE(tags, n) << text;
            steps->clear();
            tapButton(*game);  // the next round at once: the last verdict already counts
            EXPECT_FALSE(game->isControlPosition());
        }
        if (round < 2) EXPECT_EQ(score(*game, u"finished_rounds"), round + 1);
    }
    // The third round's last colour stays 5.5 s, then the game completes by itself.
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(score(*game, u"finished_rounds"), 3);
    EXPECT_EQ(state.getSumObjectsCount(), sum);
    EXPECT_EQ(score(*game, u"score_rounds"), sum - state.getMistakePosition());
    EXPECT_EQ(score(*game, u"rounds_mistake"), state.getMistakeRound());
    EXPECT_EQ(state.getPlayedRound(), 3);
}

TEST_F(ProtocolGamePlay, TheGameLoadsFromThePackAtEveryDifficulty) {
    using D = model::definitions::GameDifficulty;
    for (const D* difficulty : {&D::EASY, &D::MEDIUM, &D::HARD, &D::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start<ProtocolGame>(false, *difficulty);
        ProtocolGameState* state = game->getProtocolGameState();
        ASSERT_NE(state, nullptr);
        ProtocolPlacement& p = game->getPlacement();
        EXPECT_GT(p.getClickMap().width, 0);
        ASSERT_TRUE(p.getBackground()->getDrawable());
        EXPECT_EQ(p.getObjects().size(), state->getProtocolObjectTypes().size());
        for (auto& [type, o] : p.getObjects()) EXPECT_TRUE(o->getTexture()) << type->name().toUtf8();
        EXPECT_EQ(p.getRoomGroup().getFurniture(RoomPosition::FLOOR).size() +
                      p.getRoomGroup().getFurniture(RoomPosition::WALL).size(),
                  state->getFurniture().size());
        EXPECT_EQ(p.getCardsWidget()->getCountCards(), static_cast<int32_t>(p.getObjects().size()) - 1);
        // The given object stands where the click map says it may.
        GameObject* given = nullptr;
        for (auto& [type, o] : p.getObjects())
            if (o->isInRoom()) given = o.get();
        ASSERT_NE(given, nullptr);
        EXPECT_TRUE(given->getRoomPosition().has_value());
        EXPECT_FALSE(game->getText(assets::COMPLETE_BUTTON_TEXT).isEmpty());
        host->dispose();
        host->settle(3);
    }
}

TEST_F(ProtocolGamePlay, ABrokenClickMapFailsTheLoadWithoutHanging) {
    auto game = start(true);
    EXPECT_TRUE(host->stepUntil([&] { return game->isLoadingFailed(); }, 600)) << "failed, not waiting";
    EXPECT_FALSE(game->isLoadingComplete());
    EXPECT_EQ(game->getProtocolGameState(), nullptr);
}

}  // namespace
}  // namespace velmoria::games::protocol::test
