/*
 * Shows an overlay of key and value rows: application figures at the bottom, the screen's name and
 * its own values at the top. prepareDebugInfo builds the overlay and subscribes it to the
 * application bus. The bus handlers only queue what arrives, and update later moves the queues
 * into the rows and refreshes the application figures. Rows are created on first use of a key,
 * which lets the overlay exist before its fonts are loaded. dispose ends the subscription and
 * releases the shared background texture.
 */
#include "app/velmoria/DebugInfo.h"

#include "app/loader/ApplicationFontManager.h"
#include "app/shell/BuildConstants.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/graphics/Camera.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Container.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::Ruv;
using ruv::ui::Label;
namespace bus = shell::bus;

namespace {
// Guards the font source. The constructor calls the source while holding this lock, so a source
// must not call setFontSource itself.
std::mutex fontLock;
std::function<Ref<ruv::g2d::BitmapFont>()>& fontSource() {
    static std::function<Ref<ruv::g2d::BitmapFont>()> f;
    return f;
}
}  // namespace

// Affects overlays built afterwards; an existing one keeps the font it took in its constructor.
void DebugInfo::setFontSource(std::function<Ref<ruv::g2d::BitmapFont>()> source) {
    std::lock_guard lock(fontLock);
    fontSource() = std::move(source);
}

DebugInfo::DebugInfoComponent::DebugInfoComponent(LabelMaker makeLabel, const Ref<ruv::graphics::Texture>& black)
    : makeLabel_(std::move(makeLabel)) {
    setBackground(make<ruv::scene2d::utils::TextureRegionDrawable>(black));
    // Background and text together half transparent.
    addAction(ruv::scene2d::actions::Actions::alpha(BACKGROUND_ALPHA));
}

// A known key only gets new text on its label. A new key is appended, so rows keep the order in
// which keys first appeared, and only then is the table rebuilt.
void DebugInfo::DebugInfoComponent::setInfoValue(const String& key, const String& value) {
    std::lock_guard lock(lock_);
    String text = key + KEY_COLON + value;
    for (auto& [k, label] : labels_)
        if (k == key) {
            label->setText(text);
            return;
        }
    labels_.emplace_back(key, makeLabel_(text));
    relayout();
}

// Reads the labels without locking, so the caller must hold lock_. The cells are rebuilt from
// nothing: with three labels, the second and third get left padding and the first does not.
void DebugInfo::DebugInfoComponent::relayout() {
    clearChildren();
    bool first = true;
    for (auto& [k, label] : labels_) {
        ruv::ui::Cell& cell = add(label);
        if (!first) cell.padLeft(INFO_PADDING);
        first = false;
    }
    // The overlay's rows size to their lines.
    invalidateHierarchy();
}

// Forgets the keys as well as the cells, so the next value for any key makes a new label.
void DebugInfo::DebugInfoComponent::clean() {
    std::lock_guard lock(lock_);
    clearChildren();
    labels_.clear();
    invalidateHierarchy();
}

String DebugInfo::DebugInfoComponent::getInfoText(const String& key) {
    std::lock_guard lock(lock_);
    for (auto& [k, label] : labels_)
        if (k == key) return String(label->getText().toString());
    // An unknown key gives an empty string.
    return String();
}

int32_t DebugInfo::DebugInfoComponent::rowCount() {
    std::lock_guard lock(lock_);
    return static_cast<int32_t>(labels_.size());
}

// Returns null when neither part is wanted or when construction fails, so callers must check the
// result.
Ref<DebugInfo> DebugInfo::prepareDebugInfo(bool applicationInfo, bool screenInfo) {
    if (!applicationInfo && !screenInfo) return nullptr;
    Ref<DebugInfo> info;
    try {
        info = make<DebugInfo>(applicationInfo, screenInfo);
    } catch (...) {
        // No font for the rows (the resource managers are not there): no overlay.
        shell::Log::err(String(u"DebugInfo"), String(u"Cannot create the debug overlay"), std::current_exception());
        return nullptr;
    }
    // Subscribing waits until construction has succeeded, so a failed overlay never reaches the
    // bus.
    bus::ApplicationBus::getInstance().subscribe(info);
    return info;
}

DebugInfo::DebugInfo(bool applicationInfo, bool screenInfo) {
    auto pixmap = make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
    // The pixel is opaque black in RGBA order; the see-through look comes from each component's
    // alpha action.
    pixmap->drawPixel(0, 0, 0x000000FF);
    black_ = make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    {
        std::lock_guard lock(fontLock);
        // An unset source, or one that returns null, leaves font_ empty and selects the
        // application's own fonts below.
        if (fontSource()) font_ = fontSource()();
    }
    LabelMaker makeLabel;
    if (font_) {
        auto style = make<Label::LabelStyle>(font_, ruv::graphics::Color::WHITE);
        makeLabel = [style](const String& text) { return make<Label>(text, style); };
        labelsReady_ = [] { return true; };
    } else {
        // The style is made when the first label is, not here, so the constructor does not need
        // the font manager to be loaded. labelsReady_ holds update back until it is.
        makeLabel = [](const String& text) -> Ref<Label> {
            static const ui::VelmoriaLabel::VelmoriaLabelStyle style(loader::ApplicationFontManager::FontType::REGULAR_12,
                                                                     ruv::graphics::Color::WHITE);
            return make<ui::VelmoriaLabel>(text, style);
        };
        labelsReady_ = [] { return loader::ApplicationFontManager::getInstance().isLoaded(); };
    }
    if (applicationInfo) {
        screenNameInfo_ = make<DebugInfoComponent>(makeLabel, black_);
        applicationDebugInfo_ = make<DebugInfoComponent>(makeLabel, black_);
    }
    if (screenInfo) screenDebugInfo_ = make<DebugInfoComponent>(makeLabel, black_);
    if (screenInfo) {
        auto top = make<ruv::ui::Table>();
        if (screenNameInfo_) top->add(screenNameInfo_).expandX().fillX();
        if (screenDebugInfo_) top->add(screenDebugInfo_).padLeft(INFO_PADDING).expandX().fillX();
        add(top).expandX().fillX();
    }
    row();
    // The empty container takes the spare height, which pushes the top row and the bottom row to
    // opposite edges.
    add(make<ruv::ui::Container<>>()).expand();
    if (applicationDebugInfo_) {
        row();
        add(applicationDebugInfo_).expandX().fillX();
    }
    // The overlay covers the whole stage, so it must let touches through to the widgets under it.
    setTouchable(ruv::scene2d::Touchable::disabled);
}

void DebugInfo::update() {
    // Until the rows can be made, what arrives stays queued.
    if (!labelsReady_()) return;
    Ref<shell::VelmoriaSettings> settings;
    // Without a settings instance the application figures are skipped for this frame, but the
    // queues below are still emptied.
    if (applicationDebugInfo_ && (settings = shell::VelmoriaSettings::getInstance())) {
        DebugInfoComponent& a = *applicationDebugInfo_;
        Ref<model::User> user = settings->getSelectedUser();
        // A user without an id is shown with 0, as in "Name (0)".
        a.setInfoValue(String(USER), user ? user->getName() + u" (" + ruv::num::toString(user->getId().value_or(0)) + u")"
                                           : String(NO_VALUE));
        a.setInfoValue(String(FPS), ruv::num::toString(Ruv::graphics->getFramesPerSecond()));
        a.setInfoValue(String(MANAGED_HEAP), ruv::num::toString(Ruv::app->getManagedHeap() / MB_SIZE) + UNIT_MB);
        a.setInfoValue(String(NATIVE_HEAP), ruv::num::toString(Ruv::app->getNativeHeap() / MB_SIZE) + UNIT_MB);
        std::optional<ruv::data::Locale> locale = settings->getLocale();
        a.setInfoValue(String(LOCALE), locale ? locale->toString() : String(NO_VALUE));
        a.setInfoValue(String(VERSION), settings->getFullName());
        a.setInfoValue(String(SERVER), String(shell::VelmoriaBuildConfig::VELMORIA_SERVER_HOST));
    }
    std::deque<const ruv::Class*> changes;
    std::deque<Ref<ScreenInfoEvent>> infos;
    {
        // Swapping takes both queues in one short hold of the lock, so handlers are not kept
        // waiting while labels are built.
        std::lock_guard lock(queueLock_);
        changes.swap(screenNameInfoQueue_);
        infos.swap(screenDebugInfoQueue_);
    }
    // Screen changes go first because each one clears the screen's rows; values set before that
    // would be wiped. A null class shows the placeholder as the name.
    for (const ruv::Class* cls : changes) {
        if (screenDebugInfo_) screenDebugInfo_->clean();
        if (screenNameInfo_) screenNameInfo_->setInfoValue(String(SCREEN_NAME), cls ? cls->getSimpleName() : String(NO_VALUE));
    }
    if (screenDebugInfo_)
        for (auto& e : infos) screenDebugInfo_->setInfoValue(e->getInfoKey(), e->getInfoValue());
}

void DebugInfo::onResize() {
    ruv::scene2d::Stage* stage = getStage();
    if (!stage) return;
    // Keeps the overlay's lower edge on the camera's: with the camera at y 500 and a stage 800
    // high, y is 500 - 400 = 100.
    setBounds(0, stage->getCamera()->position.y - stage->getHeight() * 0.5f, stage->getWidth(), stage->getHeight());
}

void DebugInfo::dispose() {
    // The counterpart of the subscribe in prepareDebugInfo. The texture released next is the
    // background of every component, so the overlay must not be drawn after this.
    bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
    if (black_) black_->dispose();
}

// Touches no label, only the queue under its lock; the rows change in update.
void DebugInfo::handleScreenChangedEvent(Ref<VelmoriaApplication::ScreenChangedEvent> event) {
    std::lock_guard lock(queueLock_);
    screenNameInfoQueue_.push_back(event->getScreenClass());
}

void DebugInfo::handleScreenInfoEvent(Ref<ScreenInfoEvent> event) {
    std::lock_guard lock(queueLock_);
    screenDebugInfoQueue_.push_back(event);
}

void registerDebugInfoClasses() {
    namespace reflect = ruv::utils::reflect;
    reflect::define<ScreenInfoEvent>(u"cz.pelnor.velmoria.framework.AbstractVelmoriaScreen$ScreenInfoEvent")
        .implements<bus::ApplicationBus::ApplicationEvent>();
    // The handler names are plain strings paired with member pointers, so a renamed or added
    // handler needs its entry here changed too, with the bus::handler() mark.
    reflect::define<DebugInfo>(u"cz.pelnor.velmoria.DebugInfo")
        .method(u"handleScreenChangedEvent", &DebugInfo::handleScreenChangedEvent, reflect::Modifier::Public,
                {bus::handler()})
        .method(u"handleScreenInfoEvent", &DebugInfo::handleScreenInfoEvent, reflect::Modifier::Public,
                {bus::handler()});
}

}  // namespace velmoria::app
