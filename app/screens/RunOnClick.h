#pragma once
// A click listener that runs one function after the engine's own click handling,
// without the click sound (the office's help button, the pages' step targets, the
// dialogs' close buttons).

#include "engine/scene2d/utils/ClickListener.h"

#include <functional>

namespace velmoria::screens {

class RunOnClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit RunOnClick(std::function<void()> run) : run_(std::move(run)) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        run_();
    }

private:
    std::function<void()> run_;
};

}  // namespace velmoria::screens
