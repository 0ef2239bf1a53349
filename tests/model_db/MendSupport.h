#pragma once
// A child's database with noise over a leaf page of its scores, what a mend that runs
// through makes of it, and a fixture that starts from the damaged file and checks the
// end every interrupted mend must reach.

#include "tests/model_db/DamageSupport.h"
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/DamagedDatabase.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace velmoria::test {

namespace fs = std::filesystem;
using model::db::DamagedDatabase;

constexpr const char* MENDED_TABLES[] = {"user", "game", "game_score", "game_pause", "game_pauses", "screen",
                                  "user_difficulty_setting", "sqlite_sequence"};

inline std::map<std::string, std::map<int64_t, std::string>> contentOf(const std::string& file) {
    std::map<std::string, std::map<int64_t, std::string>> out;
    for (const char* t : MENDED_TABLES) out[t] = tableRows(file, t);
    return out;
}

// The child's data: read and written by the user alone.
inline bool ownerOnly(const std::string& file) {
    const auto others = fs::perms::group_all | fs::perms::others_all;
    return (fs::status(file).permissions() & others) == fs::perms::none;
}

inline std::vector<std::string> leftOver(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "velmoria.db") out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every file of the folder with its bytes.
inline std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = bytesOf(e.path().string());
    return out;
}

// Waits, a millisecond at a time, until `done` or the limit; true when done.
template <class Done>
bool waitUntil(Done done, int64_t limitMillis) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMillis);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A hook on the check for a scope: none again at its end, also after a failed ASSERT.
struct CheckHook {
    explicit CheckHook(std::function<void(const std::atomic<bool>&)> hook) { DamagedDatabase::setCheckHook(std::move(hook)); }
    ~CheckHook() { DamagedDatabase::setCheckHook(nullptr); }
    CheckHook(const CheckHook&) = delete;
    CheckHook& operator=(const CheckHook&) = delete;
};

// A child's database with noise over a leaf page of its scores, and what a mend that
// runs through makes of it.
struct Damaged {
    std::string dir, bytes;
    std::map<std::string, std::map<int64_t, std::string>> mended;
    Damaged() {
        dir = makeTempDir();
        makeChildDatabase(dir + "/data", 1000, 8);
        const std::string file = dir + "/data/velmoria.db";
        std::vector<int64_t> leaves;
        for (const PageOf& p : pagesOf(file))
            if (p.name == "game_score" && p.type == "leaf") leaves.push_back(p.page);
        bytes = bytesOf(file);
        garblePage(bytes, leaves[leaves.size() / 3], 7);
        writeBytes(file, bytes);
        const auto outcome = DamagedDatabase::checkAndMend(dir + "/data");
        if (outcome.mended) mended = contentOf(file);
    }
    ~Damaged() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

inline const Damaged& damaged() {
    // Destroyed at the end of the program, with its folder.
    static const Damaged d;
    return d;
}

class MendSteps : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        folder = dir + "/data";
        fs::create_directories(folder);
        writeBytes(dbFile, damaged().bytes);
        ASSERT_FALSE(damaged().mended.empty());
    }
    // A mend begun and stopped soon after, as a quit leaves it: the damaged file kept
    // aside, the mending file made (the stop waits for both), the rows not all carried.
    void beginAndStop() {
        auto mend = DamagedDatabase::Mend::prepare(folder);
        ASSERT_NE(mend, nullptr);
        mend->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(mend->stop(5000));
        ASSERT_TRUE(mend->outcome().stopped);
        ASSERT_FALSE(fs::exists(dbFile));
        ASSERT_TRUE(fs::exists(dbFile + ".mending"));
    }
    // What a start's check looks at first: the damaged file, or what a stopped mend left
    // (the kept copy and the mending file).
    void startFrom(bool earlierMend) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        writeBytes(dbFile, damaged().bytes);
        if (earlierMend) beginAndStop();
    }
    // The end every path must reach.
    void expectMendedAsThroughOnce() {
        EXPECT_EQ(DamagedDatabase::Mend::prepare(folder), nullptr) << "nothing left to mend";
        const auto files = leftOver(folder);
        ASSERT_EQ(files.size(), 1u) << "one kept copy, no mending file";
        EXPECT_EQ(files[0].rfind("velmoria.db.damaged-", 0), 0u);
        EXPECT_TRUE(bytesOf(folder + "/" + files[0]) == damaged().bytes) << "kept as it was";
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        EXPECT_TRUE(contentOf(dbFile) == damaged().mended) << "rows differ from a mend that ran through";
        for (const std::string& f : {dbFile, folder + "/" + files[0]}) EXPECT_TRUE(ownerOnly(f)) << f;
    }
    std::string folder;
};


}  // namespace velmoria::test
