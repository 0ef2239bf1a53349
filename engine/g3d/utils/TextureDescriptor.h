/*
 * Groups a texture with its filter and wrap choices so that the set can be copied, compared,
 * ordered and hashed as one value. The texture is held by a counted reference, the settings by
 * plain pointers that must stay valid as long as the descriptor uses them.
 */
#pragma once

#include "engine/graphics/GLTexture.h"
#include "engine/utils/lang/Object.h"

namespace ruv::g3d {

// A texture with the sampler settings to use it with; every field may be null.
class TextureDescriptor : public Object {
public:
    Ref<graphics::GLTexture> texture;
    const graphics::TextureFilter* minFilter = nullptr;
    const graphics::TextureFilter* magFilter = nullptr;
    const graphics::TextureWrap* uWrap = nullptr;
    const graphics::TextureWrap* vWrap = nullptr;

    TextureDescriptor() = default;
    // Leaves all four settings null.
    explicit TextureDescriptor(const Ref<graphics::GLTexture>& texture) : texture(texture) {}
    TextureDescriptor(const Ref<graphics::GLTexture>& texture, const graphics::TextureFilter* minFilter,
                      const graphics::TextureFilter* magFilter, const graphics::TextureWrap* uWrap,
                      const graphics::TextureWrap* vWrap) {
        set(texture, minFilter, magFilter, uWrap, vWrap);
    }

    virtual void set(const Ref<graphics::GLTexture>& texture, const graphics::TextureFilter* minFilter,
                     const graphics::TextureFilter* magFilter, const graphics::TextureWrap* uWrap,
                     const graphics::TextureWrap* vWrap);
    // Shares the other descriptor's texture and setting objects; none of them is cloned.
    virtual void set(const TextureDescriptor& other);
    virtual int32_t compareTo(const TextureDescriptor& other) const;

    // The same five objects.
    bool equals(const Object* other) const override;
    // Depends on the current fields, so a descriptor must not change while it is a key in a hashed
    // container.
    int32_t hashCode() const override;
};

}  // namespace ruv::g3d
