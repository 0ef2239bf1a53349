#pragma once
// Legacy-device checks of the asset-pack loader; trivial on this platform.

#include "engine/utils/lang/Object.h"

namespace velmoria::shell {

class ILegacyManager : public ruv::Object {
public:
    virtual bool needLegacyCheck() = 0;
    virtual bool isSupportedDevice() = 0;
    virtual void checkLegacy() = 0;
};

}  // namespace velmoria::shell
