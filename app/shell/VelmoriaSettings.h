#pragma once
// The process-wide settings: what the launcher knows about the device, the versions,
// and the user's choices that survive a restart (language, sound, selected profile),
// kept in the engine preferences of the build type. Changes of the selected user, the
// mute state and the language are announced on the application bus.
//
// Threads: created by the launcher before the application starts and written on the
// main thread; bus handlers and synchronisation works read it from other threads, so
// the instance and every field they read are atomic or behind the instance's lock.

#include "app/model/User.h"
#include "app/model/definitions/LocaleDefinition.h"
#include "app/shell/BuildType.h"
#include "app/shell/bus/ApplicationBus.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/data/Locale.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace ruv::scene2d {
class Actor;
class Stage;
}  // namespace ruv::scene2d

namespace velmoria::shell {

class VelmoriaSettings : public ruv::Object {
public:
    using ApplicationType = ruv::backend::Application::ApplicationType;

    // The interface languages. SYSTEM stands for the device language.
    class LocaleDefinition : public ruv::Enum<LocaleDefinition> {
    public:
        static const LocaleDefinition SYSTEM, cs_CZ, sk_SK, de_DE;
        static const LocaleDefinition& DEFAULT_LOCALE;
        static const LocaleDefinition& FALLBACK_VARIANT;

        const model::definitions::LocaleDefinition* getModelLocaleDefinition() const noexcept { return model_; }
        const ruv::String& getLocaleKey() const noexcept { return localeKey_; }
        const ruv::String& getDescriptionKey() const noexcept { return descriptionKey_; }
        const ruv::String& getNativeLocaleName() const noexcept { return nativeLocaleName_; }
        bool isEnabled() const noexcept { return enabled_; }
        bool isSelectable() const noexcept { return selectable_; }
        // Its own locale; for SYSTEM the locale of the settings' system locale (none
        // while no settings exist).
        std::optional<ruv::data::Locale> getLocale() const;
        // The stored number of the model's language row for getLocale(); -1 for none.
        int32_t getLocaleNumber() const;
        // The display name once the texts are loaded, else the row name.
        ruv::String toString() const override;

        // The first enabled row with that key; SYSTEM for any other key.
        static const LocaleDefinition& getLocaleDefinitionForKey(const ruv::String& key);
        // The first enabled row whose locale equals locale (language and country); sets
        // languageChosen on a match. No match clears it and answers DEFAULT_LOCALE.
        static const LocaleDefinition& getLocaleDefinitionForLocale(const ruv::data::Locale& locale);
        static const std::vector<const LocaleDefinition*>& getEnabledLocaleDefinitions();
        static std::vector<const LocaleDefinition*> getSelectableLocaleDefinitions();

    private:
        friend class VelmoriaSettings;
        LocaleDefinition(const char16_t* name, const model::definitions::LocaleDefinition* model,
                         const char16_t* language, const char16_t* country, const char16_t* localeKey,
                         const char16_t* descriptionKey, bool enabled, const char16_t* nativeName, bool selectable);
        const model::definitions::LocaleDefinition* model_;
        std::optional<ruv::data::Locale> locale_;
        ruv::String localeKey_, descriptionKey_;
        bool enabled_;
        ruv::String nativeLocaleName_;
        bool selectable_;
    };

    class Platform : public ruv::Enum<Platform> {
    public:
        static const Platform UNKNOWN, DESKTOP, ANDROID, iOS;
        static const Platform& FALLBACK_PLATFORM;
        int32_t getId() const noexcept { return id_; }
        std::optional<ApplicationType> getApplicationType() const noexcept { return type_; }
        bool isAssetsBundled() const noexcept { return assetsBundled_; }
        static const Platform& getPlatformForApplicationType(std::optional<ApplicationType> type);

    private:
        Platform(const char16_t* name, int32_t id, std::optional<ApplicationType> type, bool bundled)
            : Enum(name), id_(id), type_(type), assetsBundled_(bundled) {}
        int32_t id_;
        std::optional<ApplicationType> type_;
        bool assetsBundled_;
    };

    class AssetsPackDefinition : public ruv::Enum<AssetsPackDefinition> {
    public:
        static const AssetsPackDefinition DEFAULT, HD;
        const ruv::String& getPackSuffix() const noexcept { return packSuffix_; }
        static const ruv::String& getAssetsPackSuffix();

    private:
        AssetsPackDefinition(const char16_t* name, const char16_t* suffix) : Enum(name), packSuffix_(suffix) {}
        ruv::String packSuffix_;
    };

    class SelectedUserEvent : public ruv::Object, public bus::ApplicationBus::ApplicationEvent {
    public:
        explicit SelectedUserEvent(bool userSelected) : userSelected_(userSelected) {}
        bool isUserSelected() const noexcept { return userSelected_; }

    private:
        const bool userSelected_;
    };
    class SoundMuteEvent : public ruv::Object, public bus::ApplicationBus::ApplicationEvent {
    public:
        explicit SoundMuteEvent(bool soundMuted) : soundMuted_(soundMuted) {}
        bool isSoundMuted() const noexcept { return soundMuted_; }

    private:
        const bool soundMuted_;
    };
    class LocaleChangedEvent : public ruv::Object, public bus::ApplicationBus::ApplicationEvent {
    public:
        explicit LocaleChangedEvent(const LocaleDefinition& definition) : localeDefinition_(&definition) {}
        const LocaleDefinition& getLocaleDefinition() const noexcept { return *localeDefinition_; }

    private:
        const LocaleDefinition* const localeDefinition_;
    };

    class LogoutDialogListener : public ruv::Object {
    public:
        virtual void onLogoutAccepted() = 0;
        virtual void onLogoutCanceled() = 0;
    };

    // What the settings need of the layers above them; set by the application at
    // start-up (before other threads run), replaced by tests.
    struct Services {
        // The preferences of that name; by default the engine application's.
        std::function<ruv::Ref<ruv::backend::Preferences>(const ruv::String& name)> preferences;
        // The stored user with that id, or none.
        std::function<ruv::Ref<model::User>(int64_t id)> selectUser;
        // Shows the logout question for user; calls answer(true) for yes, answer(false) for no.
        std::function<void(const ruv::Ref<model::User>& user, std::function<void(bool)> answer)> showLogoutDialog;
        // The text of a key while the application texts are loaded; the null string otherwise.
        std::function<ruv::String(const ruv::String& key)> text;
        // Whether the user holds the highest rank.
        std::function<bool(const model::User& user)> isHighestRank;
        // Seconds since 1970 of the wall clock (winter mode).
        std::function<std::time_t()> wallClock;
        // Publishes an event asynchronously; by default on the application bus.
        std::function<void(const ruv::Ref<ruv::Object>& event)> publish;
        // Stands in for the engine application's type (tests select DESKTOP).
        std::optional<ApplicationType> applicationType;
    };
    static Services& services();

    static constexpr int32_t DEFAULT_SCREEN_WIDTH = 1000;
    static constexpr int32_t MIN_SCREEN_HEIGHT = 486;
    static constexpr int32_t WINTER_MODE_START_MONTH = 10;
    static constexpr int32_t WINTER_MODE_END_MONTH = 2;
    static constexpr const char16_t* PREFERENCES_KEY = u"cz.pelnor.velmoria.";
    static constexpr const char16_t* LAST_LOCALE_KEY = u"last_locale";
    static constexpr const char16_t* LOCALE_KEY = u"locale";
    static constexpr const char16_t* SELECTED_USER = u"selected_user";
    static constexpr const char16_t* SOUND_LEVEL_KEY = u"sound_level_setting";
    static constexpr const char16_t* SOUND_MUTED_KEY = u"sound_muted_setting";
    static constexpr const char16_t* LOGOUT_DIALOG = u"logout dialog";
    static constexpr ruv::graphics::Color DEFAULT_BACKGROUND_COLOR{0.99f, 0.88f, 0.71f, 1.0f};
    // A fixed seed for every game when set; none in this build.
    static constexpr std::optional<int64_t> GAMES_RANDOM_SEED = std::nullopt;

    // Maps the key (DEVEL for an unknown one) and creates the instance.
    static void init(const ruv::String& buildTypeKey, const ruv::data::Locale& systemLocale, bool hasSoftBackButton,
                     bool supportsAlternativeControls, const ruv::String& hwSerialNumber, bool hdAssets);
    // A second call logs "Velmoria settings already initialized!" and changes nothing.
    static void init(const BuildType& buildType, const ruv::data::Locale& systemLocale, bool hasSoftBackButton,
                     bool supportsAlternativeControls, const ruv::String& hwSerialNumber, bool hdAssets);
    // The instance; none (after an error line) before init. Any thread.
    static ruv::Ref<VelmoriaSettings> getInstance();
    // The instance, or none without a word (where running before init is expected).
    static ruv::Ref<VelmoriaSettings> findInstance();
    static void dispose();

    void loadPreferences(bool reset);

    const BuildType& getBuildType() const noexcept { return *buildType_; }
    const Log::VelmoriaLogLevel& getLogLevel() const noexcept { return buildType_->getLogLevel(); }
    bool isShowBoundingBoxes() const noexcept { return buildType_->isBoundingBoxes(); }
    const ruv::String& getApplicationVersionName() const noexcept { return applicationVersionName_; }
    int32_t getApplicationVersionCode() const noexcept { return applicationVersionCode_; }
    const ruv::String& getModelVersionName() const noexcept { return modelVersionName_; }
    int32_t getModelVersionCode() const noexcept { return modelVersionCode_; }
    const Platform& getPlatform();
    bool hasSoftBackButton() const noexcept { return hasSoftBackButton_; }
    bool hasAlternativeControls() const noexcept { return supportAlternativeControls_; }
    static ruv::String getHwSerialNumber();
    static bool isWinterMode() noexcept { return winterMode_.load(); }
    bool isHdAssets() const noexcept { return hdAssets_; }
    bool isUseHdAssets() const noexcept { return false; }
    ruv::String getAppName() const { return buildType_->getAppName(); }
    ruv::String getFullName() const { return getAppName() + u" " + applicationVersionName_; }

    ruv::Ref<model::User> getSelectedUser() const;
    // None until the preferences are loaded.
    const LocaleDefinition* getLocaleDefinition() const noexcept { return selectedLocale_.load(); }
    const LocaleDefinition* getLastLocale() const noexcept { return lastLocale_.load(); }
    const LocaleDefinition& getSystemLocale() const noexcept { return *systemLocale_; }
    std::optional<ruv::data::Locale> getLocale() const;
    bool isSoundMuted() const noexcept { return soundMuted_.load(); }
    float getSoundLevel() const noexcept { return soundLevel_.load(); }
    std::optional<int64_t> getLastSeed() const;
    void setLastSeed(std::optional<int64_t> seed);

    static bool isLanguageChosen() noexcept { return languageChosen_.load(); }
    static void setLanguageChosen(bool chosen) noexcept { languageChosen_.store(chosen); }
    static ruv::graphics::Color getDefaultBackgroundColor() noexcept { return DEFAULT_BACKGROUND_COLOR; }
    static ruv::graphics::Color getDefaultFontColor() noexcept { return ruv::graphics::Color::BLACK; }
    static bool isRunningOnMobileDevice();
    bool isUserHighestRank() const;

    void setSoundLevel(float level);
    void increaseSoundLevel();
    void decreaseSoundLevel();
    void toggleSoundMute();

    void changeUser(const ruv::Ref<model::User>& user, const ruv::Ref<LogoutDialogListener>& listener = nullptr);
    void showLogoutUserDialog(const ruv::Ref<model::User>& user, const ruv::Ref<LogoutDialogListener>& listener);

    void setLocale(const LocaleDefinition& definition);
    bool hasLocaleChanged() const;
    void returnToLastLocale();

    // Scene geometry in world units.
    static float getWorldSize() { return DEFAULT_SCREEN_WIDTH; }
    static float getMinWorldHeight() { return MIN_SCREEN_HEIGHT; }
    static float getSceneLeftX(const ruv::scene2d::Stage&) { return 0; }
    static float getSceneRightX(const ruv::scene2d::Stage& stage);
    static float getSceneInnerBottomY(const ruv::scene2d::Stage&) { return 0; }
    static float getSceneInnerTopY(const ruv::scene2d::Stage& stage);
    static float getSceneOuterBottomY(const ruv::scene2d::Stage& stage);
    static float getSceneOuterTopY(const ruv::scene2d::Stage& stage);
    static float getSceneWidth(const ruv::scene2d::Stage& stage);
    static float getSceneInnerHeight(const ruv::scene2d::Stage& stage);
    static float getSceneOuterHeight(const ruv::scene2d::Stage& stage);
    static float getViewportLeftX(const ruv::scene2d::Stage&) { return 0; }
    static float getViewportRightX(const ruv::scene2d::Stage& stage);
    static float getViewportBottomY(const ruv::scene2d::Stage& stage);
    static float getViewportTopY(const ruv::scene2d::Stage& stage);
    static float getViewportWidth(const ruv::scene2d::Stage& stage);
    static float getViewportHeight(const ruv::scene2d::Stage& stage);
    static float getActorSceneVerticalCenter(const ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor);

    VelmoriaSettings(const BuildType& buildType, const ruv::data::Locale& systemLocale, bool hasSoftBackButton,
                     bool supportsAlternativeControls, bool hdAssets);

private:
    void setSelectedUser(const ruv::Ref<model::User>& user);
    void setLastLocale(const LocaleDefinition* definition);
    void setMuted(bool muted);
    ruv::backend::Preferences& prefs();

    const BuildType* buildType_;
    ruv::String applicationVersionName_, modelVersionName_;
    int32_t applicationVersionCode_, modelVersionCode_;
    std::atomic<const Platform*> platform_{nullptr};
    bool hasSoftBackButton_, supportAlternativeControls_, hdAssets_;
    const LocaleDefinition* systemLocale_;
    std::atomic<const LocaleDefinition*> selectedLocale_{nullptr};
    std::atomic<const LocaleDefinition*> lastLocale_{nullptr};
    std::atomic<float> soundLevel_{0.0f};
    std::atomic<bool> soundMuted_{false};
    mutable std::mutex lock_;  // the selected user, the seed and the store
    ruv::Ref<model::User> selectedUser_;
    std::optional<int64_t> lastSeed_;
    ruv::Ref<ruv::backend::Preferences> preferences_;

    static std::atomic<bool> languageChosen_;
    static std::atomic<bool> winterMode_;
};

}  // namespace velmoria::shell
