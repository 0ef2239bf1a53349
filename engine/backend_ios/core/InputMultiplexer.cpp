#include "engine/backend_ios/core/InputMultiplexer.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::backend {

InputMultiplexer::InputMultiplexer(const std::vector<Ref<InputProcessor>>& processors) {
    processors_.reserve(4);
    for (const auto& p : processors) addProcessor(p);
}

void InputMultiplexer::addProcessor(int32_t index, const Ref<InputProcessor>& processor) {
    if (!processor) throw NullPointerError(u"processor cannot be null");
    if (index < 0 || index > size())
        throw IndexError(u"index can't be > size: " + num::toString(index) + u" > " + num::toString(size()));
    processors_.insert(processors_.begin() + index, processor);
}

void InputMultiplexer::removeProcessor(int32_t index) {
    if (index < 0 || index >= size())
        throw IndexError(u"index can't be >= size: " + num::toString(index) + u" >= " + num::toString(size()));
    processors_.erase(processors_.begin() + index);
}

void InputMultiplexer::addProcessor(const Ref<InputProcessor>& processor) {
    if (!processor) throw NullPointerError(u"processor cannot be null");
    processors_.push_back(processor);
}

void InputMultiplexer::removeProcessor(const Ref<InputProcessor>& processor) {
    for (auto it = processors_.begin(); it != processors_.end(); ++it) {
        if (it->get() == processor.get()) {
            processors_.erase(it);
            return;
        }
    }
}

void InputMultiplexer::setProcessors(const std::vector<Ref<InputProcessor>>& processors) {
    processors_.clear();
    for (const auto& p : processors) addProcessor(p);
}

template <class F>
bool InputMultiplexer::dispatch(F&& f) {
    // The walk keeps its own references: a processor may remove itself (or others).
    std::vector<Ref<InputProcessor>> snapshot(processors_);
    for (const auto& p : snapshot)
        if (f(*p)) return true;
    return false;
}

bool InputMultiplexer::keyDown(int32_t k) {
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
