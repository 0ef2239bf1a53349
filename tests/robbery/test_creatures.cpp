// Descriptors that refuse contradicting descriptions, and the factory that dresses a
// person from them: every planned description is worn, the rest filled at random.
#include "games/robbery/creature/CreatureDescriptor.h"
#include "games/robbery/creature/CreatureRoot.h"

#include "app/framework/random/VelmoriaRandom.h"

#include <gtest/gtest.h>

namespace test_creatures {

namespace {

using namespace velmoria::robbery;
using C = AttributeClass;
using Color = AttributeColor;
using velmoria::framework::VelmoriaRandom;

// Hand-made descriptions go into a CreatureDescriptor, which vets what is added to it, and
// CreatureFactory turns such a descriptor and a random generator into a CreatureRoot. The tests
// follow that path: first the descriptor's own answers, then the persons drawn, which are asked
// whether they match the descriptor they came from. Seeds are fixed or searched for, so a failure
// repeats. A null colour given to d() leaves the colour open, and a broad class such as
// ClothingAttribute leaves the item open.
AttributeDescription d(const Color* color, const AttributeClass& cls) { return AttributeDescription(color, std::nullopt, &cls); }
// Returns a reference and not a copy, because d() passes on the address of the class it is given.
const AttributeClass& item(const char16_t* name) { return *AttributeClass::forName(name); }

TEST(RobberyCreatures, GendersAndOffsets) {
    EXPECT_EQ(getInverseveGender(AttributeGender::ANY), AttributeGender::ANY);
    EXPECT_EQ(getInverseveGender(AttributeGender::MALE), AttributeGender::FEMALE);
    // Looks for the first seed whose first draw is true, so the test does not rest on the
    // generator's sequence. A fresh generator on that seed repeats the draw, which getRandomGender
    // must turn into MALE.
    int64_t seed = 0;
    while (!VelmoriaRandom(seed).nextBoolean()) ++seed;
    VelmoriaRandom random(seed);
    EXPECT_EQ(getRandomGender(random), AttributeGender::MALE);

    CreatureDescriptor thief;
    thief.addCreatureOffset(0);
    EXPECT_TRUE(thief.isThief());
    CreatureDescriptor companion;
    // Holding offset 0 among others is not enough to be a thief: {1, 0} contains 0, yet isThief
    // stays false, while {0} alone gives true.
    companion.addCreatureOffsets({1, 0});
    EXPECT_FALSE(companion.isThief());
    EXPECT_TRUE(companion.containsCreatureOffset(0));
    EXPECT_EQ(CreatureDescriptor().toString().toUtf8(), "CreatureDescriptor[]");
}

TEST(RobberyCreatures, CompatibilityOfDescriptions) {
    struct Case {
        const char* what;
        std::vector<AttributeDescription> held;
        AttributeDescription added;
        bool compatible;
    };
    const auto& shirt = item(u"MShirtAttribute");
    const std::vector<AttributeDescription> redShirt{d(&Color::RED, shirt)};
    // Red is asked of all four kinds, so no kind is left for something blue.
    const std::vector<AttributeDescription> allRed{d(&Color::RED, C::TopAttribute()), d(&Color::RED, C::BottomAttribute()),
                                                   d(&Color::RED, C::HeadgearAttribute()),
                                                   d(&Color::RED, C::AccessoriesAttribute())};
    std::vector<AttributeDescription> oneOpen = allRed;
    // Index 2 is the headgear. Without its colour it can still turn blue, which flips the answer
    // for "something blue" from false to true.
    oneOpen[2] = d(nullptr, C::HeadgearAttribute());
    const Case cases[] = {
        {"same item, other colour", redShirt, d(&Color::GREEN, shirt), false},
        {"another item of the kind", redShirt, d(&Color::BLUE, item(u"MCoatAttribute")), false},
        {"the kind without colour", redShirt, d(nullptr, C::TopAttribute()), true},
        {"the kind in another colour", redShirt, d(&Color::GREEN, C::TopAttribute()), false},
        {"a women's item", redShirt, d(&Color::RED, item(u"FSkirtAttribute")), false},
        {"something blue, every kind red", allRed, d(&Color::BLUE, C::ClothingAttribute()), false},
        {"something blue, one kind open", oneOpen, d(&Color::BLUE, C::ClothingAttribute()), true},
        {"something red, every kind red", allRed, d(&Color::RED, C::ClothingAttribute()), true},
        {"empty descriptor", {}, d(&Color::RED, item(u"FSkirtAttribute")), true},
    };
    for (const Case& c : cases) {
        CreatureDescriptor descriptor;
        // The switch loosens adding, not the question asked below: the row with the women's item
        // still expects false with it set.
        descriptor.disableGenderCompatibilityCheck();
        descriptor.addDescriptions(c.held);
        EXPECT_EQ(descriptor.checkDescriptionCompactibility(c.added), c.compatible) << c.what;
    }
    // Here the check stays on, so the skirt that only got the answer false in the table makes
    // addDescription throw.
    CreatureDescriptor strict(redShirt);
    EXPECT_THROW(strict.addDescription(d(&Color::RED, item(u"FSkirtAttribute"))), ruv::StateError);
}

TEST(RobberyCreatures, EqualityIgnoresOrderAndThiefFlag) {
    const auto a = d(&Color::RED, item(u"MShirtAttribute"));
    const auto b = d(&Color::BLUE, item(u"MPantsAttribute"));
    // Only this one carries the thief flag, and its descriptions stand in the opposite order to
    // the second's.
    auto first = ruv::make<CreatureDescriptor>(std::vector<AttributeDescription>{a, b}, true);
    auto second = ruv::make<CreatureDescriptor>(std::vector<AttributeDescription>{b, a});
    EXPECT_TRUE(first->equals(second.get()));
    // Holding a part of the other's descriptions does not make two descriptors equal.
    auto third = ruv::make<CreatureDescriptor>(std::vector<AttributeDescription>{a});
    EXPECT_FALSE(first->equals(third.get()));
}

TEST(RobberyCreatures, RandomPersonWearsEveryKindOnce) {
    // One generator runs through all fifty persons, so each starts from where the last one's draws
    // ended.
    VelmoriaRandom random(11);
    for (int32_t i = 0; i < 50; ++i) {
        auto person = CreatureFactory::generateCreature(random);
        EXPECT_FALSE(person->isThief());
        EXPECT_EQ(person->getGroupNumber(), -1);
        // Asserted, because the loop below indexes up to 6.
        ASSERT_EQ(person->getAttributes().size(), 7u);
        for (int32_t z = 0; z < 7; ++z) {
            const auto& a = person->getAttributes()[static_cast<size_t>(z)];
            // The layer equals the index, so the list is sorted from 0 to 6 with no layer missing
            // or taken twice.
            EXPECT_EQ(a->getZ(), z);
            EXPECT_EQ(a->getAttributeClass().getAttributeGender(), person->getAttributeGender());
        }
        EXPECT_EQ(person->getWidth(), 193.0f);
        EXPECT_EQ(person->getHeight(), 457.0f);
    }
}

// A colour-only description drawn first may take the kind a later item needs; the
// person is made again rather than leave the item out.
TEST(RobberyCreatures, EveryPlannedDescriptionIsWorn) {
    struct Case {
        const char* what;
        std::vector<AttributeDescription> wear;
    };
    // In the first row, red may be drawn as a red shirt, which leaves no top for the green one.
    const Case cases[] = {
        {"something red, then a green shirt", {d(&Color::RED, C::ClothingAttribute()), d(&Color::GREEN, item(u"MShirtAttribute"))}},
        {"something grey, then blue trousers", {d(&Color::GREY, C::ClothingAttribute()), d(&Color::BLUE, item(u"FPantsAttribute"))}},
        {"something yellow, then a tie", {d(&Color::YELLOW, C::ClothingAttribute()), d(&Color::RED, item(u"MTieAttribute"))}},
    };
    for (const Case& c : cases) {
        // Whether the kinds collide depends on the draw, so each row is tried on 60 seeds.
        for (int64_t seed = 0; seed < 60; ++seed) {
            VelmoriaRandom random(seed);
            auto wear = ruv::make<CreatureDescriptor>(c.wear, true);
            // Differs from the -1 of a person made without a descriptor, so the check below shows
            // that the number is carried over.
            wear->setGroupNumber(3);
            auto person = CreatureFactory::generateCreature(wear.get(), nullptr, random);
            ASSERT_TRUE(person->hasAttributes(wear.get())) << c.what << " seed " << seed << " " << person->toString().toUtf8();
            EXPECT_TRUE(person->isThief());
            EXPECT_EQ(person->getGroupNumber(), 3);
        }
    }
    // A contradiction no draw can wear ends with an error, not a silent gap.
    CreatureDescriptor impossible;
    // Without this the second shirt would be refused while adding, and the factory would never be
    // reached.
    impossible.disableGenderCompatibilityCheck();
    impossible.addDescriptions({d(&Color::RED, item(u"MShirtAttribute")), d(&Color::BLUE, item(u"MShirtAttribute"))});
    VelmoriaRandom random(1);
    EXPECT_THROW(CreatureFactory::generateCreature(&impossible, nullptr, random), ruv::StateError);
}

TEST(RobberyCreatures, MatchingAndLookupByType) {
    auto person = ruv::make<CreatureRoot>(AttributeGender::MALE, 0, 0);
    person->attachAttribute(ruv::make<Attribute>(item(u"MShirtAttribute"), &Color::RED, u"character/m_shirt_red"));
    // Shirt and vest are both tops: the first one attached stays and the vest is dropped, which is
    // why the lookup for it at the end gives null.
    person->attachAttribute(ruv::make<Attribute>(item(u"MVestAttribute"), &Color::BLUE, u"character/m_vest_blue"));
    EXPECT_EQ(person->getAttributes().size(), 1u) << "a second top is not added";
    EXPECT_TRUE(person->hasAttribute(d(&Color::RED, C::ClothingAttribute())));
    EXPECT_TRUE(person->hasAttribute(d(nullptr, C::TopAttribute())));
    EXPECT_FALSE(person->hasAttribute(d(&Color::RED, C::BottomAttribute())));
    EXPECT_FALSE(person->hasAttribute(d(&Color::BLUE, item(u"MShirtAttribute"))));
    EXPECT_TRUE(person->hasColor(&Color::RED));
    // Null is no wildcard here, unlike in a description, where it matches a top of whatever
    // colour.
    EXPECT_FALSE(person->hasColor(nullptr));
    // Looking up by the kind finds the shirt itself, the same object and not a copy.
    EXPECT_EQ(person->getAttributeForType(&C::TopAttribute()), person->getAttributes()[0].get());
    EXPECT_EQ(person->getAttributeForType(&item(u"MVestAttribute")), nullptr);
}

}  // namespace

}  // namespace test_creatures
