// The profile download recomputes a user on the network thread while the main thread
// reads the rank data and adds finished games.
#include "tests/ranks/RankTestSupport.h"

#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/sync/SyncWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmoria::test::test_rank_mt {
namespace {

using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using model::definitions::GameResultDefinition;
using ranks::UserRank;

class RankThreads : public RankDbTest {};

TEST_F(RankThreads, RefreshOnTheNetworkThreadWhileTheMainThreadReads) {
    storeUnderVersion(3);
    auto user = newUser();
    std::vector<ruv::Ref<model::Game>> games;
    int64_t t = 1700000000000;
    for (const GameDefinition* g : GameDefinition::values()) {
        t += 60000;
        games.push_back(storeGame(user, *g, GameDifficulty::EASY, t - 1000, t, GameResultDefinition::THREE_STAR));
    }
    auto m = manager();
    m->onNewUser(*user);

    std::atomic<bool> done{false};
    std::atomic<int> refreshes{0};
    std::thread network([&] {
        for (int i = 0; i < 40 && !done.load(); ++i) {
            m->refreshUserRank(*user);
            refreshes.fetch_add(1);
        }
    });
    // Every state a reader sees is whole: a rank with its own next rank and bars
    // that agree with it.
    int reads = 0;
    for (int round = 0; round < 3; ++round)
        for (const auto& g : games) {
            m->addGameToRankData(user, g, false);
            for (int k = 0; k < 20; ++k, ++reads) {
                // Games replayed on top of a refresh count twice: RANK_II at most.
                EXPECT_LE(m->getRank(*user).getId(), UserRank::RANK_II.getId());
                auto data = m->getRankComputeData(*user);
                ASSERT_TRUE(data);
                EXPECT_EQ(&data->getNextRank(), &UserRank::getNextRank(data->getCurrentRank()));
                for (const auto& bar : data->getRankProgresses())
                    EXPECT_EQ(bar->getMinXP(), data->getCurrentRank().getExperiencePointsNeeded());
                auto total = m->getTotalUserRankProgress(*user);
                EXPECT_LE(total->getCurrXP(), total->getNextXP());
                (void)m->getGameRankProgress(*user, *GameDefinition::values()[static_cast<size_t>(k % 13)]);
                (void)m->isNewGameForUser(*user, GameDefinition::SAFE);
            }
        }
    network.join();
    done = true;
    EXPECT_GT(refreshes.load(), 0);
    EXPECT_GT(reads, 0);
    // Whatever the interleaving, the last full computation over the stored games holds.
    m->refreshUserRank(*user);
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_I);
}

// A downloaded profile's games count at once: the sync's hook, installed with the
// process-wide manager, recomputes that user's rank on the network thread while the
// main thread reads it.
TEST_F(RankThreads, ProfileDownloadRefreshesTheRankOfThatUser) {
    storeUnderVersion(3);
    auto user = newUser();
    auto other = newUser();
    int64_t t = 1700000000000;
    for (const GameDefinition* g : GameDefinition::values()) {
        t += 60000;
        storeGame(user, *g, GameDifficulty::EASY, t - 1000, t, GameResultDefinition::THREE_STAR);
        storeGame(other, *g, GameDifficulty::EASY, t - 1000, t, GameResultDefinition::THREE_STAR);
    }
    ranks::UserRankManager::initialize();
    ranks::UserRankManager* m = ranks::UserRankManager::getInstance();
    ASSERT_TRUE(m);
    // As the sync finds them: known users without the downloaded games yet.
    m->onNewUser(*user);
    m->onNewUser(*other);
    ASSERT_EQ(&m->getRank(*user), &UserRank::RANK_NONE);

    std::atomic<bool> done{false};
    std::thread network([&] {
        model::sync::SyncHooks::refreshUserRank(nullptr);
        model::sync::SyncHooks::refreshUserRank(user);
        done = true;
    });
    while (!done.load()) {
        const UserRank& seen = m->getRank(*user);
        EXPECT_TRUE(&seen == &UserRank::RANK_NONE || &seen == &UserRank::RANK_I) << seen.getId();
    }
    network.join();
    EXPECT_EQ(&m->getRank(*user), &UserRank::RANK_I);
    // Only the downloaded user is computed again.
    EXPECT_EQ(&m->getRank(*other), &UserRank::RANK_NONE);
}

// The stored games a page at a time, each page held until the test lets it go: a
// replay that takes as long as the test wants.
class GatedPages : public ranks::RankGamesRetriever {
public:
    std::optional<std::vector<ruv::Ref<model::Game>>> getGames(const model::User& user,
                                                               const ranks::RankProcessingScript& script) override {
        return stored.getGames(user, script);
    }
    bool forEachPage(const model::User& user, const ranks::RankProcessingScript& script, const Page& page) override {
        return stored.forEachPage(user, script, [&](const std::vector<ruv::Ref<model::Game>>& games) {
            for (const auto& game : games) {
                reached.fetch_add(1);
                std::unique_lock lk(lock);
                // Bounded: a test that forgets to open the gate fails instead of hanging.
                if (!opened.wait_for(lk, std::chrono::seconds(20), [&] { return open; })) return false;
                if (!page({game})) return false;
            }
            return true;
        });
    }
    void letGo() {
        std::lock_guard lk(lock);
        open = true;
        opened.notify_all();
    }
    ranks::StoredRankGamesRetriever stored;
    std::atomic<int> reached{0};
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
};

// The start replays every child's games on a worker: readers on the main thread get
// the entry as it stood without waiting for the replay, which swaps in only a whole
// result; a stop between pages ends it with the previous entry kept and no error.
TEST_F(RankThreads, AReplayUnderWayKeepsReadersWaitingForNothingAndStopsBetweenPages) {
    storeUnderVersion(3);
    auto user = newUser();
    int64_t t = 1700000000000;
    for (const GameDefinition* g : GameDefinition::values()) {
        t += 60000;
        storeGame(user, *g, GameDifficulty::EASY, t - 1000, t, GameResultDefinition::THREE_STAR);
    }
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "let go");
        auto gated = std::make_shared<GatedPages>();
        ranks::UserRankManager::Services s;
        s.retriever = gated;
        s.activeUsers = [user] { return std::vector<ruv::Ref<model::User>>{user}; };
        s.publish = [](const ruv::Ref<ruv::Object>&) {};
        ranks::UserRankManager m(s);
        m.onNewUser(*user);
        std::atomic<bool> stop{false};
        std::thread worker([&] { m.refreshUserRankFull(&stop); });
        // The replay is under way, held at its first game.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (gated->reached.load() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ASSERT_GT(gated->reached.load(), 0);
        for (int k = 0; k < 50; ++k) EXPECT_EQ(&m.getRank(*user), &UserRank::RANK_NONE);
        ASSERT_TRUE(m.getRankComputeData(*user));
        if (stopped) stop = true;
        gated->letGo();
        worker.join();
        EXPECT_EQ(&m.getRank(*user), stopped ? &UserRank::RANK_NONE : &UserRank::RANK_I);
    }
}

}  // namespace
}  // namespace velmoria::test::test_rank_mt
