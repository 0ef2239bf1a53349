// Material attributes: the type registry, sets kept sorted by type, value equality by
// fields (not hashes), ordering and hashing of the four kinds, materials and ids.
#include "engine/g3d/Material.h"
#include "engine/g3d/attributes/BlendingAttribute.h"
#include "engine/g3d/attributes/ColorAttribute.h"
#include "engine/g3d/attributes/FloatAttribute.h"
#include "engine/g3d/attributes/TextureAttribute.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/g3d/g3d_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <thread>
#include <vector>

namespace test_attributes {

using namespace ruv;
using namespace ruv::g3d;
using graphics::Color;
using graphics::TextureFilter;
using graphics::TextureWrap;

namespace {

// Opens up registerAlias for the tests. It carries no value, so comparing types is all its
// ordering needs.
struct ProbeAttribute : Attribute {
    using Attribute::registerAlias;
    explicit ProbeAttribute(int64_t type) : Attribute(type) {}
    Ref<Attribute> copy() const override { return make<ProbeAttribute>(type); }
    int32_t compareTo(const Attribute& o) const override { return compareTypes(o); }
};

std::string text(const String& s) { return g3dtest::str(s); }
using g3dtest::failure;

}  // namespace

// The row number is the bit number: row 7 is the fog colour and must have the type 1 << 7.
// Inserting or moving a row therefore changes the expected value of every row after it.
TEST(AttributeTypes, BuiltInAliasesHaveFixedBitsInTableOrder) {
    const std::vector<std::pair<const char16_t*, int64_t>> table = {
        {BlendingAttribute::Alias, BlendingAttribute::Type},
        {ColorAttribute::DiffuseAlias, ColorAttribute::Diffuse},
        {ColorAttribute::SpecularAlias, ColorAttribute::Specular},
        {ColorAttribute::AmbientAlias, ColorAttribute::Ambient},
        {ColorAttribute::EmissiveAlias, ColorAttribute::Emissive},
        {ColorAttribute::ReflectionAlias, ColorAttribute::Reflection},
        {ColorAttribute::AmbientLightAlias, ColorAttribute::AmbientLight},
        {ColorAttribute::FogAlias, ColorAttribute::Fog},
        {FloatAttribute::ShininessAlias, FloatAttribute::Shininess},
        {FloatAttribute::AlphaTestAlias, FloatAttribute::AlphaTest},
        {TextureAttribute::DiffuseAlias, TextureAttribute::Diffuse},
        {TextureAttribute::SpecularAlias, TextureAttribute::Specular},
        {TextureAttribute::BumpAlias, TextureAttribute::Bump},
        {TextureAttribute::NormalAlias, TextureAttribute::Normal},
        {TextureAttribute::AmbientAlias, TextureAttribute::Ambient},
        {TextureAttribute::EmissiveAlias, TextureAttribute::Emissive},
        {TextureAttribute::ReflectionAlias, TextureAttribute::Reflection},
        {u"directionalLights", int64_t(1) << 17},
        {u"pointLights", int64_t(1) << 18},
        {u"spotLights", int64_t(1) << 19},
    };
    // First use from several threads at once: the numbering does not depend on who wins.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) threads.emplace_back([] { Attribute::getAttributeType(u"fogColor"); });
    // The threads are joined before the table is checked, so the lookups below run with no other
    // reader of the registry started here.
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < table.size(); i++) {
        SCOPED_TRACE(text(table[i].first));
        EXPECT_EQ(table[i].second, int64_t(1) << i);
        EXPECT_EQ(Attribute::getAttributeType(table[i].first), table[i].second);
        EXPECT_EQ(text(Attribute::getAttributeAlias(table[i].second)), text(table[i].first));
    }
    // Type 0 has no bit set and so no alias; the result is a null string, not an empty one.
    EXPECT_EQ(Attribute::getAttributeAlias(0).isNull(), true);
    // With several bits set, the lowest decides: fog is bit 7 and shininess bit 8, so the fog
    // alias comes back.
    EXPECT_EQ(text(Attribute::getAttributeAlias(ColorAttribute::Fog | FloatAttribute::Shininess)), "fogColor");
    // Looking up an unknown alias gives 0 and does not register it.
    EXPECT_EQ(Attribute::getAttributeType(u"noSuchAlias"), 0);
    // This needs bit 62 to be free. The registry lasts for the whole process and the next test
    // fills it, so this test has to run first.
    EXPECT_TRUE(Attribute::getAttributeAlias(int64_t(1) << 62).isNull());
}

TEST(AttributeTypes, RegisteringIsIdempotentAndStopsAtSixtyFour) {
    // Registering the same alias twice returns the first bit, and a built-in alias returns its
    // existing type, so neither uses up a place.
    const int64_t a = ProbeAttribute::registerAlias(u"probe0");
    EXPECT_EQ(ProbeAttribute::registerAlias(u"probe0"), a);
    EXPECT_EQ(ProbeAttribute::registerAlias(u"diffuseColor"), ColorAttribute::Diffuse);
    // Starts at the current count, so each filler's number equals the bit it receives, and
    // filler63 lands on bit 63 however many types were there before.
    for (int i = Attribute::registeredTypeCount(); i < Attribute::kMaxTypes; i++)
        ProbeAttribute::registerAlias(String::fromUtf8("filler" + std::to_string(i)));
    EXPECT_EQ(Attribute::registeredTypeCount(), 64);
    // The shift is done unsigned and then cast, which gives the negative signed value that a type
    // with only the top bit has.
    EXPECT_EQ(Attribute::getAttributeType(u"filler63"), static_cast<int64_t>(uint64_t(1) << 63));
    // The failed call must leave no trace: the count stays at 64 and the alias remains unknown.
    EXPECT_EQ(failure([] { ProbeAttribute::registerAlias(u"oneTooMany"); }),
              "Too many attribute types, cannot register: oneTooMany");
    EXPECT_EQ(Attribute::registeredTypeCount(), 64);
    EXPECT_EQ(Attribute::getAttributeType(u"oneTooMany"), 0);
    // The top bit is negative as a signed type; sets still order it by the signed value.
    ProbeAttribute top(Attribute::getAttributeType(u"filler63"));
    // The bit index comes out as 63 even though the type itself is negative.
    EXPECT_EQ(top.typeBit, 63);
}

TEST(AttributeSet, SetReplacesSortsAndMasks) {
    Attributes set;
    // Given out of order on purpose: shininess is bit 8, specular bit 2 and diffuse bit 1, and the
    // walk below must return them as 1, 2, 8.
    set.set(FloatAttribute::createShininess(2), ColorAttribute::createSpecular(1, 0, 0, 1),
            ColorAttribute::createDiffuse(0, 1, 0, 1));
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(set.getMask(), ColorAttribute::Diffuse | ColorAttribute::Specular | FloatAttribute::Shininess);
    std::vector<int64_t> order;
    for (auto a : set.iterator()) order.push_back(a->type);
    EXPECT_EQ(order, (std::vector<int64_t>{ColorAttribute::Diffuse, ColorAttribute::Specular, FloatAttribute::Shininess}));

    // A type occurs at most once in a set, so this replaces the old shininess and the size stays
    // at 3.
    set.set(FloatAttribute::createShininess(5));
    EXPECT_EQ(set.size(), 3);
    EXPECT_EQ(set.get<FloatAttribute>(FloatAttribute::Shininess)->value, 5);

    const int64_t two = ColorAttribute::Diffuse | ColorAttribute::Specular;
    // An empty mask counts as absent, and a mask of several bits counts as present only if all of
    // its bits are there.
    EXPECT_FALSE(set.has(0));
    EXPECT_TRUE(set.has(two));
    EXPECT_FALSE(set.has(two | ColorAttribute::Fog));
    // The single get looks for one attribute of exactly this type, so a combined mask finds
    // nothing.
    EXPECT_EQ(set.get(two), nullptr);
    utils::Array<Ref<Attribute>> out;
    // The collecting get takes whatever the mask touches; the alpha test is not in the set, so two
    // of the three bits yield an attribute.
    EXPECT_EQ(set.get(out, two | FloatAttribute::AlphaTest).size, 2);

    set.remove(0);
    EXPECT_EQ(set.size(), 3);
    // Removes every attribute the mask covers and clears their bits, leaving just the shininess.
    set.remove(two);
    EXPECT_EQ(set.size(), 1);
    EXPECT_EQ(set.getMask(), FloatAttribute::Shininess);
    set.clear();
    EXPECT_EQ(set.size(), 0);
    EXPECT_EQ(set.getMask(), 0);
}

TEST(AttributeSet, SameComparesMasksAndOptionallyFieldValues) {
    Attributes a, b;
    a.set(ColorAttribute::createDiffuse(1, 0, 0, 1));
    b.set(ColorAttribute::createDiffuse(0, 0, 1, 1));
    // By default only the masks are compared, so red and blue diffuse colours count as the same.
    EXPECT_TRUE(a.same(&b));
    EXPECT_FALSE(a.same(&b, true));
    EXPECT_FALSE(a.same(nullptr));
    // Colours that pack to the same bits are equal values.
    b.set(ColorAttribute::createDiffuse(1.f, 0.0001f, 0, 1));
    EXPECT_TRUE(a.same(&b, true));
    EXPECT_TRUE(a.equals(&b));
}

// Equality compares fields; a hash collision never merges two different values.
TEST(AttributeSet, EqualHashesDoNotMakeEqualAttributes) {
    // h = 947 * (947 * h' + src) + dst: one more src and 947 less dst hash the same.
    BlendingAttribute x(true, 770, 771, 1.f);
    // 947 * 770 + 771 and 947 * 771 - 176 both come to 729961, so the hashes meet although both
    // functions differ.
    BlendingAttribute y(true, 770 + 1, 771 - 947, 1.f);
    ASSERT_EQ(x.hashCode(), y.hashCode());
    EXPECT_FALSE(x.equals(&y));
    // Both materials have the same id, so the colliding attributes are the only thing that can
    // tell them apart.
    Material m1(u"m", {make<BlendingAttribute>(x)});
    Material m2(u"m", {make<BlendingAttribute>(y)});
    EXPECT_EQ(m1.hashCode(), m2.hashCode());
    EXPECT_FALSE(m1.equals(&m2));

    FloatAttribute nz(FloatAttribute::Shininess, -0.f), z(FloatAttribute::Shininess, 0.f);
    // The two checks disagree by design of the values: equality is on bits and ordering on
    // amounts, so a compareTo of 0 does not imply equals.
    EXPECT_FALSE(nz.equals(&z));  // raw bits differ
    EXPECT_EQ(nz.compareTo(z), 0);  // but neither sorts first
}

TEST(AttributeKinds, OrderingTable) {
    struct Case {
        const char* what;
        Ref<Attribute> a, b;
        // Expected sign of a compared with b: -1 when a sorts first, 1 when b does, 0 for a tie.
        int sign;
    };
    const std::vector<Case> cases = {
        {"lower type first", ColorAttribute::createDiffuse(1, 1, 1, 1), ColorAttribute::createSpecular(0, 0, 0, 0), -1},
        {"more opaque blending first", make<BlendingAttribute>(1.f), make<BlendingAttribute>(0.5f), -1},
        {"blended after not blended", make<BlendingAttribute>(true, 0.5f), make<BlendingAttribute>(false, 0.5f), 1},
        {"colour: higher packed first", ColorAttribute::createDiffuse(0, 0, 0, 0), ColorAttribute::createDiffuse(1, 0, 0, 0), 1},
        {"float within tolerance", FloatAttribute::createShininess(1.f), FloatAttribute::createShininess(1.0000005f), 0},
        {"float lower first", FloatAttribute::createShininess(1.f), FloatAttribute::createShininess(2.f), -1},
        {"texture scale", make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(), 0.f, 0.f, 2.f, 1.f),
         make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(), 0.f, 0.f, 1.f, 1.f), 1},
        {"texture uv index", make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(), 0.f, 0.f, 1.f, 1.f, 1),
         make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(), 5.f, 0.f, 9.f, 1.f, 2), -1},
        {"texture filter", make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(nullptr, &TextureFilter::Nearest, nullptr, nullptr, nullptr)),
         make<TextureAttribute>(TextureAttribute::Diffuse, TextureDescriptor(nullptr, &TextureFilter::Linear, nullptr, nullptr, nullptr)), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int r = c.a->compareTo(*c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is part of the contract.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // The swapped comparison must give the opposite sign, or sorting could depend on the
        // starting order; a tie stays 0 both ways.
        const int back = c.b->compareTo(*c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST(AttributeKinds, DefaultsHashesAndTypeChecks) {
    BlendingAttribute blend;
    EXPECT_TRUE(blend.blended);
    EXPECT_EQ(blend.sourceFunction, 770);
    EXPECT_EQ(blend.destFunction, 771);
    EXPECT_EQ(blend.opacity, 1.f);
    EXPECT_TRUE(BlendingAttribute::is(BlendingAttribute::Type));
    // One foreign bit is enough to be refused, even with the blending bit present.
    EXPECT_FALSE(BlendingAttribute::is(BlendingAttribute::Type | ColorAttribute::Fog));

    // The colour and texture kinds refuse a type outside their own, while the float kind below
    // accepts any type.
    EXPECT_EQ(failure([] { ColorAttribute c(FloatAttribute::Shininess); }), "Invalid type specified");
    EXPECT_EQ(failure([] { TextureAttribute t(ColorAttribute::Diffuse); }), "Invalid type specified");
    FloatAttribute anyType(ColorAttribute::Diffuse, 1);
    EXPECT_EQ(anyType.type, ColorAttribute::Diffuse);
    // Both have the diffuse type, but a float attribute is not equal to a colour attribute.
    EXPECT_FALSE(anyType.equals(ColorAttribute::createDiffuse(0, 0, 0, 0).get()));

    // Hashes follow the documented arithmetic (base hash 7489 * bit index).
    ColorAttribute red(ColorAttribute::Diffuse, Color(1, 0, 0, 1));
    // Diffuse is bit 1, hence the factor 1, and the alpha test below is bit 9. The sum is taken
    // unsigned, so it wraps around instead of overflowing, and is cast at the end.
    EXPECT_EQ(red.hashCode(), static_cast<int32_t>(953u * 7489u * 1u + static_cast<uint32_t>(red.color.toIntBits())));
    FloatAttribute f(FloatAttribute::AlphaTest, 0.5f);
    EXPECT_EQ(f.hashCode(), static_cast<int32_t>(977u * 7489u * 9u + std::bit_cast<uint32_t>(0.5f)));
    EXPECT_EQ(text(red.toString()), "diffuseColor");

    TextureDescriptor empty, empty2;
    EXPECT_EQ(empty.hashCode(), 0);
    EXPECT_TRUE(empty.equals(&empty2));
    TextureAttribute tex(TextureAttribute::Normal, TextureDescriptor(nullptr, &TextureFilter::Linear, nullptr,
                                                                     &TextureWrap::Repeat, nullptr), 1, 2, 3, 4, 1);
    auto copy = tex.copy();
    EXPECT_NE(copy.get(), static_cast<Attribute*>(&tex));
    EXPECT_TRUE(copy->equals(&tex));
    EXPECT_EQ(copy->hashCode(), tex.hashCode());
    // The copy has a texture description of its own, so changing one attribute's texture or
    // filters does not reach the other.
    EXPECT_NE(dynamic_cast<TextureAttribute*>(copy.get())->textureDescription.get(), tex.textureDescription.get());
}

TEST(Materials, IdsCopiesAndEquality) {
    Material first, second;
    EXPECT_TRUE(first.id.startsWith(u"mtl"));
    // The counter behind default ids runs through the whole process, so the test reads the first
    // number and checks the others relative to it.
    const int n1 = std::stoi(first.id.substring(3).toUtf8());
    EXPECT_EQ(second.id.toUtf8(), "mtl" + std::to_string(n1 + 1));
    // An explicit id uses up no number: after n1 and n1 + 1, the next unnamed material gets n1 +
    // 2.
    Material named(u"steel");
    Material third;
    EXPECT_EQ(third.id.toUtf8(), "mtl" + std::to_string(n1 + 2));

    Material m(u"m", {ColorAttribute::createDiffuse(1, 0, 0, 1), FloatAttribute::createShininess(3)});
    auto c = m.copy();
    EXPECT_EQ(text(c->id), "m");
    EXPECT_TRUE(c->equals(&m));
    EXPECT_EQ(c->hashCode(), m.hashCode());
    // The copy holds new attribute objects, which is why recolouring it below leaves m as it was.
    EXPECT_NE(c->get(ColorAttribute::Diffuse), m.get(ColorAttribute::Diffuse));
    c->get<ColorAttribute>(ColorAttribute::Diffuse)->color.set(0, 1, 0, 1);
    EXPECT_FALSE(c->equals(&m));
    Material other(u"n", m);
    // equals includes the id, so "n" and "m" differ, while same with values compares only the
    // attributes.
    EXPECT_FALSE(other.equals(&m));
    EXPECT_TRUE(other.same(&m, true));
    // The two results must be exact negatives here, not merely opposite in sign.
    EXPECT_EQ(m.compareTo(*c) , -c->compareTo(m));
}

}  // namespace test_attributes
