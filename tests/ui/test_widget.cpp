// The layout protocol of widgets and widget groups (lazy validation, filling the
// parent, packing, switching layout off) and layout values.
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Value.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/scene2d/scene_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace test_widget {

using namespace ruv;
using namespace ruv::ui;
using scene2d::Actor;
using scene2d::Group;

namespace {

// A widget with a settable preferred size that counts its layouts.
class CountingWidget : public Widget {
public:
    // Settable from the tests; changing them does not invalidate the widget by itself.
    float prefWidth = 0, prefHeight = 0;
    int layouts = 0;
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    // Does nothing but count, so a test can tell whether validation really ran a layout.
    void layout() override { layouts++; }
};

// A group whose layout runs a hook (to invalidate itself, grow its preferred size ...).
class CountingGroup : public WidgetGroup {
public:
    float prefWidth = 0, prefHeight = 0;
    int layouts = 0;
    // Runs after the counter has been raised, so during the first layout the hook sees a count of
    // 1.
    std::function<void(CountingGroup&)> onLayout;
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override {
        layouts++;
        // The hook is optional, and calling an empty std::function would throw.
        if (onLayout) onLayout(*this);
    }
};

TEST(WidgetTest, ValidateRunsLayoutOnlyWhenInvalid) {
    auto widget = make<CountingWidget>();
    // A new widget starts out invalid, so its first validation lays it out; the second finds
    // nothing to do.
    EXPECT_TRUE(widget->needsLayout());
    widget->validate();
    widget->validate();
    EXPECT_EQ(widget->layouts, 1);
    EXPECT_FALSE(widget->needsLayout());

    widget->invalidate();
    widget->validate();
    EXPECT_EQ(widget->layouts, 2);
}

TEST(WidgetTest, ResizingInvalidatesOnlyTheWidget) {
    auto group = make<CountingGroup>();
    auto widget = make<CountingWidget>();
    group->addActor(widget);
    group->validate();
    ASSERT_FALSE(group->needsLayout());
    // Clears the widget's own mark, so that the next check can only be met by the resize.
    widget->validate();

    widget->setSize(10, 20);
    EXPECT_TRUE(widget->needsLayout());
    EXPECT_FALSE(group->needsLayout());
    widget->setSize(10, 20);  // unchanged: no new mark
    widget->validate();
    // The widget is valid by now, so a mark left after this call could only come from setting the
    // same size again.
    widget->setSize(10, 20);
    EXPECT_FALSE(widget->needsLayout());
}

TEST(WidgetTest, InvalidateHierarchyClimbsLayoutAncestorsAndStopsAtPlainGroups) {
    auto top = make<CountingGroup>();
    auto plain = make<Group>();
    auto middle = make<CountingGroup>();
    auto inner = make<CountingGroup>();
    auto widget = make<CountingWidget>();
    top->addActor(plain);
    plain->addActor(middle);
    middle->addActor(inner);
    inner->addActor(widget);
    // Adding the actors has marked the groups. Each one is validated by hand because the layout of
    // these test groups does not validate their children.
    for (Layout* l : std::initializer_list<Layout*>{top.get(), middle.get(), inner.get(), widget.get()}) l->validate();
    ASSERT_FALSE(top->needsLayout());
    ASSERT_FALSE(middle->needsLayout());

    // The walk goes from the widget through inner to middle, whose parent is no layout, so it ends
    // before it reaches top.
    widget->invalidateHierarchy();
    EXPECT_TRUE(widget->needsLayout());
    EXPECT_TRUE(inner->needsLayout());
    EXPECT_TRUE(middle->needsLayout());
    EXPECT_FALSE(top->needsLayout());  // the plain group stops it
}

TEST(WidgetTest, AddingAndRemovingChildrenInvalidatesTheGroupHierarchy) {
    auto outer = make<CountingGroup>();
    auto group = make<CountingGroup>();
    outer->addActor(group);
    outer->validate();
    group->validate();
    auto child = make<Actor>();
    group->addActor(child);
    EXPECT_TRUE(group->needsLayout());
    EXPECT_TRUE(outer->needsLayout());
    // Both marks are cleared again; otherwise the checks after the removal would pass on the marks
    // left by the addition.
    outer->validate();
    group->validate();
    child->remove();
    EXPECT_TRUE(group->needsLayout());
    EXPECT_TRUE(outer->needsLayout());
}

TEST(WidgetTest, FillParentTakesTheParentSizeOnValidate) {
    auto widget = make<CountingWidget>();
    widget->setFillParent(true);
    widget->setSize(3, 4);
    widget->validate();  // no parent: nothing resized
    EXPECT_EQ(widget->getWidth(), 3);
    EXPECT_EQ(widget->getHeight(), 4);

    auto parent = make<Group>();
    parent->setSize(120, 80);
    parent->addActor(widget);
    // Getting a parent does not mark the widget. Validation compares the size with the parent's
    // even for a valid widget, and it is the resize that sets the mark.
    EXPECT_FALSE(widget->needsLayout());
    widget->validate();
    EXPECT_EQ(widget->getWidth(), 120);
    EXPECT_EQ(widget->getHeight(), 80);
    EXPECT_EQ(widget->layouts, 2);  // the new size was laid out in the same validate
    widget->setFillParent(false);
    parent->setSize(10, 10);
    // With filling off the widget keeps the last size it took, although the parent has shrunk.
    widget->validate();
    EXPECT_EQ(widget->getWidth(), 120);
}

using WidgetStageTest = test::SceneTest;

TEST_F(WidgetStageTest, FillParentUnderTheRootTakesTheStageSize) {
    // Gives the root a size unlike the stage's, so the test can tell which of the two is used.
    stage->getRoot()->setSize(5, 5);
    auto widget = make<CountingWidget>();
    widget->setFillParent(true);
    stage->addActor(widget);
    widget->validate();
    EXPECT_EQ(widget->getWidth(), stage->getWidth());
    EXPECT_EQ(widget->getHeight(), stage->getHeight());
    EXPECT_GT(stage->getWidth(), 5);

    auto group = make<CountingGroup>();
    group->setFillParent(true);
    stage->addActor(group);
    group->validate();
    EXPECT_EQ(group->getWidth(), stage->getWidth());
    EXPECT_EQ(group->getHeight(), stage->getHeight());

    // Below another group: that group's size.
    auto inner = make<CountingWidget>();
    inner->setFillParent(true);
    group->addActor(inner);
    inner->validate();
    EXPECT_EQ(inner->getWidth(), group->getWidth());
}

TEST(WidgetTest, FillingGroupIsInvalidatedOnlyWhenItsSizeDiffers) {
    auto parent = make<Group>();
    parent->setSize(50, 60);
    auto group = make<CountingGroup>();
    parent->addActor(group);
    group->setFillParent(true);
    // Matches the parent before the first validation, so filling has nothing to change and only
    // the initial mark causes a layout.
    group->setSize(50, 60);
    group->validate();
    ASSERT_EQ(group->layouts, 1);
    group->validate();
    EXPECT_EQ(group->layouts, 1);

    parent->setSize(50, 70);
    // The group was valid; the height going from 60 to 70 marks it, and one more layout follows.
    group->validate();
    EXPECT_EQ(group->layouts, 2);
    EXPECT_EQ(group->getHeight(), 70);
}

TEST(WidgetTest, GroupThatKeepsInvalidatingItselfIsRetriedOnlyAtTheTop) {
    auto plain = make<Group>();
    auto group = make<CountingGroup>();
    group->onLayout = [](CountingGroup& g) { g.invalidate(); };
    plain->addActor(group);
    group->validate();
    // One layout plus five retries. The limit keeps a group that never settles from looping
    // forever, and its mark stays set.
    EXPECT_EQ(group->layouts, 6);
    EXPECT_TRUE(group->needsLayout());

    // Settles after two layouts: retried once.
    auto settling = make<CountingGroup>();
    settling->onLayout = [](CountingGroup& g) {
        // The count is 1 in the first layout, which therefore asks for another; at 2 the group
        // stays valid and the retries end.
        if (g.layouts < 2) g.invalidate();
    };
    settling->validate();
    EXPECT_EQ(settling->layouts, 2);
    EXPECT_FALSE(settling->needsLayout());

    auto outer = make<CountingGroup>();
    auto inner = make<CountingGroup>();
    inner->onLayout = [](CountingGroup& g) { g.invalidate(); };
    outer->addActor(inner);
    inner->validate();
    // Under another widget group there is no retry: the inner group runs once and leaves its mark
    // set, so repeating is left to the topmost group.
    EXPECT_EQ(inner->layouts, 1);
    EXPECT_TRUE(inner->needsLayout());
}

TEST(WidgetTest, LayoutDisabledReachesWidgetsThroughPlainGroups) {
    auto root = make<CountingGroup>();
    auto plain = make<Group>();
    auto nestedWidget = make<CountingWidget>();
    auto childGroup = make<CountingGroup>();
    auto plainOnly = make<CountingGroup>();  // holds no widget
    root->addActor(plain);
    plain->addActor(nestedWidget);
    root->addActor(childGroup);
    root->addActor(plainOnly);
    plainOnly->addActor(make<Actor>());
    // Brings everything to a valid state with one layout each, the baseline for the counts and
    // marks below.
    for (Layout* l : std::initializer_list<Layout*>{root.get(), nestedWidget.get(), childGroup.get(), plainOnly.get()})
        l->validate();

    root->setLayoutEnabled(false);
    nestedWidget->invalidate();
    // While layout is disabled validation returns early: the count stays at 1 and the mark is kept
    // for later.
    nestedWidget->validate();
    EXPECT_EQ(nestedWidget->layouts, 1);  // disabled through the plain group
    EXPECT_TRUE(nestedWidget->needsLayout());
    EXPECT_FALSE(root->needsLayout());    // disabling itself invalidates nothing

    // A disabled widget does not even mark itself; a disabled group still marks upwards.
    auto loose = make<CountingWidget>();
    loose->validate();
    loose->setLayoutEnabled(false);
    loose->invalidateHierarchy();
    EXPECT_FALSE(loose->needsLayout());
    // This group was disabled along with the root, yet it marks itself and its parent.
    childGroup->invalidateHierarchy();
    EXPECT_TRUE(childGroup->needsLayout());
    EXPECT_TRUE(root->needsLayout());

    // Re-enabling: widgets invalidate their hierarchy, a group without widgets is left alone.
    root->validate();  // disabled: nothing happens
    EXPECT_TRUE(root->needsLayout());
    root->setLayoutEnabled(true);
    // Layout is enabled again, so this clears the mark that the disabled validation had to leave.
    root->validate();
    // Makes sure the group is enabled and valid before the switch, so a mark afterwards could only
    // come from switching layout back on.
    plainOnly->invalidate();
    plainOnly->validate();
    plainOnly->setLayoutEnabled(false);
    plainOnly->setLayoutEnabled(true);
    EXPECT_FALSE(plainOnly->needsLayout());
    // Both marks are cleared first, so that the checks below see only what the next switch off and
    // on causes.
    nestedWidget->validate();
    root->validate();
    root->setLayoutEnabled(false);
    root->setLayoutEnabled(true);
    // The widget marks itself and then looks at its parent, the plain group, which is no layout.
    // The other two branches hold no widgets and mark nothing.
    EXPECT_TRUE(nestedWidget->needsLayout());
    EXPECT_FALSE(root->needsLayout());  // the plain group between stops the mark
}

TEST(WidgetTest, PackSizesToPreferredSize) {
    auto widget = make<CountingWidget>();
    widget->prefWidth = 30;
    widget->prefHeight = 12;
    // Takes the preferred size and validates at once, hence the single layout.
    widget->pack();
    EXPECT_EQ(widget->getWidth(), 30);
    EXPECT_EQ(widget->getHeight(), 12);
    EXPECT_EQ(widget->layouts, 1);
    EXPECT_EQ(widget->getMinWidth(), 30);  // the minimum follows the preferred size
    EXPECT_EQ(widget->getMaxWidth(), 0);

    // A group that learns its preferred height only once laid out at a width.
    auto group = make<CountingGroup>();
    group->prefWidth = 100;
    group->prefHeight = 10;
    // Packing sizes and validates twice. The first layout at 100 x 10 raises the preferred height
    // to 40, the group is resized to 100 x 40 and laid out again. That second layout ends with a
    // preferred height of 99, but the size is not taken a third time, so the height stays 40.
    group->onLayout = [](CountingGroup& g) {
        if (g.getWidth() == 100) g.prefHeight = 40;
        if (g.layouts == 2) g.prefHeight = 99;  // what the second layout learns is not used
    };
    group->pack();
    EXPECT_EQ(group->layouts, 2);
    EXPECT_EQ(group->getWidth(), 100);
    EXPECT_EQ(group->getHeight(), 40);
}

TEST(WidgetTest, GroupConstructorAddsActorsInOrder) {
    auto a = make<Actor>();
    auto b = make<Actor>();
    auto group = make<WidgetGroup>(std::initializer_list<Ref<Actor>>{a, b});
    ASSERT_EQ(group->getChildren().size, 2);
    EXPECT_EQ(group->getChild(0), a.get());
    EXPECT_EQ(group->getChild(1), b.get());
    EXPECT_EQ(a->getParent(), group.get());
}

// Layout values.

TEST(ValueTest, NamedSizesReadLayoutsOrActorsOrNothing) {
    auto plain = make<Actor>();
    plain->setSize(40, 25);
    auto widget = make<CountingWidget>();
    widget->prefWidth = 7;
    widget->prefHeight = 9;
    // Differs from the preferred size, so an expected 7 or 9 cannot come from the actual size.
    widget->setSize(100, 100);
    // The last three columns are the results without a context, for a plain actor and for a
    // layout. A plain actor answers minimum, preferred and maximum alike with its current size; a
    // layout answers with its own methods, and its default maximum is 0.
    struct Case {
        const char* name;
        Value* value;
        float none, actor, layout;
    } cases[] = {
        {"minWidth", Value::minWidth, 0, 40, 7},   {"minHeight", Value::minHeight, 0, 25, 9},
        {"prefWidth", Value::prefWidth, 0, 40, 7}, {"prefHeight", Value::prefHeight, 0, 25, 9},
        {"maxWidth", Value::maxWidth, 0, 40, 0},   {"maxHeight", Value::maxHeight, 0, 25, 0},
        {"zero", Value::zero, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value->get(), c.none);
        EXPECT_EQ(c.value->get(plain.get()), c.actor);
        EXPECT_EQ(c.value->get(widget.get()), c.layout);
    }
}

TEST(ValueTest, FixedValuesShareSmallWholeNumbers) {
    EXPECT_EQ(Value::Fixed::valueOf(0).get(), Value::zero);
    // Negative zero compares equal to zero and must give the same shared object.
    EXPECT_EQ(Value::Fixed::valueOf(-0.0f).get(), Value::zero);
    // Whole numbers from -10 to 100 are shared, both ends included, so asking twice gives the same
    // object.
    for (float v : {5.0f, -10.0f, 100.0f, 1.0f}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Value::Fixed::valueOf(v), Value::Fixed::valueOf(v));
        EXPECT_EQ(Value::Fixed::valueOf(v)->get(), v);
    }
    // The first two lie just outside the shared range, 2.5 is inside it but not whole, and the
    // last two are far beyond it on either side.
    for (float v : {-11.0f, 101.0f, 2.5f, 1e9f, -1e9f}) {
        SCOPED_TRACE(v);
        // Both references are held while they are compared, so the second object cannot reuse the
        // memory of the first.
        auto a = Value::Fixed::valueOf(v), b = Value::Fixed::valueOf(v);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->get(), v);
        EXPECT_EQ(b->get(nullptr), v);
    }
    // NaN does not equal itself, so it takes isnan to check that it passes through.
    EXPECT_TRUE(std::isnan(Value::Fixed::valueOf(NAN)->get()));
    EXPECT_EQ(Value::Fixed::valueOf(1)->toString().toUtf8(), "1.0");
    EXPECT_EQ(Value::Fixed::valueOf(0.5f)->toString().toUtf8(), "0.5");
}

TEST(ValueTest, PercentagesOfTheContextOrOfAGivenActor) {
    auto a = make<Actor>();
    a->setSize(80, 30);
    auto b = make<Actor>();
    b->setSize(10, 10);

    // Bound to one actor, the value ignores the context it is given: half of 80 is 40, where half
    // of b's width would be 5.
    auto halfOfA = Value::percentWidth(0.5f, a.get());
    EXPECT_EQ(halfOfA->get(b.get()), 40);
    a->setWidth(100);
    EXPECT_EQ(halfOfA->get(b.get()), 50);  // follows later changes
    // A share above 1 is allowed, 2 x 30 = 60, and a bound value needs no context.
    EXPECT_EQ(Value::percentHeight(2, a.get())->get(), 60);

    // Without an actor of its own the value measures the context, here 100 x 30 after the change
    // of width above.
    EXPECT_EQ(Value::percentWidth(0.25f)->get(a.get()), 25);
    EXPECT_EQ(Value::percentHeight(0.5f)->get(a.get()), 15);
    EXPECT_EQ(Value::percentWidth(0.25f)->get(), 0);  // no context: 0
    // Percentages are not shared: each call makes a new object.
    EXPECT_NE(Value::percentWidth(0.5f), Value::percentWidth(0.5f));

    try {
        // An explicit null actor is an error, unlike leaving the argument out, which selects the
        // context form.
        Value::percentWidth(0.5f, nullptr);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "actor cannot be null.");
    }
    EXPECT_THROW(Value::percentHeight(0.5f, nullptr), ArgumentError);

    // The value does not keep its actor alive; once the actor is gone it gives 0.
    a = nullptr;
    // It does not fall back on the context either, which would give 5.
    EXPECT_EQ(halfOfA->get(b.get()), 0);
}

}  // namespace

}  // namespace test_widget
