#pragma once
// The protocol module's entry point for the product: its game class.

namespace velmoria::games::protocol {

// Registers ProtocolGame under its dotted name with its screen constructor (idempotent).
void registerProtocolClasses();

}  // namespace velmoria::games::protocol
