/*
 * Builds the two screens of the robbery game: a rule shown on paper with one button, and a door
 * scene where persons walk past and the player taps the thieves. The counters live in the game
 * object, so the scene reads and writes them there and keeps only flags and actors itself. Each
 * person runs one action sequence, and its last leg calls creatureLeaving, which settles the
 * result and sends in the next person through showNextCreature. That loop ends when isUnderLimit
 * fails or the rule cannot produce another pack. Callbacks that may fire late hold the screen
 * weakly and do nothing once it is gone.
 */
#include "games/robbery/RobberyScreens.h"

#include "games/robbery/RobberyGame.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/health/HealthBar.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::robbery {

using ruv::Ref;
using ruv::String;
using ruv::math::Interpolation;
using ruv::scene2d::actions::Actions;
using model::definitions::GameDifficulty;

namespace {
// An image of the region; a missing region draws nothing rather than failing.
Ref<ruv::ui::Image> imageOf(const Ref<ruv::g2d::TextureRegion>& region) {
    return region ? ruv::make<ruv::ui::Image>(region) : ruv::make<ruv::ui::Image>();
}
// Wraps a plain lambda in the Runnable that Actions::run takes, so a step of a sequence can call
// back into the screen.
Ref<ruv::backend::Runnable> task(std::function<void()> body) { return ruv::backend::Runnable::of(std::move(body)); }
}  // namespace

// ---- The common base ----

AbstractRobberyScreen::AbstractRobberyScreen(RobberyGame& game) : robberyGame(&game) {}

bool AbstractRobberyScreen::isScreenPaused() { return robberyGame->isScreenPaused(); }

void AbstractRobberyScreen::showGameScreen() { robberyGame->showGameScreen(true); }

// The forced rule is set before the start, so that it is already in place when the new game
// begins.
void AbstractRobberyScreen::startNewGame(const GameRulesDefinition* rule) {
    robberyGame->setForcedRulesDefinition(rule);
    robberyGame->startNewGame();
}

// The door scene calls this after a delay, by which time the game may have ended another way; the
// test keeps it from being completed twice.
void AbstractRobberyScreen::gameComplete() {
    if (!robberyGame->isGameFinished()) robberyGame->gameComplete();
}

// ---- The rule on paper ----

RuleScreen::RuleScreen(RobberyGame& game) : AbstractRobberyScreen(game) {}

void RuleScreen::screenLoaded(const State&) {
    paperTextureRegion = robberyGame->getGameGlobalTextureRegion(framework::AbstractVelmoriaGame::GAME_RULE_BACKGROUND);
    auto* stage = getStage();
    // The rule stands on its paper: one picture, patched where something moves.
    stage->getRoot()->setCached(true);
    // Bounds come from the viewport, not the scene, so the wood also covers whatever the viewport
    // shows beyond the scene.
    background = ruv::make<ui::VelmoriaNoBlendingImage>(getApplicationTextureRegion(u"universal/background_wooden"));
    background->setBounds(getViewportLeftX(), getViewportBottomY(), getViewportWidth(), getViewportHeight());
    stage->addActor(background);

    const float ph = getSceneInnerHeight() * PAPER_HEIGHT_RATIO;
    // Width over height, cast to float first because integer division would turn 300/400 into 0.
    // With that region and ph = 600 the paper is 0.75 * 600 = 450 wide. A missing region or a zero
    // height falls back to a square.
    const float ratio = paperTextureRegion && paperTextureRegion->getRegionHeight() > 0
                            ? static_cast<float>(paperTextureRegion->getRegionWidth()) /
                                  static_cast<float>(paperTextureRegion->getRegionHeight())
                            : 1.0f;
    const float pw = ph * ratio;
    const float px = getSceneWidth() / 2 - pw / 2, py = getSceneInnerHeight() / 2 - ph / 2;
    auto paper = imageOf(paperTextureRegion);
    paper->setBounds(px, py, pw, ph);
    stage->addActor(paper);

    auto title = imageOf(robberyGame->getRegion(String(u"gamescreen/rulemessage_paper_title")));
    // The title is centred on the paper and then moved left by TITLE_PAPER_POSITION_X_OFFSET of
    // its own width. All its measures are shares of pw and ph, so it scales with the paper.
    title->setBounds(px + pw / 2 - TITLE_WIDTH_RATIO * pw / 2 - TITLE_PAPER_POSITION_X_OFFSET * TITLE_WIDTH_RATIO * pw,
                     py + TITLE_PAPER_Y_POSITION_RATIO * ph, TITLE_WIDTH_RATIO * pw, TITLE_HEIGHT_RATIO * ph);
    stage->addActor(title);

    GameRule* rule = robberyGame->getRule();
    ruleLabel = ruv::make<ui::VelmoriaLabel>(
        rule->getRuleMessageText(*robberyGame),
        // Dark grey, not grey: grey on the ruled paper is too faint to read.
        ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_18, ruv::graphics::Color::DARK_GRAY), true);
    ruleLabel->setWrap(true);
    // LABEL_Y_POSITION_RATIO marks the top edge of the text box, as the box's height is taken off
    // again. On a paper 400 wide the text starts 80 in and is 240 wide, leaving 80 on the right.
    ruleLabel->setBounds(px + 0.2f * pw, py + LABEL_Y_POSITION_RATIO * ph - 0.2f * ph, 0.6f * pw, 0.2f * ph);
    stage->addActor(ruleLabel);

    auto ok = ruv::make<ui::StandardVelmoriaButton>(robberyGame->getText(BUTTON_TEXT_KEY));
    ok->useOnce(true);
    // The ratios mark the button's centre. Its size is fixed, so unlike the title it does not grow
    // with the paper.
    ok->setButtonBounds(px + BUTTON_X_POSITION_RATIO * pw - BUTTON_WIDTH / 2,
                        py + BUTTON_Y_POSITION_RATIO * ph - BUTTON_HEIGHT / 2, BUTTON_WIDTH, BUTTON_HEIGHT);
    ok->setName(BUTTON_OK);
    ruv::WeakRef<RuleScreen> self(this);
    struct Click : ruv::scene2d::InputListener {
        ruv::WeakRef<RuleScreen> screen;
        // A listener has to accept the press here, or scene2d does not send it the matching
        // touchUp.
        bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t) override { return true; }
        void touchUp(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t) override {
            // The button is used once.
            if (used) return;
            used = true;
            if (auto s = screen.lock()) s->showGameScreen();
        }
        bool used = false;
    };
    auto click = ruv::make<Click>();
    click->screen = self;
    ok->setInputListener(click);
    button = ok;
    stage->addActor(ok);
}

// Only the wood follows a new viewport; the paper and what lies on it keep the places screenLoaded
// gave them. The test covers a resize that comes before the screen is loaded.
void RuleScreen::screenResized(int32_t, int32_t) {
    if (background)
        background->setBounds(getViewportLeftX(), getViewportBottomY(), getViewportWidth(), getViewportHeight());
}

// ---- The door scene ----

const std::array<GameScreen::InfoItemRow, 3>& GameScreen::infoItemRows() {
    // Rows are indexed by InfoItem in showInfo and hideInfo, so their order must follow that enum.
    // A null colour means the item has no banner behind the door, as with the alarm.
    static const std::array<InfoItemRow, 3> rows{{
        {u"gamescreen/arrested", u"gamescreen/arrested_title", &COLOR_OK, u"common/chains.mp3"},
        {u"gamescreen/innocence", u"gamescreen/innocence_title", &COLOR_KO, u"common/error.mp3"},
        {u"gamescreen/thief", u"gamescreen/thief_title", nullptr, u"common/alarm.mp3"},
    }};
    return rows;
}

const std::array<GameScreen::SceneBackground, 3>& GameScreen::sceneBackgrounds() {
    static const std::array<SceneBackground, 3> rows{{
        {&GameDifficulty::EASY, u"gamescreen/background_newsstand", u"gamescreen/background_newsstand_bottom", 0.563f,
         -0.04f, 0.308f, 0.2f, 0.83f, 0.15f},
        {&GameDifficulty::MEDIUM, u"gamescreen/background_jewellery", u"gamescreen/background_jewellery_bottom", 0.564f,
         -0.056f, 0.357f, 0.16666667f, 0.83f, 0.15f},
        {&GameDifficulty::HARD, u"gamescreen/background_bank", u"gamescreen/background_bank_bottom", 0.565f, -0.083f,
         0.449f, 0.2f, 0.85f, 0.16f},
    }};
    return rows;
}

// Rows match by address, not by value, so the argument must be one of the shared GameDifficulty
// constants; a copy finds nothing. A new difficulty needs its own row, because screenLoaded
// dereferences the result.
const GameScreen::SceneBackground* GameScreen::getSceneBackgroundForDifficulty(const GameDifficulty& d) {
    for (const SceneBackground& row : sceneBackgrounds())
        if (row.gameDifficulty == &d) return &row;
    return nullptr;
}

const std::array<GameScreen::StepSound, 5>& GameScreen::stepSounds() {
    constexpr int32_t F = static_cast<int32_t>(AttributeGender::FEMALE), M = static_cast<int32_t>(AttributeGender::MALE);
    static const std::array<StepSound, 5> rows{{
        {F, u"common/steps_female_in_1.mp3", u"common/steps_female_out_1.mp3"},
        {F, u"common/steps_female_in_2.mp3", u"common/steps_female_out_2.mp3"},
        {M, u"common/steps_male_in_1.mp3", u"common/steps_male_out_1.mp3"},
        {M, u"common/steps_male_in_2.mp3", u"common/steps_male_out_2.mp3"},
        {M, u"common/steps_male_in_3.mp3", u"common/steps_male_out_3.mp3"},
    }};
    return rows;
}

// Collects the rows of one gender, two for FEMALE or three for MALE, and draws one of them. The
// local array has to hold as many entries as stepSounds has rows.
const GameScreen::StepSound* GameScreen::getRandomStepSoundForGender(framework::VelmoriaRandom& random, int32_t gender) {
    const StepSound* rows[5];
    int32_t count = 0;
    for (const StepSound& row : stepSounds())
        if (row.gender == gender) rows[count++] = &row;
    // Returns before the draw, which needs at least one candidate. The caller takes null as a walk
    // without step sounds.
    if (count == 0) return nullptr;
    return rows[random.nextInt(count)];
}

GameScreen::GameScreen(RobberyGame& game)
    : AbstractRobberyScreen(game),
      colorInfoLayer(ruv::make<ruv::scene2d::Group>()),
      creatureLayer(ruv::make<ruv::scene2d::Group>()),
      infoItemLayer(ruv::make<ruv::scene2d::Group>()) {}

void GameScreen::screenLoaded(const State&) {
    // Cleared so that a screen loaded again can start its walk; startWalk returns at once while
    // this is set.
    running = false;
    auto* stage = getStage();
    // The street and the door stand while a person walks in: its picture is patched where
    // the person moves.
    stage->getRoot()->setCached(true);
    const float w = getSceneWidth(), hi = getSceneInnerHeight(), ho = getSceneOuterHeight();
    doorBackground = ruv::make<ui::VelmoriaNoBlendingImage>(robberyGame->getRegion(String(u"gamescreen/door_background")));
    doorBackground->setName(DOOR_IMAGE);
    doorBackground->setPosition(getSceneLeftX(), getSceneInnerBottomY());
    const SceneBackground& scene = *getSceneBackgroundForDifficulty(robberyGame->getRobberyDifficulty().getReusesDifficulty());
    sceneBackground = imageOf(robberyGame->getRegion(String(scene.sceneBackground)));
    setActorToFullScene(*sceneBackground);
    // This picture covers the full scene and lies above the persons, so it must let touches
    // through or no tap would reach them.
    sceneBackground->setTouchable(ruv::scene2d::Touchable::disabled);
    sceneBackgroundBottom = imageOf(robberyGame->getRegion(String(scene.sceneBackgroundBottom)));
    sceneBackgroundBottom->setPosition(scene.bottomPieceXposition * w, scene.bottomPieceYposition * hi);
    sceneBackgroundBottom->setTouchable(ruv::scene2d::Touchable::disabled);
    personCounter = ruv::make<ui::VelmoriaLabel>(
        String(u""), ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_26, ruv::graphics::Color::WHITE));
    personCounter->setName(LABEL_PERSON_COUNTER);
    personCounter->setTouchable(ruv::scene2d::Touchable::disabled);
    personCounter->setPosition(scene.counterPositionXRatio * w, scene.counterPositionYRatio * ho);
    healthBar = ruv::make<framework::HealthBar>(
        robberyGame->getGameGlobalTextureRegion(framework::AbstractVelmoriaGame::HEART_FULL),
        robberyGame->getGameGlobalTextureRegion(framework::AbstractVelmoriaGame::HEART_BROKEN),
        getColorTextureRegion(framework::HealthBar::BACKGROUND_COLOR));
    healthBar->setOrigin(ruv::utils::Align::center);
    healthBar->setHealthBarDefaultPosition(*robberyGame);
    // A resumed play shows the mistakes it brings along.
    const int32_t restored = std::min(robberyGame->getThievesEscaped() + robberyGame->getInnocencePersons(),
                                      MAXIMUM_MISTAKES_COUNT);
    // One call per earlier mistake: one thief escaped and one innocent stopped make two calls, if
    // the maximum allows that many. The cap keeps a larger stored sum from hiding more than the
    // bar stands for.
    for (int32_t i = 0; i < restored; ++i) healthBar->hide();
    creatureLayer->setTouchable(ruv::scene2d::Touchable::childrenOnly);
    colorInfoLayer->setTouchable(ruv::scene2d::Touchable::disabled);
    infoItemLayer->setTouchable(ruv::scene2d::Touchable::disabled);
    // The order is the drawing order, back to front. Persons come after the door and the colour
    // banners but before the scene picture, so they walk behind it, while the info items, counter
    // and health bar stay on top.
    for (const Ref<ruv::scene2d::Actor>& a :
         {Ref<ruv::scene2d::Actor>(doorBackground), Ref<ruv::scene2d::Actor>(colorInfoLayer),
          Ref<ruv::scene2d::Actor>(sceneBackgroundBottom), Ref<ruv::scene2d::Actor>(creatureLayer),
          Ref<ruv::scene2d::Actor>(sceneBackground), Ref<ruv::scene2d::Actor>(infoItemLayer),
          Ref<ruv::scene2d::Actor>(personCounter), Ref<ruv::scene2d::Actor>(healthBar)})
        stage->addActor(a);
    initInfoItems(scene);
    // The path has four points. A person starts at one height, comes to the middle height at the
    // first middle point, returns to the starting height at the second and keeps it until the
    // finish at x = 0.
    creatureStartPositionX = CREATURE_START_POSITION_X_RATIO * w;
    creatureStartPositionY = CREATURE_MIDDLE_POSITION_Y_RATIO * hi + CREATURE_START_POSITION_Y_RATIO * hi;
    creatureMiddle1PositionX = CREATURE_MIDDLE_POSITION_X_RATIO * w;
    creatureMiddle1PositionY = CREATURE_MIDDLE_POSITION_Y_RATIO * hi;
    creatureMiddle2PositionX = CREATURE_MIDDLE2_POSITION_X_RATIO * w;
    creatureMiddle2PositionY = creatureStartPositionY;
    creatureFinishPositionX = 0;
    creatureFinishPositionY = creatureStartPositionY;
    sceneBuilt = true;
    // Loading and becoming visible may come in either order; whichever is second starts the walk,
    // here or in screenVisible.
    if (visibleRequested) startWalk();
}

// Builds one hidden group per info row, and a hidden banner where the row has a colour. Groups and
// banners are stored under the row's index, which showInfo later uses to find them.
void GameScreen::initInfoItems(const SceneBackground& scene) {
    const float W = getSceneWidth(), H = getSceneOuterHeight();
    for (size_t i = 0; i < infoItemRows().size(); ++i) {
        const InfoItemRow& row = infoItemRows()[i];
        auto picture = imageOf(robberyGame->getRegion(String(row.textureName)));
        auto title = imageOf(robberyGame->getRegion(String(row.textureTitleName)));
        auto group = ruv::make<ruv::scene2d::Group>();
        title->setPosition(0, 0);
        // The picture stands on the title, both flush left. A picture of 200 by 150 over a title
        // of 260 by 40 gives a group of 260 by 190.
        picture->setPosition(0, title->getHeight());
        group->addActor(picture);
        group->addActor(title);
        group->setSize(std::max(picture->getWidth(), title->getWidth()), picture->getHeight() + title->getHeight());
        group->setPosition(scene.infoitemPositionXRatio * W - group->getWidth() / 2, scene.infoitemPositionYRatio * H);
        // Set once the group has its size, so that the scaling in showInfo and hideInfo works from
        // the middle and not from a corner.
        group->setOrigin(ruv::utils::Align::center);
        group->setVisible(false);
        infoItemLayer->addActor(group);
        infoGroups[i] = group;
        if (row.color) {
            auto banner = imageOf(getColorTextureRegion(*row.color));
            banner->setSize(W * COLORBANNER_WIDTH_RATIO, H);
            banner->setPosition(W * COLORBANNER_X_POSITION_RATIO, 0);
            banner->setVisible(false);
            colorInfoLayer->addActor(banner);
            infoBanners[i] = banner;
        }
    }
}

// Shows one item and puts the others away, so at most one is on view. Alpha and scale are reset
// first because an earlier hideInfo leaves the group faded and shrunk.
void GameScreen::showInfo(InfoItem item) {
    for (size_t i = 0; i < infoGroups.size(); ++i) {
        // A fade-out may still be running and ends with a hide; left in place, it would make a
        // group shown again vanish.
        infoGroups[i]->clearActions();
        infoGroups[i]->setVisible(false);
        if (infoBanners[i]) infoBanners[i]->setVisible(false);
    }
    if (infoBanners[item]) infoBanners[item]->setVisible(true);
    auto& group = infoGroups[item];
    group->getColor().a = 0;
    group->setScale(INFOITEM_INITIAL_SCALE);
    group->setVisible(true);
    group->addAction(Actions::parallel(
        Actions::fadeIn(INFOITEM_SHOW_DURATION, &Interpolation::pow4Out),
        Actions::scaleTo(INFOITEM_FINAL_SCALE, INFOITEM_FINAL_SCALE, INFOITEM_SHOW_DURATION, &Interpolation::swingOut)));
    if (auto sound = robberyGame->getSound(infoItemRows()[item].soundName)) sound->play();
}

// The banner goes at once, while the group fades and shrinks before it is hidden. An item that is
// not on view is left alone, so callers need not know which one is showing.
void GameScreen::hideInfo(InfoItem item) {
    if (infoBanners[item] && infoBanners[item]->isVisible()) infoBanners[item]->setVisible(false);
    auto& group = infoGroups[item];
    if (!group->isVisible()) return;
    group->addAction(Actions::sequence(
        Actions::parallel(Actions::fadeOut(INFOITEM_HIDE_DURATION, &Interpolation::pow4In),
                          Actions::scaleTo(INFOITEM_INITIAL_SCALE, INFOITEM_INITIAL_SCALE, INFOITEM_HIDE_DURATION,
                                           &Interpolation::pow4In)),
        Actions::hide()));
}

void GameScreen::screenVisible(const State&) {
    // The host may announce the scene before its first render has built it.
    visibleRequested = true;
    if (sceneBuilt) startWalk();
}

// The running flag lets a repeated screenVisible pass without sending in a second person. A
// resumed play goes on from the stored creature number, and if its limits are already reached,
// showNextCreature moves straight to completion.
void GameScreen::startWalk() {
    if (running) return;
    running = true;
    GameRule* rule = robberyGame->getRule();
    showNextCreature(rule->getCreatures());
    triggerScenarioStepEvent(framework::AbstractVelmoriaGame::EVENT_GAME_READY);
}

// With running cleared, a person still leaving brings in nobody new; with sceneBuilt cleared,
// screenVisible has to wait for the next load.
void GameScreen::screenDisposed() {
    running = false;
    sceneBuilt = false;
}

// Tells whether another person may come. Endless play lifts only the limit on persons; the limit
// on mistakes holds in both modes, and escaped thieves and stopped innocents count alike towards
// it.
bool GameScreen::isUnderLimit() {
    const bool endless = robberyGame->getRobberyDifficulty().isEndlessGeneration();
    const int32_t mistakes = robberyGame->getThievesEscaped() + robberyGame->getInnocencePersons();
    return (endless || robberyGame->getActualCreatureNumber() < RobberyDifficultyDefinition::DEFAULT_CREATURES_COUNT) &&
           mistakes < MAXIMUM_MISTAKES_COUNT;
}

namespace {
// The tap on a walking person; only the first pointer counts.
class CreatureTap : public ruv::scene2d::InputListener {
public:
    CreatureTap(GameScreen& screen, CreatureRoot& person) : screen_(&screen), person_(&person) {}
    bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t button) override {
        // Refuses button 1 and further fingers. An accepted tap counts on the press, not on the
        // release, as the person keeps moving.
        if (button == 1 || pointer != 0) return false;
        if (auto s = screen_.lock(); s && person_) onTap(*s, *person_);
        return true;
    }
    std::function<void(GameScreen&, CreatureRoot&)> onTap;

private:
    ruv::WeakRef<GameScreen> screen_;
    CreatureRoot* person_;  // the listener lives on the person
};
}  // namespace

// Sends in the person for the current number, or queues the end of the game when a limit is
// reached. The list must not be empty, since its size is the divisor for the index.
void GameScreen::showNextCreature(const std::vector<Ref<CreatureRoot>>& persons) {
    // Each new person may raise the number once, so the flag is reset here and nowhere else in
    // this class's methods below.
    creatureNumberSet = false;
    if (!isUnderLimit()) {
        if (completing) return;
        completing = true;
        ruv::WeakRef<GameScreen> self(this);
        // The delay runs on the stage because the person who just left removes itself at the end
        // of its own sequence.
        getStage()->addAction(Actions::sequence(Actions::delay(GAME_COMPLETE_DELAY), Actions::run(task([self] {
                                                    if (auto s = self.lock()) s->gameComplete();
                                                }))));
        return;
    }
    const int32_t n = robberyGame->getActualCreatureNumber();
    const size_t s = persons.size();
    personCounter->setText(ruv::num::toString(n + 1));
    printScreenInfo(u"Character",
                    ruv::num::toString(n + 1) + u"/" +
                        RobberyDifficultyDefinition::getMaxCreatures(robberyGame->getGameDifficulty().getDifficultyDefinition()));
    // The walk gets shorter by one step per person up to the fiftieth: n = 10 takes off 10 steps,
    // and n = 80 takes off 50, like n = 50. The cap keeps the duration from shrinking without end
    // in endless play.
    const float d = CREATURE_STRAT_MOVE_DURATION - CREATURE_MOVE_DURATION_STEP * static_cast<float>(std::min(n, 50));
    // The number runs on across the list and wraps round: with 10 persons, n = 13 picks index 3.
    // The same object can therefore walk again, which is why its actions, place, scale and
    // revealed flag are reset below.
    Ref<CreatureRoot> person = persons[static_cast<size_t>(n) % s];
    person->clearActions();
    person->setOrigin(ruv::utils::Align::center);
    person->setPosition(creatureStartPositionX, creatureStartPositionY);
    person->setScale(CREATURE_FROM_SCALE);
    person->setName(String(CREATURE) + ruv::num::toString(n + 1));
    // A thief caught on an earlier walk would otherwise still count as revealed, and
    // creatureLeaving would not notice the escape.
    person->setRevealed(false);

    auto tap = ruv::make<CreatureTap>(*this, *person);
    // Takes itself off the person first, so one walk yields one tap at most. The capture is a raw
    // pointer because a Ref to the listener inside its own callback would be a cycle that keeps it
    // alive.
    tap->onTap = [tap = tap.get()](GameScreen& screen, CreatureRoot& p) {
        p.removeListener(Ref<ruv::scene2d::EventListener>(tap));
        screen.creatureTapped(p);
    };
    person->addListener(tap);

    const StepSound* steps =
        getRandomStepSoundForGender(robberyGame->getRandom(), static_cast<int32_t>(person->getAttributeGender()));
    // Steps speed up over the first s persons and then stay level: with s = 10, n = 5 adds half of
    // the ratio, and from n = 10 on the whole of it.
    const float pitch = STEP_SOUND_INITIAL_SPEED +
                        STEP_SOUND_SPEED_ADD_RATIO * std::min(1.0f, static_cast<float>(n) / static_cast<float>(s));
    ruv::WeakRef<GameScreen> self(this);
    // A plain pointer, so the sound steps below make sure that the screen still exists before they
    // use it.
    RobberyGame* game = robberyGame;
    Ref<ruv::scene2d::EventListener> listener(tap);
    const String soundIn = steps ? String(steps->soundIn) : String(), soundOut = steps ? String(steps->soundOut) : String();
    // Weak, since the person owns the action that holds this lambda; a strong reference would tie
    // the two in a cycle.
    ruv::WeakRef<CreatureRoot> weakPerson(person.get());
    // Three legs follow one another, and within each the callback, the move and any scaling start
    // together. Their lengths are d, d * CREATURE_MIDDLE_DELAY_MODIFIER and d *
    // CREATURE_FINISH_DELAY_MODIFIER, so a shorter d quickens the whole walk.
    person->addAction(Actions::sequence(
        Actions::parallel(Actions::run(task([self, game, soundIn, pitch] {
                              if (self.lock() && !soundIn.isNull())
                                  if (auto sound = game->getSound(soundIn)) sound->play(STEP_SOUND_IN_VOLUME, pitch, 0);
                          })),
                          Actions::moveTo(creatureMiddle1PositionX, creatureMiddle1PositionY, d, &Interpolation::pow4Out),
                          Actions::scaleTo(CREATURE_TO_SCALE, CREATURE_TO_SCALE, d, &Interpolation::pow4Out)),
        Actions::parallel(Actions::run(task([self, game, soundOut, pitch, n] {
                              auto s = self.lock();
                              if (!s) return;
                              if (!soundOut.isNull())
                                  if (auto sound = game->getSound(soundOut)) sound->play(STEP_SOUND_OUT_VOLUME, pitch, 0);
                              // Uses the n captured at the start; a tap on the first leg has
                              // already raised the game's number, and reading it here would name
                              // the next person.
                              s->triggerScenarioStepEvent(String(EVENT_CREATURE_MIDDLE) + u" " + ruv::num::toString(n + 1));
                              // The alarm belongs to the thief before this one and was raised as
                              // that thief left, so it stays on view until this person reaches the
                              // middle.
                              s->hideInfo(ALARM);
                          })),
                          Actions::moveTo(creatureMiddle2PositionX, creatureMiddle2PositionY,
                                          d * CREATURE_MIDDLE_DELAY_MODIFIER, &Interpolation::pow4In),
                          Actions::scaleTo(CREATURE_FINAL_SCALE, CREATURE_FINAL_SCALE, d * CREATURE_MIDDLE_DELAY_MODIFIER,
                                           &Interpolation::pow4In)),
        Actions::parallel(Actions::run(task([self, weakPerson, listener, s] {
                              auto screen = self.lock();
                              auto p = weakPerson.lock();
                              if (!screen || !p) return;
                              // Removed before the result is settled, so a late tap can no longer
                              // change what creatureLeaving has counted.
                              p->removeListener(listener);
                              // Called as the last leg begins, not when it ends, so the next
                              // person is already coming in while this one walks off.
                              screen->creatureLeaving(p, s);
                          })),
                          Actions::moveTo(creatureFinishPositionX, creatureFinishPositionY,
                                          d * CREATURE_FINISH_DELAY_MODIFIER, &Interpolation::linear)),
        Actions::removeActor()));
    creatureLayer->addActor(person);
}

// Counts a person once, whether the tap or the leaving comes first: a tap raises 4 to 5, and the
// same person's leaving then keeps it at 5.
void GameScreen::incrementActualCreatureNumber() {
    if (creatureNumberSet) return;
    creatureNumberSet = true;
    robberyGame->setActualCreatureNumber(robberyGame->getActualCreatureNumber() + 1);
}

// Settles a tap at once, but does not end the game even on the last allowed mistake; the limit is
// checked when this person leaves.
void GameScreen::creatureTapped(CreatureRoot& person) {
    incrementActualCreatureNumber();
    if (person.isThief()) {
        // Marks the thief as caught, so that creatureLeaving does not also count an escape.
        person.setRevealed(true);
        showInfo(ARRESTED);
        robberyGame->setThievesCaught(robberyGame->getThievesCaught() + 1);
    } else {
        showInfo(INNOCENCE);
        robberyGame->setInnocencePersons(robberyGame->getInnocencePersons() + 1);
        // Each mistake takes one step off the bar along with its counter, which keeps the bar
        // level with the sum isUnderLimit checks.
        healthBar->hide();
    }
}

// Settles a person who was not stopped, moves the number on and keeps the loop going. packSize is
// the length of the list when this person's walk began.
void GameScreen::creatureLeaving(const Ref<CreatureRoot>& person, size_t packSize) {
    hideInfo(ARRESTED);
    hideInfo(INNOCENCE);
    // Only a thief nobody tapped counts as escaped; an innocent who passes untouched changes
    // neither the mistakes nor the bar.
    if (person->isThief() && !person->isRevealed()) {
        showInfo(ALARM);
        robberyGame->setThievesEscaped(robberyGame->getThievesEscaped() + 1);
        healthBar->hide();
    }
    if (!running) return;
    incrementActualCreatureNumber();
    GameRule* rule = robberyGame->getRule();
    const int32_t n = robberyGame->getActualCreatureNumber();
    // A full round of the list is over, so the rule plans new persons before the index wraps: with
    // a pack of 10 this happens at 10, 20 and so on.
    if (packSize > 0 && n % static_cast<int32_t>(packSize) == 0) {
        try {
            rule->generateNewCreaturesPack(*robberyGame, RobberyGame::CREATURE_PACK_DEFAULT_SIZE);
        } catch (...) {
            // A rule that cannot plan further ends the play with its result.
            running = false;
            robberyGame->endAfterFailure(std::current_exception());
            return;
        }
    }
    // The list is fetched again here, after any new pack has been planned, so the next person
    // comes from its current contents.
    showNextCreature(rule->getCreatures());
}

}  // namespace velmoria::robbery
