#pragma once
// Free space on the device, answered by the launcher. Read from any thread.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>

namespace velmoria::shell {

class IFileSystemManager : public ruv::Object {
public:
    // The free bytes of the file system holding `path`, or none after logging
    // "Can't get free space for path: " with the path.
    virtual std::optional<int64_t> getSpaceAvailable(const ruv::String& path) = 0;
};

}  // namespace velmoria::shell
