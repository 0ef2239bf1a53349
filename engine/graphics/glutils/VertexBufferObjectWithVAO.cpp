/*
 * Keeps vertices in a native block, a GL buffer filled from it, and a vertex array object that
 * remembers the attribute setup between binds. bind selects the vertex array, sets the attributes
 * again only if their locations differ from cachedLocations, and uploads the block if it is dirty.
 * cachedLocations must describe what the current vertex array holds, so whatever replaces that
 * object has to clear the cache.
 */
#include "engine/graphics/glutils/VertexBufferObjectWithVAO.h"

#include "engine/backend_ios/core/GL30.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/StoreSupport.h"

#include <algorithm>

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices,
                                                     std::initializer_list<Ref<VertexAttribute>> list)
    : VertexBufferObjectWithVAO(isStatic, numVertices, make<VertexAttributes>(list)) {}

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices,
                                                     const Ref<VertexAttributes>& attrs)
    : attributes(attrs), ownsBuffer(true), usage(detail::usageOf(isStatic)) {
    byteBuffer = detail::unsafeBlock(int64_t{attributes->vertexSize} * numVertices);
    byteBuffer->limit(0);
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Float);
    bufferHandle = Ruv::gl20->glGenBuffer();
    // Only makes the object; its attributes are set by the first bind, when the shader is known.
    createVAO();
}

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, const Ref<Buffer>& unmanagedBuffer,
                                                     const Ref<VertexAttributes>& attrs)
    : attributes(attrs), byteBuffer(requireNonNull(unmanagedBuffer, u"buffer")), usage(detail::usageOf(isStatic)) {
    // The float limit follows the limit of the block passed in, so data already inside it counts
    // as vertices in use.
    buffer = detail::elementView(byteBuffer, Buffer::Kind::Float);
    bufferHandle = Ruv::gl20->glGenBuffer();
    createVAO();
}

int32_t VertexBufferObjectWithVAO::getNumVertices() { return detail::countOf(*buffer, *attributes); }
int32_t VertexBufferObjectWithVAO::getNumMaxVertices() { return detail::maxCountOf(*byteBuffer, *attributes); }

Ref<Buffer> VertexBufferObjectWithVAO::getBuffer() {
    isDirty = true;
    return buffer;
}

void VertexBufferObjectWithVAO::bufferChanged() {
    if (!isBound) return;
    GL20& gl = *Ruv::gl20;
    // The array buffer binding is not part of a vertex array's state, so another buffer may have
    // been bound since bind.
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
    isDirty = false;
}

void VertexBufferObjectWithVAO::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setFloats(*buffer, *byteBuffer, vertices, offset, count);
    bufferChanged();
}

void VertexBufferObjectWithVAO::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    isDirty = true;
    detail::updateFloats(*byteBuffer, targetOffset, vertices, sourceOffset, count);
    buffer->position(0);
    bufferChanged();
}

void VertexBufferObjectWithVAO::bind(ShaderProgram& shader, AttributeLocations locations) {
    // Comes first, because the enable and pointer calls that follow are recorded in the vertex
    // array bound at the time.
    Ruv::gl30->glBindVertexArray(vaoHandle);
    bindAttributes(shader, locations);
    bindData();
    isBound = true;
}

// Compares the location of each attribute with the cached one and returns early if all agree. With
// {0, 1, -1} cached and a shader giving {0, 2, -1}, the second differs, so 0 and 1 are disabled,
// then 0 and 2 enabled and pointed.
void VertexBufferObjectWithVAO::bindAttributes(ShaderProgram& shader, AttributeLocations locations) {
    const VertexAttributes& attrs = *attributes;
    int32_t n = attrs.size();
    // An empty cache means this vertex array has not been set up yet.
    bool valid = !cachedLocations.empty();
    if (valid && !locations.empty()) {
        // A list of another length counts as a change, and the loop is then skipped.
        valid = locations.size() == cachedLocations.size();
        for (int32_t i = 0; valid && i < n; i++)
            valid = detail::locationOf(shader, attrs, locations, i) == cachedLocations[static_cast<size_t>(i)];
    } else if (valid) {
        for (int32_t i = 0; valid && i < n; i++)
            valid = detail::locationOf(shader, attrs, {}, i) == cachedLocations[static_cast<size_t>(i)];
    }
    if (valid) return;

    // Each attribute pointer takes in the buffer bound when it is set, so this store's buffer has
    // to be bound before the loop.
    Ruv::gl->glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    // Reads the cached locations, so it must run before they are cleared; otherwise old attributes
    // would stay enabled.
    unbindAttributes(shader);
    cachedLocations.clear();
    for (int32_t i = 0; i < n; i++) {
        int32_t location = detail::locationOf(shader, attrs, locations, i);
        // Negative locations are stored too, so that entry i belongs to attribute i and an unused
        // attribute still compares equal at the next bind.
        cachedLocations.push_back(location);
        if (location < 0) continue;
        const VertexAttribute& a = *attrs.attributes[static_cast<size_t>(i)];
        shader.enableVertexAttribute(location);
        shader.setVertexAttribute(location, a.numComponents, a.type, a.normalized, attrs.vertexSize, a.offset);
    }
}

void VertexBufferObjectWithVAO::unbindAttributes(ShaderProgram& shader) {
    size_t n = std::min(cachedLocations.size(), static_cast<size_t>(attributes->size()));
    for (size_t i = 0; i < n; i++)
        if (cachedLocations[i] >= 0) shader.disableVertexAttribute(cachedLocations[i]);
}

void VertexBufferObjectWithVAO::bindData() {
    if (!isDirty) return;
    backend::GL30& gl = *Ruv::gl30;
    // Bound again here, since bindAttributes returns without binding it when the cache is valid.
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    // The float limit decides how much is in use; 24 floats upload 96 bytes.
    byteBuffer->limit(buffer->limit() * 4);
    gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
    isDirty = false;
}

// The enabled attributes belong to the vertex array, so leaving it is enough and neither the
// shader nor the locations are needed.
void VertexBufferObjectWithVAO::unbind(ShaderProgram&, AttributeLocations) {
    Ruv::gl30->glBindVertexArray(0);
    isBound = false;
}

void VertexBufferObjectWithVAO::invalidate() {
    bufferHandle = Ruv::gl30->glGenBuffer();
    createVAO();
    // The new vertex array has no attributes set. With the old cache kept, bindAttributes would
    // find a match and leave it that way.
    cachedLocations.clear();
    isDirty = true;
}

void VertexBufferObjectWithVAO::dispose() {
    detail::deleteStore(*Ruv::gl30, GL20::GL_ARRAY_BUFFER, bufferHandle, ownsBuffer, byteBuffer);
    deleteVAO();
}

void VertexBufferObjectWithVAO::createVAO() {
    int32_t handle = 0;
    Ruv::gl30->glGenVertexArrays(1, &handle, 0);
    vaoHandle = handle;
}

void VertexBufferObjectWithVAO::deleteVAO() {
    // -1 marks the object as gone, so disposing twice deletes it once.
    if (vaoHandle == -1) return;
    int32_t handle = vaoHandle;
    Ruv::gl30->glDeleteVertexArrays(1, &handle, 0);
    vaoHandle = -1;
}

}  // namespace ruv::graphics
