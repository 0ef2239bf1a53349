#pragma once
// The screens and games of the product, registered together so their classes can be
// found by registered name (the table of games, screen changes, stored state).

namespace velmoria::product {

// Registers the classes of every screen and game module; idempotent.
void registerProductModules();

}  // namespace velmoria::product
