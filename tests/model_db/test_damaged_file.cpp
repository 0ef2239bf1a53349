// Damaged database files at start, made for real on a child's database written by the
// data-access classes (a profile, 1,000 finished games of 8 scores, pauses, visits): a
// leaf page, an interior page, the root of every table and index, the schema page, the
// counters' page, a file cut in half, 8 KiB of noise, a zero-length file, a text file.
// SQLite's own dbstat table of the undamaged file says which pages held which rows, so
// each case knows what it may lose: at most the rows of the damaged pages. The mended
// file is sound, no game in it is finished without all its scores, the rows kept are
// the rows as saved, the damaged file is kept once as it was, and the mend's counts say
// what it kept and lost.
#include "tests/model_db/DamageSupport.h"
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/DamagedDatabase.h"

#include <functional>
#include <iostream>
#include <set>

namespace test_damaged_file {

using namespace velmoria;
using namespace velmoria::model::db;
using namespace velmoria::test;
namespace fs = std::filesystem;

namespace {

constexpr int GAMES = 1000;
constexpr int SCORES = 8;

// The child's database, made once for the program.
struct Original {
    std::string dir, file;
    std::vector<PageOf> pages;
    Original() {
        dir = makeTempDir();
        makeChildDatabase(dir + "/data", GAMES, SCORES);
        file = dir + "/data/velmoria.db";
        pages = pagesOf(file);
    }
    ~Original() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The middle leaf page of a table or index.
    int64_t middleLeaf(const std::string& name) const {
        std::vector<int64_t> leaves;
        for (const PageOf& p : pages)
            if (p.name == name && p.type == "leaf") leaves.push_back(p.page);
        return leaves.empty() ? 0 : leaves[leaves.size() / 2];
    }
};

const Original& original() {
    // Destroyed at the end of the program, with its folder.
    static const Original o;
    return o;
}

struct Case {
    std::string what;
    // Damages the bytes; returns the pages it touched.
    std::function<std::set<int64_t>(std::string& bytes)> damage;
    bool damaged = true;
    // Every lost id lies between keys the file still shows: the count is exact.
    bool exactLoss = false;
    // When set, the most rows of all tables the case may lose.
    int64_t lostAtMost = -1;
};

std::set<int64_t> pagesBetween(size_t from, size_t to) {
    std::set<int64_t> out;
    for (size_t at = from; at < to; at += 1) out.insert(static_cast<int64_t>(at / PAGE) + 1);
    return out;
}

Case pageCase(const std::string& what, int64_t page, bool exact = false) {
    return {what, [page](std::string& bytes) {
                garblePage(bytes, page, static_cast<unsigned>(page));
                return std::set<int64_t>{page};
            },
            true, exact};
}

std::vector<Case> cases() {
    const Original& o = original();
    std::vector<Case> out;
    out.push_back({"a sound file", [](std::string&) { return std::set<int64_t>{}; }, false, true});
    out.push_back(pageCase("a leaf page of the scores", o.middleLeaf("game_score"), true));
    out.push_back(pageCase("a leaf page of the games", o.middleLeaf("game"), true));
    out.push_back(pageCase("a leaf page of the scores' own index", o.middleLeaf("sqlite_autoindex_game_score_1"), true));
    // The first cell of a scores leaf reads as the id of its last: only that cell's row
    // is lost, not the rows after it.
    out.push_back({"a cell of a scores leaf reading as a later id",
                   [leaf = o.middleLeaf("game_score")](std::string& bytes) {
                       const size_t page = static_cast<size_t>(leaf - 1) * PAGE;
                       auto cell = [&](size_t i) {
                           return page + ((static_cast<uint8_t>(bytes[page + 8 + 2 * i]) << 8) |
                                          static_cast<uint8_t>(bytes[page + 9 + 2 * i]));
                       };
                       const size_t cells = (static_cast<uint8_t>(bytes[page + 3]) << 8) | static_cast<uint8_t>(bytes[page + 4]);
                       // After the one-byte payload size, the rowid's two bytes.
                       bytes[cell(0) + 1] = bytes[cell(cells - 1) + 1];
                       bytes[cell(0) + 2] = bytes[cell(cells - 1) + 2];
                       return std::set<int64_t>{leaf};
                   },
                   true, false, 1});
    out.push_back({"8 KiB of noise in the middle",
                   [](std::string& bytes) {
                       const size_t from = bytes.size() / 2 + 1000;
                       garble(bytes, from, from + 8192, 56);
                       return pagesBetween(from, from + 8192);
                   },
                   true, true});
    out.push_back({"cut in half",
                   [](std::string& bytes) {
                       const size_t half = bytes.size() / 2;
                       std::set<int64_t> gone = pagesBetween(half, bytes.size());
                       bytes.resize(half);
                       return gone;
                   }});
    out.push_back({"a zero-length file",
                   [](std::string& bytes) {
                       std::set<int64_t> all = pagesBetween(0, bytes.size());
                       bytes.clear();
                       return all;
                   },
                   false});
    out.push_back({"a text file", [](std::string& bytes) {
                       std::set<int64_t> all = pagesBetween(0, bytes.size());
                       bytes = "These are the notes of a parent, saved by mistake over the game's data.\n";
                       return all;
                   }});
    out.push_back(pageCase("the schema page", 1));
    // Every table's root, and of the indexes the one the mend reads (the others are only
    // made again).
    for (const std::string& row : sqliteRows(o.file, "SELECT name, rootpage FROM sqlite_master WHERE rootpage > 1 AND "
                                                     "(type = 'table' OR name = 'sqlite_autoindex_game_score_1') ORDER BY rootpage")) {
        const std::string name = row.substr(0, row.find('|'));
        out.push_back(pageCase("the root of " + name, std::atoll(row.c_str() + row.find('|') + 1)));
    }
    return out;
}

std::vector<std::string> keptCopies(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("velmoria.db.damaged-", 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

// A row's quoted values; the game's end is its fourth.
constexpr size_t END_TIME = 3;
std::vector<std::string> fields(const std::string& row) {
    std::vector<std::string> out(1);
    for (char ch : row) {
        if (ch == '|')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}
std::vector<std::string> without(const std::string& row, size_t column) {
    std::vector<std::string> f = fields(row);
    if (column < f.size()) f.erase(f.begin() + static_cast<std::ptrdiff_t>(column));
    return f;
}

class DamagedFile : public DbTest {};

}  // namespace

TEST_F(DamagedFile, AMendKeepsEveryRowOfTheUndamagedPagesAndSaysWhatItLost) {
    const Original& o = original();
    const auto before = [&](const char* table) { return tableRows(o.file, table); };
    std::map<std::string, std::map<int64_t, std::string>> saved;
    for (const char* table : {"user", "game", "game_score", "game_pause", "game_pauses", "screen", "user_difficulty_setting"})
        saved[table] = before(table);
    ASSERT_EQ(saved.at("game").size(), static_cast<size_t>(GAMES));
    ASSERT_EQ(saved.at("game_score").size(), static_cast<size_t>(GAMES * SCORES));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        if (VelmoriaStorage::isInitialized()) VelmoriaStorage::dispose();
        std::error_code ec;
        fs::remove_all(dir + "/data", ec);
        fs::create_directories(dir + "/data");
        std::string bytes = bytesOf(o.file);
        const std::set<int64_t> touched = c.damage(bytes);
        writeBytes(dbFile, bytes);

        (void)DamagedDatabase::takeNotice();
        const DamagedDatabase::Outcome outcome = DamagedDatabase::checkAndMend(dir + "/data");
        std::cout << "[ case ] " << c.what << ": " << (outcome.damaged ? DamagedDatabase::describe(outcome) : "sound")
                  << '\n';
        EXPECT_EQ(outcome.damaged, c.damaged);
        EXPECT_EQ(outcome.mended, c.damaged);
        EXPECT_EQ(DamagedDatabase::takeNotice(), c.damaged);
        EXPECT_FALSE(fs::exists(dbFile + ".mending"));
        if (c.damaged) {
            ASSERT_EQ(keptCopies(dir + "/data"), std::vector<std::string>{outcome.keptAs});
            EXPECT_TRUE(bytesOf(dir + "/data/" + outcome.keptAs) == bytes) << "the damaged file is kept as it was";
        } else {
            EXPECT_TRUE(keptCopies(dir + "/data").empty());
        }
        ASSERT_NO_THROW(open());
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");

        // What each table may lose: the rows the damaged pages held.
        std::map<std::string, int64_t> allowed;
        for (const PageOf& p : o.pages)
            if (touched.count(p.page) && p.type == "leaf") allowed[p.name] += p.cells;
        int64_t unfinished = 0;
        std::map<std::string, int64_t> lostOf;
        for (const auto& [table, rows] : saved) {
            SCOPED_TRACE(table);
            const auto kept = tableRows(dbFile, table);
            int64_t lost = 0, differing = 0;
            for (const auto& [rowid, row] : rows) {
                auto it = kept.find(rowid);
                if (it == kept.end()) {
                    ++lost;
                } else if (it->second != row) {
                    // A game kept unfinished differs by its end alone.
                    const bool onlyUnfinished = table == "game" && fields(it->second)[END_TIME] == "NULL" &&
                                                without(it->second, END_TIME) == without(row, END_TIME);
                    if (onlyUnfinished)
                        ++unfinished;
                    else
                        ++differing;
                }
            }
            int64_t invented = 0;
            for (const auto& [rowid, row] : kept) invented += rows.count(rowid) == 0;
            EXPECT_LE(lost, allowed[table]) << "lost beyond the damaged pages";
            // Rows on a damaged page that still read as rows are kept as they read.
            EXPECT_LE(differing + invented, allowed[table]);
            lostOf[table] = lost;
        }
        if (c.lostAtMost >= 0) {
            int64_t lostAll = 0;
            for (const auto& [table, lost] : lostOf) lostAll += lost;
            EXPECT_LE(lostAll, c.lostAtMost);
        }
        EXPECT_EQ(cli("SELECT count(*) FROM game g WHERE end_time IS NOT NULL AND (SELECT count(*) FROM game_score s "
                      "WHERE s.game_id = g.id) <> " +
                      std::to_string(SCORES) + ";"),
                  "0\n")
            << "a game finished without all its scores";
        EXPECT_EQ(cli("SELECT count(*) FROM game WHERE end_time IS NULL;"), std::to_string(unfinished) + "\n");

        // The counts of the log line are the file's.
        if (c.damaged) {
            const Salvage::Counts& n = outcome.counts;
            EXPECT_EQ(n.users, static_cast<int64_t>(tableRows(dbFile, "user").size()));
            EXPECT_EQ(n.games, static_cast<int64_t>(tableRows(dbFile, "game").size()));
            EXPECT_EQ(n.scores, static_cast<int64_t>(tableRows(dbFile, "game_score").size()));
            EXPECT_EQ(n.gamesUnfinished, unfinished);
            EXPECT_LE(n.gamesLost, lostOf["game"]);
            EXPECT_LE(n.scoresLost, lostOf["game_score"]);
            EXPECT_LE(n.usersLost, lostOf["user"]);
            if (c.exactLoss) {
                EXPECT_EQ(n.gamesLost, lostOf["game"]);
                EXPECT_EQ(n.scoresLost, lostOf["game_score"]);
            }
            // Fewer rows than saved (a row kept under another id is no loss).
            const int64_t fewer = static_cast<int64_t>(saved.at("user").size() + saved.at("game").size() +
                                                       saved.at("game_score").size()) -
                                  (n.users + n.games + n.scores);
            if (fewer > 0 && !n.nothingReadable)
                EXPECT_GT(n.gamesLost + n.scoresLost + n.usersLost, 0) << "a loss unsaid";
        }

        // The start writes on with ids above every id the file shows.
        const int64_t highestGame = std::max<int64_t>(
            sqliteCount(dbFile, "SELECT coalesce(max(id), 0) FROM game"),
            sqliteCount(dbFile, "SELECT coalesce(max(game_id), 0) FROM game_score"));
        auto fresh = UserDAO::createUser(ruv::String(u"Ota"), 8, &model::definitions::GenderDefinition::MALE,
                                         ruv::String(u"2"), ruv::String(u"sig"), ruv::String());
        ASSERT_NE(fresh, nullptr);
        auto game = GameDAO::createGame(fresh, model::definitions::GameDifficulty::EASY,
                                        model::definitions::GameDefinition::SAFE, 1, 0);
        ASSERT_NE(game, nullptr);
        EXPECT_GT(game->getId(), highestGame) << "no id is given twice";
        GameDAO::stopScoreWriter();
        VelmoriaStorage::dispose();
    }
}

}  // namespace test_damaged_file
