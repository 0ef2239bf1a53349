#pragma once
// What the action strip and its cards need of the game that shows them: the card
// pictures of the screen's atlas, the stage, and the scenario-step notice. The
// game framework implements it; tests fake it.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d {
class Stage;
}

namespace velmoria::ui {

class IStripHost {
public:
    virtual ~IStripHost() = default;
    virtual ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) = 0;
    // None before the screen has a stage.
    virtual ruv::scene2d::Stage* getStage() = 0;
    virtual void triggerScenarioStepEvent(const ruv::String& step) = 0;
};

}  // namespace velmoria::ui
