// The attribute tree of the robbery persons: its lists, drawing places, genders implied
// by colour, random draws that honour a ban, and the class names read from the texts.
#include "games/robbery/creature/CreatureDescriptor.h"
#include "games/robbery/creature/attribute/Attribute.h"
#include "tests/robbery/RobberyFakes.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Numbers.h"

#include <gtest/gtest.h>

#include <set>

namespace test_attributes {

namespace {

using namespace velmoria::robbery;
using C = AttributeClass;
using velmoria::framework::VelmoriaRandom;

// Reaches a class by its name instead of through a static accessor, and reports a name that is not
// found.
const AttributeClass& item(const char16_t* name) {
    const AttributeClass* c = AttributeClass::forName(name);
    EXPECT_NE(c, nullptr) << ruv::String(name).toUtf8();
    return *c;
}

// The expected numbers hang together, and the order of the lists matters too, because the random
// draw below expects its candidates in list order.
TEST(RobberyAttributes, TreeListsHaveTheirSizesAndOrder) {
    EXPECT_EQ(C::Attribute().getTextures().size(), 105u);
    EXPECT_EQ(C::Attribute().getAttributeClasses().size(), 35u);
    EXPECT_EQ(C::ClothingAttribute().getTextures().size(), 90u);
    // The first four kinds make up the 90 clothing pictures (12 + 42 + 24 + 12). Glasses, hair and
    // head add 2 + 9 + 4 and give 105 in all. A new top would therefore change three numbers: its
    // kind, the clothing and the total.
    const std::pair<const AttributeClass*, size_t> kinds[] = {{&C::HeadgearAttribute(), 12}, {&C::TopAttribute(), 42},
                                                              {&C::BottomAttribute(), 24}, {&C::AccessoriesAttribute(), 12},
                                                              {&C::GlassesAttribute(), 2},  {&C::HairAttribute(), 9},
                                                              {&C::HeadAttribute(), 4}};
    for (auto [kind, count] : kinds) EXPECT_EQ(kind->getTextures().size(), count) << kind->getSimpleName().toUtf8();
    const auto& tops = C::TopAttribute().getTextures();
    EXPECT_EQ(tops.front().getTexturePath().toUtf8(), "character/f_shirt_blue");
    EXPECT_EQ(tops.back().getTexturePath().toUtf8(), "character/m_coat_grey");
    EXPECT_EQ(C::TopAttribute().getAttributeClasses().size(), 9u);
    // The list begins with the class itself, so the nine are TopAttribute and eight more.
    EXPECT_EQ(C::TopAttribute().getAttributeClasses().front(), &C::TopAttribute());
    EXPECT_EQ(C::GlassesAttribute().getTextures()[0].getTexturePath().toUtf8(), "character/m_glasses");
    EXPECT_EQ(C::GlassesAttribute().getTextures()[1].getTexturePath().toUtf8(), "character/f_glasses");

    // Every picture name is unique, has no stray ending, and names its colour.
    std::set<std::string> names;
    for (const auto& t : C::Attribute().getTextures()) {
        const std::string n = t.getTexturePath().toUtf8();
        EXPECT_TRUE(names.insert(n).second) << n;
        if (t.getAttributeColor()) {
            // The part after the last underscore must be the colour in lower case:
            // character/f_shirt_blue gives blue, which matches BLUE.
            EXPECT_EQ(n.substr(n.rfind('_') + 1), t.getAttributeColor()->name().toLowerCase().toUtf8());
        } else {
            EXPECT_EQ(n.back() == '_', false) << n;
        }
        EXPECT_TRUE(t.hasSpecificGender()) << n;
    }
    // These colours exist as values but have no picture. The tests below use PINK for the case in
    // which nothing can be found.
    for (const AttributeColor* absent : {&AttributeColor::ORANGE, &AttributeColor::PINK, &AttributeColor::WHITE})
        for (const auto& t : C::Attribute().getTextures()) EXPECT_NE(t.getAttributeColor(), absent);
}

TEST(RobberyAttributes, ClassWalkAndGenericTypes) {
    struct Case {
        const AttributeClass* cls;
        const AttributeClass* type;
        bool expected;
    };
    // A class belongs to a type if the type is the class itself or stands above it. The relation
    // goes one way only, so TopAttribute is not a shirt, and a null class belongs to nothing.
    const AttributeClass* shirt = &item(u"FShirtAttribute");
    for (const Case& c : {Case{shirt, &C::TopAttribute(), true}, Case{shirt, &C::ClothingAttribute(), true},
                          Case{shirt, &C::Attribute(), true}, Case{shirt, shirt, true},
                          Case{&C::TopAttribute(), shirt, false}, Case{shirt, &C::BottomAttribute(), false},
                          Case{nullptr, &C::Attribute(), false}})
        EXPECT_EQ(Attribute::isClassGenericType(c.cls, c.type), c.expected);
    // The generic type is the kind a class falls under, and a kind is its own generic type.
    // Classes above the kinds, such as ClothingAttribute, have none and give null.
    EXPECT_EQ(AttributeDescription::getGenericType(shirt), &C::TopAttribute());
    EXPECT_EQ(AttributeDescription::getGenericType(&C::TopAttribute()), &C::TopAttribute());
    EXPECT_EQ(AttributeDescription::getGenericType(&C::ClothingAttribute()), nullptr);
    EXPECT_EQ(AttributeDescription::getGenericType(&C::Attribute()), nullptr);
    const AttributeDescription clothing(&AttributeColor::RED, std::nullopt, &C::ClothingAttribute());
    // Having no generic type never counts as having the same one, so even ClothingAttribute
    // compared with itself gives false.
    EXPECT_FALSE(clothing.isSameGenericType(&C::ClothingAttribute()));
    EXPECT_FALSE(AttributeDescription(nullptr, std::nullopt, &C::TopAttribute()).isSameGenericType(&C::ClothingAttribute()));
    const auto generic = Attribute::getAllGenericAttributesClasses();
    ASSERT_EQ(generic.size(), 7u);
    // This order is not the drawing order: accessories come last here but are drawn on layer 2.
    EXPECT_EQ(generic[0], &C::GlassesAttribute());
    EXPECT_EQ(generic[6], &C::AccessoriesAttribute());
}

TEST(RobberyAttributes, EffectiveGenderFollowsClassAndColour) {
    struct Case {
        const AttributeColor* color;
        const AttributeClass* cls;
        std::optional<AttributeGender> gender;
    };
    // No gender is passed in, so each result must come from class and colour. ANY and an empty
    // result are different answers: red tops suit both genders, while pink has no picture and
    // leaves no gender at all.
    const Case cases[] = {
        {nullptr, &C::GlassesAttribute(), AttributeGender::ANY},
        {&AttributeColor::PURPLE, &C::AccessoriesAttribute(), AttributeGender::FEMALE},
        {&AttributeColor::BROWN, &C::AccessoriesAttribute(), AttributeGender::MALE},
        {&AttributeColor::BLUE, &C::HeadgearAttribute(), AttributeGender::FEMALE},
        {&AttributeColor::BROWN, &C::HeadgearAttribute(), AttributeGender::MALE},
        {&AttributeColor::RED, &C::TopAttribute(), AttributeGender::ANY},
        {&AttributeColor::PINK, &C::TopAttribute(), std::nullopt},
        {&AttributeColor::RED, &item(u"MShirtAttribute"), AttributeGender::MALE},
    };
    for (const Case& c : cases) {
        const AttributeDescription d(c.color, std::nullopt, c.cls);
        EXPECT_EQ(d.getAttributeGender(), c.gender) << d.toString().toUtf8();
    }
    // Only a single gender counts as specific, so FEMALE gives true and ANY gives false.
    EXPECT_TRUE(AttributeDescription(&AttributeColor::PURPLE, std::nullopt, &C::AccessoriesAttribute()).hasSpecificGender());
    EXPECT_FALSE(AttributeDescription(&AttributeColor::RED, std::nullopt, &C::TopAttribute()).hasSpecificGender());

    // Equality reads the effective gender, not the given one.
    const AttributeDescription given(&AttributeColor::RED, AttributeGender::MALE, &item(u"MShirtAttribute"));
    // The class already implies MALE, so leaving the gender out describes the same thing as giving
    // it.
    const AttributeDescription implied(&AttributeColor::RED, std::nullopt, &item(u"MShirtAttribute"));
    EXPECT_EQ(given, implied);
    // The same colour is not enough: a red shirt for men and any red top remain different
    // descriptions.
    EXPECT_FALSE(given == AttributeDescription(&AttributeColor::RED, std::nullopt, &C::TopAttribute()));
    EXPECT_EQ(given.toString().toUtf8(), "MShirtAttribute[G: MALE C: RED]");
    // A gender that contradicts the class is refused on construction, so such a description never
    // comes into being.
    EXPECT_THROW(AttributeDescription(&AttributeColor::RED, AttributeGender::FEMALE, &item(u"MShirtAttribute")),
                 ruv::StateError);
}

TEST(RobberyAttributes, DrawingPlacesAreExactFloats) {
    const Attribute tie(item(u"MTieAttribute"), &AttributeColor::RED, u"character/m_tie_red");
    EXPECT_EQ(tie.getAttributeConstituent(), &AttributeConstituent::F);
    // Compared bit for bit, with no tolerance. The expected value is therefore written as the same
    // float division, since a rounded decimal such as 0.5164 would fail.
    EXPECT_EQ(tie.getY(), 236.0f / 457.0f);
    EXPECT_EQ(tie.getZ(), 2);
    EXPECT_EQ(tie.getGenericType(), &C::AccessoriesAttribute());
    const Attribute glasses(item(u"FGlassesAttribute"), nullptr, u"character/f_glasses");
    EXPECT_EQ(glasses.getAttributeConstituent(), &AttributeConstituent::F_FORCED);
    EXPECT_EQ(glasses.getY(), 0.787746f);
    EXPECT_EQ(glasses.getZ(), 6);
    EXPECT_EQ(Attribute(item(u"MHead1Attribute"), nullptr, u"character/m_head1").getY(), 0.737418f);
    EXPECT_EQ(Attribute(item(u"MShirtAttribute"), nullptr, u"").getY(), 148.0f / 457.0f);
    // Built from the class alone, an attribute has neither a colour nor a texture name; both are
    // null.
    const Attribute top(C::TopAttribute());
    EXPECT_EQ(top.getAttributeColor(), nullptr);
    EXPECT_TRUE(top.getTextureName().isNull());
    EXPECT_EQ(top.getAttributeConstituent(), &AttributeConstituent::N);
    // Layers back to front.
    const char16_t* kinds[] = {u"BottomAttribute", u"TopAttribute", u"AccessoriesAttribute", u"HeadAttribute",
                               u"HairAttribute", u"HeadgearAttribute", u"GlassesAttribute"};
    // The place in the array is the expected layer, so the names must stay in this order. It
    // agrees with the tie on layer 2 and the glasses on layer 6 above.
    for (int32_t z = 0; z < 7; ++z) EXPECT_EQ(item(kinds[z]).getZIndex(), z);
}

TEST(RobberyAttributes, RandomDrawHonoursColourGenderAndBan) {
    // A red men's top: three candidates in list order, one nextInt(3).
    for (int32_t draw = 0; draw < 3; ++draw) {
        // A generator whose next nextInt(3) gives the draw wanted.
        int64_t seed = 0;
        // Seeds are tried upwards from 0 until one gives the wanted number first. The probe has
        // then used up that number, so the real draw needs a new generator with the same seed.
        for (;; ++seed) {
            VelmoriaRandom probe(seed);
            if (probe.nextInt(3) == draw) break;
        }
        VelmoriaRandom random(seed);
        // The prediction holds only if the method takes exactly one number with the bound 3. An
        // additional draw before it, or a different count of candidates, would break the link
        // between draw and picture.
        auto a = Attribute::getRandomAttribute(AttributeGender::MALE,
                                               AttributeDescription(&AttributeColor::RED, std::nullopt, &C::TopAttribute()),
                                               nullptr, false, random);
        ASSERT_NE(a, nullptr);
        const char* expected[] = {"character/m_sweater_red", "character/m_vest_red", "character/m_shirt_red"};
        EXPECT_EQ(a->getTextureName().toUtf8(), expected[draw]);
    }
    // No picture of the colour: nothing, and nothing drawn.
    VelmoriaRandom random(7), twin(7);
    EXPECT_EQ(Attribute::getRandomAttribute(AttributeGender::MALE,
                                            AttributeDescription(&AttributeColor::PINK, std::nullopt, &C::TopAttribute()),
                                            nullptr, false, random),
              nullptr);
    // Both generators started from seed 7, so their next numbers agree if the failed search took
    // none. A number taken in vain would shift every later draw of a seeded game.
    EXPECT_EQ(random.nextInt(1000), twin.nextInt(1000));
    CreatureDescriptor ban;
    // With neither colour nor gender given, the ban covers the whole kind, and no head is left to
    // choose.
    ban.addDescription(AttributeDescription(nullptr, std::nullopt, &C::HeadAttribute()));
    // Repeated because a single null result could not show that every draw respects the ban.
    for (int32_t i = 0; i < 20; ++i)
        EXPECT_EQ(Attribute::getRandomAttribute(AttributeGender::FEMALE,
                                                AttributeDescription(nullptr, std::nullopt, &C::HeadAttribute()), &ban,
                                                false, random),
                  nullptr);
    // A red clothing ban keeps every red piece away, other colours stay.
    CreatureDescriptor red;
    // A ban may name a class high in the tree: set on ClothingAttribute, it reaches the red pieces
    // of all kinds below it.
    red.addDescription(AttributeDescription(&AttributeColor::RED, std::nullopt, &C::ClothingAttribute()));
    // One lucky draw proves little, so many are made from the same generator; each must find a
    // piece that is neither red nor made for women.
    for (int32_t i = 0; i < 200; ++i) {
        auto a = Attribute::getRandomAttribute(AttributeGender::MALE,
                                               AttributeDescription(nullptr, std::nullopt, &C::ClothingAttribute()), &red,
                                               false, random);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a->getAttributeColor(), &AttributeColor::RED);
        EXPECT_NE(a->getAttributeClass().getAttributeGender(), AttributeGender::FEMALE);
    }
}

TEST(RobberyAttributes, ColoursOfAClass) {
    auto names = [](const std::vector<const AttributeColor*>& colors) {
        std::string s;
        // Each name is followed by a space, so the expected strings end in one too. A null colour
        // is written as none.
        for (const auto* c : colors) s += (c ? c->name().toUtf8() : std::string("none")) + " ";
        return s;
    };
    EXPECT_EQ(names(Attribute::getAvalibleColorsFromAttributeClass(&item(u"MShirtAttribute"))),
              "BLUE BROWN GREEN GREY RED YELLOW ");
    // Equal entries are not merged: the two glasses pictures have no colour and give two nulls.
    EXPECT_EQ(names(Attribute::getAvalibleColorsFromAttributeClass(&C::GlassesAttribute())), "none none ");
}

TEST(RobberyAttributes, ClassNamesComeFromTheTexts) {
    robbery_test::MapTexts texts;
    // The key is a fixed prefix and the class name in lower case; the forced form adds _forced at
    // the end.
    texts.texts[u"game_robbery_attribute_mhead1attribute"] = u"head";
    texts.texts[u"game_robbery_attribute_topattribute"] = u"top";
    texts.texts[u"game_robbery_attribute_topattribute_forced"] = u"tops";
    // The forced form is asked for, but the map holds only the plain text, so the method falls
    // back to that. The next line shows that an existing forced text goes first.
    EXPECT_EQ(Attribute::getDescriptionForAttributeClass(texts, &item(u"MHead1Attribute"), true).toUtf8(), "head");
    EXPECT_EQ(Attribute::getDescriptionForAttributeClass(texts, &C::TopAttribute(), true).toUtf8(), "tops");
    EXPECT_EQ(Attribute::getDescriptionForAttributeClass(texts, &C::TopAttribute(), false).toUtf8(), "top");
    // Neither form is in the map for this class. The missing text must surface as an error and not
    // as an empty name.
    EXPECT_THROW(Attribute::getDescriptionForAttributeClass(texts, &C::BottomAttribute(), true), ruv::RuntimeError);
    EXPECT_EQ(AttributeConstituent::F_FORCED.getConstituent2(texts).toUtf8(), "");
}

}  // namespace

}  // namespace test_attributes
