#pragma once
// The runes game's registration: its classes (for the table of games) and, inline so
// only the describers' library needs the manifest types, its asset describer.

namespace velmoria::games::runes {

// Registers RunesGame under its dotted name as a screen class; idempotent.
void registerRunesClasses();

}  // namespace velmoria::games::runes
