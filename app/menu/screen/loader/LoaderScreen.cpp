/*
 * Builds the loading screen and drives it from asset and menu events. screenLoaded() loads the
 * pictures, creates the actors and then sets built_; the event handlers only queue their event and
 * post a drain to the main thread, and drainEvents() leaves the queue alone until the actors
 * exist. Asset events control the bar, the status text and the warning, while events of the user
 * menu control the login caption and its music. Disposal stops the fade timer before the music and
 * textures are released.
 */
#include "app/menu/screen/loader/LoaderScreen.h"

#include "app/menu/menu/MainThread.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/screen/loader/LoadingStatusText.h"
#include "app/model/User.h"
#include "app/model/db/UserDAO.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/shell/bus/event/Events.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/NinePatch.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/Align.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/Table.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu {

using LoaderActions = ruv::scene2d::actions::Actions;
using AssetsEventType = loader::AssetsManagerEvent::AssetsManagerEventType;
using Status = LoadingStatusText::StatusText;

namespace {



// Its background at 0.6 of the current opacity; the text at full opacity.
class WarningTable : public ruv::ui::Table {
public:
    void drawBackground(ruv::g2d::Batch& batch, float parentAlpha, float x, float y) override {
        // Only the alpha passed for the background is scaled. At a parent opacity of 0.5 it is
        // drawn with 0.5 * 0.6 = 0.3.
        Table::drawBackground(batch, parentAlpha * LoaderScreen::WARNING_BG_ALPHA, x, y);
    }
};

}  // namespace

// ---- status text ---------------------------------------------------------------------

const char16_t* LoadingStatusText::textKey(StatusText status) {
    switch (status) {
        case StatusText::NONE: return u"";
        case StatusText::ASSETS_CHECK: return u"loading_status_check";
        case StatusText::DOWNLOADING_ASSETS: return u"loading_status_download";
        case StatusText::EXTRACTING_ASSETS: return u"loading_status_assets";
        case StatusText::SYNCHRONIZING: return u"loading_status_sync";
    }
    return u"";
}

LoadingStatusText::LoadingStatusText()
    : VelmoriaLabel(ruv::String(u""), VelmoriaLabelStyle(FontType::REGULAR_20, ruv::graphics::Color::WHITE)) {
    setAlignment(ruv::utils::Align::center);
}

void LoadingStatusText::setStatusText(StatusText status) {
    // Held over both changes, so that the stored status and the shown text stay in step.
    std::lock_guard<std::mutex> lock(lock_);
    status_ = status;
    setText(status == StatusText::NONE ? ruv::String(u"")
                                       : framework::ScreenServices::current()->applicationText(textKey(status)));
}

// The text is swapped while the label is fully transparent: a duration of 1 gives half a second
// out, the swap, and half a second in.
void LoadingStatusText::changeText(StatusText status, float duration) {
    // The label holds its own actions, so a strong reference in the callback would tie the label
    // to itself until the action had run.
    ruv::WeakRef<LoadingStatusText> weak(this);
    addAction(LoaderActions::sequence(LoaderActions::fadeOut(duration / 2), LoaderActions::run(ruv::backend::Runnable::of([weak, status] {
                                    if (ruv::Ref<LoadingStatusText> t = weak.lock()) t->setStatusText(status);
                                })),
                                LoaderActions::fadeIn(duration / 2)));
}

// ---- screen --------------------------------------------------------------------------

LoaderScreen::LoaderScreen()
    : AbstractVelmoriaScreen(false, loader::AssetsStorageType::INTERNAL),
      textureManager(make<loader::VelmoriaTextureManager>(loader::AssetsStorageType::INTERNAL)) {}

LoaderScreen::~LoaderScreen() = default;

ruv::scene2d::Actor* LoaderScreen::getLoadingStatusText() const { return loadingStatusText.get(); }
ruv::scene2d::Actor* LoaderScreen::getLoginText() const { return loginText.get(); }
ruv::scene2d::Actor* LoaderScreen::getWarningContent() const { return warningContent.get(); }

// A picture that is missing or fails to load is replaced by a black texture, so the prepare
// methods use the result without a null test.
ruv::Ref<ruv::graphics::Texture> LoaderScreen::texture(const ruv::String& name) {
    ruv::Ref<ruv::graphics::Texture> t;
    try {
        t = textureManager->getTexture(name);
    } catch (const std::exception&) {
        shell::Log::err(getClass(), u"Missing loader picture " + name, std::current_exception());
    }
    if (!t) t = loader::ApplicationAtlasManager::getInstance().getColorTexture(ruv::graphics::Color::BLACK);
    return t;
}

void LoaderScreen::screenLoaded(const State&) {
    std::optional<ruv::data::Locale> locale = shell::VelmoriaSettings::getInstance()->getLocale();
    // Without a stored locale the Czech pictures are used.
    currentLanguage = locale ? locale->getLanguage() : ruv::String(u"cs");
    // The order matters. The textures come first because the other steps fetch them, the
    // background is added first so that later actors lie above it, and the status text takes its
    // bounds from the loading bar.
    prepareTextures();
    prepareBackground();
    prepareLoginText();
    prepareClockHands();
    prepareLaunchLogo();
    prepareLoadingBar();
    prepareLoadingStatusText();
    // Must be set before the drain, which returns at once while it is false.
    built_ = true;
    drainEvents();  // anything that arrived while loading
}

void LoaderScreen::prepareTextures() {
    // Kept in a field so that prepareBackground() asks for the same picture that is queued here.
    backgroundAsset = shell::VelmoriaSettings::isWinterMode() ? BACKGROUND_WINTER : BACKGROUND;
    for (const ruv::String& name : {backgroundAsset, ruv::String(SMALL_HAND), ruv::String(BIG_HAND), launchLogoPath(currentLanguage),
                               loginTextPath(currentLanguage), ruv::String(BAR_BG), ruv::String(BAR_FG)}) {
        // Each name has its own try block, so one picture that cannot be queued does not hold back
        // the rest.
        try {
            textureManager->loadTexture(name);
        } catch (const std::exception&) {
            shell::Log::err(getClass(), u"Cannot queue " + name, std::current_exception());
        }
    }
    try {
        // The pictures have to be ready before the prepare methods that follow. A failure here is
        // only logged, and texture() supplies the substitute.
        textureManager->finishLoading();
    } catch (const std::exception&) {
        shell::Log::err(getClass(), u"Loader pictures failed", std::current_exception());
    }
}

void LoaderScreen::prepareBackground() {
    ruv::Ref<ruv::graphics::Texture> bg = texture(backgroundAsset);
    bg->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    auto image = make<ui::VelmoriaNoBlendingImage>(bg);
    setActorToFullScene(*image);
    getStage()->addActor(image);
}

void LoaderScreen::prepareLoginText() {
    ruv::Ref<ruv::graphics::Texture> t = texture(loginTextPath(currentLanguage));
    loginText = make<ruv::ui::Image>(t);
    float w = getSceneWidth() * LOGIN_TEXT_WIDTH;
    // The height follows the picture's proportions: a 400 by 100 picture shown 600 wide becomes
    // 150 high. The lower bound of 1 avoids a division by zero.
    float h = w * static_cast<float>(t->getHeight()) / static_cast<float>(std::max(1, t->getWidth()));
    loginText->setSize(w, h);
    // This equals the centred position moved right by LOGIN_OFFSET.
    loginText->setPosition(getSceneWidth() / 2 - (w / 2 - LOGIN_OFFSET),
                           getSceneInnerBottomY() + getSceneInnerHeight() / 2 - h / 2);
    // Transparent until showLoginText() fades it in; the actor itself stays visible throughout.
    loginText->getColor().a = 0;
    getStage()->addActor(loginText);
}

void LoaderScreen::prepareClockHands() {
    // The second value is the time of one full turn. If the constant were 60, SMALL_HAND would
    // take 60 seconds and BIG_HAND 5.
    const std::pair<const char16_t*, float> hands[] = {{SMALL_HAND, CLOCK_BIG_HAND_SPEED},
                                                       {BIG_HAND, CLOCK_BIG_HAND_SPEED / 12}};
    for (const auto& [path, seconds] : hands) {
        auto hand = make<ruv::ui::Image>(texture(path));
        hand->setBounds(getSceneLeftX() + CLOCK_HANDS_OFFSET_X, getSceneInnerBottomY() + CLOCK_HANDS_OFFSET_Y,
                        CLOCK_HANDS_WIDTH, CLOCK_HANDS_HEIGHT);
        // Both hands share the same bounds and the same pivot, so they turn about one point of the
        // clock face.
        hand->setOrigin(CLOCK_HANDS_WIDTH / 2, CLOCK_HANDS_ORIGIN_OFFSET_Y);
        // A full turn ends at the angle it began with, so the endless repetition shows no jump.
        // The negative angle turns clockwise.
        hand->addAction(LoaderActions::forever(LoaderActions::rotateBy(-360, seconds)));
        getStage()->addActor(hand);
    }
}

void LoaderScreen::prepareLaunchLogo() {
    ruv::Ref<ruv::graphics::Texture> t = texture(launchLogoPath(currentLanguage));
    launchLogo = make<ruv::ui::Image>(t);
    // Sizes are cut to whole units, and so is the half width used for the position: a width of 301
    // is centred with 150, not 150.5.
    const auto w = static_cast<int32_t>(getSceneWidth() * LAUNCH_LOGO_WIDTH);
    const auto h = static_cast<int32_t>(static_cast<float>(w) * static_cast<float>(t->getHeight()) /
                                        static_cast<float>(std::max(1, t->getWidth())));
    launchLogo->setSize(static_cast<float>(w), static_cast<float>(h));
    launchLogo->setPosition(getSceneWidth() / 2 - static_cast<float>(w / 2 - static_cast<int32_t>(LAUNCH_LOGO_OFFSET)),
                            getSceneInnerTopY() - static_cast<float>(h) -
                                getSceneInnerHeight() * LAUNCH_LOGO_Y_TOP_OFFSET);
    getStage()->addActor(launchLogo);
}

void LoaderScreen::prepareLoadingBar() {
    ruv::Ref<ruv::graphics::Texture> fg = texture(BAR_FG), bg = texture(BAR_BG);
    auto skin = make<LoadingBar::LoadingBarSkin>(
        fg, bg, loader::ApplicationAtlasManager::getInstance().getColorTexture(ruv::graphics::Color::BLACK));
    loadingBar = make<LoadingBar>(0.0f, skin);
    float w = getSceneWidth() * LOADING_BAR_WIDTH;
    // The bar takes its proportions from the foreground picture, BAR_FG, and not from the
    // background.
    float h = w * static_cast<float>(fg->getHeight()) / static_cast<float>(std::max(1, fg->getWidth()));
    loadingBar->setBounds(getSceneWidth() / 2 - (w / 2 - LAUNCH_LOGO_OFFSET),
                          getSceneInnerBottomY() + getSceneInnerHeight() * LOADING_BAR_OFFSET_Y, w, h);
    // showLoadingBar() reads the visibility to tell whether the bar is already up, so it has to
    // start hidden.
    loadingBar->setVisible(false);
    getStage()->addActor(loadingBar);
}

void LoaderScreen::prepareLoadingStatusText() {
    loadingStatusText = ruv::make<LoadingStatusText>();
    // Has the size of the bar and lies LOADING_STATUS_TOP_OFFSET below it, so the bar must exist
    // by now.
    loadingStatusText->setBounds(loadingBar->getX(), loadingBar->getY() - LOADING_STATUS_TOP_OFFSET,
                                 loadingBar->getWidth(), loadingBar->getHeight());
    getStage()->addActor(loadingStatusText);
}

// ---- events --------------------------------------------------------------------------

// Both handlers queue in arrival order; one drain on the main thread applies the queue.
void LoaderScreen::onVelmoriaAssetsManagerEvent(ruv::Ref<loader::AssetsManagerEvent> event) {
    {
        // The lock is released before the drain is posted, because drainEvents() takes the same
        // lock.
        std::lock_guard<std::mutex> lock(queueLock_);
        queue_.push_back(event);
    }
    // The strong reference keeps the screen alive until the posted task has run.
    ruv::Ref<LoaderScreen> self(this);
    postToMain([self] { self->drainEvents(); });
}

void LoaderScreen::onMenuEvent(ruv::Ref<MenuEvent> event) {
    {
        // Uses the same queue as the asset events, so the order between the two kinds is kept as
        // well.
        std::lock_guard<std::mutex> lock(queueLock_);
        queue_.push_back(event);
    }
    ruv::Ref<LoaderScreen> self(this);
    postToMain([self] { self->drainEvents(); });
}

void LoaderScreen::drainEvents() {
    // Nothing is lost by returning here: the events stay queued and screenLoaded() drains them
    // once the actors are there.
    if (!built_) return;
    for (;;) {
        ruv::Ref<Object> next;
        {
            // Held only while one event is taken out. Applying it runs unlocked, so other threads
            // can queue more meanwhile, and the loop picks those up too.
            std::lock_guard<std::mutex> lock(queueLock_);
            if (queue_.empty()) return;
            next = queue_.front();
            queue_.pop_front();
        }
        if (auto* assets = dynamic_cast<loader::AssetsManagerEvent*>(next.get()))
            applyAssetsEvent(*assets);
        else if (auto* menu = dynamic_cast<MenuEvent*>(next.get()))
            applyMenuEvent(*menu);
    }
}

void LoaderScreen::applyAssetsEvent(const loader::AssetsManagerEvent& event) {
    switch (event.getEventType()) {
        case AssetsEventType::AssetCheckStarted:
            showLoadingBar(LOADING_BAR_FADE_IN_TIME);
            loadingBar->changeActivity(LoadingBar::LoadingBarActivity::IDLE);
            // Set directly, without a cross-fade, because the label is about to be faded in
            // anyway. The later states use changeText() to replace a text that is already showing.
            loadingStatusText->setStatusText(Status::ASSETS_CHECK);
            showStatusText(STATUS_TEXT_FADE_IN_TIME);
            break;
        case AssetsEventType::ExtractingAssetsStarted:
            loadingStatusText->changeText(Status::EXTRACTING_ASSETS, 1.0f);
            loadingBar->changeActivity(LoadingBar::LoadingBarActivity::IDLE);
            break;
        case AssetsEventType::DownloadStarted:
            // Opens the gate for progress events, which are ignored unless a download has been
            // announced.
            isDownloadingFile = true;
            loadingBar->changeActivity(LoadingBar::LoadingBarActivity::PROGRESS);
            showLoadingBar(LOADING_BAR_FADE_IN_TIME);
            loadingStatusText->changeText(Status::DOWNLOADING_ASSETS, 1.0f);
            break;
        case AssetsEventType::DownloadProgress:
            // Progress that arrives after DownloadFinished is dropped here, so it cannot move a
            // bar that is back in its idle state.
            if (isDownloadingFile) loadingBar->setCurrentPercentage(event.getProgress());
            break;
        case AssetsEventType::DownloadFinished:
            if (isDownloadingFile) {
                isDownloadingFile = false;
                loadingBar->changeActivity(LoadingBar::LoadingBarActivity::IDLE);
            }
            break;
        case AssetsEventType::InconsistentConnection:
            break;
        // Failure and success look the same on this screen: the bar, the status text and the
        // warning all fade out.
        case AssetsEventType::DownloadFailed:
        case AssetsEventType::LoadFinished:
            hideLoadingBar(LOADING_BAR_FADE_OUT_TIME);
            hideStatusText(STATUS_TEXT_FADE_OUT_TIME);
            hideWarningText(LOADING_BAR_FADE_OUT_TIME);
            break;
    }
}

void LoaderScreen::applyMenuEvent(const MenuEvent& event) {
    // Tested before the number, so events of other menus do not affect the ordering kept for the
    // user menu.
    if (!event.getTargetMenu() || event.getTargetMenu()->getName() != ruv::String(USER_MENU_NAME)) return;
    // If the event closing the menu has number 8 and is applied first, the opening event with
    // number 7 is ignored and the caption stays hidden.
    if (!menuOrder_.accept(event.getNumber())) return;  // an older one delivered late
    if (event.getMenuEventType() == MenuEvent::MenuEventType::Open)
        showLoginText();
    else
        hideLoginText();
}

void LoaderScreen::showLoadingBar(float duration) {
    // The check and the download both call this. When the bar is already up, the second call
    // neither restarts the fade nor asks for the warning again.
    if (loadingBar->isVisible()) return;
    if (!model::db::UserDAO::selectLastUser()) addWarningInfo();
    // Made transparent before it becomes visible, so it does not flash at full opacity ahead of
    // the fade.
    loadingBar->getColor().a = 0;
    loadingBar->setVisible(true);
    loadingBar->addAction(LoaderActions::fadeIn(duration));
}

void LoaderScreen::showStatusText(float duration) {
    // Visible from the start with an empty text; a faded-out one comes back.
    if (loadingStatusText->isVisible() && loadingStatusText->getColor().a > 0) return;
    // fadeAway() leaves the label both invisible and transparent, so both have to be undone for it
    // to come back.
    loadingStatusText->setVisible(true);
    loadingStatusText->addAction(LoaderActions::fadeIn(duration));
}

namespace {
void fadeAway(ruv::scene2d::Actor* actor, float duration) {
    // The warning is null when it was not needed, and an actor already hidden must not start
    // another fade.
    if (!actor || !actor->isVisible()) return;
    // Hiding the actor after the fade is what lets the show methods recognise it as gone.
    actor->addAction(LoaderActions::sequence(LoaderActions::fadeOut(duration), LoaderActions::visible(false)));
}
}  // namespace

void LoaderScreen::hideLoadingBar(float duration) { fadeAway(loadingBar.get(), duration); }
void LoaderScreen::hideStatusText(float duration) { fadeAway(loadingStatusText.get(), duration); }
void LoaderScreen::hideWarningText(float duration) { fadeAway(warningContent.get(), duration); }

void LoaderScreen::addWarningInfo() {
    ruv::Ref<LoaderScreen> self(this);
    // The condition is tested inside the task and not before posting, so two requests posted in a
    // row still create only one panel.
    postToMain([self] {
        LoaderScreen& s = *self;
        if (s.warningContent || !s.built_) return;
        auto table = ruv::make<WarningTable>();
        auto patch = loader::ApplicationInternalTextureManager::getInstance().getPatch(
            loader::ApplicationInternalTextureManager::InternalNinePatch::WARNING_DIALOG_BG_PATCH);
        // Without the patch the warning is still shown, as text with no background.
        if (patch) table->setBackground(make<ruv::scene2d::utils::NinePatchDrawable>(patch));
        auto label = make<ui::VelmoriaLabel>(
            framework::ScreenServices::current()->applicationText(WARNING_INFO_TEXT),
            ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_16, ruv::graphics::Color::WHITE), true);
        label->setAlignment(ruv::utils::Align::center);
        label->setWrap(true);
        const float barW = s.loadingBar->getWidth();
        // The width must be set and laid out before the preferred height is read, since the height
        // of wrapped text depends on it. With constants of 40 and 20, a 600 wide bar gives a label
        // of 540 in a panel of 560.
        label->setWidth(barW - WARNING_GROUP_MINUS_BAR - WARNING_TEXT_GROUP_OFFSET_R);
        label->layout();
        const float panelW = barW - WARNING_GROUP_MINUS_BAR;
        const float panelH = label->getPrefHeight() + WARNING_TEXT_GROUP_OFFSET;
        table->add(label).width(barW - WARNING_GROUP_MINUS_BAR - WARNING_TEXT_GROUP_OFFSET_R);
        // Placed so that the panel's top edge touches the bottom edge of the bar and their left
        // sides follow the same centring, without LAUNCH_LOGO_OFFSET.
        table->setBounds(s.getSceneWidth() / 2 - barW / 2, s.loadingBar->getY() - panelH, panelW, panelH);
        s.getStage()->addActor(table);
        // Marks the warning as created and gives hideWarningText() the actor to fade.
        s.warningContent = table;
    });
}

// ---- login caption and music ---------------------------------------------------------

void LoaderScreen::showLoginText() {
    // A fade left over from an earlier hide would go on lowering the music and finally dispose it.
    if (fadeTask_) fadeTask_->cancel();
    // Removes a fade-out still in progress, which would work against the fade-in added below.
    loginText->clearActions();
    // The screen owns the caption and the caption owns the action, so a strong reference here
    // would close a cycle.
    ruv::WeakRef<LoaderScreen> weak(this);
    loginText->addAction(LoaderActions::parallel(LoaderActions::fadeIn(LOGIN_TEXT_FADE_IN_TIME),
                                           LoaderActions::run(ruv::backend::Runnable::of([weak] {
                                               ruv::Ref<LoaderScreen> s = weak.lock();
                                               if (!s) return;
                                               // The speech is optional: if it cannot be loaded,
                                               // the failure is logged and the caption appears
                                               // without sound.
                                               try {
                                                   s->loginMusic_ = s->getMusic(LOGIN_SPEECH);
                                               } catch (const std::exception&) {
                                                   shell::Log::err(s->getClass(), u"No login music",
                                                                   std::current_exception());
                                               }
                                               if (s->loginMusic_) {
                                                   // Set on each start, because a cancelled fade may
                                                   // have left the music at a lower volume.
                                                   s->loginMusic_->setVolume(VelmoriaMusic::settingsVolume());
                                                   s->loginMusic_->play();
                                               }
                                           }))));
}

void LoaderScreen::hideLoginText() {
    // Also removes a music start that has not run yet, so a caption hidden right after being shown
    // stays silent.
    loginText->clearActions();
    loginText->addAction(LoaderActions::fadeOut(LOGIN_TEXT_FADE_OUT_TIME));
    if (loginMusic_ && loginMusic_->isPlaying()) fadeOutLoginMusic();
}

// The fade is a timer task of this screen: disposal cancels it, so it never reaches a
// released music.
void LoaderScreen::fadeOutLoginMusic() {
    // Only one fade may run at a time, or two tasks would set the volume of the same music in
    // turn.
    if (fadeTask_) fadeTask_->cancel();
    constexpr float STEP = 0.05f;
    // A fade time of 1 second would give 20 steps. From a volume of 0.8 the first tick sets 0.76,
    // the nineteenth 0.04, and the twentieth stops the music.
    static constexpr int32_t steps = static_cast<int32_t>(LOGIN_MUSIC_FADE_OUT_TIME / STEP);
    ruv::Ref<ruv::backend::Music> music = loginMusic_;
    const float start = music->getVolume();
    // The callback cannot change a plain captured number, so the tick count lives in shared
    // storage.
    auto count = std::make_shared<int32_t>(0);
    // The screen holds the task, so the task refers back to it weakly.
    ruv::WeakRef<LoaderScreen> weak(this);
    fadeTask_ = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([weak, music, start, count] {
                                          ruv::Ref<LoaderScreen> s = weak.lock();
                                          if (!s) return;
                                          ++*count;
                                          if (*count < steps) {
                                              music->setVolume(start * (1 - static_cast<float>(*count) / steps));
                                              return;
                                          }
                                          music->stop();
                                          music->dispose();
                                          // The field may hold another music by now, and only the
                                          // one that was faded out here may be forgotten.
                                          if (s->loginMusic_ == music) s->loginMusic_ = nullptr;
                                          if (s->fadeTask_) s->fadeTask_->cancel();
                                      }),
                                      STEP, STEP, steps - 1);
}

void LoaderScreen::screenDisposed() {
    if (fadeTask_) fadeTask_->cancel();
    fadeTask_ = nullptr;
    if (loginMusic_) {
        loginMusic_->stop();
        loginMusic_->dispose();
        loginMusic_ = nullptr;
    }
    AbstractVelmoriaScreen::screenDisposed();
    // The bar is missing when the screen is disposed before it was loaded, whereas the texture
    // manager exists from construction on.
    if (loadingBar) loadingBar->dispose();
    textureManager->dispose();
}

// ---- keys and pause ------------------------------------------------------------------

void LoaderScreen::backButtonPressed() {
    ruv::Ref<shell::QRCodeScanner> scanner = app::Velmoria::hasQRCodeScanner() ? app::Velmoria::getQRCodeScanner() : nullptr;
    // With the camera preview open, the back button only closes the preview and announces it. The
    // application is asked to end when no preview is active.
    if (scanner && scanner->isCameraPreviewActive()) {
        scanner->stopCameraPreview();
        publishAsync(ruv::make<shell::bus::event::QRCodeActiveEvent>(false));
        return;
    }
    publishAsync(ruv::make<loader::ApplicationTerminatedEvent>());
}

void LoaderScreen::pause() {
    AbstractVelmoriaScreen::pause();
    ruv::Ref<shell::QRCodeScanner> scanner = app::Velmoria::hasQRCodeScanner() ? app::Velmoria::getQRCodeScanner() : nullptr;
    // The camera must not keep running while the application is paused. Unlike the back button, a
    // pause without a preview publishes nothing.
    if (scanner && scanner->isCameraPreviewActive()) {
        scanner->stopCameraPreview();
        publishAsync(ruv::make<shell::bus::event::QRCodeActiveEvent>(false));
    }
}

void LoaderScreen::registerClasses() {
    static std::once_flag once;
    // Repeated calls do nothing, and a thread that calls during the first registration waits until
    // it is complete.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        namespace bus = shell::bus;
        // The base screen classes are registered first, because the definition below names one of
        // them as its base.
        framework::registerScreenClasses();
        // The two event methods are listed by name with the handler mark. One that is renamed or
        // added must be changed here too, or the bus has no entry for it.
        reflect::define<LoaderScreen>(LOADER_SCREEN_NAME)
            .base<framework::AbstractVelmoriaScreen>()
            .method(u"onVelmoriaAssetsManagerEvent", &LoaderScreen::onVelmoriaAssetsManagerEvent,
                    reflect::Modifier::Public, {bus::handler()})
            .method(u"onMenuEvent", &LoaderScreen::onMenuEvent, reflect::Modifier::Public, {bus::handler()});
        shell::Utility::registerScreen<LoaderScreen>();
    });
}

}  // namespace velmoria::menu
