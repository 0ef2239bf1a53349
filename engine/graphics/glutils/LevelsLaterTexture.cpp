/*
 * Builds a texture that goes to GL with level 0 alone and takes its smaller levels later. The
 * nested data class answers differently once the first upload is over: until then it reports no
 * mip maps and holds back the pixmap, and afterwards it acts as ordinary mip-mapped file data for
 * reloads. The texture holds level 0's pixels until takeLevelZero hands them over, and
 * setMipLevels checks and sends the rest.
 */
#include "engine/graphics/glutils/LevelsLaterTexture.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::GL20;
using backend::Ruv;

// File data whose first upload is level 0 alone: it keeps that pixmap from the upload's
// disposal and says the levels are missing. Every later upload (a reload) is plain
// mip-mapped file data.
class LevelsLaterTexture::LevelZeroFirst : public FileTextureData {
public:
    LevelZeroFirst(const Ref<backend::FileHandle>& file, const Ref<Pixmap>& decoded)
        : FileTextureData(file, decoded ? decoded : loadPixmap(*file), std::nullopt, true) {}

    Ref<Pixmap> consumePixmap() override {
        Ref<Pixmap> pixmap = FileTextureData::consumePixmap();
        if (firstUpload) kept = pixmap;
        return pixmap;
    }
    bool disposePixmap() const override { return !firstUpload; }
    bool useMipMaps() const override { return !firstUpload; }
    bool isMissingMipLevels() const override { return firstUpload; }

    Ref<Pixmap> endFirstUpload() {
        firstUpload = false;
        return std::move(kept);
    }

private:
    bool firstUpload = true;
    Ref<Pixmap> kept;
};

LevelsLaterTexture::LevelsLaterTexture(const Ref<backend::FileHandle>& file) : LevelsLaterTexture(file, nullptr) {}

LevelsLaterTexture::LevelsLaterTexture(const Ref<backend::FileHandle>& file, const Ref<Pixmap>& decoded)
    : LevelsLaterTexture(make<LevelZeroFirst>(requireNonNull(file, u"file"), decoded)) {}

// The base constructor runs before levelZero is set, so the upload has already put the pixmap in
// kept when endFirstUpload moves it out and switches the data to its reload behaviour.
LevelsLaterTexture::LevelsLaterTexture(const Ref<LevelZeroFirst>& data)
    : Texture(Ref<TextureData>(data)), levelZero(data->endFirstUpload()) {}

Ref<Pixmap> LevelsLaterTexture::takeLevelZero() { return std::move(levelZero); }

void LevelsLaterTexture::setMipLevels(const std::vector<Ref<Pixmap>>& levels) {
    int32_t w = getWidth(), h = getHeight();
    // Sides round down at each step: a 16x4 level 0 needs 8x2 and 4x1, and the check after the
    // loop then passes because 1 / 2 is 0; with 8x2 alone it would throw.
    for (const Ref<Pixmap>& level : levels) {
        w /= 2;
        h /= 2;
        if (!level || level->getWidth() != w || level->getHeight() != h || level->getFormat() != data->getFormat())
            throw ArgumentError(u"mip levels must halve level 0, in its format");
    }
    if (w / 2 > 0 && h / 2 > 0) throw ArgumentError(u"mip levels must go on until a side is 1");
    if (glHandle == 0 || !mipLevelsMissing) return;
    bind();
    Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        const Pixmap& level = *levels[i];
        Ruv::gl->glTexImage2D(glTarget, static_cast<int32_t>(i + 1), level.getGLInternalFormat(), level.getWidth(),
                              level.getHeight(), 0, level.getGLFormat(), level.getGLType(), level.getPixels().get());
    }
    mipLevelsMissing = false;
    // The flag is cleared first, as a mip filter is held to its non-mip form while levels are
    // missing.
    unsafeSetFilter(minFilter, nullptr, true);
    Ruv::gl->glBindTexture(glTarget, 0);
}

}  // namespace ruv::graphics
