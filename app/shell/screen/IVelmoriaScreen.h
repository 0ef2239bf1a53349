#pragma once
// What the shell uses of a screen: the screen framework's base class implements it.
// Operations run on the main thread. The preloader's manager and components, and a
// screen's storage type, belong to layers above the shell and are passed as objects.

#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/graphics/Color.h"
#include "engine/utils/Array.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {
class Music;
}
namespace ruv::scene2d {
class Action;
class Stage;
}  // namespace ruv::scene2d

namespace velmoria::shell {

using ScreenState = ruv::utils::ObjectMap<ruv::String, ruv::String>;

class IVelmoriaScreen : public ruv::Object {
public:
    // Told once, on the main thread, when every resource and the data are loaded.
    class LoadingListener : public ruv::Object {
    public:
        virtual void loadingComplete() = 0;
    };

    virtual ruv::backend::InputProcessor* getInputProcessor() = 0;
    virtual ruv::graphics::Color getPauseColor() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void resize(int32_t width, int32_t height) = 0;
    virtual void render(float delta) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void dispose() = 0;
    virtual bool hasSoftBackButton() = 0;
    virtual void setInitialState(const ruv::Ref<ScreenState>& state) = 0;
    virtual ruv::scene2d::Stage* getStage() = 0;
    virtual void setPosition(float x, float y) = 0;
    virtual void addAction(const ruv::Ref<ruv::scene2d::Action>& action) = 0;
    virtual bool isLoadAsync() = 0;
    virtual const ruv::EnumBase* getStorageType() = 0;
    virtual bool hasPreloader() = 0;
    virtual ruv::String preparePreloaderAtlasPath() = 0;
    virtual ruv::String preparePreloaderSpeechPath() = 0;
    virtual void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& preloaderManager,
                                         ruv::utils::Array<ruv::Ref<ruv::Object>>& components) = 0;
    virtual bool preloaderHasSpeech() = 0;
    virtual void playPreloaderSpeech(const ruv::Ref<ruv::backend::Music>& music) = 0;
    virtual void performScreenVisible() = 0;
    virtual void setLoadingListener(const ruv::Ref<LoadingListener>& listener) = 0;
    virtual void resetLoadingListener() = 0;
    // False when the screen may be left at once; otherwise it keeps the continuation,
    // asks the user and runs it when the user agrees.
    virtual bool handleScreenExit(IVelmoriaScreen* next, const ruv::Ref<ruv::backend::Runnable>& continuation) = 0;
    virtual void triggerScenarioStepEvent(const ruv::String& step) = 0;
    // Whether this screen's finished loading clears the saved screen state.
    virtual bool canResetState() = 0;
};

}  // namespace velmoria::shell
