// Vertex attributes and their lists: the factory table, sizes, offsets, keys and masks,
// equality, hashes (reference values computed outside C++ with the 31-based text hash
// and wrapping 32/64-bit arithmetic), order, text and the shared iterators.

#include "engine/backend_ios/core/GL20.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/utils/Collections.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_vertex_attributes {

using namespace ruv;
using namespace ruv::graphics;
using backend::GL20;
using Usage = VertexAttributes::Usage;

namespace {

// Position takes 12 bytes, the packed colour 4 and the texture coordinates 8, so the offsets are
// 0, 12 and 16 and the stride is 24. Each call builds new attributes, so two lists from here are
// equal by value but share no objects.
Ref<VertexAttributes> pct() {
    return make<VertexAttributes>(VertexAttribute::Position(), VertexAttribute::ColorPacked(),
                                  VertexAttribute::TexCoords(0));
}

// One row of expected field values; what names the row in a failure. The key combines the number
// of trailing zero bits in usage, shifted left by 8, with the low 8 bits of unit.
struct FactoryCase {
    const char* what;
    Ref<VertexAttribute> attribute;
    int32_t usage, numComponents, type;
    bool normalized;
    const char16_t* alias;
    int32_t unit, sizeInBytes, key;
};

TEST(VertexAttribute, FactoriesMatchTheTable) {
    // Usage 16 has four trailing zero bits, so unit 1 gives 4 * 256 + 1 = 1025. Unit 257 keeps
    // only its low byte, which is also 1, so it gets the same key: units 256 apart are told apart
    // by alias and unit, not by key.
    const FactoryCase cases[] = {
        {"Position", VertexAttribute::Position(), 1, 3, GL20::GL_FLOAT, false, u"a_position", 0, 12, 0},
        {"TexCoords(0)", VertexAttribute::TexCoords(0), 16, 2, GL20::GL_FLOAT, false, u"a_texCoord0", 0, 8, 4 << 8},
        {"TexCoords(1)", VertexAttribute::TexCoords(1), 16, 2, GL20::GL_FLOAT, false, u"a_texCoord1", 1, 8, 1025},
        {"TexCoords(257)", VertexAttribute::TexCoords(257), 16, 2, GL20::GL_FLOAT, false, u"a_texCoord257", 257, 8,
         1025},
        {"Normal", VertexAttribute::Normal(), 8, 3, GL20::GL_FLOAT, false, u"a_normal", 0, 12, 3 << 8},
        {"ColorPacked", VertexAttribute::ColorPacked(), 4, 4, GL20::GL_UNSIGNED_BYTE, true, u"a_color", 0, 4, 2 << 8},
        {"ColorUnpacked", VertexAttribute::ColorUnpacked(), 2, 4, GL20::GL_FLOAT, false, u"a_color", 0, 16, 1 << 8},
        {"Tangent", VertexAttribute::Tangent(), 128, 3, GL20::GL_FLOAT, false, u"a_tangent", 0, 12, 7 << 8},
        {"Binormal", VertexAttribute::Binormal(), 256, 3, GL20::GL_FLOAT, false, u"a_binormal", 0, 12, 8 << 8},
        {"BoneWeight(3)", VertexAttribute::BoneWeight(3), 64, 2, GL20::GL_FLOAT, false, u"a_boneWeight3", 3, 8,
         (6 << 8) | 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const VertexAttribute& a = *c.attribute;
        EXPECT_EQ(a.usage, c.usage);
        EXPECT_EQ(a.numComponents, c.numComponents);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.normalized, c.normalized);
        EXPECT_EQ(a.alias.toUtf8(), String(c.alias).toUtf8());
        EXPECT_EQ(a.unit, c.unit);
        // A new attribute starts at offset 0; the real offset is written when a list takes it in.
        EXPECT_EQ(a.offset, 0);
        EXPECT_EQ(a.getSizeInBytes(), c.sizeInBytes);
        EXPECT_EQ(a.getKey(), c.key);
    }
}

TEST(VertexAttribute, ShortConstructorsPickTypeByUsage) {
    // Without an explicit type, only a usage exactly equal to ColorPacked selects normalised
    // unsigned bytes.
    VertexAttribute packed(Usage::ColorPacked, 4, u"c");
    EXPECT_EQ(packed.type, GL20::GL_UNSIGNED_BYTE);
    EXPECT_TRUE(packed.normalized);
    // Any other usage, even one with the ColorPacked bit among others, is float.
    VertexAttribute mixed(Usage::ColorPacked | Usage::Position, 4, u"c", 2);
    EXPECT_EQ(mixed.type, GL20::GL_FLOAT);
    EXPECT_FALSE(mixed.normalized);
    EXPECT_EQ(mixed.unit, 2);
    // Usage 0 has 32 trailing zero bits.
    VertexAttribute none(0, 1, u"x");
    // That makes 8192, one above the largest key a single usage bit can give: bit 31 with unit 255
    // is 31 * 256 + 255 = 8191.
    EXPECT_EQ(none.getKey(), 32 << 8);
}

TEST(VertexAttribute, SizeInBytesByType) {
    // With three components the sizes are 3 * 1, 3 * 2 and 3 * 4 bytes. The 32-bit integer types
    // are not among the sized ones and give 0, just like the meaningless type 0.
    const struct {
        int32_t type, size;
    } cases[] = {
        {GL20::GL_BYTE, 3},  {GL20::GL_UNSIGNED_BYTE, 3}, {GL20::GL_SHORT, 6}, {GL20::GL_UNSIGNED_SHORT, 6},
        {GL20::GL_FLOAT, 12}, {GL20::GL_FIXED, 12},        {GL20::GL_INT, 0},   {GL20::GL_UNSIGNED_INT, 0},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(VertexAttribute(1, 3, c.type, false, u"a").getSizeInBytes(), c.size);
    }
}

TEST(VertexAttribute, EqualityIgnoresOffsetAndCopyDropsIt) {
    auto a = VertexAttribute::TexCoords(2);
    // Set by hand to a value no copy would have by chance, so the checks below show that the
    // offset is left out of the copy, of equality and of the hash.
    a->offset = 40;
    auto b = a->copy();
    EXPECT_EQ(b->offset, 0);
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->equals(b.get()));
    // The cast selects the overload for any object, which has to agree with the typed one above.
    EXPECT_TRUE(a->equals(static_cast<const Object*>(b.get())));
    EXPECT_EQ(a->hashCode(), b->hashCode());

    // Same alias, different usage, type and normalisation.
    EXPECT_FALSE(VertexAttribute::ColorPacked()->equals(VertexAttribute::ColorUnpacked().get()));
    // A bare nullptr would not say which overload is meant. Null compares as unequal and does not
    // throw.
    EXPECT_FALSE(a->equals(static_cast<const VertexAttribute*>(nullptr)));
    // The temporary list lives until the end of this full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_FALSE(a->equals(static_cast<const Object*>(pct().get())));

    // Each row repeats the fields of TexCoords(2) with exactly one of them changed.
    const struct {
        const char* what;
        Ref<VertexAttribute> other;
    } differing[] = {
        {"usage", make<VertexAttribute>(8, 2, GL20::GL_FLOAT, false, u"a_texCoord2", 2)},
        {"components", make<VertexAttribute>(16, 3, GL20::GL_FLOAT, false, u"a_texCoord2", 2)},
        {"type", make<VertexAttribute>(16, 2, GL20::GL_SHORT, false, u"a_texCoord2", 2)},
        {"normalised", make<VertexAttribute>(16, 2, GL20::GL_FLOAT, true, u"a_texCoord2", 2)},
        {"alias", make<VertexAttribute>(16, 2, GL20::GL_FLOAT, false, u"a_texCoord3", 2)},
        {"unit", make<VertexAttribute>(16, 2, GL20::GL_FLOAT, false, u"a_texCoord2", 3)},
    };
    // The unchanged row must be equal; otherwise the refusals below would not prove that the one
    // changed field caused them.
    EXPECT_TRUE(a->equals(make<VertexAttribute>(16, 2, GL20::GL_FLOAT, false, u"a_texCoord2", 2).get()));
    for (const auto& d : differing) {
        SCOPED_TRACE(d.what);
        EXPECT_FALSE(a->equals(d.other.get()));
    }
}

TEST(VertexAttribute, HashMatchesReference) {
    EXPECT_EQ(VertexAttribute::Position()->hashCode(), -1043616354);
    EXPECT_EQ(VertexAttribute::ColorPacked()->hashCode(), -1141989255);
    // The hashes for units 0 and 1 differ by 292682, which is 541 * 541 + 1: the key grows by 1
    // and so does the last character of the alias.
    EXPECT_EQ(VertexAttribute::TexCoords(0)->hashCode(), -1825590082);
    EXPECT_EQ(VertexAttribute::TexCoords(1)->hashCode(), -1825297400);
    EXPECT_EQ(VertexAttribute::BoneWeight(3)->hashCode(), -1633846642);
}

TEST(VertexAttributes, OffsetsSizeAndMask) {
    auto list = pct();
    EXPECT_EQ(list->size(), 3);
    // Each offset is the sum of the sizes before it: 0, then 12, then 12 + 4 = 16. The stride is
    // 16 + 8 = 24.
    EXPECT_EQ(list->get(0)->offset, 0);
    EXPECT_EQ(list->get(1)->offset, 12);
    EXPECT_EQ(list->get(2)->offset, 16);
    EXPECT_EQ(list->vertexSize, 24);
    // getOffset counts in floats, while the offset field counts in bytes: 16 / 4 = 4 here and 12 /
    // 4 = 3 for the colour.
    EXPECT_EQ(list->getOffset(Usage::TexCoords), 4);
    EXPECT_EQ(list->getOffset(Usage::ColorPacked, -1), 3);
    // A missing usage gives the default, which is 0 unless passed. That equals the answer for an
    // attribute at the very start, so a caller who must tell them apart passes -1.
    EXPECT_EQ(list->getOffset(Usage::Normal), 0);
    EXPECT_EQ(list->getOffset(Usage::Normal, -1), -1);
    // The usages are combined as bits: 1 | 4 | 16 = 21. The packed form below puts the attribute
    // count, 3, above these 32 bits.
    EXPECT_EQ(list->getMask(), 21);
    EXPECT_EQ(list->getMaskWithSizePacked(), (int64_t{3} << 32) + 21);
    EXPECT_EQ(list->findByUsage(Usage::ColorPacked).get(), list->get(1).get());
    // An exact comparison, not a bit test.
    EXPECT_FALSE(list->findByUsage(Usage::Position | Usage::TexCoords));
    EXPECT_THROW(list->get(3), IndexError);
    EXPECT_THROW(list->get(-1), IndexError);
}

TEST(VertexAttributes, FindByUsageTakesTheFirstAndUnknownTypesTakeNoRoom) {
    // GL_INT has size 0 here, so this attribute does not move the running offset: it and the next
    // one both land at 8, and the stride is 8 + 0 + 8 = 16.
    auto odd = make<VertexAttribute>(Usage::Normal, 3, GL20::GL_INT, false, u"a_odd");
    auto second = VertexAttribute::TexCoords(1);
    VertexAttributes list{VertexAttribute::TexCoords(0), odd, second};
    EXPECT_EQ(odd->offset, 8);
    EXPECT_EQ(second->offset, 8);
    EXPECT_EQ(list.vertexSize, 16);
    // Both texture attributes match this usage; unit 0 identifies the one that was listed first.
    EXPECT_EQ(list.findByUsage(Usage::TexCoords)->unit, 0);
}

TEST(VertexAttributes, SharedAttributesTakeTheLatestOffsets) {
    auto p = VertexAttribute::Position();
    auto c = VertexAttribute::ColorUnpacked();
    VertexAttributes first{p, c};
    EXPECT_EQ(c->offset, 12);
    // Building a list writes the offsets into the attribute objects themselves. The first list
    // gave p 0 and c 12; this one gives c 0 and p 16, and the first list now sees these values
    // too. Attributes should therefore not be shared between lists of different layout.
    VertexAttributes second{c, p};
    EXPECT_EQ(c->offset, 0);
    EXPECT_EQ(p->offset, 16);
    EXPECT_EQ(first.get(0).get(), p.get());  // the same objects, never copied or sorted
}

TEST(VertexAttributes, NoAttributesOrANullOneIsRefused) {
    try {
        make<VertexAttributes>();
        // Needed because a constructor that accepted an empty list would otherwise let the test
        // pass without checking the message.
        FAIL() << "nothing thrown";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "attributes must be >= 1");
    }
    std::vector<Ref<VertexAttribute>> none;
    // An empty span reaches the same refusal as a call with no arguments.
    EXPECT_THROW(VertexAttributes{std::span<const Ref<VertexAttribute>>(none)}, ArgumentError);
    // A null entry after a valid one is reported as a different error. The outer parentheses stop
    // the macro from splitting its argument at the comma inside the braces.
    EXPECT_THROW((VertexAttributes{VertexAttribute::Position(), Ref<VertexAttribute>()}), NullPointerError);
}

TEST(VertexAttributes, EqualityHashAndOrder) {
    auto a = pct();
    auto b = pct();
    auto reversed = make<VertexAttributes>(VertexAttribute::TexCoords(0), VertexAttribute::ColorPacked(),
                                           VertexAttribute::Position());
    EXPECT_TRUE(a->equals(a.get()));
    EXPECT_TRUE(a->equals(b.get()));
    EXPECT_EQ(a->compareTo(*b), 0);
    EXPECT_EQ(a->hashCode(), -923028621);
    EXPECT_EQ(reversed->hashCode(), 326377941);
    // The attribute's hash is -1043616354. Adding 61 * 61 = 3721 gives -1043612633, and folding
    // the upper half of that negative 64-bit value, all ones, into the lower half flips every bit
    // to 1043612632.
    EXPECT_EQ(make<VertexAttributes>(VertexAttribute::Position())->hashCode(), 1043612632);

    // Same mask, other order: not equal, decided by the last attributes (16 vs 1).
    EXPECT_FALSE(a->equals(reversed.get()));
    // Count 3 and mask 21 are the same in both lists, so the walk from the end decides: usage 16
    // minus usage 1 is 15, and swapping the sides flips the sign.
    EXPECT_EQ(a->compareTo(*reversed), 15);
    EXPECT_EQ(reversed->compareTo(*a), -15);
    EXPECT_FALSE(a->equals(VertexAttribute::Position().get()));
}

TEST(VertexAttributes, CompareToByCountMaskThenFieldsFromTheLast) {
    auto list = [](std::initializer_list<Ref<VertexAttribute>> l) { return make<VertexAttributes>(l); };
    // The alias is fixed, so rows built with this helper differ only in the fields they name.
    auto attr = [](int32_t usage, int32_t n, int32_t type, bool norm, int32_t unit) {
        return make<VertexAttribute>(usage, n, type, norm, u"a", unit);
    };
    const int32_t F = GL20::GL_FLOAT, B = GL20::GL_UNSIGNED_BYTE;
    // A mask difference yields only a sign, as 256 against 8 gives 1, while unit, components and
    // type yield the plain difference, as 5 - 2 = 3. In "last decides" the unit of the last
    // attribute gives 1 before the components of the first, 2 against 3, are looked at. Since the
    // alias is ignored, a result of 0 does not imply equals.
    const struct {
        const char* what;
        Ref<VertexAttributes> a, b;
        int32_t expected;
    } cases[] = {
        {"count", list({attr(1, 3, F, false, 0)}), list({attr(1, 3, F, false, 0), attr(2, 4, F, false, 0)}), -1},
        {"mask smaller", list({attr(1, 3, F, false, 0)}), list({attr(8, 3, F, false, 0)}), -1},
        {"mask larger", list({attr(256, 3, F, false, 0)}), list({attr(8, 3, F, false, 0)}), 1},
        {"unit", list({attr(16, 2, F, false, 5)}), list({attr(16, 2, F, false, 2)}), 3},
        {"components", list({attr(16, 2, F, false, 0)}), list({attr(16, 4, F, false, 0)}), -2},
        {"normalised", list({attr(4, 4, B, true, 0)}), list({attr(4, 4, B, false, 0)}), 1},
        {"not normalised", list({attr(4, 4, B, false, 0)}), list({attr(4, 4, B, true, 0)}), -1},
        {"type", list({attr(4, 4, F, false, 0)}), list({attr(4, 4, B, false, 0)}), F - B},
        {"last decides",
         list({attr(1, 2, F, false, 0), attr(16, 2, F, false, 1)}),
         list({attr(1, 3, F, false, 0), attr(16, 2, F, false, 0)}), 1},
        {"alias ignored", list({make<VertexAttribute>(1, 3, F, false, u"x")}),
         list({make<VertexAttribute>(1, 3, F, false, u"y")}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a->compareTo(*c.b), c.expected);
    }
}

TEST(VertexAttributes, Text) {
    // Each entry reads alias, usage, components, offset, and the line break follows the last entry
    // as well.
    EXPECT_EQ(make<VertexAttributes>(VertexAttribute::Position())->toString().toUtf8(), "[(a_position, 1, 3, 0)\n]");
    EXPECT_EQ(pct()->toString().toUtf8(),
              "[(a_position, 1, 3, 0)\n(a_color, 4, 4, 12)\n(a_texCoord0, 16, 2, 16)\n]");
}

// Returns a marker text when nothing is thrown, so a missing exception shows up as a message
// mismatch. Other exception types pass through to the test framework.
std::string runtimeMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

TEST(VertexAttributes, IteratorsAlternateAndRefuseNesting) {
    auto list = pct();
    // Two iterators take turns, so the third request hands back the first one again, restarted.
    // Whoever still holds it shares its position.
    auto first = list->iterator();
    auto second = list->iterator();
    auto third = list->iterator();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first.get(), third.get());

    // Inner loop runs through; the outer iterator fails on its next step.
    int inner = 0, outer = 0;
    std::string message = runtimeMessage([&] {
        for (auto a : *list) {
            outer++;
            for (auto b : *list) {
                (void)b;
                inner++;
            }
            (void)a;
        }
    });
    EXPECT_EQ(message, "#iterator() cannot be used nested.");
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 3);

    // Asking again after the failed nesting yields a working iterator, so the refusal does not
    // damage the list.
    auto it = list->iterator();
    EXPECT_EQ(runtimeMessage([&] { it->remove(); }), "Remove not allowed.");
    while (it->hasNext()) it->next();
    try {
        // The message is the index that was asked for, which is 3 once all three attributes have
        // been passed.
        it->next();
        FAIL() << "nothing thrown";
    } catch (const NoSuchElementError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "3");
    }
    // reset belongs to the concrete iterator class, not to the general interface that it is held
    // by.
    auto* readonly = dynamic_cast<VertexAttributes::ReadonlyIterator*>(it.get());
    ASSERT_NE(readonly, nullptr);
    readonly->reset();
    EXPECT_EQ(readonly->next().get(), list->get(0).get());
    // An iterator returns itself here, keeping its current position.
    EXPECT_EQ(readonly->iterator().get(), readonly);
}

TEST(VertexAttributes, AllocatedIteratorsNest) {
    // This switch is static and shared by all lists, so it has to go back to false below: the
    // nesting refusal tested above depends on it. With a separate iterator for each loop, 3 outer
    // steps times 3 inner steps make 9.
    utils::Collections::allocateIterators = true;
    auto list = pct();
    int inner = 0;
    for (auto a : *list) {
        (void)a;
        for (auto b : *list) {
            (void)b;
            inner++;
        }
    }
    utils::Collections::allocateIterators = false;
    EXPECT_EQ(inner, 9);
}

}  // namespace

}  // namespace test_vertex_attributes
