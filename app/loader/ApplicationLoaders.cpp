/*
 * Gives the application's loaders their bodies: a loader is reached through a singleton slot,
 * filled by load() and read through its getters once loading is done. Loading is queued or runs as
 * a task, so pollOrder() collects the loaders and poll() has to return true before the getters are
 * used. A dispose() here releases the resources first and clears the slot last, holding a
 * reference to its object meanwhile. disposeAll() follows its own order, which is not the poll
 * order reversed.
 */
#include "app/loader/ApplicationLoaders.h"

#include "app/loader/ApplicationAvatarManager.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/Holders.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/GLTexture.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;

namespace {

template <class T>
T& instanceOf() {
    return Singleton<T>::instance();
}

// Clearing the slot can drop the last reference to self, so callers hold a Ref of their own until
// they have finished with the object.
template <class T>
void clearSlot(T* self) {
    Singleton<T>::clear(self);
}

// The asset managers' release: every asset under the manager's lock, then the slot.
template <class T>
void disposeLoader(T* self) {
    // Declared first and therefore destroyed last: the object, and the mutex inside it, outlive
    // both the lock guard and the clearing of the slot.
    Ref<T> keep(self);
    {
        // The inner block ends the lock before the slot is cleared, so the mutex is already free
        // when the object may go away at the end of the function.
        std::lock_guard<std::recursive_mutex> l(self->lock());
        // The qualified name bypasses virtual dispatch. A plain dispose() would reach T's
        // override, which calls disposeLoader() again, and recurse without end.
        self->ruv::assets::AssetManager::dispose();
    }
    clearSlot(self);
}

}  // namespace

ApplicationAtlasManager& ApplicationAtlasManager::getInstance() { return instanceOf<ApplicationAtlasManager>(); }

void ApplicationAtlasManager::load() { loadAtlas(APPLICATION_ATLAS, false); }

// Region names are relative to the one application atlas, for example "ui/back_button"; the atlas
// path is supplied here and not by the caller.
Ref<ruv::g2d::TextureAtlas::AtlasRegion> ApplicationAtlasManager::getTextureRegion(const String& regionName) {
    return getTextureRegionFromAtlas(APPLICATION_ATLAS, regionName, std::nullopt);
}

Ref<ruv::g2d::NinePatch> ApplicationAtlasManager::getPatch(const String& patchName) {
    return getPatchFromAtlas(APPLICATION_ATLAS, patchName);
}

Ref<ruv::g2d::Animation<Ref<ruv::g2d::TextureRegion>>> ApplicationAtlasManager::getAnimation(const String& regionName,
                                                                                            int32_t frameCount,
                                                                                            float frameDuration) {
    return getAnimationFromAtlas(APPLICATION_ATLAS, regionName, frameCount, frameDuration);
}

void ApplicationAtlasManager::dispose() {
    // Keeps the manager alive through clearSlot(), as in disposeLoader(); the base class's release
    // replaces the direct call on AssetManager.
    Ref<ApplicationAtlasManager> self(this);
    VelmoriaAtlasManager::dispose();
    clearSlot(this);
}

ApplicationTextManager& ApplicationTextManager::getInstance() { return instanceOf<ApplicationTextManager>(); }

Ref<ruv::Object> ApplicationTextManager::ApplicationTextLoader::call() {
    // The path has no extension and no language part; createBundle() receives it together with the
    // locale and picks the file from the two.
    Ref<ruv::backend::FileHandle> base = ruv::backend::Ruv::files->internal(textResourceFileName);
    return ruv::data::I18NBundle::createBundle(*base, locale);
}

void ApplicationTextManager::load(const ruv::data::Locale& locale) {
    // The task gets its own path and locale, so it does not read the manager's fields while it
    // runs.
    setAsyncTask(ruv::make<ApplicationTextLoader>(String(APPLICATION_TEXT_RESOURCE_FILE), locale));
}

Ref<ruv::data::I18NBundle> ApplicationTextManager::bundle() {
    // Relies on the task's result being the I18NBundle that ApplicationTextLoader::call()
    // returned; the cast yields null for an object of another type.
    return Ref<ruv::data::I18NBundle>(dynamic_cast<ruv::data::I18NBundle*>(getResult().get()));
}

String ApplicationTextManager::getText(const String& key) { return bundle()->get(key); }

String ApplicationTextManager::getTextDescriptionForDifficulty(const model::definitions::GameDifficulty& difficulty) {
    return getText(difficulty.getDescriptionResourceKey());
}

void ApplicationTextManager::dispose() {
    Ref<ApplicationTextManager> self(this);
    VelmoriaDataManager::dispose();
    clearSlot(this);
}

ApplicationInternalSoundManager& ApplicationInternalSoundManager::getInstance() {
    return instanceOf<ApplicationInternalSoundManager>();
}

void ApplicationInternalSoundManager::load() {
    loadSound(BUTTON_CLICKED);
    loadSound(ALERT);
}

void ApplicationInternalSoundManager::dispose() { disposeLoader(this); }

ApplicationExternalSoundManager& ApplicationExternalSoundManager::getInstance() {
    return instanceOf<ApplicationExternalSoundManager>();
}

void ApplicationExternalSoundManager::load() {
    loadSound(MAINMENU_OPEN);
    loadSound(MAINMENU_CLOSE);
    loadSound(RANKUP);
}

String ApplicationExternalSoundManager::createAssetPath(const String& name) {
    // The replacement touches the name and not the prefix: "badge/rankup_sound.mp3" becomes
    // "_global/application/badge.rankup_sound.mp3". Apply it once, since a second pass would add
    // the prefix again and turn the first one's slashes into dots.
    return String(APPLICATION_PATH) + name.replace(u'/', u'.');
}

void ApplicationExternalSoundManager::dispose() { disposeLoader(this); }

using InternalPatch = ApplicationInternalTextureManager::InternalNinePatch;
using TextureManager = ApplicationInternalTextureManager;
// The numbers are the left, right, top and bottom borders. The pressed and disabled buttons share
// 13, 21, 9, 28, and the unpressed and solarized ones share 18, 19, 6, 32, so a changed button
// image may need its row changed too.
const InternalPatch InternalPatch::BUTTON_BLUE_PRESSED_PATCH{u"BUTTON_BLUE_PRESSED_PATCH", TextureManager::BUTTON_BLUE_PRESSED, 13, 21, 9, 28};
const InternalPatch InternalPatch::BUTTON_BLUE_UNPRESSED_PATCH{u"BUTTON_BLUE_UNPRESSED_PATCH", TextureManager::BUTTON_BLUE_UNPRESSED, 18, 19, 6, 32};
const InternalPatch InternalPatch::BUTTON_BLUE_SOLARIZED_PATCH{u"BUTTON_BLUE_SOLARIZED_PATCH", TextureManager::BUTTON_BLUE_SOLARIZED, 18, 19, 6, 32};
const InternalPatch InternalPatch::BUTTON_GREEN_PRESSED_PATCH{u"BUTTON_GREEN_PRESSED_PATCH", TextureManager::BUTTON_GREEN_PRESSED, 13, 21, 9, 28};
const InternalPatch InternalPatch::BUTTON_GREEN_UNPRESSED_PATCH{u"BUTTON_GREEN_UNPRESSED_PATCH", TextureManager::BUTTON_GREEN_UNPRESSED, 18, 19, 6,
                                                32};
const InternalPatch InternalPatch::BUTTON_GREEN_SOLARIZED_PATCH{u"BUTTON_GREEN_SOLARIZED_PATCH", TextureManager::BUTTON_GREEN_SOLARIZED, 18, 19, 6,
                                                32};
const InternalPatch InternalPatch::BUTTON_RED_PRESSED_PATCH{u"BUTTON_RED_PRESSED_PATCH", TextureManager::BUTTON_RED_PRESSED, 13, 21, 9, 28};
const InternalPatch InternalPatch::BUTTON_RED_UNPRESSED_PATCH{u"BUTTON_RED_UNPRESSED_PATCH", TextureManager::BUTTON_RED_UNPRESSED, 18, 19, 6, 32};
const InternalPatch InternalPatch::BUTTON_RED_SOLARIZED_PATCH{u"BUTTON_RED_SOLARIZED_PATCH", TextureManager::BUTTON_RED_SOLARIZED, 18, 19, 6, 32};
const InternalPatch InternalPatch::BUTTON_DISABLED_PATCH{u"BUTTON_DISABLED_PATCH", TextureManager::BUTTON_DISABLED, 13, 21, 9, 28};
const InternalPatch InternalPatch::WARNING_DIALOG_BG_PATCH{u"WARNING_DIALOG_BG_PATCH", TextureManager::WARNING_DIALOG_BG, 25, 25, 25, 25};

ApplicationInternalTextureManager& ApplicationInternalTextureManager::getInstance() {
    return instanceOf<ApplicationInternalTextureManager>();
}

void ApplicationInternalTextureManager::load() {
    for (const char16_t* name : TEXTURES) loadTexture(name);
}

Ref<ruv::graphics::Texture> ApplicationInternalTextureManager::getTexture(const String& name) {
    Ref<ruv::graphics::Texture> texture = VelmoriaTextureManager::getTexture(name);
    // A null texture is passed on to the caller without a filter being set.
    if (texture) texture->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    return texture;
}

Ref<ruv::g2d::NinePatch> ApplicationInternalTextureManager::getPatch(const InternalNinePatch& patch) {
    // Goes through the getTexture() above, so the patch's texture has the linear filter as well.
    return ruv::make<ruv::g2d::NinePatch>(getTexture(patch.ninePatchPath), patch.leftPad, patch.rightPad, patch.topPad,
                                          patch.botPad);
}

void ApplicationInternalTextureManager::dispose() { disposeLoader(this); }

// Texture loaders without the loader contract, seen through it for the poll.
class TextureLoaderAdapter : public IApplicationLoader {
public:
    // Looks the singleton up on each call instead of keeping a pointer, so the adapter stays
    // usable after the texture manager was disposed and created anew.
    bool update() override { return ApplicationInternalTextureManager::getInstance().update(); }
    void dispose() override { ApplicationInternalTextureManager::getInstance().dispose(); }
};

bool ApplicationLoadingOrder::poll(std::span<IApplicationLoader* const> loaders) {
    // A null entry counts as done and is skipped, and an empty list gives true.
    for (IApplicationLoader* loader : loaders)
        if (loader && !loader->update()) return false;
    return true;
}

std::vector<IApplicationLoader*> ApplicationLoadingOrder::pollOrder(IApplicationLoader* languageChoice,
                                                                   IApplicationLoader* packManager) {
    // One adapter is created on the first call, shared by all returned lists and never deleted.
    static TextureLoaderAdapter* textures = new TextureLoaderAdapter();
    // The list holds plain pointers and owns nothing. After disposeAll() its singleton entries may
    // be gone, so build a new list before polling again. The two parameters may be null, because
    // poll() skips null entries.
    return {&ApplicationFontManager::getInstance(),
            &ApplicationInternalSoundManager::getInstance(),
            textures,
            languageChoice,
            &ApplicationTextManager::getInstance(),
            &ApplicationAvatarManager::getInstance(),
            packManager,
            &ApplicationExternalSoundManager::getInstance(),
            &ApplicationAtlasManager::getInstance()};
}

void ApplicationLoadingOrder::disposeAll() {
    // getInstance() creates a loader that does not exist yet, so disposing one that was never used
    // builds it first. The language choice and the pack manager are not released here.
    ApplicationFontManager::getInstance().dispose();
    ApplicationTextManager::getInstance().dispose();
    ApplicationExternalSoundManager::getInstance().dispose();
    ApplicationAvatarManager::getInstance().dispose();
    ApplicationAtlasManager::getInstance().dispose();
    ApplicationInternalSoundManager::getInstance().dispose();
    ApplicationInternalTextureManager::getInstance().dispose();
}

}  // namespace velmoria::loader
