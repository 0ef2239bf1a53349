#pragma once
// Uploads a pixmap with its mip-map chain into the texture bound to a target: through
// the GL's own generation, or through a chain of halved pixmaps computed on the CPU.
// GL thread only.

#include <cstdint>

namespace ruv::graphics {

class Pixmap;

class MipMapGenerator {
public:
    MipMapGenerator() = delete;

    // Written at start-up, if ever; a CpuChain overrides it for a while.
    static void setUseHardwareMipMap(bool useHWMipMap);
    static bool isUseHardwareMipMap();

    // While one lives, chains are computed on the CPU; the setting before it comes back
    // when it goes, also when an upload throws.
    class CpuChain {
    public:
        CpuChain() : hardware(isUseHardwareMipMap()) { setUseHardwareMipMap(false); }
        ~CpuChain() { setUseHardwareMipMap(hardware); }
        CpuChain(const CpuChain&) = delete;
        CpuChain& operator=(const CpuChain&) = delete;

    private:
        bool hardware;
    };

    // GL_TEXTURE_2D. The caller has bound the texture, set the unpack alignment and
    // keeps ownership of the pixmap.
    static void generateMipMap(const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);
    static void generateMipMap(int32_t target, const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);

private:
    static void generateMipMapCPU(int32_t target, const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight);
};

}  // namespace ruv::graphics
