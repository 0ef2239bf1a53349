#pragma once
// Databases of a child made by the real data-access classes, damage done to their files
// as a disk or a cut copy does it, and SQLite's own view of a file (its rows, and which
// pages hold what, from its dbstat table) as the reference the mend is judged against.

#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"

#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <chrono>
#include <csignal>
#include <thread>
#include <string>
#include <vector>

namespace velmoria::test {

inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Rows of a query through the SQLite library, each row its columns joined by '|'.
inline std::vector<std::string> sqliteRows(const std::string& file, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string row;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
                }
                out.push_back(std::move(row));
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

inline int64_t sqliteCount(const std::string& file, const std::string& sql) {
    auto rows = sqliteRows(file, sql);
    return rows.empty() ? -1 : std::atoll(rows[0].c_str());
}

// Every row of a table as SQLite reads it, by rowid, each value quoted.
inline std::map<int64_t, std::string> tableRows(const std::string& file, const std::string& table) {
    std::map<int64_t, std::string> out;
    std::string columns;
    for (const std::string& c : sqliteRows(file, "SELECT name FROM pragma_table_info('" + table + "')"))
        columns += ", quote(\"" + c + "\")";
    for (const std::string& row : sqliteRows(file, "SELECT rowid" + columns + " FROM \"" + table + "\""))
        out[std::atoll(row.c_str())] = row.substr(row.find('|') + 1);
    return out;
}

struct PageOf {
    std::string name, type;  // type: "internal", "leaf", "overflow"
    int64_t page = 0, cells = 0;
};

// Which table or index holds each page, as SQLite's dbstat tells it.
inline std::vector<PageOf> pagesOf(const std::string& file) {
    std::vector<PageOf> out;
    for (const std::string& row : sqliteRows(file, "SELECT name, pagetype, pageno, ncell FROM dbstat ORDER BY pageno")) {
        PageOf p;
        size_t a = row.find('|'), b = row.find('|', a + 1), c = row.find('|', b + 1);
        p.name = row.substr(0, a);
        p.type = row.substr(a + 1, b - a - 1);
        p.page = std::atoll(row.c_str() + b + 1);
        p.cells = std::atoll(row.c_str() + c + 1);
        out.push_back(p);
    }
    return out;
}

inline int64_t rootOf(const std::string& file, const std::string& name) {
    return sqliteCount(file, "SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'");
}

// Waits for a child process, at most `limitSeconds` (then it is killed); its status.
inline int waitForChild(pid_t child, int limitSeconds = 120) {
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// A child process that runs `body` with the write end of a pipe and ends; the parent
// keeps the child and the read end (pid -1 when none could be made).
struct ChildWithPipe {
    pid_t pid = -1;
    int fd = -1;
};

template <class Body>
ChildWithPipe forkWithPipe(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        body(fds[1]);
        std::_Exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// What one short write of the child says, waited for up to the limit; empty when none.
inline std::string firstWordOf(int fd, int limitMillis) {
    char said[64] = {};
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, limitMillis) != 1 || ::read(fd, said, sizeof said - 1) <= 0) return {};
    return said;
}

constexpr int PAGE = 4096;

// Bytes [from, to) of the file overwritten with a seeded noise.
inline void garble(std::string& bytes, size_t from, size_t to, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = static_cast<char>(byte(random));
}

inline void garblePage(std::string& bytes, int64_t page, unsigned seed) {
    garble(bytes, static_cast<size_t>(page - 1) * PAGE, static_cast<size_t>(page) * PAGE, seed);
}

// A child's database as the game leaves it: one profile, `games` finished games of
// `scores` scores each (each score its own commit, as the score writer stores them), a
// pause in every tenth game, screen visits and a difficulty setting.
inline void makeChildDatabase(const std::string& dataFolder, int games, int scores) {
    using namespace model::db;
    using model::definitions::GameDefinition;
    using model::definitions::GameDifficulty;
    VelmoriaStorage::init(dataFolder, false);
    DatabaseManager::initializeDatabase();
    auto user = UserDAO::createUser(ruv::String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                    ruv::String(u"3"), ruv::String(u"signature of Eva"), ruv::String());
    const int64_t start = 1700000000000;
    for (int n = 0; n < games; ++n) {
        auto game = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::SAFE, n, 0);
        GameDAO::startGame(*game, start + n * 60000);
        if (n % 10 == 0) {
            GamePauseDAO::insertGamePause(game->getId(), start + n * 60000 + 1000);
            GamePauseDAO::updateGamePauseEnd(game->getId(), start + n * 60000 + 2000);
        }
        for (int k = 0; k < scores; ++k)
            GameScoreDAO::upsertGameScore(game->getId(), ruv::String::fromUtf8("score_" + std::to_string(k)),
                                          ruv::String::fromUtf8(std::to_string(n * 10 + k)));
        GameDAO::endGame(*game, start + n * 60000 + 30000);
        if (n % 50 == 0) ScreenDAO::setScreenVisitTime(*user->getId(), ruv::String(u"Office"), start + n * 60000);
    }
    UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), GameDefinition::SAFE.number(), 2);
    GameDAO::stopScoreWriter();
    VelmoriaStorage::dispose();
}

}  // namespace velmoria::test
