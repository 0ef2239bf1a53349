#pragma once
// Sentence pieces shared by the rules: an item's colour and name, its first two endings.

#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/GameRule.h"

namespace velmoria::robbery::texts {

inline void colourAndName(TextSource& screen, const AttributeDescription& d, std::vector<ruv::String>& out) {
    out.push_back(GameRule::getAttributeColorName(screen, d));
    out.push_back(GameRule::getAttributeName(screen, d, false));
}

inline void endings12(TextSource& screen, const AttributeDescription& d, std::vector<ruv::String>& out) {
    out.push_back(d.getAttributeConstituent()->getConstituent1(screen));
    out.push_back(d.getAttributeConstituent()->getConstituent2(screen));
}

inline const AttributeDescription& first(const CreatureDescriptor* d) { return d->getDescriptions().at(0); }

}  // namespace velmoria::robbery::texts
