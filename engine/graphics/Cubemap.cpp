/*
 * Builds a cube-map texture from a CubemapData and keeps the managed ones registered under their
 * application. The other constructors wrap their faces in a FacedCubemapData and delegate to the
 * first, which uploads through load() and then registers. After a context loss,
 * invalidateAllCubemaps() has the registered cube maps reloaded, either directly or through the
 * asset manager's hook. dispose() deletes the GL name and takes the object off the list again.
 */
#include "engine/graphics/Cubemap.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/ManagedObjects.h"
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

// The index follows the GL order of the faces, and each up vector is perpendicular to its
// direction, as a camera needs.
const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveX{u"PositiveX", 0, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                                           Vector3(0, -1, 0), Vector3(1, 0, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeX{u"NegativeX", 1, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                                           Vector3(0, -1, 0), Vector3(-1, 0, 0)};
// This face looks along Y, so its up vector cannot be on that axis as it is for the X and Z faces;
// it lies on Z instead.
const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveY{u"PositiveY", 2, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                                           Vector3(0, 0, 1), Vector3(0, 1, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeY{u"NegativeY", 3, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                                           Vector3(0, 0, -1), Vector3(0, -1, 0)};
const Cubemap::CubemapSide Cubemap::CubemapSide::PositiveZ{u"PositiveZ", 4, GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                                                           Vector3(0, -1, 0), Vector3(0, 0, 1)};
const Cubemap::CubemapSide Cubemap::CubemapSide::NegativeZ{u"NegativeZ", 5, GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                                           Vector3(0, -1, 0), Vector3(0, 0, -1)};

namespace {

// Never destroyed: objects may still be disposed during static destruction.
ManagedObjects<Cubemap>& managed() {
    static auto* objects = new ManagedObjects<Cubemap>();
    return *objects;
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
        // Rethrown after the cleanup, so the caller still sees the original failure.
        throw;
    }
    // Registration comes last: a cube map whose upload failed never enters the list.
    if (data->isManaged()) addManagedCubemap(Ruv::app, this);
}

// The order of the six arguments is passed on unchanged and decides which file becomes which face.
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
    // Data that is already prepared is used as it is, so a caller may do that work beforehand.
    if (!newData->isPrepared()) newData->prepare();
    // GL applies texture parameters and uploads to whatever is bound to the target, so the bind
    // has to come before all of them.
    bind();
    // The stored settings are forced out because a newly generated GL name, as after reload(),
    // starts with GL's defaults and not with these values.
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    newData->consumeCubemapData();
    // The filter went first; a cube without its asked mip levels takes it again.
    mipLevelsMissing = newData->isMissingMipLevels();
    if (mipLevelsMissing) unsafeSetFilter(minFilter, magFilter, true);
    // Unbinding keeps later calls on this target from changing the cube map by accident.
    Ruv::gl->glBindTexture(glTarget, 0);
}

void Cubemap::reload() {
    if (!isManaged()) throw RuvRuntimeException(u"Tried to reload an unmanaged Cubemap");
    // The old name is overwritten without being deleted, since it went away with the lost context.
    glHandle = Ruv::gl->glGenTexture();
    // Called virtually, so here a subclass's override does run, unlike in the constructor.
    load(data);
}

void Cubemap::dispose() {
    // A zero handle means there is no GL name left to delete, which makes a repeated call do
    // nothing.
    if (glHandle == 0) return;
    // The managed list may hold the last reference.
    Ref<Cubemap> self(this);
    delete_();
    if (data->isManaged()) {
        // Removed under Ruv::app, the same key the constructor registered it with.
        managed().remove(Ruv::app, this);
    }
}

void Cubemap::addManagedCubemap(Application* app, Cubemap* cubemap) { managed().add(app, cubemap); }

void Cubemap::clearAllCubemaps(Application* app) { managed().clear(app); }

void Cubemap::invalidateAllCubemaps(Application* app) {
    // Without an asset manager every cube map reloads from its own data.
    if (!assetManager || !reloadThroughManager) {
        managed().reloadAll(app);
        return;
    }
    auto* list = managed().find(app);
    // An application without an entry has nothing to reload.
    if (!list) return;
    // Holds the list itself alive while the hook runs, even if the registry lets go of it
    // meanwhile.
    Ref<utils::Array<Ref<Cubemap>>> keep(list);
    reloadThroughManager(*keep);
}

String Cubemap::getManagedStatus() { return managed().status(u"Managed cubemap/app: { "); }

int32_t Cubemap::getNumManagedCubemaps() {
    auto* list = managed().find(Ruv::app);
    // No entry at all is an error here, whereas an existing empty list simply counts 0.
    if (!list) throw NullPointerError(u"no managed cubemaps for this application");
    return list->size;
}

}  // namespace ruv::graphics
