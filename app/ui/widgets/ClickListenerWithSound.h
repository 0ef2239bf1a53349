#pragma once
// A click listener that plays the button click sound after the subclass's reaction.

#include "engine/scene2d/utils/ClickListener.h"

namespace velmoria::ui {

class ClickListenerWithSound : public ruv::scene2d::utils::ClickListener {
public:
    ClickListenerWithSound() = default;
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override;
    virtual void onClick(ruv::scene2d::InputEvent&, float, float) {}
    virtual void playButtonSound();
};

}  // namespace velmoria::ui
