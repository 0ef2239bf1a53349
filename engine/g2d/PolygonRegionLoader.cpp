#include "engine/g2d/PolygonRegionLoader.h"

#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <exception>
#include <optional>
#include <string>

namespace ruv::g2d {

namespace {

// Lines of a reader as a buffered line reader gives them: ended by "\n", "\r" or
// "\r\n", without the ending; an unended last line counts.
class LineReader {
public:
    LineReader(data::Reader& reader, int32_t bufferSize)
        : reader(reader), buffer(static_cast<size_t>(bufferSize)) {}

    std::optional<String> readLine() {
        std::u16string line;
        for (;;) {
            if (pos == end && !fill()) {
                if (line.empty() && !sawText) return std::nullopt;
                sawText = false;
                return String(line);
            }
            const char16_t c = buffer[pos++];
            if (skipLf) {
                skipLf = false;
                if (c == u'\n') continue;
            }
            if (c == u'\n' || c == u'\r') {
                skipLf = c == u'\r';
                sawText = false;
                return String(line);
            }
            line.push_back(c);
            sawText = true;
        }
    }

private:
    bool fill() {
        int32_t n;
        do n = reader.read(buffer.data(), 0, static_cast<int32_t>(buffer.size()));
        while (n == 0);
        if (n < 0) return false;
        pos = 0;
        end = static_cast<size_t>(n);
        return true;
    }

    data::Reader& reader;
    std::vector<char16_t> buffer;
    size_t pos = 0, end = 0;
    bool skipLf = false;
    bool sawText = false;
};

void checkFile(const Ref<backend::FileHandle>& file) {
    if (!file) throw NullPointerError(String(u"file"));
}

}  // namespace

Ref<backend::FileHandle> PolygonRegionLoader::findTexture(const String& fileName, const Ref<FileHandle>& file,
                                                          const PolygonRegionParameters* parameters) {
    checkFile(file);
    const PolygonRegionParameters& params = parameters ? *parameters : *defaultParameters;
    String image;
    {
        Ref<data::Reader> reader = file->reader(params.readerBuffer);
        try {
            LineReader lines(*reader, params.readerBuffer);
            while (auto line = lines.readLine()) {
                if (line->startsWith(params.texturePrefix)) {
                    image = line->substring(params.texturePrefix.length());
                    break;
                }
            }
        } catch (const IOException&) {
            data::StreamUtils::closeQuietly(reader);
            throw RuvRuntimeException(String(u"Error reading ") + fileName, std::current_exception());
        }
        data::StreamUtils::closeQuietly(reader);
    }
    if (image.isNull()) {
        const String base = file->nameWithoutExtension();
        for (const String& extension : params.textureExtensions) {
            Ref<FileHandle> sibling = file->sibling(base + u"." + extension);
            if (sibling->exists()) image = sibling->name();
        }
    }
    if (image.isNull()) return nullptr;
    return file->sibling(image);
}

Ref<PolygonRegion> PolygonRegionLoader::load(const Ref<TextureRegion>& textureRegion, const Ref<FileHandle>& file) {
    checkFile(file);
    Ref<data::Reader> reader = file->reader(256);
    struct Closer {
        Ref<data::Reader>& reader;
        ~Closer() { data::StreamUtils::closeQuietly(reader); }
    } closer{reader};
    std::optional<String> outline;
    try {
        LineReader lines(*reader, 256);
        while (auto line = lines.readLine()) {
            if (line->startsWith(u"s")) {
                outline = std::move(line);
                break;
            }
        }
    } catch (const IOException&) {
        throw RuvRuntimeException(String(u"Error reading polygon shape file: ") + file->toString(),
                                  std::current_exception());
    }
    if (!outline) throw RuvRuntimeException(String(u"Polygon shape not found: ") + file->toString());
    const std::vector<String> pieces = outline->substring(1).trim().split(u',');
    utils::Storage<float> vertices(static_cast<int32_t>(pieces.size()));
    for (int32_t i = 0; i < vertices.length(); i++) vertices[i] = num::parseFloat(pieces[static_cast<size_t>(i)]);
    utils::Storage<int16_t> triangles = triangulator.computeTriangles(std::span<const float>(vertices)).toArray();
    return make<PolygonRegion>(textureRegion, std::move(vertices), std::move(triangles));
}

}  // namespace ruv::g2d
