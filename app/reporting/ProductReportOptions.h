#pragma once
// The facts the product hands its error reporting: where reports wait, the platform,
// build type, connection and language, and the selected child's allow-listed fields
// and shortened identifier. The application's start-up installs these; the tests use
// the same ones.

#include "app/reporting/VelmoriaBeaconIntegration.h"

#include <string>

namespace velmoria::reporting {

// `localPath`: the folder of local storage (the build type's root lies below it). Made
// while the settings are up; its providers fail (the report says "UNDEFINED") once
// they are gone.
IntegrationOptions productReportOptions(const std::string& localPath);

}  // namespace velmoria::reporting
