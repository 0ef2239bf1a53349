// Buttons: growth to the content, the touch behaviours as one table, the small-screen
// enlargement and the game button, the image button's icon, and the internal
// nine-patches drawn for real with their bands unscaled.
#include "app/loader/ApplicationLoaders.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "tests/ui_widgets/buttons_test_support.h"

#include <functional>
#include <string>

namespace velmoria::widgets_test::test_buttons {
namespace {

using FontType = loader::ApplicationFontManager::FontType;
using Patch = loader::ApplicationInternalTextureManager::InternalNinePatch;
using ui::StandardVelmoriaButton;
using ui::VelmoriaButton;
using ButtonType = StandardVelmoriaButton::VelmoriaButtonType;

// The user's listener: counts clicks it is told about.
class UserClicks : public ruv::scene2d::utils::ClickListener {
public:
    // Counts since this listener was made. The touch table gives each row a fresh listener, so the
    // figure needs no baseline there, unlike the sound count.
    int32_t clicks = 0;
    void clicked(ruv::scene2d::InputEvent&, float, float) override { ++clicks; }
};

// What a button shows, read from its background layer and not from its flags, so a test can
// compare the picture with isChecked and isEnabled separately.
enum class Look { Unpressed, Pressed, Disabled };
// Takes the layer's first child and compares it by pointer with the button's own images. Anything
// that is neither the pressed nor the disabled image counts as unpressed, so that result alone
// does not prove that the unpressed image is in place.
Look lookOf(const VelmoriaButton& b) {
    auto* shown = b.getBackgroundLayer().getChildren().size ? b.getBackgroundLayer().getChild(0) : nullptr;
    if (shown == b.getPressedImage()) return Look::Pressed;
    if (shown == b.getDisabledImage()) return Look::Disabled;
    return Look::Unpressed;
}
// Gives the look as a word. The tests compare these words with EXPECT_STREQ, so a failure prints
// "pressed" or "disabled" instead of an enum value.
const char* name(Look l) { return l == Look::Pressed ? "pressed" : l == Look::Disabled ? "disabled" : "unpressed"; }

TEST(VelmoriaButtonTest, GrowsToItsTextAndStaysCentredOnTheRequestedBox) {
    SmallScreen screen;
    // The horizontal borders of the patch. A grown button must be exactly this much wider than its
    // text.
    const float padH = static_cast<float>(Patch::BUTTON_GREEN_UNPRESSED_PATCH.leftPad +
                                          Patch::BUTTON_GREEN_UNPRESSED_PATCH.rightPad);
    auto wide = make<StandardVelmoriaButton>(u"Pokračovat ve vyšetřování případu");
    const float text = wide->getLabel().getPrefWidth();
    // The rest of the test needs a text that does not fit into the default 170 units. With a
    // narrower font the button would rightly stay at 170 and the growth checks would mean nothing,
    // so the test stops here.
    ASSERT_GT(text, 170 - padH);
    EXPECT_FLOAT_EQ(wide->getWidth(), text + padH);
    EXPECT_EQ(wide->getHeight(), 80);
    wide->setPosition(100, 50);
    // The extra width is shared by both sides of the requested box. If text and borders came to
    // 250, x would be 100 + (170 - 250) / 2 = 60, and the centre 60 + 125 = 185 is still that of
    // the box from 100 to 270. The height does not grow, so y stays as requested.
    EXPECT_FLOAT_EQ(wide->getX(), 100 + (170 - (text + padH)) / 2);
    EXPECT_EQ(wide->getY(), 50);
    // The backgrounds and the text area follow at once.
    EXPECT_FLOAT_EQ(wide->getUnpressedImage()->getWidth(), wide->getWidth());
    EXPECT_FLOAT_EQ(wide->getLabel().getWidth(), wide->getInnerWidth());

    // A short text keeps the requested size; a longer one set later grows it.
    auto shortOne = make<StandardVelmoriaButton>(u"OK");
    EXPECT_EQ(shortOne->getWidth(), 170);
    shortOne->text(u"Pokračovat ve vyšetřování případu");
    // The same text as in the wide button must give the same width, whether it came through the
    // constructor or was set later.
    EXPECT_FLOAT_EQ(shortOne->getWidth(), text + padH);
    EXPECT_FLOAT_EQ(shortOne->getPressedImage()->getWidth(), shortOne->getWidth());

    // Pictures without borders: the inner area is the whole button; fonts restyle.
    auto pixmap = make<ruv::graphics::Pixmap>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
    auto texture = make<ruv::graphics::Texture>(pixmap);
    // Only two pictures are given. The two empty references leave the button without a disabled
    // and a solarized picture, and the calls below must cope with that.
    auto plain = make<VelmoriaButton>(u"OK", false, texture, texture, Ref<ruv::graphics::Texture>(),
                                      Ref<ruv::graphics::Texture>());
    EXPECT_EQ(plain->getInnerWidth(), 170);
    EXPECT_EQ(plain->getSolarizedImage(), nullptr);
    plain->highliteButton(true);  // no glow picture: nothing happens
    plain->setDisabled();         // no disabled picture: the look stays, input stops
    EXPECT_STREQ(name(lookOf(*plain)), "unpressed");
    plain->fontType(FontType::BOLD_30).fontColor(ruv::graphics::Color::RED);
    // Compares addresses: the style must refer to the shared FontType constant itself, not to an
    // equal copy.
    EXPECT_EQ(&plain->getLabel().getVelmoriaLabelStyle().getFontType(), &FontType::BOLD_30);
    EXPECT_EQ(plain->getLabel().getVelmoriaLabelStyle().getColor(), ruv::graphics::Color::RED);
    // The button still exists here but is not drawn again, so its texture can be released first.
    texture->dispose();
    pixmap->dispose();

    // Switched off, the button keeps exactly what it is given.
    auto fixed = make<StandardVelmoriaButton>(u"OK");
    // Has to come before the long text and the bounds. This text needs more than 170 units, as
    // measured above, so a width of 90 can only survive with the adjustment off.
    fixed->adjustSize(false);
    fixed->text(u"Pokračovat ve vyšetřování případu");
    fixed->setButtonBounds(10, 20, 90, 40);
    EXPECT_EQ(fixed->getX(), 10);
    EXPECT_EQ(fixed->getWidth(), 90);
    EXPECT_EQ(fixed->getHeight(), 40);
}

TEST(VelmoriaButtonTest, TouchBehavioursAsOneTable) {
    SmallScreen screen;
    // One row per configuration. A checkable button toggles on the press, so its second tap
    // already looks unpressed while held. With onlyOnClick the look waits for the release: it then
    // stays pressed for good, or toggles if the button is checkable too. After a use-once tap the
    // button is disabled, so the second tap leaves both counts at 1.
    struct Case {
        const char* what;
        std::function<void(VelmoriaButton&)> configure;
        // Per tap: look while held, look after, clicks heard so far, the user's clicks so far.
        struct Tap {
            // 0 is the main button and 1 the right one, which must change neither the look nor the
            // counts.
            int32_t mouseButton;
            Look held, after;
            // Running totals for the row, not amounts per tap: two heard taps read 1 and then 2.
            int32_t sounds, userClicks;
        };
        std::vector<Tap> taps;
        bool enabledAtEnd;
    } cases[] = {
        {"plain", [](VelmoriaButton&) {},
         {{0, Look::Pressed, Look::Unpressed, 1, 1}, {0, Look::Pressed, Look::Unpressed, 2, 2}}, true},
        {"checkable", [](VelmoriaButton& b) { b.checkable(true); },
         {{0, Look::Pressed, Look::Pressed, 1, 1}, {0, Look::Unpressed, Look::Unpressed, 2, 2},
          {0, Look::Pressed, Look::Pressed, 3, 3}}, true},
        {"use once", [](VelmoriaButton& b) { b.useOnce(true); },
         {{0, Look::Pressed, Look::Disabled, 1, 1}, {0, Look::Disabled, Look::Disabled, 1, 1}}, false},
        {"only on click", [](VelmoriaButton& b) { b.onlyOnClick(true); },
         {{0, Look::Unpressed, Look::Pressed, 1, 1}, {0, Look::Pressed, Look::Pressed, 2, 2}}, true},
        {"only on click, checkable", [](VelmoriaButton& b) { b.onlyOnClick(true).checkable(true); },
         {{0, Look::Unpressed, Look::Pressed, 1, 1}, {0, Look::Pressed, Look::Unpressed, 2, 2}}, true},
        {"right mouse button", [](VelmoriaButton&) {}, {{1, Look::Unpressed, Look::Unpressed, 0, 0}}, true},
        {"silent", [](VelmoriaButton& b) { b.sound(false); }, {{0, Look::Pressed, Look::Unpressed, 0, 1}}, true},
    };
    // Each row builds its own stage, button and listener, so a checked or disabled state cannot
    // leak into the next row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = pixelStage();
        auto button = make<StandardVelmoriaButton>(u"Hrát");
        button->setPosition(100, 100);
        auto user = make<UserClicks>();
        button->setInputListener(user);
        c.configure(*button);
        stage->addActor(button);
        // The sound count is not reset between rows, so each row measures from the value it finds
        // here.
        const int32_t sounds0 = clicks();
        int32_t n = 0;
        for (const auto& t : c.taps) {
            SCOPED_TRACE(++n);
            // The point lies inside the button, which starts at (100, 100) and is at least 170 x
            // 80. Press and release use the same point, and the held look has to be read between
            // them.
            press(*stage, 150, 130, t.mouseButton);
            EXPECT_STREQ(name(lookOf(*button)), name(t.held));
            release(*stage, 150, 130, t.mouseButton);
            EXPECT_STREQ(name(lookOf(*button)), name(t.after));
            EXPECT_EQ(clicks() - sounds0, t.sounds);
            EXPECT_EQ(user->clicks, t.userClicks);
        }
        EXPECT_EQ(button->isEnabled(), c.enabledAtEnd);
        // Holds for the disabled look as well: a used-up button must not report itself as checked.
        EXPECT_EQ(button->isChecked(), lookOf(*button) == Look::Pressed);
        stage->dispose();
    }
}

TEST(VelmoriaButtonTest, EnablingAnEnabledButtonChangesNothingAndListenersStayOwn) {
    SmallScreen screen;
    auto button = make<StandardVelmoriaButton>(u"Hrát");
    button->setChecked();
    // Must return without touching the state. A real change from disabled to enabled resets the
    // look to unpressed, as the next steps show, and would lose the check.
    button->setEnabled(true);
    EXPECT_TRUE(button->isChecked());
    button->setDisabled();
    EXPECT_STREQ(name(lookOf(*button)), "disabled");
    button->setEnabled();
    EXPECT_STREQ(name(lookOf(*button)), "unpressed");
    // The general add and remove report success; remove clears the user's listener.
    auto user = make<UserClicks>();
    button->setInputListener(user);
    // Reports success, yet the listener set through setInputListener keeps its place.
    EXPECT_TRUE(button->addListener(make<UserClicks>()));
    EXPECT_EQ(button->getInputListener(), user.get());
    ruv::scene2d::Actor& actor = *button;
    // The argument is a new listener that was never added. The call still returns true and empties
    // the user's slot, so which listener is passed makes no difference.
    EXPECT_TRUE(actor.removeListener(make<UserClicks>()));
    EXPECT_EQ(button->getInputListener(), nullptr);
    // Highlighting runs on the solarized image and stops with it.
    button->highliteButton(true);
    EXPECT_TRUE(button->getSolarizedImage()->isVisible());
    // The glow starts fully transparent and its single action changes it from there. Switching off
    // has to remove that action as well as hide the image.
    EXPECT_EQ(button->getSolarizedImage()->getColor().a, 0.0f);
    EXPECT_EQ(button->getSolarizedImage()->getActions().size, 1);
    button->highliteButton(false);
    EXPECT_FALSE(button->getSolarizedImage()->isVisible());
    EXPECT_EQ(button->getSolarizedImage()->getActions().size, 0);
}

TEST(VelmoriaButtonTest, SmallScreenEnlargesByTheRatioAndBack) {
    SmallScreen screen;
    auto stage = pixelStage();
    auto button = make<StandardVelmoriaButton>(u"OK");
    button->setPosition(100, 100);
    stage->addActor(button);
    EXPECT_TRUE(button->isSubscribed());
    // The ratio is 1.3: 170 x 1.3 = 221 and 80 x 1.3 = 104. Half of the growth goes to each side,
    // (221 - 170) / 2 = 25.5 and (104 - 80) / 2 = 12, so the centre stays put. The repeated step
    // guards against scaling twice, which would give 287.3.
    struct Step {
        const char* what;
        bool under;
        float x, y, w, h;
        const FontType* font;
    } steps[] = {
        {"under", true, 100 - 25.5f, 100 - 12, 221, 104, &FontType::REGULAR_26},
        {"under again", true, 100 - 25.5f, 100 - 12, 221, 104, &FontType::REGULAR_26},
        {"back", false, 100, 100, 170, 80, &FontType::REGULAR_20},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The call below takes no argument, so the probe must hold the new state before it.
        // Calling the button directly also leaves out the bus and its threads, and the result can
        // be checked at once.
        screen.set(s.under);
        button->adaptiveSizeThresholdChanged();
        EXPECT_FLOAT_EQ(button->getX(), s.x);
        EXPECT_FLOAT_EQ(button->getY(), s.y);
        EXPECT_FLOAT_EQ(button->getWidth(), s.w);
        EXPECT_FLOAT_EQ(button->getHeight(), s.h);
        EXPECT_EQ(&button->getLabel().getVelmoriaLabelStyle().getFontType(), s.font);
    }
    // Off: no longer subscribed, yet the present state still applies when the flag is set.
    screen.set(true);
    // The button was back at 170 after the last step and has had no notice since, so the 221 below
    // comes from this call itself.
    button->adaptiveSize(false);
    EXPECT_FALSE(button->isSubscribed());
    EXPECT_FLOAT_EQ(button->getWidth(), 221);
    auto late = make<StandardVelmoriaButton>(u"OK");
    late->adaptiveSize(false);
    stage->addActor(late);
    EXPECT_FLOAT_EQ(late->getWidth(), 221);
    late->remove();
    button->remove();
    EXPECT_FALSE(button->isSubscribed());
    stage->dispose();
}

TEST(VelmoriaButtonTest, TheBusNoticeResizesOnTheMainThread) {
    SmallScreen screen;
    auto stage = pixelStage();
    auto button = make<StandardVelmoriaButton>(u"OK");
    stage->addActor(button);
    // Set before the notice goes out, so the probe and the notice's own value agree by the time
    // the handler runs.
    screen.set(true);
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenSizeThresholdChanged>(true));
    // The handler only posts; a frame later the main thread has applied it.
    for (int i = 0; i < 200 && button->getWidth() < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        env().harness->step();
    }
    EXPECT_FLOAT_EQ(button->getWidth(), 221);
    button->remove();
    stage->dispose();
}

// The icons share one texture, made on the first call and kept until the program ends. It needs
// the running graphics, so callers create SmallScreen first. The size given here sets the
// proportions: 40 x 20 is an icon twice as wide as high.
Ref<ruv::ui::Image> iconImage(float w, float h) {
    static Ref<ruv::graphics::Texture> texture = [] {
        auto pixmap = make<ruv::graphics::Pixmap>(8, 8, ruv::graphics::Pixmap::Format::RGBA8888);
        return make<ruv::graphics::Texture>(pixmap);
    }();
    auto image = make<ruv::ui::Image>(make<ruv::g2d::TextureRegion>(texture));
    image->setSize(w, h);
    return image;
}

TEST(VelmoriaButtonTest, GameButtonBecomesAnIconUnderTheThreshold) {
    SmallScreen screen;
    auto stage = pixelStage();
    auto button = make<ui::GameImageVelmoriaButton>(u"Nápověda", iconImage(40, 20));
    // Far from the small form in both directions, so the change to 64 x 83.2 below cannot be
    // mistaken for the 1.3 enlargement of a standard button.
    button->setButtonBounds(50, 50, 300, 90);
    stage->addActor(button);
    EXPECT_EQ(button->getWidth(), 300);
    screen.set(true);
    button->adaptiveSizeThresholdChanged();
    EXPECT_EQ(button->getWidth(), 64.0f);
    EXPECT_FLOAT_EQ(button->getHeight(), 64.0f * 1.3f);
    EXPECT_FALSE(button->getLabel().isVisible());
    // Icon only: 0.75 of the inner height, centred.
    auto* icon = button->getIcon();
    EXPECT_FLOAT_EQ(icon->getHeight(), 0.75f * button->getInnerHeight());
    const auto& p = Patch::BUTTON_GREEN_UNPRESSED_PATCH;
    // The centre is measured from the left border, because borders of unequal width move the inner
    // area off the middle of the button.
    EXPECT_FLOAT_EQ(icon->getX() + icon->getWidth() / 2, p.leftPad + button->getInnerWidth() / 2);
    // Requests are ignored while small.
    button->setButtonSize(300, 100);
    button->setSize(300, 100);
    EXPECT_EQ(button->getWidth(), 64.0f);
    button->setButtonBounds(10, 20, 300, 100);
    EXPECT_EQ(button->getWidth(), 64.0f);
    screen.set(false);
    button->adaptiveSizeThresholdChanged();
    EXPECT_TRUE(button->getLabel().isVisible());
    EXPECT_EQ(button->getLabel().getText().toString(), ruv::String(u"Nápověda"));
    // The kind of request that was ignored while small takes effect again once the label is back.
    button->setButtonSize(300, 90);
    EXPECT_EQ(button->getWidth(), 300);
    button->remove();
    stage->dispose();
}

TEST(VelmoriaButtonTest, ImageButtonPlacesTheIconBesideTheLabel) {
    SmallScreen screen;
    const auto& p = Patch::BUTTON_GREEN_UNPRESSED_PATCH;
    auto left = make<ui::ImageVelmoriaButton>(u"Hrát", iconImage(40, 20));
    left->setButtonBounds(0, 0, 300, 100);
    auto* icon = left->getIcon();
    auto& label = left->getLabel();
    EXPECT_FLOAT_EQ(icon->getHeight(), 0.5f * left->getInnerHeight());
    EXPECT_FLOAT_EQ(icon->getWidth(), 2 * icon->getHeight());
    EXPECT_FLOAT_EQ(icon->getX(), label.getX() - icon->getWidth() - 7);
    // The pair's centre lies 3.5 left of the inner area's centre.
    const float pairCentre = (icon->getX() + label.getX() + label.getWidth()) / 2;
    // Icon and label are centred as if they touched, then the gap of 7 pushes the icon outwards.
    // With an inner centre of 150, an icon of 60 and a label of 80, the label spans 140 to 220 and
    // the icon starts at 140 - 60 - 7 = 73. The pair's centre is (73 + 220) / 2 = 146.5.
    EXPECT_NEAR(pairCentre, p.leftPad + left->getInnerWidth() / 2 - 3.5f, 1e-3);
    EXPECT_FLOAT_EQ(icon->getY(), p.botPad + (left->getInnerHeight() - icon->getHeight()) / 2);

    auto right = make<ui::ImageVelmoriaButton>(u"Hrát", iconImage(40, 20), 16);
    right->setButtonBounds(0, 0, 300, 100);
    auto& l3 = right->getLabel();
    EXPECT_FLOAT_EQ(right->getIcon()->getX(), l3.getX() + l3.getWidth() + 7);
    // The label gives way by half the icon's width and the gap is again left out. With an inner
    // centre of 150 and an icon of 60, the label is centred at 120.
    EXPECT_FLOAT_EQ(l3.getX() + l3.getWidth() / 2,
                    p.leftPad + right->getInnerWidth() / 2 - right->getIcon()->getWidth() / 2);

    auto centre = make<ui::ImageVelmoriaButton>(u"Hrát", iconImage(40, 20), 1);
    centre->setButtonBounds(0, 0, 300, 100);
    auto& l2 = centre->getLabel();
    EXPECT_FLOAT_EQ(l2.getX() + l2.getWidth() / 2, p.leftPad + centre->getInnerWidth() / 2);
    // With this alignment the label has the centre to itself and the icon is not placed beside it:
    // its x stays 0, without even the left border added.
    EXPECT_EQ(centre->getIcon()->getX(), 0);
}

// The internal patches drawn at 400 x 200: the four corner bands keep their pixel
// sizes (pressed 13/21/9/28, unpressed 18/19/6/32) and only the middle stretches: walking
// in from each edge, the band's pixels are the picture's own (over the black of the
// cleared frame), then the middle's one colour.
TEST(VelmoriaButtonTest, InternalNinePatchBandsStayUnscaled) {
    SmallScreen screen;
    struct Case {
        const char* what;
        bool pressed;
        const Patch* patch;
        const char16_t* file;
    } cases[] = {{"pressed", true, &Patch::BUTTON_BLUE_PRESSED_PATCH, loader::ApplicationInternalTextureManager::BUTTON_BLUE_PRESSED},
                 {"unpressed", false, &Patch::BUTTON_BLUE_UNPRESSED_PATCH,
                  loader::ApplicationInternalTextureManager::BUTTON_BLUE_UNPRESSED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture is read straight from the bundle, so the drawn bands are compared with the
        // file's own pixels and not with another drawing.
        const std::string png = velmoria::assetgen::readFile(std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle" /
                                                             ruv::String(c.file).toUtf8());
        auto source = make<ruv::graphics::Pixmap>(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 0,
            static_cast<int32_t>(png.size()));
        const int32_t sw = source->getWidth(), sh = source->getHeight();
        auto button = make<StandardVelmoriaButton>(u"", ButtonType::BLUE);
        button->setButtonBounds(40, 60, 400, 200);
        button->setChecked(c.pressed);
        // The coordinates below assume this exact width. A button that had grown would put each
        // band somewhere else.
        ASSERT_EQ(button->getWidth(), 400);
        Frame frame;
        frame.draw(*button);
        frame.read();
        const int32_t x0 = 40, y0 = 60, x1 = 440, y1 = 260;
        const uint32_t middle = frame.at(x0 + 200, y0 + 100);
        const int32_t midX = x0 + 200, midY = y0 + 100;
        // n pixels of band from (x, y) inwards, against the picture's pixels from (sx, sy).
        auto band = [&](int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t sdx, int32_t sdy,
                        int32_t n) {
            for (int32_t i = 0; i < n; ++i) {
                // Pixels are packed as RGBA with alpha in the lowest byte. The frame was black, so
                // a channel should appear as its value times alpha over 255: 200 at alpha 128
                // gives 100. The tolerance of 3 leaves room for rounding, and the frame's alpha is
                // not compared.
                const uint32_t v = static_cast<uint32_t>(source->getPixel(sx + i * sdx, sy + i * sdy)), a = v & 255;
                const uint32_t seen = frame.at(x + i * dx, y + i * dy);
                for (int shift = 24; shift >= 8; shift -= 8)
                    ASSERT_NEAR(static_cast<int>(seen >> shift & 255), static_cast<int>((v >> shift & 255) * a / 255), 3)
                        << i << " of " << n;
            }
            // Index n is the first pixel past the band. The sample is taken two further in, so
            // blending at the seam does not count: a band of 13 is checked at 15. A failed ASSERT
            // above leaves only this lambda, so the other bands are still walked.
            EXPECT_EQ(frame.at(x + (n + 2) * dx, y + (n + 2) * dy), middle);
        };
        // For the side bands the picture is read in the first row below its top band, which
        // belongs to the stretched middle, as midY does on the screen.
        band(x0, midY, 1, 0, 0, c.patch->topPad, 1, 0, c.patch->leftPad);
        band(x1 - 1, midY, -1, 0, sw - 1, c.patch->topPad, -1, 0, c.patch->rightPad);
        // Frame rows count from the bottom and picture rows from the top. Walking down from the
        // button's top edge therefore goes with walking up the row numbers from 0, and the bottom
        // band below runs the opposite way in both.
        band(midX, y1 - 1, 0, -1, c.patch->leftPad, 0, 0, 1, c.patch->topPad);
        band(midX, y0, 0, 1, c.patch->leftPad, sh - 1, 0, -1, c.patch->botPad);
        // The pixels just outside the left and right edges must still be the cleared black, so the
        // patch does not spill over its bounds.
        EXPECT_EQ(frame.at(x0 - 1, midY), 0x000000FFu);
        EXPECT_EQ(frame.at(x1, midY), 0x000000FFu);
        // Inner area from the patch's paddings.
        EXPECT_EQ(button->getInnerWidth(), 400 - c.patch->leftPad - c.patch->rightPad);
        EXPECT_EQ(button->getInnerHeight(), 200 - c.patch->topPad - c.patch->botPad);
    }
}

// The label drawn through the distance-field font inside the button: dark ink on the
// patch's middle, centred in the inner area.
TEST(VelmoriaButtonTest, TextIsDrawnCentredInTheInnerArea) {
    SmallScreen screen;
    const auto& p = Patch::BUTTON_GREEN_UNPRESSED_PATCH;
    auto button = make<StandardVelmoriaButton>(u"HHHH");
    // Keeps x at 100, which the search area and the expected centre below rely on.
    button->adjustPositionX(false);
    button->setButtonBounds(100, 80, 240, 120);
    Frame frame;
    frame.draw(*button);
    frame.read();
    // Ink is looked for inside the bands (the patch's rounded corners show the black of
    // the cleared frame).
    int32_t left = 1000, right = -1, bottom = 1000, top = -1;
    // The limits are the button's far edges, 80 + 120 = 200 and 100 + 240 = 340, less the borders.
    for (int32_t y = 80 + p.botPad; y < 200 - p.topPad; ++y)
        for (int32_t x = 100 + p.leftPad; x < 340 - p.rightPad; ++x) {
            const uint32_t c = frame.at(x, y);
            // Only nearly black pixels count as ink. The lighter, smoothed edges of the letters
            // are left out, so the box found can be slightly smaller than the letters.
            if (red(c) + green(c) + blue(c) < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    // Without any ink, left would still be 1000 and right -1, and the centres below would be
    // worked out from these starting values.
    ASSERT_GE(right, left);
    const float innerCentreX = 100 + p.leftPad + (240.0f - p.leftPad - p.rightPad) / 2;
    const float innerCentreY = 80 + p.botPad + (120.0f - p.botPad - p.topPad) / 2;
    EXPECT_NEAR((left + right) / 2.0f, innerCentreX, 2.5f);
    EXPECT_NEAR((bottom + top) / 2.0f, innerCentreY, 6.0f);  // cap height, not line height
    // REGULAR_20: the letters' height is a little under 20 units.
    EXPECT_GT(top - bottom, 8);
    EXPECT_LT(top - bottom, 20);
}

}  // namespace
}  // namespace velmoria::widgets_test::test_buttons
