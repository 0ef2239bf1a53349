// Start-up with the real layers on the headless harness: the generated bundle, a
// fresh sandbox home, the real database, resource loaders and asset-pack check. The
// bundled pack is unpacked and checked, the loaders finish, the pack's events reach
// the application bus, the saved screen of a selected user comes back through a fade,
// and logging out clears it.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "tests/support/ButtonSearch.h"
#include "app/velmoria/ProductServices.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace velmoria::app::test_product_services {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;
using ruv::data::Locale;
namespace fs = std::filesystem;

// The bundle the build generated beside the test programs.
fs::path generatedBundle() { return fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle"; }

// Counts the asset-pack events the bus delivers.
class PackEventSpy : public ruv::Object {
public:
    void onPackEvent(Ref<loader::AssetsManagerEvent> event) {
        std::lock_guard l(lock);
        types.push_back(event->getEventType());
    }
    int count(loader::AssetsManagerEvent::AssetsManagerEventType type) {
        std::lock_guard l(lock);
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
    std::mutex lock;
    std::vector<loader::AssetsManagerEvent::AssetsManagerEventType> types;
};


// A press and release in the middle of an actor of the application stage.
void press(ruv::scene2d::Actor& actor) {
    ruv::scene2d::Stage& stage = *VelmoriaApplication::getStage();
    ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(p);
    stage.stageToScreenCoordinates(p);
    stage.touchDown(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 0, 0);
    stage.touchUp(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 0, 0);
}

class ProductStartupTest : public ::testing::Test {
protected:
    virtual Locale deviceLocale() { return Locale(u"cs", u"CZ"); }
    static void SetUpTestSuite() {
        registerTestScreens();
        ruv::utils::reflect::define<PackEventSpy>(u"test.velmoria.PackEventSpy")
            .method(u"onPackEvent", &PackEventSpy::onPackEvent, ruv::utils::reflect::Modifier::Public,
                    {shell::bus::handler()});
    }
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(generatedBundle())) << generatedBundle();
        ::setenv("VELMORIA_BUNDLE", generatedBundle().c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        shell::VelmoriaSettings::services() = {};
        app = ruv::make<Velmoria>(String(u"release"), deviceLocale(),
                                  Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String());
        app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
        app->services().initialScreen = &ruv::Class::of<OfficeScreen>();
        ProductServices::install(*app);
        spy = ruv::make<PackEventSpy>();
        shell::bus::ApplicationBus::getInstance().subscribe(spy);
        harness = std::make_unique<HeadlessHarness>(app);
        harness->launch();
    }
    void TearDown() override {
        shell::bus::ApplicationBus::getInstance().unsubscribe(spy);
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }
    const ruv::Class* current() { return VelmoriaApplication::getActualScreenClass(); }

    Ref<Velmoria> app;
    Ref<PackEventSpy> spy;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(ProductStartupTest, BundledPackIsUnpackedAndEveryLoaderFinishes) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    // Fonts the loader's texts loaded already are kept by the fonts' step (loading them
    // twice costs a start's frame).
    {
        using Fonts = loader::ApplicationFontManager;
        const Ref<ruv::g2d::DistanceFieldFont> kept = Fonts::getInstance().getDistanceFieldFont(Fonts::FontType::REGULAR_20);
        app->services().steps.fonts->load(std::nullopt);
        EXPECT_EQ(Fonts::getInstance().getDistanceFieldFont(Fonts::FontType::REGULAR_20), kept) << "loaded twice";
    }
    // The database is open and at the current schema.
    ASSERT_TRUE(model::db::VelmoriaStorage::isInitialized());
    EXPECT_EQ(model::db::DatabaseManager::getDatabaseVersion(), model::db::DatabaseManager::VersionScript::getLastVersion());
    // The pack's tree is in place and the shared resources answer.
    Ref<loader::VelmoriaAssetsManager> pack = ProductServices::currentAssetsManager();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getLanguage(), String(u"cs"));
    EXPECT_TRUE(loader::ApplicationAtlasManager::getInstance().getTextureRegion(String(u"ui/back_button")));
    EXPECT_TRUE(loader::ApplicationFontManager::getInstance().isLoaded());
    EXPECT_FALSE(loader::ApplicationTextManager::getInstance().getText(String(u"system_yes")).isEmpty());
    // Its progress reached the application bus: the check began and finished once.
    using Type = loader::AssetsManagerEvent::AssetsManagerEventType;
    ASSERT_TRUE(stepUntil(*harness, [&] { return spy->count(Type::LoadFinished) == 1; }, 60));
    EXPECT_GE(spy->count(Type::AssetCheckStarted), 1);
    EXPECT_EQ(spy->count(Type::DownloadFailed), 0);
    // No user: the loader stays.
    harness->step(10);
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
}

// The loader error dialog on the real toolkit: each answer takes it away at once (no
// fade between the answer and what it does) and does what it says; a later error
// shows a dialog again.
TEST_F(ProductStartupTest, LoaderErrorAnswersTakeTheDialogAwayAtOnce) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    int exits = 0;
    app->services().exitApplication = [&] { ++exits; };
    using Type = ui::PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonType;
    auto& texts = loader::ApplicationTextManager::getInstance();
    struct Case {
        const char* name;
        const char16_t* key;
        int exitsAfter;
        bool shownAfter;
    };
    const Case cases[] = {{"again", Type::AGAIN_EXIT.positiveText, 0, false},
                          {"exit", Type::AGAIN_EXIT.negativeText, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exits = 0;
        ASSERT_TRUE(app->processLoaderError(String(u"No pack")));
        harness->step(40);  // faded in
        ruv::scene2d::Actor& root = *ui::VelmoriaComponentDialogFactory::getDialogStage()->getRoot();
        ui::StandardVelmoriaButton* button = buttonLabelled(root, texts.getText(String(c.key)));
        ASSERT_TRUE(button);
        ruv::scene2d::Actor* dialog = button;
        while (dialog && !dynamic_cast<ui::VelmoriaComponentDialog*>(dialog)) dialog = dialog->getParent();
        ASSERT_TRUE(dialog);
        Ref<ruv::scene2d::Actor> keep(dialog);
        press(*button);
        EXPECT_FALSE(dialog->hasParent());
        EXPECT_EQ(exits, c.exitsAfter);
        harness->step(2);
        // "Again" lets the next error show a dialog; after "exit" the error stands.
        EXPECT_EQ(app->processLoaderError(String()), c.shownAfter);
    }
}

TEST_F(ProductStartupTest, SavedScreenOfTheSelectedUserAndLogout) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    auto& storage = model::db::VelmoriaStorage::getInstance();
    Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
    ASSERT_TRUE(ema);
    storage.saveScreenState(String(u"test.velmoria.SavedScreen"), {{String(u"page"), String(u"2")}}, ema.get());

    shell::VelmoriaSettings::getInstance()->changeUser(ema);
    ASSERT_TRUE(stepUntil(*harness, [&] {
        return current() == &ruv::Class::of<SavedScreen>() && !app->isTransitionRunning();
    }));
    EXPECT_EQ(pixel(*harness, frameWidth() / 2, frameHeight() / 2), (std::array<int, 3>{255, 0, 0}));

    // Logging out clears the saved state: the next selection gets the initial screen.
    // The logout question's real "yes".
    shell::VelmoriaSettings::getInstance()->changeUser(nullptr);
    ruv::scene2d::Actor* question = nullptr;
    ASSERT_TRUE(stepUntil(*harness, [&] {
        question = VelmoriaApplication::getStage()->getRoot()->findActor(String(u"logout dialog"));
        return question != nullptr;
    }));
    ui::StandardVelmoriaButton* yes = buttonLabelled(*question, loader::ApplicationTextManager::getInstance().getText(
                                                                    String(u"system_yes")));
    ASSERT_TRUE(yes);
    harness->step(40);  // the dialog has faded in
    press(*yes);
    ASSERT_TRUE(stepUntil(*harness, [&] { return storage.getSavedScreenName(ema.get()).isNull(); }));
    EXPECT_FALSE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
}

}  // namespace
}  // namespace velmoria::app::test_product_services

namespace velmoria::app::test_product_services {
namespace {

// A device language that matches no row: the language question holds loading until
// one of its real buttons is pressed, then the chosen language's pack is unpacked.
class LanguageQuestionTest : public ProductStartupTest {
protected:
    Locale deviceLocale() override { return Locale(u"en", u"US"); }
};

TEST_F(LanguageQuestionTest, PressingALanguageLoadsItsPack) {
    ruv::scene2d::Actor* question = nullptr;
    ASSERT_TRUE(stepUntil(*harness, [&] {
        ruv::scene2d::Stage* stage = VelmoriaApplication::getStage();
        question = stage ? stage->getRoot()->findActor(String(u"languageRequest")) : nullptr;
        return question != nullptr;
    }));
    harness->step(60);
    EXPECT_FALSE(app->isLoadingComplete());
    // One button per language with a native name, all enabled.
    using LD = shell::VelmoriaSettings::LocaleDefinition;
    for (const LD* row : {&LD::cs_CZ, &LD::sk_SK, &LD::de_DE}) {
        ui::StandardVelmoriaButton* button = buttonLabelled(*question, row->getNativeLocaleName());
        ASSERT_TRUE(button) << row->name().toUtf8();
        EXPECT_TRUE(button->isEnabled());
    }
    press(*buttonLabelled(*question, LD::de_DE.getNativeLocaleName()));
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getLocaleDefinition(), &LD::de_DE);
    EXPECT_EQ(ProductServices::currentAssetsManager()->getLanguage(), String(u"de"));
    EXPECT_EQ(loader::ApplicationTextManager::getInstance().getText(String(u"system_yes")), String(u"Ja"));
    EXPECT_FALSE(VelmoriaApplication::getStage()->getRoot()->findActor(String(u"languageRequest")) &&
                 VelmoriaApplication::getStage()->getRoot()->findActor(String(u"languageRequest"))->isVisible());
}

}  // namespace
}  // namespace velmoria::app::test_product_services
