// Synchronisation against a scripted loopback server: the chains, one security request
// for many works, retries on the fake timer, refusals, and what reaches the reports.
#include "tests/model_sync/SyncTestSupport.h"

#include "app/model/sync/PendingDeletions.h"
#include "app/model/sync/UserRestPath.h"

namespace test_sync_mt {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::sync;
using namespace velmoria::model::definitions;
using velmoria::test::Outcomes;
using velmoria::test::Reply;
using velmoria::test::SyncServer;

namespace {

const char* UUID = "0123abcd-0000-4000-8000-00000000c0de";

// Builds the body of a user answer. The name, avatar and identifier are pasted in unescaped, so
// they must hold no quote or backslash. Of the two games, number 7 is meant to be imported with
// its score and pause, while number 99 is there to be left out.
std::string downloadedUser(const std::string& uuid, const std::string& avatar = "4", const std::string& name = "Ota") {
    return R"({"name":")" + name + R"(","age":8,"gender":"MALE","avatar":")" + avatar + R"(","signature":"sig","uuid":")" + uuid +
           R"(","games":[{"gameDifficulty":2,"gameNumber":7,"randomSeed":42,"startTime":1000,"endTime":5000,)"
           R"("gameScoreMap":[{"key":"score_total","value":"3"}],"gamePauses":[{"id":1,"startTime":1500,"endTime":1600}]},)"
           R"({"gameDifficulty":2,"gameNumber":99,"startTime":1000,"endTime":5000}],)"
           R"("screens":[{"screenName":"Office","time":3000}],"difficultySettings":[{"gameNumber":7,"gameDifficulty":3}]})";
}

// Asks Python's parser, independent of the code under test, whether a body is JSON. The body
// travels in a file and not on the command line, so its quotes never reach the shell. The process
// id in the name keeps test programs that run side by side apart. A missing python3 also gives
// false.
bool jsonParses(const std::string& body) {
    std::string file = "/dev/shm/velmoria-body-" + std::to_string(::getpid()) + ".json";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(body.c_str(), f);
        std::fclose(f);
    }
    int rc = std::system(("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + file + " 2>/dev/null").c_str());
    std::remove(file.c_str());
    return rc == 0;
}

}  // namespace

class Sync : public velmoria::test::SyncTest {};

TEST_F(Sync, AFullUploadRunsTheWholeChain) {
    auto user = newUser(u"Eva");
    user->setAvatar(u"999");
    UserDAO::updateUser(*user);
    CustomAvatarDAO::insertNewCustomAvatar(*user->getId(), {0x89, 0x50, 0x4e, 0x47});
    storeGame(user, GameDefinition::SAFE, GameDifficulty::EASY, 1000, 2000, GameResultDefinition::ONE_STAR);
    // This game is created but not finished, so the upload must leave its sync_at null while the
    // finished one above is marked.
    auto running = GameDAO::createGame(user, GameDifficulty::EASY, GameDefinition::RUNES, 1, 0);
    ScreenDAO::setScreenVisitTime(*user->getId(), u"cz.pelnor.velmoria.Office", 500);

    // Scripted replies are used up in order before the default answers, and a path is matched by
    // its beginning, so "/user/confirm/" serves whatever identifier follows.
    server->script("/user/create_v321plus", {Reply{201, "", {{"uuid", UUID}}, 0}});
    server->setDefault("/user/confirm/", Reply{200, "", {}, 0});
    server->setDefault("/user/get/", Reply{200, downloadedUser(UUID, "999"), {}, 0});
    server->setDefault("/user/avatar_actual/", Reply{200, "false", {}, 0});
    server->setDefault("/user/upload_avatar/", Reply{200, "123", {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL), outcomes);
    // The photo upload is the last step of the chain. Waiting for the request alone would be too
    // early, because the answer's 123 is written to the row after the server has seen the request.
    ASSERT_TRUE(pump([&] { return count("/user/upload_avatar/") == 1 && cli("SELECT sync_at FROM custom_avatars;") == "123\n"; }))
        << testing::PrintToString(requested());

    std::string u(UUID);
    // The local photo was never synchronised: it is uploaded without asking.
    std::vector<std::string> expected = {"/security/get", "/user/create_v321plus", "/user/confirm/" + u, "/user/get/" + u,
                                         "/user/upload_avatar/" + u};
    // The whole list is compared, so an extra request, a repeated one or a changed order fails
    // too.
    EXPECT_EQ(requested(), expected);
    EXPECT_EQ(server->badSignatures(), 0);
    for (const auto& s : seen()) {
        EXPECT_EQ(s.contentType, "application/json");
        // Requests without a body are passed over, since an empty text is not JSON and the parser
        // would refuse it.
        if (!s.body.empty()) {
            EXPECT_TRUE(jsonParses(s.body)) << s.body;
        }
    }
    EXPECT_EQ(cli("SELECT uuid FROM user WHERE id = 1;"), u + "\n");
    // Three rows are expected: game 1 is the finished local one, the running game lies between,
    // and game 3 came with the download. A fourth row would mean that the game numbered 99 was
    // imported.
    EXPECT_EQ(cli("SELECT id, sync_at IS NOT NULL FROM game WHERE user_id = 1 ORDER BY id;"),
              "1|1\n" + std::to_string(running->getId()) + "|0\n3|1\n")
        << "the unfinished game stays to be sent; the server's game arrives synchronised";
    EXPECT_EQ(cli("SELECT count(*) FROM screen WHERE sync_at IS NULL;"), "0\n");
    EXPECT_EQ(rankRefreshes.load(), 1);
    EXPECT_EQ(outcomes->successes, 1);
    // The loop keeps the verdict of the last matching event, so a later announcement with another
    // identifier or user would turn the result back to false.
    bool announced = false;
    for (auto& e : events)
        if (auto* ev = dynamic_cast<PushDataToServer::UserUuidUpdatedEvent*>(e.get()))
            announced = ev->getUserUuid() == String(UUID) && ev->getUserId() == 1;
    EXPECT_TRUE(announced);
}

// The profile already has its identifier and the type is INCREMENT, so the chain ends with the
// create request: no confirmation, no download.
TEST_F(Sync, AnIncrementalUploadOfAKnownProfileOnlyMarks) {
    auto user = newUser(u"Eva", String(UUID));
    storeGame(user, GameDefinition::SAFE, GameDifficulty::EASY, 1000, 2000, GameResultDefinition::ONE_STAR);
    server->script("/user/create_v321plus", {Reply{201, "", {{"uuid", UUID}}, 0}});
    auto outcomes = make<Outcomes>();
    start(make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::INCREMENT), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(requested(), (std::vector<std::string>{"/security/get", "/user/create_v321plus"}));
    // The mark has its own wait, since the success may be heard before the database shows it.
    ASSERT_TRUE(pump([&] { return cli("SELECT sync_at IS NOT NULL FROM game;") == "1\n"; }));
}

// The upload reads the games as it leaves: made, it holds none (a sync that cannot
// leave would keep every game never sent); a game that ends before it leaves goes too.
TEST_F(Sync, AnUploadTakesTheGamesUnsentWhenItLeaves) {
    auto user = newUser(u"Eva", String(UUID));
    storeGame(user, GameDefinition::SAFE, GameDifficulty::EASY, 1000, 2000, GameResultDefinition::ONE_STAR);
    server->script("/user/create_v321plus", {Reply{201, "", {{"uuid", UUID}}, 0}});
    auto work = make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::INCREMENT);
    // Either no list or an empty one will do; what matters is that making the work has not yet
    // attached the stored game to the user.
    EXPECT_TRUE(!user->getGames() || user->getGames()->size == 0);
    // Stored after the work was made and before it starts. If the games were read at construction,
    // this one would be missing from the body and stay unsent.
    storeGame(user, GameDefinition::RUNES, GameDifficulty::HARD, 3000, 4000, GameResultDefinition::TWO_STAR);
    auto outcomes = make<Outcomes>();
    start(work, outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->successes, 1);
    ASSERT_TRUE(pump([&] { return cli("SELECT count(*) FROM game WHERE sync_at IS NULL;") == "0\n"; }))
        << cli("SELECT id, sync_at FROM game;");
    // Stops the test before seen()[1] is read. Entry 0 is the security request and entry 1 the
    // upload.
    ASSERT_EQ(seen().size(), 2u);
    EXPECT_NE(seen()[1].body.find("\"gameNumber\":" + std::to_string(GameDefinition::RUNES.number())), std::string::npos)
        << seen()[1].body;
}

// A 201 alone is no success: the identifier in the header must be canonical as well, because it is
// stored and becomes part of later paths.
TEST_F(Sync, AnUploadAnswerWithoutAUsableUuidIsAFailure) {
    auto user = newUser(u"Eva");
    server->setDefault("/user/create_v321plus", Reply{201, "", {{"uuid", "../../../etc/passwd"}}, 0});
    auto outcomes = make<Outcomes>();
    start(make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->failures, 1);
    EXPECT_EQ(outcomes->successes, 0);
    // One request and three retries, all given the same answer by the default.
    EXPECT_EQ(count("/user/create_v321plus"), 4u);
    EXPECT_EQ(cli("SELECT uuid IS NULL FROM user;"), "1\n");
    for (auto& p : requested()) EXPECT_EQ(p.find("etc"), std::string::npos);

    auto refused = make<Outcomes>();
    // The failure is checked straight after the start, without pumping: the identifier is refused
    // before anything is queued or sent.
    start(make<DownloadUser>(String(u"0123ABCD-0000-4000-8000-00000000C0DE/../x")), refused);
    EXPECT_EQ(refused->failures, 1) << "a malformed identifier never becomes a path";
}

// Three downloads in turn: a good one, one answered 404, and one whose body is a bare null. Each
// setDefault replaces the one before, so the order of the blocks matters.
TEST_F(Sync, DownloadsImportCheckedRecordsAndAnUnknownIdentifierIs404) {
    server->setDefault("/user/get/", Reply{200, downloadedUser(UUID), {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    ASSERT_EQ(outcomes->successes, 1);
    ASSERT_TRUE(outcomes->lastUser);
    // The database starts empty, so the imported profile gets the first id.
    EXPECT_EQ(outcomes->lastUser->getId(), 1);
    EXPECT_EQ(cli("SELECT game_number FROM game;"), "7\n") << "the game numbered 99 is left out";
    EXPECT_EQ(cli("SELECT difficulty_number FROM user_difficulty_setting;"), "3\n");
    EXPECT_EQ(cli("SELECT start_time, end_time FROM game_pause;"), "1500|1600\n");

    server->setDefault("/user/get/", Reply{404, "", {}, 0});
    auto missing = make<Outcomes>();
    start(make<DownloadUser>(String(u"0123abcd-0000-4000-8000-00000000dead")), missing);
    ASSERT_TRUE(pump([&] { return missing->total() == 1; }));
    EXPECT_EQ(missing->statuses, std::vector<int32_t>{404});

    // The body null is valid JSON under a 200 status, so neither the status nor the parser stops
    // it. The work itself has to see that no user came.
    server->setDefault("/user/get/", Reply{200, "null", {}, 0});
    auto nothing = make<Outcomes>();
    start(make<SyncUser>(String(UUID)), nothing);
    ASSERT_TRUE(pump([&] { return nothing->total() == 1; }));
    EXPECT_EQ(nothing->failures, 1) << "a null download is no success";
}

// A downloaded name is stored as the form would take it: cut to its length in code
// points, never inside a pair, however long the server's is.
TEST_F(Sync, ADownloadedNameIsCutToTheFormsLength) {
    const std::string emoji = "\xF0\x9F\x90\xB1";  // one code point, a pair in UTF-16
    // In the last case 14 letters and two emoji make 16 code points but 18 UTF-16 units. Cut to 15
    // code points, one whole emoji stays, which is 16 units; a cut at 15 units would leave half a
    // pair.
    struct Case {
        const char* what;
        std::string name, stored;
    } cases[] = {
        {"as long as the form takes", "Fifteen letters", "Fifteen letters"},
        {"one longer", "Sixteen letters!", "Sixteen letters"},
        {"a hundred thousand letters", std::string(100000, 'a'), std::string(15, 'a')},
        {"a pair at the cut", std::string(14, 'b') + emoji + emoji, std::string(14, 'b') + emoji},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs from 10, so it adds two digits each time and the last group keeps its
        // twelve. A new identifier per case gives each name its own row to query.
        const std::string uuid = "0123abcd-0000-4000-8000-0000000001" + std::to_string(10 + n++);
        server->setDefault("/user/get/", Reply{200, downloadedUser(uuid, "4", c.name), {}, 0});
        auto outcomes = make<Outcomes>();
        start(make<DownloadUser>(String::fromUtf8(uuid)), outcomes);
        ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
        ASSERT_EQ(outcomes->successes, 1);
        EXPECT_EQ(cli("SELECT name FROM user WHERE uuid = '" + uuid + "';"), c.stored + "\n");
    }
}

// A wiped profile is downloaded again while its deletion is being sent once more: the
// server deletes it after the download, so the profile, taken back last, goes to the
// server again as a new one and stays active on the device with the server's new id.
TEST_F(Sync, AProfileTakenBackWhileItsDeletionIsSentLivesOnBothSides) {
    const std::string fresh = "0123abcd-0000-4000-8000-00000000f00d";
    auto user = newUser(u"Eva", String(UUID));
    storeGame(user, GameDefinition::SAFE, GameDifficulty::EASY, 1000, 2000, GameResultDefinition::ONE_STAR);
    storage().execute("UPDATE game SET sync_at = 1");
    // Wiped on the device as the profile list does; the server has not confirmed it.
    storage().execute("UPDATE user SET name = '', age = 0, avatar = '', signature = '', deleted = 1");
    // The old and the fresh identifier have separate defaults because a downloaded body must name
    // the identifier it was asked for.
    server->setDefault("/user/get/" + std::string(UUID), Reply{200, downloadedUser(UUID), {}, 0});
    // The server answers the deletion late: the download is imported first, or after it.
    server->setDefault("/user/delete/", Reply{200, "", {}, 300});
    server->script("/user/create_v321plus", {Reply{201, "", {{"uuid", fresh}}, 0}});
    server->setDefault("/user/confirm/", Reply{200, "", {}, 0});
    server->setDefault("/user/get/" + fresh, Reply{200, downloadedUser(fresh), {}, 0});

    auto outcomes = make<Outcomes>();
    // The download is started before the pending deletion is sent again, so both are under way
    // together, and the result must be the same whichever answer arrives first.
    start(make<DownloadUser>(String(UUID)), outcomes);
    resendPendingDeletions();
    // The download under the fresh identifier is the last request of the second upload. The stored
    // identifier is waited for separately on the next line.
    ASSERT_TRUE(pump([&] { return count("/user/get/" + fresh) == 1; })) << testing::PrintToString(requested());
    ASSERT_TRUE(pump([&] { return cli("SELECT uuid FROM user;") == fresh + "\n"; }));
    const std::vector<std::string> got = requested();
    // Gives the place of a path's first request, or the size of the list if it was never sent. A
    // missing deletion therefore fails the comparison, but a missing create would pass it, which
    // is why the create requests are counted as well.
    auto at = [&](const std::string& path) { return std::find(got.begin(), got.end(), path) - got.begin(); };
    EXPECT_LT(at("/user/delete/" + std::string(UUID)), at("/user/create_v321plus")) << "sent again after the deletion";
    EXPECT_EQ(count("/user/create_v321plus"), 1u);
    EXPECT_EQ(cli("SELECT count(*), deleted, name FROM user;"), "1|0|Ota\n");
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE sync_at IS NULL;"), "0\n") << "its games went with it";
    EXPECT_EQ(outcomes->successes, 1);
}

TEST_F(Sync, TwoWorksShareOneSecurityRequestAndKeepTheirOrder) {
    // The time is held back so that the second work starts while the first is still waiting for
    // it. Both must then queue behind the one request instead of asking twice.
    server->script("/security/get", {Reply{200, "1700000000000", {}, 300}});
    // The server answers the deletion late: the download is imported first, or after it.
    server->setDefault("/user/delete/", Reply{200, "", {}, 300});
    auto a = newUser(u"A", u"aaaaaaaa-0000-4000-8000-000000000001");
    auto b = newUser(u"B", u"bbbbbbbb-0000-4000-8000-000000000002");
    auto oa = make<Outcomes>(), ob = make<Outcomes>();
    start(make<DeleteUser>(a), oa);
    start(make<DeleteUser>(b), ob);
    ASSERT_TRUE(pump([&] { return oa->total() + ob->total() == 2; }));
    // Sent in the order they came; the network threads may deliver them in either.
    EXPECT_EQ(net->sentPaths(), (std::vector<std::string>{"/security/get", "/user/delete/aaaaaaaa-0000-4000-8000-000000000001",
                                                         "/user/delete/bbbbbbbb-0000-4000-8000-000000000002"}));
    EXPECT_EQ(count("/security/get"), 1u);
    EXPECT_EQ(count("/user/delete/"), 2u);
    for (auto& s : seen())
        if (s.path != "/security/get") {
            EXPECT_EQ(s.method, "DELETE");
        }

    auto none = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"C")), none);  // no uuid: nothing sent, nothing heard
    EXPECT_EQ(requested().size(), 3u);
    EXPECT_EQ(none->total(), 0);
}

TEST_F(Sync, FailuresAreRetriedOneSecondApartThenReported) {
    // With the time already known no security request is sent, so the delays recorded below belong
    // to the download alone.
    RestSynchronizationService::setSecurityTime(1700000000000);
    // The first two bodies break off, the third is well-formed JSON but an array where an object
    // is needed. The good answer comes on the fourth request, the last one a work is allowed.
    server->script("/user/get/", {Reply{200, "{", {}, 0}, Reply{200, "{", {}, 0}, Reply{200, "[1]", {}, 0},
                                  Reply{200, downloadedUser(UUID), {}, 0}});
    auto outcomes = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->successes, 1);
    EXPECT_EQ(count("/user/get/"), 4u);
    // The wait stays at one second and does not grow from one retry to the next.
    EXPECT_EQ(scheduledDelays(), (std::vector<int64_t>{1000, 1000, 1000}));

    server->setDefault("/user/get/", Reply{200, "{", {}, 0});
    auto failing = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), failing);
    ASSERT_TRUE(pump([&] { return failing->total() == 1; }));
    EXPECT_EQ(failing->failures, 1);
    // Four requests from the first work and four from this one: the first try and three retries,
    // after which the failure is reported.
    EXPECT_EQ(count("/user/get/"), 8u);
}

TEST_F(Sync, AStalledAnswerIsRetried) {
    RestSynchronizationService::Settings s = RestSynchronizationService::getSettings();
    // The limit of 300 is well below the 1500 the first answer is held back, so that request must
    // time out. The settings are read, changed and put back whole, which keeps the server's
    // address and secret.
    s.timeoutMillis = 300;
    RestSynchronizationService::configure(s);
    RestSynchronizationService::setSecurityTime(1700000000000);
    server->script("/user/get/", {Reply{200, downloadedUser(UUID), {}, 1500}});
    server->setDefault("/user/get/", Reply{200, downloadedUser(UUID), {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->successes, 1);
    // The second request gets the prompt default. The late first answer must not count as another
    // success.
    EXPECT_EQ(count("/user/get/"), 2u);
    EXPECT_EQ(scheduledDelays(), std::vector<int64_t>{1000});
}

TEST_F(Sync, RetriesPassTheGate) {
    RestSynchronizationService::setSecurityTime(1700000000000);
    server->setDefault("/user/get/", Reply{200, "{", {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), outcomes);
    // Waits through the server and not with pump, so the connection turns to mobile data while the
    // retry is still only scheduled.
    ASSERT_TRUE(server->waitFor([&] { return scheduledDelays().size() == 1; }));
    connection->mobile = true;
    // The condition is never true, so pump runs for its full time and gives a due retry every
    // chance to go out.
    pump([&] { return false; }, 300);
    EXPECT_EQ(count("/user/get/"), 1u) << "no retry goes out over mobile data";
    EXPECT_EQ(outcomes->total(), 0);
}

TEST_F(Sync, ASecurityRequestThatFailsIsRetriedAndAtLastFailsTheQueue) {
    server->reset();
    // A server error, then a 200 whose body is not a number, then a usable time: both kinds of
    // failure lead to a retry.
    server->script("/security/get", {Reply{500, "", {}, 0}, Reply{200, "soon", {}, 0}, Reply{200, "1700000000005", {}, 0}});
    // The server answers the deletion late: the download is imported first, or after it.
    server->setDefault("/user/delete/", Reply{200, "", {}, 300});
    auto o = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"A", u"aaaaaaaa-0000-4000-8000-000000000001")), o);
    ASSERT_TRUE(pump([&] { return o->total() == 1; }));
    EXPECT_EQ(o->successes, 1);
    EXPECT_EQ(count("/security/get"), 3u);
    // The last request carries the time from the third answer, which shows that the fetched value
    // is what gets signed.
    EXPECT_EQ(seen().back().authTime, "1700000000005");

    // Drops the state the works share, so the next ones have to ask for the time again.
    SyncWork::resetShared();
    server->setDefault("/security/get", Reply{503, "", {}, 0});
    auto o1 = make<Outcomes>(), o2 = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"B", u"bbbbbbbb-0000-4000-8000-000000000002")), o1);
    start(make<DeleteUser>(newUser(u"C", u"cccccccc-0000-4000-8000-000000000003")), o2);
    ASSERT_TRUE(pump([&] { return o1->total() + o2->total() == 2; }));
    EXPECT_EQ(o1->failures + o2->failures, 2) << "waiting works hear when the time never comes";
    // Three requests from the first part and four here. The two waiting works share one request
    // and its three retries; asking separately would make eleven.
    EXPECT_EQ(count("/security/get"), 7u);
    EXPECT_EQ(SyncWork::queuedCount(), 0u);
}

TEST_F(Sync, A401SignsAgainOnceAndALasting401Fails) {
    // The server answers the deletion late: the download is imported first, or after it.
    server->setDefault("/user/delete/", Reply{200, "", {}, 300});
    // Comes before the default set above: the first deletion is refused once and the repeated one
    // succeeds.
    server->script("/user/delete/", {Reply{401, "", {}, 0}});
    auto o = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"A", u"aaaaaaaa-0000-4000-8000-000000000001")), o);
    ASSERT_TRUE(pump([&] { return o->total() == 1; }));
    EXPECT_EQ(o->successes, 1);
    // One request for the first time and one for a new time after the refusal, so the old time is
    // not signed again.
    EXPECT_EQ(count("/security/get"), 2u);
    EXPECT_TRUE(scheduledDelays().empty()) << "a refusal is no failure";

    server->setDefault("/user/delete/", Reply{401, "", {}, 0});
    auto lasting = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"B", u"bbbbbbbb-0000-4000-8000-000000000002")), lasting);
    ASSERT_TRUE(pump([&] { return lasting->total() == 1; }));
    EXPECT_EQ(lasting->failures, 1);
    // The path includes the start of B's identifier, so A's deletions are not counted. An upper
    // bound is enough to show that lasting refusals come to an end.
    EXPECT_LE(count("/user/delete/bbbbbbbb"), 8u);
}

TEST_F(Sync, AvatarsFollowTheServersAnswer) {
    auto user = newUser(u"Eva", String(UUID));
    user->setAvatar(u"999");
    UserDAO::updateUser(*user);
    std::vector<std::pair<Ref<User>, std::vector<uint8_t>>> atlas;
    std::mutex atlasLock;
    // The lock is taken here and in the wait below, because the hook and the test may touch the
    // list from different threads.
    SyncHooks::setAddCustomAvatarToAtlas([&](const Ref<User>& u, const std::vector<uint8_t>& d) {
        std::lock_guard lk(atlasLock);
        atlas.emplace_back(u, d);
    });
    // No local image: the photo is downloaded and becomes the one row.
    server->setDefault("/user/download_avatar/", Reply{200, R"({"avatarData":[1,2,-1],"syncAt":77})", {}, 0});
    auto o = make<Outcomes>();
    start(make<UpdateAvatar>(user), o);
    ASSERT_TRUE(pump([&] { std::lock_guard lk(atlasLock); return atlas.size() == 1; }));
    EXPECT_EQ(cli("SELECT hex(data), sync_at FROM custom_avatars;"), "0102FF|77\n");
    EXPECT_EQ(atlas[0].second, (std::vector<uint8_t>{1, 2, 255}));

    // A known image the server calls current: nothing more.
    server->setDefault("/user/avatar_actual/", Reply{200, "true", {}, 0});
    auto current = make<Outcomes>();
    start(make<UpdateAvatar>(user), current);
    ASSERT_TRUE(pump([&] { return current->total() == 1; }));
    // The question to the server carries the stored sync time, the 77 saved with the download
    // above.
    EXPECT_EQ(seen().back().body, "77");
    // Still the one download from the first block: the answer true ended the work there.
    EXPECT_EQ(count("/user/download_avatar/"), 1u);

    // An image without a sync time changes the atlas, not the database.
    server->setDefault("/user/download_avatar/", Reply{200, R"({"avatarData":[5]})", {}, 0});
    auto d = make<Outcomes>();
    // Started directly, this work downloads without first asking whether the image is current. The
    // answer has no syncAt, so the old row must stay as it was.
    start(make<DownloadAvatar>(user), d);
    ASSERT_TRUE(pump([&] { return d->total() == 1; }));
    EXPECT_EQ(cli("SELECT hex(data), sync_at FROM custom_avatars;"), "0102FF|77\n");
    // The hook refers to the list and lock of this test, so it must be gone before they are
    // destroyed.
    SyncHooks::setAddCustomAvatarToAtlas(nullptr);
}

TEST_F(Sync, NothingLeavesWithoutTrustOrConfiguration) {
    platform::net::HttpConnection::setCaFile("");
    auto o = make<Outcomes>();
    // The time is set so that the download would be the first request to leave, and the refusal is
    // seen on it.
    RestSynchronizationService::setSecurityTime(1700000000000);
    start(make<DownloadUser>(String(UUID)), o);
    ASSERT_TRUE(pump([&] { return o->total() == 1; }));
    EXPECT_EQ(o->failures, 1) << "a server the device does not trust is refused";
    EXPECT_EQ(count("/user/get/"), 0u);
    // The setting belongs to the whole program, so it is put back for what follows.
    platform::net::HttpConnection::setCaFile(ruv::test::LocalHttpServer::caFile());

    // Plain http is refused to the loopback address without leave, and beyond it even with leave.
    struct Case {
        const char* address;
        const char* secret;
        bool loopbackAllowed;
    } cases[] = {{"http://127.0.0.1:1", "abcdefgh", false}, {"http://10.0.0.1:1", "abcdefgh", true}, {"", "abcdefgh", false},
                 {"https://127.0.0.1:1", "", false}};
    for (const auto& c : cases) {
        RestSynchronizationService::Settings s;
        s.address = String(c.address);
        s.secret = String(c.secret);
        s.plainLoopbackAllowed = c.loopbackAllowed;
        RestSynchronizationService::configure(s);
        auto dropped = make<Outcomes>();
        start(make<DownloadUser>(String(UUID)), dropped);
        // Dropped works report neither success nor failure, unlike the untrusted server above,
        // which counts as a failure.
        EXPECT_EQ(dropped->total(), 0) << c.address;
    }
    size_t before = server->log().size();
    connection->mobile = true;
    RestSynchronizationService::configure(std::nullopt);
    start(make<DownloadUser>(String(UUID)));
    EXPECT_EQ(server->log().size(), before);
}

// Each work reads at most its limit of an answer: a longer one, by its length or by
// what arrives in chunks, is a failed request (retried), however well formed.
TEST_F(Sync, AnAnswerLongerThanItsWorksLimitIsAFailedRequest) {
    RestSynchronizationService::setSecurityTime(1700000000000);
    // The padding alone fills the limit, so with the user's data the body is over it. Spaces after
    // JSON are allowed, so nothing but the length can make the answer fail.
    const std::string padding(SyncWork::MAX_USER_ANSWER_BYTES, ' ');
    server->script("/user/get/", {Reply{200, downloadedUser(UUID) + padding, {}, 0, true},
                                  Reply{200, downloadedUser(UUID) + padding, {}, 0, false}});
    server->setDefault("/user/get/", Reply{200, downloadedUser(UUID), {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<DownloadUser>(String(UUID)), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->successes, 1);
    EXPECT_EQ(count("/user/get/"), 3u);
    EXPECT_EQ(scheduledDelays(), (std::vector<int64_t>{1000, 1000}));
    EXPECT_EQ(cli("SELECT count(*) FROM game;"), "1\n") << "imported once, from the answer within the limit";

    const std::string shortPadding(SyncWork::MAX_SHORT_ANSWER_BYTES, ' ');
    // Without the known time and the shared state, the next work must ask for the time, which is
    // the answer under test here.
    RestSynchronizationService::setSecurityTime(std::nullopt);
    SyncWork::resetShared();
    server->script("/security/get", {Reply{200, shortPadding + "1700000000000", {}, 0, true}});
    // The server answers the deletion late: the download is imported first, or after it.
    server->setDefault("/user/delete/", Reply{200, "", {}, 300});
    auto deleted = make<Outcomes>();
    start(make<DeleteUser>(newUser(u"A", u"aaaaaaaa-0000-4000-8000-000000000001")), deleted);
    ASSERT_TRUE(pump([&] { return deleted->total() == 1; }));
    EXPECT_EQ(deleted->successes, 1);
    EXPECT_EQ(count("/security/get"), 2u) << "the long security answer was refused and asked again";

    auto user = newUser(u"Eva", String(u"cccccccc-0000-4000-8000-000000000003"));
    user->setAvatar(u"999");
    UserDAO::updateUser(*user);
    // Read without a limit this would begin with a usable true; with its padding it is four bytes
    // too long and must be asked for again.
    server->script("/user/avatar_actual/", {Reply{200, "true" + shortPadding, {}, 0, true}});
    server->setDefault("/user/avatar_actual/", Reply{200, "true", {}, 0});
    auto avatar = make<Outcomes>();
    CustomAvatarDAO::insertNewCustomAvatar(*user->getId(), {0x89, 0x50, 0x4e, 0x47});
    // The image needs a sync time: one never synchronised would be uploaded without the question
    // this part is about.
    CustomAvatarDAO::markAvatarAsSync(*user->getId(), 5);
    start(make<UpdateAvatar>(user), avatar);
    ASSERT_TRUE(pump([&] { return avatar->total() == 1; }));
    EXPECT_EQ(avatar->successes, 1);
    EXPECT_EQ(count("/user/avatar_actual/"), 2u);
}

// The server's answer names the identifier another local profile has: refused, so two
// children's profiles never share one.
TEST_F(Sync, AnUploadAnswerWithTheUuidOfAnotherLocalProfileIsAFailure) {
    const std::string taken = "bbbbbbbb-0000-4000-8000-000000000002";
    auto other = newUser(u"Ota", String::fromUtf8(taken));
    auto user = newUser(u"Eva");
    // A default and not a script, so every retry meets the same taken identifier and the work ends
    // in a failure.
    server->setDefault("/user/create_v321plus", Reply{201, "", {{"uuid", taken}}, 0});
    server->setDefault("/user/confirm/", Reply{200, "", {}, 0});
    auto outcomes = make<Outcomes>();
    start(make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL), outcomes);
    ASSERT_TRUE(pump([&] { return outcomes->total() == 1; }));
    EXPECT_EQ(outcomes->failures, 1);
    EXPECT_EQ(count("/user/confirm/"), 0u);
    // The other profile keeps its identifier and the uploading one still has none. Nothing was
    // confirmed to the server or announced either.
    EXPECT_EQ(cli("SELECT id, uuid IS NULL FROM user ORDER BY id;"),
              std::to_string(*other->getId()) + "|0\n" + std::to_string(*user->getId()) + "|1\n");
    bool announced = false;
    for (auto& e : events) announced = announced || dynamic_cast<PushDataToServer::UserUuidUpdatedEvent*>(e.get());
    EXPECT_FALSE(announced);
    bool logged = false;
    for (const String& line : shell::VelmoriaBeacon::getHistory())
        logged = logged || line.toUtf8().find("of another local profile") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Sync, NoPersonalDataOrSecretInTheReports) {
    auto user = newUser(u"Secretname", String(UUID));
    // Both works are made to fail, one by status and one by a broken body, so that there are
    // reports to look through.
    server->setDefault("/user/create_v321plus", Reply{500, "", {}, 0});
    server->setDefault("/user/get/", Reply{200, "{", {}, 0});
    auto o1 = make<Outcomes>(), o2 = make<Outcomes>();
    start(make<PushDataToServer>(user, RestSynchronizationService::SynchronizationType::FULL), o1);
    start(make<DownloadUser>(String(UUID)), o2);
    ASSERT_TRUE(pump([&] { return o1->total() + o2->total() == 2; }));
    auto history = shell::VelmoriaBeacon::getHistory();
    // Without this check an empty history would pass the loop below without a single line being
    // examined.
    EXPECT_FALSE(history.empty());
    for (const String& line : history) {
        std::string l = line.toUtf8();
        EXPECT_EQ(l.find("Secretname"), std::string::npos) << l;
        EXPECT_EQ(l.find("sig"), std::string::npos) << l;
        EXPECT_EQ(l.find(SyncServer::SECRET), std::string::npos) << l;
        // This middle part is common to the identifiers used here, so a report that quotes one in
        // full is caught whichever profile it belongs to.
        EXPECT_EQ(l.find("0000-4000-8000"), std::string::npos) << l;
        // The signature itself must stay out as well: this is the digest a request signed with the
        // time 1700000000000 carries.
        EXPECT_EQ(l.find(velmoria::test::opensslSha256(std::string(SyncServer::SECRET) + "_1700000000000")), std::string::npos);
    }
}

}  // namespace test_sync_mt
