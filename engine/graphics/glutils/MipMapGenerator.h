#pragma once
// Uploads a pixmap with its mip-map chain into the texture bound to a target: through
// the GL's own generation, or through a chain of halved pixmaps computed on the CPU.
// GL thread only, but for makeChain, which touches pixels alone.

#include "engine/utils/lang/Object.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace ruv::graphics {

class Pixmap;

class MipMapGenerator {
public:
    MipMapGenerator() = delete;

    // Written at start-up, if ever.
    static void setUseHardwareMipMap(bool useHWMipMap);
    static bool isUseHardwareMipMap();

    // The CPU chain's levels below the pixmap's (level 1 first), each halved from the one
    // before, as generateMipMap would upload them. Any thread, while no other writes the
    // pixmap; the caller disposes them. Once *stop turns true it returns early, with the
    // levels made so far.
    static std::vector<Ref<Pixmap>> makeChain(const Pixmap& pixmap, const std::atomic<bool>* stop = nullptr);

    // GL_TEXTURE_2D. The caller has bound the texture, set the unpack alignment and
    // keeps ownership of the pixmap.
    static void generateMipMap(const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);
    static void generateMipMap(int32_t target, const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);

private:
    // The next level: half of each side, drawn from the whole source without blending.
    static Ref<Pixmap> halved(const Pixmap& source);
    static void generateMipMapCPU(int32_t target, const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);
};

}  // namespace ruv::graphics
