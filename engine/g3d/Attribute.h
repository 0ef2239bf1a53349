#pragma once

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g3d {

// One typed value of a material or an environment. Every kind owns single-bit types
// handed out by the alias registry below.
class Attribute : public Object {
public:
    // The registry holds at most this many aliases: one bit of a 64-bit type each.
    static constexpr int32_t kMaxTypes = 64;

    const int64_t type;
    const int32_t typeBit;

    // 1 << the index of the alias, or 0 when it is not registered.
    static int64_t getAttributeType(const String& alias);
    // The alias of the lowest set bit; null for 0 or an unregistered bit.
    static String getAttributeAlias(int64_t type);
    // The number of aliases registered.
    static int32_t registeredTypeCount();

    virtual Ref<Attribute> copy() const = 0;
    // Negative when this one sorts first.
    virtual int32_t compareTo(const Attribute& other) const = 0;

    bool equals(const Object* other) const override;
    int32_t hashCode() const override;
    String toString() const override;

    // Registers the built-in aliases (blending, colour, float, texture, the three light
    // lists) in that fixed order, so their bits are the constants the kinds declare. Runs
    // once; every registry access runs it first.
    static void registerBuiltInTypes();

    // Same type already checked: compares the kind's fields (never the hashes, which
    // collide).
    virtual bool equals(const Attribute& other) const;

protected:
    explicit Attribute(int64_t type);
    // The alias's type, registering it when new. RuvRuntimeException past kMaxTypes.
    static int64_t registerAlias(const String& alias);
    // The type order shared by all kinds: -1, 0 or 1 by the signed types.
    int32_t compareTypes(const Attribute& other) const;

    friend class Attributes;
};

}  // namespace ruv::g3d
