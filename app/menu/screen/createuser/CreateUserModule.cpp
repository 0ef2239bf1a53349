#include "app/menu/screen/createuser/CreateUserModule.h"

#include "app/menu/screen/createuser/form/SignatureText.h"

namespace velmoria::menu::createuser {

void registerCreateUserClasses() { registerSignatureClasses(); }

}  // namespace velmoria::menu::createuser
