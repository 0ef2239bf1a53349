/*
 * Stores the layout constraints of one table place and evaluates them against the actor shown
 * there. Each constraint is either set or unset (a null Value or an empty optional), and the
 * numeric getters turn unset into 0. New and recycled cells start as a copy of one shared default
 * cell, kept in a static state and rebuilt when the current file service changes. Setters change
 * the fields, set() copies them wholesale, and merge() lays only the set ones over another cell.
 * The actor, the table link and the position are kept apart from the constraints, so copying or
 * clearing constraints leaves them alone.
 */
#include "engine/ui/Cell.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

using scene2d::Actor;

namespace {

// Which application's file service the shared default cell was built for. A
// separate flag (not a null service) marks "built": without a running application
// the service is null, and building must still happen once, not recurse.
struct DefaultsState {
    bool built = false;
    // Compared by address only and not dereferenced here; null is a valid key.
    backend::Files* files = nullptr;
    // The owning reference. Callers of defaults() get a raw pointer, so they depend on this one to
    // keep the cell alive.
    Ref<Cell> defaults;
};

// The state is created on the first call, so a Cell constructed during static initialization of
// another source file still finds it ready.
DefaultsState& defaultsState() {
    static DefaultsState state;
    return state;
}

// Hands back the reference it was given, so a setter can check and assign in one expression. The
// throw comes before the assignment, which leaves the field at its old value.
const Ref<Value>& required(const Ref<Value>& value, const char16_t* message) {
    if (!value) throw ArgumentError(String(message));
    return value;
}

Ref<Value> fixed(float value) { return Value::Fixed::valueOf(value); }

// The name goes into the message, so a refused spaceTop reads "spaceTop cannot be < 0: " followed
// by the number. Zero passes.
void checkSpace(float value, const char16_t* name) {
    if (value < 0) throw ArgumentError(String(name) + u" cannot be < 0: " + num::toString(value));
}

// Evaluation happens on every call rather than when the constraint is set, so the result can
// follow the actor's present state. The context is null for a cell without an actor.
float eval(const Ref<Value>& value, Actor* context) { return value ? value->get(context) : 0.0f; }

}  // namespace

// The pointer is null only while the very first default cell is under construction; that cell then
// keeps its unset fields until defaults() fills them.
Cell::Cell() {
    if (Cell* d = defaults()) set(*d);
}

Cell::~Cell() = default;

// Returns the cell that new cells are copied from. Changes made through the pointer affect cells
// constructed or reset afterwards, not those that already exist. A rebuild releases the previous
// default cell, so fetch the pointer again rather than keep it across a change of application.
Cell* Cell::defaults() {
    DefaultsState& state = defaultsState();
    backend::Files* current = backend::Ruv::files;
    if (!state.built || state.files != current) {
        // Both marks must be written before make<Cell>(), because the Cell constructor calls
        // defaults() again. With them set, the nested call skips this block and returns the old
        // default cell or null; without them it would recurse endlessly.
        state.built = true;
        state.files = current;
        // Constructing copies the previous default cell (none the first time); every
        // field is overwritten next.
        Ref<Cell> cell = make<Cell>();
        cell->minWidth_ = Value::minWidth;
        cell->minHeight_ = Value::minHeight;
        cell->prefWidth_ = Value::prefWidth;
        cell->prefHeight_ = Value::prefHeight;
        cell->maxWidth_ = Value::maxWidth;
        cell->maxHeight_ = Value::maxHeight;
        // The four sides share one Value object. Replacing one side later swaps only that side's
        // reference.
        cell->spaceTop_ = cell->spaceLeft_ = cell->spaceBottom_ = cell->spaceRight_ = Value::zero;
        cell->padTop_ = cell->padLeft_ = cell->padBottom_ = cell->padRight_ = Value::zero;
        cell->fillX_ = zerof;
        cell->fillY_ = zerof;
        cell->align_ = centeri;
        cell->expandX_ = zeroi;
        cell->expandY_ = zeroi;
        cell->colspan_ = onei;
        // Uniform is the one constraint pair left unset by default. The reset is needed because
        // the constructor may have copied set flags from the previous default cell.
        cell->uniformX_.reset();
        cell->uniformY_.reset();
        // Published last, so the nested constructor call above cannot pick up a half-filled cell.
        state.defaults = cell;
    }
    return state.defaults.get();
}

// Only records the link, without owning the table. An actor already in the cell is not added to
// the new table, so the table has to be set before setActor() for the actor to become its child.
void Cell::setTable(Table* table) { this->table = table; }

Cell& Cell::setActor(const Ref<Actor>& newActor) {
    // Setting the same actor again must not remove and re-add it, which could change its place
    // among the table's children.
    if (actor == newActor) return *this;
    // Keeps this cell alive until the method returns, even if remove() or addActor() leads to code
    // that drops the other references to it.
    Ref<Cell> self(this);
    // The parent check matters when the actor has since been moved to another group: it then stays
    // there, and the cell merely forgets it.
    if (actor && table && actor->getParent() == table) actor->remove();
    // Stored before addActor(), so code reached from that call already sees the new actor in this
    // cell. With a null actor the cell ends up empty and nothing is added.
    actor = newActor;
    if (newActor && table) table->addActor(newActor);
    return *this;
}

Cell& Cell::clearActor() { return setActor(nullptr); }

Ref<Actor> Cell::getActor() const { return actor; }

bool Cell::hasActor() const { return actor != nullptr; }

// Sizes.

Cell& Cell::size(const Ref<Value>& size) {
    required(size, u"size cannot be null.");
    // Minimum, preferred and maximum become the same Value, which pins the size on both axes. The
    // object is shared by all six fields, not copied.
    minWidth_ = minHeight_ = prefWidth_ = prefHeight_ = maxWidth_ = maxHeight_ = size;
    return *this;
}

Cell& Cell::size(const Ref<Value>& width, const Ref<Value>& height) {
    // Both arguments are checked before the first assignment, so a null height does not leave the
    // width half applied. The other setters with several values keep the same order.
    required(width, u"width cannot be null.");
    required(height, u"height cannot be null.");
    minWidth_ = prefWidth_ = maxWidth_ = width;
    minHeight_ = prefHeight_ = maxHeight_ = height;
    return *this;
}

// The parameter hides the method name, so the call needs this->. The same holds for the other
// one-number forms that are written this way.
Cell& Cell::size(float size) { return this->size(fixed(size)); }

Cell& Cell::size(float width, float height) { return size(fixed(width), fixed(height)); }

Cell& Cell::width(const Ref<Value>& width) {
    required(width, u"width cannot be null.");
    // Pins the width alone; the three height constraints keep their values.
    minWidth_ = prefWidth_ = maxWidth_ = width;
    return *this;
}

Cell& Cell::width(float width) { return this->width(fixed(width)); }

Cell& Cell::height(const Ref<Value>& height) {
    required(height, u"height cannot be null.");
    minHeight_ = prefHeight_ = maxHeight_ = height;
    return *this;
}

Cell& Cell::height(float height) { return this->height(fixed(height)); }

Cell& Cell::minSize(const Ref<Value>& size) {
    required(size, u"size cannot be null.");
    // Sets only the lower bound, so the preferred and maximum sizes stay as they were and are not
    // raised to match.
    minWidth_ = minHeight_ = size;
    return *this;
}

Cell& Cell::minSize(const Ref<Value>& width, const Ref<Value>& height) {
    required(width, u"width cannot be null.");
    required(height, u"height cannot be null.");
    minWidth_ = width;
    minHeight_ = height;
    return *this;
}

Cell& Cell::minWidth(const Ref<Value>& minWidth) {
    minWidth_ = required(minWidth, u"minWidth cannot be null.");
    return *this;
}

Cell& Cell::minHeight(const Ref<Value>& minHeight) {
    minHeight_ = required(minHeight, u"minHeight cannot be null.");
    return *this;
}

Cell& Cell::minSize(float size) { return minSize(fixed(size)); }

Cell& Cell::minSize(float width, float height) { return minSize(fixed(width), fixed(height)); }

Cell& Cell::minWidth(float minWidth) {
    // Size numbers go in without a range check, unlike the spacing setters.
    minWidth_ = fixed(minWidth);
    return *this;
}

Cell& Cell::minHeight(float minHeight) {
    minHeight_ = fixed(minHeight);
    return *this;
}

Cell& Cell::prefSize(const Ref<Value>& size) {
    required(size, u"size cannot be null.");
    prefWidth_ = prefHeight_ = size;
    return *this;
}

Cell& Cell::prefSize(const Ref<Value>& width, const Ref<Value>& height) {
    required(width, u"width cannot be null.");
    required(height, u"height cannot be null.");
    prefWidth_ = width;
    prefHeight_ = height;
    return *this;
}

Cell& Cell::prefWidth(const Ref<Value>& prefWidth) {
    prefWidth_ = required(prefWidth, u"prefWidth cannot be null.");
    return *this;
}

Cell& Cell::prefHeight(const Ref<Value>& prefHeight) {
    prefHeight_ = required(prefHeight, u"prefHeight cannot be null.");
    return *this;
}

Cell& Cell::prefSize(float width, float height) { return prefSize(fixed(width), fixed(height)); }

Cell& Cell::prefSize(float size) { return prefSize(fixed(size)); }

Cell& Cell::prefWidth(float prefWidth) {
    prefWidth_ = fixed(prefWidth);
    return *this;
}

Cell& Cell::prefHeight(float prefHeight) {
    prefHeight_ = fixed(prefHeight);
    return *this;
}

Cell& Cell::maxSize(const Ref<Value>& size) {
    // The maximum is not compared with the minimum or preferred size here; a Value may give a
    // different number for each actor, so the order can only be judged once evaluated.
    required(size, u"size cannot be null.");
    maxWidth_ = maxHeight_ = size;
    return *this;
}

Cell& Cell::maxSize(const Ref<Value>& width, const Ref<Value>& height) {
    required(width, u"width cannot be null.");
    required(height, u"height cannot be null.");
    maxWidth_ = width;
    maxHeight_ = height;
    return *this;
}

Cell& Cell::maxWidth(const Ref<Value>& maxWidth) {
    maxWidth_ = required(maxWidth, u"maxWidth cannot be null.");
    return *this;
}

Cell& Cell::maxHeight(const Ref<Value>& maxHeight) {
    maxHeight_ = required(maxHeight, u"maxHeight cannot be null.");
    return *this;
}

Cell& Cell::maxSize(float size) { return maxSize(fixed(size)); }

Cell& Cell::maxSize(float width, float height) { return maxSize(fixed(width), fixed(height)); }

Cell& Cell::maxWidth(float maxWidth) {
    maxWidth_ = fixed(maxWidth);
    return *this;
}

Cell& Cell::maxHeight(float maxHeight) {
    maxHeight_ = fixed(maxHeight);
    return *this;
}

// Spacing.

Cell& Cell::space(const Ref<Value>& space) {
    // Only null can be refused at this point, since a Value yields its number later, in eval().
    required(space, u"space cannot be null.");
    spaceTop_ = spaceLeft_ = spaceBottom_ = spaceRight_ = space;
    return *this;
}

// The sides run top, left, bottom, right, here and in the padding methods, so the second argument
// is the left side.
Cell& Cell::space(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                  const Ref<Value>& right) {
    required(top, u"top cannot be null.");
    required(left, u"left cannot be null.");
    required(bottom, u"bottom cannot be null.");
    required(right, u"right cannot be null.");
    spaceTop_ = top;
    spaceLeft_ = left;
    spaceBottom_ = bottom;
    spaceRight_ = right;
    return *this;
}

Cell& Cell::spaceTop(const Ref<Value>& spaceTop) {
    spaceTop_ = required(spaceTop, u"spaceTop cannot be null.");
    return *this;
}

Cell& Cell::spaceLeft(const Ref<Value>& spaceLeft) {
    spaceLeft_ = required(spaceLeft, u"spaceLeft cannot be null.");
    return *this;
}

Cell& Cell::spaceBottom(const Ref<Value>& spaceBottom) {
    spaceBottom_ = required(spaceBottom, u"spaceBottom cannot be null.");
    return *this;
}

Cell& Cell::spaceRight(const Ref<Value>& spaceRight) {
    spaceRight_ = required(spaceRight, u"spaceRight cannot be null.");
    return *this;
}

Cell& Cell::space(float space) {
    // Checked while the plain number is still at hand; once wrapped in a Value it goes through the
    // null check only.
    checkSpace(space, u"space");
    return this->space(fixed(space));
}

Cell& Cell::space(float top, float left, float bottom, float right) {
    // The first negative side in argument order is the one reported: space(1, -2, -3, 0) names
    // left. No field has changed by then.
    checkSpace(top, u"top");
    checkSpace(left, u"left");
    checkSpace(bottom, u"bottom");
    checkSpace(right, u"right");
    return space(fixed(top), fixed(left), fixed(bottom), fixed(right));
}

Cell& Cell::spaceTop(float spaceTop) {
    checkSpace(spaceTop, u"spaceTop");
    spaceTop_ = fixed(spaceTop);
    return *this;
}

Cell& Cell::spaceLeft(float spaceLeft) {
    checkSpace(spaceLeft, u"spaceLeft");
    spaceLeft_ = fixed(spaceLeft);
    return *this;
}

Cell& Cell::spaceBottom(float spaceBottom) {
    checkSpace(spaceBottom, u"spaceBottom");
    spaceBottom_ = fixed(spaceBottom);
    return *this;
}

Cell& Cell::spaceRight(float spaceRight) {
    checkSpace(spaceRight, u"spaceRight");
    spaceRight_ = fixed(spaceRight);
    return *this;
}

// Padding.

Cell& Cell::pad(const Ref<Value>& pad) {
    required(pad, u"pad cannot be null.");
    // Replaces all four sides, so a single side must be set after this call to differ from the
    // rest.
    padTop_ = padLeft_ = padBottom_ = padRight_ = pad;
    return *this;
}

Cell& Cell::pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                const Ref<Value>& right) {
    required(top, u"top cannot be null.");
    required(left, u"left cannot be null.");
    required(bottom, u"bottom cannot be null.");
    required(right, u"right cannot be null.");
    padTop_ = top;
    padLeft_ = left;
    padBottom_ = bottom;
    padRight_ = right;
    return *this;
}

Cell& Cell::padTop(const Ref<Value>& padTop) {
    padTop_ = required(padTop, u"padTop cannot be null.");
    return *this;
}

Cell& Cell::padLeft(const Ref<Value>& padLeft) {
    padLeft_ = required(padLeft, u"padLeft cannot be null.");
    return *this;
}

Cell& Cell::padBottom(const Ref<Value>& padBottom) {
    padBottom_ = required(padBottom, u"padBottom cannot be null.");
    return *this;
}

Cell& Cell::padRight(const Ref<Value>& padRight) {
    padRight_ = required(padRight, u"padRight cannot be null.");
    return *this;
}

Cell& Cell::pad(float pad) { return this->pad(fixed(pad)); }

Cell& Cell::pad(float top, float left, float bottom, float right) {
    return pad(fixed(top), fixed(left), fixed(bottom), fixed(right));
}

Cell& Cell::padTop(float padTop) {
    padTop_ = fixed(padTop);
    return *this;
}

Cell& Cell::padLeft(float padLeft) {
    padLeft_ = fixed(padLeft);
    return *this;
}

Cell& Cell::padBottom(float padBottom) {
    padBottom_ = fixed(padBottom);
    return *this;
}

Cell& Cell::padRight(float padRight) {
    padRight_ = fixed(padRight);
    return *this;
}

// Fill, alignment, expansion, span, uniform.

Cell& Cell::fill() {
    fillX_ = onef;
    fillY_ = onef;
    return *this;
}

Cell& Cell::fillX() {
    fillX_ = onef;
    return *this;
}

Cell& Cell::fillY() {
    fillY_ = onef;
    return *this;
}

Cell& Cell::fill(float x, float y) {
    // The factors are stored as given, without clamping to the range 0 to 1.
    fillX_ = x;
    fillY_ = y;
    return *this;
}

Cell& Cell::fill(bool x, bool y) {
    // False stores a set 0 rather than unsetting the axis, so merging this cell into another
    // switches the fill off there as well.
    fillX_ = x ? onef : zerof;
    fillY_ = y ? onef : zerof;
    return *this;
}

Cell& Cell::fill(bool fill) {
    fillX_ = fillY_ = fill ? onef : zerof;
    return *this;
}

Cell& Cell::align(int32_t align) {
    // Replaces the whole mask, whereas top(), left(), bottom() and right() adjust the bits already
    // there.
    align_ = align;
    return *this;
}

Cell& Cell::center() {
    // Drops any edge bits, so center() has to come before top() or left() in a chain, not after.
    align_ = centeri;
    return *this;
}

Cell& Cell::top() {
    // Clears the opposite edge and keeps the other bits, including the centre bit. From the
    // default 1, top() gives (1 & ~4) | 2 = 3, left() then gives 3 | 8 = 11, and a following
    // bottom() gives (11 & ~2) | 4 = 13. An unset alignment becomes just the one edge.
    align_ = align_ ? (*align_ & ~bottomi) | topi : topi;
    return *this;
}

Cell& Cell::left() {
    align_ = align_ ? (*align_ & ~righti) | lefti : lefti;
    return *this;
}

Cell& Cell::bottom() {
    align_ = align_ ? (*align_ & ~topi) | bottomi : bottomi;
    return *this;
}

Cell& Cell::right() {
    align_ = align_ ? (*align_ & ~lefti) | righti : righti;
    return *this;
}

Cell& Cell::grow() {
    // Combines expand() and fill(): the cell claims spare room and its actor is to take it up. An
    // earlier fill factor such as 0.5 is overwritten with 1.
    expandX_ = expandY_ = onei;
    fillX_ = fillY_ = onef;
    return *this;
}

Cell& Cell::growX() {
    expandX_ = onei;
    fillX_ = onef;
    return *this;
}

Cell& Cell::growY() {
    expandY_ = onei;
    fillY_ = onef;
    return *this;
}

Cell& Cell::expand() {
    expandX_ = expandY_ = onei;
    return *this;
}

Cell& Cell::expandX() {
    expandX_ = onei;
    return *this;
}

Cell& Cell::expandY() {
    expandY_ = onei;
    return *this;
}

Cell& Cell::expand(int32_t x, int32_t y) {
    // Whole numbers other than 0 and 1 are kept, so callers can give cells different weights.
    expandX_ = x;
    expandY_ = y;
    return *this;
}

Cell& Cell::expand(bool x, bool y) {
    expandX_ = x ? onei : zeroi;
    expandY_ = y ? onei : zeroi;
    return *this;
}

Cell& Cell::colspan(int32_t colspan) {
    colspan_ = colspan;
    return *this;
}

Cell& Cell::uniform() {
    uniformX_ = uniformY_ = true;
    return *this;
}

Cell& Cell::uniformX() {
    uniformX_ = true;
    return *this;
}

Cell& Cell::uniformY() {
    uniformY_ = true;
    return *this;
}

Cell& Cell::uniform(bool uniform) {
    // Storing false is not the same as leaving the flag unset: a set false replaces true in
    // merge(), an unset flag does not.
    uniformX_ = uniformY_ = uniform;
    return *this;
}

Cell& Cell::uniform(bool x, bool y) {
    uniformX_ = x;
    uniformY_ = y;
    return *this;
}

// Actor bounds and computed fields.

void Cell::setActorBounds(float x, float y, float width, float height) {
    // Only records the numbers in the cell; the actor itself is not moved or resized here.
    actorX = x;
    actorY = y;
    actorWidth = width;
    actorHeight = height;
}

float Cell::getActorX() const { return actorX; }
void Cell::setActorX(float actorX) { this->actorX = actorX; }
float Cell::getActorY() const { return actorY; }
void Cell::setActorY(float actorY) { this->actorY = actorY; }
float Cell::getActorWidth() const { return actorWidth; }
void Cell::setActorWidth(float actorWidth) { this->actorWidth = actorWidth; }
float Cell::getActorHeight() const { return actorHeight; }
void Cell::setActorHeight(float actorHeight) { this->actorHeight = actorHeight; }
// Neither the column nor the row is assigned by this class after construction; Table has friend
// access to the fields.
int32_t Cell::getColumn() const { return column; }
int32_t Cell::getRow() const { return row_; }

// Each constraint is readable as the stored Value, which may be null, and as a number, where an
// unset constraint cannot be told apart from one that evaluates to 0.
Ref<Value> Cell::getMinWidthValue() const { return minWidth_; }
float Cell::getMinWidth() const { return eval(minWidth_, actor.get()); }
Ref<Value> Cell::getMinHeightValue() const { return minHeight_; }
float Cell::getMinHeight() const { return eval(minHeight_, actor.get()); }
Ref<Value> Cell::getPrefWidthValue() const { return prefWidth_; }
float Cell::getPrefWidth() const { return eval(prefWidth_, actor.get()); }
Ref<Value> Cell::getPrefHeightValue() const { return prefHeight_; }
float Cell::getPrefHeight() const { return eval(prefHeight_, actor.get()); }
Ref<Value> Cell::getMaxWidthValue() const { return maxWidth_; }
float Cell::getMaxWidth() const { return eval(maxWidth_, actor.get()); }
Ref<Value> Cell::getMaxHeightValue() const { return maxHeight_; }
float Cell::getMaxHeight() const { return eval(maxHeight_, actor.get()); }
Ref<Value> Cell::getSpaceTopValue() const { return spaceTop_; }
float Cell::getSpaceTop() const { return eval(spaceTop_, actor.get()); }
Ref<Value> Cell::getSpaceLeftValue() const { return spaceLeft_; }
float Cell::getSpaceLeft() const { return eval(spaceLeft_, actor.get()); }
Ref<Value> Cell::getSpaceBottomValue() const { return spaceBottom_; }
float Cell::getSpaceBottom() const { return eval(spaceBottom_, actor.get()); }
Ref<Value> Cell::getSpaceRightValue() const { return spaceRight_; }
float Cell::getSpaceRight() const { return eval(spaceRight_, actor.get()); }
Ref<Value> Cell::getPadTopValue() const { return padTop_; }
float Cell::getPadTop() const { return eval(padTop_, actor.get()); }
Ref<Value> Cell::getPadLeftValue() const { return padLeft_; }
float Cell::getPadLeft() const { return eval(padLeft_, actor.get()); }
Ref<Value> Cell::getPadBottomValue() const { return padBottom_; }
float Cell::getPadBottom() const { return eval(padBottom_, actor.get()); }
Ref<Value> Cell::getPadRightValue() const { return padRight_; }
float Cell::getPadRight() const { return eval(padRight_, actor.get()); }

float Cell::getPadX() const {
    // Evaluated in its own statement to fix the order, left before right, which C++ leaves open
    // for the operands of a sum. Paddings of 3 and 5 give 8.
    float left = getPadLeft();
    return left + getPadRight();
}

float Cell::getPadY() const {
    float top = getPadTop();
    return top + getPadBottom();
}

float Cell::getFillX() const { return fillX_.value_or(0.0f); }
float Cell::getFillY() const { return fillY_.value_or(0.0f); }
int32_t Cell::getAlign() const { return align_.value_or(0); }
int32_t Cell::getExpandX() const { return expandX_.value_or(0); }
int32_t Cell::getExpandY() const { return expandY_.value_or(0); }
// Reads 0 after clear(), while a cell carrying the untouched default constraints reads 1.
int32_t Cell::getColspan() const { return colspan_.value_or(0); }
// Returned as an optional so that callers can tell unset from an explicit false.
std::optional<bool> Cell::getUniformX() const { return uniformX_; }
std::optional<bool> Cell::getUniformY() const { return uniformY_; }
bool Cell::isEndRow() const { return endRow; }
// The computed paddings are plain stored results, separate from the padding constraints: changing
// a constraint does not update them, and neither clear() nor reset() zeroes them.
float Cell::getComputedPadTop() const { return computedPadTop; }
float Cell::getComputedPadLeft() const { return computedPadLeft; }
float Cell::getComputedPadBottom() const { return computedPadBottom; }
float Cell::getComputedPadRight() const { return computedPadRight; }

void Cell::row() {
    // A cell has no table before setTable() and again after reset(), so ending a row through it is
    // an error then.
    if (!table) throw StateError(String(u"the cell belongs to no table."));
    table->row();
}

Table* Cell::getTable() const { return table; }

// Unset is not the default state; use reset() for that. A cleared cell suits merge() as a sparse
// set of overrides: after clear() and padTop(4), merging it into another cell changes the top
// padding alone.
void Cell::clear() {
    minWidth_ = minHeight_ = prefWidth_ = prefHeight_ = maxWidth_ = maxHeight_ = nullptr;
    spaceTop_ = spaceLeft_ = spaceBottom_ = spaceRight_ = nullptr;
    padTop_ = padLeft_ = padBottom_ = padRight_ = nullptr;
    fillX_.reset();
    fillY_.reset();
    align_.reset();
    expandX_.reset();
    expandY_.reset();
    colspan_.reset();
    uniformX_.reset();
    uniformY_.reset();
}

void Cell::reset() {
    // Assigned directly instead of through clearActor(), so the actor is not removed from its
    // parent. Whoever recycles the cell must deal with the table's children separately.
    actor = nullptr;
    table = nullptr;
    // The row flag and the index of the cell above go back to their initial values, but the
    // column, row, actor bounds and computed paddings keep their old numbers until they are
    // written again.
    endRow = false;
    cellAboveIndex = -1;
    // May itself rebuild the default cell if the file service has changed since the last call.
    if (Cell* d = defaults()) set(*d);
}

// Unset constraints are copied too and erase what was set here. Values are shared by reference
// between the two cells. A new constraint field has to be added here, in clear(), in merge() and
// in defaults(), or recycled cells would keep stale settings.
void Cell::set(const Cell& cell) {
    minWidth_ = cell.minWidth_;
    minHeight_ = cell.minHeight_;
    prefWidth_ = cell.prefWidth_;
    prefHeight_ = cell.prefHeight_;
    maxWidth_ = cell.maxWidth_;
    maxHeight_ = cell.maxHeight_;
    spaceTop_ = cell.spaceTop_;
    spaceLeft_ = cell.spaceLeft_;
    spaceBottom_ = cell.spaceBottom_;
    spaceRight_ = cell.spaceRight_;
    padTop_ = cell.padTop_;
    padLeft_ = cell.padLeft_;
    padBottom_ = cell.padBottom_;
    padRight_ = cell.padRight_;
    fillX_ = cell.fillX_;
    fillY_ = cell.fillY_;
    align_ = cell.align_;
    expandX_ = cell.expandX_;
    expandY_ = cell.expandY_;
    colspan_ = cell.colspan_;
    uniformX_ = cell.uniformX_;
    uniformY_ = cell.uniformY_;
}

namespace {
// Works for both Ref and std::optional because each converts to bool by presence, not by content.
// An optional holding 0 or false therefore counts as set and is copied.
template <class T>
void mergeField(T& into, const T& from) {
    if (from) into = from;
}
}  // namespace

// The given cell wins wherever it has a setting. If this cell has fill 1 and colspan 2, and the
// other sets only fill 0, the result is fill 0 and colspan 2. Merging several layers therefore
// goes from the most general to the most specific.
void Cell::merge(const Cell* cell) {
    if (!cell) return;
    mergeField(minWidth_, cell->minWidth_);
    mergeField(minHeight_, cell->minHeight_);
    mergeField(prefWidth_, cell->prefWidth_);
    mergeField(prefHeight_, cell->prefHeight_);
    mergeField(maxWidth_, cell->maxWidth_);
    mergeField(maxHeight_, cell->maxHeight_);
    mergeField(spaceTop_, cell->spaceTop_);
    mergeField(spaceLeft_, cell->spaceLeft_);
    mergeField(spaceBottom_, cell->spaceBottom_);
    mergeField(spaceRight_, cell->spaceRight_);
    mergeField(padTop_, cell->padTop_);
    mergeField(padLeft_, cell->padLeft_);
    mergeField(padBottom_, cell->padBottom_);
    mergeField(padRight_, cell->padRight_);
    mergeField(fillX_, cell->fillX_);
    mergeField(fillY_, cell->fillY_);
    mergeField(align_, cell->align_);
    mergeField(expandX_, cell->expandX_);
    mergeField(expandY_, cell->expandY_);
    mergeField(colspan_, cell->colspan_);
    mergeField(uniformX_, cell->uniformX_);
    mergeField(uniformY_, cell->uniformY_);
}

String Cell::toString() const {
    // A filled cell describes itself by its actor, so its text does not show that it comes from a
    // cell.
    if (actor) return actor->toString();
    return Object::toString();
}

}  // namespace ruv::ui
