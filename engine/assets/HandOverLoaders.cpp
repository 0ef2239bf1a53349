/*
 * Builds a sound, music, pixmap or localisation bundle from a file handle, as the create step that
 * HandOverLoader runs inside loadAsync. Sounds and music come from the global audio service, while
 * the other two are made straight from the file.
 */
#include "engine/assets/HandOverLoaders.h"

#include "engine/backend_ios/core/Ruv.h"

namespace ruv::assets {

using backend::Ruv;

Ref<backend::Sound> SoundLoader::create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) {
    parametersAs<SoundParameter>(parameters);
    if (!Ruv::audio) throw NullPointerError(u"no audio service");
    return Ruv::audio->newSound(*file);
}

Ref<backend::Music> MusicLoader::create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) {
    parametersAs<MusicParameter>(parameters);
    if (!Ruv::audio) throw NullPointerError(u"no audio service");
    return Ruv::audio->newMusic(*file);
}

Ref<graphics::Pixmap> PixmapLoader::create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) {
    parametersAs<PixmapParameter>(parameters);
    return make<graphics::Pixmap>(*file);
}

Ref<data::I18NBundle> I18NBundleLoader::create(const Ref<backend::FileHandle>& file,
                                                AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<I18NBundleParameter>(parameters);
    // Without parameters the bundle follows the default locale, read at the time of the load.
    const data::Locale locale =
        parameter && parameter->locale ? *parameter->locale : data::Locale::getDefault();
    const String encoding = parameter ? parameter->encoding : String();
    // The encoding is null without parameters or when they were given just a locale; the overload
    // without an encoding then leaves that choice to createBundle.
    if (encoding.isNull()) return data::I18NBundle::createBundle(*file, locale);
    return data::I18NBundle::createBundle(*file, locale, encoding);
}

}  // namespace ruv::assets
