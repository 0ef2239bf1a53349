/*
 * Implements the setters and value comparison of the directional, point and spot lights. The set
 * overloads write straight into the public fields and return the light itself, so calls can be
 * chained. Copying from another light goes through the pointer overload of the same class, which
 * skips null arguments. In each class the Object form of equals casts first and then hands over to
 * the typed form.
 */
#include "engine/g3d/environment/Lights.h"

#include "engine/math/MathUtils.h"

namespace ruv::g3d {

using graphics::Color;
using math::MathUtils;
using math::Vector3;

// Directional lights.

DirectionalLight& DirectionalLight::setColor(float r, float g, float b, float a) {
    // The base stores the colour; the override exists to return the derived type, so that
    // setColor(...).setDirection(...) compiles.
    BaseLight::setColor(r, g, b, a);
    return *this;
}
DirectionalLight& DirectionalLight::setColor(const Color& c) {
    BaseLight::setColor(c);
    return *this;
}
DirectionalLight& DirectionalLight::setDirection(float x, float y, float z) {
    // Stored without normalising, unlike in the set overloads: (0, 0, 2) stays (0, 0, 2) here but
    // becomes (0, 0, 1) through set.
    direction.set(x, y, z);
    return *this;
}
DirectionalLight& DirectionalLight::setDirection(const Vector3& d) {
    direction.set(d);
    return *this;
}
// Passes pointers to the source's fields, so neither is null and both are taken over. The
// direction is normalised on the way: a source holding (0, 0, 2) gives this light (0, 0, 1).
DirectionalLight& DirectionalLight::set(const DirectionalLight& o) { return set(&o.color, &o.direction); }
DirectionalLight& DirectionalLight::set(const Color* c, const Vector3* d) {
    if (c != nullptr) color.set(*c);
    if (d != nullptr) direction.set(*d).nor();
    return *this;
}
DirectionalLight& DirectionalLight::set(float r, float g, float b, const Vector3* d) {
    // The forms taking r, g, b have no alpha argument and reset alpha to 1, whereas a Color
    // pointer brings its own alpha.
    color.set(r, g, b, 1.f);
    if (d != nullptr) direction.set(*d).nor();
    return *this;
}
DirectionalLight& DirectionalLight::set(const Color* c, float x, float y, float z) {
    if (c != nullptr) color.set(*c);
    direction.set(x, y, z).nor();
    return *this;
}
DirectionalLight& DirectionalLight::set(float r, float g, float b, float x, float y, float z) {
    color.set(r, g, b, 1.f);
    direction.set(x, y, z).nor();
    return *this;
}
bool DirectionalLight::equals(const DirectionalLight* o) const {
    // The identity test comes before the field tests, so a light equals itself even if a component
    // is NaN. The null test must stay first because the fields are read through o.
    return o != nullptr && (o == this || (color == o->color && direction == o->direction));
}
bool DirectionalLight::equals(const Object* o) const {
    // dynamic_cast gives null both for a null argument and for another kind of light, so both
    // cases return false. Since l has the derived pointer type, the call below picks the typed
    // overload and does not recurse.
    auto* l = dynamic_cast<const DirectionalLight*>(o);
    return l != nullptr && equals(l);
}

// Point lights.

PointLight& PointLight::setColor(float r, float g, float b, float a) {
    BaseLight::setColor(r, g, b, a);
    return *this;
}
PointLight& PointLight::setColor(const Color& c) {
    BaseLight::setColor(c);
    return *this;
}
PointLight& PointLight::setPosition(float x, float y, float z) {
    position.set(x, y, z);
    return *this;
}
PointLight& PointLight::setPosition(const Vector3& p) {
    position.set(p);
    return *this;
}
PointLight& PointLight::setIntensity(float i) {
    intensity = i;
    return *this;
}
// Intensity travels by value and has no null form, so each pointer overload of set overwrites it
// even when colour and position are kept.
PointLight& PointLight::set(const PointLight& o) { return set(&o.color, &o.position, o.intensity); }
PointLight& PointLight::set(const Color* c, const Vector3* p, float i) {
    if (c != nullptr) color.set(*c);
    if (p != nullptr) position.set(*p);
    intensity = i;
    return *this;
}
PointLight& PointLight::set(float r, float g, float b, const Vector3* p, float i) {
    color.set(r, g, b, 1.f);
    if (p != nullptr) position.set(*p);
    intensity = i;
    return *this;
}
PointLight& PointLight::set(const Color* c, float x, float y, float z, float i) {
    if (c != nullptr) color.set(*c);
    position.set(x, y, z);
    intensity = i;
    return *this;
}
PointLight& PointLight::set(float r, float g, float b, float x, float y, float z, float i) {
    color.set(r, g, b, 1.f);
    position.set(x, y, z);
    intensity = i;
    return *this;
}
bool PointLight::equals(const PointLight* o) const {
    // Intensity is compared with ==, so two distinct lights must match in it exactly.
    return o != nullptr &&
           (o == this || (color == o->color && position == o->position && intensity == o->intensity));
}
bool PointLight::equals(const Object* o) const {
    auto* l = dynamic_cast<const PointLight*>(o);
    return l != nullptr && equals(l);
}

// Spot lights.

SpotLight& SpotLight::setColor(float r, float g, float b, float a) {
    BaseLight::setColor(r, g, b, a);
    return *this;
}
SpotLight& SpotLight::setColor(const Color& c) {
    BaseLight::setColor(c);
    return *this;
}
SpotLight& SpotLight::setPosition(float x, float y, float z) {
    position.set(x, y, z);
    return *this;
}
SpotLight& SpotLight::setPosition(const Vector3& p) {
    position.set(p);
    return *this;
}
SpotLight& SpotLight::setDirection(float x, float y, float z) {
    direction.set(x, y, z);
    return *this;
}
SpotLight& SpotLight::setDirection(const Vector3& d) {
    direction.set(d);
    return *this;
}
SpotLight& SpotLight::setIntensity(float i) {
    intensity = i;
    return *this;
}
SpotLight& SpotLight::setCutoffAngle(float a) {
    cutoffAngle = a;
    return *this;
}
SpotLight& SpotLight::setExponent(float e) {
    exponent = e;
    return *this;
}
SpotLight& SpotLight::set(const SpotLight& o) {
    // Copies six values, with the direction normalised by the overload called here. A new field
    // has to be added to this call as well as to equals.
    return set(&o.color, &o.position, &o.direction, o.intensity, o.cutoffAngle, o.exponent);
}
SpotLight& SpotLight::set(const Color* c, const Vector3* p, const Vector3* d, float i, float cut, float e) {
    // The three pointers are independent: passing only a position moves the light and keeps its
    // colour and direction, but the three floats below are still replaced.
    if (c != nullptr) color.set(*c);
    if (p != nullptr) position.set(*p);
    if (d != nullptr) direction.set(*d).nor();
    intensity = i;
    cutoffAngle = cut;
    exponent = e;
    return *this;
}
SpotLight& SpotLight::set(float r, float g, float b, const Vector3* p, const Vector3* d, float i, float cut, float e) {
    color.set(r, g, b, 1.f);
    // The colour is already written, so a null Color makes the shared overload leave it alone
    // while it handles the remaining values.
    return set(static_cast<const Color*>(nullptr), p, d, i, cut, e);
}
SpotLight& SpotLight::set(const Color* c, float px, float py, float pz, float dx, float dy, float dz, float i,
                          float cut, float e) {
    if (c != nullptr) color.set(*c);
    position.set(px, py, pz);
    direction.set(dx, dy, dz).nor();
    intensity = i;
    cutoffAngle = cut;
    exponent = e;
    return *this;
}
SpotLight& SpotLight::set(float r, float g, float b, float px, float py, float pz, float dx, float dy, float dz,
                          float i, float cut, float e) {
    color.set(r, g, b, 1.f);
    // Same handover as in the vector form: the null keeps the colour just set, and the component
    // overload normalises the direction.
    return set(static_cast<const Color*>(nullptr), px, py, pz, dx, dy, dz, i, cut, e);
}
SpotLight& SpotLight::setTarget(const Vector3& target) {
    // Reads the current position, so set the position first; moving the light afterwards does not
    // turn it. At (0, 5, 0) with target (0, 0, 0), the difference (0, -5, 0) becomes direction (0,
    // -1, 0).
    direction.set(target).sub(position).nor();
    return *this;
}
bool SpotLight::equals(const SpotLight* o) const {
    // The three floats go through MathUtils::isEqual instead of ==, while colour, position and
    // direction use their own operators.
    return o != nullptr &&
           (o == this || (color == o->color && position == o->position && direction == o->direction &&
                          MathUtils::isEqual(intensity, o->intensity) && MathUtils::isEqual(cutoffAngle, o->cutoffAngle) &&
                          MathUtils::isEqual(exponent, o->exponent)));
}
bool SpotLight::equals(const Object* o) const {
    auto* l = dynamic_cast<const SpotLight*>(o);
    return l != nullptr && equals(l);
}

}  // namespace ruv::g3d
