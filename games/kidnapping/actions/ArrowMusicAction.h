#pragma once
// An arrow blinks while its sound plays, with a second of silence before and after;
// the action ends with the blink in progress.

#include "engine/scene2d/actions/DelegateAction.h"

#include <span>

namespace ruv::backend {
class Music;
}

namespace velmoria::games::kidnapping::actions {

class ArrowMusicAction : public ruv::scene2d::actions::DelegateAction {
public:
    static constexpr float SILENCE = 1.0f;
    ArrowMusicAction(ruv::scene2d::Actor* arrow, const ruv::Ref<ruv::backend::Music>& music);
    // One after another, sound i with arrow i.
    static ruv::Ref<ruv::scene2d::Action> arrowSequence(std::span<const ruv::Ref<ruv::backend::Music>> sounds,
                                                        std::span<ruv::scene2d::Actor* const> arrows);

protected:
    bool delegate(float delta) override;
};

}  // namespace velmoria::games::kidnapping::actions
