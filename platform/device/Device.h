#pragma once
// The configured device that stands in for the screen, the device description,
// the status bar and the safe area. Nothing is read from the host machine: the
// values are what a launcher or a test sets (the defaults describe an iPad in
// landscape), so the version gates see an emulated iOS version, never the host's.

#include <cstdint>
#include <string>

namespace platform::device {

enum class Idiom { Phone, Pad };

// Interface orientations with their UIKit values.
enum class Orientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

struct Insets {
    double top = 0, left = 0, bottom = 0, right = 0;
};

struct DeviceConfig {
    double widthPoints = 1024;   // main screen bounds in points
    double heightPoints = 768;
    double scale = 2;            // native pixels per point
    std::string model = "iPad";
    Idiom idiom = Idiom::Pad;
    std::string systemVersion = "16.0";
    std::string machine = "iPad8,11";  // the "hw.machine" value
    double statusBarHeight = 0;        // 0 while the status bar is hidden
    Insets safeArea;
    Orientation orientation = Orientation::LandscapeRight;
    bool forceTouch = false;
};

// The device in use. Set it before the application launches.
const DeviceConfig& current();
void configure(const DeviceConfig& config);
// Back to the defaults.
void reset();

// Derived values.
int32_t systemMajorVersion();
// Reads "hw.machine" as the C library would: size first, then the value.
int sysctlbyname(const char* name, void* oldp, size_t* oldlenp, const void* newp, size_t newlen);

}  // namespace platform::device
