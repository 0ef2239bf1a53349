#pragma once
// Where a bus thread's reference to a listener goes once its handler is done. A weakly
// held listener lives as long as its owner keeps it; a handler call on a dispatcher or
// executor thread holds it meanwhile, so when the owner lets go during the call (a
// screen disposed, a button or a screen's music dropped) the last reference would end
// on that thread, and with it a scene object its main thread may still be touching. With
// a poster installed, such a reference is handed to the main thread and ends there.

#include "engine/utils/lang/Object.h"

#include <functional>

namespace velmoria::shell::bus {

using ListenerReleasePoster = std::function<void(ruv::Ref<ruv::Object>)>;

// Installs the poster and takes the calling thread as the main one; an empty one removes it.
void setListenerReleasePoster(ListenerReleasePoster poster);

// Lets the reference go: here on the main thread or without a poster, else through the poster.
void releaseListener(ruv::Ref<ruv::Object>&& listener);

}  // namespace velmoria::shell::bus
