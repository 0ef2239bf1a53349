/*
 * Builds and runs the two cable safes. In both, prepare() drops the rows of the previous round,
 * lays out one row per option of the sequence and lets the rows share one list of lights. The
 * medium safe also keeps the final socket, the area that detects a plug, and the stacking order of
 * socket and cables. The bonus safe adds the cutting of the chosen cable to the verdict's action
 * sequence. SafeGame must size the mechanics before prepare(), because the layout is computed from
 * getWidth() and getHeight().
 */
#include "games/safe/SafeCableMechanics.h"

#include "games/safe/CableGroup.h"

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::scene2d::InputEvent;

// ---- medium ----------------------------------------------------------------------------------

SafeMechanicsMedium::~SafeMechanicsMedium() = default;

// The rows stay in cableGroups afterwards; prepare() empties the vector itself.
void SafeMechanicsMedium::dispose() {
    AbstractMechanics::dispose();
    for (const auto& group : cableGroups) group->dispose();
}

void SafeMechanicsMedium::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    // Must precede the clearing below, since the old lights are switched off through this list. An
    // empty list is passed as null.
    SafeGame::setSelectedLight(nullptr, listOfLights.empty() ? nullptr : &listOfLights, false);
    socketCableID = -1;
    // Goes through the old rows, so it has to run before cableGroups is cleared.
    dispose();
    cableGroups.clear();
    listOfLights.clear();
    const float W = getWidth(), H = getHeight();
    finalSocket = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/medium/socket-final"));
    // Half of the 220 height is 110, which centres the socket vertically. It is 180 wide but
    // starts about 164 before the right edge, so some 16 units reach past W.
    finalSocket->setBounds(W - 163.63635f, H / 2 - 110, FINAL_SOCKET_WIDTH, FINAL_SOCKET_HEIGHT);
    finalSocket->setName(FINAL_SOCKET_NAME);
    addActor(finalSocket);
    // Only the middle third of the socket counts as a hit: with a height of 220 the area starts
    // about 73 above the socket's bottom and is about 73 high.
    finalSocketDetect = std::make_unique<ruv::math::Rectangle>(
        finalSocket->getX(), finalSocket->getY() + finalSocket->getHeight() / 3, finalSocket->getWidth(),
        finalSocket->getHeight() / 3);
    const auto& options = sequence.getSoundsToLights();
    // Each option gets an equal band. With H = 600 and four options a band is 150, and row 1
    // starts at 150 + 75 - 37.5 = 187.5.
    const float band = H / static_cast<float>(options.size());
    const auto& types = CableTypeDefinition::values();
    // Stops at the shorter of the two lists, so options beyond the defined cable types get no row.
    for (size_t i = 0; i < options.size() && i < types.size(); ++i) {
        auto group = ruv::make<CableGroup>(static_cast<int32_t>(i), *this, game, *types[i],
                                           game.getMusic(options[i]->getSoundPath()), listOfLights);
        group->setComponentsPosition(0, static_cast<float>(i) * band + band / 2 - group->getHeight() / 2);
        group->setCableLimit(ruv::math::Vector2(W, H));
        addActor(group);
        cableGroups.push_back(group);
    }
}

const ruv::math::Rectangle* SafeMechanicsMedium::getFinalSocketDetect() const { return finalSocketDetect.get(); }

// Returns the id of the row with the lowest z-index, not the z-index itself, or -1 without rows.
// On a tie the earlier row wins.
int32_t SafeMechanicsMedium::getMinCableZIndex() const {
    int32_t best = -1, bestZ = 0;
    for (const auto& group : cableGroups) {
        const int32_t z = group->getZIndex();
        if (best == -1 || z < bestZ) {
            best = group->getId();
            bestZ = z;
        }
    }
    return best;
}

void SafeMechanicsMedium::setMinZIndexForSocket() {
    const int32_t m = getMinCableZIndex();
    if (m < 0 || !finalSocket) return;
    CableGroup& cable = *cableGroups[static_cast<size_t>(m)];
    // Saved first, because the next call changes the socket's own index. With the socket at 0 and
    // the lowest cable at 1, the socket is given 1 and the cable 0.
    const int32_t socketZ = finalSocket->getZIndex();
    finalSocket->setZIndex(cable.getZIndex());
    cable.setZIndex(socketZ);
}

// Restacks the socket and the cables for row id, which must be a valid index into cableGroups. It
// reads socketCableID but does not change it; that is left to setSocketCableID().
void SafeMechanicsMedium::setMinZIndexForCable(int32_t id) {
    const int32_t m = getMinCableZIndex();
    if (m == -1 || !finalSocket) return;
    CableGroup& c = *cableGroups[static_cast<size_t>(id)];
    CableGroup& lowest = *cableGroups[static_cast<size_t>(m)];
    const int32_t s = finalSocket->getZIndex();
    // Another plug already holds the socket: the socket trades places with the lowest cable, and
    // the former occupant is marked as out before it travels back.
    if (socketCableID != -1 && socketCableID != id) {
        finalSocket->setZIndex(lowest.getZIndex());
        lowest.setZIndex(s);
        CableGroup& previous = *cableGroups[static_cast<size_t>(socketCableID)];
        previous.setInSocket(false);
        previous.startBackAnimation();
    } else if (m == id) {
        finalSocket->setZIndex(c.getZIndex());
        c.setZIndex(s);
    } else {
        // Three-way exchange, with mz saved before it is overwritten. With the lowest cable at 0,
        // c at 2 and the socket at 3, they are given 2, 3 and 0 in that order.
        const int32_t mz = lowest.getZIndex();
        lowest.setZIndex(c.getZIndex());
        c.setZIndex(finalSocket->getZIndex());
        finalSocket->setZIndex(mz);
    }
}

void SafeMechanicsMedium::setSafeActorsUntouchable() {
    for (const auto& group : cableGroups) group->setAllUntouchable();
}

void SafeMechanicsMedium::setSafeActorsTouchable() {
    for (const auto& group : cableGroups) group->setAllTouchable();
}

// Despite the name nothing is disabled here: a plugged row enables the button, and a plug caught
// in mid-drag is sent back.
void SafeMechanicsMedium::setDoneButtonDisOrEnabled(SafeGame& game) {
    for (const auto& group : cableGroups) {
        if (group->isInSocket()) game.getDoneButton()->setEnabled();
        else if (group->getIfIsDragged()) group->startBackAnimation();
    }
}

// ---- bonus -----------------------------------------------------------------------------------

float SafeMechanicsBonus::rowShare(size_t i, size_t n) {
    // Shares of the safe's height. With n = 3 and H = 600, row 1 lies at 0.4 * 600 = 240. Counts
    // other than 2 and 3 use the last table, and the modulo keeps the index inside it.
    static const float two[] = {0.2f, 0.6f}, three[] = {0.1f, 0.4f, 0.7f}, four[] = {0.05f, 0.3f, 0.55f, 0.8f};
    if (n == 2) return two[i % 2];
    if (n == 3) return three[i % 3];
    return four[i % 4];
}

void SafeMechanicsBonus::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    // Takes the old rows off the stage before their references go. The selected light is not reset
    // here; SafeGame empties it before calling generateSafe().
    for (const auto& group : cableGroups) group->remove();
    listOfLights.clear();
    cableGroups.clear();
    const auto& options = sequence.getSoundsToLights();
    const auto& rows = BonusCableTypeDefinition::values();
    const float W = getWidth(), H = getHeight();
    for (size_t i = 0; i < options.size() && i < rows.size(); ++i) {
        const BonusCableTypeDefinition& row = *rows[i];
        auto group = ruv::make<BonusCableGroup>(
            static_cast<int32_t>(i), game, game.getScreenTextureRegion(row.getSocket()), row.getSocketPercentReduction(),
            game.getScreenTextureRegion(row.getCable()), game.getScreenTextureRegion(row.getCutCable()),
            game.getScreenTextureRegion(row.getFinalSocket()), row.getFinalSocketPercentReduction(), row.getLightGrey(),
            row.getLightRed(), row.getLightGreen(), row.getLightBlue(), row.getLightSize(),
            game.getMusic(options[i]->getSoundPath()), listOfLights, String(LIGHT_NAME));
        group->setComponentsPosition(0, H * rowShare(i, options.size()), W, row.getLightX(), row.getLightY(),
                                     row.getStartPosX(), row.getEndPosX());
        addActor(group);
        cableGroups.push_back(group);
    }
}

void SafeMechanicsBonus::doBeforeEvaluatingAnimation(ruv::scene2d::actions::SequenceAction& sequence) {
    // Compared by identity. The cut joins the same sequence that evaluate() extends next, so it
    // plays before the light turns green or red.
    SafeLightImage* chosen = SafeGame::getSelectedLight();
    for (const auto& group : cableGroups)
        if (group->getLightImage() == chosen) group->cut(sequence);
}

void SafeMechanicsBonus::setSafeActorsUntouchable() {
    for (const auto& group : cableGroups) group->setAllUntouchable();
}

void SafeMechanicsBonus::setSafeActorsTouchable() {
    for (const auto& group : cableGroups) group->setAllTouchable();
}

}  // namespace velmoria::safe
