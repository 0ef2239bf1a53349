/*
 * Disposal walks the owned list and checks each element just before using it, so a throw for a bad
 * one leaves earlier resources disposed and later ones untouched.
 */
#include "engine/g2d/maps/tiled/TiledMap.h"

namespace ruv::g2d::maps {

void TiledMap::dispose() {
    if (!ownedResources) return;
    for (int32_t i = 0; i < ownedResources->size; i++) {
        const Ref<Object>& resource = ownedResources->items[i];
        if (!resource) throw NullPointerError(String(u"owned resource is null."));
        auto* disposable = dynamic_cast<backend::Disposable*>(resource.get());
        if (!disposable)
            throw ClassCastError(String(u"owned resource is not disposable: ") + resource->getClass().getName());
        disposable->dispose();
    }
}

}  // namespace ruv::g2d::maps
