// The window shapes the layout tests lay a screen out at: the tablet's 4:3, 16:9, 2:1 and a
// tall phone's 19.5:9, in the window's points.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmoria::test {

struct WindowShape {
    const char* name;
    int32_t width, height;
};
inline constexpr WindowShape WINDOW_SHAPES[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"2:1", 1200, 600}, {"phone", 1560, 720}};

// The shape of that name ("4:3", "16:9", "2:1", "phone"), or null.
inline const WindowShape* shapeNamed(std::string_view name) {
    for (const WindowShape& s : WINDOW_SHAPES)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace velmoria::test
