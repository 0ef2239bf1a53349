// Single-child and multi-child layout widgets: Image (scaling modes, alignment, whole
// offsets, invalidation, transformed draws), Container (sizing, padding, fill,
// alignment, rounding, clipping, child management), Stack, HorizontalGroup and
// VerticalGroup (spacing, alignment, fill, expand, wrap, reverse, rounding), and the
// particle effect actor running and drawing a real effect.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/utils/TransformDrawable.h"
#include "engine/ui/Container.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Skin.h"
#include "engine/ui/ParticleEffectActor.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Value.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/scene2d/scene_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_containers {

using namespace ruv;
using namespace ruv::ui;
using backend::GL20;
using scene2d::Actor;
using scene2d::utils::BaseDrawable;
using scene2d::utils::Scaling;

namespace {

// Single-bit flags, so a vertical and a horizontal side combine with |: TOP | LEFT is 10. The
// tests compare these masks with what getAlign() returns, so the values have to stay equal to the
// engine's own alignment bits.
constexpr int32_t CENTER = 1, TOP = 2, BOTTOM = 4, LEFT = 8, RIGHT = 16;

// A widget with settable size limits.
class Box : public Widget {
public:
    // Only the preferred size is mandatory. A minimum of 0 demands nothing, and a maximum of 0
    // means no maximum rather than a zero size; the stack and group tests lean on that reading.
    Box(float prefWidth, float prefHeight, float minWidth = 0, float minHeight = 0, float maxWidth = 0,
        float maxHeight = 0)
        : pw(prefWidth), ph(prefHeight), mw(minWidth), mh(minHeight), xw(maxWidth), xh(maxHeight) {}
    float getPrefWidth() override { return pw; }
    float getPrefHeight() override { return ph; }
    float getMinWidth() override { return mw; }
    float getMinHeight() override { return mh; }
    float getMaxWidth() override { return xw; }
    float getMaxHeight() override { return xh; }
    // Counts real layout passes, so a test can prove that a parent validated this child, and that
    // it did so once rather than repeatedly.
    void layout() override { layouts++; }
    float pw, ph, mw, mh, xw, xh;
    int layouts = 0;
};

Ref<Box> box(float pw, float ph, float mw = 0, float mh = 0, float xw = 0, float xh = 0) {
    return make<Box>(pw, ph, mw, mh, xw, xh);
}

// The minimum size of a drawable is what Image takes as its preferred size and Container as the
// least room for a background, so setting it is enough to steer those layouts without any texture.
Ref<BaseDrawable> drawableOf(float minWidth, float minHeight) {
    auto d = make<BaseDrawable>();
    d->setMinSize(minWidth, minHeight);
    return d;
}

struct Bounds {
    float x, y, w, h;
    // Exact float comparison, with no tolerance. It suits the expected bounds because they are
    // whole numbers or halves, which a float holds exactly; fractions such as 20.4 are checked
    // with EXPECT_FLOAT_EQ instead.
    bool operator==(const Bounds&) const = default;
};
// gtest finds this operator by argument lookup and uses it for failure messages, also for the
// elements of a std::vector<Bounds>.
std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}
Bounds boundsOf(const Actor& a) { return {a.getX(), a.getY(), a.getWidth(), a.getHeight()}; }

std::string hex(uint32_t rgba) {
    // Eight hex digits and the terminating zero. The %08X format keeps leading zeros, so
    // 0x00ff00ff reads "00FF00FF" and each colour channel stays at a fixed place in a failure
    // message.
    char out[9];
    std::snprintf(out, sizeof out, "%08X", rgba);
    return out;
}

// Turns a throwing call into a string that can be compared. Only E is caught: an exception of an
// unrelated type passes through and fails the test, so each use checks the type as well as the
// text. A call that does not throw yields a marker that matches no expected message.
template <class E, class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

}  // namespace

// --- Image ---

TEST(ImageLayout, ScalingModesAndAlignmentPlaceTheDrawable) {
    // The source size is the drawable's, width and height are the image's, and expected is the
    // rectangle the drawable fills inside the image, in the image's own coordinates with y
    // pointing up. TOP therefore gives the larger y.
    struct Case {
        const char* name;
        const Scaling& scaling;
        int32_t align;
        float srcW, srcH, width, height;
        Bounds expected;
    } cases[] = {
        {"fit, centred", Scaling::fit, CENTER, 100, 50, 300, 300, {0, 75, 300, 150}},
        {"fit, top left", Scaling::fit, TOP | LEFT, 100, 50, 300, 300, {0, 150, 300, 150}},
        {"fit, bottom right", Scaling::fit, BOTTOM | RIGHT, 50, 100, 300, 300, {150, 0, 150, 300}},
        {"stretch", Scaling::stretch, CENTER, 100, 50, 300, 300, {0, 0, 300, 300}},
        {"fill overflows, cut toward zero", Scaling::fill, CENTER, 100, 50, 300, 300, {-150, 0, 600, 300}},
        {"none", Scaling::none, CENTER, 100, 50, 300, 300, {100, 125, 100, 50}},
        {"none, top right", Scaling::none, TOP | RIGHT, 100, 50, 300, 300, {200, 250, 100, 50}},
        {"odd remainder leans left: 49.5 gives 49", Scaling::none, CENTER, 101, 20, 200, 100, {49, 40, 101, 20}},
        {"negative offset cut toward zero: -49.5 gives -49", Scaling::none, CENTER, 299, 20, 200, 100,
         {-49, 40, 299, 20}},
        {"fill x", Scaling::fillX, CENTER, 100, 50, 300, 300, {0, 75, 300, 150}},
        {"stretch y", Scaling::stretchY, LEFT, 100, 50, 300, 300, {0, 0, 100, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = make<Image>(drawableOf(c.srcW, c.srcH), c.scaling, c.align);
        // The constructor already gives the image its preferred size. The setSize below then makes
        // the room differ from the drawable, which is what brings scaling and alignment into play.
        EXPECT_EQ(boundsOf(*image), (Bounds{0, 0, c.srcW, c.srcH})) << "sized to the drawable";
        image->setSize(c.width, c.height);
        image->validate();
        // For "fit", 100 by 50 in 300 by 300 scales by min(3, 6) = 3 to 300 by 150, and centring
        // leaves y = (300 - 150) / 2 = 75. "fill" scales by max(3, 6) = 6 to 600 by 300, so x =
        // (300 - 600) / 2 = -150. Offsets lose their fraction toward zero: (200 - 101) / 2 = 49.5
        // becomes 49 and (200 - 299) / 2 = -49.5 becomes -49.
        EXPECT_EQ((Bounds{image->getImageX(), image->getImageY(), image->getImageWidth(), image->getImageHeight()}),
                  c.expected);
    }
}

TEST(ImageLayout, EmptyImageAndSettersThatOnlyInvalidateTheImage) {
    auto empty = make<Image>();
    EXPECT_EQ(boundsOf(*empty), (Bounds{0, 0, 0, 0}));
    empty->setSize(50, 50);
    // Laying out without a drawable has to work and leave the image rectangle at zero, although
    // the widget itself is now 50 by 50.
    empty->validate();
    EXPECT_EQ(empty->getImageWidth(), 0);
    EXPECT_EQ(empty->getImageX(), 0);
    EXPECT_EQ(empty->toString().toUtf8(), "Image: null");
    EXPECT_EQ(messageOf<ArgumentError>([&] { empty->setScaling(nullptr); }), "scaling cannot be null.");

    auto parent = make<WidgetGroup>();
    auto image = make<Image>(drawableOf(100, 50));
    parent->addActor(image);
    parent->validate();
    // Parent and image are validated separately so that both start with a clear layout flag.
    // Otherwise the checks below could see an invalidation left over from addActor or construction
    // instead of the one made by the setter.
    image->validate();
    image->setAlign(TOP);
    EXPECT_TRUE(image->needsLayout());
    EXPECT_FALSE(parent->needsLayout()) << "alignment does not change the preferred size";
    // Clears the flag that setAlign raised, so the next check is about setScaling alone.
    image->validate();
    image->setScaling(Scaling::fit);
    EXPECT_TRUE(image->needsLayout());
    EXPECT_FALSE(parent->needsLayout());
    // Without a name the text falls back to the drawable's class; once a name is set, the name
    // replaces the whole text, prefix included.
    EXPECT_EQ(image->toString().toUtf8(), "Image: BaseDrawable");
    image->setName(u"logo");
    EXPECT_EQ(image->toString().toUtf8(), "logo");
}

TEST(ImageLayout, ADrawableFromASkin) {
    auto skin = make<Skin>();
    auto dot = drawableOf(30, 20), bar = drawableOf(60, 5);
    // The explicit class files both objects under the Drawable interface instead of their concrete
    // type, so that the image finds them when it asks the skin for a drawable by name.
    skin->add(u"dot", dot, Class::of<scene2d::utils::Drawable>());
    skin->add(u"bar", bar, Class::of<scene2d::utils::Drawable>());
    auto image = make<Image>(skin, String(u"dot"));
    EXPECT_EQ(image->getDrawable().get(), dot.get());
    EXPECT_EQ(boundsOf(*image), (Bounds{0, 0, 30, 20}));
    image->setDrawable(skin, u"bar");
    EXPECT_EQ(image->getDrawable().get(), bar.get());
}

TEST(ImageLayout, ANewDrawableInvalidatesTheParentOnlyWhenItsSizeDiffers) {
    auto parent = make<WidgetGroup>();
    auto first = drawableOf(100, 50);
    auto image = make<Image>(first);
    parent->addActor(image);
    // The steps run on one image and build on each other: each compares its drawable with the one
    // the previous step left. "back from none" therefore only means something directly after
    // "none", and reordering the rows changes the expected flags.
    struct Step {
        const char* name;
        Ref<BaseDrawable> drawable;
        bool parentInvalid;
    } steps[] = {
        {"the same object", first, false},
        {"another of the same size", drawableOf(100, 50), false},
        {"another height", drawableOf(100, 51), true},
        {"none", nullptr, true},
        {"back from none", drawableOf(100, 50), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Clears what the previous step invalidated, and the assertion stops the test if the flag
        // is still up, since parentInvalid could then no longer be blamed on setDrawable.
        parent->validate();
        ASSERT_FALSE(parent->needsLayout());
        image->setDrawable(s.drawable);
        // The flag follows the preferred size. 100 by 50 to 100 by 50 changes nothing, 51 instead
        // of 50 in height does, and a null drawable counts as a size of zero, so going to null and
        // coming back both reach the parent.
        EXPECT_EQ(parent->needsLayout(), s.parentInvalid);
        EXPECT_EQ(image->getDrawable().get(), s.drawable.get());
    }
}

namespace {

// Records the draws a drawable receives; transformable or not.
struct DrawCall {
    // Tells which overload ran. Plain draws fill the remaining fields with neutral values, origin
    // 0, scale 1 and rotation 0, so both kinds fit in one list and keep their order.
    bool transformed;
    float x, y, originX, originY, width, height, scaleX, scaleY, rotation;
};

// Deliberately does not implement TransformDrawable, which makes Image take its fallback path for
// scaled actors.
class PlainRecorder : public BaseDrawable {
public:
    std::vector<DrawCall> calls;
    void draw(Batch&, float x, float y, float width, float height) override {
        calls.push_back({false, x, y, 0, 0, width, height, 1, 1, 0});
    }
};

// Offers both draw overloads and logs them into the same list, so a test can see which one Image
// picked for a given scale and rotation.
class TransformRecorder : public BaseDrawable, public scene2d::utils::TransformDrawable {
public:
    std::vector<DrawCall> calls;
    void draw(Batch&, float x, float y, float width, float height) override {
        calls.push_back({false, x, y, 0, 0, width, height, 1, 1, 0});
    }
    void draw(Batch&, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation) override {
        calls.push_back({true, x, y, originX, originY, width, height, scaleX, scaleY, rotation});
    }
};

// Draws against the scene tests' shared application and a stage whose world is the
// screen in pixels.
class GLSuite : public test::SceneTest {
protected:
    static void clear() { clearScreen(); }
};

}  // namespace

using ImageDraw = GLSuite;

TEST_F(ImageDraw, ScaleAndRotationGoThroughTheTransformedDrawWhenTheDrawableHasOne) {
    // Image draws only between begin and end of a batch, and a SpriteBatch needs a live GL
    // context, which the fixture supplies. The recorders never touch the batch, so nothing is
    // rendered here and only the arguments count.
    g2d::SpriteBatch batch;
    batch.begin();
    {
        auto d = make<TransformRecorder>();
        d->setMinSize(40, 20);
        auto image = make<Image>(d, Scaling::none);
        image->setBounds(10, 20, 60, 40);  // drawn at (10, 10) inside
        // The drawable sits at ((60 - 40) / 2, (40 - 20) / 2) = (10, 10) inside the image, hence
        // at (20, 30) in the parent. The origin handed to the transformed draw is measured from
        // that corner: (30 - 10, 20 - 10) = (20, 10).
        image->setOrigin(30, 20);
        image->draw(batch, 1);
        image->setScale(2);
        image->draw(batch, 1);
        // Stops here on a wrong count, because the indexing below would otherwise read past the
        // end of the vector.
        ASSERT_EQ(d->calls.size(), 2u);
        EXPECT_FALSE(d->calls[0].transformed) << "no scale or rotation: the plain draw";
        EXPECT_FLOAT_EQ(d->calls[0].x, 20);
        EXPECT_FLOAT_EQ(d->calls[0].y, 30);
        const DrawCall& t = d->calls[1];
        EXPECT_TRUE(t.transformed);
        EXPECT_FLOAT_EQ(t.x, 20);
        EXPECT_FLOAT_EQ(t.y, 30);
        EXPECT_FLOAT_EQ(t.originX, 20) << "the actor's origin, relative to the drawn rectangle";
        EXPECT_FLOAT_EQ(t.originY, 10);
        EXPECT_FLOAT_EQ(t.width, 40);
        EXPECT_FLOAT_EQ(t.scaleX, 2);
    }
    {
        auto d = make<PlainRecorder>();
        d->setMinSize(40, 20);
        auto image = make<Image>(d, Scaling::none);
        image->setBounds(10, 20, 60, 40);
        // Without a transformed draw, scale can only be expressed through the size: 40 * 2 = 80
        // and 20 * 2 = 40. The corner stays at 10 + 10 = 20, and the rotation is dropped.
        image->setScale(2);
        image->setRotation(30);
        image->draw(batch, 1);
        ASSERT_EQ(d->calls.size(), 1u);
        EXPECT_FALSE(d->calls[0].transformed);
        EXPECT_FLOAT_EQ(d->calls[0].x, 20) << "scaled from the same corner, never rotated";
        EXPECT_FLOAT_EQ(d->calls[0].width, 80);
        EXPECT_FLOAT_EQ(d->calls[0].height, 40);
    }
    batch.end();
    batch.dispose();
}

// --- Container ---

TEST(ContainerLayout, SizesAlignsAndPadsItsChild) {
    struct Case {
        const char* name;
        float width, height;
        void (*configure)(Container<Box>&);
        // A factory instead of a ready child, so each case gets a fresh Box whose layout count
        // starts at 0. Both members are plain function pointers, which works because the lambdas
        // in the table capture nothing.
        Ref<Box> (*child)();
        Bounds expected;
    } cases[] = {
        {"centred by default", 200, 100, [](Container<Box>&) {}, [] { return box(50, 30); }, {75, 35, 50, 30}},
        {"fill", 200, 100, [](Container<Box>& c) { c.fill(); }, [] { return box(50, 30); }, {10, 10, 180, 80}},
        {"fill x, top", 200, 100, [](Container<Box>& c) { c.fillX().top(); }, [] { return box(50, 30); },
         {10, 60, 180, 30}},
        {"bottom right", 200, 100, [](Container<Box>& c) { c.bottom().right(); }, [] { return box(50, 30); },
         {140, 10, 50, 30}},
        {"preferred bigger than the room", 200, 100, [](Container<Box>&) {}, [] { return box(500, 300); },
         {10, 10, 180, 80}},
        {"minimum wins over the room", 100, 100, [](Container<Box>&) {}, [] { return box(50, 30, 120); },
         {-10, 35, 120, 30}},
        {"maximum wins over the minimum", 100, 100, [](Container<Box>& c) { c.maxWidth(60); },
         [] { return box(50, 30, 120); }, {20, 35, 60, 30}},
        {"half fill even when preferring more", 200, 100, [](Container<Box>& c) { c.fill(0.5f, 0.0f).left(); },
         [] { return box(300, 30); }, {10, 35, 90, 30}},
        {"halves round upward: 34.5 gives 35", 120, 100, [](Container<Box>&) {}, [] { return box(51, 30); },
         {35, 35, 51, 30}},
        {"no rounding", 120, 100, [](Container<Box>& c) { c.setRound(false); }, [] { return box(51, 30); },
         {34.5f, 35, 51, 30}},
        {"fixed size", 200, 100, [](Container<Box>& c) { c.size(20, 40); }, [] { return box(50, 30); },
         {90, 30, 20, 40}},
        {"percentage of the child's size", 200, 100,
         [](Container<Box>& c) { c.prefWidth(Value::percentWidth(0.5f, &c)); }, [] { return box(50, 30); },
         {50, 35, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Box> child = c.child();
        auto container = make<Container<Box>>(child);
        // With padding 10 on each side, a 200 by 100 container leaves the child 180 by 80, and a
        // 100 by 100 one leaves 80 by 80. The default position of a 50 by 30 child is then (10 +
        // (180 - 50) / 2, 10 + (80 - 30) / 2) = (75, 35).
        container->pad(10);
        c.configure(*container);
        // Set after configure on purpose: relative values are read at layout time.
        // Value::percentWidth(0.5f, &c) refers to the container, so the child prefers half of 200,
        // which is 100, and lands at x = 10 + (180 - 100) / 2 = 50.
        container->setSize(c.width, c.height);
        container->validate();
        // The limits apply in turn: the preferred size is cut to the room, raised to the minimum,
        // then cut to the maximum. A width of 50 with minimum 120 in a room of 80 becomes 120 and
        // is centred at 10 + (80 - 120) / 2 = -10; with maximum 60 it becomes 60, at x = 20.
        EXPECT_EQ(boundsOf(*child), c.expected);
        EXPECT_EQ(child->layouts, 1) << "the child is validated in the same pass";
    }
}

TEST(ContainerLayout, ReportedSizesAddThePaddingAndTheBackground) {
    auto container = make<Container<>>(box(50, 30, 20, 10));
    // Padding is given as top, left, bottom, right, so it adds 10 + 10 = 20 to widths and 1 + 3 =
    // 4 to heights. The child's minimum of 20 by 10 is reported as 40 by 14.
    container->pad(1, 10, 3, 10);
    EXPECT_FLOAT_EQ(container->getMinWidth(), 40);
    EXPECT_FLOAT_EQ(container->getMinHeight(), 14);
    EXPECT_FLOAT_EQ(container->getPrefWidth(), 70);
    EXPECT_FLOAT_EQ(container->getPrefHeight(), 34);
    EXPECT_FLOAT_EQ(container->getMaxWidth(), 0) << "no maximum, whatever the padding";
    // A maximum of 0 stays 0 because adding padding would turn "no limit" into a limit of 20. Once
    // a real maximum exists the padding is added: 100 + 20 = 120 and 100 + 4 = 104.
    container->maxSize(100);
    EXPECT_FLOAT_EQ(container->getMaxWidth(), 120);
    EXPECT_FLOAT_EQ(container->getMaxHeight(), 104);

    auto background = drawableOf(300, 5);
    // The background's minimum competes with the child's size before padding is added, separately
    // on each axis: max(50, 300) + 20 = 320 wide, max(30, 5) + 4 = 34 high.
    container->setBackground(background, false);
    EXPECT_FLOAT_EQ(container->getPadLeft(), 10) << "no padding from the background";
    EXPECT_FLOAT_EQ(container->getPrefWidth(), 320);
    EXPECT_FLOAT_EQ(container->getPrefHeight(), 34);

    auto empty = make<Container<>>();
    EXPECT_FLOAT_EQ(empty->getPrefWidth(), 0);
    empty->setSize(10, 10);
    empty->validate();  // nothing to lay out
}

TEST(ContainerLayout, BackgroundWithPaddingAdjustment) {
    auto container = make<Container<>>(box(10, 10));
    container->validate();
    auto background = make<BaseDrawable>();
    background->setPadding(1, 2, 3, 4);  // top, left, bottom, right
    // With false the drawable's own padding is ignored. Nothing that affects layout changes, so
    // the container stays valid.
    container->setBackground(background, false);
    EXPECT_FALSE(container->needsLayout());
    EXPECT_FLOAT_EQ(container->getPadX(), 0);
    // Takes the background away again, so that the call below installs it anew, this time through
    // the variant that adopts its padding.
    container->setBackground(nullptr, false);
    container->background(background);
    EXPECT_TRUE(container->needsLayout());
    EXPECT_FLOAT_EQ(container->getPadTop(), 1);
    EXPECT_FLOAT_EQ(container->getPadLeft(), 2);
    EXPECT_FLOAT_EQ(container->getPadBottom(), 3);
    EXPECT_FLOAT_EQ(container->getPadRight(), 4);
    // The one-argument form adjusts padding too, and for null that means going back to zero
    // padding. The last check compares pointers: the padding is the shared Value::zero object, not
    // merely some value of 0.
    container->setBackground(nullptr);
    EXPECT_FLOAT_EQ(container->getPadX() + container->getPadY(), 0);
    EXPECT_EQ(container->getPadTopValue().get(), Value::zero);
}

TEST(ContainerLayout, AlignmentSettersKeepTheOtherAxis) {
    Container<> c;
    // The starting mask is 0, not CENTER, yet a child is still centred, because centring is what
    // happens on an axis with no side flag.
    EXPECT_EQ(c.getAlign(), 0);
    // Each setter replaces the opposite side on its own axis and leaves the other axis alone: 2 |
    // 8 = 10, then bottom gives 4 | 8 = 12, then right gives 4 | 16 = 20. Only center() discards
    // the whole mask.
    EXPECT_EQ(c.top().left().getAlign(), TOP | LEFT);
    EXPECT_EQ(c.bottom().getAlign(), BOTTOM | LEFT);
    EXPECT_EQ(c.right().getAlign(), BOTTOM | RIGHT);
    EXPECT_EQ(c.center().getAlign(), CENTER);
    EXPECT_EQ(c.fill(true, false).getFillX(), 1);
    EXPECT_EQ(c.getFillY(), 0);
    EXPECT_EQ(c.fillY().getFillY(), 1);
}

TEST(ContainerChild, OneChildSetThroughSetActor) {
    auto container = make<Container<>>();
    auto first = box(1, 1), second = box(2, 2);
    container->setActor(first);
    EXPECT_EQ(first->getParent(), container.get());
    // The container holds at most one child, so a second setActor detaches the first before it
    // takes the new one. The children list and getActor() have to agree after each change.
    container->setActor(second);
    EXPECT_EQ(first->getParent(), nullptr) << "the old child leaves the group";
    EXPECT_EQ(container->getChildren().size, 1);
    EXPECT_EQ(container->getActor(), second.get());

    // The inherited ways of adding are blocked, since they would put a child into the group that
    // the container does not know as its own.
    EXPECT_EQ(messageOf<UnsupportedOperationError>([&] { container->addActor(first); }), "Use Container#setActor.");
    EXPECT_EQ(messageOf<UnsupportedOperationError>([&] { container->addActorAt(0, first); }),
              "Use Container#setActor.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { container->setActor(container); }), "actor cannot be the Container.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { container->removeActor(nullptr); }), "actor cannot be null.");

    // Asking for an actor that is not the current child is no error: the call returns false and
    // the current child stays.
    EXPECT_FALSE(container->removeActor(first.get()));
    EXPECT_TRUE(container->removeActor(second.get(), false));
    EXPECT_EQ(container->getActor(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    container->setActor(first);
    // removeActor, removeActorAt and the child's own remove() are three routes out of the group,
    // and each must also clear the pointer behind getActor(). A route that missed it would leave
    // the container laying out an actor it no longer owns.
    EXPECT_EQ(container->removeActorAt(0, true).get(), first.get());
    EXPECT_EQ(container->getActor(), nullptr);
    container->setActor(second);
    EXPECT_TRUE(second->remove());
    EXPECT_EQ(container->getActor(), nullptr) << "a child that removes itself is no longer the child";
}

TEST(ContainerChild, NullValuesAreRefusedWithTheArgumentsName) {
    Container<> c;
    // A typed null rather than a bare nullptr, so that overload resolution settles on the variants
    // taking a Value and not those taking numbers.
    const Ref<Value> none;
    // A valid value to fill the earlier parameters, so the check on a later one is reached.
    const Ref<Value> one = Value::Fixed::valueOf(1);
    struct Case {
        // The calls capture the one container by reference and run in turn on it. Arguments are
        // checked in parameter order and the first null is named: pad(one, none, none, none)
        // complains about left, the second of top, left, bottom, right.
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { c.size(none); }, "size cannot be null."},
        {[&] { c.size(none, one); }, "width cannot be null."},
        {[&] { c.size(one, none); }, "height cannot be null."},
        {[&] { c.width(none); }, "width cannot be null."},
        {[&] { c.height(none); }, "height cannot be null."},
        {[&] { c.minSize(none); }, "size cannot be null."},
        {[&] { c.minWidth(none); }, "minWidth cannot be null."},
        {[&] { c.minHeight(none); }, "minHeight cannot be null."},
        {[&] { c.prefSize(one, none); }, "height cannot be null."},
        {[&] { c.prefWidth(none); }, "prefWidth cannot be null."},
        {[&] { c.prefHeight(none); }, "prefHeight cannot be null."},
        {[&] { c.maxSize(none); }, "size cannot be null."},
        {[&] { c.maxWidth(none); }, "maxWidth cannot be null."},
        {[&] { c.maxHeight(none); }, "maxHeight cannot be null."},
        {[&] { c.pad(none); }, "pad cannot be null."},
        {[&] { c.pad(one, none, none, none); }, "left cannot be null."},
        {[&] { c.pad(one, one, one, none); }, "right cannot be null."},
        {[&] { c.padTop(none); }, "padTop cannot be null."},
        {[&] { c.padRight(none); }, "padRight cannot be null."},
    };
    for (const Case& k : cases) EXPECT_EQ(messageOf<ArgumentError>(k.call), k.message);
    EXPECT_EQ(c.getMinWidthValue().get(), Value::minWidth) << "a refused call changes nothing";
}

TEST(ContainerChild, ClipLimitsHitsToTheContainer) {
    auto container = make<Container<>>();
    auto child = box(30, 30);
    container->setActor(child);
    container->setSize(20, 20);
    container->validate();
    // Done after validate, so the layout does not move the child back. In container coordinates it
    // now covers x from -10 to 30, while the container spans 0 to 20, which makes -1 and 25 points
    // that only the child covers.
    child->setBounds(-10, 0, 40, 20);  // reaches out on both sides
    EXPECT_EQ(container->hit(-1, 5, true), child.get()) << "without clip";
    EXPECT_EQ(container->hit(25, 5, true), child.get());
    container->clip();
    EXPECT_TRUE(container->isTransform()) << "clipping draws through the transform";
    EXPECT_EQ(container->hit(-1, 5, true), nullptr);
    // The right and top edges are exclusive: 20 already lies outside a width of 20, while 0 is
    // still inside.
    EXPECT_EQ(container->hit(20, 5, true), nullptr);
    EXPECT_EQ(container->hit(5, 20, true), nullptr);
    EXPECT_EQ(container->hit(0, 0, true), child.get());
    container->setTouchable(scene2d::Touchable::disabled);
    // Asking with touchable true respects the disabled state; asking with false ignores it and
    // still finds the child.
    EXPECT_EQ(container->hit(5, 5, true), nullptr);
    EXPECT_EQ(container->hit(5, 5, false), child.get());
    container->setTouchable(scene2d::Touchable::childrenOnly);
    // The child now covers 5 to 10 on both axes, so the point (1, 1) lies inside the container but
    // misses the child.
    child->setBounds(5, 5, 5, 5);
    EXPECT_EQ(container->hit(1, 1, true), nullptr) << "the container itself is never hit";
}

using ContainerDraw = GLSuite;

TEST_F(ContainerDraw, BackgroundBehindTheChildAndClippingAtThePaddedArea) {
    // A white texture takes on whatever colour it is drawn with, so the container's green shows up
    // as the background, while the child paints itself red.
    auto background = make<scene2d::utils::TextureRegionDrawable>(test::whiteTexture());
    auto child = make<test::ColorActor>();
    child->setColor(1, 0, 0, 1);
    auto container = make<Container<>>(child);
    container->setBackground(background, false);
    container->setColor(0, 1, 0, 1);
    // The minimum of 40 beats the padded room of 20 - 4 = 16, so the child lands at 2 + (16 - 40)
    // / 2 = -10 and covers 0 to 40 on the stage. Without that overflow the clipped and unclipped
    // pictures would look alike.
    container->pad(2).minSize(40);  // the child overflows the container on every side
    container->setBounds(10, 10, 20, 20);
    stage->addActor(container);

    // Colours are RGBA. Unclipped, the red child covers all four sample points. Clipped, it is
    // confined to 12 to 28 on both axes: (11, 11) shows the green background and the points
    // outside the container keep the cleared opaque black.
    struct Case {
        bool clip;
        uint32_t padding, outside, inside;
    } cases[] = {
        {false, 0xff0000ffu, 0xff0000ffu, 0xff0000ffu},
        {true, 0x00ff00ffu, 0x000000ffu, 0xff0000ffu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip ? "clipped" : "not clipped");
        container->setClip(c.clip);
        clear();
        stage->draw();
        EXPECT_EQ(hex(pixelAt(11, 11)), hex(c.padding)) << "in the padding";
        EXPECT_EQ(hex(pixelAt(5, 20)), hex(c.outside)) << "left of the container";
        EXPECT_EQ(hex(pixelAt(20, 33)), hex(c.outside)) << "above it";
        EXPECT_EQ(hex(pixelAt(20, 20)), hex(c.inside));
        // Clipping affects drawing only; the child's bounds are the same in both cases.
        EXPECT_EQ(boundsOf(*child), (Bounds{-10, -10, 40, 40}));
    }
}

// --- Stack ---

TEST(StackLayout, CombinesTheChildrensSizesAndGivesEachTheWholeStack) {
    auto stack = make<Stack>();
    // An empty stack starts at 150 by 150 even though it reports no preferred, minimum or maximum
    // size.
    EXPECT_EQ(boundsOf(*stack), (Bounds{0, 0, 150, 150}));
    EXPECT_EQ(stack->getPrefWidth() + stack->getMinHeight() + stack->getMaxWidth(), 0);

    // Preferred and minimum sizes combine by the larger value on each axis: max(100, 40) = 100 and
    // max(5, 6) = 6. Maximums combine by the smaller positive one: min(200, 120) = 120, while the
    // 0 of the first child counts as unlimited and leaves 90.
    auto wide = box(100, 20, 10, 5, 200, 0), tall = box(40, 80, 30, 6, 120, 90);
    stack->add(wide);
    stack->add(tall);
    EXPECT_FLOAT_EQ(stack->getPrefWidth(), 100);
    EXPECT_FLOAT_EQ(stack->getPrefHeight(), 80);
    EXPECT_FLOAT_EQ(stack->getMinWidth(), 30);
    EXPECT_FLOAT_EQ(stack->getMinHeight(), 6);
    EXPECT_FLOAT_EQ(stack->getMaxWidth(), 120) << "the smallest positive maximum";
    EXPECT_FLOAT_EQ(stack->getMaxHeight(), 90);
    stack->setSize(100, 80);
    stack->validate();
    EXPECT_EQ(boundsOf(*wide), (Bounds{0, 0, 100, 80}));
    EXPECT_EQ(boundsOf(*tall), (Bounds{0, 0, 100, 80})) << "maximum sizes are not honoured in the stack";
    EXPECT_EQ(tall->layouts, 1);

    // An actor that is no widget has only its current size to offer, and that counts as both its
    // minimum and its preferred size.
    auto plain = make<Actor>();
    plain->setSize(130, 130);
    stack->add(plain);
    EXPECT_FLOAT_EQ(stack->getPrefWidth(), 130) << "adding a child invalidates the sizes";
    EXPECT_FLOAT_EQ(stack->getMinHeight(), 130);
    EXPECT_FLOAT_EQ(stack->getMaxWidth(), 120) << "a plain actor has no maximum";
    plain->remove();
    // With only the first child left, its own numbers come back. That shows removal refreshes the
    // cached sizes just as adding does.
    tall->remove();
    EXPECT_FLOAT_EQ(stack->getPrefWidth(), 100);
    EXPECT_FLOAT_EQ(stack->getMaxWidth(), 200);
    EXPECT_FLOAT_EQ(stack->getMaxHeight(), 0);
}

TEST(StackLayout, HitsTheLastChildFirst) {
    auto under = box(10, 10), over = box(10, 10);
    auto stack = make<Stack>(std::initializer_list<Ref<Actor>>{under, over});
    // Layout stretches both children over the stack's starting 150 by 150, so the point (5, 5)
    // lies in both and only their order or visibility decides. With both hidden, the stack itself
    // does not answer either.
    stack->validate();
    EXPECT_EQ(stack->hit(5, 5, true), over.get());
    over->setVisible(false);
    EXPECT_EQ(stack->hit(5, 5, true), under.get());
    under->setVisible(false);
    EXPECT_EQ(stack->hit(5, 5, true), nullptr);
}

// --- horizontal and vertical groups ---

namespace {

// Adds the children, lays the group out once and returns their bounds in the order given here, not
// in the order they appear on screen. The group should be configured and still empty: the space
// and fill setters do not trigger a layout by themselves.
std::vector<Bounds> layoutOf(WidgetGroup& group, std::initializer_list<Ref<Box>> children, float width,
                             float height) {
    for (const Ref<Box>& c : children) group.addActor(c);
    group.setSize(width, height);
    group.validate();
    std::vector<Bounds> out;
    for (const Ref<Box>& c : children) out.push_back(boundsOf(*c));
    return out;
}

}  // namespace

TEST(HorizontalGroupLayout, RowsOfChildren) {
    using B = std::vector<Bounds>;
    struct Case {
        const char* name;
        void (*configure)(HorizontalGroup&);
        float width, height;
        B expected;
        float prefWidth, prefHeight;
    } cases[] = {
        {"left, space 10", [](HorizontalGroup& g) { g.space(10); }, 300, 40,
         B{{0, 15, 50, 10}, {60, 10, 50, 20}, {120, 5, 50, 30}}, 170, 30},
        {"centred", [](HorizontalGroup& g) { g.space(10).center(); }, 300, 40,
         B{{65, 15, 50, 10}, {125, 10, 50, 20}, {185, 5, 50, 30}}, 170, 30},
        {"right, bottom, row top", [](HorizontalGroup& g) { g.right().bottom().rowTop(); }, 300, 40,
         B{{150, 20, 50, 10}, {200, 10, 50, 20}, {250, 0, 50, 30}}, 150, 30},
        {"reversed", [](HorizontalGroup& g) { g.reverse(); }, 300, 40,
         B{{100, 15, 50, 10}, {50, 10, 50, 20}, {0, 5, 50, 30}}, 150, 30},
        {"fill, row bottom, top block", [](HorizontalGroup& g) { g.fill().rowBottom().top(); }, 300, 40,
         B{{0, 10, 50, 30}, {50, 10, 50, 30}, {0 + 100, 10, 50, 30}}, 150, 30},
        {"grow: the group's height less padding", [](HorizontalGroup& g) { g.grow().pad(2); }, 300, 80,
         B{{2, 2, 50, 76}, {52, 2, 50, 76}, {102, 2, 50, 76}}, 154, 34},
        {"padding moves the block", [](HorizontalGroup& g) { g.pad(1, 7, 3, 0).bottom(); }, 300, 40,
         B{{7, 13, 50, 10}, {57, 8, 50, 20}, {107, 3, 50, 30}}, 157, 34},
    };
    // The row is as high as its tallest child, 30, and is centred as a block at (40 - 30) / 2 = 5.
    // The 10 high child is then centred in the row at 5 + (30 - 10) / 2 = 15. With gaps of 10 the
    // row is 150 + 20 = 170 wide, so centring it starts at (300 - 170) / 2 = 65. Gaps lie between
    // children only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = make<HorizontalGroup>();
        c.configure(*group);
        EXPECT_EQ(layoutOf(*group, {box(50, 10), box(50, 20), box(50, 30)}, c.width, c.height), c.expected);
        EXPECT_FLOAT_EQ(group->getPrefWidth(), c.prefWidth);
        EXPECT_FLOAT_EQ(group->getPrefHeight(), c.prefHeight);
        EXPECT_EQ(group->getRows(), 1);
    }
}

TEST(HorizontalGroupLayout, FillHonoursTheChildsMinimumAndMaximumHeight) {
    auto group = make<HorizontalGroup>();
    // fill stretches children to the row and expand makes the row as high as the group, here 80.
    // The child's own limits win: a maximum of 50 is centred at (80 - 50) / 2 = 15, and a minimum
    // of 90 sticks out on both sides from (80 - 90) / 2 = -5.
    group->fill().expand();
    auto low = box(10, 10, 0, 0, 0, 50), high = box(10, 10, 0, 90);
    EXPECT_EQ(layoutOf(*group, {low, high}, 100, 80), (std::vector<Bounds>{{0, 15, 10, 50}, {10, -5, 10, 90}}));
}

TEST(HorizontalGroupLayout, RoundingAndTheSettersAlone) {
    auto group = make<HorizontalGroup>();
    group->space(2.5f);
    // The running position stays unrounded and each child is rounded on its own: 10 + 2.5 = 12.5
    // is placed at 13, and 12.5 + 20.4 + 2.5 = 35.4 at 35. Advancing from the rounded values would
    // let errors pile up along the row.
    auto children = layoutOf(*group, {box(10, 10), box(20.4f, 10), box(10, 10)}, 100, 10);
    EXPECT_EQ(children[1].x, 13) << "12.5 rounds up";
    EXPECT_EQ(children[1].w, 20);
    EXPECT_EQ(children[2].x, 35) << "positions advance by the unrounded widths: 35.4";
    EXPECT_FLOAT_EQ(group->getPrefWidth(), 45) << "45.4 reported as 45";

    group->setRound(false);
    group->space(0);
    // Does nothing, because neither setter above marked the group as invalid. Code that changes
    // spacing or rounding on a group already laid out has to call invalidate itself, as the next
    // step does.
    group->validate();
    EXPECT_EQ(boundsOf(*group->getChild(1)).x, 13) << "setters alone do not lay out again";
    group->invalidate();
    group->validate();
    EXPECT_FLOAT_EQ(group->getChild(1)->getX(), 10);
    EXPECT_FLOAT_EQ(group->getChild(1)->getWidth(), 20.4f);
    EXPECT_FLOAT_EQ(group->getPrefWidth(), 40.4f);
}

TEST(HorizontalGroupLayout, WrappingBreaksIntoRows) {
    using B = std::vector<Bounds>;
    struct Case {
        const char* name;
        void (*configure)(HorizontalGroup&);
        std::vector<float> widths;
        B expected;
        int rows;
        float prefHeight;
    } cases[] = {
        // Rows of 40 + 10 + 40 and 40, 10 high each, 5 apart; the block fills the height.
        {"two rows", [](HorizontalGroup& g) { g.space(10).wrapSpace(5).rowLeft(); }, {40, 40, 40},
         B{{0, 15, 40, 10}, {50, 15, 40, 10}, {0, 0, 40, 10}}, 2, 25},
        {"rows stacked upward", [](HorizontalGroup& g) { g.space(10).wrapSpace(5).wrapReverse().rowLeft(); },
         {40, 40, 40},
         B{{0, 0, 40, 10}, {50, 0, 40, 10}, {0, 15, 40, 10}}, 2, 25},
        {"shorter rows centred in the widest", [](HorizontalGroup& g) { g.space(10).rowCenter(); }, {40, 40, 40},
         B{{0, 10, 40, 10}, {50, 10, 40, 10}, {25, 0, 40, 10}}, 2, 20},
        {"reversed order", [](HorizontalGroup& g) { g.space(10).reverse(); }, {40, 40, 30},
         B{{20, 0, 40, 10}, {40, 10, 40, 10}, {0, 10, 30, 10}}, 2, 20},
        {"one per row when nothing fits beside", [](HorizontalGroup&) {}, {60, 60, 60},
         B{{0, 20, 60, 10}, {0, 10, 60, 10}, {0, 0, 60, 10}}, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = make<HorizontalGroup>();
        // Wrapping goes on before configure, so the table rows only name what differs between
        // them.
        group->wrap();
        c.configure(*group);
        auto parent = make<WidgetGroup>();
        parent->addActor(group);
        std::vector<Ref<Box>> kids;
        for (float w : c.widths) kids.push_back(box(w, 10));
        for (auto& k : kids) group->addActor(k);
        group->setWidth(100);
        // A wrapped group's preferred height depends on its width, so the width has to be set
        // first. At 100 wide, 40 + 10 + 40 = 90 fits and a third 40 would need 140, which gives
        // two rows and a height of 10 + 5 + 10 = 25.
        group->setHeight(group->getPrefHeight());
        group->validate();
        B actual;
        for (auto& k : kids) actual.push_back(boundsOf(*k));
        // The rows form a block as wide as the widest one, and shorter rows are aligned inside it:
        // with rowCenter the lone child sits at (90 - 40) / 2 = 25. Reversing changes which
        // children share a row: 30 + 10 + 40 = 80 goes first, and the remaining 40 is centred at
        // (80 - 40) / 2 = 20.
        EXPECT_EQ(actual, c.expected);
        EXPECT_EQ(group->getRows(), c.rows);
        EXPECT_FLOAT_EQ(group->getPrefWidth(), 0) << "takes the width it is given";
        EXPECT_FLOAT_EQ(group->getPrefHeight(), c.prefHeight);
    }
}

TEST(HorizontalGroupLayout, AWrappedChildWiderThanTheGroupGetsARowOfItsOwn) {
    struct Case {
        float minWidth, expectedWidth;
    } cases[] = {{30, 100}, {120, 120}};
    for (const Case& c : cases) {
        auto group = make<HorizontalGroup>();
        group->wrap();
        // The width is cut to the group's 100 but never below the child's minimum: max(min(150,
        // 100), 30) = 100, while a minimum of 120 gives 120 and overflows the group.
        auto small = box(20, 10), wide = box(150, 10, c.minWidth);
        auto b = layoutOf(*group, {small, wide}, 100, 20);
        EXPECT_EQ(b[1].w, c.expectedWidth);
        EXPECT_EQ(b[1].x, 0);
        EXPECT_EQ(group->getRows(), 2);
    }
}

TEST(HorizontalGroupLayout, AWrappedGroupAsksItsParentForTheNewHeight) {
    // The parent lays the group out at its width and the group's preferred height.
    class Column : public WidgetGroup {
    public:
        void layout() override {
            Actor* child = getChild(0);
            auto* l = dynamic_cast<Layout*>(child);
            // The arguments are evaluated before setBounds runs, so the preferred height still
            // belongs to the group's old width. Validating the group afterwards works out the rows
            // for the new width and, if the height differs, invalidates this column again.
            child->setBounds(0, 0, getWidth(), l->getPrefHeight());
            l->validate();
            layouts++;
        }
        int layouts = 0;
    };
    auto column = make<Column>();
    auto group = make<HorizontalGroup>();
    group->wrap().space(10);
    for (int i = 0; i < 3; i++) group->addActor(box(40, 10));
    column->addActor(group);
    column->setSize(100, 100);
    // One call, two layout passes: the first hands the group its width, the second picks up the
    // height that follows from it. 40 + 10 + 40 = 90 fits into 100, so three children make two
    // rows of 10.
    column->validate();
    EXPECT_FLOAT_EQ(group->getHeight(), 20) << "two rows after the second pass";
    EXPECT_EQ(column->layouts, 2);
    EXPECT_FALSE(column->needsLayout());
    // At 40 wide no two children fit side by side, so each gets its own row and the height becomes
    // 30.
    column->setWidth(40);
    column->validate();
    EXPECT_FLOAT_EQ(group->getHeight(), 30);
    EXPECT_EQ(group->getRows(), 3);
}

TEST(HorizontalGroupLayout, RowsBeforeAnyWrappedComputationAndPlainActors) {
    HorizontalGroup group;
    // Without wrapping the count is 1 whatever the group holds. With wrapping it is the number of
    // rows last computed, hence 0 until a layout has run.
    EXPECT_EQ(group.getRows(), 1);
    group.validate();
    group.wrap();
    EXPECT_EQ(group.getRows(), 0) << "no rows computed yet";
    // Calls layout directly because validate would skip it: the group was validated above and
    // wrap() left it valid.
    group.layout();  // the setter did not invalidate: rows are computed on the spot
    EXPECT_EQ(group.getRows(), 1);

    auto plain = make<Actor>();
    plain->setSize(30, 12);
    auto g = make<HorizontalGroup>();
    g->addActor(plain);
    g->fill();
    // The row is only as high as the actor, 12, since expand is off, so filling changes nothing
    // and the row is centred at (40 - 12) / 2 = 14.
    g->setSize(50, 40);
    g->validate();
    EXPECT_EQ(boundsOf(*plain), (Bounds{0, 14, 30, 12})) << "a plain actor: its size, filled to the row";
}

// An empty group is as large as its padding: no children, no gaps between them.
TEST(AxisGroupLayout, AnEmptyGroupCountsNoSpacing) {
    auto row = make<HorizontalGroup>();
    // Top, left, bottom, right: the padding adds 2 + 4 = 6 to the width and 1 + 3 = 4 to the
    // height. A gap count of children minus one, applied to an empty group, would wrongly take 10
    // off these sums.
    row->space(10).pad(1, 2, 3, 4);
    auto column = make<VerticalGroup>();
    column->space(10).pad(1, 2, 3, 4);
    EXPECT_FLOAT_EQ(row->getPrefWidth(), 6);
    EXPECT_FLOAT_EQ(row->getPrefHeight(), 4);
    EXPECT_FLOAT_EQ(column->getPrefWidth(), 6);
    EXPECT_FLOAT_EQ(column->getPrefHeight(), 4);
    // One child still has no gap; two have one.
    row->addActor(box(20, 5));
    column->addActor(box(20, 5));
    EXPECT_FLOAT_EQ(row->getPrefWidth(), 26);
    EXPECT_FLOAT_EQ(column->getPrefHeight(), 9);
    // Two children bring the first gap: 20 + 10 + 20 + 6 = 56 wide for the row and 5 + 10 + 5 + 4
    // = 24 high for the column.
    row->addActor(box(20, 5));
    column->addActor(box(20, 5));
    EXPECT_FLOAT_EQ(row->getPrefWidth(), 56);
    EXPECT_FLOAT_EQ(column->getPrefHeight(), 24);
}

TEST(VerticalGroupLayout, ColumnsOfChildren) {
    using B = std::vector<Bounds>;
    struct Case {
        const char* name;
        void (*configure)(VerticalGroup&);
        B expected;
        float prefWidth, prefHeight;
    } cases[] = {
        {"top by default, space 5", [](VerticalGroup& g) { g.space(5); }, B{{40, 180, 20, 20}, {35, 145, 30, 30}},
         30, 55},
        {"bottom left", [](VerticalGroup& g) { g.space(5).bottom().left().columnLeft(); },
         B{{0, 35, 20, 20}, {0, 0, 30, 30}}, 30, 55},
        {"reversed", [](VerticalGroup& g) { g.reverse(); }, B{{40, 150, 20, 20}, {35, 170, 30, 30}}, 30, 50},
        {"fill, right column, padded", [](VerticalGroup& g) { g.fill().columnRight().pad(4); },
         B{{35, 176, 30, 20}, {35, 146, 30, 30}}, 38, 58},
        {"grow takes the group's width", [](VerticalGroup& g) { g.grow(); }, B{{0, 180, 100, 20}, {0, 150, 100, 30}},
         30, 50},
    };
    // Columns run downward from the top of the 200 high group: the first child is at 200 - 20 =
    // 180, the second at 180 - 5 - 30 = 145. The column is 30 wide and centred at (100 - 30) / 2 =
    // 35, with the 20 wide child centred in it at 40. Preferred sizes ignore the space actually
    // given, so grow still reports 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = make<VerticalGroup>();
        c.configure(*group);
        EXPECT_EQ(layoutOf(*group, {box(20, 20), box(30, 30)}, 100, 200), c.expected);
        EXPECT_FLOAT_EQ(group->getPrefWidth(), c.prefWidth);
        EXPECT_FLOAT_EQ(group->getPrefHeight(), c.prefHeight);
    }
}

TEST(VerticalGroupLayout, WrappingBreaksIntoColumnsLeftToRight) {
    auto group = make<VerticalGroup>();
    group->wrap().space(10).wrapSpace(5);
    // 40 + 10 + 40 = 90 fits into the height of 100, so the third child opens a new column. The
    // first column is 20 wide, the next starts at 20 + 5 = 25, and its single child is centred
    // over the first column's span from 10 to 100: 10 + (90 - 40) / 2 = 35.
    auto b = layoutOf(*group, {box(10, 40), box(20, 40), box(10, 40)}, 35, 100);
    // The shorter second column is centred against the first.
    EXPECT_EQ(b, (std::vector<Bounds>{{5, 60, 10, 40}, {0, 10, 20, 40}, {25, 35, 10, 40}}));
    EXPECT_EQ(group->getColumns(), 2);
    EXPECT_FLOAT_EQ(group->getPrefHeight(), 0) << "takes the height it is given";
    EXPECT_FLOAT_EQ(group->getPrefWidth(), 35);
}

// --- particle effect actor ---

namespace {

Ref<backend::FileHandle> particleFile(const char* name) {
    // The data is looked up below the source root from the environment, or below the working
    // directory when the variable is unset. An empty name yields the particles folder itself,
    // which the tests pass as the place of the effect's images.
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/particles/" + name));
}

// Counts the pixels of the whole back buffer that have any colour. Alpha is left out because the
// cleared screen is opaque black and would otherwise count as lit everywhere.
int litPixels() {
    backend::Graphics& graphics = *backend::Ruv::graphics;
    auto bytes = test::sceneHarness().readPixels(0, 0, graphics.getBackBufferWidth(), graphics.getBackBufferHeight());
    int lit = 0;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) lit += (bytes[i] | bytes[i + 1] | bytes[i + 2]) != 0;
    return lit;
}

}  // namespace

using ParticleActor = GLSuite;

TEST_F(ParticleActor, RunsTheEffectAtItsPositionAndDrawsItOnceStarted) {
    auto actor = make<ParticleEffectActor>(particleFile("old.p"), particleFile(""));
    auto group = make<scene2d::Group>();
    group->addActor(actor);
    actor->setPosition(40, 30);
    // The file's particles fade out from the start; keep them opaque.
    actor->getEffect()->getEmitters().get(0)->getTransparency().setHigh(1);
    // A fixed seed makes the emitter's random choices the same on each run, so the pixel checks do
    // not depend on luck.
    math::MathUtils::randomGenerator.setSeed(3);
    g2d::SpriteBatch batch;

    clear();
    batch.begin();
    // Acting before start still passes the actor's position on to the emitters, though nothing is
    // emitted or drawn.
    group->act(0.25f);
    group->draw(batch, 1);
    batch.end();
    EXPECT_EQ(litPixels(), 0) << "not drawn before start";
    EXPECT_FALSE(actor->isRunning());
    EXPECT_FLOAT_EQ(actor->getEffect()->getEmitters().get(0)->getX(), 40) << "positioned anyway";

    actor->start();
    EXPECT_TRUE(actor->isRunning());
    int lit = 0;
    // Particles need not show in the very first frame, so up to five steps of 0.1 seconds are
    // allowed, ending at the first frame that lights a pixel. The screen is cleared each time, so
    // the count belongs to that frame alone.
    for (int frame = 0; frame < 5 && lit == 0; frame++) {
        clear();
        batch.begin();
        group->act(0.1f);
        group->draw(batch, 1);
        batch.end();
        lit = litPixels();
    }
    EXPECT_GT(lit, 0) << "the effect reaches the pixels";

    actor->cancel();
    EXPECT_FALSE(actor->isRunning());
    clear();
    batch.begin();
    // Drawn without another act, so the blank screen comes from the actor refusing to draw once
    // cancelled, not from particles having run out.
    group->draw(batch, 1);
    batch.end();
    EXPECT_EQ(litPixels(), 0) << "cancelled: no longer drawn";

    auto& xScale = actor->getEffect()->getEmitters().get(0)->getXScale();
    // Read before any scaling and used as the reference for all later checks. xScale is a
    // reference to the emitter's live value, so it shows each change without being fetched again.
    const float before = xScale.getHighMin();
    actor->setScale(2, 3);
    EXPECT_FLOAT_EQ(xScale.getHighMin(), 2 * before) << "the effect follows the actor's scale";
    // Going from 2 to 4 must multiply the emitter by 4 / 2 = 2. Applying the full 4 on top of the
    // earlier 2 would give 8 times the original, and returning to a scale of 1 would not restore
    // it.
    actor->setScale(4, 3);
    EXPECT_FLOAT_EQ(xScale.getHighMin(), 4 * before) << "not compounded with the earlier scale";
    actor->setScale(1);
    EXPECT_FLOAT_EQ(xScale.getHighMin(), before);
    batch.dispose();
    actor->dispose();
}

TEST_F(ParticleActor, AutoRemoveAfterCompletionAndOwnership) {
    auto actor = make<ParticleEffectActor>(particleFile("old.p"), particleFile(""));
    auto group = make<scene2d::Group>();
    group->addActor(actor);
    // The setters return the actor so calls can be chained. The check passes when isResetOnStart()
    // is true.
    EXPECT_FALSE(actor->setAutoRemove(true).setResetOnStart(true).isResetOnStart() == false);
    actor->start();
    // Lets the emitters come to an end instead of carrying on; particles already alive still
    // finish, which is why the actor remains in its group after a further 0.1 seconds.
    actor->allowCompletion();
    group->act(0.1f);
    EXPECT_EQ(actor->getParent(), group.get()) << "not complete yet";
    // Advances the effect past its end without going through the actor, which therefore stays in
    // the group until its next act notices the completion and removes it.
    actor->getEffect()->update(10);
    ASSERT_TRUE(actor->getEffect()->isComplete());
    group->act(0.1f);
    EXPECT_EQ(actor->getParent(), nullptr) << "left in the first act after completing, without a draw";

    // Only a loaded effect is disposed with the actor.
    auto texture = actor->getEffect()->getEmitters().get(0)->getSprites()->get(0)->getTexture();
    // The texture reference was taken beforehand, so the object outlives the actor and its handle
    // can still be read. A handle of 0 means the GL texture has been released.
    actor->dispose();
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);

    auto effect = make<g2d::ParticleEffect>();
    effect->load(particleFile("old.p"), particleFile(""));
    // Built around an existing effect instead of a file, so the actor does not own it: disposing
    // the wrapper leaves the textures alone, and the caller has to dispose the effect, as the last
    // line does.
    auto wrapper = make<ParticleEffectActor>(effect, false);
    auto kept = effect->getEmitters().get(0)->getSprites()->get(0)->getTexture();
    wrapper->dispose();
    EXPECT_NE(kept->getTextureObjectHandle(), 0) << "the caller's effect stays";
    effect->dispose();
}

}  // namespace test_containers
