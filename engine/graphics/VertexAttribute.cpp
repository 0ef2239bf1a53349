/*
 * Describes single vertex attributes: builds them, compares them and works out their byte size.
 * The shorter constructors fill in defaults and delegate to the one with six arguments, which also
 * derives the usage index; the named factories supply the usual combinations of usage, component
 * count and shader alias. The index and the unit form the key, and the hash builds on that key.
 * VertexAttributes adds up the byte sizes to place each attribute inside the vertex.
 */
#include "engine/graphics/VertexAttribute.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Numbers.h"

#include <bit>

namespace ruv::graphics {

using backend::GL20;

VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, const String& alias)
    : VertexAttribute(usage, numComponents, alias, 0) {}

VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, const String& alias, int32_t unit)
    : VertexAttribute(usage, numComponents,
                      usage == VertexUsage::ColorPacked ? GL20::GL_UNSIGNED_BYTE : GL20::GL_FLOAT,
                      usage == VertexUsage::ColorPacked, alias, unit) {}

VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized,
                                 const String& alias)
    : VertexAttribute(usage, numComponents, type, normalized, alias, 0) {}

// The usage index is the position of the lowest set bit: TexCoords (16) gives 4. Higher bits of a
// combined usage don't count, so 24 gives 3, just as Normal (8) does.
VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized,
                                 const String& alias, int32_t unit)
    : usage(usage),
      numComponents(numComponents),
      normalized(normalized),
      type(type),
      alias(alias),
      unit(unit),
      usageIndex(std::countr_zero(static_cast<uint32_t>(usage))) {}

Ref<VertexAttribute> VertexAttribute::Position() {
    return make<VertexAttribute>(VertexUsage::Position, 3, String(ShaderProgram::POSITION_ATTRIBUTE));
}
Ref<VertexAttribute> VertexAttribute::TexCoords(int32_t unit) {
    return make<VertexAttribute>(VertexUsage::TexCoords, 2,
                                 ShaderProgram::TEXCOORD_ATTRIBUTE + num::toString(unit), unit);
}
Ref<VertexAttribute> VertexAttribute::Normal() {
    return make<VertexAttribute>(VertexUsage::Normal, 3, String(ShaderProgram::NORMAL_ATTRIBUTE));
}
Ref<VertexAttribute> VertexAttribute::ColorPacked() {
    return make<VertexAttribute>(VertexUsage::ColorPacked, 4, GL20::GL_UNSIGNED_BYTE, true,
                                 String(ShaderProgram::COLOR_ATTRIBUTE));
}
// Feeds the same shader attribute as ColorPacked(), but as four floats: 16 bytes a vertex instead
// of 4.
Ref<VertexAttribute> VertexAttribute::ColorUnpacked() {
    return make<VertexAttribute>(VertexUsage::ColorUnpacked, 4, GL20::GL_FLOAT, false,
                                 String(ShaderProgram::COLOR_ATTRIBUTE));
}
Ref<VertexAttribute> VertexAttribute::Tangent() {
    return make<VertexAttribute>(VertexUsage::Tangent, 3, String(ShaderProgram::TANGENT_ATTRIBUTE));
}
Ref<VertexAttribute> VertexAttribute::Binormal() {
    return make<VertexAttribute>(VertexUsage::Binormal, 3, String(ShaderProgram::BINORMAL_ATTRIBUTE));
}
Ref<VertexAttribute> VertexAttribute::BoneWeight(int32_t unit) {
    return make<VertexAttribute>(VertexUsage::BoneWeight, 2,
                                 ShaderProgram::BONEWEIGHT_ATTRIBUTE + num::toString(unit), unit);
}

// VertexAttributes writes offsets into the very objects it is given, so an attribute meant for two
// layouts needs a copy for one of them.
Ref<VertexAttribute> VertexAttribute::copy() const {
    return make<VertexAttribute>(usage, numComponents, type, normalized, alias, unit);
}

bool VertexAttribute::equals(const Object* other) const {
    const auto* attribute = dynamic_cast<const VertexAttribute*>(other);
    return attribute && equals(attribute);
}

bool VertexAttribute::equals(const VertexAttribute* other) const {
    return other != nullptr && usage == other->usage && numComponents == other->numComponents &&
           type == other->type && normalized == other->normalized && alias == other->alias &&
           unit == other->unit;
}

// TexCoords with unit 1 gives (4 << 8) | 1 = 1025. Just the low eight bits of the unit survive, so
// unit 257 yields the same key.
int32_t VertexAttribute::getKey() const { return (usageIndex << 8) | (unit & 0xFF); }

// Three floats take 12 bytes, four unsigned bytes take 4. A result of 0 reserves no room: the next
// attribute in a layout then starts at the same offset.
int32_t VertexAttribute::getSizeInBytes() const {
    switch (type) {
        case GL20::GL_FLOAT:
        case GL20::GL_FIXED:
            return 4 * numComponents;
        case GL20::GL_UNSIGNED_BYTE:
        case GL20::GL_BYTE:
            return numComponents;
        case GL20::GL_UNSIGNED_SHORT:
        case GL20::GL_SHORT:
            return 2 * numComponents;
        default:
            return 0;
    }
}

// Type and the normalised flag are left out, so unequal attributes can share a hash; equal ones
// agree, since whatever is hashed here is also compared by equals(). Alias and unit are not const,
// and changing either changes the hash, so leave them alone while the attribute serves as a hash
// key.
int32_t VertexAttribute::hashCode() const {
    int32_t result = getKey();
    result = num::wadd(num::wmul(541, result), numComponents);
    result = num::wadd(num::wmul(541, result), alias.hashCode());
    return result;
}

}  // namespace ruv::graphics
