#pragma once
// The attention game's registration: its classes, for the table of games.

namespace velmoria::games::attention {

// Registers AttentionGame and its scene screens under their dotted names; idempotent.
void registerAttentionClasses();

}  // namespace velmoria::games::attention
