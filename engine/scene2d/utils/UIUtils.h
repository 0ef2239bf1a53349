#pragma once
// Platform and modifier queries for widget code. The platform flags are worked out once;
// on the device only isIos is true. Tests may set them. Main thread only.

#include <cstdint>

namespace ruv::scene2d::utils {

class UIUtils {
public:
    UIUtils() = delete;

    static bool isAndroid;
    static bool isMac;
    static bool isWindows;
    static bool isLinux;
    static bool isIos;

    // Mouse buttons 0, 1, 2 held now, or whether a code is that button.
    static bool left();
    static bool left(int32_t button);
    static bool right();
    static bool right(int32_t button);
    static bool middle();
    static bool middle(int32_t button);

    static bool shift();
    static bool shift(int32_t keycode);
    // Command (63) on a Mac, else either control key.
    static bool ctrl();
    static bool ctrl(int32_t keycode);
    static bool alt();
    static bool alt(int32_t keycode);
};

}  // namespace ruv::scene2d::utils
