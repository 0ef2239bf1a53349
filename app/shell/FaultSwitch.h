#pragma once
// Faults the walk's own check puts into the product, one a run, to see the walk catch
// each (tests/walk). Only the test build has the switch (VELMORIA_FAULT_SWITCH): there
// VELMORIA_FAULT=<name> turns that fault on; elsewhere no fault is ever on.

namespace velmoria::shell {

// Whether the fault of that name is on.
bool faultSwitched(const char* name);

}  // namespace velmoria::shell
