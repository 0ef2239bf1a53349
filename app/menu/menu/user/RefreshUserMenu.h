#pragma once
// Asks the user menu (and the main menu's profile box) to rebuild its list of profiles.

#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::menu {

class RefreshUserMenu : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};

}  // namespace velmoria::menu
