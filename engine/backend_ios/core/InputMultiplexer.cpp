/*
 * Passes each event along a list of processors in order. The event methods wrap their arguments in
 * a lambda and leave the walk to dispatch, which returns true at the first processor that handles
 * the event. Being a processor itself, a multiplexer can be an entry in another one. The add calls
 * refuse null because dispatch dereferences entries without a test.
 */
#include "engine/backend_ios/core/InputMultiplexer.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::backend {

// Goes through addProcessor, so a null entry makes construction throw.
InputMultiplexer::InputMultiplexer(const std::vector<Ref<InputProcessor>>& processors) {
    for (const auto& p : processors) addProcessor(p);
}

// Position decides priority: index 0 is offered events before all others.
void InputMultiplexer::addProcessor(int32_t index, const Ref<InputProcessor>& processor) {
    if (!processor) throw NullPointerError(u"processor cannot be null");
    processors_.insert(index, processor);
}

void InputMultiplexer::removeProcessor(int32_t index) {
    processors_.removeIndex(index);
}

void InputMultiplexer::addProcessor(const Ref<InputProcessor>& processor) {
    if (!processor) throw NullPointerError(u"processor cannot be null");
    processors_.add(processor);
}

void InputMultiplexer::removeProcessor(const Ref<InputProcessor>& processor) {
    // The flag asks for comparison by identity, not by equality.
    processors_.removeValue(processor, true);
}

void InputMultiplexer::setProcessors(const utils::Array<Ref<InputProcessor>>& processors) {
    processors_.clear();
    // If an entry is null the throw comes after the old list was cleared, leaving just the entries
    // before it.
    for (int32_t i = 0; i < processors.size; i++) addProcessor(processors.get(i));
}

void InputMultiplexer::setProcessors(const std::vector<Ref<InputProcessor>>& processors) {
    processors_.clear();
    for (const auto& p : processors) addProcessor(p);
}

template <class F>
bool InputMultiplexer::dispatch(F&& f) {
    // The walk sees the list as it began: a processor may remove itself (or others).
    for (const Ref<InputProcessor>& p : processors_.walk())
        if (f(*p)) return true;
    // Reached when the list is empty or every processor declined; an enclosing multiplexer then
    // tries its next entry.
    return false;
}

bool InputMultiplexer::keyDown(int32_t k) {
    // Capturing by reference is enough, as dispatch calls the lambda before it returns.
    return dispatch([&](InputProcessor& p) { return p.keyDown(k); });
}
bool InputMultiplexer::keyUp(int32_t k) {
    return dispatch([&](InputProcessor& p) { return p.keyUp(k); });
}
bool InputMultiplexer::keyTyped(char16_t c) {
    return dispatch([&](InputProcessor& p) { return p.keyTyped(c); });
}
bool InputMultiplexer::touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return dispatch([&](InputProcessor& p) { return p.touchDown(x, y, pointer, button); });
}
bool InputMultiplexer::touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return dispatch([&](InputProcessor& p) { return p.touchUp(x, y, pointer, button); });
}
bool InputMultiplexer::touchDragged(int32_t x, int32_t y, int32_t pointer) {
    return dispatch([&](InputProcessor& p) { return p.touchDragged(x, y, pointer); });
}
bool InputMultiplexer::mouseMoved(int32_t x, int32_t y) {
    return dispatch([&](InputProcessor& p) { return p.mouseMoved(x, y); });
}
bool InputMultiplexer::scrolled(float ax, float ay) {
    return dispatch([&](InputProcessor& p) { return p.scrolled(ax, ay); });
}

}  // namespace ruv::backend
