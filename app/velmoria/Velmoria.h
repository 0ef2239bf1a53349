#pragma once
// The product's application object: the order of start-up, the loading of the shared
// resources while the loader screen is shown, the language question, the first screen
// after loading, screen changes asked for on the bus, the locale change, the
// synchronisation requests, and the holders of the launcher's platform services.
//
// What start-up needs of the layers above the shell (the database, the resource
// managers, dialogs, the menu, the saved screen, the synchronisation works) comes in
// through Velmoria::Services; tests hand in fakes.

#include "app/shell/VelmoriaSettings.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/Actor.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace velmoria::ui {
class VelmoriaButton;
}

namespace velmoria::app {

class ScreenInfoEvent;

class Velmoria : public VelmoriaApplication {
public:
    using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;

    class ApplicationLoadingCompleteEvent : public ruv::Object, public ApplicationEvent {};
    class ApplicationLocaleResetEvent : public ruv::Object, public ApplicationEvent {};
    class ApplicationReturnToLastLocaleEvent : public ruv::Object, public ApplicationEvent {};

    // Always published asynchronously.
    class ChangeScreenEvent : public ruv::Object, public ApplicationEvent {
    public:
        ChangeScreenEvent(const ruv::Class* screen, const ScreenTransaction* transaction,
                          ruv::Ref<shell::ScreenState> initialState = nullptr,
                          std::vector<ruv::Ref<ruv::Object>> parameters = {})
            : screen_(screen), transaction_(transaction), initialState_(std::move(initialState)),
              parameters_(std::move(parameters)), sequence_(nextSequence_.fetch_add(1)) {}
        const ruv::Class* getScreen() const noexcept { return screen_; }
        const ScreenTransaction* getScreenTransaction() const noexcept { return transaction_; }
        const ruv::Ref<shell::ScreenState>& getScreenInitialState() const noexcept { return initialState_; }
        const std::vector<ruv::Ref<ruv::Object>>& getParameters() const noexcept { return parameters_; }
        // The order of making, which is the order of publishing.
        uint64_t getSequence() const noexcept { return sequence_; }

    private:
        static std::atomic<uint64_t> nextSequence_;
        const ruv::Class* const screen_;
        const ScreenTransaction* const transaction_;
        const ruv::Ref<shell::ScreenState> initialState_;
        const std::vector<ruv::Ref<ruv::Object>> parameters_;
        const uint64_t sequence_;
    };

    struct SQLConnectionType {
        ruv::String driver, connectionString;
        const ruv::String& getDriver() const noexcept { return driver; }
        const ruv::String& getConnectionString() const noexcept { return connectionString; }
    };

    class ScreenshotListener : public ruv::Object {
    public:
        virtual void screenshotTaken(const ruv::Ref<ruv::graphics::Pixmap>& pixmap) = 0;
    };

    // One application-wide resource manager as render polls it.
    class LoadingStep : public ruv::Object {
    public:
        virtual void load(const std::optional<ruv::data::Locale>&) {}
        // True once loaded.
        virtual bool update() = 0;
        virtual void dispose() {}
    };
    // In polling order (the language question comes between internalTextures and texts).
    struct LoadingSteps {
        ruv::Ref<LoadingStep> fonts, internalSounds, internalTextures, texts, avatars, assetsPack, externalSounds,
            atlases;
    };

    // The synchronisation works; each is dropped by the service on mobile data and in
    // build types that forbid synchronisation.
    class SyncWorks : public ruv::Object {
    public:
        virtual void pushData(const ruv::Ref<model::User>& user, const shell::bus::event::SynchronizationType& type) = 0;
        virtual void updateAvatar(const ruv::Ref<model::User>& user) = 0;
        virtual void deleteUser(const ruv::Ref<model::User>& user) = 0;
        virtual void syncUser(const ruv::String& uuid) = 0;
        virtual ruv::Ref<model::User> selectUser(int64_t id) = 0;
        // Sends again the deletions of wiped profiles the server has not confirmed.
        virtual void resendPendingDeletions() {}
    };

    // A dialog the application shows and may hide again.
    class ShownDialog : public ruv::Object {
    public:
        virtual void hide() = 0;
    };
    // The automation runner; runs on a thread of its own.
    class ITestRunner : public ruv::Object {
    public:
        virtual void StartTests(Velmoria& application) = 0;
    };

    // The slide-out menus (the menu layer's controller): an actor on the menu layer
    // that takes back-key presses while its main menu is open.
    class MenuControl : public ruv::Object {
    public:
        virtual ruv::Ref<ruv::scene2d::Actor> getActor() = 0;
        virtual void setDimmerColor(const ruv::graphics::Color& color) = 0;
        virtual void dispose() = 0;
    };

    struct Services {
        // Before the database opens: its check, and the mend of a damaged file, run off
        // the main thread while the loader shows, or none (no file to check).
        std::function<ruv::Ref<LoadingStep>()> mendDatabase;
        // Opens and migrates the database; throws when it cannot.
        std::function<void(const SQLConnectionType&, bool reset)> openDatabase;
        LoadingSteps steps;
        const ruv::Class* loaderScreen = nullptr;
        const ruv::Class* initialScreen = nullptr;
        // The selected user's saved screen, or none.
        std::function<ruv::Ref<Screen>(const ruv::Ref<model::User>& user)> savedScreen;
        // Shows the language question; chosen(row) when a language button is pressed.
        std::function<void(const std::vector<const LocaleDefinition*>& enabled,
                           std::function<void(const LocaleDefinition&)> chosen)>
            showLanguageDialog;
        // The back button's two images ("ui/back_button", "ui/back_button_pressed").
        std::function<std::pair<ruv::Ref<ruv::g2d::TextureRegion>, ruv::Ref<ruv::g2d::TextureRegion>>()>
            backButtonImages;
        // The rank data of every user, refreshed once the resources are loaded, on a
        // worker while the loader shows (a first start after an upgrade replays every
        // game); a set `stop` asks it to end early (the application ends). Then, on the
        // main thread, ranksRefreshed.
        std::function<void(const std::atomic<bool>& stop)> refreshRanks;
        std::function<void()> ranksRefreshed;
        // The menu controller for a viewport of that size.
        std::function<ruv::Ref<MenuControl>(float width, float height)> menuController;
        // After loading, once the back button, rank data and menu are prepared; and the
        // release of what it made.
        std::function<void(Velmoria&)> prepareAfterLoading;
        std::function<void(Velmoria&)> clearAfterLoading;
        ruv::Ref<SyncWorks> sync;
        // The language packs that are present and valid (asset-pack manager), the
        // dialog shown when there is none, and the pack loader told to finish.
        std::function<std::vector<const LocaleDefinition*>()> availablePackages;
        std::function<void()> showNoValidPackageDialog;
        // Once the start has loaded: the saved data was damaged and mended.
        std::function<void()> showDamagedDataDialog;
        std::function<void()> packagesFound;
        // Ends the process (the database failure path).
        std::function<void(int status)> exitProcess;
        // Ends the application the ordinary way (the engine's exit by default).
        std::function<void()> exitApplication;
        // The loader error dialog: the text, whether the locale was changed (AGAIN_BACK,
        // else AGAIN_EXIT), the positive and the negative answer; the back key answers
        // negatively.
        std::function<ruv::Ref<ShownDialog>(const ruv::String& text, bool localeChanged, std::function<void()> again,
                                            std::function<void()> back)>
            showLoaderErrorDialog;
        // The rank data and the badges, before the pack is checked.
        std::function<void()> initializeRanks;
        // The selected user changed (dispatcher thread): storage and badges follow.
        std::function<void(bool selected)> userSelected;
        // The dialog factory on the application stage (after the database).
        std::function<void(ruv::scene2d::Stage* stage)> initDialogs;
        // At the end: the database, then (after the settings) the badges.
        std::function<void()> closeDatabase;
        std::function<void()> disposeShared;
        // Listeners the bus holds only weakly, kept for the application's life.
        std::vector<ruv::Ref<ruv::Object>> keepAlive;
    };

    static constexpr float LOCALE_CHANGE_DELAY = 1.0f;
    static constexpr const char16_t* BACK_BUTTON_NAME = u"back button name";
    static constexpr float BACK_BUTTON_SIZE = 50.0f;
    static constexpr float BACK_BUTTON_LEFT_OFFSET_RATIO = 0.045f;
    static constexpr float BACK_BUTTON_BOTTOM_OFFSET = 0.04f;
    static constexpr float BACK_BUTTON_ADAPTIVE_SIZE_RATIO = 1.7f;
    static constexpr bool BACK_BUTTON_ADAPTIVE_SIZE_POSITION_FIX = true;
    static constexpr float SHOW_BACK_BUTTON_DURATION = 1.0f;
    static constexpr float HIDE_BACK_BUTTON_DURATION = 1.0f;
    // How long the frame that starts the ranks' refresh waits for it, and how long the
    // end waits for a running one to stop.
    static constexpr int64_t RANKS_SAME_FRAME_MS = 8;
    static constexpr int64_t RANKS_STOP_LIMIT_MS = 10000;

    Velmoria(const ruv::String& buildTypeKey, const ruv::data::Locale& locale, SQLConnectionType sqlConnectionType,
             ruv::Ref<shell::IConnectionManager> connectionManager, ruv::Ref<shell::ILegacyManager> legacyManager,
             ruv::Ref<shell::CameraOpener> cameraOpener, ruv::Ref<shell::IFileSystemManager> fileSystemManager,
             ruv::Ref<shell::QRCodeScanner> qrCodeScanner, ruv::String beaconDsn, bool hasSoftBackButton,
             bool hasAlternativeControls, bool reset, ruv::String hwSerialNumber, bool hdAssets = false,
             ruv::backend::Net* net = nullptr, ruv::Ref<ITestRunner> testRunner = nullptr);
    ~Velmoria() override;

    // Any thread.
    static ruv::Ref<shell::IConnectionManager> getConnectionManager() {
        return shell::PlatformServices::getConnectionManager();
    }
    static ruv::Ref<shell::IFileSystemManager> getFileSystemManager() {
        return shell::PlatformServices::getFileSystemManager();
    }
    static ruv::Ref<shell::ILegacyManager> getLegacyManager() { return shell::PlatformServices::getLegacyManager(); }
    static ruv::Ref<shell::CameraOpener> getCameraOpener() { return shell::PlatformServices::getCameraOpener(); }
    static ruv::Ref<shell::QRCodeScanner> getQRCodeScanner() { return shell::PlatformServices::getQRCodeScanner(); }
    static bool hasCameraOpener() { return getCameraOpener() != nullptr; }
    // Only with both a camera and a scanner.
    static bool hasQRCodeScanner() { return hasCameraOpener() && getQRCodeScanner() != nullptr; }
    static ruv::backend::Net* getNet();

    Services& services() { return services_; }
    // Runs at the end of every frame (the program's frame limit).
    std::function<void()> frameHook;
    bool isLoadingComplete() const noexcept { return loadingComplete_.load(); }

    void create() override;
    void render() override;
    void resize(int32_t width, int32_t height) override;
    void dispose() override;
    void setMenuDimmerColor(const ruv::graphics::Color& color) override;

    // The on-screen back button (after loading); its last wished visibility.
    ui::VelmoriaButton* getBackButton() const;
    bool getBackButtonVisibility() const noexcept { return backButtonVisibility_; }
    void setBackButtonVisibility(bool visible);
    MenuControl* getMenuController() const { return menuController_.get(); }

    void startLoading(const std::optional<ruv::data::Locale>& locale);
    void takeScreenShot(const ruv::Ref<ScreenshotListener>& listener) { screenshotListener_ = listener; }
    bool processLanguageChoose();
    // Shows the error once (a text) or hides it (no text); whether an error is shown.
    bool processLoaderError(const ruv::String& error);
    void showLanguageChooseDialog(const std::vector<const LocaleDefinition*>& enabled);
    void returnToLastLocale();
    void clearLoadedData();
    // Ends the application (services().exitApplication, else the engine's exit).
    void exitApplication();
    // The class of the screen shown.
    const ruv::Class* showLastOrInitialScreen();

    // Bus handlers (dispatcher threads); they only post work to the main thread.
    void handleApplicationLoadingCompleteEvent(ruv::Ref<ApplicationLoadingCompleteEvent> event);
    void handleSelectedUserEvent(ruv::Ref<shell::VelmoriaSettings::SelectedUserEvent> event);
    void handleLocaleChangedEvent(ruv::Ref<shell::VelmoriaSettings::LocaleChangedEvent> event);
    void handleApplicationReturnToLastLocaleEvent(ruv::Ref<ApplicationReturnToLastLocaleEvent> event);
    void handleApplicationLocaleResetEvent(ruv::Ref<ApplicationLocaleResetEvent> event);
    void handleChangeScreenEvent(ruv::Ref<ChangeScreenEvent> event);
    void handleStartFullSynchronizationEvent(ruv::Ref<shell::bus::event::StartFullSynchronizationEvent> event);
    void handleStartIncrementalSynchronizationEvent(
        ruv::Ref<shell::bus::event::StartIncrementalSynchronizationEvent> event);
    void handleDeleteUserSynchronizationEvent(ruv::Ref<shell::bus::event::DeleteUserSynchronizationEvent> event);
    void handleDownloadUserSynchronizationEvent(ruv::Ref<shell::bus::event::DownloadUserSynchronizationEvent> event);
    // The facts a report carries while a screen shows (a game's seed and difficulty):
    // handed to the error reporting, which drops them at the next screen change.
    void handleScreenInfoEvent(ruv::Ref<ScreenInfoEvent> event);
    void handleScreenChangedEvent(ruv::Ref<ScreenChangedEvent> event);

    // The first 8 characters of an identifier, for log lines.
    static ruv::String shortUuid(const ruv::String& uuid);

protected:
    void processNewScreen(const ruv::Ref<Screen>& screen) override;

private:
    // The start from the database on (after a mend, once it is done).
    void openDatabaseAndLoad();
    void loadingComplete();
    // Main thread: the change requests handed over since the last frame.
    void applyArrivedChanges();
    // Starts the ranks' refresh once per loading and answers whether it has finished.
    bool ranksReady();
    // Asks a running refresh to stop and waits a bounded time for it.
    void stopRanksRefresh();
    void prepareBackButton();
    void setBackButtonPosition();
    void prepareMenu();
    void setMenuControllerBounds();
    Services services_;
    SQLConnectionType sqlConnectionType_;
    ruv::String beaconDsn_;
    bool reset_;
    std::atomic<bool> loadingComplete_{false};
    struct RanksRefresh;
    std::shared_ptr<RanksRefresh> ranks_;
    bool ranksWanted_ = false;
    bool languageDialogShown_ = false;
    bool errorDialogShown_ = false;
    ruv::Ref<ShownDialog> errorDialog_;
    ruv::Ref<LoadingStep> databaseMend_;
    ruv::Ref<Screen> mendLoader_;
    ruv::Ref<ScreenshotListener> screenshotListener_;
    ruv::Ref<ITestRunner> testRunner_;
    ruv::Ref<ui::VelmoriaButton> backButton_;
    bool backButtonVisibility_ = false;
    ruv::Ref<MenuControl> menuController_;
    std::vector<ruv::Ref<ChangeScreenEvent>> arrivedChanges_;
    // The newest change applied (main thread): an older one that arrives later is stale.
    uint64_t lastAppliedChange_ = 0;
};

void registerVelmoriaClasses();

}  // namespace velmoria::app
