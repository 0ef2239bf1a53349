// Texture data without GL: the factory's choice by file name, the file data's
// prepare/consume cycle and its messages, the pixmap data's fixed answers.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/TextureData.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/graphics/glutils/KTXTextureData.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace test_texture_data {

using namespace ruv;
using namespace ruv::graphics;
using Format = Pixmap::Format;
using ruv::test::runtimeMessageOf;
using ruv::test::textureFile;

TEST(TextureDataFactory, ChoosesByCaseSensitiveSuffix) {
    // No file gives null data instead of an exception.
    EXPECT_TRUE(TextureData::Factory::loadFromFile(nullptr, true).isNull());

    auto png = TextureData::Factory::loadFromFile(textureFile("quad.png"), Format::RGB565, true);
    // The factory returns the general type, so the cast is what shows which kind it chose.
    auto* file = dynamic_cast<FileTextureData*>(png.get());
    ASSERT_NE(file, nullptr);
    // Decoded at once: the size is known, but the data is not prepared yet.
    EXPECT_FALSE(file->isPrepared());
    EXPECT_EQ(file->getWidth(), 2);
    EXPECT_EQ(file->getHeight(), 2);
    EXPECT_EQ(file->getFormat(), Format::RGB565);
    EXPECT_TRUE(file->useMipMaps());
    EXPECT_TRUE(file->isManaged());
    // The data decodes pixmaps of its own that nobody else holds, so it tells the upload to
    // dispose them.
    EXPECT_TRUE(file->disposePixmap());
    EXPECT_EQ(file->getType(), TextureData::TextureDataType::Pixmap);
    EXPECT_EQ(file->toString(), textureFile("quad.png")->path());

    // ".CIM" is not a pixel dump: the image decoder reads it.
    auto upper = TextureData::Factory::loadFromFile(textureFile("quad.CIM"), false);
    ASSERT_NE(dynamic_cast<FileTextureData*>(upper.get()), nullptr);
    EXPECT_EQ(upper->getFormat(), Format::RGBA8888) << "no format requested: the image's own";
}

TEST(TextureDataFactory, CompressedKindsReadTheirFileOnlyWhenPrepared) {
    // The files need not exist: nothing is read yet.
    struct Case {
        // The last two names pin down the rule: the suffix has to match in case and has to be at
        // the very end, so "a.ktx.png" counts as an ordinary image.
        const char* name;
        bool etc1, ktx;
    } cases[] = {{"a.etc1", true, false}, {"a.ktx", false, true}, {"a.zktx", false, true},
                 {"a.ETC1", false, false}, {"a.ktx.png", false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = make<backend::FileHandle>(String::fromUtf8(std::string("/nonexistent/") + c.name));
        if (!c.etc1 && !c.ktx) {
            // The missing file makes the difference visible. An ordinary image is decoded inside
            // the factory and fails there, while the compressed kinds below are created without
            // touching the file.
            EXPECT_THROW(TextureData::Factory::loadFromFile(file, Format::RGB565, false), RuvRuntimeException)
                << "decoded at once as an image";
            continue;
        }
        auto data = TextureData::Factory::loadFromFile(file, Format::RGB565, true);
        EXPECT_EQ(dynamic_cast<ETC1TextureData*>(data.get()) != nullptr, c.etc1);
        EXPECT_EQ(dynamic_cast<KTXTextureData*>(data.get()) != nullptr, c.ktx);
        EXPECT_FALSE(data->isPrepared());
        EXPECT_TRUE(data->useMipMaps());
    }
}

TEST(TextureDataFactory, PixelDumpsAreReadAgainOnEachPrepare) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velmoria_texture_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto file = make<backend::FileHandle>(String::fromUtf8((dir / "dump.cim").string()));
    auto source = make<Pixmap>(3, 2, Format::RGBA4444);
    // The last pixel of the 3 x 2 dump, so a shifted or shortened read would miss it. Its channels
    // are all 0 or 255 and pass through four bits unchanged.
    source->drawPixel(2, 1, static_cast<int32_t>(0xFF00FFFF));
    PixmapIO::writeCIM(*file, *source);

    auto data = TextureData::Factory::loadFromFile(file, false);
    ASSERT_NE(dynamic_cast<FileTextureData*>(data.get()), nullptr);
    EXPECT_EQ(data->getFormat(), Format::RGBA4444) << "the dump keeps its format";
    // Each cycle disposes the pixmap it was handed, so the second one can succeed only by reading
    // the file again, as a texture reload does.
    for (int cycle = 0; cycle < 2; cycle++) {
        data->prepare();
        Ref<Pixmap> pixmap = data->consumePixmap();
        EXPECT_EQ(pixmap->getFormat(), Format::RGBA4444);
        EXPECT_EQ(pixmap->getPixel(2, 1), static_cast<int32_t>(0xFF00FFFF)) << cycle;
        pixmap->dispose();
    }
    source->dispose();
    fs::remove_all(dir);
}

TEST(TextureDataFactory, UnreadableFileFailsInThePixmapConstructor) {
    std::string m = runtimeMessageOf([] { TextureData::Factory::loadFromFile(textureFile("missing.png"), false); });
    // rfind with position 0 tests the beginning only; the rest of the message is left open.
    EXPECT_EQ(m.rfind("Couldn't load file: ", 0), 0u) << m;
}

TEST(FileTextureData, PrepareAndConsumeAlternate) {
    auto file = textureFile("quad.png");
    auto preloaded = make<Pixmap>(*file);
    // A preloaded pixmap and no requested format: the format then comes from the pixmap, so it is
    // known before the first prepare.
    FileTextureData data(file, preloaded, std::nullopt, false);
    EXPECT_EQ(data.getFormat(), Format::RGBA8888);

    EXPECT_EQ(runtimeMessageOf([&] { data.consumePixmap(); }), "Call prepare() before calling getPixmap()");
    data.prepare();
    EXPECT_TRUE(data.isPrepared());
    EXPECT_EQ(runtimeMessageOf([&] { data.prepare(); }), "Already prepared");

    // The first prepare keeps the preloaded pixmap.
    Ref<Pixmap> first = data.consumePixmap();
    // Consuming hands the pixmap over and makes the data unprepared again. The taker owns it from
    // then on and disposes it.
    EXPECT_EQ(first, preloaded);
    EXPECT_FALSE(data.isPrepared());
    EXPECT_EQ(runtimeMessageOf([&] { data.consumePixmap(); }), "Call prepare() before calling getPixmap()");

    // The next one decodes the file again into a new pixmap.
    data.prepare();
    Ref<Pixmap> second = data.consumePixmap();
    ASSERT_TRUE(second);
    // The data does not keep the first pixmap, which its taker may have disposed by now, so each
    // later cycle needs a new one. Both are disposed separately below.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getWidth(), 2);
    EXPECT_EQ(second->getPixel(0, 0), static_cast<int32_t>(0xFF0000FF));
    EXPECT_EQ(second->getPixel(1, 1), static_cast<int32_t>(0xFFFFFFFF));
    first->dispose();
    second->dispose();

    // Custom upload is for data that sends itself to GL, such as the compressed kinds. Data that
    // hands out a pixmap refuses it.
    EXPECT_EQ(runtimeMessageOf([&] { data.consumeCustomData(0x0DE1); }),
              "This TextureData implementation does not upload data itself");
}

TEST(FileTextureData, RequestedFormatIsKeptAcrossCycles) {
    auto file = textureFile("quad.png");
    // With neither a preloaded pixmap nor a read file, the size stays 0 until prepare, while the
    // requested format is known from the start.
    FileTextureData data(file, nullptr, Format::RGBA4444, true);
    EXPECT_EQ(data.getWidth(), 0) << "no image known yet";
    data.prepare();
    EXPECT_EQ(data.getWidth(), 2);
    Ref<Pixmap> pixmap = data.consumePixmap();
    // The pixmap keeps the file's layout; conversion happens at upload.
    EXPECT_EQ(pixmap->getFormat(), Format::RGBA8888);
    // Decoding must not replace the requested format with the image's own, or the upload would see
    // no difference and skip the conversion.
    EXPECT_EQ(data.getFormat(), Format::RGBA4444);
    pixmap->dispose();
}

TEST(FileTextureData, FailingPrepareLeavesItUnprepared) {
    FileTextureData data(textureFile("missing.png"), nullptr, std::nullopt, false);
    EXPECT_EQ(runtimeMessageOf([&] { data.prepare(); }).rfind("Couldn't load file: ", 0), 0u);
    // The exception leaves the state as it was, so a later prepare is not refused as a repeated
    // one.
    EXPECT_FALSE(data.isPrepared());
    // The format was not requested, and no pixmap exists to take it from, so there is no answer to
    // give.
    EXPECT_THROW(data.getFormat(), StateError) << "neither requested nor decoded";
}

TEST(PixmapTextureData, AlwaysPreparedAndHandsOutTheSamePixmap) {
    auto pixmap = make<Pixmap>(3, 5, Format::RGB888);
    PixmapTextureData data(pixmap, std::nullopt, true, false);
    EXPECT_TRUE(data.isPrepared());
    EXPECT_EQ(data.getFormat(), Format::RGB888);
    EXPECT_FALSE(data.isManaged());
    EXPECT_FALSE(data.disposePixmap());
    EXPECT_TRUE(data.useMipMaps());
    // Unlike file data, consuming changes nothing here: the pixmap is the caller's, and the data
    // stays prepared.
    EXPECT_EQ(data.consumePixmap(), pixmap);
    EXPECT_EQ(data.consumePixmap(), pixmap);
    EXPECT_EQ(data.getWidth(), 3);
    EXPECT_EQ(data.getHeight(), 5);
    // Code that handles both kinds of data has to ask isPrepared first, since an unconditional
    // prepare throws here.
    EXPECT_EQ(runtimeMessageOf([&] { data.prepare(); }),
              "prepare() must not be called on a PixmapTextureData instance as it is already prepared.");
    EXPECT_EQ(runtimeMessageOf([&] { data.consumeCustomData(0x0DE1); }),
              "This TextureData implementation does not upload data itself");

    // The last flag marks the data as managed. Both objects share one pixmap, and the dispose flag
    // is only an answer for whoever uploads, so the test still disposes the pixmap itself, once.
    PixmapTextureData managed(pixmap, Format::RGBA4444, false, true, true);
    EXPECT_EQ(managed.getFormat(), Format::RGBA4444);
    EXPECT_TRUE(managed.isManaged());
    EXPECT_TRUE(managed.disposePixmap());
    pixmap->dispose();
}

}  // namespace test_texture_data
