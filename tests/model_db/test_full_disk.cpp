// Games played through the real writer on a disk that fills up: a game counts as
// finished only with every one of its scores, the rest stay unfinished without an
// end, the file stays sound, and once there is room again the storage writes on and
// an unfinished game can still be ended with all it holds. The disk is a small tmpfs
// where the tests may mount one, and SQLite's own page limit besides.
#include "tests/model_db/DbTestSupport.h"

#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_full_disk {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

namespace {

constexpr int SCORES_PER_GAME = 8;
constexpr int GAMES = 203;

enum class Limit { TMPFS, PAGES };

class FullDisk : public velmoria::test::DaoTest {
protected:
    void TearDown() override {
        GameDAO::stopScoreWriter();
        if (VelmoriaStorage::isInitialized()) VelmoriaStorage::dispose();
        if (mounted) ::umount2(mount.c_str(), MNT_DETACH);
        DaoTest::TearDown();
    }

    // Moves the storage onto a disk of `limit`'s kind; false where this kind cannot be
    // had here.
    bool open(Limit limit) {
        VelmoriaStorage::dispose();
        mount = dir + "/disk";
        std::filesystem::create_directories(mount);
        if (limit == Limit::TMPFS) {
            if (::geteuid() != 0 || ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=4m") != 0) return false;
            mounted = true;
        }
        dbFile = mount + "/data/velmoria.db";
        VelmoriaStorage::init(mount + "/data", false);
        DatabaseManager::initializeDatabase();
        return true;
    }

    void pageLimit(int64_t extra) { velmoria::test::limitPages(storage(), extra); }

    // The disk fills up: another file takes every free byte, or the page limit stops
    // the file where it is.
    void fill(Limit limit) {
        if (limit == Limit::PAGES) return pageLimit(0);
        FILE* f = std::fopen((mount + "/ballast").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        static const std::string block(4096, 'b');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }

    // Room again.
    void free(Limit limit) {
        if (limit == Limit::PAGES) return pageLimit(1 << 20);
        std::filesystem::remove(mount + "/ballast");
    }

    std::string mount;
    bool mounted = false;
};

String scoreValue(int game, int k) {
    // Long enough that a few games fill the disk.
    return String::fromUtf8(std::to_string(game) + ":" + std::to_string(k) + ":" + std::string(700, 'x'));
}

}  // namespace

TEST_F(FullDisk, AGameEndsOnlyWithAllItsScores) {
    for (Limit limit : {Limit::TMPFS, Limit::PAGES}) {
        SCOPED_TRACE(limit == Limit::TMPFS ? "a full tmpfs" : "the page limit");
        if (!open(limit)) {
            std::printf("no tmpfs here (not root or no mount): the page limit stands in\n");
            continue;
        }
        auto user = newUser();
        ASSERT_NE(user, nullptr);
        struct Played {
            Ref<Game> game;
            bool ended;
        };
        std::vector<Played> played;
        for (int n = 0; n < GAMES; ++n) {
            auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::IN_THE_DARKNESS, n, 0);
            if (!game) continue;  // the disk is full even for the row
            GameDAO::startGame(*game);
            // Every third game fills the disk while it is played, at a different score.
            const bool squeezed = n % 3 == 1;
            for (int k = 0; k < SCORES_PER_GAME; ++k) {
                if (squeezed && k == n % SCORES_PER_GAME) {
                    ASSERT_TRUE(GameDAO::waitForGameScores(10000));
                    fill(limit);
                }
                GameDAO::setGameScore(game, String::fromUtf8("score_" + std::to_string(k)), scoreValue(n, k));
            }
            ASSERT_TRUE(GameDAO::waitForGameScores(10000));
            played.push_back({game, GameDAO::endGameWithScores(*game)});
            if (squeezed) free(limit);
        }
        EXPECT_EQ(played.size(), static_cast<size_t>(GAMES));
        int ended = 0, unfinished = 0;
        for (const Played& p : played) {
            EXPECT_EQ(p.game->getEndTime().has_value(), p.ended) << "the record says what is stored";
            (p.ended ? ended : unfinished)++;
        }
        EXPECT_GT(ended, 0);
        EXPECT_GT(unfinished, 0) << "the disk never filled";

        // The sqlite3 tool reads the file as it stands.
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(cli("SELECT count(*) FROM game g WHERE end_time IS NOT NULL AND (SELECT count(*) FROM game_score s "
                      "WHERE s.game_id = g.id AND length(s.value) > 700) <> " +
                      std::to_string(SCORES_PER_GAME) + ";"),
                  "0\n")
            << "a finished game lacks a score";
        EXPECT_EQ(cli("SELECT count(*) FROM game WHERE end_time IS NOT NULL;"), std::to_string(ended) + "\n");

        // The connection writes on, and an unfinished game is ended whole from what its
        // record holds.
        Ref<Game> late;
        for (const Played& p : played)
            if (!p.ended) late = p.game;
        ASSERT_NE(late, nullptr);
        EXPECT_TRUE(GameDAO::endGameWithScores(*late));
        const std::string id = std::to_string(late->getId());
        EXPECT_EQ(cli("SELECT count(*) FROM game_score WHERE game_id = " + id + " AND length(value) > 700;"),
                  std::to_string(SCORES_PER_GAME) + "\n");
        EXPECT_EQ(cli("SELECT end_time IS NOT NULL FROM game WHERE id = " + id + ";"), "1\n");
        auto fresh = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::IN_THE_DARKNESS, 1, 0);
        ASSERT_NE(fresh, nullptr);
        GameDAO::setGameScore(fresh, u"score_0", u"1");
        ASSERT_TRUE(GameDAO::waitForGameScores(10000));
        EXPECT_TRUE(GameDAO::endGameWithScores(*fresh));
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");

        GameDAO::stopScoreWriter();
        VelmoriaStorage::dispose();
        if (mounted) {
            EXPECT_EQ(::umount2(mount.c_str(), 0), 0);
            mounted = false;
        }
        std::filesystem::remove_all(mount);
        VelmoriaStorage::init(dir + "/data", false);
    }
}

// A game whose scores are still queued is not ended; once they are in, it is.
TEST_F(FullDisk, AGameWithScoresStillQueuedStaysUnfinished) {
    auto user = newUser();
    auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::IN_THE_DARKNESS, 1, 0);
    ASSERT_NE(game, nullptr);
    {
        // The writer waits for the storage's lock while this block holds it.
        std::lock_guard hold(storage().lock());
        GameDAO::setGameScore(game, u"score_0", u"1");
        EXPECT_FALSE(GameDAO::waitForGameScores(50));
        EXPECT_FALSE(GameDAO::endGameWithScores(*game));
        EXPECT_FALSE(game->getEndTime().has_value());
    }
    ASSERT_TRUE(GameDAO::waitForGameScores(10000));
    EXPECT_EQ(cli("SELECT end_time IS NULL FROM game;"), "1\n");
    EXPECT_TRUE(GameDAO::endGameWithScores(*game));
    EXPECT_EQ(cli("SELECT end_time IS NOT NULL, (SELECT value FROM game_score) FROM game;"), "1|1\n");
}

}  // namespace test_full_disk
