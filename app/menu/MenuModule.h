#pragma once
// Registers the classes of the menus and the loader screen; idempotent.

namespace velmoria::menu {
void registerMenuModule();
}
