/*
 * Turns a polygon shape file into a PolygonRegion in two independent passes over its text.
 * findTexture scans for the image name so that the texture can be loaded first; load then takes
 * the finished region, parses the outline and triangulates it. Each pass opens and closes its own
 * reader.
 */
#include "engine/g2d/PolygonRegionLoader.h"

#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <exception>
#include <string>

namespace ruv::g2d {

namespace {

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
            Ref<data::BufferedReader> lines = data::BufferedReader::of(reader, params.readerBuffer);
            for (String line = lines->readLine(); !line.isNull(); line = lines->readLine()) {
                if (line.startsWith(params.texturePrefix)) {
                    // With the prefix "i ", the line "i rock.png" gives "rock.png"; the first
                    // matching line ends the scan.
                    image = line.substring(params.texturePrefix.length());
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
            // There is no break here, so later extensions override earlier ones: with both a png
            // and a jpg beside the file, the default list yields the jpg.
            if (sibling->exists()) image = sibling->name();
        }
    }
    if (image.isNull()) return nullptr;
    return file->sibling(image);
}

Ref<PolygonRegion> PolygonRegionLoader::load(const Ref<TextureRegion>& textureRegion, const Ref<FileHandle>& file) {
    checkFile(file);
    Ref<data::Reader> reader = file->reader(256);
    // Closes the reader on every way out, including a number that fails to parse or a constructor
    // that throws further down.
    struct Closer {
        Ref<data::Reader>& reader;
        ~Closer() { data::StreamUtils::closeQuietly(reader); }
    } closer{reader};
    String outline;
    try {
        Ref<data::BufferedReader> lines = data::BufferedReader::of(reader, 256);
        for (String line = lines->readLine(); !line.isNull(); line = lines->readLine()) {
            if (line.startsWith(u"s")) {
                outline = std::move(line);
                break;
            }
        }
    } catch (const IOException&) {
        throw RuvRuntimeException(String(u"Error reading polygon shape file: ") + file->toString(),
                                  std::current_exception());
    }
    if (outline.isNull()) throw RuvRuntimeException(String(u"Polygon shape not found: ") + file->toString());
    // Drops the leading "s" and the surrounding blanks: "s 0,0,10,0,10,10" becomes six pieces,
    // that is three points.
    const std::vector<String> pieces = outline.substring(1).trim().split(u',');
    utils::Storage<float> vertices(static_cast<int32_t>(pieces.size()));
    for (int32_t i = 0; i < vertices.length(); i++) vertices[i] = num::parseFloat(pieces[static_cast<size_t>(i)]);
    utils::Storage<int16_t> triangles = triangulator.computeTriangles(std::span<const float>(vertices)).toArray();
    // A null region or an odd number of floats is rejected only here, by the constructor, after
    // parsing and triangulation.
    return make<PolygonRegion>(textureRegion, std::move(vertices), std::move(triangles));
}

}  // namespace ruv::g2d
