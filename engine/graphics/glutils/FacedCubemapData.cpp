#include "engine/graphics/glutils/FacedCubemapData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::graphics {

using backend::GL20;
using backend::Ruv;

namespace {

// A face as the cube map uploads it: everything from the face's data, but no mip-maps.
class FaceData : public TextureData {
public:
    explicit FaceData(TextureData& face) : face_(face) {}
    TextureDataType getType() const override { return face_.getType(); }
    bool isPrepared() const override { return face_.isPrepared(); }
    void prepare() override { face_.prepare(); }
    Ref<Pixmap> consumePixmap() override { return face_.consumePixmap(); }
    bool disposePixmap() const override { return face_.disposePixmap(); }
    void consumeCustomData(int32_t target) override { face_.consumeCustomData(target); }
    int32_t getWidth() const override { return face_.getWidth(); }
    int32_t getHeight() const override { return face_.getHeight(); }
    Pixmap::Format getFormat() const override { return face_.getFormat(); }
    bool useMipMaps() const override { return false; }
    bool isManaged() const override { return face_.isManaged(); }

private:
    TextureData& face_;
};

Ref<TextureData> pixmapFace(const Ref<Pixmap>& pixmap, bool useMipMaps) {
    return pixmap ? Ref<TextureData>(make<PixmapTextureData>(pixmap, std::nullopt, useMipMaps, false)) : nullptr;
}

Ref<TextureData> blankFace(int32_t width, int32_t height, Pixmap::Format format) {
    return make<PixmapTextureData>(make<Pixmap>(width, height, format), std::nullopt, false, true);
}

}  // namespace

FacedCubemapData::FacedCubemapData(const Ref<backend::FileHandle>& positiveX, const Ref<backend::FileHandle>& negativeX,
                                   const Ref<backend::FileHandle>& positiveY, const Ref<backend::FileHandle>& negativeY,
                                   const Ref<backend::FileHandle>& positiveZ, const Ref<backend::FileHandle>& negativeZ,
                                   bool useMipMaps)
    : FacedCubemapData(TextureData::Factory::loadFromFile(positiveX, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeX, useMipMaps),
                       TextureData::Factory::loadFromFile(positiveY, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeY, useMipMaps),
                       TextureData::Factory::loadFromFile(positiveZ, useMipMaps),
                       TextureData::Factory::loadFromFile(negativeZ, useMipMaps)) {}

FacedCubemapData::FacedCubemapData(const Ref<Pixmap>& positiveX, const Ref<Pixmap>& negativeX,
                                   const Ref<Pixmap>& positiveY, const Ref<Pixmap>& negativeY,
                                   const Ref<Pixmap>& positiveZ, const Ref<Pixmap>& negativeZ, bool useMipMaps)
    : FacedCubemapData(pixmapFace(positiveX, useMipMaps), pixmapFace(negativeX, useMipMaps),
                       pixmapFace(positiveY, useMipMaps), pixmapFace(negativeY, useMipMaps),
                       pixmapFace(positiveZ, useMipMaps), pixmapFace(negativeZ, useMipMaps)) {}

FacedCubemapData::FacedCubemapData(int32_t width, int32_t height, int32_t depth, Pixmap::Format format)
    : FacedCubemapData(blankFace(depth, height, format), blankFace(depth, height, format),
                       blankFace(width, depth, format), blankFace(width, depth, format),
                       blankFace(width, height, format), blankFace(width, height, format)) {}

FacedCubemapData::FacedCubemapData(const Ref<TextureData>& positiveX, const Ref<TextureData>& negativeX,
                                   const Ref<TextureData>& positiveY, const Ref<TextureData>& negativeY,
                                   const Ref<TextureData>& positiveZ, const Ref<TextureData>& negativeZ)
    : data{positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ} {}

void FacedCubemapData::load(const CubemapSide& side, const Ref<backend::FileHandle>& file) {
    data[side.index] = TextureData::Factory::loadFromFile(file, false);
}

void FacedCubemapData::load(const CubemapSide& side, const Ref<Pixmap>& pixmap) {
    data[side.index] = pixmapFace(pixmap, false);
}

bool FacedCubemapData::isComplete() const {
    return std::all_of(data.begin(), data.end(), [](const Ref<TextureData>& face) { return bool(face); });
}

bool FacedCubemapData::isManaged() const {
    for (auto& face : data)
        if (!requireNonNull(face, u"cube-map face missing")->isManaged()) return false;
    return true;
}

int32_t FacedCubemapData::getWidth() const {
    return largest({&CubemapSide::PositiveZ, &CubemapSide::NegativeZ, &CubemapSide::PositiveY, &CubemapSide::NegativeY},
                   &TextureData::getWidth);
}

int32_t FacedCubemapData::getHeight() const {
    return largest({&CubemapSide::PositiveZ, &CubemapSide::NegativeZ, &CubemapSide::PositiveX, &CubemapSide::NegativeX},
                   &TextureData::getHeight);
}

int32_t FacedCubemapData::largest(std::initializer_list<const CubemapSide*> sides,
                                  int32_t (TextureData::*size)() const) const {
    int32_t result = 0;
    for (auto* side : sides)
        if (auto& face = data[side->index]) result = std::max(result, (face.get()->*size)());
    return result;
}

void FacedCubemapData::prepare() {
    if (!isComplete()) throw RuvRuntimeException(u"You need to complete your cubemap data before using it");
    for (auto& face : data)
        if (!face->isPrepared()) face->prepare();
}

void FacedCubemapData::consumeCubemapData() {
    // Custom faces that ask for mip levels get them once the cube is complete, on the
    // cube map's own target (a face target takes no glGenerateMipmap).
    bool levels = false;
    for (int32_t i = 0; i < 6; i++) {
        levels |= data[i]->getType() == TextureData::TextureDataType::Custom && data[i]->useMipMaps();
        FaceData face(*data[i]);
        GLTexture::uploadImageData(GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, &face);
    }
    if (levels && !isMissingMipLevels()) Ruv::gl->glGenerateMipmap(GL20::GL_TEXTURE_CUBE_MAP);
}

bool FacedCubemapData::isMissingMipLevels() const {
    return std::any_of(data.begin(), data.end(),
                       [](const Ref<TextureData>& face) { return face && face->isMissingMipLevels(); });
}

}  // namespace ruv::graphics
