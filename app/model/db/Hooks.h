#pragma once
// The seams through which storage reaches what lives above it: the application bus
// (events are published after the writes they announce have committed), and the
// short forms that keep personal data out of log lines and error reports.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace velmoria::model::db {

class Hooks {
public:
    using Publisher = std::function<void(const ruv::Ref<ruv::Object>& event)>;
    // The application's asynchronous bus publication; none: events are dropped.
    static void setPublisher(Publisher publisher);
    static void publish(const ruv::Ref<ruv::Object>& event);
};

// Walks a record list by index: record lists may be read by several threads, and an
// array's shared iterator may not. Null walks nothing.
template <class T, class F>
void eachOf(const ruv::utils::Array<T>* list, F&& f) {
    if (!list) return;
    for (int32_t i = 0; i < list->size; ++i) f(list->get(i));
}

// The first 8 hex digits of a profile identifier, for logs ("?" when it has none).
ruv::String shortUuid(const ruv::String& uuid);

}  // namespace velmoria::model::db
