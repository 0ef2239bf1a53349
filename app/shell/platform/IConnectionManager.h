#pragma once
// The device's network connection, answered by the launcher. Read from any thread.

#include "engine/utils/lang/EnumNames.h"
#include "engine/utils/lang/Object.h"

namespace velmoria::shell {

class IConnectionManager : public ruv::Object {
public:
    // The constant names are part of the error reports: mixed case, in this order.
    enum class ConnectionType { Wifi, Mobile, Ethernet, Unknown };
    static constexpr ruv::EnumNames<ConnectionType, 4> connectionTypeNames{
        u"velmoria.shell.IConnectionManager.ConnectionType", {u"Wifi", u"Mobile", u"Ethernet", u"Unknown"}};

    virtual ConnectionType getConnectionType() = 0;
    virtual bool isUsingMobileData() { return getConnectionType() == ConnectionType::Mobile; }
};

}  // namespace velmoria::shell
