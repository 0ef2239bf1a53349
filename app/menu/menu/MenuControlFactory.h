#pragma once
// The application's menu layer: a MenuController with the registered menus, as the
// application's menu-control seam wants it.

#include "app/velmoria/Velmoria.h"

namespace velmoria::menu {
ruv::Ref<app::Velmoria::MenuControl> makeMenuControl(float width, float height);
}
