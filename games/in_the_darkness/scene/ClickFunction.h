#pragma once
// A click listener that runs a function: the bookmarks' and the start button's.

#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"

#include <functional>

namespace velmoria::in_the_darkness {

class ClickFunction : public ruv::scene2d::utils::ClickListener {
public:
    explicit ClickFunction(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { onClick(); }

private:
    std::function<void()> onClick;
};

}  // namespace velmoria::in_the_darkness
