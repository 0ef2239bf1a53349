#pragma once
// Published (asynchronously) while a menu starts or stops covering the screen: true
// asks the screen below to pause. Numbered: see MenuEventOrder.

#include "app/shell/bus/ApplicationBus.h"

#include <cstdint>

namespace velmoria::menu {

class MenuPauseEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    explicit MenuPauseEvent(bool isPause, int64_t number = 0) : isPause(isPause), number(number) {}
    const bool isPause;
    const int64_t number;
    int64_t getNumber() const noexcept { return number; }
};

}  // namespace velmoria::menu
