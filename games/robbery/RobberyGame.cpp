/*
 * Runs one robbery play: it picks a rule, lets the rule generate the people, restores the stored
 * counters and then switches between the rule screen and the game screen. Preparation must finish
 * before loading, because the restored person number decides which screen opens first. Screen
 * changes are posted as tasks, and each new screen is installed before the old one is released. A
 * screen is told that it is visible only once both the game and that screen are showing. The
 * counters are mirrored into the game score while the play is unfinished, which is what makes
 * resuming possible.
 */
#include "games/robbery/RobberyGame.h"

#include "app/framework/screen/PreloaderContent.h"

#include "games/robbery/RobberyScreens.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/table/GameDefinition.h"
#include "app/model/Game.h"
#include "app/model/User.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/resolvers/TableScoreResolvers.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/InputMultiplexer.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::robbery {

using ruv::Ref;
using ruv::String;
using model::definitions::GameDifficulty;

// The list is built on the first call and shared afterwards; prepareGameSoundAssetNames turns its
// entries into the names to load.
const std::vector<const char16_t*>& RobberyGame::soundNames() {
    static const std::vector<const char16_t*> names{
        u"common/alarm.mp3",           u"common/error.mp3",           u"common/chains.mp3",
        u"common/steps_female_in_1.mp3", u"common/steps_female_out_1.mp3", u"common/steps_female_in_2.mp3",
        u"common/steps_female_out_2.mp3", u"common/steps_male_in_1.mp3",   u"common/steps_male_out_1.mp3",
        u"common/steps_male_in_2.mp3",   u"common/steps_male_out_2.mp3",   u"common/steps_male_in_3.mp3",
        u"common/steps_male_out_3.mp3"};
    return names;
}

// Results are matched by address, which works because they are constants that exist once. A result
// outside the table, or null, gives null, and the two lookups below turn that into an empty
// string.
const RobberyGame::ResultMapping* RobberyGame::getResultTextMappingForGameResult(const GameResult* result) {
    static const ResultMapping rows[] = {
        {&GameResult::NO_STAR, u"game_robbery_victorytext_nostar", u"common/result_0.mp3"},
        {&GameResult::ONE_STAR, u"game_robbery_victorytext_onestar", u"common/result_1.mp3"},
        {&GameResult::TWO_STAR, u"game_robbery_victorytext_twostar", u"common/result_2.mp3"},
        {&GameResult::THREE_STAR, u"game_robbery_victorytext_threestars", u"common/result_3.mp3"},
    };
    for (const ResultMapping& row : rows)
        if (row.gameResult == result) return &row;
    return nullptr;
}

RobberyGame::RobberyGame() : inputMultiplexer(ruv::make<ruv::backend::InputMultiplexer>()) {}

RobberyGame::~RobberyGame() = default;

ruv::backend::InputProcessor* RobberyGame::getInputProcessor() {
    // The stage is added on first use and only while the multiplexer is empty. processNewScreen
    // calls this method before adding a screen's processor, so the stage is always the first entry
    // and is not added twice.
    if (inputMultiplexer->size() == 0) inputMultiplexer->addProcessor(Ref<ruv::backend::InputProcessor>(getStage()));
    return inputMultiplexer.get();
}

String RobberyGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->textKey) : String();
}

String RobberyGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->soundName) : String();
}

String RobberyGame::getVictoryDialogSummaryText(const model::Game& game, const String& identification) {
    // The cast gives null when the current resolver is of another kind; the summary then shows a
    // score of 0 instead of failing.
    const auto* resolver = dynamic_cast<const model::resolvers::RobberyScoreResolver*>(
        framework::GameDefinition::ROBBERY.getCurrentGameScoreResolver());
    const int32_t finalScore = resolver ? resolver->getFinalScore(game) : 0;
    // The bonus text takes only the form of address and the score, while the ordinary text also
    // takes the number of persons that gameLoaded stored.
    if (&getGameDifficulty() == &GameDifficulty::BONUS)
        return AbstractVelmoriaGame::getFormattedText(SUMMARY_TEXT_KEY_BONUS, identification, finalScore);
    return AbstractVelmoriaGame::getFormattedText(SUMMARY_TEXT_KEY, identification, finalScore,
                                                  getGameScoreString(SCORE_KEY_PERSON_COUNT, String(u"")));
}

std::vector<framework::AbstractVelmoriaGame::SummaryMessage> RobberyGame::getSummaryMessageForGameResult(
    const model::Game& game) {
    const auto& user = game.getUser();
    // Without a user, or with any gender other than MALE, the female wording is used.
    const bool male = user && user->getGender() == &model::definitions::GenderDefinition::MALE;
    const String identification =
        getText(male ? SUMMARY_IDENTIFICATION_MALE_TEXT_KEY : SUMMARY_IDENTIFICATION_FEMALE_TEXT_KEY);
    return {SummaryMessage(SummaryImage::STATS, getVictoryDialogSummaryText(game, identification))};
}

void RobberyGame::onForceGameEnd(const model::definitions::GameResultDefinition&) {
    // The door scene ends the play at its next person.
    actualCreatureNumber = getRobberyDifficulty().getForcedEndCreaturesValue();
    thievesEscaped = getRobberyDifficulty().getForcedEndThievsValue();
}

const RobberyDifficultyDefinition& RobberyGame::getRobberyDifficulty() {
    const auto* row = RobberyDifficultyDefinition::getRobberyDifficultyDefinitionForGameDifficulty(getGameDifficulty());
    // A difficulty without a row of its own is played with the EASY settings, so callers always
    // get a valid reference.
    return row ? *row : RobberyDifficultyDefinition::EASY;
}

Ref<ruv::g2d::TextureRegion> RobberyGame::getScreenTextureRegion(const String& regionName, std::optional<int32_t> index,
                                                                  bool logError) {
    // The atlas of the reused difficulty is tried first and without logging, since a miss there is
    // normal. Only the fallback search reports a missing region, if the caller wants that.
    if (auto region = getTextureRegionForAtlas(getGameDifficultyAtlasPath(getRobberyDifficulty().getReusesDifficulty()),
                                               regionName, index, false))
        return region;
    return AbstractVelmoriaGame::getScreenTextureRegion(regionName, index, logError);
}

String RobberyGame::getFormattedText(const String& key, const std::vector<String>& a) {
    // The base method takes its values as separate arguments, so the list is spread out by its
    // size, up to six values.
    switch (a.size()) {
        case 0: return AbstractVelmoriaGame::getFormattedText(key);
        case 1: return AbstractVelmoriaGame::getFormattedText(key, a[0]);
        case 2: return AbstractVelmoriaGame::getFormattedText(key, a[0], a[1]);
        case 3: return AbstractVelmoriaGame::getFormattedText(key, a[0], a[1], a[2]);
        case 4: return AbstractVelmoriaGame::getFormattedText(key, a[0], a[1], a[2], a[3]);
        case 5: return AbstractVelmoriaGame::getFormattedText(key, a[0], a[1], a[2], a[3], a[4]);
        default: return AbstractVelmoriaGame::getFormattedText(key, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
}

void RobberyGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    for (const char16_t* name : soundNames()) names.emplace_back(name);
}

void RobberyGame::prepareScreenAtlases(std::vector<String>& atlases) {
    // The bonus game also draws on the pictures of HARD, so that atlas is queued in addition to
    // those the base class adds.
    if (&getGameDifficulty() == &GameDifficulty::BONUS) atlases.push_back(getGameDifficultyAtlasPath(GameDifficulty::HARD));
    AbstractVelmoriaGame::prepareScreenAtlases(atlases);
}

namespace {
// Brings a stored counter into its range and logs the original value only if it had to change. low
// must not exceed high, or std::clamp is undefined; the callers below order their bounds so that
// this holds.
int32_t clampLogged(const char16_t* key, int32_t value, int32_t low, int32_t high) {
    const int32_t clamped = std::clamp(value, low, high);
    if (clamped != value)
        shell::Log::info(String(u"RobberyGame"), String(u"Stored ") + key + u" out of range: " + ruv::num::toString(value));
    return clamped;
}
}  // namespace

Ref<ruv::Object> RobberyGame::prepareGameData(State&) {
    // The limits get their defaults before the rule receives this game. creaturesLimit is read
    // again below as the upper bound of the person number, and gameLoaded stores both limits.
    thievesLimit = RobberyDifficultyDefinition::DEFAULT_THIEVES_COUNT;
    creaturesLimit = RobberyDifficultyDefinition::DEFAULT_CREATURES_COUNT;
    const GameDifficulty& difficulty = getGameDifficulty();
    const auto user = getSelectedUser();
    // The id -1 stands for no user, or a user without an id, in the queries below.
    const int64_t userId = user && user->getId() ? *user->getId() : -1;
    const int32_t gameNumber = framework::GameDefinition::ROBBERY.number();
    const GameRulesDefinition* chosen = nullptr;
    // A player with too few completed EASY games always gets this rule. The test comes before the
    // forced rule, so a forced rule has no effect until the threshold is reached.
    if (&difficulty == &GameDifficulty::EASY &&
        model::db::GameDAO::getNumberOfCompleteGamesForGameDefinitionAndDifficulty(
            gameNumber, difficulty.getDifficultyNumber(), userId) < TUTORIAL_GAMES_COMPLETED_THRESHOLD) {
        chosen = &GameRulesDefinition::CCCC;
    } else if (forcedRulesDefinition) {
        chosen = forcedRulesDefinition;
    } else {
        // The rule of the last play at this difficulty is looked up so that the choice can move on
        // from it. With none stored, an empty string is passed on.
        const std::optional<String> last = model::db::GameDAO::getLastGameScoreValueForGameDifficultyAndKey(
            userId, difficulty.getDifficultyNumber(), gameNumber, SCORE_KEY_GAME_RULE);
        chosen = GameRulesDefinition::getNextGameRuleForDifficulty(getRobberyDifficulty().getGameDifficulty(),
                                                                   last.value_or(String()));
    }
    if (!chosen) throw ruv::StateError(u"No robbery rule for the difficulty");
    rulesDefinition = chosen;
    // Stored under the same key that the lookup above reads, so the next play can continue from
    // this rule.
    setGameScore(SCORE_KEY_GAME_RULE, chosen->getId());
    // The generator must exist before the rule is created, because the rule instance is built with
    // it.
    random = ruv::make<framework::VelmoriaRandom>(getRandomSeed());
    rule = chosen->getGameRuleInstance(*random);
    if (!rule) throw ruv::StateError(String(u"Cannot create instance of game rule: ") + chosen->getGameRuleClass());
    // A failure here goes the framework's way for data that cannot be prepared.
    rule->generateCreatures(*this, CREATURE_PACK_DEFAULT_SIZE, THIEVES_PACK_DEFAULT_SIZE);

    // Stored values are only trusted within what a play can reach.
    const bool endless = getRobberyDifficulty().isEndlessGeneration();
    const int32_t storedNumber = getGameScoreInteger(SCORE_KEY_PERSON_NUMBER, 0).value_or(0);
    // An endless difficulty has no last person, so only negative numbers are corrected there.
    // Otherwise the number may reach creaturesLimit but not pass it.
    actualCreatureNumber =
        clampLogged(SCORE_KEY_PERSON_NUMBER, storedNumber, 0, endless ? INT32_MAX : creaturesLimit);
    // Restored before the innocents, because both kinds of mistake share one maximum. With one
    // thief escaped, the upper bound for innocents is one below MAXIMUM_MISTAKES_COUNT, so the sum
    // cannot exceed it.
    thievesEscaped = clampLogged(SCORE_KEY_ESCAPED_THIEVES, getGameScoreInteger(SCORE_KEY_ESCAPED_THIEVES, 0).value_or(0),
                                 0, MAXIMUM_MISTAKES_COUNT);
    innocencePersons = clampLogged(SCORE_KEY_INNOCENCE_PERSON,
                                   getGameScoreInteger(SCORE_KEY_INNOCENCE_PERSON, 0).value_or(0), 0,
                                   MAXIMUM_MISTAKES_COUNT - thievesEscaped);
    // No more thieves can have been caught than persons have appeared: with a person number of 5,
    // a stored 9 becomes 5.
    thievesCaught = clampLogged(SCORE_KEY_CAUGHT_THIEF, getGameScoreInteger(SCORE_KEY_CAUGHT_THIEF, 0).value_or(0), 0,
                                std::max(actualCreatureNumber, 0));
    printScreenInfo(u"Game Rule", chosen->name());
    return rule;
}

void RobberyGame::gameLoaded(const State&) {
    setGameScore(SCORE_KEY_PERSON_COUNT, creaturesLimit);
    setGameScore(SCORE_KEY_THIEVES_COUNT, thievesLimit);
    // Person number 0 means that the play has not begun, so the rule is explained first. A higher
    // number is a resumed play and goes straight to the game screen.
    if (actualCreatureNumber <= 0) {
        showRuleScreen(false);
    } else {
        showGameScreen(false);
    }
}

void RobberyGame::gameVisible() {
    // This flag stays set for the rest of the play, so later screens wait only for their own flag.
    // If the first screen was installed earlier, the call below delivers the notice it is still
    // waiting for.
    isRootScreenVisible = true;
    performComponentScreenVisible();
}

void RobberyGame::screenResized(int32_t width, int32_t height) {
    // The size is remembered because a screen created later gets no resize event of its own;
    // processNewScreen passes it on.
    lastWidth = width;
    lastHeight = height;
    if (actualScreen) actualScreen->resize(width, height);
}

void RobberyGame::gameRender(float delta) {
    if (actualScreen) actualScreen->render(delta);
}

void RobberyGame::gameDisposed() {
    if (actualScreen) {
        Ref<framework::AbstractVelmoriaScreen> last = actualScreen;
        // The field is cleared before the screen is torn down, so a render or resize arriving from
        // then on finds no screen. The local reference keeps the object alive until its disposal
        // is done.
        actualScreen = nullptr;
        processLastScreen(last);
    }
    CreatureFactory::getInstance().dispose();
}

void RobberyGame::post(std::function<void()> task) {
    // The reference travels with the task and keeps the game alive until it has run. This is why
    // the tasks below can capture a plain this.
    Ref<RobberyGame> self(this);
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([self, task = std::move(task)] { task(); }));
}

void RobberyGame::showGameScreen(bool animated) {
    // The screen is created inside the task and not at the time of the call, so its constructor
    // sees the game's state at the moment of the switch.
    post([this, animated] { showScreen(ruv::make<GameScreen>(*this), animated); });
}

void RobberyGame::showRuleScreen(bool animated) {
    post([this, animated] { showScreen(ruv::make<RuleScreen>(*this), animated); });
}

void RobberyGame::showScreen(const Ref<framework::AbstractVelmoriaScreen>& screen, bool animated) {
    // Cleared first, so that the new screen is not reported visible while a transition is still
    // running.
    isComponentScreenVisible = false;
    if (!animated) {
        processNewScreen(screen);
        isComponentScreenVisible = true;
        performComponentScreenVisible();
        return;
    }
    Ref<RobberyGame> self(this);
    // The screens are exchanged between the hiding and the showing half of the transition, so the
    // exchange itself is not seen. The visible notice waits for the second half to end.
    performHideTransaction([self, screen] {
        self->processNewScreen(screen);
        self->performShowTransaction([self] {
            self->isComponentScreenVisible = true;
            self->performComponentScreenVisible();
        });
    });
}

void RobberyGame::processNewScreen(const Ref<framework::AbstractVelmoriaScreen>& screen) {
    // The old screen is held here because the field is overwritten at once; it is released last,
    // after the new one is shown and sized.
    Ref<framework::AbstractVelmoriaScreen> old = actualScreen;
    actualScreen = screen;
    getInputProcessor();
    inputMultiplexer->addProcessor(Ref<ruv::backend::InputProcessor>(screen->getInputProcessor()));
    screen->show();
    // A width of 0 means that no resize has arrived yet; the screen then gets its size from
    // screenResized.
    if (lastWidth > 0) screen->resize(lastWidth, lastHeight);
    if (old) processLastScreen(old);
}

void RobberyGame::processLastScreen(const Ref<framework::AbstractVelmoriaScreen>& screen) {
    // Input is cut off before the screen is hidden and disposed, so no touch can reach a screen
    // being torn down. The processor also has to be fetched while the screen still exists in full.
    inputMultiplexer->removeProcessor(Ref<ruv::backend::InputProcessor>(screen->getInputProcessor()));
    screen->hide();
    screen->dispose();
}

void RobberyGame::performComponentScreenVisible() {
    // Called from both sides, when the game becomes visible and when a screen has finished
    // appearing. Whichever comes second passes this test, so their order does not matter.
    if (!isRootScreenVisible || !isComponentScreenVisible || !actualScreen) return;
    // Cleared before the call, so each screen is notified once, even if the notice itself leads
    // back here.
    isComponentScreenVisible = false;
    actualScreen->performScreenVisible();
}

void RobberyGame::setActualCreatureNumber(int32_t n) {
    // After the end of the play the change is dropped, field and score together, so late events
    // from a screen cannot alter the final result. The three setters below keep the same rule.
    if (isGameFinished()) return;
    actualCreatureNumber = n;
    setGameScore(SCORE_KEY_PERSON_NUMBER, n);
}

void RobberyGame::setInnocencePersons(int32_t n) {
    if (isGameFinished()) return;
    innocencePersons = n;
    setGameScore(SCORE_KEY_INNOCENCE_PERSON, n);
}

void RobberyGame::setThievesEscaped(int32_t n) {
    if (isGameFinished()) return;
    thievesEscaped = n;
    setGameScore(SCORE_KEY_ESCAPED_THIEVES, n);
}

void RobberyGame::setThievesCaught(int32_t n) {
    if (isGameFinished()) return;
    thievesCaught = n;
    setGameScore(SCORE_KEY_CAUGHT_THIEF, n);
}

void RobberyGame::endAfterFailure(std::exception_ptr failure) {
    shell::Log::err(getClass(), u"The robbery rule failed; the play ends", failure);
    // The check avoids completing a play twice when the failure comes after its end.
    if (!isGameFinished()) gameComplete();
}

void RobberyGame::preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>& object,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    // Without an assets manager there is nothing to draw from, so the component list stays as it
    // was.
    if (!assets) return;
    components.add(PC::row(PC::animation(*assets, PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION),
                           PC::text(assets->getText(PRELOADER_TEXT_KEY), ruv::graphics::Color::BLACK)));
}

}  // namespace velmoria::robbery
