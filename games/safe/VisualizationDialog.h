#pragma once
// The help eye's sheet: the round's sequence written out (pictures on easy, captions
// otherwise), each item lit while its sound plays; OK, enabled at the end, closes it.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Enum.h"

namespace ruv::ui {
class Image;
}

namespace velmoria::safe {

class SafeGame;
class SafeSequence;
class SafeSounds;

class VisualizationObject : public ruv::Enum<VisualizationObject> {
public:
    static const VisualizationObject VISUALIZATION_OBJECT1, VISUALIZATION_OBJECT2, VISUALIZATION_OBJECT3,
        VISUALIZATION_OBJECT4;
    const char16_t* getImage() const noexcept { return image_; }
    // The picture of the first row with that number, or null.
    static const char16_t* getImageForID(int32_t id);

private:
    VisualizationObject(const char16_t* name, int32_t id, const char16_t* image)
        : Enum(name), idNumber_(id), image_(image) {}
    int32_t idNumber_;
    const char16_t* image_;
};

class VisualizationDialog {
public:
    static constexpr float VISUALIZATION_OK_WIDTH = 50, VISUALIZATION_OK_HEIGHT = 50;
    static constexpr const char16_t* VISUALIZATION_OK_TEXT = u"OK";
    static constexpr float BUTTON_Y_POSITION_RATIO = 0.15f;
    static constexpr float VIZUALIZATION_PAPER_WIDTH = 0.95f, VIZUALIZATION_PAPER_HEIGHT = 0.4f;
    static constexpr float VIZUALIZATION_PAPER_LEFT_BORDER = 5, VISUALIZATION_DIALOG_PAPER_PART = 0.85f;
    static constexpr float CHARACTER_SPACE = 40, ONE_IMAGE_WITH_SPACE = 40, ONE_IMAGE_WIDTH_AND_HEIGHT = 30;
    static constexpr float IMAGE_SPACE = 10;

    // The easy picture of a sound: the look of the lamp that carries it (null when no lamp does).
    static const char16_t* imageForSound(const SafeSequence& sequence, const SafeSounds* sound);

    // Builds, shows and plays the dialog over the dimmer the game has put up.
    static void show(SafeGame& game, const ruv::Ref<ruv::ui::Image>& dimmer);
};

}  // namespace velmoria::safe
