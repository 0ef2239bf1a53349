/*
 * Runs the trail game from loading to the result dialog. prepareGameData creates the state,
 * gameLoaded builds map, menu and vignetting around it, and gameVisible starts the way animation,
 * or first the rule card when BONUS is played with the rule not yet shown. The city map then calls
 * back into the game, which checks moves against the solution and keeps the tallies in the state.
 * finish ends the game at once or after a timed run counted in gameAct; both ways meet in
 * gameFinished, which stores the scores before the dialog opens.
 */
#include "games/on_the_trail/OnTheTrailGame.h"
#include "games/on_the_trail/OnTheTrailModule.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/MusicUtil.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "engine/g2d/Animation.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/way/Vignetting.h"
#include "games/on_the_trail/menu/MenuType.h"
#include "games/on_the_trail/model/OnTheTrailGameState.h"

#include <mutex>

namespace velmoria::games::on_the_trail {

using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;

namespace {

// Ties each result to its text and sound by position, so both name arrays must keep the order from
// no star to three stars. The rows hold addresses, because results are told apart by identity.
const OnTheTrailGame::ResultMapping RESULTS[] = {
    {&OnTheTrailGame::GameResult::NO_STAR, OnTheTrailNames::RESULT_TEXT_KEYS[0], OnTheTrailNames::RESULT_SOUNDS[0]},
    {&OnTheTrailGame::GameResult::ONE_STAR, OnTheTrailNames::RESULT_TEXT_KEYS[1], OnTheTrailNames::RESULT_SOUNDS[1]},
    {&OnTheTrailGame::GameResult::TWO_STAR, OnTheTrailNames::RESULT_TEXT_KEYS[2], OnTheTrailNames::RESULT_SOUNDS[2]},
    {&OnTheTrailGame::GameResult::THREE_STAR, OnTheTrailNames::RESULT_TEXT_KEYS[3], OnTheTrailNames::RESULT_SOUNDS[3]}};

// Turns a click into a call of the given function, which must not be empty.
class ClickThen : public ruv::scene2d::utils::ClickListener {
public:
    explicit ClickThen(std::function<void()> f) : f_(std::move(f)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { f_(); }

private:
    std::function<void()> f_;
};

}  // namespace

// ---- the rule card --------------------------------------------------------------------

BonusRuleGroup::BonusRuleGroup(const Ref<ruv::g2d::TextureRegion>& bg, const Ref<ruv::g2d::TextureRegion>& paperRegion,
                               const Ref<ruv::backend::Music>& sound, const String& text, const String& buttonText,
                               std::function<void()> done, std::function<void(const String&)> step)
    : background(make<ruv::ui::Image>(bg)), paper(make<ruv::ui::Image>(paperRegion)), ruleSound(sound),
      understood(std::move(done)), scenarioStep(std::move(step)) {
    // Dark grey, not grey: grey on the rule's paper reads 2.9:1.
    static const ui::VelmoriaLabel::VelmoriaLabelStyle style(loader::ApplicationFontManager::FontType::REGULAR_18,
                                                             ruv::graphics::Color::DARK_GRAY);
    message = make<ui::VelmoriaLabel>(text, style);
    message->setWrap(true);
    message->setAlignment(1);
    understand = make<ui::StandardVelmoriaButton>(buttonText);
    understand->setName(RULE_BUTTON);
    // Stays hidden until the timer task in playRuleSound runs, so the card cannot be dismissed by
    // its button before then.
    understand->setVisible(false);
    understand->setInputListener(make<ClickThen>([this] { pressed(); }));
    // Later actors are drawn over earlier ones: the paper covers the background, and text and
    // button lie on the paper.
    addActor(background);
    addActor(paper);
    addActor(message);
    addActor(understand);
}

BonusRuleGroup::~BonusRuleGroup() { cancel(); }

// Can be called repeatedly and without a pending timer; playRuleSound, pressed, dispose and the
// destructor all rely on that.
void BonusRuleGroup::cancel() {
    if (timer) timer->stop();
    timer = nullptr;
}

void BonusRuleGroup::dispose() {
    cancel();
    if (ruleSound) {
        // Playback ends before the music is freed, and the cleared reference makes later checks in
        // pressed and the timer task skip it.
        ruleSound->stop();
        ruleSound->dispose();
        ruleSound = nullptr;
    }
}

void BonusRuleGroup::playRuleSound() {
    // A second call restarts the delay instead of leaving two tasks pending.
    cancel();
    timer = make<ruv::data::Timer>();
    // A pending task must not keep the card alive; if the card is gone by then, the task does
    // nothing.
    ruv::WeakRef<BonusRuleGroup> self(this);
    timer->scheduleTask(ruv::data::Timer::Task::of([self] {
                            auto group = self.lock();
                            if (!group) return;
                            group->understand->setVisible(true);
                            group->scenarioStep(VISIBLE_EVENT);
                            if (group->ruleSound) group->ruleSound->play();
                        }),
                        RULE_SOUND_DELAY);
}

void BonusRuleGroup::pressed() {
    // The card stays on the screen while it fades, so a second tap could otherwise start the game
    // twice.
    if (used) return;
    used = true;
    // Pressed before the delay is over, the card must not start its sound afterwards.
    cancel();
    if (ruleSound && ruleSound->isPlaying()) ui::MusicUtil::fadeOut(ruleSound, RULE_SOUND_FADE_OUT_TIME, false);
    ruv::WeakRef<BonusRuleGroup> self(this);
    // The game is told after the fade, once the card is hidden, so the city does not appear behind
    // a card that is still fading.
    addAction(Actions::sequence(Actions::fadeOut(RULE_MESSAGE_FADE_OUT_TIME),
                                Actions::run(ruv::backend::Runnable::of([self] {
                                    if (auto group = self.lock()) {
                                        group->setVisible(false);
                                        group->understood();
                                    }
                                }))));
}

void BonusRuleGroup::setComponentsPositionAndSize(float sw, float sh, float vx, float vy, float vw, float vh) {
    // Children are placed relative to the card, so its own position is taken off to reach the
    // viewport's corner. With the card at x 40 and the viewport at 0, the background starts at
    // -40.
    background->setBounds(vx - getX(), vy - getY(), vw, vh);
    const float ph = PAPER_HEIGHT_RATIO * sh;
    const float ratio = paper->getPrefHeight() > 0 ? paper->getPrefWidth() / paper->getPrefHeight() : 1.0f;
    const float pw = ph * ratio;
    paper->setBounds((sw - pw) / 2, (sh - ph) / 2, pw, ph);
    // The ratios give the button's centre, hence the half sizes taken off. At a scene height of
    // 600 the paper is 570 high and starts at 15, so the centre lies at 15 + 128.25 = 143.25.
    understand->setButtonBounds(paper->getX() + pw * BUTTON_X_POSITION_RATIO - BUTTON_WIDTH / 2,
                                paper->getY() + ph * BUTTON_Y_POSITION_RATIO - BUTTON_HEIGHT / 2, BUTTON_WIDTH,
                                BUTTON_HEIGHT);
    // Both constants are shares of the scene's width, not the paper's: (0.6 - 0.2) x 1000 gives a
    // text 400 wide.
    const float mw = (RULE_MESSAGE_PAPER_WIDTH - 2 * RULE_MESSAGE_TEXT_PADDING) * sw;
    // Wrapped text has a height only for a known width, so width and layout must come before
    // getPrefHeight.
    message->setWidth(mw);
    message->layout();
    const float mh = message->getPrefHeight();
    message->setBounds((sw - mw) / 2, (sh - mh) / 2, mw, mh);
}

// ---- the game ---------------------------------------------------------------------------

const OnTheTrailGame::ResultMapping* OnTheTrailGame::getResult(const GameResult* result) {
    // Compares addresses, not contents; null or a result without a row falls through to nullptr.
    for (const auto& row : RESULTS)
        if (row.result == result) return &row;
    return nullptr;
}

const std::vector<const char16_t*>& OnTheTrailGame::soundAssetNames() {
    static const std::vector<const char16_t*> names(OnTheTrailNames::SOUND_ASSETS.begin(),
                                                    OnTheTrailNames::SOUND_ASSETS.end());
    return names;
}

OnTheTrailGame::OnTheTrailGame() = default;
OnTheTrailGame::~OnTheTrailGame() = default;

// Valid from gameLoaded on, where the generator is made; before that there is nothing to refer to.
framework::VelmoriaRandom& OnTheTrailGame::getRandom() { return *random; }

const TextureDefinition& OnTheTrailGame::getTextureDefinition() { return state->getTextureDefinition(); }

Ref<ruv::g2d::TextureRegion> OnTheTrailGame::getSpecifyScreenTextureRegion(const String& name, bool bonus) {
    // BONUS borrows pictures from the MEDIUM atlas, which prepareScreenAtlases adds to the loading
    // list for that difficulty.
    if (bonus) return getTextureRegionForAtlas(getGameDifficultyAtlasPath(GameDifficulty::MEDIUM), name, std::nullopt, true);
    return getScreenTextureRegion(name);
}

void OnTheTrailGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    for (const char16_t* n : soundAssetNames()) names.push_back(n);
}

void OnTheTrailGame::prepareScreenAtlases(std::vector<String>& atlases) {
    if (&getGameDifficulty() == &GameDifficulty::BONUS) atlases.push_back(getGameDifficultyAtlasPath(GameDifficulty::MEDIUM));
    AbstractVelmoriaGame::prepareScreenAtlases(atlases);
}

// Must run before gameLoaded, which builds the map from this state's controller. The difficulty
// and scale are set here, so the controller has its map data by then.
Ref<ruv::Object> OnTheTrailGame::prepareGameData(State&) {
    const TextureDefinition* definition = TextureDefinition::getDefinition(false);  // SD assets only
    auto prepared = make<OnTheTrailGameState>(*definition);
    prepared->getMapController().setMapData(&getGameDifficulty(), definition->getMapScale());
    state = prepared;
    return prepared;
}

void OnTheTrailGame::gameLoaded(const State&) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    // Made before the map and the menu, since both receive this game and can ask it for the
    // generator. The seed comes from the framework, so equal seeds give equal sequences.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    finishAction = false;
    elapsedTime = 0;
    const bool bonus = &getGameDifficulty() == &GameDifficulty::BONUS;
    vignetting = make<way::Vignetting>(getScreenTextureRegion(u"gfx/vignetting"));
    cityMap = make<CityMap>(state->getMapController(), *this);
    cityMap->setName(CITY);
    const menu::MenuType& type = menu::MenuType::getMenuType(&getGameDifficulty());
    std::vector<menu::MenuItem> items;
    // Textures and directions are parallel lists: entry i of one belongs to entry i of the other,
    // so directions must be at least as long.
    for (size_t i = 0; i < type.getButtonsTexture().size(); ++i) {
        const String name = bonus ? String(u"gfx/buttons/") + type.getButtonsTexture()[i]
                                  : String(type.getButtonsTexture()[i]);
        // A button needs two regions, the plain name and the same name with _press; both must
        // exist in the atlas.
        items.push_back({type.getDirections()[i], getScreenTextureRegion(name), getScreenTextureRegion(name + u"_press")});
    }
    const String finishText = getText(FINISH_TEXT_KEY);
    if (bonus)
        menu = make<menu::BonusMenu>(*this, *cityMap, std::move(items), getScreenTextureRegion(u"gfx/help"),
                                     getScreenTextureRegion(u"gfx/keyboard"), finishText);
    else
        menu = make<menu::MainMenu>(*this, *cityMap, std::move(items), getScreenTextureRegion(u"gfx/menu_background"),
                                    finishText);
    menu->setName(MENU);
    // Hidden while the robber walks; detectiveStart shows it, and in BONUS startBonusGame does so
    // earlier.
    menu->setVisible(false);
    cityAtmo = getMusic(CITY_ATMO);
    // The order of adding is the drawing order: the vignetting lies over map and menu, and a rule
    // card added after it covers all three.
    getStage()->addActor(cityMap);
    getStage()->addActor(menu);
    getStage()->addActor(vignetting);
    if (bonus && !ruleShowed) createRuleGroup();
    // Layout comes first, so the map already has its bounds when its route is set.
    setComponentsPositionAndSize();
    cityMap->setCrimeWay(OnTheTrailGameState::CROSSROADS_CNT);
}

void OnTheTrailGame::createRuleGroup() {
    cityMap->setVisible(false);
    menu->setVisible(false);
    vignetting->setVisible(false);
    // The game holds the card and the card holds these callbacks, so strong references would form
    // a cycle that never frees either.
    ruv::WeakRef<OnTheTrailGame> self(this);
    ruleGroup = make<BonusRuleGroup>(
        getApplicationTextureRegion(u"universal/background_wooden"), getGameGlobalTextureRegion(GAME_RULE_BACKGROUND),
        getMusic(RULE_SOUND), getText(RULE_TEXT_KEY), getText(RULE_BUTTON_TEXT_KEY),
        [self] {
            if (auto game = self.lock()) game->startBonusGame();
        },
        [self](const String& step) {
            if (auto game = self.lock()) game->triggerScenarioStepEvent(step);
        });
    getStage()->addActor(ruleGroup);
}

// In BONUS the first showing plays the rule and leaves the walk to startBonusGame. With ruleShowed
// set, the walk starts straight away. The ready event is sent in both cases.
void OnTheTrailGame::gameVisible() {
    const bool bonus = &getGameDifficulty() == &GameDifficulty::BONUS;
    if (!bonus || ruleShowed) {
        startWayAnimation();
    } else if (ruleGroup) {
        ruleShowed = true;
        ruleGroup->playRuleSound();
    }
    triggerScenarioStepEvent(EVENT_GAME_READY);
}

void OnTheTrailGame::startBonusGame() {
    cityMap->setVisible(true);
    menu->setVisible(true);
    vignetting->setVisible(true);
    startWayAnimation();
}

void OnTheTrailGame::startWayAnimation() {
    // Does nothing before the map exists, while a walk is running, or once the map's animation
    // count has left zero, so repeated calls do not restart the walk.
    if (!cityMap || cityMap->getAnimCount() != 0 || cityMap->isWayAnimation()) return;
    finishAction = false;
    cityMap->startWayAnimation();
}

bool OnTheTrailGame::isCorrectMove(int32_t id, controller::Direction direction) {
    // Counts the move before checking it, so wrong moves count too and the map should ask once per
    // move.
    state->movesCntInc();
    return state->getMapController().getSolution().checkMove(id, direction);
}

void OnTheTrailGame::setResult(bool correct) {
    if (correct)
        state->correctMove();
    else
        state->wrongMove();
}

void OnTheTrailGame::wrongMove() { state->wrongMove(); }

void OnTheTrailGame::setScore(int32_t score) { state->setScore(score); }

void OnTheTrailGame::detectiveStart() {
    if (cityAtmo) {
        cityAtmo->setLooping(true);
        cityAtmo->play();
    }
    // Laid out again because the map's width depends on what useMenuBorder says at this moment.
    setComponentsPositionAndSize();
    menu->setVisible(true);
    vignetting->setVisible(false);
    triggerScenarioStepEvent(EVENT_ANIM_ROBBER);
}

void OnTheTrailGame::setFinishButtonEnable(bool enabled) {
    // The map is built before the menu, so a call from it in between finds no menu; getMenuSize
    // answers 0 then.
    if (menu) menu->finishEnable(enabled);
}

float OnTheTrailGame::getMenuSize() { return menu ? menu->getMenuSize() : 0.0f; }

void OnTheTrailGame::finish() {
    if (cityAtmo && cityAtmo->isPlaying()) cityAtmo->stop();
    // A map that is already finished ends the game at once. Otherwise finished() sets it going and
    // gameAct ends the game when the waiting time is over.
    if (cityMap->isFinish()) {
        finishAction = false;
        menu->finishEnable(false);
        gameFinished();
        return;
    }
    finishAction = true;
    elapsedTime = 0;
    cityMap->finished();
}

void OnTheTrailGame::gameAct(float delta) {
    if (!finishAction) return;
    // Tested before adding, so the end comes one frame after the sum passes 3 seconds. With frames
    // of 0.5 the sum is 3.0 after six and 3.5 after seven, and the eighth ends the game.
    if (elapsedTime > FINISH_ACTION_DURATION) {
        finishAction = false;
        menu->finishEnable(false);
        gameFinished();
    } else {
        elapsedTime += delta;
    }
}

void OnTheTrailGame::gameFinished() {
    // Lets the scores be written and the dialog be opened once, whichever way the end is reached.
    if (isGameFinished()) return;
    setGameScore(SCORE, state->getScore());
    setGameScore(CORRECT_POS, state->getCorrectPositions());
    setGameScore(WRONG_POS, state->getWrongPositions());
    setGameScore(MOVES, state->getMovesCnt());
    endGame();
    showGameResultDialog();
}

void OnTheTrailGame::setComponentsPositionAndSize() {
    // A resize can come before loading, when there is nothing to lay out. Once the map is there on
    // a later call, menu and vignetting are too, as gameLoaded makes all three before its first
    // layout.
    if (!cityMap) return;
    const bool bonus = &getGameDifficulty() == &GameDifficulty::BONUS;
    // A tenth of the viewport in BONUS, so 100 of 1000; otherwise the fixed panel width. Either
    // way the menu ends at the viewport's right edge.
    const float pw = bonus ? getViewportWidth() * 0.1f : PANEL_WIDTH;
    menu->setBounds(getViewportWidth() - pw, getViewportBottomY(), pw, getViewportHeight());
    menu->setComponentsPositionAndSize();
    vignetting->setComponentsPositionAndSize(0, getViewportBottomY(), getViewportWidth(), getViewportHeight(),
                                             getSceneWidth(), getSceneInnerHeight());
    cityMap->setBounds(getSceneLeftX(), getSceneInnerBottomY(),
                       cityMap->useMenuBorder() ? getSceneWidth() - PANEL_WIDTH : getSceneWidth(),
                       getSceneInnerHeight());
    cityMap->setComponentsPositionAndSize();
    if (ruleGroup) {
        // Places the card itself first, because its own layout subtracts that position from the
        // viewport's.
        ui::ScaleUtil::setFullInnerScene(*ruleGroup, *getStage());
        ruleGroup->setComponentsPositionAndSize(getSceneWidth(), getSceneInnerHeight(), getViewportLeftX(),
                                                getViewportBottomY(), getViewportWidth(), getViewportHeight());
    }
}

void OnTheTrailGame::screenResized(int32_t, int32_t) { setComponentsPositionAndSize(); }

void OnTheTrailGame::gameEnd() {
    // The rule's timer must not fire into a finished game.
    if (ruleGroup) ruleGroup->cancel();
    if (getStage()) getStage()->clear();
}

// Checks each part on its own, so a game that was never fully loaded can be disposed too.
void OnTheTrailGame::gameDisposed() {
    if (ruleGroup) ruleGroup->dispose();
    if (cityMap) cityMap->disposed();
    if (vignetting) vignetting->dispose();
    if (cityAtmo) {
        cityAtmo->stop();
        cityAtmo->dispose();
    }
}

String OnTheTrailGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = getResult(result);
    // A result without a row gives an empty key instead of a null pointer.
    return row ? String(row->textKey) : String();
}

String OnTheTrailGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = getResult(result);
    return row ? String(row->soundName) : String();
}

std::vector<OnTheTrailGame::SummaryMessage> OnTheTrailGame::getSummaryMessageForGameResult(const model::Game& game) {
    // Reads back what gameFinished stored under SCORE. Without a stored score the text shows 0,
    // and the second value is the fixed maximum of 10.
    Ref<model::GameScore> score = game.getGameScore(SCORE);
    const String value = score ? score->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(SUMMARY_TEXT_KEY, value, String(u"10")))};
}

void OnTheTrailGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& object,
                                             ruv::utils::Array<Ref<ruv::Object>>& components) {
    framework::PreloaderAssetsManager* assets = framework::PreloaderAssetsManager::from(object);
    // Without the preloader's assets no component is added, and the array stays as it came.
    if (!assets) return;
    auto animation = assets->getAnimation(PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION);
    animation->setPlayMode(ruv::g2d::AnimationPlayMode::LOOP);
    auto image = make<ui::AnimatedImage>(animation, true);
    auto left = make<ui::AnimatedImageContentDialogComponent>(Ref<ruv::ui::Image>(image),
                                                              ruv::scene2d::utils::Scaling::fit);
    auto right = make<ui::TextContentDialogComponent>(assets->getText(PRELOADER_TEXT_KEY),
                                                      ui::TextContentDialogComponent::getDefaultFontType(),
                                                      ruv::graphics::Color::DARK_GRAY, PRELOADER_TEXT_ALIGN,
                                                      PRELOADER_TEXT_PADDING);
    components.add(make<ui::TwoColumnContentDialogComponent>(left, right, PRELOADER_LEFT_COLUMN_WIDTH_RATIO,
                                                             PRELOADER_RIGHT_COLUMN_RATIO, PRELOADER_ROW_HEIGHT));
}

void registerOnTheTrailClasses() {
    static std::once_flag once;
    // Registers once however often and from whichever thread it is called. The framework's classes
    // go first, as the definition below names one of them as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<OnTheTrailGame>(u"cz.pelnor.velmoria.game.games.on_the_trail.OnTheTrailGame")
            .base<framework::AbstractVelmoriaGame>();
        shell::Utility::registerScreen<OnTheTrailGame>();
    });
}

}  // namespace velmoria::games::on_the_trail
