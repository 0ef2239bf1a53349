#pragma once
// The cable safes of medium and bonus: one row per option, from a socket on the left
// across the safe, each with a light that a tap chooses (its sound plays). On bonus the
// chosen cable is cut before the verdict.

#include "engine/math/Rectangle.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/CableGroup.h"

#include <memory>

namespace velmoria::safe {

class SafeCableRowsMechanics : public AbstractMechanics {
public:
    static constexpr float SOCKET_WIDTH = 125, SOCKET_HEIGHT = 75, CABLE_HEIGHT = 20, LIGHT_SIZE = 40;
    static constexpr float LIGHT_X_POS = 50;

    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    void setSafeActorsUntouchable() override;
    void setSafeActorsTouchable() override;
    void setDoneButtonDisOrEnabled(SafeGame& game) override;
    const Lights& getLights() const override { return listOfLights; }
    void lightTheLight(SafeGame& game, SafeLightImage& light);
    // The cable picture of option i.
    ruv::ui::Image* getCable(size_t i) const { return i < cables.size() ? cables[i].get() : nullptr; }

protected:
    // The centre height of option i's row among n.
    virtual float rowCentre(size_t i, size_t n) const = 0;
    virtual const char16_t* socketPicture(size_t i) const = 0;
    virtual const char16_t* cablePicture(size_t i) const = 0;
    Lights listOfLights;
    std::vector<ruv::Ref<ruv::ui::Image>> cables;
};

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

class SafeMechanicsBonus : public SafeCableRowsMechanics {
public:
    // The cable's cut and a pause to see it, before the verdict.
    void doBeforeEvaluatingAnimation(ruv::scene2d::actions::SequenceAction& sequence) override;
    // Cut cables since the last prepare (option indexes).
    const std::vector<size_t>& getCutCables() const noexcept { return cut; }
    void prepare(SafeGame& game, const SafeSequence& sequence) override;
    void setDoneButtonDisOrEnabled(SafeGame&) override {}

protected:
    float rowCentre(size_t i, size_t n) const override;
    const char16_t* socketPicture(size_t i) const override;
    const char16_t* cablePicture(size_t i) const override;

private:
    std::vector<size_t> cut;
};

}  // namespace velmoria::safe
