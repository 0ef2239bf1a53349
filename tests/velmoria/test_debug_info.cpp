// The debug overlay on the headless harness: no overlay in the release build; the
// application rows, one row per screen key with its last value, screen rows cleared at
// a screen change; the strips read back as half-transparent black over the screen.
// A screenshot equals the frame read back.

#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/velmoria/DebugInfo.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <cstdlib>
#include <memory>

namespace velmoria::app::test_debug_info {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;

// Starts the application on the headless harness with preferences in a temporary folder and a
// plain green first screen. The services and the font source are static state, so start() sets
// them before the application exists and TearDown() clears them for the next test.
class OverlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestScreens(); }
    // Each test calls this itself, since the build type decides whether there is an overlay. With
    // testFont false no font source is set, and the rows wait for the application's own fonts.
    void start(const char16_t* buildType, bool testFont = true) {
        shell::VelmoriaSettings::services() = {};
        std::string prefs = folder.path();
        // Captures the path by value, because the function stays in the services after start() has
        // returned.
        shell::VelmoriaSettings::services().preferences = [prefs](const String& name) {
            return Ref<ruv::backend::Preferences>(
                ruv::backend::IOSPreferences::open(prefs + "/" + name.toUtf8() + ".plist"));
        };
        // Without the variable the font is looked up from the working directory, which must then
        // be the source root.
        const char* source = std::getenv("VELMORIA_SOURCE_DIR");
        std::string font = std::string(source ? source : ".") + "/tests/data/g2d/fonts/tiny.fnt";
        if (testFont)
            DebugInfo::setFontSource([font] {
                return ruv::make<ruv::g2d::BitmapFont>(
                    ruv::make<ruv::backend::FileHandle>(String::fromUtf8(font), ruv::backend::Files::FileType::Absolute));
            });
        app = ruv::make<Velmoria>(String(buildType), ruv::data::Locale(u"cs", u"CZ"), Velmoria::SQLConnectionType{},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String());
        // Set between construction and launch, so the launch already finds the test screen. Its
        // pure green is what the strip test measures against.
        app->services().loaderScreen = &ruv::Class::of<OfficeScreen>();  // green
        harness = std::make_unique<HeadlessHarness>(app);
        harness->launch();
        harness->step();
    }
    // The harness goes first, while the services and the font source it ran with are still in
    // place.
    void TearDown() override {
        harness.reset();
        DebugInfo::setFontSource(nullptr);
        shell::VelmoriaSettings::services() = {};
    }
    // Members are destroyed in reverse order, so the folder with the preference files outlives the
    // application and the harness.
    test::TempFolder folder;
    Ref<Velmoria> app;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(OverlayTest, ReleaseBuildHasNone) {
    start(u"release");
    EXPECT_EQ(app->getDebugInfo(), nullptr);
}

// Events are published asynchronously, so each change is awaited with stepUntil rather than
// expected on the next frame. Level and Score make two rows; a second Level event changes its row
// to "Level: 2" and the count stays 2; the screen change brings it to 0.
TEST_F(OverlayTest, RowsAndScreenChanges) {
    start(u"devel");
    DebugInfo* info = app->getDebugInfo();
    ASSERT_NE(info, nullptr);
    harness->step();
    auto* a = info->getApplicationDebugInfo();
    EXPECT_EQ(a->getInfoText(String(u"User")), String(u"User: ---"));
    EXPECT_EQ(a->getInfoText(String(u"Locale")), String(u"Locale: cs_CZ"));
    EXPECT_EQ(a->rowCount(), 7);
    // More frames give a row that is added again by mistake the chance to show up in the count.
    harness->step(3);
    EXPECT_EQ(a->rowCount(), 7);  // rewritten, not added again

    auto& bus = shell::bus::ApplicationBus::getInstance();
    bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Level"), String(u"1")));
    bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Score"), String(u"10")));
    ASSERT_TRUE(stepUntil(*harness, [&] { return info->getScreenDebugInfo()->rowCount() == 2; }));
    bus.publishAsync(ruv::make<ScreenInfoEvent>(String(u"Level"), String(u"2")));
    ASSERT_TRUE(stepUntil(*harness, [&] {
        return info->getScreenDebugInfo()->getInfoText(String(u"Level")) == String(u"Level: 2");
    }));
    EXPECT_EQ(info->getScreenDebugInfo()->rowCount(), 2);
    bus.publishAsync(ruv::make<VelmoriaApplication::ScreenChangedEvent>(&ruv::Class::of<SavedScreen>()));
    ASSERT_TRUE(stepUntil(*harness, [&] { return info->getScreenDebugInfo()->rowCount() == 0; }));
    EXPECT_EQ(info->getScreenNameInfo()->getInfoText(String(u"Screen Name")), String(u"Screen Name: SavedScreen"));
}

// Without a test font the rows are the product's labels, made once the application's
// fonts have loaded; what came before waits in the queue.
TEST_F(OverlayTest, ProductLabelsOnceTheApplicationFontsAreLoaded) {
    const char* previous = std::getenv("VELMORIA_BUNDLE");
    // Copied at once, since the setenv below may invalidate the pointer from getenv. Afterwards
    // previous only tells whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    ::setenv("VELMORIA_BUNDLE", (std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle").c_str(), 1);
    start(u"devel", false);
    DebugInfo* info = app->getDebugInfo();
    ASSERT_NE(info, nullptr);
    // Published before the fonts are known to be loaded; the row expected further down shows that
    // the event was kept.
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<ScreenInfoEvent>(String(u"Level"), String(u"1")));
    harness->step(5);
    auto& fonts = loader::ApplicationFontManager::getInstance();
    // The font manager is a single shared instance and may have been loaded earlier in the same
    // process. The check for zero rows holds only when it was not, so it stands inside the
    // condition.
    if (!fonts.isLoaded()) {
        EXPECT_EQ(info->getApplicationDebugInfo()->rowCount(), 0) << "no rows before the fonts";
        fonts.load();
    }
    // The condition also calls fonts.update() each time it is tried, so the loading can move on
    // between frames. It ends when the queued Level row and all seven application rows are there.
    ASSERT_TRUE(stepUntil(*harness, [&] {
        fonts.update();
        return info->getScreenDebugInfo()->rowCount() == 1 && info->getApplicationDebugInfo()->rowCount() == 7;
    }));
    EXPECT_EQ(info->getScreenDebugInfo()->getInfoText(String(u"Level")), String(u"Level: 1"));
    auto& children = info->getApplicationDebugInfo()->getChildren();
    ASSERT_GT(children.size, 0);
    // The cast gives null for any other kind of actor, so it proves that the product's label class
    // was used.
    auto* label = dynamic_cast<ui::VelmoriaLabel*>(children.get(0).get());
    ASSERT_NE(label, nullptr);
    // Compares addresses: the style must refer to that very font type, not to an equal one.
    EXPECT_EQ(&label->getVelmoriaLabelStyle().getFontType(), &loader::ApplicationFontManager::FontType::REGULAR_12);
    // An absent variable is removed again rather than set to an empty text, which would leave it
    // defined for later tests.
    if (previous)
        ::setenv("VELMORIA_BUNDLE", saved.c_str(), 1);
    else
        ::unsetenv("VELMORIA_BUNDLE");
}

// Reads pixels back instead of asking the actors, so it covers the blending as well. Black at half
// opacity over green 255 leaves about 127.5, hence the accepted range of 126 to 129 with red and
// blue at 0.
TEST_F(OverlayTest, StripsAreHalfTransparentBlackOverTheScreen) {
    start(u"devel");
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<ScreenInfoEvent>(String(u"Level"), String(u"1")));
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->getDebugInfo()->getScreenDebugInfo()->rowCount() == 1; }));
    harness->step(2);
    int32_t w = frameWidth(), h = frameHeight();
    // The right-hand column: half green within the bottom and the top strip, green between.
    auto column = harness->readPixels(w - 1, 0, 1, h);
    // Four bytes a pixel, so row y starts at y * 4 in this one-pixel-wide column; the fourth byte
    // is left out.
    auto at = [&](int32_t y) { return std::array<int, 3>{column[y * 4], column[y * 4 + 1], column[y * 4 + 2]}; };
    auto halfGreen = [](std::array<int, 3> p) { return p[0] == 0 && p[2] == 0 && p[1] >= 126 && p[1] <= 129; };
    // One matching row is enough, so the exact height of a strip does not matter, only that it
    // reaches into the given quarter.
    auto bandHas = [&](int32_t from, int32_t to) {
        for (int32_t y = from; y < to; y++)
            if (halfGreen(at(y))) return true;
        return false;
    };
    EXPECT_TRUE(bandHas(0, h / 4));
    EXPECT_TRUE(bandHas(h - h / 4, h));
    // Halfway up no strip may lie over the screen, so the green is unmixed.
    EXPECT_EQ(at(h / 2), (std::array<int, 3>{0, 255, 0}));

    // A screenshot is the frame as drawn.
    struct Shot : Velmoria::ScreenshotListener {
        // The reference keeps the picture alive after the callback, for the comparison below.
        Ref<ruv::graphics::Pixmap> pixmap;
        void screenshotTaken(const Ref<ruv::graphics::Pixmap>& p) override { pixmap = p; }
    };
    auto shot = ruv::make<Shot>();
    app->takeScreenShot(shot);
    // The picture is expected within one frame of the request.
    harness->step();
    ASSERT_TRUE(shot->pixmap);
    auto frame = harness->readPixels(0, 0, w, h);
    const uint8_t* bytes = static_cast<const uint8_t*>(shot->pixmap->getPixels()->address());
    // The comparison runs over the frame's w * h * 4 bytes, so the picture must have the same
    // size, row order and channel order as the read-back.
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), bytes));
}

}  // namespace
}  // namespace velmoria::app::test_debug_info
