#pragma once
// The table of known devices and their screens' pixels per inch, keyed by the
// machine identifier ("iPhone10,3").

#include "engine/utils/ObjectMap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {

class IOSDevice : public Object {
public:
    IOSDevice(String classifier, String machineString, int32_t ppi)
        : classifier(std::move(classifier)), machineString(std::move(machineString)), ppi(ppi) {}

    const String classifier;
    const String machineString;
    const int32_t ppi;

    using Map = utils::ObjectMap<String, Ref<IOSDevice>>;

    // A new table with the built-in devices.
    static Map populateWithKnownDevices();
    // Adds or replaces the entry under machineString.
    static void addDeviceToMap(Map& map, const String& classifier, const String& machineString, int32_t ppi);
};

// The running device's machine identifier ("hw.machine").
struct HWMachine {
    static String getMachineString();
};

}  // namespace ruv::backend
