#pragma once
// The launcher's platform services on Linux: the connection kind from the kernel's
// routing table, free space from statvfs, and the trivial legacy checks. No name
// lookup and no outside host is ever contacted.

#include "app/shell/platform/IConnectionManager.h"
#include "app/shell/platform/IFileSystemManager.h"
#include "app/shell/platform/ILegacyManager.h"

#include <string>

namespace velmoria::shell {

class LinuxConnectionManager : public IConnectionManager {
public:
    // The routing table to read; tests hand in a file of their own.
    explicit LinuxConnectionManager(std::string routeTable = "/proc/net/route") : routeTable_(std::move(routeTable)) {}
    // Mobile when the default route's interface is a WWAN one ("ww..."), else Wifi
    // (also without a table or a default route), never Ethernet or Unknown.
    ConnectionType getConnectionType() override;

private:
    std::string routeTable_;
};

class LinuxFileSystemManager : public IFileSystemManager {
public:
    // f_bavail * f_frsize of the file system holding path. When nothing exists at path
    // an empty probe file is made there for the query and removed afterwards; a folder
    // or file that existed is left alone.
    std::optional<int64_t> getSpaceAvailable(const ruv::String& path) override;
};

class LinuxLegacyManager : public ILegacyManager {
public:
    bool needLegacyCheck() override { return false; }
    bool isSupportedDevice() override { return true; }
    void checkLegacy() override {}
};

}  // namespace velmoria::shell
