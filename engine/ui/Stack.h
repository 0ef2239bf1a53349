#pragma once
// A widget group whose children lie on top of each other, each filling the whole
// stack (the last added is drawn on top and hit first). It reports the largest
// minimum and preferred sizes of its children and the smallest positive maximum, but
// lays every child out at its own full size.

#include "engine/ui/WidgetGroup.h"

#include <initializer_list>

namespace ruv::ui {

class Stack : public WidgetGroup {
public:
    Stack();
    // Adds the actors in order.
    explicit Stack(std::initializer_list<Ref<scene2d::Actor>> actors);

    virtual void add(const Ref<scene2d::Actor>& actor) { addActor(actor); }

    void invalidate() override;
    void layout() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;

protected:
    float prefWidth = 0, prefHeight = 0;
    float minWidth = 0, minHeight = 0;
    float maxWidth = 0, maxHeight = 0;
    bool sizeInvalid = true;

private:
    void computeSize();
};

}  // namespace ruv::ui
