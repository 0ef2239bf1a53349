/*
 * Drives one game from loading to its stored result. On the data thread a saved record is picked
 * up or a new one created, and that record fixes the seed and difficulty. The main thread then
 * runs the load, visible, resume, pause and end hooks around it, with gamePhase deciding what is
 * allowed: pausing and resuming work only in STARTED. Bus handlers hand their work to the main
 * thread, where menu and dialog covers merge into one pause decision. Ending waits for queued
 * scores, stores the record and shows the result; a new game in place dims the screen, drops the
 * record and loads again.
 */
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/game/GameAssetNames.h"

#include "app/framework/game/GameServices.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/resolvers/AbstractGameScoreResolver.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "app/shell/bus/Handler.h"
#include "app/shell/bus/event/Events.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <mutex>

namespace velmoria::framework {

// The manifests read these from the light header.
static_assert(std::u16string_view(GameAssetNames::GLOBAL_ATLAS_NAME) == AbstractVelmoriaGame::GLOBAL_ATLAS_NAME);
// string_view compares the characters, so a differing copy of either name stops the build;
// comparing the bare pointers would not test the text.
static_assert(std::u16string_view(GameAssetNames::GAME_RULE_BACKGROUND) == AbstractVelmoriaGame::GAME_RULE_BACKGROUND);

using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;
using shell::Log;
namespace bus = shell::bus;
using G = AbstractVelmoriaGame;

// Phases are compared by address. The flag is what canBePaused() returns, so covers and pauses act
// on the game in STARTED alone.
const G::GamePhase G::GamePhase::PREPARED{u"PREPARED", false};
const G::GamePhase G::GamePhase::STARTED{u"STARTED", true};
const G::GamePhase G::GamePhase::FINISHED{u"FINISHED", false};

const G::SummaryImage G::SummaryImage::STATS{u"STATS", u"stats"};
const G::SummaryImage G::SummaryImage::TIME{u"TIME", u"time"};

// Only the address of each definition is kept, so it does not matter whether the definition
// objects are constructed before these. The null sound means callers must test getStartSoundName()
// before playing it.
const G::GameResult G::GameResult::NO_STAR{u"NO_STAR", GameResultDefinition::NO_STAR, nullptr};
// The star sounds are repeated in RESULT_SOUNDS, the list that gets loaded with the screen. A path
// changed here must be changed there too, or the dialog asks for a sound that was not loaded.
const G::GameResult G::GameResult::ONE_STAR{u"ONE_STAR", GameResultDefinition::ONE_STAR,
                                            u"game/_global/victoryscreen_star1.mp3"};
const G::GameResult G::GameResult::TWO_STAR{u"TWO_STAR", GameResultDefinition::TWO_STAR,
                                            u"game/_global/victoryscreen_star2.mp3"};
const G::GameResult G::GameResult::THREE_STAR{u"THREE_STAR", GameResultDefinition::THREE_STAR,
                                              u"game/_global/victoryscreen_star3.mp3"};

// A count that no result carries gives null, so callers must check before using the answer.
const G::GameResult* G::GameResult::getGameResultForStartCount(int32_t stars) {
    for (const GameResult* r : values())
        if (r->getStarCount() == stars) return r;
    return nullptr;
}

// Matches by address, not by number: d must point to one of the shared definition constants, and a
// copy would not be found. Null matches nothing and gives null.
const G::GameResult* G::GameResult::getGameResultForGameResultDefinition(const GameResultDefinition* d) {
    for (const GameResult* r : values())
        if (r->definition_ == d) return r;
    return nullptr;
}

namespace {

// One limit for every game in the process. It is atomic because the setter and a waiting game may
// run on different threads.
std::atomic<int64_t> scoreWaitLimit{G::DEFAULT_SCORE_WAIT_LIMIT_MS};

void publishAsync(const Ref<ruv::Object>& event) { bus::ApplicationBus::getInstance().publishAsync(event); }

void postToMain(std::function<void()> task) {
    // Without a running application the task is dropped, not run in place, so nothing meant for
    // the main thread ever runs on the caller's.
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
}

// Lets the log lines print a record that may be null.
String text(const Ref<model::Game>& g) { return g ? g->toString() : String(u"null"); }

}  // namespace

// One dimmer request's answer: unsubscribes itself and runs the action on the main thread.
class AbstractVelmoriaGame::DimmerWaiter : public ruv::Object {
public:
    // Holds the game weakly, so a dimmer answer that never comes does not keep a finished screen
    // alive. shown picks which of the two events counts as the answer.
    DimmerWaiter(AbstractVelmoriaGame* game, bool shown, std::function<void()> action)
        : game_(game), shown_(shown), action_(std::move(action)) {}
    void onShown(Ref<app::VelmoriaApplication::ScreenDimmerShownEvent> event) {
        // Only events with request id 0 are taken; a dimmer change made under another id must not
        // start this waiter's action.
        if (shown_ && event->getRequestId() == 0) answer();
    }
    void onHidden(Ref<app::VelmoriaApplication::ScreenDimmerHiddenEvent> event) {
        if (!shown_ && event->getRequestId() == 0) answer();
    }

private:
    void answer() {
        // The exchange lets exactly one event through, even when two arrive at once on different
        // threads; the action would otherwise run twice.
        if (done_.exchange(true)) return;
        // Taken before unsubscribing: the bus may hold the last other reference, and the posted
        // task still needs this object.
        Ref<DimmerWaiter> self(this);
        bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
        postToMain([self] {
            // If the game is gone by the time the task runs, the action is skipped.
            Ref<AbstractVelmoriaGame> game = self->game_.lock();
            if (!game) return;
            // A later transaction may already have put its own waiter here, and that one must
            // stay. The field is cleared before the action, so an action that starts another
            // transaction keeps its new waiter.
            if (game->screenDimmerHandler.get() == self.get()) game->screenDimmerHandler = nullptr;
            self->action_();
        });
    }

    ruv::WeakRef<AbstractVelmoriaGame> game_;
    const bool shown_;
    std::function<void()> action_;
    std::atomic<bool> done_{false};
};

AbstractVelmoriaGame::AbstractVelmoriaGame() : AbstractVelmoriaGame(true, loader::AssetsStorageType::EXTERNAL) {}

AbstractVelmoriaGame::AbstractVelmoriaGame(bool loadAsync, const loader::AssetsStorageType& storageType)
    : AbstractVelmoriaScreen(loadAsync, storageType) {
    // Done in the constructor so that the handler methods are known before the game or one of its
    // waiters is subscribed to the bus.
    registerGameClasses();
}

AbstractVelmoriaGame::~AbstractVelmoriaGame() = default;

String AbstractVelmoriaGame::prepareGameName(const ruv::Class& cls) {
    // Also the source of the asset folder: the name found here becomes "game/<name>/". A class
    // whose name does not match cannot be loaded as a game, hence the exception.
    std::optional<String> name = matchName(cls.getName(), u"game");
    if (!name) throw ruv::RuntimeError(u"Invalid game class name! " + cls.getName().toLowerCase());
    return *name;
}

// ---- record, difficulty, assets ------------------------------------------------------

const model::definitions::GameDefinition* AbstractVelmoriaGame::getGameDefinition() {
    return GameServices::current()->definitionFor(getClass());
}

// Sources in order: the record, a tutorial still to play, the child's setting for this game, the
// default. A record whose number matches no difficulty falls through to the later ones, so the
// reference returned is valid in every case.
const GameDifficulty& AbstractVelmoriaGame::getGameDifficulty() {
    if (game)
        if (const GameDifficulty* d = GameDifficulty::getGameDifficultyForDifficultyNumber(game->getGameDifficulty()))
            return *d;
    Ref<model::User> user = getSelectedUser();
    const model::definitions::GameDefinition* definition = getGameDefinition();
    // The lookups below dereference the id and read the database, so they need a user with an id,
    // a table row and an initialized storage; otherwise the default is used.
    if (user && user->getId() && definition && model::db::VelmoriaStorage::isInitialized()) {
        // Before the record exists, the difficulty it will get: a tutorial still to play
        // comes first, so the atlases loaded are the ones the game plays with.
        if (GameServices::current()->hasTutorial(*definition) &&
            model::db::UserDAO::isTutorialForGameDefinition(definition->number(), *user))
            return GameDifficulty::TUTORIAL;
        if (const GameDifficulty* d = model::db::UserDifficultySettingsDAO::getUserSettingsByGame(*user->getId(),
                                                                                                 definition->number()))
            return *d;
    }
    return *GameDifficulty::DEFAULT_DIFFICULTY;
}

String AbstractVelmoriaGame::prepareDifficultySuffix() {
    // For a difficulty named EASY this gives "_easy".
    return PRELOADER_DIFFICULTY_SUFFIX_SEPARATOR + getGameDifficulty().name().toLowerCase();
}

String AbstractVelmoriaGame::getGameDifficultyAtlasPath() { return getGameDifficultyAtlasPath(getGameDifficulty()); }

String AbstractVelmoriaGame::getGameDifficultyAtlasPath(const GameDifficulty& difficulty) {
    // With the assets path "game/x/" and a difficulty named EASY the result is
    // "game/x/easy.atlas", so each difficulty needs an atlas file with its name in lower case.
    return getScreenAssetsPath() + difficulty.name().toLowerCase() + ATLAS_SUFFIX;
}

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaGame::getGameGlobalTextureRegion(const String& regionName) {
    return getTextureRegionForAtlas(GLOBAL_ATLAS_NAME, regionName);
}

void AbstractVelmoriaGame::prepareScreenAtlases(std::vector<String>& atlases) {
    // The difficulty atlas is chosen at the moment of this call, from whatever getGameDifficulty()
    // answers then. A record left over from an earlier round would pick that round's atlas.
    atlases.push_back(GLOBAL_ATLAS_NAME);
    atlases.push_back(getGameDifficultyAtlasPath());
    AbstractVelmoriaScreen::prepareScreenAtlases(atlases);
}

void AbstractVelmoriaGame::prepareScreenSoundAssetNames(std::vector<String>& names) {
    // The game's own sounds are added to the list, while the result sounds are loaded directly, so
    // a game that overrides prepareGameSoundAssetNames need not name them.
    prepareGameSoundAssetNames(names);
    for (const char16_t* sound : RESULT_SOUNDS) loadSound(sound);
}

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaGame::getScreenTextureRegion(const String& regionName,
                                                                       std::optional<int32_t> index, bool logError) {
    // A region in the difficulty atlas hides one of the same name elsewhere. Logging is off for
    // this first try because a miss is normal; the fallback logs with the caller's flag.
    if (Ref<ruv::g2d::TextureRegion> r = getTextureRegionForAtlas(getGameDifficultyAtlasPath(), regionName, index, false))
        return r;
    return AbstractVelmoriaScreen::getScreenTextureRegion(regionName, index, logError);
}

// ---- preparation (data thread) -------------------------------------------------------

bool AbstractVelmoriaGame::isOwnRecord(const model::Game& record) {
    Ref<model::User> user = getSelectedUser();
    const model::definitions::GameDefinition* definition = getGameDefinition();
    const Ref<model::User>& owner = record.getUser();
    // The user's id is tested first because two absent ids would compare equal, and a record
    // without a real owner would then pass as the child's own.
    return user && user->getId() && owner && owner->getId() == user->getId() && definition &&
           record.getGameNumber() == definition->number();
}

Ref<ruv::Object> AbstractVelmoriaGame::prepareScreenData(State& state) {
    // Cleared first so that getGameDifficulty() below cannot answer from the previous round's
    // record.
    game = nullptr;
    // A failed save belongs to the last round; left at false, it would show the "not saved" notice
    // after this one.
    endStored = true;
    Ref<model::Game> restored;
    auto stored = state.find(GAME_STATE_GAME_ID);
    if (!state.empty() && stored != state.end()) {
        // The id is written by screenPaused() as decimal text. If it does not parse, the code
        // takes the same path as when no id was stored.
        std::optional<int64_t> id = ruv::num::tryParseLong(stored->second.view());
        if (!id) {
            Log::err(getClass(), u"Cannot parse stored game id, starting a new game: " + stored->second);
        } else {
            restored = model::db::GameDAO::getGameForId(*id);
            // A finished record is never played again: a kill with the result up ends here.
            if (restored && restored->getEndTime()) {
                Log::info(getClass(), u"[DB] Stored GAME object already ended, starting a new game: " + text(restored));
                restored = nullptr;
            }
            // A damaged state may name any record: only the selected child's record of
            // this game goes on.
            if (restored && !isOwnRecord(*restored)) {
                Log::err(getClass(), u"[DB] Stored GAME object belongs to another child or game, starting a new game: " +
                                         text(restored));
                restored = nullptr;
            }
        }
    }
    if (restored) {
        game = restored;
        // The seed comes from the record, so the restored game's generator starts from the same
        // value as before the interruption.
        randomSeed = restored->getRandomSeed();
        Log::info(getClass(), u"[DB] Restored last GAME object: " + text(game));
    } else {
        randomSeed = SeedSource::next();
        // Keeps the latest new seed in the settings; a restored game does not touch it.
        if (Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance())
            settings->setLastSeed(randomSeed);
        const model::definitions::GameDefinition* definition = getGameDefinition();
        // Without a row there is no game number to store, so loading stops here before a record is
        // made.
        if (!definition) throw ruv::StateError(u"No table row for the game class " + getClass().getName());
        Ref<model::User> user = getSelectedUser();
        // game is still null at this point, so this gives the difficulty the new record should
        // get, not that of an old one.
        const GameDifficulty* difficulty = &getGameDifficulty();
        if (user && GameServices::current()->hasTutorial(*definition) &&
            model::db::UserDAO::isTutorialForGameDefinition(definition->number(), *user))
            difficulty = &GameDifficulty::TUTORIAL;
        // The record keeps RANK_NONE when there is no rank service or no selected user.
        int32_t rank = ranks::UserRank::RANK_NONE.getId();
        if (Ref<ranks::IRankService> ranks = ranks::IRankService::get(); ranks && user) rank = ranks->getRank(*user).getId();
        game = model::db::GameDAO::createGame(user, *difficulty, *definition, randomSeed, rank);
        // Throwing here guarantees that prepareGameData() below finds both a record and its seed.
        if (!game) throw ruv::StateError(u"Cannot create the game record of " + getClass().getName());
        Log::info(getClass(), u"[DB] Created new GAME object: " + text(game));
    }
    printScreenInfo(RANDOM_SEED_SCREEN_INFO_LABEL, ruv::num::toString(randomSeed));
    printScreenInfo(GAME_DIFFICULTY_SCREEN_INFO_LABEL, getGameDifficulty().name());
    Log::info(getClass(), u"Start game data loading with: seed " + ruv::num::toString(randomSeed) +
                              u" and difficulty: " + getGameDifficulty().name());
    // Comes last because a concrete game may build its data from the seed, difficulty and record
    // set above. What it returns becomes this method's result.
    return prepareGameData(state);
}

// ---- lifecycle (main thread) ---------------------------------------------------------

void AbstractVelmoriaGame::screenLoaded(const State& state) {
    try {
        ScreenServices::current()->refreshBadges();
        Log::info(getClass(), u"[ ------- Game Loaded ------- ]");
        // The button is made before the game's own hook but stays hidden; it is armed only once
        // gameLoaded() has returned, so a load that throws never shows it for this game.
        createDebugEndButton();
        gameLoaded(state);
        armDebugEndButton();
        // Inside the try as well, so a failure here counts as a failed load.
        GameServices::current()->takeTrophySnapshot(*this);
    } catch (...) {
        Log::err(getClass(), u"Cannot resume screen state!", std::current_exception());
        if (model::db::VelmoriaStorage::isInitialized()) model::db::VelmoriaStorage::getInstance().resetScreenState(true);
        // A game built halfway must not be shown or played: the child gets the notice
        // and the office, and the next visit starts afresh.
        failScreenLoading(std::current_exception());
        return;
    }
    // After startNewGame() the dimmer still covers the screen, so the visible step waits until the
    // dimmer reports that it is hidden.
    if (inGameLoading) {
        Ref<AbstractVelmoriaGame> self(this);
        performShowTransaction([self] { self->performScreenVisible(); });
    }
}

void AbstractVelmoriaGame::screenVisible(const State& state) {
    Log::info(getClass(), u"[ ------- Game Visible ------- ]");
    // Runs while the phase is not yet set by this method; a first game is still PREPARED here, so
    // its resume and pause calls do nothing until the next line.
    gameVisible();
    gamePhase = &GamePhase::STARTED;
    // Restored from saved state: the main menu opens over the game (and pauses it).
    if (!state.empty()) publishMainMenuOpen();
}

void AbstractVelmoriaGame::publishMainMenuOpen() {
    publishAsync(make<bus::event::MenuControlEvent>(ScreenServices::current()->mainMenu(),
                                                    &menu::AbstractMenu::MenuAction::OPEN, true));
}

void AbstractVelmoriaGame::screenResumed() {
    // A resume before the game became visible, or after it ended, must not touch the record's
    // times.
    if (&getGamePhase() != &GamePhase::STARTED || !game) return;
    // The start time separates the first resume of a new record, which starts it, from a later one
    // or a restored game, which continues it.
    if (game->getStartTime()) {
        std::optional<int64_t> id = model::db::GameDAO::resumeGame(*game);
        Log::info(getClass(), u"[DB] GAME object resumed: " + (id ? ruv::num::toString(*id) : String(u"null")));
    } else {
        model::db::GameDAO::startGame(*game);
        Log::info(getClass(), u"[DB] Started game: " + text(game));
    }
    Log::info(getClass(), u"[ ------- Game Resumed ------- ]");
    gameResumed();
}

void AbstractVelmoriaGame::screenPaused(State& state) {
    if (&getGamePhase() != &GamePhase::STARTED || !game) return;
    // Whoever returns to the game finds the main menu over it. The event goes out asynchronously,
    // so the pause below does not wait for the menu.
    publishMainMenuOpen();
    Log::info(getClass(), u"[ ------- Game Paused ------- ]");
    gamePaused(state);
    // Written after the game's hook, so a hook using the same key cannot replace it.
    // prepareScreenData() looks for this key to continue the record; without it the next load
    // starts a new game.
    state[GAME_STATE_GAME_ID] = ruv::num::toString(game->getId());
    Log::info(getClass(), u"[DB] Stored game object to screen state: " + text(game));
    std::optional<int64_t> id = model::db::GameDAO::pauseGame(*game);
    Log::info(getClass(), u"[DB] GAME object paused: " + (id ? ruv::num::toString(*id) : String(u"null")));
}

// Shared by disposal and by a new game in place. gameEnd() therefore runs in both cases and
// gameDisposed() only in the first, so an override should release what belongs to one round in
// gameEnd().
void AbstractVelmoriaGame::performGameEnd() {
    Log::info(getClass(), u"[ ------- Game End ------- ]");
    if (const auto& button = getDebugEndButton()) button->setVisible(false);
    gameEnd();
}

void AbstractVelmoriaGame::screenDisposed() {
    // The round's end comes before the disposal hooks, so gameDisposed() can rely on gameEnd()
    // having run.
    performGameEnd();
    Log::info(getClass(), u"[ ------- Game Disposed ------- ]");
    gameDisposed();
    GameServices::current()->gameDisposed(*this);
}

// ---- covered pause -------------------------------------------------------------------

void AbstractVelmoriaGame::handleMenuPauseEvent(Ref<menu::AbstractMenu::MenuPauseEvent> event) {
    // The values are copied out on the dispatcher; the task carries only these and a strong
    // reference that keeps the game alive until it runs.
    const bool pause = event->isPause;
    const int64_t number = event->getNumber();
    Ref<AbstractVelmoriaGame> self(this);
    // Two dispatchers may deliver a menu's events swapped: only a newer one applies.
    postToMain([self, pause, number] {
        if (self->menuPauseOrder.accept(number)) self->setMenuPause(pause);
    });
}

void AbstractVelmoriaGame::handleDialogVisibleEvent(Ref<ui::DialogVisibleEvent>) { postDialogPause(); }

void AbstractVelmoriaGame::postDialogPause() {
    Ref<AbstractVelmoriaGame> self(this);
    // The state is read when the task runs, not when the event came. If a dialog opens and closes
    // before either task runs, both see no dialog and the game is not paused.
    postToMain([self] { self->setDialogPause(ui::DialogVisibleEvent::isDialogVisible()); });
}

// The covers are kept even while the game cannot pause (loading, after the end): a
// menu closed then must not pause the next game, one opened then covers it.
void AbstractVelmoriaGame::setMenuPause(bool menuVisible) {
    menuPause = menuVisible;
    updateCoveredPause();
}

void AbstractVelmoriaGame::setDialogPause(bool dialogVisible) {
    dialogPause = dialogVisible;
    updateCoveredPause();
}

// Either cover is enough to pause, and both must be gone to resume. Example: a dialog opens over
// the menu and the menu closes first; menuPause is false, dialogPause still true, and the game
// stays paused until the dialog goes.
void AbstractVelmoriaGame::updateCoveredPause() {
    if (!canBePaused()) return;
    if (menuPause || dialogPause)
        performScreenPaused();
    else
        performScreenResumed();
}

// ---- leaving -------------------------------------------------------------------------

const AbstractVelmoriaScreen::StopScreenExitReason& AbstractVelmoriaGame::getStopScreenExitReason(
    IVelmoriaScreen* nextScreen) {
    // Loaded once, so both comparisons look at the same phase even if it changes in between.
    // PREPARED counts too: leaving before the game is visible also asks the question.
    const GamePhase* phase = gamePhase.load();
    if ((phase == &GamePhase::STARTED || phase == &GamePhase::PREPARED) && !gameQuitDialogAccepted)
        return StopScreenExitReason::RunningGameQuit;
    return AbstractVelmoriaScreen::getStopScreenExitReason(nextScreen);
}

String AbstractVelmoriaGame::prepareExitDialogText(IVelmoriaScreen* nextScreen, const StopScreenExitReason& reason) {
    if (&reason == &StopScreenExitReason::RunningGameQuit)
        return ScreenServices::current()->applicationText(u"game_quit_question");
    return AbstractVelmoriaScreen::prepareExitDialogText(nextScreen, reason);
}

void AbstractVelmoriaGame::onExitDialogConfirmed(const StopScreenExitReason& reason) {
    if (&reason == &StopScreenExitReason::RunningGameQuit) {
        // Set before the exit goes on: from here getStopScreenExitReason() stops answering
        // RunningGameQuit and leaves the decision to the base class.
        gameQuitDialogAccepted = true;
        runAfterScreenExitAction();
        return;
    }
    AbstractVelmoriaScreen::onExitDialogConfirmed(reason);
}

void AbstractVelmoriaGame::onExitDialogCanceled(const StopScreenExitReason& reason) {
    if (&reason == &StopScreenExitReason::RunningGameQuit) {
        // Clears the accepted flag, so the next attempt to leave asks again.
        resetExitDialogState();
        return;
    }
    AbstractVelmoriaScreen::onExitDialogCanceled(reason);
}

void AbstractVelmoriaGame::resetExitDialogState() {
    gameQuitDialogAccepted = false;
    AbstractVelmoriaScreen::resetExitDialogState();
}

String AbstractVelmoriaGame::prepareSoundMutedQuestion() {
    return ScreenServices::current()->applicationText(u"sound_muted_game_question");
}

// ---- new game in place, dimmer ---------------------------------------------------------

void AbstractVelmoriaGame::startNewGame() {
    Ref<AbstractVelmoriaGame> self(this);
    performHideTransaction([self] {
        if (model::db::VelmoriaStorage::isInitialized()) model::db::VelmoriaStorage::getInstance().resetScreenState(true);
        self->inGameLoading = true;
        self->performGameEnd();
        self->forgetInitialState();
        // The record just played is over: the loading's atlases follow the record it will
        // make (after the tutorial, the easy game), not this one.
        self->game = nullptr;
        self->startLoading();
    });
}

void AbstractVelmoriaGame::performHideTransaction(std::function<void()> action) {
    // The order matters: the waiter subscribes before the request is published, since a fast
    // answer would otherwise be missed and the action never run.
    auto waiter = make<DimmerWaiter>(this, true, std::move(action));
    screenDimmerHandler = waiter;
    bus::ApplicationBus::getInstance().subscribe(waiter);
    publishAsync(make<bus::event::DimmerControlEvent>(true));
}

void AbstractVelmoriaGame::performShowTransaction(std::function<void()> action) {
    // The reverse of performHideTransaction(): the action runs once the dimmer reports hidden.
    auto waiter = make<DimmerWaiter>(this, false, std::move(action));
    screenDimmerHandler = waiter;
    bus::ApplicationBus::getInstance().subscribe(waiter);
    publishAsync(make<bus::event::DimmerControlEvent>(false));
}

// ---- scores ----------------------------------------------------------------------------

void AbstractVelmoriaGame::setGameScore(const String& key, const String& value) {
    // Without a record there is nothing to attach a score to, and the call does nothing. A null
    // value is passed on as the text "null".
    if (!game) return;
    model::db::GameDAO::setGameScore(game, key, value.isNull() ? String(u"null") : value);
}
// Numbers and bools are turned into text and end in the string form, so scores are kept as text
// and the typed getters below parse them back.
void AbstractVelmoriaGame::setGameScore(const String& key, int32_t value) { setGameScore(key, ruv::num::toString(value)); }
void AbstractVelmoriaGame::setGameScore(const String& key, int64_t value) { setGameScore(key, ruv::num::toString(value)); }
void AbstractVelmoriaGame::setGameScore(const String& key, float value) { setGameScore(key, ruv::num::toString(value)); }
void AbstractVelmoriaGame::setGameScore(const String& key, double value) { setGameScore(key, ruv::num::toString(value)); }
void AbstractVelmoriaGame::setGameScore(const String& key, bool value) { setGameScore(key, ruv::num::toString(value)); }

void AbstractVelmoriaGame::setGameScores(const model::GameScoreList* scores) {
    if (!game || !scores) return;
    model::db::GameDAO::setGameScores(game, scores);
}

String AbstractVelmoriaGame::getGameScoreString(const String& key, const String& defaultValue) {
    if (!game) return defaultValue;
    // The default stands in for a missing record or a null value; other stored text is returned
    // unchanged.
    String value = game->getGameScoreValue(key);
    return value.isNull() ? defaultValue : value;
}

namespace {
// A stored value that does not read as the asked type: the default, with an error line.
template <class T, class Parse>
std::optional<T> readScore(const ruv::Class& cls, const String& key, const String& value, std::optional<T> defaultValue,
                           const char16_t* typeName, Parse parse) {
    // A missing score is normal and gives the default silently; only a value that is present but
    // unreadable is logged.
    if (value.isNull()) return defaultValue;
    std::optional<T> parsed = parse(value.view());
    if (parsed) return parsed;
    Log::err(cls, u"Game score " + key + u" is not " + typeName + u": " + value);
    return defaultValue;
}
}  // namespace

std::optional<int32_t> AbstractVelmoriaGame::getGameScoreInteger(const String& key, std::optional<int32_t> defaultValue) {
    if (!game) return defaultValue;
    return readScore<int32_t>(getClass(), key, game->getGameScoreValue(key), defaultValue, u"an integer",
                              [](std::u16string_view v) -> std::optional<int32_t> {
                                  std::optional<int64_t> l = ruv::num::tryParseLong(v);
                                  // Parsed as 64 bits first, so an overflow is noticed, not
                                  // wrapped: 3000000000 is a valid long but above 2147483647, so
                                  // it counts as unreadable and the default is returned.
                                  if (!l || *l < INT32_MIN || *l > INT32_MAX) return std::nullopt;
                                  return static_cast<int32_t>(*l);
                              });
}

std::optional<float> AbstractVelmoriaGame::getGameScoreFloat(const String& key, std::optional<float> defaultValue) {
    if (!game) return defaultValue;
    return readScore<float>(getClass(), key, game->getGameScoreValue(key), defaultValue, u"a float",
                            [](std::u16string_view v) { return ruv::num::tryParseFloat(v); });
}

std::optional<double> AbstractVelmoriaGame::getGameScoreDouble(const String& key, std::optional<double> defaultValue) {
    if (!game) return defaultValue;
    return readScore<double>(getClass(), key, game->getGameScoreValue(key), defaultValue, u"a double",
                             [](std::u16string_view v) { return ruv::num::tryParseDouble(v); });
}

std::optional<bool> AbstractVelmoriaGame::getGameScoreBoolean(const String& key, std::optional<bool> defaultValue) {
    if (!game) return defaultValue;
    String value = game->getGameScoreValue(key);
    if (value.isNull()) return defaultValue;
    // Any text other than "true", in whatever case, reads as false, even "1". Unlike the number
    // getters, an unexpected text is neither logged nor replaced by the default.
    return value.equalsIgnoreCase(String(u"true"));
}

void AbstractVelmoriaGame::setScoreWaitLimit(int64_t millis) { scoreWaitLimit = millis; }

bool AbstractVelmoriaGame::waitForActualGameScore() {
    if (model::db::GameDAO::isGameScoreActual()) return true;
    // The real clock: the wait is real, whatever clock the frames are stepped by.
    const auto start = std::chrono::steady_clock::now();
    // Blocks the calling thread until the writes are done or the limit passes, 5000 ms unless
    // setScoreWaitLimit() changed it.
    const bool done = model::db::GameDAO::waitForGameScores(scoreWaitLimit.load());
    const int64_t waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (done) {
        Log::info(getClass(), u"Game has been waiting for " + ruv::num::toString(waited) +
                                  u" ms for GameDAO to set all game scores.");
        return true;
    }
    const String message = u"Game scores not stored after " + ruv::num::toString(waited) +
                           u" ms; the game ends without waiting longer.";
    ScreenServices::current()->report(getClass().getSimpleName(), message, nullptr);
    return false;
}

// ---- end -------------------------------------------------------------------------------

bool AbstractVelmoriaGame::storeGameEnd(model::Game& record, const std::function<bool()>& waitForScores) {
    // The end time marks the game finished for good (never resumed, counted in ranks):
    // it is stored only with every score of the game, so neither a failed write nor a
    // stop in between leaves a finished game without them.
    waitForScores();
    // The wait's own answer is not used: after a timeout this call is still made, and its result
    // alone says whether the end is stored.
    return model::db::GameDAO::endGameWithScores(record);
}

void AbstractVelmoriaGame::endGame() {
    // Set before the wait, and even without a record: from now on covers no longer pause the game
    // and leaving it no longer asks the quit question.
    gamePhase = &GamePhase::FINISHED;
    if (!game) return;
    // The answer is kept because showGameResultDialog() reads it later to decide on the notice.
    endStored = storeGameEnd(*game, [this] { return waitForActualGameScore(); });
    // A finished game leaves no state to restore it from.
    if (model::db::VelmoriaStorage::isInitialized()) model::db::VelmoriaStorage::getInstance().resetScreenState(true);
    if (endStored.load())
        Log::info(getClass(), u"[DB] Ended game: " + text(game));
    else
        Log::err(getClass(), u"[DB] Game not saved, its record stays unfinished: " + text(game));
    // Requested whether or not the end was stored, but only for a selected user with an id, since
    // the event carries that id.
    if (Ref<model::User> user = getSelectedUser(); user && user->getId())
        publishAsync(make<bus::event::StartIncrementalSynchronizationEvent>(*user->getId()));
}

void AbstractVelmoriaGame::gameComplete() {
    // The end must be stored first, because the dialog step reads endStored. GameFinishedEvent is
    // published on this path and not by the default forced end.
    endGame();
    showGameResultDialog();
    publishAsync(make<GameFinishedEvent>(this, EVENT_FINISH_GAME));
}

void AbstractVelmoriaGame::onForceGameEnd(const GameResultDefinition&) {
    endGame();
    showGameResultDialog();
}

void AbstractVelmoriaGame::forceGameEnd(const GameResultDefinition& result) {
    const model::definitions::GameDefinition* definition = getGameDefinition();
    // Without a row or a resolver no example scores are written, and the game ends with the scores
    // it already has.
    if (definition && definition->getCurrentGameScoreResolver()) {
        const auto* difficulty = getGameDifficulty().getDifficultyDefinition();
        // The example list is a temporary that lives until the end of this statement, so its raw
        // pointer is good for this call only.
        setGameScores(definition->getCurrentGameScoreResolver()->getExampleScoreForGameResult(difficulty, &result).get());
        // Gives an override of onForceGameEnd() the chance to find the scores stored. The default
        // one waits again in endGame(), which returns at once when nothing is pending.
        waitForActualGameScore();
    }
    onForceGameEnd(result);
}

const G::GameResult* AbstractVelmoriaGame::getGameResult() {
    // Null also comes back when the scores lead to no known definition, so callers must handle a
    // game without a result.
    if (!game) return nullptr;
    return GameResult::getGameResultForGameResultDefinition(model::db::GameDAO::getGameResult(*game));
}

void AbstractVelmoriaGame::showGameResultDialog() {
    GameServices::current()->showResultDialog(*this);
    // Over the result: the child learns the game was not saved.
    if (!endStored.load()) {
        Ref<ScreenServices> services = ScreenServices::current();
        services->showNotice(services->applicationText(String(GAME_NOT_SAVED_TEXT)));
    }
}

void AbstractVelmoriaGame::backButtonPressed() {
    if (!GameServices::current()->backButtonPressed(*this)) AbstractVelmoriaScreen::backButtonPressed();
}

// ---- debug end button -----------------------------------------------------------------

namespace {
Ref<ui::VelmoriaButton>& debugEndButton() {
    // The holder is allocated once and not deleted, so no static destructor releases the button at
    // program exit, when its stage may be gone already.
    static auto* button = new Ref<ui::VelmoriaButton>();
    return *button;
}
std::optional<bool>& showDebugButtonsOverride() {
    static std::optional<bool> value;
    return value;
}

// Forces the end once, while the game runs.
class DebugEndClick : public ruv::scene2d::utils::ClickListener {
public:
    // The button is shared and outlives single games; a strong reference in its listener would
    // keep the last game in memory.
    explicit DebugEndClick(AbstractVelmoriaGame* game) : game_(game) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        Ref<AbstractVelmoriaGame> game = game_.lock();
        // The button is visible from loading on, so a click may come before the game started or
        // after it ended; both are ignored.
        if (!game || &game->getGamePhase() != &AbstractVelmoriaGame::GamePhase::STARTED) return;
        // Disabled before the end begins; armDebugEndButton() enables it again for the next game.
        if (const auto& button = AbstractVelmoriaGame::getDebugEndButton()) button->setEnabled(false);
        game->forceGameEnd(GameResultDefinition::THREE_STAR);
    }

private:
    ruv::WeakRef<AbstractVelmoriaGame> game_;
};
}  // namespace

const Ref<ui::VelmoriaButton>& AbstractVelmoriaGame::getDebugEndButton() { return debugEndButton(); }

void AbstractVelmoriaGame::setShowDebugButtons(std::optional<bool> show) { showDebugButtonsOverride() = show; }

void AbstractVelmoriaGame::createDebugEndButton() {
    bool show = false;
    // An override of true or false wins over the build type. With neither an override nor
    // settings, no button is made.
    if (showDebugButtonsOverride()) {
        show = *showDebugButtonsOverride();
    } else if (Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance()) {
        show = settings->getBuildType().isShowDebugButtons();
    }
    if (!show) return;
    ruv::scene2d::Stage* stage = nullptr;
    try {
        stage = ui::VelmoriaComponentDialogFactory::getDialogStage();
    } catch (const ruv::StateError&) {
        // No dialog stage yet: no button for this game.
    }
    if (!stage) return;
    Ref<ui::VelmoriaButton>& button = debugEndButton();
    // Made once per dialog stage (the stage lives as long as the application; a new one
    // after the factory was re-made gets a new button, the old one went with its stage).
    if (!button || button->getStage() != stage) {
        button = make<ui::VelmoriaButton>(String(), false, getApplicationTextureRegion(DEBUG_CUP_RELEASED),
                                          getApplicationTextureRegion(DEBUG_CUP_PRESSED), nullptr, nullptr);
        stage->addActor(button);
    }
    button->setButtonSize(DEBUG_END_GAME_BUTTON_SIZE, DEBUG_END_GAME_BUTTON_SIZE);
    // Sits against the right edge, 4 percent of the viewport height above its bottom. With a scene
    // 1000 wide, a button 48 wide and a viewport 600 high, x is 952 and y is 24 above the bottom.
    button->setButtonPosition(shell::VelmoriaSettings::getSceneWidth(*stage) - button->getWidth(),
                              getViewportBottomY() + DEBUG_END_BUTTON_Y_OFFSET * getViewportHeight());
    // A button kept from an earlier game may still be visible; it is hidden until the new game has
    // loaded.
    button->setVisible(false);
}

void AbstractVelmoriaGame::armDebugEndButton() {
    const Ref<ui::VelmoriaButton>& button = debugEndButton();
    if (!button) return;
    // The old listener points to the previous game, whose weak reference may be dead, so it is
    // replaced for each game. Without that, clicks would not reach this one.
    button->removeListener();
    button->setInputListener(make<DebugEndClick>(this));
    button->setEnabled(true);
    button->setVisible(true);
    // Actors added to the shared stage since the last game would otherwise lie over the button.
    button->toFront();
}

// ---- registration ----------------------------------------------------------------------

void AbstractVelmoriaGame::registerDimmerWaiter() {
    namespace reflect = ruv::utils::reflect;
    // DimmerWaiter is a private nested class, so a static member of the game has to register it; a
    // free function outside the class could not name it.
    reflect::define<DimmerWaiter>(u"cz.pelnor.velmoria.game.AbstractVelmoriaGame$ScreenDimmerHandler")
        .method(u"onShown", &DimmerWaiter::onShown, reflect::Modifier::Public, {bus::handler()})
        .method(u"onHidden", &DimmerWaiter::onHidden, reflect::Modifier::Public, {bus::handler()});
}

void registerGameClasses() {
    static std::once_flag once;
    // Each game's constructor calls this, but the body runs once. A second thread arriving
    // meanwhile waits until it is finished, so it never goes on with half the classes registered.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        using AE = bus::ApplicationBus::ApplicationEvent;
        // The screen classes come first because the game's definition below names
        // AbstractVelmoriaScreen as its base.
        registerScreenClasses();
        ui::registerDialogClasses();
        reflect::define<G::GameFinishedEvent>(u"cz.pelnor.velmoria.game.AbstractVelmoriaGame$GameFinishedEvent")
            .implements<AE>();
        reflect::define<G>(u"cz.pelnor.velmoria.game.AbstractVelmoriaGame")
            .base<AbstractVelmoriaScreen>()
            .method(u"handleMenuPauseEvent", &G::handleMenuPauseEvent, reflect::Modifier::Public, {bus::handler()})
            .method(u"handleDialogVisibleEvent", &G::handleDialogVisibleEvent, reflect::Modifier::Public,
                    {bus::handler()});
        G::registerDimmerWaiter();
    });
}

}  // namespace velmoria::framework
