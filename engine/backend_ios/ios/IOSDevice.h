#pragma once
// The table of known devices and their screens' pixels per inch, keyed by the
// machine identifier ("iPhone10,3").

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <unordered_map>

namespace ruv::backend {

class IOSDevice : public Object {
public:
    IOSDevice(String classifier, String machineString, int32_t ppi)
        : classifier(std::move(classifier)), machineString(std::move(machineString)), ppi(ppi) {}

    const String classifier;
    const String machineString;
    const int32_t ppi;

    // TODO: the engine's ObjectMap once it lands.
    using Map = std::unordered_map<String, Ref<IOSDevice>>;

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
