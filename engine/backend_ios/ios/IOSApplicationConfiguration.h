#pragma once
// Start-up settings of the application; the launcher makes one and may change
// any field before handing it to the application.

#include "engine/backend_ios/core/GLVersion.h"
#include "engine/backend_ios/ios/IOSDevice.h"

#include "platform/gl/Context.h"

#include <cstdint>

namespace ruv::backend {

// Screen edges (bit set) whose system gestures are deferred.
enum class UIRectEdge : uint32_t { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };

class IOSApplicationConfiguration {
public:
    using GLKViewDrawableColorFormat = platform::gl::ColorFormat;
    using GLKViewDrawableDepthFormat = platform::gl::DepthFormat;
    using GLKViewDrawableStencilFormat = platform::gl::StencilFormat;
    using GLKViewDrawableMultisample = platform::gl::Multisample;

    bool orientationLandscape = true;
    bool orientationPortrait = true;
    GLKViewDrawableColorFormat colorFormat = GLKViewDrawableColorFormat::RGBA8888;
    GLKViewDrawableDepthFormat depthFormat = GLKViewDrawableDepthFormat::Bits16;
    GLKViewDrawableStencilFormat stencilFormat = GLKViewDrawableStencilFormat::None;
    GLKViewDrawableMultisample multisample = GLKViewDrawableMultisample::None;
    int32_t preferredFramesPerSecond = 60;
    bool useGL30 = false;
    bool preventScreenDimming = true;
    bool statusBarVisible = false;
    bool hideHomeIndicator = true;
    UIRectEdge screenEdgesDeferringSystemGestures = UIRectEdge::None;
    HdpiMode hdpiMode = HdpiMode::Logical;
    IOSDevice::Map knownDevices = IOSDevice::populateWithKnownDevices();
    bool useAccelerometer = true;
    float accelerometerUpdate = 0.05f;
    bool useCompass = true;
    float magnetometerUpdate = 0.05f;
    bool keyboardCloseOnReturn = true;
    bool allowIpod = true;
    bool overrideRingerSwitch = false;
    bool useAudio = true;
    int32_t maxNetThreads = 2147483647;

    // Adds or replaces one device of knownDevices.
    void addIosDevice(const String& classifier, const String& machineString, int32_t ppi) {
        IOSDevice::addDeviceToMap(knownDevices, classifier, machineString, ppi);
    }
};

// Where the drawing area lies: offset and size in points, back buffer in pixels.
struct IOSScreenBounds {
    int32_t x = 0, y = 0, width = 0, height = 0, backBufferWidth = 0, backBufferHeight = 0;
};

class IOSViewControllerListener : public Object {
public:
    virtual void viewDidAppear(bool animated) = 0;
};

}  // namespace ruv::backend
