/*
 * Builds the process's one bus on first use and registers its event classes for reflection. The
 * classes are registered before the bus is published to other threads, so whoever gets the bus
 * finds them known. Registration may also be called by itself.
 */
#include "app/shell/bus/ApplicationBus.h"

#include "app/shell/bus/event/Events.h"
#include "engine/utils/reflect/Define.h"

#include <atomic>
#include <mutex>

namespace velmoria::shell::bus {

namespace {
// Null until the bus is fully built. The release store pairs with the acquire load, so a thread
// that sees the pointer also sees the constructed bus.
std::atomic<ApplicationBus*> busInstance{nullptr};
std::mutex busMutex;
}  // namespace

ApplicationBus& ApplicationBus::getInstance() {
    ApplicationBus* bus = busInstance.load(std::memory_order_acquire);
    if (bus) return *bus;
    std::lock_guard<std::mutex> lock(busMutex);
    // Another thread may have built the bus while this one waited, so the pointer is read again;
    // the mutex already gives the ordering.
    bus = busInstance.load(std::memory_order_relaxed);
    if (!bus) {
        registerApplicationBusClasses();
        BusConfiguration configuration;
        configuration.addFeature(feature::SyncPubSub::Default())
            .addFeature(feature::AsynchronousHandlerInvocation::Default())
            .addFeature(feature::AsynchronousMessageDispatch::Default());
        // Lives until the process ends: handlers may still run during static destruction.
        bus = new ApplicationBus(configuration);
        bus->retain();
        busInstance.store(bus, std::memory_order_release);
    }
    return *bus;
}

void registerApplicationBusClasses() {
    namespace reflect = ruv::utils::reflect;
    using namespace event;
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::define<ApplicationBus::ApplicationEvent>(u"cz.pelnor.velmoria.bus.ApplicationBus$ApplicationEvent")
            .asInterface();
        reflect::define<SynchronizationType>(u"cz.pelnor.velmoria.model.sync.RestSynchronizationService$SynchronizationType");
// The class name is joined to the prefix, so DimmerControlEvent becomes
// cz.pelnor.velmoria.bus.event.DimmerControlEvent, and renaming the class changes its registered
// name.
#define VELMORIA_EVENT(T) \
    reflect::define<T>(u"cz.pelnor.velmoria.bus.event." #T).implements<ApplicationBus::ApplicationEvent>()
        VELMORIA_EVENT(DeleteUserSynchronizationEvent);
        VELMORIA_EVENT(DimmerControlEvent);
        VELMORIA_EVENT(DownloadUserSynchronizationEvent);
        VELMORIA_EVENT(MenuControlEvent);
        VELMORIA_EVENT(QRCodeActiveEvent);
        VELMORIA_EVENT(StartFullSynchronizationEvent);
        VELMORIA_EVENT(StartIncrementalSynchronizationEvent);
        VELMORIA_EVENT(SubMenuControlEvent);
#undef VELMORIA_EVENT
    });
}

}  // namespace velmoria::shell::bus
