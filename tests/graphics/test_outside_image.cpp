// Pictures from outside the pack (photos, downloads) through the system's decoders:
// JPEG and PNG files made by ImageMagick decode to the pixels ImageMagick itself reads
// from them, and damaged files (a Huffman table that claims more codes than a table can
// hold, as the image fuzzer's crash had; truncated and corrupted streams) are refused
// with a reason, never decoded past their tables.

#include "engine/graphics/Pixmap.h"
#include "engine/graphics/ruv2d/OutsideImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_outside_image {
namespace {

namespace fs = std::filesystem;
using namespace ruv::graphics;

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a command writes to its standard output.
std::vector<uint8_t> output(const std::string& command) {
    std::vector<uint8_t> out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        uint8_t chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.insert(out.end(), chunk, chunk + n);
        ::pclose(p);
    }
    return out;
}

class OutsideImage : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/velmoria-outside-image-XXXXXX";
        dir = mkdtemp(tmpl);
        // A colour ramp with a soft alpha edge: every channel varies over the picture.
        ASSERT_EQ(std::system(("convert -size 37x23 gradient:red-blue \\( -size 37x23 gradient:white-black -rotate 90 "
                               "-resize 37x23! \\) -alpha off -compose copy_opacity -composite " +
                               (dir / "source.png").string())
                                  .c_str()),
                  0);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The file made from the source with ImageMagick's options.
    // `format`: ImageMagick's prefix of the output name ("PNG8:" for a palette).
    fs::path make(const std::string& name, const std::string& options, const std::string& format = "") {
        const fs::path path = dir / name;
        EXPECT_EQ(std::system(("convert " + (dir / "source.png").string() + " " + options + " " + format + path.string())
                                  .c_str()),
                  0);
        return path;
    }
    fs::path dir;
};

TEST_F(OutsideImage, FilesMadeByImageMagickDecodeToThePixelsItReadsFromThem) {
    struct Case {
        const char* name;
        const char* options;
        const char* format;
        int32_t channels;
        const char* reference;  // ImageMagick's raw form of the same channels
        int tolerance;          // decoders may round a JPEG's colours, or 16 bits to 8, apart
    } cases[] = {
        {"rgba.png", "-depth 8", "", 4, "rgba", 0},
        {"rgba16.png", "-depth 16", "", 4, "rgba", 1},
        {"rgb16.png", "-alpha off -depth 16", "", 4, "rgba", 1},
        {"palette.png", "-alpha off -colors 16", "PNG8:", 4, "rgba", 0},
        {"grey.png", "-colorspace gray -depth 8", "", 2, "ia", 0},
        {"photo.jpg", "-alpha off -quality 90", "", 3, "rgb", 2},
        {"progressive.jpg", "-alpha off -interlace JPEG -quality 80", "", 3, "rgb", 2},
        {"grey.jpg", "-alpha off -colorspace gray -type Grayscale", "", 1, "gray", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = make(c.name, c.options, c.format);
        const std::vector<uint8_t> bytes = readFile(file);
        ASSERT_FALSE(bytes.empty());
        ImageInfo info;
        ASSERT_TRUE(outsideImageInfo(bytes.data(), static_cast<int32_t>(bytes.size()), info));
        EXPECT_EQ(info.width, 37);
        EXPECT_EQ(info.height, 23);
        EXPECT_EQ(info.channels, c.channels);
        DecodedImage image = decodeOutsideImage(bytes.data(), static_cast<int32_t>(bytes.size()));
        ASSERT_NE(image.pixels, nullptr) << image.failure;
        EXPECT_EQ(image.width, 37);
        EXPECT_EQ(image.height, 23);
        ASSERT_EQ(image.channels, c.channels);
        std::vector<uint8_t> expected;
        if (std::string(c.reference) == "ia") {
            // ImageMagick writes grey and alpha as two planes; interleave them.
            const std::vector<uint8_t> grey = output("convert " + file.string() + " -alpha off -depth 8 gray:-");
            const std::vector<uint8_t> alpha = output("convert " + file.string() + " -alpha extract -depth 8 gray:-");
            ASSERT_EQ(grey.size(), alpha.size());
            for (size_t i = 0; i < grey.size(); ++i) {
                expected.push_back(grey[i]);
                expected.push_back(alpha[i]);
            }
        } else {
            expected = output("convert " + file.string() + " -depth 8 " + c.reference + ":-");
        }
        ASSERT_EQ(expected.size(), static_cast<size_t>(37 * 23 * c.channels));
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(int(image.pixels[i]) - int(expected[i])));
        EXPECT_LE(worst, c.tolerance);
        releaseImage(image.pixels);
        // The pixmap of a photo or a download takes the same road.
        ruv::Ref<Pixmap> pixmap = Pixmap::fromOutside(std::span<const uint8_t>(bytes));
        EXPECT_EQ(pixmap->getWidth(), 37);
        EXPECT_EQ(pixmap->getHeight(), 23);
        pixmap->dispose();
    }
}

// The offset of the first marker `second` byte (0xFFC4 for a Huffman table) in a JPEG.
size_t marker(const std::vector<uint8_t>& jpeg, uint8_t second) {
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == second) return i;
    return 0;
}

TEST_F(OutsideImage, DamagedFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> jpeg = readFile(make("base.jpg", "-alpha off -quality 90"));
    const std::vector<uint8_t> png = readFile(make("base.png", ""));
    const size_t dht = marker(jpeg, 0xC4);
    ASSERT_GT(dht, 0u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        // Every code length claims 255 codes: far more than a Huffman table holds, and
        // more symbols than the segment carries (the fuzzer's crash wrote past its tables).
        std::vector<uint8_t> b = jpeg;
        for (size_t i = dht + 5; i < dht + 5 + 16; ++i) b[i] = 0xFF;
        cases.push_back({"a Huffman table with too many codes", b});
    }
    {
        std::vector<uint8_t> b = jpeg;
        b[dht + 4] = 0x17;  // a table class and number beyond the four a decoder keeps
        cases.push_back({"a Huffman table of an unknown number", b});
    }
    cases.push_back({"a JPEG cut after its header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + marker(jpeg, 0xDA) + 4)});
    cases.push_back({"a JPEG of its first bytes", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 3)});
    cases.push_back({"a PNG cut in its data", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)});
    {
        std::vector<uint8_t> b = png;
        b[16] ^= 0x7F;  // the header's width, so its checksum no longer holds
        cases.push_back({"a PNG whose header fails its checksum", b});
    }
    cases.push_back({"neither kind", std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedImage image = decodeOutsideImage(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        // libjpeg reads a stream cut in its data as far as it goes (grey below): that is a
        // picture, not a fault; anything else must be refused.
        if (image.pixels != nullptr) {
            EXPECT_STREQ(c.what, "a JPEG cut after its header");
            releaseImage(image.pixels);
            continue;
        }
        EXPECT_STRNE(image.failure, "");
        EXPECT_THROW(Pixmap::fromOutside(std::span<const uint8_t>(c.bytes)), ruv::RuvRuntimeException);
    }
}

}  // namespace
}  // namespace test_outside_image
