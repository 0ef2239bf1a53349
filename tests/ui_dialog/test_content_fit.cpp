// Content that needs more room than its fitted dialog: drawn for real on a stage of one unit
// per pixel, two coloured blocks stacked in the content stay inside the dialog's inner area
// (the frame's rim lies outside it), shrunk together to fit; content that fits is drawn
// at its own size, and a dialog grown later draws it at its own size again.
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "engine/data/ScreenUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace test_content_fit {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using namespace velmoria::ui;
using Dialog = VelmoriaComponentDialog;
using Type = Dialog::VelmoriaDialogType;

namespace {

// One row of the content: a block of one colour at a fixed size.
class Block : public VelmoriaDialogComponentAdapter {
public:
    Block(ruv::graphics::Color colour, float width, float height) : colour(colour), width(width), height(height) {}
    void prepareContent(ruv::ui::Cell& cell) override {
        cell.setActor(make<ruv::ui::Image>(
                          velmoria::loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(colour)))
            .width(width)
            .height(height);
    }
    ruv::graphics::Color colour;
    float width, height;
};

// The rows and columns of the frame where a colour channel dominates.
struct Extent {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    bool empty() const { return right < 0; }
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

Extent extentOf(ruv::graphics::Pixmap& shot, int channel) {
    Extent e;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x) {
            const uint32_t v = static_cast<uint32_t>(shot.getPixel(x, y));
            const int r = v >> 24 & 255, g = v >> 16 & 255, b = v >> 8 & 255;
            const int c[] = {r, g, b};
            if (c[channel] < 200 || c[(channel + 1) % 3] > 60 || c[(channel + 2) % 3] > 60) continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.bottom = std::min(e.bottom, y);
            e.top = std::max(e.top, y);
        }
    return e;
}

}  // namespace

TEST_F(DialogTest, ContentThatNeedsMoreRoomIsShrunkIntoTheDialog) {
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t h = ruv::backend::Ruv::graphics->getBackBufferHeight();
    ASSERT_GE(w, 110);
    ASSERT_GE(h, 92);
    auto pixelStage = make<ruv::scene2d::Stage>(make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, static_cast<float>(w), static_cast<float>(h)));
    pixelStage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight(),
                                      true);
    velmoria::test::dialogApp().listener->stage = pixelStage;
    Ref<ruv::graphics::Pixmap> shot;
    auto take = [&] {
        velmoria::test::dialogApp().listener->afterDraw = [&] {
            shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
        };
        harness().step();
        velmoria::test::dialogApp().listener->afterDraw = nullptr;
    };

    struct Case {
        const char* name;
        float dialogWidth, dialogHeight, blockWidth, blockHeight;
        float scale;                     // the blocks' drawn size over their own
        std::optional<float> grownHeight;  // the dialog made taller afterwards: drawn at its own size
    };
    const Case cases[] = {
        {"fits: its own size", 80, 64, 40, 16, 1, std::nullopt},
        {"exactly as tall", 80, 32, 40, 16, 1, std::nullopt},
        {"twice as tall", 80, 32, 40, 32, 0.5f, std::nullopt},
        {"too wide", 40, 64, 80, 16, 0.5f, std::nullopt},
        {"too wide and far too tall", 40, 24, 60, 24, 0.5f, std::nullopt},
        {"too tall, then the dialog grows", 80, 40, 40, 32, 0.625f, 70.0f},
    };
    const int x0 = 24, y0 = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = make<Dialog>(pixelStage.get(), Type::DIALOG_SQUARE_BORDERS,
                                   std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{
                                       make<Block>(ruv::graphics::Color(0, 1, 0, 1), c.blockWidth, c.blockHeight),
                                       make<Block>(ruv::graphics::Color(1, 0, 0, 1), c.blockWidth, c.blockHeight)});
        dialog->setContentFitted(true);
        dialog->show(c.dialogWidth, c.dialogHeight, false);
        harness().step();
        dialog->setPosition(static_cast<float>(x0), static_cast<float>(y0));
        auto check = [&](float dialogHeight, float scale) {
            take();
            ASSERT_TRUE(shot);
            const Extent green = extentOf(*shot, 1), red = extentOf(*shot, 0);
            ASSERT_FALSE(green.empty());
            ASSERT_FALSE(red.empty());
            // Inside the inner area, the upper block above the lower one, at the expected size.
            const int top = y0 + static_cast<int>(dialogHeight), right = x0 + static_cast<int>(c.dialogWidth);
            for (const Extent* e : {&green, &red}) {
                EXPECT_GE(e->left, x0);
                EXPECT_LE(e->right, right - 1);
                EXPECT_GE(e->bottom, y0);
                EXPECT_LE(e->top, top - 1);
                EXPECT_NEAR(e->width(), c.blockWidth * scale, 1.5);
                EXPECT_NEAR(e->height(), c.blockHeight * scale, 1.5);
            }
            EXPECT_EQ(green.bottom, red.top + 1);
            shot->dispose();
            shot = nullptr;
        };
        check(c.dialogHeight, c.scale);
        if (c.grownHeight) {
            dialog->setSize(c.dialogWidth, *c.grownHeight);
            harness().step();
            check(*c.grownHeight, 1);
        }
        dialog->hide(false);
        harness().step();
    }
    velmoria::test::dialogApp().listener->stage = stage;
    pixelStage->dispose();
}

}  // namespace test_content_fit
