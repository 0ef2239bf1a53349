/*
 * Compares, orders and hashes a texture together with its filter and wrap settings. Equality goes
 * by object identity, while the order and the hash use GL numbers, with 0 standing in for a null
 * field. Equal descriptors thus get equal hashes, but equal hashes do not prove equality.
 */
#include "engine/g3d/utils/TextureDescriptor.h"

namespace ruv::g3d {

void TextureDescriptor::set(const Ref<graphics::GLTexture>& t, const graphics::TextureFilter* minF,
                            const graphics::TextureFilter* magF, const graphics::TextureWrap* u,
                            const graphics::TextureWrap* v) {
    texture = t;
    minFilter = minF;
    magFilter = magF;
    uWrap = u;
    vWrap = v;
}

void TextureDescriptor::set(const TextureDescriptor& other) {
    set(other.texture, other.minFilter, other.magFilter, other.uWrap, other.vWrap);
}

bool TextureDescriptor::equals(const Object* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    auto* o = dynamic_cast<const TextureDescriptor*>(other);
    if (o == nullptr) return false;
    // Two texture objects are different here even if their GL handles agree.
    return o->texture.get() == texture.get() && o->minFilter == minFilter && o->magFilter == magFilter &&
           o->uWrap == uWrap && o->vWrap == vWrap;
}

namespace {
template <class E>
int64_t glEnumOf(const E* e) {
    return e == nullptr ? 0 : e->getGLEnum();
}
}  // namespace

int32_t TextureDescriptor::hashCode() const {
    // The fields are mixed in a fixed order, so swapping two different settings normally changes
    // the result; all fields null gives 0. The texture's current handle takes part, so the hash
    // changes when the handle does.
    uint64_t r = static_cast<uint64_t>(texture ? int64_t(texture->glTarget) : 0);
    r = 811 * r + static_cast<uint64_t>(texture ? int64_t(texture->getTextureObjectHandle()) : 0);
    r = 811 * r + static_cast<uint64_t>(glEnumOf(minFilter));
    r = 811 * r + static_cast<uint64_t>(glEnumOf(magFilter));
    r = 811 * r + static_cast<uint64_t>(glEnumOf(uWrap));
    r = 811 * r + static_cast<uint64_t>(glEnumOf(vWrap));
    // Folds the upper half into the lower one so that the high bits still count after the cut to
    // 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(r ^ (r >> 32)));
}

// The first field that differs decides: target, handle, min filter, mag filter, u wrap, v wrap. A
// null filter compares as 0 and so comes before any setting with a positive GL number.
int32_t TextureDescriptor::compareTo(const TextureDescriptor& o) const {
    if (&o == this) return 0;
    const int32_t t1 = texture ? texture->glTarget : 0;
    const int32_t t2 = o.texture ? o.texture->glTarget : 0;
    // Subtracting as unsigned makes an overflow wrap, where signed subtraction would be undefined.
    if (t1 != t2) return static_cast<int32_t>(static_cast<uint32_t>(t1) - static_cast<uint32_t>(t2));
    const int32_t h1 = texture ? texture->getTextureObjectHandle() : 0;
    const int32_t h2 = o.texture ? o.texture->getTextureObjectHandle() : 0;
    if (h1 != h2) return static_cast<int32_t>(static_cast<uint32_t>(h1) - static_cast<uint32_t>(h2));
    if (minFilter != o.minFilter) return static_cast<int32_t>(glEnumOf(minFilter) - glEnumOf(o.minFilter));
    if (magFilter != o.magFilter) return static_cast<int32_t>(glEnumOf(magFilter) - glEnumOf(o.magFilter));
    if (uWrap != o.uWrap) return static_cast<int32_t>(glEnumOf(uWrap) - glEnumOf(o.uWrap));
    if (vWrap != o.vWrap) return static_cast<int32_t>(glEnumOf(vWrap) - glEnumOf(o.vWrap));
    return 0;
}

}  // namespace ruv::g3d
