/*
 * Lets shell tests hand over a complete screen without real graphics or loading. Actions do
 * nothing and queries give neutral answers such as null, false, empty or black, so a derived fake
 * overrides just the calls its test watches. Two setters are the exception: they store the state
 * and the loading listener in public fields, where the test reads them back.
 */
#pragma once
// A screen stand-in implementing the shell's screen face with no-op operations;
// tests derive from it and override what they watch.

#include "app/shell/screen/IVelmoriaScreen.h"

namespace velmoria::test {

class FakeScreenBase : public shell::IVelmoriaScreen {
public:
    ruv::backend::InputProcessor* getInputProcessor() override { return nullptr; }
    ruv::graphics::Color getPauseColor() override { return ruv::graphics::Color::BLACK; }
    void show() override {}
    void hide() override {}
    void resize(int32_t, int32_t) override {}
    void render(float) override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    bool hasSoftBackButton() override { return false; }
    void setInitialState(const ruv::Ref<shell::ScreenState>& state) override { initialState = state; }
    ruv::scene2d::Stage* getStage() override { return nullptr; }
    void setPosition(float, float) override {}
    void addAction(const ruv::Ref<ruv::scene2d::Action>&) override {}
    bool isLoadAsync() override { return false; }
    const ruv::EnumBase* getStorageType() override { return nullptr; }
    bool hasPreloader() override { return false; }
    ruv::String preparePreloaderAtlasPath() override { return {}; }
    ruv::String preparePreloaderSpeechPath() override { return {}; }
    void preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>&,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>&) override {}
    bool preloaderHasSpeech() override { return false; }
    void playPreloaderSpeech(const ruv::Ref<ruv::backend::Music>&) override {}
    void performScreenVisible() override {}
    void setLoadingListener(const ruv::Ref<LoadingListener>& l) override { loadingListener = l; }
    void resetLoadingListener() override { loadingListener = nullptr; }
    bool handleScreenExit(IVelmoriaScreen*, const ruv::Ref<ruv::backend::Runnable>&) override { return false; }
    void triggerScenarioStepEvent(const ruv::String&) override {}
    // Unlike the other yes-or-no queries with a fixed answer, this one says true; a test of a
    // refused reset has to override it.
    bool canResetState() override { return true; }
    // Screens are equal when they are of one class, as the product's screens are.
    bool equals(const ruv::Object* other) const override { return other && &other->getClass() == &getClass(); }

    // Null until setInitialState is called; a later call replaces the earlier state.
    ruv::Ref<shell::ScreenState> initialState;
    // Nothing in this class calls the listener, so a test that needs loading to report something
    // does it through this field. resetLoadingListener makes it null again.
    ruv::Ref<LoadingListener> loadingListener;
};

}  // namespace velmoria::test
