/*
 * Places hair at 253 units of the creature height and lists two female styles and one male, all in
 * black, brown and yellow; their null constituents leave the kind's F in force.
 */
#include "games/robbery/creature/attribute/AttributeTables.h"

#include "games/robbery/creature/CreatureRoot.h"

namespace velmoria::robbery::tables {

KindRow hairKind() {
    return {u"HairAttribute", 253.0f / static_cast<float>(CREATURES_HEIGHT), 4, &AttributeConstituent::F};
}

const std::vector<ItemRow>& hairItems() {
    using C = AttributeColor;
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<ItemRow> rows{
        {u"FBraidhairAttribute", AttributeGender::FEMALE, nullptr, "f_braidhair", {&C::BLACK, &C::BROWN, &C::YELLOW}},
        {u"FLonghairAttribute", AttributeGender::FEMALE, nullptr, "f_longhair", {&C::BLACK, &C::BROWN, &C::YELLOW}},
        {u"MHairAttribute", AttributeGender::MALE, nullptr, "m_hair", {&C::BLACK, &C::BROWN, &C::YELLOW}},
    };
    return rows;
}

}  // namespace velmoria::robbery::tables
