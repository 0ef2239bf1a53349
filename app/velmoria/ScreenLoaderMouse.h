#pragma once
// The small loading animation shown while a screen without a preloader takes longer
// than a second to load: the frames of an animation, drawn at the actor's bounds and
// tinted by its colour; the loop runs from startLoop(). Main thread only.

#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Actor.h"

namespace velmoria::app {

class ScreenLoaderMouse : public ruv::scene2d::Actor {
public:
    using Frames = ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>;

    explicit ScreenLoaderMouse(ruv::Ref<Frames> frames) : frames_(std::move(frames)) {}
    void startLoop() {
        looping_ = true;
        stateTime_ = 0;
    }
    // Height over width of the first frame (1 without frames).
    float aspectRatio() const;
    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

private:
    ruv::Ref<Frames> frames_;
    float stateTime_ = 0;
    bool looping_ = false;
};

}  // namespace velmoria::app
