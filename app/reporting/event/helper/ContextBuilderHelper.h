#pragma once
// Builder helpers the client registers: the calling thread's context into each
// event, and the web request (none is ever served on this platform).

#include "app/reporting/event/Event.h"

namespace velmoria::reporting {

class BeaconClient;

class ContextBuilderHelper final : public EventBuilderHelper {
public:
    explicit ContextBuilderHelper(BeaconClient& client) : client_(client) {}
    void helpBuildingEvent(EventBuilder& builder) override;

private:
    BeaconClient& client_;
};

class HttpEventBuilderHelper final : public EventBuilderHelper {
public:
    void helpBuildingEvent(EventBuilder&) override {}
};

}  // namespace velmoria::reporting
