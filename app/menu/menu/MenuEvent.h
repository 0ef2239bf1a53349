#pragma once
// Published (asynchronously) when a menu reaches its open position and when it leaves
// it again. Numbered: see MenuEventOrder.

#include "app/shell/bus/ApplicationBus.h"
#include "engine/utils/lang/Class.h"

#include <cstdint>

namespace velmoria::menu {

class MenuEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    enum class MenuEventType { Open, Close };
    MenuEvent(const ruv::Class* targetMenu, MenuEventType type, int64_t number = 0)
        : targetMenu_(targetMenu), type_(type), number_(number) {}
    const ruv::Class* getTargetMenu() const noexcept { return targetMenu_; }
    MenuEventType getMenuEventType() const noexcept { return type_; }
    int64_t getNumber() const noexcept { return number_; }

private:
    const ruv::Class* const targetMenu_;
    const MenuEventType type_;
    const int64_t number_;
};

}  // namespace velmoria::menu
