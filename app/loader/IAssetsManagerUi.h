#pragma once
// The one seam through which the asset-pack manager reaches the user and the rest of
// the application: the main thread's queue, the application bus, the application
// texts and the dialog factory's questions and notifications. The launcher installs
// the real one; tests fake it.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace velmoria::loader {

class IAssetsManagerUi : public ruv::Object {
public:
    // Runs `work` on the main thread (the application's runnable queue).
    virtual void postToMainThread(std::function<void()> work);
    // Publishes for asynchronous delivery on the application bus.
    virtual void publish(const ruv::Ref<ruv::Object>& event) = 0;
    virtual ruv::String getText(const ruv::String& key) = 0;

    // The three dialogs, built on the main thread (460 x 300). Buttons call back on the
    // main thread.
    virtual void showQuestion(const ruv::String& actorName, const ruv::String& message, const ruv::String& yes,
                              const ruv::String& no, std::function<void()> onYes, std::function<void()> onNo) = 0;
    virtual void showNotification(const ruv::String& message, std::function<void()> onButton) = 0;
    virtual void showShortQuestion(const ruv::String& message, std::function<void()> onYes,
                                   std::function<void()> onNo) = 0;
    // The language fall-back after a refused download (the application's reset event).
    virtual void requestLocaleReset() = 0;
    virtual void exitApplication() = 0;
};

}  // namespace velmoria::loader
