// The victory dialog's cups drawn for real: the won cups light up at 0.5, 1.0 and
// 1.5 s, read back as pixels on the headless harness; the rest stay dark.
#include "app/framework/result/ResultDialogComponents.h"

#include "engine/data/ScreenUtils.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Image.h"
#include "tests/ui_dialog/dialog_test_support.h"

namespace test_cups_pixels {

using ruv::Ref;
using velmoria::framework::CupsDialogComponent;
using Dialog = velmoria::ui::VelmoriaComponentDialog;

// The pixmap is only the source of the texture, so it is disposed once the texture is built. The
// region keeps the texture, which the caller must dispose in the end.
Ref<ruv::g2d::TextureRegion> solid(float r, float g, float b) {
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(8, 8, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(r, g, b, 1);
    pixmap->fill();
    auto region = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return region;
}

enum class Look { Dark, Lit, Other };

// Unpacks RGBA8888, red in the top byte. The bounds leave wide margins around the two test
// colours: lit is about (255, 217, 0) and dark about (26, 26, 230). A pixel of the background or a
// blend of the two falls to Other, which fails either expectation.
Look classify(uint32_t p) {
    const uint32_t r = p >> 24, g = p >> 16 & 255, b = p >> 8 & 255;
    if (r > 200 && g > 180 && b < 60) return Look::Lit;
    if (r < 80 && g < 80 && b > 180) return Look::Dark;
    return Look::Other;
}

class CupsPixels : public velmoria::test::DialogTest {};

TEST_F(CupsPixels, WonCupsLightUpInTurn) {
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t h = ruv::backend::Ruv::graphics->getBackBufferHeight();
    ASSERT_GE(w, 64);
    ASSERT_GE(h, 48);
    // A 1000 by 750 world stretched over the back buffer.
    constexpr float worldW = 1000, worldH = 750;
    // Stretch scaling leaves no bars at the sides, so a stage point maps to a pixel by plain
    // proportion on both axes.
    auto pixelStage = ruv::make<ruv::scene2d::Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, worldW, worldH));
    // The viewport is given the logical size, while the pixels are read in back-buffer units; the
    // two may differ, so they are not interchangeable here.
    pixelStage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(),
                                      ruv::backend::Ruv::graphics->getHeight(), true);
    // The cups must be on the stage that the harness frames run, so the listener's stage is
    // swapped for the length of the test and put back at the end.
    velmoria::test::dialogApp().listener->stage = pixelStage;
    auto dark = solid(0.1f, 0.1f, 0.9f);
    auto lit = solid(1.0f, 0.85f, 0.0f);

    // Zero stars checks that nothing lights up at all, three that no cup is left dark.
    for (int32_t stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        auto cups = ruv::make<CupsDialogComponent>(dark, stars);
        auto dialog = ruv::make<Dialog>(pixelStage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                        std::initializer_list<Ref<velmoria::ui::VelmoriaDialogComponentAdapter>>{cups});
        dialog->show(500, 460, false);
        velmoria::test::harness().step(2);
        // getCups holds the won cups only, getAllCups the whole row of three.
        ASSERT_EQ(cups->getCups().size(), static_cast<size_t>(stars));
        ASSERT_EQ(cups->getAllCups().size(), 3u);
        // Cup cells follow the dialog's size.
        EXPECT_NEAR(cups->getAllCups()[0]->getWidth(), 500 * 0.125f, 0.5f);
        // For a 500 by 460 dialog a cell is 62.5 wide and about 76.7 high.
        EXPECT_NEAR(cups->getAllCups()[0]->getHeight(), 460 * 0.16666667f, 0.5f);

        std::vector<int32_t> litOrder;
        // The callback writes to a local list, so the lighting has to end within this round; the
        // last half second passes at frame 90 and the loop below runs to frame 93.
        cups->lightCups(*pixelStage, lit, [&](int32_t i) { litOrder.push_back(i); });

        // Centres of the three cups in back-buffer pixels.
        std::vector<std::pair<int32_t, int32_t>> centres;
        // On a buffer 800 pixels wide, stage x 500 becomes pixel 400. The y value is not flipped,
        // so the shot must count its rows from the same edge as the stage.
        for (const auto& cup : cups->getAllCups()) {
            ruv::math::Vector2 c(cup->getWidth() / 2, cup->getHeight() / 2);
            cup->localToStageCoordinates(c);
            centres.emplace_back(static_cast<int32_t>(c.x * static_cast<float>(w) / worldW),
                                 static_cast<int32_t>(c.y * static_cast<float>(h) / worldH));
        }
        // Runs one frame itself and reads the pixels in the hook after drawing, while the frame is
        // still in the buffer. That frame counts, which is why the callers step one less.
        auto shoot = [&] {
            Ref<ruv::graphics::Pixmap> shot;
            velmoria::test::dialogApp().listener->afterDraw = [&] {
                shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
            };
            velmoria::test::harness().step();
            // The hook refers to the local shot, so it must not stay set after this call.
            velmoria::test::dialogApp().listener->afterDraw = nullptr;
            std::vector<Look> looks;
            for (auto [x, y] : centres) looks.push_back(classify(static_cast<uint32_t>(shot->getPixel(x, y))));
            shot->dispose();
            return looks;
        };
        // Frames of 1/60 s from here: just before and just after each half second.
        int32_t frame = 0;
        // The shots fall on frames 27, 33, 57, 63, 87 and 93, three frames either side of each
        // half second. For k = 1, 26 steps and the shot's own frame make 27; then 5 steps and a
        // shot make 33.
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t before = 30 * k - 3;
            velmoria::test::harness().step(before - frame - 1);
            auto looks = shoot();
            frame = before;
            // Before the k-th half second only k - 1 cups may be lit, and never more than were
            // won: with 2 stars and k = 3 the third cup stays dark here and after.
            for (int32_t j = 0; j < 3; ++j)
                EXPECT_EQ(looks[static_cast<size_t>(j)], j < std::min(k - 1, stars) ? Look::Lit : Look::Dark)
                    << "before " << k << " cup " << j;
            const int32_t after = 30 * k + 3;
            velmoria::test::harness().step(after - frame - 1);
            looks = shoot();
            frame = after;
            for (int32_t j = 0; j < 3; ++j)
                EXPECT_EQ(looks[static_cast<size_t>(j)], j < std::min(k, stars) ? Look::Lit : Look::Dark)
                    << "after " << k << " cup " << j;
        }
        std::vector<int32_t> expected;
        for (int32_t i = 1; i <= stars; ++i) expected.push_back(i);
        // The callback counts cups from 1, in lighting order; with no stars the list stays empty.
        EXPECT_EQ(litOrder, expected);
        for (int32_t i = 0; i < stars; ++i)
            EXPECT_EQ(cups->getCups()[static_cast<size_t>(i)]->getName(),
                      ruv::String(u"image cubs") + ruv::num::toString(i + 1));
        dialog->hide(false);
        velmoria::test::harness().step(2);
    }
    // The listener must let go of the test's stage before that stage is disposed below.
    velmoria::test::dialogApp().listener->stage = stage;
    // Every round draws with these two textures, so they are released only after the loop.
    dark->getTexture()->dispose();
    lit->getTexture()->dispose();
    pixelStage->dispose();
}

}  // namespace test_cups_pixels
