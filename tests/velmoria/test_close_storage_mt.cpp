// Closing the storage while other threads still use it, as a bus dispatcher, a
// synchronisation callback or a screen's data task may at a quit: the close waits for
// the statement in progress, every later use fails with an error instead of reaching a
// freed connection, and the file stays whole (read back with SQLite itself). A bus
// handler still busy and a synchronisation answer still on its way are waited for, so
// what they write is stored.

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/velmoria/ProductServices.h"
#include "engine/backend_ios/ios/IOSNet.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"
#include "tests/support/LocalHttpServer.h"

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
namespace reflect = ruv::utils::reflect;
using ruv::Ref;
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

// A fresh storage in a folder of its own, with one child.
struct OpenStorage {
    OpenStorage() {
        char tmpl[] = "/tmp/velmoria-close-late-XXXXXX";
        folder = mkdtemp(tmpl);
        db::VelmoriaStorage::init(folder, false);
        db::DatabaseManager::initializeDatabase();
        db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
    }
    ~OpenStorage() {
        if (db::VelmoriaStorage::isInitialized()) db::VelmoriaStorage::dispose();
        fs::remove_all(folder);
    }
    // Whether a child of that name was stored, read after the storage opened again.
    bool storedAfterReopen(const String& name) {
        db::VelmoriaStorage::init(folder, false);
        bool found = false;
        for (int64_t id = 1; id <= 3 && !found; ++id)
            if (auto user = db::UserDAO::selectUser(id)) found = user->getName() == name;
        return found;
    }
    std::string folder;
};

struct SlowWriteEvent : ruv::Object {};

// Stores a child a while after its event reached it, as a handler busy with the
// database at the quit does; on the dispatcher or on a handler thread.
template <shell::bus::Invoke Delivery>
struct SlowWriter : ruv::Object {
    static void define(const char16_t* name) {
        reflect::define<SlowWriter>(name).method(u"onSlowWrite", &SlowWriter::onSlowWrite, reflect::Modifier::Public,
                                                 {shell::bus::handler()->withDelivery(Delivery)});
    }
    std::atomic<bool> started{false}, failed{false};
    void onSlowWrite(Ref<SlowWriteEvent>) {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        try {
            db::UserDAO::createUser(String(u"Late"), 8, nullptr, String(u"2"), String(u"L"));
        } catch (...) {
            failed = true;
        }
    }
};

template <class Writer>
void expectStoredAtTheClose() {
    OpenStorage storage;
    auto writer = ruv::make<Writer>();
    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.subscribe(writer);
    bus.publishAsync(ruv::make<SlowWriteEvent>());
    for (int i = 0; i < 2000 && !writer->started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(writer->started);

    ProductServices::closeStorage(1000);
    bus.unsubscribe(writer);
    EXPECT_FALSE(writer->failed) << "the handler met a closed storage";
    EXPECT_TRUE(storage.storedAfterReopen(String(u"Late")));
}

TEST(CloseStorage, ABusHandlerStillBusyAtTheCloseStoresWhatItWrites) {
    using Invoke = shell::bus::Invoke;
    reflect::define<SlowWriteEvent>(u"test.close.SlowWriteEvent");
    SlowWriter<Invoke::Synchronously>::define(u"test.close.SlowWriterOnTheDispatcher");
    SlowWriter<Invoke::Asynchronously>::define(u"test.close.SlowWriterOnAHandlerThread");
    {
        SCOPED_TRACE("on the dispatcher");
        expectStoredAtTheClose<SlowWriter<Invoke::Synchronously>>();
    }
    {
        SCOPED_TRACE("on a handler thread");
        expectStoredAtTheClose<SlowWriter<Invoke::Asynchronously>>();
    }
}

// Stores a child when the answer has come.
struct StoringListener : ruv::backend::Net::HttpResponseListener {
    std::atomic<bool> stored{false}, failedWrite{false};
    void handleHttpResponse(ruv::backend::Net::HttpResponse& response) override {
        response.getResultAsString();
        try {
            stored = static_cast<bool>(db::UserDAO::createUser(String(u"Answer"), 8, nullptr, String(u"3"), String(u"A")));
        } catch (...) {
            failedWrite = true;
        }
    }
    void failed(std::exception_ptr) override {}
    void cancelled() override {}
};

TEST(CloseStorage, ASynchronisationAnswerOnItsWayAtTheCloseIsHandledFirst) {
    OpenStorage storage;
    ruv::test::LocalHttpServer server;
    model::sync::RestSynchronizationService::setNet(ruv::make<ruv::backend::IOSNet>(nullptr));
    auto listener = ruv::make<StoringListener>();
    {
        // "/slow" answers in ten chunks over 1.5 s.
        model::sync::RestSynchronizationService request(String(server.base() + "/slow"), String(u"GET"), listener,
                                                        String(u"/slow"));
        request.send();
    }
    for (int i = 0; i < 2000 && server.requests() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GE(server.requests(), 1);

    ProductServices::closeStorage(1000);
    EXPECT_TRUE(listener->stored) << "the answer was handled after the storage had closed";
    EXPECT_FALSE(listener->failedWrite);
    EXPECT_TRUE(storage.storedAfterReopen(String(u"Answer")));
    model::sync::RestSynchronizationService::setNet(nullptr);
}

}  // namespace
}  // namespace velmoria::app::test_close_storage_mt
