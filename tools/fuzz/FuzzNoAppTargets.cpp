// The engine readers' fuzz programs link this instead of FuzzAppTargets.cpp: they need
// none of the application's modules, which are most of a fuzz build's time.
#include "tools/fuzz/FuzzAppTargets.h"

namespace velmoria::fuzz {

std::span<const FuzzTarget> appFuzzTargets() { return {}; }

}  // namespace velmoria::fuzz
