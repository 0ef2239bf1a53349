// Games, pauses and scores: the stored scores give back the resolvers' results, open
// pauses count nothing, the writer stores the last value requested, imports are whole.
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/resolvers/ScoreResolvers.h"
#include "app/shell/VelmoriaBeacon.h"

namespace test_games {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;
using velmoria::test::fakeNow;

namespace {

std::string text(const String& s) { return s.toUtf8(); }

// A playing time (ms) that the pursuit rules judge `result` at that difficulty.
int64_t pursuitDuration(int32_t difficulty, const GameResultDefinition& result) {
    using P = resolvers::PursuitScoreResolver;
    // Difficulty numbers other than 1 and 2 take the hard limits, so the bonus difficulty is
    // judged here by the same times as hard.
    int32_t one = difficulty == 1 ? P::EASY_ONE_STAR_DURATION : difficulty == 2 ? P::MEDIUM_ONE_STAR_DURATION : P::HARD_ONE_STAR_DURATION;
    int32_t two = difficulty == 1 ? P::EASY_TWO_STARS_DURATION : difficulty == 2 ? P::MEDIUM_TWO_STARS_DURATION : P::HARD_TWO_STARS_DURATION;
    int32_t three = difficulty == 1 ? P::EASY_THREE_STARS_DURATION : difficulty == 2 ? P::MEDIUM_THREE_STARS_DURATION : P::HARD_THREE_STARS_DURATION;
    // The result's number indexes this array, so it has to lie between 0 and 3. Entries 0 to 2 lie
    // five seconds above a star limit and so just miss that star, while entry 3 lies five seconds
    // under the three-star limit. The margin keeps the test off the exact boundary.
    int32_t seconds[] = {one + 5, two + 5, three + 5, three - 5};
    // The seconds widen to 64 bits before the multiplication, so the milliseconds cannot overflow
    // an int32_t.
    return int64_t{seconds[result.number()]} * 1000;
}

// Builds a game record in memory the way a download delivers it: id 0, no user, and its pauses and
// scores added in the order given. Pause times are optional on both sides, so a caller can build
// an open pause or one with no start. Repeated score keys are passed on as they are, which the
// repeated-key test below depends on.
Ref<Game> importedGame(int64_t start, std::optional<int64_t> end, std::vector<std::pair<std::optional<int64_t>, std::optional<int64_t>>> pauses,
                       std::vector<std::pair<const char16_t*, const char16_t*>> scores) {
    auto g = make<Game>(0, Ref<User>(), 2, 7, int64_t{42}, start, end, 1, String(u"3.9"), 5, String(u"3.9"), 5, 1, 1,
                        String(), 1, 1, 2, 9);
    for (auto& [s, e] : pauses) g->getGamePauses()->add(make<GamePause>(0, s, e));
    for (auto& [k, v] : scores) g->getGameScoreMap()->add(make<GameScore>(String(k), String(v)));
    return g;
}

}  // namespace

using Games = velmoria::test::DaoTest;

// Plays each combination of game, difficulty and result through create, start, pause, resume,
// scores and end, then reads the game back from the database and expects the same result. What is
// tested is the whole way from a resolver's example score through the writer's queue to the stored
// rows and back to a verdict.
TEST_F(Games, EveryExampleScorePassesTheWriterAndGivesItsResultBack) {
    auto user = newUser();
    const GameDifficulty* difficulties[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                            &GameDifficulty::BONUS};
    for (const GameDefinition* def : GameDefinition::values())
        for (const GameDifficulty* d : difficulties)
            for (const GameResultDefinition* result : GameResultDefinition::values()) {
                SCOPED_TRACE(text(def->name()) + " " + text(d->name()) + " " + text(result->name()));
                auto game = GameDAO::createGame(user, *d, *def, 7, 3);
                ASSERT_TRUE(game);
                GameDAO::startGame(*game);
                int64_t start = fakeNow();
                // Two pauses: their time is not playing time.
                for (int i = 0; i < 2; ++i) {
                    // The second before each pause is playing time and the minute after it is not.
                    // After both rounds the clock stands at start + 122000, of which 2000 ms were
                    // played.
                    fakeNow() += 1000;
                    ASSERT_TRUE(GameDAO::pauseGame(*game));
                    fakeNow() += 60000;
                    ASSERT_TRUE(GameDAO::resumeGame(*game));
                }
                // The resolver itself supplies a score that should earn this result, so the test
                // holds no score tables of its own and follows the rules when they change.
                auto example = def->getCurrentGameScoreResolver()->getExampleScoreForGameResult(
                    d->getDifficultyDefinition(), result);
                GameDAO::setGameScores(game, example.get());
                // Pursuit is judged by its playing time, so the time has to fit the wanted result.
                // For the other games 30 seconds serves for each result.
                int64_t played = def == &GameDefinition::PURSUIT ? pursuitDuration(d->getDifficultyNumber(), *result) : 30000;
                // The 120000 ms are the two pauses of 60000. With 30000 ms played the game ends at
                // start + 150000, and taking the pauses off gives 30000 again.
                fakeNow() = start + 120000 + played;
                GameDAO::endGame(*game);
                // The game has already ended while scores may still be queued. The wait has to
                // come before the read below, or the stored game could lack some of them.
                ASSERT_TRUE(GameDAO::waitForGameScores(5000));
                EXPECT_TRUE(GameDAO::isGameScoreActual());
                auto stored = GameDAO::getGameForId(game->getId());
                ASSERT_TRUE(stored);
                EXPECT_EQ(GameDAO::getGameDuration(*stored), played);
                // This compares pointers: each result definition is one shared object, so the
                // resolver has to return the very object from the list.
                EXPECT_EQ(GameDAO::getGameResult(*stored), result);
                // The record's own pause list is the one it was made with: its playing time differs.
                if (def != &GameDefinition::PURSUIT) {
                    EXPECT_EQ(GameDAO::getGameResult(*game), result) << "the record holds what was stored";
                }
            }
}

// Two pauses are opened and one resume follows. With the start at 0, the pauses begin at 1000 and
// 2000 and the resume comes at 7000. It closes the later pause with 5000 ms, and the first stays
// open for good.
TEST_F(Games, AnOpenPauseCountsNothing) {
    auto user = newUser();
    auto game = GameDAO::createGame(user, GameDifficulty::HARD, GameDefinition::PURSUIT, 7, 3);
    GameDAO::startGame(*game);
    int64_t start = fakeNow();
    fakeNow() += 1000;
    GameDAO::pauseGame(*game);  // never resumed
    fakeNow() += 1000;
    GameDAO::pauseGame(*game);
    fakeNow() += 5000;
    EXPECT_EQ(GameDAO::resumeGame(*game), fakeNow().load()) << "only the later pause ends";
    auto pauses = GamePauseDAO::selectGamePausesForGame(*game);
    ASSERT_EQ(pauses->size, 2);
    EXPECT_FALSE(pauses->get(0)->getEndTime().has_value());
    EXPECT_EQ(GameDAO::getAllPausesDuration(*game), 5000);
    // 305000 ms less the one closed pause of 5000 leaves 300000 ms of play. Were the open pause
    // counted up to the end of the game, it would take off another 304000 ms.
    fakeNow() = start + 305000;
    GameDAO::endGame(*game);
    auto stored = GameDAO::getGameForId(game->getId());
    EXPECT_EQ(GameDAO::getGameDuration(*stored), 300000);
    EXPECT_EQ(GameDAO::getGameResult(*stored), &GameResultDefinition::THREE_STAR);
    // The calls go to the record read back, because that one is known to carry the end time.
    EXPECT_EQ(GameDAO::pauseGame(*stored), std::nullopt) << "a finished game takes no pause";
    EXPECT_EQ(GameDAO::resumeGame(*stored), std::nullopt);
}

TEST_F(Games, TimesThatAreNotDigitsReadAsAbsent) {
    auto game = GameDAO::createGame(newUser(), GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
    struct Case {
        // Pasted into the SQL as a literal: the inner quotes hand SQLite a text, while bare digits
        // and NULL go in as they are.
        const char* stored;
        std::optional<int64_t> read;
    } cases[] = {{"0", 0}, {"'-5'", std::nullopt}, {"'12a'", std::nullopt}, {"NULL", std::nullopt}, {"1234", 1234}};
    // A stored 0 has to come back as the time 0 and not as absent. A sign or a letter makes the
    // whole value absent, so '12a' is not read as 12.
    for (const auto& c : cases) {
        // The sqlite3 tool changes the row behind the record's back, so the game has to be read
        // again. The update has no WHERE because this test stores a single game.
        cli(std::string("UPDATE game SET start_time = ") + c.stored + ";");
        EXPECT_EQ(GameDAO::getGameForId(game->getId())->getStartTime(), c.read) << c.stored;
    }
}

// Stored times outside the calendar read as none, and durations saturate: rows an
// import or a damaged file left behind give no overflow and no wrapped result.
TEST_F(Games, TimesOutOfRangeReadAsNoneAndDurationsNeverOverflow) {
    const std::string max = std::to_string(Game::MAX_TIME);
    struct Case {
        const char* what;
        std::string start, end;
        std::string pauses;  // rows "(start, end)" for game_pause
        int pauseCount;      // times the pause rows are stored
        std::optional<int64_t> duration;
    } cases[] = {
        {"plain", "1000", "5000", "(1500, 1600)", 1, 3900},
        {"end past the calendar", "1000", "9223372036854775807", "(1500, 1600)", 1, std::nullopt},
        {"a pause from the lowest number", "1000", "5000", "(-9223372036854775808, 0)", 1, 4000},
        {"a pause to the highest number", "1000", "5000", "(0, 9223372036854775807)", 1, 4000},
        {"a pause past the calendar", "1000", "5000", "(1500, " + std::to_string(Game::MAX_TIME + 1) + ")", 1, 4000},
        {"pauses that add up past every number", max, max, "(0, " + max + ")", 40000, -INT64_MAX},
    };
    auto user = newUser();
    for (const Case& c : cases) {
        auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
        const std::string id = std::to_string(game->getId());
        cli("UPDATE game SET start_time = '" + c.start + "', end_time = '" + c.end + "' WHERE id = " + id + ";");
        // The recursive table n counts from 1 to pauseCount, and joining it with the single VALUES
        // row stores that pause so many times. The second insert links only pauses that no game
        // has yet, so the rows of earlier cases stay with their own games.
        cli("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(c.pauseCount) +
            ") INSERT INTO game_pause (start_time, end_time) SELECT p.* FROM n, (VALUES " + c.pauses + ") p;"
            "INSERT INTO game_pauses (game_id, game_pause_id) SELECT " + id +
            ", id FROM game_pause WHERE id NOT IN (SELECT game_pause_id FROM game_pauses);");
        auto stored = GameDAO::getGameForId(game->getId());
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(GameDAO::getGameDuration(*stored), c.duration) << c.what;
        // All three ways to ask for the duration have to agree, the record's own method included.
        EXPECT_EQ(GameDAO::getGameDuration(*stored, true), c.duration) << c.what;
        EXPECT_EQ(stored->getGameDuration(), c.duration) << c.what;
    }
}

// First sends 200 quick changes of one key through the writer and expects a single row with the
// last value. Then it makes a write fail and expects the queue to count as done all the same, with
// the failure reported. A failed write that stayed pending would hold up every later wait until
// its timeout.
TEST_F(Games, TheWriterStoresTheLastValueAndAFailureCountsDone) {
    auto game = GameDAO::createGame(newUser(), GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
    for (int i = 0; i < 200; ++i) GameDAO::setGameScore(game, u"score_count", String(std::to_string(i)));
    GameDAO::setGameScore(game, u"score_count", u"199");  // unchanged: nothing queued
    ASSERT_TRUE(GameDAO::waitForGameScores(10000));
    EXPECT_EQ(cli("SELECT key, value FROM game_score;"), "score_count|199\n");
    EXPECT_EQ(game->getGameScoreMap()->size, 1);

    // The beacon has to run before the write fails, because the test looks for the writer's report
    // in its history.
    shell::VelmoriaBeacon::start(String());
    storage().execute("DROP TABLE game_score");
    // The value has to differ from 199: an unchanged score is not queued, and then no write would
    // fail.
    GameDAO::setGameScore(game, u"score_count", u"5");
    EXPECT_TRUE(GameDAO::waitForGameScores(5000)) << "a failed write still ends";
    EXPECT_TRUE(GameDAO::isGameScoreActual());
    bool reported = false;
    for (const String& line : shell::VelmoriaBeacon::getHistory())
        reported |= line.contains(String(u"Cannot store game score"));
    EXPECT_TRUE(reported);
    shell::VelmoriaBeacon::stop();
}

TEST_F(Games, LastScoresAndBonusCountOnlyFinishedGames) {
    auto user = newUser();
    int64_t uid = *user->getId();
    for (int i = 0; i < 9; ++i)
        storeGame(user, GameDefinition::SAFE, GameDifficulty::HARD, 1000 + i, 2000 + i, GameResultDefinition::THREE_STAR);
    storeGame(user, GameDefinition::SAFE, GameDifficulty::HARD, 5000, 6000, GameResultDefinition::TWO_STAR);
    storeGame(user, GameDefinition::SAFE, GameDifficulty::MEDIUM, 7000, 8000, GameResultDefinition::THREE_STAR);
    // Eleven games are finished by now, but only the nine with three stars at the hard difficulty
    // count. The two-star game and the medium one are left out.
    EXPECT_EQ(GameDAO::requiredHardGamesCount(GameDefinition::SAFE.number(), uid), 9);
    // Counted up to a limit, the read stops there; above the count, the count.
    EXPECT_EQ(GameDAO::requiredHardGamesCount(GameDefinition::SAFE.number(), uid, 4), 4);
    EXPECT_EQ(GameDAO::requiredHardGamesCount(GameDefinition::SAFE.number(), uid, 10), 9);
    EXPECT_FALSE(GameDAO::isBonusDifficultyUnlocked(GameDefinition::SAFE.number(), uid));
    // The tenth hard game with three stars opens the bonus difficulty, which nine did not.
    storeGame(user, GameDefinition::SAFE, GameDifficulty::HARD, 9000, 9500, GameResultDefinition::THREE_STAR);
    EXPECT_TRUE(GameDAO::isBonusDifficultyUnlocked(GameDefinition::SAFE.number(), uid));

    auto open = GameDAO::createGame(user, GameDifficulty::HARD, GameDefinition::SAFE, 7, 3);
    // Inserted straight through the DAO, past the writer's queue, so there is nothing to wait for.
    // The value 77 belongs to a game without an end and must not come back as the last score.
    GameScoreDAO::insertGameScore(open->getId(), u"score_count", u"77");
    EXPECT_NE(GameDAO::getLastGameScoreValueForGameAndKey(uid, GameDefinition::SAFE.number(), u"score_count"), String(u"77"));
    EXPECT_EQ(GameDAO::getLastGameScoreValueForGameAndKey(uid, GameDefinition::ROBBERY.number(), u"score_count"), std::nullopt);
    // Nine games with three stars, one with two and the tenth with three make 11 finished hard
    // games; stars do not matter here. The count below adds the medium game and the open one,
    // which gives 13.
    EXPECT_EQ(GameDAO::getNumberOfCompleteGamesForGameDefinitionAndDifficulty(GameDefinition::SAFE.number(), 3, uid), 11);
    EXPECT_EQ(GameDAO::getNumberOfIncompleteAndCompleteGamesForGameDefinition(GameDefinition::SAFE.number(), uid), 13);
    EXPECT_TRUE(UserDAO::isTutorialForGameDefinition(GameDefinition::SAFE.number(), *user));
}

TEST_F(Games, OnlyFinishedGamesAreMarkedSynchronised) {
    auto user = newUser();
    storeGame(user, GameDefinition::RUNES, GameDifficulty::EASY, 1000, 2000, GameResultDefinition::ONE_STAR);
    auto running = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::RUNES, 7, 3);
    GameDAO::startGame(*running);
    // The selection returns the running game too, so the list given to markGamesAsSync mixes both
    // kinds, and the marking itself has to pass over the unfinished one.
    auto sent = GameDAO::selectUsersGamesForSync(*user->getId());
    ASSERT_EQ(sent.size(), 2u);
    GameDAO::markGamesAsSync(&sent);
    auto again = GameDAO::selectUsersGamesForSync(*user->getId());
    ASSERT_EQ(again.size(), 1u) << "the unfinished game is sent again once it ends";
    EXPECT_EQ(again[0]->getId(), running->getId());
    EXPECT_TRUE(storage().getAutoCommit());
}

// Imports one profile three times: as new, unchanged, and after it was deleted locally. Each time
// the same id comes back. Only the first import raises an event, so the count is still 1 at the
// end.
TEST_F(Games, AnImportIsWholeAndRepeatable) {
    auto record = make<User>(std::nullopt, String(u"Ota"), 8, &GenderDefinition::MALE, String(u"4"), String(u"s"), false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000001");
    record->setGames(make<User::GameList>());
    record->getGames()->add(importedGame(1000, 5000, {{1500, 1600}, {2000, std::nullopt}}, {{u"score_count", u"3"}}));
    record->getGames()->add(importedGame(0, 4000, {}, {}));  // never started: not imported
    // An end of 0 in the record means no end and is stored as NULL, which the second row below
    // shows as 7000|1|1.
    record->getGames()->add(importedGame(7000, 0, {}, {}));  // unfinished: stays unfinished
    record->setScreens(make<User::ScreenList>());
    record->getScreens()->add(make<Screen>(0, 0, String(u"cz.pelnor.velmoria.Office"), 3000));
    record->setDifficultySettings(make<User::DifficultySettingsList>());
    record->getDifficultySettings()->add(make<UserDifficultySettings>(0, 7, 3));

    auto id = UserDAO::importUser(*record);
    ASSERT_TRUE(id);
    ASSERT_EQ(eventCount(), 1u) << "the new profile is announced after the commit";
    // Two of the three games arrive. Both carry sync_at, the unfinished one included.
    EXPECT_EQ(cli("SELECT start_time, end_time IS NULL, sync_at IS NOT NULL FROM game ORDER BY id;"), "1000|0|1\n7000|1|1\n");
    // The open pause is kept as a row with no end rather than dropped or closed.
    EXPECT_EQ(cli("SELECT start_time, end_time IS NULL FROM game_pause ORDER BY id;"), "1500|0\n2000|1\n");
    EXPECT_EQ(cli("SELECT key, value FROM game_score;"), "score_count|3\n");
    EXPECT_EQ(UserDifficultySettingsDAO::getUserSettingsByGame(*id, 7), &GameDifficulty::HARD);
    // No setting came with the record for game 8, so the answer falls back to easy.
    EXPECT_EQ(UserDifficultySettingsDAO::getUserSettingsByGame(*id, 8), &GameDifficulty::EASY);

    EXPECT_EQ(UserDAO::importUser(*record), id) << "the same record again adds nothing";
    // The four counts are users, games, pauses and screens, the same as after the first import.
    EXPECT_EQ(cli("SELECT (SELECT count(*) FROM user) || ' ' || (SELECT count(*) FROM game) || ' ' || (SELECT count(*) FROM game_pause) || ' ' || (SELECT count(*) FROM screen);"),
              "1 2 2 1\n");

    auto local = UserDAO::selectUser(*id);
    local->setDeleted(true);
    UserDAO::updateUser(*local);
    EXPECT_EQ(UserDAO::importUser(*record), id) << "a deleted profile comes back";
    EXPECT_FALSE(UserDAO::selectUser(*id)->isDeleted());
    EXPECT_EQ(eventCount(), 1u);
}

TEST_F(Games, AFailedPartFailsTheWholeImport) {
    auto record = make<User>(std::nullopt, String(u"Ota"), 8, &GenderDefinition::MALE, String(u"4"), String(u"s"), false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000002");
    record->setGames(make<User::GameList>());
    // The sound game comes first, so the import has something to take back when the second one
    // fails.
    record->getGames()->add(importedGame(1000, 5000, {}, {{u"score_count", u"3"}}));
    // A pause without a start breaks its NOT NULL rule.
    record->getGames()->add(importedGame(8000, 9000, {{std::nullopt, 8500}}, {}));
    EXPECT_EQ(UserDAO::importUser(*record), std::nullopt);
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables is empty.
    EXPECT_EQ(cli("SELECT (SELECT count(*) FROM user) + (SELECT count(*) FROM game) + (SELECT count(*) FROM game_score);"), "0\n");
    EXPECT_EQ(eventCount(), 0u) << "nothing is announced for a rolled-back profile";
    // A failed import must also leave the connection as it found it: autocommit on and no block
    // still counted. Otherwise later writes would run inside a transaction that nobody commits.
    EXPECT_TRUE(storage().getAutoCommit());
    EXPECT_EQ(storage().getAutoCommitBlocks(), 0);
}

// A downloaded game may repeat a score key: the profile still comes in, the repeated
// key keeps its last value, and the other scores and games are all stored.
TEST_F(Games, ARepeatedScoreKeyKeepsItsLastValueAndTheRestIsImported) {
    auto record = make<User>(std::nullopt, String(u"Ota"), 8, &GenderDefinition::MALE, String(u"4"), String(u"s"), false, true, true);
    record->setUuid(u"0123abcd-0000-4000-8000-000000000003");
    record->setGames(make<User::GameList>());
    // The values for k arrive as 1, 2 and 3 with another key in between, so the repeats are not
    // all neighbours. The row that remains has to be k=3, and other=7 must survive.
    record->getGames()->add(importedGame(1000, 5000, {}, {{u"k", u"1"}, {u"other", u"7"}, {u"k", u"2"}, {u"k", u"3"}}));
    // A further game behind the one with repeats shows that the import goes on after them.
    record->getGames()->add(importedGame(8000, 9000, {{8200, 8300}}, {{u"score_count", u"4"}}));
    auto id = UserDAO::importUser(*record);
    ASSERT_TRUE(id);
    EXPECT_EQ(cli("SELECT g.start_time || ':' || s.key || '=' || s.value FROM game g JOIN game_score s ON s.game_id = g.id "
                  "ORDER BY g.start_time, s.key;"),
              "1000:k=3\n1000:other=7\n8000:score_count=4\n");
    EXPECT_EQ(cli("SELECT (SELECT count(*) FROM user) || ' ' || (SELECT count(*) FROM game_pause);"), "1 1\n");
    EXPECT_EQ(eventCount(), 1u);
    EXPECT_TRUE(storage().getAutoCommit());
    EXPECT_EQ(storage().getAutoCommitBlocks(), 0);
}

TEST_F(Games, AFailedResumeRollsBackNothingOfTheCallersBlock) {
    auto game = GameDAO::createGame(newUser(), GameDifficulty::EASY, GameDefinition::SAFE, 7, 3);
    GameDAO::startGame(*game);
    GameDAO::pauseGame(*game);
    // The trigger makes the update that would end the pause fail. ABORT undoes just the failing
    // statement and leaves the transaction open, so any wider rollback could only come from the
    // code around it. It is created before the block because SQLite lets no second connection
    // write while a transaction holds the write lock.
    cli("CREATE TRIGGER stuck BEFORE UPDATE ON game_pause BEGIN SELECT RAISE(ABORT, 'stuck'); END;");
    {
        Transaction tx(storage());
        // This write comes before the failing resume in the same transaction. If resumeGame rolled
        // back more than its own work, the row would be gone and the count at the end would be 0.
        ScreenDAO::setScreenVisitTime(1, u"cz.pelnor.velmoria.Office", 5);
        EXPECT_EQ(GameDAO::resumeGame(*game), std::nullopt);
        tx.commit();
    }
    // The tool reads over its own connection, so it sees the row only because the outer commit
    // went through.
    EXPECT_EQ(cli("SELECT count(*) FROM screen;"), "1\n");
}

}  // namespace test_games
