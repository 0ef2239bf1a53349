#include "games/robbery/creature/attribute/AttributeTables.h"

namespace velmoria::robbery::tables {

// Written as the float constant: 360 / 457 differs in the last bits.
KindRow glassesKind() { return {u"GlassesAttribute", 0.787746f, 6, &AttributeConstituent::F_FORCED}; }

const std::vector<ItemRow>& glassesItems() {
    static const std::vector<ItemRow> rows{
        {u"MGlassesAttribute", AttributeGender::MALE, nullptr, "m_glasses", {}},
        {u"FGlassesAttribute", AttributeGender::FEMALE, nullptr, "f_glasses", {}},
    };
    return rows;
}

}  // namespace velmoria::robbery::tables
