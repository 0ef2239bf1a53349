/*
 * Keeps the settings of the running application in one shared instance: language, sound, selected
 * user and platform, with a preferences store behind them. init creates the instance, and
 * loadPreferences must then be called to fill it from the store; the setters change the field
 * first, then write and flush the entry, and some publish an event. Several fields are atomic or
 * sit behind a mutex, since handlers on other threads read them. Hooks in services() can supply or
 * replace the store, clock, bus and dialogs. The last part is stateless geometry that derives
 * scene and viewport edges from a stage.
 */
#include "app/shell/VelmoriaSettings.h"

#include "app/shell/BuildConstants.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Camera.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmoria::shell {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::Preferences;
using ruv::data::Locale;
using ModelLocale = model::definitions::LocaleDefinition;

namespace {
const char16_t* const TAG = u"VelmoriaSettings";

// The instance is swapped and copied under this lock: handlers read it from the
// bus's dispatcher threads.
std::mutex instanceLock;
Ref<VelmoriaSettings> instance;
// init takes this lock while it holds instanceLock, so code that needs both must take instanceLock
// first.
std::mutex serialLock;
String hwSerialNumber;

// A publish hook replaces the bus entirely: when it is set, events from here do not reach
// ApplicationBus.
template <class T>
void publishAsync(Ref<T> event) {
    Ref<ruv::Object> e(std::move(event));
    auto& publish = VelmoriaSettings::services().publish;
    if (publish)
        publish(e);
    else
        bus::ApplicationBus::getInstance().publishAsync(e);
}
}  // namespace

// Both flags are static and outlive the instance, so dispose does not reset them. The constructor
// sets languageChosen_ anew through the locale lookup, and loadPreferences sets winterMode_.
std::atomic<bool> VelmoriaSettings::languageChosen_{false};
std::atomic<bool> VelmoriaSettings::winterMode_{false};

// ---- LocaleDefinition ----------------------------------------------------------

VelmoriaSettings::LocaleDefinition::LocaleDefinition(const char16_t* name, const ModelLocale* model,
                                                     const char16_t* language, const char16_t* country,
                                                     const char16_t* localeKey, const char16_t* descriptionKey,
                                                     bool enabled, const char16_t* nativeName, bool selectable)
    : Enum(name), model_(model), localeKey_(localeKey), descriptionKey_(descriptionKey), enabled_(enabled),
      nativeLocaleName_(nativeName ? String(nativeName) : String()), selectable_(selectable) {
    // SYSTEM passes no language and keeps locale_ empty, which is how the lookups by locale pass
    // over it.
    if (language) locale_ = Locale(String(language), String(country));
}

// Definitions are told apart by address, as in this != &SYSTEM, so they must be handed around by
// reference or pointer; a copy would not be recognised.
const VelmoriaSettings::LocaleDefinition VelmoriaSettings::LocaleDefinition::SYSTEM{
    u"SYSTEM", nullptr, nullptr, nullptr, u"system", u"language_system", true, nullptr, false};
const VelmoriaSettings::LocaleDefinition VelmoriaSettings::LocaleDefinition::cs_CZ{
    u"cs_CZ", &ModelLocale::cs_CZ, u"cs", u"CZ", u"cs_CZ", u"language_czech", true, u"čeština", true};
const VelmoriaSettings::LocaleDefinition VelmoriaSettings::LocaleDefinition::sk_SK{
    u"sk_SK", &ModelLocale::sk_SK, u"sk", u"SK", u"sk_SK", u"language_slovak", true, u"slovenčina", true};
const VelmoriaSettings::LocaleDefinition VelmoriaSettings::LocaleDefinition::de_DE{
    u"de_DE", &ModelLocale::de_DE, u"de", u"DE", u"de_DE", u"language_german", true, u"deutsch", true};
const VelmoriaSettings::LocaleDefinition& VelmoriaSettings::LocaleDefinition::DEFAULT_LOCALE =
    VelmoriaSettings::LocaleDefinition::cs_CZ;
const VelmoriaSettings::LocaleDefinition& VelmoriaSettings::LocaleDefinition::FALLBACK_VARIANT =
    VelmoriaSettings::LocaleDefinition::SYSTEM;

// SYSTEM has no locale of its own and resolves through the current instance: on a de_DE device it
// gives de_DE, and before init it gives none. One step is enough, because the instance's system
// locale comes from getLocaleDefinitionForLocale, which returns only definitions that have a
// locale.
std::optional<Locale> VelmoriaSettings::LocaleDefinition::getLocale() const {
    if (this != &SYSTEM) return locale_;
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    if (!settings) return std::nullopt;
    return settings->getSystemLocale().locale_;
}

int32_t VelmoriaSettings::LocaleDefinition::getLocaleNumber() const {
    std::optional<Locale> locale = getLocale();
    // This happens for SYSTEM when there is no instance, before init or after dispose.
    if (!locale) return -1;
    // Looked up without touching languageChosen: this only names a stored number.
    for (const LocaleDefinition* d : getEnabledLocaleDefinitions())
        if (d->locale_ && *d->locale_ == *locale && d->model_) return d->model_->number();
    return DEFAULT_LOCALE.model_->number();
}

// A translated text wins; without the text service, or when it answers null, the constant's own
// name is shown, such as "cs_CZ".
String VelmoriaSettings::LocaleDefinition::toString() const {
    auto& text = services().text;
    if (text) {
        String s = text(descriptionKey_);
        if (!s.isNull()) return s;
    }
    return name();
}

const VelmoriaSettings::LocaleDefinition& VelmoriaSettings::LocaleDefinition::getLocaleDefinitionForKey(
    const String& key) {
    for (const LocaleDefinition* d : getEnabledLocaleDefinitions())
        if (d->localeKey_ == key) return *d;
    // A stored key that matches no enabled definition ends here, so an unknown language follows
    // the device.
    return FALLBACK_VARIANT;
}

const VelmoriaSettings::LocaleDefinition& VelmoriaSettings::LocaleDefinition::getLocaleDefinitionForLocale(
    const Locale& locale) {
    // This reads locale_ directly and must not call getLocale(). init reaches it through the
    // constructor while holding instanceLock, and getLocale() on SYSTEM would ask getInstance for
    // the same lock and deadlock.
    for (const LocaleDefinition* d : getEnabledLocaleDefinitions())
        if (d->locale_ && *d->locale_ == locale) {
            languageChosen_.store(true);
            return *d;
        }
    // The default was not asked for by the device, and the flag records that: en_US gives cs_CZ
    // with languageChosen_ false, while sk_SK gives sk_SK with true.
    languageChosen_.store(false);
    return DEFAULT_LOCALE;
}

const std::vector<const VelmoriaSettings::LocaleDefinition*>&
VelmoriaSettings::LocaleDefinition::getEnabledLocaleDefinitions() {
    // Built once on the first call and never changed afterwards, so the returned reference can be
    // kept and read from several threads.
    static const std::vector<const LocaleDefinition*> enabled = [] {
        std::vector<const LocaleDefinition*> v;
        for (const LocaleDefinition* d : values())
            if (d->enabled_) v.push_back(d);
        return v;
    }();
    return enabled;
}

std::vector<const VelmoriaSettings::LocaleDefinition*>
VelmoriaSettings::LocaleDefinition::getSelectableLocaleDefinitions() {
    std::vector<const LocaleDefinition*> v;
    // SYSTEM is enabled, so its stored key can be resolved, but it is not selectable and drops out
    // of this list.
    for (const LocaleDefinition* d : getEnabledLocaleDefinitions())
        if (d->selectable_) v.push_back(d);
    return v;
}

// ---- Platform, AssetsPackDefinition --------------------------------------------

using AT = ruv::backend::Application::ApplicationType;
const VelmoriaSettings::Platform VelmoriaSettings::Platform::UNKNOWN{u"UNKNOWN", -1, std::nullopt, false};
const VelmoriaSettings::Platform VelmoriaSettings::Platform::DESKTOP{u"DESKTOP", 1, AT::Desktop, true};
const VelmoriaSettings::Platform VelmoriaSettings::Platform::ANDROID{u"ANDROID", 2, AT::Android, false};
const VelmoriaSettings::Platform VelmoriaSettings::Platform::iOS{u"iOS", 3, AT::iOS, true};
const VelmoriaSettings::Platform& VelmoriaSettings::Platform::FALLBACK_PLATFORM = VelmoriaSettings::Platform::UNKNOWN;

const VelmoriaSettings::Platform& VelmoriaSettings::Platform::getPlatformForApplicationType(
    std::optional<ApplicationType> type) {
    for (const Platform* p : values())
        if (p->type_ && p->type_ == type) return *p;
    return FALLBACK_PLATFORM;
}

const VelmoriaSettings::AssetsPackDefinition VelmoriaSettings::AssetsPackDefinition::DEFAULT{u"DEFAULT", u""};
const VelmoriaSettings::AssetsPackDefinition VelmoriaSettings::AssetsPackDefinition::HD{u"HD", u"_HD"};

const String& VelmoriaSettings::AssetsPackDefinition::getAssetsPackSuffix() {
    // HD packs are never used (isUseHdAssets is false).
    return DEFAULT.packSuffix_;
}

// ---- creation ------------------------------------------------------------------

VelmoriaSettings::Services& VelmoriaSettings::services() {
    static Services s;
    return s;
}

namespace {
std::optional<AT> applicationType() {
    auto& s = VelmoriaSettings::services();
    // The hook wins over the real application. With neither present the type is empty, and
    // getPlatform answers UNKNOWN.
    if (s.applicationType) return s.applicationType;
    if (ruv::backend::Ruv::app) return ruv::backend::Ruv::app->getType();
    return std::nullopt;
}
}  // namespace

// Matching the system locale also writes the static languageChosen_, so creating an instance has
// an effect outside the object.
VelmoriaSettings::VelmoriaSettings(const BuildType& buildType, const Locale& systemLocale, bool hasSoftBackButton,
                                   bool supportsAlternativeControls, bool hdAssets)
    : buildType_(&buildType),
      applicationVersionName_(VelmoriaBuildConfig::APPLICATION_VERSION_NAME),
      modelVersionName_(VelmoriaBuildConfig::MODEL_VERSION_NAME),
      applicationVersionCode_(VelmoriaBuildConfig::APPLICATION_VERSION_CODE),
      modelVersionCode_(VelmoriaBuildConfig::MODEL_VERSION_CODE),
      hasSoftBackButton_(hasSoftBackButton),
      supportAlternativeControls_(supportsAlternativeControls),
      hdAssets_(hdAssets),
      systemLocale_(&LocaleDefinition::getLocaleDefinitionForLocale(systemLocale)) {}

void VelmoriaSettings::init(const String& buildTypeKey, const Locale& systemLocale, bool hasSoftBackButton,
                            bool supportsAlternativeControls, const String& hwSerial, bool hdAssets) {
    init(BuildType::getBuildTypeForKey(buildTypeKey), systemLocale, hasSoftBackButton, supportsAlternativeControls,
         hwSerial, hdAssets);
}

void VelmoriaSettings::init(const BuildType& buildType, const Locale& systemLocale, bool hasSoftBackButton,
                            bool supportsAlternativeControls, const String& hwSerial, bool hdAssets) {
    std::lock_guard lock(instanceLock);
    // A second init changes nothing, not even the serial number; dispose has to come first for new
    // values to take hold.
    if (instance) {
        Log::err(String(TAG), String(u"Velmoria settings already initialized!"));
        return;
    }
    instance = make<VelmoriaSettings>(buildType, systemLocale, hasSoftBackButton, supportsAlternativeControls,
                                      hdAssets);
    std::lock_guard serial(serialLock);
    hwSerialNumber = hwSerial;
}

Ref<VelmoriaSettings> VelmoriaSettings::getInstance() {
    {
        std::lock_guard lock(instanceLock);
        if (instance) return instance;
    }
    // Logged after the lock is released, so that logging code which asks for the settings cannot
    // deadlock here.
    Log::err(String(TAG), String(u"Velmoria settings is not initialized!"));
    return nullptr;
}

// For callers that expect the settings to be absent at times: it returns null without the error
// line of getInstance.
Ref<VelmoriaSettings> VelmoriaSettings::findInstance() {
    std::lock_guard lock(instanceLock);
    return instance;
}

void VelmoriaSettings::dispose() {
    // Declared before the lock guard and therefore destroyed after it. If this was the last
    // reference, the instance is destroyed with instanceLock already free, and its destructor may
    // call code that takes the lock.
    Ref<VelmoriaSettings> gone;
    std::lock_guard lock(instanceLock);
    gone.swap(instance);
}

String VelmoriaSettings::getHwSerialNumber() {
    std::lock_guard lock(serialLock);
    return hwSerialNumber;
}

// The store is opened on first use and then kept. Its name ends in the build type's key, so builds
// of different types do not share settings. Without the preferences hook Ruv::app must already
// exist, because it is dereferenced here.
Preferences& VelmoriaSettings::prefs() {
    if (!preferences_) {
        String name = String(PREFERENCES_KEY) + buildType_->getKey();
        auto& source = services().preferences;
        preferences_ = source ? source(name) : ruv::backend::Ruv::app->getPreferences(name);
    }
    return *preferences_;
}

namespace {
// A stored value of the other kind (a hand-edited or foreign file) reads as absent with
// an error line: one bad entry must not stop every start.
template <class T, class Read>
std::optional<T> readStored(Preferences& p, const char16_t* key, Read read) {
    const String name(key);
    if (!p.contains(name)) return std::nullopt;
    try {
        return read(p, name);
    } catch (const ruv::ClassCastError&) {
        Log::err(String(TAG), u"Preference of the wrong kind, read as absent: " + name, std::current_exception());
        return std::nullopt;
    }
}
// A level is a number from 0 to 1: a stored number that is none (NaN, an infinity)
// reads as absent, one outside the range is clamped, each with an error line, as a
// value of the wrong kind is.
float storedLevel(Preferences& p, const char16_t* key, float absent) {
    const std::optional<float> stored =
        readStored<float>(p, key, [](Preferences& q, const String& k) { return q.getFloat(k); });
    if (!stored) return absent;
    // This test has to come before the range check: comparisons with NaN are false, so NaN would
    // pass as a valid level, and an infinity would be clamped in place of reading as absent.
    if (!std::isfinite(*stored)) {
        Log::err(String(TAG), u"Preference of the wrong kind, read as absent: " + String(key));
        return absent;
    }
    // 2.5 becomes 1.0 and -0.5 becomes 0.0. The store is not rewritten, so the error line returns
    // on each load until a level is saved again.
    if (*stored < 0.0f || *stored > 1.0f) {
        Log::err(String(TAG), u"Preference out of its range, clamped: " + String(key));
        return std::clamp(*stored, 0.0f, 1.0f);
    }
    return *stored;
}
String storedString(Preferences& p, const char16_t* key) {
    return readStored<String>(p, key, [](Preferences& q, const String& k) { return q.getString(k); }).value_or(String(u""));
}
}  // namespace

void VelmoriaSettings::loadPreferences(bool reset) {
    Preferences& p = prefs();
    lastLocale_.store(&LocaleDefinition::getLocaleDefinitionForKey(storedString(p, LAST_LOCALE_KEY)));
    const LocaleDefinition& selected = LocaleDefinition::getLocaleDefinitionForKey(storedString(p, LOCALE_KEY));
    selectedLocale_.store(&selected);
    Ref<model::User> user;
    // With reset no user is selected, but the stored id stays in the store and is used again by a
    // later load without reset.
    if (!reset && services().selectUser) {
        const std::optional<int64_t> id =
            readStored<int64_t>(p, SELECTED_USER, [](Preferences& q, const String& k) { return q.getLong(k); });
        // Called before lock_ is taken, so the hook may read the settings itself. A missing id is
        // passed as 0.
        user = services().selectUser(id.value_or(0));
    }
    {
        std::lock_guard lock(lock_);
        selectedUser_ = user;
    }
    // This can set the flag but never clears it. With SYSTEM selected on a device whose language
    // is not supported, the false left by the constructor stands.
    if (&selected != &LocaleDefinition::SYSTEM || systemLocale_ == &LocaleDefinition::sk_SK ||
        systemLocale_ == &LocaleDefinition::de_DE)
        languageChosen_.store(true);
    std::time_t now = services().wallClock ? services().wallClock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon runs from 0 for January to 11 for December. The two tests are joined by "or" because
    // winter spans the turn of the year, so no single month has to satisfy both; each comparison
    // leaves out its own limit.
    winterMode_.store(local.tm_mon > WINTER_MODE_START_MONTH || local.tm_mon < WINTER_MODE_END_MONTH);
    // The sound fields are set directly and not through the setters, so loading neither writes to
    // the store nor publishes events.
    soundLevel_.store(storedLevel(p, SOUND_LEVEL_KEY, 1.0f));
    soundMuted_.store(
        readStored<bool>(p, SOUND_MUTED_KEY, [](Preferences& q, const String& k) { return q.getBoolean(k); }).value_or(false));
}

// ---- accessors -------------------------------------------------------------------

const VelmoriaSettings::Platform& VelmoriaSettings::getPlatform() {
    const Platform* p = platform_.load();
    if (!p) {
        // The first answer is kept for the life of the instance, UNKNOWN included, so the
        // application or the hook must be in place before the first call.
        p = &Platform::getPlatformForApplicationType(applicationType());
        platform_.store(p);
    }
    return *p;
}

bool VelmoriaSettings::isRunningOnMobileDevice() {
    std::optional<AT> type = applicationType();
    return type == AT::Android || type == AT::iOS;
}

Ref<model::User> VelmoriaSettings::getSelectedUser() const {
    std::lock_guard lock(lock_);
    return selectedUser_;
}

std::optional<Locale> VelmoriaSettings::getLocale() const {
    const LocaleDefinition* d = selectedLocale_.load();
    if (!d) return std::nullopt;
    // Taken from this instance and not through getInstance, so it needs no lock and still works on
    // an instance that has been disposed of but is held by a caller.
    if (d == &LocaleDefinition::SYSTEM) return systemLocale_->locale_;
    return d->locale_;
}

std::optional<int64_t> VelmoriaSettings::getLastSeed() const {
    std::lock_guard lock(lock_);
    return lastSeed_;
}

void VelmoriaSettings::setLastSeed(std::optional<int64_t> seed) {
    std::lock_guard lock(lock_);
    lastSeed_ = seed;
}

bool VelmoriaSettings::isUserHighestRank() const {
    Ref<model::User> user = getSelectedUser();
    // Without a selected user or without the hook the answer is false.
    return user && services().isHighestRank && services().isHighestRank(*user);
}

// ---- sound ---------------------------------------------------------------------

void VelmoriaSettings::setMuted(bool muted) {
    // The field changes before the event goes out, so a handler that reads the settings sees the
    // new state. The event is published on each call, even when the state was already the same.
    soundMuted_.store(muted);
    prefs().putBoolean(String(SOUND_MUTED_KEY), muted);
    prefs().flush();
    publishAsync(make<SoundMuteEvent>(muted));
}

void VelmoriaSettings::setSoundLevel(float level) {
    soundLevel_.store(level);
    prefs().putFloat(String(SOUND_LEVEL_KEY), level);
    prefs().flush();
    // Muting follows the level: 0 mutes, and any other level unmutes. setMuted runs only when the
    // state differs, so going from 0.5 to 0.6 while unmuted publishes no mute event.
    if (soundMuted_.load() != (level == 0.0f)) setMuted(level == 0.0f);
}

void VelmoriaSettings::decreaseSoundLevel() {
    float level = std::max(0.0f, soundLevel_.load() - 0.25f);
    soundLevel_.store(level);
    prefs().putFloat(String(SOUND_LEVEL_KEY), level);
    prefs().flush();
    // Quarter steps are exact in a float, so four steps down from 1.0 give exactly 0.0 and the
    // comparison holds; a level of 0.1 is cut to 0.0 by the max above.
    if (level == 0.0f) setMuted(true);
}

void VelmoriaSettings::increaseSoundLevel() {
    float level = std::min(1.0f, soundLevel_.load() + 0.25f);
    soundLevel_.store(level);
    prefs().putFloat(String(SOUND_LEVEL_KEY), level);
    prefs().flush();
    // Raising the level ends muting even when it is already at 1.0. From a muted 0.0 one step
    // gives an unmuted 0.25.
    setMuted(false);
}

// The level is left alone, so toggling twice brings back the same volume.
void VelmoriaSettings::toggleSoundMute() { setMuted(!soundMuted_.load()); }

// ---- user ------------------------------------------------------------------------

void VelmoriaSettings::setSelectedUser(const Ref<model::User>& user) {
    {
        std::lock_guard lock(lock_);
        selectedUser_ = user;
    }
    // A user without an id is selected in memory only. The stored entry is removed, so the next
    // load does not bring back the user selected before.
    std::optional<int64_t> id = user ? user->getId() : std::nullopt;
    if (id)
        prefs().putLong(String(SELECTED_USER), *id);
    else
        prefs().remove(String(SELECTED_USER));
    prefs().flush();
    publishAsync(make<SelectedUserEvent>(user != nullptr));
}

void VelmoriaSettings::changeUser(const Ref<model::User>& user, const Ref<LogoutDialogListener>& listener) {
    // With nobody selected the new user is taken at once. The selection is then read again, the
    // comparison below finds the same user, and no dialog opens. The listener is not called on
    // this path, nor when the user is already selected.
    if (!getSelectedUser()) setSelectedUser(user);
    Ref<model::User> selected = getSelectedUser();
    bool same = selected ? selected->equals(user.get()) : user == nullptr;
    if (!same) showLogoutUserDialog(user, listener);
}

void VelmoriaSettings::showLogoutUserDialog(const Ref<model::User>& user, const Ref<LogoutDialogListener>& listener) {
    auto& show = services().showLogoutDialog;
    if (!show) {
        Log::err(String(TAG), String(u"No logout dialog available"));
        return;
    }
    // The callback may run long after this method returns. self keeps the settings alive until
    // then, even if dispose runs in between, and user and listener are captured by value for the
    // same reason.
    Ref<VelmoriaSettings> self(this);
    show(user, [self, user, listener](bool yes) {
        if (yes) {
            self->setSelectedUser(user);
            if (listener) listener->onLogoutAccepted();
        } else if (listener) {
            listener->onLogoutCanceled();
        }
    });
}

// ---- language ----------------------------------------------------------------------

void VelmoriaSettings::setLastLocale(const LocaleDefinition* definition) {
    lastLocale_.store(definition);
    if (definition)
        prefs().putString(String(LAST_LOCALE_KEY), definition->getLocaleKey());
    else
        prefs().remove(String(LAST_LOCALE_KEY));
    prefs().flush();
}

void VelmoriaSettings::setLocale(const LocaleDefinition& definition) {
    // The old selection has to be saved before it is overwritten, because hasLocaleChanged
    // compares the two. Going from cs_CZ to de_DE publishes an event; setting de_DE again makes
    // both de_DE and publishes none.
    setLastLocale(selectedLocale_.load());
    selectedLocale_.store(&definition);
    prefs().putString(String(LOCALE_KEY), definition.getLocaleKey());
    prefs().flush();
    if (hasLocaleChanged()) publishAsync(make<LocaleChangedEvent>(definition));
}

bool VelmoriaSettings::hasLocaleChanged() const {
    const LocaleDefinition* last = lastLocale_.load();
    const LocaleDefinition* selected = selectedLocale_.load();
    // Without an earlier locale there is nothing to compare with, which counts as a change.
    if (!last) return true;
    std::optional<Locale> a = last->getLocale();
    std::optional<Locale> b = selected ? selected->getLocale() : std::nullopt;
    String la = a ? a->getLanguage() : String();
    String lb = b ? b->getLanguage() : String();
    // Only the languages are compared, after SYSTEM has been resolved: switching from SYSTEM to
    // cs_CZ on a Czech device is no change.
    return !(la == lb);
}

void VelmoriaSettings::returnToLastLocale() {
    if (hasLocaleChanged()) setLocale(*lastLocale_.load());
}

// ---- scene geometry --------------------------------------------------------------

namespace {
// (world size - minimum height) / 2 in integers, then a float: 257.
constexpr float OFFSET = static_cast<float>((VelmoriaSettings::DEFAULT_SCREEN_WIDTH - VelmoriaSettings::MIN_SCREEN_HEIGHT) / 2);
}  // namespace

float VelmoriaSettings::getSceneRightX(const ruv::scene2d::Stage& stage) { return stage.getWidth(); }
float VelmoriaSettings::getSceneInnerTopY(const ruv::scene2d::Stage& stage) {
    return getSceneInnerBottomY(stage) + MIN_SCREEN_HEIGHT;
}
// The outer scene reaches OFFSET below zero, so this is -257 for every stage; the outer top lies
// the same distance above the inner top.
float VelmoriaSettings::getSceneOuterBottomY(const ruv::scene2d::Stage&) { return -OFFSET; }
float VelmoriaSettings::getSceneOuterTopY(const ruv::scene2d::Stage& stage) { return getSceneInnerTopY(stage) + OFFSET; }
float VelmoriaSettings::getSceneWidth(const ruv::scene2d::Stage& stage) {
    return getSceneRightX(stage) - getSceneLeftX(stage);
}
// The inner top is defined as the inner bottom plus MIN_SCREEN_HEIGHT, so the result is that
// constant, whatever the size of the stage.
float VelmoriaSettings::getSceneInnerHeight(const ruv::scene2d::Stage& stage) {
    return getSceneInnerTopY(stage) - getSceneInnerBottomY(stage);
}
float VelmoriaSettings::getSceneOuterHeight(const ruv::scene2d::Stage& stage) {
    return getSceneOuterTopY(stage) - getSceneOuterBottomY(stage);
}
float VelmoriaSettings::getViewportRightX(const ruv::scene2d::Stage& stage) {
    return getViewportLeftX(stage) + stage.getWidth();
}
float VelmoriaSettings::getViewportBottomY(const ruv::scene2d::Stage& stage) {
    // The camera position is the middle of the view, so half the height leads to its lower edge:
    // with y = 500 and a height of 800 the bottom is 100. The edges therefore move with the
    // camera.
    return stage.getCamera()->position.y - stage.getHeight() * 0.5f;
}
float VelmoriaSettings::getViewportTopY(const ruv::scene2d::Stage& stage) {
    return getViewportBottomY(stage) + stage.getHeight();
}
float VelmoriaSettings::getViewportWidth(const ruv::scene2d::Stage& stage) {
    return getViewportRightX(stage) - getViewportLeftX(stage);
}
float VelmoriaSettings::getViewportHeight(const ruv::scene2d::Stage& stage) {
    return getViewportTopY(stage) - getViewportBottomY(stage);
}
float VelmoriaSettings::getActorSceneVerticalCenter(const ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor) {
    // The result is the y for the actor's lower edge, not the centre line. For a view from 100
    // with height 800 and an actor 200 high it is 100 + (400 - 100) = 400, which puts the actor's
    // middle at 500.
    return getViewportBottomY(stage) + (getViewportHeight(stage) * 0.5f - actor.getHeight() * 0.5f);
}

}  // namespace velmoria::shell
