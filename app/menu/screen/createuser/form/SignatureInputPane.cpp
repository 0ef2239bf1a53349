/*
 * Converts the swipe handler's recorded paths into strokes scaled to the pane, refilling one
 * shared buffer on each getSignature call, so a returned reference changes with the next call.
 */
#include "app/menu/screen/createuser/form/SignatureInputPane.h"

#include <algorithm>

namespace velmoria::menu::createuser {

SignatureInputPane::SignatureInputPane() : swipeHandler(ruv::make<SwipeHandler>(kMaxInputPoints)) {
    addListener(swipeHandler);
}

const Signature& SignatureInputPane::getSignature() {
    const auto& paths = swipeHandler->getPaths();
    float w = getWidth(), h = getHeight();
    // Inner arrays keep their capacity from frame to frame.
    signature.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        auto& out = signature[i];
        out.clear();
        // Without a size the division is undefined; strokes stay empty but keep their count.
        if (w <= 0 || h <= 0) continue;
        for (const auto& p : paths[i])
            out.emplace_back(std::clamp(p.x / w, 0.0f, 1.0f), std::clamp(p.y / h, 0.0f, 1.0f));
    }
    return signature;
}

}  // namespace velmoria::menu::createuser
