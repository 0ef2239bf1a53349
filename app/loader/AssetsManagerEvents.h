/*
 * One class carries the pipeline's messages as a type tag plus a progress number. The named
 * factories all go through the private of(), which fills a fresh object before handing it out, and
 * receivers have getters but no setters, so an event stays as built while it waits on the bus. The
 * two classes below it are independent messages with no shared state.
 */
#pragma once
// Progress messages of the asset-pack pipeline, delivered asynchronously on the
// application bus, and the request to stop downloading because the application ends.

#include "engine/utils/lang/EnumNames.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace velmoria::loader {

class AssetsManagerEvent : public ruv::Object {
public:
    enum class AssetsManagerEventType {
        AssetCheckStarted,
        ExtractingAssetsStarted,
        LoadFinished,
        DownloadStarted,
        DownloadProgress,
        DownloadFinished,
        DownloadFailed,
        InconsistentConnection
    };
    // The names stand in the enumerators' order. A ninth enumerator needs its name added here and
    // the count raised.
    static constexpr ruv::EnumNames<AssetsManagerEventType, 8> eventTypeNames{
        u"velmoria.loader.AssetsManagerEvent.AssetsManagerEventType",
        {u"AssetCheckStarted", u"ExtractingAssetsStarted", u"LoadFinished", u"DownloadStarted", u"DownloadProgress",
         u"DownloadFinished", u"DownloadFailed", u"InconsistentConnection"}};

    static ruv::Ref<AssetsManagerEvent> assetsCheckStartedEvent() { return of(AssetsManagerEventType::AssetCheckStarted); }
    static ruv::Ref<AssetsManagerEvent> extractingAssetsStartedEvent() {
        return of(AssetsManagerEventType::ExtractingAssetsStarted);
    }
    static ruv::Ref<AssetsManagerEvent> loadFinished() { return of(AssetsManagerEventType::LoadFinished); }
    static ruv::Ref<AssetsManagerEvent> downloadStarted() { return of(AssetsManagerEventType::DownloadStarted); }
    // The value is stored as given, without clamping; downloadFinished() reports 1.0, so full
    // progress is 1, not 100.
    static ruv::Ref<AssetsManagerEvent> downloadProgress(float progress) {
        return of(AssetsManagerEventType::DownloadProgress, progress);
    }
    static ruv::Ref<AssetsManagerEvent> downloadFinished() { return of(AssetsManagerEventType::DownloadFinished, 1.0f); }
    static ruv::Ref<AssetsManagerEvent> downloadFailed() { return of(AssetsManagerEventType::DownloadFailed); }
    static ruv::Ref<AssetsManagerEvent> downloadInconsistentConnection() {
        return of(AssetsManagerEventType::InconsistentConnection);
    }

    AssetsManagerEventType getEventType() const noexcept { return eventType; }
    float getProgress() const noexcept { return progress; }

private:
    static ruv::Ref<AssetsManagerEvent> of(AssetsManagerEventType type, float progress = 0.0f) {
        ruv::Ref<AssetsManagerEvent> e = ruv::make<AssetsManagerEvent>();
        e->eventType = type;
        e->progress = progress;
        return e;
    }
    // The constructor is private, so ruv::make needs this friendship for of() to compile.
    template <class T, class... A>
    friend ruv::Ref<T> ruv::make(A&&... args);
    AssetsManagerEvent() = default;
    AssetsManagerEventType eventType = AssetsManagerEventType::AssetCheckStarted;
    float progress = 0.0f;
};

// Carries no data: its type is the whole message.
class ApplicationTerminatedEvent : public ruv::Object {};

// The screens' information line ("Downloading: ", "Progress: [ 42% ]"): a plain message.
class ScreenInfoEvent : public ruv::Object {
public:
    // Inside the initialisers the names mean the parameters, so the moves empty the arguments, not
    // the const members.
    ScreenInfoEvent(ruv::String key, ruv::String value) : key(std::move(key)), value(std::move(value)) {}
    const ruv::String key;
    const ruv::String value;
};

}  // namespace velmoria::loader
