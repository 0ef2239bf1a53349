#pragma once
// After a game or a rank refresh: the games submenu redraws its rank bars.

#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::menu {

class RefreshMainMenuProgressBarsEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};

}  // namespace velmoria::menu
