/*
 * Blinks an arrow for as long as its sound and the pauses around it last, and chains such pairs
 * into one sequence. The constructor builds the whole action tree up front, and delegate only
 * steps it. The branch with the sound sets the length, while the blink runs beside it.
 */
#include "games/kidnapping/actions/ArrowMusicAction.h"

#include "app/ui/WhileAction.h"
#include "app/ui/widgets/PlayMusicAction.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/scene2d/actions/Actions.h"
#include "games/kidnapping/actions/FadeActions.h"

namespace velmoria::games::kidnapping::actions {

using ruv::scene2d::actions::Actions;

ArrowMusicAction::ArrowMusicAction(ruv::scene2d::Actor* arrow, const ruv::Ref<ruv::backend::Music>& music) {
    // With a 3 s sound the timed branch lasts 1 + 3 + 1 = 5 s, against 0.4 s for one blink.
    setAction(ruv::make<ui::WhileAction>(
        Actions::sequence(Actions::delay(SILENCE), ui::PlayMusicAction::getInstance(music), Actions::delay(SILENCE)),
        ruv::make<BlinkAction>(arrow)));
}

bool ArrowMusicAction::delegate(float delta) { return action->act(delta); }

ruv::Ref<ruv::scene2d::Action> ArrowMusicAction::arrowSequence(std::span<const ruv::Ref<ruv::backend::Music>> sounds,
                                                               std::span<ruv::scene2d::Actor* const> arrows) {
    auto sequence = Actions::sequence();
    // Stops at the shorter list: three sounds with four arrows give three actions, and an empty
    // list gives an empty sequence.
    for (size_t i = 0; i < sounds.size() && i < arrows.size(); ++i)
        sequence->addAction(ruv::make<ArrowMusicAction>(arrows[i], sounds[i]));
    return sequence;
}

}  // namespace velmoria::games::kidnapping::actions
