#pragma once
// Registers the messages the result animations handle: the three rank events
// (idempotent).

namespace velmoria::framework {

void registerResultClasses();

}  // namespace velmoria::framework
