#include "engine/backend_ios/core/FileHandle.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Tree.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui/buttons_test_support.h"

#include <map>
#include <string>
#include <vector>

namespace ruv::test::test_tree {
namespace {

using scene2d::Actor;
using ui::Tree;
using Node = ui::Tree::Node;

// A node value compared by its text.
class Key : public Object {
public:
    explicit Key(std::string text) : text(std::move(text)) {}
    bool equals(const Object* other) const override {
        auto* key = dynamic_cast<const Key*>(other);
        return key && key->text == text;
    }
    std::string text;
};

constexpr int32_t kLeftShift = 0xE1;
constexpr int32_t kLeftControl = 0xE0;

class TreeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        plus = fill(graphics::Color(1, 0, 0, 1), 9, 2);
        minus = fill(graphics::Color(0, 1, 0, 1), 11, 2);
        selectionDrawable = fill(graphics::Color(0, 0, 1, 1));
        style = make<Tree::TreeStyle>(plus, minus, selectionDrawable);
        tree = make<Tree>(style);
    }

    // The screen is small (64 x 48): a node whose actor is a 20 x 4 block named after it, valued by its name.
    Ref<Node> node(const char* name) {
        auto actor = make<ColorActor>();
        actor->setSize(20, 4);
        actor->setName(String(name));
        auto n = make<Node>(actor);
        n->setValue(make<Key>(name));
        nodes[name] = n;
        return n;
    }
    // The tree's children by name, in order.
    std::string children() {
        std::string out;
        auto& list = tree->getChildren();
        for (int32_t i = 0; i < list.size; i++) {
            if (!out.empty()) out += ",";
            out += list.get(i)->getName().toUtf8();
        }
        return out;
    }
    std::string selected() {
        std::string out;
        auto& items = tree->getSelection().items().orderedItems();
        for (int32_t i = 0; i < items.size; i++) {
            if (!out.empty()) out += ",";
            out += items.get(i)->getActor()->getName().toUtf8();
        }
        return out;
    }
    // A, B, C with A holding A1 and A2, A expanded.
    void abc() {
        tree->add(node("A"));
        tree->add(node("B"));
        tree->add(node("C"));
        nodes["A"]->add(node("A1"));
        nodes["A"]->add(node("A2"));
        nodes["A"]->setExpanded(true);
    }
    // On the stage at the origin, sized to its preferred size and laid out.
    void place() {
        if (!tree->getStage()) stage->addActor(tree);
        tree->setBounds(0, 0, tree->getPrefWidth(), tree->getPrefHeight());
        tree->validate();
    }
    void clickRow(const char* name, float x) {
        Actor* actor = nodes[name]->getActor();
        const float y = actor->getY() + 2;
        touchDown(x, y);
        touchUp(x, y);
    }

    Ref<FillDrawable> plus, minus, selectionDrawable;
    Ref<Tree::TreeStyle> style;
    Ref<Tree> tree;
    std::map<std::string, Ref<Node>> nodes;
};

TEST_F(TreeTest, ConstructionAndIndent) {
    EXPECT_EQ(tree->getIndentSpacing(), 11);  // the wider expand icon
    EXPECT_EQ(tree->getYSpacing(), 4);
    EXPECT_THROW(make<Tree>(Ref<Tree::TreeStyle>()), ArgumentError);
    EXPECT_THROW(make<Node>(Ref<Actor>()), ArgumentError);
    EXPECT_THROW(tree->findNode(nullptr), ArgumentError);
    auto n = node("A");
    EXPECT_THROW(n->isAscendantOf(nullptr), ArgumentError);
    EXPECT_THROW(n->findNode(nullptr), ArgumentError);
}

TEST_F(TreeTest, ChildrenFollowTheVisibleNodes) {
    abc();
    EXPECT_EQ(children(), "A,A1,A2,B,C");
    nodes["A"]->setExpanded(false);
    EXPECT_EQ(children(), "A,B,C");
    tree->insert(1, node("D"));
    EXPECT_EQ(children(), "A,D,B,C");

    // Moving a root node: the index counts positions before it was taken out.
    tree->insert(3, nodes["A"]);
    EXPECT_EQ(children(), "D,B,A,C");
    tree->insert(2, nodes["A"]);  // already there
    EXPECT_EQ(children(), "D,B,A,C");

    // Expanded nested nodes appear in row order; adding to an expanded node shows the child.
    nodes["A"]->setExpanded(true);
    nodes["A1"]->add(node("A1a"));
    nodes["A1"]->setExpanded(true);
    EXPECT_EQ(children(), "D,B,A,A1,A1a,A2,C");
    nodes["A"]->insert(1, node("Ax"));
    EXPECT_EQ(children(), "D,B,A,A1,A1a,Ax,A2,C");
    nodes["A"]->add(node("Az"));
    EXPECT_EQ(children(), "D,B,A,A1,A1a,Ax,A2,Az,C");
    EXPECT_EQ(nodes["A"]->countActors(), 6);

    // Removing nodes removes their rows with them.
    nodes["A1"]->remove();
    EXPECT_EQ(children(), "D,B,A,Ax,A2,Az,C");
    EXPECT_EQ(nodes["A1"]->getParent(), nodes["A"].get());  // the parent link stays
    tree->remove(nodes["D"].get());
    EXPECT_EQ(children(), "B,A,Ax,A2,Az,C");
    nodes["A"]->clearChildren();
    EXPECT_EQ(children(), "B,A,C");
    EXPECT_FALSE(nodes["A"]->hasChildren());

    // A root node moved under another node leaves the root list.
    nodes["B"]->setExpanded(true);
    nodes["B"]->add(nodes["C"]);
    EXPECT_EQ(children(), "B,C,A");
    EXPECT_EQ(tree->getRootNodes().size, 2);
    // And back to the root list from its parent.
    tree->add(nodes["C"]);
    EXPECT_EQ(children(), "B,A,C");
    EXPECT_FALSE(nodes["B"]->hasChildren());

    // Replacing a node's actor keeps its row.
    auto replacement = make<ColorActor>();
    replacement->setName(String(u"R"));
    nodes["A"]->setActor(replacement);
    EXPECT_EQ(children(), "B,R,C");

    tree->clearChildren();
    EXPECT_EQ(children(), "");
    EXPECT_EQ(tree->getRootNodes().size, 0);
}

TEST_F(TreeTest, ANodeCannotBecomeItsOwnDescendant) {
    abc();
    EXPECT_THROW(nodes["A1"]->add(nodes["A"]), ArgumentError);
    EXPECT_THROW(nodes["A"]->add(nodes["A"]), ArgumentError);
    EXPECT_EQ(children(), "A,A1,A2,B,C");
}

TEST_F(TreeTest, RowsAreIndentedAndRunDownwards) {
    abc();
    nodes["B"]->setIcon(fill(graphics::Color(1, 1, 1, 1), 8, 6));
    // Widths: 11 + 20; A1 rows 11 + 11 + 20; B 11 + 20 + 2 + 2 + 8.
    EXPECT_EQ(tree->getPrefWidth(), 43);
    // Heights: four rows of 4 and B of 6, each plus 4.
    EXPECT_EQ(tree->getPrefHeight(), 4 * 8 + 10);
    place();
    const float top = tree->getHeight() - 2;
    struct Row {
        const char* name;
        float x, y;
    } rows[] = {
        {"A", 13, top - 4},          {"A1", 24, top - 12}, {"A2", 24, top - 20},
        {"B", 11 + 8 + 4, top - 30}, {"C", 13, top - 38},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(nodes[r.name]->getActor()->getX(), r.x) << r.name;
        EXPECT_EQ(nodes[r.name]->getActor()->getY(), r.y) << r.name;
    }
    EXPECT_EQ(nodes["B"]->getHeight(), 6);

    // Expanding invalidates the tree: the next layout shows the new rows.
    nodes["A"]->setExpanded(false);
    EXPECT_EQ(tree->getPrefHeight(), 2 * 8 + 10);
}

TEST_F(TreeTest, NodeAtARow) {
    abc();
    place();
    const float h = tree->getHeight();
    struct Case {
        float y;
        const char* name;
    } cases[] = {
        {h - 0.5f, "A"}, {h - 8, "A"}, {h - 8.5f, "A1"}, {h - 16 - 0.5f, "A2"}, {h - 39.99f, "C"},
        {-1, nullptr},   {h + 1, nullptr},
    };
    for (const Case& c : cases) {
        Node* found = tree->getNodeAt(c.y);
        if (!c.name)
            EXPECT_EQ(found, nullptr) << c.y;
        else
            EXPECT_EQ(found, nodes[c.name].get()) << c.y;
    }
}

TEST_F(TreeTest, ClicksSelectToggleAndExtend) {
    abc();
    place();
    // Left of the actor on a node with children: toggles, selects nothing.
    clickRow("A", 5);
    EXPECT_FALSE(nodes["A"]->isExpanded());
    EXPECT_EQ(selected(), "");
    clickRow("A", 5);
    EXPECT_TRUE(nodes["A"]->isExpanded());
    place();

    // On the actor: selects (a single choice replaces the last).
    clickRow("A1", 28);
    EXPECT_EQ(selected(), "A1");
    clickRow("C", 28);
    EXPECT_EQ(selected(), "C");

    // Shift on a row above the anchor: the rows between, anchor first, clicked node last.
    sceneHarness().key(kLeftShift, true);
    clickRow("A1", 28);
    sceneHarness().key(kLeftShift, false);
    EXPECT_EQ(selected(), "C,B,A2,A1");

    // Ctrl toggles on a multiple-choice tree, also on the expand area.
    sceneHarness().key(kLeftControl, true);
    clickRow("B", 28);
    EXPECT_EQ(selected(), "C,A2,A1");
    clickRow("A", 5);
    EXPECT_TRUE(nodes["A"]->isExpanded());
    EXPECT_EQ(selected(), "C,A2,A1,A");
    sceneHarness().key(kLeftControl, false);

    // A non-selectable node ignores clicks and is skipped by ranges with its children.
    nodes["A"]->setSelectable(false);
    clickRow("B", 28);
    EXPECT_EQ(selected(), "B");
    clickRow("A", 28);
    EXPECT_EQ(selected(), "B");
    tree->getSelection().clear();
    clickRow("C", 28);
    sceneHarness().key(kLeftShift, true);
    clickRow("A", 28);  // not selectable: shift still ranges from C up to A
    sceneHarness().key(kLeftShift, false);
    EXPECT_EQ(selected(), "C,B");

    // Press on one row and release on another: no click.
    tree->getSelection().clear();
    touchDown(28, nodes["B"]->getActor()->getY() + 2);
    touchUp(28, nodes["C"]->getActor()->getY() + 2);
    EXPECT_EQ(selected(), "");
}

TEST_F(TreeTest, OverNodeFollowsThePointer) {
    abc();
    place();
    stage->mouseMoved(screenX(28), screenY(nodes["B"]->getActor()->getY() + 2));
    EXPECT_EQ(tree->getOverNode(), nodes["B"].get());
    EXPECT_EQ(dynamic_cast<Key*>(tree->getOverValue().get())->text, "B");
    // Hover exits come from the stage only on desktop: sent here by hand.
    auto exit = make<scene2d::InputEvent>();
    exit->setType(scene2d::InputEvent::Type::exit);
    exit->setStage(stage.get());
    exit->setPointer(-1);
    exit->setRelatedActor(nodes["A"]->getActor());  // moving onto a row keeps it
    tree->fire(*exit);
    EXPECT_EQ(tree->getOverNode(), nodes["B"].get());
    exit->reset();
    exit->setType(scene2d::InputEvent::Type::exit);
    exit->setStage(stage.get());
    exit->setPointer(-1);
    tree->fire(*exit);
    EXPECT_EQ(tree->getOverNode(), nullptr);
}

TEST_F(TreeTest, FindingExpandingAndLevels) {
    abc();
    nodes["A1"]->add(node("A1a"));
    nodes["A1"]->setExpanded(true);
    nodes["B"]->add(node("B1"));

    EXPECT_EQ(tree->findNode(make<Key>("A1a")), nodes["A1a"].get());
    EXPECT_EQ(tree->findNode(make<Key>("B1")), nodes["B1"].get());
    EXPECT_EQ(tree->findNode(make<Key>("none")), nullptr);
    EXPECT_EQ(nodes["A"]->findNode(make<Key>("B1")), nullptr);
    EXPECT_EQ(nodes["A1a"]->getLevel(), 3);
    EXPECT_EQ(nodes["A"]->getLevel(), 1);
    EXPECT_TRUE(nodes["A"]->isAscendantOf(nodes["A1a"].get()));
    EXPECT_TRUE(nodes["A1a"]->isDescendantOf(nodes["A"].get()));
    EXPECT_FALSE(nodes["B"]->isAscendantOf(nodes["A1a"].get()));

    // Post-order: A1 before A.
    utils::Array<Ref<Object>> values;
    tree->findExpandedValues(values);
    ASSERT_EQ(values.size, 2);
    EXPECT_EQ(dynamic_cast<Key*>(values.get(0).get())->text, "A1");
    EXPECT_EQ(dynamic_cast<Key*>(values.get(1).get())->text, "A");

    tree->collapseAll();
    EXPECT_EQ(children(), "A,B,C");
    EXPECT_FALSE(nodes["A1"]->isExpanded());
    tree->restoreExpandedValues(values);
    EXPECT_EQ(children(), "A,A1,A1a,A2,B,C");

    tree->expandAll();
    EXPECT_EQ(children(), "A,A1,A1a,A2,B,B1,C");
    tree->collapseAll();
    nodes["A1a"]->expandTo();
    EXPECT_EQ(children(), "A,A1,A1a,A2,B,C");

    // Rebuilding from the nodes after reordering directly.
    tree->getRootNodes().swap(0, 2);
    tree->updateRootNodes();
    EXPECT_EQ(children(), "C,B,A,A1,A1a,A2");
    nodes["A"]->getChildren().swap(0, 1);
    nodes["A"]->updateChildren();
    EXPECT_EQ(children(), "C,B,A,A2,A1,A1a");
}

TEST_F(TreeTest, DrawsExpandIconsNodeIconsAndSelection) {
    abc();
    auto icon = fill(graphics::Color(1, 1, 0, 1), 4, 4);
    nodes["C"]->setIcon(icon);
    place();
    tree->getSelection().set(nodes["B"]);
    clearScreen();
    stage->draw();

    // One expand icon per node with children: A, expanded, shows minus.
    ASSERT_EQ(minus->draws.size(), 1u);
    EXPECT_TRUE(plus->draws.empty());
    const float aY = nodes["A"]->getActor()->getY();
    EXPECT_EQ(minus->draws[0], math::Rectangle(0, aY + 1, 11, 2));
    // The selection spans the row with half a spacing above and below.
    const float bY = nodes["B"]->getActor()->getY();
    ASSERT_EQ(selectionDrawable->draws.size(), 1u);
    EXPECT_EQ(selectionDrawable->draws[0], math::Rectangle(0, bY - 2, tree->getWidth(), 8));
    // The node icon sits right of the expand column, centred in its row.
    const float cY = nodes["C"]->getActor()->getY();
    ASSERT_EQ(icon->draws.size(), 1u);
    EXPECT_EQ(icon->draws[0], math::Rectangle(13, cY, 4, 4));

    EXPECT_EQ(pixelAt(5, aY + 1), 0x00ff00ffu);   // minus
    EXPECT_EQ(pixelAt(5, bY - 1), 0x0000ffffu);   // selection left of B's actor
    EXPECT_EQ(pixelAt(15, cY + 2), 0xffff00ffu);  // C's icon
    EXPECT_EQ(pixelAt(20, bY + 2), 0xffffffffu);  // B's actor

    nodes["A"]->setExpanded(false);
    minus->draws.clear();
    stage->draw();
    EXPECT_EQ(plus->draws.size(), 1u);
    EXPECT_TRUE(minus->draws.empty());
}

TEST_F(TreeTest, StylesComeFromSkinFiles) {
    ui::registerSkinClasses();
    ui::registerTreeClasses();
    auto file = make<backend::FileHandle>(String::fromUtf8(sceneHarness().home() + "/tree.json"));
    file->writeString(u"{ ruv.scene2d.utils.BaseDrawable: { p: {}, m: {}, s: {} },"
                      u"  TreeStyle: { default: { plus: p, minus: m, selection: s }, bare: { plus: p } } }",
                      false);
    auto skin = make<ui::Skin>(file);
    auto skinned = make<Tree>(skin);
    EXPECT_EQ(skinned->getStyle()->plus, skin->getDrawable(u"p"));
    EXPECT_EQ(skinned->getStyle()->selection, skin->getDrawable(u"s"));
    EXPECT_FALSE(skinned->getStyle()->over);
    // Expand icons need both plus and minus.
    EXPECT_THROW(make<Tree>(skin, String(u"bare")), ArgumentError);
}

}  // namespace
}  // namespace ruv::test::test_tree
