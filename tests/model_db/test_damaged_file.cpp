// Damaged database files at start, made for real: 8 KiB of random bytes in the middle of
// a file with many games, a file cut in half (its schema no longer readable), a text
// file. Each is kept aside as it was, the start goes on with a sound file holding every
// row still readable, each as it was saved, and the lists give all of it: more than the
// start listed on the damaged file, where the list stopped at the damaged page.
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/DamagedDatabase.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"

#include <fstream>
#include <random>
#include <sstream>

namespace test_damaged_file {

using namespace velmoria;
using namespace velmoria::model::db;
namespace fs = std::filesystem;

namespace {

constexpr int GAMES = 1000;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

enum class Damage { NONE, RANDOM_MIDDLE, CUT_IN_HALF, TEXT_FILE };

class DamagedFile : public velmoria::test::DbTest {
protected:
    // A database of one child with many finished games, closed.
    void makeFile() {
        open();
        storage().execute("INSERT INTO user (name, age, gender, avatar, signature) VALUES ('Eva', 9, 1, '3', 'sig')");
        storage().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(GAMES) +
                          ") INSERT INTO game (user_id, difficulty_number, game_number, random_seed, start_time, "
                          "end_time, hw_serial_number) SELECT 1, 1, 1, i, 1700000000000 + i, 1700000100000 + i, "
                          "printf('%.500c', 'x') FROM n");
        VelmoriaStorage::dispose();
    }
    void damage(Damage d) {
        std::string bytes = bytesOf(dbFile);
        if (d == Damage::RANDOM_MIDDLE) {
            std::mt19937 random(56);
            std::uniform_int_distribution<int> byte(0, 255);
            for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 8192; ++i) bytes[i] = static_cast<char>(byte(random));
        } else if (d == Damage::CUT_IN_HALF) {
            bytes.resize(bytes.size() / 2);
        } else if (d == Damage::TEXT_FILE) {
            bytes = "These are the notes of a parent, saved by mistake over the game's data.\n";
        }
        std::ofstream(dbFile, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> keptCopies() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir + "/data"))
            if (e.path().filename().string().rfind("velmoria.db.damaged-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

int count(const std::string& out) { return out.empty() ? -1 : std::atoi(out.c_str()); }

}  // namespace

TEST_F(DamagedFile, IsKeptAsideAndTheStartGoesOnWithAllThatCanBeRead) {
    struct Case {
        const char* what;
        Damage damage;
    } cases[] = {
        {"a sound file", Damage::NONE},
        {"8 KiB of random bytes in the middle", Damage::RANDOM_MIDDLE},
        {"cut in half", Damage::CUT_IN_HALF},
        {"a text file", Damage::TEXT_FILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(dir + "/data", ec);
        makeFile();
        const std::string original = dir + "/saved.db";
        fs::copy_file(dbFile, original, fs::copy_options::overwrite_existing);
        damage(c.damage);
        const std::string damaged = bytesOf(dbFile);
        // What the start listed on the damaged file as it was.
        int plain = 0;
        if (c.damage != Damage::TEXT_FILE && c.damage != Damage::CUT_IN_HALF) {
            open(false);
            plain = static_cast<int>(GameDAO::selectUserGamesForRankManager(1, 1).size());
            VelmoriaStorage::dispose();
            std::ofstream(dbFile, std::ios::binary | std::ios::trunc) << damaged;
        }
        (void)DamagedDatabase::takeNotice();
        const DamagedDatabase::Outcome outcome = DamagedDatabase::checkAndMend(dir + "/data");
        ASSERT_NO_THROW(open());
        EXPECT_EQ(outcome.damaged, c.damage != Damage::NONE);
        EXPECT_EQ(DamagedDatabase::takeNotice(), c.damage != Damage::NONE);
        EXPECT_FALSE(DamagedDatabase::takeNotice()) << "told once";
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        if (c.damage == Damage::NONE) {
            EXPECT_TRUE(keptCopies().empty());
            EXPECT_EQ(cli("SELECT count(*) FROM game;"), std::to_string(GAMES) + "\n");
        } else {
            ASSERT_EQ(keptCopies().size(), 1u);
            EXPECT_EQ(keptCopies()[0], outcome.keptAs);
            EXPECT_TRUE(bytesOf(outcome.keptAs) == damaged) << "the damaged file is kept as it was";
        }
        // The lists give exactly what the file now holds.
        const int stored = count(cli("SELECT count(*) FROM game;"));
        auto user = UserDAO::selectUser(1);
        const int listed = user ? static_cast<int>(GameDAO::selectUserGamesForRankManager(1, 1).size()) : 0;
        EXPECT_EQ(listed, c.damage == Damage::TEXT_FILE ? 0 : stored);
        if (c.damage == Damage::RANDOM_MIDDLE) {
            EXPECT_GT(listed, plain) << "a plain read stops at the damaged page";
            EXPECT_LT(listed, GAMES);
            EXPECT_GT(outcome.rowsUnreadable, 0);
        }
        // The rows kept are the rows as they were saved (the sqlite3 tool compares), but for
        // those on the three pages the random bytes touched that still read as rows.
        const int same = count(cli("ATTACH '" + original + "' AS saved; SELECT count(*) FROM game g JOIN saved.game o "
                                   "USING (id) WHERE g.start_time = o.start_time AND g.end_time = o.end_time AND "
                                   "g.hw_serial_number = o.hw_serial_number;"));
        EXPECT_LE(stored - same, c.damage == Damage::RANDOM_MIDDLE ? 3 * 4096 / 500 : 0);
        const int lastKept = std::max(0, count(cli("SELECT coalesce(max(id), 0) FROM game;")));
        // The start writes on: a new child and a game with the next free ids.
        auto fresh = UserDAO::createUser(ruv::String(u"Ota"), 8, &model::definitions::GenderDefinition::MALE,
                                         ruv::String(u"2"), ruv::String(u"sig"), ruv::String());
        ASSERT_NE(fresh, nullptr);
        EXPECT_GT(*fresh->getId(), c.damage == Damage::TEXT_FILE || c.damage == Damage::CUT_IN_HALF ? 0 : 1);
        auto game = GameDAO::createGame(fresh, model::definitions::GameDifficulty::EASY,
                                        model::definitions::GameDefinition::SAFE, 1, 0);
        ASSERT_NE(game, nullptr);
        EXPECT_GT(game->getId(), lastKept) << "no id is given twice";
        GameDAO::stopScoreWriter();
        VelmoriaStorage::dispose();
    }
}

}  // namespace test_damaged_file
