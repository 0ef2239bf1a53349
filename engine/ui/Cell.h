#pragma once
// The layout constraints of one place in a Table: the actor shown, its minimum,
// preferred and maximum size, padding, spacing to the neighbours, fill, alignment,
// expansion, column span and uniform sizing. Setters return the cell so that calls
// chain; none of them invalidates the table. Cells come from the table's pool.

#include "engine/ui/Value.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <optional>

namespace ruv::scene2d {
class Actor;
}

namespace ruv::ui {

class Table;

class Cell : public Object, public utils::Poolable {
public:
    // Fill, expand and alignment constants.
    static constexpr float zerof = 0, onef = 1;
    static constexpr int32_t zeroi = 0, onei = 1;
    static constexpr int32_t centeri = 1, topi = 2, bottomi = 4, lefti = 8, righti = 16;

    // Starts from the shared default cell (when there is one).
    Cell();
    ~Cell() override;

    virtual void setTable(Table* table);
    // Replaces the actor: the old one leaves the table (if it is still the table's
    // child), the new one is added to it.
    virtual Cell& setActor(const Ref<scene2d::Actor>& actor);
    virtual Cell& clearActor();
    virtual Ref<scene2d::Actor> getActor() const;
    virtual bool hasActor() const;
    // The actor as T, or null when there is none or it is another type.
    template <class T>
    Ref<T> getActorAs() const {
        return dynamicRef<T>(getActor());
    }

    // Sizes: the Value forms refuse null ("size cannot be null." and the like).
    virtual Cell& size(const Ref<Value>& size);
    virtual Cell& size(const Ref<Value>& width, const Ref<Value>& height);
    virtual Cell& size(float size);
    virtual Cell& size(float width, float height);
    virtual Cell& width(const Ref<Value>& width);
    virtual Cell& width(float width);
    virtual Cell& height(const Ref<Value>& height);
    virtual Cell& height(float height);
    virtual Cell& minSize(const Ref<Value>& size);
    virtual Cell& minSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Cell& minWidth(const Ref<Value>& minWidth);
    virtual Cell& minHeight(const Ref<Value>& minHeight);
    virtual Cell& minSize(float size);
    virtual Cell& minSize(float width, float height);
    virtual Cell& minWidth(float minWidth);
    virtual Cell& minHeight(float minHeight);
    virtual Cell& prefSize(const Ref<Value>& size);
    virtual Cell& prefSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Cell& prefWidth(const Ref<Value>& prefWidth);
    virtual Cell& prefHeight(const Ref<Value>& prefHeight);
    virtual Cell& prefSize(float width, float height);
    virtual Cell& prefSize(float size);
    virtual Cell& prefWidth(float prefWidth);
    virtual Cell& prefHeight(float prefHeight);
    virtual Cell& maxSize(const Ref<Value>& size);
    virtual Cell& maxSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Cell& maxWidth(const Ref<Value>& maxWidth);
    virtual Cell& maxHeight(const Ref<Value>& maxHeight);
    virtual Cell& maxSize(float size);
    virtual Cell& maxSize(float width, float height);
    virtual Cell& maxWidth(float maxWidth);
    virtual Cell& maxHeight(float maxHeight);

    // Spacing: null values and negative numbers are refused.
    virtual Cell& space(const Ref<Value>& space);
    virtual Cell& space(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                        const Ref<Value>& right);
    virtual Cell& spaceTop(const Ref<Value>& spaceTop);
    virtual Cell& spaceLeft(const Ref<Value>& spaceLeft);
    virtual Cell& spaceBottom(const Ref<Value>& spaceBottom);
    virtual Cell& spaceRight(const Ref<Value>& spaceRight);
    virtual Cell& space(float space);
    virtual Cell& space(float top, float left, float bottom, float right);
    virtual Cell& spaceTop(float spaceTop);
    virtual Cell& spaceLeft(float spaceLeft);
    virtual Cell& spaceBottom(float spaceBottom);
    virtual Cell& spaceRight(float spaceRight);

    // Padding: null values are refused, negative numbers accepted.
    virtual Cell& pad(const Ref<Value>& pad);
    virtual Cell& pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                      const Ref<Value>& right);
    virtual Cell& padTop(const Ref<Value>& padTop);
    virtual Cell& padLeft(const Ref<Value>& padLeft);
    virtual Cell& padBottom(const Ref<Value>& padBottom);
    virtual Cell& padRight(const Ref<Value>& padRight);
    virtual Cell& pad(float pad);
    virtual Cell& pad(float top, float left, float bottom, float right);
    virtual Cell& padTop(float padTop);
    virtual Cell& padLeft(float padLeft);
    virtual Cell& padBottom(float padBottom);
    virtual Cell& padRight(float padRight);

    virtual Cell& fill();
    virtual Cell& fillX();
    virtual Cell& fillY();
    virtual Cell& fill(float x, float y);
    virtual Cell& fill(bool x, bool y);
    virtual Cell& fill(bool fill);
    virtual Cell& align(int32_t align);
    virtual Cell& center();
    virtual Cell& top();
    virtual Cell& left();
    virtual Cell& bottom();
    virtual Cell& right();
    virtual Cell& grow();
    virtual Cell& growX();
    virtual Cell& growY();
    virtual Cell& expand();
    virtual Cell& expandX();
    virtual Cell& expandY();
    virtual Cell& expand(int32_t x, int32_t y);
    virtual Cell& expand(bool x, bool y);
    virtual Cell& colspan(int32_t colspan);
    virtual Cell& uniform();
    virtual Cell& uniformX();
    virtual Cell& uniformY();
    virtual Cell& uniform(bool uniform);
    virtual Cell& uniform(bool x, bool y);

    virtual void setActorBounds(float x, float y, float width, float height);
    virtual float getActorX() const;
    virtual void setActorX(float actorX);
    virtual float getActorY() const;
    virtual void setActorY(float actorY);
    virtual float getActorWidth() const;
    virtual void setActorWidth(float actorWidth);
    virtual float getActorHeight() const;
    virtual void setActorHeight(float actorHeight);
    virtual int32_t getColumn() const;
    virtual int32_t getRow() const;

    // The stored values (null when not set) and their evaluation with the cell's actor
    // as context (0 when not set).
    virtual Ref<Value> getMinWidthValue() const;
    virtual float getMinWidth() const;
    virtual Ref<Value> getMinHeightValue() const;
    virtual float getMinHeight() const;
    virtual Ref<Value> getPrefWidthValue() const;
    virtual float getPrefWidth() const;
    virtual Ref<Value> getPrefHeightValue() const;
    virtual float getPrefHeight() const;
    virtual Ref<Value> getMaxWidthValue() const;
    virtual float getMaxWidth() const;
    virtual Ref<Value> getMaxHeightValue() const;
    virtual float getMaxHeight() const;
    virtual Ref<Value> getSpaceTopValue() const;
    virtual float getSpaceTop() const;
    virtual Ref<Value> getSpaceLeftValue() const;
    virtual float getSpaceLeft() const;
    virtual Ref<Value> getSpaceBottomValue() const;
    virtual float getSpaceBottom() const;
    virtual Ref<Value> getSpaceRightValue() const;
    virtual float getSpaceRight() const;
    virtual Ref<Value> getPadTopValue() const;
    virtual float getPadTop() const;
    virtual Ref<Value> getPadLeftValue() const;
    virtual float getPadLeft() const;
    virtual Ref<Value> getPadBottomValue() const;
    virtual float getPadBottom() const;
    virtual Ref<Value> getPadRightValue() const;
    virtual float getPadRight() const;
    virtual float getPadX() const;
    virtual float getPadY() const;
    // Unset numbers read as 0 (align as 0, colspan as 0); unset uniform flags as empty.
    virtual float getFillX() const;
    virtual float getFillY() const;
    virtual int32_t getAlign() const;
    virtual int32_t getExpandX() const;
    virtual int32_t getExpandY() const;
    virtual int32_t getColspan() const;
    virtual std::optional<bool> getUniformX() const;
    virtual std::optional<bool> getUniformY() const;
    virtual bool isEndRow() const;
    virtual float getComputedPadTop() const;
    virtual float getComputedPadLeft() const;
    virtual float getComputedPadBottom() const;
    virtual float getComputedPadRight() const;

    // Ends the table's current row.
    virtual void row();
    virtual Table* getTable() const;

    // Makes every constraint not set (actor, table and computed fields stay).
    virtual void clear();
    // Back to the pool: no actor, no table, the default constraints.
    void reset() override;
    // Copies every constraint, set or not.
    virtual void set(const Cell& cell);
    // Copies the constraints that are set in the other cell; null merges nothing.
    virtual void merge(const Cell* cell);

    String toString() const override;

    // The shared default cell, rebuilt (losing callers' changes) whenever another file
    // service has become current, i.e. for each new application.
    static Cell* defaults();

private:
    friend class Table;

    Ref<Value> minWidth_, minHeight_, prefWidth_, prefHeight_, maxWidth_, maxHeight_;
    Ref<Value> spaceTop_, spaceLeft_, spaceBottom_, spaceRight_;
    Ref<Value> padTop_, padLeft_, padBottom_, padRight_;
    std::optional<float> fillX_, fillY_;
    std::optional<int32_t> align_, expandX_, expandY_, colspan_;
    std::optional<bool> uniformX_, uniformY_;

    Ref<scene2d::Actor> actor;
    float actorX = 0, actorY = 0, actorWidth = 0, actorHeight = 0;
    Table* table = nullptr;
    bool endRow = false;
    int32_t column = 0, row_ = 0;
    int32_t cellAboveIndex = -1;
    float computedPadTop = 0, computedPadLeft = 0, computedPadBottom = 0, computedPadRight = 0;
};

}  // namespace ruv::ui
