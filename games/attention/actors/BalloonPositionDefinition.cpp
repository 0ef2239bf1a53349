/*
 * Holds the table that pairs evidence kinds with a balloon picture and offset, and works out the
 * drawn size of scene objects. Rows are matched to kinds by address, so callers must pass the
 * shared GameObjectDefinition constants, not copies.
 */
#include "games/attention/actors/BalloonPositionDefinition.h"

#include "games/attention/model/GameObjectDefinition.h"
#include "app/ui/ScaleUtil.h"

namespace velmoria::games::attention {

const BalloonPositionDefinition BalloonPositionDefinition::BAG{u"BAG", GameObjectDefinition::BAG, true, 8, 7};
const BalloonPositionDefinition BalloonPositionDefinition::DOCUMENTS{u"DOCUMENTS", GameObjectDefinition::DOCUMENTS,
                                                                     false, 5, 15};
const BalloonPositionDefinition BalloonPositionDefinition::KEY{u"KEY", GameObjectDefinition::KEY, true, 13, 7};

const GameObjectDefinition& BalloonPositionDefinition::getBalloonObjectDefinition() const noexcept {
    return single_ ? GameObjectDefinition::BALLOON : GameObjectDefinition::BALLOONS;
}

const BalloonPositionDefinition* BalloonPositionDefinition::getOffsetDefinitionForObjectDefinition(
    const GameObjectDefinition& kind) {
    for (const BalloonPositionDefinition* b : values())
        if (&b->getObjectDefinition() == &kind) return b;
    // A kind without a row is an expected case; the Balloon constructor tests for null.
    return nullptr;
}

GameObjectSize GameObjectSize::fit(const GameObjectDefinition& row, float w, float h) {
    // One preferred side alone is ignored; both must be non-zero.
    if (row.getPreferredWidth() != 0 && row.getPreferredHeight() != 0)
        return {row.getPreferredWidth(), row.getPreferredHeight()};
    if (h < w) return {DEFAULT_WIDTH, ui::ScaleUtil::getHeight(w, h, DEFAULT_WIDTH)};
    // Also catches 0 by 0, the size passed for an object without a texture, which gets 55 by 55
    // without reaching ScaleUtil.
    if (w == h) return {DEFAULT_WIDTH, DEFAULT_HEIGHT};
    return {ui::ScaleUtil::getWidth(w, h, DEFAULT_HEIGHT), DEFAULT_HEIGHT};
}

}  // namespace velmoria::games::attention
