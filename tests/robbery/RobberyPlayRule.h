/*
 * Turns a rule object into a yes-or-no function over plain strings. meaningOf picks a branch by
 * the rule's definition row or class, reads the descriptors once and returns a function holding
 * its own copies of the item and colour names. RuleWatcher keeps the growing series of entered
 * persons and asks that function about the newest one. Look-back rules find earlier persons by
 * their place in the series, so persons must be fed in the order they enter, with none left out.
 */
#pragma once
// The robbery's rule as the sentence states it, over plain lists of item, kind and colour
// read from each person's clothes: whether the person at a place of the series that
// entered is a thief, from the rule's meaning alone (never the person's own flag). The
// rule tests check the generator against it; the play-through taps by it.

#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"
#include "games/robbery/rules/easy/EasyRules.h"
#include "games/robbery/rules/hard/HardRules.h"
#include "games/robbery/rules/medium/MediumRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace robbery_rule_model {

using namespace velmoria::robbery;

// A person as the matcher sees it.
struct Worn {
    std::string item, kind, colour;
};
using Plain = std::vector<Worn>;

// A piece without a colour gets an empty colour string. itemOf does the same for descriptions, so
// colourless pieces and colourless descriptions still compare equal.
inline Plain plain(const CreatureRoot& person) {
    Plain out;
    for (const auto& a : person.getAttributes())
        out.push_back({a->getAttributeClass().getSimpleName().toUtf8(), a->getGenericType()->getSimpleName().toUtf8(),
                       a->getAttributeColor() ? a->getAttributeColor()->name().toUtf8() : ""});
    return out;
}

struct Item {
    std::string item, colour;
};
inline Item itemOf(const AttributeDescription& d) {
    return {d.getAttributeClass()->getSimpleName().toUtf8(), d.getAttributeColor() ? d.getAttributeColor()->name().toUtf8() : ""};
}
// Needs a description that has a colour, as there is no null check here. Callers that only
// sometimes deal in colours therefore guard it with colourOnly.
inline std::string colourOf(const AttributeDescription& d) { return d.getAttributeColor()->name().toUtf8(); }

// Item and colour must meet on the same piece: a red hat and a blue shirt do not make a red shirt.
// The class name is compared exactly, without walking up to parent classes.
inline bool wears(const Plain& p, const Item& i) {
    for (const Worn& w : p)
        if (w.item == i.item && w.colour == i.colour) return true;
    return false;
}
inline bool wearsColour(const Plain& p, const std::string& colour) {
    // Only these four kinds count towards a colour, so red hair alone does not make a person wear
    // red.
    static const std::set<std::string> clothing{"HeadgearAttribute", "TopAttribute", "BottomAttribute",
                                                "AccessoriesAttribute"};
    for (const Worn& w : p)
        if (clothing.count(w.kind) && w.colour == colour) return true;
    return false;
}
// Returns the first piece of the kind, or null. The pointer leads into p and is good only as long
// as that list is unchanged.
inline const Worn* ofKind(const Plain& p, const std::string& kind) {
    for (const Worn& w : p)
        if (w.kind == kind) return &w;
    return nullptr;
}

using Series = std::vector<Plain>;
// Whether the person at i of the series is a thief by the rule's meaning alone.
using Meaning = std::function<bool(const Series&, int32_t)>;

// The offset counts persons backwards from the one judged: 0 is that person, 1 the one just
// before, 2 the one before that.
inline const CreatureDescriptor* g(const GameRule& rule, int32_t offset) { return rule.getGlobalCreatureDescriptor(offset); }
inline const AttributeDescription& firstOf(const CreatureDescriptor* d) { return d->getDescriptions().at(0); }

// Rows are told apart by address. Where one rule class serves several rows, the cast finds the
// class and the row then settles the details, such as top or bottom, or colour alone instead of a
// whole item. The returned function keeps no reference to the rule.
inline Meaning meaningOf(const GameRule& rule) {
    const GameRulesDefinition& row = rule.getGameRuleDefinition();
    // Gives null for a place before the start of the series, which lets each look-back rule answer
    // false for the first persons. The upper end is not checked, so i must be a place already
    // filled.
    auto at = [](const Series& s, int32_t i) -> const Plain* { return i >= 0 ? &s[static_cast<size_t>(i)] : nullptr; };
    if (&row == &GameRulesDefinition::CCCC || &row == &GameRulesDefinition::CCCCCC) {
        std::vector<Item> items;
        for (const auto& d : g(rule, 0)->getDescriptions()) items.push_back(itemOf(d));
        return [items](const Series& s, int32_t i) {
            for (const Item& it : items)
                if (!wears(s[static_cast<size_t>(i)], it)) return false;
            return true;
        };
    }
    if (&row == &GameRulesDefinition::CACA) {
        const auto& t = g(rule, 0)->getDescriptions();
        const std::string x = colourOf(t[0]), y = colourOf(t[1]);
        // With equal colours a single garment would meet both halves of the rule. With red and
        // blue, a red top and blue trousers make a thief, while red from head to toe does not.
        EXPECT_NE(x, y);
        return [=](const Series& s, int32_t i) { return wearsColour(s[static_cast<size_t>(i)], x) && wearsColour(s[static_cast<size_t>(i)], y); };
    }
    if (&row == &GameRulesDefinition::CACC) {
        const auto& t = g(rule, 0)->getDescriptions();
        const Item a = itemOf(t[0]);
        const std::string y = colourOf(t[1]);
        // If the colour were that of the item, the item alone would fulfil both conditions.
        EXPECT_NE(a.colour, y);
        return [=](const Series& s, int32_t i) { return wears(s[static_cast<size_t>(i)], a) && wearsColour(s[static_cast<size_t>(i)], y); };
    }
    if (&row == &GameRulesDefinition::CCCCnotCC) {
        const auto& t = g(rule, 0)->getDescriptions();
        const Item a = itemOf(t[0]), b = itemOf(t[1]);
        // The forbidden item is not among the descriptions in t but is held by the rule class
        // itself. The cast is unchecked and relies on this row belonging to CCCCnotCCRule.
        const Item c = itemOf(*static_cast<const CCCCnotCCRule&>(rule).getT0AttributeDescriptionToBan());
        return [=](const Series& s, int32_t i) {
            const Plain& p = s[static_cast<size_t>(i)];
            return wears(p, a) && wears(p, b) && !wears(p, c);
        };
    }
    if (auto* same = dynamic_cast<const Bt_0_BtRule*>(&rule)) {
        // With a distance of 2, the person at place 4 is compared with the one at place 2, while
        // place 1 would need place -1 and gives false.
        const int32_t distance = same->getT1Offset();
        const bool top = &row == &GameRulesDefinition::Bt_0_Bt || &row == &GameRulesDefinition::Bt_1_Bt;
        const std::string kind = top ? "TopAttribute" : "BottomAttribute";
        return [=](const Series& s, int32_t i) {
            const Plain* before = at(s, i - distance);
            if (!before) return false;
            const Worn* mine = ofKind(s[static_cast<size_t>(i)], kind);
            const Worn* theirs = ofKind(*before, kind);
            // Both persons must have a piece of the kind; two missing pieces do not count as a
            // match.
            return mine && theirs && mine->item == theirs->item && mine->colour == theirs->colour;
        };
    }
    if (auto* bc = dynamic_cast<const BC_1_BCRule*>(&rule)) {
        // The group runs from the earlier person to the thief, both included, so a group of 3
        // means looking back 2 places.
        const int32_t distance = rule.getThiefGroupSize() - 1;
        const std::string k = bc->getCommonAttribute()->getAttributeClass()->getSimpleName().toUtf8();
        return [=](const Series& s, int32_t i) {
            const Plain* before = at(s, i - distance);
            if (!before) return false;
            // The rule names only the class of the shared piece. Its colour is free, so it is
            // taken from what the two persons actually wear.
            for (const Worn& mine : s[static_cast<size_t>(i)])
                for (const Worn& theirs : *before)
                    if (mine.item == k && theirs.item == k && mine.colour == theirs.colour) return true;
            return false;
        };
    }
    if (&row == &GameRulesDefinition::CA_0_CC_0_T || &row == &GameRulesDefinition::CC_0_CC_0_T) {
        // Both conditions lie on the two persons before. Nothing is asked of the judged person's
        // own clothes.
        const AttributeDescription& first = firstOf(g(rule, 2));
        const bool colourOnly = &row == &GameRulesDefinition::CA_0_CC_0_T;
        const Item a = itemOf(first);
        const std::string x = colourOnly ? colourOf(first) : "";
        const Item b = itemOf(firstOf(g(rule, 1)));
        // For the row that gives only a colour this check passes at once; otherwise the two
        // earlier persons must be described by different items or colours.
        EXPECT_TRUE(colourOnly || a.item != b.item || a.colour != b.colour);
        return [=](const Series& s, int32_t i) {
            const Plain *two = at(s, i - 2), *one = at(s, i - 1);
            if (!two || !one) return false;
            return (colourOnly ? wearsColour(*two, x) : wears(*two, a)) && wears(*one, b);
        };
    }
    if (&row == &GameRulesDefinition::CC_0_CC_0_CC) {
        // Offsets run backwards while the names follow the order of entry: a enters first, then b,
        // then c, who is the thief.
        const Item a = itemOf(firstOf(g(rule, 2))), b = itemOf(firstOf(g(rule, 1))), c = itemOf(firstOf(g(rule, 0)));
        EXPECT_TRUE(a.item != c.item || a.colour != c.colour);
        return [=](const Series& s, int32_t i) {
            const Plain *two = at(s, i - 2), *one = at(s, i - 1);
            return two && one && wears(*two, a) && wears(*one, b) && wears(s[static_cast<size_t>(i)], c);
        };
    }
    if (auto* cc = dynamic_cast<const CC_1_CCRule*>(&rule)) {
        const int32_t distance = cc->getT1Offset();
        const AttributeDescription& earlier = firstOf(g(rule, distance));
        // Only the earlier person's condition can be a bare colour; the judged person is always
        // matched by a whole item.
        const bool colourOnly = &row == &GameRulesDefinition::CA_1_CC;
        const Item a = itemOf(earlier), b = itemOf(firstOf(g(rule, 0)));
        const std::string x = colourOnly ? colourOf(earlier) : "";
        return [=](const Series& s, int32_t i) {
            const Plain* before = at(s, i - distance);
            return before && wears(s[static_cast<size_t>(i)], b) && (colourOnly ? wearsColour(*before, x) : wears(*before, a));
        };
    }
    if (auto* neg = dynamic_cast<const CC_0_notCCRule*>(&rule)) {
        const int32_t distance = neg->getT1Offset();
        const Item a = itemOf(firstOf(g(rule, distance)));
        // What must not be worn comes from a separate descriptor of the rule, not from the one at
        // offset 0.
        const AttributeDescription& negated = firstOf(neg->getT0CreatureDescriptorToBan());
        const bool colourOnly = &row == &GameRulesDefinition::CC_1_notCA;
        const Item b = itemOf(negated);
        const std::string y = colourOnly ? colourOf(negated) : "";
        EXPECT_TRUE(colourOnly ? a.colour != y : (a.item != b.item || a.colour != b.colour));
        return [=](const Series& s, int32_t i) {
            const Plain* before = at(s, i - distance);
            const Plain& p = s[static_cast<size_t>(i)];
            // Not wearing the forbidden thing is not enough: without an earlier person in the
            // right place the answer is false.
            return before && wears(*before, a) && !(colourOnly ? wearsColour(p, y) : wears(p, b));
        };
    }
    if (auto* neg = dynamic_cast<const CC_0_notCC_0_TRule*>(&rule)) {
        const Item a = itemOf(firstOf(g(rule, 2)));
        // Here the negation falls on the person in the middle, and the judged person's clothes are
        // again not looked at.
        const AttributeDescription& negated = firstOf(neg->getT1CreatureDescriptorToBan());
        const bool colourOnly = &row == &GameRulesDefinition::CC_0_notCA_0_T;
        const Item b = itemOf(negated);
        const std::string y = colourOnly ? colourOf(negated) : "";
        if (colourOnly) {
            EXPECT_NE(a.colour, y);
        }
        return [=](const Series& s, int32_t i) {
            const Plain *two = at(s, i - 2), *one = at(s, i - 1);
            return two && one && wears(*two, a) && !(colourOnly ? wearsColour(*one, y) : wears(*one, b));
        };
    }
    // An unknown row fails the test but does not stop it, so a callable function is still
    // returned; calling an empty std::function would throw.
    ADD_FAILURE() << "no meaning for " << row.name().toUtf8();
    return [](const Series&, int32_t) { return false; };
}

// Follows the persons as they enter, one after another, and says of each whether the
// rule makes a thief of it.
class RuleWatcher {
public:
    explicit RuleWatcher(const GameRule& rule) : meaning_(meaningOf(rule)) {}
    // The person entering now: a thief by the rule?
    bool enters(const CreatureRoot& person) {
        // The person must be in the series before being judged, since the last place is the one
        // asked about: after the third call that is place 2. Each call adds a person, so call it
        // once per entry.
        series_.push_back(plain(person));
        return meaning_(series_, static_cast<int32_t>(series_.size()) - 1);
    }
    size_t entered() const { return series_.size(); }

private:
    Meaning meaning_;
    Series series_;
};

}  // namespace robbery_rule_model
