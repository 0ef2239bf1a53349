#pragma once
// Computes, caches and updates every user's rank state and announces rank-ups and a
// completed trophy collection on the application bus. Changes run one at a time under
// one recursive lock (the start's replay on a worker, the profile download on the
// network thread, a game's end on the main thread); readers take only the map's own
// short lock and get counted references or copies.

#include "app/ranks/RankProcessingScript.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace velmoria::ranks {

// Reads the games through the storage and tells a failed read from an empty list.
class StoredRankGamesRetriever : public RankGamesRetriever {
public:
    std::optional<std::vector<ruv::Ref<model::Game>>> getGames(const model::User& user,
                                                               const RankProcessingScript& script) override;
    // A page of games read at a time, all in one transaction.
    bool forEachPage(const model::User& user, const RankProcessingScript& script, const Page& page) override;
};

class UserRankManager : public IRankService {
public:
    // What the manager needs of its neighbours; tests replace them.
    struct Services {
        // The games of a user under a version (default: the stored games).
        std::shared_ptr<RankGamesRetriever> retriever;
        // The active users (default: the stored ones).
        std::function<std::vector<ruv::Ref<model::User>>()> activeUsers;
        // Publishes asynchronously (default: the application bus).
        std::function<void(const ruv::Ref<ruv::Object>& event)> publish;
        // Whether the user holds every trophy (default: the trophy tables).
        std::function<bool(const model::User& user)> holdsAllTrophies;
    };

    // Makes the process-wide manager once, sets it as the rank service (and the trophy
    // tables as the trophy catalog) and lets the settings ask for the highest rank
    // through it.
    static void initialize();
    // Null (and logged) before initialize().
    static UserRankManager* getInstance();
    // A manager of its own (tests); unset services take their defaults.
    explicit UserRankManager(Services services = {});

    static const UserRank& getHighestRank();

    const UserRank& getRank(const model::User& user) override;
    ruv::Ref<RankProgress> getGameRankProgress(const model::User& user,
                                               const model::definitions::GameDefinition& game) override;
    bool addGameToRankData(const ruv::Ref<model::User>& user, const ruv::Ref<model::Game>& game,
                           bool gotNewTrophy) override;

    // The user's state (null without an entry): a counted reference to an entry that is
    // never changed; later games and computations put new entries in its place.
    ruv::Ref<RankComputeData> getRankComputeData(const model::User& user);
    // Copies of the user's bars, in game order (empty without an entry).
    std::vector<ruv::Ref<RankProgress>> getGameRankProgresses(const model::User& user);
    // All bars summed, each counting at most its end.
    ruv::Ref<RankProgress> getTotalUserRankProgress(const model::User& user);
    static ruv::Ref<RankProgress> sumRankProgresses(const std::vector<ruv::Ref<RankProgress>>& bars);
    int64_t getLastTimeRankedUp(const model::User& user);
    bool isNewGameForUser(const model::User& user, const model::definitions::GameDefinition& game);

    // Every active user's rank. Any thread: the start runs it on a worker while the
    // loader shows. A set `stop` ends it early between pages of games; the users not
    // done keep what they had.
    void refreshUserRankFull(const std::atomic<bool>* stop = nullptr);
    void onNewUser(const model::User& user);
    // Keeps the previous entry when the games cannot be read (or `stop` was set).
    void refreshUserRank(const model::User& user, const std::atomic<bool>* stop = nullptr);

private:
    // The stored games' rank: the state the storage keeps when it has one, else the
    // replay, which it then keeps.
    ruv::Ref<RankComputeData> keptOrReplayed(const model::User& user, RankGamesRetriever& retriever);
    bool checkIfGotAllTrophies(const model::User& user, bool gotNewTrophy);
    ruv::Ref<RankComputeData> entry(const model::User& user);
    static int64_t keyOf(const model::User& user);

    Services services_;
    // The games come from the storage (no retriever was given): its kept state serves.
    bool storedGames_ = false;
    // Held by every change for its whole run (a replay takes long): changes never
    // interleave.
    std::recursive_mutex lock_;
    // Held only to read or swap an entry: readers never wait for a replay.
    std::mutex mapLock_;
    std::map<int64_t, ruv::Ref<RankComputeData>> rankComputeDataMap_;
};

}  // namespace velmoria::ranks
