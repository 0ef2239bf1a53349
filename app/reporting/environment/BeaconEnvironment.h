#pragma once
// The client's identity on the wire and a per-thread mark of threads busy with the
// client's own work.

namespace velmoria::reporting {

class BeaconEnvironment {
public:
    static constexpr const char* SDK_NAME = "beacon";
    static constexpr const char* SDK_VERSION = "1.7.25-aad53";
    // "beacon/1.7.25-aad53"
    static const char* getBeaconName() { return "beacon/1.7.25-aad53"; }
    static void startManagingThread();
    static void stopManagingThread();
    static bool isManagingThread();
};

// Marks the calling thread for a scope.
class ManagedThreadScope {
public:
    ManagedThreadScope() { BeaconEnvironment::startManagingThread(); }
    ~ManagedThreadScope() { BeaconEnvironment::stopManagingThread(); }
    ManagedThreadScope(const ManagedThreadScope&) = delete;
    ManagedThreadScope& operator=(const ManagedThreadScope&) = delete;
};

}  // namespace velmoria::reporting
