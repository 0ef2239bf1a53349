#pragma once
// The base of every screen, the games included: its stage and resource managers,
// loading in a fixed order while the shell plays its transition, the saved screen
// state, the exit questions, the back and escape keys, pausing, the two
// synchronisation timers and the services a running screen calls (regions, sounds,
// music, texts, files, geometry).
//
// Threads: everything runs on the main thread except the data task (the data
// manager's thread), the text task (the text manager's thread) and the bus handlers
// (dispatcher threads), which claim what they must there and post the rest.

#include "app/shell/screen/IVelmoriaScreen.h"
#include "app/loader/StorageTypes.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/velmoria/DebugInfo.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/I18NBundle.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ruv::g2d {
class NinePatch;
class TextureRegion;
template <class T>
class Animation;
}  // namespace ruv::g2d
namespace ruv::scene2d {
class Actor;
namespace viewport {
class Viewport;
}
}  // namespace ruv::scene2d
namespace velmoria::loader {
class VelmoriaAtlasManager;
class VelmoriaSoundManager;
class VelmoriaDataManager;
}  // namespace velmoria::loader
namespace velmoria::model {
class User;
}

namespace velmoria::framework {

class AbstractVelmoriaScreen : public shell::IVelmoriaScreen {
public:
    using State = std::map<ruv::String, ruv::String>;
    using ApplicationEvent = shell::bus::ApplicationBus::ApplicationEvent;

    // Why a requested screen change is held.
    class StopScreenExitReason : public ruv::Enum<StopScreenExitReason> {
    public:
        static const StopScreenExitReason None, SoundMuted, RunningGameQuit, SettingsNotSaved;
        bool isExitAllowed() const noexcept { return exitAllowed_; }

    private:
        StopScreenExitReason(const char16_t* name, bool exitAllowed) : Enum(name), exitAllowed_(exitAllowed) {}
        bool exitAllowed_;
    };

    class ScreenVisibleEvent : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScreenVisibleEvent(const ruv::Class* actualScreenClass) : actualScreenClass_(actualScreenClass) {}
        const ruv::Class* getActualScreenClass() const noexcept { return actualScreenClass_; }

    private:
        const ruv::Class* const actualScreenClass_;
    };
    // The debug overlay's own event type: one class for both ends.
    using ScreenInfoEvent = app::ScreenInfoEvent;
    // Named steps of screens and games for outside observers.
    class ScenarioStepEvent : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScenarioStepEvent(ruv::String step) : step_(std::move(step)) {}
        const ruv::String& getStep() const noexcept { return step_; }
        ruv::String toString() const override { return step_; }

    private:
        const ruv::String step_;
    };

    // Music opened through a screen: follows the user's sound settings, is registered
    // with its screen until disposed.
    class VelmoriaMusic : public ruv::backend::Music {
    public:
        VelmoriaMusic(AbstractVelmoriaScreen* screen, ruv::String musicName, ruv::Ref<ruv::backend::Music> music);
        const ruv::String& getMusicName() const noexcept { return musicName_; }
        void play() override;
        void pause() override;
        void stop() override;
        bool isPlaying() override;
        void setLooping(bool isLooping) override;
        bool isLooping() override;
        void setVolume(float volume) override;
        float getVolume() override;
        void setPan(float pan, float volume) override;
        void setPosition(float position) override;
        float getPosition() override;
        float getDuration() override;
        void dispose() override;
        void setOnCompletionListener(const ruv::Ref<OnCompletionListener>& listener) override;
        // Bus handler (dispatcher thread): the volume is set on the main thread.
        void handleSoundMuteEvent(ruv::Ref<shell::VelmoriaSettings::SoundMuteEvent> event);
        ruv::String toString() const override { return u"MUSIC: " + musicName_; }
        // The settings' volume: 0 while muted, else the sound level.
        static float settingsVolume();

    private:
        friend class AbstractVelmoriaScreen;
        ruv::WeakRef<AbstractVelmoriaScreen> screen_;
        const ruv::Class* screenClass_;
        ruv::String musicName_;
        ruv::Ref<ruv::backend::Music> music_;
        std::atomic<bool> disposed_{false};
    };

    static constexpr const char16_t* ATLAS_FILE_TYPE = u".atlas";
    static constexpr const char16_t* SOUND_FILE_TYPE = u".mp3";
    static constexpr const char16_t* TEXT_LOADER_BASE_PATH = u"text/";
    static constexpr const char16_t* MFX_PATH = u"mfx/";
    static constexpr const char16_t* PRELOADER_DEFAULT_ASSETS_PATH = u"_preloader/";
    static constexpr const char16_t* DEFAULT_PRELOADER_SPEECH_FILE = u"help";
    static constexpr const char16_t* INTRO_SPEECH_MUSIC_NAME = u"intro_speech_music";
    static constexpr float MUSIC_FADE_OUT_DURATION = 1.0f;
    static constexpr int64_t FULL_SYNC_DELAY = 3600000;
    static constexpr int64_t USER_SYNC_DELAY = 30000;

    AbstractVelmoriaScreen();
    AbstractVelmoriaScreen(bool loadAsync, const loader::AssetsStorageType& storageType);
    ~AbstractVelmoriaScreen() override;

    // ---- names (the rule over registered dotted names) ----
    // The first group of "(\w+)<suffix>" in the lower-cased name; none without a match.
    static std::optional<ruv::String> matchName(const ruv::String& dottedName, const char16_t* suffix);
    // The screen name of a class: RuntimeError "Invalid screen class name! <name>" without a match.
    static ruv::String prepareScreenName(const ruv::Class& cls);

    // ---- what the shell calls ----
    ruv::backend::InputProcessor* getInputProcessor() override;
    ruv::graphics::Color getPauseColor() override { return pauseColor; }
    void show() override;
    void hide() override;
    void resize(int32_t width, int32_t height) override;
    void render(float delta) override;
    void pause() override;
    void resume() override {}
    void dispose() override;
    bool hasSoftBackButton() override;
    virtual bool hasAlternativeControls();
    void setInitialState(const ruv::Ref<shell::ScreenState>& state) override;
    virtual void setInitialState(const State& state);
    ruv::scene2d::Stage* getStage() override;
    void setPosition(float x, float y) override;
    void addAction(const ruv::Ref<ruv::scene2d::Action>& action) override;
    bool isLoadAsync() override { return loadAsync; }
    const ruv::EnumBase* getStorageType() override;
    bool hasPreloader() override { return false; }
    ruv::String preparePreloaderAtlasPath() override;
    ruv::String preparePreloaderSpeechPath() override;
    void preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>&,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>&) override {}
    bool preloaderHasSpeech() override { return false; }
    void playPreloaderSpeech(const ruv::Ref<ruv::backend::Music>& music) override;
    void performScreenVisible() override;
    void setLoadingListener(const ruv::Ref<LoadingListener>& listener) override { screenLoadingListener = listener; }
    void resetLoadingListener() override { screenLoadingListener = nullptr; }
    bool handleScreenExit(IVelmoriaScreen* next, const ruv::Ref<ruv::backend::Runnable>& continuation) override;
    void triggerScenarioStepEvent(const ruv::String& step) override { publishScenarioStep(step); }
    bool canResetState() override { return true; }
    // Same screen class: equal.
    bool equals(const ruv::Object* other) const override;

    // ---- exit, keys, pause ----
    virtual const StopScreenExitReason& getStopScreenExitReason(IVelmoriaScreen* nextScreen);
    virtual ruv::String prepareExitDialogText(IVelmoriaScreen* nextScreen, const StopScreenExitReason& reason);
    virtual void onExitDialogCanceled(const StopScreenExitReason&) {}
    virtual void onExitDialogConfirmed(const StopScreenExitReason& reason);
    virtual void resetExitDialogState() {}
    virtual void runAfterScreenExitAction();
    virtual bool isSoundMandatory() { return false; }
    virtual ruv::String prepareSoundMutedQuestion();
    virtual bool canBePaused() { return true; }
    virtual bool canStopActions() { return false; }
    virtual bool canSyncOnResume() { return true; }
    virtual bool isScreenPaused();
    const StopScreenExitReason* getLastStopScreenExitReason() const noexcept { return stopScreenExitReason; }
    // Bus handlers (dispatcher threads): the back key is claimed there, the rest posted.
    void backButtonPressed(ruv::Ref<app::VelmoriaApplication::BackButtonPressed> event);
    void escButtonPressed(ruv::Ref<app::VelmoriaApplication::EscButtonPressed> event);
    // The screen's reaction to the back key (main thread); default backToInitialScreen().
    virtual void backButtonPressed();
    virtual void backToInitialScreen();
    void performScreenPaused();
    void performScreenResumed();
    virtual void setScreenViewCount(int64_t userId, const ruv::String& screenName, int64_t time);
    void printScreenInfo(const ruv::String& key, const ruv::String& value);
    static void publishScenarioStep(const ruv::String& step);

    // ---- services for subclasses (main thread, after loading) ----
    ruv::Ref<ruv::g2d::TextureRegion> getTextureRegionForAtlas(const ruv::String& atlasName,
                                                                const ruv::String& regionName,
                                                                std::optional<int32_t> index = std::nullopt,
                                                                bool logError = true);
    virtual ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName,
                                                                      std::optional<int32_t> index, bool logError);
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName, bool logError = true) {
        return getScreenTextureRegion(regionName, std::nullopt, logError);
    }
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName, int32_t index) {
        return getScreenTextureRegion(regionName, index, true);
    }
    ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getAnimationForAtlas(
        const ruv::String& atlasName, const ruv::String& regionName, int32_t frameCount, float frameDuration);
    ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getScreenAnimation(const ruv::String& regionName,
                                                                                         int32_t frameCount,
                                                                                         float frameDuration);
    ruv::Ref<ruv::g2d::NinePatch> getScreenPatch(const ruv::String& patchName);
    ruv::Ref<ruv::g2d::TextureRegion> getApplicationTextureRegion(const ruv::String& name);
    ruv::Ref<ruv::g2d::TextureRegion> getColorTextureRegion(const ruv::graphics::Color& color);
    ruv::String createLocalAssetPath(const ruv::String& name);
    ruv::Ref<ruv::backend::FileHandle> getFile(const ruv::String& name);
    void loadSound(const ruv::String& path);
    ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name, bool localPath = true);
    ruv::Ref<VelmoriaMusic> getMusic(const ruv::String& name);
    // Ends a screen music the screen is done with: it leaves the screen's music at once
    // and fades out (MUSIC_FADE_OUT_DURATION unless told), then goes. Null: nothing.
    void endMusic(const ruv::Ref<VelmoriaMusic>& music, float fadeDuration = MUSIC_FADE_OUT_DURATION);
    ruv::String getText(const ruv::String& key);
    // The text with its placeholders filled by the bundle's locale.
    template <class... A>
    ruv::String getFormattedText(const ruv::String& key, const A&... arguments) {
        return requireBundle().format(key, arguments...);
    }
    ruv::Ref<ruv::Object> getData();
    ruv::Ref<model::User> getSelectedUser();
    void addDisposable(ruv::backend::Disposable* disposable, ruv::Ref<ruv::Object> owner = nullptr);
    ruv::Ref<VelmoriaMusic> getIntroMusic() const { return introMusic; }
    size_t getOpenMusicCount() const { return notDisposedMusics.size(); }
    bool isUnderScaleThreshold();
    const State& getScreenState() const noexcept { return screenState; }
    bool isLoadingComplete() const noexcept { return loadingComplete; }
    bool isLoadingStarted() const noexcept { return loadingStarted; }
    bool isLoadingFailed() const noexcept { return loadingFailed; }
    bool isBackButtonAllowed() const noexcept { return backButtonAllowed.load(); }
    const ruv::String& getScreenName();
    const ruv::String& getScreenAssetsPath();
    const ruv::String& getScreenAtlasPath();
    ruv::String getTextBundlePath();

    float getSceneLeftX();
    float getSceneRightX();
    float getSceneWidth();
    float getSceneInnerBottomY();
    float getSceneInnerTopY();
    float getSceneInnerHeight();
    float getSceneOuterBottomY();
    float getSceneOuterTopY();
    float getSceneOuterHeight();
    float getViewportLeftX();
    float getViewportRightX();
    float getViewportBottomY();
    float getViewportTopY();
    float getViewportWidth();
    float getViewportHeight();
    void setActorToFullScene(ruv::scene2d::Actor& actor);

    // The focus of the screen's own scrolling layout: the slide-out menus take it while
    // their lists scroll and give it back (nothing in the base).
    virtual void setScrollableLayoutFocus() {}
    virtual void enableScrollableLayoutFocus() {}
    virtual void disableScrollableLayoutFocus() {}

    // ---- the class-wide timers (the monotonic clock) ----
    static void resetSyncTimers();
    static std::optional<int64_t> getLastPauseTimeForFullSync();
    static int64_t monotonicMillis();

protected:
    // Holds a music as the screen's own under its name, as getMusic does with what it opens.
    ruv::Ref<VelmoriaMusic> registerMusic(const ruv::String& name, ruv::Ref<ruv::backend::Music> music);
    // ---- hooks ----
    virtual ruv::Ref<ruv::scene2d::viewport::Viewport> createViewport();
    virtual ruv::String prepareScreenName() { return prepareScreenName(getClass()); }
    virtual ruv::String prepareScreenAssetsPath(const ruv::String& name) { return u"screen/" + name + u"/"; }
    virtual ruv::String prepareScreenAtlasPath(const ruv::String& assetsPath, const ruv::String& name) {
        return assetsPath + name + ATLAS_FILE_TYPE;
    }
    virtual void prepareScreenAtlases(std::vector<ruv::String>& atlases);
    virtual void prepareScreenSoundAssetNames(std::vector<ruv::String>&) {}
    virtual ruv::String prepareScreenTextResourcesAssetName() { return getScreenName(); }
    // Data thread.
    virtual ruv::Ref<ruv::Object> prepareScreenData(State&) { return nullptr; }
    virtual void screenLoaded(const State&) {}
    virtual void screenVisible(const State&) {}
    virtual void screenRender(float) {}
    virtual void screenAct(float) {}
    virtual void screenPaused(State&) {}
    virtual void screenResumed() {}
    virtual void screenDisposed() {}
    virtual void screenResized(int32_t, int32_t) {}
    virtual ruv::String prepareIntroMusicPath() { return ruv::String(); }
    virtual ruv::String preparePreloaderSpeechFileBaseName() { return DEFAULT_PRELOADER_SPEECH_FILE; }

    // Loading steps.
    virtual void startLoading();
    void startAtlasLoader();
    void startDataLoader();
    void prepareIntroMusic();
    // Data thread: whether the text task had ended when the data task was submitted.
    bool isTextLoadingDone() const;
    // A new loading in place starts from the stored state alone.
    void forgetInitialState() { initialState.reset(); }
    // Main thread: after a failed data task the screen logs, reports, shows a notice
    // and goes back to the initial screen.
    virtual void performScreenLoadingFailed(std::exception_ptr failure);
    // Main thread, from screenLoaded: the stage could not be built from the loaded data.
    // The screen is failed as after a failed data task: it never goes visible, acts or
    // resizes what it built halfway.
    void failScreenLoading(std::exception_ptr failure) {
        loadingFailed = true;
        loadingComplete = false;
        performScreenLoadingFailed(failure);
    }

    ruv::graphics::Color pauseColor;
    State screenState;
    const StopScreenExitReason* stopScreenExitReason = nullptr;
    ruv::Ref<ruv::backend::Runnable> screenExitAction;
    std::atomic<bool> backButtonAllowed{false};
    std::atomic<bool> screenPausedFlag{true};
    std::atomic<bool> loadingStarted{false};
    std::atomic<bool> loadingComplete{false};
    std::atomic<bool> loadingFailed{false};

private:
    class DataLoader;
    class TextLoader;
    friend class VelmoriaMusic;

    void ensureStage();
    // StateError "Loading not complete or didnt start!" without a bundle.
    const ruv::data::I18NBundle& requireBundle() const;
    bool pollManagers();
    void performScreenLoaded();
    void performScreenDisposed();
    void runUserSyncTimer();
    void playIntroMusic();
    void forgetMusic(VelmoriaMusic* music);
    static void fadeOutAndRelease(VelmoriaMusic& music, float fadeDuration = MUSIC_FADE_OUT_DURATION);

    bool loadAsync;
    const loader::AssetsStorageType* storageType;
    ruv::Ref<ruv::scene2d::Stage> stage;
    ruv::Ref<loader::VelmoriaAtlasManager> atlasManager;
    ruv::Ref<loader::VelmoriaSoundManager> soundManager;
    ruv::Ref<loader::VelmoriaDataManager> textManager;
    ruv::Ref<loader::VelmoriaDataManager> dataManager;
    std::optional<State> initialState;
    bool textRequested = false;
    ruv::Ref<ruv::data::I18NBundle> bundle;
    std::vector<std::pair<ruv::backend::Disposable*, ruv::Ref<ruv::Object>>> disposables;
    std::map<ruv::String, ruv::Ref<VelmoriaMusic>> notDisposedMusics;
    ruv::Ref<VelmoriaMusic> introMusic;
    ruv::Ref<LoadingListener> screenLoadingListener;
    std::optional<ruv::String> screenName, screenAssetsPath, screenAtlasPath;
    bool subscribed = false;
    bool disposed = false;
};

// Registers the screen base's events and handlers with the bus types (idempotent).
void registerScreenClasses();

}  // namespace velmoria::framework
