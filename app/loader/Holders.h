#pragma once
// Process-wide slots for the loader's singletons and seams. A slot is leaked on
// purpose (threads may read it during static destruction).

#include "app/shell/Holder.h"
#include "engine/utils/lang/Object.h"

namespace velmoria::loader {

// A seam set by the launcher or a test and read from any thread.
using shell::Holder;

// A main-thread singleton: made on first use, cleared by its dispose().
template <class T>
class Singleton {
public:
    static T& instance() {
        ruv::Ref<T>& s = slot();
        if (!s) s = ruv::make<T>();
        return *s;
    }
    static T* existing() { return slot().get(); }
    // Clears the slot if it still holds `self` (the caller keeps `self` alive).
    static void clear(T* self) {
        if (slot().get() == self) slot() = nullptr;
    }

private:
    static ruv::Ref<T>& slot() {
        static ruv::Ref<T>* s = new ruv::Ref<T>();
        return *s;
    }
};

}  // namespace velmoria::loader
