#pragma once
// Hosts the runes game headlessly on the generated Czech pack: a fresh user with the
// wanted difficulty, the result services, a fixed seed, and helpers that tap rune
// actors through real stage touches (unfolding a folded holder first, as a child does).

#include "games/runes/RunesGame.h"
#include "app/framework/health/HealthBar.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/product/ProductModules.h"
#include "app/ranks/UserRank.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>

namespace runes_test {

using namespace velmoria;
using games::runes::IRune;
using games::runes::RunesGame;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;

struct QuietRanks : ranks::IRankService {
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_I; }
};

inline void unpackCzechPack() {
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    fs::path pack;
    for (const auto& e : fs::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) pack = e.path();
    const fs::path assets =
        loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)
            ->file()
            .toUtf8();
    loader::VelmoriaAssetsUtil::unzip(pack, assets);
}

class RunesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        product::registerProductModules();
        framework::registerGameDefinitionClasses();
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        static bool resources = false;
        if (!resources) {
            const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
            host->copyBundleDir(generated, "gfx");
            host->copyBundleDir(generated, "font");
            host->copyBundleDir(generated, "text/game/runes");
            unpackCzechPack();
            loader::ApplicationFontManager::getInstance().load();
            auto& textures = loader::ApplicationInternalTextureManager::getInstance();
            textures.load();
            textures.finishLoading();
            loader::ApplicationAtlasManager::getInstance().load();
            loader::ApplicationAtlasManager::getInstance().finishLoading();
            resources = true;
        }
        services = ruv::make<framework::GameResultServices>();
        services->setSoundPlayer([this](framework::AbstractVelmoriaGame&, const String& path) {
            std::lock_guard lock(soundLock);
            sounds.push_back(path.toUtf8());
        });
        framework::GameServices::set(services);
        ranks::IRankService::set(ruv::make<QuietRanks>());
        framework::SeedSource::fix(seed);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        steps = test::ScenarioRecorder::start();
    }

    void TearDown() override {
        disposeFactory();
        steps->stop();
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        ranks::IRankService::set(nullptr);
        framework::SeedSource::fix(std::nullopt);
        shell::VelmoriaSettings::services().applicationType.reset();
        host->closeDatabase();
    }

    static void disposeFactory() {
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
    }

    // A fresh user playing the difficulty, up to "game ready".
    Ref<RunesGame> start(const GameDifficulty& difficulty) {
        host->dispose();
        host->settle(3);
        steps->clear();
        user = host->createUser();
        host->selectUser(user);
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::RUNES.number(), difficulty.getDifficultyNumber());
        auto game = ruv::make<RunesGame>();
        EXPECT_TRUE(host->showVisible(game));
        disposeFactory();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        EXPECT_TRUE(steps->waitFor(host->harness(), RunesGame::EVENT_GAME_READY, 180));
        return game;
    }

    // Every rune actor of the round's holders.
    static std::vector<ruv::scene2d::Actor*> runeActors(RunesGame& game) {
        std::vector<ruv::scene2d::Actor*> out;
        for (auto& holder : game.getHolderManager().getHolders()) {
            auto& runes = holder->getRuneActors();
            for (int32_t i = 0; i < runes.size; ++i) out.push_back(runes.get(i).get());
        }
        return out;
    }
    static games::runes::RunesHolder* holderOf(ruv::scene2d::Actor* rune) {
        for (ruv::scene2d::Actor* a = rune; a; a = a->getParent())
            if (auto* h = dynamic_cast<games::runes::RunesHolder*>(a)) return h;
        return nullptr;
    }
    // A rune actor the plate accepts (or refuses) now.
    static ruv::scene2d::Actor* findRune(RunesGame& game, bool correct) {
        for (ruv::scene2d::Actor* a : runeActors(game))
            if (game.getTargetPlate().isTarget(*dynamic_cast<IRune*>(a)) == correct) return a;
        return nullptr;
    }

    void touchAt(RunesGame& game, ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        game.getStage()->stageToScreenCoordinates(at);
        // The host's screen is small: the nearest pixel, or a neighbour rune is hit.
        const auto x = static_cast<int32_t>(std::lround(at.x)), y = static_cast<int32_t>(std::lround(at.y));
        game.getStage()->touchDown(x, y, 0, 0);
        game.getStage()->touchUp(x, y, 0, 0);
    }
    // A child's tap on a rune: a folded holder is unfolded by a first tap.
    void tapRune(RunesGame& game, ruv::scene2d::Actor* rune) {
        ASSERT_NE(rune, nullptr);
        games::runes::RunesHolder* holder = holderOf(rune);
        if (holder && holder->isFolded()) {
            touchAt(game, *holder);
            ASSERT_FALSE(holder->isFolded());
        }
        touchAt(game, *rune);
    }

    test::ScreenHost* host = nullptr;
    Ref<framework::GameResultServices> services;
    Ref<test::ScenarioRecorder> steps;
    Ref<model::User> user;
    std::mutex soundLock;
    std::vector<std::string> sounds;
    int64_t seed = 42;
};

// The value stored under a score key of the user's last game, read by the sqlite3 tool.
inline std::string sqlite(const std::string& file, const std::string& query) {
    const std::string command = "sqlite3 '" + file + "' \"" + query + "\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "<no sqlite3>";
    std::string out;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace runes_test
