/*
 * Declares lights as plain mutable values: the fields are public, and the setters are conveniences
 * that return the light for chaining. All three kinds take their colour from BaseLight and add
 * what they need of position, direction, intensity and cone values. The set overloads let a caller
 * mix a Color pointer or separate r, g, b with vector pointers or separate components. Equality
 * compares values, so two separate lights with the same fields can be equal.
 */
#pragma once

// The three light kinds. Directions given to the set forms are normalised; the
// direction and position setters store values as given.

#include "engine/g3d/environment/BaseLight.h"
#include "engine/math/Vector3.h"

namespace ruv::g3d {

// Has a direction but no position or intensity field, so its strength can be expressed here only
// through the colour.
class DirectionalLight : public BaseLight {
public:
    // Starts as the zero vector, which points nowhere; give it a direction before relying on the
    // light.
    math::Vector3 direction{0, 0, 0};

    DirectionalLight& setColor(float r, float g, float b, float a) override;
    DirectionalLight& setColor(const graphics::Color& c) override;
    virtual DirectionalLight& setDirection(float x, float y, float z);
    virtual DirectionalLight& setDirection(const math::Vector3& d);
    virtual DirectionalLight& set(const DirectionalLight& copyFrom);
    // A null colour or direction leaves that value unchanged.
    virtual DirectionalLight& set(const graphics::Color* color, const math::Vector3* direction);
    // A null direction keeps the current one, while the colour is replaced in any case, with alpha
    // 1.
    virtual DirectionalLight& set(float r, float g, float b, const math::Vector3* direction);
    virtual DirectionalLight& set(const graphics::Color* color, float x, float y, float z);
    virtual DirectionalLight& set(float r, float g, float b, float x, float y, float z);
    virtual bool equals(const DirectionalLight* other) const;
    // Reached through an Object pointer; other kinds of light and null compare as false.
    bool equals(const Object* other) const override;
};

// A new point light is black with intensity 0 at the origin, so colour and intensity both need
// setting before it can contribute.
class PointLight : public BaseLight {
public:
    math::Vector3 position{0, 0, 0};
    float intensity = 0;

    PointLight& setColor(float r, float g, float b, float a) override;
    PointLight& setColor(const graphics::Color& c) override;
    virtual PointLight& setPosition(float x, float y, float z);
    virtual PointLight& setPosition(const math::Vector3& p);
    virtual PointLight& setIntensity(float i);
    virtual PointLight& set(const PointLight& copyFrom);
    // A null colour or position keeps the stored value; the intensity is replaced regardless.
    virtual PointLight& set(const graphics::Color* color, const math::Vector3* position, float intensity);
    virtual PointLight& set(float r, float g, float b, const math::Vector3* position, float intensity);
    virtual PointLight& set(const graphics::Color* color, float x, float y, float z, float intensity);
    virtual PointLight& set(float r, float g, float b, float x, float y, float z, float intensity);
    virtual bool equals(const PointLight* other) const;
    bool equals(const Object* other) const override;
};

// Combines the position of a point light with a direction and two cone parameters.
class SpotLight : public BaseLight {
public:
    math::Vector3 position{0, 0, 0};
    math::Vector3 direction{0, 0, 0};
    float intensity = 0;
    // The setters and set overloads store the cutoff angle and exponent as given, with no range
    // check or unit conversion.
    float cutoffAngle = 0;
    float exponent = 0;

    SpotLight& setColor(float r, float g, float b, float a) override;
    SpotLight& setColor(const graphics::Color& c) override;
    virtual SpotLight& setPosition(float x, float y, float z);
    virtual SpotLight& setPosition(const math::Vector3& p);
    virtual SpotLight& setDirection(float x, float y, float z);
    virtual SpotLight& setDirection(const math::Vector3& d);
    virtual SpotLight& setIntensity(float i);
    virtual SpotLight& setCutoffAngle(float a);
    virtual SpotLight& setExponent(float e);
    virtual SpotLight& set(const SpotLight& copyFrom);
    // Null pointers skip their field, but intensity, cutoffAngle and exponent are mandatory. To
    // keep one of them, pass the current value back in.
    virtual SpotLight& set(const graphics::Color* color, const math::Vector3* position, const math::Vector3* direction,
                           float intensity, float cutoffAngle, float exponent);
    virtual SpotLight& set(float r, float g, float b, const math::Vector3* position, const math::Vector3* direction,
                           float intensity, float cutoffAngle, float exponent);
    virtual SpotLight& set(const graphics::Color* color, float posX, float posY, float posZ, float dirX, float dirY,
                           float dirZ, float intensity, float cutoffAngle, float exponent);
    virtual SpotLight& set(float r, float g, float b, float posX, float posY, float posZ, float dirX, float dirY,
                           float dirZ, float intensity, float cutoffAngle, float exponent);
    // direction = target - position, normalised.
    virtual SpotLight& setTarget(const math::Vector3& target);
    // Fields are compared by value, with the float parameters going through MathUtils::isEqual.
    virtual bool equals(const SpotLight* other) const;
    bool equals(const Object* other) const override;
};

}  // namespace ruv::g3d
