#pragma once

#include "engine/g3d/model/data/ModelData.h"

#include <optional>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::g3d {

// Reads the materials of MTL libraries for the OBJ loader.
class MtlLoader {
public:
    utils::Array<Ref<ModelMaterial>> materials;

    // The material under construction.
    class ObjMaterial {
    public:
        String materialName = u"default";
        std::optional<graphics::Color> ambientColor;
        graphics::Color diffuseColor = graphics::Color::WHITE;
        graphics::Color specularColor = graphics::Color::WHITE;
        float opacity = 1.f;
        float shininess = 0.f;
        String alphaTexFilename, ambientTexFilename, diffuseTexFilename, shininessTexFilename, specularTexFilename;

        Ref<ModelMaterial> build() const;
        void reset();
        static void addTexture(ModelMaterial& material, const String& fileName, int32_t usage);
    };

    // Reads one library and appends its materials: first "default" (what came before
    // the first "newmtl"), then one per "newmtl". Nothing for a missing file. Texture
    // names resolve against `root` (the model's folder) and the library's own folder
    // below it (`folder`); names that leave the root are refused.
    void load(const backend::FileHandle* file, const String& root, const String& folder);
    // The first material of that id, else a new one with a white diffuse colour.
    Ref<ModelMaterial> getMaterial(const String& name);
};

}  // namespace ruv::g3d
