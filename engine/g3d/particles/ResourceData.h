#pragma once

#include "engine/assets/AssetDescriptor.h"
#include "engine/data/Json.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Class.h"

#include <utility>
#include <vector>

namespace ruv::assets {
class AssetManager;
}

namespace ruv::g3d {

class ResourceData;

// What saves its data and assets into a resource record and takes them back.
class ResourceDataConfigurable {
public:
    virtual ~ResourceDataConfigurable() = default;
    virtual void save(assets::AssetManager& manager, ResourceData& data) = 0;
    virtual void load(assets::AssetManager& manager, ResourceData& data) = 0;
};

// A resource with the data its parts saved and the assets it needs: the content of a
// 3D particle effect file. One thread at a time.
class ResourceData : public Object, public data::Json::Serializable {
public:
    using Configurable = ResourceDataConfigurable;
    using Any = utils::reflect::Any;

    class AssetData : public Object, public data::Json::Serializable {
    public:
        String filename;
        const Class* type = nullptr;
        AssetData() = default;
        AssetData(const String& filename, const Class& type) : filename(filename), type(&type) {}
        void write(data::Json& json) override;
        // Only an asset type (a texture, atlas, pixmap, model or 3D particle effect):
        // RuvRuntimeException "Class not found: " for an unknown name, "Not an asset
        // type: " for another registered type.
        void read(data::Json& json, data::JsonValue* jsonData) override;
    };

    class SaveData : public Object, public data::Json::Serializable {
    public:
        // Key to value, in the order saved.
        std::vector<std::pair<String, Any>> data;
        std::vector<int32_t> assets;
        int32_t loadIndex = 0;
        // The owner (not counted: it holds this record).
        ResourceData* resources = nullptr;

        SaveData() = default;
        explicit SaveData(ResourceData& resources) : resources(&resources) {}
        void saveAsset(const String& filename, const Class& type);
        void save(const String& key, const Any& value);
        // Null when absent.
        Any load(const String& key) const;
        // The next saved asset, or null once all were handed out.
        Ref<assets::AssetDescriptor> loadAsset();
        void write(data::Json& json) override;
        void read(data::Json& json, data::JsonValue* jsonData) override;
    };

    // Key to save data, in the order created.
    std::vector<std::pair<String, Ref<SaveData>>> uniqueData;
    utils::Array<Ref<SaveData>> data{true, 3};
    utils::Array<Ref<AssetData>> sharedAssets;
    int32_t currentLoadIndex = 0;
    Ref<Object> resource;

    ResourceData() = default;
    explicit ResourceData(const Ref<Object>& resource) : resource(resource) {}

    Ref<SaveData> createSaveData();
    // RuvRuntimeException "Key already used, data must be unique, use a different key".
    Ref<SaveData> createSaveData(const String& key);
    // The next save data in creation order; IndexError past the end.
    Ref<SaveData> getSaveData();
    // Null when the key is not used.
    Ref<SaveData> getSaveData(const String& key) const;
    utils::Array<Ref<AssetData>>& getAssets() { return sharedAssets; }
    utils::Array<Ref<assets::AssetDescriptor>> getAssetDescriptors() const;
    // Position of the asset of that name and type, or -1.
    int32_t getAssetData(const String& filename, const Class& type) const;

    void write(data::Json& json) override;
    // The resource must be a 3D particle effect ("Not a particle effect: " otherwise).
    void read(data::Json& json, data::JsonValue* jsonData) override;

    // The types an effect file may name for its assets.
    static const std::vector<const Class*>& assetTypes();
};

// Reads a value that must be of type T (or derived): a type tag from a file naming
// any other registered type is refused before anything is made. Null for a missing
// or null value.
template <class T>
Ref<T> readTyped(data::Json& json, data::JsonValue* value, const String& what);

}  // namespace ruv::g3d

namespace ruv::g3d {

// RuvRuntimeException "Not a <what>: <tag>" unless the value's type tag names
// `expected` or a type derived from it (no tag: the declared type).
void checkTypeTag(data::Json& json, data::JsonValue* value, const Class& expected, const String& what);

template <class T>
Ref<T> readTyped(data::Json& json, data::JsonValue* value, const String& what) {
    if (!value || value->isNull()) return nullptr;
    checkTypeTag(json, value, Class::of<T>(), what);
    utils::reflect::Any any = json.readValue(&Class::of<T>(), value);
    return Ref<T>(dynamic_cast<T*>(any.isObject() ? any.getObject().get() : nullptr));
}

}  // namespace ruv::g3d
