#pragma once
// The engine listener under the product's application object: the application stage
// drawn above every screen, the input multiplexer, the current screen and the change
// to the next one through a transition, the back and Escape keys as bus events, the
// full-screen dimmer, and the debug overlay.
//
// Threads: everything here runs on the main thread except the bus handlers, which
// only post work to it. Screen changes are serialised: a change asked for while a
// transition runs starts when that one has finished.

#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/event/Events.h"
#include "app/shell/screen/IVelmoriaScreen.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/InputMultiplexer.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace velmoria::app {

class DebugInfo;
class ScreenDimmer;
class ScreenLoaderMouse;

class VelmoriaApplication : public ruv::backend::ApplicationListener {
public:
    using Screen = shell::IVelmoriaScreen;
    using ApplicationEvent = shell::bus::ApplicationBus::ApplicationEvent;

    // ---- events ----
    class BackButtonPressed : public ruv::Object, public ApplicationEvent {
    public:
        static constexpr int32_t DIALOG_PRIORITY = 20, MENU_PRIORITY = 10, SCREEN_PRIORITY = 0;
        // A handler acts when its priority is at least the claimed one, then claims it.
        bool shouldProcess(int32_t priority) const noexcept { return priority >= processWithPriority_.load(); }
        void setProcessWithPriority(int32_t priority) noexcept { processWithPriority_.store(priority); }

    private:
        std::atomic<int32_t> processWithPriority_{0};
    };
    class EscButtonPressed : public ruv::Object, public ApplicationEvent {};
    class ScreenChangedEvent : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScreenChangedEvent(const ruv::Class* screenClass) : screenClass_(screenClass) {}
        const ruv::Class* getScreenClass() const noexcept { return screenClass_; }

    private:
        const ruv::Class* const screenClass_;
    };
    // The dimmer's answers carry the request number of the DimmerControlEvent they answer.
    class ScreenDimmerShownEvent : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScreenDimmerShownEvent(int64_t requestId = 0) : requestId_(requestId) {}
        int64_t getRequestId() const noexcept { return requestId_; }

    private:
        const int64_t requestId_;
    };
    class ScreenDimmerHiddenEvent : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScreenDimmerHiddenEvent(int64_t requestId = 0) : requestId_(requestId) {}
        int64_t getRequestId() const noexcept { return requestId_; }

    private:
        const int64_t requestId_;
    };
    class ScreenSizeThresholdChanged : public ruv::Object, public ApplicationEvent {
    public:
        explicit ScreenSizeThresholdChanged(bool underThreshold) : underThreshold_(underThreshold) {}
        bool isUnderThreshold() const noexcept { return underThreshold_; }

    private:
        const bool underThreshold_;
    };

    // ---- transitions ----
    // The five steps of a change, run on the main thread.
    struct TransactionHandlers {
        std::function<void()> newScreen, lastScreen, finish, loadingStart, loadingComplete;
    };
    class Transition : public ruv::Object {
    public:
        virtual void processTransaction(const ruv::Ref<Screen>& lastScreen, const ruv::Ref<Screen>& newScreen,
                                        TransactionHandlers handlers) = 0;
        virtual void continueWithTransaction() = 0;
    };
    class ScreenTransaction : public ruv::Enum<ScreenTransaction> {
    public:
        static const ScreenTransaction MOVE_RIGHT, MOVE_LEFT, MOVE_UP, FADE;
        // A new run of this transition for one change.
        ruv::Ref<Transition> newRun(VelmoriaApplication& app) const;

    private:
        explicit ScreenTransaction(const char16_t* name) : Enum(name) {}
    };

    // The preloader of a screen that has one: its atlas loads while the screen is dark,
    // then its dialog is shown; its close button is enabled once loading has completed
    // and continues the transition. Built by the dialog layer.
    class Preloader : public ruv::Object {
    public:
        // True once the preloader's own resources are ready.
        virtual bool update() = 0;
        // Shows the dialog; onClosed runs (main thread) when the user closes it.
        virtual void showDialog(std::function<void()> onClosed) = 0;
        virtual void enableCloseButton() = 0;
        virtual void dispose() = 0;
    };
    using PreloaderFactory = std::function<ruv::Ref<Preloader>(const ruv::Ref<Screen>& screen)>;

    // The world of the application stage and what the shell cannot build itself yet.
    struct ApplicationServices {
        std::function<ruv::Ref<ruv::scene2d::viewport::Viewport>()> viewport;
        PreloaderFactory preloader;
        // Whether the screen is under the small-size threshold.
        std::function<bool()> underThreshold;
        // The screen built when showing a screen fails.
        std::function<ruv::Ref<Screen>()> initialScreen;
        // The frames of the loading animation ("screenloader/mouse" of the application atlas).
        std::function<ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>>()> loaderMouseFrames;
    };

    static constexpr float DIMMER_TRANSACTION_SPEED = 1.0f;
    static constexpr float SLIDE_DURATION = 2.0f;
    static constexpr float SCREEN_LOADER_MOUSE_DELAY = 1.0f;
    static constexpr float SCREEN_LOADER_MOUSE_FADEIN = 0.5f;
    static constexpr float SCREEN_LOADER_MOUSE_FADEOUT = 0.5f;
    static constexpr int32_t SCREEN_LOADER_MOUSE_FRAMES = 9;
    static constexpr float SCREEN_LOADER_MOUSE_FRAMETIME = 0.15f;
    static constexpr float SCREEN_LOADER_MOUSE_WIDTH = 0.2f;
    static constexpr float SCREEN_LOADER_MOUSE_OFFSET_X = -0.13f;
    static constexpr ruv::graphics::Color BACKGROUND_COLOR{0, 0, 0, 1};
    // The most time one frame moves the screens and the application's stage on (their
    // actions, fades, slides and the games' clocks), as the stage's own act() takes: a
    // late frame (a loaded device, a screen's first frame) moves them by this step and
    // no more, so that a slide goes on from where it was instead of jumping to its end.
    // The time beyond is not made up: the scene runs slower while frames are late.
    static constexpr float LONGEST_FRAME_STEP = 1 / 30.0f;

    VelmoriaApplication();
    ~VelmoriaApplication() override;

    // Main thread only (a screen is built and disposed there).
    static ruv::scene2d::Stage* getStage() noexcept { return stage_.load(); }
    // Any thread.
    static ruv::Ref<Screen> getActualScreen();
    static const ruv::Class* getActualScreenClass();

    void create() override;
    void render() override;
    void resize(int32_t width, int32_t height) override;
    void pause() override;
    void resume() override;
    void dispose() override;

    void setScreen(const ruv::Ref<Screen>& screen);
    void setScreen(const ruv::Ref<Screen>& screen, const ScreenTransaction* transaction);
    // Nothing for none or a screen of the current screen's class.
    void setScreenIfIsDifferent(const ruv::Ref<Screen>& screen, const ScreenTransaction* transaction);
    bool isScreenPrepared() const noexcept { return screenPrepared_; }
    bool isTransitionRunning() const noexcept { return transition_ != nullptr; }

    void setBackButton(const ruv::Ref<ruv::scene2d::Actor>& button);
    void addMenuController(const ruv::Ref<ruv::scene2d::Actor>& controller);
    virtual void setMenuDimmerColor(const ruv::graphics::Color&) {}

    ApplicationServices& applicationServices() { return services_; }
    DebugInfo* getDebugInfo() const { return debugInfo_.get(); }
    ScreenDimmer* getScreenDimmer() const { return screenDimmer_.get(); }
    // The loading animation once built (on the stage while shown).
    ScreenLoaderMouse* getScreenLoaderMouse() const { return screenLoaderMouse_.get(); }
    bool isMouseVisible() const noexcept { return mouseVisible_; }
    // Publishes on the application bus, asynchronously.
    static void publishAsync(const ruv::Ref<ruv::Object>& event);
    // Any thread: runs the task on the main thread at the start of the next frame.
    static void postToMainThread(std::function<void()> task);

protected:
    virtual void processNewScreen(const ruv::Ref<Screen>& screen);
    virtual void processLastScreen(const ruv::Ref<Screen>& screen);
    virtual void processStartLoading(const ruv::Ref<Screen>& screen, const ruv::Ref<Transition>& transition);
    virtual void processLoadingComplete(const ruv::Ref<Transition>& transition);
    virtual void processScreenVisible(const ruv::Ref<Screen>& screen);
    virtual void performScreenLoadingErrorAction(const ruv::Ref<Screen>& screen, std::exception_ptr failure);
    void prepareScreenLoaderMouse();
    void showScreenLoaderMouse();
    void hideScreenLoaderMouse();
    // Whether the debug overlay is wanted: application rows, screen rows.
    virtual std::pair<bool, bool> debugInfoFlags();

    static void setActualScreen(const ruv::Ref<Screen>& screen);

private:
    friend class FadeRun;
    friend class SlideRun;
    void transitionFinished();
    void giveLoadingListener(const ruv::Ref<Screen>& screen, std::function<void()> onLoaded);

    static std::atomic<ruv::scene2d::Stage*> stage_;
    static std::mutex screenLock_;
    static ruv::Ref<Screen> screen_;

    ApplicationServices services_;
    ruv::Ref<ruv::scene2d::Stage> stageRef_;
    ruv::Ref<ruv::backend::InputMultiplexer> inputMultiplexer_;
    ruv::Ref<ruv::backend::InputProcessor> backButtonInputProcessor_, alternativeControlsInputProcessor_;
    ruv::Ref<ruv::scene2d::Group> backButtonLayer_, menuLayer_;
    ruv::Ref<ruv::graphics::Texture> blackTexture_;
    ruv::Ref<ScreenDimmer> screenDimmer_;
    ruv::Ref<DebugInfo> debugInfo_;
    ruv::Ref<Screen> lastScreen_;
    ruv::Ref<Transition> transition_;
    std::deque<std::pair<ruv::Ref<Screen>, const ScreenTransaction*>> pendingChanges_;
    ruv::Ref<Preloader> preloader_;
    ruv::Ref<ScreenLoaderMouse> screenLoaderMouse_;
    bool mouseVisible_ = false;
    bool preloaderStart_ = false, preloaderDialogShown_ = false, screenLoadingComplete_ = false;
    bool screenPrepared_ = false, screenSizeUnderThreshold_ = false;
};

// Registers the application's events and listeners with the bus (idempotent).
void registerApplicationClasses();

}  // namespace velmoria::app
