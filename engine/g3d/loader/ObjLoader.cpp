/*
 * Parses OBJ text into ModelData with one node, mesh and mesh part per group that has faces. While
 * reading, parse collects positions, normals and texture coordinates in lists shared by all
 * groups, and stores each face corner in its group as indices into them. Then build checks those
 * indices, copies the values into one interleaved vertex array per group and attaches the material
 * found through MtlLoader. The lists are members that are emptied after every parse, so one
 * instance can parse only one file at a time.
 */
#include "engine/g3d/loader/ObjLoader.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/g3d/loader/LineTokens.h"
#include "engine/g3d/loader/MtlLoader.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/utils/ModelPaths.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

namespace {

String decimal(int64_t v) { return String::fromUtf8(std::to_string(v)); }

// Bits of a corner's layout: 0 is a position alone, 1 adds a normal, 2 adds texture coordinates, 3
// has both.
constexpr int32_t kNormal = 1, kUV = 2;

}  // namespace

ObjLoader::ObjLoader(const Ref<assets::FileHandleResolver>& resolver) : ModelLoader(resolver) {
    verts.reserve(300);
    norms.reserve(300);
    uvs.reserve(200);
    groups.reserve(10);
}

Ref<ModelData> ObjLoader::loadModelData(const backend::FileHandle& file, assets::AssetLoaderParameters* parameters) {
    const ObjLoaderParameters* obj = assets::parametersAs<ObjLoaderParameters>(parameters);
    // Without parameters, flipV is false.
    return loadModelData(file, obj != nullptr && obj->flipV);
}

Ref<Model> ObjLoader::loadModel(const backend::FileHandle& file, bool flipV) {
    // The flag travels inside parameters so that it reaches loadModelData, which unpacks it again.
    auto parameters = make<ObjLoaderParameters>(flipV);
    return loadModel(file, parameters.get());
}

Ref<ModelData> ObjLoader::loadModelData(const backend::FileHandle& file, bool flipV) {
    // The destructor empties the lists on every way out, including an exception. Leftover
    // positions would shift the indices of the next file, and leftover groups would show up in its
    // model.
    struct Clear {
        ObjLoader& l;
        ~Clear() {
            l.verts.clear();
            l.norms.clear();
            l.uvs.clear();
            l.groups.clear();
        }
    } clear{*this};
    return parse(file, flipV);
}

// Turns an OBJ index into a zero-based one. Positive indices count from 1, so "3" gives 2;
// negative ones count back from the elements read so far, so "-1" with 8 elements gives 7. An
// empty string gives 0, the first element. "0", or "-9" with 8 elements, gives -1, which build
// rejects.
int32_t ObjLoader::getIndex(const String& index, int32_t count) {
    if (index.isEmpty()) return 0;
    const int32_t v = num::parseInt(index);
    return v < 0 ? count + v : v - 1;
}

// Finds the group by name or creates it, so a file that returns to an earlier name goes on filling
// the same group. The reference stays valid as groups grows, because the vector holds Refs and not
// the groups themselves.
ObjLoader::Group& ObjLoader::setActiveGroup(const String& name) {
    for (auto& g : groups)
        if (g->name == name) return *g;
    auto g = make<Group>();
    g->name = name;
    groups.push_back(g);
    return *g;
}

Ref<ModelData> ObjLoader::parse(const backend::FileHandle& file, bool flipV) {
    if (logWarning && backend::Ruv::app != nullptr)
        backend::Ruv::app->error(u"ObjLoader",
                        u"Wavefront (OBJ) is not fully supported, consult the documentation for more information");
    MtlLoader mtl;
    // Faces may come before any "o" or "g" line, so there is an active group from the start. If it
    // gets no faces, build removes it.
    Group* activeGroup = &setActiveGroup(u"default");
    const Ref<backend::FileHandle> folder = file.parent();
    const String root = folder->path();

    auto reader = data::BufferedReader::of(file.reader(4096), 4096);
    int32_t lineNumber = 0;
    auto fail = [&](const String& what) {
        throw RuvRuntimeException(String(u"Invalid OBJ file ") + file.path() + u", line " + decimal(lineNumber) + u": " +
                                  what);
    };
    try {
        std::u16string line;
        while (reader->readLine(line)) {
            lineNumber++;
            const std::vector<String> tokens = detail::splitTokens(line);
            if (tokens.empty()) continue;
            const String& first = tokens[0];
            auto number = [&](size_t i) {
                if (i >= tokens.size()) fail(first + u" statement has too few numbers");
                auto v = num::tryParseFloat(tokens[i].view());
                if (!v) fail(String(u"not a number: ") + tokens[i]);
                return *v;
            };
            char16_t c = first.charAt(0);
            // Only the first letter is folded to lower case. The "mtllib" and "usemtl" tests below
            // compare the whole token, so they are case-sensitive.
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
            if (c == u'#') continue;
            if (c == u'v') {
                if (first.length() == 1) {
                    const float x = number(1), y = number(2), z = number(3);
                    verts.insert(verts.end(), {x, y, z});
                } else if (first.charAt(1) == u'n') {
                    const float x = number(1), y = number(2), z = number(3);
                    norms.insert(norms.end(), {x, y, z});
                } else if (first.charAt(1) == u't') {
                    const float u = number(1), v = number(2);
                    // With flipV, a v of 0.25 is stored as 0.75.
                    uvs.insert(uvs.end(), {u, flipV ? 1.f - v : v});
                }
            } else if (c == u'f') {
                const size_t corners = tokens.size() - 1;
                // Splits a polygon into a fan around its first corner: four corners give the
                // triangles 1-2-3 and 1-3-4. Fewer than three corners give none.
                for (size_t i = 2; i + 1 <= corners; i++) {
                    for (size_t k : {size_t(1), i, i + 1}) {
                        const std::vector<String> parts = tokens[k].split(u'/');
                        if (parts.empty()) fail(String(u"face corner without an index: ") + tokens[k]);
                        int32_t layout = 0;
                        if (parts.size() > 2) layout |= kNormal;
                        // "1//3" has an empty middle part and so no texture coordinates, only a
                        // normal.
                        if (parts.size() > 1 && !parts[1].isEmpty()) layout |= kUV;
                        // The first corner of a group fixes its layout, and hasNorms and hasUVs
                        // with it; later corners must match.
                        if (activeGroup->layout < 0) {
                            activeGroup->layout = layout;
                            activeGroup->hasNorms = (layout & kNormal) != 0;
                            activeGroup->hasUVs = (layout & kUV) != 0;
                        } else if (activeGroup->layout != layout) {
                            // Assembly reads every corner with one layout.
                            fail(String(u"faces of group '") + activeGroup->name + u"' mix corner layouts");
                        }
                        try {
                            // Indices are resolved now because negative ones depend on how many
                            // elements precede this line. They are stored as position, normal,
                            // texture coordinate, although the text has the normal last: "1/2/3"
                            // becomes 0, 2, 1. The loop in build reads them back in this order.
                            activeGroup->faces.push_back(getIndex(parts[0], static_cast<int32_t>(verts.size() / 3)));
                            if (layout & kNormal)
                                activeGroup->faces.push_back(getIndex(parts[2], static_cast<int32_t>(norms.size() / 3)));
                            if (layout & kUV)
                                activeGroup->faces.push_back(getIndex(parts[1], static_cast<int32_t>(uvs.size() / 2)));
                        } catch (const NumberFormatError&) {
                            // Rethrown through fail so that the message names the file and line.
                            fail(String(u"not an index: ") + tokens[k]);
                        }
                    }
                    activeGroup->numFaces++;
                }
            } else if (c == u'o' || c == u'g') {
                activeGroup = &setActiveGroup(tokens.size() > 1 ? tokens[1] : String(u"default"));
            } else if (first == u"mtllib") {
                if (tokens.size() < 2) fail(u"mtllib needs a file name");
                const String relative = resolveInside(u"", u"", tokens[1]);
                // Passes on the library's own folder as well, since texture names inside it
                // resolve from there. A malformed library throws and ends this parse too.
                mtl.load(folder->child(relative).get(), root, folderOf(relative));
            } else if (first == u"usemtl") {
                // The material belongs to the whole group: a later "usemtl" in the same group
                // replaces it for the faces already read as well.
                activeGroup->materialName = tokens.size() > 1 ? tokens[1].replace(u'.', u'_') : String(u"default");
            }
        }
        reader->close();
    } catch (const IOException&) {
        data::StreamUtils::closeQuietly(reader);
        // A read error gives null, which callers treat as no model, while malformed content
        // throws.
        return nullptr;
    } catch (...) {
        data::StreamUtils::closeQuietly(reader);
        throw;
    }
    return build(mtl);
}

Ref<ModelData> ObjLoader::build(MtlLoader& mtl) {
    std::erase_if(groups, [](const Ref<Group>& g) { return g->numFaces < 1; });
    if (groups.empty()) return nullptr;
    auto data = make<ModelData>();
    int32_t n = 0;
    for (const auto& group : groups) {
        // Each triangle has three vertices of its own; corners are not shared between faces. Two
        // triangles with normals make 6 vertices of 6 floats, or 36 floats.
        const int64_t numElements = int64_t(group->numFaces) * 3;
        const int32_t stride = 3 + (group->hasNorms ? 3 : 0) + (group->hasUVs ? 2 : 0);
        std::vector<float> finalVerts;
        finalVerts.reserve(static_cast<size_t>(numElements * stride));
        // Indices were resolved against the lists as read so far; check them against the
        // complete lists, so nothing reads outside them.
        auto take = [&](const std::vector<float>& list, int32_t width, int32_t index, const char16_t* kind) {
            const int64_t count = static_cast<int64_t>(list.size()) / width;
            if (index < 0 || index >= count)
                throw RuvRuntimeException(String(u"Face index outside the ") + kind + u" read in group '" + group->name +
                                          u"': " + decimal(int64_t(index) + 1) + u" of " + decimal(count));
            const float* p = list.data() + static_cast<size_t>(index) * static_cast<size_t>(width);
            finalVerts.insert(finalVerts.end(), p, p + width);
        };
        size_t i = 0;
        for (int64_t e = 0; e < numElements; e++) {
            // Consumes the indices in the order parse stored them. The attribute list below must
            // keep the same order, or the vertex data would be read with the wrong meaning.
            take(verts, 3, group->faces[i++], u"positions");
            if (group->hasNorms) take(norms, 3, group->faces[i++], u"normals");
            if (group->hasUVs) take(uvs, 2, group->faces[i++], u"texture coordinates");
        }

        std::vector<int16_t> finalIndices;
        // The vertices already lie in drawing order, so the indices just count up. The limit keeps
        // them within int16_t: at most 10922 triangles, or 32766 vertices, with 32765 as the last
        // index. Larger groups leave the list empty.
        if (numElements < 32767) {
            finalIndices.resize(static_cast<size_t>(numElements));
            for (int32_t k = 0; k < numElements; k++) finalIndices[static_cast<size_t>(k)] = static_cast<int16_t>(k);
        }

        // Sized first: growing from a one-element list trips a false array-bounds warning
        // of GCC 12 at -O2.
        std::vector<Ref<graphics::VertexAttribute>> attributes;
        attributes.reserve(3);
        attributes.emplace_back(graphics::VertexAttribute::Position());
        if (group->hasNorms) attributes.emplace_back(graphics::VertexAttribute::Normal());
        if (group->hasUVs) attributes.emplace_back(graphics::VertexAttribute::TexCoords(0));

        ++n;
        // The default group is created first in parse, so if it has faces, n is 1 here and its ids
        // are "node1", "mesh1" and "part1".
        const bool isDefault = group->name == u"default";
        const String nodeId = isDefault ? String(u"node") + decimal(n) : group->name;
        const String meshId = isDefault ? String(u"mesh") + decimal(n) : group->name;
        const String partId = isDefault ? String(u"part") + decimal(n) : group->name;

        auto node = make<ModelNode>();
        node->id = nodeId;
        node->meshId = meshId;
        node->scale = math::Vector3(1, 1, 1);
        node->translation = math::Vector3(0, 0, 0);
        node->rotation = math::Quaternion(0, 0, 0, 1);
        auto pm = make<ModelNodePart>();
        // The parts are tied together by id: this must equal the id of the mesh part below, and
        // materialId that of the material added at the end of the loop.
        pm->meshPartId = partId;
        pm->materialId = group->materialName;
        node->parts.emplace(std::vector<Ref<ModelNodePart>>{pm});

        auto part = make<ModelMeshPart>();
        part->id = partId;
        part->indices = std::move(finalIndices);
        part->primitiveType = 4;
        auto mesh = make<ModelMesh>();
        mesh->id = meshId;
        mesh->attributes = std::move(attributes);
        mesh->vertices = std::move(finalVerts);
        mesh->parts.push_back(part);

        data->nodes.add(node);
        data->meshes.add(mesh);
        // Adds one entry per group, so groups with the same material name add the same object
        // again. A name that no library defines gets a plain white material.
        data->materials.add(mtl.getMaterial(group->materialName));
    }
    return data;
}

}  // namespace ruv::g3d
