// What the product itself fills in below the application: the synchronisation gate
// obeys the running build type (a loopback server counts what reaches it), a game row
// the product stores carries the build's facts (read back with the sqlite3 tool), and
// resizing the window across the small-size threshold tells the bus once per crossing.

#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/event/Events.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/velmoria/ProductServices.h"
#include "engine/backend_ios/ios/IOSNet.h"
#include "platform/app/Events.h"
#include "platform/net/Http.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/model_sync/SyncServer.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace velmoria::app::test_product_wiring {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;
using ruv::data::Locale;
namespace fs = std::filesystem;
namespace sync = model::sync;

// The one id both given to the deleted user and expected at the end of the logged delete path.
const char16_t* const UUID = u"aaaaaaaa-0000-4000-8000-000000000001";

// Under each build type the product is made with, a delete request either reaches the
// server or stays on the device. iTest first: its request, had it left, would be in
// the log before the release one arrives.
TEST(ProductSyncGate, BuildTypesWithoutSynchronisationSendNothing) {
    SyncServer server;
    // These are the two paths a release delete calls, in this order. The logged delete path goes
    // on with the user's uuid after the text registered here.
    server.setDefault("/security/get", Reply{200, "1700000000000", {}, 0});
    server.setDefault("/user/delete/", Reply{200, "", {}, 0});
    // The client has to accept the certificate of the local server. The setting is static, so the
    // end of the test puts it back to empty.
    platform::net::HttpConnection::setCaFile(ruv::test::LocalHttpServer::caFile());
    // Records the log lines, which is how the test later sees that the gate itself refused the
    // iTest request. Ruv::app gets a bare pointer to it, so it is cleared before this local goes.
    auto app = make<RecordingApplication>();
    ruv::backend::Ruv::app = app.get();
    auto net = make<ruv::backend::IOSNet>(nullptr);
    sync::RestSynchronizationService::setNet(net);
    sync::RestSynchronizationService::Settings settings;
    settings.address = String(server.address());
    settings.secret = String(SyncServer::SECRET);
    settings.timeoutMillis = 2000;
    sync::RestSynchronizationService::configure(settings);
    // Retries would only repeat what the first attempt shows.
    sync::RestSynchronizationService::setScheduler([](int64_t, std::function<void()>) {});
    // Work meant for the main thread is dropped: the test judges by the server's log alone.
    sync::SyncHooks::setMainThreadPoster([](std::function<void()>) {});
    sync::SyncWork::resetShared();

    // requestsAfter is the length of the whole log once the case is done, not the case's own
    // share. iTest leaves 0; release ends at 0 + 2, one security call and one delete.
    struct Case {
        const char* key;
        size_t requestsAfter;
    };
    for (const Case& c : {Case{"iTest", 0}, Case{"release", 2}}) {
        SCOPED_TRACE(c.key);
        // Each round starts with empty services, so nothing installed for the previous build type
        // carries over to the next.
        shell::VelmoriaSettings::services() = {};
        auto velmoria = make<Velmoria>(String::fromUtf8(c.key), Locale(u"cs", u"CZ"), Velmoria::SQLConnectionType{},
                                       make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                       make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                       String());
        ProductServices::install(*velmoria);
        auto user = make<model::User>(5, String(u"Ema"), 9, nullptr, String(u"1"), String(), false, false, false);
        user->setUuid(String(UUID));
        // The handler is called directly, so neither a launched application nor a bus subscription
        // is needed.
        velmoria->handleDeleteUserSynchronizationEvent(make<shell::bus::event::DeleteUserSynchronizationEvent>(user));
        // Zero requests give nothing to wait for, so only the release case waits. The wait ends at
        // two or more and the equality check below then refuses extras: a late iTest request would
        // make it three.
        if (c.requestsAfter > 0) {
            EXPECT_TRUE(server.waitFor([&] { return server.log().size() >= c.requestsAfter; }));
        }
        EXPECT_EQ(server.paths().size(), c.requestsAfter);
        shell::VelmoriaSettings::dispose();
    }
    // Compares contents and order as well: the security call comes first, then the delete for
    // exactly this user.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/security/get", std::string("/user/delete/") +
                                                                              String(UUID).toUtf8()}));
    // An empty log alone could also mean that a request failed on its way; this line shows it was
    // turned down by build type.
    EXPECT_TRUE(app->hasLine("[info] RestSynchronizationService: Synchronization for actual build type disabled."));

    // Lets requests still in flight finish before the net is taken away, for at most 400 x 5 ms =
    // 2 s, the same as the request timeout set above.
    for (int i = 0; i < 400 && net->client().pendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // These hooks are static and would outlive the test, so each goes back to its empty state for
    // whatever runs next in this process.
    sync::RestSynchronizationService::setScheduler(nullptr);
    sync::RestSynchronizationService::setNet(nullptr);
    sync::RestSynchronizationService::configure(std::nullopt);
    sync::SyncHooks::setMainThreadPoster(nullptr);
    sync::SyncWork::resetShared();
    platform::net::HttpConnection::setCaFile("");
    ruv::backend::Ruv::app = nullptr;
}

// Counts the threshold notices the bus delivers.
class ThresholdSpy : public ruv::Object {
public:
    // Called by the bus. The lock covers a delivery on one thread while the test reads on another.
    void onThreshold(Ref<VelmoriaApplication::ScreenSizeThresholdChanged> event) {
        std::lock_guard l(lock);
        seen.push_back(event->isUnderThreshold());
    }
    // Returns a copy, so a list taken earlier stays as it was while further notices arrive.
    std::vector<bool> taken() {
        std::lock_guard l(lock);
        return seen;
    }
    std::mutex lock;
    std::vector<bool> seen;
};

// The product on the harness with its own services, the generated bundle and a fresh home.
class ProductWiringTest : public ::testing::Test {
protected:
    // Runs once for the suite, ahead of the first subscribe. The bus is handed only the object, so
    // the handler mark on the method has to be registered by then.
    static void SetUpTestSuite() {
        registerTestScreens();
        ruv::utils::reflect::define<ThresholdSpy>(u"test.velmoria.ThresholdSpy")
            .method(u"onThreshold", &ThresholdSpy::onThreshold, ruv::utils::reflect::Modifier::Public,
                    {shell::bus::handler()});
    }
    void SetUp() override {
        const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        ASSERT_TRUE(fs::is_directory(bundle)) << bundle;
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        // Emptied before the product is made, so that what the tests find was put there by this
        // product and its install.
        shell::VelmoriaSettings::services() = {};
        app = ruv::make<Velmoria>(String(u"release"), Locale(u"cs", u"CZ"),
                                  Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String(u"SN-4711"));
        // The test's own screens take the place of the product's, and have to be in place before
        // the launch below.
        app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
        app->services().initialScreen = &ruv::Class::of<OfficeScreen>();
        ProductServices::install(*app);
        spy = ruv::make<ThresholdSpy>();
        // Subscribed before the launch, so notices sent during the start are recorded too; the
        // resize test therefore counts from a baseline.
        shell::bus::ApplicationBus::getInstance().subscribe(spy);
        home = makeTempDir();
        ruv::backend::HeadlessOptions options;
        options.home = home;
        // A tablet (1024 x 768 points at two pixels a point): well over the small-size
        // threshold.
        options.device.widthPoints = 1024;
        options.device.heightPoints = 768;
        // Gives a back buffer of 2048 x 1536 pixels, the size the resize test starts from and
        // returns to.
        options.device.scale = 2;
        harness = std::make_unique<HeadlessHarness>(app, ruv::backend::IOSApplicationConfiguration{}, options);
        harness->launch();
    }
    void TearDown() override {
        // The order matters: the spy leaves the bus first, then the application ends, and only
        // then is the home folder it works in removed. The reset does nothing if a test has
        // already ended the harness.
        shell::bus::ApplicationBus::getInstance().unsubscribe(spy);
        harness.reset();
        shell::VelmoriaSettings::services() = {};
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    std::string home;
    Ref<Velmoria> app;
    Ref<ThresholdSpy> spy;
    std::unique_ptr<HeadlessHarness> harness;
};

// columns 5 to 12 of a new game row are the running build's, never the placeholders.
TEST_F(ProductWiringTest, AStoredGameRowCarriesTheBuildsFacts) {
    // The storage opens while the application is being stepped, so the DAO calls have to wait for
    // it.
    ASSERT_TRUE(stepUntil(*harness, [&] { return model::db::VelmoriaStorage::isInitialized(); }, 2400));
    Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
    ASSERT_TRUE(ema);
    using model::definitions::GameDefinition;
    using model::definitions::GameDifficulty;
    Ref<model::Game> game = model::db::GameDAO::createGame(ema, GameDifficulty::EASY, GameDefinition::SAFE, 7, 1);
    ASSERT_TRUE(game);
    // The sqlite3 tool reads the file through a connection of its own, so it sees only what has
    // been committed.
    const std::string file = model::db::VelmoriaStorage::getInstance().getPath();
    const std::string row = sqliteCli(
        file, "SELECT locale, application_version_name, application_version_code, model_version_name, "
              "model_version_code, build_type, platform, hw_serial_number FROM game WHERE id = " +
                  std::to_string(game->getId()) + ";\n");
    Ref<shell::VelmoriaSettings> s = shell::VelmoriaSettings::getInstance();
    ASSERT_TRUE(s);
    // Follows the column order of the SELECT, in the tool's form: fields parted by a bar, a
    // newline at the end. The literal 1 is the build type of the release product and SN-4711 the
    // serial number passed in SetUp; the rest comes from the settings.
    const std::string expected =
        std::to_string(s->getLocaleDefinition()->getLocaleNumber()) + "|" + s->getApplicationVersionName().toUtf8() +
        "|" + std::to_string(s->getApplicationVersionCode()) + "|" + s->getModelVersionName().toUtf8() + "|" +
        std::to_string(s->getModelVersionCode()) + "|1|" + std::to_string(s->getPlatform().getId()) + "|SN-4711\n";
    EXPECT_EQ(row, expected);
    // The product knows all of them: none is left at its column default.
    std::vector<std::string> fields;
    // Cuts the row at bars and the newline. For "3|1.0\n", from 0 finds the bar at 1 and gives
    // "3", from 2 finds the newline at 5 and gives "1.0", and from 6 is the size, so the final
    // newline adds no empty field.
    for (size_t from = 0, bar; from < row.size(); from = bar + 1) {
        bar = row.find_first_of("|\n", from);
        if (bar == std::string::npos) bar = row.size();
        fields.push_back(row.substr(from, bar - from));
    }
    ASSERT_EQ(fields.size(), 8u) << row;
    // The comparison above would also hold if the settings themselves had only placeholders; this
    // rules that out.
    for (const std::string& f : fields) {
        EXPECT_NE(f, "-1") << row;
        EXPECT_NE(f, "UNKNOWN") << row;
    }
    // The product reports iOS as its platform even with the Linux managers it is given here.
    EXPECT_EQ(s->getPlatform().getId(), shell::VelmoriaSettings::Platform::iOS.getId());
}

// Closing the game while score writes wait in the queue: the product's close stores
// them all before the storage goes (read back from the file after the close).
TEST_F(ProductWiringTest, ClosingTheGameStoresTheQueuedScoresBeforeTheStorageCloses) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return model::db::VelmoriaStorage::isInitialized(); }, 2400));
    Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
    ASSERT_TRUE(ema);
    using model::definitions::GameDefinition;
    using model::definitions::GameDifficulty;
    Ref<model::Game> game = model::db::GameDAO::createGame(ema, GameDifficulty::EASY, GameDefinition::SAFE, 7, 1);
    ASSERT_TRUE(game);
    // Asked for now, because the storage is closed by the time the file is read.
    const std::string file = model::db::VelmoriaStorage::getInstance().getPath();
    constexpr int SCORES = 400;
    // The harness is not stepped between these calls or before the close. Each key is different,
    // so every score needs a row of its own.
    for (int i = 0; i < SCORES; ++i)
        model::db::GameDAO::setGameScore(game, String::fromUtf8("key" + std::to_string(i)),
                                         String::fromUtf8(std::to_string(i)));
    harness.reset();  // the application ends: its dispose closes the storage
    EXPECT_FALSE(model::db::VelmoriaStorage::isInitialized());
    EXPECT_TRUE(model::db::GameDAO::isGameScoreActual());
    // The count shows a lost or doubled row, the sum a wrong value: 0 to 399 add up to 400 * 399 /
    // 2 = 79800.
    EXPECT_EQ(sqliteCli(file, "SELECT count(*), sum(value) FROM game_score WHERE game_id = " +
                                  std::to_string(game->getId()) + ";\n"),
              std::to_string(SCORES) + "|" + std::to_string(SCORES * (SCORES - 1) / 2) + "\n");
}

TEST_F(ProductWiringTest, ResizingAcrossTheSmallSizeThresholdTellsTheBusOncePerCrossing) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    // A few more frames let late notices of the start arrive before the baseline is taken.
    harness->step(5);
    const std::vector<bool> before = spy->taken();
    ASSERT_FALSE(ui::ComponentScaleUtil::isUnderThreshold());
    // The threshold's height in back-buffer pixels for this display's density: under it
    // the components shrink.
    const float density = ruv::backend::Ruv::graphics->getDensity();
    // If the quotient were 500 at density 2, the limit would be 1000 pixels, with under at 750 and
    // over at 1250.
    const int32_t limit = static_cast<int32_t>(ui::ComponentScaleUtil::REFERENCE_WIDTH /
                                               ui::ComponentScaleUtil::SCALE_DIFFERENCE_LIMIT * density);
    // 1536 is the starting height, 768 points at scale 2; the steps below rely on it lying over
    // the limit.
    ASSERT_GT(1536, limit);
    // The cap of 1500 keeps over below the starting height, so going from over to 1536 is a real
    // resize that crosses nothing. The two checks that follow confirm that both heights lie on
    // their intended side.
    const int32_t under = limit * 3 / 4, over = std::min(limit * 5 / 4, 1500);
    ASSERT_TRUE(ui::ComponentScaleUtil::isUnderThreshold(static_cast<float>(under), density));
    ASSERT_FALSE(ui::ComponentScaleUtil::isUnderThreshold(static_cast<float>(over), density));
    // Five sizes, three crossings: under gives true, 10 pixels less gives nothing, over gives
    // false, 1536 gives nothing, and under again gives true. The widths vary too, which must not
    // cause a notice.
    struct Step {
        int32_t width, height;
    };
    // Window sizes in pixels.
    for (Step s : {Step{2048, under}, Step{2000, under - 10}, Step{2048, over}, Step{2048, 1536}, Step{1800, under}}) {
        // Goes in as a platform window event, and the frames after it let each size take effect
        // before the next one comes.
        platform::app::events::resized(s.width, s.height);
        harness->step(3);
    }
    // Waits for the three expected notices, then steps on so that a surplus one would show up in
    // the comparison.
    ASSERT_TRUE(stepUntil(*harness, [&] { return spy->taken().size() >= before.size() + 3; }, 120));
    harness->step(10);
    std::vector<bool> seen = spy->taken();
    // Drops what was recorded before the first resize.
    seen.erase(seen.begin(), seen.begin() + static_cast<long>(before.size()));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(ui::ComponentScaleUtil::isUnderThreshold());
}

}  // namespace
}  // namespace velmoria::app::test_product_wiring
