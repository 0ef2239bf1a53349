/*
 * Turns a JSON or binary JSON model document into a ModelData. The reader chosen at construction
 * hides the difference between the encodings, so both go through parseModel, which checks the
 * version and then reads meshes, materials, nodes and animations into one model. Absent top-level
 * sections are skipped, while malformed entries mostly throw RuvRuntimeException and abandon the
 * load. Meshes are also checked for consistent vertex and index data before they join the model.
 */
#include "engine/g3d/loader/G3dModelLoader.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/UBJsonReader.h"
#include "engine/g3d/utils/ModelPaths.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

using data::JsonValue;

namespace {

String quoted(const char16_t* before, const String& id, const char16_t* after) {
    return String(before) + id + after;
}

String decimal(int64_t v) { return String::fromUtf8(std::to_string(v)); }

// Floats per vertex of a layout; what the mesh builder divides the vertex array by.
int32_t floatsPerVertex(const std::vector<Ref<graphics::VertexAttribute>>& attributes) {
    // Sizes are summed in bytes and divided by the 4 bytes of a float, so a 32-byte layout gives 8
    // floats per vertex.
    int32_t bytes = 0;
    for (const auto& a : attributes) bytes += a->getSizeInBytes();
    return bytes / 4;
}

// A mesh whose vertex array does not line up with its layout, or whose indices reach
// past its vertices, would read outside the vertex block once uploaded.
void checkMesh(const ModelMesh& mesh) {
    const int32_t stride = floatsPerVertex(mesh.attributes);
    // Must come before the modulo below: an empty attribute list gives a stride of 0, which would
    // mean division by zero.
    if (stride <= 0) throw RuvRuntimeException(quoted(u"Mesh '", mesh.id, u"' has no vertex attributes"));
    const int64_t floats = static_cast<int64_t>(mesh.vertices.size());
    // With a stride of 8, 24 floats make 3 vertices, while 25 floats leave one over and throw.
    if (floats % stride != 0)
        throw RuvRuntimeException(quoted(u"Mesh '", mesh.id, u"' has ") + decimal(floats) +
                                  u" vertex floats, not a whole number of " + decimal(stride) + u"-float vertices");
    const int64_t count = floats / stride;
    for (const auto& part : mesh.parts)
        for (int16_t raw : part->indices) {
            // Indices are stored as signed 16-bit values but mean 0 to 65535. Going through
            // uint16_t turns a raw -1 into 65535; widened directly it would stay negative and pass
            // the upper bound test.
            const int64_t index = static_cast<uint16_t>(raw);
            // Valid indices run from 0 to count - 1, so with 3 vertices an index of 3 already
            // throws.
            if (index >= count)
                throw RuvRuntimeException(quoted(u"Mesh '", mesh.id, u"' part '") + part->id + u"': index " +
                                          decimal(index) + u" is past the vertex count " + decimal(count));
        }
}

}  // namespace

// Takes sole ownership of the reader, which then serves each parse made through this loader.
G3dModelLoader::G3dModelLoader(std::unique_ptr<data::BaseJsonReader> r, const Ref<assets::FileHandleResolver>& resolver)
    : ModelLoader(resolver), reader(std::move(r)) {}

G3dModelLoader G3dModelLoader::forJson() { return G3dModelLoader(std::make_unique<data::JsonReader>()); }

std::unique_ptr<data::BaseJsonReader> G3dModelLoader::binaryReader() {
    auto binary = std::make_unique<data::UBJsonReader>();
    // Set here, while the concrete type is still known; the loader itself sees only a
    // BaseJsonReader.
    binary->oldFormat = false;
    return binary;
}

G3dModelLoader G3dModelLoader::forBinary() { return G3dModelLoader(binaryReader()); }

Ref<ModelData> G3dModelLoader::loadModelData(const backend::FileHandle& file) { return parseModel(file); }

// Builds the whole model in one pass. An exception from any step leaves the caller with no model
// at all, not a half-filled one. The local json reference is held for the entire call because the
// helpers walk the document through raw pointers.
Ref<ModelData> G3dModelLoader::parseModel(const backend::FileHandle& file) {
    Ref<JsonValue> json = reader->parse(file);
    if (!json) throw RuvRuntimeException(String(u"Model file holds no document: ") + file.path());
    auto model = make<ModelData>();
    JsonValue* version = json->require(u"version");
    model->version[0] = version->getShort(0);
    model->version[1] = version->getShort(1);
    // Both numbers must match exactly, so a higher minor version is rejected too. Checking before
    // the sections are read keeps a different layout from being interpreted as this one.
    if (model->version[0] != VERSION_HI || model->version[1] != VERSION_LO)
        throw RuvRuntimeException(u"Model version not supported");
    model->id = json->getString(u"id", u"");
    parseMeshes(*model, *json);
    // Texture names are resolved against the directory that contains the model file, which is why
    // the path is passed along.
    parseMaterials(*model, *json, file.parent()->path());
    parseNodes(*model, *json);
    parseAnimations(*model, *json);
    return model;
}

// The meshes section is optional, but within a mesh the attributes, vertices and parts are fetched
// with require and used without a null test.
void G3dModelLoader::parseMeshes(ModelData& model, JsonValue& json) {
    JsonValue* meshes = json.get(u"meshes");
    if (meshes == nullptr) return;
    for (JsonValue* mesh : *meshes) {
        auto jsonMesh = make<ModelMesh>();
        jsonMesh->id = mesh->getString(u"id", u"");
        jsonMesh->attributes = parseAttributes(*mesh->require(u"attributes"));
        jsonMesh->vertices = mesh->require(u"vertices")->asFloatArray();
        JsonValue* meshParts = mesh->require(u"parts");
        for (JsonValue* meshPart : *meshParts) {
            auto part = make<ModelMeshPart>();
            String partId = meshPart->getString(u"id", String());
            // The null String default marks a missing id, so its absence can be told apart from
            // any text the document supplies.
            if (partId.isNull()) throw RuvRuntimeException(u"Not id given for mesh part");
            // Ids are compared only with earlier parts of the same mesh; equal ids in two
            // different meshes are not detected here.
            for (const auto& other : jsonMesh->parts)
                if (other->id == partId)
                    throw RuvRuntimeException(quoted(u"Mesh part with id '", partId, u"' already in defined"));
            part->id = partId;
            String type = meshPart->getString(u"type", String());
            if (type.isNull()) throw RuvRuntimeException(quoted(u"No primitive type given for mesh part '", partId, u"'"));
            part->primitiveType = parseType(type);
            part->indices = meshPart->require(u"indices")->asShortArray();
            jsonMesh->parts.push_back(part);
        }
        // Runs once all parts are collected, since it needs their indices, and before the mesh is
        // added to the model.
        checkMesh(*jsonMesh);
        model.meshes.add(jsonMesh);
    }
}

// Maps the names used in the document to the numeric codes kept in primitiveType. Names must match
// exactly, including case, and any other name throws.
int32_t G3dModelLoader::parseType(const String& type) {
    if (type == u"TRIANGLES") return 4;
    if (type == u"LINES") return 1;
    if (type == u"POINTS") return 0;
    if (type == u"TRIANGLE_STRIP") return 5;
    if (type == u"LINE_STRIP") return 3;
    throw RuvRuntimeException(quoted(u"Unknown primitive type '", type,
                                     u"', should be one of triangle, trianglestrip, line, linestrip, lineloop or point"));
}

// Builds the vertex layout in the order the document lists it, which has to be the order of the
// values in the vertex array. An unknown name throws because its size, and with it the stride,
// could not be determined.
std::vector<Ref<graphics::VertexAttribute>> G3dModelLoader::parseAttributes(JsonValue& attributes) {
    using graphics::VertexAttribute;
    std::vector<Ref<VertexAttribute>> out;
    // Units and weight slots are counted by appearance and the digits in the name are ignored:
    // TEXCOORD1 followed by TEXCOORD0 gives units 0 and 1.
    int32_t unit = 0, blendWeightCount = 0;
    for (JsonValue* value : attributes) {
        const String attr = value->asString();
        if (attr == u"POSITION") out.push_back(VertexAttribute::Position());
        else if (attr == u"NORMAL") out.push_back(VertexAttribute::Normal());
        else if (attr == u"COLOR") out.push_back(VertexAttribute::ColorUnpacked());
        else if (attr == u"COLORPACKED") out.push_back(VertexAttribute::ColorPacked());
        else if (attr == u"TANGENT") out.push_back(VertexAttribute::Tangent());
        else if (attr == u"BINORMAL") out.push_back(VertexAttribute::Binormal());
        else if (attr.startsWith(u"TEXCOORD")) out.push_back(VertexAttribute::TexCoords(unit++));
        else if (attr.startsWith(u"BLENDWEIGHT")) out.push_back(VertexAttribute::BoneWeight(blendWeightCount++));
        else
            throw RuvRuntimeException(quoted(u"Unknown vertex attribute '", attr,
                                             u"', should be one of position, normal, uv, tangent or binormal"));
    }
    return out;
}

void G3dModelLoader::parseMaterials(ModelData& model, JsonValue& json, const String& materialDir) {
    JsonValue* materials = json.get(u"materials");
    if (materials == nullptr) return;
    for (JsonValue* material : *materials) {
        auto jsonMaterial = make<ModelMaterial>();
        String id = material->getString(u"id", String());
        if (id.isNull()) throw RuvRuntimeException(u"Material needs an id.");
        jsonMaterial->id = id;
        // Each colour is optional; a missing one leaves the field as ModelMaterial initialised it,
        // which keeps "not given" separate from black.
        if (JsonValue* c = material->get(u"diffuse")) jsonMaterial->diffuse = parseColor(*c);
        if (JsonValue* c = material->get(u"ambient")) jsonMaterial->ambient = parseColor(*c);
        if (JsonValue* c = material->get(u"emissive")) jsonMaterial->emissive = parseColor(*c);
        if (JsonValue* c = material->get(u"specular")) jsonMaterial->specular = parseColor(*c);
        if (JsonValue* c = material->get(u"reflection")) jsonMaterial->reflection = parseColor(*c);
        // Missing values fall back to no shininess and full opacity.
        jsonMaterial->shininess = material->getFloat(u"shininess", 0.f);
        jsonMaterial->opacity = material->getFloat(u"opacity", 1.f);
        if (JsonValue* textures = material->get(u"textures")) {
            for (JsonValue* texture : *textures) {
                auto jsonTexture = make<ModelTexture>();
                String textureId = texture->getString(u"id", String());
                if (textureId.isNull()) throw RuvRuntimeException(u"Texture has no id.");
                jsonTexture->id = textureId;
                String fileName = texture->getString(u"filename", String());
                if (fileName.isNull()) throw RuvRuntimeException(u"Texture needs filename.");
                // What is stored is the result of resolveInside for the model's directory, not the
                // name as written in the document.
                jsonTexture->fileName = resolveInside(materialDir, u"", fileName);
                // The defaults (0, 0) and (1, 1) neither shift nor scale the texture coordinates.
                jsonTexture->uvTranslation = readVector2(texture->get(u"uvTranslation"), 0.f, 0.f);
                jsonTexture->uvScaling = readVector2(texture->get(u"uvScaling"), 1.f, 1.f);
                String textureType = texture->getString(u"type", String());
                if (textureType.isNull()) throw RuvRuntimeException(u"Texture needs type.");
                jsonTexture->usage = parseTextureUsage(textureType);
                // The array is created with the first texture, so a material with an empty
                // textures list ends up like one without the list. Code reading a material has to
                // expect a null array.
                if (!jsonMaterial->textures) jsonMaterial->textures = make<utils::Array<Ref<ModelTexture>>>();
                jsonMaterial->textures->add(jsonTexture);
            }
        }
        model.materials.add(jsonMaterial);
    }
}

// Case is ignored here, unlike for primitive types, and an unrecognised name gives USAGE_UNKNOWN
// instead of an exception. Only a missing type stops the load, in parseMaterials.
int32_t G3dModelLoader::parseTextureUsage(const String& value) {
    static constexpr std::pair<const char16_t*, int32_t> kUsages[] = {
        {u"AMBIENT", ModelTexture::USAGE_AMBIENT},   {u"BUMP", ModelTexture::USAGE_BUMP},
        {u"DIFFUSE", ModelTexture::USAGE_DIFFUSE},   {u"EMISSIVE", ModelTexture::USAGE_EMISSIVE},
        {u"NONE", ModelTexture::USAGE_NONE},         {u"NORMAL", ModelTexture::USAGE_NORMAL},
        {u"REFLECTION", ModelTexture::USAGE_REFLECTION}, {u"SHININESS", ModelTexture::USAGE_SHININESS},
        {u"SPECULAR", ModelTexture::USAGE_SPECULAR}, {u"TRANSPARENCY", ModelTexture::USAGE_TRANSPARENCY},
    };
    for (const auto& [name, usage] : kUsages)
        if (value.equalsIgnoreCase(name)) return usage;
    return ModelTexture::USAGE_UNKNOWN;
}

graphics::Color G3dModelLoader::parseColor(JsonValue& colorArray) {
    // At least three components are needed; further ones are ignored and alpha is fixed at 1. So
    // [0.2, 0.4, 0.6, 0.5] gives (0.2, 0.4, 0.6, 1).
    if (colorArray.size < 3) throw RuvRuntimeException(u"Expected Color values <> than three.");
    return graphics::Color(colorArray.getFloat(0), colorArray.getFloat(1), colorArray.getFloat(2), 1.f);
}

math::Vector2 G3dModelLoader::readVector2(JsonValue* vectorArray, float x, float y) {
    // A missing array selects the caller's default, but one that is present must hold exactly two
    // numbers.
    if (vectorArray == nullptr) return math::Vector2(x, y);
    if (vectorArray->size != 2) throw RuvRuntimeException(u"Expected Vector2 values <> than two.");
    return math::Vector2(vectorArray->getFloat(0), vectorArray->getFloat(1));
}

// Adds the root nodes; their descendants hang below them and are not listed in model.nodes. The
// returned reference points into the model and is valid only as long as the model lives.
utils::Array<Ref<ModelNode>>& G3dModelLoader::parseNodes(ModelData& model, JsonValue& json) {
    if (JsonValue* nodes = json.get(u"nodes"))
        for (JsonValue* node : *nodes) model.nodes.add(parseNodesRecursively(*node));
    return model.nodes;
}

// Reads one node and then, through itself, its children, so the call depth equals the nesting
// depth in the document. A translation, rotation or scale may be missing, but one with the wrong
// number of components throws.
Ref<ModelNode> G3dModelLoader::parseNodesRecursively(JsonValue& json) {
    auto jsonNode = make<ModelNode>();
    String id = json.getString(u"id", String());
    if (id.isNull()) throw RuvRuntimeException(u"Node id missing.");
    jsonNode->id = id;

    if (JsonValue* t = json.get(u"translation")) {
        if (t->size != 3) throw RuvRuntimeException(u"Node translation incomplete");
        jsonNode->translation = math::Vector3(t->getFloat(0), t->getFloat(1), t->getFloat(2));
    }
    if (JsonValue* r = json.get(u"rotation")) {
        if (r->size != 4) throw RuvRuntimeException(u"Node rotation incomplete");
        jsonNode->rotation = math::Quaternion(r->getFloat(0), r->getFloat(1), r->getFloat(2), r->getFloat(3));
    }
    if (JsonValue* s = json.get(u"scale")) {
        if (s->size != 3) throw RuvRuntimeException(u"Node scale incomplete");
        jsonNode->scale = math::Vector3(s->getFloat(0), s->getFloat(1), s->getFloat(2));
    }
    String meshId = json.getString(u"mesh", String());
    if (!meshId.isNull()) jsonNode->meshId = meshId;

    if (JsonValue* materials = json.get(u"parts")) {
        // Created even if the list turns out empty, so an empty parts list differs from an absent
        // one.
        jsonNode->parts.emplace();
        for (JsonValue* material : *materials) {
            auto nodePart = make<ModelNodePart>();
            String meshPartId = material->getString(u"meshpartid", String());
            String materialId = material->getString(u"materialid", String());
            // Only the presence of both ids is checked; whether a mesh part or material with that
            // id exists is not tested here.
            if (meshPartId.isNull() || materialId.isNull())
                throw RuvRuntimeException(String(u"Node ") + id + u" part is missing meshPartId or materialId");
            nodePart->materialId = materialId;
            nodePart->meshPartId = meshPartId;
            if (JsonValue* bones = material->get(u"bones")) {
                // Sized for the listed bones up front; the map is keyed by node id, so it holds
                // one transform per node.
                nodePart->bones = make<utils::ArrayMap<String, math::Matrix4>>(true, bones->size);
                for (JsonValue* bone : *bones) {
                    String nodeId = bone->getString(u"node", String());
                    if (nodeId.isNull()) throw RuvRuntimeException(u"Bone node ID missing");
                    // Translation, rotation and scale are applied in this order, and since matrix
                    // operations do not commute, reordering them changes the result. Unlike in the
                    // node's own transform, an array that is missing or too short is skipped
                    // without an exception.
                    math::Matrix4 transform;
                    JsonValue* val = bone->get(u"translation");
                    if (val != nullptr && val->size >= 3) transform.translate(val->getFloat(0), val->getFloat(1), val->getFloat(2));
                    val = bone->get(u"rotation");
                    // tempQ is scratch storage declared outside this method and overwritten for
                    // each bone, so its value must not be kept.
                    if (val != nullptr && val->size >= 4)
                        transform.rotate(tempQ.set(val->getFloat(0), val->getFloat(1), val->getFloat(2), val->getFloat(3)));
                    val = bone->get(u"scale");
                    if (val != nullptr && val->size >= 3) transform.scale(val->getFloat(0), val->getFloat(1), val->getFloat(2));
                    nodePart->bones->put(nodeId, transform);
                }
            }
            jsonNode->parts->push_back(nodePart);
        }
    }
    if (JsonValue* children = json.get(u"children")) {
        jsonNode->children.emplace();
        for (JsonValue* child : *children) jsonNode->children->push_back(parseNodesRecursively(*child));
    }
    return jsonNode;
}

namespace {

template <class T>
void addKey(ModelNodeAnimation::Track<T>& track, float keytime, std::optional<T> value) {
    // The track is created with its first key, so a channel without keys keeps a null track.
    if (!track) track = make<utils::Array<Ref<ModelNodeKeyframe<T>>>>();
    auto key = make<ModelNodeKeyframe<T>>();
    key->keytime = keytime;
    key->value = value;
    track->add(key);
}

// With exact set, the array must hold three values; otherwise three or more will do and the rest
// are ignored. [1, 2, 3, 4] is empty in the first case and (1, 2, 3) in the second.
std::optional<math::Vector3> vec3(JsonValue* v, bool exact) {
    if (v == nullptr || (exact ? v->size != 3 : v->size < 3)) return std::nullopt;
    return math::Vector3(v->getFloat(0), v->getFloat(1), v->getFloat(2));
}

std::optional<math::Quaternion> quat(JsonValue* v, bool exact) {
    if (v == nullptr || (exact ? v->size != 4 : v->size < 4)) return std::nullopt;
    return math::Quaternion(v->getFloat(0), v->getFloat(1), v->getFloat(2), v->getFloat(3));
}

// Reads one channel stored as its own list of keytime and value pairs. The read function is a
// parameter, so vectors and quaternions share this loop.
template <class T>
void readTrack(JsonValue& nodeAnim, const char16_t* key, ModelNodeAnimation::Track<T>& track,
               std::optional<T> (*read)(JsonValue*, bool)) {
    JsonValue* list = nodeAnim.get(key);
    if (list == nullptr || !list->isArray()) return;
    // Created before the loop, so a list without keyframes gives an empty track, not a null one.
    track = make<utils::Array<Ref<ModelNodeKeyframe<T>>>>();
    // A keyframe whose value is missing or too short still adds a key, with an empty optional as
    // its value. Key times are divided by 1000, so 250 is stored as 0.25.
    for (JsonValue* keyframe : *list) addKey(track, keyframe->getFloat(u"keytime", 0.f) / 1000.f, read(keyframe->get(u"value"), false));
}

}  // namespace

// Accepts two layouts per node: one keyframes array whose entries combine the channels, or
// separate translation, rotation and scaling lists. The choice is made for each node, so one
// animation may mix them.
void G3dModelLoader::parseAnimations(ModelData& model, JsonValue& json) {
    JsonValue* animations = json.get(u"animations");
    if (animations == nullptr) return;
    for (JsonValue* anim : *animations) {
        JsonValue* nodes = anim->get(u"bones");
        // An animation without bones is dropped before anything is created, so the model may hold
        // fewer animations than the document lists.
        if (nodes == nullptr) continue;
        auto animation = make<ModelAnimation>();
        // Added before it is filled; the model and this loop share the object through the Ref, so
        // later changes reach the model.
        model.animations.add(animation);
        animation->id = anim->getString(u"id");
        for (JsonValue* node : *nodes) {
            auto nodeAnim = make<ModelNodeAnimation>();
            animation->nodeAnimations.add(nodeAnim);
            nodeAnim->nodeId = node->getString(u"boneId");
            JsonValue* keyframes = node->get(u"keyframes");
            // Any keyframes array selects the combined layout, even an empty one, and the separate
            // lists are then not read.
            if (keyframes != nullptr && keyframes->isArray()) {
                for (JsonValue* keyframe : *keyframes) {
                    const float keytime = keyframe->getFloat(u"keytime", 0.f) / 1000.f;
                    // A channel gets a key only if the frame holds it with the exact component
                    // count. A frame at 500 with just a rotation adds one rotation key at 0.5 and
                    // nothing to the other tracks, so track lengths can differ.
                    if (auto t = vec3(keyframe->get(u"translation"), true)) addKey(nodeAnim->translation, keytime, t);
                    if (auto r = quat(keyframe->get(u"rotation"), true)) addKey(nodeAnim->rotation, keytime, r);
                    if (auto s = vec3(keyframe->get(u"scale"), true)) addKey(nodeAnim->scaling, keytime, s);
                }
            } else {
                readTrack<math::Vector3>(*node, u"translation", nodeAnim->translation, vec3);
                readTrack<math::Quaternion>(*node, u"rotation", nodeAnim->rotation, quat);
                // This layout names the channel "scaling", while the combined one uses "scale";
                // both fill the same track.
                readTrack<math::Vector3>(*node, u"scaling", nodeAnim->scaling, vec3);
            }
        }
    }
}

}  // namespace ruv::g3d
