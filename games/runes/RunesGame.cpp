/*
 * Runs the rounds of a rune-finding game: it builds the scene, counts the time, judges taps and
 * moves between rounds. The phase in RunesGameState steers this: taps and time count in GAME,
 * while in ANIMATION gameRender steps the time bar, whose callback onRestored starts the next
 * round. A round ends through endRound or finishGame, reached from the time limit, the fifth wrong
 * tap or the delayed action after the last target. The plate must have its targets before
 * initHolders runs. One seeded generator is shared by the plate, the positions and the holders.
 */
#include "games/runes/RunesGame.h"

#include "app/framework/screen/PreloaderContent.h"

#include "app/framework/health/HealthBar.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/MusicUtil.h"
#include "engine/data/Timer.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"

#include <algorithm>

namespace velmoria::games::runes {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Phase = RunesGameState::RunesGamePhase;
using Props = RunesGameProperties;
namespace A = ruv::scene2d::actions;

namespace {

Ref<ruv::backend::Runnable> gameRunnable(std::function<void()> body) { return ruv::backend::Runnable::of(std::move(body)); }

// One listener on every rune actor of the holders; the actor carrying it is the rune.
class RuneTapListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit RuneTapListener(RunesGame* game) : game(game) {}
    void clicked(ruv::scene2d::InputEvent& event, float, float) override {
        ruv::scene2d::Actor* actor = event.getListenerActor();
        // The cast drops actors that are no runes. Both views are passed on: the rune is judged
        // and animated, the actor carries the delayed end of the round.
        if (auto* rune = dynamic_cast<IRune*>(actor)) game->runeTapped(*rune, *actor);
    }

private:
    RunesGame* game;  // the game owns every rune through its stage
};

// Taps on the background or the bonus light fold the holders.
class FoldTriggerListener : public ruv::scene2d::utils::ClickListener {
public:
    FoldTriggerListener(ruv::Object* trigger, std::function<void()> fold) : trigger(trigger), fold(std::move(fold)) {}
    void clicked(ruv::scene2d::InputEvent& event, float, float) override {
        // The listener hangs on the stage, so the event's target, not the listener's actor, tells
        // what was hit. Comparing user objects by address lets several actors share one trigger.
        ruv::scene2d::Actor* target = event.getTarget();
        if (target && target->getUserObject().get() == trigger) fold();
    }

private:
    ruv::Object* trigger;
    std::function<void()> fold;
};

bool onDesktop() { return !shell::VelmoriaSettings::isRunningOnMobileDevice(); }

// Lowers the clock's volume in even steps on the engine timer (main thread), then stops
// and closes it. Once closed (by the fade or by the screen's end) it touches nothing.
class ClockFade : public ruv::data::Timer::Task {
public:
    // The member music is declared before step and so is initialised first; this->music is needed
    // because the parameter has been moved from. The step is the volume divided by the number of
    // ticks: volume 1 over 0.5 seconds with a tick of 0.1 would give 5 ticks and a step of 0.2.
    ClockFade(Ref<framework::AbstractVelmoriaScreen::VelmoriaMusic> music, float duration)
        : music(std::move(music)), step(this->music->getVolume() / (duration / ui::MusicUtil::SOUND_EFFECT_INTERVAL)) {}
    void run() override {
        if (closed) return;
        const float volume = music->getVolume() - step;
        // A step of 0 would leave the volume unchanged and the task running for good, so it closes
        // at once.
        if (volume <= 0 || step <= 0) {
            close();
        } else {
            music->setVolume(volume);
        }
    }
    // The flag makes this repeatable: run calls it when the volume is used up, gameDisposed when
    // the screen ends, and the music is disposed of once.
    void close() {
        if (closed) return;
        closed = true;
        cancel();
        music->stop();
        music->dispose();
    }

private:
    Ref<framework::AbstractVelmoriaScreen::VelmoriaMusic> music;
    float step;
    bool closed = false;
};

}  // namespace

RunesGame::RunesGame() {
    images = std::make_unique<RuneImages>([this](const String& path) { return getScreenTextureRegion(path); });
    library = std::make_unique<RuneLibrary>(makeRuneLibrary(*images));
    runeListener = make<RuneTapListener>(this);
}

RunesGame::~RunesGame() = default;

framework::VelmoriaRandom& RunesGame::getRandom() {
    // Later calls return the same object, so its draws form one sequence: an extra draw anywhere
    // shifts what later code gets from the same seed.
    if (!random) random = make<framework::VelmoriaRandom>(getRandomSeed());
    return *random;
}

// The cast relies on prepareGameData making a RunesGameState. It needs data to be present, which
// is why gameRender and runeTapped test getData() first.
RunesGameState& RunesGame::getState() { return *static_cast<RunesGameState*>(getData().get()); }

Ref<ruv::Object> RunesGame::prepareGameData(State&) { return make<RunesGameState>(); }

void RunesGame::prepareGameSoundAssetNames(std::vector<String>&) {}

// ---- loading ----

void RunesGame::gameLoaded(const State& state) {
    // Must come first: the scene, the sidebar and the holders read the definition, which until now
    // points at the easy one.
    definition = &RunesDifficultyDefinition::getRunesDifficultyForGameDifficulty(getGameDifficulty());
    AbstractVelmoriaGame::gameLoaded(state);
    // The room stands while the time bar shrinks and the light flickers: its picture is
    // patched where they change.
    getStage()->getRoot()->setCached(true);
    // Called for its effect: initScene and initSidebar pass the random field on directly, and it
    // could still be null there.
    getRandom();
    contentGroup = make<ruv::scene2d::Group>();
    initScene();
    initSidebar();
    getStage()->addActor(contentGroup);
    // The plate needs its targets before the holders are made, as initHolders hands them the
    // address of its list.
    targetPlate->changeTargets(0);
    initHolders();
}

void RunesGame::initScene() {
    if (shell::VelmoriaSettings::isRunningOnMobileDevice()) {
        holderManager = std::make_unique<MobileHolderManager>(*definition, random);
    } else {
        holderManager = std::make_unique<HolderManager>(*definition, random);
    }
    positionManager = std::make_unique<PositionManager>(*definition);
    runesGroup = make<ruv::scene2d::Group>();
    runesGroup->setVisible(false);
    runesGroup->setName(RUNES_GROUP);
    // An empty object whose address is the mark: a tap folds the holders when the actor hit
    // carries it as user object.
    foldTrigger = make<ruv::Object>();
    auto background = make<ruv::ui::Image>(
        getTextureRegionForAtlas(getGameDifficultyAtlasPath(), definition->getBackground()));
    background->setUserObject(foldTrigger);
    contentGroup->addActor(background);
    if (definition == &RunesDifficultyDefinition::DIFFICULTY_BONUS) {
        auto light = make<ruv::ui::Image>(getScreenTextureRegion(BACKGROUND_LIGHT));
        // The light lies over the background and would take its taps, so it carries the same mark.
        light->setUserObject(foldTrigger);
        light->addAction(createRandomBonusDistractionSequence());
        contentGroup->addActor(light);
        setActorToFullScene(*light);
    }
    contentGroup->addActor(runesGroup);
    setActorToFullScene(*background);
    if (!onDesktop()) {
        // The lambda holds a bare pointer, so this one manager has to stay for the whole game;
        // nextRound empties it and doesn't replace it.
        HolderManager* manager = holderManager.get();
        getStage()->addListener(make<FoldTriggerListener>(foldTrigger.get(), [manager] { manager->resetHoldersState(); }));
    }
}

Ref<ruv::scene2d::Action> RunesGame::createRandomBonusDistractionSequence() {
    // A draw of 2 gives 6 flashes, hence 24 actions in the array. The draws are made once, so the
    // endless loop repeats one fixed pattern. They also come before the plate and the holders get
    // the shared generator, so changing their number changes the bonus game a seed produces.
    const int32_t n = getRandom().nextInt(4) + LIGHT_SEQUENCE_MIN_ACTIONS;
    ruv::utils::Array<Ref<ruv::scene2d::Action>> steps;
    ruv::WeakRef<ruv::scene2d::Group> group(runesGroup.get());
    auto setGroupAlpha = [group](float alpha) {
        return A::Actions::run(gameRunnable([group, alpha] {
            if (Ref<ruv::scene2d::Group> g = group.lock()) g->getColor().a = alpha;
        }));
    };
    for (int32_t i = 0; i < n; ++i) {
        const float lit = getRandom().nextFloat() + LIGHT_ON_MIN_DURATION;
        const float dark = getRandom().nextFloat();
        steps.add(A::Actions::parallel(A::Actions::fadeIn(LIGHT_FADE_DURATION), setGroupAlpha(1)));
        steps.add(A::Actions::delay(lit));
        steps.add(A::Actions::fadeOut(LIGHT_FADE_DURATION));
        // The runes drop to half alpha as the dark pause starts, after the light's fade of 0.1
        // seconds has ended; in the lit step they return to full at once while the light is still
        // fading in.
        steps.add(A::Actions::parallel(A::Actions::delay(dark), setGroupAlpha(0.5f)));
    }
    return A::Actions::forever(A::Actions::sequence(steps));
}

void RunesGame::initSidebar() {
    sidebar = make<ruv::scene2d::Group>();
    sidebarBackground = make<ruv::ui::Image>(getScreenTextureRegion(SIDEBAR_BACKGROUND));
    sidebar->addActor(sidebarBackground);
    targetPlate = make<TargetPlate>(*library, random, *definition);
    targetPlate->setName(TARGET_PLATE);
    sidebar->addActor(targetPlate);
    timeBar = make<TimeBar>(getScreenTextureRegion(TIME_BAR_FILL), getScreenTextureRegion(TIME_BAR_FRAME), this);
    sidebar->addActor(timeBar);
    healthBar = make<framework::HealthBar>(getGameGlobalTextureRegion(HEART_FULL), getGameGlobalTextureRegion(HEART_BROKEN));
    healthBar->setName(HEALTH_BAR);
    sidebar->addActor(healthBar);
    scoreLabel = make<ui::VelmoriaLabel>(getFormattedText(SCORE_TEXT, 0, Props::RUNES_TO_FIND_TOTAL),
                                         ui::VelmoriaLabel::VelmoriaLabelStyle(
                                             loader::ApplicationFontManager::FontType::BOLD_18,
                                             ruv::graphics::Color::BLACK));
    scoreLabel->setAlignment(ruv::utils::Align::center);
    sidebar->addActor(scoreLabel);
    sidebar->setVisible(false);
    // Size before position: the positions are worked out from the widths, heights and tops set
    // here.
    setSidebarSize();
    setSidebarPosition();
    contentGroup->addActor(sidebar);
}

void RunesGame::setSidebarSize() {
    const float w = getViewportWidth() * SIDEBAR_RELATIVE_WIDTH, h = getViewportHeight();
    sidebar->setSize(w, h);
    sidebarBackground->setSize(w, h);
    targetPlate->setSize(w, h * TARGET_PLATE_RELATIVE_HEIGHT);
    timeBar->setSize(w, h * TIME_BAR_RELATIVE_HEIGHT);
    scoreLabel->setWidth(w);
    fitScore();
}

// The score stays inside the sidebar's frame: a longer language's is drawn smaller, not
// over the frame's rim.
void RunesGame::fitScore() { scoreLabel->fitWidth(sidebar->getWidth() * SCORE_ROOM); }

void RunesGame::setSidebarPosition() {
    const float w = sidebar->getWidth(), h = sidebar->getHeight();
    sidebar->setPosition(getSceneRightX() - w, getViewportBottomY());
    // The parts are stacked from the bottom, so the order matters. In a sidebar 600 high with a
    // label of height 20, the label lies at 10, the time bar at 40 with its height of 150, and the
    // plate at 190 + 10 + 20 = 220. The health bar hangs from the upper right corner instead.
    scoreLabel->setPosition(w / 2 - scoreLabel->getWidth() / 2, SIDEBAR_ITEMS_PAD);
    timeBar->setPosition(w / 2 - timeBar->getWidth() / 2, scoreLabel->getTop() + SIDEBAR_ITEMS_PAD);
    targetPlate->setPosition(w / 2 - targetPlate->getWidth() / 2,
                             timeBar->getTop() + SIDEBAR_ITEMS_PAD + HEALTH_BAR_PADDING);
    healthBar->setPosition(w - healthBar->getWidth() - SIDEBAR_ITEMS_PAD, h - healthBar->getHeight() - SIDEBAR_ITEMS_PAD);
}

void RunesGame::screenResized(int32_t, int32_t) {
    // A resize that comes before the sidebar is built can be skipped, as initSidebar lays it out
    // itself.
    if (!sidebar) return;
    setSidebarSize();
    setSidebarPosition();
}

// ---- rounds ----

void RunesGame::gameVisible() {
    for (ruv::scene2d::Group* g : {runesGroup.get(), sidebar.get()}) {
        g->getColor().a = 0;
        g->setVisible(true);
        g->addAction(A::Actions::fadeIn(FADE_ANIMATION_DURATION));
    }
    // The action belongs to an actor the game owns, so a strong reference back would form a cycle.
    ruv::WeakRef<RunesGame> self(this);
    contentGroup->addAction(A::Actions::sequence(A::Actions::delay(ONE_SECOND_DELAY), A::Actions::run(gameRunnable([self] {
        Ref<RunesGame> game = self.lock();
        if (!game || game->getState().getPhase() != Phase::PAUSE) return;
        game->getState().startGame();
        game->triggerScenarioStepEvent(EVENT_GAME_READY);
    }))));
}

void RunesGame::initHolders() {
    const int32_t round = getState().getRound();
    const float w = getSceneWidth(), h = getSceneInnerHeight();
    auto& targets = targetPlate->getActiveTargetsDescriptions();
    for (const PositionDefinition* place : positionManager->getRoundPositions(round, getRandom())) {
        Ref<RunesHolder> holder = holderManager->createHolder(
            &targets, *definition, place->isVertical() ? RunesHolderTypeDefinition::VERTICAL
                                                       : RunesHolderTypeDefinition::HORIZONTAL);
        holder->init();
        holder->updateHolderPosition(*place, w, h);
        holder->setMaxEntities(PositionDefinition::getMaxChildrenCount(*definition, *place));
        // Both the manager and the group hold the holder, which is why nextRound has to clear
        // both.
        holderManager->getHolders().push_back(holder);
        runesGroup->addActor(holder);
    }
    holderManager->updateHolders(targets, round);
    holderManager->addHoldersActors(*library, runeListener, w, h);
    if (!onDesktop()) holderManager->resetHoldersState();
}

void RunesGame::gameRender(float delta) {
    if (isScreenPaused()) {
        if (clockMusic) clockMusic->pause();
        return;
    }
    if (!getData() || isGameFinished()) return;
    RunesGameState& state = getState();
    if (state.getPhase() == Phase::GAME) {
        // A used-up time and a frozen bar both lead to the other branch, where foundAllTargets
        // tells them apart: with everything found, the delayed end from runeTapped is already
        // waiting and no heart may go. The states are compared by address.
        if (static_cast<int32_t>(state.getTime()) < Props::GAME_TIME && &timeBar->getState() != &TimeBar::TimeBarState::FREEZE) {
            state.addTime(delta);
            timeBar->setCurrentPercentage(state.getTime() / static_cast<float>(Props::GAME_TIME));
            // The time is truncated: 8.9 seconds become 8, which is not above 8, so the clock
            // starts ticking at 9 seconds.
            if (static_cast<int32_t>(state.getTime()) > START_SOUND_BOUND) {
                if (!clockMusic) clockMusic = getMusic(CLOCK_MUSIC);
                // Also picks the clock up again after the pause above.
                if (!clockMusic->isPlaying()) clockMusic->play();
            }
        } else if (!targetPlate->foundAllTargets()) {
            // The time ran out.
            healthBar->hide();
            // The heart has gone by now, so losing the last one ends the game even if rounds
            // remain.
            if (state.hasNextRound() && healthBar->hasHealthsLeft()) {
                endRound();
            } else {
                finishGame();
            }
        }
    } else if (state.getPhase() == Phase::ANIMATION) {
        timeBar->performStep();
    }
}

void RunesGame::runeTapped(IRune& rune, ruv::scene2d::Actor& actor) {
    if (!getData() || isGameFinished()) return;
    RunesGameState& state = getState();
    if (state.getPhase() != Phase::GAME) return;
    if (correctHit(rune)) {
        playEffect(CORRECT_MUSIC);
        rune.showAnimation(IRune::AnimationType::CORRECT);
        targetPlate->removeTarget(rune.getType());
        state.addHit();
        setGameScore(Props::SCORE_TOTAL, state.getScore());
        scoreLabel->setText(getFormattedText(SCORE_TEXT, state.getScore(), Props::RUNES_TO_FIND_TOTAL));
        // A new digit can widen the text, say from 9 to 10, so it is fitted again.
        fitScore();
        if (targetPlate->foundAllTargets()) {
            // The bar stands still for the second before the round ends, yet the phase stays GAME,
            // so wrong taps go on counting.
            timeBar->setState(TimeBar::TimeBarState::FREEZE);
            // The delayed end belongs to this round: a round that already ended (a fifth
            // wrong tap in the pause) is not ended a second time.
            const int32_t round = state.getRound();
            ruv::WeakRef<RunesGame> self(this);
            actor.addAction(A::Actions::sequence(A::Actions::delay(ONE_SECOND_DELAY), A::Actions::run(gameRunnable([self, round] {
                Ref<RunesGame> game = self.lock();
                if (!game || game->isGameFinished()) return;
                RunesGameState& s = game->getState();
                if (s.getRound() != round || s.getPhase() != Phase::GAME) return;
                if (s.hasNextRound()) {
                    game->endRound();
                } else {
                    game->finishGame();
                }
            }))));
        }
    } else {
        // This count runs through the whole game, while the one in addWrongHit starts again with
        // each round.
        state.addWrongRune();
        setGameScore(Props::WRONG_RUNES, state.getWrongRunes());
        addWrongHit(rune);
    }
}

void RunesGame::addWrongHit(IRune& rune) {
    ++wrongHitsInRound;
    playEffect(WRONG_MUSIC);
    rune.showAnimation(IRune::AnimationType::WRONG);
    // Equality is enough, as endRound and finishGame both set the count back to 0. The heart goes
    // before the check, so with none left, or no round to follow, the game ends.
    if (wrongHitsInRound == WRONG_CLICKS_IN_ROUND_LIMIT) {
        healthBar->hide();
        if (healthBar->hasHealthsLeft() && getState().hasNextRound()) {
            endRound();
        } else {
            finishGame();
        }
    }
}

void RunesGame::endRound() {
    // The round's clock stops at once: a fade would outlive the disposal below.
    disposeSounds();
    runesGroup->addAction(A::Actions::fadeOut(FADE_ANIMATION_DURATION));
    targetPlate->addAction(A::Actions::fadeOut(FADE_ANIMATION_DURATION));
    RunesGameState& state = getState();
    // Ends play at once: from here taps and time are ignored, and the delayed end of a solved
    // round finds the phase changed.
    state.setPhase(Phase::ANIMATION);
    state.nextRound();
    timeBar->restoreClock();
    wrongHitsInRound = 0;
}

void RunesGame::onRestored() {
    // A call in another phase must not start a round.
    if (getState().getPhase() != Phase::ANIMATION) return;
    if (getState().hasNextRound()) {
        nextRound();
    } else {
        finishGame();
    }
}

void RunesGame::nextRound() {
    ruv::WeakRef<RunesGame> self(this);
    // The event goes out after the fade, though taps already count by then, as the phase turns to
    // GAME right below.
    runesGroup->addAction(A::Actions::sequence(A::Actions::fadeIn(FADE_ANIMATION_DURATION), A::Actions::run(gameRunnable([self] {
        if (Ref<RunesGame> game = self.lock()) game->triggerScenarioStepEvent(EVENT_ROUND_READY);
    }))));
    RunesGameState& state = getState();
    state.setPhase(Phase::GAME);
    timeBar->startGameState();
    // The targets change before initHolders uses them for the new holders. The old holders leave
    // the manager and the group first, or they would stay among the new ones.
    targetPlate->changeTargets(state.getRound());
    targetPlate->addAction(A::Actions::fadeIn(FADE_ANIMATION_DURATION));
    holderManager->clearHolders();
    runesGroup->clearChildren();
    initHolders();
}

void RunesGame::finishGame() {
    RunesGameState& state = getState();
    // Every way to the end may come twice (a delayed round end, the time bar): once only.
    if (state.getPhase() == Phase::END || isGameFinished()) return;
    stopEndingSound();
    runesGroup->setVisible(false);
    sidebar->setVisible(false);
    holderManager->resetHoldersState();
    wrongHitsInRound = 0;
    state.stopGame();
    gameComplete();
}

void RunesGame::stopEndingSound() {
    if (!clockMusic) return;
    auto fade = make<ClockFade>(clockMusic, MUSIC_FADE_OUT_DURATION);
    // The fade now holds the clock: with this field empty, disposeSounds can't dispose of it a
    // second time, and clockFade lets gameDisposed close it early.
    clockMusic = nullptr;
    clockFade = fade;
    ruv::data::Timer::schedule(fade, 0, ui::MusicUtil::SOUND_EFFECT_INTERVAL);
}

void RunesGame::disposeSounds() {
    if (!clockMusic) return;
    clockMusic->stop();
    clockMusic->dispose();
    clockMusic = nullptr;
}

void RunesGame::playEffect(const char16_t* name) {
    Ref<VelmoriaMusic> music = getMusic(name);
    // A sound played often is listed once, so gameDisposed closes it once.
    if (std::find(effects.begin(), effects.end(), music) == effects.end()) effects.push_back(music);
    music->play();
}

void RunesGame::gameDisposed() {
    disposeSounds();
    // The field is a plain Object because ClockFade is known just inside this source file, hence
    // the cast. A fade that has already ended ignores the call.
    if (clockFade) static_cast<ClockFade&>(*clockFade).close();
    clockFade = nullptr;
    for (auto& music : effects) music->dispose();
    effects.clear();
    AbstractVelmoriaGame::gameDisposed();
}

void RunesGame::gameEnd() {
    // Clearing drops the actors and listeners, some of which hold bare pointers to this game or
    // its manager, before the base class ends it. A missing stage is skipped.
    if (Ref<ruv::scene2d::Stage> stage{getStage()}) stage->clear();
    AbstractVelmoriaGame::gameEnd();
}

// ---- result and preloader ----

String RunesGame::getTextKeyForGameResult(const GameResult* result) {
    // No result counts as zero stars. The star count is the index, so the table needs an entry for
    // each possible count.
    return Props::RESULT_TEXT[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

String RunesGame::getSoundNameForGameResult(const GameResult* result) {
    return Props::RESULT_SOUNDS[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

std::vector<framework::AbstractVelmoriaGame::SummaryMessage> RunesGame::getSummaryMessageForGameResult(const model::Game& game) {
    Ref<model::GameScore> score = game.getGameScore(Props::SCORE_TOTAL);
    const String found = score ? score->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(Props::RESULT_TEXT_SUMMARY, found, Props::RUNES_TO_FIND_TOTAL))};
}

String RunesGame::prepareDifficultySuffix() {
    const auto& d = getGameDifficulty();
    // The manifest has preloader texts and speech for easy, medium and hard, so a suffix for the
    // bonus would find none.
    const auto& named = &d == &model::definitions::GameDifficulty::BONUS ? model::definitions::GameDifficulty::EASY : d;
    return PRELOADER_DIFFICULTY_SUFFIX_SEPARATOR + named.name().toLowerCase();
}

String RunesGame::preparePreloaderSpeechFileBaseName() {
    const String prefix = shell::VelmoriaSettings::isRunningOnMobileDevice() ? String(u"") : String(PRELOADER_DESKTOP_PREFIX);
    return prefix + u"RunesGame" + prepareDifficultySuffix();
}

void RunesGame::preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>& object,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    if (!assets) return;
    // Elsewhere than on a mobile device the third line stays empty, as the holders don't start
    // folded there.
    const String mobileLine =
        shell::VelmoriaSettings::isRunningOnMobileDevice() ? assets->getText(PRELOADER_TEXT_KEY_3) : String(u"");
    const String text = assets->getText(PRELOADER_TEXT_KEY_1) + u" " +
                        assets->getText(String(PRELOADER_TEXT_KEY_2) + prepareDifficultySuffix()) + u"\n" + mobileLine;
    components.add(PC::row(PC::animation(*assets, PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION),
                           PC::text(text)));
}

}  // namespace velmoria::games::runes
