#pragma once
// A layout size worked out when it is needed: a constant, a widget's own minimum,
// preferred or maximum size, or a fraction of some actor's size. Cells, tables and
// containers keep every constraint as a Value and ask it with the actor the
// constraint belongs to (the context, which may be null).

#include "engine/utils/lang/Object.h"

namespace ruv::scene2d {
class Actor;
}

namespace ruv::ui {

class Value : public Object {
public:
    class Fixed;

    // get(nullptr).
    virtual float get() const;
    virtual float get(scene2d::Actor* context) const = 0;

    // Shared constants, made before main() runs and never deleted (do not read them
    // from other static initialisers).
    static Fixed* const zero;
    // The context's getMinWidth() when it is a Layout, else its width, else 0.
    static Value* const minWidth;
    static Value* const minHeight;
    static Value* const prefWidth;
    static Value* const prefHeight;
    static Value* const maxWidth;
    static Value* const maxHeight;

    // The context's width (height) times the fraction; a null context gives 0.
    static Ref<Value> percentWidth(float percent);
    static Ref<Value> percentHeight(float percent);
    // That actor's width (height) times the fraction, whatever the context. The value
    // keeps the actor only weakly (it is usually an ancestor of the cell it sizes);
    // once the actor is gone it gives 0.
    static Ref<Value> percentWidth(float percent, scene2d::Actor* actor);
    static Ref<Value> percentHeight(float percent, scene2d::Actor* actor);
};

class Value::Fixed : public Value {
public:
    explicit Fixed(float value) : value(value) {}

    using Value::get;
    float get(scene2d::Actor* context) const override;
    String toString() const override;

    // The shared zero for 0 and -0; a shared object per whole number in -10..100;
    // a new object otherwise.
    static Ref<Fixed> valueOf(float value);

private:
    const float value;
};

}  // namespace ruv::ui
