// The component dialog and its behaviour components on a running application: the
// visible count, show and hide timing, touches, requested and temporary bounds,
// enlargement, fitting into the viewport, the shared background texture and the
// frame drawn for real from the generated sample bundle.
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/data/ScreenUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/scene2d/utils/Scaling.h"
#include "tests/ui_dialog/dialog_test_support.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_component_dialog {

using ruv::make;
using ruv::Ref;
using velmoria::shell::VelmoriaSettings;
namespace shell = velmoria::shell;
namespace app = velmoria::app;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using velmoria::test::stepUntil;
using namespace velmoria::ui;
using Dialog = VelmoriaComponentDialog;
using Type = Dialog::VelmoriaDialogType;

namespace {

// Writes every hook it receives into a shared log, tagged with its own name.
class Recorder : public VelmoriaDialogComponentAdapter {
public:
    Recorder(std::string tag, std::vector<std::string>* log) : tag(std::move(tag)), log(log) {}
    void prepareBackground(ruv::scene2d::Group&) override { note("prepareBackground"); }
    void prepareContent(ruv::ui::Cell&) override { note("prepareContent"); }
    void show() override { note("show"); }
    void hide() override { note("hide"); }
    void dialogTouched(float x, float y) override {
        note("touched");
        touchX = x;
        touchY = y;
    }
    void note(const char* what) { log->push_back(tag + ":" + what); }
    std::string tag;
    std::vector<std::string>* log;
    float touchX = -1, touchY = -1;
};

int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace

// Each dialog counts itself once; a hide that comes before the show's frame wins; a
// hide during the fade-in ends the count; hiding what was never counted leaves 0.
TEST_F(DialogTest, VisibleCountFollowsRealTransitionsOnly) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> script;
        int32_t countAfter;
        bool onStageAfter;
    };
    const Case cases[] = {
        {"show twice then hide",
         [](Dialog& d) {
             d.show(300, 200);
             harness().step();
             d.show(300, 200);
             harness().step();
             EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 1);
             d.hide();
         },
         0, false},
        {"hide before the show's frame",
         [](Dialog& d) {
             d.show(300, 200);
             d.hide();
         },
         0, false},
        {"hide during the fade-in",
         [](Dialog& d) {
             d.show(300, 200);
             harness().step(3);
             EXPECT_LT(d.getColor().a, 1.0f);
             EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 1);
             d.hide();
         },
         0, false},
        {"hide without show", [](Dialog& d) { d.hide(false); }, 0, false},
        {"shown and left open", [](Dialog& d) { d.show(300, 200, false); }, 1, true},
        {"shown without animation, hidden twice",
         [](Dialog& d) {
             d.show(300, 200, false);
             harness().step();
             d.hide(false);
             d.hide(false);
         },
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogVisibleEvent::clearVisibleDialogCount();
        auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
        c.script(*dialog);
        harness().step(30);  // past every fade
        EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), c.countAfter);
        EXPECT_EQ(onStage(dialog), c.onStageAfter);
        EXPECT_EQ(dialog->isCounted(), c.onStageAfter);
        dialog->hide(false);
    }
    EXPECT_FALSE(DialogVisibleEvent::isDialogVisible());
}

// A show after a hide that is still fading out keeps the dialog.
TEST_F(DialogTest, ShowDuringTheHideFadeKeepsTheDialog) {
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
    dialog->show(300, 200, false);
    harness().step();
    dialog->hide();
    harness().step(3);
    dialog->show(300, 200, false);
    harness().step(30);
    EXPECT_TRUE(onStage(dialog));
    EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 1);
    dialog->hide(false);
    EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 0);
}

// Hooks in list order; init once; hide's hooks only after the 0.2 s fade; null
// components left out; the background layer directly behind the dialog.
TEST_F(DialogTest, HooksRunInListOrderAndHideWaitsForTheFade) {
    std::vector<std::string> log;
    auto a = make<Recorder>("a", &log), b = make<Recorder>("b", &log);
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{a, nullptr, b});
    ASSERT_EQ(dialog->getDialogComponents().size, 2);
    dialog->show(300, 200);
    EXPECT_TRUE(log.empty());  // put on the stage at the next frame
    harness().step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:prepareBackground", "b:prepareBackground", "a:prepareContent",
                                             "b:prepareContent", "a:show", "b:show"}));
    auto& children = stage->getRoot()->getChildren();
    ASSERT_GE(children.size, 2);
    EXPECT_EQ(children.get(children.size - 1).get(), dialog.get());
    EXPECT_EQ(children.get(children.size - 2).get(), &dialog->getBackgroundLayer());
    dialog->show(300, 200);
    harness().step();
    EXPECT_EQ(count(log, "a:prepareContent"), 1);
    EXPECT_EQ(count(log, "a:show"), 2);

    log.clear();
    dialog->hide();
    harness().step(6);  // 0.1 s
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(onStage(dialog));
    harness().step(8);
    EXPECT_EQ(log, (std::vector<std::string>{"a:hide", "b:hide"}));
    EXPECT_FALSE(onStage(dialog));
    EXPECT_EQ(dialog->getBackgroundLayer().getStage(), nullptr);
}

// Touches anywhere on the stage reach every component with stage coordinates; the
// right mouse button reaches none and is not claimed.
TEST_F(DialogTest, StageTouchesReachComponentsExceptTheRightButton) {
    std::vector<std::string> log;
    auto a = make<Recorder>("a", &log), b = make<Recorder>("b", &log);
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{a, b});
    dialog->show(300, 200, false);
    harness().step();
    log.clear();
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t h = ruv::backend::Ruv::graphics->getBackBufferHeight();
    EXPECT_FALSE(stage->touchDown(w / 4, h / 4, 0, 1));
    stage->touchUp(w / 4, h / 4, 0, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(stage->touchDown(w / 4, h / 4, 0, 0));  // outside the dialog
    stage->touchUp(w / 4, h / 4, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:touched", "b:touched"}));
    ruv::math::Vector2 expected(static_cast<float>(w / 4), static_cast<float>(h / 4));
    stage->screenToStageCoordinates(expected);
    EXPECT_FLOAT_EQ(a->touchX, expected.x);
    EXPECT_FLOAT_EQ(a->touchY, expected.y);
    dialog->hide(false);
    log.clear();
    stage->touchDown(w / 4, h / 4, 0, 0);
    stage->touchUp(w / 4, h / 4, 0, 0);
    EXPECT_TRUE(log.empty());
}

// Requested bounds survive temporary changes; the frame reaches out by the default
// background's insets.
TEST_F(DialogTest, RequestedBoundsAndTheFrameOfTheDefaultBackground) {
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
    dialog->show(300, 200, false);
    harness().step();
    dialog->setPosition(100, 50);
    dialog->setTemporaryBounds(10, 20, 30, 40);
    EXPECT_EQ(dialog->getOriginalX(), 100);
    EXPECT_EQ(dialog->getOriginalY(), 50);
    EXPECT_EQ(dialog->getOriginalWidth(), 300);
    EXPECT_EQ(dialog->getOriginalHeight(), 200);
    EXPECT_EQ(dialog->getWidth(), 30);
    EXPECT_EQ(dialog->getOutterLeftX(), 10 - 23);
    EXPECT_EQ(dialog->getOutterRightX(), 10 + 30 + 26);
    EXPECT_EQ(dialog->getOutterBottomY(), 20 - 28);
    EXPECT_EQ(dialog->getOutterTopY(), 20 + 40 + 18);
    const auto& image = *dialog->getContentBackgroundImage();
    EXPECT_EQ(image.getX(), -23);
    EXPECT_EQ(image.getY(), -28);
    EXPECT_EQ(image.getWidth(), 30 + 23 + 26);
    EXPECT_EQ(image.getHeight(), 40 + 28 + 18);
    dialog->hide(false);
}

// Enlarged by 1.4 on a small screen around its centre; back to exactly the last
// ordinary size when the small-screen notice says otherwise (through the bus).
TEST_F(DialogTest, EnlargementOnSmallScreensAndBack) {
    auto adaptive = make<AdaptiveSizeDialogComponent>();
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{adaptive});
    dialog->show(300, 200, false);
    harness().step();
    dialog->setPosition(100, 100);
    EXPECT_FALSE(adaptive->isScaled());
    EXPECT_EQ(dialog->getWidth(), 300);

    underThreshold = true;
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(true));
    ASSERT_TRUE(stepUntil([&] { return adaptive->isScaled(); }));
    EXPECT_FLOAT_EQ(dialog->getWidth(), 300 * 1.4f);
    EXPECT_FLOAT_EQ(dialog->getHeight(), 200 * 1.4f);
    EXPECT_FLOAT_EQ(dialog->getX() + dialog->getWidth() / 2, 250);
    EXPECT_FLOAT_EQ(dialog->getY() + dialog->getHeight() / 2, 200);
    EXPECT_EQ(dialog->getOriginalWidth(), 300);
    EXPECT_EQ(dialog->getOriginalHeight(), 200);

    underThreshold = false;
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(false));
    ASSERT_TRUE(stepUntil([&] { return !adaptive->isScaled(); }));
    EXPECT_EQ(dialog->getWidth(), 300);
    EXPECT_EQ(dialog->getHeight(), 200);
    EXPECT_FLOAT_EQ(dialog->getX() + dialog->getWidth() / 2, 250);
    EXPECT_FLOAT_EQ(dialog->getY() + dialog->getHeight() / 2, 200);
    dialog->hide(false);
    // Unsubscribed once hidden: a later notice changes nothing.
    underThreshold = true;
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(true));
    harness().step(20);
    EXPECT_FALSE(adaptive->isScaled());
}

// Fitting: sticking out left or bottom moves in by the frame and 2.5 % of the viewport
// height; sticking out right or top narrows; a later ordinary size is fitted anew.
TEST_F(DialogTest, FittingIntoTheViewport) {
    const float l = VelmoriaSettings::getViewportLeftX(*stage), r = VelmoriaSettings::getViewportRightX(*stage);
    const float b = VelmoriaSettings::getViewportBottomY(*stage), t = VelmoriaSettings::getViewportTopY(*stage);
    const float m = (t - b) * 0.025f;
    struct Case {
        const char* name;
        float x, y, w, h;
        float ex, ey, ew, eh;
    };
    const Case cases[] = {
        {"inside: unchanged", l + 100, b + 100, 300, 200, l + 100, b + 100, 300, 200},
        {"left of the viewport: moved right", l - 50, b + 100, 300, 200, l + 23 + m, b + 100, 300, 200},
        {"below the viewport: moved up", l + 100, b - 10, 300, 200, l + 100, b + 28 + m, 300, 200},
        {"wider than the viewport: keeps x, narrowed", l + 100, b + 100, 2000, 200, l + 100, b + 100,
         r - (l + 100) - 26 - m, 200},
        {"taller than the viewport: keeps y, lowered top", l + 100, b + 100, 300, 2000, l + 100, b + 100, 300,
         t - (b + 100) - 18 - m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                                   std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{
                                       make<ViewportMaximumSizeComponent>()});
        dialog->show(c.w, c.h, false);
        harness().step();
        dialog->setPosition(c.x, c.y);
        harness().step();
        EXPECT_FLOAT_EQ(dialog->getX(), c.ex);
        EXPECT_FLOAT_EQ(dialog->getY(), c.ey);
        EXPECT_FLOAT_EQ(dialog->getWidth(), c.ew);
        EXPECT_FLOAT_EQ(dialog->getHeight(), c.eh);
        EXPECT_EQ(dialog->getOriginalWidth(), c.w);
        dialog->hide(false);
    }
    // An earlier fit's narrowing is given back when an ordinary size fits again.
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{
                                   make<ViewportMaximumSizeComponent>()});
    dialog->show(2000, 200, false);
    harness().step();
    dialog->setPosition(l + 100, b + 100);
    harness().step();
    EXPECT_LT(dialog->getWidth(), 2000);
    dialog->setSize(300, 200);
    harness().step();
    EXPECT_EQ(dialog->getWidth(), 300);
    dialog->hide(false);
}

// Centred on the viewport; the dimmer covers exactly the viewport; a touch-close
// listener decides whether the touch closes (with the fade).
TEST_F(DialogTest, CentringDimmerAndTouchClosing) {
    bool allow = false;
    class Gate : public TouchCloseDialogComponent::TouchListener {
    public:
        explicit Gate(bool* allow) : allow(allow) {}
        bool dialogTouched(float, float, VelmoriaComponentDialog&) override { return *allow; }
        bool* allow;
    };
    auto dimmer = make<DimmerDialogComponent>();
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{
                                   make<CenterPositionDialogComponent>(), dimmer,
                                   make<TouchCloseDialogComponent>(make<Gate>(&allow))});
    dialog->show(300, 200, false);
    harness().step();
    const float l = VelmoriaSettings::getViewportLeftX(*stage), b = VelmoriaSettings::getViewportBottomY(*stage);
    const float vw = VelmoriaSettings::getViewportWidth(*stage), vh = VelmoriaSettings::getViewportHeight(*stage);
    EXPECT_FLOAT_EQ(dialog->getX(), l + vw / 2 - 150);
    EXPECT_FLOAT_EQ(dialog->getY(), b + vh / 2 - 100);
    const auto& bg = *dimmer->getBackground();
    EXPECT_FLOAT_EQ(bg.getX(), l);
    EXPECT_FLOAT_EQ(bg.getY(), b);
    EXPECT_FLOAT_EQ(bg.getWidth(), vw);
    EXPECT_FLOAT_EQ(bg.getHeight(), vh);
    dialog->setSize(200, 100);
    harness().step();
    EXPECT_FLOAT_EQ(dialog->getX(), l + vw / 2 - 100);

    stage->touchDown(2, 2, 0, 0);
    stage->touchUp(2, 2, 0, 0);
    harness().step(30);
    EXPECT_TRUE(onStage(dialog));
    allow = true;
    stage->touchDown(2, 2, 0, 0);
    stage->touchUp(2, 2, 0, 0);
    harness().step(6);
    EXPECT_TRUE(onStage(dialog));  // fading
    harness().step(10);
    EXPECT_FALSE(onStage(dialog));
}

// The default background's texture is the internal texture manager's one: a hundred
// dialogs shown and hidden leave the number of textures as it was.
TEST_F(DialogTest, DefaultBackgroundTextureIsSharedAcrossDialogs) {
    {
        auto warm = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
        warm->show(100, 100, false);
        harness().step();
        warm->hide(false);
    }
    const int32_t before = ruv::graphics::Texture::getNumManagedTextures();
    for (int i = 0; i < 100; ++i) {
        auto d = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                              std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{make<DimmerDialogComponent>()});
        d->show(100, 100, i % 2 == 0);
        harness().step();
        d->hide(i % 3 == 0);
        harness().step(i % 3 == 0 ? 14 : 1);
        ASSERT_FALSE(onStage(d)) << i;
    }
    EXPECT_EQ(ruv::graphics::Texture::getNumManagedTextures(), before);
}

// Drawn for real: on a stage of one unit per pixel, the default background's bands
// lie exactly 23 left, 26 right, 18 top and 28 bottom outside the inner area, each pixel
// as the generated nine-patch holds it (over the black of the cleared frame).
TEST_F(DialogTest, DefaultFrameIsDrawnAroundTheInnerArea) {
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t h = ruv::backend::Ruv::graphics->getBackBufferHeight();
    ASSERT_GE(w, 100);
    ASSERT_GE(h, 80);
    auto pixelStage = make<ruv::scene2d::Stage>(
        make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, static_cast<float>(w),
                                                      static_cast<float>(h)));
    pixelStage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight(), true);
    velmoria::test::dialogApp().listener->stage = pixelStage;

    const std::string png = velmoria::assetgen::readFile(std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) /
                                                         "bundle/gfx/dialog_square_borderlines.9.png");
    auto source = make<ruv::graphics::Pixmap>(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 0,
        static_cast<int32_t>(png.size()));
    const int32_t sw = source->getWidth(), sh = source->getHeight();
    // A picture pixel as drawn over black.
    auto over = [&](int32_t x, int32_t y) {
        const uint32_t v = static_cast<uint32_t>(source->getPixel(x, y)), a = v & 255;
        uint32_t out = 0xFFu;
        for (int shift = 24; shift >= 8; shift -= 8) out |= ((v >> shift & 255) * a / 255) << shift;
        return out;
    };
    const uint32_t middle = static_cast<uint32_t>(source->getPixel(23 + 2, 18 + 2));
    ASSERT_NE(over(0, 18 + 2), middle);

    const int32_t x0 = 30, y0 = 32, iw = 40, ih = 24;
    auto dialog = make<Dialog>(pixelStage.get(), Type::DIALOG_SQUARE_BORDERS, std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
    dialog->show(static_cast<float>(iw), static_cast<float>(ih), false);
    harness().step();
    dialog->setPosition(static_cast<float>(x0), static_cast<float>(y0));
    Ref<ruv::graphics::Pixmap> shot;
    velmoria::test::dialogApp().listener->afterDraw = [&] {
        shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
    };
    harness().step();
    velmoria::test::dialogApp().listener->afterDraw = nullptr;
    ASSERT_TRUE(shot);
    // Rows counted from the bottom, as the stage's y axis.
    auto at = [&](int x, int y) { return static_cast<uint32_t>(shot->getPixel(x, y)); };
    const uint32_t clear = 0x000000FFu;
    const int midY = y0 + ih / 2, midX = x0 + iw / 2;
    struct Probe {
        const char* name;
        int x, y;
        uint32_t colour;
    };
    // Band pixels against the picture's: a middle row for the sides, a middle column for
    // the top and bottom (rows of the picture counted from its top).
    const int32_t row = 18 + 2, column = 23 + 2;
    const Probe probes[] = {
        {"outside left", x0 - 24, midY, clear},
        {"left band outer", x0 - 23, midY, over(0, row)},
        {"left band inner", x0 - 1, midY, over(22, row)},
        {"middle", midX, midY, middle},
        {"right band inner", x0 + iw, midY, over(sw - 26, row)},
        {"right band outer", x0 + iw + 25, midY, over(sw - 1, row)},
        {"outside right", x0 + iw + 26, midY, clear},
        {"outside bottom", midX, y0 - 29, clear},
        {"bottom band outer", midX, y0 - 28, over(column, sh - 1)},
        {"bottom band inner", midX, y0 - 1, over(column, sh - 28)},
        {"top band inner", midX, y0 + ih, over(column, 17)},
        {"top band outer", midX, y0 + ih + 17, over(column, 0)},
        {"outside top", midX, y0 + ih + 18, clear},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const uint32_t seen = at(p.x, p.y);
        for (int shift = 24; shift >= 8; shift -= 8)
            EXPECT_NEAR(static_cast<int>(seen >> shift & 255), static_cast<int>(p.colour >> shift & 255), 3)
                << std::hex << seen << " want " << p.colour;
    }
    dialog->hide(false);
    shot->dispose();
    source->dispose();
    velmoria::test::dialogApp().listener->stage = stage;
    pixelStage->dispose();
}

}  // namespace test_component_dialog
