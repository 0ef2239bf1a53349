#pragma once
// The screen tour: the whole product on the headless harness in one language (the
// generated bundle and its pack, the real loaders, storage, menus and dialogs), a
// child logged in by a finger on the profile's name at the login, then every screen
// and every game at each of its difficulties opened through its change-screen event,
// past the game's preloader page. Each one must reach its loaded state with no error
// line, show itself with nothing of the application (a menu, a dialog, a dimmer) over
// it, draw a frame of more than one colour, and let the office come back (a running
// game's quit question answered yes) with no texture, GL object or thread left behind.

#include "app/framework/screen/ScreenServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "product/ProductApplication.h"
#include "app/screens/ScreenNames.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "tests/support/ButtonSearch.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/GLObjectCount.h"
#include "tests/support/ProductFingers.h"
#include "tests/support/ProductHost.h"
#include "tests/support/ProcessThreads.h"
#include "tests/support/TestShare.h"
#include "tests/support/TextContrast.h"
#include "tests/support/WindowShapes.h"
#include "app/velmoria/ScreenPreloader.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/GroupCache.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/crime_scene/CrimeSceneGame.h"
#include "games/kidnapping/KidnappingGame.h"
#include "games/memory/MemoryGame.h"
#include "games/on_the_trail/OnTheTrailGame.h"
#include "games/robbery/RobberyGame.h"
#include "games/robbery/RobberyScreens.h"
#include "games/runes/RunesGame.h"
#include "games/runes/model/RunesGameState.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SequenceGenerator.h"
#include "games/shooting_range/ShootingRangeGame.h"
#include "games/shooting_range/model/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::tour {

using model::definitions::GameDifficulty;
using test::buttonLabelled;
using ruv::make;
using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;

// Error lines as they reach the engine's logger; everything still goes on to the
// logger that was there.
class ErrorLines : public ruv::backend::ApplicationLogger {
public:
    explicit ErrorLines(Ref<ruv::backend::ApplicationLogger> next) : next_(std::move(next)) {}
    void log(const String& tag, const String& message) override { next_->log(tag, message); }
    void log(const String& tag, const String& message, std::exception_ptr e) override { next_->log(tag, message, e); }
    void debug(const String& tag, const String& message) override { next_->debug(tag, message); }
    void debug(const String& tag, const String& message, std::exception_ptr e) override {
        next_->debug(tag, message, e);
    }
    void error(const String& tag, const String& message) override {
        note(tag, message);
        next_->error(tag, message);
    }
    void error(const String& tag, const String& message, std::exception_ptr e) override {
        note(tag, message);
        next_->error(tag, message, e);
    }
    std::vector<std::string> take() {
        std::lock_guard lock(lock_);
        test::readErrorLines(lines_);
        return std::exchange(lines_, {});
    }

private:
    void note(const String& tag, const String& message) {
        std::lock_guard lock(lock_);
        lines_.push_back(tag.toUtf8() + ": " + message.toUtf8());
    }
    Ref<ruv::backend::ApplicationLogger> next_;
    std::mutex lock_;
    std::vector<std::string> lines_;
};

// The threads of this process.
inline int threadCount() { return static_cast<int>(test::processThreadNames().size()); }
inline size_t sharedColourTextures() { return loader::ApplicationAtlasManager::getInstance().colorTextureCount(); }
// The picture the application's stage (its menus and dialogs) keeps while they stand still:
// a texture and its framebuffer, at most one of each, made as they stand and given back
// once they have moved for a while, so held or not at any frame of a visit.
inline int applicationPictures() {
    ruv::scene2d::Stage* stage = app::VelmoriaApplication::getStage();
    const ruv::scene2d::GroupCache* cache = stage ? stage->getRoot()->getCache() : nullptr;
    return cache && cache->pictureTexture() != 0 ? 1 : 0;
}

// Their names, for a message about one too many.
inline std::string threadNames() {
    std::string out;
    for (const std::string& name : test::processThreadNames()) out += name + ";";
    return out;
}


// The text keys of every bundle under the folder (the application's bundle, the
// unpacked pack), each also as the words it reads when its underscores are spaces: a
// label showing either shows a key where words belong. Keys of one word are left out,
// since a word may be its own text.
inline std::set<std::string> textKeysUnder(const fs::path& folder) {
    std::set<std::string> keys;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".properties") continue;
        std::ifstream in(it->path());
        for (std::string line; std::getline(in, line);) {
            const size_t eq = line.find('=');
            if (line.empty() || line[0] == '#' || line[0] == '!' || eq == std::string::npos) continue;
            std::string key = line.substr(0, eq);
            while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
            if (key.find('_') == std::string::npos) continue;
            keys.insert(key);
            std::replace(key.begin(), key.end(), '_', ' ');
            keys.insert(key);
        }
    }
    return keys;
}

// The texts of the labels a child can see under the actor.
inline void shownTexts(ruv::scene2d::Actor& actor, std::vector<std::string>& out) {
    if (!actor.isVisible()) return;
    if (auto* label = dynamic_cast<ruv::ui::Label*>(&actor)) out.push_back(label->getText().toString().toUtf8());
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
        for (int32_t i = 0; i < group->getChildren().size; ++i) shownTexts(*group->getChildren().get(i), out);
}

// What the middle of a frame shows (three fifths of each side, where nothing of the
// application is drawn over a screen). A play field, even one of labelled boxes, has
// colours that each cover a part of it, edges between them and a spread of brightness;
// a black or a flat frame (a dimmer, an overlay half faded in, a field before its
// opening) has none of these. A colour counts (in steps of 32 a channel) when it covers
// a 4000th of the middle, so that a fade's dither does not count.
struct FieldMeasure {
    int colours = 0;       // colours that cover a 4000th of the middle
    double edges = 0;      // share of pixels on an edge (a step of 24 of 255 in brightness)
    double deviation = 0;  // of the brightness, of 255
    bool uniform = true;   // one colour in every pixel
    // Thresholds from the tour's frames in its three languages. The sparsest play fields
    // (the runes' light field with its few thin glyphs, the memory game's room of boxes)
    // show 2 colours or more, 0.15 % edges or more and a deviation of 6.2 or more at
    // 1024 x 768 and at 320 x 240. The black and flat frames the tour took before the
    // games' openings were over (the crime scene, the memory game, the kidnapping, the
    // runes, the shooting range) show 1 to 3 colours, up to 0.39 % edges (the runes'
    // glyphs faded in a little, at 320 x 240) and a deviation of 2.0 at most. The
    // deviation tells them apart; a field also needs two colours and some edges (a
    // 2000th of the middle), which a tinted frame lacks.
    static constexpr int MIN_COLOURS = 2;
    static constexpr double MIN_EDGES = 0.0005;
    static constexpr double MIN_DEVIATION = 4;
    bool isPlayField() const { return colours >= MIN_COLOURS && edges >= MIN_EDGES && deviation >= MIN_DEVIATION; }
    std::string describe() const {
        char out[96];
        std::snprintf(out, sizeof out, "%d colours, %.2f %% edges, deviation %.1f", colours, edges * 100, deviation);
        return out;
    }
};

// The measure of the middle of a frame of w x h pixels, RGBA rows.
inline FieldMeasure measureMiddle(const std::vector<uint8_t>& rgba, int32_t w, int32_t h) {
    const int32_t x0 = w / 5, y0 = h / 5, mw = w * 3 / 5, mh = h * 3 / 5;
    FieldMeasure m;
    if (mw < 2 || mh < 2 || rgba.size() < static_cast<size_t>(w) * h * 4) return m;
    auto at = [&](int32_t x, int32_t y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    auto brightness = [&](int32_t x, int32_t y) {
        const uint8_t* p = at(x, y);
        return (54 * p[0] + 183 * p[1] + 19 * p[2]) / 256;
    };
    std::vector<int32_t> bins(512, 0);
    int64_t edgePixels = 0;
    double sum = 0, sum2 = 0;
    for (int32_t y = y0; y < y0 + mh; ++y)
        for (int32_t x = x0; x < x0 + mw; ++x) {
            const uint8_t* p = at(x, y);
            const uint8_t* first = at(x0, y0);
            if (p[0] != first[0] || p[1] != first[1] || p[2] != first[2]) m.uniform = false;
            ++bins[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | p[2] >> 5];
            const int b = brightness(x, y);
            sum += b;
            sum2 += double(b) * b;
            const int right = x + 1 < x0 + mw ? std::abs(brightness(x + 1, y) - b) : 0;
            const int below = y + 1 < y0 + mh ? std::abs(brightness(x, y + 1) - b) : 0;
            if (std::max(right, below) >= 24) ++edgePixels;
        }
    const double n = double(mw) * mh;
    for (int32_t count : bins)
        if (count * 4000.0 >= n) ++m.colours;
    m.edges = double(edgePixels) / n;
    m.deviation = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
    return m;
}

class TourTest : public ::testing::Test, protected test::ProductFingers {
protected:
    struct Stop {
        std::string what;
        const ruv::Class* screen;
        const GameDifficulty* difficulty;  // null for a screen
        const framework::GameDefinition* game;
        std::vector<Ref<ruv::Object>> parameters = {};
    };

    void TearDown() override {
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }

    // The product on the headless harness in that language, on the home given (empty:
    // a fresh one of the harness's own), until the bundled pack and the loaders are done.
    // Every GL object it makes from its first frame on is counted.
    void launch(const ruv::data::Locale& locale, const std::string& home = {}) {
        // Screenshots for people to look at, and for the reader of names, are taken at a
        // tablet's size.
        // A window shape given is the view's size (TOUR_SHAPE="16:9" names one).
        if (const char* named = std::getenv("TOUR_SHAPE"); named && !shape) shape = test::shapeNamed(named);
        const bool pictures = picturesFolder() != nullptr;
        const int32_t w = shape ? shape->width : pictures ? 1024 : 320, h = shape ? shape->height : pictures ? 768 : 240;
        ASSERT_TRUE(product.start(locale, home, w, h)) << "the generated bundle";
        app = product.app;
        harness = std::move(product.harness);
        harness->setFrameNanos(FRAME_NANOS);
        glObjects = test::countGLObjects(*harness);
        language = locale.getLanguage().toUtf8();
        errors = make<ErrorLines>(Ref<ruv::backend::ApplicationLogger>(harness->app().getApplicationLogger()));
        harness->app().setApplicationLogger(errors);
        ASSERT_TRUE(stepUntil([&] { return app->isLoadingComplete(); }, 3000)) << "the bundled pack and the loaders";
        office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        ASSERT_NE(office, nullptr);
    }

    // Launched with one profile, which the child picks at the login by its name.
    void boot(const ruv::data::Locale& locale) {
        ASSERT_NO_FATAL_FAILURE(launch(locale));
        user = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]"));
        ASSERT_TRUE(user);
        if (contrastChecked()) {
            EXPECT_TRUE(stepUntil([&] {
                ruv::scene2d::Actor* row = named(user->getName());
                return row && reachable(*row) && readBefore(*row, "the login");
            }, 600)) << "the login shows the profile";
        }
        ASSERT_TRUE(tapNamed(user->getName())) << "the profile's row at the login";
        ASSERT_TRUE(settle(*office)) << "logged in, the office";
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600))
            << "the login's menu closes over the office: " << describe(coverOfScreen());
        if (contrastChecked()) expectReadableTexts("the office");
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }

    // Every screen a logged-in child reaches from the office, twice (the second visit
    // shows what a visit leaves behind), then every game built into this program at
    // each of its difficulties.
    std::vector<Stop> stops() {
        std::vector<Stop> out;
        for (const char16_t* name : {screens::ENCYCLOPEDIA_SCREEN, screens::STATISTICS_SCREEN, screens::HALL_OF_FAME_SCREEN,
                                     screens::PROFILE_SCREEN, screens::ABOUT_SCREEN}) {
            const ruv::Class* cls = ruv::Class::forName(name);
            EXPECT_NE(cls, nullptr) << String(name).toUtf8();
            if (cls) out.push_back({String(name).toUtf8(), cls, nullptr, nullptr});
        }
        // A game page opens for the game the wall hands it.
        if (const ruv::Class* page = ruv::Class::forName(screens::GAME_PAGE_SCREEN))
            out.push_back({"game page", page, nullptr, nullptr,
                           {Ref<ruv::Object>(const_cast<framework::GameDefinition*>(&framework::GameDefinition::NIGHT_WATCH))}});
        const size_t screensOnce = out.size();
        for (size_t i = 0; i < screensOnce; ++i) out.push_back(out[i]);
        for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
            const ruv::Class* cls = game->getScreenClass();
            if (!cls) continue;
            std::vector<const GameDifficulty*> difficulties;
            if (game->hasTutorial()) difficulties.push_back(&GameDifficulty::TUTORIAL);
            for (const GameDifficulty* d :
                 {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
                difficulties.push_back(d);
            for (const GameDifficulty* d : difficulties)
                out.push_back({game->name().toUtf8() + " " + d->name().toUtf8(), cls, d, game});
        }
        return out;
    }

    // A language's tour runs as test files of its own, side by side: the screens with
    // the games' tutorial and easy difficulty, then each harder difficulty.
    enum class Part { ScreensTutorialEasy, Medium, Hard, Bonus };
    static bool inPart(Part part, const Stop& stop) {
        switch (part) {
            case Part::ScreensTutorialEasy:
                return !stop.difficulty || stop.difficulty == &GameDifficulty::TUTORIAL ||
                       stop.difficulty == &GameDifficulty::EASY;
            case Part::Medium: return stop.difficulty == &GameDifficulty::MEDIUM;
            case Part::Hard: return stop.difficulty == &GameDifficulty::HARD;
            case Part::Bonus: return stop.difficulty == &GameDifficulty::BONUS;
        }
        return false;
    }

    // Opens the stop, checks it, and comes back to the office.
    void visit(const Stop& stop) {
        SCOPED_TRACE(stop.what);
        current = stop.what;
        if (stop.game) {
            // A game whose tutorial is still to play opens its tutorial whatever was chosen:
            // past the tutorial, its tutorial is on record, finished.
            if (stop.difficulty != &GameDifficulty::TUTORIAL &&
                model::db::UserDAO::isTutorialForGameDefinition(stop.game->getGameNumber(), *user))
                if (Ref<model::Game> tutorial = model::db::GameDAO::createGame(
                        user, GameDifficulty::TUTORIAL, stop.game->getModelGameDefinition(), 1, 0)) {
                    model::db::GameDAO::startGame(*tutorial);
                    model::db::GameDAO::endGame(*tutorial);
                }
            model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), stop.game->getGameNumber(),
                                                                      stop.difficulty->getDifficultyNumber());
        }
        change(stop.screen, stop.parameters);
        ASSERT_TRUE(settle(*stop.screen, 6000)) << "reaches its loaded state";
        if (stop.game) {
            auto* game = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(&game->getGameDifficulty(), stop.difficulty) << "opens at the difficulty chosen";
        }
        // What the child sees is the screen itself: no menu, dialog or dimmer of the
        // application over it (a game's preloader page has gone by now).
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600))
            << "covered by " << describe(coverOfScreen());
        // A game opens with what comes before play (its sounds to hear, a photo to
        // remember, a rule to read and close, fades): the picture and the check of the
        // play field wait until a child may play. Much of an opening is sounds and
        // timers, which run in real time: its frames rest a little rather than spin ahead
        // of them; the rest is animations and delays, which its frames cross in longer
        // steps (a slow tablet's).
        ruleClosed = nullptr;
        int openingFrames = 0;
        const auto openingStart = std::chrono::steady_clock::now();
        const std::clock_t openingCpu = std::clock();
        harness->setFrameNanos(OPENING_FRAME_NANOS);
        EXPECT_TRUE(stepUntil([&] {
            ++openingFrames;
            closeRule();
            if (playable()) return true;
            std::this_thread::sleep_for(OPENING_FRAME_REST);
            return false;
        }, 3000)) << "a child may play";
        harness->setFrameNanos(FRAME_NANOS);
        if (std::getenv("TOUR_FIELDS"))
            std::printf("opening %s: %d frames, %.1f s, %.1f cpu\n", stop.what.c_str(), openingFrames,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - openingStart).count(),
                        double(std::clock() - openingCpu) / CLOCKS_PER_SEC);
        const std::vector<uint8_t> frame = readFrame();
        screenshot(stop.what, frame);
        const FieldMeasure field = measureMiddle(frame, frameWidth(), frameHeight());
        if (std::getenv("TOUR_FIELDS"))
            std::printf("field %s_%s: %s\n", language.c_str(), stop.what.c_str(), field.describe().c_str());
        if (faintInSamplePack(stop))
            EXPECT_FALSE(field.uniform) << "draws more than one colour: " << field.describe();
        else
            EXPECT_TRUE(field.isPlayField()) << "the middle of the frame shows its play field: " << field.describe();
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        if (contrastChecked()) expectReadableTexts(stop.what);
        step(30);
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        EXPECT_EQ(coverOfScreen(), nullptr) << "covered by " << describe(coverOfScreen());
        change(office);
        ASSERT_TRUE(stepUntil([&] {
            answerQuitQuestion();
            return settledOn(office);
        }, 3000)) << "gives the office back";
        step(10);
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }

    // The tour in one language, over the stops the pick accepts (all when none is
    // given); the login's first round trip warms what the office keeps.
    void tour(const ruv::data::Locale& locale, const std::function<bool(const Stop&)>& pick = {}) {
        // The file's own folder of pictures holds this run's alone.
        if (!std::getenv("TOUR_SCREENSHOTS"))
            if (const char* own = std::getenv("TOUR_PICTURES")) {
                std::error_code ec;
                fs::remove_all(own, ec);
                ASSERT_FALSE(ec) << "emptying " << own << ": " << ec.message();
            }
        // The Czech tour runs at a tablet's size, where its pictures are taken; a second
        // language's at the window shape the run's share picks: over runs every text is
        // measured in every language at every shape (scripts/full_sweeps.sh plays them all).
        if (!shape && !picturesFolder() && locale.getLanguage().toUtf8() != "cs" && !std::getenv("TOUR_SHAPE"))
            shape = &test::WINDOW_SHAPES[static_cast<size_t>(test::runShare() / 2 % std::size(test::WINDOW_SHAPES))];
        ASSERT_NO_FATAL_FAILURE(boot(locale));
        std::vector<Stop> all = stops();
        if (pick) std::erase_if(all, [&](const Stop& stop) { return !pick(stop); });
        ASSERT_FALSE(all.empty());
        // TOUR_ONLY="game page,SAFE BONUS" visits those stops only; TOUR_DEBUG logs everything;
        // TOUR_FIELDS prints each stop's opening (frames, real and process CPU seconds) and
        // the measure of its play field.
        const char* only = std::getenv("TOUR_ONLY");
        if (std::getenv("TOUR_DEBUG")) shell::Log::setLoglevel(shell::Log::VelmoriaLogLevel::DEBUG);
        // The screenshot tool's folder learns what this file promises: a picture of every
        // stop it is to visit, so that a file that plays none (skipped) or fewer fails there.
        if (const char* shared = std::getenv("TOUR_SCREENSHOTS")) {
            std::string promised;
            for (const Stop& stop : all)
                if (!only || std::string(only).find(stop.what) != std::string::npos) promised += pictureName(stop.what) + "\n";
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            fs::create_directories(shared);
            std::ofstream(fs::path(shared) / ("promised_" + language + "_" + test->name() + ".txt")) << promised;
        }
        // A screen's first visit may fill the process's own caches; every later visit of
        // the same screen must give back all it took.
        std::set<const ruv::Class*> seen;
        for (const Stop& stop : all) {
            if (only && std::string(only).find(stop.what) == std::string::npos) continue;
            ASSERT_TRUE(running()) << "the application before " << stop.what;
            const int32_t textures = ruv::graphics::Texture::getNumManagedTextures();
            const test::GLObjects gl = glObjects->count();
            const size_t sharedColours = sharedColourTextures();
            const int applicationPicture = applicationPictures();
            const int threads = threadCount();
            const int failures = failureCount();
            visit(stop);
            if (!HasFatalFailure() && !seen.insert(stop.screen).second) {
                // The application's shared 1x1 colours are a cache of the application's life:
                // a colour first asked for on a later visit (the dark house's bookmarks, only
                // in its bonus house) stays, and counts as that cache growing (GL textures, not managed ones).
                const auto cached = static_cast<int32_t>(sharedColourTextures() - sharedColours);
                test::GLObjects expected = gl;
                expected.live[static_cast<size_t>(test::GLKind::Texture)] += static_cast<size_t>(cached);
                // The application's stage's picture is its own, held or not as its menus last stood.
                const int applicationPictureNow = applicationPictures();
                for (const test::GLKind kind : {test::GLKind::Texture, test::GLKind::Framebuffer})
                    expected.live[static_cast<size_t>(kind)] =
                        static_cast<size_t>(static_cast<int64_t>(expected.live[static_cast<size_t>(kind)]) +
                                            applicationPictureNow - applicationPicture);
                EXPECT_EQ(ruv::graphics::Texture::getNumManagedTextures(), textures) << stop.what << ": textures left";
                EXPECT_EQ(glObjects->count(), expected) << stop.what << ": GL objects left";
                // A screen's threads end as it goes, some a little after it: a bounded wait,
                // in frames too, since releases the game's clock schedules need its time to pass
                // (120 frames ran out on a busy two-core machine under the thread sanitizer).
                EXPECT_TRUE(stepUntil([&] { return threadCount() <= threads; }, 600))
                    << stop.what << ": threads that outlived their screen: " << threadNames();
            }
            // TOUR_FAIL_AT="<stop>": that stop fails, for the screenshot tool's own test.
            if (const char* fail = std::getenv("TOUR_FAIL_AT"); fail && stop.what == fail)
                ADD_FAILURE() << "TOUR_FAIL_AT " << stop.what;
            // One line a failed stop, for the screenshot tool's summary.
            if (failureCount() > failures) std::printf("tour: stop failed: %s %s\n", language.c_str(), stop.what.c_str());
            if (HasFatalFailure()) return;
        }
    }

    // The failures of the running test so far.
    static int failureCount() {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
        return failed;
    }

    bool settledOn(const ruv::Class* screen) {
        return app::VelmoriaApplication::getActualScreenClass() == screen && !app->isTransitionRunning();
    }
    // On that screen, its transition over, a game's preloader page read and closed on the way.
    bool settle(const ruv::Class& screen, int frames = 3000) {
        return stepUntil([&] {
            pressPreloaderButton();
            return settledOn(&screen);
        }, frames);
    }

    void change(const ruv::Class* screen, std::vector<Ref<ruv::Object>> parameters = {}) {
        shell::bus::ApplicationBus::getInstance().publishAsync(make<app::Velmoria::ChangeScreenEvent>(
            screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::move(parameters)));
    }

    // The child reads the preloader page and presses its button once it may be pressed.
    void pressPreloaderButton() {
        auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(named(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
        if (button && button->isEnabled() && button->isVisible() && reachable(*button) &&
            readBefore(*button, current + ": its preloader page"))
            tap(*button);
    }

    // A running game asks before it is left: yes.
    void answerQuitQuestion() {
        ruv::scene2d::Stage* stage = applicationStage();
        ruv::scene2d::Actor* question = stage ? stage->getRoot()->findActor(String(product::EXIT_QUESTION_NAME)) : nullptr;
        if (!question) return;
        auto* yes = buttonLabelled(*question, loader::ApplicationTextManager::getInstance().getText(String(u"system_yes")));
        if (yes && yes->isEnabled() && reachable(*yes) && readBefore(*yes, current + ": the quit question")) tap(*yes);
    }

    // The stops whose play field the sample pack draws too faint for the measure, held
    // to more than one colour only until the games' pictures are drawn (then this goes):
    // the runes' bonus, grey glyphs on the grey light (a deviation of 0.6 of 255).
    static bool faintInSamplePack(const Stop& stop) {
        return stop.game == &framework::GameDefinition::RUNES && stop.difficulty == &GameDifficulty::BONUS;
    }

    // Whether a child may play the screen shown: nothing of the application over it (a
    // game's change of page dims the view); a screen then; a game once it is past its
    // opening, each by its own sign of it.
    static bool playable() {
        if (coverOfScreen()) return false;
        auto* game = dynamic_cast<framework::AbstractVelmoriaGame*>(app::VelmoriaApplication::getActualScreen().get());
        if (!game) return true;
        if (&game->getGamePhase() != &framework::AbstractVelmoriaGame::GamePhase::STARTED) return false;
        // The rule's page, then the door the persons come through.
        if (auto* g = dynamic_cast<robbery::RobberyGame*>(game))
            return dynamic_cast<robbery::GameScreen*>(g->getActualScreen()) != nullptr;
        // The bonus's rule over the trail, until it is read and closed.
        if (auto* g = dynamic_cast<games::on_the_trail::OnTheTrailGame*>(game))
            return !g->getRuleGroup() || !g->getRuleGroup()->isVisible();
        // The sequence of sounds to listen to, over black, until it has played.
        if (auto* g = dynamic_cast<safe::SafeGame*>(game))
            return !g->getSequenceGenerator() || !g->getSequenceGenerator()->isVisible();
        // The numbered cards and their sounds, over black, until the last has played.
        if (auto* g = dynamic_cast<crime_scene::CrimeSceneGame*>(game))
            return !g->getPlaySoundScreen() || !g->getPlaySoundScreen()->isSequencePlaying();
        // The photo to remember between two black dimmers, which goes once the room shows.
        if (auto* g = dynamic_cast<games::memory::MemoryGame*>(game)) return !g->getDimmer() || !g->getDimmer()->hasParent();
        // The rule over the map, then the round's sounds: play is a tap on the map.
        if (auto* g = dynamic_cast<games::kidnapping::KidnappingGame*>(game)) return g->isWaitingForAnswer();
        // The runes and the sidebar fade in; a second later the first round starts. At
        // the bonus a light goes on and off over the field (the runes at half strength
        // in the dark): the field shows while it is on.
        if (auto* g = dynamic_cast<games::runes::RunesGame*>(game)) {
            if (g->getState().getPhase() == games::runes::RunesGameState::RunesGamePhase::PAUSE) return false;
            auto* runes = g->getStage()->getRoot()->findActor(String(games::runes::RunesGame::RUNES_GROUP));
            if (!runes || runes->getColor().a < 1) return false;
            // The light is the field's last picture under the runes.
            const int32_t at = runes->getParent()->getChildren().indexOf(runes, true);
            ruv::scene2d::Actor* under = at > 0 ? runes->getParent()->getChildren().get(at - 1).get() : nullptr;
            return !under || under->getColor().a >= 1;
        }
        // The flowers grow and the clock and carousel come in; then the first target.
        if (auto* g = dynamic_cast<games::shooting_range::ShootingRangeGame*>(game)) return g->getState().isRunning();
        return true;
    }

    // The child closes a game's rule once its button shows: the kidnapping's and the
    // trail bonus's "rule button", the robbery's rule page (a page of its own stage).
    void closeRule() {
        ruv::scene2d::Actor* button = named(String(games::kidnapping::KidnappingGame::RULE_BUTTON));
        if (auto* g = dynamic_cast<robbery::RobberyGame*>(app::VelmoriaApplication::getActualScreen().get()))
            if (auto* page = dynamic_cast<robbery::RuleScreen*>(g->getActualScreen()))
                button = page->getStage()->getRoot()->findActor(String(robbery::RuleScreen::BUTTON_OK));
        auto* b = dynamic_cast<ui::VelmoriaButton*>(button);
        if (!b || b == ruleClosed || !b->isEnabled() || !b->isVisible() || !reachable(*b)) return;
        if (!readBefore(*b, current + ": its rule")) return;
        tap(*b);
        ruleClosed = b;
    }
    ruv::scene2d::Actor* ruleClosed = nullptr;  // the rule button tapped at this stop
    static constexpr std::chrono::milliseconds OPENING_FRAME_REST{5};
    static constexpr int64_t OPENING_FRAME_NANOS = 3 * FRAME_NANOS;

    static int32_t frameWidth() { return ruv::backend::Ruv::graphics->getBackBufferWidth(); }
    static int32_t frameHeight() { return ruv::backend::Ruv::graphics->getBackBufferHeight(); }
    // The frame last drawn, RGBA, bottom row first.
    std::vector<uint8_t> readFrame() { return harness->readPixels(0, 0, frameWidth(), frameHeight()); }

    // Where the tour keeps its pictures: TOUR_SCREENSHOTS=<folder> (the screenshot tool's,
    // shared by the files it runs), else TOUR_PICTURES=<folder> (the file's own, which
    // the build gives the files whose pictures a test reads for names); none: no pictures.
    static const char* picturesFolder() {
        const char* shared = std::getenv("TOUR_SCREENSHOTS");
        return shared ? shared : std::getenv("TOUR_PICTURES");
    }

    // A stop's picture's name: <language>_<stop>, each character but letters and digits "_".
    std::string pictureName(const std::string& what) const {
        std::string name = language + "_" + what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }

    // The frame the stop's checks read, as <language>_<stop>.png in the pictures' folder.
    void screenshot(const std::string& what, const std::vector<uint8_t>& rgba) {
        const char* folder = picturesFolder();
        if (!folder) return;
        const int32_t w = frameWidth(), h = frameHeight();
        auto picture = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                // Read bottom row first; pictures are stored top row first.
                picture->drawPixel(x, h - 1 - y, int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | 0xffu));
            }
        const std::string name = pictureName(what);
        fs::create_directories(folder);
        ruv::graphics::PixmapIO::writePNG(
            ruv::backend::FileHandle(String::fromUtf8((fs::path(folder) / (name + ".png")).string()),
                                     ruv::backend::Files::FileType::Absolute),
            *picture);
        picture->dispose();
    }

    // Whether the stops' texts are measured: at a real screen's size (the pictures' or a
    // window shape's), not at the small size the quick tours run at.
    bool contrastChecked() const { return running() && frameWidth() >= 1024; }

    // A child reads what shows before going on: once the control that goes on (a page's
    // button, a rule's, a question's answer) has stood READING_FRAMES frames, the texts
    // shown are measured, once a moment (named in a failure), and the finger may go on.
    // Always at once where texts are not measured.
    bool readBefore(ruv::scene2d::Actor& control, const std::string& moment) {
        if (!contrastChecked()) return true;
        if (reading.first != &control) {
            reading = {&control, harness->framesRun()};
            return false;
        }
        if (harness->framesRun() - reading.second < READING_FRAMES) return false;
        if (momentsRead.insert(moment).second) expectReadableTexts(moment);
        return true;
    }
    static constexpr int64_t READING_FRAMES = 30;
    std::pair<ruv::scene2d::Actor*, int64_t> reading{nullptr, 0};
    std::set<std::string> momentsRead;
    std::string current;  // the stop being visited

    // The stages a frame shows: the screen's, a game's page of its own (the robbery's),
    // the application's over them.
    static std::vector<ruv::scene2d::Stage*> shownStages() {
        std::vector<ruv::scene2d::Stage*> stages{screenStage()};
        if (auto* g = dynamic_cast<robbery::RobberyGame*>(app::VelmoriaApplication::getActualScreen().get()))
            if (auto* page = g->getActualScreen(); page && page->getStage() != stages[0]) stages.push_back(page->getStage());
        stages.push_back(applicationStage());
        return stages;
    }

    // Every label a child can see on the screen and over it reaches a contrast of 4.5 to 1
    // with what lies under it (tests/support/TextContrast.h), on frames drawn as the
    // product draws them, with no time passing between them.
    void expectReadableTexts(const std::string& what) {
        const int64_t nanos = harness->frameNanos();
        harness->setFrameNanos(0);
        const std::vector<test::LabelContrast> texts = test::labelContrasts(shownStages(), [&] {
            harness->step();
            return readFrame();
        });
        // TOUR_TEXTS prints every label's measure and takes a picture of the moment.
        if (std::getenv("TOUR_TEXTS")) {
            harness->step();
            screenshot(what, readFrame());
        }
        harness->setFrameNanos(nanos);
        for (const test::LabelContrast& t : texts) {
            if (std::getenv("TOUR_TEXTS"))
                std::printf("text %s_%s: %s: %.2f over %zu\n", language.c_str(), what.c_str(), t.what.c_str(),
                            t.contrast.ratio, t.contrast.glyphPixels);
            if (t.contrast.glyphPixels < MIN_GLYPH_PIXELS || t.contrast.ratio >= MIN_TEXT_CONTRAST) continue;
            ADD_FAILURE() << t.what << ": contrast " << t.contrast.ratio << " over " << t.contrast.glyphPixels
                          << " glyph pixels";
            std::printf("tour: faint text: %s %s at %dx%d: %s: %.2f\n", language.c_str(), what.c_str(), frameWidth(),
                        frameHeight(), t.what.c_str(), t.contrast.ratio);
        }
    }
    static constexpr double MIN_TEXT_CONTRAST = 4.5;
    // Fewer are a glyph's edge showing past what covers the label.
    static constexpr size_t MIN_GLYPH_PIXELS = 24;

    // The labels of the screen and of the application that show a text key.
    std::vector<std::string> keysShown() {
        if (textKeys.empty()) {
            textKeys = textKeysUnder(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
            textKeys.merge(textKeysUnder(fs::path(harness->home()) / "Library/local/.velmoria/assets"));
        }
        std::vector<std::string> texts, keys;
        for (ruv::scene2d::Stage* stage : {screenStage(), applicationStage()})
            if (stage) shownTexts(*stage->getRoot(), texts);
        for (const std::string& text : texts)
            if (textKeys.count(text)) keys.push_back(text);
        return keys;
    }

    test::ProductHost product;
    const test::WindowShape* shape = nullptr;  // the view's size, where a file gives one
    Ref<app::Velmoria> app;
    std::shared_ptr<test::GLNames> glObjects;
    Ref<ErrorLines> errors;
    Ref<model::User> user;
    const ruv::Class* office = nullptr;
    std::string language;
    std::set<std::string> textKeys;
};

}  // namespace velmoria::tour
