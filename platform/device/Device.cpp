/*
 * Keeps one process-wide DeviceConfig, replaced as a whole under a mutex, and derives the version
 * number and the machine name from it.
 */
#include "platform/device/Device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::device {

namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
DeviceConfig& config() {
    static DeviceConfig c;
    return c;
}
}  // namespace

const DeviceConfig& current() { return config(); }

void configure(const DeviceConfig& c) {
    std::lock_guard<std::mutex> g(lock());
    config() = c;
}

void reset() { configure(DeviceConfig{}); }

// atoi stops at the first character that is not a digit, so "16.0" gives 16.
int32_t systemMajorVersion() { return std::atoi(current().systemVersion.c_str()); }

int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, const void*, size_t) {
    if (!name || std::strcmp(name, "hw.machine") != 0 || !oldlenp) {
        errno = ENOENT;
        return -1;
    }
    const std::string& m = current().machine;
    // The size includes the terminating zero: "iPad8,11" needs 9 bytes. A null oldp asks for this
    // size alone.
    size_t need = m.size() + 1;
    if (!oldp) {
        *oldlenp = need;
        return 0;
    }
    if (*oldlenp < need) {
        errno = ENOMEM;
        return -1;
    }
    std::memcpy(oldp, m.c_str(), need);
    *oldlenp = need;
    return 0;
}

}  // namespace platform::device
