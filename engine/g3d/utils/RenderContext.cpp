/*
 * Tracks depth, blending and culling state between begin and end so that setters can skip GL calls
 * that change nothing. The setters compare with the cached fields and do not ask GL, so begin must
 * run first, and other code that changes this state during a pass makes the cache wrong.
 */
#include "engine/g3d/utils/RenderContext.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"

namespace ruv::g3d {

using backend::GL20;
using backend::Ruv;

void RenderContext::begin() {
    // These calls are made whatever the cache says, because other code may have changed GL since
    // the last pass.
    Ruv::gl->glDisable(GL20::GL_DEPTH_TEST);
    depthFunc = 0;
    Ruv::gl->glDepthMask(true);
    depthMask = true;
    Ruv::gl->glDisable(GL20::GL_BLEND);
    blending = false;
    Ruv::gl->glDisable(GL20::GL_CULL_FACE);
    cullFace = blendSFactor = blendDFactor = 0;
    textureBinder->begin();
}

void RenderContext::end() {
    // Only GL is put back. The fields still describe the finished pass, so the next one has to
    // start with begin.
    if (depthFunc != 0) Ruv::gl->glDisable(GL20::GL_DEPTH_TEST);
    if (!depthMask) Ruv::gl->glDepthMask(true);
    if (blending) Ruv::gl->glDisable(GL20::GL_BLEND);
    if (cullFace > 0) Ruv::gl->glDisable(GL20::GL_CULL_FACE);
    textureBinder->end();
}

void RenderContext::setDepthMask(bool value) {
    if (depthMask != value) Ruv::gl->glDepthMask(depthMask = value);
}

void RenderContext::setDepthTest(int32_t depthFunction, float depthRangeNear, float depthRangeFar) {
    const bool wasEnabled = depthFunc != 0;
    const bool enabled = depthFunction != 0;
    if (depthFunc != depthFunction) {
        depthFunc = depthFunction;
        if (enabled) {
            Ruv::gl->glEnable(GL20::GL_DEPTH_TEST);
            Ruv::gl->glDepthFunc(depthFunction);
        } else {
            Ruv::gl->glDisable(GL20::GL_DEPTH_TEST);
        }
    }
    // Turning the test off ignores the range arguments and keeps the cached range.
    if (!enabled) return;
    if (!wasEnabled) Ruv::gl->glDepthFunc(depthFunc = depthFunction);
    if (!wasEnabled || this->depthRangeNear != depthRangeNear || this->depthRangeFar != depthRangeFar)
        Ruv::gl->glDepthRangef(this->depthRangeNear = depthRangeNear, this->depthRangeFar = depthRangeFar);
}

void RenderContext::setBlending(bool enabled, int32_t sFactor, int32_t dFactor) {
    if (enabled != blending) {
        blending = enabled;
        if (enabled)
            Ruv::gl->glEnable(GL20::GL_BLEND);
        else
            Ruv::gl->glDisable(GL20::GL_BLEND);
    }
    // Factors are ignored while blending is off and stay cached. Turning it off and on again with
    // the same pair therefore sends only the disable and the enable.
    if (enabled && (blendSFactor != sFactor || blendDFactor != dFactor)) {
        Ruv::gl->glBlendFunc(sFactor, dFactor);
        blendSFactor = sFactor;
        blendDFactor = dFactor;
    }
}

void RenderContext::setCullFace(int32_t face) {
    if (face == cullFace) return;
    cullFace = face;
    if (face == GL20::GL_FRONT || face == GL20::GL_BACK || face == GL20::GL_FRONT_AND_BACK) {
        Ruv::gl->glEnable(GL20::GL_CULL_FACE);
        Ruv::gl->glCullFace(face);
    } else {
        Ruv::gl->glDisable(GL20::GL_CULL_FACE);
    }
}

}  // namespace ruv::g3d
