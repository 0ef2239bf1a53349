#pragma once
// The profile screens' module (the new-profile form and story, the profile screen):
// class registration (start-up, before threads).

namespace velmoria::menu::createuser {

void registerCreateUserClasses();

}  // namespace velmoria::menu::createuser
