/*
 * Keeps a forest of nodes and presents the visible ones as rows. The tree holds strong references
 * to its roots and each node to its children, while parent links are plain pointers, so ownership
 * runs downward only. Because the actors lie flat in row order, an expanded root with two leaf
 * children takes three consecutive child indices and the next root's actor comes after them. The
 * node methods that change the hierarchy therefore work with the tree's actor indices, and Tree
 * reads node fields directly as a friend. Preferred sizes are cached behind a stale flag, and
 * selection, hover and the shift-range start are shared between input handling and drawing.
 */
#pragma once
// A hierarchy of nodes shown as indented rows. The tree's children are exactly the
// actors of the visible nodes, flat, in row order: expanding, collapsing, inserting and
// removing nodes add or remove actors at computed child indices. Selection is by click,
// with shift ranges and ctrl toggling.

#include "engine/math/Vector2.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/Selection.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/Array.h"

#include <cstdint>

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class Tree : public WidgetGroup {
public:
    using Drawable = scene2d::utils::Drawable;

    // All drawables start out null. The three-argument constructor fills only plus, minus and
    // selection, leaving the hover variants, the row highlight and the background null. Copying a
    // style copies the references, so both styles share the same drawables.
    class TreeStyle : public Object {
    public:
        Ref<Drawable> plus, minus;
        Ref<Drawable> plusOver, minusOver;
        Ref<Drawable> over;
        Ref<Drawable> selection;
        Ref<Drawable> background;

        TreeStyle() = default;
        TreeStyle(const Ref<Drawable>& plus, const Ref<Drawable>& minus, const Ref<Drawable>& selection)
            : plus(plus), minus(minus), selection(selection) {}
        TreeStyle(const TreeStyle& style) = default;
    };

    class Node : public Object {
    public:
        // Leaves the actor null, so getActor() answers null until setActor supplies one. A row is
        // represented by its actor, so a node needs one before it can be shown.
        Node() = default;
        explicit Node(const Ref<scene2d::Actor>& actor);

        virtual void setExpanded(bool expanded);
        // Inserts this node's actors at index; answers how many were added.
        virtual int32_t addToTree(Tree* tree, int32_t actorIndex);
        virtual void removeFromTree(Tree* tree, int32_t actorIndex);
        virtual void add(const Ref<Node>& node);
        virtual void addAll(const ruv::utils::Array<Ref<Node>>& nodes);
        virtual void insert(int32_t childIndex, const Ref<Node>& node);
        virtual int32_t countActors() const;
        virtual void remove();
        virtual void remove(Node* node);
        virtual void clearChildren();
        virtual Tree* getTree() const;
        virtual void setActor(const Ref<scene2d::Actor>& newActor);
        virtual scene2d::Actor* getActor() const { return actor.get(); }
        // Reports the node's own flag only. A node can be expanded while an ancestor is collapsed,
        // in which case its children are still not visible, and a node without children can carry
        // the flag too.
        virtual bool isExpanded() const { return expanded; }
        // Hands out the live array, not a copy. Editing it directly changes the hierarchy without
        // adding or removing any actor in the tree and without setting a parent link.
        virtual ruv::utils::Array<Ref<Node>>& getChildren() { return children; }
        virtual bool hasChildren() const { return children.size > 0; }
        virtual void updateChildren();
        virtual Node* getParent() const { return parent; }
        virtual void setIcon(const Ref<Drawable>& icon) { this->icon = icon; }
        virtual const Ref<Object>& getValue() const { return value; }
        virtual void setValue(const Ref<Object>& value) { this->value = value; }
        virtual const Ref<Drawable>& getIcon() const { return icon; }
        virtual int32_t getLevel() const;
        virtual Node* findNode(const Ref<Object>& value);
        virtual void collapseAll();
        virtual void expandAll();
        virtual void expandTo();
        virtual bool isSelectable() const { return selectable; }
        // Changes the flag and nothing else: a node that is already selected is not taken out of
        // the selection here.
        virtual void setSelectable(bool selectable) { this->selectable = selectable; }
        virtual void findExpandedValues(ruv::utils::Array<Ref<Object>>& values);
        virtual void restoreExpandedValues(const ruv::utils::Array<Ref<Object>>& values);
        virtual float getHeight() const { return height; }
        virtual bool isAscendantOf(const Node* node) const;
        virtual bool isDescendantOf(const Node* node) const;

    protected:
        friend class Tree;

        // Strong reference, so the actor outlives its removal from the tree when a row is hidden
        // and can be put back when the row is shown again.
        Ref<scene2d::Actor> actor;
        // Back link; root nodes have none.
        Node* parent = nullptr;
        ruv::utils::Array<Ref<Node>> children = ruv::utils::Array<Ref<Node>>(0);
        bool selectable = true;
        bool expanded = false;
        Ref<Drawable> icon;
        // Zero until the tree has measured the row; the class offers a getter but no setter.
        float height = 0;
        // Lookup goes by this value, and the first match wins. When two nodes carry the same
        // value, findNode reaches only the earlier one.
        Ref<Object> value;

    private:
        // The actor's index among the tree's children, or -1.
        int32_t actorIndex(Tree* tree) const;
    };

    using Nodes = ruv::utils::Array<Ref<Node>>;

    explicit Tree(const Ref<Skin>& skin);
    Tree(const Ref<Skin>& skin, const String& styleName);
    explicit Tree(const Ref<TreeStyle>& style);
    ~Tree() override;

    virtual void setStyle(const Ref<TreeStyle>& style);
    virtual void add(const Ref<Node>& node);
    virtual void insert(int32_t index, const Ref<Node>& node);
    using WidgetGroup::remove;  // removing the tree itself from its parent stays callable
    virtual void remove(Node* node);
    virtual void drawBackground(g2d::Batch& batch, float parentAlpha);
    virtual void drawIcons(g2d::Batch& batch, float r, float g, float b, float a, Node* parent, Nodes& nodes,
                           float indent, float plusMinusWidth);
    // The drawable arrives as a reference, so a style entry that may be null has to be checked
    // before this is called. The same holds for drawOver, drawExpandIcon and drawIcon.
    virtual void drawSelection(Node* node, Drawable& selection, g2d::Batch& batch, float x, float y, float width,
                               float height);
    virtual void drawOver(Node* node, Drawable& over, g2d::Batch& batch, float x, float y, float width,
                          float height);
    virtual void drawExpandIcon(Node* node, Drawable& expandIcon, g2d::Batch& batch, float x, float y);
    virtual void drawIcon(Node* node, Drawable& icon, g2d::Batch& batch, float x, float y);
    virtual Drawable* getExpandIcon(Node* node, float iconX);
    // Takes only a vertical coordinate, so a row is matched across its full width, whatever its
    // indent.
    virtual Node* getNodeAt(float y);
    virtual void selectNodes(Nodes& nodes, float low, float high);
    virtual scene2d::utils::Selection<Ref<Node>>& getSelection();
    virtual Node* getSelectedNode();
    virtual Ref<Object> getSelectedValue();
    virtual TreeStyle* getStyle() const { return style.get(); }
    virtual Nodes& getRootNodes() { return rootNodes; }
    // Answers the same array as getRootNodes(): the top level only, not every node in the
    // hierarchy.
    virtual Nodes& getNodes() { return rootNodes; }
    virtual void updateRootNodes();
    virtual Node* getOverNode() const { return overNode.get(); }
    virtual Ref<Object> getOverValue() const;
    // The raw pointer is stored in a strong reference, so the hovered node stays alive until
    // another node or null replaces it.
    virtual void setOverNode(Node* overNode) { this->overNode = overNode; }
    virtual void setPadding(float padding);
    virtual void setPadding(float left, float right);
    virtual void setIndentSpacing(float indentSpacing) { this->indentSpacing = indentSpacing; }
    virtual float getIndentSpacing() const { return indentSpacing; }
    // Only assigns the field. It does not call invalidate(), so cached sizes are not marked stale
    // by this setter; setIndentSpacing behaves the same way.
    virtual void setYSpacing(float ySpacing) { this->ySpacing = ySpacing; }
    virtual float getYSpacing() const { return ySpacing; }
    virtual void setIconSpacing(float left, float right);
    // The array receives the nodes' values, not the nodes, so a saved state does not by itself
    // keep nodes alive. Hand the same array to restoreExpandedValues to apply it.
    virtual void findExpandedValues(ruv::utils::Array<Ref<Object>>& values);
    virtual void restoreExpandedValues(const ruv::utils::Array<Ref<Object>>& values);
    virtual Node* findNode(const Ref<Object>& value);
    virtual void collapseAll();
    virtual void expandAll();
    virtual scene2d::utils::ClickListener* getClickListener() const { return clickListener.get(); }

    using WidgetGroup::clearChildren;
    // Declaring this override would hide the inherited overloads of the same name, which the using
    // declaration keeps callable.
    void clearChildren(bool unfocus) override;
    void invalidate() override;
    void layout() override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;

    // Over a node list: post-order values of the expanded nodes; first node with the value.
    static void findExpandedValues(Nodes& nodes, ruv::utils::Array<Ref<Object>>& values);
    static Node* findNode(Nodes& nodes, const Ref<Object>& value);
    static void collapseAll(Nodes& nodes);
    static void expandAll(Nodes& nodes);

protected:
    // One scratch vector shared by every Tree in the program. Its contents hold only until the
    // next use, so copy out what must survive a call into other tree code.
    static inline math::Vector2 tmp;

    Ref<TreeStyle> style;
    Nodes rootNodes;
    Ref<scene2d::utils::Selection<Ref<Node>>> selection;
    float ySpacing = 4;
    float iconSpacingLeft = 2, iconSpacingRight = 2;
    float paddingLeft = 0, paddingRight = 0;
    float indentSpacing = 0;
    float prefWidth = 0, prefHeight = 0;
    // Starts true so that the zeros in prefWidth and prefHeight are not mistaken for measured
    // sizes.
    bool sizeInvalid = true;
    // Unlike overNode and rangeStart this does not own the node, so it is usable only while
    // something else keeps that node alive.
    Node* foundNode = nullptr;
    Ref<Node> overNode;
    Ref<Node> rangeStart;
    Ref<scene2d::utils::ClickListener> clickListener;

private:
    // As nested classes these may use the tree's protected state, such as selection and
    // rangeStart, without friend declarations.
    class TreeSelection;
    class TreeClickListener;

    // Where the actors of the node just inserted at index of nodes go: firstIndex for
    // the first, else before the next node's actor, else after the previous node's rows.
    static int32_t insertedActorIndex(Tree* tree, Nodes& nodes, int32_t index, int32_t firstIndex);
    float plusMinusWidth() const;
    void computeSize();
    void computeSize(Nodes& nodes, float indent, float plusMinusWidth);
    float layout(Nodes& nodes, float indent, float y, float plusMinusWidth);
    float getNodeAt(Nodes& nodes, float y, float rowY);
};

// Lets skin files name Tree.TreeStyle.
void registerTreeClasses();

}  // namespace ruv::ui
