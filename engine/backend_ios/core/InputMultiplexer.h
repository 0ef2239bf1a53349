#pragma once
// Hands every input event to an ordered list of processors until one handles it.
// Processors may be added or removed while an event is dispatched: the dispatch
// walks the list as it was when it began.

#include "engine/backend_ios/core/Input.h"
#include "engine/utils/SnapshotArray.h"

#include <vector>

namespace ruv::backend {

class InputMultiplexer : public InputProcessor {
public:
    InputMultiplexer() = default;
    explicit InputMultiplexer(const std::vector<Ref<InputProcessor>>& processors);

    // NullPointerError "processor cannot be null" for none.
    void addProcessor(int32_t index, const Ref<InputProcessor>& processor);
    void removeProcessor(int32_t index);
    void addProcessor(const Ref<InputProcessor>& processor);
    // The first entry that is the same object.
    void removeProcessor(const Ref<InputProcessor>& processor);
    int32_t size() const { return processors_.size; }
    void clear() { processors_.clear(); }
    void setProcessors(const utils::Array<Ref<InputProcessor>>& processors);
    void setProcessors(const std::vector<Ref<InputProcessor>>& processors);
    // The list itself.
    utils::SnapshotArray<Ref<InputProcessor>>& getProcessors() { return processors_; }

    bool keyDown(int32_t keycode) override;
    bool keyUp(int32_t keycode) override;
    bool keyTyped(char16_t character) override;
    bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) override;
    bool mouseMoved(int32_t screenX, int32_t screenY) override;
    bool scrolled(float amountX, float amountY) override;

private:
    template <class F>
    bool dispatch(F&& f);
    utils::SnapshotArray<Ref<InputProcessor>> processors_{4};
};

}  // namespace ruv::backend
