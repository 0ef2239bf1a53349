// A child deletes a profile while a synchronisation of it is under way, against the
// scripted loopback server with real delays: the periodic download answered after
// the deletion or before its confirmation, the download an upload sets off, a first
// upload answered after the deletion, and a server that gives another profile the
// deleted one's identifier. Each ends with the profile deleted here and there: no row
// left, no profile made or brought back, and a deletion request for every identifier
// the server holds for it.
#include "tests/model_sync/SyncTestSupport.h"

#include "app/menu/menu/user/UserProfiles.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/sync/PendingDeletions.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace velmoria::menu_test::test_user_deletion_sync_mt {
namespace {

using model::sync::PushDataToServer;
using model::sync::RestSynchronizationService;
using model::sync::SyncUser;
using ruv::String;

const std::string KNOWN = "0123abcd-0000-4000-8000-0000000de1e7";  // the server's id of the profile
const std::string FRESH = "0123abcd-0000-4000-8000-0000000f7e54";  // what a first upload is given

std::string downloadedUser(const std::string& uuid) {
    return R"({"name":"Ota","age":8,"gender":"MALE","avatar":"4","signature":"sig","uuid":")" + uuid +
           R"(","games":[{"gameDifficulty":2,"gameNumber":7,"randomSeed":42,"startTime":1000,"endTime":5000,)"
           R"("gameScoreMap":[{"key":"score_total","value":"3"}],"gamePauses":[]}],"screens":[],"difficultySettings":[]})";
}

class DeletionDuringSync : public test::SyncTest {
protected:
    // The child deletes the profile as the profile list does: wiped at once, the row
    // dropped once the server confirms (at once for a profile it never had).
    void deleteAsTheChildDoes(const ruv::Ref<model::User>& user) {
        ASSERT_TRUE(menu::wipeDeletedUser(*user));
        menu::deleteWipedUser(user, [this](bool) {
            std::lock_guard lk(lock_);
            deletionAnswered_ = true;
        });
    }
    bool deletionAnswered() {
        std::lock_guard lk(lock_);
        return deletionAnswered_;
    }
    // Everything sent has been answered and handled, and nothing waits on the timer.
    bool quiet() {
        std::lock_guard lk(timerLock);
        return timer.empty() && net->inner->client().pendingCount() == 0 &&
               model::sync::SyncWork::queuedCount() == 0;
    }
    // Pumps until quiet for a while (an answer may set off another work).
    void settle() {
        for (int stillFor = 0; stillFor < 40;) {
            ASSERT_TRUE(pump([&] { return quiet(); }, 30000)) << testing::PrintToString(requested());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            stillFor = quiet() ? stillFor + 1 : 0;
        }
    }
    void expectDeletedHereAndThere(const std::vector<std::string>& idsThere) {
        EXPECT_EQ(cli("SELECT count(*) FROM user;"), "0\n") << "no row, no profile made or brought back";
        EXPECT_EQ(cli("SELECT count(*) FROM game;"), "0\n");
        for (const std::string& id : idsThere) EXPECT_GE(count("/user/delete/" + id), 1u) << id;
        EXPECT_LE(count("/user/create_v321plus"), 1u) << "nothing uploaded again";
    }

    std::mutex lock_;
    bool deletionAnswered_ = false;
};

// The periodic download of a profile already on the server, answered late or early
// against the deletion's confirmation.
TEST_F(DeletionDuringSync, APeriodicDownloadNeverBringsTheProfileBack) {
    struct Case {
        const char* what;
        int downloadAnswersAfter, deletionAnswersAfter;
    } cases[] = {
        {"the download answered after the deletion was confirmed", 1500, 0},
        {"the download answered before the deletion is confirmed", 300, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->reset();
        server->setDefault("/security/get", test::Reply{200, "1700000000000", {}, 0});
        server->setDefault("/user/get/", test::Reply{200, downloadedUser(KNOWN), {}, c.downloadAnswersAfter});
        server->setDefault("/user/delete/", test::Reply{200, "", {}, c.deletionAnswersAfter});
        baseline = server->log().size();
        auto user = newUser(u"Eva", String::fromUtf8(KNOWN));
        storeGame(user, model::definitions::GameDefinition::SAFE, model::definitions::GameDifficulty::EASY, 1000, 2000,
                  model::definitions::GameResultDefinition::ONE_STAR);
        start(ruv::make<SyncUser>(String::fromUtf8(KNOWN)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        deleteAsTheChildDoes(user);
        ASSERT_TRUE(pump([&] { return deletionAnswered() && count("/user/get/") == 1; }, 30000));
        settle();
        expectDeletedHereAndThere({KNOWN});
        deletionAnswered_ = false;
    }
}

// A full upload of a profile the server has: its answer, the confirmation and then the
// download it sets off, the profile deleted while that download is under way.
TEST_F(DeletionDuringSync, TheDownloadAfterAnUploadNeverBringsTheProfileBack) {
    server->setDefault("/user/create_v321plus", test::Reply{201, "", {{"uuid", KNOWN}}, 0});
    server->setDefault("/user/confirm/", test::Reply{200, "", {}, 0});
    server->setDefault("/user/get/", test::Reply{200, downloadedUser(KNOWN), {}, 1500});
    server->setDefault("/user/delete/", test::Reply{200, "", {}, 0});
    auto user = newUser(u"Eva", String::fromUtf8(KNOWN));
    start(ruv::make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL));
    ASSERT_TRUE(pump([&] { return count("/user/get/") == 1; }, 30000));
    deleteAsTheChildDoes(user);
    ASSERT_TRUE(pump([&] { return deletionAnswered(); }, 30000));
    settle();
    expectDeletedHereAndThere({KNOWN});
}

// A profile the server never had is deleted while its first upload is under way: the
// row goes at once, and what the server made of the upload is deleted there too.
TEST_F(DeletionDuringSync, AFirstUploadAnsweredAfterTheDeletionIsDeletedThere) {
    server->setDefault("/user/create_v321plus", test::Reply{201, "", {{"uuid", FRESH}}, 1500});
    server->setDefault("/user/confirm/", test::Reply{200, "", {}, 0});
    server->setDefault("/user/get/", test::Reply{200, downloadedUser(FRESH), {}, 0});
    server->setDefault("/user/delete/", test::Reply{200, "", {}, 0});
    auto user = newUser(u"Eva");
    start(ruv::make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    deleteAsTheChildDoes(user);
    ASSERT_TRUE(pump([&] { return deletionAnswered() && count("/user/create_v321plus") == 1; }, 30000));
    settle();
    expectDeletedHereAndThere({FRESH});
    EXPECT_EQ(count("/user/confirm/"), 0u);
}

// The deleted profile's identifier, confirmed deleted, comes back in the answer to
// another profile's upload (a server fault): the other profile never takes it, and
// the late periodic download of the deleted one changes nothing.
TEST_F(DeletionDuringSync, ADeletedProfilesIdentifierIsNeverGivenToAnother) {
    server->setDefault("/user/get/" + KNOWN, test::Reply{200, downloadedUser(KNOWN), {}, 1500});
    server->setDefault("/user/delete/", test::Reply{200, "", {}, 0});
    auto deleted = newUser(u"Eva", String::fromUtf8(KNOWN));
    auto other = newUser(u"Adam");
    start(ruv::make<SyncUser>(String::fromUtf8(KNOWN)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    deleteAsTheChildDoes(deleted);
    ASSERT_TRUE(pump([&] { return deletionAnswered(); }, 30000));
    server->setDefault("/user/create_v321plus", test::Reply{201, "", {{"uuid", KNOWN}}, 0});
    auto outcomes = ruv::make<test::Outcomes>();
    start(ruv::make<PushDataToServer>(other, RestSynchronizationService::SynchronizationType::FULL), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1 && count("/user/get/") == 1; }, 30000));
    settle();
    EXPECT_EQ(outcomes->failures, 1);
    EXPECT_EQ(cli("SELECT name, uuid IS NULL, deleted FROM user;"), "Adam|1|0\n");
    EXPECT_EQ(cli("SELECT count(*) FROM game;"), "0\n") << "the deleted profile's games went nowhere";
    EXPECT_EQ(count("/user/confirm/"), 0u);
}

}  // namespace
}  // namespace velmoria::menu_test::test_user_deletion_sync_mt
