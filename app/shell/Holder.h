#pragma once
// A process-wide slot for a service or seam, set by the launcher or a test and read
// from any thread. The slot is leaked on purpose: threads may read it during static
// destruction.

#include "engine/utils/lang/Object.h"

#include <mutex>

namespace velmoria::shell {

template <class T>
class Holder {
public:
    static ruv::Ref<T> get() {
        std::lock_guard<std::mutex> l(state().lock);
        return state().value;
    }
    // The previous value goes after the lock is released, so its destructor may read
    // the slot again.
    static void set(ruv::Ref<T> value) {
        {
            std::lock_guard<std::mutex> l(state().lock);
            state().value.swap(value);
        }
    }

private:
    struct State {
        std::mutex lock;
        ruv::Ref<T> value;
    };
    static State& state() {
        static State* s = new State();
        return *s;
    }
};

}  // namespace velmoria::shell
