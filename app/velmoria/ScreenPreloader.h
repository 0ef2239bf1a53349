#pragma once
// The preloader of a screen load: the screen's preloader atlas loads (in frames, while
// the fade holds the screen dark), then a dialog shows the screen's own preloader
// content under the title, with a close button that stays disabled until the screen
// has loaded; closing it (button or back key) continues the transition once. The
// screen's speech plays while the dialog is up. Main thread.

#include "app/shell/screen/PreloaderAssetsManager.h"
#include "app/velmoria/VelmoriaApplication.h"

namespace velmoria::loader {
class VelmoriaAtlasManager;
class StorageType;
}  // namespace velmoria::loader
namespace velmoria::ui {
class CloseButtonContentDialogComponent;
class VelmoriaComponentDialog;
}  // namespace velmoria::ui

namespace velmoria::app {

// The assets of one preloader: the atlas of the screen's preloader path, in the
// screen's storage type; the application's texts; the speech, made on request and
// disposed with the manager.
class ScreenPreloaderAssets : public shell::PreloaderAssetsManager {
public:
    ScreenPreloaderAssets(const loader::StorageType& storageType, ruv::String atlasPath,
                          ruv::String speechPath);
    void loadAtlas(const ruv::String& path);
    bool update();
    void finishLoading();
    ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name) override;
    ruv::Ref<RegionAnimation> getAnimation(const ruv::String& name, int frameCount, float frameDuration) override;
    ruv::String getText(const ruv::String& key) override;
    // A new music of the speech file; null (one error line) when it cannot be opened.
    ruv::Ref<ruv::backend::Music> getSpeech();
    void dispose();

private:
    const loader::StorageType* storageType_;
    ruv::String atlasPath_, speechPath_;
    ruv::Ref<loader::VelmoriaAtlasManager> atlasManager_;
    ruv::Ref<ruv::backend::Music> speech_;
};

class ScreenPreloader : public VelmoriaApplication::Preloader {
public:
    static constexpr float DIALOG_WIDTH = 500, DIALOG_HEIGHT = 400;
    static constexpr const char16_t* TITLE_KEY = u"preloader_title";
    static constexpr const char16_t* CLOSE_KEY = u"system_understand";
    static constexpr const char16_t* CLOSE_BUTTON_NAME = u"preloader button";

    // Null when the screen has no preloader atlas in its storage: the load then shows
    // the loading animation as any other.
    static ruv::Ref<VelmoriaApplication::Preloader> create(const ruv::Ref<VelmoriaApplication::Screen>& screen);

    explicit ScreenPreloader(const ruv::Ref<VelmoriaApplication::Screen>& screen);
    bool update() override;
    void showDialog(std::function<void()> onClosed) override;
    void enableCloseButton() override;
    void dispose() override;

    const ruv::Ref<ScreenPreloaderAssets>& getAssets() const { return assets_; }
    const ruv::Ref<ui::VelmoriaComponentDialog>& getDialog() const { return dialog_; }

private:
    void closed();

    ruv::WeakRef<VelmoriaApplication::Screen> screen_;
    ruv::Ref<ScreenPreloaderAssets> assets_;
    ruv::Ref<ui::CloseButtonContentDialogComponent> close_;
    ruv::Ref<ui::VelmoriaComponentDialog> dialog_;
    std::function<void()> onClosed_;
    bool continued_ = false;
};

}  // namespace velmoria::app
