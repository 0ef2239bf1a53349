/*
 * Parses MTL text line by line into ModelMaterial objects that are later looked up by name.
 * Statements fill one ObjMaterial; each "newmtl" turns it into a finished material and starts the
 * next, and the end of the file finishes the last one. Malformed statements throw with path and
 * line number, while a read error quietly ends the library. Several libraries can be loaded in
 * turn, since load only appends to materials.
 */
#include "engine/g3d/loader/MtlLoader.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/g3d/loader/LineTokens.h"
#include "engine/g3d/utils/ModelPaths.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

Ref<ModelMaterial> MtlLoader::ObjMaterial::build() const {
    auto mat = make<ModelMaterial>();
    mat->id = materialName;
    mat->ambient = ambientColor;
    mat->diffuse = diffuseColor;
    mat->specular = specularColor;
    mat->opacity = opacity;
    mat->shininess = shininess;
    addTexture(*mat, alphaTexFilename, ModelTexture::USAGE_TRANSPARENCY);
    addTexture(*mat, ambientTexFilename, ModelTexture::USAGE_AMBIENT);
    addTexture(*mat, diffuseTexFilename, ModelTexture::USAGE_DIFFUSE);
    addTexture(*mat, specularTexFilename, ModelTexture::USAGE_SPECULAR);
    addTexture(*mat, shininessTexFilename, ModelTexture::USAGE_SHININESS);
    return mat;
}

// Leaves materialName alone, because load sets the new name just before calling this. The file
// names become null strings, which addTexture skips, so no map carries over from the previous
// material.
void MtlLoader::ObjMaterial::reset() {
    ambientColor.reset();
    diffuseColor = graphics::Color::WHITE;
    specularColor = graphics::Color::WHITE;
    opacity = 1.f;
    shininess = 0.f;
    alphaTexFilename = ambientTexFilename = diffuseTexFilename = shininessTexFilename = specularTexFilename = String();
}

// The textures array is created with the first texture, so a material without maps keeps it null;
// readers of the array have to check for that.
void MtlLoader::ObjMaterial::addTexture(ModelMaterial& material, const String& fileName, int32_t usage) {
    if (fileName.isNull()) return;
    auto tex = make<ModelTexture>();
    tex->usage = usage;
    tex->fileName = fileName;
    if (!material.textures) material.textures = make<utils::Array<Ref<ModelTexture>>>(1);
    material.textures->add(tex);
}

void MtlLoader::load(const backend::FileHandle* file, const String& root, const String& folder) {
    if (file == nullptr || !file->exists()) return;
    ObjMaterial current;
    auto reader = data::BufferedReader::of(file->reader(4096), 4096);
    int32_t lineNumber = 0;
    auto fail = [&](const char16_t* what) {
        throw RuvRuntimeException(String(u"Invalid material library ") + file->path() + u", line " +
                                  String::fromUtf8(std::to_string(lineNumber)) + u": " + what);
    };
    try {
        std::u16string line;
        while (reader->readLine(line)) {
            lineNumber++;
            std::vector<String> tokens = detail::splitTokens(line);
            if (tokens.empty() || tokens[0].charAt(0) == u'#') continue;
            const String key = tokens[0].toLowerCase();
            // The fail call throws, so the dereference is reached only with a value. The index
            // must be below tokens.size(); each statement checks that first.
            auto number = [&](size_t i) {
                auto v = num::tryParseFloat(tokens[i].view());
                if (!v) fail(u"not a number");
                return *v;
            };
            if (key == u"newmtl") {
                // Finishes the previous material. At the first "newmtl" that is the "default" one,
                // even if no statement came before it.
                materials.add(current.build());
                // ObjLoader makes the same replacement in "usemtl" names, so "wood.001" is
                // "wood_001" on both sides and the lookup matches. Change both together.
                current.materialName = tokens.size() > 1 ? tokens[1].replace(u'.', u'_') : String(u"default");
                current.reset();
            } else if (key == u"ka" || key == u"kd" || key == u"ks") {
                if (tokens.size() < 4) fail(u"a colour needs three numbers");
                // "Kd 0.8 0.2 0.1" gives four tokens, so alpha is 1; a fifth token is read as
                // alpha.
                graphics::Color c(number(1), number(2), number(3), tokens.size() > 4 ? number(4) : 1.f);
                if (key == u"ka") current.ambientColor = c;
                else if (key == u"kd") current.diffuseColor = c;
                else current.specularColor = c;
            } else if (key == u"d" || key == u"tr") {
                if (tokens.size() < 2) fail(u"opacity needs a number");
                current.opacity = number(1);
            } else if (key == u"ns") {
                if (tokens.size() < 2) fail(u"shininess needs a number");
                current.shininess = number(1);
            } else if (key == u"map_d" || key == u"map_ka" || key == u"map_kd" || key == u"map_ks" || key == u"map_ns") {
                if (tokens.size() < 2) fail(u"a texture statement needs a file name");
                const String path = resolveInside(root, folder, tokens[1]);
                if (key == u"map_d") current.alphaTexFilename = path;
                else if (key == u"map_ka") current.ambientTexFilename = path;
                else if (key == u"map_kd") current.diffuseTexFilename = path;
                else if (key == u"map_ks") current.specularTexFilename = path;
                else current.shininessTexFilename = path;
            }
        }
        reader->close();
    } catch (const IOException&) {
        // Ends this library; what was appended stays.
        data::StreamUtils::closeQuietly(reader);
        // Leaves before the final add, so the material being read when the error came is dropped.
        return;
    } catch (...) {
        data::StreamUtils::closeQuietly(reader);
        throw;
    }
    // No "newmtl" follows the last material, so it is added here. A file with two "newmtl" lines
    // therefore yields three materials, and an empty file yields one.
    materials.add(current.build());
}

Ref<ModelMaterial> MtlLoader::getMaterial(const String& name) {
    for (int32_t i = 0; i < materials.size; i++)
        if (materials.items[i]->id == name) return materials.items[i];
    auto mat = make<ModelMaterial>();
    mat->id = name;
    mat->diffuse = graphics::Color::WHITE;
    // Kept in the list so that a later request for the same name returns this object instead of
    // another new one.
    materials.add(mat);
    return mat;
}

}  // namespace ruv::g3d
