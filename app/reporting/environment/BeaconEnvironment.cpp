/*
 * Counts the managed scopes open on each thread, so nested scopes work and the thread stays marked
 * until the outermost one ends.
 */
#include "app/reporting/environment/BeaconEnvironment.h"

#include "app/reporting/util/ReportLog.h"

namespace velmoria::reporting {

namespace {
thread_local int beaconThread = 0;
}

void BeaconEnvironment::startManagingThread() {
    if (beaconThread > 0) ReportLog::warn("BeaconEnvironment", "Thread already managed by Beacon");
    ++beaconThread;
}

void BeaconEnvironment::stopManagingThread() {
    // An unmatched stop first raises the count to 1, so the decrement below returns it to 0 and
    // never goes negative.
    if (beaconThread == 0) {
        startManagingThread();
        ReportLog::warn("BeaconEnvironment", "Thread not yet managed by Beacon");
    }
    --beaconThread;
}

bool BeaconEnvironment::isManagingThread() { return beaconThread > 0; }

}  // namespace velmoria::reporting
