// The score writer stores what is queued at once in one commit: a game's scores cost the
// disk a commit or two, not one each (a commit waits for the disk, which a busy device
// makes slow, and a game's end waits for all of its scores). A block that fails is
// written again a request at a time, so a request that cannot be stored fails alone.
// Commits are counted by the rollback journal each one makes, as inotify sees it.
#include "tests/model_db/DbTestSupport.h"

#include "app/shell/VelmoriaBeacon.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace test_score_commits {

using ruv::String;
using velmoria::model::db::GameDAO;
using velmoria::model::definitions::GameDefinition;
using velmoria::model::definitions::GameDifficulty;
using velmoria::shell::VelmoriaBeacon;

namespace {

// The journals made in the database's folder from now on.
class JournalWatch {
public:
    explicit JournalWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Removals watched too: inotify folds identical events in a row into one.
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_DELETE);
    }
    ~JournalWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool watching() const { return fd_ >= 0; }
    int made() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if ((event->mask & IN_CREATE) && event->len > 0 && std::strcmp(event->name, "velmoria.db-journal") == 0)
                    ++made_;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return made_;
    }

private:
    int fd_;
    int made_ = 0;
};

class ScoreCommits : public velmoria::test::DaoTest {};

TEST_F(ScoreCommits, ScoresQueuedTogetherAreStoredInACommitOrTwoAndABadOneFailsAlone) {
    auto user = newUser();
    VelmoriaBeacon::start(String());
    // A request the database refuses, as a full disk or a damaged page would.
    storage().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON game_score WHEN NEW.key = 'score_refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    struct Case {
        const char* what;
        int scores;
        bool refused;  // one of them the database refuses
    } cases[] = {{"forty scores", 40, false}, {"forty scores, one refused", 40, true}, {"one score", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
        ASSERT_TRUE(game);
        JournalWatch journals(dir + "/data");
        ASSERT_TRUE(journals.watching());
        {
            // The writer waits for the storage while the game queues its scores, as it
            // waits for a busy disk: they are all queued when it gets its turn.
            std::lock_guard hold(storage().lock());
            for (int k = 0; k < c.scores; ++k) {
                const bool refused = c.refused && k == c.scores / 2;
                GameDAO::setGameScore(game, String::fromUtf8(refused ? "score_refused" : "score_" + std::to_string(k)),
                                      String::fromUtf8(std::to_string(k)));
            }
        }
        ASSERT_TRUE(GameDAO::waitForGameScores(10000));
        const int stored = c.scores - (c.refused ? 1 : 0);
        EXPECT_EQ(cli("SELECT count(*) FROM game_score WHERE game_id = " + std::to_string(game->getId()) + ";"),
                  std::to_string(stored) + "\n");
        int reported = 0;
        for (const String& line : VelmoriaBeacon::getHistory())
            reported += line.contains(String(u"Cannot store game score")) ? 1 : 0;
        EXPECT_EQ(reported, c.refused ? 1 : 0) << "the refused request alone fails";
        // One commit a score before; now the block, unless one is refused (the block is
        // rolled back and each request written again on its own).
        const int commits = journals.made();
        EXPECT_GE(commits, 1);
        if (!c.refused) EXPECT_LE(commits, 2) << "commits for " << c.scores << " scores";
        VelmoriaBeacon::stop();
        VelmoriaBeacon::start(String());
    }
    VelmoriaBeacon::stop();
}

}  // namespace
}  // namespace test_score_commits
