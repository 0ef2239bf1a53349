#pragma once
// Whether the display is small enough for the enlarged layout of buttons, dialogs,
// screens and games: display height / density at most 500. The height and density
// come from the engine's graphics service unless a probe is installed (tests flip
// it that way). Any thread may ask; the graphics service is read as it is.

#include "engine/utils/lang/Object.h"

namespace velmoria::ui {

class ComponentScaleUtil {
public:
    static constexpr float BIGGER_SCALE = 1.3f;
    static constexpr float FONT_BIGGER_SCALE = 1.5f;
    static constexpr float REFERENCE_DENSITY = 0.6f;
    static constexpr float REFERENCE_WIDTH = 1500;
    static constexpr float SCALE_DIFFERENCE_LIMIT = 3;

    class ScaleProvider {
    public:
        virtual ~ScaleProvider() = default;
        virtual float getScale() = 0;
        virtual float getFontScale() = 0;
    };

    // Replaces the display's answer (null: the display again).
    class ThresholdProbe : public ruv::Object {
    public:
        virtual bool isUnderThreshold() = 0;
    };
    static void setProbe(ruv::Ref<ThresholdProbe> probe);

    static bool isUnderThreshold();
    // 1500 / (height / density) >= 3; a NaN ratio (both 0) counts as under.
    static bool isUnderThreshold(float height, float density);
};

}  // namespace velmoria::ui
