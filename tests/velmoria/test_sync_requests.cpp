// The application's synchronisation requests: which works each event starts, and log
// lines that name a profile by the first 8 digits of its identifier only. The locale
// reset after a failed pack: the no-package dialog, or the language question with the
// packs found, both on the main thread.

#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/Velmoria.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

namespace velmoria::app::test_sync_requests {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
namespace ev = shell::bus::event;

// These tests call the application's event handlers directly and compare what they did with exact
// expected lists. Collaborators are swapped through the services of a Velmoria object: the first
// test plugs in a recorder that turns each call into a string, the second plugs in lambdas that
// count calls and capture rows. A recording application stands behind the global Ruv::app,
// collecting log lines and holding posted work until a test runs it. Each test therefore installs
// that application first and clears the global pointer at its end.
struct RecordingWorks : Velmoria::SyncWorks {
    std::vector<std::string> works;
    void pushData(const Ref<model::User>& u, const ev::SynchronizationType& t) override {
        works.push_back("push:" + u->getName().toUtf8() + ":" + t.name().toUtf8());
    }
    void updateAvatar(const Ref<model::User>& u) override { works.push_back("avatar:" + u->getName().toUtf8()); }
    void deleteUser(const Ref<model::User>& u) override { works.push_back("delete:" + u->getName().toUtf8()); }
    void syncUser(const String& uuid) override { works.push_back("sync:" + uuid.toUtf8()); }
    // Knows a single id, so an incremental request for 5 finds the stored profile while one for 6
    // gets null and must start no work.
    Ref<model::User> selectUser(int64_t id) override { return id == 5 ? stored : nullptr; }
    void resendPendingDeletions() override { works.push_back("resend deletions"); }
    Ref<model::User> stored;
};

// Every profile built here shares the id 5, so tests tell them apart by name. A null uuid skips
// setUuid and leaves the profile as constructed.
Ref<model::User> user(const char16_t* name, const char16_t* uuid) {
    auto u = make<model::User>(5, String(name), 9, nullptr, String(u"1"), String(), false, false, false);
    if (uuid) u->setUuid(String(uuid));
    return u;
}

TEST(SyncRequests, WorksAndLogLines) {
    auto app = make<test::RecordingApplication>();
    ruv::backend::Ruv::app = app.get();
    // The settings services are shared between tests, so assigning a fresh value keeps one test's
    // hooks from reaching the next.
    shell::VelmoriaSettings::services() = {};
    auto velmoria = make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"), Velmoria::SQLConnectionType{},
                                   make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                   make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                   String());
    auto works = make<RecordingWorks>();
    // Must be in place before the incremental request for 5, whose handler gets its profile
    // through selectUser.
    works->stored = user(u"Ema", nullptr);
    velmoria->services().sync = works;
    const char16_t* id = u"3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44";

    auto both = make<ev::UserList>();
    both->add(user(u"Ada", id));
    both->add(user(u"Bob", nullptr));
    velmoria->handleStartFullSynchronizationEvent(make<ev::StartFullSynchronizationEvent>(both));
    velmoria->handleStartIncrementalSynchronizationEvent(make<ev::StartIncrementalSynchronizationEvent>(5));
    velmoria->handleStartIncrementalSynchronizationEvent(make<ev::StartIncrementalSynchronizationEvent>(6));
    velmoria->handleDeleteUserSynchronizationEvent(make<ev::DeleteUserSynchronizationEvent>(user(u"Cyd", id)));
    velmoria->handleDeleteUserSynchronizationEvent(make<ev::DeleteUserSynchronizationEvent>(user(u"Dan", nullptr)));
    velmoria->handleDownloadUserSynchronizationEvent(make<ev::DownloadUserSynchronizationEvent>(user(u"Eva", id)));
    velmoria->handleDownloadUserSynchronizationEvent(make<ev::DownloadUserSynchronizationEvent>(user(u"Fay", u"")));
    // The whole list is compared, so order and absences count too. Ada has a uuid and gets a push
    // and an avatar update; Bob has none and gets only the push. Deletions are resent once, after
    // both profiles. The request for id 6 and the deletion of Dan, who has no uuid, add no entry.
    EXPECT_EQ(works->works, (std::vector<std::string>{"push:Ada:FULL", "avatar:Ada", "push:Bob:FULL", "resend deletions",
                                                      "push:Ema:INCREMENT",
                                                      "delete:Cyd", "sync:3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44"}));
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: Full sync request"));
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: Sync request for userId: 5"));
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: Delete user request for uuid: 3f6c2a1e"));
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: Download user request for uuid: 3f6c2a1e"));
    EXPECT_TRUE(app->hasLine("[error] Velmoria: Calling download user without uuid"));
    // No line carries the whole identifier or a name.
    for (const std::string& line : app->lines()) {
        // This group directly follows the first eight digits, so it would appear in a line that
        // printed the full identifier but not in one that stops at 3f6c2a1e.
        EXPECT_EQ(line.find("9b7d"), std::string::npos) << line;
        EXPECT_EQ(line.find("Ada"), std::string::npos) << line;
    }
    shell::VelmoriaSettings::dispose();
    // The global is a raw pointer to an object owned by this test's local reference, so it is
    // cleared before that reference goes away. The EXPECT checks above don't return on failure, so
    // this cleanup is still reached.
    ruv::backend::Ruv::app = nullptr;
}

TEST(LocaleReset, NoPackageDialogOrLanguageQuestionOnTheMainThread) {
    using LD = shell::VelmoriaSettings::LocaleDefinition;
    auto app = make<test::RecordingApplication>();
    ruv::backend::Ruv::app = app.get();
    shell::VelmoriaSettings::services() = {};
    auto velmoria = make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"), Velmoria::SQLConnectionType{},
                                   make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                   make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                   String());
    // The lambdas below capture these locals by reference, so they may only be called while this
    // test body is running.
    std::vector<const LD*> packages, asked;
    int noPackage = 0, found = 0;
    auto& s = velmoria->services();
    // Reads the list at call time, so changing packages later alters the next reset without
    // replacing the hook.
    s.availablePackages = [&] { return packages; };
    s.showNoValidPackageDialog = [&] { ++noPackage; };
    s.packagesFound = [&] { ++found; };
    // Keeps the offered rows and ignores the choice callback, so no language is ever picked here.
    s.showLanguageDialog = [&](const std::vector<const LD*>& rows, std::function<void(const LD&)>) { asked = rows; };

    velmoria->handleApplicationLocaleResetEvent(make<Velmoria::ApplicationLocaleResetEvent>());
    EXPECT_EQ(noPackage, 0);  // not on the delivering thread
    app->runPosted();
    EXPECT_EQ(noPackage, 1);
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: : nothing found"));

    // One pack is now available, so the same event takes the other branch and asks for the
    // language.
    packages = {&LD::sk_SK};
    velmoria->handleApplicationLocaleResetEvent(make<Velmoria::ApplicationLocaleResetEvent>());
    app->runPosted();
    EXPECT_EQ(found, 1);
    // Compares pointers, so the dialog must receive the very definitions that availablePackages
    // returned, in the same order.
    EXPECT_EQ(asked, packages);
    EXPECT_TRUE(app->hasLine("[debug] Velmoria: : some lang. packs were found"));
    shell::VelmoriaSettings::dispose();
    ruv::backend::Ruv::app = nullptr;
}

}  // namespace
}  // namespace velmoria::app::test_sync_requests
