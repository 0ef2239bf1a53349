#include "games/protocol/ProtocolPreloader.h"

#include "app/framework/screen/PreloaderContent.h"

// A source of its own in the unity batches (a using-directive), so adding it leaves
// the game's batches as they were.
using namespace velmoria::framework;

namespace velmoria::games::protocol {

void buildProtocolPreloaderContent(float, float, const ruv::Ref<ruv::Object>& preloaderManager,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(preloaderManager);
    if (!assets) return;
    components.add(PC::row(PC::animation(*assets, PROTOCOL_PRELOADER_ANIM, PROTOCOL_PRELOADER_ANIM_FRAMES,
                                         PROTOCOL_PRELOADER_ANIM_FRAME_DURATION),
                           PC::text(assets->getText(PROTOCOL_PRELOADER_TEXT))));
}

}  // namespace velmoria::games::protocol
