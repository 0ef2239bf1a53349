#pragma once
// The cable safes of medium and bonus. Medium: plugs dragged into the final socket.
// Bonus: one row per option across the safe, each with a light that a tap chooses (its
// sound plays); the chosen cable is cut before the verdict.

#include "engine/math/Rectangle.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/BonusCableGroup.h"
#include "games/safe/CableGroup.h"

#include <memory>

namespace velmoria::safe {

// Cables with plugs: the plug dragged into the final socket chooses its option.
class SafeMechanicsMedium : public AbstractMechanics {
public:
    static constexpr const char16_t* CONNECTOR_NAME = u"connector";
    static constexpr const char16_t* FINAL_SOCKET_NAME = u"final socket";
    static constexpr float FINAL_SOCKET_WIDTH = 180, FINAL_SOCKET_HEIGHT = 220;

    ~SafeMechanicsMedium() override;
    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    // The previous rows' cables give back their GPU objects.
    void dispose() override;
    void setSafeActorsUntouchable() override;
    void setSafeActorsTouchable() override;
    void setDoneButtonDisOrEnabled(SafeGame& game) override;
    const Lights& getLights() const override { return listOfLights; }

    void setMinZIndexForSocket();
    void setMinZIndexForCable(int32_t id);
    const ruv::math::Rectangle* getFinalSocketDetect() const;
    void setSocketCableID(int32_t id) { socketCableID = id; }
    int32_t getSocketCableID() const noexcept { return socketCableID; }
    const std::vector<ruv::Ref<CableGroup>>& getCableGroups() const noexcept { return cableGroups; }
    ruv::ui::Image* getFinalSocket() const noexcept { return finalSocket.get(); }

private:
    int32_t getMinCableZIndex() const;
    Lights listOfLights;
    std::vector<ruv::Ref<CableGroup>> cableGroups;
    ruv::Ref<ruv::ui::Image> finalSocket;
    std::unique_ptr<ruv::math::Rectangle> finalSocketDetect;
    int32_t socketCableID = -1;
};

// Two to four cables across the safe, chosen by their lights; the chosen one is cut
// before the verdict.
class SafeMechanicsBonus : public AbstractMechanics {
public:
    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    // The chosen cable's cut, before the verdict.
    void doBeforeEvaluatingAnimation(ruv::scene2d::actions::SequenceAction& sequence) override;
    void setSafeActorsUntouchable() override;
    void setSafeActorsTouchable() override;
    // On resume the done button keeps its state.
    void setDoneButtonDisOrEnabled(SafeGame&) override {}
    const Lights& getLights() const override { return listOfLights; }
    const std::vector<ruv::Ref<BonusCableGroup>>& getCableGroups() const noexcept { return cableGroups; }
    // The height share of option i's row among n.
    static float rowShare(size_t i, size_t n);

private:
    Lights listOfLights;
    std::vector<ruv::Ref<BonusCableGroup>> cableGroups;
};

}  // namespace velmoria::safe
