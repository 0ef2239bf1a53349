#pragma once
// The debug overlay of the builds other than release: the current screen's name and
// the rows it reports at the top, a line of application facts at the bottom, half
// transparent over the application stage. Bus handlers only queue events; every label
// change happens on the main thread in update().

#include "app/velmoria/VelmoriaApplication.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace velmoria::app {

// A screen's report for the overlay (posted asynchronously by screens).
class ScreenInfoEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    ScreenInfoEvent(ruv::String key, ruv::String value) : key_(std::move(key)), value_(std::move(value)) {}
    const ruv::String& getInfoKey() const noexcept { return key_; }
    const ruv::String& getInfoValue() const noexcept { return value_; }

private:
    const ruv::String key_, value_;
};

class DebugInfo : public ruv::ui::Table {
public:
    static constexpr const char16_t* USER = u"User";
    static constexpr const char16_t* FPS = u"FPS";
    static constexpr const char16_t* MANAGED_HEAP = u"Heap Used";
    static constexpr const char16_t* NATIVE_HEAP = u"Native Heap";
    static constexpr const char16_t* LOCALE = u"Locale";
    static constexpr const char16_t* VERSION = u"Name";
    static constexpr const char16_t* SERVER = u"Server";
    static constexpr const char16_t* SCREEN_NAME = u"Screen Name";
    static constexpr const char16_t* NO_VALUE = u"---";
    static constexpr const char16_t* KEY_COLON = u": ";
    static constexpr const char16_t* UNIT_MB = u" MB";
    static constexpr float INFO_PADDING = 20;
    static constexpr float BACKGROUND_ALPHA = 0.5f;
    static constexpr int64_t MB_SIZE = 1000000;

    // Makes the label of one row.
    using LabelMaker = std::function<ruv::Ref<ruv::ui::Label>(const ruv::String& text)>;

    // One line of labelled values in the order the keys were first set.
    class DebugInfoComponent : public ruv::ui::Table {
    public:
        DebugInfoComponent(LabelMaker makeLabel, const ruv::Ref<ruv::graphics::Texture>& black);
        void setInfoValue(const ruv::String& key, const ruv::String& value);
        void clean();
        // The row's text, or the null string.
        ruv::String getInfoText(const ruv::String& key);
        int32_t rowCount();

    private:
        void relayout();
        std::mutex lock_;
        LabelMaker makeLabel_;
        std::vector<std::pair<ruv::String, ruv::Ref<ruv::ui::Label>>> labels_;
    };

    // The font of the rows as engine labels. Without one the rows are the product's labels
    // in REGULAR_12, shown once the application's fonts are loaded.
    static void setFontSource(std::function<ruv::Ref<ruv::g2d::BitmapFont>()> source);

    // None when both flags are clear; else a new overlay, subscribed to the bus.
    static ruv::Ref<DebugInfo> prepareDebugInfo(bool applicationInfo, bool screenInfo);
    DebugInfo(bool applicationInfo, bool screenInfo);

    void update();
    void onResize();
    void dispose();

    void handleScreenChangedEvent(ruv::Ref<VelmoriaApplication::ScreenChangedEvent> event);
    void handleScreenInfoEvent(ruv::Ref<ScreenInfoEvent> event);

    DebugInfoComponent* getScreenNameInfo() const { return screenNameInfo_.get(); }
    DebugInfoComponent* getScreenDebugInfo() const { return screenDebugInfo_.get(); }
    DebugInfoComponent* getApplicationDebugInfo() const { return applicationDebugInfo_.get(); }

private:
    ruv::Ref<ruv::graphics::Texture> black_;
    ruv::Ref<ruv::g2d::BitmapFont> font_;
    // Whether rows can be made now (the application's fonts may still be loading).
    std::function<bool()> labelsReady_;
    ruv::Ref<DebugInfoComponent> screenNameInfo_, screenDebugInfo_, applicationDebugInfo_;
    std::mutex queueLock_;
    std::deque<const ruv::Class*> screenNameInfoQueue_;
    std::deque<ruv::Ref<ScreenInfoEvent>> screenDebugInfoQueue_;
};

void registerDebugInfoClasses();

}  // namespace velmoria::app
