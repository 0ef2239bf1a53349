// Closing the storage while other threads still use it, as a bus dispatcher, a
// synchronisation callback or a screen's data task may at a quit: the close waits for
// the statement in progress, every later use fails with an error instead of reaching a
// freed connection, and the file stays whole (read back with SQLite itself).

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/velmoria/ProductServices.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::app::test_close_storage_mt {
namespace {

namespace db = model::db;
namespace fs = std::filesystem;
using ruv::String;

// What a DAO-style thread saw: calls that worked, and calls that failed cleanly.
struct UserThread {
    std::atomic<int> worked{0}, failed{0};
    std::thread thread;
};

std::string integrityOf(const std::string& path) {
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return result;
}

TEST(CloseStorage, ThreadsStillUsingTheStorageAtTheCloseGetAnErrorNeverAFreedConnection) {
    char tmpl[] = "/tmp/velmoria-close-storage-XXXXXX";
    const std::string folder = mkdtemp(tmpl);
    db::VelmoriaStorage::init(folder, false);
    ASSERT_TRUE(db::VelmoriaStorage::isInitialized());
    db::DatabaseManager::initializeDatabase();
    ASSERT_TRUE(db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E")));

    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<UserThread>> users;
    for (int i = 0; i < 4; ++i) {
        auto user = std::make_unique<UserThread>();
        UserThread* u = user.get();
        const bool writes = i % 2 == 0;
        user->thread = std::thread([u, writes, &stop] {
            while (!stop.load()) {
                try {
                    // A reader asks for the instance once and keeps using it, as a DAO
                    // in the middle of its work does.
                    db::VelmoriaStorage& storage = db::VelmoriaStorage::getInstance();
                    for (int round = 0; round < 20 && !stop.load(); ++round) {
                        if (writes)
                            db::UserDAO::createUser(String(u"Ota"), 8, nullptr, String(u"2"), String(u"O"));
                        auto st = storage.prepare("SELECT COUNT(*) FROM user");
                        st.step();
                        ++u->worked;
                    }
                } catch (const ruv::Throwable&) {
                    ++u->failed;
                } catch (const std::exception&) {
                    ++u->failed;
                }
            }
        });
        users.push_back(std::move(user));
    }
    const auto busy = [&] {
        for (auto& u : users)
            if (u->worked.load() < 5) return false;
        return true;
    };
    for (int i = 0; i < 1000 && !busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(busy()) << "every thread uses the storage before the close";

    ProductServices::closeStorage(1000);
    EXPECT_FALSE(db::VelmoriaStorage::isInitialized());
    // The threads go on a while after the close, each failing cleanly.
    std::vector<int> failedAtClose;
    for (auto& u : users) failedAtClose.push_back(u->failed.load());
    const auto allFailedSince = [&] {
        for (size_t i = 0; i < users.size(); ++i)
            if (users[i]->failed.load() < failedAtClose[i] + 3) return false;
        return true;
    };
    for (int i = 0; i < 1000 && !allFailedSince(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(allFailedSince()) << "a use after the close is an error for its caller";
    stop = true;
    for (auto& u : users) u->thread.join();

    EXPECT_EQ(integrityOf(folder + "/" + db::VelmoriaStorage::DATABASE_NAME), "ok");
    // The storage opens again on the same file, with what was written before the close.
    db::VelmoriaStorage::init(folder, false);
    ASSERT_TRUE(db::VelmoriaStorage::isInitialized());
    EXPECT_TRUE(db::UserDAO::selectUser(1));
    db::VelmoriaStorage::dispose();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace velmoria::app::test_close_storage_mt
