// Selections: the user's choices in each mode, programmatic changes, vetoes and the
// shift ranges of array selections. Modifier keys are pressed on a headless app.

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/utils/ArraySelection.h"
#include "engine/scene2d/utils/Selection.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/utils/Array.h"
#include "engine/utils/Pools.h"
#include "tests/scene2d/scene_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace test_selection {

using namespace ruv;
using namespace ruv::scene2d;
using ruv::scene2d::utils::ArraySelection;
using ruv::scene2d::utils::Selection;
using ruv::utils::Array;

namespace {

// These are the codes the harness takes for key presses, not the engine keycodes that UIUtils is
// asked about.
constexpr int32_t kLeftControl = 0xE0;  // keyboard usages
constexpr int32_t kLeftShift = 0xE1;

// Counts change events and cancels them while asked to.
class Recorder : public ChangeListener {
public:
    // Counts before it cancels or throws, so vetoed and failed changes show up in events too.
    // Comparing this count with Probe's changes tells a fired change from a settled one.
    void changed(ChangeEvent& event, Actor*) override {
        events++;
        if (veto) event.cancel();
        if (fail) throw StateError(String(u"listener failed"));
    }
    int events = 0;
    bool veto = false;
    bool fail = false;
};

// A selection that shows its snapshot set and counts settled changes.
template <class Base>
class Probe : public Base {
public:
    using Base::Base;
    // Reads the size of the snapshot a selection keeps while a change is pending. Tests expect 0
    // once a call has returned, whether it settled, was vetoed or threw. The this-> is needed
    // because old belongs to a dependent base class.
    int32_t oldSize() const { return this->old.size; }
    int changes = 0;

protected:
    // Runs the base version first, so the selection still does its own work on a settled change
    // and counting does not alter the behaviour under test.
    void changed() override {
        Base::changed();
        changes++;
    }
};

// Change events travel from the selection through its actor to the recorder, which is attached to
// that actor. The fixture holds references to the three objects, so a test can query or
// reconfigure them at any point.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = &ruv::test::sceneHarness();
        recorder = make<Recorder>();
        owner = make<Actor>();
        owner->addListener(recorder);
        selection = make<Probe<Selection<String>>>();
        selection->setActor(owner.get());
    }
    // The key state lives in the harness, which outlives the test. A modifier left down would turn
    // the next test's plain choices into toggles or ranges.
    void TearDown() override {
        hold(kLeftControl, false);
        hold(kLeftShift, false);
    }
    void hold(int32_t usage, bool down) { harness->key(usage, down); }

    // The text lists items in the set's order, so comparing it checks order as well as membership.
    static std::u16string text(Selection<String>& s) { return std::u16string(s.toString().view()); }

    backend::HeadlessHarness* harness = nullptr;
    Ref<Recorder> recorder;
    Ref<Actor> owner;
    Ref<Probe<Selection<String>>> selection;
};

TEST_F(SelectionTest, NullItemsAreRefused) {
    const String none;
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the list needs a single one.
    for (auto call : {+[](Selection<String>& s, const String& i) { s.choose(i); },
                      +[](Selection<String>& s, const String& i) { s.set(i); },
                      +[](Selection<String>& s, const String& i) { s.add(i); },
                      +[](Selection<String>& s, const String& i) { s.remove(i); }}) {
        try {
            call(*selection, none);
            // Records the failure without leaving the test, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "null accepted";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(u"item cannot be null.", e.getMessage());
        }
    }
    // A lookup with null is allowed and simply finds nothing, unlike the four changing calls
    // above.
    EXPECT_FALSE(selection->contains(none));
    // Bulk forms apply what comes before the null element.
    Array<String> items;
    items.add(u"a");
    items.add(none);
    // The bulk add is not undone when it meets the null: "a" was added before the throw and stays.
    EXPECT_THROW(selection->addAll(items), ArgumentError);
    EXPECT_EQ(u"{a}", text(*selection));
}

TEST_F(SelectionTest, SingleModeReplaces) {
    selection->choose(u"a");
    EXPECT_EQ(1, recorder->events);
    selection->choose(u"a");
    EXPECT_EQ(1, recorder->events);  // the sole selected item again: nothing
    selection->choose(u"b");
    EXPECT_EQ(2, recorder->events);
    EXPECT_EQ(u"{b}", text(*selection));
    EXPECT_EQ(u"b", selection->getLastSelected());
    EXPECT_EQ(0, selection->oldSize());

    hold(kLeftControl, true);  // control without multiple still replaces...
    selection->choose(u"c");
    EXPECT_EQ(u"{c}", text(*selection));
    // Control is still down and c is selected, so this takes the deselecting path. It empties the
    // set, which leaves no last selected item either.
    selection->choose(u"c");  // ...but deselects a selected item
    EXPECT_EQ(u"{}", text(*selection));
    EXPECT_TRUE(selection->getLastSelected().isNull());
}

TEST_F(SelectionTest, MultipleWithControlOrToggle) {
    for (bool useToggle : {false, true}) {
        SCOPED_TRACE(useToggle ? "toggle" : "control");
        // The second pass starts with {c} left over from the first, so the set has to be emptied
        // before the choices are checked again.
        selection->clear();
        selection->setMultiple(true);
        selection->setToggle(useToggle);
        // Control is held in the first pass and released in the second, so each way of toggling is
        // tested without the other.
        hold(kLeftControl, !useToggle);
        selection->choose(u"a");
        selection->choose(u"b");
        selection->choose(u"c");
        EXPECT_EQ(u"{a, b, c}", text(*selection));
        selection->choose(u"b");
        EXPECT_EQ(u"{a, c}", text(*selection));

        selection->setRequired(true);
        // Takes {a, c} down to {c}. That is still allowed with required on, because one item
        // remains.
        selection->choose(u"a");
        const int before = recorder->events;
        selection->choose(u"c");  // the last one stays, silently
        EXPECT_EQ(u"{c}", text(*selection));
        // The refusal comes before anything is fired, so listeners do not hear of an attempt to
        // deselect the last required item.
        EXPECT_EQ(before, recorder->events);
        EXPECT_EQ(0, selection->oldSize());
        selection->setRequired(false);
    }
    // Without control or toggle a multiple selection still replaces.
    hold(kLeftControl, false);
    selection->setToggle(false);
    selection->choose(u"x");
    EXPECT_EQ(u"{x}", text(*selection));
}

TEST_F(SelectionTest, DisabledIgnoresOnlyTheUser) {
    selection->setDisabled(true);
    selection->choose(u"a");
    EXPECT_TRUE(selection->isEmpty());
    EXPECT_EQ(0, recorder->events);
    selection->set(u"a");
    selection->add(u"b");
    // Multiple was never switched on, yet add gives two items. The mode governs choose, not the
    // programmatic calls.
    EXPECT_EQ(u"{a, b}", text(*selection));
    selection->clear();
    EXPECT_TRUE(selection->isEmpty());
    // The three events come from set, add and clear; the disabled choose fired none.
    EXPECT_EQ(3, recorder->events);
}

TEST_F(SelectionTest, VetoedChangesPutTheSetBack) {
    selection->setMultiple(true);
    Array<String> start;
    for (const char16_t* item : {u"a", u"b", u"c"}) start.add(item);
    selection->setAll(start);
    EXPECT_EQ(u"c", selection->getLastSelected());
    // Taken after setAll, whose event was let through. Every change from here on is vetoed, so the
    // count must not move.
    const int changes = selection->changes;
    recorder->veto = true;

    selection->choose(u"d");
    EXPECT_EQ(u"{a, b, c}", text(*selection));
    EXPECT_EQ(u"d", selection->getLastSelected());  // the choice is remembered

    hold(kLeftControl, true);
    // With control down this would deselect b. The veto restores the set, but the last item was
    // already cleared, so getLastSelected falls back on the first item, a.
    selection->choose(u"b");  // a vetoed removal leaves no last item: the first serves
    EXPECT_EQ(u"{a, b, c}", text(*selection));
    EXPECT_EQ(u"a", selection->getLastSelected());
    hold(kLeftControl, false);

    selection->add(u"z");
    selection->set(u"q");
    selection->clear();
    Array<String> more;
    more.add(u"y");
    selection->addAll(more);
    selection->removeAll(start);
    EXPECT_EQ(u"{a, b, c}", text(*selection));
    EXPECT_EQ(u"a", selection->getLastSelected());

    // A vetoed remove puts the single item back by adding it, which is why a moves behind c. The
    // calls above left the order intact.
    selection->remove(u"a");  // back in, at the end
    EXPECT_EQ(u"{b, c, a}", text(*selection));
    EXPECT_EQ(changes, selection->changes);
    EXPECT_EQ(0, selection->oldSize());
    // One event from setAll, two from the vetoed choices, five from add, set, clear, addAll and
    // removeAll, and one from remove.
    EXPECT_EQ(9, recorder->events);
}

TEST_F(SelectionTest, ProgrammaticChangesWithoutEvents) {
    selection->setProgrammaticChangeEvents(false);
    recorder->veto = true;
    selection->set(u"a");
    selection->add(u"b");
    selection->remove(u"a");
    EXPECT_EQ(u"{b}", text(*selection));
    selection->clear();
    EXPECT_TRUE(selection->isEmpty());
    EXPECT_EQ(0, recorder->events);
    // With events off, set, add, remove and clear still settle, one count each. The vetoing
    // recorder has no say because it is never asked.
    EXPECT_EQ(4, selection->changes);
    selection->choose(u"c");  // the user's choice always fires
    EXPECT_EQ(1, recorder->events);
    EXPECT_TRUE(selection->isEmpty());
}

TEST_F(SelectionTest, QuietEdges) {
    selection->clear();
    EXPECT_EQ(0, recorder->events);
    EXPECT_TRUE(selection->getLastSelected().isNull());
    selection->set(u"a");
    // Replacing the contents with an empty array empties the set without an event and without a
    // settled change, so both counts below stay at 1 from the set before it.
    selection->setAll(Array<String>());
    EXPECT_TRUE(selection->isEmpty());
    EXPECT_EQ(1, recorder->events);
    EXPECT_EQ(1, selection->changes);
    // No actor: no event, nothing vetoed.
    selection->setActor(nullptr);
    recorder->veto = true;
    selection->set(u"b");
    EXPECT_EQ(u"{b}", text(*selection));
    // The array has its own storage and a size of one, matching the selection made without an
    // actor.
    Array<String> copy = selection->toArray();
    ASSERT_EQ(1, copy.size);
    EXPECT_EQ(u"b", copy.get(0));
}

TEST_F(SelectionTest, AFailingListenerStillCleansUp) {
    const int32_t freeEvents = ruv::utils::Pools::get<ChangeListener::ChangeEvent>()->getFree();
    recorder->fail = true;
    EXPECT_THROW(selection->choose(u"a"), RuntimeError);
    EXPECT_EQ(0, selection->oldSize());
    // If the pool held n free events, one was taken and returned, giving n again. If it held none,
    // a new one was made and then freed, giving 1. A smaller number means the throw lost the
    // event.
    EXPECT_EQ(std::max(freeEvents, 1), ruv::utils::Pools::get<ChangeListener::ChangeEvent>()->getFree());
}

// Each item's text equals its index, "0" to "7", so an expected range can be read straight off the
// array positions.
class ArraySelectionTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        for (int i = 0; i < 8; i++) items.add(String(std::u16string(1, char16_t(u'0' + i))));
        // The selection keeps working on this same array: later edits to items are seen by
        // validate. Items is declared before ranged, so it is destroyed after it.
        ranged = make<Probe<ArraySelection<String>>>(items);
        ranged->setActor(owner.get());
        ranged->setMultiple(true);
    }
    Array<String> items;
    Ref<Probe<ArraySelection<String>>> ranged;
};

TEST_F(ArraySelectionTest, ShiftSelectsARangeFromTheAnchor) {
    ranged->choose(u"5");  // the anchor
    hold(kLeftShift, true);
    // The range runs from index 5 down to 2, yet the items are added in array order, and they
    // replace what was selected.
    ranged->choose(u"2");
    EXPECT_EQ(u"{2, 3, 4, 5}", text(*ranged));
    EXPECT_EQ(u"5", ranged->getLastSelected());  // a range leaves the last item alone
    ranged->choose(u"7");  // the anchor stayed at 5
    EXPECT_EQ(u"{5, 6, 7}", text(*ranged));

    hold(kLeftShift, false);
    hold(kLeftControl, true);
    ranged->choose(u"0");  // a new anchor, added with control
    hold(kLeftShift, true);
    // Control and shift are both down, so the range 0..1 from the new anchor is added to {5, 6, 7}
    // instead of replacing it.
    ranged->choose(u"1");
    EXPECT_EQ(u"{5, 6, 7, 0, 1}", text(*ranged));
    EXPECT_EQ(0, ranged->oldSize());

    // Vetoed: the set comes back and the anchor stays.
    recorder->veto = true;
    // Shift stays down, so the next choice asks for the range 0..3 as a replacement. The veto
    // undoes the set but keeps the anchor at 0, which the accepted range 0..2 then proves.
    hold(kLeftControl, false);
    ranged->choose(u"3");
    EXPECT_EQ(u"{5, 6, 7, 0, 1}", text(*ranged));
    recorder->veto = false;
    ranged->choose(u"2");
    EXPECT_EQ(u"{0, 1, 2}", text(*ranged));
}

TEST_F(ArraySelectionTest, AnchorsComeFromPlainChoicesAndGoWithProgrammaticChanges) {
    hold(kLeftShift, true);
    ranged->choose(u"4");  // nothing selected: a plain choice that sets the anchor
    EXPECT_EQ(u"{4}", text(*ranged));
    ranged->choose(u"6");
    EXPECT_EQ(u"{4, 5, 6}", text(*ranged));

    ranged->add(u"0");  // settles: the anchor is forgotten
    // Shift is held and items are selected, but there is no anchor, so this counts as a plain
    // choice. It replaces the set and makes 2 the anchor for the choice of 3.
    ranged->choose(u"2");
    EXPECT_EQ(u"{2}", text(*ranged));
    ranged->choose(u"3");
    EXPECT_EQ(u"{2, 3}", text(*ranged));

    // With ranges off, the shift key still being down no longer matters and the choice replaces
    // the set.
    ranged->setRangeSelect(false);
    ranged->choose(u"7");
    EXPECT_EQ(u"{7}", text(*ranged));
}

TEST_F(ArraySelectionTest, ValidateFollowsTheArray) {
    Array<String> chosen;
    for (const char16_t* item : {u"1", u"3", u"5"}) chosen.add(item);
    ranged->setAll(chosen);
    const int events = recorder->events;
    const int changes = ranged->changes;
    // The false asks for comparison by value. The literal makes a new String, which identity would
    // not match.
    items.removeValue(u"3", false);
    items.removeValue(u"5", false);
    ranged->validate();
    EXPECT_EQ(u"{1}", text(*ranged));
    EXPECT_EQ(events, recorder->events);  // no event for the removals
    // Two items were dropped in one pass, but the change settles once.
    EXPECT_EQ(changes + 1, ranged->changes);

    ranged->setRequired(true);
    items.removeValue(u"1", false);
    ranged->validate();
    EXPECT_EQ(u"{0}", text(*ranged));  // the array's first, through set (which fires)
    EXPECT_EQ(events + 1, recorder->events);

    items.clear();
    // Required is still on, but an empty array has no first item to fall back on, so the selection
    // may end up empty.
    ranged->validate();
    EXPECT_TRUE(ranged->isEmpty());
}

}  // namespace

}  // namespace test_selection
