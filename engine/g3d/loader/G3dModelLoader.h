#pragma once

#include "engine/g3d/loader/ModelLoader.h"
#include "engine/g3d/model/data/ModelData.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"

#include <memory>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::g3d {

// Reads the engine's model files: ".g3dj" through a JsonReader, ".g3db" through a
// UBJsonReader. One instance parses one file at a time (its reader and scratch
// quaternion are shared by every parse).
class G3dModelLoader : public ModelLoader {
public:
    static constexpr int16_t VERSION_HI = 0;
    static constexpr int16_t VERSION_LO = 1;

    explicit G3dModelLoader(std::unique_ptr<data::BaseJsonReader> reader,
                            const Ref<assets::FileHandleResolver>& resolver = nullptr);
    // ".g3dj": JSON text.
    static G3dModelLoader forJson();
    // ".g3db": Universal Binary JSON as its standard writes it ('i' one byte, 'I' two),
    // not the reader's older default layout.
    static G3dModelLoader forBinary();
    static std::unique_ptr<data::BaseJsonReader> binaryReader();
    virtual ~G3dModelLoader() = default;

    // Everything the file describes; RuvRuntimeException (or the tree's and the reader's
    // own errors) for a malformed file, never partial data.
    Ref<ModelData> loadModelData(const backend::FileHandle& file);
    // The parameters are not used.
    Ref<ModelData> loadModelData(const backend::FileHandle& file, assets::AssetLoaderParameters*) override {
        return loadModelData(file);
    }

    virtual Ref<ModelData> parseModel(const backend::FileHandle& file);

protected:
    virtual void parseMeshes(ModelData& model, data::JsonValue& json);
    virtual int32_t parseType(const String& type);
    virtual std::vector<Ref<graphics::VertexAttribute>> parseAttributes(data::JsonValue& attributes);
    virtual void parseMaterials(ModelData& model, data::JsonValue& json, const String& materialDir);
    virtual int32_t parseTextureUsage(const String& value);
    virtual graphics::Color parseColor(data::JsonValue& colorArray);
    virtual math::Vector2 readVector2(data::JsonValue* vectorArray, float x, float y);
    virtual utils::Array<Ref<ModelNode>>& parseNodes(ModelData& model, data::JsonValue& json);
    virtual Ref<ModelNode> parseNodesRecursively(data::JsonValue& json);
    virtual void parseAnimations(ModelData& model, data::JsonValue& json);

    std::unique_ptr<data::BaseJsonReader> reader;
    math::Quaternion tempQ;
};

}  // namespace ruv::g3d
