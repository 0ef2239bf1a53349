#pragma once
// The full-screen dimmer shared by the fade transition and the games: black, covering
// the viewport, swallowing touches while shown. It answers each DimmerControlEvent,
// after its 1 s fade, with ScreenDimmerShownEvent or ScreenDimmerHiddenEvent carrying
// the request's number. The bus handler only posts the change to the main thread.

#include "app/shell/bus/event/Events.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <vector>

namespace velmoria::app {

class ScreenDimmer : public ruv::ui::Image {
public:
    explicit ScreenDimmer(const ruv::Ref<ruv::graphics::Texture>& black);
    void onDimmerControl(ruv::Ref<shell::bus::event::DimmerControlEvent> event);
    // Main thread. A request that arrives while another is still fading takes over the
    // other's answer when it goes the same way; one going the other way is answered at
    // once, as it was overtaken. No request is left without its answer.
    void dim(bool dim, int64_t requestId);

private:
    static void answer(bool dim, int64_t requestId);
    std::vector<std::pair<bool, int64_t>> pending_;
};

}  // namespace velmoria::app
