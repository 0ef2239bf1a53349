#pragma once
// A mip-mapped texture from an image file whose smaller levels come after level 0: made
// with level 0 alone, its pixels kept for takeLevelZero (to be halved off the GL thread
// with MipMapGenerator::makeChain), the levels sent later with setMipLevels. Until then
// a mip filter goes to GL in its non-mip form, so the texture is never sampled
// incomplete. Managed: a reload after a context loss decodes the file again and sends
// the whole chain at once. GL thread only.

#include "engine/graphics/Texture.h"

#include <vector>

namespace ruv::graphics {

class LevelsLaterTexture : public Texture {
public:
    explicit LevelsLaterTexture(const Ref<backend::FileHandle>& file);
    // With the file's image decoded already (anywhere: decoding needs no GL).
    LevelsLaterTexture(const Ref<backend::FileHandle>& file, const Ref<Pixmap>& decoded);

    // Level 0's pixels, once (null after): the caller's to halve and dispose.
    Ref<Pixmap> takeLevelZero();
    // Levels 1 on, sent while the texture lives and lacks them (a reload made them
    // itself); then the asked min filter goes to GL. The caller keeps and disposes the
    // pixmaps. ArgumentError unless they have the CPU chain's sizes and the texture's
    // format (MipMapGenerator::makeChain, not cut short).
    void setMipLevels(const std::vector<Ref<Pixmap>>& levels);
    bool isMissingMipLevels() const noexcept { return mipLevelsMissing; }

private:
    class LevelZeroFirst;
    explicit LevelsLaterTexture(const Ref<LevelZeroFirst>& data);
    Ref<Pixmap> levelZero;
};

}  // namespace ruv::graphics
