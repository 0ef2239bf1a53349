#pragma once
// Registers the shared records and tables with the reflection registry (names, fields,
// enumeration constants), so the JSON serialiser can write and read them. Call once at
// start-up, before threads use the serialiser; calling it again is harmless.

namespace velmoria::model {

void registerModelClasses();

}  // namespace velmoria::model
