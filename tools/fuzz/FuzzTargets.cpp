#include "tools/fuzz/FuzzTargets.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/data/PropertiesUtils.h"
#include "engine/data/Streams.h"
#include "engine/data/UBJsonReader.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g3d/loader/G3dModelLoader.h"
#include "engine/g3d/loader/ObjLoader.h"
#include "engine/g3d/model/data/ModelData.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/glutils/KTXTextureData.h"
#include "engine/graphics/ruv2d/OutsideImageDecoder.h"
#include "engine/ui/List.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SelectBox.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextTooltip.h"
#include "engine/ui/Tree.h"
#include "engine/ui/Window.h"
#include "engine/utils/lang/Throwable.h"
#include "tools/fuzz/FuzzGL.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace velmoria::fuzz {

using namespace ruv;
using backend::FileHandle;
using backend::Files;
using backend::GL20;

namespace {

FuzzGL& fuzzGL() {
    static FuzzGL* gl = new FuzzGL();  // leaked on purpose: used until the process ends
    return *gl;
}

// The input as a built-in resource, so readers open it as any file ("fuzz/input.<ext>").
// Siblings a reader looks for (pages, images, fonts) are missing: a refusal.
Ref<FileHandle> inputFile(const char16_t* name, const uint8_t* data, size_t size) {
    const String path = String(u"fuzz/") + name;
    FileHandle::putClasspathResource(path, std::vector<uint8_t>(data, data + size));
    return make<FileHandle>(path, Files::FileType::Classpath);
}

// Runs one reading; the engine's own errors are refusals (printed when
// VELMORIA_FUZZ_VERBOSE is set, to see how far seeds get). Each input starts from a clean GL.
template <class F>
int guarded(F read) {
    static const bool verbose = std::getenv("VELMORIA_FUZZ_VERBOSE") != nullptr;
    fuzzGL().install();
    try {
        read();
        if (verbose) std::fprintf(stderr, "read\n");
    } catch (const Throwable& e) {
        if (verbose) {
            std::fprintf(stderr, "refused: %s\n", e.getMessage().toUtf8().c_str());
            for (std::exception_ptr cause = e.getCause(); cause;) {
                try {
                    std::rethrow_exception(cause);
                } catch (const Throwable& c) {
                    std::fprintf(stderr, "  cause: %s\n", c.getMessage().toUtf8().c_str());
                    cause = c.getCause();
                } catch (const std::exception& c) {
                    std::fprintf(stderr, "  cause: %s\n", c.what());
                    cause = nullptr;
                }
            }
        }
    }
    fuzzGL().calls.clear();
    return 0;
}

int fuzzKtx(const uint8_t* data, size_t size, const char16_t* name) {
    return guarded([&] {
        auto texture = make<graphics::KTXTextureData>(inputFile(name, data, size), true);
        texture->prepare();
        texture->consumeCustomData(GL20::GL_TEXTURE_2D);
    });
}

int fuzzKtxFile(const uint8_t* data, size_t size) { return fuzzKtx(data, size, u"input.ktx"); }
int fuzzZktxFile(const uint8_t* data, size_t size) { return fuzzKtx(data, size, u"input.zktx"); }

int fuzzEtc1(const uint8_t* data, size_t size) {
    return guarded([&] {
        auto texture = make<graphics::ETC1TextureData>(inputFile(u"input.etc1", data, size), false);
        texture->prepare();
        texture->consumeCustomData(GL20::GL_TEXTURE_2D);
    });
}

int fuzzCim(const uint8_t* data, size_t size) {
    return guarded([&] {
        Ref<graphics::Pixmap> pixmap = graphics::PixmapIO::readCIM(*inputFile(u"input.cim", data, size));
        pixmap->dispose();
    });
}

// Past this many pixels only the header is read: a few bytes may claim 8192 x 8192, and
// decoding and uploading 256 MB runs the same code as a small picture does (the decoders
// are the system's libraries, outside the fuzzer's coverage) at a hundredth of the rate.
constexpr int64_t kFuzzDecodedPixels = 2048 * 2048;

int fuzzImage(const uint8_t* data, size_t size) {
    return guarded([&] {
        graphics::ImageInfo info{};
        if (size > static_cast<size_t>(INT32_MAX) ||
            !graphics::outsideImageInfo(data, static_cast<int32_t>(size), info))
            info = {};
        if (static_cast<int64_t>(info.width) * info.height > kFuzzDecodedPixels) return;
        // The road of every picture from outside: a photo, a download, a synchronised avatar.
        Ref<graphics::Pixmap> pixmap = graphics::Pixmap::fromOutside(std::span<const uint8_t>(data, size));
        // What a texture upload of it reads.
        GL20& gl = fuzzGL();
        gl.glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
        gl.glTexImage2D(GL20::GL_TEXTURE_2D, 0, pixmap->getGLInternalFormat(), pixmap->getWidth(), pixmap->getHeight(),
                        0, pixmap->getGLFormat(), pixmap->getGLType(), pixmap->getPixels().get());
        pixmap->dispose();
    });
}

// The 3D model readers as far as the model data: the meshes' vertices and parts.
int fuzzObj(const uint8_t* data, size_t size) {
    return guarded([&] {
        g3d::ObjLoader loader;
        loader.loadModelData(*inputFile(u"model.obj", data, size), false);
    });
}

int fuzzG3dj(const uint8_t* data, size_t size) {
    return guarded([&] { g3d::G3dModelLoader::forJson().loadModelData(*inputFile(u"model.g3dj", data, size)); });
}

int fuzzG3db(const uint8_t* data, size_t size) {
    return guarded([&] { g3d::G3dModelLoader::forBinary().loadModelData(*inputFile(u"model.g3db", data, size)); });
}

int fuzzUBJson(const uint8_t* data, size_t size) {
    return guarded([&] {
        data::UBJsonReader reader;
        auto in = make<data::ByteArrayInputStream>(data, size);
        reader.parse(Ref<data::InputStream>(in));
    });
}

int fuzzProperties(const uint8_t* data, size_t size) {
    return guarded([&] {
        data::PropertiesUtils::Map properties;
        auto in = make<data::ByteArrayInputStream>(data, size);
        auto reader = make<data::InputStreamReader>(Ref<data::InputStream>(in));
        data::PropertiesUtils::load(&properties, reader.get());
    });
}

int fuzzAtlas(const uint8_t* data, size_t size) {
    return guarded([&] {
        auto file = inputFile(u"input.atlas", data, size);
        g2d::TextureAtlas::TextureAtlasData atlas(file, file->parent(), false);
    });
}

int fuzzBitmapFont(const uint8_t* data, size_t size) {
    return guarded([&] { make<g2d::BitmapFontData>(inputFile(u"input.fnt", data, size), false); });
}

int fuzzSkin(const uint8_t* data, size_t size) {
    return guarded([&] {
        auto skin = make<ui::Skin>();
        try {
            skin->load(inputFile(u"input.json", data, size));
        } catch (...) {
            skin->dispose();
            throw;
        }
        skin->dispose();
    });
}

int fuzzParticle(const uint8_t* data, size_t size) {
    return guarded([&] {
        g2d::ParticleEffect effect;
        effect.loadEmitters(inputFile(u"input.p", data, size));
    });
}

constexpr FuzzTarget kTargets[] = {
    {"ktx", fuzzKtxFile},          {"zktx", fuzzZktxFile},   {"etc1", fuzzEtc1},   {"cim", fuzzCim},
    {"image", fuzzImage},          {"ubjson", fuzzUBJson},   {"properties", fuzzProperties},
    {"atlas", fuzzAtlas},          {"bmfont", fuzzBitmapFont}, {"skin", fuzzSkin}, {"particle", fuzzParticle},
    {"obj", fuzzObj},              {"g3dj", fuzzG3dj},       {"g3db", fuzzG3db},
};

}  // namespace

std::span<const FuzzTarget> engineFuzzTargets() { return kTargets; }

void setUpEngineFuzzing() {
    ui::registerSkinClasses();
    ui::registerListClasses();
    ui::registerSelectBoxClasses();
    ui::registerProgressBarClasses();
    ui::registerSliderClasses();
    ui::registerTextTooltipClasses();
    ui::registerTreeClasses();
    ui::registerWindowClasses();
    fuzzGL().install();
}

}  // namespace velmoria::fuzz
