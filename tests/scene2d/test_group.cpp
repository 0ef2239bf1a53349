// Groups: adding, moving and removing children, the order of change notices, lookup,
// swapping, the tree text form, hit order through children, act order, debug flags,
// and drawing with transform off (shifted positions) and with culling.
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "tests/scene2d/scene_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_group {

using namespace ruv;
using namespace ruv::scene2d;
using ruv::test::SceneTest;

namespace {

// Checks how groups keep their children and pass calls down to them: order and change notices,
// lookup, text form, hits, acting, debug flags and drawing. The structural tests build small trees
// with the helpers below and compare either the string of child names or the notices, which reach
// a test's log through this global pointer. The drawing tests use a stage instead, with actors
// that write down where they are when drawn. Order matters throughout, since a child's index
// decides who is drawn, hit and asked first.
std::vector<std::string>* changes = nullptr;

class NoticeGroup : public Group {
public:
    void childrenChanged() override {
        // Trees are also built in tests that keep no log, so the pointer is null there and the
        // notice is dropped.
        if (changes) changes->push_back(getName().toUtf8());
    }
};

// Connects the log for as long as it is in scope. One at a time: the destructor sets the pointer
// to null rather than back to an earlier log, so the end of an inner one would silence an outer
// one.
struct Notices {
    std::vector<std::string> log;
    Notices() { changes = &log; }
    ~Notices() { changes = nullptr; }
};

Ref<NoticeGroup> group(const char16_t* name) {
    auto g = make<NoticeGroup>();
    g->setName(name);
    return g;
}

std::string names(Group& g) {
    std::string out;
    // Joined from index 0 upwards without separators, so the tests that compare orders use names
    // of one letter.
    for (int32_t i = 0; i < g.getChildren().size; i++) out += g.getChild(i)->getName().toUtf8();
    return out;
}

Ref<Actor> actor(const char16_t* name) {
    auto a = make<Actor>();
    a->setName(name);
    return a;
}

TEST(GroupChildren, AddingAgainOrMovingNotifiesInOrder) {
    Notices notices;
    auto a = group(u"A"), b = group(u"B");
    auto x = actor(u"x");
    a->addActor(x);
    a->addActor(x);  // already here: no move, no notice
    EXPECT_EQ(notices.log, std::vector<std::string>{"A"});
    // The old parent lets go first, so A is told of its loss before B is told of its gain.
    b->addActor(x);
    EXPECT_EQ(notices.log, (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_EQ(x->getParent(), b.get());
    EXPECT_FALSE(a->hasChildren());
    EXPECT_FALSE(a->removeActor(x.get()));
}

TEST(GroupChildren, PlacedInsertion) {
    auto g = group(u"g");
    auto a = actor(u"a"), b = actor(u"b"), c = actor(u"c"), d = actor(u"d"), e = actor(u"e");
    g->addActor(a);
    g->addActorAt(99, b);          // beyond the end: appended
    g->addActorAt(0, c);           // cab
    g->addActorAfter(a.get(), d);  // cadb
    // The temporary reference actor lives until the end of the full statement, so its raw pointer
    // stays valid during the call.
    g->addActorAfter(make<Actor>().get(), e);  // not a child: appended
    EXPECT_EQ(names(*g), "cadbe");
    auto f = actor(u"f");
    g->addActorBefore(a.get(), f);
    EXPECT_EQ(names(*g), "cfadbe");

    // A reference actor that is not a child fails before the actor leaves its parent.
    auto other = group(u"o");
    auto moved = actor(u"m");
    other->addActor(moved);
    // Unlike addActorAfter, a reference that is not a child is an error here, for null as well.
    EXPECT_THROW(g->addActorBefore(make<Actor>().get(), moved), IndexError);
    EXPECT_THROW(g->addActorBefore(nullptr, moved), IndexError);
    EXPECT_EQ(moved->getParent(), other.get());
    EXPECT_EQ(names(*other), "m");
    EXPECT_EQ(names(*g), "cfadbe");
    // With a child as reference it moves over.
    g->addActorBefore(f.get(), moved);
    EXPECT_EQ(names(*g), "cmfadbe");
    EXPECT_FALSE(other->hasChildren());
    g->removeActor(moved.get());

    // The six children c, f, a, d, b, e have indexes 0 to 5, so 6 is the first one out of range.
    EXPECT_THROW(g->getChild(6), IndexError);
    EXPECT_THROW(g->removeActorAt(6, true), IndexError);
    Ref<Actor> removed = g->removeActorAt(0, true);
    EXPECT_EQ(removed, c);
    EXPECT_EQ(c->getParent(), nullptr);

    // "fadbe" is left after the removal, and swapping its ends gives "eadbf".
    EXPECT_TRUE(g->swapActor(0, 4));
    // With five children left, index 5 is out of range; swapping reports that with false where
    // getChild throws.
    EXPECT_FALSE(g->swapActor(0, 5));
    EXPECT_FALSE(g->swapActor(-1, 0));
    EXPECT_EQ(names(*g), "eadbf");
    EXPECT_TRUE(g->swapActor(a.get(), b.get()));
    EXPECT_FALSE(g->swapActor(a.get(), c.get()));
    EXPECT_EQ(names(*g), "ebdaf");
}

TEST(GroupChildren, ClearDetachesEveryChildOnce) {
    Notices notices;
    auto g = group(u"g");
    Ref<Actor> kids[] = {actor(u"a"), actor(u"b"), actor(u"c")};
    for (auto& k : kids) g->addActor(k);
    // Drops the three notices from adding, so what remains comes from the clear: one notice for
    // the whole group, not one per child.
    notices.log.clear();
    g->clearChildren();
    EXPECT_EQ(notices.log, std::vector<std::string>{"g"});
    for (auto& k : kids) EXPECT_EQ(k->getParent(), nullptr);
    EXPECT_FALSE(g->hasChildren());
}

TEST(GroupChildren, FindPrefersDirectChildrenThenDepthFirst) {
    auto root = group(u"root");
    auto first = group(u"first"), second = group(u"second");
    root->addActor(first);
    root->addActor(second);
    auto deep = actor(u"x");
    first->addActor(deep);
    auto direct = actor(u"x");
    root->addActor(direct);
    // The deeper x sits in a subtree that comes before the direct child, yet the direct child
    // wins.
    EXPECT_EQ(root->findActor(u"x"), direct.get());
    auto y1 = actor(u"y"), y2 = actor(u"y");
    auto inner = group(u"inner");
    first->addActor(inner);
    inner->addActor(y1);
    second->addActor(y2);
    // y1 lies one level deeper than y2 but in the earlier subtree, so a search level by level
    // would return y2 instead.
    EXPECT_EQ(root->findActor(u"y"), y1.get());  // first subtree searched fully first
    EXPECT_EQ(root->findActor(u"none"), nullptr);
    EXPECT_EQ(root->findActor<Group>(u"inner"), inner.get());
}

TEST(GroupText, TreeWithBarsAndNoTrailingNewline) {
    auto root = make<Group>();
    root->setName(u"root");
    auto menu = make<Group>();
    menu->setName(u"menu");
    root->addActor(menu);
    menu->addActor(actor(u"title"));
    root->addActor(make<Actor>());
    // Each level of depth puts one more bar before the name, and an actor without a name shows its
    // class.
    EXPECT_EQ(root->toString(), String(u"root\n|  menu\n|  |  title\n|  Actor"));
    EXPECT_EQ(make<Group>()->toString(), String(u"Group"));
}

TEST(GroupHit, TopChildFirstAndTouchability) {
    auto g = make<Group>();
    g->setBounds(10, 10, 50, 50);
    auto under = make<Actor>(), over = make<Actor>();
    under->setBounds(0, 0, 20, 20);
    over->setBounds(10, 10, 20, 20);
    g->addActor(under);
    g->addActor(over);
    // Group-local coordinates.
    EXPECT_EQ(g->hit(15, 15, true), over.get());
    // At (15, 15) both children match and the one added last wins; (5, 5) lies outside the upper
    // one, which starts at 10.
    EXPECT_EQ(g->hit(5, 5, true), under.get());
    EXPECT_EQ(g->hit(40, 40, true), g.get());
    g->setTouchable(Touchable::childrenOnly);
    EXPECT_EQ(g->hit(15, 15, true), over.get());
    // With childrenOnly the group's own area no longer counts, though its children can still be
    // hit.
    EXPECT_EQ(g->hit(40, 40, true), nullptr);
    g->setTouchable(Touchable::disabled);
    EXPECT_EQ(g->hit(15, 15, true), nullptr);
    // Passing false ignores touchability, so even a disabled group is searched.
    EXPECT_EQ(g->hit(15, 15, false), over.get());

    // Children are tested in their own coordinates.
    g->setTouchable(Touchable::enabled);
    over->setRotation(90);  // about its corner: covers x in [-10, 10] of it turned
    // Turned, the upper child covers x -10 to 10 and y 10 to 30. The lower one contains (5, 15) as
    // well, so it would be returned if the rotation were left out.
    EXPECT_EQ(g->hit(5, 15, true), over.get());
}

TEST(GroupAct, OwnActionsFirstThenChildrenDepthFirstOverASnapshot) {
    std::vector<std::string> order;
    struct Logged : Action {
        std::vector<std::string>* order;
        std::string name;
        std::function<void()> extra;
        bool act(float) override {
            order->push_back(name);
            if (extra) extra();
            // Not finished, so the action stays on its actor.
            return false;
        }
    };
    auto log = [&](Actor& a, std::string name, std::function<void()> extra = {}) {
        auto action = make<Logged>();
        action->order = &order;
        action->name = std::move(name);
        action->extra = std::move(extra);
        a.addAction(action);
    };
    auto root = make<Group>(), branch = make<Group>();
    auto leaf = make<Actor>(), last = make<Actor>(), late = make<Actor>();
    root->addActor(branch);
    branch->addActor(leaf);
    root->addActor(last);
    log(*root, "root", [&] {});
    // Changes the root's children while the root is still going through them. The walk must
    // therefore use the list as it was at the start, or last would be skipped and late would act
    // too early.
    log(*branch, "branch", [&] {
        root->addActor(late);    // added during the walk: acts next frame
        root->removeActor(last.get());  // removed during the walk: still acts now
    });
    log(*leaf, "leaf");
    log(*last, "last");
    log(*late, "late");
    root->act(1);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "branch", "leaf", "last"}));
}

TEST(GroupDebug, RecursiveFlagsAndTheStageSwitch) {
    // The switch is static and outlives the test, so it is set to a known value here and put back
    // at the end.
    Stage::debug = false;
    auto root = make<Group>(), inner = make<Group>();
    auto a = make<Actor>(), b = make<Actor>();
    root->addActor(inner);
    root->addActor(a);
    inner->addActor(b);
    root->setDebug(true, false);
    EXPECT_TRUE(root->getDebug());
    EXPECT_FALSE(b->getDebug());
    EXPECT_EQ(root->debugAll(), root.get());
    EXPECT_TRUE(inner->getDebug() && a->getDebug() && b->getDebug());
    EXPECT_TRUE(Stage::debug);
    // The second argument carries the flag down the tree; with false, as above, it stayed with the
    // root alone.
    root->setDebug(false, true);
    EXPECT_FALSE(inner->getDebug() || a->getDebug() || b->getDebug() || root->getDebug());
    EXPECT_TRUE(Stage::debug);  // never cleared here
    Stage::debug = false;
}

// Records where it is while drawn, in stage terms through its parent's report.
class PlaceActor : public Actor {
public:
    // Has to be set before the actor is drawn, as draw() writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void draw(g2d::Batch&, float parentAlpha) override {
        char buf[96];
        // Reads the parent's position too, so the actor must have a parent when drawn.
        std::snprintf(buf, sizeof buf, "%s@%g,%g parent@%g,%g alpha %g", getName().toUtf8().c_str(), getX(), getY(),
                      getParent()->getX(), getParent()->getY(), parentAlpha);
        log->push_back(buf);
    }
};

class GroupDraw : public SceneTest {};

TEST_F(GroupDraw, WithoutTransformChildrenShiftAndComeBack) {
    auto g = make<Group>();
    g->setTransform(false);
    g->setPosition(100, 100);
    g->getColor().a = 0.5f;
    stage->addActor(g);
    auto child = make<PlaceActor>();
    child->log = &log;
    child->setName(u"c");
    child->setBounds(5, 5, 2, 2);
    g->addActor(child);
    // The shifted position (105, 105) lies outside this area, so testing after the shift would
    // drop the child and leave the log empty.
    math::Rectangle cull(0, 0, 10, 10);  // tested against the unshifted (5, 5)
    g->setCullingArea(&cull);
    stage->getRoot()->getColor().a = 0.5f;
    stage->draw();
    // While its children are drawn the group stands at 0 and its 100 is added to theirs, 5 + 100 =
    // 105. The alpha is the root's 0.5 times the group's 0.5.
    EXPECT_EQ(log, std::vector<std::string>{"c@105,105 parent@0,0 alpha 0.25"});
    EXPECT_FLOAT_EQ(child->getX(), 5);
    // The shift is undone after drawing; otherwise the positions would drift with every frame.
    EXPECT_FLOAT_EQ(g->getX(), 100);
}

TEST_F(GroupDraw, CullingKeepsTouchingEdgesAndDropsWhatLiesBeyond) {
    auto g = make<Group>();
    stage->addActor(g);
    struct Case {
        const char16_t* name;
        float x, y, w, h;
    } cases[] = {
        {u"inside", 12, 12, 2, 2},    {u"rightEdgeOnLeft", 0, 12, 10, 2}, {u"leftOnRight", 30, 12, 2, 2},
        {u"beyondRight", 31, 12, 2, 2}, {u"topOnBottom", 12, 0, 2, 10},   {u"below", 12, 0, 2, 9.5f},
        {u"above", 12, 31, 2, 2},     {u"hidden", 12, 12, 2, 2},
    };
    for (auto& c : cases) {
        auto a = make<PlaceActor>();
        a->log = &log;
        a->setName(c.name);
        a->setBounds(c.x, c.y, c.w, c.h);
        // Lies inside the area, so its absence from the log comes from visibility and not from
        // culling.
        a->setVisible(String(c.name) != String(u"hidden"));
        g->addActor(a);
    }
    // Spans 10 to 30 on both axes. A box ending at exactly 10 (0 + 10) still draws, while one
    // ending at 9.5 or starting at 31 does not.
    math::Rectangle cull(10, 10, 20, 20);
    g->setCullingArea(&cull);
    stage->draw();
    std::vector<std::string> drawn;
    // Keeps the part of the entry before '@', the actor's name.
    for (auto& entry : log) drawn.push_back(entry.substr(0, entry.find('@')));
    EXPECT_EQ(drawn, (std::vector<std::string>{"inside", "rightEdgeOnLeft", "leftOnRight", "topOnBottom"}));

    // Without an area everything visible draws.
    log.clear();
    g->setCullingArea(nullptr);
    stage->draw();
    // Eight cases less the hidden one.
    EXPECT_EQ(log.size(), 7u);
}

}  // namespace

}  // namespace test_group
