/*
 * Keeps vertices, indices and optional per-instance data in separate stores, and draws them with a
 * shader program. The constructors choose or adopt the stores and enter the mesh in a list kept
 * per application; the setters and getters then pass through to the stores. render() lets
 * held-back drawing go first, checks the range, binds, picks one of the GL draw calls by store
 * kind, index count and instance count, and unbinds. invalidateAllMeshes() walks the list and has
 * each mesh invalidate its vertex and index stores, and dispose() takes a mesh off the list before
 * its stores go.
 */
#include "engine/graphics/Mesh.h"

#include "engine/graphics/DrawHook.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL30.h"
#include "engine/backend_ios/core/PixelWrites.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/ManagedObjects.h"
#include "engine/graphics/glutils/IndexArray.h"
#include "engine/graphics/glutils/IndexBufferObject.h"
#include "engine/graphics/glutils/IndexBufferObjectSubData.h"
#include "engine/graphics/glutils/InstanceBufferObject.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/VertexArray.h"
#include "engine/graphics/glutils/VertexBufferObject.h"
#include "engine/graphics/glutils/VertexBufferObjectSubData.h"
#include "engine/graphics/glutils/VertexBufferObjectWithVAO.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <array>
#include <cstring>

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

namespace {

// Made on first use and never deleted, so the list still exists for a mesh disposed of while the
// program's statics are being destroyed.
ManagedObjects<Mesh>& managed() {
    static auto* meshes = new ManagedObjects<Mesh>();
    return *meshes;
}

// Takes the vertex array object store whenever a GL 3.0 interface is present. The constructors
// without a type use this; those with one get exactly the store they name.
Ref<VertexData> makeVertexBuffer(bool isStatic, int32_t maxVertices, const Ref<VertexAttributes>& attributes) {
    if (Ruv::gl30) return make<VertexBufferObjectWithVAO>(isStatic, maxVertices, attributes);
    return make<VertexBufferObject>(isStatic, maxVertices, attributes);
}

// isStatic has no effect for VertexArray, which lives in CPU memory. The throw is reached only by
// a value cast from outside the enumeration.
Ref<VertexData> vertexStoreOf(Mesh::VertexDataType type, bool isStatic, int32_t maxVertices,
                              const Ref<VertexAttributes>& attributes) {
    switch (type) {
        case Mesh::VertexDataType::VertexArray: return make<VertexArray>(maxVertices, attributes);
        case Mesh::VertexDataType::VertexBufferObject:
            return make<VertexBufferObject>(isStatic, maxVertices, attributes);
        case Mesh::VertexDataType::VertexBufferObjectSubData:
            return make<VertexBufferObjectSubData>(isStatic, maxVertices, attributes);
        case Mesh::VertexDataType::VertexBufferObjectWithVAO:
            return make<VertexBufferObjectWithVAO>(isStatic, maxVertices, attributes);
    }
    throw ArgumentError(u"unknown vertex data type");
}

// Both VertexBufferObjectSubData and VertexBufferObjectWithVAO get the sub-data index store, since
// there is no index store special to vertex array objects.
Ref<IndexData> indexStoreOf(Mesh::VertexDataType type, bool isStatic, int32_t maxIndices) {
    switch (type) {
        case Mesh::VertexDataType::VertexArray: return make<IndexArray>(maxIndices);
        case Mesh::VertexDataType::VertexBufferObject: return make<IndexBufferObject>(isStatic, maxIndices);
        default: return make<IndexBufferObjectSubData>(isStatic, maxIndices);
    }
}

// Runs parallel to kTypeNames, and vertexDataTypeName() uses the enum value itself as the index. A
// new type must go at the same place in the enumeration and in both arrays.
constexpr std::array<Mesh::VertexDataType, 4> kTypes = {
    Mesh::VertexDataType::VertexArray, Mesh::VertexDataType::VertexBufferObject,
    Mesh::VertexDataType::VertexBufferObjectSubData, Mesh::VertexDataType::VertexBufferObjectWithVAO};
constexpr std::array<const char16_t*, 4> kTypeNames = {u"VertexArray", u"VertexBufferObject",
                                                       u"VertexBufferObjectSubData", u"VertexBufferObjectWithVAO"};

}  // namespace

std::span<const Mesh::VertexDataType> Mesh::vertexDataTypeValues() { return kTypes; }

String Mesh::vertexDataTypeName(VertexDataType type) { return String(kTypeNames.at(static_cast<size_t>(type))); }

// The match is exact, including case; an unknown or empty name throws.
Mesh::VertexDataType Mesh::vertexDataTypeValueOf(const String& name) {
    for (size_t i = 0; i < kTypes.size(); i++)
        if (name == String(kTypeNames[i])) return kTypes[i];
    throw ArgumentError(u"No enum constant ruv.graphics.Mesh.VertexDataType." + name);
}

// Adopts stores made elsewhere. vertexArray must be true exactly when they are client arrays:
// render() goes by it to pass either the index buffer itself or a byte offset into the bound one.
Mesh::Mesh(const Ref<VertexData>& v, const Ref<IndexData>& i, bool vertexArray)
    : vertices(requireNonNull(v, u"vertices")), indices(requireNonNull(i, u"indices")), isVertexArray(vertexArray) {
    addManagedMesh();
}

Mesh::Mesh(bool isStatic, int32_t maxVertices, int32_t maxIndices, const Ref<VertexAttributes>& attributes)
    : Mesh(isStatic, isStatic, maxVertices, maxIndices, attributes) {}

Mesh::Mesh(bool staticVertices, bool staticIndices, int32_t maxVertices, int32_t maxIndices,
           const Ref<VertexAttributes>& attributes)
    : vertices(makeVertexBuffer(staticVertices, maxVertices, requireNonNull(attributes, u"attributes"))),
      indices(make<IndexBufferObject>(staticIndices, maxIndices)),
      isVertexArray(false) {
    addManagedMesh();
}

Mesh::Mesh(VertexDataType type, bool isStatic, int32_t maxVertices, int32_t maxIndices,
           const Ref<VertexAttributes>& attributes)
    : vertices(vertexStoreOf(type, isStatic, maxVertices, requireNonNull(attributes, u"attributes"))),
      indices(indexStoreOf(type, isStatic, maxIndices)),
      isVertexArray(type == VertexDataType::VertexArray) {
    addManagedMesh();
}

// The list holds a counted reference, so a mesh stays alive until dispose() or clearAllMeshes()
// drops it, even when nobody else keeps it. Ruv::app at this moment is the key it is filed under.
void Mesh::addManagedMesh() { managed().add(Ruv::app, this); }

Mesh& Mesh::enableInstancedRendering(bool isStatic, int32_t maxInstances,
                                     std::initializer_list<Ref<VertexAttribute>> attributes) {
    return enableInstancedRendering(isStatic, maxInstances, make<VertexAttributes>(attributes));
}

Mesh& Mesh::enableInstancedRendering(bool isStatic, int32_t maxInstances, const Ref<VertexAttributes>& attributes) {
    if (instancedRendering)
        throw RuvRuntimeException(
            u"Trying to enable InstancedRendering on same Mesh instance twice. Use disableInstancedRendering to clean "
            u"up old InstanceData first");
    instances = make<InstanceBufferObject>(isStatic, maxInstances, attributes);
    // Set after the store is made: if making it throws, the mesh still counts as not instanced,
    // and render() may rely on instances being there when the flag is set.
    instancedRendering = true;
    return *this;
}

// Does nothing when instancing is off. Afterwards the instance setters throw until it is enabled
// again.
Mesh& Mesh::disableInstancedRendering() {
    if (instancedRendering) {
        instancedRendering = false;
        instances->dispose();
        instances = nullptr;
    }
    return *this;
}

namespace {
// Turns a missing store into an exception with a message, where the setters would otherwise go
// through a null reference.
InstanceData& requireInstances(const Ref<InstanceData>& instances) {
    if (!instances) throw RuvRuntimeException(u"An InstanceBufferObject must be set before setting instance data!");
    return *instances;
}
int32_t sizeOf(std::span<const float> values) { return static_cast<int32_t>(values.size()); }
}  // namespace

Mesh& Mesh::setInstanceData(std::span<const float> data, int32_t offset, int32_t count) {
    requireInstances(instances).setInstanceData(data, offset, count);
    return *this;
}
Mesh& Mesh::setInstanceData(std::span<const float> data) { return setInstanceData(data, 0, sizeOf(data)); }
Mesh& Mesh::setInstanceData(Buffer& data, int32_t count) {
    requireInstances(instances).setInstanceData(data, count);
    return *this;
}
// Takes the limit as the count, whatever the position: a buffer at position 4 with limit 16 passes
// 16.
Mesh& Mesh::setInstanceData(Buffer& data) { return setInstanceData(data, data.limit()); }
Mesh& Mesh::updateInstanceData(int32_t targetOffset, std::span<const float> data) {
    return updateInstanceData(targetOffset, data, 0, sizeOf(data));
}
Mesh& Mesh::updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                               int32_t count) {
    requireInstances(instances).updateInstanceData(targetOffset, data, sourceOffset, count);
    return *this;
}
// Reads from source offset 0 up to the limit; the buffer's position is not taken into account.
Mesh& Mesh::updateInstanceData(int32_t targetOffset, Buffer& data) {
    return updateInstanceData(targetOffset, data, 0, data.limit());
}
Mesh& Mesh::updateInstanceData(int32_t targetOffset, Buffer& data, int32_t sourceOffset, int32_t count) {
    requireInstances(instances).updateInstanceData(targetOffset, data, sourceOffset, count);
    return *this;
}

Mesh& Mesh::setVertices(std::span<const float> v) { return setVertices(v, 0, sizeOf(v)); }
Mesh& Mesh::setVertices(std::span<const float> v, int32_t offset, int32_t count) {
    vertices->setVertices(v, offset, count);
    return *this;
}
Mesh& Mesh::updateVertices(int32_t targetOffset, std::span<const float> source) {
    return updateVertices(targetOffset, source, 0, sizeOf(source));
}
Mesh& Mesh::updateVertices(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset, int32_t count) {
    vertices->updateVertices(targetOffset, source, sourceOffset, count);
    return *this;
}

// A count of -1 asks for as many floats as both the mesh and v allow.
std::span<float> Mesh::getVertices(std::span<float> v) { return getVertices(0, -1, v, 0); }
std::span<float> Mesh::getVertices(int32_t offsetSource, std::span<float> v) {
    return getVertices(offsetSource, -1, v, 0);
}
std::span<float> Mesh::getVertices(int32_t offsetSource, int32_t count, std::span<float> v) {
    return getVertices(offsetSource, count, v, 0);
}

// Offsets and counts are in floats. With 4 vertices of 20 bytes max is 20; offsetSource 5, count
// -1, a v of 12 floats and offsetDest 2 give the smaller of 15 and 10, so 10 floats are copied.
std::span<float> Mesh::getVertices(int32_t offsetSource, int32_t count, std::span<float> v, int32_t offsetDest) {
    const int64_t length = static_cast<int64_t>(v.size());
    // The vertex size is in bytes, hence the division by 4. The 64-bit arithmetic keeps large
    // products and sums from wrapping before they are compared.
    const int64_t max = int64_t{getNumVertices()} * getVertexSize() / 4;
    int64_t n = count;
    if (n == -1) n = std::min(max - offsetSource, length - offsetDest);
    // Only -1 is special, so other negative counts and 0 are refused here. An empty mesh or an
    // empty v ends here too, because n then comes out as 0 or less.
    if (offsetSource < 0 || n <= 0 || offsetSource + n > max || offsetDest < 0 || offsetDest >= length)
        throw IndexError();
    // Can fail only for an explicit count, as -1 has already been cut to the room in v.
    if (length - offsetDest < n)
        throw ArgumentError(u"not enough room in vertices array, has " + num::toString(length) + u" floats, needs " +
                            num::toString(n));
    Ref<Buffer> buffer = getVerticesBuffer();
    const int32_t position = buffer->position();
    buffer->position(offsetSource);
    std::memcpy(v.data() + offsetDest, static_cast<const float*>(buffer->address()) + offsetSource,
                static_cast<size_t>(n) * sizeof(float));
    // Puts the store's buffer back as it was found, since others may hold the same buffer and rely
    // on its position.
    buffer->position(position);
    return v;
}

Mesh& Mesh::setIndices(std::span<const int16_t> i) { return setIndices(i, 0, static_cast<int32_t>(i.size())); }
Mesh& Mesh::setIndices(std::span<const int16_t> i, int32_t offset, int32_t count) {
    indices->setIndices(i, offset, count);
    return *this;
}

void Mesh::getIndices(std::span<int16_t> i) { getIndices(0, -1, i, 0); }
void Mesh::getIndices(std::span<int16_t> i, int32_t destOffset) { getIndices(0, -1, i, destOffset); }
void Mesh::getIndices(int32_t srcOffset, std::span<int16_t> i, int32_t destOffset) {
    getIndices(srcOffset, -1, i, destOffset);
}

// Any negative count means all indices from srcOffset on: with 12 indices and srcOffset 8 it
// becomes 4. Unlike getVertices(), it is not cut to the room in out; too little room throws.
void Mesh::getIndices(int32_t srcOffset, int32_t count, std::span<int16_t> out, int32_t destOffset) {
    const int32_t max = getNumIndices();
    if (count < 0) count = max - srcOffset;
    // srcOffset must name an existing index even when count is 0, so a mesh without indices throws
    // for every call.
    if (srcOffset < 0 || srcOffset >= max || int64_t{srcOffset} + count > max)
        throw ArgumentError(u"Invalid range specified, offset: " + num::toString(srcOffset) + u", count: " +
                            num::toString(count) + u", max: " + num::toString(max));
    const int64_t length = static_cast<int64_t>(out.size());
    if (length - destOffset < count)
        throw ArgumentError(u"not enough room in indices array, has " + num::toString(length) + u" shorts, needs " +
                            num::toString(count));
    // Needs its own test: a negative destOffset makes the room computed above look larger, and the
    // copy would start before the array.
    if (destOffset < 0) throw IndexError(u"destOffset < 0: " + num::toString(destOffset));
    Ref<Buffer> buffer = getIndicesBuffer();
    const int32_t position = buffer->position();
    buffer->position(srcOffset);
    std::memcpy(out.data() + destOffset, static_cast<const int16_t*>(buffer->address()) + srcOffset,
                static_cast<size_t>(count) * sizeof(int16_t));
    buffer->position(position);
}

int32_t Mesh::getNumIndices() { return indices->getNumIndices(); }
int32_t Mesh::getNumVertices() { return vertices->getNumVertices(); }
int32_t Mesh::getMaxVertices() { return vertices->getNumMaxVertices(); }
int32_t Mesh::getMaxIndices() { return indices->getNumMaxIndices(); }
// In bytes, not floats.
int32_t Mesh::getVertexSize() { return vertices->getAttributes()->vertexSize; }

void Mesh::bind(ShaderProgram& shader) { bind(shader, {}); }

// Empty instance and index stores are left unbound. unbind() repeats the same tests, so the
// instance and index counts must not go to or from 0 between the two calls, or a store would stay
// bound or be unbound without a bind.
void Mesh::bind(ShaderProgram& shader, AttributeLocations locations) {
    vertices->bind(shader, locations);
    if (instances && instances->getNumInstances() > 0) instances->bind(shader, locations);
    if (indices->getNumIndices() > 0) indices->bind();
}

void Mesh::unbind(ShaderProgram& shader) { unbind(shader, {}); }

// Expects the same shader and locations that bind() was given.
void Mesh::unbind(ShaderProgram& shader, AttributeLocations locations) {
    vertices->unbind(shader, locations);
    if (instances && instances->getNumInstances() > 0) instances->unbind(shader, locations);
    if (indices->getNumIndices() > 0) indices->unbind();
}

// Chooses by index capacity, not by what is filled: a mesh with room for 6 indices but none set
// gets a count of 0 and draws nothing, while a mesh with no index capacity draws all its vertices.
void Mesh::render(ShaderProgram& shader, int32_t primitiveType) {
    render(shader, primitiveType, 0, indices->getNumMaxIndices() > 0 ? getNumIndices() : getNumVertices(), autoBind);
}

void Mesh::render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count) {
    render(shader, primitiveType, offset, count, autoBind);
}

namespace {
// Adds in 64 bits: an offset of 2147483647 plus a count of 1 would wrap to a negative number in 32
// bits and pass.
void checkRange(int32_t offset, int32_t count, int32_t max) {
    if (int64_t{offset} + count > max)
        throw RuvRuntimeException(u"Mesh attempting to access memory outside of the index buffer (count: " +
                                  num::toString(count) + u", offset: " + num::toString(offset) + u", max: " +
                                  num::toString(max) + u")");
}
}  // namespace

// Offset and count are in indices when the mesh has any, else in vertices. With bindNow false the
// caller must have bound the mesh with this shader already, and unbinds it afterwards.
void Mesh::render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count, bool bindNow) {
    // Leaves before the hooks, so an empty draw neither makes a recording batch draw out what it
    // kept nor adds to the count of draws.
    if (count == 0) return;
    // What was held back from the frame goes down first, before this mesh is bound.
    if (backend::beforePixelAccess) backend::beforePixelAccess();
    if (drawhook::beforeDraw) drawhook::beforeDraw();
    // Counted before the range checks, so a draw that they refuse counts as well.
    ++drawhook::draws;
    // Goes by the indices set now, while the range is checked against the capacity. An explicit
    // count on a mesh whose indices were never filled therefore draws vertices.
    const bool indexed = indices->getNumIndices() > 0;
    // Checked before binding: a failed draw must not leave the stores marked bound, or
    // later changes would be written into whatever buffer GL has bound then. Client
    // arrays are read from CPU memory, so their vertex range is checked as well.
    if (indexed)
        checkRange(offset, count, indices->getNumMaxIndices());
    else if (isVertexArray)
        checkRange(offset, count, vertices->getNumMaxVertices());
    if (bindNow) bind(shader);
    if (isVertexArray) {
        if (indexed) {
            // With client arrays GL reads the indices from CPU memory, so the offset is given
            // through the buffer's position, which is put back after the draw.
            Ref<Buffer> buffer = indices->getBuffer();
            const int32_t position = buffer->position();
            buffer->position(offset);
            Ruv::gl20->glDrawElements(primitiveType, count, GL20::GL_UNSIGNED_SHORT, buffer.get());
            buffer->position(position);
        } else {
            Ruv::gl20->glDrawArrays(primitiveType, offset, count);
        }
    } else {
        // Instancing applies only to buffer objects; client arrays have been drawn above without
        // it. Enabled instancing with no instances set gives 0 here and falls back to one plain
        // draw.
        const int32_t numInstances = instancedRendering ? instances->getNumInstances() : 0;
        // Indices in a bound buffer are addressed in bytes, and each takes 2: offset 6 becomes
        // byte 12. The array draws below take the offset in vertices, unscaled.
        if (indexed) {
            if (numInstances > 0)
                Ruv::gl30->glDrawElementsInstanced(primitiveType, count, GL20::GL_UNSIGNED_SHORT, offset * 2,
                                                   numInstances);
            else
                Ruv::gl20->glDrawElements(primitiveType, count, GL20::GL_UNSIGNED_SHORT, offset * 2);
        } else if (numInstances > 0) {
            // Instanced draws go through Ruv::gl30, so a mesh with instances set needs a GL 3.0
            // context.
            Ruv::gl30->glDrawArraysInstanced(primitiveType, offset, count, numInstances);
        } else {
            Ruv::gl20->glDrawArrays(primitiveType, offset, count);
        }
    }
    if (bindNow) unbind(shader);
}

void Mesh::dispose() {
    Ref<Mesh> self(this);  // the managed list may hold the last reference
    // Looked up under the current Ruv::app, so the entry is found only if that is still the
    // application the mesh was made under. Taking it off first keeps a later reload from reaching
    // disposed stores.
    managed().remove(Ruv::app, this);
    vertices->dispose();
    if (instances) instances->dispose();
    indices->dispose();
}

Ref<VertexAttribute> Mesh::getVertexAttribute(int32_t usage) { return vertices->getAttributes()->findByUsage(usage); }
const Ref<VertexAttributes>& Mesh::getVertexAttributes() { return vertices->getAttributes(); }
Ref<Buffer> Mesh::getVerticesBuffer() { return vertices->getBuffer(); }
Ref<Buffer> Mesh::getIndicesBuffer() { return indices->getBuffer(); }

// Sends nothing to GL by itself; it only passes the call on to the stores. ManagedObjects calls it
// by this name for each listed mesh.
void Mesh::reload() {
    vertices->invalidate();
    indices->invalidate();
}

// For use after a context loss, when the GL buffers behind the meshes are gone.
void Mesh::invalidateAllMeshes(backend::Application* app) { managed().reloadAll(app); }
// Drops the application's list without calling dispose() on the meshes; one that only the list was
// holding is released with it.
void Mesh::clearAllMeshes(backend::Application* app) { managed().clear(app); }
// One application with 12 meshes gives "Managed meshes/app: { 12 }".
String Mesh::getManagedStatus() { return managed().status(u"Managed meshes/app: { "); }

}  // namespace ruv::graphics
