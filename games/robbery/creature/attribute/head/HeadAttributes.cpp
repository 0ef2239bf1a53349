/*
 * Gives the place of the head and four head rows, two for each gender; the empty colour lists mean
 * one texture each, and the null constituents fall back to the kind's M.
 */
#include "games/robbery/creature/attribute/AttributeTables.h"

namespace velmoria::robbery::tables {

// Written as the float constant: 337 / 457 differs in the last bits.
KindRow headKind() { return {u"HeadAttribute", 0.737418f, 3, &AttributeConstituent::M}; }

const std::vector<ItemRow>& headItems() {
    static const std::vector<ItemRow> rows{
        {u"FHead1Attribute", AttributeGender::FEMALE, nullptr, "f_head1", {}},
        {u"FHead2Attribute", AttributeGender::FEMALE, nullptr, "f_head2", {}},
        {u"MHead1Attribute", AttributeGender::MALE, nullptr, "m_head1", {}},
        {u"MHead2Attribute", AttributeGender::MALE, nullptr, "m_head2", {}},
    };
    return rows;
}

}  // namespace velmoria::robbery::tables
