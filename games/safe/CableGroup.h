/*
 * Ties a draggable plug to its light, cable and sound, and remembers whether that plug sits in the
 * final socket. CableTypeDefinition supplies the look of a row, CableDragListener keeps the limits
 * and the finger of a drag, and CableGroup holds the actors together. SafeMechanicsMedium creates
 * the rows, places them, sets their cable limit and later finds them by id. The rows are handed
 * one shared list of lights, which belongs to the mechanics.
 */
#pragma once
// One medium option: a socket on the left with its light, a plug the child drags and
// the cable between them. Plugging into the safe's final socket chooses the option.

#include "app/ui/drag/DragActorListener.h"
#include "engine/scene2d/Group.h"
#include "games/safe/Cable.h"
#include "games/safe/SafeLightImage.h"

#include <optional>

namespace velmoria::safe {

class SafeGame;
class SafeMechanicsMedium;
class CableGroup;

// Fixed looks for the rows: the row with index i takes the i-th value. The strings are held as
// bare pointers, so they must be literals or live as long as the process.
class CableTypeDefinition : public ruv::Enum<CableTypeDefinition> {
public:
    static const CableTypeDefinition TYPE_1, TYPE_2, TYPE_3, TYPE_4;
    const char16_t* getTerm() const noexcept { return term_; }
    const char16_t* getSocket() const noexcept { return socket_; }
    // The cast keeps the 32 bits as they are; a value above 0x7FFFFFFF merely becomes a negative
    // int32_t on its way into Color.
    ruv::graphics::Color getCableColor() const noexcept { return ruv::graphics::Color(static_cast<int32_t>(colour_)); }
    uint32_t getCableRgba() const noexcept { return colour_; }
    const char16_t* getLightGrey() const noexcept { return lights_[0]; }
    const char16_t* getLightRed() const noexcept { return lights_[1]; }
    const char16_t* getLightGreen() const noexcept { return lights_[2]; }
    const char16_t* getLightBlue() const noexcept { return lights_[3]; }

private:
    CableTypeDefinition(const char16_t* name, const char16_t* term, const char16_t* socket, uint32_t colour,
                        const char16_t* grey, const char16_t* red, const char16_t* green, const char16_t* blue)
        : Enum(name), term_(term), socket_(socket), colour_(colour), lights_{grey, red, green, blue} {}
    const char16_t *term_, *socket_;
    uint32_t colour_;
    // Order is grey, red, green, blue; the getters index by position, so the constructor's list
    // must keep it.
    const char16_t* lights_[4];
};

class CableDragListener : public ui::DragActorListener {
public:
    CableDragListener(ruv::scene2d::Actor* plug, CableGroup* group) : DragActorListener(plug), cableGroup(group) {}
    void setLimit(const ruv::math::Vector2& lo, const ruv::math::Vector2& hi) {
        min = lo;
        max = hi;
    }
    bool isDragged() const noexcept { return dragged; }
    // Differs from isDragged(): this one asks whether a finger is recorded at the moment, the
    // other reads a separate flag.
    bool isDragging() const noexcept { return dragPointer.has_value(); }
    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

private:
    CableGroup* cableGroup;  // the row owns the plug that owns this listener
    // Empty until setLimit() has been called, so a missing limit can be told from a limit at zero.
    std::optional<ruv::math::Vector2> min, max;
    float downX = 0, downY = 0;
    bool dragged = false;
    std::optional<int32_t> dragPointer;  // the finger whose press started the drag
};

class CableGroup : public ruv::scene2d::Group {
public:
    static constexpr float SOCKET_WIDTH = 125, SOCKET_HEIGHT = 75, CONNECTOR_WIDTH = 80, CONNECTOR_HEIGHT = 40;
    static constexpr int32_t MAX_CABLE_PARTS = 18;
    static constexpr float SAFE_LIGHT_SIZE = 40, SAFE_LIGHT_X_POS = 50, LIGHT_DELAY = 1.0f;

    CableGroup(int32_t id, SafeMechanicsMedium& mechanics, SafeGame& game, const CableTypeDefinition& type,
               ruv::Ref<ruv::backend::Music> sound, Lights& lights);

    void setComponentsPosition(float x, float y);
    // A constant, independent of the children, so SafeMechanicsMedium::prepare() can centre the
    // row in its band.
    float getHeight() const override { return SOCKET_HEIGHT; }
    void setCableLimit(const ruv::math::Vector2& limit);
    void lightAndPlay();
    void cablePositionChanges();
    bool nearFinalSocket(float x, float y) const;
    void setPositionToFinalSocket();
    void startBackAnimation();
    void stopBackAnimation();
    void disconnectConnector();
    void setInSocket(bool value);
    bool isInSocket() const noexcept { return inSocket; }
    int32_t getId() const noexcept { return id; }
    // False while no listener exists. SafeMechanicsMedium asks this on resume to find a plug to
    // send back.
    bool getIfIsDragged() const { return limitListener && limitListener->isDragged(); }
    void setAllUntouchable();
    void setAllTouchable();
    void disableButtons();
    void enableButtons();
    void enableDoneButton();
    void dispose();

    SafeLightImage* getLightImage() const noexcept { return lightImage.get(); }
    ruv::ui::Image* getConnector() const noexcept { return connector.get(); }
    Cable* getCable() const noexcept { return cable.get(); }
    SafeMechanicsMedium& getMechanics() const noexcept { return *mechanicsMedium; }
    const ruv::math::Vector2& getStartPosition() const noexcept { return startPosition; }

private:
    SafeGame* safeGame;                     // the screen outlives its rows
    SafeMechanicsMedium* mechanicsMedium;   // process-wide
    ruv::Ref<CableDragListener> limitListener;
    ruv::Ref<SafeLightImage> lightImage;
    // Not owned: the list is a member of the mechanics, which clears and refills it but never
    // replaces it.
    Lights* listOfLights;
    ruv::Ref<Cable> cable;
    ruv::Ref<ruv::ui::Image> connector, socket;
    // Also the row's index in the mechanics' cableGroups, which looks rows up by it without a
    // search.
    int32_t id;
    bool inSocket = false;
    ruv::math::Vector2 startPosition;
};

}  // namespace velmoria::safe
