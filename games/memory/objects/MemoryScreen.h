#pragma once
// What the memory game's actors need of their screen; the game screen implements it and
// tests give a small fake.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::memory {

class MemoryScreen {
public:
    virtual ~MemoryScreen() = default;
    // A region of the game's atlases by its "gfx/..." name.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getMemoryRegion(const ruv::String& name) = 0;
    // Plays the game's music of that name once.
    virtual void playMemorySound(const ruv::String& name) = 0;
    virtual void triggerMemoryScenarioStep(const ruv::String& step) = 0;
    virtual bool isUseHdAssets() const = 0;
};

}  // namespace velmoria::games::memory
