/*
 * Builds the surroundings in which a test plays a game and takes them down again. SetUp gets the
 * host first, since the later steps work through it or its files, and starts the step recorder
 * last. A test then calls showGame, which ties the dialog factory to that game's stage until
 * disposeDialogs. The pack and the atlas are guarded by static flags and carry over between tests,
 * while textures, services, seed and user are set each time.
 */
#include "tests/support/GamePackHost.h"

#include "app/framework/game/GameServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/VerifiedPack.h"

#include <string>

namespace velmoria::test {

void unpackCzechPack(bool again) {
    static bool done = false;
    // SetUp passes no argument, so after the first test this returns at once; only a call with
    // true unpacks again.
    if (done && !again) return;
    done = true;
    const std::string to =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    ASSERT_EQ(unpackVerified(generatedPack("cs"), to), "");
}

void GamePackTest::SetUp() {
    ScreenHost::request(options_);
    host = &ScreenHost::get();
    unpackCzechPack();
    host->openDatabase();
    host->services().clear();
    const std::string generated = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
    host->copyBundleDir(generated, "gfx");
    host->copyBundleDir(generated, "font");
    host->copyBundleDir(generated, "text");
    auto& textures = loader::ApplicationInternalTextureManager::getInstance();
    textures.load();
    textures.finishLoading();
    // The result dialog's frames and bars come from the pack's application atlas.
    static bool atlasLoaded = false;
    if (!atlasLoaded) {
        atlasLoaded = true;
        auto& atlas = loader::ApplicationAtlasManager::getInstance();
        atlas.load();
        atlas.finishLoading();
    }
    services = ruv::make<framework::GameResultServices>();
    services->setSoundPlayer([](framework::AbstractVelmoriaGame&, const ruv::String&) {});
    framework::GameServices::set(services);
    framework::SeedSource::fix(seed_);
    user = host->createUser();
    host->selectUser(user);
    steps = ScenarioRecorder::start();
}

void GamePackTest::TearDown() {
    // Dialogs go first, while the stage they were opened on still exists.
    disposeDialogs();
    if (steps) steps->stop();
    if (!host) return;
    // Services, seed and database stay in place through dispose and the settling frames, so that
    // work still finishing there can use them.
    host->dispose();
    host->settle(3);
    framework::GameServices::set(nullptr);
    framework::SeedSource::fix(std::nullopt);
    host->closeDatabase();
}

void GamePackTest::disposeDialogs() {
    ui::VelmoriaComponentDialogFactory::disposeInstance();
}

void GamePackTest::showGame(const ruv::Ref<framework::AbstractVelmoriaScreen>& game,
                        const model::definitions::GameDefinition& definition,
                        const model::definitions::GameDifficulty& difficulty) {
    // Needs the user that SetUp selected, and is saved before the game is shown so the choice is
    // already stored when the game loads.
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), definition.number(),
                                                              difficulty.getDifficultyNumber());
    showGame(game);
}

void GamePackTest::showGame(const ruv::Ref<framework::AbstractVelmoriaScreen>& game) {
    EXPECT_TRUE(host->showVisible(game, 3000));
    // A second game in the same test gets a factory on its own stage rather than the previous
    // one's.
    disposeDialogs();
    ui::VelmoriaComponentDialogFactory::init(game->getStage());
}

}  // namespace velmoria::test
