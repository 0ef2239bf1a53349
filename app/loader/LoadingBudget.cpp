/*
 * Shares one time allowance per frame among the loaders, and picks timed or plain updates by what
 * is left.
 */
#include "app/loader/LoadingBudget.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/TimeUtils.h"

namespace velmoria::loader {

int32_t LoadingBudget::millisLeft() {
    static int64_t frame = -1, deadline = 0;
    ruv::backend::Graphics* graphics = ruv::backend::Ruv::graphics;
    if (!graphics) return 0;
    const int64_t now = ruv::utils::TimeUtils::millis();
    // The first call in a frame sets the deadline for later ones: called at 1000 ms it sets 1012,
    // so a call at 1005 gets 7 and one at 1012 gets 0.
    if (graphics->getFrameId() != frame) {
        frame = graphics->getFrameId();
        deadline = now + FRAME_SHARE_MILLIS;
    }
    return now < deadline ? static_cast<int32_t>(deadline - now) : 0;
}

bool LoadingBudget::poll(ruv::assets::AssetManager& manager) {
    const int32_t left = millisLeft();
    // The timed update steps through the manager's own update(), overridden or not.
    return left > 0 ? manager.update(left) : manager.update();
}

bool LoadingBudget::poll(IApplicationLoader& loader) {
    if (auto* manager = dynamic_cast<ruv::assets::AssetManager*>(&loader)) return poll(*manager);
    return loader.update();
}

}  // namespace velmoria::loader
