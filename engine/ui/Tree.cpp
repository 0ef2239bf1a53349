/*
 * Shows a hierarchy of nodes as a flat column of rows. Nodes hold the hierarchy, while the tree's
 * child actors are just the rows now visible, in display order, so every change to the nodes has
 * to insert or remove actors at matching indices. Measuring stores each row's height in its node,
 * and layout, drawing and hit testing rely on that value. The click listener maps a y coordinate
 * to a node and then expands it or changes the selection, whose changes also maintain the anchor
 * for range selection.
 */
#include "engine/ui/Tree.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/scene2d/utils/Layout.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;
using scene2d::InputEvent;
using scene2d::utils::UIUtils;

namespace {
// wanted must not be null. A node without a value matches nothing.
bool valueMatches(const Ref<Object>& wanted, const Ref<Object>& value) {
    return value && (wanted.get() == value.get() || wanted->equals(value.get()));
}

int32_t roundHalfUp(float value) { return num::round(value); }

// Expands the node of each value (and its ancestors); values without a node are skipped.
template <class Find>
void restoreExpanded(const ruv::utils::Array<Ref<Object>>& values, Find find) {
    for (int32_t i = 0; i < values.size; i++) {
        // Saved lists can hold nulls, since findExpandedValues also adds the value of a node that
        // has none, and findNode throws on null.
        if (!values.get(i)) continue;
        if (auto* node = find(values.get(i))) {
            node->setExpanded(true);
            node->expandTo();
        }
    }
}
}  // namespace

// ---------------------------------------------------------------- Node

Tree::Node::Node(const Ref<Actor>& actor) : actor(actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
}

// Position of this node's row among the tree's actors, compared by identity; -1 when the row is
// not shown.
int32_t Tree::Node::actorIndex(Tree* tree) const {
    if (!tree || !actor) return -1;
    return tree->getChildren().indexOf(actor, true);
}

// The flag is kept even when there are no children or no tree yet; addToTree reads it when the
// node becomes visible.
void Tree::Node::setExpanded(bool expanded) {
    if (expanded == this->expanded) return;
    this->expanded = expanded;
    if (children.size == 0) return;
    Tree* tree = getTree();
    if (!tree) return;
    // Index of the row just below this one. When expanding, it advances by the number of rows each
    // child brings: with this node at index 2 and a first child that shows two children of its
    // own, the children go in at 3 and 6.
    int32_t actorIndex = this->actorIndex(tree) + 1;
    if (expanded) {
        for (int32_t i = 0; i < children.size; i++) actorIndex += children.get(i)->addToTree(tree, actorIndex);
    } else {
        // The index stays fixed because each removal moves the following rows up. The children
        // keep their own flags, so expanding again restores the branch as it was.
        for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(tree, actorIndex);
    }
}

// Inserts this node's row and, if it is expanded, those of its visible descendants right after it.
// Returns how many rows were added, so the caller knows where the next sibling goes.
int32_t Tree::Node::addToTree(Tree* tree, int32_t actorIndex) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    tree->addActorAt(actorIndex, actor);
    if (!expanded) return 1;
    int32_t childIndex = actorIndex + 1;
    for (int32_t i = 0; i < children.size; i++) childIndex += children.get(i)->addToTree(tree, childIndex);
    return childIndex - actorIndex;
}

// Removes as many actors from one index as the expanded flags call for, without checking which
// actors they are. The flags must therefore still match the rows on the tree when this is called.
void Tree::Node::removeFromTree(Tree* tree, int32_t actorIndex) {
    tree->removeActorAt(actorIndex, true);
    if (!expanded) return;
    for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(tree, actorIndex);
}

void Tree::Node::add(const Ref<Node>& node) { insert(children.size, node); }

void Tree::Node::addAll(const ruv::utils::Array<Ref<Node>>& nodes) {
    for (int32_t i = 0; i < nodes.size; i++) insert(children.size, nodes.get(i));
}

void Tree::Node::insert(int32_t childIndex, const Ref<Node>& node) {
    if (!node) throw ArgumentError(String(u"node cannot be null."));
    // Prevents a cycle. A node counts as its own ascendant, so adding a node to itself throws as
    // well.
    if (node->isAscendantOf(this)) throw ArgumentError(String(u"node cannot be an ascendant of itself."));
    // A node lives in one place: take it from where it was first.
    if (node->parent || (node->actor && node->getTree())) node->remove();
    node->parent = this;
    // Taking the node out above may have shortened this list: with children A, B, C, add(A) passes
    // 3, but only 2 is valid once A is out.
    childIndex = std::clamp(childIndex, 0, children.size);
    children.insert(childIndex, node);
    if (!expanded) return;
    Tree* tree = getTree();
    if (!tree) return;
    node->addToTree(tree, insertedActorIndex(tree, children, childIndex, this->actorIndex(tree) + 1));
}

// Rows this node takes up when shown, itself included: 1 if collapsed, 4 if expanded with three
// collapsed children.
int32_t Tree::Node::countActors() const {
    if (!expanded) return 1;
    int32_t count = 1;
    for (int32_t i = 0; i < children.size; i++) count += children.get(i)->countActors();
    return count;
}

void Tree::Node::remove() {
    // A visible node goes through the tree, which hands children on to their parent. A node in a
    // collapsed branch has no tree and is taken from its parent directly.
    if (Tree* tree = getTree())
        tree->remove(this);
    else if (parent)
        parent->remove(this);
}

void Tree::Node::remove(Node* node) {
    // The list may hold the last reference, and the node is still needed after it leaves the list.
    Ref<Node> keep(node);
    if (!children.removeValue(keep, true)) return;
    if (!expanded) return;
    Tree* tree = getTree();
    if (tree) node->removeFromTree(tree, node->actorIndex(tree));
}

void Tree::Node::clearChildren() {
    if (expanded) {
        if (Tree* tree = getTree()) {
            const int32_t actorIndex = this->actorIndex(tree) + 1;
            // The rows go first, since the walk needs the child list that is cleared below.
            for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(tree, actorIndex);
        }
    }
    children.clear();
}

// Found through the actor's parent, so a node inside a collapsed branch has no tree even though
// its ancestors are on one. Callers take null to mean that there are no rows to update.
Tree* Tree::Node::getTree() const {
    if (!actor) return nullptr;
    return dynamic_cast<Tree*>(actor->getParent());
}

void Tree::Node::setActor(const Ref<Actor>& newActor) {
    if (actor) {
        if (Tree* tree = getTree()) {
            // The index is read before the old actor leaves, so the new one takes over the same
            // row.
            const int32_t index = actorIndex(tree);
            tree->removeActorAt(index, true);
            tree->addActorAt(index, newActor);
        }
    }
    actor = newActor;
}

// Rebuilds the rows below this node from the child list. It can follow a reordering of that list,
// because removal goes by count; the number of rows the list stands for must be unchanged.
void Tree::Node::updateChildren() {
    if (!expanded) return;
    Tree* tree = getTree();
    if (!tree) return;
    const int32_t actorIndex = this->actorIndex(tree) + 1;
    for (int32_t i = 0; i < children.size; i++) children.get(i)->removeFromTree(tree, actorIndex);
    int32_t index = actorIndex;
    for (int32_t i = 0; i < children.size; i++) index += children.get(i)->addToTree(tree, index);
}

// A root node is at level 1.
int32_t Tree::Node::getLevel() const {
    int32_t level = 0;
    for (const Node* current = this; current; current = current->parent) level++;
    return level;
}

Tree::Node* Tree::Node::findNode(const Ref<Object>& value) {
    if (!value) throw ArgumentError(String(u"value cannot be null."));
    if (valueMatches(value, this->value)) return this;
    return Tree::findNode(children, value);
}

void Tree::Node::collapseAll() {
    // Collapsing this node first takes the whole branch off the tree, so the calls below it only
    // change flags.
    setExpanded(false);
    Tree::collapseAll(children);
}

void Tree::Node::expandAll() {
    setExpanded(true);
    if (children.size > 0) Tree::expandAll(children);
}

// Opens the ancestors but not this node itself. Hidden ancestors only change their flag; the rows
// appear once a visible one expands.
void Tree::Node::expandTo() {
    for (Node* node = parent; node; node = node->parent) node->setExpanded(true);
}

void Tree::Node::findExpandedValues(ruv::utils::Array<Ref<Object>>& values) {
    // Stops at a collapsed node, so expanded nodes hidden beneath it are not reported.
    if (!expanded) return;
    Tree::findExpandedValues(children, values);
    values.add(value);
}

void Tree::Node::restoreExpandedValues(const ruv::utils::Array<Ref<Object>>& values) {
    restoreExpanded(values, [this](const Ref<Object>& value) { return findNode(value); });
}

bool Tree::Node::isAscendantOf(const Node* node) const {
    if (!node) throw ArgumentError(String(u"node cannot be null."));
    for (const Node* current = node; current; current = current->parent)
        if (current == this) return true;
    return false;
}

bool Tree::Node::isDescendantOf(const Node* node) const {
    if (!node) throw ArgumentError(String(u"node cannot be null."));
    for (const Node* current = this; current; current = current->parent)
        if (current == node) return true;
    return false;
}

// ---------------------------------------------------------------- selection, clicks

// Keeps the range anchor: the single selected node, none when empty.
class Tree::TreeSelection : public scene2d::utils::Selection<Ref<Node>> {
public:
    explicit TreeSelection(Tree* tree) : tree(tree) {}
    void changed() override {
        // With two or more nodes selected the anchor stays as it is.
        const int32_t count = size();
        if (count == 1)
            tree->rangeStart = first();
        else if (count == 0)
            tree->rangeStart = nullptr;
    }
    // The items run from the anchor towards the clicked node.
    void reverseOrder() { selected.orderedItems().reverse(); }
    Tree* tree;
};

class Tree::TreeClickListener : public scene2d::utils::ClickListener {
public:
    explicit TreeClickListener(Tree* tree) : tree(tree) {}

    void clicked(InputEvent&, float x, float y) override {
        Node* node = tree->getNodeAt(y);
        if (!node) return;
        // Press and release must fall on the same row.
        if (node != tree->getNodeAt(getTouchDownY())) return;
        auto& selection = static_cast<TreeSelection&>(*tree->selection);
        if (selection.getMultiple() && selection.notEmpty() && UIUtils::shift()) {
            if (!tree->rangeStart) tree->rangeStart = node;
            // Changing the selection may move or clear the tree's anchor through changed(), so it
            // is held here and put back at the end. Repeated shift clicks thus extend from the
            // same node.
            Ref<Node> rangeStart = tree->rangeStart;
            if (!UIUtils::ctrl()) selection.clear();
            // y grows upwards, and selectNodes walks from top to bottom. With the anchor at 80 and
            // the click at 20, the walk already runs from the anchor to the click; with the click
            // above the anchor, the order has to be reversed.
            const float start = rangeStart->actor->getY(), end = node->actor->getY();
            if (start > end) {
                tree->selectNodes(tree->rootNodes, end, start);
            } else {
                tree->selectNodes(tree->rootNodes, start, end);
                selection.reverseOrder();
            }
            selection.fireChangeEvent();
            tree->rangeStart = rangeStart;
            return;
        }
        // A click left of the icon, or of the actor when there is no icon, toggles the node
        // instead of selecting it. With the actor at x 60, an icon 16 wide and a right spacing of
        // 2, that is any x below 42. Ctrl in a multiple selection skips this and goes on to
        // select.
        if (node->children.size > 0 && (!selection.getMultiple() || !UIUtils::ctrl())) {
            float rowX = node->actor->getX();
            if (node->icon) rowX -= tree->iconSpacingRight + node->icon->getMinWidth();
            if (x < rowX) {
                node->setExpanded(!node->expanded);
                return;
            }
        }
        if (!node->isSelectable()) return;
        selection.choose(Ref<Node>(node));
        // changed() sets the anchor only for a single selected node; this also moves it to the
        // clicked node when several are selected.
        if (!selection.isEmpty()) tree->rangeStart = node;
    }

    bool mouseMoved(InputEvent&, float, float y) override {
        tree->setOverNode(tree->getNodeAt(y));
        return false;
    }

    void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override {
        ClickListener::enter(event, x, y, pointer, fromActor);
        tree->setOverNode(tree->getNodeAt(y));
    }

    void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override {
        ClickListener::exit(event, x, y, pointer, toActor);
        // Moving onto an actor inside the tree is not leaving it, so the hover stays.
        if (!toActor || !toActor->isDescendantOf(tree)) tree->setOverNode(nullptr);
    }

private:
    Tree* tree;
};

// ---------------------------------------------------------------- Tree

Tree::Tree(const Ref<Skin>& skin) : Tree(skin->get<TreeStyle>()) {}

Tree::Tree(const Ref<Skin>& skin, const String& styleName) : Tree(skin->get<TreeStyle>(styleName)) {}

Tree::Tree(const Ref<TreeStyle>& style) : rootNodes(0) {
    auto treeSelection = make<TreeSelection>(this);
    treeSelection->setActor(this);
    treeSelection->setMultiple(true);
    selection = treeSelection;
    setStyle(style);
    clickListener = make<TreeClickListener>(this);
    addListener(clickListener);
}

Tree::~Tree() = default;

void Tree::setStyle(const Ref<TreeStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    // Both are used without a null check when measuring and drawing; the other drawables are
    // optional.
    if (!style->plus || !style->minus) throw ArgumentError(String(u"style needs plus and minus."));
    this->style = style;
    // Only fills in an indent that is still 0, so a later style does not change one already set.
    if (indentSpacing == 0) indentSpacing = plusMinusWidth();
}

void Tree::add(const Ref<Node>& node) { insert(rootNodes.size, node); }

void Tree::insert(int32_t index, const Ref<Node>& node) {
    if (!node) throw ArgumentError(String(u"node cannot be null."));
    if (node->parent) {
        node->parent->remove(node.get());
        // Node::remove leaves the parent link in place, and a root must have none: remove() and
        // getLevel() go by it.
        node->parent = nullptr;
    } else {
        const int32_t existing = rootNodes.indexOf(node, true);
        if (existing != -1) {
            if (existing == index) return;
            // Taking the node out moves the later ones down by one. With roots A, B, C, insert(2,
            // A) becomes index 1 and gives B, A, C.
            if (existing < index) index--;
            rootNodes.removeIndex(existing);
            const int32_t actorIndex = node->actorIndex(this);
            if (actorIndex != -1) node->removeFromTree(this, actorIndex);
        } else if (Tree* other = node->getTree()) {
            // A root node of another tree moves here.
            other->remove(node.get());
        }
    }
    index = std::clamp(index, 0, rootNodes.size);
    rootNodes.insert(index, node);
    node->addToTree(this, insertedActorIndex(this, rootNodes, index, 0));
}

// Actor index for a node that is already in the list but has no row yet. A node with a following
// sibling takes over that sibling's present row. The last one goes after all rows of the sibling
// before it: at index 4 with 3 rows, that gives 7.
int32_t Tree::insertedActorIndex(Tree* tree, Nodes& nodes, int32_t index, int32_t firstIndex) {
    if (index == 0) return firstIndex;
    if (index < nodes.size - 1) return nodes.get(index + 1)->actorIndex(tree);
    Node* before = nodes.get(index - 1).get();
    return before->actorIndex(tree) + before->countActors();
}

void Tree::remove(Node* node) {
    if (!node) throw ArgumentError(String(u"node cannot be null."));
    if (node->parent) {
        node->parent->remove(node);
        return;
    }
    Ref<Node> keep(node);
    if (!rootNodes.removeValue(keep, true)) return;
    const int32_t actorIndex = node->actorIndex(this);
    // The actor may have been taken off the tree on its own; then there are no rows to remove.
    if (actorIndex != -1) node->removeFromTree(this, actorIndex);
}

// Once the base class has dropped the actors, the roots, the hovered node and the selection must
// go too, or they would refer to rows that no longer exist. The nodes keep their own children.
void Tree::clearChildren(bool unfocus) {
    WidgetGroup::clearChildren(unfocus);
    setOverNode(nullptr);
    rootNodes.clear();
    selection->clear();
}

void Tree::invalidate() {
    WidgetGroup::invalidate();
    sizeInvalid = true;
}

// Takes the widest of all four icons, so rows do not shift when a hover icon replaces a plain one.
float Tree::plusMinusWidth() const {
    float width = std::max(style->plus->getMinWidth(), style->minus->getMinWidth());
    if (style->plusOver) width = std::max(width, style->plusOver->getMinWidth());
    if (style->minusOver) width = std::max(width, style->minusOver->getMinWidth());
    return width;
}

void Tree::computeSize() {
    sizeInvalid = false;
    const float plusMinus = plusMinusWidth();
    prefWidth = plusMinus;
    prefHeight = 0;
    computeSize(rootNodes, 0, plusMinus);
    prefWidth += paddingLeft + paddingRight;
}

// Adds the rows of one level to prefWidth and prefHeight and recurses into expanded nodes. Indent
// 20, icon column 16, a label 50 wide and an icon 16 wide with spacing 2 on each side make a row
// of 106. Nodes in collapsed branches are not measured and keep their last height.
void Tree::computeSize(Nodes& nodes, float indent, float plusMinusWidth) {
    for (int32_t i = 0; i < nodes.size; i++) {
        Node* node = nodes.get(i).get();
        float rowWidth = indent + plusMinusWidth;
        Actor* actor = node->actor.get();
        if (auto* layout = dynamic_cast<scene2d::utils::Layout*>(actor)) {
            rowWidth += layout->getPrefWidth();
            node->height = layout->getPrefHeight();
        } else {
            rowWidth += actor->getWidth();
            node->height = actor->getHeight();
        }
        if (node->icon) {
            rowWidth += iconSpacingLeft + iconSpacingRight + node->icon->getMinWidth();
            node->height = std::max(node->height, node->icon->getMinHeight());
        }
        prefWidth = std::max(prefWidth, rowWidth);
        prefHeight += node->height + ySpacing;
        if (node->expanded) computeSize(node->children, indent + indentSpacing, plusMinusWidth);
    }
}

void Tree::layout() {
    if (sizeInvalid) computeSize();
    // Starting half a spacing below the top centres each row in its band. With height 100, spacing
    // 4 and rows of 20, the first actor lies at y 78 and its band runs from 76 to 100.
    layout(rootNodes, paddingLeft, getHeight() - ySpacing / 2, plusMinusWidth());
}

// Places one level downwards from y and returns the y where the next row starts, so that the
// caller continues below an expanded branch.
float Tree::layout(Nodes& nodes, float indent, float y, float plusMinusWidth) {
    for (int32_t i = 0; i < nodes.size; i++) {
        Node* node = nodes.get(i).get();
        float x = indent + plusMinusWidth;
        if (node->icon)
            x += node->icon->getMinWidth() + iconSpacingLeft + iconSpacingRight;
        else
            x += iconSpacingLeft;
        Actor* actor = node->actor.get();
        // Gives the actor its preferred size, the one computeSize measured.
        if (auto* layout = dynamic_cast<scene2d::utils::Layout*>(actor)) layout->pack();
        y -= node->getHeight();
        actor->setPosition(x, y);
        y -= ySpacing;
        if (node->expanded) y = layout(node->children, indent + indentSpacing, y, plusMinusWidth);
    }
    return y;
}

void Tree::draw(g2d::Batch& batch, float parentAlpha) {
    drawBackground(batch, parentAlpha);
    const graphics::Color& color = getColor();
    const float a = color.a * parentAlpha;
    batch.setColor(color.r, color.g, color.b, a);
    // Icons and row highlights are drawn before the child actors, so labels lie on top of them.
    drawIcons(batch, color.r, color.g, color.b, a, nullptr, rootNodes, paddingLeft, plusMinusWidth());
    WidgetGroup::draw(batch, parentAlpha);
}

void Tree::drawBackground(g2d::Batch& batch, float parentAlpha) {
    if (!style->background) return;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    style->background->draw(batch, getX(), getY(), getWidth(), getHeight());
}

void Tree::drawIcons(g2d::Batch& batch, float r, float g, float b, float a, Node* parent, Nodes& nodes,
                     float indent, float plusMinusWidth) {
    (void)parent;
    const math::Rectangle* cullingArea = getCullingArea();
    float cullBottom = 0, cullTop = 0;
    if (cullingArea) {
        cullBottom = cullingArea->y;
        cullTop = cullBottom + cullingArea->height;
    }
    const float x = getX(), y = getY();
    const float expandX = x + indent, iconX = expandX + plusMinusWidth + iconSpacingLeft;
    for (int32_t i = 0; i < nodes.size; i++) {
        Node* node = nodes.get(i).get();
        Actor* actor = node->actor.get();
        const float actorY = actor->getY(), height = node->height;
        // A row above the culling area is skipped, but its children are still visited, since they
        // lie lower and may be visible. Rows only go down, so the first one below the area ends
        // this level.
        if (!cullingArea || (actorY + height >= cullBottom && actorY <= cullTop)) {
            const float rowY = y + actorY;
            // A selected row shows the selection rather than the hover drawable. The band includes
            // half the spacing above and below, so neighbouring bands meet.
            if (selection->contains(nodes.get(i)) && style->selection)
                drawSelection(node, *style->selection, batch, x, rowY - ySpacing / 2, getWidth(),
                              height + ySpacing);
            else if (node == overNode.get() && style->over)
                drawOver(node, *style->over, batch, x, rowY - ySpacing / 2, getWidth(), height + ySpacing);

            if (node->icon) {
                const graphics::Color& actorColor = actor->getColor();
                // The icon takes its actor's colour; the tree's own colour is put back for what
                // follows.
                batch.setColor(actorColor.r, actorColor.g, actorColor.b, actorColor.a * a);
                drawIcon(node, *node->icon, batch, iconX,
                         rowY + static_cast<float>(roundHalfUp((height - node->icon->getMinHeight()) / 2)));
                batch.setColor(r, g, b, a);
            }
            if (node->children.size > 0) {
                Drawable* expandIcon = getExpandIcon(node, iconX);
                drawExpandIcon(node, *expandIcon, batch, expandX,
                               rowY + static_cast<float>(roundHalfUp((height - expandIcon->getMinHeight()) / 2)));
            }
        } else if (actorY < cullBottom) {
            break;
        }
        if (node->expanded && node->children.size > 0)
            drawIcons(batch, r, g, b, a, node, node->children, indent + indentSpacing, plusMinusWidth);
    }
}

void Tree::drawSelection(Node*, Drawable& selection, g2d::Batch& batch, float x, float y, float width,
                         float height) {
    selection.draw(batch, x, y, width, height);
}

void Tree::drawOver(Node*, Drawable& over, g2d::Batch& batch, float x, float y, float width, float height) {
    over.draw(batch, x, y, width, height);
}

void Tree::drawExpandIcon(Node*, Drawable& expandIcon, g2d::Batch& batch, float x, float y) {
    expandIcon.draw(batch, x, y, expandIcon.getMinWidth(), expandIcon.getMinHeight());
}

void Tree::drawIcon(Node*, Drawable& icon, g2d::Batch& batch, float x, float y) {
    icon.draw(batch, x, y, icon.getMinWidth(), icon.getMinHeight());
}

Tree::Drawable* Tree::getExpandIcon(Node* node, float iconX) {
    // Hover icons are for desktop only, and not while ctrl or shift is held in a multiple
    // selection.
    if (node == overNode.get() && backend::Ruv::app &&
        backend::Ruv::app->getType() == backend::Application::ApplicationType::Desktop &&
        (!selection->getMultiple() || (!UIUtils::ctrl() && !UIUtils::shift())) && backend::Ruv::input) {
        // Adding getX() brings the mouse into the parent's coordinates, in which iconX is given.
        const float mouseX = screenToLocalCoordinates(tmp.set(static_cast<float>(backend::Ruv::input->getX()), 0)).x +
                             getX();
        if (mouseX >= 0 && mouseX < iconX) {
            Drawable* icon = node->expanded ? style->minusOver.get() : style->plusOver.get();
            if (icon) return icon;
        }
    }
    return node->expanded ? style->minus.get() : style->plus.get();
}

Tree::Node* Tree::getNodeAt(float y) {
    // Clears foundNode on leaving, after the return value has been copied, so no pointer to a node
    // outlives the call.
    struct Reset {
        Node*& node;
        ~Reset() { node = nullptr; }
    } reset{foundNode};
    foundNode = nullptr;
    getNodeAt(rootNodes, y, getHeight());
    return foundNode;
}

// Walks the rows from the top, with rowY as the upper edge of the current band. With height 100,
// rows of 20 and spacing 4 the bands are 76 to 100 and 52 to 76, so y 60 finds the second row.
// These are the bands that drawIcons highlights.
float Tree::getNodeAt(Nodes& nodes, float y, float rowY) {
    for (int32_t i = 0; i < nodes.size; i++) {
        Node* node = nodes.get(i).get();
        const float height = node->height;
        rowY -= node->getHeight() - height;
        if (y >= rowY - height - ySpacing && y < rowY) {
            foundNode = node;
            return rowY;
        }
        rowY -= height + ySpacing;
        if (node->expanded) {
            rowY = getNodeAt(node->children, y, rowY);
            // Found inside the branch: stop, or a later row could overwrite the result.
            if (foundNode) return rowY;
        }
    }
    return rowY;
}

// Adds the nodes whose actors lie from low to high, both included. Rows go down, so the first one
// under low ends the level. A node above high is not added, but its children are still checked; a
// node that is not selectable is passed over with its whole branch.
void Tree::selectNodes(Nodes& nodes, float low, float high) {
    for (int32_t i = 0; i < nodes.size; i++) {
        Node* node = nodes.get(i).get();
        if (node->actor->getY() < low) break;
        if (!node->isSelectable()) continue;
        if (node->actor->getY() <= high) selection->add(nodes.get(i));
        if (node->expanded) selectNodes(node->children, low, high);
    }
}

scene2d::utils::Selection<Ref<Tree::Node>>& Tree::getSelection() { return *selection; }

Tree::Node* Tree::getSelectedNode() { return selection->first().get(); }

Ref<Object> Tree::getSelectedValue() {
    Node* node = getSelectedNode();
    return node ? node->value : Ref<Object>();
}

// Puts the rows back in the order of rootNodes. Each root looks up its own row before removal, so
// a root that is not shown yet is simply added.
void Tree::updateRootNodes() {
    for (int32_t i = 0; i < rootNodes.size; i++) {
        Node* node = rootNodes.get(i).get();
        const int32_t actorIndex = node->actorIndex(this);
        if (actorIndex != -1) node->removeFromTree(this, actorIndex);
    }
    int32_t index = 0;
    for (int32_t i = 0; i < rootNodes.size; i++) index += rootNodes.get(i)->addToTree(this, index);
}

Ref<Object> Tree::getOverValue() const { return overNode ? overNode->value : Ref<Object>(); }

void Tree::setPadding(float padding) {
    paddingLeft = padding;
    paddingRight = padding;
}

void Tree::setPadding(float left, float right) {
    paddingLeft = left;
    paddingRight = right;
}

void Tree::setIconSpacing(float left, float right) {
    iconSpacingLeft = left;
    iconSpacingRight = right;
}

void Tree::findExpandedValues(ruv::utils::Array<Ref<Object>>& values) { findExpandedValues(rootNodes, values); }

void Tree::restoreExpandedValues(const ruv::utils::Array<Ref<Object>>& values) {
    restoreExpanded(values, [this](const Ref<Object>& value) { return findNode(value); });
}

Tree::Node* Tree::findNode(const Ref<Object>& value) {
    if (!value) throw ArgumentError(String(u"value cannot be null."));
    return findNode(rootNodes, value);
}

void Tree::collapseAll() { collapseAll(rootNodes); }

void Tree::expandAll() { expandAll(rootNodes); }

float Tree::getPrefWidth() {
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float Tree::getPrefHeight() {
    if (sizeInvalid) computeSize();
    return prefHeight;
}

void Tree::findExpandedValues(Nodes& nodes, ruv::utils::Array<Ref<Object>>& values) {
    for (int32_t i = 0; i < nodes.size; i++) nodes.get(i)->findExpandedValues(values);
}

Tree::Node* Tree::findNode(Nodes& nodes, const Ref<Object>& value) {
    // Compares a whole level before going deeper, so a match among siblings wins over one nested
    // below an earlier sibling.
    for (int32_t i = 0; i < nodes.size; i++)
        if (valueMatches(value, nodes.get(i)->value)) return nodes.get(i).get();
    for (int32_t i = 0; i < nodes.size; i++)
        if (Node* found = findNode(nodes.get(i)->children, value)) return found;
    return nullptr;
}

void Tree::collapseAll(Nodes& nodes) {
    for (int32_t i = 0; i < nodes.size; i++) {
        nodes.get(i)->setExpanded(false);
        // Descendants are collapsed too, so expanding a node later opens one level at a time.
        collapseAll(nodes.get(i)->children);
    }
}

void Tree::expandAll(Nodes& nodes) {
    for (int32_t i = 0; i < nodes.size; i++) nodes.get(i)->expandAll();
}

void registerTreeClasses() {
    // The base classes come first, since the widget definition below names WidgetGroup as its
    // base.
    detail::registerActorBases();
    using Style = Tree::TreeStyle;
    utils::reflect::define<Style>(u"ruv.ui.Tree$TreeStyle")
        .ctor()
        .field(u"plus", &Style::plus)
        .field(u"minus", &Style::minus)
        .field(u"plusOver", &Style::plusOver)
        .field(u"minusOver", &Style::minusOver)
        .field(u"over", &Style::over)
        .field(u"selection", &Style::selection)
        .field(u"background", &Style::background);
    detail::defineStyledWidget<Tree, WidgetGroup>(u"ruv.ui.Tree");
}

}  // namespace ruv::ui
