#pragma once
// The new-profile screens' module: class registration (start-up, before threads).

namespace velmoria::menu::createuser {

void registerCreateUserClasses();

}  // namespace velmoria::menu::createuser
