#include "engine/graphics/Cubemap.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/FacedCubemapData.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <vector>

namespace ruv::graphics {

using backend::Application;
using backend::GL20;
using backend::Ruv;
using math::Vector3;

const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveX{u"PositiveX", 0, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                                           Vector3(0, -1, 0), Vector3(1, 0, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeX{u"NegativeX", 1, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                                           Vector3(0, -1, 0), Vector3(-1, 0, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveY{u"PositiveY", 2, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                                           Vector3(0, 0, 1), Vector3(0, 1, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeY{u"NegativeY", 3, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                                           Vector3(0, 0, -1), Vector3(0, -1, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveZ{u"PositiveZ", 4, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                                           Vector3(0, -1, 0), Vector3(0, 0, 1)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeZ{u"NegativeZ", 5, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                                           Vector3(0, -1, 0), Vector3(0, 0, -1)};

namespace {

using CubemapList = utils::Array<Ref<Cubemap>>;

// One entry per application, kept by identity. The weak reference tells when the
// application is gone, so a new one at the same address does not inherit its list.
struct ManagedEntry {
    Application* app;
    WeakRef<Application> alive;
    Ref<CubemapList> cubemaps;
};

std::vector<ManagedEntry>& managedCubemaps() {
    // Never destroyed: cube maps may still be disposed during static destruction.
    static auto* entries = new std::vector<ManagedEntry>();
    std::erase_if(*entries, [](const ManagedEntry& e) { return e.alive.expired(); });
    return *entries;
}

CubemapList* findCubemaps(Application* app) {
    for (auto& e : managedCubemaps())
        if (e.app == app) return e.cubemaps.get();
    return nullptr;
}

}  // namespace

Cubemap::Cubemap(const Ref<CubemapData>& data) : GLTexture(GL20::GL_TEXTURE_CUBE_MAP), data(data) {
    requireNonNull(data, u"data");
    try {
        // A constructor cannot reach a subclass's override.
        Cubemap::load(data);
    } catch (...) {
        // The cube map never comes to be: its GL name would be lost.
        delete_();
        throw;
    }
    if (data->isManaged()) addManagedCubemap(Ruv::app, this);
}

Cubemap::Cubemap(const Ref<backend::FileHandle>& positiveX, const Ref<backend::FileHandle>& negativeX,
                 const Ref<backend::FileHandle>& positiveY, const Ref<backend::FileHandle>& negativeY,
                 const Ref<backend::FileHandle>& positiveZ, const Ref<backend::FileHandle>& negativeZ,
                 bool useMipMaps)
    : Cubemap(Ref<CubemapData>(
          make<FacedCubemapData>(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ, useMipMaps))) {}

Cubemap::Cubemap(const Ref<Pixmap>& positiveX, const Ref<Pixmap>& negativeX, const Ref<Pixmap>& positiveY,
                 const Ref<Pixmap>& negativeY, const Ref<Pixmap>& positiveZ, const Ref<Pixmap>& negativeZ,
                 bool useMipMaps)
    : Cubemap(Ref<CubemapData>(
          make<FacedCubemapData>(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ, useMipMaps))) {}

Cubemap::Cubemap(int32_t width, int32_t height, int32_t depth, Pixmap::Format format)
    : Cubemap(Ref<CubemapData>(make<FacedCubemapData>(width, height, depth, format))) {}

Cubemap::Cubemap(const Ref<TextureData>& positiveX, const Ref<TextureData>& negativeX,
                 const Ref<TextureData>& positiveY, const Ref<TextureData>& negativeY,
                 const Ref<TextureData>& positiveZ, const Ref<TextureData>& negativeZ)
    : Cubemap(Ref<CubemapData>(
          make<FacedCubemapData>(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ))) {}

int32_t Cubemap::getWidth() { return data->getWidth(); }
int32_t Cubemap::getHeight() { return data->getHeight(); }
bool Cubemap::isManaged() { return data->isManaged(); }

void Cubemap::load(const Ref<CubemapData>& newData) {
    requireNonNull(newData, u"data");
    if (!newData->isPrepared()) newData->prepare();
    bind();
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    newData->consumeCubemapData();
    Ruv::gl->glBindTexture(glTarget, 0);
}

void Cubemap::reload() {
    if (!isManaged()) throw RuvRuntimeException(u"Tried to reload an unmanaged Cubemap");
    glHandle = Ruv::gl->glGenTexture();
    load(data);
}

void Cubemap::dispose() {
    if (glHandle == 0) return;
    // The managed list may hold the last reference.
    Ref<Cubemap> self(this);
    delete_();
    if (data->isManaged()) {
        if (CubemapList* cubemaps = findCubemaps(Ruv::app)) cubemaps->removeValue(self, true);
    }
}

void Cubemap::addManagedCubemap(Application* app, Cubemap* cubemap) {
    CubemapList* cubemaps = findCubemaps(app);
    if (!cubemaps) {
        auto list = make<CubemapList>();
        cubemaps = list.get();
        managedCubemaps().push_back({app, WeakRef<Application>(app), list});
    }
    cubemaps->add(Ref<Cubemap>(cubemap));
}

void Cubemap::clearAllCubemaps(Application* app) {
    std::erase_if(managedCubemaps(), [app](const ManagedEntry& e) { return e.app == app; });
}

void Cubemap::invalidateAllCubemaps(Application* app) {
    CubemapList* cubemaps = findCubemaps(app);
    if (!cubemaps) return;
    // Without an asset manager every cube map reloads from its own data.
    Ref<CubemapList> keep(cubemaps);
    for (int32_t i = 0; i < keep->size; i++) keep->get(i)->reload();
}

String Cubemap::getManagedStatus() {
    String status = u"Managed cubemap/app: { ";
    for (auto& e : managedCubemaps()) status = status + num::toString(e.cubemaps->size) + u" ";
    return status + u"}";
}

int32_t Cubemap::getNumManagedCubemaps() {
    CubemapList* cubemaps = findCubemaps(Ruv::app);
    if (!cubemaps) throw NullPointerError(u"no managed cubemaps for this application");
    return cubemaps->size;
}

}  // namespace ruv::graphics
