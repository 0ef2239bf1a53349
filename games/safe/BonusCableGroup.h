/*
 * Declares the fixed table of option kinds and the scene group that shows one option. The group
 * takes its pictures, scales and light names as separate arguments instead of a table entry, so
 * its caller does the lookup. The parts are placed through setComponentsPosition, and cut() adds
 * steps to a sequence that the caller supplies. The group refers to its game weakly but holds its
 * images, its light and the cut picture by strong references.
 */
#pragma once
// One option of the bonus safe: a row from a final socket on the left to a socket with
// the option's light on the right, the cable stretched between them. Tapping the light
// chooses the option; the chosen cable is cut by tweezers before the verdict.

#include "engine/scene2d/Group.h"
#include "engine/utils/lang/Enum.h"
#include "games/safe/SafeLightImage.h"

namespace ruv::backend {
class Music;
}
namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d::actions {
class SequenceAction;
}
namespace ruv::ui {
class Image;
}

namespace velmoria::safe {

class SafeGame;

class BonusCableTypeDefinition : public ruv::Enum<BonusCableTypeDefinition> {
public:
    static const BonusCableTypeDefinition TYPE_1, TYPE_2, TYPE_3, TYPE_4;

    const char16_t* getSocket() const noexcept { return socket_; }
    // The scales double without high-definition assets.
    float getSocketPercentReduction() const;
    const char16_t* getFinalSocket() const noexcept { return finalSocket_; }
    // Not a plain read of the stored field like the inline getters around it: a stored 0.5 comes
    // back as 1.0 when the high-definition assets are absent.
    float getFinalSocketPercentReduction() const;
    const char16_t* getCable() const noexcept { return cable_; }
    const char16_t* getCutCable() const noexcept { return cutCable_; }
    float getStartPosX() const noexcept { return startPosX_; }
    float getEndPosX() const noexcept { return endPosX_; }
    // The four light getters rely on the slot order grey, red, green, blue in lights_. A change to
    // that order has to be made in the getters and in the constructor together.
    const char16_t* getLightGrey() const noexcept { return lights_[0]; }
    const char16_t* getLightRed() const noexcept { return lights_[1]; }
    const char16_t* getLightGreen() const noexcept { return lights_[2]; }
    const char16_t* getLightBlue() const noexcept { return lights_[3]; }
    float getLightSize() const noexcept { return lightSize_; }
    float getLightX() const noexcept { return lightX_; }
    float getLightY() const noexcept { return lightY_; }

private:
    // Names the values of one table entry so that they travel as a single argument. Many
    // neighbours share a type, so two swapped initialisers would still compile and show up only on
    // screen.
    struct Row {
        const char16_t *socket;
        float socketPercentReduction;
        const char16_t* finalSocket;
        float finalSocketPercentReduction;
        const char16_t *cable, *cutCable;
        float startPosX, endPosX;
        const char16_t *lightGrey, *lightRed, *lightGreen, *lightBlue;
        float lightSize, lightX, lightY;
    };
    // Private, so code outside the class can't build further kinds next to the static constants.
    BonusCableTypeDefinition(const char16_t* name, const Row& row);
    // Plain pointers that own nothing: the strings given in a Row must live as long as the entry,
    // which string literals do.
    const char16_t *socket_, *finalSocket_, *cable_, *cutCable_;
    float socketPercentReduction_, finalSocketPercentReduction_, startPosX_, endPosX_;
    const char16_t* lights_[4];
    float lightSize_, lightX_, lightY_;
};

class BonusCableGroup : public ruv::scene2d::Group {
public:
    static constexpr float TWEEZERS_WIDTH = 284, TWEEZERS_HEIGHT = 228;
    static constexpr const char16_t* TWEEZERS = u"gfx/bonus/tweezers/tweezers";
    static constexpr int32_t TWEEZERS_LAST_FRAME = 8;
    static constexpr float TWEEZERS_MOVE = 1.0f, TWEEZERS_FRAME = 0.1f;

    BonusCableGroup(int32_t id, SafeGame& game, const ruv::Ref<ruv::g2d::TextureRegion>& socket, float socketScale,
                    const ruv::Ref<ruv::g2d::TextureRegion>& cable, const ruv::Ref<ruv::g2d::TextureRegion>& cutCable,
                    const ruv::Ref<ruv::g2d::TextureRegion>& finalSocket, float finalSocketScale,
                    const ruv::String& lightGrey, const ruv::String& lightRed, const ruv::String& lightGreen,
                    const ruv::String& lightBlue, float lightSize, const ruv::Ref<ruv::backend::Music>& sound,
                    Lights& lights, const ruv::String& lightName);

    void setComponentsPosition(float x, float y, float width, float lightX, float lightY, float startPosX,
                               float endPosX);
    SafeLightImage* getLightImage() const noexcept { return lightImage.get(); }
    // Appends the tweezers' slide, snip and the cut picture to the sequence; the tweezers
    // appear at once at the cable's right end.
    void cut(ruv::scene2d::actions::SequenceAction& sequence);
    float getCableCutX() const;
    float getCableCutY() const;
    void setAllUntouchable();
    void setAllTouchable();

    int32_t getId() const noexcept { return id; }
    // These getters lend a pointer and leave ownership with the group, so a caller that outlives
    // the group must take its own Ref.
    ruv::ui::Image* getCableImage() const noexcept { return cable.get(); }
    ruv::ui::Image* getSocketImage() const noexcept { return socket.get(); }
    ruv::ui::Image* getFinalSocketImage() const noexcept { return finalSocket.get(); }
    ruv::ui::Image* getTweezers() const noexcept { return tweezers.get(); }
    bool isCut() const noexcept { return cutDone; }

private:
    int32_t id;
    ruv::Ref<ruv::ui::Image> finalSocket;
    // Weak, so a row doesn't keep its game alive; it has to be locked and checked before use.
    ruv::WeakRef<ruv::Object> safeGame;
    ruv::Ref<SafeLightImage> lightImage;
    ruv::Ref<ruv::ui::Image> cable;
    // A region and not an actor: it is a picture to show, with no place of its own among the
    // children.
    ruv::Ref<ruv::g2d::TextureRegion> cutCableImage;
    ruv::Ref<ruv::ui::Image> socket;
    ruv::Ref<ruv::ui::Image> tweezers;
    bool cutDone = false;
};

}  // namespace velmoria::safe
