// Lights and the environment: light setters (normalising only in the set forms), light
// equality by value, the light-list attributes, and adding and removing lights by kind.
#include "engine/g3d/Environment.h"
#include "engine/g3d/attributes/ColorAttribute.h"
#include "tests/g3d/g3d_test_support.h"

#include <gtest/gtest.h>

namespace test_environment {

using namespace g3dtest;
using graphics::Color;
using math::Vector3;

TEST(Lights, SettersAndNormalising) {
    DirectionalLight d;
    Vector3 dir(0, 3, 4);
    // The vector (0, 3, 4) has length 5, so the set form stores (0, 0.6, 0.8), while setDirection
    // below keeps the raw numbers.
    d.set(&Color::RED, &dir);
    EXPECT_EQ(d.direction, Vector3(0, 0.6f, 0.8f));
    d.setDirection(0, 3, 4);
    EXPECT_EQ(d.direction, Vector3(0, 3, 4));
    // A colour given as three floats gets alpha 1. The direction is normalised again, which
    // replaces the raw (0, 3, 4) and is what the null call below must leave in place.
    d.set(1, 0.5f, 0, &dir);
    EXPECT_EQ(d.color.toIntBits(), Color(1, 0.5f, 0, 1).toIntBits());
    d.set(nullptr, static_cast<const Vector3*>(nullptr));  // null values change nothing
    EXPECT_EQ(d.direction, Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(d.color.toIntBits(), Color(1, 0.5f, 0, 1).toIntBits());

    SpotLight s;
    // Target and position coincide, so their difference is the zero vector, and normalising must
    // leave it at zero rather than divide by a zero length.
    s.setPosition(1, 2, 3).setTarget(Vector3(1, 2, 3));
    EXPECT_EQ(s.direction, Vector3(0, 0, 0));
    s.setTarget(Vector3(1, 2, 13));
    EXPECT_EQ(s.direction, Vector3(0, 0, 1));
}

TEST(Lights, EqualityByValueAndKind) {
    SpotLight a, b;
    a.set(&Color::WHITE, 1, 2, 3, 0, 0, 1, 5.f, 30.f, 2.f);
    b.set(a);
    // Floats near 5 lie about 0.00000048 apart, so this moves the intensity by one step and spot
    // lights still count as equal; a point light one step away does not, as the nextafter check
    // shows.
    b.intensity += 0.0000005f;
    EXPECT_TRUE(a.equals(&b));
    b.intensity += 0.001f;
    EXPECT_FALSE(a.equals(&b));
    PointLight p, q;
    p.set(&Color::WHITE, 1, 2, 3, 5.f);
    q.set(p);
    EXPECT_TRUE(p.equals(static_cast<const Object*>(&q)));
    q.intensity = std::nextafter(5.f, 6.f);
    EXPECT_FALSE(p.equals(&q));
    DirectionalLight d;
    EXPECT_FALSE(d.equals(static_cast<const Object*>(&p)));
}

TEST(EnvironmentLights, AddRemoveByKind) {
    Environment env;
    env.set(ColorAttribute::createAmbientLight(0.2f, 0.2f, 0.2f, 1));
    auto d1 = make<DirectionalLight>();
    d1->set(1, 0, 0, 0, -1, 0);
    auto d2 = make<DirectionalLight>();
    auto p = make<PointLight>();
    // The two directional lights share one attribute in the order added and the point light gets
    // its own, so with the ambient colour env holds three attributes.
    env.add({d1, p, d2});
    EXPECT_EQ(env.size(), 3);
    auto* dirs = env.get<DirectionalLightsAttribute>(DirectionalLightsAttribute::Type);
    ASSERT_NE(dirs, nullptr);
    ASSERT_EQ(dirs->lights.size, 2);
    EXPECT_EQ(dirs->lights.items[0].get(), d1.get());
    EXPECT_EQ(str(Attribute::getAttributeAlias(DirectionalLightsAttribute::Type)), "directionalLights");
    EXPECT_EQ(str(Attribute::getAttributeAlias(SpotLightsAttribute::Type)), "spotLights");

    // Another object with the same values removes the listed one.
    DirectionalLight same;
    same.set(1, 0, 0, 0, -1, 0);
    env.remove(same);
    ASSERT_EQ(dirs->lights.size, 1);
    EXPECT_EQ(dirs->lights.items[0].get(), d2.get());
    // The static type is just BaseLight, so remove has to find the kind at run time. Taking out
    // the last light of a kind also drops its attribute.
    env.remove(static_cast<const BaseLight&>(*p));
    EXPECT_FALSE(env.has(PointLightsAttribute::Type));
    // This empties the directional list and its attribute leaves env, so dirs must not be read
    // again.
    env.remove(*d2);
    EXPECT_EQ(env.getMask(), ColorAttribute::AmbientLight);
    env.remove(*d2);  // not listed: nothing changes
    EXPECT_EQ(env.size(), 1);

    struct OtherLight : BaseLight {};
    EXPECT_EQ(failure([&] { env.add(Ref<BaseLight>(make<OtherLight>())); }), "Unknown light type");
    EXPECT_EQ(failure([&] { env.remove(OtherLight()); }), "Unknown light type");
}

TEST(EnvironmentLights, ListAttributesCopyHashAndCompare) {
    DirectionalLightsAttribute a, b;
    a.lights.add(make<DirectionalLight>());
    b.lights.add(make<DirectionalLight>());
    b.lights.add(make<DirectionalLight>());
    // Ordering ignores the lights: one against two still compares as 0, while equals tells the
    // lists apart.
    EXPECT_EQ(a.compareTo(b), 0);
    EXPECT_FALSE(a.equals(&b));
    auto c = a.copy();
    EXPECT_NE(dynamic_cast<DirectionalLightsAttribute*>(c.get()), nullptr);
    EXPECT_TRUE(c->equals(&a));
    EXPECT_EQ(c->hashCode(), a.hashCode());
    PointLightsAttribute pl;
    EXPECT_LT(a.compareTo(pl), 0);
    EXPECT_TRUE(SpotLightsAttribute::is(SpotLightsAttribute::Type));
    EXPECT_FALSE(SpotLightsAttribute::is(SpotLightsAttribute::Type | PointLightsAttribute::Type));
}

}  // namespace test_environment
