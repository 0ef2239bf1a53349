#pragma once
// The fuzz entry points of the product's own readers (stored and sent reports,
// synchronisation answers, database rows, screen states, encyclopedia pages, the pack's
// unzip); FuzzTargets.h lists them after the engine's.

#include "tools/fuzz/FuzzTargets.h"

namespace velmoria::fuzz {

std::span<const FuzzTarget> appFuzzTargets();

}  // namespace velmoria::fuzz
