#pragma once
// The protocol game hosted headless: painted pictures in place of the screen's atlas, a
// painted click map written where the game reads it, the Czech pack unpacked, a user,
// fixed seed and the scenario steps recorded.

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
#include "product/ProductModules.h"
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
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <glob.h>

namespace velmoria::games::protocol::test {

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

inline void registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
        // Its screen name stays "protocol".
        ruv::utils::reflect::define<PaintedProtocolGame>(u"cz.pelnor.velmoria.game.games.protocol.ProtocolGame$Painted")
            .base<ProtocolGame>();
    });
}

// The painted games write their own click map over the pack's, so a game from the pack
// unpacks it again first.
class ProtocolGamePlay : public velmoria::test::GamePackTest {
protected:
    explicit ProtocolGamePlay(velmoria::test::ScreenHostOptions options = {}) : GamePackTest(4242, options) {}
    void SetUp() override {
        registerClasses();
        applicationFonts();
        GamePackTest::SetUp();
        addScreenTexts(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle");
        shell::VelmoriaSettings::getInstance()->setLocale(shell::VelmoriaSettings::LocaleDefinition::cs_CZ);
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
            velmoria::test::unpackCzechPack(true);
        const bool loaded = host->showVisible(game, 3000);
        if (!brokenMap) {
            EXPECT_TRUE(loaded);
            ui::VelmoriaComponentDialogFactory::disposeInstance();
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
};

}  // namespace velmoria::games::protocol::test
