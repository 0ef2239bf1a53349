#pragma once
// A widget group of at most one child, sized, aligned and padded inside it like a
// one-cell table: the child's size limits and the paddings are layout values asked at
// layout time, fill fractions stretch the child, an optional background is drawn
// behind it and an optional clip cuts it at the padded area. The setters return the
// container for chaining and leave invalidation to the caller.

#include "engine/ui/Value.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

// The child's type is a parameter: Container<Label> holds a Label. Container<> (of any
// actor) does the work; Container<T> only types the child's setter and getter.
template <class T = scene2d::Actor>
class Container;

template <>
class Container<scene2d::Actor> : public WidgetGroup {
public:
    using Actor = scene2d::Actor;
    using Drawable = scene2d::utils::Drawable;

    Container();
    explicit Container(const Ref<Actor>& actor);

    virtual void drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y);
    virtual void setBackground(const Ref<Drawable>& background) { setBackground(background, true); }
    // With adjustPadding the paddings become the drawable's edges (zero for none) and
    // the container is invalidated; without, only the drawable changes.
    virtual void setBackground(const Ref<Drawable>& background, bool adjustPadding);
    virtual Container& background(const Ref<Drawable>& background);
    virtual const Ref<Drawable>& getBackground() const { return backgroundDrawable; }

    // ArgumentError "actor cannot be the Container." for the container itself.
    virtual void setActor(const Ref<Actor>& actor);
    virtual Actor* getActor() const { return actor.get(); }

    virtual Container& size(const Ref<Value>& size);
    virtual Container& size(const Ref<Value>& width, const Ref<Value>& height);
    virtual Container& size(float size);
    virtual Container& size(float width, float height);
    virtual Container& width(const Ref<Value>& width);
    virtual Container& width(float width);
    virtual Container& height(const Ref<Value>& height);
    virtual Container& height(float height);
    virtual Container& minSize(const Ref<Value>& size);
    virtual Container& minSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Container& minWidth(const Ref<Value>& minWidth);
    virtual Container& minHeight(const Ref<Value>& minHeight);
    virtual Container& minSize(float size);
    virtual Container& minSize(float width, float height);
    virtual Container& minWidth(float minWidth);
    virtual Container& minHeight(float minHeight);
    virtual Container& prefSize(const Ref<Value>& size);
    virtual Container& prefSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Container& prefWidth(const Ref<Value>& prefWidth);
    virtual Container& prefHeight(const Ref<Value>& prefHeight);
    virtual Container& prefSize(float width, float height);
    virtual Container& prefSize(float size);
    virtual Container& prefWidth(float prefWidth);
    virtual Container& prefHeight(float prefHeight);
    virtual Container& maxSize(const Ref<Value>& size);
    virtual Container& maxSize(const Ref<Value>& width, const Ref<Value>& height);
    virtual Container& maxWidth(const Ref<Value>& maxWidth);
    virtual Container& maxHeight(const Ref<Value>& maxHeight);
    virtual Container& maxSize(float size);
    virtual Container& maxSize(float width, float height);
    virtual Container& maxWidth(float maxWidth);
    virtual Container& maxHeight(float maxHeight);
    virtual Container& pad(const Ref<Value>& pad);
    virtual Container& pad(const Ref<Value>& top, const Ref<Value>& left, const Ref<Value>& bottom,
                           const Ref<Value>& right);
    virtual Container& padTop(const Ref<Value>& padTop);
    virtual Container& padLeft(const Ref<Value>& padLeft);
    virtual Container& padBottom(const Ref<Value>& padBottom);
    virtual Container& padRight(const Ref<Value>& padRight);
    virtual Container& pad(float pad);
    virtual Container& pad(float top, float left, float bottom, float right);
    virtual Container& padTop(float padTop);
    virtual Container& padLeft(float padLeft);
    virtual Container& padBottom(float padBottom);
    virtual Container& padRight(float padRight);
    virtual Container& fill();
    virtual Container& fillX();
    virtual Container& fillY();
    virtual Container& fill(float x, float y);
    virtual Container& fill(bool x, bool y);
    virtual Container& fill(bool fill);
    virtual Container& align(int32_t align);
    virtual Container& center();
    virtual Container& top();
    virtual Container& left();
    virtual Container& bottom();
    virtual Container& right();

    virtual const Ref<Value>& getMinWidthValue() const { return minWidthValue; }
    virtual const Ref<Value>& getMinHeightValue() const { return minHeightValue; }
    virtual const Ref<Value>& getPrefWidthValue() const { return prefWidthValue; }
    virtual const Ref<Value>& getPrefHeightValue() const { return prefHeightValue; }
    virtual const Ref<Value>& getMaxWidthValue() const { return maxWidthValue; }
    virtual const Ref<Value>& getMaxHeightValue() const { return maxHeightValue; }
    virtual const Ref<Value>& getPadTopValue() const { return padTopValue; }
    virtual float getPadTop();
    virtual const Ref<Value>& getPadLeftValue() const { return padLeftValue; }
    virtual float getPadLeft();
    virtual const Ref<Value>& getPadBottomValue() const { return padBottomValue; }
    virtual float getPadBottom();
    virtual const Ref<Value>& getPadRightValue() const { return padRightValue; }
    virtual float getPadRight();
    virtual float getPadX() { return getPadLeft() + getPadRight(); }
    virtual float getPadY() { return getPadTop() + getPadBottom(); }
    virtual float getFillX() const { return fillXValue; }
    virtual float getFillY() const { return fillYValue; }
    virtual int32_t getAlign() const { return alignment; }
    virtual void setRound(bool round) { this->round = round; }
    virtual Container& clip() { return clip(true); }
    virtual Container& clip(bool enabled);
    // Also switches the transform (clipping needs it) and invalidates.
    virtual void setClip(bool enabled);
    virtual bool getClip() const { return clipEnabled; }

    void layout() override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    void drawDebug(graphics::ShapeRenderer& shapes) override;
    // Passed on to a cullable child that fills the container on both axes.
    void setCullingArea(const math::Rectangle* cullingArea) override;
    // UnsupportedOperationError "Use Container#setActor.".
    void addActor(const Ref<Actor>& actor) override;
    void addActorAt(int32_t index, const Ref<Actor>& actor) override;
    void addActorBefore(Actor* actorBefore, const Ref<Actor>& actor) override;
    void addActorAfter(Actor* actorAfter, const Ref<Actor>& actor) override;
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    Ref<Actor> removeActorAt(int32_t index, bool unfocus) override;
    float getMinWidth() override;
    float getMinHeight() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;
    Actor* hit(float x, float y, bool touchable) override;

protected:
    Ref<Actor> actor;
    // Fields renamed where the design's names are the fluent setters'.
    Ref<Value> minWidthValue{Value::minWidth}, minHeightValue{Value::minHeight};
    Ref<Value> prefWidthValue{Value::prefWidth}, prefHeightValue{Value::prefHeight};
    Ref<Value> maxWidthValue{Value::zero}, maxHeightValue{Value::zero};
    Ref<Value> padTopValue{Value::zero}, padLeftValue{Value::zero}, padBottomValue{Value::zero},
        padRightValue{Value::zero};
    float fillXValue = 0, fillYValue = 0;
    int32_t alignment = 0;
    Ref<Drawable> backgroundDrawable;
    bool clipEnabled = false;
    bool round = true;
};

template <class T>
class Container : public Container<scene2d::Actor> {
public:
    Container() = default;
    explicit Container(const Ref<T>& actor) : Container<scene2d::Actor>(actor) {}

    using Container<scene2d::Actor>::setActor;
    void setActor(const Ref<T>& actor) { Container<scene2d::Actor>::setActor(actor); }
    T* getActor() const override { return static_cast<T*>(Container<scene2d::Actor>::getActor()); }
};

}  // namespace ruv::ui
