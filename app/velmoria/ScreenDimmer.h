#pragma once
// The full-screen dimmer shared by the fade transition and the games: black, covering
// the viewport, swallowing touches while shown. It answers each DimmerControlEvent,
// after its 1 s fade, with ScreenDimmerShownEvent or ScreenDimmerHiddenEvent carrying
// the request's number. The bus handler only posts the change to the main thread.

#include "app/shell/bus/event/Events.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

namespace velmoria::app {

class ScreenDimmer : public ruv::ui::Image {
public:
    explicit ScreenDimmer(const ruv::Ref<ruv::graphics::Texture>& black);
    void onDimmerControl(ruv::Ref<shell::bus::event::DimmerControlEvent> event);
    // Main thread.
    void dim(bool dim, int64_t requestId);
};

}  // namespace velmoria::app
