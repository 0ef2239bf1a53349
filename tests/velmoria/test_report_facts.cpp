// The facts an error report carries, from the product itself: the application started
// with its own report options against a loopback report store. A game's seed and
// difficulty (the screen facts on the bus) travel while its screen shows and go with the
// next screen change; the connection is the product's connection manager's; of the
// selected child only the allow-listed fields and eight hex digits of the identifier go.

#include "app/model/db/UserDAO.h"
#include "app/reporting/ProductReportOptions.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/marshaller/Value.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/DebugInfo.h"
#include "app/velmoria/ProductServices.h"
#include "platform/net/Http.h"
#include "tests/reporting/ReportTestTools.h"
#include "tests/support/StoreEndpoint.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <filesystem>
#include <map>

namespace velmoria::app::test_report_facts {
namespace {

using namespace velmoria::test;
namespace fs = std::filesystem;
namespace rep = velmoria::reporting;

class WifiConnection : public shell::IConnectionManager {
public:
    ConnectionType getConnectionType() override { return ConnectionType::Wifi; }
};

struct Report {
    std::map<std::string, std::string> tags, extra;
};

// The report store's last request, unpacked.
Report lastReport(const ruv::test::StoreEndpoint& store) {
    Report out;
    rep::Value body = rep::JsonReader::parse(report_test_tools::gunzip(store.requests().back().body));
    for (const auto& [k, v] : *body.asMap()) {
        if (!k || (*k != "tags" && *k != "extra")) continue;
        auto& target = *k == "tags" ? out.tags : out.extra;
        for (const auto& [name, value] : *v.asMap())
            if (name) target[*name] = value.kind() == rep::Value::Kind::Text ? value.asText() : value.toString();
    }
    return out;
}

TEST(ReportFacts, TheProductHandsItsReportsTheScreenFactsAndOnlyAllowedChildData) {
    registerTestScreens();
    fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    ASSERT_TRUE(fs::is_directory(bundle));
    ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    ::unsetenv("VELMORIA_ASSETS_URL");
    shell::VelmoriaSettings::services() = {};
    auto app = ruv::make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"),
                                   Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                   ruv::make<WifiConnection>(), nullptr, nullptr,
                                   ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                   String());
    app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
    app->services().initialScreen = &ruv::Class::of<OfficeScreen>();
    std::vector<std::string> polls;
    app->services().steps.fonts = ruv::make<FakeStep>("fonts", &polls);
    ProductServices::install(*app);
    ruv::test::StoreEndpoint store;
    platform::net::HttpConnection::setCaFile(ruv::test::StoreEndpoint::caFile());
    char tmpl[] = "/tmp/velmoria-report-facts-XXXXXX";
    const std::string local = mkdtemp(tmpl);
    {
        ruv::backend::HeadlessHarness harness(app);
        harness.launch();
        ASSERT_TRUE(stepUntil(harness, [&] { return app->isLoadingComplete(); }, 2400));
        Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"),
                                                              String(u"3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44"));
        ASSERT_TRUE(ema && ema->getId());
        shell::VelmoriaSettings::getInstance()->changeUser(ema);
        ASSERT_TRUE(stepUntil(harness, [&] { return shell::VelmoriaSettings::getInstance()->getSelectedUser() != nullptr; }));

        shell::VelmoriaBeacon::stop();
        rep::ExitHooks::resetForTest();
        rep::IntegrationOptions options = rep::productReportOptions(local + "/");
        options.installProcessHandlers = false;
        auto integration = rep::install(std::move(options));
        shell::VelmoriaBeacon::start(
            String::fromUtf8("https://pub:key@127.0.0.1:" + std::to_string(store.port()) + "/42?timeout=5000"));

        // A game screen announces its facts; the bus delivers them on its dispatchers (a
        // change to the first screen may still be on its way and drop them), so they are
        // announced and a report sent again until they arrived, a bounded number of times.
        auto& bus = shell::bus::ApplicationBus::getInstance();
        Report report;
        for (size_t sent = 1; sent <= 40; ++sent) {
            bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Random Seed"), String(u"1234567")));
            bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Game Difficulty"), String(u"HARD")));
            bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Score"), String(u"12")));
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            shell::VelmoriaBeacon::sendCustomMessage(String(u"ReportFacts"), String(u"during the game"));
            ASSERT_TRUE(store.waitFor(sent, std::chrono::seconds(10)));
            report = lastReport(store);
            if (report.extra.count("Random Seed") && report.extra.count("Game Difficulty")) break;
        }
        EXPECT_EQ(report.extra["Random Seed"], "1234567");
        EXPECT_EQ(report.extra["Game Difficulty"], "HARD");
        EXPECT_FALSE(report.extra.count("Score")) << "only the two facts a replay needs";
        EXPECT_EQ(report.tags["connection_type"], "Wifi");
        EXPECT_EQ(report.tags["platform"], "iOS");
        EXPECT_EQ(report.tags["language"], "cs_CZ");
        EXPECT_EQ(report.extra["user_uuid"], "3f6c2a1e");
        EXPECT_EQ(report.extra["user_info"], "User{avatar=1, deleted=false, help=" +
                                                 std::string(ema->isHelp() ? "true" : "false") + ", intro=" +
                                                 std::string(ema->isIntro() ? "true" : "false") + "}");
        const std::string body = report_test_tools::gunzip(store.requests().back().body);
        for (const char* personal : {"Ema", "9b7d-4e2a", "FEMALE", "MALE"})
            EXPECT_EQ(body.find(personal), std::string::npos) << personal;

        // The next screen: the game's facts are gone.
        bus.publishAsync(ruv::make<VelmoriaApplication::ScreenChangedEvent>(&ruv::Class::of<OfficeScreen>()));
        const size_t before = store.requests().size();
        for (size_t sent = before + 1; sent <= before + 40; ++sent) {
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            shell::VelmoriaBeacon::sendCustomMessage(String(u"ReportFacts"), String(u"in the office"));
            ASSERT_TRUE(store.waitFor(sent, std::chrono::seconds(10)));
            report = lastReport(store);
            if (!report.extra.count("Random Seed")) break;
        }
        EXPECT_FALSE(report.extra.count("Random Seed"));
        EXPECT_FALSE(report.extra.count("Game Difficulty"));
        if (integration->client()) integration->client()->closeConnection();
        shell::VelmoriaBeacon::stop();
        shell::VelmoriaBeacon::setBackend(nullptr);
    }
    platform::net::HttpConnection::setCaFile("");
    shell::VelmoriaSettings::services() = {};
    fs::remove_all(local);
}

}  // namespace
}  // namespace velmoria::app::test_report_facts
