/*
 * Decides whether a screen gets a preloader, loads its atlas and runs the dialog that covers the
 * rest of the load. create() checks storage and atlas, the constructor starts the atlas load, and
 * update() is polled until it reports the end. showDialog() then builds the dialog from the
 * screen's rows, and enableCloseButton() releases the button once the screen is ready. Button and
 * back key both end in closed(), which hands control back to the transition. After dispose() the
 * remaining calls find empty references and do no loading or closing work.
 */
#include "app/velmoria/ScreenPreloader.h"

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/shell/Log.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Animation.h"

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;
using shell::Log;
using DialogFactory = ui::VelmoriaComponentDialogFactory;

namespace {

const ruv::Class& preloaderTag() { return ruv::Class::of<ScreenPreloader>(); }

// The back key closes the dialog only once its button may be pressed.
class BackWhenEnabled : public ui::BackButtonHideComponent {
public:
    BackWhenEnabled(Ref<ui::CloseButtonContentDialogComponent> close, std::function<void()> closed)
        : close_(std::move(close)), closed_(std::move(closed)) {}
    // While the button is disabled the key press has no effect at all: the dialog is not hidden
    // and the transition is not continued. Once enabled, the dialog is hidden before the callback
    // runs.
    void hideDialog() override {
        if (!close_->isEnabled()) return;
        BackButtonHideComponent::hideDialog();
        closed_();
    }

private:
    Ref<ui::CloseButtonContentDialogComponent> close_;
    std::function<void()> closed_;
};

}  // namespace

// ---- assets ----

ScreenPreloaderAssets::ScreenPreloaderAssets(const loader::StorageType& storageType, String atlasPath,
                                             String speechPath)
    : storageType_(&storageType), atlasPath_(std::move(atlasPath)), speechPath_(std::move(speechPath)),
      atlasManager_(make<loader::VelmoriaAtlasManager>(storageType)) {}

// The getters below look in atlasPath_, so the path given here must be the same one, as the
// preloader's constructor ensures.
void ScreenPreloaderAssets::loadAtlas(const String& path) { atlasManager_->loadAtlas(path); }

bool ScreenPreloaderAssets::update() { return atlasManager_->update(); }

void ScreenPreloaderAssets::finishLoading() { atlasManager_->finishLoading(); }

// A missing picture throws instead of returning null, so content preparation stops at the picture
// that is missing rather than failing later in drawing.
Ref<ruv::g2d::TextureRegion> ScreenPreloaderAssets::getTextureRegion(const String& name) {
    Ref<ruv::g2d::TextureRegion> region = atlasManager_->getTextureRegionFromAtlas(atlasPath_, name, std::nullopt);
    if (!region) throw ruv::RuntimeError(u"No preloader picture " + name + u" in " + atlasPath_);
    return region;
}

Ref<ScreenPreloaderAssets::RegionAnimation> ScreenPreloaderAssets::getAnimation(const String& name, int frameCount,
                                                                                float frameDuration) {
    // Looks up each frame before building the animation, so the error names the missing one. A
    // frameCount of 3 checks indices 0, 1 and 2.
    for (int i = 0; i < frameCount; ++i)
        if (!atlasManager_->getTextureRegionFromAtlas(atlasPath_, name, i, false))
            throw ruv::RuntimeError(u"No preloader frame " + name + u" " + String(std::to_string(i)) + u" in " +
                                    atlasPath_);
    return atlasManager_->getAnimationFromAtlas(atlasPath_, name, frameCount, frameDuration);
}

String ScreenPreloaderAssets::getText(const String& key) { return loader::ApplicationTextManager::getInstance().getText(key); }

Ref<ruv::backend::Music> ScreenPreloaderAssets::getSpeech() {
    try {
        Ref<ruv::backend::FileHandle> file =
            loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(*storageType_, speechPath_);
        if (!file->exists()) {
            Log::err(preloaderTag(), u"No preloader speech: " + speechPath_);
            return nullptr;
        }
        // One speech is owned at a time: a second call disposes the music an earlier call
        // returned, so callers must not go on using that one. A missing file returns above and
        // leaves the earlier speech alone.
        if (speech_) speech_->dispose();
        speech_ = ruv::backend::Ruv::audio->newMusic(*file);
        return speech_;
    } catch (const ruv::Throwable&) {
        Log::err(preloaderTag(), u"Cannot open the preloader speech: " + speechPath_, std::current_exception());
        return nullptr;
    }
}

void ScreenPreloaderAssets::dispose() {
    atlasManager_->dispose();
    if (speech_) speech_->dispose();
    speech_ = nullptr;
}

// ---- the preloader ----

Ref<VelmoriaApplication::Preloader> ScreenPreloader::create(const Ref<VelmoriaApplication::Screen>& screen) {
    if (!screen) return nullptr;
    // The cast gives null both for a screen without a storage type and for one of another kind;
    // either way there is no preloader.
    const auto* storage = dynamic_cast<const loader::StorageType*>(screen->getStorageType());
    if (!storage) return nullptr;
    String atlas = screen->preparePreloaderAtlasPath();
    if (!loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(*storage, atlas)->exists()) {
        Log::info(preloaderTag(), u"No preloader atlas: " + atlas);
        return nullptr;
    }
    return make<ScreenPreloader>(screen);
}

// The storage cast is dereferenced without a test here, so the screen must already have passed the
// checks in create(). The screen is held weakly and may go away before the dialog is shown.
ScreenPreloader::ScreenPreloader(const Ref<VelmoriaApplication::Screen>& screen) : screen_(screen.get()) {
    const auto* storage = dynamic_cast<const loader::StorageType*>(screen->getStorageType());
    String atlas = screen->preparePreloaderAtlasPath();
    assets_ = make<ScreenPreloaderAssets>(*storage, atlas, screen->preparePreloaderSpeechPath());
    assets_->loadAtlas(atlas);
}

// False after dispose(), when there is no atlas left to load.
bool ScreenPreloader::update() { return assets_ && assets_->update(); }

void ScreenPreloader::showDialog(std::function<void()> onClosed) {
    Ref<VelmoriaApplication::Screen> screen = screen_.lock();
    if (!screen || !assets_) {
        // With the screen gone or the assets disposed there is no dialog to close, so the callback
        // runs at once; otherwise the transition would wait for ever.
        if (onClosed) onClosed();
        return;
    }
    onClosed_ = std::move(onClosed);
    auto& texts = loader::ApplicationTextManager::getInstance();

    ruv::utils::Array<Ref<ruv::Object>> content;
    try {
        screen->preparePreloaderContent(DIALOG_WIDTH, DIALOG_HEIGHT, assets_, content);
    } catch (const ruv::Throwable&) {
        // The dialog still explains nothing, but the child can go on.
        Log::err(preloaderTag(), String(u"Cannot prepare the preloader content"), std::current_exception());
        // A throw halfway may have left some rows in the list; they are dropped so that no partial
        // explanation appears.
        content.clear();
    }

    close_ = make<ui::CloseButtonContentDialogComponent>(texts.getText(String(CLOSE_KEY)));
    close_->setEnabled(false);
    close_->useOnce(true);
    // The close action is stored in the button and the back component, which this object holds
    // through close_ and dialog_. A strong reference in it would be a cycle that keeps the
    // preloader alive.
    ruv::WeakRef<ScreenPreloader> weak(this);
    auto closed = [weak] {
        if (Ref<ScreenPreloader> self = weak.lock()) self->closed();
    };
    close_->setInputListener(DialogFactory::onClick(closed));
    close_->getButton()->setName(String(CLOSE_BUTTON_NAME));

    DialogFactory::Components components{
        make<ui::FixedSpaceContentDialogComponent>(),
        make<ui::TextContentDialogComponent>(texts.getText(String(TITLE_KEY)),
                                             loader::ApplicationFontManager::FontType::BOLD_26),
        make<ui::ResizableSpaceContentDialogComponent>()};
    for (int32_t i = 0; i < content.size; ++i) {
        // The screen hands over plain objects; one that is no dialog component is logged and
        // skipped, and the other rows still show.
        if (auto* c = dynamic_cast<DialogFactory::Component*>(content.get(i).get()))
            components.push_back(Ref<DialogFactory::Component>(c));
        else
            Log::err(preloaderTag(), String(u"A preloader content item is no dialog component"));
    }
    components.push_back(make<ui::ResizableSpaceContentDialogComponent>());
    components.push_back(close_);
    components.push_back(make<ui::FixedSpaceContentDialogComponent>());
    components.push_back(make<ui::CenterPositionDialogComponent>());
    components.push_back(make<ui::ViewportMaximumSizeComponent>());
    components.push_back(make<ui::AdaptiveSizeDialogComponent>());
    // Sharing close_ makes the key follow the button's own enabled state, so the two cannot
    // disagree.
    components.push_back(make<BackWhenEnabled>(close_, closed));
    dialog_ = DialogFactory::getInstance().createDialog(components);
    // The title, the game's rows and the button outgrow 500 x 400 in the larger sizes.
    dialog_->setContentFitted(true);
    dialog_->show(DIALOG_WIDTH, DIALOG_HEIGHT);

    if (screen->preloaderHasSpeech()) {
        // A null speech was already logged by getSpeech(), and the dialog stays up without sound.
        if (Ref<ruv::backend::Music> speech = assets_->getSpeech()) screen->playPreloaderSpeech(speech);
    }
}

void ScreenPreloader::enableCloseButton() {
    // There is no button before showDialog() or after dispose(), and the call is then lost, not
    // remembered: showDialog() always starts with a disabled button.
    if (close_) close_->setEnabled(true);
}

void ScreenPreloader::closed() {
    // The button and the back key may both fire; the transition goes on once.
    if (continued_) return;
    continued_ = true;
    // The callback is moved out before it runs, because it may lead to dispose(), which clears
    // onClosed_; a function must not be destroyed while it is running.
    std::function<void()> onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (onClosed) onClosed();
}

// Clearing onClosed_ means that a close arriving later continues nothing. The dialog is only let
// go here, not hidden.
void ScreenPreloader::dispose() {
    if (assets_) assets_->dispose();
    assets_ = nullptr;
    close_ = nullptr;
    dialog_ = nullptr;
    onClosed_ = nullptr;
}

}  // namespace velmoria::app
