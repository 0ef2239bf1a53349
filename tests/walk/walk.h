// The walk: the whole product on the headless harness played as a child plays it, by
// fingers on the view and the back key. From the login it reaches every screen, menu,
// submenu and dialog it can (the table of places below), finds on each every visible,
// touchable actor with a listener and plays it (a tap, a double tap; the back key once a
// place), and after every step checks what a child would meet:
//   - the step did what its control must (tests/walk/walk_table.h): the screen, dialog,
//     menu or reading of the place it leads to, or "nothing, by design", read after the
//     step from what the product shows (tests/walk/walk_outcomes.h); a control the table
//     has no outcome for fails, and so does a control of the table a place walked never
//     showed within a finger's reach (a control moved off the view, covered, gone);
//   - the product still runs, and no error line was logged;
//   - no text key shows: no label reads a key of the bundles (whole or as one of its
//     words), a missing text's "???key???", or a lower_snake_case word no bundle holds;
//   - no label reads a text (or a line) of another language's bundle that the shown
//     language's lacks;
//   - every control a child must use lies inside the view, or inside a scroll pane;
//   - every control with a picture draws it: the pixels of its bounds change when it
//     is hidden (read back from the offscreen frame, the clock held still);
//   - a thing dropped on the middle of its target's picture is taken.
// The drags of its table (DragRow): the form's pen (its nib, as the frame shows it, to the
// signature line's middle) and stamp (to its place, on a signed form: the child is
// stored), a game page's difficulty knob (to the next mark), the main menu's slide (the
// closed menu's strip drawn open), the dark house's cards (to the strip's next place),
// the crime scene's objects (off the map to the strip's next place: a card), the
// protocol's cards (to the middle of the room's floor: the object joins the room; then
// back over the strip) and, from the medium difficulty on, the memory's cards (onto the
// number where their object stood). Each is dropped plainly, with a second finger down
// halfway (held until the first lifts) and with a resize halfway (the window takes the
// other shape, and its own again after the checks); afterwards everything lies in the
// view, no error line, the game as the drop leaves it (nothing left in the hand) and the
// thing within a finger's reach. CI drops the stamp plainly only: each of its drops
// stores a child and leaves the form, which the full walk fills anew for the other two.
// With many profiles every child's row of the login and every entry of the main menu's
// profile box is brought into reach by a finger's drag on its list.
// A row a scroll pane holds beyond the view is brought in by a finger's drag on the pane;
// where a finger cannot, the log says so. The menus a change of language rebuilds closed
// are opened again as a child opens them, and the way back chooses the walk's language.
// The back key here is Escape, which this host's product (no alternative controls) leaves
// unheard: the office's wall and help are closed by its back button.
// Each step goes to the walk's log as "walk step: <place> > <actor> > <action>"; a failure
// names the place, the actor and the check. Each game is walked with a seed of its own
// (its game's seed, and the memory's and the safe's draws that do not follow it), which
// the log names ("walk seed: <game> <seed>"). WALK_REPLAY=<log> plays only the steps the
// log holds, each game with the log's seed (the places are still reached on the way),
// WALK_ONLY=<words> only the places whose names hold one of the comma-separated words.
//
// Where the time goes: a walk ends with a table of its kinds of step (real and CPU
// seconds, frames, read-backs; tests/walk/walk_costs.h), and each place and step logs its
// own. The waits are on predicates: a rest after a step ends once the product is quiet
// (no change of screen, loading, bus message or action that will end: what repeats
// forever is no change still to come, tests/walk/walk_quiet.h) over a few frames, and
// while other threads work (a screen loading, the bus) a frame first leaves them the
// core; a rest that runs out logs what kept it. The pictures' check hides every control
// whose bounds lie apart from the others' in one frame, and reads each frame back once.
// Every place is reached by taps from the login, as a child gets there: a screen by its
// row of the main menu (opened by its button over the screen shown), a game's page by
// the menu's games, the office by the back button (a game's quit question answered yes)
// or the menu's office row, a game by its page: the difficulty's button or the knob, then
// the start button. What a child's record holds before (the profiles, a game's tutorial
// finished where the walk plays easy alone, the ten hard games of three stars that open
// a bonus, copied from the one the walk played) is stored, not played. The first game's
// result plays again (its replay is left by the back button), the others' finish. A
// zero-sized group whose pictures take the touch (a statistics row) is a control too.
// The screens' and games' programs of CI and the one-profile login play every tap and
// drag as the mouse's SDL events (tests/walk/walk.h, finger()); the form's story and
// signature are the road's own fingers. A place plays its back button
// (and that button's dialog) after everything else it has, so nothing after it needs
// the place again; a dialog's buttons are played as many times as it showed buttons;
// the main menu with its games open plays only what the main menu did not.
// CI's walk, German at 4:3 with 8 profiles, is three programs that ctest runs side by
// side: test_walk_de (the login, form, office, wall and main menu), test_walk_screens_de
// (the screens and game pages) and test_walk_games_de (every game at easy), beside
// test_walk_login_de. Measured on the 15-core machine shared by nine builds and walks
// (load 70-90), ctest -j 4 ran the four in 180 s, 195 CPU s (user+sys): test_walk_de 72
// CPU s, _games_de 55, _screens_de 54, _login_de 12; two quiet cores would take about
// 100-110 s (an estimate: no quiet cores here), no program longer than its own 72 s
// (tests/walk/walk_costs.h).
//
// The walk's own check, scripts/walk_mutants.sh: each fault the test build can put in
// (app/shell/FaultSwitch.h: a dead statistics row, a dead start button, a Czech row in
// the German menu, a control moved off the view, a drop target moved) must fail it.
//
// The faults known and being mended elsewhere are listed in tests/walk/known_faults.txt,
// the one place the walk (and the static check of text keys) read them from: a fault there
// is logged, not failed, and a step known to crash the product is not taken.
#pragma once

#include "tests/mainroad/main_road.h"
#include "tests/walk/walk_costs.h"
#include "tests/walk/walk_outcomes.h"
#include "tests/walk/walk_quiet.h"
#include "tests/walk/walk_stall.h"
#include "platform/app/App.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/menu/menu/main/BottomBar.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/main/UserSelectBox.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ranks/IRankAnimations.h"
#include "app/ranks/UserRankManager.h"
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/encyclopedia/EncyclopediaScreen.h"
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/scroll/SpecialScrollPane.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
#include "games/crime_scene/actions/GameObject.h"
#include "app/framework/seed/SeedSource.h"
#include "games/memory/model/Positions.h"
#include "games/memory/objects/MemoryObjects.h"
#include "games/memory/positioner/CardPositioner.h"
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/safe/SafeSequence.h"
#include "engine/data/PropertiesUtils.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Widget.h"
#include "platform/app/Events.h"
#include "platform/foundation/Foundation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <source_location>
#include <sstream>
#include <string>
#include <vector>

namespace velmoria::walk {

using namespace velmoria::tour;
using ruv::make;
using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;

// The shapes the viewport's rules handle: its height follows the screen between 0.486
// and 1 of its width.
struct Shape {
    const char* name;
    int32_t width, height;
};
inline constexpr Shape TABLET{"4:3", 1024, 768};
inline constexpr Shape SHAPES[] = {TABLET, {"16:9", 1280, 720}, {"2:1", 1200, 600}, {"phone", 1560, 720}};

// The longest name the form takes, of letters a key types.
inline constexpr const char16_t* LONGEST_NAME = u"Bartholomeusina";

// One line of tests/walk/known_faults.txt: "<check> | <where> | <words>"; a
// fault of that check whose path holds <where> is known.
struct KnownFault {
    std::string check, where, words;
};
inline fs::path knownFaultsFile() {
    const char* source = std::getenv("VELMORIA_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests/walk/known_faults.txt";
}
inline std::vector<KnownFault> readKnownFaults(std::istream& in) {
    std::vector<KnownFault> out;
    auto trim = [](std::string s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        size_t i = 0;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(i);
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t a = line.find('|'), b = a == std::string::npos ? a : line.find('|', a + 1);
        if (b == std::string::npos) continue;
        out.push_back({trim(line.substr(0, a)), trim(line.substr(a + 1, b - a - 1)), trim(line.substr(b + 1))});
    }
    return out;
}
inline std::vector<KnownFault> readKnownFaults() {
    std::ifstream in(knownFaultsFile());
    return readKnownFaults(in);
}

// The texts of the bundles: every key, and each language's wordings.
struct BundleTexts {
    std::set<std::string> keys;
    std::map<std::string, std::set<std::string>> wordings;  // by language

    static BundleTexts read(const fs::path& folder) {
        BundleTexts out;
        static const std::regex file(R"((.+)_(cs|sk|de)(_[A-Z]{2})?\.properties)");
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::smatch m;
            const std::string name = it->path().filename().string();
            if (!std::regex_match(name, m, file)) continue;
            // The engine's own reader: the texts as the bundle gives them, escapes undone.
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            ruv::data::PropertiesUtils::Map map;
            ruv::data::StringReader reader{String::fromUtf8(bytes.str())};
            ruv::data::PropertiesUtils::load(&map, &reader);
            for (auto& e : map) {
                out.keys.insert(e.key.toUtf8());
                out.wordings[m[2]].insert(e.value.toUtf8());
            }
        }
        return out;
    }

    static bool keyShaped(const std::string& word) {
        static const std::regex shape(R"([a-z][a-z0-9]*(_[a-z0-9]+)+)");
        return std::regex_match(word, shape);
    }
    // The other language whose bundle holds the text (or a line of it) while the
    // language's own holds it nowhere: empty when none.
    std::string otherLanguageOf(const std::string& text, const std::string& language) const {
        const auto own = wordings.find(language);
        std::vector<std::string> parts{text};
        for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
            if (parts.size() == 1) parts.clear();
            parts.push_back(text.substr(at, nl - at));
            if (text.find('\n', nl + 1) == std::string::npos) parts.push_back(text.substr(nl + 1));
        }
        for (const std::string& part : parts) {
            if (part.empty() || (own != wordings.end() && own->second.count(part))) continue;
            for (const auto& [other, texts] : wordings)
                if (other != language && texts.count(part)) return other;
        }
        return {};
    }
    // What is wrong with a label's text in that language: empty when nothing.
    std::string keyIn(const std::string& text, const std::string& language) const {
        if (text.find("???") != std::string::npos) return "a missing text";
        if (keys.count(text)) return "a key";
        std::string word;
        std::istringstream words(text);
        while (words >> word) {
            while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())) && word.back() != '_')
                word.pop_back();
            if (word.find('_') != std::string::npos && keys.count(word)) return "a key among its words";
        }
        const auto own = wordings.find(language);
        if (keyShaped(text) && (own == wordings.end() || !own->second.count(text))) return "a key's shape, no text";
        return {};
    }
};

// A walk's log file; the test's name is in it, since walks run side by side (CI's
// programs share language, shape and profiles) and each must replay from its own.
inline std::string walkLogFileName(const std::string& test, const std::string& what) {
    std::string file = "walk_" + what + "_" + test + ".log";
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '_';
    return file;
}

class WalkTest : public mainroad::MainRoad {
protected:
    // A place of the walk: how it is reached from the logged-in office (or the login),
    // and what is known of it beyond what exploring finds.
    struct Place {
        std::string name;
        std::function<bool()> reach;            // true once there, settled
        std::function<void()> extra = nullptr;  // the place's own steps, after the generic ones
        bool explore = true;                    // play every control found
        bool extraLeaves = false;               // its own steps end elsewhere: the back key first
        // What shows that the child is there (what lookingAt() tells by default): a menu
        // is the same menu over any screen.
        std::function<std::string()> look = nullptr;
        // A control another place plays as it stands here (the same menu's rows): not again.
        std::function<bool(const std::string&)> playedElsewhere = nullptr;
    };
    // The open menu and what covers it, whatever screen lies below.
    std::string menuLook() {
        const std::string l = lookingAt();
        const size_t bar = l.find(" | ");
        return bar == std::string::npos ? l : l.substr(bar);
    }

    void SetUp() override {
        char pattern[] = "/tmp/velmoria_walk_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home = pattern;
        // No pictures for people here: the walk reads its frames itself.
        if (const char* given = std::getenv("TOUR_SCREENSHOTS")) peopleFolder = given;
        ::unsetenv("TOUR_SCREENSHOTS");
        known = readKnownFaults();
        if (const char* replay = std::getenv("WALK_REPLAY")) {
            std::ifstream in(replay);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind(STEP_MARK, 0) == 0) replaySteps.insert(line.substr(std::strlen(STEP_MARK)));
                if (line.rfind(SEED_MARK, 0) == 0) {
                    const std::string rest = line.substr(std::strlen(SEED_MARK));
                    const size_t space = rest.rfind(' ');
                    if (space != std::string::npos) replaySeeds[rest.substr(0, space)] = std::stoull(rest.substr(space + 1));
                }
            }
            ASSERT_FALSE(replaySteps.empty()) << "no step in " << replay;
        }
    }
    void TearDown() override {
        if (steps > 0) {
            note("walk costs:");
            for (const std::string& line : costs.table()) {
                note(line);
                std::printf("%s\n", line.c_str());
            }
        }
        // The frames of the tear-down beat no watch.
        platform::app::Application::shared().setFrameObserver(nullptr);
        stall.stop();
        fixSeeds(std::nullopt);
        wholePoints = false;
        MainRoad::TearDown();
        platform::foundation::setURLOpener(nullptr);
        for (const KnownFault& k : known)
            if (!knownSeen.count(k.where + k.check))
                std::printf("walk: known fault not met on this walk: %s | %s\n", k.check.c_str(), k.where.c_str());
    }

    // ---- the walk's log and its faults --------------------------------------------

    // A place's real and CPU seconds, to the log as it is left.
    struct Took {
        WalkTest& walk;
        std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
        double cpu = WalkCosts::cpuNow();
        ~Took() {
            char line[80];
            std::snprintf(line, sizeof line, "  took %.1f s, %.1f cpu",
                          std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                          WalkCosts::cpuNow() - cpu);
            walk.note(line);
        }
    };

    static constexpr const char* STEP_MARK = "walk step: ";
    // "walk seed: <game> <seed>": the seed a game was walked with, which a replay takes.
    static constexpr const char* SEED_MARK = "walk seed: ";

    // A game's seed and the draws that do not follow it (the memory's room and strip, the
    // safe's sequence) fixed, so a walk's game plays again as it was.
    static void fixSeeds(std::optional<uint64_t> seed) {
        framework::SeedSource::fix(seed ? std::optional<int64_t>(static_cast<int64_t>(*seed)) : std::nullopt);
        games::memory::MemoryRandom::fix(seed);
        velmoria::safe::SafeRandom::fix(seed);
    }
    // The replayed log's seed for the game, else a new one (below 2^48, as the clock's).
    uint64_t seedFor(const std::string& game) {
        if (auto it = replaySeeds.find(game); it != replaySeeds.end()) return it->second;
        static std::random_device entropy;
        const uint64_t high = entropy();
        const uint64_t low = entropy();
        return ((high << 32) | low) & ((uint64_t(1) << 48) - 1);
    }

    void openLog(const std::string& what) {
        const char* given = std::getenv("WALK_LOG");
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        logPath = given ? fs::path(given)
                        : fs::path(VELMORIA_GENERATED_ASSETS_DIR).parent_path() / walkLogFileName(test ? test->name() : "", what);
        log.open(logPath, std::ios::trunc);
        std::printf("walk: the log is %s\n", logPath.c_str());
        stall.start(logPath.string() + ".stacks", StallWatch::secondsFromEnvironment());
    }
    void note(const std::string& line) {
        if (log.is_open()) {
            log << line << "\n";
            log.flush();
        }
        if (std::getenv("WALK_VERBOSE")) std::printf("%s\n", line.c_str());
    }
    // Whether the step is taken (a replay takes only its log's steps).
    bool takeStep(const std::string& path) {
        if (!replaySteps.empty() && !replaySteps.count(path)) return false;
        stepTook();
        where = path;
        note(STEP_MARK + path);
        ++steps;
        return true;
    }
    // The seconds and frames since the step before, to the log.
    void stepTook() {
        const auto now = std::chrono::steady_clock::now();
        const int64_t frames = harness ? harness->framesRun() : 0;
        if (steps > 0) {
            char line[96];
            std::snprintf(line, sizeof line, "  (%.1f s, %lld frames)", std::chrono::duration<double>(now - stepBegan).count(),
                          (long long)(frames - stepFrames));
            note(line);
        }
        stepBegan = now;
        stepFrames = frames;
    }
    std::chrono::steady_clock::time_point stepBegan;
    int64_t stepFrames = 0;
    const KnownFault* knownFault(const std::string& check, const std::string& at) {
        for (const KnownFault& k : known)
            if (k.check == check && at.find(k.where) != std::string::npos) {
                knownSeen.insert(k.where + k.check);
                return &k;
            }
        return nullptr;
    }
    // A fault at the step walked last: failed, unless known.
    void fault(const std::string& check, const std::string& detail) {
        // A fault that stays shows once, at the step it was first met.
        if (!faultsMet.insert(check + detail).second) return;
        if (const KnownFault* k = knownFault(check, where + " " + detail)) {
            note("known fault: " + check + " at " + where + ": " + detail + " (" + k->words + ")");
            return;
        }
        note("FAULT: " + check + " at " + where + ": " + detail);
        ADD_FAILURE() << "walk: " << check << "\n  at: " << where << "\n  " << detail << "\n  replay: WALK_REPLAY="
                      << logPath.string();
    }

    // ---- the product ----------------------------------------------------------------

    // The walk's waits: while a screen loads or the bus carries a message (a change of
    // screen goes through several, each on a dispatcher thread), the frames spun only
    // take the core those threads need; a frame then rests a little first.
    static constexpr std::chrono::milliseconds WAIT_YIELD{4};
    // A screen or the application's pack loading, or the bus carrying a message.
    bool othersAtWork() {
        return screenLoading() || (app && !app->isLoadingComplete()) ||
               !shell::bus::ApplicationBus::getInstance().awaitQuiet(std::chrono::milliseconds(0));
    }
    // A wait that runs out is logged with its line: it cost its whole budget.
    bool stepUntil(const std::function<bool()>& done, int frames, std::source_location at = std::source_location::current()) {
        const int64_t began = harness ? harness->framesRun() : 0;
        const bool reached = MainRoad::stepUntil([&] {
            if (done()) return true;
            if (othersAtWork()) std::this_thread::sleep_for(WAIT_YIELD);
            return false;
        }, frames);
        if (!reached && running())
            note("  a wait ran out (walk.h:" + std::to_string(at.line()) + ", " +
                 std::to_string(harness->framesRun() - began) + " frames)");
        return reached;
    }
    // A wait whose end is not sure (a second tap may be needed): the frames alone bound it,
    // not the real time a wait on other threads gets.
    bool stepWithin(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && running(); ++i) {
            if (done()) return true;
            stepOnce(false);
        }
        stepOnce();
        return running() && done();
    }
    bool settle(const ruv::Class& screen, int frames = 3000) {
        return stepUntil([&] {
            pressPreloaderButton();
            return settledOn(&screen);
        }, frames);
    }

    // The product at that shape on the walk's home, until its pack and loaders are done.
    bool start(const ruv::data::Locale& locale, const Shape& shape) {
        WalkCosts::Scope cost{costs, "start the product"};
        if (!product.start(locale, home, shape.width, shape.height)) return false;
        // The addresses the product opens are written down, not handed to the system.
        platform::foundation::setURLOpener([this](const std::string& address) {
            openedAddress = address + " (" + std::to_string(++addressesOpened) + " opened)";
            return true;
        });
        app = product.app;
        harness = std::move(product.harness);
        harness->setFrameNanos(FRAME_NANOS);
        platform::app::Application::shared().setFrameObserver([this] { stall.beat(); });
        costs.framesRun = [this] { return harness ? harness->framesRun() : int64_t(0); };
        costs.restarted();
        language = locale.getLanguage().toUtf8();
        errors = make<ErrorLines>(Ref<ruv::backend::ApplicationLogger>(harness->app().getApplicationLogger()));
        harness->app().setApplicationLogger(errors);
        if (!stepUntil([&] { return app->isLoadingComplete(); }, 3000)) return false;
        office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        return office != nullptr;
    }
    void stopProduct() {
        harness.reset();
        app = nullptr;
        shell::VelmoriaSettings::services() = {};
    }

    // Profiles as the form leaves them, through the product's own store; the first
    // has the longest name the form takes.
    void makeProfiles(int count) {
        for (int i = 0; i < count; ++i) {
            const String name = i == 0 ? String(LONGEST_NAME) : String(u"Ema") + ruv::num::toString(i + 1);
            const String avatar = ruv::num::toString(1 + i % 10);
            Ref<model::User> made = model::db::UserDAO::createUser(name, 7 + i % 5, nullptr, avatar, String(u"[]"));
            ASSERT_TRUE(made) << name.toUtf8();
            // As the form does for the profile it stores: the ranks learn of it.
            if (auto* ranks = ranks::UserRankManager::getInstance()) ranks->onNewUser(*made);
            profiles.push_back(made);
        }
    }

    // ---- what the child sees -------------------------------------------------------

    template <class S>
    static S* screenOf() {
        return dynamic_cast<S*>(app::VelmoriaApplication::getActualScreen().get());
    }
    static std::string screenName() {
        const ruv::Class* c = app::VelmoriaApplication::getActualScreenClass();
        return c ? c->getSimpleName().toUtf8() : "no screen";
    }
    // The application's actor over the screen (a dialog, its dimmer): the child of the
    // application stage's root it belongs to.
    static ruv::scene2d::Actor* coverRoot() {
        ruv::scene2d::Actor* a = coverOfScreen();
        while (a && a->getParent() && a->getParent()->getParent()) a = a->getParent();
        return a;
    }
    // A dialog shown on the application's stage, if any.
    static ruv::scene2d::Actor* openDialog() {
        ruv::scene2d::Stage* stage = applicationStage();
        return stage ? findShownDialog(*stage->getRoot()) : nullptr;
    }
    static ruv::scene2d::Actor* findShownDialog(ruv::scene2d::Actor& actor) {
        if (!actor.isVisible()) return nullptr;
        if (dynamic_cast<ui::VelmoriaComponentDialog*>(&actor)) return &actor;
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < g->getChildren().size; ++i)
                if (auto* d = findShownDialog(*g->getChildren().get(i))) return d;
        return nullptr;
    }
    // What the child is looking at: the screen, the open menu and what covers the screen.
    std::string lookingAt() {
        std::string out = screenName();
        menu::AbstractMenu* const m_ = openMenu();
        if (menu::AbstractMenu* m = m_) {
            out += " | " + m->getClass().getSimpleName().toUtf8();
            if (auto* main = dynamic_cast<menu::MainMenu*>(m); main && main->isSubmenuShown(menu::MainMenuDefinition::GAMES))
                out += " games";
        }
        if (ruv::scene2d::Actor* c = coverRoot(); c && !m_ && !dynamic_cast<menu::AbstractMenu*>(c))
            out += " | " + (c->getName().isEmpty() ? c->getClass().getSimpleName().toUtf8() : c->getName().toUtf8());
        // A dialog counts over an open menu too (the user menu's download dialog).
        else if (openMenu() && openDialog())
            out += " | dialog";
        return out;
    }

    // ---- what the child sees, before and after a step ------------------------------

    // The dialog shown over the place (on either stage), or what else covers the screen
    // with no menu open (a celebration, a question of the application's own).
    static ruv::scene2d::Actor* shownDialog() {
        for (ruv::scene2d::Stage* stage : {applicationStage(), screenStage()})
            if (ruv::scene2d::Actor* d = stage ? findShownDialog(*stage->getRoot()) : nullptr) return d;
        ruv::scene2d::Actor* c = coverRoot();
        return c && !openMenu() && !dynamic_cast<menu::AbstractMenu*>(c) ? c : nullptr;
    }
    static std::string nameOf(ruv::scene2d::Actor& a) {
        return a.getName().isEmpty() ? a.getClass().getSimpleName().toUtf8() : a.getName().toUtf8();
    }
    Seen see() {
        Seen s;
        s.screen = screenName();
        if (app->isTransitionRunning()) s.state["change of screen"] = "running";
        if (menu::AbstractMenu* m = openMenu()) {
            s.menu = m->getClass().getSimpleName().toUtf8();
            if (auto* main = dynamic_cast<menu::MainMenu*>(m); main && main->isSubmenuShown(menu::MainMenuDefinition::GAMES))
                s.menu += " games";
            if (auto* box = dynamic_cast<menu::LocaleSelectBox*>(m->getLocaleBox()))
                s.state["language list"] = box->getScrollPane().hasParent() ? "open" : "closed";
            if (auto* sound = dynamic_cast<menu::SoundMuteButton*>(m->getSoundControl()))
                s.state["sound"] = sound->isShowingMuted() ? "muted" : "on";
            if (auto* main = dynamic_cast<menu::MainMenu*>(m); main && main->getUserSelectBox())
                s.state["profile list"] = main->getUserSelectBox()->getScrollPane().hasParent() ? "open" : "closed";
        }
        if (ruv::scene2d::Actor* d = shownDialog()) {
            s.dialog = nameOf(*d);
            std::vector<std::string> texts;
            shownLabels(*d, texts);
            for (const std::string& t : texts) s.dialogText += (s.dialogText.empty() ? "" : " | ") + t;
        }
        std::vector<std::string> texts;
        for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
            if (stage) shownLabels(*stage->getRoot(), texts);
        s.labels.insert(texts.begin(), texts.end());
        if (auto settings = shell::VelmoriaSettings::getInstance()) {
            if (Ref<model::User> u = settings->getSelectedUser()) s.state["child"] = u->getName().toUtf8();
            if (const auto l = settings->getLocale()) s.state["language"] = l->getLanguage().toUtf8();
        }
        if (!openedAddress.empty()) s.state["address opened"] = openedAddress;
        if (app->isTransitionRunning()) return s;
        if (auto* page = screenOf<screens::gamemenu::GamePageScreen>()) {
            s.state["page"] = page->getGameDefinition().name().toUtf8();
            if (page->getPageGroup()) s.state["difficulty"] = std::to_string(page->getPageGroup()->getLastDragDifficultyStep());
        }
        if (auto* stats = screenOf<screens::statistics::StatisticsScreen>()) {
            s.state["statistics game"] = stats->getSelectedGameDefinition() ? stats->getSelectedGameDefinition()->name().toUtf8() : "";
            s.state["graph"] = std::to_string(int(stats->getGraphStyle()));
            std::set<std::string> names;
            for (const auto* d : stats->getSelectedGameDifficulties()) names.insert(d->name().toUtf8());
            std::string set;
            for (const std::string& n : names) set += n + " ";
            s.state["difficulties shown"] = set;
        }
        if (auto* book = screenOf<screens::encyclopedia::EncyclopediaScreen>()) {
            s.state["font"] = screens::encyclopedia::EncyclopediaScreen::getActualRegularFont().name().toUtf8();
            if (auto* m = book->getMenu(); m && m->getSelectedItemIndex() >= 0 && m->getSelectedItemIndex() < m->getMenuItemCount())
                s.state["topic"] = m->getMenuItemValues()[size_t(m->getSelectedItemIndex())]->getResourcePageName().toUtf8();
            s.state["recording"] = book->getPlayedMusic() && book->getPlayedMusic()->isPlaying() ? "playing" : "still";
        }
        if (auto* o = screenOf<screens::gamemenu::OfficeMenuScreen>()) {
            s.state["help"] = o->getHelpOverlayGroup() && o->getHelpOverlayGroup()->isVisible() ? "shown" : "hidden";
            s.state["wall"] = o->getWallOfGames() && o->getWallOfGames()->isShown() ? "shown" : "hidden";
        }
        if (auto* profile = screenOf<menu::profile::ProfileScreen>())
            s.state["changes"] = profile->isChangesAllowed() ? "allowed" : "locked";
        else if (auto* form = screenOf<menu::createuser::FormScreen>())
            s.state["pictures"] = form->getMugshots() && form->getMugshots()->isVisible() && form->getMugshots()->hasParent() ? "shown" : "hidden";
        return s;
    }
    // The address the product last handed to the system to open (the about screen's links).
    std::string openedAddress;
    int addressesOpened = 0;

    // Whether the actor and all its parents are shown, and it is not in a menu waiting
    // out of the view.
    static bool shown(ruv::scene2d::Actor& actor) {
        for (ruv::scene2d::Actor* a = &actor; a; a = a->getParent()) {
            if (!a->isVisible() || a->getColor().a <= 0.01f) return false;
            if (auto* m = dynamic_cast<menu::AbstractMenu*>(a); m && !m->isMenuOpen()) return false;
        }
        return actor.getStage() != nullptr;
    }
    static bool moving(ruv::scene2d::Actor& actor) {
        for (ruv::scene2d::Actor* a = &actor; a; a = a->getParent())
            if (a->hasActions()) return true;
        return false;
    }
    static ruv::ui::ScrollPane* paneOf(ruv::scene2d::Actor& actor) {
        for (ruv::scene2d::Actor* a = actor.getParent(); a; a = a->getParent())
            if (auto* pane = dynamic_cast<ruv::ui::ScrollPane*>(a); pane && pane->getActor()) return pane;
        return nullptr;
    }
    // The actor's bounds on its stage: left, bottom, right, top.
    static std::array<float, 4> stageBoundsOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 a(0, 0), b(actor.getWidth(), actor.getHeight());
        actor.localToStageCoordinates(a);
        actor.localToStageCoordinates(b);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // A finger drags the actor's pane (from the middle of the part of it on the view) until
    // the actor lies whole in the pane's area and in reach, as a child brings a row in;
    // whether it got there.
    bool dragIntoView(ruv::scene2d::Actor& actor) {
        ruv::ui::ScrollPane* pane = paneOf(actor);
        if (!pane) return reachable(actor);
        const bool reached = dragPaneTo(*pane, [&] { return stageBoundsOf(actor); }, [&] { return reachable(actor); });
        // A tap on a pane still gliding stops it and picks nothing, as on a tablet: the
        // child taps once it rests.
        stepUntil([&] { return !pane->isFlinging() && !pane->isPanning() && !pane->isDragging(); }, 120);
        return reached && reachable(actor);
    }
    // The same for a part of the pane's content: its stage bounds, and whether a finger
    // reaches it.
    bool dragPaneTo(ruv::ui::ScrollPane& paneShown, const std::function<std::array<float, 4>()>& bounds,
                    const std::function<bool()>& reached) {
        WalkCosts::Scope cost{costs, "drag into view"};
        ruv::ui::ScrollPane* pane = &paneShown;
        ruv::scene2d::Stage& stage = *pane->getStage();
        for (int attempt = 0; attempt < 12 && running(); ++attempt) {
            // The pane comes to rest after a drag (its fling), not before the first.
            if (attempt > 0) step(20);
            const auto area = stageBoundsOf(*pane);
            const auto r = bounds();
            const bool inside = r[0] >= area[0] - 0.5f && r[2] <= area[2] + 0.5f && r[1] >= area[1] - 0.5f &&
                                r[3] <= area[3] + 0.5f;
            if (inside && reached()) return true;
            // The content follows the finger: up shows what lies below, left what lies right.
            auto towards = [](float lo, float hi, float areaLo, float areaHi) {
                if (lo < areaLo) return std::min(200.0f, areaLo - lo + 20);
                if (hi > areaHi) return -std::min(200.0f, hi - areaHi + 20);
                return 0.0f;
            };
            const float dx = pane->isScrollingDisabledX() ? 0 : towards(r[0], r[2], area[0], area[2]);
            const float dy = pane->isScrollingDisabledY() ? 0 : towards(r[1], r[3], area[1], area[3]);
            if (dx == 0 && dy == 0) return reached();
            // The middle of the area, kept on the view.
            ruv::math::Vector2 lo(area[0], area[1]), hi(area[2], area[3]);
            stage.stageToScreenCoordinates(lo);
            stage.stageToScreenCoordinates(hi);
            auto* g = ruv::backend::Ruv::graphics;
            const float vx0 = std::max(0.f, std::min(lo.x, hi.x)), vx1 = std::min(float(g->getWidth()), std::max(lo.x, hi.x));
            const float vy0 = std::max(0.f, std::min(lo.y, hi.y)), vy1 = std::min(float(g->getHeight()), std::max(lo.y, hi.y));
            if (vx1 - vx0 < 2 || vy1 - vy0 < 2) return false;
            ruv::math::Vector2 middle((vx0 + vx1) / 2, (vy0 + vy1) / 2);
            stage.screenToStageCoordinates(middle);
            constexpr int N = 10;
            for (int i = 0; i <= N; ++i) {
                const float t = float(i) / N - 0.5f;
                ruv::math::Vector2 p(middle.x + dx * t, middle.y + dy * t);
                stage.stageToScreenCoordinates(p);
                finger(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved, p.x, p.y);
                stepOnce(false);
                if (i == N) {
                    finger(platform::input::TouchPhase::Ended, p.x, p.y);
                    stepOnce(false);
                }
            }
        }
        return reached();
    }
    // Brings the actor's pane to show it: by a finger, as a child would; where a finger
    // cannot, the pane is scrolled to it and that is logged (a finger finds it nowhere).
    bool scrollIntoView(ruv::scene2d::Actor& actor) {
        ruv::ui::ScrollPane* pane = paneOf(actor);
        if (!pane) return false;
        if (dragIntoView(actor)) return true;
        note("  a finger's drag did not bring " + idOf(actor) + " into reach");
        ruv::math::Vector2 at(0, 0);
        actor.localToAscendantCoordinates(pane->getActor(), at);
        pane->scrollTo(at.x, at.y, actor.getWidth(), actor.getHeight(), false, true);
        step(20);
        return reachable(actor);
    }
    static bool inScrollPane(ruv::scene2d::Actor& actor) {
        for (ruv::scene2d::Actor* a = actor.getParent(); a; a = a->getParent())
            if (dynamic_cast<ruv::ui::ScrollPane*>(a) || dynamic_cast<ui::SpecialScrollPane*>(a)) return true;
        return false;
    }
    // The actor's bounds on the view, in points: left, bottom, right, top (y down).
    static std::array<float, 4> viewBounds(ruv::scene2d::Actor& actor) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto [x, y] : {std::pair{0.f, 0.f}, {actor.getWidth(), 0.f}, {0.f, actor.getHeight()},
                            {actor.getWidth(), actor.getHeight()}}) {
            const auto p = onView(actor, x, y);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1, y1};
    }

    // The part of the actor a finger can meet, in its own coordinates (left, bottom,
    // right, top): its size, or for a group of no size of its own (a row drawn by its
    // pictures and labels, which pass their touches up to it) the bounds of what it shows.
    static std::array<float, 4> extentOf(ruv::scene2d::Actor& actor) {
        if (actor.getWidth() > 0 && actor.getHeight() > 0) return {0, 0, actor.getWidth(), actor.getHeight()};
        auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor);
        std::array<float, 4> out{1e9f, 1e9f, -1e9f, -1e9f};
        for (int32_t i = 0; group && i < group->getChildren().size; ++i) {
            ruv::scene2d::Actor& child = *group->getChildren().get(i);
            if (!child.isVisible() || child.getTouchable() == ruv::scene2d::Touchable::disabled) continue;
            const auto e = extentOf(child);
            if (e[2] <= e[0] || e[3] <= e[1]) continue;
            for (auto [x, y] : {std::pair{e[0], e[1]}, {e[2], e[1]}, {e[0], e[3]}, {e[2], e[3]}}) {
                ruv::math::Vector2 p(x, y);
                child.localToAscendantCoordinates(&actor, p);
                out = {std::min(out[0], p.x), std::min(out[1], p.y), std::max(out[2], p.x), std::max(out[3], p.y)};
            }
        }
        return out[2] > out[0] ? out : std::array<float, 4>{0, 0, 0, 0};
    }
    // Where a finger reaches the actor (its own coordinates): the middle of what it shows,
    // else the point of a grid over it nearest that middle; none when nothing of it is in
    // reach. With `whereItLands`, as the fingers' own: the hit where the touch lands.
    static std::optional<ruv::math::Vector2> reachPoint(ruv::scene2d::Actor& actor, bool whereItLands = false) {
        const auto e = extentOf(actor);
        const float cx = (e[0] + e[2]) / 2, cy = (e[1] + e[3]) / 2;
        if (e[2] <= e[0] || e[3] <= e[1]) return std::nullopt;
        // The mouse's events carry whole pixels: a point lands where its whole points are.
        whereItLands = whereItLands || wholePoints;
        auto reaches = [&](ruv::scene2d::Actor& a, float x, float y) {
            return whereItLands ? ProductFingers::reaches(a, x, y, true) : ProductFingers::reaches(a, x, y);
        };
        if (reaches(actor, cx, cy)) return ruv::math::Vector2(cx, cy);
        std::optional<ruv::math::Vector2> best;
        float bestDistance = 0;
        constexpr int N = 16;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const float x = e[0] + (e[2] - e[0]) * (float(i) + 0.5f) / N, y = e[1] + (e[3] - e[1]) * (float(j) + 0.5f) / N;
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if ((!best || d < bestDistance) && reaches(actor, x, y)) {
                    best = ruv::math::Vector2(x, y);
                    bestDistance = d;
                }
            }
        return best;
    }
    static bool reachable(ruv::scene2d::Actor& actor) { return reachPoint(actor).has_value(); }
    // ---- fingers: on the input, or as the mouse's SDL events -----------------------

    // A finger's touch, straight into the engine's input; with `byMouse` the events a
    // mouse gives instead, pushed into SDL's queue that the platform reads: the left
    // button is the first finger, the right one a second finger set down and held where
    // it comes down.
    void finger(platform::input::TouchPhase phase, double x, double y, uint64_t handle = 1) {
        if (!byMouse) return harness->touch(phase, x, y, handle);
        namespace events = platform::app::events;
        using Phase = platform::input::TouchPhase;
        const float scale = platform::device::current().scale;
        // Whole pixels, as the reach points are found for the mouse (wholePoints).
        const auto px = [scale](double v) { return static_cast<int32_t>(std::trunc(v * scale)); };
        const events::Button button = handle == 1 ? events::Button::Left : events::Button::Right;
        switch (phase) {
            case Phase::Began:
                events::mouseMove(px(x), px(y));
                events::mouseDown(px(x), px(y), button);
                break;
            case Phase::Moved:
            case Phase::Stationary:
                if (handle == 1) events::mouseMove(px(x), px(y));
                break;
            case Phase::Ended:
            case Phase::Cancelled: events::mouseUp(px(x), px(y), button); break;
        }
    }
    bool byMouse = false;
    // The reach points are tested where a touch of whole points lands (the mouse's walks).
    static inline bool wholePoints = false;
    bool replayed = false;  // a result dialog's play again pressed on this walk
    int closeTurns = 0;     // the dialogs without buttons touched so far
    void tapView(const ruv::math::Vector2& p) {
        finger(platform::input::TouchPhase::Began, p.x, p.y);
        stepOnce();
        finger(platform::input::TouchPhase::Ended, p.x, p.y);
        stepOnce();
    }
    // As the fingers' own (tests/support/ProductFingers.h), by this walk's fingers.
    bool tapNamed(const ruv::String& name, int frames = 600) {
        ruv::scene2d::Actor* a = nullptr;
        test::StandingWatch watch;
        if (!stepUntil([&] {
                a = named(name);
                return watch.standsInReach(a, a && reachable(*a));
            }, frames))
            return false;
        tap(*a);
        return true;
    }
    bool tapLabelled(const ruv::String& label) {
        ruv::scene2d::Stage* stage = applicationStage();
        auto* button = stage ? buttonLabelled(*stage->getRoot(), label) : nullptr;
        if (!button || !button->isEnabled() || !reachable(*button)) return false;
        tap(*button);
        return true;
    }
    void answerYes() { tapLabelled(loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))); }
    void answerQuitQuestion() {
        ruv::scene2d::Stage* stage = applicationStage();
        ruv::scene2d::Actor* question = stage ? stage->getRoot()->findActor(String(product::EXIT_QUESTION_NAME)) : nullptr;
        auto* yes = question ? buttonLabelled(*question, loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))) : nullptr;
        if (yes && yes->isEnabled() && reachable(*yes)) tap(*yes);
    }
    void pressPreloaderButton() {
        auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(named(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
        if (button && button->isEnabled() && button->isVisible() && reachable(*button)) tap(*button);
    }
    void closeRule() {
        ruv::scene2d::Actor* button = named(String(games::kidnapping::KidnappingGame::RULE_BUTTON));
        if (auto* g = dynamic_cast<robbery::RobberyGame*>(app::VelmoriaApplication::getActualScreen().get()))
            if (auto* page = dynamic_cast<robbery::RuleScreen*>(g->getActualScreen()))
                button = page->getStage()->getRoot()->findActor(String(robbery::RuleScreen::BUTTON_OK));
        auto* b = dynamic_cast<ui::VelmoriaButton*>(button);
        if (!b || b == ruleClosed || !b->isEnabled() || !b->isVisible() || !reachable(*b)) return;
        tap(*b);
        ruleClosed = b;
    }
    void tapOffice(screens::gamemenu::OfficeObject object) {
        auto* officeScreen = screenOf<screens::gamemenu::OfficeMenuScreen>();
        ASSERT_NE(officeScreen, nullptr);
        const auto at = officeObjectOnView(*officeScreen, object, [](const ruv::math::Vector2&) { return true; });
        ASSERT_TRUE(at) << "the object is on the view";
        tapView(*at);
    }
    void tap(ruv::scene2d::Actor& actor) {
        const auto e = extentOf(actor);
        const auto local = reachPoint(actor);
        tapView(onView(actor, local ? local->x : (e[0] + e[2]) / 2, local ? local->y : (e[1] + e[3]) / 2));
    }

    // A control: a shown actor with a listener that a finger reaches (itself, or its
    // children, whose touches it hears), under parents that let a finger through.
    static void controlsUnder(ruv::scene2d::Actor& actor, std::vector<ruv::scene2d::Actor*>& out) {
        if (!actor.isVisible() || actor.getTouchable() == ruv::scene2d::Touchable::disabled) return;
        if (actor.getListeners().size > 0) {
            const auto e = extentOf(actor);
            if (e[2] > e[0] && e[3] > e[1]) out.push_back(&actor);
        }
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i) controlsUnder(*group->getChildren().get(i), out);
    }
    // The named actors with what decides whether the walk plays them, to standard error.
    static void dumpControls(ruv::scene2d::Actor& actor, int depth) {
        if (!actor.getName().isEmpty() || actor.getListeners().size > 0) {
            const auto b = viewBounds(actor);
            std::fprintf(stderr, "%s%s (%s) listeners %d touchable %d shown %d reachable %d at %.0f,%.0f-%.0f,%.0f\n",
                         std::string(size_t(depth) * 2, ' ').c_str(), actor.getName().toUtf8().c_str(),
                         actor.getClass().getSimpleName().toUtf8().c_str(), int(actor.getListeners().size),
                         int(actor.getTouchable()), int(shown(actor)), int(reachable(actor)), b[0], b[1], b[2], b[3]);
        }
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < g->getChildren().size; ++i) dumpControls(*g->getChildren().get(i), depth + 1);
    }
    static bool holdsControl(ruv::scene2d::Actor& actor, const std::vector<ruv::scene2d::Actor*>& all) {
        for (ruv::scene2d::Actor* other : all)
            if (other != &actor && other->isDescendantOf(&actor)) return true;
        return false;
    }
    static std::vector<ruv::scene2d::Actor*> controls() {
        std::vector<ruv::scene2d::Actor*> all, out;
        for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
            if (stage) controlsUnder(*stage->getRoot(), all);
        for (auto* a : all)
            if (shown(*a)) out.push_back(a);
        return out;
    }
    // A name of the actor that finds it again after the place is reached anew: its
    // parents' and its own names, or class and place among its siblings.
    static std::string idOf(ruv::scene2d::Actor& actor) {
        std::vector<std::string> parts;
        for (ruv::scene2d::Actor* a = &actor; a && a->getParent(); a = a->getParent()) {
            std::string part = a->getName().isEmpty() ? a->getClass().getSimpleName().toUtf8() : "\"" + a->getName().toUtf8() + "\"";
            if (a->getName().isEmpty())
                part += "#" + std::to_string(a->getParent()->getChildren().indexOf(a, true));
            parts.push_back(part);
        }
        std::string out = actor.getStage() == applicationStage() ? "app" : "screen";
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "/" + *it;
        return out;
    }
    static ruv::scene2d::Actor* byId(const std::string& id) {
        for (ruv::scene2d::Actor* a : controls())
            if (idOf(*a) == id) return a;
        return nullptr;
    }
    // The kind of a control: its id without the places among siblings (rows of one list
    // are one kind), and its own name.
    static std::string kindOf(const std::string& id) {
        static const std::regex digits("[0-9]+");
        const size_t last = id.rfind('/');
        return std::regex_replace(id.substr(0, last), std::regex("#[0-9]+"), "#") + "/" +
               std::regex_replace(id.substr(last + 1), digits, "");
    }
    static std::string labelOf(ruv::scene2d::Actor& actor) {
        std::vector<std::string> texts;
        shownTexts(actor, texts);
        std::string out;
        for (const std::string& t : texts)
            if (!t.empty()) out += (out.empty() ? "" : " ") + t;
        return out.size() > 40 ? out.substr(0, 40) + "..." : out;
    }

    // ---- the checks ------------------------------------------------------------------

    void checkKeys() {
        // The language the product shows now (a step may have switched it).
        std::string shown = language;
        if (auto settings = shell::VelmoriaSettings::getInstance())
            if (const auto l = settings->getLocale()) shown = l->getLanguage().toUtf8();
        std::vector<std::string> texts;
        for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
            if (stage) shownLabels(*stage->getRoot(), texts);
        for (const std::string& text : texts) {
            if (std::string what = bundles.keyIn(text, shown); !what.empty())
                fault("text key on screen", "a label reads \"" + text + "\" (" + what + ")");
            else if (const std::string other = bundles.otherLanguageOf(text, shown); !other.empty())
                fault("text of another language", "a label reads \"" + text + "\", a text of the " + other +
                                                      " bundle that the " + shown + " one lacks");
        }
    }
    static void shownLabels(ruv::scene2d::Actor& actor, std::vector<std::string>& out) {
        if (!actor.isVisible() || actor.getColor().a <= 0.01f) return;
        if (auto* m = dynamic_cast<menu::AbstractMenu*>(&actor); m && !m->isMenuOpen()) return;
        if (auto* label = dynamic_cast<ruv::ui::Label*>(&actor)) out.push_back(label->getText().toString().toUtf8());
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i) shownLabels(*group->getChildren().get(i), out);
    }

    // A control of a field's size (a background that listens, a dimmer) is no control
    // a child aims at.
    static bool fieldSized(ruv::scene2d::Actor& actor) {
        const auto b = viewBounds(actor);
        auto* g = ruv::backend::Ruv::graphics;
        return b[2] - b[0] >= 0.6f * float(g->getWidth()) && b[3] - b[1] >= 0.6f * float(g->getHeight());
    }
    void checkInView() {
        WalkCosts::Scope cost{costs, "check in view"};
        auto* g = ruv::backend::Ruv::graphics;
        const float w = float(g->getWidth()), h = float(g->getHeight());
        // What a game moves by itself (targets that slide across) is where it is for a
        // moment: the controls that stand still over a frame are judged.
        std::map<ruv::scene2d::Actor*, std::array<float, 4>> before;
        for (ruv::scene2d::Actor* a : controls()) before[a] = viewBounds(*a);
        // A game's field moves in hops (a carousel's targets wait a moment between them):
        // a second there, a frame elsewhere.
        const bool game = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
        for (int i = 0; i < (game ? 30 : 1) && running(); ++i) stepOnce(false);
        for (ruv::scene2d::Actor* a : controls()) {
            if (moving(*a) || fieldSized(*a) || inScrollPane(*a)) continue;
            const auto b = viewBounds(*a);
            if (const auto was = before.find(a); was == before.end() || was->second != b) continue;
            constexpr float SLACK = 2;
            if (b[0] >= -SLACK && b[1] >= -SLACK && b[2] <= w + SLACK && b[3] <= h + SLACK) continue;
            // What waits wholly off the view in a game (a carousel's next target) comes in
            // by itself; off a menu or a page, nothing brings it.
            if (game && (b[2] <= 0 || b[0] >= w || b[3] <= 0 || b[1] >= h)) continue;
            char at[96];
            std::snprintf(at, sizeof at, "%.0f,%.0f to %.0f,%.0f on a view of %.0f x %.0f", b[0], b[1], b[2], b[3], w, h);
            fault("control out of the view", idOf(*a) + " \"" + labelOf(*a) + "\" lies at " + at);
        }
    }

    // Whether the control has a picture of its own: an image, a button, a widget that
    // draws itself (a select box); a bare actor is a hit area over a picture of another.
    static bool hasPicture(ruv::scene2d::Actor& actor) {
        // An empty field shows nothing of its own: its frame and placeholder are actors
        // beside it, judged themselves.
        if (auto* field = dynamic_cast<ruv::ui::TextField*>(&actor)) return !field->getText().isEmpty();
        if (dynamic_cast<ruv::ui::Image*>(&actor) || dynamic_cast<ruv::ui::Button*>(&actor) ||
            dynamic_cast<ruv::ui::Widget*>(&actor))
            return true;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i)
                if (group->getChildren().get(i)->isVisible() && hasPicture(*group->getChildren().get(i))) return true;
        return false;
    }
    // The pixels of the view's rectangle in the frame drawn now, the clock held still.
    std::vector<uint8_t> pixelsOf(const std::array<float, 4>& b) {
        auto* g = ruv::backend::Ruv::graphics;
        const float sx = float(g->getBackBufferWidth()) / float(g->getWidth());
        const float sy = float(g->getBackBufferHeight()) / float(g->getHeight());
        const int32_t x0 = std::max(0, int32_t(b[0] * sx)), x1 = std::min(g->getBackBufferWidth(), int32_t(b[2] * sx));
        // The view's y runs down, the frame buffer's up.
        const int32_t y0 = std::max(0, int32_t(float(g->getBackBufferHeight()) - b[3] * sy));
        const int32_t y1 = std::min(g->getBackBufferHeight(), int32_t(float(g->getBackBufferHeight()) - b[1] * sy));
        if (x1 - x0 < 1 || y1 - y0 < 1) return {};
        ++costs.reads;
        const int64_t frame = harness->frameNanos();
        harness->setFrameNanos(0);
        stepOnce();
        harness->setFrameNanos(frame);
        return harness->readPixels(x0, y0, x1 - x0, y1 - y0);
    }
    // The frame drawn now, the clock held still: one read-back of the whole frame.
    std::vector<uint8_t> frameNow() {
        ++costs.reads;
        const int64_t frame = harness->frameNanos();
        harness->setFrameNanos(0);
        stepOnce();
        harness->setFrameNanos(frame);
        return readFrame();
    }
    // The pixels of the view's rectangle out of a whole frame read back.
    static std::vector<uint8_t> regionOf(const std::vector<uint8_t>& frame, const std::array<float, 4>& b) {
        auto* g = ruv::backend::Ruv::graphics;
        const int32_t fw = g->getBackBufferWidth(), fh = g->getBackBufferHeight();
        const float sx = float(fw) / float(g->getWidth()), sy = float(fh) / float(g->getHeight());
        const int32_t x0 = std::max(0, int32_t(b[0] * sx)), x1 = std::min(fw, int32_t(b[2] * sx));
        const int32_t y0 = std::max(0, int32_t(float(fh) - b[3] * sy)), y1 = std::min(fh, int32_t(float(fh) - b[1] * sy));
        if (x1 - x0 < 1 || y1 - y0 < 1 || frame.size() < size_t(fw) * size_t(fh) * 4) return {};
        std::vector<uint8_t> out;
        out.reserve(size_t(x1 - x0) * size_t(y1 - y0) * 4);
        for (int32_t y = y0; y < y1; ++y) {
            const auto row = frame.begin() + std::ptrdiff_t((size_t(y) * size_t(fw) + size_t(x0)) * 4);
            out.insert(out.end(), row, row + std::ptrdiff_t(size_t(x1 - x0) * 4));
        }
        return out;
    }
    // Every control with a picture draws it: the frame over its bounds changes when it is
    // hidden. Controls whose bounds lie apart are hidden together, a frame for each such
    // set: a control's own pixels are judged, and one drawing over another's bounds
    // never shares its frame.
    void checkPictures() {
        WalkCosts::Scope cost{costs, "check pictures"};
        const std::vector<ruv::scene2d::Actor*> all = controls();
        // A game's pieces hide behind its scenery and come out (a target behind its wall):
        // of a game, its buttons are judged.
        const bool game = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
        struct Judged {
            ruv::scene2d::Actor* actor;
            std::array<float, 4> bounds;
        };
        std::vector<std::vector<Judged>> sets;
        constexpr float APART = 8;  // points between two controls hidden in one frame
        for (ruv::scene2d::Actor* a : all) {
            if (moving(*a) || fieldSized(*a) || holdsControl(*a, all) || !hasPicture(*a)) continue;
            if (game && a->getStage() == screenStage() && !dynamic_cast<ruv::ui::Button*>(a)) continue;
            const auto local = reachPoint(*a);
            if (!local || !reaches(*a, a->getWidth() / 2, a->getHeight() / 2)) continue;
            const Judged j{a, viewBounds(*a)};
            auto apart = [&](const Judged& o) {
                return j.bounds[0] >= o.bounds[2] + APART || o.bounds[0] >= j.bounds[2] + APART ||
                       j.bounds[1] >= o.bounds[3] + APART || o.bounds[1] >= j.bounds[3] + APART;
            };
            auto set = std::find_if(sets.begin(), sets.end(),
                                    [&](const std::vector<Judged>& s) { return std::all_of(s.begin(), s.end(), apart); });
            if (set == sets.end())
                sets.push_back({j});
            else
                set->push_back(j);
        }
        if (sets.empty()) return;
        const std::vector<uint8_t> with = frameNow();
        for (const std::vector<Judged>& set : sets) {
            for (const Judged& j : set) j.actor->setVisible(false);
            const std::vector<uint8_t> without = frameNow();
            for (const Judged& j : set) j.actor->setVisible(true);
            for (const Judged& j : set) {
                const std::vector<uint8_t> shown = regionOf(with, j.bounds);
                if (!shown.empty() && shown == regionOf(without, j.bounds))
                    fault("control draws nothing",
                          idOf(*j.actor) + " \"" + labelOf(*j.actor) + "\": its bounds look the same without it");
            }
        }
        stepOnce();
    }

    void checkErrors() {
        for (const std::string& line : errors->take()) fault("error line", line);
    }
    // After every step: the product runs, no error line, no key on screen, the controls
    // in the view.
    bool checkStep() {
        WalkCosts::Scope cost{costs, "check errors and keys"};
        if (!running()) {
            fault("the product ended", "it is no longer running");
            return false;
        }
        checkErrors();
        checkKeys();
        checkInView();
        return true;
    }

    // ---- steps -----------------------------------------------------------------------

    // The product comes to rest after a step: no change of screen, a game's preloader
    // page read and closed, the menus and dialogs in place.
    // No wait here fails when the product ends: a step may quit it.
    // Rest ends early once the product is quiet over a few frames running: no change of
    // screen, no loading, nothing queued or running on the bus, no action on either
    // stage that will end (what repeats forever is the place as it stays: walk_quiet.h).
    // What a step sets off reaches the main thread within its first frames.
    static constexpr int REST_FIRST_FRAMES = 6, REST_QUIET_FRAMES = 3;
    // Why the product is not quiet: empty when it is.
    std::string unquiet() {
        if (app->isTransitionRunning()) return "a change of screen";
        if (screenLoading()) return "a screen loading";
        if (!shell::bus::ApplicationBus::getInstance().awaitQuiet(std::chrono::milliseconds(0))) return "the bus";
        for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
            if (ruv::scene2d::Actor* a = stage ? firstChanging(*stage->getRoot()) : nullptr)
                return idOf(*a) + " " + a->getActions().get(0)->toString().toUtf8();
        return {};
    }
    bool quiet() { return unquiet().empty(); }
    void rest(int frames = 45) {
        WalkCosts::Scope cost{costs, "rest"};
        int calm = 0, i = 0;
        for (; i < frames && running(); ++i) {
            if (othersAtWork()) std::this_thread::sleep_for(WAIT_YIELD);
            stepOnce(false);
            calm = quiet() ? calm + 1 : 0;
            if (i + 1 >= REST_FIRST_FRAMES && calm >= REST_QUIET_FRAMES) break;
        }
        // A rest that runs out says what kept it (its frames are the walk's waste).
        if (i == frames && running())
            if (const std::string why = unquiet(); !why.empty())
                note("  a rest ran out (" + std::to_string(frames) + " frames): " + why.substr(0, 160));
        for (int i = 0; i < 900 && running() && app->isTransitionRunning(); ++i) stepOnce(false);
        for (int i = 0; i < REST_QUIET_FRAMES && running(); ++i) stepOnce(i + 1 == REST_QUIET_FRAMES);
    }
    void doubleTap(ruv::scene2d::Actor& actor) {
        const auto local = reachPoint(actor);
        if (!local) return;
        const auto p = onView(actor, local->x, local->y);
        for (int i = 0; i < 2; ++i) {
            finger(platform::input::TouchPhase::Began, p.x, p.y);
            stepOnce(false);
            finger(platform::input::TouchPhase::Ended, p.x, p.y);
            stepOnce(false);
        }
    }
    void backKey() {
        constexpr int32_t ESCAPE = 0x29;
        harness->keyDown(ESCAPE);
        stepOnce();
        harness->keyUp(ESCAPE);
        stepOnce();
    }

    // Back to the office as a child goes there from wherever a step led: a game left by
    // its back button (the quit question answered yes), a screen by its back button, else
    // by the main menu's office row; dialogs closed by their buttons, the menus closed,
    // the office's wall and help closed by its back button.
    bool toOffice() {
        WalkCosts::Scope cost{costs, "to the office"};
        if (!clearCovers()) return false;
        // A change of screen under way (the office coming in) ends first.
        stepUntil([&] {
            pressPreloaderButton();
            return !app->isTransitionRunning();
        }, 600);
        for (int i = 0; i < 4 && running() && !settledOn(office); ++i) {
            closeMenus();
            const void* from = app::VelmoriaApplication::getActualScreen().get();
            ruv::scene2d::Actor* back = named(String(app::Velmoria::BACK_BUTTON_NAME));
            // The back button first; where it led nowhere, the menu's row.
            if (i == 0 && back && reachable(*back)) {
                tap(*back);
            } else if (!tapMenuRow(menu::MainMenuDefinition::OFFICE)) {
                return false;
            }
            if (!stepUntil([&] {
                    answerQuitQuestion();
                    pressPreloaderButton();
                    return !app->isTransitionRunning() && (settledOn(office) || app::VelmoriaApplication::getActualScreen().get() != from);
                }, 600))
                note("  on the way to the office, " + std::string(i == 0 ? "the back button" : "the office row") + " left " +
                     lookingAt() + " shown" + (app->isTransitionRunning() ? ", a change of screen running" : "") +
                     (app::VelmoriaApplication::getActualScreenClass() == office ? "" : ", not the office's class"));
            if (!clearCovers()) return false;
        }
        closeMenus();
        return settledOn(office) && stepUntil([] { return coverOfScreen() == nullptr; }, 600);
    }
    // A row of the main menu tapped, the menu opened for it (its games for a game's row)
    // and the row brought into reach on a low view.
    bool tapMenuRow(const menu::MainMenuDefinition& row) { return tapMenuRowNamed(row.getTitle(), false); }
    bool tapMenuRowNamed(const String& name, bool games) {
        if (!openMainMenu(games)) return false;
        ruv::scene2d::Actor* r = named(name);
        if (r && !reachable(*r)) scrollIntoView(*r);
        return tapNamed(name, 120);
    }
    // To that screen as a child goes there: its row of the main menu.
    bool toScreen(const menu::MainMenuDefinition& row, const char16_t* name) {
        WalkCosts::Scope cost{costs, "change of screen"};
        const ruv::Class* cls = ruv::Class::forName(name);
        if (!cls || !clearCovers()) return false;
        if (!settledOn(cls) && !tapMenuRow(row)) return false;
        return stepUntil([&] {
            pressPreloaderButton();
            return settledOn(cls);
        }, 3000) && (closeMenus(), stepUntil([] { return coverOfScreen() == nullptr; }, 600));
    }
    // To a game's page: its row of the main menu's games (a running game left first).
    bool toPage(const framework::GameDefinition& game) {
        WalkCosts::Scope cost{costs, "change of screen"};
        const ruv::Class* page = ruv::Class::forName(screens::GAME_PAGE_SCREEN);
        if (!clearCovers()) return false;
        auto there = [&] {
            auto* p = screenOf<screens::gamemenu::GamePageScreen>();
            return settledOn(page) && p && &p->getGameDefinition() == &game;
        };
        if (!there() && !tapMenuRowNamed(game.name(), true)) return false;
        return stepUntil([&] {
            answerQuitQuestion();
            return there();
        }, 3000) && (closeMenus(), stepUntil([] { return coverOfScreen() == nullptr; }, 600));
    }
    // The bonus opens after ten hard games won with three stars. The walk plays the hard
    // one once: its record, scores and all, stands for the nine before it too (the
    // child's record as ten such games leave it). False without a hard game of three stars.
    // The scores queued so far, stored: each is a commit of its own that waits on the
    // disk, which a loaded machine makes slow, so the wait gets a test wait's frames and
    // real time, the frames going on meanwhile (a loader waiting on the main thread gets
    // its turn). One that runs out is a fault of its own: a copy would end without its
    // scores, and the bonus stay locked for a reason the walk would not name.
    bool scoresStored(const std::string& what) {
        const auto began = std::chrono::steady_clock::now();
        const bool stored = stepUntil([] { return model::db::GameDAO::isGameScoreActual(); }, 600);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        if (!stored)
            fault("scores not stored", what + ": the score writer still had work after " + std::to_string(took.count()) + " ms");
        else if (took > std::chrono::seconds(1))
            note("  the scores of " + what + " stored in " + std::to_string(took.count()) + " ms");
        return stored;
    }
    bool unlockBonus(const framework::GameDefinition& game) {
        Ref<model::User> child = shell::VelmoriaSettings::getInstance()->getSelectedUser();
        if (!child) return false;
        if (!scoresStored("the games played")) return false;
        Ref<model::Game> won;
        for (const Ref<model::Game>& g : model::db::GameDAO::getGamesForUserAndDefinition(*child->getId(), game.getGameNumber()))
            if (g->getGameDifficulty() == GameDifficulty::HARD.getDifficultyNumber() &&
                model::db::GameDAO::getGameResult(*g) == &model::definitions::GameResultDefinition::THREE_STAR)
                won = g;
        if (!won) return false;
        Ref<model::GameScoreList> scores = model::db::GameScoreDAO::selectGameScores(won->getId());
        for (int32_t n = model::db::GameDAO::requiredHardGamesCount(game.getGameNumber(), *child->getId());
             n < GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD; ++n) {
            Ref<model::Game> copy = model::db::GameDAO::createGame(child, GameDifficulty::HARD, game.getModelGameDefinition(), 1, 0);
            if (!copy) return false;
            model::db::GameDAO::startGame(*copy);
            model::db::GameDAO::setGameScores(copy, scores.get());
            if (!scoresStored("a copy of the hard game won")) return false;
            model::db::GameDAO::endGame(*copy);
        }
        return model::db::GameDAO::isBonusDifficultyUnlocked(game.getGameNumber(), *child->getId());
    }
    // On a game's page: that difficulty chosen as a child chooses it, by its button where
    // a finger reaches it, else by the knob dragged to its mark; the tutorial, while it is
    // to play, is what the page starts whatever is chosen.
    bool chooseDifficulty(const GameDifficulty& difficulty) {
        auto* s = screenOf<screens::gamemenu::GamePageScreen>();
        screens::gamemenu::GamePageGroup* g = s ? s->getPageGroup() : nullptr;
        if (!g) return false;
        if (&difficulty == &GameDifficulty::TUTORIAL) return true;
        if (&difficulty == &GameDifficulty::BONUS && !g->isBonusDifficultyUnlocked()) {
            const framework::GameDefinition& game = s->getGameDefinition();
            if (!unlockBonus(game)) return false;
            // The page reads what unlocks its bonus as it is shown: shown anew (this one goes).
            if (!toOffice() || !toPage(game)) return false;
            return chooseDifficulty(difficulty);
        }
        const int32_t target = difficulty.getDifficultyNumber() - 1;
        std::string lower = difficulty.name().toUtf8();
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (int attempt = 0; attempt < 2 && g->getLastDragDifficultyStep() != target; ++attempt) {
            ruv::scene2d::Actor* button = named(String::fromUtf8("difficulty button " + lower));
            ruv::scene2d::Actor& knob = *g->getDiffStack();
            if (attempt == 0 && button && reachable(*button)) {
                tap(*button);
            } else if (const auto grip = reachPoint(knob)) {
                ruv::math::Vector2 from(*grip), to(g->getSnapPointPosition(target) + knob.getWidth() / 2, knob.getY() + knob.getHeight() / 2);
                knob.localToStageCoordinates(from);
                knob.getParent()->localToStageCoordinates(to);
                dragInterrupted(knob, to.x - from.x, to.y - from.y, Interruption::None, grip);
            }
            stepUntil([&] { return g->getLastDragDifficultyStep() == target && !moving(*g->getDiffStack()); }, 120);
            closeDialogs();
        }
        return g->getLastDragDifficultyStep() == target;
    }
    // The product running, the child logged in, no dialog over the screen and the
    // office's wall and help closed.
    bool clearCovers() {
        if (!running() && !restart()) return false;
        // A step that logged the child out (the logout's yes) leaves the login: in again.
        if (!shell::VelmoriaSettings::getInstance()->getSelectedUser() && !(toLogin() && logIn())) return false;
        for (int i = 0; i < 4 && coverRoot(); ++i) {
            answerQuitQuestion();
            closeDialog();
            rest(10);
        }
        // The wall of games and the help over the office close by the back button, as a
        // child closes them: a change to the office shown is refused, so no fresh office
        // would take them away.
        auto* shownOffice = screenOf<screens::gamemenu::OfficeMenuScreen>();
        auto overOffice = [&] {
            auto* o = screenOf<screens::gamemenu::OfficeMenuScreen>();
            return o && ((o->getWallOfGames() && o->getWallOfGames()->isShown()) ||
                         (o->getHelpOverlayGroup() && o->getHelpOverlayGroup()->isVisible()));
        };
        for (int i = 0; i < 2 && shownOffice && settledOn(office) && overOffice(); ++i) {
            if (!tapNamed(String(app::Velmoria::BACK_BUTTON_NAME), 120)) break;
            // The office and its wall may move on for good (a new child's hints pulse):
            // the wall's and the help's going is waited for, and then their slide.
            stepWithin([&] { return !overOffice(); }, 90);
            rest(30);
        }
        if (overOffice()) fault("control not reachable", "the back button does not close the office's wall or help");
        return true;
    }
    // The buttons of a dialog a finger can use.
    static std::vector<ui::StandardVelmoriaButton*> dialogButtons(ruv::scene2d::Actor& dialog) {
        std::vector<ui::StandardVelmoriaButton*> buttons, out;
        buttonsIn(dialog, buttons);
        for (auto* b : buttons)
            if (b->isEnabled() && shown(*b) && reachable(*b)) out.push_back(b);
        return out;
    }
    // A dialog goes by its no, decline or close button, else its last (a finish), else
    // the back key: the walk leaves it without logging out or quitting.
    void closeDialog() {
        ruv::scene2d::Actor* dialog = coverRoot();
        if (!dialog || dynamic_cast<menu::AbstractMenu*>(dialog)) return;
        const std::vector<ui::StandardVelmoriaButton*> buttons = dialogButtons(*dialog);
        auto& texts = loader::ApplicationTextManager::getInstance();
        for (const char16_t* key : {u"system_no", u"system_decline", u"system_close", u"system_back"})
            if (auto* b = buttonLabelled(*dialog, texts.getText(String(key))); b && b->isEnabled() && reachable(*b)) {
                tap(*b);
                return;
            }
        if (!buttons.empty()) {
            tap(*buttons.back());
            return;
        }
        // A rank-up or all-trophies animation hides at a tap beside its badge (the badge
        // itself leads to the hall of fame).
        if (dynamic_cast<ranks::RankAnimationActor*>(dialog)) {
            tapView(onView(*dialog, 10, 10));
            return;
        }
        // A dialog without buttons (the hall of fame's score table) goes with the back
        // button, as with the back key, or a tap beside it on its dimmer.
        if (ruv::scene2d::Actor* back = named(String(app::Velmoria::BACK_BUTTON_NAME)); back && reachable(*back)) {
            tap(*back);
            return;
        }
        // A dialog that closes at a touch (the hall of fame's badge board) is touched,
        // in turn with a tap beside it.
        ruv::scene2d::Actor* shown = nullptr;
        for (ruv::scene2d::Stage* stage : {applicationStage(), screenStage()})
            if (!shown && stage) shown = findShownDialog(*stage->getRoot());
        if (shown) {
            const auto b = viewBounds(*shown);
            auto* g = ruv::backend::Ruv::graphics;
            const ruv::math::Vector2 beside(std::max(4.f, b[0] / 2), float(g->getHeight()) / 2);
            if (closeTurns++ % 2 == 0 && shown != dialog && beside.x < b[0]) {
                tapView(beside);
            } else {
                tapView(ruv::math::Vector2((b[0] + b[2]) / 2, (b[1] + b[3]) / 2));
            }
            return;
        }
        backKey();
    }
    void closeMenus() {
        for (int i = 0; i < 3; ++i) {
            menu::AbstractMenu* m = openMenu();
            if (!m || dynamic_cast<menu::UserMenu*>(m)) return;
            if (!tapNamed(String(menu::AbstractMenu::OPEN_CLOSE_MENU_BUTTON_NAME), 120)) return;
            stepUntil([&] { return !m->isMenuOpen() && !m->hasActions(); }, 300);
        }
    }
    // The product ended under a step (a quit): started again on the same home, the
    // walk's child logged in.
    bool restart() {
        stopProduct();
        if (!start(locale, shape)) return false;
        return logIn();
    }
    bool logIn() {
        if (!tapNamed(profiles.front()->getName())) return false;
        return settle(*office) && stepUntil([] { return coverOfScreen() == nullptr; }, 600);
    }
    bool atLogin() {
        menu::AbstractMenu* m = openMenu();
        return settledOn(ruv::Class::forName(screens::LOADER_SCREEN)) && dynamic_cast<menu::UserMenu*>(m) &&
               !m->hasActions();
    }
    bool toLogin() {
        if (!running() && !(stopProduct(), start(locale, shape))) return false;
        if (atLogin() && !coverRoot()) return true;
        if (shell::VelmoriaSettings::getInstance()->getSelectedUser()) {
            // The main menu's logout, its question answered yes, then the login.
            if (!toMainMenu(false)) return false;
            // On a low view the row lies down the menu's scroll pane.
            if (ruv::scene2d::Actor* row = named(menu::MainMenuDefinition::LOGOUT.getTitle()); row && !reachable(*row))
                scrollIntoView(*row);
            if (!tapNamed(menu::MainMenuDefinition::LOGOUT.getTitle())) return false;
            stepUntil([&] {
                answerYes();
                return !shell::VelmoriaSettings::getInstance()->getSelectedUser();
            }, 300);
            rest(10);
        }
        for (int i = 0; i < 4 && coverRoot() && !dynamic_cast<menu::AbstractMenu*>(coverRoot()); ++i) {
            closeDialog();
            rest(10);
        }
        // From the new profile's story or form, the back button leads to the login.
        for (int i = 0; i < 3 && running() && !atLogin() && !settledOn(ruv::Class::forName(screens::LOADER_SCREEN)); ++i) {
            ruv::scene2d::Actor* back = named(String(app::Velmoria::BACK_BUTTON_NAME));
            if (!back || !reachable(*back)) break;
            tap(*back);
            stepUntil([&] { return settledOn(ruv::Class::forName(screens::LOADER_SCREEN)); }, 300);
        }
        return stepUntil([&] { return atLogin(); }, 1200);
    }
    bool toMainMenu(bool games) {
        if (!clearCovers()) return false;
        closeMenus();
        return openMainMenu(games);
    }
    // The main menu opened by its button over the screen shown, a game's aside: the
    // office only where its button is out of reach.
    bool openMainMenu(bool games) {
        if (auto* open = dynamic_cast<menu::MainMenu*>(openMenu());
            open && !open->hasActions() && open->isSubmenuShown(menu::MainMenuDefinition::GAMES) == games)
            return true;
        closeMenus();
        ruv::scene2d::Actor* button = named(String(menu::AbstractMenu::OPEN_CLOSE_MENU_BUTTON_NAME));
        if ((!button || !reachable(*button) ||
             dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get())) &&
            !toOffice())
            return false;
        if (!tapNamed(String(menu::AbstractMenu::OPEN_CLOSE_MENU_BUTTON_NAME))) return false;
        menu::MainMenu* m = nullptr;
        if (!stepUntil([&] {
                m = dynamic_cast<menu::MainMenu*>(openMenu());
                return m && !m->hasActions();
            }, 300))
            return false;
        if (m->isSubmenuShown(menu::MainMenuDefinition::GAMES) != games) {
            // The menu keeps its games open or closed from its last opening.
            if (!tapNamed(menu::MainMenuDefinition::GAMES.getTitle())) return false;
            stepUntil([&] { return m->isSubmenuShown(menu::MainMenuDefinition::GAMES) == games && !m->hasActions(); }, 300);
            step(30);
        }
        if (!games || m->isSubmenuShown(menu::MainMenuDefinition::GAMES)) return true;
        if (!tapNamed(menu::MainMenuDefinition::GAMES.getTitle())) return false;
        return stepUntil([&] { return m->isSubmenuShown(menu::MainMenuDefinition::GAMES) && !m->hasActions(); }, 300) &&
               (step(30), true);
    }

    // Plays every control of the place: each kind's first and last (the rows of a list
    // are one kind), a tap, and a double tap where the tap left the child where it was;
    // then every button of each dialog a tap opened, the back key and the place's own
    // steps. The back button, which leads away by design, comes last with its dialog, so
    // nothing after it needs the place again (unless the place's own steps lead away
    // too: then those go last). After each step the checks; where a step led elsewhere,
    // the place is reached again.
    void walkPlace(const Place& place) {
        if (const char* only = std::getenv("WALK_ONLY")) {
            bool wanted = false;
            std::stringstream words(only);
            for (std::string word; std::getline(words, word, ',');) wanted |= place.name.find(word) != std::string::npos;
            if (!wanted) return;
        }
        SCOPED_TRACE(place.name);
        where = place.name + " > (reached)";
        note("walk place: " + place.name);
        const Took took{*this};
        if (!(WalkCosts::Scope{costs, "reach a place"}, place.reach())) {
            fault("place not reached", place.name + " (looking at " + (running() ? lookingAt() : "nothing") + ")");
            return;
        }
        auto at = [&] { return place.look ? place.look() : lookingAt(); };
        const std::string looking = at();
        if (std::getenv("WALK_DUMP"))
            for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
                if (stage) dumpControls(*stage->getRoot(), 0);
        if (takeStep(place.name + " > - > arrive")) {
            checkStep();
            checkPictures();
        }
        std::vector<std::string> ids, leaving;
        if (place.explore) {
            // A control that holds others (a list, a pane) is played through them. Rows
            // whose names differ in their numbers alone (the profiles) are one kind, three
            // or more of it played by the first and the last.
            WalkCosts::Scope cost{costs, "explore: find and pick"};
            std::map<std::string, std::vector<std::string>> kinds;
            const std::vector<ruv::scene2d::Actor*> all = controls();
            for (ruv::scene2d::Actor* a : all) {
                if (fieldSized(*a) || holdsControl(*a, all)) continue;
                // A row a scroll pane holds beyond the view is brought in as a finger would.
                if (!reachable(*a) && !(inScrollPane(*a) && scrollIntoView(*a))) continue;
                const std::string id = idOf(*a);
                if (place.playedElsewhere && place.playedElsewhere(id)) continue;
                kinds[kindOf(id)].push_back(id);
            }
            for (auto& [kind, same] : kinds) {
                if (same.size() < 3) {
                    ids.insert(ids.end(), same.begin(), same.end());
                } else {
                    ids.push_back(same.front());
                    ids.push_back(same.back());
                }
            }
            const auto back = std::stable_partition(
                ids.begin(), ids.end(), [](const std::string& id) { return id.find("\"back button name\"") == std::string::npos; });
            leaving.assign(back, ids.end());
            ids.erase(back, ids.end());
            played[place.name].insert(ids.begin(), ids.end());
            played[place.name].insert(leaving.begin(), leaving.end());
        }
        playControls(place, looking, ids);
        auto backKeyStep = [&] {
            if (!running() || at() != looking) place.reach();
            if (takeStep(place.name + " > - > back key")) {
                const Seen before = see();
                backKey();
                rest();
                judge({place.name, "back key", "", false, ""}, false, before);
                if (checkStep() && at() != looking) note("  led to " + lookingAt());
            }
        };
        auto extra = [&] {
            if (!place.extra) return;
            if (!running() || at() != looking) place.reach();
            place.extra();
        };
        backKeyStep();
        if (!place.extraLeaves) extra();
        playControls(place, looking, leaving);
        if (place.extraLeaves) extra();
        if (place.explore) checkAllMet(place.name);
    }
    // ---- what each step must do ----------------------------------------------------

    // The outcome the table gives the control, checked on what the product shows after
    // the step (waiting what the outcome may take); a control the table lacks fails.
    void judge(const Played& played, bool twice, const Seen& before) {
        WalkCosts::Scope cost{costs, "judge outcomes"};
        if (std::getenv("WALK_DISCOVER")) note("  seen: " + see().differences(before));
        const Expected* e = nullptr;
        for (const Expected& x : expectations())
            if (x.ofPlace(played.place) && x.matches(played)) {
                e = &x;
                break;
            }
        const std::string control = played.dialogButton ? "dialog \"" + played.dialog + "\" button \"" + played.label + "\""
                                                        : played.id + " \"" + played.label + "\"";
        if (!e) return fault("control without an expected outcome", control + (twice ? " (double tap)" : ""));
        metExpected[played.place].insert(e->what);
        const Outcome o = twice && e->doubleTap ? e->doubleTap(played) : e->tap(played);
        std::string unmet = o.unmet(before, see());
        if (!unmet.empty() && o.frames > 0)
            stepUntil([&] {
                unmet = o.unmet(before, see());
                return unmet.empty();
            }, o.frames);
        note("  outcome: " + o.what + (unmet.empty() ? ": met" : ": NOT MET, " + unmet));
        if (!unmet.empty())
            fault("the step did not do what it must", control + (twice ? " (double tap)" : "") + " must: " + o.what + "; instead: " + unmet);
    }
    // Every control the table gives the place was found and played there (a control
    // moved off the view, covered or gone is not).
    void checkAllMet(const std::string& place) {
        for (const Expected& e : expectations())
            if (e.ofPlace(place) && e.notAlways.empty() && !metExpected[place].count(e.what))
                fault("expected control not played", place + ": " + e.what + " was not found in a finger's reach");
    }
    std::map<std::string, std::set<std::string>> metExpected;  // by place, the table's controls played there

    // The controls of the place by their ids, each tapped and double tapped (a double tap
    // only where the tap stays); then every button of each dialog a tap opened, the
    // dialog opened anew for each (as many times as it showed buttons).
    void playControls(const Place& place, const std::string& looking, const std::vector<std::string>& ids) {
        auto at = [&] { return place.look ? place.look() : lookingAt(); };
        struct Opened {
            std::string id, path;
            size_t buttons;
        };
        std::vector<Opened> dialogs;
        for (const std::string& id : ids) {
            for (const char* action : {"tap", "double tap"}) {
                if (!running() || at() != looking) {
                    if (!(WalkCosts::Scope{costs, "reach a place again"}, place.reach())) {
                        fault("place not reached again", place.name);
                        return;
                    }
                }
                ruv::scene2d::Actor* a = byId(id);
                if (a && !reachable(*a)) scrollIntoView(*a);
                if (!a || !reachable(*a)) continue;
                const std::string path = place.name + " > " + id + " \"" + labelOf(*a) + "\" > " + action;
                if (knownFault("crash", path)) {
                    note("known crash, not taken: " + path);
                    continue;
                }
                if (!takeStep(path)) continue;
                WalkCosts::Scope cost{costs, std::string("explore: ") + action};
                const Played played{place.name, id, labelOf(*a), false, ""};
                const Seen before = see();
                if (std::string(action) == "tap")
                    tap(*a);
                else
                    doubleTap(*a);
                rest();
                if (!running()) {
                    fault("the product ended", "a step of the place quit it");
                    break;
                }
                judge(played, std::string(action) != "tap", before);
                if (checkStep() && at() != looking) {
                    note("  led to " + lookingAt());
                    led[place.name].insert(lookingAt());
                    // A dialog's pictures are judged here; a screen's where it is a place.
                    if (ruv::scene2d::Actor* c = coverRoot(); c && !dynamic_cast<menu::AbstractMenu*>(c)) {
                        checkPictures();
                        dialogs.push_back({id, path, dialogButtons(*c).size()});
                    }
                    break;  // a double tap only where a tap stays
                }
            }
        }
        WalkCosts::Scope dialogCost{costs, "dialog buttons"};
        for (const Opened& opened : dialogs) {
            for (size_t i = 0; i < opened.buttons; ++i) {
                if (!(running() && at() == looking) && !place.reach()) break;
                ruv::scene2d::Actor* a = byId(opened.id);
                // A row a scroll pane holds beyond the view is brought in again.
                if (a && !reachable(*a)) scrollIntoView(*a);
                if (!a || !reachable(*a)) break;
                tap(*a);
                rest();
                ruv::scene2d::Actor* dialog = coverRoot();
                if (!dialog || dynamic_cast<menu::AbstractMenu*>(dialog)) break;
                const std::vector<ui::StandardVelmoriaButton*> buttons = dialogButtons(*dialog);
                if (i >= buttons.size()) {
                    closeDialog();
                    rest(10);
                    break;
                }
                const std::string path = opened.path + " > dialog button \"" + labelOf(*buttons[i]) + "\" > tap";
                if (knownFault("crash", path) || !takeStep(path)) {
                    closeDialog();
                    rest(10);
                    continue;
                }
                const Played played{place.name, opened.id, labelOf(*buttons[i]), true, nameOf(*dialog)};
                const Seen before = see();
                tap(*buttons[i]);
                rest(60);
                if (running()) judge(played, false, before);
                if (!running()) {
                    // The quit row's yes ends the product, as it should; any other end is a fault.
                    if (path.find(menu::MainMenuDefinition::EXIT.getTitle().toUtf8()) == std::string::npos)
                        fault("the product ended", "a dialog's button quit it");
                    else
                        note("  quit: the product ended");
                    if (!restart()) return fault("place not reached again", "the product did not start again");
                    continue;
                }
                if (checkStep()) note("  led to " + lookingAt());
            }
        }
    }

    // ---- places with knowledge of their own ------------------------------------------

    // Every child's row of the login, and its new-profile and download rows, brought
    // within a finger's reach by a finger's drag on the list, from the first to the last
    // and back to the first.
    void everyProfileRowInReach() {
        std::vector<String> rows;
        for (const Ref<model::User>& p : profiles) rows.push_back(p->getName());
        rows.push_back(String(menu::UserMenu::NEW_USER_BUTTON));
        rows.push_back(String(menu::UserMenu::DOWNLOAD_USER_BUTTON));
        rows.push_back(profiles.front()->getName());
        for (const String& name : rows) {
            if (!atLogin() || !takeStep("login > row \"" + name.toUtf8() + "\" > brought into reach")) continue;
            menu::AbstractMenu* list = openMenu();
            ruv::scene2d::Actor* row = list ? list->findActor(name) : nullptr;
            if (!row) {
                fault("control not reachable", "the login lists no row \"" + name.toUtf8() + "\"");
                continue;
            }
            if (!reachable(*row) && !dragIntoView(*row))
                fault("control not reachable", "the login's row \"" + name.toUtf8() + "\": a finger's drag on the list does not bring it in");
            checkStep();
        }
    }

    // The main menu's profile box opened: each other child's entry and the new-profile
    // entry brought within a finger's reach by a finger's drag on its list.
    void everyProfileEntryInReach() {
        if (!takeStep("main menu > profile box > every entry brought into reach")) return;
        auto* m = dynamic_cast<menu::MainMenu*>(openMenu());
        menu::UserSelectBox* box = m ? m->getUserSelectBox() : nullptr;
        if (!box || !reachable(*box)) return fault("control not reachable", "the main menu's profile box");
        tap(*box);
        if (!stepUntil([&] { return box->getScrollPane().hasParent() && !box->getScrollPane().hasActions(); }, 60))
            return fault("the tap did nothing", "the profile box opened no list");
        auto& list = box->getList();
        const int32_t n = list.getItems().size;
        if (n < int32_t(profiles.size()))
            fault("control not reachable", "the profile box lists " + std::to_string(n) + " entries for " +
                                               std::to_string(profiles.size()) + " profiles and the new one");
        for (int32_t i : {n - 1, 0, n / 2}) {
            if (i < 0) continue;
            auto entry = [&] {
                ruv::math::Vector2 lo(0, list.getHeight() - float(i + 1) * list.getItemHeight()),
                    hi(list.getWidth(), list.getHeight() - float(i) * list.getItemHeight());
                list.localToStageCoordinates(lo);
                list.localToStageCoordinates(hi);
                return std::array<float, 4>{lo.x, lo.y, hi.x, hi.y};
            };
            auto reached = [&] { return reaches(list, list.getWidth() / 2, list.getHeight() - (float(i) + 0.5f) * list.getItemHeight()); };
            if (!dragPaneTo(box->getScrollPane(), entry, reached))
                fault("control not reachable", "the profile box's entry " + std::to_string(i + 1) + " of " + std::to_string(n) +
                                                   ": a finger's drag on the list does not bring it in");
        }
        checkStep();
        tap(*box);
        stepUntil([&] { return !box->getScrollPane().hasParent(); }, 60);
    }

    // The language box of the place's menu: its list opened, another language chosen, the
    // product reloaded in it; then, the menu opened again as a child opens it, the walk's
    // language chosen by its own row.
    void switchLanguage(const std::string& placeName, const std::function<bool()>& reach) {
        WalkCosts::Scope cost{costs, "language switch"};
        using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;
        const LocaleDefinition* own = &LocaleDefinition::getLocaleDefinitionForLocale(locale);
        for (const std::string& to : {std::string("other"), std::string("back")}) {
            const std::string path = placeName + " > language box > choose " + to;
            if (knownFault("crash", path)) {
                note("known crash, not taken: " + path);
                return;
            }
            if (!takeStep(path)) continue;
            // A dialog an earlier step left open goes first: the box lies under it.
            for (int i = 0; i < 3 && openDialog(); ++i) {
                if (auto* no = buttonLabelled(*openDialog(), loader::ApplicationTextManager::getInstance().getText(
                                                                String(u"system_decline")));
                    no && reachable(*no))
                    tap(*no);
                else
                    backKey();
                rest(10);
            }
            // The reload drops the menus and builds them closed: the place is reached again.
            if (!openMenu() && !reach()) {
                fault("place not reached again", placeName + " after the change of language");
                return;
            }
            // The box is judged once its menu stands open and still.
            menu::AbstractMenu* m = nullptr;
            menu::LocaleSelectBox* box = nullptr;
            stepUntil([&] {
                m = openMenu();
                box = m && !acting(*m) ? dynamic_cast<menu::LocaleSelectBox*>(m->getLocaleBox()) : nullptr;
                return box && reachable(*box);
            }, 300);
            if (!box || !reachable(*box)) {
                fault("control not reachable", "the menu's language box");
                return;
            }
            tap(*box);
            if (!stepUntil([&] { return box->getScrollPane().hasParent() && !box->getScrollPane().hasActions(); }, 60)) {
                fault("the tap did nothing", "the language box opened no list");
                return;
            }
            auto& list = box->getList();
            // The list never holds the language shown: its first row is another one; back
            // is the walk's own language's row.
            const int32_t index = to == "other" ? 0 : list.getItems().indexOf(own, false);
            if (index < 0) {
                fault("control not reachable", "the language box lists no row for " + language);
                return;
            }
            const float y = list.getHeight() - (float(index) + 0.5f) * list.getItemHeight();
            if (!reaches(list, list.getWidth() / 2, y)) {
                fault("control not reachable", "the language box's row " + std::to_string(index));
                return;
            }
            tapView(onView(list, list.getWidth() / 2, y));
            rest(60);
            // The new language's pack and texts load again before the child goes on (a
            // change of screen meanwhile is refused, with its own error line).
            if (!stepUntil([&] { return app->isLoadingComplete(); }, 3000)) {
                fault("place not reached", "the application loaded no pack after the change of language");
                return;
            }
            if (!checkStep()) return;
        }
        const std::optional<ruv::data::Locale> now = shell::VelmoriaSettings::getInstance()->getLocale();
        if (!now || now->getLanguage().toUtf8() != language)
            fault("the tap did nothing", "the language box did not bring the walk's language back");
    }

    // A drag by a finger, which a second finger or a resize interrupts halfway. The finger
    // takes the actor at `grip` (its own coordinates; where a finger reaches it when none)
    // and carries that point by (dx, dy) stage units over `moves` frames, holding `hold`
    // frames at the end before it lifts. A second finger comes down halfway where the
    // first one set down and lifts after it; a resize gives the window the other shape
    // halfway (resizeBack() gives it its own again, once the step is judged).
    enum class Interruption { None, SecondFinger, Resize };
    static constexpr std::pair<Interruption, const char*> INTERRUPTIONS[] = {
        {Interruption::None, "plainly"}, {Interruption::SecondFinger, "with a second finger halfway"},
        {Interruption::Resize, "with a resize halfway"}};
    const Shape& otherShape() const { return shape.width == TABLET.width && shape.height == TABLET.height ? SHAPES[1] : TABLET; }
    void resizeTo(const Shape& to) {
        platform::app::events::resizeWindow(to.width, to.height);
        auto* g = ruv::backend::Ruv::graphics;
        stepUntil([&] { return g->getWidth() == to.width && g->getHeight() == to.height; }, 30);
    }
    void resizeBack() {
        auto* g = ruv::backend::Ruv::graphics;
        if (!running() || (g->getWidth() == shape.width && g->getHeight() == shape.height)) return;
        resizeTo(shape);
        rest(10);
        checkStep();
    }
    void dragInterrupted(ruv::scene2d::Actor& actor, float dx, float dy, Interruption interruption,
                         std::optional<ruv::math::Vector2> grip = std::nullopt, int hold = 0, int moves = 8) {
        WalkCosts::Scope cost{costs, "drags"};
        // Tested where the touch lands (the input truncates it to whole points), as a grip is found.
        const auto local = grip ? grip : reachPoint(actor, true);
        if (!local || !reaches(actor, local->x, local->y, true)) return fault("control not reachable", idOf(actor) + " to drag");
        ruv::math::Vector2 from(local->x, local->y);
        actor.localToStageCoordinates(from);
        ruv::scene2d::Stage& stage = *actor.getStage();
        ruv::math::Vector2 second = from;
        stage.stageToScreenCoordinates(second);
        bool secondDown = false;
        const int N = std::max(2, moves);
        for (int i = 0; i <= N && running(); ++i) {
            ruv::math::Vector2 p(from.x + dx * float(i) / N, from.y + dy * float(i) / N);
            stage.stageToScreenCoordinates(p);
            finger(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved, p.x, p.y);
            stepOnce();
            if (i == N / 2 && interruption == Interruption::SecondFinger) {
                finger(platform::input::TouchPhase::Began, second.x, second.y, 2);
                secondDown = true;
                stepOnce();
            } else if (secondDown) {
                second.x += 3;
                finger(platform::input::TouchPhase::Moved, second.x, second.y, 2);
            }
            if (i == N / 2 && interruption == Interruption::Resize) resizeTo(otherShape());
            if (i == N) {
                for (int k = 0; k < hold && running(); ++k) stepOnce(false);
                finger(platform::input::TouchPhase::Ended, p.x, p.y);
                stepOnce();
            }
        }
        if (secondDown && running()) {
            finger(platform::input::TouchPhase::Ended, second.x, second.y, 2);
            stepOnce();
        }
    }

    // Where the child sees the pen's nib, in the pen's own coordinates: its picture is the
    // pixels of the frame that change when it is hidden, the nib their topmost (the
    // leftmost of those), a little inside the tip. Its hint's shake stops for the reading.
    std::optional<ruv::math::Vector2> nibOf(ruv::scene2d::Actor& pen) {
        pen.clearActions();
        step(2);
        auto* g = ruv::backend::Ruv::graphics;
        const auto b = viewBounds(pen);
        const float sx = float(g->getBackBufferWidth()) / float(g->getWidth());
        const float sy = float(g->getBackBufferHeight()) / float(g->getHeight());
        const int32_t bh = g->getBackBufferHeight();
        const int32_t x0 = std::max(0, int32_t(b[0] * sx)), x1 = std::min(g->getBackBufferWidth(), int32_t(b[2] * sx));
        const int32_t y0 = std::max(0, int32_t(float(bh) - b[3] * sy)), y1 = std::min(bh, int32_t(float(bh) - b[1] * sy));
        if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
        const std::vector<uint8_t> with = pixelsOf(b);
        pen.setVisible(false);
        const std::vector<uint8_t> without = pixelsOf(b);
        pen.setVisible(true);
        stepOnce();
        const int32_t w = x1 - x0;
        if (with.size() != without.size() || with.size() < size_t(w) * size_t(y1 - y0) * 4) return std::nullopt;
        // The frame's rows run up: the topmost row is the last.
        for (int32_t row = y1 - y0 - 1; row >= 0; --row)
            for (int32_t col = 0; col < w; ++col) {
                const size_t i = (size_t(row) * size_t(w) + size_t(col)) * 4;
                const int d = std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                              std::abs(with[i + 2] - without[i + 2]);
                if (d <= 60) continue;
                ruv::math::Vector2 p((float(x0 + col) + 0.5f) / sx, (float(bh - (y0 + row)) - 0.5f) / sy + 2);
                pen.getStage()->screenToStageCoordinates(p);
                pen.stageToLocalCoordinates(p);
                return p;
            }
        return std::nullopt;
    }

    // A drag of the walk's table: a thing a child carries to its target, played plainly,
    // with a second finger halfway and with a resize halfway. After each: the checks of a
    // step (no error line, everything in the view, at the other shape too), the window
    // its own shape again, and the thing back within a finger's reach unless the step led
    // on; the plain drop must be taken.
    struct DragRow {
        std::string where;  // "<place> > <thing>"
        std::function<ruv::scene2d::Actor*()> thing;
        // Where the finger takes the thing (its own coordinates) and the stage point that
        // grip must reach on the target; none when the target is missing (a fault).
        std::function<std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>>(ruv::scene2d::Actor&)> aim;
        std::function<bool()> taken;               // the plain drop's effect, waited for
        std::function<void()> before = nullptr;    // what must be done before the thing may be dragged
        std::function<void()> after = nullptr;        // the place as it was, after each drag
        bool plainLast = false;                    // the plain drop leads away from the place
        int hold = 0;                              // frames the finger rests on the target
        // The place again where a drop that was taken led away (none: the row ends there).
        std::function<bool()> reach = nullptr;
        // The finger's moves on its way (one a frame), and what a failed drop left, for its fault.
        int moves = 8;
        std::function<std::string()> state = nullptr;
    };
    void dragRows(const DragRow& row) {
        std::vector<std::pair<Interruption, const char*>> order(std::begin(INTERRUPTIONS), std::end(INTERRUPTIONS));
        if (row.plainLast) std::rotate(order.begin(), order.begin() + 1, order.end());
        if (row.plainLast && !everyLeavingDrag) order = {INTERRUPTIONS[0]};
        for (auto [interruption, how] : order) {
            if (!running() || !takeStep(row.where + " > drag to its target " + how)) continue;
            ruv::scene2d::Actor* thing = row.thing();
            if (!thing && row.reach && !row.reach()) return fault("place not reached again", row.where);
            if (!(thing = row.thing())) {
                fault("drop target missing", row.where + ": nothing to drag");
                return;
            }
            if (row.before) {
                row.before();
                if (HasFatalFailure() || !(thing = row.thing())) return;
            }
            const auto aim = row.aim(*thing);
            if (!aim) return;
            ruv::math::Vector2 from = aim->first;
            thing->localToStageCoordinates(from);
            const void* screenBefore = app::VelmoriaApplication::getActualScreen().get();
            dragInterrupted(*thing, aim->second.x - from.x, aim->second.y - from.y, interruption, aim->first, row.hold, row.moves);
            if (interruption == Interruption::None && !row.taken())
                fault("drop not taken", row.where + " dropped plainly on its target's middle did nothing" +
                                            (row.state ? " (" + row.state() + ")" : std::string()));
            rest(30);
            if (!checkStep()) return;
            resizeBack();
            if (static_cast<const void*>(app::VelmoriaApplication::getActualScreen().get()) != screenBefore) {
                note("  led to " + lookingAt());
                continue;
            }
            if (row.after) row.after();
            if (!(thing = row.thing())) continue;
            if (!stepUntil([&] { return !moving(*thing) && reachable(*thing); }, 150))
                fault("drag left a control astray", row.where + " is out of reach after a drag " + how);
        }
    }

    // The dialogs a drop opened, closed by their buttons.
    void closeDialogs() {
        for (int i = 0; i < 3 && coverRoot() && !dynamic_cast<menu::AbstractMenu*>(coverRoot()); ++i) {
            closeDialog();
            rest(10);
        }
    }

    // The form's pen: its nib, as the read-back frame shows it, to the middle of the
    // signature line, which opens the signature pad.
    DragRow penRow() {
        using namespace velmoria::menu::createuser;
        auto form = [] { return screenOf<FormScreen>(); };
        return {"form > pen", [form] { return form() ? static_cast<ruv::scene2d::Actor*>(form()->getPen()) : nullptr; },
                [this](ruv::scene2d::Actor& pen) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    ruv::scene2d::Actor* line = pictureOf(*screenStage()->getRoot(), u"gfx/texfield_signature");
                    if (!line) return fault("drop target missing", "the signature line"), std::nullopt;
                    const auto nib = nibOf(pen);
                    if (!nib) return fault("control draws nothing", "the pen shows no nib on the view"), std::nullopt;
                    ruv::math::Vector2 to(line->getWidth() / 2, line->getHeight() / 2);
                    line->localToStageCoordinates(to);
                    return std::pair{*nib, to};
                },
                // The pad shown (a pane left from an earlier drop stays with the form).
                [this] { return stepUntil([&] { return named(String(FormScreen::FORM_SIGNATURE_DIALOG)) != nullptr; }, 30); },
                nullptr, [this, form] {
                    // The pad's cancel, not its sign: the form stays unsigned for the stamp's drags.
                    if (auto* pad = named(String(FormScreen::FORM_SIGNATURE_DIALOG)); pad && form())
                        if (auto* cancel = buttonLabelled(*pad, form()->getText(u"createuser_form_cancel")); cancel && reachable(*cancel)) {
                            tap(*cancel);
                            stepUntil([&] { return named(String(FormScreen::FORM_SIGNATURE_DIALOG)) == nullptr; }, 300);
                        }
                    closeDialogs();
                }};
    }
    // The signature drawn on the pad the pen opens, and signed.
    void sign() {
        using namespace velmoria::menu::createuser;
        auto* form = screenOf<FormScreen>();
        ASSERT_NE(form, nullptr);
        if (!form->getSignatureText().isNull()) return;
        if (!named(String(FormScreen::FORM_SIGNATURE_DIALOG))) {
            const DragRow pen = penRow();
            ruv::scene2d::Actor* p = pen.thing();
            ASSERT_NE(p, nullptr);
            const auto aim = pen.aim(*p);
            ASSERT_TRUE(aim) << "the pen's aim";
            ruv::math::Vector2 from = aim->first;
            p->localToStageCoordinates(from);
            dragInterrupted(*p, aim->second.x - from.x, aim->second.y - from.y, Interruption::None, aim->first);
            ASSERT_TRUE(pen.taken()) << "the signature pad";
        }
        step(10);
        ASSERT_NO_FATAL_FAILURE(drawSignature(*form));
        ASSERT_NO_FATAL_FAILURE(pressSign(*form));
        ASSERT_TRUE(stepUntil([&] { return !moving(*form->getPen()); }, 150)) << "the pen back in its place";
    }
    // The form's stamp: its picture's middle to the middle of the stamp's place. Once the
    // form is whole (signed), that drop stores the child and leads to the office.
    DragRow stampRow() {
        using namespace velmoria::menu::createuser;
        auto form = [] { return screenOf<FormScreen>(); };
        return {"form > stamp", [form] { return form() ? static_cast<ruv::scene2d::Actor*>(form()->getStamp()) : nullptr; },
                [this, form](ruv::scene2d::Actor& stamp) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    ruv::scene2d::Actor* place = form()->getStampPlaceholder();
                    if (!place || !shown(*place)) return fault("drop target missing", "the stamp's place"), std::nullopt;
                    ruv::math::Vector2 to(place->getWidth() / 2, place->getHeight() / 2);
                    place->localToStageCoordinates(to);
                    return std::pair{ruv::math::Vector2(stamp.getWidth() / 2, stamp.getHeight() / 2), to};
                },
                [this] { return settle(*office, 600); }, [this] { sign(); }, [this] { closeDialogs(); }, true, 0,
                [this] {
                    if (!toForm()) return false;
                    fillForm(LONGEST_NAME);
                    return !HasFatalFailure();
                }};
    }

    // A game page's difficulty knob: its middle to the next difficulty's mark (back from
    // hard, the bonus may be locked), which the page stores for the child. After any drag
    // the knob rests on a mark, and the difficulty stored is the one it shows.
    DragRow knobRow(const std::string& placeName) {
        using screens::gamemenu::GamePageGroup;
        auto page = []() -> GamePageGroup* {
            auto* s = screenOf<screens::gamemenu::GamePageScreen>();
            return s ? s->getPageGroup() : nullptr;
        };
        auto stored = [] {
            auto* s = screenOf<screens::gamemenu::GamePageScreen>();
            const auto* user = shell::VelmoriaSettings::getInstance()->getSelectedUser().get();
            const GameDifficulty* d = s && user ? model::db::UserDifficultySettingsDAO::getUserSettingsByGame(
                                                      *user->getId(), s->getGameDefinition().getGameNumber())
                                                : nullptr;
            return d ? d->getDifficultyNumber() - 1 : -1;
        };
        auto target = std::make_shared<int32_t>(0);
        return {placeName + " > difficulty knob",
                [page] { return page() ? static_cast<ruv::scene2d::Actor*>(page()->getDiffStack()) : nullptr; },
                [page, target](ruv::scene2d::Actor& knob) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    const int32_t at = page()->getLastDragDifficultyStep();
                    *target = at < 2 ? at + 1 : at - 1;
                    ruv::math::Vector2 to(page()->getSnapPointPosition(*target) + knob.getWidth() / 2,
                                          knob.getY() + knob.getHeight() / 2);
                    knob.getParent()->localToStageCoordinates(to);
                    return std::pair{ruv::math::Vector2(knob.getWidth() / 2, knob.getHeight() / 2), to};
                },
                [this, page, stored, target] {
                    return stepUntil([&] { return page() && page()->getLastDragDifficultyStep() == *target && stored() == *target; },
                                     60);
                },
                nullptr,
                [this, page, stored] {
                    closeDialogs();
                    GamePageGroup* g = page();
                    if (!g || !stepUntil([&] { return !moving(*g->getDiffStack()); }, 120)) return;
                    const float x = g->getDiffStack()->getX();
                    int32_t mark = -1;
                    for (int32_t i = 0; i < 4; ++i)
                        if (std::fabs(g->getSnapPointPosition(i) - x) < 0.5f) mark = i;
                    if (mark < 0)
                        fault("drag left a control astray", "the difficulty knob rests between two marks, at x " + std::to_string(x));
                    else if (mark != stored())
                        fault("drop not taken", "the knob shows difficulty " + std::to_string(mark + 1) + ", the child's stored one is " +
                                                    std::to_string(stored() + 1));
                }};
    }

    // The main menu's slide: the closed menu's strip taken by a finger and drawn open
    // across the whole way; let go, the menu opens. After any drag the menu rests open
    // or closed, never between, and closes by its button.
    DragRow menuSlideRow() {
        auto menu = []() -> menu::MainMenu* {
            ruv::scene2d::Stage* stage = applicationStage();
            return stage ? findShown<menu::MainMenu>(*stage->getRoot()) : nullptr;
        };
        return {"main menu > slide",
                [menu] { return menu() ? menu()->getSwitch() : nullptr; },
                [menu](ruv::scene2d::Actor& strip) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    menu::MainMenu& m = *menu();
                    const auto grip = reachPoint(strip);
                    if (!grip) return std::nullopt;
                    ruv::math::Vector2 to = *grip;
                    strip.localToStageCoordinates(to);
                    to.x += m.getOpenPositionX() - m.getX();
                    return std::pair{*grip, to};
                },
                [this, menu] { return stepUntil([&] { return menu() && menu()->isMenuOpen() && !menu()->hasActions(); }, 120); },
                [this] { closeMenus(); },
                [this, menu] {
                    menu::MainMenu* m = menu();
                    if (!m || !stepUntil([&] { return !m->hasActions(); }, 120)) return;
                    if (!m->isMenuOpen() && !m->isMenuClose())
                        fault("drag left a control astray", "the main menu rests half open, at x " + std::to_string(m->getX()));
                    closeMenus();
                }};
    }

    // A dark house card: a card of the palette carried onto the strip's next place, which
    // takes it.
    DragRow darkHouseCardRow(const std::string& placeName) {
        auto game = [] { return dynamic_cast<in_the_darkness::DaZozUvodudadGame*>(app::VelmoriaApplication::getActualScreen().get()); };
        auto card = [game]() -> ruv::scene2d::Actor* {
            if (!game() || !game()->getActionsWidget()) return nullptr;
            for (const auto& c : game()->getActionsWidget()->getAction())
                if (c->isClickable() && reachable(*c)) return c.get();
            return nullptr;
        };
        auto before = std::make_shared<size_t>(0);
        return {placeName + " > card",
                card,
                [game, before](ruv::scene2d::Actor& c) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    ui::ActionsStripWidget* strip = game()->getActionsStripWidget();
                    ruv::scene2d::Actor* field = strip ? strip->getNextActionField() : nullptr;
                    if (!field) return std::nullopt;
                    *before = strip->getSelectedActions().size();
                    ruv::math::Vector2 to(field->getWidth() / 2, field->getHeight() / 2);
                    field->localToStageCoordinates(to);
                    return std::pair{ruv::math::Vector2(c.getWidth() / 2, c.getHeight() / 2), to};
                },
                [this, game, before] {
                    return stepUntil([&] { return game() && game()->getActionsStripWidget()->getSelectedActions().size() == *before + 1; },
                                     60);
                },
                nullptr, nullptr, false, 20};
    }

    // A crime scene's object: its picture taken off the map and carried to the strip's
    // next place, which lays the object's card. After any drag nothing stays held over the
    // dimmed map.
    DragRow crimeSceneObjectRow(const std::string& placeName) {
        auto game = [] { return dynamic_cast<crime_scene::CrimeSceneGame*>(app::VelmoriaApplication::getActualScreen().get()); };
        auto object = [game]() -> ruv::scene2d::Actor* {
            if (!game() || !game()->getObjectsLayer()) return nullptr;
            auto& children = game()->getObjectsLayer()->getChildren();
            for (int32_t i = 0; i < children.size; ++i)
                if (auto* o = dynamic_cast<crime_scene::GameObject*>(children.get(i).get()); o && o->getAction() && reachable(*o->getAction()))
                    return o->getAction();
            return nullptr;
        };
        struct Before {
            size_t cards = 0;
            const ruv::scene2d::Actor* taken = nullptr;
        };
        auto before = std::make_shared<Before>();
        return {placeName + " > object",
                object,
                [this, game, before](ruv::scene2d::Actor& picture) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    ui::ActionsStripWidget* strip = game()->getStrip();
                    ruv::scene2d::Actor* field = strip ? strip->getNextActionField() : nullptr;
                    if (!field) return fault("drop target missing", "the crime scene's strip has no next place"), std::nullopt;
                    // Where the finger lands: the object's middle may lie under another's corner.
                    const auto grip = reachPoint(picture, true);
                    if (!grip) return std::nullopt;
                    *before = {strip->getSelectedActions().size(), picture.getParent()};
                    const float size = float(strip->getActionSizeBigger());
                    ruv::math::Vector2 to(size / 2, size / 2);
                    field->localToStageCoordinates(to);
                    return std::pair{*grip, to};
                },
                [this, game, before] {
                    return stepWithin([&] {
                        crime_scene::CrimeSceneGame* g = game();
                        return g && g->getStrip()->getSelectedActions().size() == before->cards + 1 &&
                               g->getObjectsLayer()->getChildren().indexOf(const_cast<ruv::scene2d::Actor*>(before->taken), true) < 0;
                    }, 60);
                },
                nullptr,
                [this, game] {
                    closeDialogs();
                    if (!stepWithin([&] {
                            crime_scene::CrimeSceneGame* g = game();
                            return !g || !g->getDimmer() || !g->getDimmer()->isVisible();
                        }, 120))
                        fault("drag left a control astray", "an object of the crime scene stays held over the dimmed map");
                },
                false, 0, nullptr,
                // A drag is a drag past ten moves (fewer are a tap, which shows the object
                // enlarged): a child's finger on a tablet gives twenty over such a way.
                16,
                [game, before] {
                    crime_scene::CrimeSceneGame* g = game();
                    if (!g) return std::string("no crime scene");
                    return std::to_string(g->getStrip()->getSelectedActions().size()) + " cards, " +
                           std::to_string(before->cards) + " before; the map " + (g->getDimmer() && g->getDimmer()->isVisible() ? "dimmed" : "not dimmed");
                }};
    }

    // A protocol's card: carried from the strip onto the middle of the room's floor (a
    // card whose object stands on a floor), where its object joins the room. After any
    // drag no object stays in the hand: each is in the room or in the strip.
    DragRow protocolCardRow(const std::string& placeName) {
        using games::protocol::ProtocolGame;
        using games::protocol::gameobjects::GameObject;
        using CardsWidgetRef = ruv::Ref<games::protocol::CardsWidget>;
        auto game = [] { return dynamic_cast<ProtocolGame*>(app::VelmoriaApplication::getActualScreen().get()); };
        auto card = [game]() -> ruv::scene2d::Actor* {
            if (!game() || !game()->getPlacement().getCardsWidget()) return nullptr;
            for (GameObject* c : game()->getPlacement().getCardsWidget()->getVisibleCards())
                if (c && c->canPutOnPosition(games::protocol::RoomPosition::FLOOR) &&
                    reaches(*c, GameObject::CARD_SIZE / 2, GameObject::CARD_SIZE / 2))
                    return c;
            return nullptr;
        };
        auto held = std::make_shared<GameObject*>(nullptr);
        return {placeName + " > card",
                card,
                [this, game, held](ruv::scene2d::Actor& c) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    games::protocol::ProtocolPlacement& placement = game()->getPlacement();
                    const auto floor = floorMiddle(placement);
                    if (!floor) return fault("drop target missing", "the protocol's room shows no floor"), std::nullopt;
                    // The card is a group of no size of its own: the finger takes its picture's middle.
                    const std::optional<ruv::math::Vector2> grip =
                        reaches(c, GameObject::CARD_SIZE / 2, GameObject::CARD_SIZE / 2)
                            ? std::optional(ruv::math::Vector2(GameObject::CARD_SIZE / 2, GameObject::CARD_SIZE / 2))
                            : std::nullopt;
                    auto* o = dynamic_cast<GameObject*>(&c);
                    if (!grip || !o) return fault("control not reachable", "the protocol's card " + idOf(c)), std::nullopt;
                    *held = o;
                    // The object's centre lands on the floor's middle: the card, let go, puts
                    // its picture's lower-left corner half a card's width left of the card's
                    // middle less half the picture, a third of a card up, in the room.
                    ruv::scene2d::Actor& room = placement.getRoomGroup();
                    const ruv::math::Vector2 centre = o->getCenterPosition();
                    ruv::math::Vector2 start(0, 0), end(floor->x - (GameObject::CARD_SIZE / 2 - o->getImageWidth() / 2 + centre.x),
                                                       floor->y - (GameObject::CARD_SIZE / 3 + centre.y));
                    c.localToStageCoordinates(start);
                    room.localToStageCoordinates(end);
                    ruv::math::Vector2 to(*grip);
                    c.localToStageCoordinates(to);
                    to.x += end.x - start.x;
                    to.y += end.y - start.y;
                    return std::pair{*grip, to};
                },
                [this, game, held] {
                    return stepWithin([&] {
                        return game() && *held && (*held)->isInRoom() && (*held)->getParent() == &game()->getPlacement().getRoomGroup();
                    }, 60);
                },
                [this, card] {
                    // A card takes a finger once it stands still in its place.
                    stepWithin([&] {
                        auto* c = dynamic_cast<GameObject*>(card());
                        return c && !c->isScaling() && !acting(*c) && !moving(*c);
                    }, 300);
                },
                [this, game, held] {
                    closeDialogs();
                    // Each object lies in the room (on its floor, wall or a piece of
                    // furniture) or is a card of the strip: one of the three it shows, or
                    // one its arrows bring in (the strip holds more cards from the medium
                    // difficulty on).
                    std::string astray;
                    auto settled = [&] {
                        ProtocolGame* g = game();
                        if (!g) return true;
                        games::protocol::ProtocolPlacement& placement = g->getPlacement();
                        if (placement.getDraggedObject()) return false;
                        const auto& cards = placement.getCardsWidget()->getCards();
                        for (const auto& [type, o] : placement.getObjects()) {
                            const bool inRoom = o->isInRoom() && o->isDescendantOf(&placement.getRoomGroup());
                            const bool card = !o->isInRoom() && std::find(cards.begin(), cards.end(), o) != cards.end() &&
                                              (!o->getParent() || o->getParent() == placement.getCardsWidget().get());
                            if (!inRoom && !card) {
                                astray = idOf(*o) + (o->isInRoom() ? " (in the room)" : " (a card)") + " under " +
                                         (o->getParent() ? idOf(*o->getParent()) : std::string("nothing"));
                                return false;
                            }
                        }
                        return true;
                    };
                    if (!stepWithin(settled, 120))
                        fault("drag left a control astray",
                              "an object of the protocol is neither in the room nor in the strip: " + astray);
                    // The child takes the object back: from the room over the strip, where
                    // it becomes a card again (the next drag has a card to take).
                    ProtocolGame* g = game();
                    if (!g || !*held || !(*held)->isInRoom()) return;
                    GameObject& o = **held;
                    CardsWidgetRef strip = g->getPlacement().getCardsWidget();
                    ruv::ui::Image* picture = o.getObjectImage().get();
                    if (!picture) return;
                    const ruv::math::Vector2 grip(picture->getX() + picture->getWidth() / 2, picture->getY() + picture->getHeight() / 2);
                    if (!reaches(o, grip.x, grip.y))
                        return fault("control not reachable", "the protocol's object " + idOf(o) + " in the room");
                    ruv::math::Vector2 from(grip), to(strip->getWidth() / 2, strip->getHeight() / 2);
                    o.localToStageCoordinates(from);
                    strip->localToStageCoordinates(to);
                    dragInterrupted(o, to.x - from.x, to.y - from.y, Interruption::None, grip, 0, 16);
                    if (!stepWithin([&] { return !o.isInRoom() && o.getParent() == strip.get(); }, 60))
                        fault("drop not taken", "a protocol object dragged from the room over the strip did not become a card again");
                },
                false, 0, nullptr, 16,
                [game, held] {
                    ProtocolGame* g = game();
                    if (!g || !*held) return std::string("no protocol");
                    games::protocol::ProtocolPlacement& placement = g->getPlacement();
                    const GameObject& o = **held;
                    char line[300];
                    std::snprintf(line, sizeof line, "the card at %.0f,%.0f %s, %s%s%s%s", o.getX(), o.getY(),
                                  o.isInRoom() ? "in the room" : "not in the room",
                                  o.getParent() == placement.getCardsWidget().get()       ? "in the strip"
                                  : o.getParent() == placement.getDraggedLayout().get() ? "in the hand"
                                                                                        : "elsewhere",
                                  o.isScaling() ? ", scaling" : "", o.isSelected() ? ", selected" : "",
                                  placement.getDraggedObject() ? ", an object in the hand" : "");
                    return std::string(line);
                }};
    }
    // The middle of the room's floor as its click map shows it (room coordinates): the
    // floor point nearest the floor's centre whose surroundings, a card's half around it,
    // are floor too.
    static std::optional<ruv::math::Vector2> floorMiddle(games::protocol::ProtocolPlacement& placement) {
        const ruv::scene2d::Actor& room = placement.getRoomGroup();
        const float w = room.getWidth(), h = room.getHeight();
        auto floor = [&](float x, float y) {
            return x >= 0 && y >= 0 && x < w && y < h &&
                   games::protocol::ProtocolPlacement::isAtFloor(placement.getColorByClick(x, y));
        };
        constexpr float STEP = 10, AROUND = 60;
        float sx = 0, sy = 0;
        int n = 0;
        for (float y = STEP / 2; y < h; y += STEP)
            for (float x = STEP / 2; x < w; x += STEP)
                if (floor(x, y)) sx += x, sy += y, ++n;
        if (n == 0) return std::nullopt;
        const float cx = sx / float(n), cy = sy / float(n);
        std::optional<ruv::math::Vector2> best;
        float bestDistance = 0;
        for (float y = STEP / 2; y < h; y += STEP)
            for (float x = STEP / 2; x < w; x += STEP) {
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (best && d >= bestDistance) continue;
                bool whole = true;
                for (float dy : {-AROUND, 0.f, AROUND})
                    for (float dx : {-AROUND, 0.f, AROUND}) whole = whole && floor(x + dx, y + dy);
                if (whole) best = ruv::math::Vector2(x, y), bestDistance = d;
            }
        return best;
    }

    // A memory card of the strip: carried onto the middle of the number card where its
    // object stood (a confusing object's card, onto a free one), which holds it. After any
    // drag each card lies in the strip or on a number card.
    DragRow memoryCardRow(const std::string& placeName) {
        using games::memory::MediumHardObjectPositioner;
        using games::memory::NumberCardGroup;
        auto positioner = [] {
            auto* g = dynamic_cast<games::memory::MemoryGame*>(app::VelmoriaApplication::getActualScreen().get());
            return g ? dynamic_cast<MediumHardObjectPositioner*>(g->getObjectsPositioner()) : nullptr;
        };
        auto card = [positioner]() -> ruv::scene2d::Actor* {
            if (!positioner()) return nullptr;
            for (const auto& c : positioner()->getCardsInWidget())
                if (c && !c->isFixed() && reachable(*c)) return c.get();
            return nullptr;
        };
        auto target = std::make_shared<NumberCardGroup*>(nullptr);
        auto held = std::make_shared<ruv::scene2d::Actor*>(nullptr);
        return {placeName + " > memory card",
                card,
                [this, positioner, target, held](ruv::scene2d::Actor& c) -> std::optional<std::pair<ruv::math::Vector2, ruv::math::Vector2>> {
                    auto* memoryCard = dynamic_cast<games::memory::game_objects::GameObject*>(&c);
                    NumberCardGroup* free = nullptr;
                    for (const auto& number : positioner()->getNumberCards()) {
                        if (number->isFixedObject() || !reachable(*number)) continue;
                        if (!free || (memoryCard && number->getCardNumber() == memoryCard->getDefaultCardNumber())) free = number.get();
                    }
                    if (!free) return fault("drop target missing", "the memory shows no free number card"), std::nullopt;
                    const auto grip = reachPoint(c);
                    if (!grip) return std::nullopt;
                    *target = free;
                    *held = &c;
                    ruv::math::Vector2 to(free->getWidth() / 2, free->getHeight() / 2);
                    free->localToStageCoordinates(to);
                    return std::pair{*grip, to};
                },
                [this, target, held] {
                    return stepWithin([&] { return *target && (*target)->isFixedObject() && (*target)->getFixedGameObject().get() == *held; }, 60);
                },
                nullptr,
                [this, positioner] {
                    closeDialogs();
                    auto settled = [&] {
                        MediumHardObjectPositioner* p = positioner();
                        if (!p) return true;
                        for (const auto& c : p->getCardsInWidget())
                            if (c && (c->hasActions() || (c->isFixed() != std::any_of(p->getNumberCards().begin(), p->getNumberCards().end(),
                                                                                       [&](const auto& n) { return n->getFixedGameObject() == c; }))))
                                return false;
                        return true;
                    };
                    if (!stepUntil(settled, 120)) fault("drag left a control astray", "a memory card lies neither in the strip nor on a number card");
                },
                false, 0, nullptr, 8,
                // Where the dropped card and its target are, and what holds the card.
                [positioner, target, held] {
                    auto box = [](const ruv::scene2d::Actor& a) {
                        std::ostringstream s;
                        s << a.getX() << "," << a.getY() << " " << a.getWidth() << "x" << a.getHeight();
                        return s.str();
                    };
                    std::ostringstream s;
                    auto* card = dynamic_cast<games::memory::game_objects::GameObject*>(*held);
                    if (card)
                        s << "card " << card->getName().toUtf8() << " of number " << card->getDefaultCardNumber() << " at "
                          << box(*card) << (card->isFixed() ? ", on number " + std::to_string(card->getFixedToCardId()) : ", loose");
                    if (*target) s << "; target number " << (*target)->getCardNumber() << " at " << box(**target);
                    if (MediumHardObjectPositioner* p = positioner())
                        for (const auto& number : p->getNumberCards())
                            if (number.get() != *target)
                                s << "; number " << number->getCardNumber() << " at " << box(*number)
                                  << (number->isFixedObject() ? " (holds one)" : "");
                    return s.str();
                }};
    }

    // The shown picture of that region under the actor.
    static ruv::ui::Image* pictureOf(ruv::scene2d::Actor& actor, const char16_t* region) {
        if (!actor.isVisible()) return nullptr;
        if (auto* image = dynamic_cast<ruv::ui::Image*>(&actor))
            if (auto* d = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(image->getDrawable().get()))
                if (auto* r = dynamic_cast<ruv::g2d::TextureAtlas::AtlasRegion*>(d->getRegion().get()); r && r->name == region)
                    return image;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i)
                if (auto* found = pictureOf(*group->getChildren().get(i), region)) return found;
        return nullptr;
    }

    // The new-profile story from the login's row, to the form.
    bool toForm() {
        using namespace velmoria::menu::createuser;
        if (screenOf<FormScreen>() && !coverRoot()) return true;
        if (!toLogin()) return false;
        // With many profiles the row lies down the list: a finger brings it up.
        ruv::scene2d::Actor* row = named(String(menu::UserMenu::NEW_USER_BUTTON));
        if (row && !reachable(*row) && !dragIntoView(*row)) {
            fault("control not reachable", "the login's new-profile row: a finger's drag on the list does not bring it in");
            return false;
        }
        if (!tapNamed(String(menu::UserMenu::NEW_USER_BUTTON))) return false;
        story();
        return !HasFatalFailure() && settle(ruv::Class::of<FormScreen>()) && (step(30), true);
    }
    // The form filled as far as the signature: a picture, the name, the age, the gender.
    void fillForm(const std::u16string& name) {
        using namespace velmoria::menu::createuser;
        auto* form = screenOf<FormScreen>();
        ASSERT_NE(form, nullptr);
        // The pictures to choose from may be open already (a step before opened them).
        if (!form->getMugshots() || !form->getMugshots()->isVisible()) {
            ASSERT_TRUE(tapNamed(String(FormScreen::FORM_AVATAR_IMAGE))) << "the picture frame";
        }
        ASSERT_TRUE(stepUntil([&] { return form->getMugshots() != nullptr; }, 120)) << "the pictures to choose from";
        // The first picture of the strip in reach.
        ruv::scene2d::Actor* first = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            for (const auto* avatar : model::definitions::UserAvatarDefinition::values())
                if ((first = form->getMugshots()->findActor(ruv::num::toString(avatar->number()))) && reachable(*first))
                    return true;
            return false;
        }, 120)) << "a picture to choose";
        tap(*first);
        step(10);
        ASSERT_TRUE(tapNamed(String(FormScreen::FIELD_FORM_NAME))) << "the name field";
        ASSERT_TRUE(stepUntil([&] { return form->getAlternativeTextFieldGroup()->isVisible(); }, 30)) << "the larger field";
        ASSERT_NO_FATAL_FAILURE(type(name));
        ASSERT_TRUE(tapNamed(String(FormScreen::YES_ICON)));
        step(10);
        ASSERT_TRUE(tapNamed(String(FormScreen::BUTTON_FORM_AGE_PLUS))) << "the age";
        step(5);
        ASSERT_TRUE(tapNamed(String(FormScreen::SWITCH_BUTTON_FORM_GENDER_FEMALE))) << "the gender";
        step(5);
        EXPECT_EQ(form->getNameField()->getText(), String(name)) << "the longest name the form takes, whole";
    }
    void walkForm() {
        WalkCosts::Scope cost{costs, "form: fill, pen"};
        if (!takeStep("form > name, age, gender > filled")) return;
        fillForm(LONGEST_NAME);
        if (HasFatalFailure()) return;
        rest();
        checkStep();
        checkPictures();
        dragRows(penRow());
        dragRows(stampRow());
    }

    // ---- the whole walk ----------------------------------------------------------------

    struct Plan {
        ruv::data::Locale locale;
        Shape shape;
        int profiles;
        bool everyDifficulty;  // every game at every difficulty, else at its easy one
        // Those places alone, else all: a place named so, or whose name goes on from it
        // ("game page" is every game's page).
        std::vector<std::string> only = {};
        // A drag whose drop leads away (the stamp stores the child) with a second finger
        // and a resize too, each on a form filled anew; else plainly only.
        bool everyLeavingDrag = true;
        bool places = true, games = true;  // the places (as `only` says), the games
        // Every tap and drag as the mouse's SDL events through the platform's queue
        // (the new profile's story and signature aside: those are the road's own fingers).
        bool mouse = false;
    };
    // CI's walk: German (the longest texts) at the tablet's 4:3 with eight profiles, every
    // game at its easy difficulty, the stamp dropped plainly; its three programs run side by side.
    static Plan ciWalk(std::vector<std::string> only, bool games, bool mouse = false) {
        return {.locale = ruv::data::Locale(u"de", u"DE"),
                .shape = TABLET,
                .profiles = 8,
                .everyDifficulty = false,
                .only = std::move(only),
                .everyLeavingDrag = false,
                .places = !games,
                .games = games,
                .mouse = mouse};
    }
    static bool wanted(const Plan& plan, const std::string& place) {
        if (!plan.places) return false;
        if (plan.only.empty()) return true;
        for (const std::string& o : plan.only)
            if (place == o || place.rfind(o + " ", 0) == 0) return true;
        return false;
    }

    std::vector<Place> places(const Plan& plan) {
        using screens::gamemenu::OfficeObject;
        std::vector<Place> out;
        out.push_back({"login", [&] { return toLogin(); }, [&] {
                           everyProfileRowInReach();
                           switchLanguage("login", [&] { return toLogin(); });
                       }});
        out.push_back({"form", [&] { return toForm(); }, [&] { walkForm(); }, true, true});
        // The office with its wall or help open is another place (the wall of games'): the
        // office's controls are played on the office alone.
        auto officeLook = [this] {
            auto* o = screenOf<screens::gamemenu::OfficeMenuScreen>();
            return lookingAt() + (o && o->getWallOfGames() && o->getWallOfGames()->isShown() ? " wall" : "") +
                   (o && o->getHelpOverlayGroup() && o->getHelpOverlayGroup()->isVisible() ? " help" : "");
        };
        out.push_back({"office", [&] { return toOffice(); }, [&] {
                           for (auto [object, name] : {std::pair{OfficeObject::ENCYCLOPEDIA, "encyclopedia"},
                                                       {OfficeObject::STATISTICS, "statistics"},
                                                       {OfficeObject::HALL_OF_FAME, "hall of fame"},
                                                       {OfficeObject::PROFILE, "profile"},
                                                       {OfficeObject::WALL_OF_GAMES, "wall of games"}}) {
                               if (!toOffice() || !takeStep(std::string("office > ") + name + " > tap")) continue;
                               const Seen before = see();
                               tapOffice(object);
                               rest(60);
                               if (running()) judge({"office", std::string("office ") + name, "", false, ""}, false, before);
                               if (checkStep()) note("  led to " + lookingAt());
                           }
                       }, true, false, officeLook});
        out.push_back({"wall of games", [&] {
                           if (!toOffice()) return false;
                           auto* o = screenOf<screens::gamemenu::OfficeMenuScreen>();
                           auto wallShown = [&] {
                               return o->getWallOfGames() && o->getWallOfGames()->isShown() && !acting(*o->getWallOfGames());
                           };
                           // One tap opens it, as a child expects; while the help names the
                           // objects, the office's rule is that a first touch only closes the
                           // help, so that touch must close it and the next one open the wall.
                           if (takeStep("wall of games > the office's wall > tap")) {
                               auto* help = o->getHelpOverlayGroup();
                               if (help && help->isVisible()) {
                                   tapOffice(OfficeObject::WALL_OF_GAMES);
                                   if (!stepUntil([&] { return !help->isVisible(); }, 120))
                                       fault("the tap did nothing", "a touch on the office left its help open");
                               }
                               tapOffice(OfficeObject::WALL_OF_GAMES);
                               if (!stepUntil(wallShown, 120)) fault("the tap did nothing", "the office's wall of games did not open");
                           }
                           if (wallShown()) return true;
                           tapOffice(OfficeObject::WALL_OF_GAMES);
                           return stepUntil(wallShown, 600);
                       }, nullptr, true, false, officeLook});
        out.push_back({"main menu", [&] { return toMainMenu(false); }, [&] {
                           everyProfileEntryInReach();
                           switchLanguage("main menu", [&] { return toMainMenu(false); });
                           closeMenus();
                           dragRows(menuSlideRow());
                       }, true, false, [this] { return menuLook(); }});
        // The same menu with its games open: its other rows were played just before.
        out.push_back({"main menu games", [&] { return toMainMenu(true); }, nullptr, true, false, [this] { return menuLook(); },
                       [this](const std::string& id) { return played["main menu"].count(id) > 0; }});
        using Row = menu::MainMenuDefinition;
        for (auto [name, row, screen] : {std::tuple{"encyclopedia", &Row::ENCYCLOPEDIA, screens::ENCYCLOPEDIA_SCREEN},
                                         {"statistics", &Row::STATISTICS, screens::STATISTICS_SCREEN},
                                         {"hall of fame", &Row::HALL_OF_FAME, screens::HALL_OF_FAME_SCREEN},
                                         {"profile", &Row::PROFILE, screens::PROFILE_SCREEN},
                                         {"about", &Row::ABOUT_APPLICATION, screens::ABOUT_SCREEN}})
            out.push_back({name, [this, row = row, screen = screen] { return toScreen(*row, screen); }});
        // Every game's page; the pages are one screen with each game's texts and pictures,
        // so CI's part plays every control of the first and checks the others as they
        // open (the full walk plays every one).
        bool first = true;
        for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
            if (!game->getScreenClass()) continue;
            const std::string page = "game page " + game->name().toUtf8();
            const bool whole = first || plan.everyDifficulty;
            out.push_back({page,
                           [this, game] { return toPage(*game); },
                           whole ? std::function<void()>([this, page] { dragRows(knobRow(page)); }) : nullptr, whole});
            first = false;
        }
        return out;
    }

    // A game at a difficulty: opened, past its opening to where a child may play, the
    // checks and the back key; then ended through its own end with three stars, and its
    // result dialog checked and left by its button.
    void walkGame(const framework::GameDefinition& game, const GameDifficulty& difficulty) {
        const std::string name = "game " + game.name().toUtf8() + " " + difficulty.name().toUtf8();
        if (const char* only = std::getenv("WALK_ONLY")) {
            bool wanted = false;
            std::stringstream words(only);
            for (std::string word; std::getline(words, word, ',');) wanted |= name.find(word) != std::string::npos;
            if (!wanted) return;
        }
        const uint64_t seed = seedFor(name);
        SCOPED_TRACE(name + ", seed " + std::to_string(seed));
        where = name + " > (reached)";
        note("walk place: " + name);
        note(SEED_MARK + name + " " + std::to_string(seed));
        fixSeeds(seed);
        const Took took{*this};
        if (!clearCovers()) {
            fault("place not reached", "the way to " + name + " (looking at " + (running() ? lookingAt() : "nothing") + ")");
            return;
        }
        Stop stop{name, game.getScreenClass(), &difficulty, &game};
        // As a child gets there: the game's page (out of a replay by the game's back button,
        // its quit question answered yes), the difficulty chosen there, its start button.
        // Once past a game's tutorial the child's record holds it finished: where the walk
        // plays the easy game alone, that record stands for the tutorial played.
        user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
        if (&difficulty != &GameDifficulty::TUTORIAL && model::db::UserDAO::isTutorialForGameDefinition(game.getGameNumber(), *user))
            if (Ref<model::Game> tutorial = model::db::GameDAO::createGame(user, GameDifficulty::TUTORIAL,
                                                                           game.getModelGameDefinition(), 1, 0)) {
                model::db::GameDAO::startGame(*tutorial);
                model::db::GameDAO::endGame(*tutorial);
            }
        if (!toPage(game)) {
            fault("place not reached", "the page of " + name + " (looking at " + lookingAt() + ")");
            return;
        }
        if (!chooseDifficulty(difficulty)) {
            fault("place not reached", "the page of " + name + " does not choose its difficulty (looking at " + lookingAt() + ")");
            return;
        }
        std::optional<WalkCosts::Scope> loadCost;
        loadCost.emplace(costs, "game: load");
        if (takeStep(name + " > start button > tap")) {
            const Seen before = see();
            if (!tapNamed(String(screens::gamemenu::GamePageGroup::START_BUTTON), 300))
                return fault("control not reachable", "the start button of " + name);
            // No rest: the change of screen waits for the preloader's page to be read.
            judge({"game page " + game.name().toUtf8(), "screen/GamePageGroup#0/\"start button\"", "", false, ""}, false, before);
        }
        if (!settle(*stop.screen, 6000)) {
            fault("place not reached", name + " did not load");
            return;
        }
        ruleClosed = nullptr;
        loadCost.reset();
        std::optional<WalkCosts::Scope> openingCost;
        openingCost.emplace(costs, "game: opening");
        harness->setFrameNanos(OPENING_FRAME_NANOS);
        const bool ready = stepUntil([&] {
            closeRule();
            if (playable()) return true;
            std::this_thread::sleep_for(OPENING_FRAME_REST);
            return false;
        }, 3000);
        harness->setFrameNanos(FRAME_NANOS);
        openingCost.reset();
        // A game restored from its stored record keeps that record's seed.
        if (auto* shown = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
            shown && shown->getRandomSeed() != static_cast<int64_t>(seed))
            note("  the game plays its stored seed " + std::to_string(shown->getRandomSeed()));
        if (takeStep(name + " > - > playable")) {
            if (!ready) fault("place not reached", name + " never became playable");
            checkStep();
            checkPictures();
        }
        // What a child drags in the game, where the walk knows its target.
        if (ready && &game == &framework::GameDefinition::IN_THE_DARKNESS) dragRows(darkHouseCardRow(name));
        if (ready && &game == &framework::GameDefinition::CRIME_SCENE) dragRows(crimeSceneObjectRow(name));
        if (ready && &game == &framework::GameDefinition::PROTOCOL) dragRows(protocolCardRow(name));
        // The cards come at the medium difficulty and above (the easy memory is tapped).
        if (ready && &game == &framework::GameDefinition::MEMORY_GAME && &difficulty != &GameDifficulty::EASY &&
            &difficulty != &GameDifficulty::TUTORIAL)
            dragRows(memoryCardRow(name));
        if (takeStep(name + " > - > back key")) {
            const Seen before = see();
            backKey();
            rest();
            judge({name, "back key", "", false, ""}, false, before);
            if (checkStep()) {
                note("  led to " + lookingAt());
                // The question of leaving the game: no, and on with the game.
                for (int i = 0; i < 2 && coverRoot(); ++i) {
                    closeDialog();
                    rest(10);
                }
            }
        }
        auto* running = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
        if (running && takeStep(name + " > - > end with three stars")) {
            WalkCosts::Scope cost{costs, "game: result"};
            const auto ending = std::chrono::steady_clock::now();
            running->forceGameEnd(model::definitions::GameResultDefinition::THREE_STAR);
            // The end waits (on the main thread, at most the product's limit) for its scores.
            if (const auto took = std::chrono::steady_clock::now() - ending; took > std::chrono::seconds(1))
                note("  the game's end took " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) + " ms");
            const bool result = stepUntil([] { return named(String(framework::GameResultServices::VICTORY_DIALOG_NAME)) &&
                                                      !acting(*named(String(framework::GameResultServices::VICTORY_DIALOG_NAME))); },
                                          1800);
            if (!result) fault("place not reached", "the result dialog of " + name);
            rest(30);
            if (checkStep() && result) {
                checkPictures();
                where = name + " > result dialog > its button";
                note(STEP_MARK + where);
                ruv::scene2d::Actor* dialog = named(String(framework::GameResultServices::VICTORY_DIALOG_NAME));
                // Its buttons take a finger once its stars are counted, and a celebration of
                // a rank or a trophy over it is hidden by a tap beside it.
                std::vector<ui::StandardVelmoriaButton*> buttons;
                int frame = 0;
                stepUntil([&] {
                    if (ruv::scene2d::Actor* c = coverRoot(); c && ++frame % 30 == 0 && dynamic_cast<ranks::RankAnimationActor*>(c))
                        closeDialog();
                    return dialog && !(buttons = dialogButtons(*dialog)).empty();
                }, 1200);
                const Seen before = see();
                if (!buttons.empty()) {
                    // The first game walked plays again (its replay is left by the game's back
                    // button on the way to the next), the others finish: back to the page.
                    ui::StandardVelmoriaButton* button = buttons.front();
                    if (!replayed && buttons.size() > 1) button = buttons.back(), replayed = true;
                    const Played played{name, "result dialog", labelOf(*button), true, nameOf(*dialog)};
                    tap(*button);
                    rest(60);
                    if (ProductFingers::running()) judge(played, false, before);
                } else {
                    fault("control not reachable", "the result dialog of " + name + " shows no button a finger reaches");
                    closeDialog();
                    rest(60);
                }
                checkStep();
            }
        }
    }

    void walk(const Plan& plan) {
        everyLeavingDrag = plan.everyLeavingDrag;
        byMouse = wholePoints = plan.mouse;
        locale = plan.locale;
        shape = plan.shape;
        openLog(plan.locale.getLanguage().toUtf8() + "_" + plan.shape.name + "_" + std::to_string(plan.profiles));
        bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
        ASSERT_FALSE(bundles.keys.empty()) << "the bundles' texts";
        ASSERT_TRUE(start(plan.locale, plan.shape)) << "the product starts";
        ASSERT_NO_FATAL_FAILURE(makeProfiles(plan.profiles));
        ASSERT_TRUE(toLogin()) << "the login with " << plan.profiles << " profiles";
        ASSERT_TRUE(logIn()) << "logged in";
        // A place that failed on its way leaves the walk to go on with the others.
        for (const Place& place : places(plan))
            if (wanted(plan, place.name)) walkPlace(place);
        if (!plan.games) return;
        for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
            if (!game->getScreenClass()) continue;
            std::vector<const GameDifficulty*> difficulties;
            if (plan.everyDifficulty) {
                if (game->hasTutorial()) difficulties.push_back(&GameDifficulty::TUTORIAL);
                difficulties.insert(difficulties.end(), {&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                         &GameDifficulty::HARD, &GameDifficulty::BONUS});
            } else {
                difficulties.push_back(&GameDifficulty::EASY);
            }
            for (const GameDifficulty* d : difficulties) walkGame(*game, *d);
        }
        std::printf("walk: %d steps, log %s\n", steps, logPath.c_str());

    }

    // The outcome of every control the walk plays (tests/walk/walk_table.h).
    const std::vector<Expected>& expectations();

    ruv::data::Locale locale{u"cs", u"CZ"};
    Shape shape = TABLET;
    std::vector<Ref<model::User>> profiles;
    std::vector<KnownFault> known;
    std::set<std::string> knownSeen, faultsMet;
    std::set<std::string> replaySteps;
    std::map<std::string, uint64_t> replaySeeds;  // by game, the replayed log's seeds
    std::map<std::string, std::set<std::string>> led;
    std::map<std::string, std::set<std::string>> played;  // by place, the ids of the controls it played
    BundleTexts bundles;
    fs::path logPath;
    std::ofstream log;
    StallWatch stall;
    std::string where;
    int steps = 0;
    bool everyLeavingDrag = true;
    WalkCosts costs;
};

}  // namespace velmoria::walk

#include "tests/walk/walk_table.h"
