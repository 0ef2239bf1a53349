/*
 * Arranges actors in a grid. add() and row() append cells to one list, row by row from the top;
 * computeSize() turns the cells' values into minimum and preferred column and row sizes; layout()
 * fits these to the table's actual size and places the actors. The sizes are a cache guarded by
 * sizeInvalid, refilled on demand by the size getters and layout(). Cells come from a pool shared
 * by all tables and return to it when the table is cleared or destroyed. Walking the grid depends
 * on the list order and on the endRow marks.
 */
#include "engine/ui/Table.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Stack.h"
#include "engine/utils/Pool.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>

namespace ruv::ui {

using scene2d::Actor;
using scene2d::utils::Drawable;

namespace {

// Creates a cell only when the pool has none to reuse. Cells from it may have served another
// table, which is why obtainCell() binds them again.
class CellPool final : public utils::Pool<Cell> {
protected:
    Ref<Cell> newObject() override { return make<Cell>(); }
};

// Shared by every table; made on first use and never freed (tables may outlive
// static destruction order).
utils::Pool<Cell>& cellPool() {
    static CellPool* pool = make<CellPool>().detach();
    return *pool;
}

// The layout's scratch rows, shared by all tables (used only before children validate).
std::vector<float> columnWeightedWidthScratch;
// weightedSizes() returns a pointer into these rows, so a pointer is good only until the next
// table lays out.
std::vector<float> rowWeightedHeightScratch;

// A zero-filled array of at least size entries, reusing the storage when it is long enough.
std::vector<float>& ensureSize(std::vector<float>& array, int32_t size) {
    // The storage does not shrink here, so an array can be longer than the current number of
    // columns or rows. Loops must run to that count and not to array.size().
    if (static_cast<int32_t>(array.size()) < size)
        array.assign(static_cast<size_t>(size), 0.0f);
    else
        std::fill_n(array.begin(), size, 0.0f);
    return array;
}

// A value that is not set counts as 0. The context is null for a cell without an actor and is
// passed on as it is.
float evalValue(const Ref<Value>& value, Actor* context) { return value ? value->get(context) : 0.0f; }

// An entry of a per-column or per-row array, for the public getters.
float entryAt(const std::vector<float>& values, int32_t index, int32_t count) {
    // Checked against the count and not the vector's size, because reused storage may be longer.
    // Negative indexes end in the same error.
    if (index < 0 || index >= count)
        throw IndexError(String(u"index can't be >= size: ") + num::toString(index) + u" >= " + num::toString(count));
    return values[static_cast<size_t>(index)];
}

// Sum of a per-column array over the columns a cell spans.
float spanSum(const float* values, int32_t column, int32_t colspan) {
    // A colspan of 0 or less runs no step and gives 0.
    float sum = 0;
    for (int32_t i = column, n = column + colspan; i < n; i++) sum += values[i];
    return sum;
}

// Space between minimum and preferred size handed out in proportion to how much each
// column (row) can grow; the minimum sizes themselves when nothing can grow.
const float* weightedSizes(std::vector<float>& scratch, const std::vector<float>& min, const std::vector<float>& pref,
                           int32_t count, float tableMin, float tablePref, float layoutSize) {
    float totalGrow = tablePref - tableMin;
    // The result then points at the caller's minimum array and the scratch row stays untouched.
    // This also avoids dividing by zero below.
    if (totalGrow == 0) return min.data();
    // The space is limited to 0..totalGrow, so a table below its minimum keeps minimum sizes and
    // one above its preferred size stops at preferred. With minimums 10 and 20, preferred 30 and
    // 60, no padding and a layout size of 60, extra is 30; the columns get 10 + 30 * 20/60 = 20
    // and 20 + 30 * 40/60 = 40.
    float extra = std::min(totalGrow, std::max(0.0f, layoutSize - tableMin));
    float* weighted = ensureSize(scratch, count).data();
    for (int32_t i = 0; i < count; i++) {
        float grow = pref[i] - min[i];
        float growRatio = grow / totalGrow;
        weighted[i] = min[i] + extra * growRatio;
    }
    return weighted;
}

// Extra space to the expanding columns (rows) by weight; the rounding remainder of the
// division goes to the last one that received some.
void expandInto(std::vector<float>& sizes, const std::vector<float>& expand, int32_t count, float available) {
    float totalExpand = 0;
    for (int32_t i = 0; i < count; i++) totalExpand += expand[i];
    if (totalExpand <= 0) return;
    // Sizes of columns that do not expand are taken off too, so only truly free space is shared.
    // Sizes 50 and 50 with weights 1 and 3 in 200 leave 100, which makes them 75 and 125.
    float extra = available;
    for (int32_t i = 0; i < count; i++) extra -= sizes[i];
    // Expanding only adds space; a grid that is already too large is not shrunk here.
    if (extra <= 0) return;
    float used = 0;
    int32_t lastIndex = 0;
    for (int32_t i = 0; i < count; i++) {
        if (expand[i] == 0) continue;
        float amount = extra * expand[i] / totalExpand;
        sizes[i] += amount;
        used += amount;
        lastIndex = i;
    }
    // totalExpand is above 0 here, so at least one entry was not skipped and lastIndex names an
    // expanding one.
    sizes[lastIndex] += extra - used;
}

enum class Side { top, left, bottom, right };

// The context table's background inset on one side (0 without a background).
class BackgroundValue final : public Value {
public:
    explicit BackgroundValue(Side side) : side(side) {}
    using Value::get;
    // The inset is looked up at each call and not stored, so a padding built on it follows a
    // change of background. A context that is no table gives 0.
    float get(Actor* context) const override {
        auto* table = dynamic_cast<Table*>(context);
        if (!table) return 0;
        Ref<Drawable> background = table->getBackground();
        if (!background) return 0;
        switch (side) {
            case Side::top: return background->getTopHeight();
            case Side::left: return background->getLeftWidth();
            case Side::bottom: return background->getBottomHeight();
            case Side::right: return background->getRightWidth();
        }
        // Reached only if side holds none of the four enumerators.
        return 0;
    }

private:
    const Side side;
};

// Hands the checked reference back, so a setter can test and assign in one expression and leaves
// its old padding in place when this throws.
const Ref<Value>& requiredTableValue(const Ref<Value>& value, const char16_t* message) {
    if (!value) throw ArgumentError(String(message));
    return value;
}

[[noreturn]] void noSkin() { throw StateError(String(u"Table must have a skin set to use this method.")); }

}  // namespace

// Outline colours by debug part: blue for the table, red for cells, green for actors. They are
// static, so a change affects all tables from their next layout, when the rectangles copy them.
graphics::Color Table::debugTableColor{0, 0, 1, 1};
graphics::Color Table::debugCellColor{1, 0, 0, 1};
graphics::Color Table::debugActorColor{0, 1, 0, 1};

// These four hold no table of their own, only a side, and get the table as context. One object per
// side therefore serves all tables; detach() gives up the owning reference so they live until the
// program ends.
Value* const Table::backgroundTop = make<BackgroundValue>(Side::top).detach();
Value* const Table::backgroundLeft = make<BackgroundValue>(Side::left).detach();
Value* const Table::backgroundBottom = make<BackgroundValue>(Side::bottom).detach();
Value* const Table::backgroundRight = make<BackgroundValue>(Side::right).detach();

// Without a skin, the overloads that take text, font, colour or drawable names throw StateError
// until setSkin() is given one.
Table::Table() : Table(Ref<Skin>()) {}

// The paddings start as the background's insets: 0 while there is no background, and adjusted by
// themselves once one is set. Setting a padding explicitly replaces that link for its side.
Table::Table(const Ref<Skin>& skin)
    : padTop_(backgroundTop),
      padLeft_(backgroundLeft),
      padBottom_(backgroundBottom),
      padRight_(backgroundRight),
      skin(skin) {
    cellDefaults = obtainCell();
    // A recycled cell was reset before the shared defaults may have changed.
    cellDefaults->set(*Cell::defaults());
    // Without a transform, children are drawn at offsets from the table's position and the batch
    // keeps its matrix. setClip() switches this on when needed.
    setTransform(false);
    setTouchable(scene2d::Touchable::childrenOnly);
}

Table::~Table() {
    // Cells go back to the shared pool; their actors are ours only through the cells.
    for (int32_t i = 0; i < cells.size; i++) cellPool().free(cells.get(i));
    if (rowDefaults) cellPool().free(rowDefaults);
    // columnDefaults() fills skipped columns with null entries, so each entry is tested before it
    // is freed.
    for (int32_t i = 0; i < columnDefaults_.size; i++)
        if (const Ref<Cell>& cell = columnDefaults_.get(i)) cellPool().free(cell);
    if (cellDefaults) cellPool().free(cellDefaults);
    clearDebugRects();
}

Ref<Cell> Table::obtainCell() {
    Ref<Cell> cell = cellPool().obtain();
    // A pooled cell may last have belonged to another table, so the link is set on every obtain.
    cell->setTable(this);
    return cell;
}

// Background and clipping.

void Table::drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y) {
    if (!background_) return;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    background_->draw(batch, x, y, getWidth(), getHeight());
}

void Table::setBackground(const String& drawableName) {
    // Checked before the lookup, which goes through the skin pointer.
    if (!skin) noSkin();
    setBackground(skin->getDrawable(drawableName));
}

void Table::setBackground(const Ref<Drawable>& background) {
    if (background_ == background) return;
    // The paddings are read before and after the swap because by default they come from the
    // background itself.
    float padTopOld = getPadTop(), padLeftOld = getPadLeft(), padBottomOld = getPadBottom(),
          padRightOld = getPadRight();
    background_ = background;
    float padTopNew = getPadTop(), padLeftNew = getPadLeft(), padBottomNew = getPadBottom(),
          padRightNew = getPadRight();
    // Only a changed sum alters the table's own size and so concerns its parents. Going from top 4
    // and bottom 6 to 5 and 5 keeps the sum of 10, so a new layout of this table is enough; equal
    // insets need neither.
    if (padTopOld + padBottomOld != padTopNew + padBottomNew || padLeftOld + padRightOld != padLeftNew + padRightNew)
        invalidateHierarchy();
    else if (padTopOld != padTopNew || padLeftOld != padLeftNew || padBottomOld != padBottomNew ||
             padRightOld != padRightNew)
        invalidate();
}

Table& Table::background(const Ref<Drawable>& background) {
    setBackground(background);
    return *this;
}

Table& Table::background(const String& drawableName) {
    setBackground(drawableName);
    return *this;
}

Ref<Drawable> Table::getBackground() const { return background_; }

Table& Table::clip() {
    setClip(true);
    return *this;
}

Table& Table::clip(bool enabled) {
    setClip(enabled);
    return *this;
}

void Table::setClip(bool enabled) {
    clip_ = enabled;
    // Clipping and transform switch together, because draw() clips only in its transformed branch,
    // where the clip area is given in the table's own coordinates.
    setTransform(enabled);
    invalidate();
}

bool Table::getClip() const { return clip_; }

// Building the grid.

Cell& Table::add(const Ref<Actor>& actor) {
    // The returned cell stays owned by the table. The reference is good until clearChildren() or
    // the destructor hands the cell back to the pool, after which it may serve another table.
    Ref<Cell> cellRef = obtainCell();
    Cell& cell = *cellRef;
    cell.actor = actor;

    // The row the size computation ended is open again.
    if (implicitEndRow) {
        // Undoes endRow() for a row that only computeSize() closed, so asking for a size between
        // two add() calls does not split the row. columns is left as it is; endRow() takes the
        // maximum again when the row closes.
        implicitEndRow = false;
        rows--;
        cells.peek()->endRow = false;
    }

    int32_t cellCount = cells.size;
    if (cellCount > 0) {
        const Cell& lastCell = *cells.peek();
        if (!lastCell.endRow) {
            // A cell starts after all columns its neighbour spans: a neighbour in column 1 with
            // colspan 2 puts this one in column 3.
            cell.column = lastCell.column + lastCell.getColspan();
            cell.row_ = lastCell.row_;
        } else {
            cell.column = 0;
            cell.row_ = lastCell.row_ + 1;
        }
        // The nearest cell above whose columns cover this cell's first column.
        if (cell.row_ > 0) {
            // The search runs backwards, so the lowest matching cell wins. If the row above has A
            // over columns 0 and 1 and B in column 2, a cell starting in column 1 finds A. The
            // index is used by computeSize() to merge the vertical spacing.
            for (int32_t i = cellCount - 1; i >= 0; i--) {
                const Cell& other = *cells.get(i);
                for (int32_t column = other.column, nn = column + other.getColspan(); column < nn; column++) {
                    if (column == cell.column) {
                        cell.cellAboveIndex = i;
                        // Leaves both loops at once. Without a match the index keeps its earlier
                        // value.
                        goto found;
                    }
                }
            }
        found:;
        }
    } else {
        cell.column = 0;
        cell.row_ = 0;
    }
    cells.add(cellRef);

    // The order gives precedence: table defaults first, then those of the column, then those of
    // the row. They are applied once, here, so changing defaults later does not reach cells
    // already added.
    cell.set(*cellDefaults);
    // A spanning cell takes the defaults of its first column only.
    if (cell.column >= 0 && cell.column < columnDefaults_.size) cell.merge(columnDefaults_.get(cell.column).get());
    cell.merge(rowDefaults.get());

    // A null actor still leaves a cell in the grid, which takes up its column and can carry sizes
    // and padding.
    if (actor) addActor(actor);
    return cell;
}

Table& Table::add(std::initializer_list<Ref<Actor>> actors) {
    for (const Ref<Actor>& actor : actors) add(actor);
    return *this;
}

Cell& Table::add(const String& text) {
    if (!skin) noSkin();
    return add(make<Label>(text, skin->get<Label::LabelStyle>()));
}

Cell& Table::add(const String& text, const String& labelStyleName) {
    if (!skin) noSkin();
    return add(make<Label>(text, skin->get<Label::LabelStyle>(labelStyleName)));
}

Cell& Table::add(const String& text, const String& fontName, const graphics::Color& color) {
    if (!skin) noSkin();
    // Each call makes its own label style, so the label does not share it with others made from
    // the skin.
    return add(make<Label>(text, make<Label::LabelStyle>(skin->getFont(fontName), color)));
}

Cell& Table::add(const String& text, const String& fontName, const String& colorName) {
    if (!skin) noSkin();
    return add(make<Label>(text, make<Label::LabelStyle>(skin->getFont(fontName), skin->getColor(colorName))));
}

// The actors share one cell and lie on top of each other in it.
Cell& Table::stack(std::initializer_list<Ref<Actor>> actors) { return add(make<Stack>(actors)); }

// The explicit null Ref selects the overload that takes a single actor, which adds an empty cell.
Cell& Table::add() { return add(Ref<Actor>()); }


// Empties the table and puts padding, alignment, debug mode and defaults back to their starting
// state. This method itself leaves the background, skin, clipping and rounding as they are.
void Table::reset() {
    clearChildren();
    padTop_ = backgroundTop;
    padLeft_ = backgroundLeft;
    padBottom_ = backgroundBottom;
    padRight_ = backgroundRight;
    align_ = Cell::centeri;
    debug(Debug::none);
    cellDefaults->reset();
    // The default cell is reused and not returned to the pool, so it is bound to this table again.
    cellDefaults->setTable(this);
    for (int32_t i = 0, n = columnDefaults_.size; i < n; i++)
        if (const Ref<Cell>& cell = columnDefaults_.get(i)) cellPool().free(cell);
    columnDefaults_.clear();
}

// Closes the current row and returns the defaults cell for the next one. That cell goes back to
// the pool at the next row() that starts a row or at clearChildren(), so the reference should not
// be kept beyond that.
Cell& Table::row() {
    if (cells.size > 0) {
        // If computeSize() already closed the row, closing it again would count it twice.
        if (!implicitEndRow) {
            // A second row() in a row adds no empty row.
            if (cells.peek()->endRow && rowDefaults) return *rowDefaults;
            endRow();
        }
        invalidate();
    }
    // The implicit end becomes a real one: the next add() starts a new row and does not reopen the
    // old one.
    implicitEndRow = false;
    if (rowDefaults) cellPool().free(rowDefaults);
    rowDefaults = obtainCell();
    // Cleared and not filled from the table defaults, because add() merges this cell over them.
    rowDefaults->clear();
    return *rowDefaults;
}

void Table::endRow() {
    // Counts columns backwards to the end of the previous row, so cells with colspan 1 and 2 make
    // a row of 3 columns. The table's column count is that of its widest row. At least one cell
    // must exist, since the last one is marked.
    int32_t rowColumns = 0;
    for (int32_t i = cells.size - 1; i >= 0; i--) {
        const Cell& cell = *cells.get(i);
        if (cell.endRow) break;
        rowColumns += cell.getColspan();
    }
    columns = std::max(columns, rowColumns);
    rows++;
    cells.peek()->endRow = true;
}

Cell& Table::columnDefaults(int32_t column) {
    if (column >= 0 && column < columnDefaults_.size) {
        if (const Ref<Cell>& cell = columnDefaults_.get(column)) return *cell;
    }
    // Created on first request and kept, so repeated calls for a column return the same cell. Only
    // cells added afterwards pick the settings up.
    Ref<Cell> cell = obtainCell();
    cell->clear();
    if (column < columnDefaults_.size) {
        columnDefaults_.set(column, cell);
    } else {
        // Columns skipped on the way get null entries. Asking for column 3 first adds three nulls
        // and then the cell at index 3.
        for (int32_t i = columnDefaults_.size; i < column; i++) columnDefaults_.add(Ref<Cell>());
        columnDefaults_.add(cell);
    }
    return *cell;
}

Cell* Table::getCell(const Actor* actor) const {
    // Null is refused because it would match the first empty cell, whose actor is null as well.
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    for (int32_t i = 0, n = cells.size; i < n; i++) {
        Cell* cell = cells.get(i).get();
        if (cell->actor.get() == actor) return cell;
    }
    return nullptr;
}

const utils::Array<Ref<Cell>>& Table::getCells() const { return cells; }

// add() copies these settings into each new cell, so changes here count only for cells added
// later.
Cell& Table::defaults() { return *cellDefaults; }

// Padding and alignment.

Table& Table::pad(const Ref<Value>& pad) {
    requiredTableValue(pad, u"pad cannot be null.");
    // All four sides share one Value object, evaluated with the table as context whenever a
    // padding is read.
    padTop_ = padLeft_ = padBottom_ = padRight_ = pad;
    sizeInvalid = true;
    return *this;
}

Table& Table::pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom, const Ref<Value>& right) {
    // All four are checked before the first assignment, so a null among them leaves the padding as
    // it was.
    requiredTableValue(top, u"top cannot be null.");
    requiredTableValue(left, u"left cannot be null.");
    requiredTableValue(bottom, u"bottom cannot be null.");
    requiredTableValue(right, u"right cannot be null.");
    padTop_ = top;
    padLeft_ = left;
    padBottom_ = bottom;
    padRight_ = right;
    // Marks only the cached sizes as stale; the next size getter or layout() computes them with
    // the new padding.
    sizeInvalid = true;
    return *this;
}

Table& Table::padTop(const Ref<Value>& padTop) {
    padTop_ = requiredTableValue(padTop, u"padTop cannot be null.");
    sizeInvalid = true;
    return *this;
}

Table& Table::padLeft(const Ref<Value>& padLeft) {
    padLeft_ = requiredTableValue(padLeft, u"padLeft cannot be null.");
    sizeInvalid = true;
    return *this;
}

Table& Table::padBottom(const Ref<Value>& padBottom) {
    padBottom_ = requiredTableValue(padBottom, u"padBottom cannot be null.");
    sizeInvalid = true;
    return *this;
}

Table& Table::padRight(const Ref<Value>& padRight) {
    padRight_ = requiredTableValue(padRight, u"padRight cannot be null.");
    sizeInvalid = true;
    return *this;
}

// The parameter hides the method of the same name, so this-> is needed to reach the overload that
// takes a Value.
Table& Table::pad(float pad) { return this->pad(Value::Fixed::valueOf(pad)); }

Table& Table::pad(float top, float left, float bottom, float right) {
    return pad(Value::Fixed::valueOf(top), Value::Fixed::valueOf(left), Value::Fixed::valueOf(bottom),
               Value::Fixed::valueOf(right));
}

Table& Table::padTop(float padTop) { return this->padTop(Value::Fixed::valueOf(padTop)); }
Table& Table::padLeft(float padLeft) { return this->padLeft(Value::Fixed::valueOf(padLeft)); }
Table& Table::padBottom(float padBottom) { return this->padBottom(Value::Fixed::valueOf(padBottom)); }
Table& Table::padRight(float padRight) { return this->padRight(Value::Fixed::valueOf(padRight)); }

// Replaces all flags, while top(), left(), bottom() and right() change one axis and keep the
// other.
Table& Table::align(int32_t align) {
    align_ = align;
    return *this;
}

Table& Table::center() {
    align_ = Cell::centeri;
    return *this;
}

Table& Table::top() {
    // Clears the opposite flag because layout() tests bottom before top, and right before left;
    // with both set, top() would have no effect. Flags of the other axis stay, so top().left()
    // gives the upper left corner.
    align_ = (align_ | Cell::topi) & ~Cell::bottomi;
    return *this;
}

Table& Table::left() {
    align_ = (align_ | Cell::lefti) & ~Cell::righti;
    return *this;
}

Table& Table::bottom() {
    align_ = (align_ | Cell::bottomi) & ~Cell::topi;
    return *this;
}

Table& Table::right() {
    align_ = (align_ | Cell::righti) & ~Cell::lefti;
    return *this;
}

// Debug.

Table* Table::debug() {
    Actor::debug();
    return this;
}

Table* Table::debugAll() {
    Group::debugAll();
    return this;
}

Table& Table::debugTable() { return Table::debug(Debug::table); }

Table& Table::debugCell() { return Table::debug(Debug::cell); }

Table& Table::debugActor() { return Table::debug(Debug::actor); }

Table& Table::debug(Debug debug) {
    // Calls the base version by name: the table's own setDebug() leads back to this method and
    // would recurse without end. It runs before the early return, so the actor's flag is brought
    // in line even if the mode is unchanged.
    Actor::setDebug(debug != Debug::none);
    if (tableDebug == debug) return *this;
    // The outlines are built by layout(), so switching a mode on asks for a layout, while
    // switching off can drop them at once.
    tableDebug = debug;
    if (debug == Debug::none)
        clearDebugRects();
    else
        invalidate();
    return *this;
}

Table::Debug Table::getTableDebug() const { return tableDebug; }

void Table::setDebug(bool enabled) { debug(enabled ? Debug::all : Debug::none); }

// Getters.

Ref<Value> Table::getPadTopValue() const { return padTop_; }
// Evaluated at each call with this table as context, so a padding tied to the background reflects
// the current one.
float Table::getPadTop() { return evalValue(padTop_, this); }
Ref<Value> Table::getPadLeftValue() const { return padLeft_; }
float Table::getPadLeft() { return evalValue(padLeft_, this); }
Ref<Value> Table::getPadBottomValue() const { return padBottom_; }
float Table::getPadBottom() { return evalValue(padBottom_, this); }
Ref<Value> Table::getPadRightValue() const { return padRight_; }
float Table::getPadRight() { return evalValue(padRight_, this); }

float Table::getPadX() {
    float left = getPadLeft();
    return left + getPadRight();
}

float Table::getPadY() {
    float top = getPadTop();
    return top + getPadBottom();
}

int32_t Table::getAlign() const { return align_; }

int32_t Table::getRow(float y) {
    int32_t n = cells.size;
    if (n == 0) return -1;
    // Cells are visited from the top row down while y grows upwards, so the first cell whose
    // tested edge lies below y gives the row. The positions are those stored by the last layout.
    // The answer is -1 for a table without cells or when no cell qualifies.
    y += getPadTop();
    int32_t row = 0;
    for (int32_t i = 0; i < n; i++) {
        const Cell& cell = *cells.get(i);
        if (cell.actorY + cell.computedPadTop < y) return row;
        if (cell.endRow) row++;
    }
    return -1;
}

void Table::setSkin(const Ref<Skin>& skin) { this->skin = skin; }
void Table::setRound(bool round) { this->round = round; }
int32_t Table::getRows() const { return rows; }
int32_t Table::getColumns() const { return columns; }

float Table::getRowHeight(int32_t rowIndex) const {
    // Answers from the stored array without computing anything and gives 0 outside it. The minimum
    // and preferred getters compute stale sizes first and throw for a bad index.
    if (rowIndex < 0 || rowIndex >= static_cast<int32_t>(rowHeight.size())) return 0;
    return rowHeight[static_cast<size_t>(rowIndex)];
}

float Table::getRowMinHeight(int32_t rowIndex) {
    if (sizeInvalid) computeSize();
    return entryAt(rowMinHeight, rowIndex, rows);
}

float Table::getRowPrefHeight(int32_t rowIndex) {
    if (sizeInvalid) computeSize();
    return entryAt(rowPrefHeight, rowIndex, rows);
}

float Table::getColumnWidth(int32_t columnIndex) const {
    if (columnIndex < 0 || columnIndex >= static_cast<int32_t>(columnWidth.size())) return 0;
    return columnWidth[static_cast<size_t>(columnIndex)];
}

float Table::getColumnMinWidth(int32_t columnIndex) {
    if (sizeInvalid) computeSize();
    return entryAt(columnMinWidth, columnIndex, columns);
}

float Table::getColumnPrefWidth(int32_t columnIndex) {
    if (sizeInvalid) computeSize();
    return entryAt(columnPrefWidth, columnIndex, columns);
}

Ref<Skin> Table::getSkin() const { return skin; }

// Group overrides.

void Table::draw(g2d::Batch& batch, float parentAlpha) {
    // Brings the layout up to date first, so that the bounds used below belong to the current
    // content.
    validate();
    if (isTransform()) {
        applyTransform(batch, computeTransform());
        // The transform already contains the table's position, so the background starts at 0, 0;
        // the other branch has to pass the position itself.
        drawBackground(batch, parentAlpha, 0, 0);
        if (clip_) {
            // Sends what was batched so far, background included, before the clip takes effect;
            // otherwise it would be cut off as well.
            batch.flush();
            float padLeft = getPadLeft(), padBottom = getPadBottom();
            // The children are limited to the area inside the padding. When clipBegin() returns
            // false nothing is drawn, and clipEnd() must not be called because no clip was
            // started.
            if (clipBegin(padLeft, padBottom, getWidth() - padLeft - getPadRight(),
                          getHeight() - padBottom - getPadTop())) {
                drawChildren(batch, parentAlpha);
                // The children must reach the GPU while the clip is still active.
                batch.flush();
                clipEnd();
            }
        } else {
            drawChildren(batch, parentAlpha);
        }
        resetTransform(batch);
    } else {
        drawBackground(batch, parentAlpha, getX(), getY());
        // The inherited drawing handles the children in the case without a transform.
        WidgetGroup::draw(batch, parentAlpha);
    }
}

Actor* Table::hit(float x, float y, bool touchable) {
    if (clip_) {
        if (touchable && getTouchable() == scene2d::Touchable::disabled) return nullptr;
        // Parts of children outside the table are cut off when drawn, so they must not react
        // either. The left and lower edges belong to the table, the right and upper ones do not.
        // Without clipping, overhanging children can still be hit.
        if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    }
    return WidgetGroup::hit(x, y, touchable);
}

void Table::invalidate() {
    // The one flag covers all cached minimum and preferred sizes, so the next request recomputes
    // them together.
    sizeInvalid = true;
    WidgetGroup::invalidate();
}

void Table::emptyCellOf(const Actor* actor) {
    // getCell() throws for null, so null is sorted out first. The emptied cell keeps its place,
    // and the remaining cells do not move up.
    if (!actor) return;
    if (Cell* cell = getCell(actor)) cell->actor = nullptr;
}

bool Table::removeActor(Actor* actor) { return removeActor(actor, true); }

bool Table::removeActor(Actor* actor, bool unfocus) {
    // Keeps the actor alive until its cell is emptied, even if the group and the cell held the
    // last references.
    Ref<Actor> keep(actor);
    // When the group did not remove the actor, the cells are left alone.
    if (!WidgetGroup::removeActor(actor, unfocus)) return false;
    emptyCellOf(actor);
    return true;
}

Ref<Actor> Table::removeActorAt(int32_t index, bool unfocus) {
    Ref<Actor> actor = WidgetGroup::removeActorAt(index, unfocus);
    emptyCellOf(actor.get());
    return actor;
}

void Table::clearChildren(bool unfocus) {
    // Removing actors can release the last outside reference to this table; this one keeps it
    // alive to the end of the method.
    Ref<Table> self(this);
    for (int32_t i = cells.size - 1; i >= 0; i--) {
        // A copy of the reference, because removal empties the cell while the actor is still in
        // use.
        Ref<Actor> actor = cells.get(i)->actor;
        if (actor) actor->remove();
    }
    // Cells are freed only after the loop above, since removing an actor searches the cell list
    // for it.
    for (int32_t i = 0, n = cells.size; i < n; i++) cellPool().free(cells.get(i));
    cells.clear();
    rows = 0;
    columns = 0;
    if (rowDefaults) cellPool().free(rowDefaults);
    // Set to null so that neither row() nor the destructor frees the same cell a second time.
    rowDefaults = nullptr;
    implicitEndRow = false;
    // Removes children that were added to the group without a cell.
    WidgetGroup::clearChildren(unfocus);
}

float Table::getPrefWidth() {
    if (sizeInvalid) computeSize();
    float width = tablePrefWidth;
    // The preferred size is at least large enough for the background drawable, even if the cells
    // need less.
    if (background_) return std::max(width, background_->getMinWidth());
    return width;
}

float Table::getPrefHeight() {
    if (sizeInvalid) computeSize();
    float height = tablePrefHeight;
    if (background_) return std::max(height, background_->getMinHeight());
    return height;
}

float Table::getMinWidth() {
    if (sizeInvalid) computeSize();
    return tableMinWidth;
}

float Table::getMinHeight() {
    if (sizeInvalid) computeSize();
    return tableMinHeight;
}

// Size computation and layout.

void Table::computeSize() {
    // Works in passes: cells of one column set the column sizes, uniform cells are brought to a
    // common size, spanning cells add what they still lack, and the sums give the table's size.
    // The flag is cleared first so that a cell value asking this table for its size does not start
    // the computation again.
    sizeInvalid = false;
    const int32_t cellCount = cells.size;
    // Close the last row; the next add reopens it.
    if (cellCount > 0 && !cells.peek()->endRow) {
        endRow();
        implicitEndRow = true;
    }

    // Read only after endRow(), which may have raised both fields.
    const int32_t columns = this->columns, rows = this->rows;
    // Every array starts from 0, because the passes below and in layout() raise entries with max()
    // or treat 0 as not yet set.
    ensureSize(columnMinWidth, columns);
    ensureSize(rowMinHeight, rows);
    ensureSize(columnPrefWidth, columns);
    ensureSize(rowPrefHeight, rows);
    ensureSize(columnWidth, columns);
    ensureSize(rowHeight, rows);
    ensureSize(expandWidth, columns);
    ensureSize(expandHeight, rows);

    // Spans below 1 can place later cells outside the grid; refuse them rather than
    // index outside the column arrays.
    for (int32_t i = 0; i < cellCount; i++) {
        // This can happen when a colspan is raised after its row was closed: in a table of 2
        // columns, a cell in column 1 changed to colspan 2 would need 1 + 2 = 3 columns.
        const Cell& c = *cells.get(i);
        const int32_t colspan = c.getColspan();
        if (c.column < 0 || c.column + std::max(colspan, 0) > columns || (colspan == 1 && c.column >= columns))
            throw IndexError(String(u"cell outside the table's columns: column ") + num::toString(c.column) +
                             u", colspan " + num::toString(colspan) + u", columns " + num::toString(columns));
    }

    // Not reset between rows: the first cell of a row adds no left spacing and stores its own
    // right spacing for the next one.
    float spaceRightLast = 0;
    for (int32_t i = 0; i < cellCount; i++) {
        Cell& c = *cells.get(i);
        const int32_t column = c.column, row = c.row_, colspan = c.getColspan();
        Actor* a = c.actor.get();

        // The first cell that expands a row or a column sets its weight.
        if (c.getExpandY() != 0 && expandHeight[row] == 0) expandHeight[row] = static_cast<float>(c.getExpandY());
        if (colspan == 1 && c.getExpandX() != 0 && expandWidth[column] == 0)
            expandWidth[column] = static_cast<float>(c.getExpandX());

        // Of two touching spacings only the larger counts; none at the outer edges.
        c.computedPadLeft = evalValue(c.padLeft_, a) + (column == 0 ? 0 : std::max(0.0f, evalValue(c.spaceLeft_, a) - spaceRightLast));
        c.computedPadTop = evalValue(c.padTop_, a);
        // The cell above adds its full bottom spacing to its own padding, so only what this cell
        // wants beyond that is added. With 6 above and 10 here the gap is 6 + 4 = 10.
        if (c.cellAboveIndex != -1) {
            const Cell& above = *cells.get(c.cellAboveIndex);
            c.computedPadTop += std::max(0.0f, evalValue(c.spaceTop_, a) - evalValue(above.spaceBottom_, a));
        }
        // The left neighbour carries its full right spacing and the next cell adds only the
        // excess. Spacings of 10 and 4 give 10 + 0, spacings of 10 and 15 give 10 + 5.
        float spaceRight = evalValue(c.spaceRight_, a);
        c.computedPadRight = evalValue(c.padRight_, a) + ((column + colspan) == columns ? 0 : spaceRight);
        c.computedPadBottom = evalValue(c.padBottom_, a) + (row == rows - 1 ? 0 : evalValue(c.spaceBottom_, a));
        spaceRightLast = spaceRight;

        float prefWidth = evalValue(c.prefWidth_, a);
        float prefHeight = evalValue(c.prefHeight_, a);
        float minWidth = evalValue(c.minWidth_, a);
        float minHeight = evalValue(c.minHeight_, a);
        float maxWidth = evalValue(c.maxWidth_, a);
        float maxHeight = evalValue(c.maxHeight_, a);
        // The minimum is applied first and the maximum last, so the maximum wins for the preferred
        // size: preferred 30, minimum 50 and maximum 40 go to 50 and then 40. A maximum of 0 means
        // no limit.
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (prefHeight < minHeight) prefHeight = minHeight;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (maxHeight > 0 && prefHeight > maxHeight) prefHeight = maxHeight;
        // Rounds up, so that a size of 10.2 becomes 11 and the content does not lose space.
        if (round) {
            minWidth = std::ceil(minWidth);
            minHeight = std::ceil(minHeight);
            prefWidth = std::ceil(prefWidth);
            prefHeight = std::ceil(prefHeight);
        }

        // A spanning cell cannot be assigned to one column yet and waits for the later pass. Its
        // height counts right away, since a cell occupies a single row.
        if (colspan == 1) {
            float hpadding = c.computedPadLeft + c.computedPadRight;
            columnPrefWidth[column] = std::max(columnPrefWidth[column], prefWidth + hpadding);
            columnMinWidth[column] = std::max(columnMinWidth[column], minWidth + hpadding);
        }
        float vpadding = c.computedPadTop + c.computedPadBottom;
        rowPrefHeight[row] = std::max(rowPrefHeight[row], prefHeight + vpadding);
        rowMinHeight[row] = std::max(rowMinHeight[row], minHeight + vpadding);
    }

    float uniformMinWidth = 0, uniformMinHeight = 0;
    float uniformPrefWidth = 0, uniformPrefHeight = 0;
    for (int32_t i = 0; i < cellCount; i++) {
        Cell& c = *cells.get(i);
        const int32_t column = c.column, colspan = c.getColspan();

        // Spanned cells expand their columns when none of them expands yet.
        if (int32_t expandX = c.getExpandX(); expandX != 0) {
            // Runs after the first pass because by then all single-column weights are known. If
            // one spanned column already expands, it takes the space alone and the others stay as
            // they are.
            const int32_t nn = column + colspan;
            bool anyExpands = false;
            for (int32_t ii = column; ii < nn; ii++)
                if (expandWidth[ii] != 0) {
                    anyExpands = true;
                    break;
                }
            if (!anyExpands)
                for (int32_t ii = column; ii < nn; ii++) expandWidth[ii] = static_cast<float>(expandX);
        }

        if (c.uniformX_.value_or(false) && colspan == 1) {
            // Padding is taken off so that the space for content is compared, and each cell's own
            // padding is added again below.
            float hpadding = c.computedPadLeft + c.computedPadRight;
            uniformMinWidth = std::max(uniformMinWidth, columnMinWidth[column] - hpadding);
            uniformPrefWidth = std::max(uniformPrefWidth, columnPrefWidth[column] - hpadding);
        }
        if (c.uniformY_.value_or(false)) {
            float vpadding = c.computedPadTop + c.computedPadBottom;
            uniformMinHeight = std::max(uniformMinHeight, rowMinHeight[c.row_] - vpadding);
            uniformPrefHeight = std::max(uniformPrefHeight, rowPrefHeight[c.row_] - vpadding);
        }
    }

    // Brings the uniform cells to the largest content size. A column of 40 with 10 padding and one
    // of 50 without give max(30, 50) = 50, so the columns become 60 and 50.
    if (uniformPrefWidth > 0 || uniformPrefHeight > 0) {
        for (int32_t i = 0; i < cellCount; i++) {
            Cell& c = *cells.get(i);
            if (uniformPrefWidth > 0 && c.uniformX_.value_or(false) && c.getColspan() == 1) {
                float hpadding = c.computedPadLeft + c.computedPadRight;
                columnMinWidth[c.column] = uniformMinWidth + hpadding;
                columnPrefWidth[c.column] = uniformPrefWidth + hpadding;
            }
            if (uniformPrefHeight > 0 && c.uniformY_.value_or(false)) {
                float vpadding = c.computedPadTop + c.computedPadBottom;
                rowMinHeight[c.row_] = uniformMinHeight + vpadding;
                rowPrefHeight[c.row_] = uniformPrefHeight + vpadding;
            }
        }
    }

    // Spread what spanned cells need beyond their columns.
    for (int32_t i = 0; i < cellCount; i++) {
        Cell& c = *cells.get(i);
        const int32_t colspan = c.getColspan();
        if (colspan == 1) continue;
        const int32_t column = c.column;
        Actor* a = c.actor.get();
        // Evaluated again because the first pass did not keep the results; the same limits and
        // rounding must apply.
        float minWidth = evalValue(c.minWidth_, a);
        float prefWidth = evalValue(c.prefWidth_, a);
        float maxWidth = evalValue(c.maxWidth_, a);
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (round) {
            minWidth = std::ceil(minWidth);
            prefWidth = std::ceil(prefWidth);
        }

        // Starts below zero by the cell's padding, so that adding the columns gives the room left
        // for its content.
        float spannedMinWidth = -(c.computedPadLeft + c.computedPadRight), spannedPrefWidth = spannedMinWidth;
        float totalExpandWidth = 0;
        const int32_t nn = column + colspan;
        for (int32_t ii = column; ii < nn; ii++) {
            spannedMinWidth += columnMinWidth[ii];
            spannedPrefWidth += columnPrefWidth[ii];
            totalExpandWidth += expandWidth[ii];
        }

        // Only what is missing is spread, by expand weight or else evenly. Columns preferring 40
        // and 60 under a cell that prefers 130 lack 30: without weights they become 55 and 75,
        // with weights 1 and 0 they become 70 and 60.
        float extraMinWidth = std::max(0.0f, minWidth - spannedMinWidth);
        float extraPrefWidth = std::max(0.0f, prefWidth - spannedPrefWidth);
        for (int32_t ii = column; ii < nn; ii++) {
            float ratio = totalExpandWidth == 0 ? 1.0f / static_cast<float>(colspan) : expandWidth[ii] / totalExpandWidth;
            columnMinWidth[ii] += extraMinWidth * ratio;
            columnPrefWidth[ii] += extraPrefWidth * ratio;
        }
    }

    float padLeft = getPadLeft(), padRight = getPadRight(), padTop = getPadTop(), padBottom = getPadBottom();
    tableMinWidth = padLeft + padRight;
    tablePrefWidth = padLeft + padRight;
    for (int32_t i = 0; i < columns; i++) {
        tableMinWidth += columnMinWidth[i];
        tablePrefWidth += columnPrefWidth[i];
    }
    tableMinHeight = padTop + padBottom;
    tablePrefHeight = padTop + padBottom;
    for (int32_t i = 0; i < rows; i++) {
        tableMinHeight += rowMinHeight[i];
        // A maximum can push a row's preferred height below its minimum, so the larger of the two
        // is counted.
        tablePrefHeight += std::max(rowMinHeight[i], rowPrefHeight[i]);
    }
    // Guarantees preferred >= minimum, so the space to hand out in weightedSizes() is not
    // negative.
    tablePrefWidth = std::max(tableMinWidth, tablePrefWidth);
    tablePrefHeight = std::max(tableMinHeight, tablePrefHeight);
}

void Table::layout() {
    // Also zeroes the column widths and row heights that the steps below raise.
    if (sizeInvalid) computeSize();

    const float layoutWidth = getWidth(), layoutHeight = getHeight();
    const int32_t columns = this->columns, rows = this->rows;
    const int32_t cellCount = cells.size;
    float padLeft = getPadLeft(), padRight = getPadRight(), padTop = getPadTop(), padBottom = getPadBottom();
    const float hpadding = padLeft + padRight, vpadding = padTop + padBottom;

    // The layout size, minimum and preferred size all include the padding, so it cancels out in
    // the subtraction.
    const float* columnWeightedWidth = weightedSizes(columnWeightedWidthScratch, columnMinWidth, columnPrefWidth,
                                                     columns, tableMinWidth, tablePrefWidth, layoutWidth);
    const float* rowWeightedHeight = weightedSizes(rowWeightedHeightScratch, rowMinHeight, rowPrefHeight, rows,
                                                   tableMinHeight, tablePrefHeight, layoutHeight);

    // Actor sizes within the weighted space.
    for (int32_t i = 0; i < cellCount; i++) {
        Cell& c = *cells.get(i);
        const int32_t column = c.column, row = c.row_, colspan = c.getColspan();
        Actor* a = c.actor.get();

        float spannedWeightedWidth = spanSum(columnWeightedWidth, column, colspan);
        float weightedHeight = rowWeightedHeight[row];

        float prefWidth = evalValue(c.prefWidth_, a);
        float prefHeight = evalValue(c.prefHeight_, a);
        float minWidth = evalValue(c.minWidth_, a);
        float minHeight = evalValue(c.minHeight_, a);
        float maxWidth = evalValue(c.maxWidth_, a);
        float maxHeight = evalValue(c.maxHeight_, a);
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (prefHeight < minHeight) prefHeight = minHeight;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (maxHeight > 0 && prefHeight > maxHeight) prefHeight = maxHeight;

        // A first size: the preferred one, or less if the space inside the padding is smaller.
        // Fill may replace it below, once the final column and row sizes are known.
        c.actorWidth = std::min(spannedWeightedWidth - c.computedPadLeft - c.computedPadRight, prefWidth);
        c.actorHeight = std::min(weightedHeight - c.computedPadTop - c.computedPadBottom, prefHeight);

        // A column covered only by spanning cells gets no width at this point; the widening step
        // further down provides it.
        if (colspan == 1) columnWidth[column] = std::max(columnWidth[column], spannedWeightedWidth);
        rowHeight[row] = std::max(rowHeight[row], weightedHeight);
    }

    // The table's padding is taken off because the column and row sizes do not contain it.
    expandInto(columnWidth, expandWidth, columns, layoutWidth - hpadding);
    expandInto(rowHeight, expandHeight, rows, layoutHeight - vpadding);

    // Spanned cells that are wider than their columns widen them evenly.
    for (int32_t i = 0; i < cellCount; i++) {
        const Cell& c = *cells.get(i);
        const int32_t colspan = c.getColspan();
        if (colspan == 1) continue;
        // Compares the width the span was given with what its columns have now. Two columns with
        // weighted widths of 30 and 50 that still stand at 0 give 80, or 40 each without padding.
        float extraWidth = 0;
        for (int32_t column = c.column, nn = column + colspan; column < nn; column++)
            extraWidth += columnWeightedWidth[column] - columnWidth[column];
        extraWidth -= std::max(0.0f, c.computedPadLeft + c.computedPadRight);
        extraWidth /= static_cast<float>(colspan);
        // Columns that have grown by expanding make the difference negative, and nothing is taken
        // away from them.
        if (extraWidth > 0)
            for (int32_t column = c.column, nn = column + colspan; column < nn; column++) columnWidth[column] += extraWidth;
    }

    float tableWidth = hpadding, tableHeight = vpadding;
    for (int32_t i = 0; i < columns; i++) tableWidth += columnWidth[i];
    for (int32_t i = 0; i < rows; i++) tableHeight += rowHeight[i];

    // The grid within the padded table; y runs down from the top.
    float x = padLeft;
    // Moves the whole grid inside the table. A grid of 120, padding included, in a table 200 wide
    // with 10 on the left starts at 10 when left aligned, 90 when right aligned and 10 + 40 = 50
    // when centred.
    if ((align_ & Cell::righti) != 0)
        x += layoutWidth - tableWidth;
    else if ((align_ & Cell::lefti) == 0)
        x += (layoutWidth - tableWidth) / 2;
    float y = padTop;
    if ((align_ & Cell::bottomi) != 0)
        y += layoutHeight - tableHeight;
    else if ((align_ & Cell::topi) == 0)
        y += (layoutHeight - tableHeight) / 2;

    // Upper left corner of the current cell, moved through the list in the order in which add()
    // stored the cells.
    float currentX = x, currentY = y;
    for (int32_t i = 0; i < cellCount; i++) {
        Cell& c = *cells.get(i);
        Actor* a = c.actor.get();

        float spannedCellWidth = spanSum(columnWidth.data(), c.column, c.getColspan());
        spannedCellWidth -= c.computedPadLeft + c.computedPadRight;

        currentX += c.computedPadLeft;

        float fillX = c.getFillX(), fillY = c.getFillY();
        // Fill replaces the first size by a share of the cell, but not below the minimum, and a
        // positive maximum has the last word. With 100 available, a fill of 0.5 and a minimum of
        // 60 the actor gets 60.
        if (fillX > 0) {
            c.actorWidth = std::max(spannedCellWidth * fillX, evalValue(c.minWidth_, a));
            float maxWidth = evalValue(c.maxWidth_, a);
            if (maxWidth > 0) c.actorWidth = std::min(c.actorWidth, maxWidth);
        }
        if (fillY > 0) {
            // For a fill of 1, a row of 100 with 10 padding above and below gives 100 - 10 - 10 =
            // 80.
            c.actorHeight = std::max(rowHeight[c.row_] * fillY - c.computedPadTop - c.computedPadBottom, evalValue(c.minHeight_, a));
            float maxHeight = evalValue(c.maxHeight_, a);
            if (maxHeight > 0) c.actorHeight = std::min(c.actorHeight, maxHeight);
        }

        const int32_t align = c.getAlign();
        if ((align & Cell::lefti) != 0)
            c.actorX = currentX;
        else if ((align & Cell::righti) != 0)
            c.actorX = currentX + spannedCellWidth - c.actorWidth;
        else
            c.actorX = currentX + (spannedCellWidth - c.actorWidth) * 0.5f;

        // Distance from the row's top to the actor's top. Centred, a row of 100 with 20 top
        // padding and an actor of 40 gives (20 + 100 - 40 - 0) * 0.5 = 40: the 20 of padding plus
        // half of the 40 left free.
        float offset;
        if ((align & Cell::topi) != 0)
            offset = c.computedPadTop;
        else if ((align & Cell::bottomi) != 0)
            offset = rowHeight[c.row_] - c.actorHeight - c.computedPadBottom;
        else
            offset = (c.computedPadTop + rowHeight[c.row_] - c.actorHeight - c.computedPadBottom) * 0.5f;
        // Turns the distance from the top into the lower edge of an actor in a system where y
        // grows upwards. Height 200, row top 50, offset 10 and actor height 30 give 110.
        c.actorY = layoutHeight - currentY - offset - c.actorHeight;

        if (round) {
            // Sizes go up and positions go down to whole numbers, after the alignment has used the
            // exact values.
            c.actorWidth = std::ceil(c.actorWidth);
            c.actorHeight = std::ceil(c.actorHeight);
            c.actorX = std::floor(c.actorX);
            c.actorY = std::floor(c.actorY);
        }

        // An empty cell has nothing to place but still moves the cursor. The bounds also stay in
        // the cell, where getRow() and the debug outlines read them.
        if (a) a->setBounds(c.actorX, c.actorY, c.actorWidth, c.actorHeight);

        // computeSize() marks the last cell of an open row too, so every row ends in such a mark.
        if (c.endRow) {
            currentX = x;
            currentY += rowHeight[c.row_];
        } else {
            // The left padding was added before the cell was placed, so only the content width and
            // right padding remain.
            currentX += spannedCellWidth + c.computedPadRight;
        }
    }

    // Every layout child, also those in no cell.
    {
        // Must come last: children need their new bounds, and a nested table overwrites the shared
        // scratch rows during its own layout. The walk guards against a child changing the list
        // meanwhile.
        auto walk = getChildren().walk();
        for (const Ref<Actor>& child : walk)
            if (auto* layout = dynamic_cast<Layout*>(child.get())) layout->validate();
    }

    if (tableDebug != Debug::none) addDebugRects(x, y, tableWidth - hpadding, tableHeight - vpadding);
}

// Debug outlines.

void Table::addDebugRects(float currentX, float currentY, float width, float height) {
    // Every layout builds the outlines anew, so the previous ones go back to their pool first.
    clearDebugRects();
    if (tableDebug == Debug::table || tableDebug == Debug::all) {
        addDebugRect(0, 0, getWidth(), getHeight(), debugTableColor);
        // currentY is measured from the top while y grows upwards, so the rectangle starts at its
        // upper edge and has a negative height.
        addDebugRect(currentX, getHeight() - currentY, width, -height, debugTableColor);
    }

    const float x = currentX;
    for (int32_t i = 0, n = cells.size; i < n; i++) {
        const Cell& c = *cells.get(i);

        if (tableDebug == Debug::actor || tableDebug == Debug::all)
            addDebugRect(c.actorX, c.actorY, c.actorWidth, c.actorHeight, debugActorColor);

        // Repeats the cursor steps of layout(); a change to the placement there has to be made
        // here as well, or the red outlines no longer match the cells.
        float spannedCellWidth = spanSum(columnWidth.data(), c.column, c.getColspan());
        spannedCellWidth -= c.computedPadLeft + c.computedPadRight;
        currentX += c.computedPadLeft;
        if (tableDebug == Debug::cell || tableDebug == Debug::all) {
            float h = rowHeight[c.row_] - c.computedPadTop - c.computedPadBottom;
            float y = currentY + c.computedPadTop;
            addDebugRect(currentX, getHeight() - y, spannedCellWidth, -h, debugCellColor);
        }

        if (c.endRow) {
            currentX = x;
            currentY += rowHeight[c.row_];
        } else {
            currentX += spannedCellWidth + c.computedPadRight;
        }
    }
}

void Table::clearDebugRects() {
    // Returned one by one, and the list is emptied at once so that no freed rectangle is used or
    // freed again.
    for (int32_t i = 0, n = debugRects.size; i < n; i++) utils::Pools::free(debugRects.get(i));
    debugRects.clear();
}

void Table::addDebugRect(float x, float y, float width, float height, const graphics::Color& color) {
    Ref<DebugRect> rect = utils::Pools::obtain<DebugRect>();
    // The colour is copied, so a rectangle keeps its own until the next layout.
    rect->color.set(color);
    rect->set(x, y, width, height);
    debugRects.add(rect);
}

void Table::drawDebug(graphics::ShapeRenderer& shapes) {
    if (isTransform()) {
        applyTransform(shapes, computeTransform());
        drawDebugRects(shapes);
        if (clip_) {
            // Draws the table's own outlines before the clip starts, so they are not cut off at
            // the padding.
            shapes.flush();
            float x = 0, y = 0, width = getWidth(), height = getHeight();
            // With a background the clip lies inside the padding, otherwise it covers the whole
            // table.
            if (background_) {
                x = getPadLeft();
                y = getPadBottom();
                width = width - x - getPadRight();
                height = height - y - getPadTop();
            }
            if (clipBegin(x, y, width, height)) {
                drawDebugChildren(shapes);
                clipEnd();
            }
        } else {
            drawDebugChildren(shapes);
        }
        resetTransform(shapes);
    } else {
        drawDebugRects(shapes);
        WidgetGroup::drawDebug(shapes);
    }
}

// Deliberately empty: the table's outline is among the rectangles from addDebugRects().
void Table::drawDebugBounds(graphics::ShapeRenderer&) {}

void Table::drawDebugRects(graphics::ShapeRenderer& shapes) {
    // The rectangles can outlast the actor's debug flag, so both are checked.
    if (debugRects.size == 0 || !getDebug()) return;
    shapes.set(&graphics::ShapeRenderer::ShapeType::Line);
    float x = 0, y = 0;
    // The rectangles are stored in the table's own coordinates; without a transform its position
    // has to be added by hand.
    if (!isTransform()) {
        x = getX();
        y = getY();
    }
    for (int32_t i = 0, n = debugRects.size; i < n; i++) {
        const DebugRect& rect = *debugRects.get(i);
        shapes.setColor(rect.color);
        shapes.rect(x + rect.x, y + rect.y, rect.width, rect.height);
    }
}

}  // namespace ruv::ui
