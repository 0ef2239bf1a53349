#include "app/velmoria/ProductServices.h"

#include "app/loader/ApplicationAvatarManager.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/Holders.h"
#include "app/loader/LoadingBudget.h"
#include "app/loader/LoaderSettings.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/model/db/DamagedDatabase.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/PersistenceClasses.h"
#include "app/model/sync/PendingDeletions.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/ranks/RankScriptVersion.h"
#include "app/ranks/UserRankManager.h"
#include "app/shell/BuildConstants.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/velmoria/ShellDialogs.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/reflect/Define.h"
#include "platform/foundation/Foundation.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;
using shell::Log;
using shell::VelmoriaSettings;
namespace bus = shell::bus;
namespace db = model::db;
namespace sync = model::sync;
using ServicesLocale = VelmoriaSettings::LocaleDefinition;

namespace {

const char16_t* const PRODUCT_SERVICES_TAG = u"ProductServices";

// The pack manager of the loading in progress (a new one for every loading).
Ref<loader::VelmoriaAssetsManager>& currentManagerSlot() {
    static Ref<loader::VelmoriaAssetsManager>* slot = new Ref<loader::VelmoriaAssetsManager>();
    return *slot;
}
std::mutex& currentManagerLock() {
    static std::mutex* lock = new std::mutex();
    return *lock;
}
// How the pack manager ends the application: through the installed application.
std::function<void()>& exitSlot() {
    static std::function<void()>* slot = new std::function<void()>();
    return *slot;
}

// The replaced manager goes after the lock is released: its destructor waits for its
// task, and the termination handler takes the lock on a bus thread meanwhile.
void setCurrentManager(Ref<loader::VelmoriaAssetsManager> manager) {
    Ref<loader::VelmoriaAssetsManager> replaced;
    {
        std::lock_guard l(currentManagerLock());
        replaced = std::exchange(currentManagerSlot(), std::move(manager));
    }
}

// The quit test's hold: with VELMORIA_HOLD_PACK=<event type> (AssetCheckStarted,
// ExtractingAssetsStarted, ...) the pack load's thread stops the first time it reports
// that event, says so on the error output, and goes on once the quit has stopped the
// load or closed the storage (or after two minutes). A signal sent after that line comes
// with the load at that point, which a timed signal hits only now and then.
class PackHold {
public:
    static PackHold& get() {
        static PackHold* hold = new PackHold();
        return *hold;
    }
    // On the load's thread, as it reports `event`.
    void at(const Ref<ruv::Object>& event) {
        if (at_.empty()) return;
        const auto* e = dynamic_cast<const loader::AssetsManagerEvent*>(event.get());
        if (!e || loader::AssetsManagerEvent::eventTypeNames.name(e->getEventType()).toUtf8() != at_) return;
        std::unique_lock l(lock_);
        if (held_) return;
        held_ = true;
        platform::foundation::logLine("[hold] the pack load is held at " + at_);
        released_.wait_for(l, std::chrono::minutes(2), [this] { return open_; });
    }
    void release() {
        {
            std::lock_guard l(lock_);
            open_ = true;
        }
        released_.notify_all();
    }

private:
    PackHold() {
        const char* at = std::getenv("VELMORIA_HOLD_PACK");
        if (at) at_ = at;
    }
    std::string at_;
    std::mutex lock_;
    std::condition_variable released_;
    bool held_ = false;
    bool open_ = false;
};

// One application-wide loader as a loading step: load, poll, release.
class LoaderStep : public Velmoria::LoadingStep {
public:
    LoaderStep(std::function<void(const std::optional<ruv::data::Locale>&)> load,
               std::function<loader::IApplicationLoader&()> loader)
        : load_(std::move(load)), loader_(std::move(loader)) {}
    void load(const std::optional<ruv::data::Locale>& locale) override {
        if (load_) load_(locale);
    }
    bool update() override { return loader::LoadingBudget::poll(loader_()); }
    void dispose() override { loader_().dispose(); }

private:
    std::function<void(const std::optional<ruv::data::Locale>&)> load_;
    std::function<loader::IApplicationLoader&()> loader_;
};

// The database's check, and the mend of a damaged one, off the main thread while the
// loader shows; a quit ends the check at once and stops a mend after its current step
// (the next start goes on from there).
constexpr int64_t DATABASE_CHECK_SAME_FRAME_MS = 8;

class DatabaseMendStep : public Velmoria::LoadingStep {
public:
    explicit DatabaseMendStep(std::unique_ptr<db::DamagedDatabase::Mend> mend) : mend_(std::move(mend)) {}
    // The check of an ordinary file ends within a few milliseconds: the start then goes
    // on in the same frame, as it did before the check had a thread of its own.
    void load(const std::optional<ruv::data::Locale>&) override {
        mend_->start();
        mend_->waitFor(DATABASE_CHECK_SAME_FRAME_MS);
    }
    bool update() override { return mend_->finished(); }
    void dispose() override { mend_->stop(ProductServices::MEND_STOP_LIMIT_MS); }

private:
    std::unique_ptr<db::DamagedDatabase::Mend> mend_;
};

std::string databaseFolder() {
    return loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::DataStorageType::EXTERNAL)
        ->file()
        .toUtf8();
}

// The package's textures have no loader contract of their own.
class InternalTexturesStep : public Velmoria::LoadingStep {
public:
    void load(const std::optional<ruv::data::Locale>&) override {
        loader::ApplicationInternalTextureManager::getInstance().load();
    }
    bool update() override {
        return loader::LoadingBudget::poll(loader::ApplicationInternalTextureManager::getInstance());
    }
    void dispose() override { loader::ApplicationInternalTextureManager::getInstance().dispose(); }
};

// What the pack manager needs of the application: the bus, the texts, the dialogs.
class AssetsManagerUi : public loader::IAssetsManagerUi {
public:
    void postToMainThread(std::function<void()> work) override { VelmoriaApplication::postToMainThread(std::move(work)); }
    void publish(const Ref<ruv::Object>& event) override {
        PackHold::get().at(event);
        VelmoriaApplication::publishAsync(event);
    }
    // Before the language's texts are loaded: the key itself.
    String getText(const String& key) override { return ProductServices::applicationText(key, key); }
    void showQuestion(const String& actorName, const String& message, const String& yes, const String& no,
                      std::function<void()> onYes, std::function<void()> onNo) override {
        auto& d = ProductServices::packDialogs();
        if (d.question)
            d.question(actorName, message, yes, no, std::move(onYes), std::move(onNo));
        else
            Log::err(String(PRODUCT_SERVICES_TAG), String(u"No dialog layer for the question: ") + message);
    }
    void showNotification(const String& message, std::function<void()> onButton) override {
        auto& d = ProductServices::packDialogs();
        if (d.notification)
            d.notification(message, std::move(onButton));
        else
            Log::err(String(PRODUCT_SERVICES_TAG), String(u"No dialog layer for the notification: ") + message);
    }
    void showShortQuestion(const String& message, std::function<void()> onYes, std::function<void()> onNo) override {
        auto& d = ProductServices::packDialogs();
        if (d.shortQuestion)
            d.shortQuestion(message, std::move(onYes), std::move(onNo));
        else
            Log::err(String(PRODUCT_SERVICES_TAG), String(u"No dialog layer for the question: ") + message);
    }
    void requestLocaleReset() override { VelmoriaApplication::publishAsync(make<Velmoria::ApplicationLocaleResetEvent>()); }
    void exitApplication() override {
        if (exitSlot())
            exitSlot()();
        else if (ruv::backend::Ruv::app)
            ruv::backend::Ruv::app->exit();
    }
};

// The pack check of the current language; a new manager for every loading.
class AssetsPackStep : public Velmoria::LoadingStep {
public:
    void load(const std::optional<ruv::data::Locale>& locale) override {
        Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
        bool hd = settings && settings->isUseHdAssets();
        if (settings && settings->isHdAssets() && String(shell::VelmoriaBuildConfig::ASSETS_HD_CHECKSUM).isEmpty())
            Log::err(String(PRODUCT_SERVICES_TAG), String(u"Application set to use HD assets, but doesn't have HD assets checksum --> "
                                         u"Using DEFAULT pack instead."));
        std::map<String, String> checksums;
        String text(hd ? shell::VelmoriaBuildConfig::ASSETS_HD_CHECKSUM : shell::VelmoriaBuildConfig::ASSETS_CHECKSUM);
        try {
            if (Ref<shell::Utility::ChecksumMap> map = shell::Utility::createChecksumMapFromString(text))
                for (int32_t i = 0; i < map->orderedKeys().size; i++) {
                    const String& language = map->orderedKeys().get(i);
                    checksums[language] = map->get(language);
                }
        } catch (const ruv::ArgumentError&) {
            Log::err(String(PRODUCT_SERVICES_TAG), String(u"Bad asset checksum list"), std::current_exception());
        }
        manager_ = make<loader::VelmoriaAssetsManager>(make<AssetsManagerUi>());
        setCurrentManager(manager_);
        // Without a language (the question is still open) nothing is checked: the
        // chosen language starts a new loading.
        if (locale) manager_->load(locale->getLanguage(), checksums);
    }
    bool update() override { return manager_ && !manager_->getLanguage().isNull() && manager_->update(); }
    void dispose() override {}

private:
    Ref<loader::VelmoriaAssetsManager> manager_;
};

// The application's settings as the resources code reads them.
class SettingsForLoader : public loader::ILoaderSettings {
public:
    const shell::BuildType& getBuildType() override {
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        return s ? s->getBuildType() : shell::BuildType::DEVEL;
    }
    bool isAssetsBundled() override {
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        return !s || s->getPlatform().isAssetsBundled();
    }
    bool isDesktop() override {
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        return s && &s->getPlatform() == &VelmoriaSettings::Platform::DESKTOP;
    }
    bool isUseHdAssets() override {
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        return s && s->isUseHdAssets();
    }
    String getAssetsChecksum(const String& language) override { return defaults_.getAssetsChecksum(language); }
    String getAssetsBaseUrl() override { return defaults_.getAssetsBaseUrl(); }
    Ref<model::User> getSelectedUser() override {
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        return s ? s->getSelectedUser() : nullptr;
    }

private:
    loader::DefaultLoaderSettings defaults_;
};

// The stored photo avatars, for the avatar atlas.
class StoredAvatars : public loader::IAvatarStore {
public:
    std::vector<Ref<model::User>> selectActiveUsersWithCustomAvatars() override {
        return db::UserDAO::selectActiveUsersWithCustomAvatars();
    }
    std::optional<std::vector<uint8_t>> getCustomAvatarForID(int64_t id) override {
        return db::CustomAvatarDAO::getCustomAvatarForID(id);
    }
    void insertNewCustomAvatar(int64_t id, const std::vector<uint8_t>& png) override {
        db::CustomAvatarDAO::insertNewCustomAvatar(id, png);
    }
};

// The works the synchronisation events start; the service drops them on mobile data
// and in build types without synchronisation.
class RestSyncWorks : public Velmoria::SyncWorks {
public:
    void pushData(const Ref<model::User>& user, const shell::bus::event::SynchronizationType& type) override {
        sync::RestSynchronizationService::doSyncWork(make<sync::PushDataToServer>(user, type));
    }
    void updateAvatar(const Ref<model::User>& user) override {
        sync::RestSynchronizationService::doSyncWork(make<sync::UpdateAvatar>(user));
    }
    void deleteUser(const Ref<model::User>& user) override {
        sync::RestSynchronizationService::doSyncWork(make<sync::DeleteUser>(user));
    }
    void syncUser(const String& uuid) override { sync::RestSynchronizationService::doSyncWork(make<sync::SyncUser>(uuid)); }
    Ref<model::User> selectUser(int64_t id) override { return db::UserDAO::selectUser(id); }
    void resendPendingDeletions() override { sync::resendPendingDeletions(); }
};

}  // namespace

// Bus events the layers below the application publish and the application answers.
class ProductListener : public ruv::Object {
public:
    // The loader screen's back key: the current load stops its downloads and the
    // application ends. On a bus thread, so it holds the load's waits and dialogs, never
    // the manager, whose last reference a new loading may drop meanwhile.
    void handleApplicationTerminatedEvent(Ref<loader::ApplicationTerminatedEvent>) {
        Ref<loader::PackWaits> waits;
        Ref<loader::IAssetsManagerUi> ui;
        {
            std::lock_guard l(currentManagerLock());
            if (const Ref<loader::VelmoriaAssetsManager>& m = currentManagerSlot()) {
                waits = m->waits();
                ui = m->uiRef();
            }
        }
        if (waits) loader::VelmoriaAssetsManager::terminateLoad(waits, ui);
    }
    // A profile got its server identifier: the selected user's copy follows.
    void handleUserUuidUpdatedEvent(Ref<sync::PushDataToServer::UserUuidUpdatedEvent> event) {
        int64_t id = event->getUserId();
        String uuid = event->getUserUuid();
        VelmoriaApplication::postToMainThread([id, uuid] {
            Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
            Ref<model::User> user = s ? s->getSelectedUser() : nullptr;
            if (user && user->getId() && *user->getId() == id) user->setUuid(uuid);
        });
    }
};

namespace {

void registerProductClasses() {
    namespace reflect = ruv::utils::reflect;
    static std::once_flag once;
    std::call_once(once, [] {
        sync::registerPersistenceClasses();
        reflect::define<loader::ApplicationTerminatedEvent>(
            u"cz.pelnor.velmoria.assets.VelmoriaAssetsManager$ApplicationTerminatedEvent");
        reflect::define<loader::AssetsManagerEvent>(u"cz.pelnor.velmoria.assets.VelmoriaAssetsManager$AssetsManagerEvent");
        reflect::define<loader::ScreenInfoEvent>(u"cz.pelnor.velmoria.screen.AbstractVelmoriaScreen$ScreenInfoEvent");
        const auto pub = reflect::Modifier::Public;
        reflect::define<ProductListener>(u"cz.pelnor.velmoria.ProductListener")
            .method(u"handleApplicationTerminatedEvent", &ProductListener::handleApplicationTerminatedEvent, pub,
                    {bus::handler()})
            .method(u"handleUserUuidUpdatedEvent", &ProductListener::handleUserUuidUpdatedEvent, pub, {bus::handler()});
    });
}

}  // namespace

db::GameBuildFacts ProductServices::gameBuildFacts() {
    db::GameBuildFacts facts;
    facts.rankScriptVersion = ranks::CURRENT_RANK_SCRIPT_VERSION;
    Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
    if (!s) return facts;
    if (const ServicesLocale* locale = s->getLocaleDefinition()) facts.locale = locale->getLocaleNumber();
    facts.applicationVersionName = s->getApplicationVersionName();
    facts.applicationVersionCode = s->getApplicationVersionCode();
    facts.modelVersionName = s->getModelVersionName();
    facts.modelVersionCode = s->getModelVersionCode();
    facts.buildType = s->getBuildType().getId();
    facts.platform = s->getPlatform().getId();
    facts.hwSerialNumber = VelmoriaSettings::getHwSerialNumber();
    return facts;
}

void ProductServices::stopWorkers() {
    PackHold::get().release();
    // Out of the slot first: the bus's termination handler takes its lock meanwhile.
    Ref<loader::VelmoriaAssetsManager> manager;
    {
        std::lock_guard l(currentManagerLock());
        manager = std::exchange(currentManagerSlot(), nullptr);
    }
    if (manager) manager->stop(std::chrono::milliseconds(PACK_STOP_LIMIT_MS));
}

bool ProductServices::closeStorage(int64_t scoreLimitMillis) {
    // A handler may send a request and an answer may publish an event: the bus, the
    // answers, then the bus again.
    const auto limit = std::chrono::milliseconds(QUIET_LIMIT_MS);
    auto& bus = shell::bus::ApplicationBus::getInstance();
    if (!bus.awaitQuiet(limit) || !sync::RestSynchronizationService::awaitAnswers(limit) || !bus.awaitQuiet(limit))
        Log::err(String(PRODUCT_SERVICES_TAG), String(u"The storage closes while a bus handler or a synchronisation answer is still busy"));
    // The writer goes first: a write after the close would reach a freed connection.
    const bool stored = db::GameDAO::drainScoreWriter(scoreLimitMillis);
    if (db::VelmoriaStorage::isInitialized()) db::VelmoriaStorage::dispose();
    PackHold::get().release();
    return stored;
}

const shell::BuildType& ProductServices::runningBuildType() {
    Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
    return s ? s->getBuildType() : shell::BuildType::FALLBACK_VARIANT;
}

ProductServices::PackDialogs& ProductServices::packDialogs() {
    static PackDialogs* dialogs = new PackDialogs();
    return *dialogs;
}

String ProductServices::applicationText(const String& key, const String& fallback) {
    try {
        return loader::ApplicationTextManager::getInstance().getText(key);
    } catch (...) {
        return fallback;
    }
}

Ref<loader::VelmoriaAssetsManager> ProductServices::currentAssetsManager() {
    std::lock_guard l(currentManagerLock());
    return currentManagerSlot();
}

Ref<Velmoria::LoadingStep> ProductServices::databaseMend(const std::string& dataFolder) {
    std::error_code ec;
    if (!std::filesystem::exists(dataFolder, ec)) return nullptr;
    auto mend = db::DamagedDatabase::Mend::checking(dataFolder);
    return mend ? make<DatabaseMendStep>(std::move(mend)) : nullptr;
}

void ProductServices::install(Velmoria& app) {
    registerProductClasses();
    Velmoria::Services& s = app.services();
    ruv::WeakRef<Velmoria> weakApp(&app);
    exitSlot() = [weakApp] {
        if (Ref<Velmoria> a = weakApp.lock())
            a->exitApplication();
        else if (ruv::backend::Ruv::app)
            ruv::backend::Ruv::app->exit();
    };

    // The seams below storage, resources and synchronisation.
    db::Hooks::setPublisher([](const Ref<ruv::Object>& event) { VelmoriaApplication::publishAsync(event); });
    sync::SyncHooks::setMainThreadPoster([](std::function<void()> work) {
        VelmoriaApplication::postToMainThread(std::move(work));
    });
    sync::SyncHooks::setAddCustomAvatarToAtlas([](const Ref<model::User>& user, const std::vector<uint8_t>& png) {
        if (user) loader::ApplicationAvatarManager::getInstance().addCustomAvatarToAtlas(*user, png);
    });
    loader::LoaderSettings::set(make<SettingsForLoader>());
    loader::IAvatarStore::set(make<StoredAvatars>());
    VelmoriaSettings::Services& settings = VelmoriaSettings::services();
    if (!settings.selectUser) settings.selectUser = [](int64_t id) { return db::UserDAO::selectUser(id); };
    if (!settings.text)
        settings.text = [](const String& key) { return applicationText(key, String()); };

    if (!s.mendDatabase) s.mendDatabase = [] { return databaseMend(databaseFolder()); };
    if (!s.openDatabase)
        s.openDatabase = [](const Velmoria::SQLConnectionType&, bool reset) {
            String folder =
                loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::DataStorageType::EXTERNAL);
            const std::string dataFolder = databaseFolder();
            db::VelmoriaStorage::init(dataFolder, reset);
            if (!db::VelmoriaStorage::isInitialized())
                throw ruv::StateError(String(u"Data storage is not initialized: ") + folder);
            db::DatabaseManager::initializeDatabase();
        };
    if (!s.closeDatabase)
        s.closeDatabase = [] {
            stopWorkers();
            closeStorage();
        };
    if (!s.disposeShared)
        s.disposeShared = [] {
            if (loader::VelmoriaBadgesManager* badges = loader::VelmoriaBadgesManager::getInstance()) badges->dispose();
            ShellDialogs::release();
        };
    if (!s.savedScreen)
        s.savedScreen = [](const Ref<model::User>& user) -> Ref<VelmoriaApplication::Screen> {
            if (!db::VelmoriaStorage::isInitialized()) return nullptr;
            Ref<ruv::Object> screen = db::VelmoriaStorage::getInstance().getSavedScreen(
                user.get(), [](const String& name) -> Ref<ruv::Object> {
                    const ruv::Class* cls = shell::Utility::findScreenClass(name);
                    return cls ? Ref<ruv::Object>(shell::Utility::getScreenForScreenClass(cls, nullptr, {})) : nullptr;
                });
            return Ref<VelmoriaApplication::Screen>(dynamic_cast<VelmoriaApplication::Screen*>(screen.get()));
        };
    if (!s.sync) s.sync = make<RestSyncWorks>();

    // The loading steps, in the order start-up polls them.
    Velmoria::LoadingSteps& steps = s.steps;
    using L = std::optional<ruv::data::Locale>;
    if (!steps.fonts)
        // The loader's own texts may have loaded the fonts already (a change of language
        // disposes them first): loading them again would cost the start's frame twice.
        steps.fonts = make<LoaderStep>(
            [](const L&) {
                loader::ApplicationFontManager& fonts = loader::ApplicationFontManager::getInstance();
                if (!fonts.isLoaded()) fonts.load();
            },
                                       []() -> loader::IApplicationLoader& {
                                           return loader::ApplicationFontManager::getInstance();
                                       });
    if (!steps.internalSounds)
        steps.internalSounds =
            make<LoaderStep>([](const L&) { loader::ApplicationInternalSoundManager::getInstance().load(); },
                             []() -> loader::IApplicationLoader& {
                                 return loader::ApplicationInternalSoundManager::getInstance();
                             });
    if (!steps.internalTextures) steps.internalTextures = make<InternalTexturesStep>();
    if (!steps.texts)
        steps.texts = make<LoaderStep>(
            [](const L& locale) {
                loader::ApplicationTextManager::getInstance().load(
                    locale ? *locale : *ServicesLocale::DEFAULT_LOCALE.getLocale());
            },
            []() -> loader::IApplicationLoader& { return loader::ApplicationTextManager::getInstance(); });
    if (!steps.avatars)
        steps.avatars = make<LoaderStep>(nullptr, []() -> loader::IApplicationLoader& {
            return loader::ApplicationAvatarManager::getInstance();
        });
    if (!steps.assetsPack) steps.assetsPack = make<AssetsPackStep>();
    if (!steps.externalSounds)
        steps.externalSounds =
            make<LoaderStep>([](const L&) { loader::ApplicationExternalSoundManager::getInstance().load(); },
                             []() -> loader::IApplicationLoader& {
                                 return loader::ApplicationExternalSoundManager::getInstance();
                             });
    if (!steps.atlases)
        steps.atlases = make<LoaderStep>([](const L&) { loader::ApplicationAtlasManager::getInstance().load(); },
                                         []() -> loader::IApplicationLoader& {
                                             return loader::ApplicationAtlasManager::getInstance();
                                         });
    // The shared images the shell draws itself.
    VelmoriaApplication::ApplicationServices& shellImages = app.applicationServices();
    if (!shellImages.loaderMouseFrames)
        shellImages.loaderMouseFrames = [] {
            return loader::ApplicationAtlasManager::getInstance().getAnimation(
                String(loader::ApplicationAtlasManager::SCREEN_LOADER_MOUSE),
                VelmoriaApplication::SCREEN_LOADER_MOUSE_FRAMES, VelmoriaApplication::SCREEN_LOADER_MOUSE_FRAMETIME);
        };
    if (!s.backButtonImages)
        s.backButtonImages = [] {
            auto& atlas = loader::ApplicationAtlasManager::getInstance();
            return std::make_pair(
                Ref<ruv::g2d::TextureRegion>(atlas.getTextureRegion(String(loader::ApplicationAtlasManager::BACK_BUTTON))),
                Ref<ruv::g2d::TextureRegion>(
                    atlas.getTextureRegion(String(loader::ApplicationAtlasManager::BACK_BUTTON_PRESSED))));
        };
    if (!s.initializeRanks)
        s.initializeRanks = [] {
            loader::VelmoriaBadgesManager::initialize();
            loader::VelmoriaBadgesManager::getInstance()->waitForPack();
            ranks::UserRankManager::initialize();
        };
    // Ranks from the stored games once the resources are in.
    if (!s.refreshRanks)
        s.refreshRanks = [](const std::atomic<bool>& stop) {
            if (ranks::UserRankManager* manager = ranks::UserRankManager::getInstance())
                manager->refreshUserRankFull(&stop);
        };
    if (!s.ranksRefreshed)
        s.ranksRefreshed = [] {
            if (loader::VelmoriaBadgesManager* badges = loader::VelmoriaBadgesManager::getInstance()) badges->packReady();
        };
    // Every new game record carries the build it was played on and the rank rules it
    // counts under; the server reads them from the uploaded game.
    db::GameDAO::setBuildFactsProvider(gameBuildFacts);
    // The synchronisation gate follows the build type of the running build.
    sync::RestSynchronizationService::setBuildTypeProvider(runningBuildType);

    // A selected user: the saved state of another user goes, the badges follow.
    if (!s.userSelected)
        s.userSelected = [](bool selected) {
            if (db::VelmoriaStorage::isInitialized()) db::VelmoriaStorage::getInstance().handleSelectUserEvent(selected);
            if (loader::VelmoriaBadgesManager* badges = loader::VelmoriaBadgesManager::getInstance())
                badges->onUserSelectedEvent();
        };

    // The language fall-back after a failed pack.
    if (!s.availablePackages)
        s.availablePackages = [] {
            std::vector<const ServicesLocale*> found;
            Ref<loader::VelmoriaAssetsManager> m = currentAssetsManager();
            if (!m) return found;
            std::vector<const ServicesLocale*> rows = ServicesLocale::getSelectableLocaleDefinitions();
            std::vector<String> languages;
            for (const ServicesLocale* row : rows)
                languages.push_back(row->getLocale() ? row->getLocale()->getLanguage() : String());
            std::vector<String> valid = m->checkAvailablePackages(languages);
            for (const ServicesLocale* row : rows)
                for (const String& language : valid)
                    if (row->getLocale() && row->getLocale()->getLanguage() == language) found.push_back(row);
            return found;
        };
    if (!s.packagesFound)
        s.packagesFound = [] { VelmoriaApplication::publishAsync(loader::AssetsManagerEvent::loadFinished()); };

    ShellDialogs::install(app);

    // Kept alive by the application: the bus holds its listeners weakly.
    Ref<ProductListener> listener = make<ProductListener>();
    bus::ApplicationBus::getInstance().subscribe(listener);
    s.keepAlive.push_back(listener);
}

}  // namespace velmoria::app
