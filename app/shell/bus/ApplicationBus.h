#pragma once
// The product's one publish/subscribe bus, made on first use with the default
// configuration (two dispatcher threads, one unbounded queue) and kept for the
// process. Handlers that touch the scene, GL objects or music post their work to the
// main thread.

#include "app/shell/bus/MessageBus.h"

namespace velmoria::shell::bus {

class ApplicationBus : public MessageBus {
public:
    // Marker of every product event; the bus itself takes any object.
    class ApplicationEvent {
    public:
        virtual ~ApplicationEvent() = default;
    };

    // Any thread; every caller gets the same bus.
    static ApplicationBus& getInstance();

    explicit ApplicationBus(const BusConfiguration& configuration) : MessageBus(configuration) {}
};

// Registers the marker and the event classes of bus/event (idempotent).
void registerApplicationBusClasses();

}  // namespace velmoria::shell::bus
