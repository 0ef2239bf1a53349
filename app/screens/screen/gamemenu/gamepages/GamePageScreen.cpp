/*
 * Runs a game's page from loading to leaving. The data phase counts the user's hard games and
 * loads the assets shared by the pages, then the loaded phase builds the page group and schedules
 * the intro sound. The shared asset manager travels as the screen's data, so the texture and sound
 * getters yield null until loading is complete. Starting the game publishes a screen change on the
 * application bus, and disposal ends the intro and releases the shared assets before the base
 * class cleans up.
 */
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"

#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/gamemenu/MainThreadHandshake.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/velmoria/Velmoria.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"

#include <utility>

namespace velmoria::screens::gamemenu {

using ruv::make;
using ruv::Ref;
using ruv::String;
using PageDefinition = GamePageScreen::GamePageDefinition;
using PageGame = framework::GameDefinition;

// Each row gives its own name, its game and its folder. The lookup below goes by the game alone,
// so name and folder may differ, as with DaZozUvodudadPage and inthedarknesspage. A new game needs
// a row here, or its page gets no folder.
const PageDefinition PageDefinition::RobberyPage{u"RobberyPage", PageGame::ROBBERY, u"robberypage"};
const PageDefinition PageDefinition::PursuitPage{u"PursuitPage", PageGame::PURSUIT, u"pursuitpage"};
const PageDefinition PageDefinition::KidnappingPage{u"KidnappingPage", PageGame::KIDNAPPING, u"kidnappingpage"};
const PageDefinition PageDefinition::NightWatchPage{u"NightWatchPage", PageGame::NIGHT_WATCH, u"nightwatchpage"};
const PageDefinition PageDefinition::ShootingRangePage{u"ShootingRangePage", PageGame::SHOOTING_RANGE, u"shootingrangepage"};
const PageDefinition PageDefinition::DaZozUvodudadPage{u"DaZozUvodudadPage", PageGame::IN_THE_DARKNESS, u"inthedarknesspage"};
const PageDefinition PageDefinition::RunesPage{u"RunesPage", PageGame::RUNES, u"runespage"};
const PageDefinition PageDefinition::CrimeScenePage{u"CrimeScenePage", PageGame::CRIME_SCENE, u"crimescenepage"};
const PageDefinition PageDefinition::ProtocolPage{u"ProtocolPage", PageGame::PROTOCOL, u"protocolpage"};
const PageDefinition PageDefinition::SafeGame{u"SafeGame", PageGame::SAFE, u"safepage"};
// The pack's folder of the trail game is spelled so.
const PageDefinition PageDefinition::OnTheTrailPage{u"OnTheTrailPage", PageGame::ON_THE_TRAIL, u"onthetrialpage"};
const PageDefinition PageDefinition::MemoryGame{u"MemoryGame", PageGame::MEMORY_GAME, u"memorygamepage"};
const PageDefinition PageDefinition::AttentionGame{u"AttentionGame", PageGame::ATTENTION_GAME, u"attentionpage"};

// Compares addresses, so the caller must pass the registered definition itself and not an equal
// copy. A null game or one without a row is logged and gives a null String.
String PageDefinition::getGamePagePathForGameDefinition(const PageGame* game) {
    for (const PageDefinition* row : values())
        if (game && &row->getGameDefinition() == game) return row->getGamePagePath();
    shell::Log::info(String(u"GamePageScreen"), String(u"Cannot get a game page path for game definition: ") +
                                                    (game ? game->name() : String(u"null")));
    return String();
}

// ---- shared assets --------------------------------------------------------------------

GamePageScreen::GamePageCommonAssetManager::GamePageCommonAssetManager(const loader::AssetsStorageType& storage,
                                                                       String commonFolder)
    : atlasManager(make<loader::VelmoriaAtlasManager>(storage)),
      soundManager(make<loader::VelmoriaSoundManager>(storage)), commonFolder(std::move(commonFolder)) {}

GamePageScreen::GamePageCommonAssetManager::~GamePageCommonAssetManager() = default;

void GamePageScreen::GamePageCommonAssetManager::load() {
    // The closure holds a strong Ref, so the manager still exists if the wait ends at its time
    // limit and the queued work runs later.
    Ref<GamePageCommonAssetManager> self(this);
    runOnMainThreadAndWait([self] { self->loadOnMainThread(); }, MAIN_THREAD_LOAD_LIMIT,
                           String(u"Loading common game page assets"));
}

// Main thread: the atlas, then the sounds; anything missing fails the page's loading.
void GamePageScreen::GamePageCommonAssetManager::loadOnMainThread() {
    // The folder must end with a slash, which is cut off to find the last segment. For example
    // "a/pages/" becomes "a/pages", the slash is at 1, and the atlas path is "a/pages/pages" plus
    // the atlas file type. Without an inner slash the index is -1 and the whole name is used.
    String name = commonFolder.substring(0, commonFolder.length() - 1);
    const int32_t slash = name.lastIndexOf(u'/');
    commonAtlasPath = commonFolder + name.substring(slash + 1) + AbstractVelmoriaScreen::ATLAS_FILE_TYPE;
    atlasManager->loadAtlas(commonAtlasPath);
    // Loading has to be finished before the isLoaded checks below, or files still queued would be
    // reported as missing.
    atlasManager->finishLoading();
    for (const char16_t* sound : STEP_SOUNDS)
        soundManager->loadSound(commonFolder + shell::Utility::transformLocalAssetsPath(sound));
    soundManager->finishLoading();
    // The managers skip a missing file with a log line; the page needs all of them, and
    // what did load goes again with the failed page.
    String missing;
    // Keeps the first missing path, atlas before sounds; the isNull test in the loop stops later
    // ones from replacing it.
    if (!atlasManager->isLoaded(commonAtlasPath, ruv::Class::of<ruv::g2d::TextureAtlas>())) missing = commonAtlasPath;
    for (const char16_t* sound : STEP_SOUNDS) {
        const String path = commonFolder + shell::Utility::transformLocalAssetsPath(sound);
        if (missing.isNull() && !soundManager->isLoaded(path, ruv::Class::of<ruv::backend::Sound>())) missing = path;
    }
    if (missing.isNull()) return;
    // Must happen before the throw: prepareScreenData then never returns this manager, so
    // screenDisposed finds no data through which to release it.
    dispose();
    throw ruv::RuntimeError(u"Common game page asset missing: " + missing);
}

void GamePageScreen::GamePageCommonAssetManager::dispose() {
    atlasManager->dispose();
    soundManager->dispose();
}

Ref<ruv::g2d::TextureRegion> GamePageScreen::GamePageCommonAssetManager::getTextureRegion(const String& name) {
    return atlasManager->getTextureRegionFromAtlas(commonAtlasPath, name, std::nullopt);
}

// Takes the sound's name as listed in STEP_SOUNDS, not a full path. The path is built exactly as
// at loading, and the two must stay alike for the sound to be found.
Ref<ruv::backend::Sound> GamePageScreen::GamePageCommonAssetManager::getSound(const String& name) {
    return soundManager->getSound(commonFolder + shell::Utility::transformLocalAssetsPath(name));
}

// ---- the screen -----------------------------------------------------------------------

GamePageScreen::GamePageScreen(Ref<PageGame> game) : GamePageScreen(std::move(game), loader::AssetsStorageType::EXTERNAL) {}

// Keeps the address of the storage, so the caller's object must outlive the screen;
// prepareScreenData reads it later, on the data thread.
GamePageScreen::GamePageScreen(Ref<PageGame> game, const loader::AssetsStorageType& storage)
    : AbstractVelmoriaScreen(true, storage), gameDefinition(std::move(game)), storage(&storage) {
    // The other methods dereference the game without a check and rely on this one. The
    // one-argument constructor delegates here and is covered too.
    if (!gameDefinition) throw ruv::NullPointerError(String(u"A game page needs its game"));
}

GamePageScreen::~GamePageScreen() = default;

// Two pages are equal only for the same game object. The base comparison alone does not look at
// the game.
bool GamePageScreen::equals(const ruv::Object* other) const {
    if (!AbstractVelmoriaScreen::equals(other)) return false;
    auto* page = dynamic_cast<const GamePageScreen*>(other);
    return page && page->gameDefinition.get() == gameDefinition.get();
}

// Reports locked until prepareScreenData has stored the count, since the counter starts at 0.
bool GamePageScreen::isBonusDifficultyUnlocked() const noexcept {
    return getThreeStarHardGames() >= model::definitions::GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD;
}

String GamePageScreen::prepareScreenName() { return PageDefinition::getGamePagePathForGameDefinition(gameDefinition.get()); }

// Without a user, or with one that has no id yet, the count is 0. The release store pairs with the
// acquire load in getThreeStarHardGames, because the value is written on the data thread and read
// on the main thread.
Ref<ruv::Object> GamePageScreen::prepareScreenData(State&) {
    Ref<model::User> user = getSelectedUser();
    threeStarHardGames.store(user && user->getId() ? model::db::GameDAO::requiredHardGamesCount(
                                                         gameDefinition->getGameNumber(), *user->getId(),
                                                         model::definitions::GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD)
                                                   : 0,
                             std::memory_order_release);
    // Names the folder after this class through the base helper. The overridden prepareScreenName
    // would give the folder of the single game instead, and the shared files are not kept per
    // game.
    auto common = make<GamePageCommonAssetManager>(
        *storage, prepareScreenAssetsPath(AbstractVelmoriaScreen::prepareScreenName(ruv::Class::of<GamePageScreen>())));
    common->load();
    return common;
}

void GamePageScreen::screenLoaded(const State&) {
    pageGroup = GamePageGroup::create(this, *gameDefinition);
    pageGroup->setBounds(getSceneLeftX(), getSceneInnerBottomY(), getSceneWidth(), getSceneInnerHeight());
    getStage()->addActor(pageGroup);
    // The delayed action may fire after the page is gone. A weak reference lets it do nothing
    // then, where a strong one would keep the page alive while the action waits.
    ruv::WeakRef<GamePageScreen> weak(this);
    using ruv::scene2d::actions::Actions;
    getStage()->addAction(Actions::sequence(Actions::delay(INTRO_SOUND_DELAY),
                                            Actions::run(ruv::backend::Runnable::of([weak] {
                                                Ref<GamePageScreen> self(weak.lock());
                                                if (!self) return;
                                                if (auto music = self->getMusic(INTRO_SOUND)) {
                                                    // Remembered so that screenDisposed can end it; the
                                                    // field stays null if the page closes before the
                                                    // delay is over or the music is not found.
                                                    self->introSound = music;
                                                    music->play();
                                                }
                                            }))));
}

GamePageScreen::GamePageCommonAssetManager* GamePageScreen::common() {
    // Only a finished loading has data; a failed one has none to give or release.
    if (!isLoadingComplete()) return nullptr;
    // Also null if the data is of another type, so callers must test the result.
    return dynamic_cast<GamePageCommonAssetManager*>(getData().get());
}

void GamePageScreen::screenDisposed() {
    // The exchange clears the field as it hands the music over, so the same music cannot be ended
    // twice. The shared assets go next, while the base class has not yet run its own disposal.
    endMusic(std::exchange(introSound, nullptr));
    if (auto* shared = common()) shared->dispose();
    AbstractVelmoriaScreen::screenDisposed();
}

void GamePageScreen::startGame() {
    const ruv::Class* screen = gameDefinition->getScreenClass();
    if (!screen) {
        shell::Log::info(String(u"GamePageScreen"), String(u"No screen registered for ") + gameDefinition->name());
        return;
    }
    // Published asynchronously, so this page may still be active when startGame returns.
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::Velmoria::ChangeScreenEvent>(screen, &app::VelmoriaApplication::ScreenTransaction::FADE));
}

Ref<ruv::g2d::TextureRegion> GamePageScreen::getCommonGamePageTextureRegion(const String& name) {
    auto* shared = common();
    return shared ? shared->getTextureRegion(name) : nullptr;
}

Ref<ruv::backend::Sound> GamePageScreen::getCommonGamePageSound(const String& name) {
    auto* shared = common();
    return shared ? shared->getSound(name) : nullptr;
}

// A sound that cannot be had, for instance before loading is complete, is skipped silently.
void GamePageScreen::playCommonSound(const String& name) {
    if (auto sound = getCommonGamePageSound(name)) sound->play();
}

}  // namespace velmoria::screens::gamemenu
