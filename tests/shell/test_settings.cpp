// Settings on a real preferences store: defaults per build type, the system locale
// and the language question, sound level and mute with their events, the language
// change, the selected user and the logout question, winter months, and the
// application bus with its events.

#include "app/shell/BuildConstants.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/event/Events.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "tests/shell/shell_test_support.h"

#include "engine/utils/reflect/Define.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <thread>

namespace velmoria::shell::test_settings {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::data::Locale;
using LD = VelmoriaSettings::LocaleDefinition;
using test::RecordingApplication;
using test::TempFolder;

// Events the settings published, in order, as text.
struct Published {
    // One entry per event as kind:value, for example "mute:1" or "locale:sk_SK". Tests clear it
    // between steps so that a comparison covers just the last action.
    std::vector<std::string> events;
    // The casts are tried in turn and the first match adds one line. An event of another type adds
    // nothing, so an empty list proves only that none of these three was published.
    void record(const Ref<ruv::Object>& e) {
        if (auto* m = dynamic_cast<VelmoriaSettings::SoundMuteEvent*>(e.get()))
            events.push_back(std::string("mute:") + (m->isSoundMuted() ? "1" : "0"));
        else if (auto* u = dynamic_cast<VelmoriaSettings::SelectedUserEvent*>(e.get()))
            events.push_back(std::string("user:") + (u->isUserSelected() ? "1" : "0"));
        else if (auto* l = dynamic_cast<VelmoriaSettings::LocaleChangedEvent*>(e.get()))
            events.push_back("locale:" + l->getLocaleDefinition().name().toUtf8());
    }
};

// Only the id varies: two calls with the same id give separate objects that count as the same
// user, while 7 and 8 count as different ones.
Ref<model::User> user(int64_t id) { return make<model::User>(id, String(u"Ema"), 9, nullptr, String(u"1"), String(), false, false, false); }

// The settings are one process-wide instance with process-wide service hooks, so the fixture
// builds that state before a test and takes it down after it. Every test gets its own folder and
// therefore starts without stored preferences.
class SettingsTest : public ::testing::Test {
protected:
    // The application has to be in place before the settings are created, because their error
    // lines are read back from it and it is given the folder that store() reads.
    void SetUp() override {
        app = make<RecordingApplication>(folder.path());
        ruv::backend::Ruv::app = app.get();
        VelmoriaSettings::services() = {};
        // The hook captures this fixture, so it must not outlive it; TearDown resets the services
        // for that reason.
        VelmoriaSettings::services().publish = [this](const Ref<ruv::Object>& e) { published.record(e); };
        // Only id 7 is known. Any other stored id, such as 8, loads as no user.
        VelmoriaSettings::services().selectUser = [this](int64_t id) -> Ref<model::User> {
            return id == 7 ? stored : nullptr;
        };
    }
    // Dispose is needed even when a test stopped early at an ASSERT: a leftover instance would
    // make the next init a refused second one. The application pointer is cleared last, after the
    // settings are gone.
    void TearDown() override {
        VelmoriaSettings::dispose();
        VelmoriaSettings::services() = {};
        ruv::backend::Ruv::app = nullptr;
    }
    // Creates the instance and loads it from disk as one step. A test that starts twice must
    // dispose in between, or init logs an error and the old instance with its old arguments stays.
    Ref<VelmoriaSettings> start(const BuildType& type = BuildType::RELEASE, Locale locale = Locale(u"cs", u"CZ")) {
        VelmoriaSettings::init(type, locale, false, false, String(), false);
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        // False loads the stored selected user as well; with true the selection stays empty, as
        // the end of the logout test shows.
        s->loadPreferences(false);
        return s;
    }
    // Opens the file again instead of asking the running settings, so a check through it covers
    // what was really written. The key is that of the build type, for example "release".
    Ref<ruv::backend::IOSPreferences> store(const char* key) {
        return ruv::backend::IOSPreferences::open(folder.path() + "/cz.pelnor.velmoria." + key + ".plist");
    }

    // Declared before the application so that it is destroyed after it, members being destroyed in
    // reverse order.
    TempFolder folder;
    Ref<RecordingApplication> app;
    Published published;
    // The object the selectUser hook hands out for id 7, which a load from disk is expected to
    // give back.
    Ref<model::User> stored = user(7);
};

// All build types share one folder. Each round leaves a level of 0.5 behind, so the next type
// reads 1.0 only if it does not look into the file of the one before.
TEST_F(SettingsTest, FreshInstallDefaultsPerBuildType) {
    for (const BuildType* type : BuildType::values()) {
        SCOPED_TRACE(type->getKey().toUtf8());
        Ref<VelmoriaSettings> s = start(*type);
        EXPECT_EQ(s->getLocaleDefinition(), &LD::SYSTEM);
        EXPECT_EQ(s->getLastLocale(), &LD::SYSTEM);
        EXPECT_EQ(s->getSelectedUser(), nullptr);
        EXPECT_EQ(s->getSoundLevel(), 1.0f);
        EXPECT_FALSE(s->isSoundMuted());
        EXPECT_EQ(s->getLocale(), Locale(u"cs", u"CZ"));
        // SYSTEM has no fixed number of its own here: on this Czech device it answers with 1.
        EXPECT_EQ(s->getLocaleDefinition()->getLocaleNumber(), 1);
        // Each build type has a file of its own.
        s->setSoundLevel(0.5f);
        // Checked before dispose, so the setter itself has to create the file.
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "/cz.pelnor.velmoria." + type->getKey().toUtf8() + ".plist"));
        VelmoriaSettings::dispose();
    }
}

// Release is written, debug is read, then release is read again: the middle start proves the
// separation and the last one the persistence.
TEST_F(SettingsTest, BuildTypesKeepSeparateStores) {
    Ref<VelmoriaSettings> release = start(BuildType::RELEASE);
    // Levels such as 0.25 and 0.5 are exact in binary, so they can be compared with plain equality
    // after a round trip through the file.
    release->setSoundLevel(0.25f);
    release->setLocale(LD::de_DE);
    VelmoriaSettings::dispose();
    Ref<VelmoriaSettings> debug = start(BuildType::DEBUG);
    EXPECT_EQ(debug->getSoundLevel(), 1.0f);
    EXPECT_EQ(debug->getLocaleDefinition(), &LD::SYSTEM);
    VelmoriaSettings::dispose();
    // The release values are on disk and come back.
    Ref<VelmoriaSettings> again = start(BuildType::RELEASE);
    EXPECT_EQ(again->getSoundLevel(), 0.25f);
    EXPECT_EQ(again->getLocaleDefinition(), &LD::de_DE);
    // The language is stored as the definition's name, not as a number or a position in a list.
    EXPECT_EQ(store("release")->getString(String(u"locale")), String(u"de_DE"));
}

TEST_F(SettingsTest, SystemLocaleAndLanguageQuestion) {
    // The system definition alone cannot tell a match from the fallback, since both may be cs_CZ;
    // the two flags can. A match needs language and country: de_AT does not become de_DE but falls
    // back to cs_CZ with the language still unchosen, and so does cs without a country.
    struct Case {
        Locale device;
        const LD* system;
        bool chosenAtCreation;
        bool chosenAfterLoad;
    } cases[] = {
        {Locale(u"cs", u"CZ"), &LD::cs_CZ, true, true},
        {Locale(u"sk", u"SK"), &LD::sk_SK, true, true},
        {Locale(u"de", u"DE"), &LD::de_DE, true, true},
        {Locale(u"de", u"AT"), &LD::cs_CZ, false, false},
        {Locale(u"cs"), &LD::cs_CZ, false, false},
        {Locale(), &LD::cs_CZ, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.toString().toUtf8());
        // Calls init directly instead of start(), because the flag has to be read between creation
        // and loading.
        VelmoriaSettings::init(BuildType::RELEASE, c.device, false, false, String(), false);
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        EXPECT_EQ(&s->getSystemLocale(), c.system);
        EXPECT_EQ(VelmoriaSettings::isLanguageChosen(), c.chosenAtCreation);
        s->loadPreferences(false);
        EXPECT_EQ(VelmoriaSettings::isLanguageChosen(), c.chosenAfterLoad);
        VelmoriaSettings::dispose();
    }
    // A stored choice settles the language on any device.
    store("release")->putString(String(u"locale"), String(u"sk_SK")).flush();
    // The stored sk_SK is flushed first, since this start reads the file. No selectable language
    // is en_US, so the flag can come only from the stored choice. The instance stays alive after
    // the returned reference is dropped, until TearDown.
    start(BuildType::RELEASE, Locale(u"en", u"US"));
    EXPECT_TRUE(VelmoriaSettings::isLanguageChosen());
}

// The steps run on one instance, so each row starts from the state the row before left, and
// reordering rows changes the expected values.
TEST_F(SettingsTest, SoundLevelAndMute) {
    struct Step {
        const char* op;
        float level;
        bool muted;
        std::vector<std::string> events;
    };
    Ref<VelmoriaSettings> s = start();
    // Translates the operation name of a row into a call. A name that matches none does nothing,
    // so a new operation must be added here as well.
    auto run = [&](const std::string& op) {
        if (op == "dec") s->decreaseSoundLevel();
        if (op == "inc") s->increaseSoundLevel();
        if (op == "toggle") s->toggleSoundMute();
        if (op == "set0.5") s->setSoundLevel(0.5f);
        if (op == "set0") s->setSoundLevel(0.0f);
        if (op == "set0.25") s->setSoundLevel(0.25f);
    };
    // Trace from 1.0, unmuted: 0.5 and 0.25 publish nothing because the mute state stays as it
    // was. A decrease from 0.25 lands on 0, which mutes. After the toggle the level is 0 but
    // unmuted, so setting 0 mutes again, and setting 0.5 then unmutes. The last toggle mutes while
    // the level stays 0.5.
    const Step steps[] = {
        {"inc", 1.0f, false, {"mute:0"}},  // at the top: stays and still publishes
        {"set0.5", 0.5f, false, {}},
        {"set0.25", 0.25f, false, {}},
        {"dec", 0.0f, true, {"mute:1"}},
        {"dec", 0.0f, true, {"mute:1"}},  // at the bottom: publishes again
        {"toggle", 0.0f, false, {"mute:0"}},  // unmuting keeps level 0
        {"set0", 0.0f, true, {"mute:1"}},
        {"set0.5", 0.5f, false, {"mute:0"}},
        {"toggle", 0.5f, true, {"mute:1"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.op);
        // Without this the list would still hold the events of earlier rows, and the rows that
        // expect none would fail.
        published.events.clear();
        run(st.op);
        EXPECT_EQ(s->getSoundLevel(), st.level);
        EXPECT_EQ(s->isSoundMuted(), st.muted);
        EXPECT_EQ(published.events, st.events);
        // Every write is flushed: a fresh reader of the file sees it.
        auto disk = store("release");
        // The level is kept apart from the mute flag: after the last toggle the sound is muted,
        // yet the file still holds 0.5.
        EXPECT_EQ(disk->getFloat(String(u"sound_level_setting")), st.level);
    }
}

// Follows the pair of current and last language through SYSTEM, cs_CZ, sk_SK and back to cs_CZ,
// with the event and the stored keys of a real change.
TEST_F(SettingsTest, LanguageChange) {
    Ref<VelmoriaSettings> s = start();
    // SYSTEM on a Czech device to cs_CZ: the same language, nothing posted.
    s->setLocale(LD::cs_CZ);
    EXPECT_TRUE(published.events.empty());
    EXPECT_FALSE(s->hasLocaleChanged());
    s->setLocale(LD::sk_SK);
    // The event carries the new language, and there is exactly one for the change.
    EXPECT_EQ(published.events, std::vector<std::string>{"locale:sk_SK"});
    auto disk = store("release");
    EXPECT_EQ(disk->getString(String(u"locale")), String(u"sk_SK"));
    // The last language is cs_CZ and not SYSTEM: the earlier change posted nothing but still
    // replaced the current definition.
    EXPECT_EQ(disk->getString(String(u"last_locale")), String(u"cs_CZ"));
    published.events.clear();
    // Going back swaps the two: cs_CZ becomes current and sk_SK becomes the last one. It is
    // published like any other change.
    s->returnToLastLocale();
    EXPECT_EQ(s->getLocaleDefinition(), &LD::cs_CZ);
    EXPECT_EQ(s->getLastLocale(), &LD::sk_SK);
    EXPECT_EQ(published.events, std::vector<std::string>{"locale:cs_CZ"});
    // Unknown stored keys read as SYSTEM.
    EXPECT_EQ(&LD::getLocaleDefinitionForKey(String(u"en_US")), &LD::SYSTEM);
    EXPECT_EQ(&LD::getLocaleDefinitionForKey(String()), &LD::SYSTEM);
    // Definitions are single objects compared by address. SYSTEM is not offered for selection, and
    // the order counts, as vectors compare element by element.
    std::vector<const LD*> selectable{&LD::cs_CZ, &LD::sk_SK, &LD::de_DE};
    EXPECT_EQ(LD::getSelectableLocaleDefinitions(), selectable);
}

// Counts the answers instead of storing a flag, so a callback made twice or made for the wrong
// question shows up.
struct CountingLogoutListener : VelmoriaSettings::LogoutDialogListener {
    int accepted = 0, canceled = 0;
    void onLogoutAccepted() override { ++accepted; }
    void onLogoutCanceled() override { ++canceled; }
};

TEST_F(SettingsTest, SelectedUserAndLogoutQuestion) {
    // Holds the answer callback of the latest question. The test calls it in place of the person
    // at the dialog, so the selection can be checked after each answer.
    std::function<void(bool)> pending;
    int dialogs = 0;
    // Captures locals of this test by reference, so the hook may be used only while the test body
    // runs.
    VelmoriaSettings::services().showLogoutDialog = [&](const Ref<model::User>&, std::function<void(bool)> answer) {
        ++dialogs;
        pending = std::move(answer);
    };
    Ref<VelmoriaSettings> s = start();
    auto listener = make<CountingLogoutListener>();
    // No one selected: selected at once, no question.
    s->changeUser(user(7), listener);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(published.events, std::vector<std::string>{"user:1"});
    // The choice is already on disk at this point, without a dispose or an explicit flush by the
    // test.
    EXPECT_EQ(store("release")->getLong(String(u"selected_user")), 7);
    // The same user (equal by id): nothing, listener untouched.
    s->changeUser(user(7), listener);
    EXPECT_EQ(dialogs, 0);
    // The sum covers the first call too: a selection made without a question does not report to
    // the listener either.
    EXPECT_EQ(listener->accepted + listener->canceled, 0);
    // Another user: the question; no keeps the selection.
    s->changeUser(user(8), listener);
    // Must be fatal: with no question asked, pending would be empty and calling it would throw.
    ASSERT_EQ(dialogs, 1);
    pending(false);
    EXPECT_EQ(listener->canceled, 1);
    EXPECT_EQ(s->getSelectedUser()->getId(), 7);
    // Yes selects the other user.
    s->changeUser(user(8), listener);
    pending(true);
    EXPECT_EQ(listener->accepted, 1);
    EXPECT_EQ(s->getSelectedUser()->getId(), 8);
    // The stored id of a user that no longer exists gives no user; 7 exists.
    VelmoriaSettings::dispose();
    // The file holds 8 after the accepted change, and the selectUser hook answers null for it.
    EXPECT_EQ(start()->getSelectedUser(), nullptr);
    // Writes beside a running instance. The dispose that follows must not put its own state back,
    // or the next start would not find 7.
    store("release")->putLong(String(u"selected_user"), 7).flush();
    VelmoriaSettings::dispose();
    EXPECT_EQ(start()->getSelectedUser(), stored);
    VelmoriaSettings::dispose();
    VelmoriaSettings::init(BuildType::RELEASE, Locale(u"cs", u"CZ"), false, false, String(), false);
    // The file still holds the valid id 7, so an empty selection here comes from the argument true
    // alone.
    VelmoriaSettings::getInstance()->loadPreferences(true);
    EXPECT_EQ(VelmoriaSettings::getInstance()->getSelectedUser(), nullptr);
}

// A hand-edited or foreign file: each entry stored as the other kind reads as absent
// with an error line naming it, the start goes on, and the other entries still count.
TEST_F(SettingsTest, AStoredValueOfTheWrongKindReadsAsAbsent) {
    // Each value differs from its default (SYSTEM, SYSTEM, no user, 1.0, unmuted), so an entry
    // that was read can be told from one that was treated as absent.
    const std::string good = "<key>locale</key><string>de_DE</string><key>last_locale</key><string>sk_SK</string>"
                             "<key>selected_user</key><integer>7</integer><key>sound_level_setting</key><real>0.25</real>"
                             "<key>sound_muted_setting</key><true/>";
    // The wrong value is a whole plist element, pasted as it stands in place of the good one.
    struct Case {
        const char* key;
        const char* wrong;
    } cases[] = {
        {"last_locale", "<integer>3</integer>"},        {"last_locale", "<real>1.5</real>"},
        {"locale", "<false/>"},                         {"selected_user", "<string>7</string>"},
        {"sound_level_setting", "<string>loud</string>"}, {"sound_muted_setting", "<string>true</string>"},
        // A number that is no level is no level of another kind.
        {"sound_level_setting", "<real>nan</real>"},    {"sound_level_setting", "<real>-inf</real>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.wrong);
        // The good entries, with this one replaced by its wrong kind.
        std::string body = good;
        // The opening tag is part of the search text, so "locale" cannot match inside
        // "last_locale".
        const std::string keyTag = std::string("<key>") + c.key + "</key>";
        // The value runs from the end of its key tag to the next key, or to the end of the body
        // for sound_muted_setting, which is last. For locale, the element with de_DE is cut out
        // and the false element put in.
        size_t at = body.find(keyTag) + keyTag.size();
        size_t end = body.find("<key>", at);
        body.replace(at, (end == std::string::npos ? body.size() : end) - at, c.wrong);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before start() reads it. Opening it also discards what the round before wrote.
        std::ofstream(folder.path() + "/cz.pelnor.velmoria.release.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body << "</dict></plist>\n";
        app->clearLines();
        Ref<VelmoriaSettings> s;
        ASSERT_NO_THROW(s = start());
        const std::string key = c.key;
        // In each check only the damaged entry may fall back to its default; the others must keep
        // the values from the good body.
        EXPECT_EQ(s->getLocaleDefinition(), key == "locale" ? &LD::SYSTEM : &LD::de_DE);
        EXPECT_EQ(s->getLastLocale(), key == "last_locale" ? &LD::SYSTEM : &LD::sk_SK);
        EXPECT_EQ(s->getSelectedUser(), key == "selected_user" ? nullptr : stored);
        EXPECT_EQ(s->getSoundLevel(), key == "sound_level_setting" ? 1.0f : 0.25f);
        // Muted in every round but the one that damages this entry. A level that falls back to 1.0
        // does not unmute.
        EXPECT_EQ(s->isSoundMuted(), key != "sound_muted_setting");
        EXPECT_TRUE(app->hasLine("[error] VelmoriaSettings: Preference of the wrong kind, read as absent: " + key));
        // A new value of the right kind replaces it.
        s->setSoundLevel(0.5f);
        // Runs in every round, so a wrong entry under another key must not stop a later write
        // either.
        EXPECT_EQ(store("release")->getFloat(String(u"sound_level_setting")), 0.5f);
        VelmoriaSettings::dispose();
    }
}

// A level stored outside 0..1 (by hand, or another number kind) is clamped with an error
// line; one inside is taken as it is, whatever number kind holds it.
TEST_F(SettingsTest, AStoredLevelOutsideItsRangeIsClamped) {
    // The file holds only the level. An integer -3 gives 0.0 and a real 7.5 gives 1.0, both with
    // the error line; an integer 1 gives 1.0 without it, since the limit itself is in range.
    struct Case {
        const char* stored;
        float level;
        bool logged;
    } cases[] = {
        {"<real>7.5</real>", 1.0f, true},   {"<integer>-3</integer>", 0.0f, true}, {"<real>1e30</real>", 1.0f, true},
        {"<integer>1</integer>", 1.0f, false}, {"<real>0.5</real>", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::ofstream(folder.path() + "/cz.pelnor.velmoria.release.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>sound_level_setting</key>" << c.stored << "</dict></plist>\n";
        app->clearLines();
        Ref<VelmoriaSettings> s;
        ASSERT_NO_THROW(s = start());
        EXPECT_EQ(s->getSoundLevel(), c.level);
        // Compared with the flag, so the line must also be missing when the value was in range.
        EXPECT_EQ(app->hasLine("[error] VelmoriaSettings: Preference out of its range, clamped: sound_level_setting"),
                  c.logged);
        VelmoriaSettings::dispose();
    }
}

// Months count from 0 as in std::tm, so 11, 0 and 1 are December, January and February.
TEST_F(SettingsTest, WinterMonths) {
    for (int month = 0; month < 12; month++) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = month;
        // Noon in the middle of the month keeps the date well inside it, even if the local
        // conversion shifts the hour for daylight saving time.
        t.tm_mday = 15;
        t.tm_hour = 12;
        std::time_t when = mktime(&t);
        // Copies the time into the hook, which stays installed after this round's variable is
        // gone. It is set before start(), so the result does not depend on whether the month is
        // read at creation or at the query.
        VelmoriaSettings::services().wallClock = [when] { return when; };
        start();
        EXPECT_EQ(VelmoriaSettings::isWinterMode(), month == 11 || month == 0 || month == 1) << month;
        VelmoriaSettings::dispose();
    }
}

TEST_F(SettingsTest, CreationOnceAndPlatform) {
    // Asking too early gives null and an error line, not an exception.
    EXPECT_EQ(VelmoriaSettings::getInstance(), nullptr);
    EXPECT_TRUE(app->hasLine("[error] VelmoriaSettings: Velmoria settings is not initialized!"));
    // An unknown build type key is accepted and becomes DEVEL, as checked below.
    VelmoriaSettings::init(String(u"nonsense"), Locale(u"cs", u"CZ"), true, false, String(u"SN1"), false);
    // The second init only logs. Its arguments must leave no trace: the system language stays
    // cs_CZ instead of de_DE, and the serial number stays SN1.
    VelmoriaSettings::init(BuildType::RELEASE, Locale(u"de", u"DE"), false, false, String(), false);
    EXPECT_TRUE(app->hasLine("[error] VelmoriaSettings: Velmoria settings already initialized!"));
    Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
    EXPECT_EQ(&s->getBuildType(), &BuildType::DEVEL);
    EXPECT_TRUE(s->hasSoftBackButton());
    EXPECT_EQ(&s->getSystemLocale(), &LD::cs_CZ);
    EXPECT_EQ(VelmoriaSettings::getHwSerialNumber(), String(u"SN1"));
    // The build reports iOS; the test override selects the desktop.
    EXPECT_EQ(&s->getPlatform(), &VelmoriaSettings::Platform::iOS);
    EXPECT_TRUE(VelmoriaSettings::isRunningOnMobileDevice());
    // The override takes effect on the running instance, without a new init.
    VelmoriaSettings::services().applicationType = VelmoriaSettings::ApplicationType::Desktop;
    EXPECT_FALSE(VelmoriaSettings::isRunningOnMobileDevice());
    // An application type without a platform of its own maps to UNKNOWN.
    EXPECT_EQ(&VelmoriaSettings::Platform::getPlatformForApplicationType(VelmoriaSettings::ApplicationType::WebGL),
              &VelmoriaSettings::Platform::UNKNOWN);
    EXPECT_EQ(VelmoriaSettings::AssetsPackDefinition::getAssetsPackSuffix(), String(u""));
    EXPECT_EQ(s->getFullName(), String(VelmoriaBuildConfig::APP_NAME) + u" DEVEL " + s->getApplicationVersionName());
}

// The bus: one instance from racing threads; the events reach handlers on a dispatcher
// thread; SubMenuAction answers.
struct SettingsListener : ruv::Object {
    // Guards the received texts and the thread id, which the handlers write on another thread than
    // the one the test waits on.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> got;
    std::thread::id thread;
    void onEvent(Ref<bus::ApplicationBus::ApplicationEvent>) {}
    void onMute(Ref<VelmoriaSettings::SoundMuteEvent> e) {
        std::lock_guard lock(m);
        got.push_back(e->isSoundMuted() ? "muted" : "unmuted");
        thread = std::this_thread::get_id();
        cv.notify_all();
    }
    void onFull(Ref<bus::event::StartFullSynchronizationEvent> e) {
        std::lock_guard lock(m);
        got.push_back("full:" + std::to_string(e->getUsers()->size));
        cv.notify_all();
    }
    // Waits up to ten seconds for n events in total since creation, not n new ones. An event that
    // came before the call counts, because the condition is tested before sleeping; false means
    // the time ran out.
    bool waitFor(size_t n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(10), [&] { return got.size() >= n; });
    }
};

TEST_F(SettingsTest, ApplicationBusDeliversProductEvents) {
    // Each thread writes only its own element, and both are joined before the comparison.
    bus::ApplicationBus* seen[2] = {};
    std::thread a([&] { seen[0] = &bus::ApplicationBus::getInstance(); });
    std::thread b([&] { seen[1] = &bus::ApplicationBus::getInstance(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    namespace reflect = ruv::utils::reflect;
    // The types are described to the reflection registry before subscribing, because subscribe
    // receives just the listener and the handlers are named only in this definition.
    reflect::define<VelmoriaSettings::SoundMuteEvent>(u"cz.pelnor.velmoria.VelmoriaSettings$SoundMuteEvent")
        .implements<bus::ApplicationBus::ApplicationEvent>();
    reflect::define<SettingsListener>(u"test.settings.Listener")
        .method(u"onMute", &SettingsListener::onMute, reflect::Modifier::Public, {bus::handler()})
        .method(u"onFull", &SettingsListener::onFull, reflect::Modifier::Public, {bus::handler()});
    auto listener = make<SettingsListener>();
    auto& appBus = bus::ApplicationBus::getInstance();
    appBus.subscribe(listener);
    VelmoriaSettings::services().publish = nullptr;  // the real bus
    Ref<VelmoriaSettings> s = start();
    // A fresh start is unmuted, so the first toggle publishes "muted".
    s->toggleSoundMute();
    ASSERT_TRUE(listener->waitFor(1));
    // Read without the mutex: waitFor has locked it after the handler's write, and nothing more is
    // published until this has been checked.
    EXPECT_EQ(listener->got[0], "muted");
    EXPECT_NE(listener->thread, std::this_thread::get_id());
    appBus.publishAsync(make<bus::event::StartFullSynchronizationEvent>(user(3)));
    ASSERT_TRUE(listener->waitFor(2));
    // The event built from a single user carries a list of one.
    EXPECT_EQ(listener->got[1], "full:1");
    // The bus is one instance for the whole process and stays after this test, so the listener is
    // taken off it here.
    appBus.unsubscribe(listener);

    using SMA = bus::event::SubMenuControlEvent::SubMenuAction;
    // The argument is the present state and the result the state wanted: TOGGLE inverts it, OPEN
    // and CLOSE ignore it.
    EXPECT_TRUE(SMA::TOGGLE.isOpen(false));
    EXPECT_FALSE(SMA::TOGGLE.isOpen(true));
    EXPECT_TRUE(SMA::OPEN.isOpen(true));
    EXPECT_TRUE(SMA::OPEN.isOpen(false));
    EXPECT_FALSE(SMA::CLOSE.isOpen(false));
    EXPECT_FALSE(SMA::CLOSE.isOpen(true));
}

}  // namespace
}  // namespace velmoria::shell::test_settings
