#pragma once
// One attribute of a vertex: what it carries (usage), its component count, GL type and
// normalisation, the shader attribute it feeds (alias), its byte offset inside the
// vertex (written by VertexAttributes) and a unit (texture unit or bone index).

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::graphics {

// The usage bits; VertexAttributes::Usage names them (needed here before that class).
// 32 is given to no usage; any int is accepted as usage.
struct VertexUsage {
    static constexpr int32_t Position = 1;
    static constexpr int32_t ColorUnpacked = 2;
    static constexpr int32_t ColorPacked = 4;
    static constexpr int32_t Normal = 8;
    static constexpr int32_t TexCoords = 16;
    static constexpr int32_t BoneWeight = 64;
    static constexpr int32_t Tangent = 128;
    static constexpr int32_t Binormal = 256;
};

class VertexAttribute : public Object {
public:
    // GL_UNSIGNED_BYTE and normalised for ColorPacked, else GL_FLOAT not normalised.
    VertexAttribute(int32_t usage, int32_t numComponents, const String& alias);
    VertexAttribute(int32_t usage, int32_t numComponents, const String& alias, int32_t unit);
    VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized, const String& alias);
    VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized, const String& alias,
                    int32_t unit);

    static Ref<VertexAttribute> Position();
    // Alias "a_texCoord<unit>".
    static Ref<VertexAttribute> TexCoords(int32_t unit);
    static Ref<VertexAttribute> Normal();
    static Ref<VertexAttribute> ColorPacked();
    static Ref<VertexAttribute> ColorUnpacked();
    static Ref<VertexAttribute> Tangent();
    static Ref<VertexAttribute> Binormal();
    // Alias "a_boneWeight<unit>".
    static Ref<VertexAttribute> BoneWeight(int32_t unit);

    // Everything but the offset (0 in the copy).
    virtual Ref<VertexAttribute> copy() const;
    // Usage, components, type, normalised flag, alias and unit; never the offset.
    virtual bool equals(const VertexAttribute* other) const;
    // (usage index << 8) | (unit & 255).
    virtual int32_t getKey() const;
    // By type: 1, 2 or 4 bytes per component; 0 for types outside the table.
    virtual int32_t getSizeInBytes() const;
    bool equals(const Object* other) const override;
    int32_t hashCode() const override;

    const int32_t usage;
    const int32_t numComponents;
    const bool normalized;
    const int32_t type;
    int32_t offset = 0;
    String alias;
    int32_t unit;

private:
    const int32_t usageIndex;  // trailing zero bits of usage (32 for 0)
};

}  // namespace ruv::graphics
