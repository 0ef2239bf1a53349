/*
 * Each public constructor narrows its arguments down to one TextureData and ends in the protected
 * constructor, which loads that data and lists the texture if the data is managed. Loading
 * prepares the data when needed, uploads it under the bound GL name and sends the sampling
 * settings again. After a context loss, invalidateAllTextures() either lets each listed texture
 * take a new name and load its own data again, or passes the whole list to the asset manager's
 * hook. The list is shared by the process and keyed by application; dispose() takes a texture out
 * of it.
 */
#include "engine/graphics/Texture.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/ManagedObjects.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <vector>

namespace ruv::graphics {

using backend::Application;
using backend::GL20;
using backend::Ruv;

namespace {

// Never destroyed: objects may still be disposed during static destruction.
ManagedObjects<Texture>& managed() {
    static auto* objects = new ManagedObjects<Texture>();
    return *objects;
}

}  // namespace

Texture::Texture(const String& internalPath) : Texture(Ruv::files->internal(internalPath)) {}

Texture::Texture(const Ref<backend::FileHandle>& file) : Texture(file, std::nullopt, false) {}

Texture::Texture(const Ref<backend::FileHandle>& file, bool useMipMaps) : Texture(file, std::nullopt, useMipMaps) {}

Texture::Texture(const Ref<backend::FileHandle>& file, std::optional<Pixmap::Format> format, bool useMipMaps)
    : Texture(TextureData::Factory::loadFromFile(file, format, useMipMaps)) {}

Texture::Texture(const Ref<Pixmap>& pixmap) : Texture(pixmap, std::nullopt, false) {}

Texture::Texture(const Ref<Pixmap>& pixmap, bool useMipMaps) : Texture(pixmap, std::nullopt, useMipMaps) {}

Texture::Texture(const Ref<Pixmap>& pixmap, std::optional<Pixmap::Format> format, bool useMipMaps)
    : Texture(make<PixmapTextureData>(pixmap, format, useMipMaps, false)) {}

Texture::Texture(int32_t width, int32_t height, Pixmap::Format format)
    : Texture(make<PixmapTextureData>(make<Pixmap>(width, height, format), std::nullopt, false, true)) {
    // Made to be drawn into: its blank pixels say nothing of what it will show.
    texelAlpha.reset();
}

// The GL name is generated before the data is looked at. Null data, which is also what the factory
// returns for a null file, makes load() throw NullPointerError, and the target constructor's catch
// block then deletes the name.
Texture::Texture(const Ref<TextureData>& data) : Texture(GL20::GL_TEXTURE_2D, Ruv::gl->glGenTexture(), data) {}

Texture::Texture(int32_t glTarget, int32_t glHandle, const Ref<TextureData>& data) : GLTexture(glTarget, glHandle) {
    try {
        Texture::load(data);
    } catch (...) {
        // The texture never comes to be: its GL name would be lost.
        delete_();
        throw;
    }
    // Comes after the load, so a texture whose load failed never enters the list.
    if (data->isManaged()) addManagedTexture(Ruv::app, this);
}

int32_t Texture::getWidth() { return data->getWidth(); }
int32_t Texture::getHeight() { return data->getHeight(); }
bool Texture::isManaged() { return data->isManaged(); }

void Texture::load(const Ref<TextureData>& newData) {
    if (!newData) throw NullPointerError(u"data cannot be null.");
    // On the first load data is still null and the check is skipped. Later loads must keep the
    // status, because the constructor decides list membership once and dispose() consults the
    // current data to know whether to leave the list.
    if (data && newData->isManaged() != data->isManaged())
        throw RuvRuntimeException(u"New data must have the same managed status as the old data");
    data = newData;
    if (!data->isPrepared()) data->prepare();
    bind();
    uploadImageData(GL20::GL_TEXTURE_2D, data.get(), 0, &texelAlpha);
    // The data knows about missing levels only after the upload, and the flag has to be set before
    // the minification filter is sent.
    mipLevelsMissing = data->isMissingMipLevels();
    // Forced because a name fresh from reload() starts with GL's own defaults: a comparison with
    // the cached values would find no change and send nothing.
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    Ruv::gl->glBindTexture(glTarget, 0);
}

void Texture::reload() {
    if (!isManaged()) throw RuvRuntimeException(u"Tried to reload unmanaged Texture");
    glHandle = Ruv::gl->glGenTexture();
    // Passes the member itself, so the status check compares the data with itself and the
    // assignment changes nothing.
    load(data);
}

void Texture::draw(const Pixmap& pixmap, int32_t x, int32_t y) {
    if (data->isManaged()) throw RuvRuntimeException(u"can't draw to a managed texture");
    texelAlpha.reset();
    bind();
    Ruv::gl->glTexSubImage2D(glTarget, 0, x, y, pixmap.getWidth(), pixmap.getHeight(), pixmap.getGLFormat(),
                             pixmap.getGLType(), pixmap.getPixels().get());
}

void Texture::dispose() {
    // A zero name marks a texture already disposed, which makes a second call do nothing.
    if (glHandle == 0) return;
    // The managed list may hold the last reference.
    Ref<Texture> self(this);
    delete_();
    if (data->isManaged()) {
        managed().remove(Ruv::app, this);
    }
}

String Texture::toString() const {
    if (auto* file = dynamic_cast<const FileTextureData*>(data.get())) return file->toString();
    return GLTexture::toString();
}

void Texture::addManagedTexture(Application* app, Texture* texture) { managed().add(app, texture); }

void Texture::clearAllTextures(Application* app) { managed().clear(app); }

void Texture::invalidateAllTextures(Application* app) {
    // Without an asset manager every texture reloads from its own data.
    if (!assetManager || !reloadThroughManager) {
        managed().reloadAll(app);
        return;
    }
    auto* list = managed().find(app);
    if (!list) return;
    // Holds the array, not a copy of its entries, so that it stays alive while the hook runs.
    Ref<utils::Array<Ref<Texture>>> keep(list);
    reloadThroughManager(*keep);
}

String Texture::getManagedStatus() { return managed().status(u"Managed textures/app: { "); }

int32_t Texture::getNumManagedTextures() {
    auto* list = managed().find(Ruv::app);
    if (!list) throw NullPointerError(u"no managed textures for this application");
    return list->size;
}

}  // namespace ruv::graphics
