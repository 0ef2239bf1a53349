// The application loaders on a running headless application: texts per language and
// the tagged result after a change of language, the pack's sound paths, the nine-patch
// table, singletons after dispose, missing files, and shared colour textures.

#include "app/loader/ApplicationLoaders.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/NullListener.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace velmoria::loader::test_application_loaders {
namespace {

using namespace test;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Patch = ApplicationInternalTextureManager::InternalNinePatch;

// Runs the loaders inside one headless application that the whole suite shares, started on a
// temporary bundle holding only two small text files. Tests that load texts start a loader and let
// finish() step the application until the loader reports done; the others check constant tables,
// colour textures and polling order directly. The loader singletons outlive a single test, so
// tests that use them dispose them before they end, and the next getInstance() starts afresh.
class ApplicationLoadersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-loaders-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        // Both languages define the same keys with different values, so a text left over from the
        // wrong language shows up in a comparison. The files are in place before the application
        // is launched.
        writeFile(root / "bundle/text/application/application_cs.properties", "system_yes=Ano\ncount={0} her\n");
        writeFile(root / "bundle/text/application/application_de.properties", "system_yes=Ja\ncount={0} Spiele\n");
        ::setenv("VELMORIA_BUNDLE", (root / "bundle").c_str(), 1);
        harness = new ruv::backend::HeadlessHarness(make<ruv::test::NullListener>());
        harness->launch();
    }
    static void TearDownTestSuite() {
        harness->terminate();
        delete harness;
        fs::remove_all(root);
    }
    // Polls the loader and steps the application between polls, so work that depends on running
    // frames can advance. After 20 seconds it returns without a failure of its own; the caller's
    // next expectations then show that loading did not complete.
    static void finish(IApplicationLoader& loader) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!loader.update() && std::chrono::steady_clock::now() < until) {
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static fs::path root;
    static ruv::backend::HeadlessHarness* harness;
};
fs::path ApplicationLoadersTest::root;
ruv::backend::HeadlessHarness* ApplicationLoadersTest::harness = nullptr;

TEST_F(ApplicationLoadersTest, TextsFollowTheLanguageAndTheOldInstanceIsEmpty) {
    ApplicationTextManager& cs = ApplicationTextManager::getInstance();
    cs.load(ruv::data::Locale(u"cs"));
    // load() only starts the work. Until update() has returned true, asking for a text is an
    // error, not an empty result.
    EXPECT_THROW(cs.getText(u"system_yes"), ruv::StateError);
    finish(cs);
    EXPECT_EQ(cs.getText(u"system_yes"), u"Ano");
    // The argument replaces {0} in the pattern: "{0} her" with 3 gives "3 her".
    EXPECT_EQ(cs.getFormattedText(u"count", 3), u"3 her");
    // Holds the old instance across dispose(), so it can still be called below and its address
    // cannot be reused by the new one, which would spoil the comparison of pointers.
    Ref<ApplicationTextManager> old(&cs);
    cs.dispose();
    ApplicationTextManager& de = ApplicationTextManager::getInstance();
    EXPECT_NE(&de, old.get());
    de.load(ruv::data::Locale(u"de"));
    finish(de);
    EXPECT_EQ(de.getText(u"system_yes"), u"Ja");
    // Written out instead of EXPECT_THROW because the message is compared as well as the type.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        old->getText(u"system_yes");
        ADD_FAILURE() << "old instance answered";
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(e.getMessage(), u"Loading not complete or didnt start!");
    }
    de.dispose();
}

TEST_F(ApplicationLoadersTest, PackSoundPathsAndRegionNames) {
    struct Case {
        const char16_t* name;
        const char16_t* path;
    } cases[] = {
        {ApplicationExternalSoundManager::MAINMENU_OPEN, u"_global/application/mainmenu.mainmenu_open.mp3"},
        {ApplicationExternalSoundManager::MAINMENU_CLOSE, u"_global/application/mainmenu.mainmenu_close.mp3"},
        {ApplicationExternalSoundManager::RANKUP, u"_global/application/badge.rankup_sound.mp3"},
    };
    // The expected paths show the rule: the pack folder, then the sound's own name, then ".mp3".
    for (const auto& c : cases) EXPECT_EQ(ApplicationExternalSoundManager::createAssetPath(c.name), c.path);
    EXPECT_EQ(String(ApplicationAtlasManager::MAINMENU_ICON_HALLOFFAME_PRESSED), u"mainmenu/icon_halloffame_pressed");
    EXPECT_EQ(String(ApplicationAtlasManager::USERMENU_MENUITEM_AVATAR_7), u"avatar/7");
    EXPECT_EQ(String(ApplicationAtlasManager::PROGRESS_BAR_BACKGROUND_9PATCH), u"ui/progressbar_background");
    EXPECT_EQ(String(ApplicationAtlasManager::DIALOG_BUBBLE_ARROW_BEND_LEFT_TOP), u"dialog/bubble_arrow_bend_left_top");
    EXPECT_EQ(ApplicationAtlasManager::REGIONS.size(), 106u);
}

TEST_F(ApplicationLoadersTest, NinePatchTable) {
    struct Case {
        const Patch* patch;
        int ordinal, l, r, t, b;
        const char16_t* file;
    } cases[] = {
        {&Patch::BUTTON_BLUE_PRESSED_PATCH, 0, 13, 21, 9, 28, u"gfx/button/velmoriabutton_blank_blue_pressed.9.png"},
        {&Patch::BUTTON_GREEN_SOLARIZED_PATCH, 5, 18, 19, 6, 32,
         u"gfx/button/velmoriabutton_blank_green_solarized.9.png"},
        {&Patch::BUTTON_RED_PRESSED_PATCH, 6, 13, 21, 9, 28, u"gfx/button/velmoriabutton_blank_red_pressed.9.png"},
        {&Patch::BUTTON_DISABLED_PATCH, 9, 13, 21, 9, 28, u"gfx/button/velmoriabutton_disabled.9.png"},
        {&Patch::WARNING_DIALOG_BG_PATCH, 10, 25, 25, 25, 25, u"gfx/warning_rectangle_bg.9.png"},
    };
    // The rows sample both ends of the table, ordinals 0 and 10, and some between. With the size
    // check of 11 after the loop, an entry added or removed is noticed even if no row names it.
    for (const auto& c : cases) {
        EXPECT_EQ(c.patch->ordinal(), c.ordinal);
        EXPECT_EQ(String(c.patch->ninePatchPath), c.file);
        EXPECT_EQ(c.patch->leftPad, c.l);
        EXPECT_EQ(c.patch->rightPad, c.r);
        EXPECT_EQ(c.patch->topPad, c.t);
        EXPECT_EQ(c.patch->botPad, c.b);
    }
    EXPECT_EQ(Patch::values().size(), 11u);
}

TEST_F(ApplicationLoadersTest, MissingInternalTexturesAreSkippedAndSingletonsRenew) {
    ApplicationInternalTextureManager& textures = ApplicationInternalTextureManager::getInstance();
    EXPECT_EQ(&textures, &ApplicationInternalTextureManager::getInstance());
    textures.load();  // none of the files exists in this bundle
    // A missing file is left out of the queue rather than queued to fail, so there is nothing to
    // wait for and the first update() already reports done.
    EXPECT_EQ(textures.getQueuedAssets(), 0);
    EXPECT_TRUE(textures.update());
    EXPECT_FALSE(textures.isLoaded(ApplicationInternalTextureManager::BUTTON_BIN, ruv::Class::of<ruv::graphics::Texture>()));
    Ref<ApplicationInternalTextureManager> old(&textures);
    textures.dispose();
    EXPECT_NE(&ApplicationInternalTextureManager::getInstance(), old.get());
    // The comparison above has just created a new singleton, so that one is disposed too and does
    // not carry over into another test.
    ApplicationInternalTextureManager::getInstance().dispose();
}

TEST_F(ApplicationLoadersTest, ColourTexturesAreSharedPerColour) {
    VelmoriaAtlasManager atlas;
    auto a = atlas.getColorTexture(VelmoriaAtlasManager::COLOR_OVERLAY);
    auto b = atlas.getColorTexture(ruv::graphics::Color(0.0f, 0.0f, 0.0f, 0.5f));
    auto c = atlas.getColorTexture(ruv::graphics::Color::RED);
    // Sharing goes by colour value, not by object: the overlay constant and a separately built
    // black at half opacity give one texture, while red gets its own.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    auto r1 = atlas.getColorTextureRegion(ruv::graphics::Color::RED);
    auto r2 = atlas.getColorTextureRegion(ruv::graphics::Color::RED);
    // Each call makes a new region, yet the regions rest on the shared texture, here the one
    // already fetched for red.
    EXPECT_NE(r1.get(), r2.get());
    EXPECT_EQ(r1->getTexture().get(), c.get());
    EXPECT_EQ(r1->getRegionWidth(), 1);
    // A region of an atlas that is not loaded: nothing.
    EXPECT_FALSE(atlas.getTextureRegionFromAtlas(u"a.atlas", u"door", 2, false));
    atlas.dispose();
}

// Spies record which loaders a frame polled.
struct Spy : IApplicationLoader {
    // The log is kept by reference, so that several spies write into one list in call order. It
    // must outlive them.
    Spy(std::vector<std::string>& log, std::string name, bool done) : log(log), name(std::move(name)), done(done) {}
    bool update() override {
        log.push_back(name);
        return done;
    }
    void dispose() override {}
    std::vector<std::string>& log;
    std::string name;
    bool done;
};

TEST_F(ApplicationLoadersTest, PollingStopsAtTheFirstLoaderNotDone) {
    std::vector<std::string> log;
    Spy a(log, "fonts", true), b(log, "sounds", true), c(log, "pack", false), d(log, "atlas", true);
    std::vector<IApplicationLoader*> loaders = {&a, &b, &c, &d};
    EXPECT_FALSE(ApplicationLoadingOrder::poll(loaders));
    EXPECT_FALSE(ApplicationLoadingOrder::poll(loaders));
    // Each poll starts again from the first loader and ends at the first one that returns false.
    // Two polls therefore give the same three names twice, and "atlas" is never reached.
    EXPECT_EQ(log, std::vector<std::string>({"fonts", "sounds", "pack", "fonts", "sounds", "pack"}));
    // With the blocking loader done, the same list runs through to its last entry and poll()
    // returns true.
    c.done = true;
    log.clear();
    EXPECT_TRUE(ApplicationLoadingOrder::poll(loaders));
    EXPECT_EQ(log.back(), "atlas");

    // The application's order: the pack manager comes after texts and avatars and
    // before the pack's sounds and atlas, so those are read only after unpacking.
    Spy language(log, "language", true), pack(log, "pack", true);
    auto order = ApplicationLoadingOrder::pollOrder(&language, &pack);
    // ASSERT rather than EXPECT, because the lines below index up to 8 and would read past the end
    // of a shorter list.
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(order[3], &language);
    EXPECT_EQ(order[4], &ApplicationTextManager::getInstance());
    EXPECT_EQ(order[6], &pack);
    EXPECT_EQ(order[7], &ApplicationExternalSoundManager::getInstance());
    EXPECT_EQ(order[8], &ApplicationAtlasManager::getInstance());
    ApplicationLoadingOrder::disposeAll();
}

}  // namespace
}  // namespace velmoria::loader::test_application_loaders
