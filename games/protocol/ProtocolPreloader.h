#pragma once
// The protocol game's preloader page: the animation beside the text that tells what to
// do. The game's preparePreloaderContent hands its arguments on unchanged.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"

namespace velmoria::games::protocol {

inline constexpr const char16_t* PROTOCOL_PRELOADER_ANIM = u"preloader_anim";
inline constexpr int PROTOCOL_PRELOADER_ANIM_FRAMES = 9;
inline constexpr float PROTOCOL_PRELOADER_ANIM_FRAME_DURATION = 0.5f;
inline constexpr const char16_t* PROTOCOL_PRELOADER_TEXT = u"game_protocol_preloader";

// One row: the looping animation in the left column (0.25 of the width), the text in
// the right one (0.625), a third of the height. Nothing when `preloaderManager` is no
// PreloaderAssetsManager.
void buildProtocolPreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& preloaderManager,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components);

}  // namespace velmoria::games::protocol
