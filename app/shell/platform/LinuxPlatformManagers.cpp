/*
 * Finds the connection kind by scanning a routing table in text form, and the free space by asking
 * statvfs. Both look afresh on every call and keep no result.
 */
#include "app/shell/platform/LinuxPlatformManagers.h"

#include "app/shell/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velmoria::shell {

using ruv::String;

IConnectionManager::ConnectionType LinuxConnectionManager::getConnectionType() {
    std::ifstream in(routeTable_);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // The flags column is hexadecimal text: "0003" becomes 3, whose lowest bit marks the route
        // as up.
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        constexpr unsigned long RTF_UP_FLAG = 0x1;
        // An all-zero destination is the default route, and the first one that is up decides:
        // "wwan0" gives Mobile, "eth0" gives Wifi.
        if (destination == "00000000" && (f & RTF_UP_FLAG))
            return iface.rfind("ww", 0) == 0 ? ConnectionType::Mobile : ConnectionType::Wifi;
    }
    return ConnectionType::Wifi;
}

std::optional<int64_t> LinuxFileSystemManager::getSpaceAvailable(const String& path) {
    std::string p = path.toUtf8();
    struct stat st {};
    bool probe = false;
    // lstat does not follow links, so a dangling link counts as existing and gets no probe.
    if (::lstat(p.c_str(), &st) != 0) {
        // O_EXCL: never take over a file that appeared meanwhile.
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            probe = true;
        } else {
            // Only logged: the statvfs call below still decides the result.
            Log::err(String(u"FileSystemManager"),
                     String(u"Can't create probe file: ") + path + u" (" + String::fromUtf8(std::strerror(errno)) + u")");
        }
    }
    struct statvfs fs {};
    int rc = ::statvfs(p.c_str(), &fs);
    // Saved at once, since unlink may overwrite errno.
    int error = errno;
    if (probe) ::unlink(p.c_str());
    if (rc != 0) {
        Log::err(String(u"FileSystemManager"), String(u"Can't get free space for path: ") + path + u"!",
                 std::make_exception_ptr(ruv::IOException(String::fromUtf8(std::strerror(error)))));
        return std::nullopt;
    }
    // Widened before multiplying: 2,000,000 blocks of 4096 bytes are 8,192,000,000, more than 32
    // bits hold.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

}  // namespace velmoria::shell
