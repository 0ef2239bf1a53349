#pragma once
// The item rows of each kind, in tree order; the registry builds the classes from them.

#include "games/robbery/creature/attribute/Attribute.h"

#include <vector>

namespace velmoria::robbery::tables {

struct ItemRow {
    const char16_t* name;
    AttributeGender gender;
    const AttributeConstituent* constituent;  // null: the kind's own
    const char* stem;
    std::vector<const AttributeColor*> colors;  // empty: one texture without colour
};

// The drawing place and constituent of a kind.
struct KindRow {
    const char16_t* name;
    float positionY;
    int32_t zIndex;
    const AttributeConstituent* constituent;
};

const std::vector<ItemRow>& glassesItems();
const std::vector<ItemRow>& hairItems();
const std::vector<ItemRow>& headItems();
const std::vector<ItemRow>& headgearItems();
const std::vector<ItemRow>& topItems();
const std::vector<ItemRow>& bottomItems();
const std::vector<ItemRow>& accessoriesItems();
KindRow glassesKind();
KindRow hairKind();
KindRow headKind();
KindRow headgearKind();
KindRow topKind();
KindRow bottomKind();
KindRow accessoriesKind();

}  // namespace velmoria::robbery::tables
