#pragma once
// The versioned rank rule. Each version knows the games it added and the games that
// must all complete their bar for a rank-up under it; a full computation replays the
// versions in order, each over the games stored under it, and a finished game runs
// only the newest version on the cached state.

#include "app/ranks/RankComputeData.h"
#include "app/ranks/RankScriptVersion.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::model {
class Game;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::ranks {

class RankProcessingScript;

// The games of a user stored under one version of the rule, oldest end time first;
// none when they could not be read (an empty list means there are none).
class RankGamesRetriever {
public:
    using Page = std::function<bool(const std::vector<ruv::Ref<model::Game>>& games)>;
    virtual ~RankGamesRetriever() = default;
    virtual std::optional<std::vector<ruv::Ref<model::Game>>> getGames(const model::User& user,
                                                                       const RankProcessingScript& script) = 0;
    // The same games a page at a time, in order: `page` gets each non-empty page and
    // answers false to stop. False when they could not be read or a page stopped them.
    // By default getGames' list is the one page.
    virtual bool forEachPage(const model::User& user, const RankProcessingScript& script, const Page& page);
};

class RankProcessingScript : public ruv::Enum<RankProcessingScript> {
public:
    static const RankProcessingScript BEFORE_3_3, V3_3, V3_5;

    // The counting games of every version; any thread, once is enough.
    static void initialize();
    static const RankProcessingScript& getCurrentRankProcessingScript();
    // Null when a version's games could not be read: nothing is known then.
    static ruv::Ref<RankComputeData> calculateUsersRank(const model::User& user, RankGamesRetriever& retriever);
    // One finished game replayed with the current version.
    static void addGameToRankData(RankComputeData& data, const model::Game& game);
    // The same on a state kept by the storage (RankComputeData::toText): none when the
    // game was stored under another version or the text is not a state.
    static std::optional<std::string> foldKeptState(const std::string& state, const model::Game& game);
    static int32_t getExperiencePoints(int32_t stars, const model::definitions::GameDifficulty& difficulty);

    int32_t getScriptVersion() const noexcept { return scriptVersion_; }
    bool hasNewGames() const noexcept { return !newGameNumbers_.empty(); }
    const std::vector<const model::definitions::GameDefinition*>& getNewGames() const;
    const std::vector<const model::definitions::GameDefinition*>& getIncludedGames() const;

    // The steps of one version, in the order they run.
    bool runRankProcessingScript(const model::User& user, RankGamesRetriever& retriever, RankComputeData& data) const;
    // `hasGames`: the version's replay has games.
    void beforeRankCompute(RankComputeData& data, bool hasGames) const;
    void forEachGame(RankComputeData& data, const model::Game& game) const;
    bool checkUserRankUp(const RankComputeData& data) const;
    static void onRankUp(RankComputeData& data, const model::Game& game);
    static void afterRankCompute(RankComputeData& data);

    // Why a stored record cannot count: the null string when it can. Records are synced
    // from other devices, so a bad one must not stop every start.
    static ruv::String checkRecord(const model::Game& game);

private:
    RankProcessingScript(const char16_t* name, int32_t scriptVersion, std::vector<int32_t> newGameNumbers)
        : Enum(name), scriptVersion_(scriptVersion), newGameNumbers_(std::move(newGameNumbers)) {}

    int32_t scriptVersion_;
    std::vector<int32_t> newGameNumbers_;
    // Built by initialize(): the table of games may not exist yet when the rows are made.
    mutable std::vector<const model::definitions::GameDefinition*> newGames_;
    mutable std::vector<const model::definitions::GameDefinition*> includedGames_;
};

// Game numbers: RUNES 7, CRIME_SCENE 8, PROTOCOL 9, SAFE 10, ON_THE_TRAIL 11, MEMORY_GAME 12, ATTENTION_GAME 13.
inline const RankProcessingScript RankProcessingScript::BEFORE_3_3{u"BEFORE_3_3", 1, {}};
inline const RankProcessingScript RankProcessingScript::V3_3{u"V3_3", 2, {7, 8}};
inline const RankProcessingScript RankProcessingScript::V3_5{u"V3_5", CURRENT_RANK_SCRIPT_VERSION, {9, 10, 11, 12, 13}};

}  // namespace velmoria::ranks
