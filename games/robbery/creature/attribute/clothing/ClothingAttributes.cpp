/*
 * Describes headgear, tops, bottoms and accessories: where each kind sits on the creature, and
 * which items, genders, constituents and colours it offers. The kind functions return a small
 * value made on each call, while the item functions return a reference to a table built on the
 * first call and kept from then on. The rows name a constituent even where it equals the kind's,
 * so the fallback for a null one is not used here.
 */
#include "games/robbery/creature/attribute/AttributeTables.h"

#include "games/robbery/creature/CreatureRoot.h"

namespace velmoria::robbery::tables {

namespace {
// Turns a height in units into a fraction of the creature height: 0 gives 0.0 and CREATURES_HEIGHT
// itself gives 1.0.
float ofHeight(float units) { return units / static_cast<float>(CREATURES_HEIGHT); }
}  // namespace

// The zIndex has to be read together with the other kinds: bottom 0, top 1, accessories 2, head 3,
// hair 4, headgear 5, glasses 6. No two are equal, so a kind added with a used number would share
// its level with another.
KindRow headgearKind() { return {u"HeadgearAttribute", ofHeight(379.0f), 5, nullptr}; }
KindRow topKind() { return {u"TopAttribute", ofHeight(148.0f), 1, &AttributeConstituent::N}; }
KindRow bottomKind() { return {u"BottomAttribute", 0.0f, 0, &AttributeConstituent::N}; }
KindRow accessoriesKind() { return {u"AccessoriesAttribute", ofHeight(236.0f), 2, nullptr}; }

const std::vector<ItemRow>& headgearItems() {
    using C = AttributeColor;
    using K = AttributeConstituent;
    static const std::vector<ItemRow> rows{
        {u"FHatAttribute", AttributeGender::FEMALE, &K::M, "f_hat", {&C::BLUE, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
        {u"MHatAttribute", AttributeGender::MALE, &K::M, "m_hat", {&C::BROWN, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
    };
    return rows;
}

const std::vector<ItemRow>& topItems() {
    using C = AttributeColor;
    using K = AttributeConstituent;
    static const std::vector<ItemRow> rows{
        {u"FShirtAttribute", AttributeGender::FEMALE, &K::N, "f_shirt", {&C::BLUE, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
        {u"FSweaterAttribute", AttributeGender::FEMALE, &K::M, "f_sweater", {&C::BROWN, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
        {u"FVestAttribute", AttributeGender::FEMALE, &K::N, "f_vest", {&C::BLUE, &C::BROWN, &C::GREEN, &C::GREY, &C::PURPLE, &C::YELLOW}},
        {u"FCoatAttribute", AttributeGender::FEMALE, &K::M, "f_coat", {&C::BROWN, &C::GREEN, &C::GREY}},
        {u"MSweaterAttribute", AttributeGender::MALE, &K::M, "m_sweater", {&C::BLUE, &C::BROWN, &C::GREEN, &C::GREY, &C::RED, &C::YELLOW}},
        {u"MVestAttribute", AttributeGender::MALE, &K::N, "m_vest", {&C::BLUE, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
        {u"MShirtAttribute", AttributeGender::MALE, &K::N, "m_shirt", {&C::BLUE, &C::BROWN, &C::GREEN, &C::GREY, &C::RED, &C::YELLOW}},
        {u"MCoatAttribute", AttributeGender::MALE, &K::M, "m_coat", {&C::BLUE, &C::BROWN, &C::GREY}},
    };
    return rows;
}

const std::vector<ItemRow>& bottomItems() {
    using C = AttributeColor;
    using K = AttributeConstituent;
    // None of these rows takes the kind's constituent N: f_pants, m_pants and m_shorts name F,
    // f_skirt names M. Changing bottomKind() alone leaves them as they are.
    static const std::vector<ItemRow> rows{
        {u"FPantsAttribute", AttributeGender::FEMALE, &K::F, "f_pants", {&C::BLUE, &C::BROWN, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED}},
        {u"FSkirtAttribute", AttributeGender::FEMALE, &K::M, "f_skirt", {&C::BLUE, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
        {u"MPantsAttribute", AttributeGender::MALE, &K::F, "m_pants", {&C::BLUE, &C::BROWN, &C::GREEN, &C::GREY, &C::RED, &C::YELLOW}},
        {u"MShortsAttribute", AttributeGender::MALE, &K::F, "m_shorts", {&C::BLUE, &C::GREEN, &C::GREY, &C::PURPLE, &C::RED, &C::YELLOW}},
    };
    return rows;
}

const std::vector<ItemRow>& accessoriesItems() {
    using C = AttributeColor;
    using K = AttributeConstituent;
    // Within a gender the two items share no colour: f_beads has blue, grey and red, f_scarf has
    // green, purple and yellow.
    static const std::vector<ItemRow> rows{
        {u"FBeadsAttribute", AttributeGender::FEMALE, &K::F, "f_beads", {&C::BLUE, &C::GREY, &C::RED}},
        {u"FScarfAttribute", AttributeGender::FEMALE, &K::N, "f_scarf", {&C::GREEN, &C::PURPLE, &C::YELLOW}},
        {u"MScarfAttribute", AttributeGender::MALE, &K::N, "m_scarf", {&C::BLUE, &C::BROWN, &C::YELLOW}},
        {u"MTieAttribute", AttributeGender::MALE, &K::F, "m_tie", {&C::GREEN, &C::GREY, &C::RED}},
    };
    return rows;
}

}  // namespace velmoria::robbery::tables
