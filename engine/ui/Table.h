#pragma once
// The main layout group: actors in a grid of cells added row by row. Columns are as
// wide as their widest cell and rows as tall as their tallest; space between the
// minimum and preferred size goes out in proportion to how much each column or row
// can grow, remaining space to the expanding ones. Sizes are rounded up and positions
// down unless rounding is off. The table's padding follows its background's insets
// until set. Cells and debug rectangles come from shared pools.

#include "engine/graphics/Color.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/TableDebug.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Value.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/Array.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class Table : public WidgetGroup, public scene2d::TableDebugTarget {
public:
    // none, all, table (bounds and grid), cell, actor.
    using Debug = scene2d::TableDebug;

    // An outline of the last layout, with its colour; pooled.
    class DebugRect : public Object, public math::Rectangle {
    public:
        using Object::equals;
        using Object::hashCode;
        using Object::toString;
        graphics::Color color;
    };

    // Outline colours of the table and grid, cells and actors.
    static graphics::Color debugTableColor, debugCellColor, debugActorColor;

    // The default paddings: the context table's background insets (0 without one).
    static Value* const backgroundTop;
    static Value* const backgroundLeft;
    static Value* const backgroundBottom;
    static Value* const backgroundRight;

    Table();
    explicit Table(const Ref<Skin>& skin);
    ~Table() override;

    // With a background: its colour times the table's, at (x, y) with the table's size.
    virtual void drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y);
    // The skin's drawable of that name (a skin is needed).
    virtual void setBackground(const String& drawableName);
    // Invalidates the hierarchy when the padding sums change, the table when only the split does.
    virtual void setBackground(const Ref<scene2d::utils::Drawable>& background);
    virtual Table& background(const Ref<scene2d::utils::Drawable>& background);
    virtual Table& background(const String& drawableName);
    virtual Ref<scene2d::utils::Drawable> getBackground() const;
    virtual Table& clip();
    virtual Table& clip(bool enabled);
    // Clipping makes the table transformed.
    virtual void setClip(bool enabled);
    virtual bool getClip() const;

    // A cell for the actor (null: an empty cell) at the end of the current row.
    virtual Cell& add(const Ref<scene2d::Actor>& actor);
    Cell& add(std::nullptr_t) { return add(Ref<scene2d::Actor>()); }
    virtual Table& add(std::initializer_list<Ref<scene2d::Actor>> actors);
    // Labels made with the skin (a skin is needed).
    virtual Cell& add(const String& text);
    virtual Cell& add(const String& text, const String& labelStyleName);
    virtual Cell& add(const String& text, const String& fontName, const graphics::Color& color);
    virtual Cell& add(const String& text, const String& fontName, const String& colorName);
    // An empty cell.
    virtual Cell& add();
    // A Stack of the actors, in a new cell.
    virtual Cell& stack(std::initializer_list<Ref<scene2d::Actor>> actors);

    // clearChildren, padding and alignment back, no debug, the shared cell defaults,
    // no column defaults. Background, skin, clipping and rounding stay.
    virtual void reset();
    // Ends the current row; returns the next row's defaults.
    virtual Cell& row();
    virtual Cell& columnDefaults(int32_t column);
    // The first cell holding the actor, or null.
    virtual Cell* getCell(const scene2d::Actor* actor) const;
    virtual const utils::Array<Ref<Cell>>& getCells() const;
    // Constraints copied into every new cell.
    virtual Cell& defaults();

    // Padding setters change nothing until the next layout someone else requests.
    virtual Table& pad(const Ref<Value>& pad);
    virtual Table& pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                       const Ref<Value>& right);
    virtual Table& padTop(const Ref<Value>& padTop);
    virtual Table& padLeft(const Ref<Value>& padLeft);
    virtual Table& padBottom(const Ref<Value>& padBottom);
    virtual Table& padRight(const Ref<Value>& padRight);
    virtual Table& pad(float pad);
    virtual Table& pad(float top, float left, float bottom, float right);
    virtual Table& padTop(float padTop);
    virtual Table& padLeft(float padLeft);
    virtual Table& padBottom(float padBottom);
    virtual Table& padRight(float padRight);
    // Alignment of the grid inside the padded table; no invalidation.
    virtual Table& align(int32_t align);
    virtual Table& center();
    virtual Table& top();
    virtual Table& left();
    virtual Table& bottom();
    virtual Table& right();

    Table* debug() override;
    Table* debugAll() override;
    virtual Table& debugTable();
    virtual Table& debugCell();
    virtual Table& debugActor();
    virtual Table& debug(Debug debug);
    virtual Debug getTableDebug() const;
    void setDebug(bool enabled) override;
    using Group::setDebug;
    void applyTableDebug(Debug mode) override { debug(mode); }

    virtual Ref<Value> getPadTopValue() const;
    virtual float getPadTop();
    virtual Ref<Value> getPadLeftValue() const;
    virtual float getPadLeft();
    virtual Ref<Value> getPadBottomValue() const;
    virtual float getPadBottom();
    virtual Ref<Value> getPadRightValue() const;
    virtual float getPadRight();
    virtual float getPadX();
    virtual float getPadY();
    virtual int32_t getAlign() const;
    // The row at y (from the top, after padding), or -1.
    virtual int32_t getRow(float y);
    virtual void setSkin(const Ref<Skin>& skin);
    virtual void setRound(bool round);
    virtual int32_t getRows() const;
    virtual int32_t getColumns() const;
    // From the last layout (0 before any).
    virtual float getRowHeight(int32_t rowIndex) const;
    virtual float getRowMinHeight(int32_t rowIndex);
    virtual float getRowPrefHeight(int32_t rowIndex);
    virtual float getColumnWidth(int32_t columnIndex) const;
    virtual float getColumnMinWidth(int32_t columnIndex);
    virtual float getColumnPrefWidth(int32_t columnIndex);
    virtual Ref<Skin> getSkin() const;

    void draw(g2d::Batch& batch, float parentAlpha) override;
    // Clipped: nothing outside the table's bounds is hit.
    scene2d::Actor* hit(float x, float y, bool touchable) override;
    // Also marks the sizes for recomputation.
    void invalidate() override;
    // The actor's cell stays, empty.
    bool removeActor(scene2d::Actor* actor) override;
    bool removeActor(scene2d::Actor* actor, bool unfocus) override;
    Ref<scene2d::Actor> removeActorAt(int32_t index, bool unfocus) override;
    using Group::clearChildren;
    // Also returns every cell and the row defaults to the pool.
    void clearChildren(bool unfocus) override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;
    void layout() override;
    void drawDebug(graphics::ShapeRenderer& shapes) override;
    // Nothing: the debug rectangles show the outline.
    void drawDebugBounds(graphics::ShapeRenderer& shapes) override;

private:
    Ref<Cell> obtainCell();
    void endRow();
    void computeSize();
    void addDebugRects(float x, float y, float width, float height);
    void clearDebugRects();
    void addDebugRect(float x, float y, float width, float height, const graphics::Color& color);
    void drawDebugRects(graphics::ShapeRenderer& shapes);
    // Replaces the cell's actor by none when it is the given one.
    void emptyCellOf(const scene2d::Actor* actor);

    int32_t columns = 0, rows = 0;
    bool implicitEndRow = false;
    utils::Array<Ref<Cell>> cells{4};
    Ref<Cell> cellDefaults;
    utils::Array<Ref<Cell>> columnDefaults_{2};
    Ref<Cell> rowDefaults;

    bool sizeInvalid = true;
    // Per column and row; grown when too short, otherwise zeroed in place.
    std::vector<float> columnMinWidth, rowMinHeight, columnPrefWidth, rowPrefHeight;
    float tableMinWidth = 0, tableMinHeight = 0, tablePrefWidth = 0, tablePrefHeight = 0;
    std::vector<float> columnWidth, rowHeight;
    std::vector<float> expandWidth, expandHeight;

    Ref<Value> padTop_, padLeft_, padBottom_, padRight_;
    int32_t align_ = 1;

    Debug tableDebug = Debug::none;
    utils::Array<Ref<DebugRect>> debugRects{true, 0};
    Ref<scene2d::utils::Drawable> background_;
    bool clip_ = false;
    Ref<Skin> skin;
    bool round = true;
};

}  // namespace ruv::ui
