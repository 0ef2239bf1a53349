#include "engine/graphics/Texture.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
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

using TextureList = utils::Array<Ref<Texture>>;

// One entry per application, kept by identity. The weak reference tells when the
// application is gone, so a new one at the same address does not inherit its list.
struct ManagedEntry {
    Application* app;
    WeakRef<Application> alive;
    Ref<TextureList> textures;
};

std::vector<ManagedEntry>& managedTextures() {
    // Never destroyed: textures may still be disposed during static destruction.
    static auto* entries = new std::vector<ManagedEntry>();
    auto& list = *entries;
    std::erase_if(list, [](const ManagedEntry& e) { return e.alive.expired(); });
    return list;
}

TextureList* findTextures(Application* app) {
    for (auto& e : managedTextures())
        if (e.app == app) return e.textures.get();
    return nullptr;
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
    : Texture(make<PixmapTextureData>(make<Pixmap>(width, height, format), std::nullopt, false, true)) {}

Texture::Texture(const Ref<TextureData>& data) : Texture(GL20::GL_TEXTURE_2D, Ruv::gl->glGenTexture(), data) {}

Texture::Texture(int32_t glTarget, int32_t glHandle, const Ref<TextureData>& data) : GLTexture(glTarget, glHandle) {
    try {
        Texture::load(data);
    } catch (...) {
        // The texture never comes to be: its GL name would be lost.
        delete_();
        throw;
    }
    if (data->isManaged()) addManagedTexture(Ruv::app, this);
}

int32_t Texture::getWidth() { return data->getWidth(); }
int32_t Texture::getHeight() { return data->getHeight(); }
bool Texture::isManaged() { return data->isManaged(); }

void Texture::load(const Ref<TextureData>& newData) {
    if (!newData) throw NullPointerError(u"data cannot be null.");
    if (data && newData->isManaged() != data->isManaged())
        throw RuvRuntimeException(u"New data must have the same managed status as the old data");
    data = newData;
    if (!data->isPrepared()) data->prepare();
    bind();
    uploadImageData(GL20::GL_TEXTURE_2D, data.get());
    unsafeSetFilter(minFilter, magFilter, true);
    unsafeSetWrap(uWrap, vWrap, true);
    unsafeSetAnisotropicFilter(anisotropicFilterLevel, true);
    Ruv::gl->glBindTexture(glTarget, 0);
}

void Texture::reload() {
    if (!isManaged()) throw RuvRuntimeException(u"Tried to reload unmanaged Texture");
    glHandle = Ruv::gl->glGenTexture();
    load(data);
}

void Texture::draw(const Pixmap& pixmap, int32_t x, int32_t y) {
    if (data->isManaged()) throw RuvRuntimeException(u"can't draw to a managed texture");
    bind();
    Ruv::gl->glTexSubImage2D(glTarget, 0, x, y, pixmap.getWidth(), pixmap.getHeight(), pixmap.getGLFormat(),
                             pixmap.getGLType(), pixmap.getPixels().get());
}

void Texture::dispose() {
    if (glHandle == 0) return;
    // The managed list may hold the last reference.
    Ref<Texture> self(this);
    delete_();
    if (data->isManaged()) {
        if (TextureList* textures = findTextures(Ruv::app)) textures->removeValue(self, true);
    }
}

String Texture::toString() const {
    if (auto* file = dynamic_cast<const FileTextureData*>(data.get())) return file->toString();
    return GLTexture::toString();
}

void Texture::addManagedTexture(Application* app, Texture* texture) {
    TextureList* textures = findTextures(app);
    if (!textures) {
        auto list = make<TextureList>();
        textures = list.get();
        managedTextures().push_back({app, WeakRef<Application>(app), list});
    }
    textures->add(Ref<Texture>(texture));
}

void Texture::clearAllTextures(Application* app) {
    std::erase_if(managedTextures(), [app](const ManagedEntry& e) { return e.app == app; });
}

void Texture::invalidateAllTextures(Application* app) {
    TextureList* textures = findTextures(app);
    if (!textures) return;
    // Without an asset manager every texture reloads from its own data.
    Ref<TextureList> keep(textures);
    for (int32_t i = 0; i < keep->size; i++) keep->get(i)->reload();
}

String Texture::getManagedStatus() {
    String status = u"Managed textures/app: { ";
    for (auto& e : managedTextures()) status = status + num::toString(e.textures->size) + u" ";
    return status + u"}";
}

int32_t Texture::getNumManagedTextures() {
    TextureList* textures = findTextures(Ruv::app);
    if (!textures) throw NullPointerError(u"no managed textures for this application");
    return textures->size;
}

}  // namespace ruv::graphics
