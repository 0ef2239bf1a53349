#pragma once
// Registers the events storage and synchronisation publish, so the application bus
// can tell them apart by type. Call once at start-up, before threads publish;
// calling it again is harmless.

namespace velmoria::model::sync {

void registerPersistenceClasses();

}  // namespace velmoria::model::sync
