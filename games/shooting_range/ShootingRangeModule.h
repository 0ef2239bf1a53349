#pragma once
// The shooting range's registration: its classes, for the table of games.

namespace velmoria::games::shooting_range {

// Registers ShootingRangeGame under its dotted name as a screen class; idempotent.
void registerShootingRangeClasses();

}  // namespace velmoria::games::shooting_range
