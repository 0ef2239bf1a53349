#pragma once
// The safe game's module entry points, called once by the product's registration.

#include "games/safe/SafeManifest.h"

namespace velmoria::safe {

// The game class with its dotted name, for the table of games.
void registerSafeClasses();

}  // namespace velmoria::safe
