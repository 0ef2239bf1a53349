#pragma once
// What a screen's preloader content reads: the preloader atlas of the screen being
// loaded, and the application's texts. The application makes one per screen load that
// has a preloader and hands it, as an object, to preparePreloaderContent; a screen
// takes it back with `PreloaderAssetsManager::from`. Main thread only.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::g2d {
class TextureRegion;
template <class T>
class Animation;
}  // namespace ruv::g2d

namespace velmoria::shell {

class PreloaderAssetsManager : public ruv::Object {
public:
    using RegionAnimation = ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>;

    // The region of that name in the preloader atlas; RuntimeError when it has none.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name) = 0;
    // The regions name_0 .. name_(frameCount-1) (atlas indices), each shown frameDuration
    // seconds; RuntimeError when a frame is missing.
    virtual ruv::Ref<RegionAnimation> getAnimation(const ruv::String& name, int frameCount, float frameDuration) = 0;
    // The application text of the key.
    virtual ruv::String getText(const ruv::String& key) = 0;

    // The manager passed to preparePreloaderContent, or null when it is none.
    static PreloaderAssetsManager* from(const ruv::Ref<ruv::Object>& object) {
        return dynamic_cast<PreloaderAssetsManager*>(object.get());
    }
};

}  // namespace velmoria::shell
