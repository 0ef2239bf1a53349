/*
 * Splits a load into two calls that share one field: loadAsync stores what the subclass's create
 * returns, and loadSync moves it out as the finished asset. A subclass supplies create and its own
 * parameter type. One loader has one slot, so a second loadAsync before loadSync would drop the
 * first object; the two calls have to alternate.
 */
#pragma once
// Loaders that make their object on the worker and hand it over on the driving thread:
// sounds, music, pixmaps and localisation bundles.

#include "engine/assets/AssetLoader.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/data/I18NBundle.h"
#include "engine/data/Locale.h"
#include "engine/graphics/Pixmap.h"

#include <optional>

namespace ruv::assets {

// The object of the load in progress lives in `made` between the two calls.
template <class T>
class HandOverLoader : public AsynchronousAssetLoader {
public:
    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    // Null stands for no dependencies: these assets are complete in their own file.
    Ref<Dependencies> getDependencies(const String&, const Ref<backend::FileHandle>&, AssetLoaderParameters*) override {
        return nullptr;
    }
    void loadAsync(AssetManager&, const String&, const Ref<backend::FileHandle>& file,
                   AssetLoaderParameters* parameters) override {
        // Cleared first, so that a create that throws leaves null behind and not the uncollected
        // object of an earlier load.
        made = nullptr;
        made = create(file, parameters);
    }
    Ref<Object> loadSync(AssetManager&, const String&, const Ref<backend::FileHandle>&, AssetLoaderParameters*) override {
        // The local reference keeps the object alive while the slot is emptied. Calling this again
        // without a new loadAsync returns null.
        Ref<T> result = made;
        made = nullptr;
        return result;
    }

protected:
    // Runs within loadAsync, so an override must suit the worker thread. The parameters can be
    // null, which the bundle loader answers with defaults.
    virtual Ref<T> create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) = 0;
    Ref<T> made;
};

class SoundLoader : public HandOverLoader<backend::Sound> {
public:
    class SoundParameter : public AssetLoaderParameters {};
    using HandOverLoader::HandOverLoader;

protected:
    // Gives the sound between loadAsync and loadSync; outside that span it is null.
    virtual Ref<backend::Sound> getLoadedSound() { return made; }
    Ref<backend::Sound> create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) override;
};

class MusicLoader : public HandOverLoader<backend::Music> {
public:
    class MusicParameter : public AssetLoaderParameters {};
    using HandOverLoader::HandOverLoader;

protected:
    virtual Ref<backend::Music> getLoadedMusic() { return made; }
    Ref<backend::Music> create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) override;
};

class PixmapLoader : public HandOverLoader<graphics::Pixmap> {
public:
    class PixmapParameter : public AssetLoaderParameters {};
    using HandOverLoader::HandOverLoader;

protected:
    Ref<graphics::Pixmap> create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) override;
};

class I18NBundleLoader : public HandOverLoader<data::I18NBundle> {
public:
    class I18NBundleParameter : public AssetLoaderParameters {
    public:
        explicit I18NBundleParameter(const data::Locale& locale) : locale(locale) {}
        I18NBundleParameter(const data::Locale& locale, const String& encoding) : locale(locale), encoding(encoding) {}
        const std::optional<data::Locale> locale;
        // Stays null after the constructor that takes just a locale.
        const String encoding;
    };
    using HandOverLoader::HandOverLoader;

protected:
    Ref<data::I18NBundle> create(const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) override;
};

}  // namespace ruv::assets
