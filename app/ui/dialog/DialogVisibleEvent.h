#pragma once
// The bus event of a dialog that became visible or invisible, and the process-wide
// count of visible dialogs that games and screens consult. The constructors change
// the count; receivers learn the state from it. Dialogs construct the events only on
// the main thread; the count is atomic because other threads read it.

#include "app/shell/bus/ApplicationBus.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <atomic>
#include <cstdint>

namespace velmoria::ui {

class DialogVisibleEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    // True adds one; false subtracts one but never below 0.
    DialogVisibleEvent(bool visible, ruv::String dialogName);
    explicit DialogVisibleEvent(bool visible) : DialogVisibleEvent(visible, ruv::String()) {}

    const ruv::String& getDialogName() const noexcept { return dialogName; }

    static bool isDialogVisible() noexcept { return visibleDialogCount.load() > 0; }
    static int32_t getVisibleDialogCount() noexcept { return visibleDialogCount.load(); }
    static void clearVisibleDialogCount() noexcept { visibleDialogCount.store(0); }

private:
    ruv::String dialogName;
    static inline std::atomic<int32_t> visibleDialogCount{0};
};

}  // namespace velmoria::ui
