// Graphics values: the device table and pixel density, screen bounds, safe insets,
// layout passes, buffer formats, display modes, orientations, and the small
// interface classes.
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"

#include "platform/app/Events.h"
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_graphics {

using namespace ruv;
using namespace ruv::backend;

namespace {

// Records create and resize but not render, so the expected call list does not depend on how many
// frames a test runs.
class SizeListener : public ApplicationListener {
public:
    std::vector<std::string> calls;
    void create() override { calls.push_back("create"); }
    void resize(int32_t w, int32_t h) override { calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// Launches without running a frame; a test that needs one steps the harness itself. The listener
// is declared before the harness because the harness is constructed with it.
struct Fixture {
    Ref<SizeListener> listener = make<SizeListener>();
    HeadlessHarness h;
    Fixture(IOSApplicationConfiguration config, platform::device::DeviceConfig device) : h(listener, config, options(device)) {
        h.launch();
    }
    // Static, because it is called in the initialiser list before the harness exists. Options
    // other than the device keep their defaults.
    static HeadlessOptions options(platform::device::DeviceConfig device) {
        HeadlessOptions o;
        o.device = device;
        return o;
    }
};

// Starts from the small test device and changes only what decides pixel density, so the size in
// points stays the same between cases.
platform::device::DeviceConfig device(const char* machine, platform::device::Idiom idiom, double scale) {
    platform::device::DeviceConfig d = smallHeadlessDevice();
    d.machine = machine;
    d.idiom = idiom;
    d.scale = scale;
    return d;
}

// Gives the abstract class fixed inputs, so that only the values it derives itself are under test:
// density from the pixels per inch, scale from the two widths, raw delta time from the delta time.
// No harness or context is needed.
class FixedPpi : public AbstractGraphics {
public:
    // The one input that varies; each density case sets it before asking.
    float ppi = 0;
    float getPpiX() override { return ppi; }
    bool isGL30Available() override { return false; }
    GL20* getGL20() override { return nullptr; }
    GL30* getGL30() override { return nullptr; }
    void setGL20(GL20*) override {}
    void setGL30(GL30*) override {}
    int32_t getWidth() override { return 100; }
    int32_t getHeight() override { return 100; }
    // Against a width of 100 this gives a back buffer scale of 250 / 100 = 2.5.
    int32_t getBackBufferWidth() override { return 250; }
    int32_t getBackBufferHeight() override { return 250; }
    int32_t getSafeInsetLeft() override { return 0; }
    int32_t getSafeInsetTop() override { return 0; }
    int32_t getSafeInsetBottom() override { return 0; }
    int32_t getSafeInsetRight() override { return 0; }
    int64_t getFrameId() override { return 0; }
    float getDeltaTime() override { return 0.5f; }
    int32_t getFramesPerSecond() override { return 0; }
    GraphicsType getType() override { return GraphicsType::Mock; }
    GLVersion* getGLVersion() override { return nullptr; }
    float getPpiY() override { return 0; }
    float getPpcX() override { return 0; }
    float getPpcY() override { return 0; }
    bool supportsDisplayModeChange() override { return false; }
    Ref<Monitor> getPrimaryMonitor() override { return nullptr; }
    Ref<Monitor> getMonitor() override { return nullptr; }
    std::vector<Ref<Monitor>> getMonitors() override { return {}; }
    std::vector<Ref<DisplayMode>> getDisplayModes() override { return {}; }
    std::vector<Ref<DisplayMode>> getDisplayModes(Monitor*) override { return {}; }
    Ref<DisplayMode> getDisplayMode() override { return nullptr; }
    Ref<DisplayMode> getDisplayMode(Monitor*) override { return nullptr; }
    bool setFullscreenMode(DisplayMode*) override { return false; }
    bool setWindowedMode(int32_t, int32_t) override { return false; }
    void setTitle(const String&) override {}
    void setUndecorated(bool) override {}
    void setResizable(bool) override {}
    void setVSync(bool) override {}
    void setForegroundFPS(int32_t) override {}
    BufferFormat* getBufferFormat() override { return nullptr; }
    bool supportsExtension(const String&) override { return false; }
    void setContinuousRendering(bool) override {}
    bool isContinuousRendering() override { return true; }
    void requestRendering() override {}
    bool isFullscreen() override { return true; }
    Ref<Cursor> newCursor(graphics::Pixmap*, int32_t, int32_t) override { return nullptr; }
    void setCursor(Cursor*) override {}
    void setSystemCursor(Cursor::SystemCursor) override {}
};

}  // namespace

TEST(AbstractGraphics, DensityAndScale) {
    FixedPpi g;
    // Density is pixels per inch over 160, so 326 gives 2.0375. Zero, a negative number, infinity
    // and NaN cannot be a density and fall back to 1, which keeps layouts that multiply by it
    // usable.
    struct Case {
        float ppi, density;
    } cases[] = {{160, 1}, {326, 326.0f / 160.0f}, {0, 1}, {-5, 1},
                 {std::numeric_limits<float>::infinity(), 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const Case& c : cases) {
        g.ppi = c.ppi;
        EXPECT_EQ(g.getDensity(), c.density) << c.ppi;
    }
    EXPECT_FLOAT_EQ(g.getBackBufferScale(), 2.5f);
    EXPECT_EQ(g.getRawDeltaTime(), 0.5f);
}

TEST(GraphicsValues, TextForms) {
    Graphics::BufferFormat f(8, 8, 8, 8, 16, 0, 4, false);
    EXPECT_EQ(f.toString(), u"r: 8, g: 8, b: 8, a: 8, depth: 16, stencil: 0, num samples: 4, coverage sampling: false");
    // The constructor takes the refresh rate before the bits per pixel, but the text prints them
    // the other way round. Two different numbers, 60 and 32, would show a swap.
    IOSGraphics::IOSDisplayMode m(1024, 768, 60, 32);
    EXPECT_EQ(m.toString(), u"1024x768, bpp: 32, hz: 60");
}

TEST(DeviceTable, BuiltInEntries) {
    IOSDevice::Map map = IOSDevice::populateWithKnownDevices();
    EXPECT_EQ(map.size, 102);
    // The entries include phones, tablets, an iPod and the simulator's architecture names, which
    // are looked up like any other machine ID.
    struct Case {
        const char16_t* machine;
        const char16_t* classifier;
        int32_t ppi;
    } cases[] = {{u"iPhone10,3", u"IPHONE_X_CDMA_GSM", 458}, {u"iPhone11,8", u"IPHONE_XR", 326},
                 {u"iPad2,6", u"IPAD_MINI", 164},          {u"iPad8,11", u"IPAD_PRO_12.9_4G_WIFI", 264},
                 {u"arm64", u"SIMULATOR_ARM64", 264},      {u"i386", u"SIMULATOR_32", 264},
                 {u"x86_64", u"SIMULATOR_64", 264},        {u"iPad1,1", u"IPAD", 132},
                 {u"iPad2,5", u"IPAD_MINI_WIFI", 164},     {u"iPhone1,1", u"IPHONE_2G", 163},
                 {u"iPhone10,5", u"IPHONE_8_PLUS", 401},   {u"iPod9,1", u"IPOD_TOUCH_7G", 326}};
    for (const Case& c : cases) {
        Ref<IOSDevice> d = map.get(String(c.machine));
        // Asserted and not just expected, because the next lines go through the pointer; the
        // machine ID is printed when the lookup finds nothing.
        ASSERT_TRUE(d) << String(c.machine);
        EXPECT_EQ(d->classifier, String(c.classifier));
        EXPECT_EQ(d->ppi, c.ppi);
    }
    IOSApplicationConfiguration config;
    // The machine ID is the key, so this entry replaces the built-in one although its classifier
    // is new: the size stays 102 and the density changes from 458 to 500.
    config.addIosDevice(u"IPHONE_X_NEW", u"iPhone10,3", 500);
    EXPECT_EQ(config.knownDevices.size, 102);
    EXPECT_EQ(config.knownDevices.get(u"iPhone10,3")->ppi, 500);
}

TEST(DeviceTable, DensityFromTheMachineOrAGuess) {
    using platform::device::Idiom;
    // The first three machines are in the table. The other three are guessed from the idiom and
    // the scale: a tablet as 132 times the scale, 132 * 2 = 264, and a phone as 164 times the
    // scale, 164 * 3 = 492. The scale is cut to a whole number first, so 2.6 counts as 2 and gives
    // 328.
    struct Case {
        const char* machine;
        Idiom idiom;
        double scale;
        float ppi;
    } cases[] = {
        {"iPhone10,3", Idiom::Phone, 3, 458}, {"iPad2,5", Idiom::Pad, 1, 164},  {"iPad1,1", Idiom::Pad, 1, 132},
        {"iPad99,1", Idiom::Pad, 2, 264},     {"iPhone99,1", Idiom::Phone, 3, 492},
        {"iPhone99,2", Idiom::Phone, 2.6, 328},
    };
    for (const Case& c : cases) {
        Fixture f({}, device(c.machine, c.idiom, c.scale));
        IOSGraphics& g = f.h.graphics();
        EXPECT_EQ(g.getPpiX(), c.ppi) << c.machine;
        EXPECT_EQ(g.getPpiY(), c.ppi);
        // There are 2.54 centimetres in an inch. The division is done in float, as in the expected
        // value, so an exact comparison holds.
        EXPECT_EQ(g.getPpcX(), c.ppi / 2.54f);
        EXPECT_EQ(g.getDensity(), c.ppi / 160.0f);
        // A machine the table lacks is said, with the guess.
        std::vector<std::string> said;
        // Only the invented machine IDs contain "99,", so this picks out the cases that should
        // log. For the others the expected list stays empty, and an unexpected error line fails
        // the case.
        if (std::string(c.machine).find("99,") != std::string::npos)
            said = {std::string("[error] IOSGraphics: Machine ID: ") + c.machine +
                        " not found, please report to the engine's maintainers the machine ID and the device's pixels per inch",
                    "[error] IOSApplication: Device PPI unknown. PPI value has been guessed to " +
                        std::to_string(static_cast<int>(c.ppi)) + " but may be wrong"};
        // The lines are taken out as they are read; otherwise the second unknown machine would
        // also see the first one's messages.
        EXPECT_EQ(velmoria::test::takeErrorLines(), said) << c.machine;
    }
    IOSApplicationConfiguration config;
    // The entry must be in the configuration before the launch. A guess for a phone at scale 3
    // would be 492, so reading 460 shows that the added entry was used.
    config.addIosDevice(u"IPHONE_NEW", u"iPhone13,2", 460);
    Fixture f(config, device("iPhone13,2", Idiom::Phone, 3));
    EXPECT_EQ(f.h.graphics().getPpiX(), 460.0f);
}

TEST(ScreenBounds, StatusBarAndScale) {
    // The status bar moves the origin down and shortens the height: 568 - 20 = 548 points, or 1096
    // pixels at scale 2. Points and pixels are each rounded from the exact size: 100.5 points
    // become 101, but 100.5 * 3 = 301.5 becomes 302 pixels, where scaling the rounded 101 would
    // give 303.
    struct Case {
        double w, h, statusBar, scale;
        IOSScreenBounds expected;
    } cases[] = {
        {320, 568, 20, 2, {0, 20, 320, 548, 640, 1096}},
        {1024, 768, 0, 2, {0, 0, 1024, 768, 2048, 1536}},
        {100.5, 50.25, 0, 3, {0, 0, 101, 50, 302, 151}},
    };
    for (const Case& c : cases) {
        platform::device::DeviceConfig d = smallHeadlessDevice();
        d.widthPoints = c.w;
        d.heightPoints = c.h;
        d.statusBarHeight = c.statusBar;
        d.scale = c.scale;
        d.machine = "iPad2,1";
        Fixture f({}, d);
        IOSScreenBounds b = f.h.app().getScreenBounds();
        EXPECT_EQ((std::vector<int32_t>{b.x, b.y, b.width, b.height, b.backBufferWidth, b.backBufferHeight}),
                  (std::vector<int32_t>{c.expected.x, c.expected.y, c.expected.width, c.expected.height,
                                        c.expected.backBufferWidth, c.expected.backBufferHeight}));
    }
}

TEST(SafeInsets, PointsOrPixelsAndOnlyFromIOS11) {
    // The inset is cut to whole points before it is scaled: 44.9 becomes 44, and 44 * 3 = 132 in
    // pixel mode, where scaling first would give 134. Logical mode reports the 44 points. On
    // version 10.3 the result is 0, although the device configuration still holds an inset.
    struct Case {
        HdpiMode mode;
        const char* version;
        int32_t top;
    } cases[] = {{HdpiMode::Pixels, "16.0", 132}, {HdpiMode::Logical, "16.0", 44}, {HdpiMode::Pixels, "10.3", 0}};
    for (const Case& c : cases) {
        platform::device::DeviceConfig d = device("iPhone10,3", platform::device::Idiom::Phone, 3);
        d.safeArea.top = 44.9;
        d.systemVersion = c.version;
        IOSApplicationConfiguration config;
        config.hdpiMode = c.mode;
        Fixture f(config, d);
        f.h.step();
        EXPECT_EQ(f.h.graphics().getSafeInsetTop(), c.top) << c.version;
        EXPECT_EQ(f.h.graphics().getSafeInsetLeft(), 0);
    }
}

TEST(Layout, ResizeOnlyWhenThePointSizeChanges) {
    // This device is 64 by 48 points at scale 2, and the launch itself causes the first resize
    // entry.
    Fixture f({}, smallHeadlessDevice());
    f.h.step();
    platform::app::events::resized(128, 96);  // the same size in points: no resize
    f.h.step();
    // The event carries pixels, so 200 by 100 becomes 100 by 50 points. The listener is told the
    // points, while the back buffer width below stays at 200 pixels.
    platform::app::events::resized(200, 100);
    f.h.step();
    EXPECT_EQ(f.listener->calls, (std::vector<std::string>{"create", "resize 64x48", "resize 100x50"}));
    EXPECT_EQ(f.h.graphics().getBackBufferWidth(), 200);
}

TEST(Layout, BufferFormatAndDisplayMode) {
    IOSApplicationConfiguration config;
    config.colorFormat = platform::gl::ColorFormat::RGB565;
    config.depthFormat = platform::gl::DepthFormat::Bits24;
    config.stencilFormat = platform::gl::StencilFormat::Bits8;
    Fixture f(config, smallHeadlessDevice());
    // RGB565 has no alpha channel, so alpha reads 0, and the display mode's depth is the sum 5 + 6
    // + 5 = 16.
    EXPECT_EQ(f.h.graphics().getBufferFormat()->toString(),
              u"r: 5, g: 6, b: 5, a: 0, depth: 24, stencil: 8, num samples: 0, coverage sampling: false");
    EXPECT_EQ(f.h.graphics().getDisplayMode()->bitsPerPixel, 16);
    EXPECT_EQ(f.h.graphics().getDisplayMode()->refreshRate, 60);
    EXPECT_EQ(f.h.graphics().getMonitors().size(), 1u);
    EXPECT_EQ(f.h.graphics().getPrimaryMonitor()->name, u"Primary Monitor");
    EXPECT_TRUE(f.h.graphics().isFullscreen());
    EXPECT_FALSE(f.h.graphics().setWindowedMode(10, 10));
    EXPECT_EQ(f.h.graphics().getType(), Graphics::GraphicsType::iOSGL);
}

TEST(Orientation, MasksFromTheConfiguration) {
    using platform::device::Idiom;
    // The masks use UIKit's orientation bits: 1 is portrait, 2 is portrait upside down, 3 and 4
    // are the two landscapes. Portrait adds the upside down bit on a tablet but not on a phone.
    // With neither flag set the mask is 0.
    struct Case {
        bool landscape, portrait;
        Idiom idiom;
        uint32_t mask;
    } cases[] = {
        {true, false, Idiom::Pad, (1u << 3) | (1u << 4)},
        {false, true, Idiom::Phone, 1u << 1},
        {false, true, Idiom::Pad, (1u << 1) | (1u << 2)},
        {true, true, Idiom::Phone, (1u << 1) | (1u << 3) | (1u << 4)},
        {false, false, Idiom::Pad, 0},
    };
    for (const Case& c : cases) {
        IOSApplicationConfiguration config;
        config.orientationLandscape = c.landscape;
        config.orientationPortrait = c.portrait;
        Fixture f(config, device("iPad2,1", c.idiom, 1));
        EXPECT_EQ(f.h.app().getUIViewController()->supportedInterfaceOrientations(), c.mask);
        EXPECT_TRUE(f.h.app().getUIViewController()->prefersStatusBarHidden());
        EXPECT_TRUE(f.h.app().getUIViewController()->prefersHomeIndicatorAutoHidden());
    }
}

TEST(GLVersionParsing, VersionStrings) {
    using AT = Application::ApplicationType;
    struct Case {
        AT type;
        const char16_t* text;
        GLVersion::Type kind;
        int32_t major, minor, release;
    } cases[] = {
        {AT::iOS, u"OpenGL ES 3.2 Mesa 22.3.6", GLVersion::Type::GLES, 3, 2, 0},
        {AT::iOS, u"OpenGL ES 2.0", GLVersion::Type::GLES, 2, 0, 0},
        {AT::iOS, u"OpenGL ES 3.2 V415.0", GLVersion::Type::GLES, 3, 2, 0},
        {AT::iOS, u"OpenGL ES 3.0 Apple A12 GPU", GLVersion::Type::GLES, 3, 0, 0},
        {AT::Android, u"OpenGL ES 10.2", GLVersion::Type::GLES, 1, 0, 0},      // one digit a component
        {AT::iOS, u"OpenGL ES 3.12.4.7", GLVersion::Type::GLES, 3, 1, 0},
        {AT::iOS, u"OpenGL ES-CM 1.1 OpenGL ES 2.0", GLVersion::Type::GLES, 2, 0, 0},  // first match anywhere
        {AT::iOS, u"OpenGL ES-CM 1.1", GLVersion::Type::GLES, 2, 0, 0},         // no match
        {AT::iOS, u"", GLVersion::Type::GLES, 2, 0, 0},
        {AT::Desktop, u"4.6.0 NVIDIA 535", GLVersion::Type::OpenGL, 4, 6, 0},
        {AT::Applet, u"OpenGL ES 3.0", GLVersion::Type::OpenGL, 3, 0, 0},
        {AT::WebGL, u"WebGL 1.0 (OpenGL ES 2.0 Chromium)", GLVersion::Type::WebGL, 1, 0, 0},
        {AT::HeadlessDesktop, u"4.6.0", GLVersion::Type::NONE, -1, -1, -1},
    };
    for (const Case& c : cases) {
        GLVersion v(c.type, c.text, u"vendor", u"renderer");
        // Names the version string in a failure message, since the checks below would otherwise
        // not say which row they belong to.
        SCOPED_TRACE(String(c.text).toUtf8());
        EXPECT_EQ(v.getType(), c.kind);
        EXPECT_EQ(v.getMajorVersion(), c.major);
        EXPECT_EQ(v.getMinorVersion(), c.minor);
        EXPECT_EQ(v.getReleaseVersion(), c.release);
        // The NONE type drops the vendor text it was given and reports -1 for the three numbers.
        const char16_t* vendor = c.kind == GLVersion::Type::NONE ? u"" : u"vendor";
        EXPECT_EQ(v.getVendorString(), vendor);
    }
    GLVersion es3(AT::iOS, u"OpenGL ES 3.0", u"V", u"R");
    EXPECT_EQ(es3.getDebugVersionString(), u"Type: GLES\nVersion: 3:0:0\nVendor: V\nRenderer: R");
    // The major number decides first: 4.0 passes for 3.0 with an equal minor, while 2.9 fails in
    // spite of its larger minor.
    for (auto [text, expected] : {std::pair{u"OpenGL ES 3.0", true}, {u"OpenGL ES 4.0", true}, {u"OpenGL ES 2.9", false}})
        EXPECT_EQ(GLVersion(AT::iOS, text, u"", u"").isVersionEqualToOrHigher(3, 0), expected);
}

TEST(GraphicsEnumerations, ValuesNamesAndLookup) {
    auto cursors = Cursor::systemCursorNames.values();
    ASSERT_EQ(cursors.size(), 11u);
    // Checks a value by its place in the list, so reordering the enumeration or inserting an entry
    // ahead of it fails here.
    EXPECT_EQ(cursors[6], Cursor::SystemCursor::NWSEResize);
    EXPECT_EQ(Cursor::systemCursorNames.name(Cursor::SystemCursor::AllResize), u"AllResize");
    EXPECT_EQ(Cursor::systemCursorNames.valueOf(u"NotAllowed"), Cursor::SystemCursor::NotAllowed);
    EXPECT_EQ(hdpiModeNames.valueOf(u"Pixels"), HdpiMode::Pixels);
    EXPECT_EQ(GLVersion::typeNames.name(GLVersion::Type::NONE), u"NONE");
    // Lookup is case-sensitive, so "pixels" does not find Pixels. A null name is refused with the
    // same error, and the message spells it as "null".
    struct Bad {
        const char16_t* name;
        const char16_t* message;
    } bad[] = {{u"pixels", u"No enum constant ruv.backend.HdpiMode.pixels"},  // exact names only
               {nullptr, u"No enum constant ruv.backend.HdpiMode.null"}};
    for (const Bad& b : bad) {
        try {
            hdpiModeNames.valueOf(String(b.name));
            // ADD_FAILURE records the problem and lets the loop go on to the next name, where FAIL
            // would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), b.message);
        }
    }
}

TEST(Clipboard, RoundTrip) {
    Fixture f({}, smallHeadlessDevice());
    Ref<Clipboard> c = f.h.app().getClipboard();
    // The accented letters lie outside ASCII, so a conversion that loses or splits characters on
    // the way would change the text read back.
    c->setContents(u"příliš žluťoučký");
    EXPECT_TRUE(c->hasContents());
    // Asks the application for the clipboard again, so the text must be there for a later caller
    // too.
    EXPECT_EQ(f.h.app().getClipboard()->getContents(), u"příliš žluťoučký");
}

}  // namespace test_graphics
