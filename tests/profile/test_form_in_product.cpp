// The form's pen as a child meets it in the product at the screen's real shapes: the
// nib is found in the frame read back (the pixels the pen's picture adds), the pen is
// carried by a finger so that the nib lands on a spot, and only the signature line opens
// the signature pad. A second finger during the carry, and the application laid out
// anew in the middle of it, change nothing.

#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "platform/app/Events.h"
#include "tests/office/product_stage.h"

#include <optional>

namespace test_form_in_product {
namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using ruv::String;
using ruv::math::Vector2;
using velmoria::test::PRODUCT_SHAPES;

class FormInProductTest : public test::ProductStageTest {
protected:
    // The form opened from the story.
    void openForm(const char* language, int32_t width, int32_t height) {
        ASSERT_NO_FATAL_FAILURE(newProfile(language, width, height));
        form = open<FormScreen>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600)) << describe(coverOfScreen());
        step(30);
    }

    // Where the child sees the nib, in the pen's own coordinates: the pen's picture is
    // the pixels that change when it is hidden, and its nib their topmost one.
    void findNib() {
        ruv::scene2d::Actor& pen = *form->getPen();
        pen.clearActions();
        step(2);
        const Frame with = frame();
        pen.setVisible(false);
        step(2);
        const Frame without = frame();
        pen.setVisible(true);
        step(2);
        std::optional<Vector2> top;
        const float w = pen.getWidth(), h = pen.getHeight();
        for (float y = 0; y < h; y += 1)
            for (float x = 0; x < w; x += 1) {
                if (!onTheView(onView(pen, x, y))) continue;
                const auto a = with.at(pen, x, y), b = without.at(pen, x, y);
                const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                if (d > 60 && (!top || y > top->y || (y == top->y && x < top->x))) top = Vector2(x, y);
            }
        ASSERT_TRUE(top) << "the pen draws on the view";
        nib = *top;
        // The tip of a nib of a few pixels: the point a child aims with lies a little inside.
        nib.y -= 2;
    }

    // The form filled in up to the signature: the pen unlocks.
    void fillIn() {
        form->chooseAvatar(model::definitions::UserAvatarDefinition::AVATAR_7);
        form->showAlternativeTextField();
        form->getAlternativeTextField()->setText(String(u"Ema"));
        form->acceptAlternativeText();
        form->hintTouched(FormValidationEnum::AGE);
        form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_FEMALE);
        ASSERT_TRUE(stepUntil([&] { return form->getShownHint() == &FormValidationEnum::SIGNATURE; }, 120));
    }

    // A finger on the pen carries it until the nib is on that stage point; between the
    // steps `during` runs (a second finger, a resize), and `whileOpen` before the pad
    // is closed. Whether the signature pad opened.
    bool carryNibTo(const Vector2& target, const std::function<void(int)>& during = {},
                    const std::function<void()>& whileOpen = {}) {
        ruv::scene2d::Actor& pen = *form->getPen();
        // The last carry's spring back over (the pen's shake to draw the eye goes on:
        // the finger stops it).
        step(30);
        const auto grab = reachPoint(pen);
        EXPECT_TRUE(grab) << "the pen is in a finger's reach";
        if (!grab) return false;
        Vector2 from(grab->x, grab->y), tip(nib.x, nib.y);
        pen.localToStageCoordinates(from);
        pen.localToStageCoordinates(tip);
        const Vector2 move(target.x - tip.x, target.y - tip.y);
        ruv::scene2d::Stage& stage = *pen.getStage();
        constexpr int N = 12;
        for (int i = 0; i <= N; ++i) {
            Vector2 p(from.x + move.x * float(i) / N, from.y + move.y * float(i) / N);
            stage.stageToScreenCoordinates(p);
            harness->touch(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved, p.x, p.y);
            stepOnce();
            if (during) during(i);
            if (i == N) {
                harness->touch(platform::input::TouchPhase::Ended, p.x, p.y);
                stepOnce();
            }
        }
        // The pad opens on the frame after the drop; a wait for what must not come would
        // take a wait's whole real time.
        step(4);
        const bool opened = named(String(FormScreen::FORM_SIGNATURE_DIALOG)) != nullptr;
        if (opened && whileOpen) whileOpen();
        if (opened) closePad();
        return opened;
    }
    void closePad() {
        auto* dialog = named(String(FormScreen::FORM_SIGNATURE_DIALOG));
        ASSERT_TRUE(stepUntil([&] { return dialog && !dialog->hasActions(); }, 120));
        auto* cancel = test::buttonLabelled(*dialog, form->getText(u"createuser_form_cancel"));
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(reachable(*cancel));
        tap(*cancel);
        ASSERT_TRUE(stepUntil([&] { return named(String(FormScreen::FORM_SIGNATURE_DIALOG)) == nullptr; }, 300));
    }
    // A point of an actor of the form (fractions of its size), on the stage.
    static Vector2 on(ruv::scene2d::Actor& actor, float fx, float fy) {
        Vector2 p(actor.getWidth() * fx, actor.getHeight() * fy);
        actor.localToStageCoordinates(p);
        return p;
    }

    // Whether the pen and the stamp lie wholly on the view over a few seconds (their
    // shakes to draw the eye included); the first that leaves it is named.
    std::string offTheView() {
        for (int frame = 0; frame < 150; ++frame) {
            stepOnce();
            for (auto [actor, what] : {std::pair{form->getPen(), "the pen"}, {form->getStamp(), "the stamp"}})
                for (auto [x, y] : {std::pair{0.f, 0.f}, {actor->getWidth(), actor->getHeight()}}) {
                    const Vector2 p = onView(*actor, x, y);
                    auto* g = ruv::backend::Ruv::graphics;
                    if (p.x < -0.5f || p.y < -0.5f || p.x > float(g->getWidth()) + 0.5f || p.y > float(g->getHeight()) + 0.5f)
                        return std::string(what) + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
                }
        }
        return "";
    }

    FormScreen* form = nullptr;
    Vector2 nib;
};

// The place of a box nearest its own inside an area.
TEST(FormPlaceInArea, TheNearestPlaceWhollyInside) {
    const struct {
        const char* what;
        float x, y, w, h;
        FormRules::Place place;
    } cases[] = {
        {"inside stays", 10, 20, 30, 40, {10, 20}},
        {"past the right edge", 90, 20, 30, 40, {70, 20}},
        {"past the right and bottom edges", 90, -15, 30, 40, {70, 0}},
        {"past the top edge", 10, 80, 30, 40, {10, 60}},
        {"past the left edge", -5, 20, 30, 40, {0, 20}},
        {"wider than the area: its left edge", 50, 20, 150, 40, {0, 20}},
        {"taller than the area: its bottom edge", 10, 30, 30, 140, {10, 0}},
    };
    for (const auto& c : cases) {
        const FormRules::Place p = FormRules::placeInArea(c.x, c.y, c.w, c.h, 0, 0, 100, 100);
        EXPECT_EQ(p.x, c.place.x) << c.what;
        EXPECT_EQ(p.y, c.place.y) << c.what;
    }
}

// The pen and the stamp lie on the desk wholly on the view at every shape (the layout's
// places hang past the desk's corners at some), after the window changes its shape,
// while the signature pad is open over the pen sprung back, and after a carry the window
// changed its shape in the middle of.
TEST_F(FormInProductTest, ThePenAndTheStampLieWhollyOnTheView) {
    ASSERT_NO_FATAL_FAILURE(openForm("sk", 1024, 768));
    EXPECT_EQ(offTheView(), "") << "at 1024 x 768";
    const struct {
        const char* name;
        int32_t width, height;
    } shapes[] = {{"16:9", 1280, 720}, {"800 x 600", 800, 600}, {"a wide phone", 1560, 720},
                  {"2:1", 1200, 600}, {"1024 x 768", 1024, 768}};
    for (const auto& shape : shapes) {
        platform::app::events::resizeWindow(shape.width, shape.height);
        step(10);
        EXPECT_EQ(offTheView(), "") << "after a change to " << shape.name;
    }
    ASSERT_NO_FATAL_FAILURE(findNib());
    ASSERT_NO_FATAL_FAILURE(fillIn());
    const Vector2 line = on(*form->getSignaturePlace(), 0.5f, 0.5f);
    // The pad open over the pen, which springs back under it.
    EXPECT_TRUE(carryNibTo(line, {}, [&] {
        step(40);  // the spring back's elastic swing over
        EXPECT_EQ(offTheView(), "") << "while the signature pad is open";
        platform::app::events::resizeWindow(1280, 720);
        step(10);
        EXPECT_EQ(offTheView(), "") << "while the signature pad is open, after a change to 16:9";
    }));
    EXPECT_TRUE(carryNibTo(on(*form->getSignaturePlace(), 0.5f, 0.5f), [&](int i) {
        if (i == 6) platform::app::events::resizeWindow(1024, 768);
    })) << "a carry with a change of shape on the way";
    step(40);
    EXPECT_EQ(offTheView(), "") << "after a carry with a change of shape on the way";
    EXPECT_EQ(errors->taken(), std::vector<std::string>{});
}

TEST_F(FormInProductTest, OnlyTheNibOnTheSignatureLineOpensThePad) {
    const char* languages[] = {"cs", "sk", "de"};
    for (size_t s = 0; s < std::size(PRODUCT_SHAPES); ++s) {
        const auto& shape = PRODUCT_SHAPES[s];
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(openForm(languages[s], shape.width, shape.height));
        ASSERT_NO_FATAL_FAILURE(findNib());
        EXPECT_LT(nib.x, form->getPen()->getWidth() / 3) << "the nib points to the left, towards the form";
        ASSERT_NO_FATAL_FAILURE(fillIn());
        ruv::scene2d::Actor& line = *form->getSignaturePlace();
        ruv::scene2d::Actor& stamp = *form->getStampPlaceholder();
        ruv::scene2d::Actor& name = *form->getNameField();
        const struct {
            const char* where;
            Vector2 at;
            bool opens;
        } cases[] = {
            {"the middle of the signature line", on(line, 0.5f, 0.5f), true},
            {"the signature line near its start", on(line, 0.15f, 0.4f), true},
            {"the signature line near its end", on(line, 0.85f, 0.6f), true},
            {"the name line", on(name, 0.5f, 0.5f), false},
            {"the stamp's place", on(stamp, 0.5f, 0.5f), false},
            {"the desk well below the line", on(line, 0.5f, -4), false},
            {"the file well left of the line", on(line, -0.9f, 0.5f), false},
        };
        for (const auto& c : cases) {
            ASSERT_TRUE(visible(*form->getStage(), c.at.x, c.at.y)) << c.where << " is on the view";
            EXPECT_EQ(carryNibTo(c.at), c.opens) << "the nib on " << c.where;
        }
        EXPECT_EQ(errors->taken(), std::vector<std::string>{});
        stop();
    }
}

// A second finger on the stamp while the pen is carried moves neither, and the
// application laid out anew in the middle of the carry leaves the pen in the hand:
// the nib still lands on the line and the pad opens.
TEST_F(FormInProductTest, ASecondFingerOrAResizeDuringTheCarryChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(openForm("cs", 1024, 768));
    ASSERT_NO_FATAL_FAILURE(findNib());
    ASSERT_NO_FATAL_FAILURE(fillIn());
    ruv::scene2d::Actor& stamp = *form->getStamp();
    const Vector2 stampAt(stamp.getX(), stamp.getY());
    const Vector2 target = on(*form->getSignaturePlace(), 0.5f, 0.5f);
    EXPECT_TRUE(carryNibTo(target, [&](int i) {
        const Vector2 p = onView(stamp, stamp.getWidth() / 2, stamp.getHeight() / 2);
        if (i == 3) harness->touch(platform::input::TouchPhase::Began, p.x, p.y, 2);
        if (i > 3 && i < 9) harness->touch(platform::input::TouchPhase::Moved, p.x + float(10 * i), p.y - float(5 * i), 2);
        if (i == 9) harness->touch(platform::input::TouchPhase::Ended, p.x + 90, p.y - 45, 2);
    })) << "with a second finger";
    EXPECT_EQ(stamp.getX(), stampAt.x) << "the second finger moved the stamp";
    EXPECT_EQ(stamp.getY(), stampAt.y);
    EXPECT_TRUE(carryNibTo(target, [&](int i) {
        if (i == 6) resizeAgain();
    })) << "with a resize";
    EXPECT_EQ(errors->taken(), std::vector<std::string>{});
}

}  // namespace
}  // namespace test_form_in_product
