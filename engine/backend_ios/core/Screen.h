/*
 * Declares a screen's callbacks as pure virtual functions, with a second class that gives each an
 * empty body.
 */
#pragma once
// One screen of the game, and its do-nothing base.

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::backend {

class Screen : public Object {
public:
    virtual void show() = 0;
    virtual void render(float delta) = 0;
    virtual void resize(int32_t width, int32_t height) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void hide() = 0;
    virtual void dispose() = 0;
};

// Lets a subclass override just the callbacks it needs; one derived directly from Screen must
// define all seven.
class ScreenAdapter : public Screen {
public:
    void render(float) override {}
    void resize(int32_t, int32_t) override {}
    void show() override {}
    void hide() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

}  // namespace ruv::backend
