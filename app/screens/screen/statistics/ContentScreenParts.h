#pragma once
// Small pieces both content screens use: a click listener that runs a function (the
// screen outlives its widgets, so the function may hold the screen plainly).

#include "engine/scene2d/utils/ClickListener.h"

#include <functional>

namespace velmoria::screens {

class RunOnClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit RunOnClick(std::function<void()> body) : body_(std::move(body)) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        body_();
    }

private:
    std::function<void()> body_;
};

}  // namespace velmoria::screens
