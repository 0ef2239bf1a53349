#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"

#include "app/shell/Log.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "engine/scene2d/InputListener.h"

#include <mutex>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Factory = VelmoriaComponentDialogFactory;

namespace {

std::mutex instanceLock;
Ref<Factory>& instanceSlot() {
    static Ref<Factory>* slot = new Ref<Factory>();
    return *slot;
}

String simpleName() { return u"VelmoriaComponentDialogFactory"; }

}  // namespace

void Factory::init(Stage* stage) {
    std::lock_guard lock(instanceLock);
    if (instanceSlot()) {
        shell::Log::info(ruv::Class::of<Factory>(), simpleName() + u" already initialized! Skipping initialization...");
        return;
    }
    instanceSlot() = make<Factory>(stage);
}

Factory& Factory::getInstance() {
    Ref<Factory> factory;
    {
        std::lock_guard lock(instanceLock);
        factory = instanceSlot();
    }
    if (!factory) {
        const String message = simpleName() + u" is not initialized!";
        shell::Log::err(ruv::Class::of<Factory>(), message);
        throw ruv::StateError(message);
    }
    return *factory;
}

ruv::scene2d::Stage* Factory::getDialogStage() { return getInstance().stage; }

void Factory::dispose() {
    Ref<Factory> old;
    std::lock_guard lock(instanceLock);
    if (instanceSlot().get() == this) old = std::move(instanceSlot());
    instanceSlot() = nullptr;
}

Ref<VelmoriaComponentDialog> Factory::createStandardDialog(const Components& components) {
    Components list(components);
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<DimmerDialogComponent>(DimmerDialogComponent::DEFAULT_DIMMER_ALPHA));
    list.push_back(make<TouchCloseDialogComponent>());
    list.push_back(make<ViewportMaximumSizeComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    return createDialog(list);
}

Ref<VelmoriaComponentDialog> Factory::createStandardUntouchableDialog(const Components& components) {
    Components list(components);
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<DimmerDialogComponent>());
    list.push_back(make<ViewportMaximumSizeComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    return createDialog(list);
}

Ref<VelmoriaComponentDialog> Factory::createDialog(const Components& components) {
    return createDialog(*DEFAULT_DIALOG_TYPE, components);
}

Ref<VelmoriaComponentDialog> Factory::createDialog(const DialogType& type, const Components& components) {
    return createDialog(stage, type, components);
}

Ref<VelmoriaComponentDialog> Factory::createDialog(Stage* on, const DialogType& type, const Components& components) {
    return make<VelmoriaComponentDialog>(on, type, components);
}

}  // namespace velmoria::ui
