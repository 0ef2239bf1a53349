#pragma once
// The sound control's two events: sound switched back on elsewhere (the control sets
// the level to 0.25), and a menu finished closing (the volume slider closes).

#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::menu {

class UnmuteEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};
class MenuClosedEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};

}  // namespace velmoria::menu
