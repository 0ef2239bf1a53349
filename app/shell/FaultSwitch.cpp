/*
 * Reads the environment at each call and compares the whole name, case included; an unset variable
 * or null name gives false.
 */
#include "app/shell/FaultSwitch.h"

#include <cstdlib>
#include <cstring>

namespace velmoria::shell {

bool faultSwitched(const char* name) {
#ifdef VELMORIA_FAULT_SWITCH
    const char* wanted = std::getenv("VELMORIA_FAULT");
    return wanted && name && std::strcmp(wanted, name) == 0;
#else
    (void)name;
    return false;
#endif
}

}  // namespace velmoria::shell
