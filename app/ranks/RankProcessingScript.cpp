/*
 * Works out a user's rank by replaying games through the rule versions in ascending order, all on
 * one RankComputeData. For each version the retriever supplies the games, beforeRankCompute opens
 * the bars of the games it adds, forEachGame adds points and may raise the rank, and
 * afterRankCompute fills the bars once the ranks end. The order matters, since each version starts
 * from the ranks and bars the one before left. addGameToRankData and foldKeptState add a single
 * game to an existing state instead of replaying the history.
 */
#include "app/ranks/RankProcessingScript.h"

#include "app/model/Game.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/shell/Log.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace velmoria::ranks {

using model::Game;
using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;

namespace {

const String SCRIPT_TAG(u"RankProcessingScript");

// The games every version counts: ROBBERY to IN_THE_DARKNESS.
constexpr int32_t ORIGINAL_GAME_NUMBERS[] = {1, 2, 3, 4, 5, 6};

String decimal(int64_t v) { return String(std::to_string(v)); }

const GameDefinition* gameDefinitionOf(int32_t number) { return GameDefinition::getGameDefinitionForId(number); }

void setBar(RankProgress& bar, int32_t minXP, int32_t currXP, int32_t nextXP) {
    bar.setMinXP(minXP);
    bar.setCurrXP(currXP);
    bar.setNextXP(nextXP);
}

}  // namespace

// Fills the game lists of every script once, on first use. The getters call it before they return
// a list, so code here should read the lists through them.
void RankProcessingScript::initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const RankProcessingScript* script : values()) {
            for (int32_t n : script->newGameNumbers_) script->newGames_.push_back(gameDefinitionOf(n));
            std::vector<const GameDefinition*> included;
            for (int32_t n : ORIGINAL_GAME_NUMBERS) included.push_back(gameDefinitionOf(n));
            for (int32_t n : script->newGameNumbers_) included.push_back(gameDefinitionOf(n));
            // Games added by older versions count too, so a rise under this version also needs
            // their bars complete. Versions are compared by number, so the order of values() does
            // not matter.
            for (const RankProcessingScript* older : values())
                if (older->scriptVersion_ < script->scriptVersion_)
                    for (int32_t n : older->newGameNumbers_) included.push_back(gameDefinitionOf(n));
            script->includedGames_ = std::move(included);
        }
    });
}

const std::vector<const GameDefinition*>& RankProcessingScript::getNewGames() const {
    initialize();
    return newGames_;
}

const std::vector<const GameDefinition*>& RankProcessingScript::getIncludedGames() const {
    initialize();
    return includedGames_;
}

const RankProcessingScript& RankProcessingScript::getCurrentRankProcessingScript() {
    const RankProcessingScript* current = &BEFORE_3_3;
    for (const RankProcessingScript* s : values())
        if (s->scriptVersion_ > current->scriptVersion_) current = s;
    return *current;
}

// For example, 3 stars at a multiplier of 2 give 6 points.
int32_t RankProcessingScript::getExperiencePoints(int32_t stars, const GameDifficulty& difficulty) {
    return stars * difficulty.getExperiencePointsMultiplier();
}

// Hands over all the games as one page. No games is a success without a call to page; false means
// the read failed or page itself returned false.
bool RankGamesRetriever::forEachPage(const model::User& user, const RankProcessingScript& script, const Page& page) {
    std::optional<std::vector<Ref<Game>>> games = getGames(user, script);
    if (!games) return false;
    return games->empty() || page(*games);
}

Ref<RankComputeData> RankProcessingScript::calculateUsersRank(const model::User& user, RankGamesRetriever& retriever) {
    auto data = ruv::make<RankComputeData>();
    std::vector<const RankProcessingScript*> scripts = values();
    // Sorted because values() is not relied on to be in version order.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](const auto* a, const auto* b) { return a->scriptVersion_ < b->scriptVersion_; });
    for (const RankProcessingScript* script : scripts)
        if (!script->runRankProcessingScript(user, retriever, *data)) return nullptr;
    return data;
}

void RankProcessingScript::addGameToRankData(RankComputeData& data, const Game& game) {
    const RankProcessingScript& current = getCurrentRankProcessingScript();
    // beforeRankCompute is left out on purpose: it would set the bars of this version's new games
    // back to their start and flag them as new again.
    current.forEachGame(data, game);
    afterRankCompute(data);
}

std::optional<std::string> RankProcessingScript::foldKeptState(const std::string& state, const Game& game) {
    // Older versions replay before the current one: only its own games come last.
    if (game.getRankSystemVersionCode() != getCurrentRankProcessingScript().getScriptVersion()) return std::nullopt;
    Ref<RankComputeData> data = RankComputeData::fromText(state);
    if (!data) return std::nullopt;
    addGameToRankData(*data, game);
    return data->toText();
}

bool RankProcessingScript::runRankProcessingScript(const model::User& user, RankGamesRetriever& retriever,
                                                   RankComputeData& data) const {
    // Read a page at a time: a long history is never whole in memory.
    bool any = false;
    const bool read = retriever.forEachPage(user, *this, [&](const std::vector<Ref<Game>>& games) {
        if (games.empty()) return true;
        // Runs before the first game only, whatever the number of pages; the call after the loop
        // serves a version without games.
        if (!any) beforeRankCompute(data, true);
        any = true;
        for (const Ref<Game>& game : games)
            if (game) forEachGame(data, *game);
        return true;
    });
    // By now data may hold some of the games, so the caller must drop it, as calculateUsersRank
    // does.
    if (!read) return false;
    if (!any) beforeRankCompute(data, false);
    afterRankCompute(data);
    return true;
}

void RankProcessingScript::beforeRankCompute(RankComputeData& data, bool hasGames) const {
    // Only games from an older version end the new-user state. A user whose games all belong to
    // the current version stays new, and isNewGame then reports nothing.
    if (this != &getCurrentRankProcessingScript() && hasGames) data.setNewUser(false);
    // A new game's bar starts one rank lower than the others: at RANK_I it starts at the 0 points
    // of RANK_NONE, while the older bars start at 3. Its game must therefore catch up before the
    // next rise.
    const UserRank& startRank = UserRank::getPreviousRank(data.getCurrentRank());
    const UserRank& endRank = data.getNextRank();
    for (const GameDefinition* game : getNewGames()) {
        if (RankProgress* bar = data.getRankProgress(game->number()))
            setBar(*bar, startRank.getExperiencePointsNeeded(), startRank.getExperiencePointsNeeded(),
                   endRank.getExperiencePointsNeeded());
        data.setNewGame(*game, true);
    }
}

// Returns a null String for a usable record, else the reason to log. A missing end time passes; a
// missing start time does not. The first two checks let forEachGame use the bar and the difficulty
// without testing for null.
String RankProcessingScript::checkRecord(const Game& game) {
    if (game.getGameNumber() < 1 || game.getGameNumber() > RankComputeData::gameCount())
        return u"unknown game number " + decimal(game.getGameNumber());
    if (!GameDifficulty::getByGame(game)) return u"unknown difficulty " + decimal(game.getGameDifficulty());
    if (game.getEndTime() && *game.getEndTime() < 0) return String(u"negative end time");
    if (!game.getStartTime() || *game.getStartTime() < 0) return String(u"missing or negative start time");
    return String();
}

void RankProcessingScript::forEachGame(RankComputeData& data, const Game& game) const {
    if (!game.isFinished()) return;
    if (String fault = checkRecord(game); !fault.isNull()) {
        shell::Log::err(SCRIPT_TAG, u"Skipping game id: " + decimal(game.getId()) + u": " + fault);
        return;
    }
    const GameDifficulty& difficulty = *GameDifficulty::getByGame(game);
    // Tutorial games earn no points and are passed over without a log line.
    if (&difficulty == &GameDifficulty::TUTORIAL) return;
    // Logs an unknown resolver version itself.
    const auto* result = model::db::GameDAO::getGameResult(game);
    if (!result) {
        shell::Log::err(SCRIPT_TAG, u"Skipping game id: " + decimal(game.getId()) + u": no result");
        return;
    }
    RankProgress& bar = *data.getRankProgress(game.getGameNumber());
    bar.increaseCurrXP(getExperiencePoints(result->getCupsCount(), difficulty));
    bar.capRankProgress();
    // Checked after each game, because any of them may complete the last open bar. One game lifts
    // the user by one rank at most.
    if (checkUserRankUp(data)) onRankUp(data, game);
}

// True when the bar of every included game is complete and the top rank is not yet reached.
// Included game numbers must lie within 1 to gameCount(), as each bar is used without a null test.
bool RankProcessingScript::checkUserRankUp(const RankComputeData& data) const {
    if (&data.getCurrentRank() == &UserRank::RANK_XI) return false;
    for (const GameDefinition* game : getIncludedGames())
        if (!data.getRankProgress(game->number())->isComplete()) return false;
    return true;
}

void RankProcessingScript::onRankUp(RankComputeData& data, const Game& game) {
    // Set first, because the next rank is then looked up from the new current one.
    data.setCurrentRank(data.getNextRank());
    data.setNextRank(UserRank::getNextRank(data.getCurrentRank()));
    data.setLastRankUp(game.getEndTime().value_or(0));
    // Only the limits move; the current points stay. Bars at 3 of 3 under RANK_NONE become bars
    // that start at 3, hold 3 and end at the points of RANK_II.
    for (const Ref<RankProgress>& bar : data.getRankProgresses()) {
        bar->setMinXP(data.getCurrentRank().getExperiencePointsNeeded());
        bar->setNextXP(data.getNextRank().getExperiencePointsNeeded());
    }
    data.clearNewGames();
}

void RankProcessingScript::afterRankCompute(RankComputeData& data) {
    // The two ranks are the same object only when no further rank follows. Each bar is then shown
    // full, including those a newer version has just opened.
    if (&data.getCurrentRank() != &data.getNextRank()) return;
    for (const Ref<RankProgress>& bar : data.getRankProgresses()) bar->setCurrXP(bar->getNextXP());
}

}  // namespace velmoria::ranks
