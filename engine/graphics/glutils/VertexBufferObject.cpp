/*
 * Keeps vertices in a native block and copies them into a GL array buffer by giving the buffer new
 * contents each time. Writes go to the block and set isDirty; if the store is bound they are
 * uploaded at once, otherwise bind does it before pointing the attributes. The block stays the
 * source of the data, so a new GL buffer can be filled from it after invalidate.
 */
#include "engine/graphics/glutils/VertexBufferObject.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/StoreSupport.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

namespace {
// The limit is cleared before setBuffer makes the float view, so that view starts empty too.
Ref<Buffer> emptyBlock(const VertexAttributes& attributes, int32_t numVertices) {
    auto block = detail::unsafeBlock(int64_t{attributes.vertexSize} * numVertices);
    block->limit(0);
    return block;
}
}  // namespace

VertexBufferObject::VertexBufferObject(bool isStatic, int32_t numVertices,
                                       std::initializer_list<Ref<VertexAttribute>> list)
    : VertexBufferObject(isStatic, numVertices, make<VertexAttributes>(list)) {}

VertexBufferObject::VertexBufferObject(bool isStatic, int32_t numVertices, const Ref<VertexAttributes>& attrs)
    : VertexBufferObject(detail::usageOf(isStatic), emptyBlock(*attrs, numVertices), true, attrs) {}

// Shared end of the constructors. isBound is still false here, so neither setter is stopped by its
// bound check.
VertexBufferObject::VertexBufferObject(int32_t usageHint, const Ref<Buffer>& data, bool owns,
                                       const Ref<VertexAttributes>& attrs) {
    bufferHandle = Ruv::gl20->glGenBuffer();
    setBuffer(data, owns, attrs);
    setUsage(usageHint);
}

int32_t VertexBufferObject::getNumVertices() { return detail::countOf(*buffer, *attributes); }
int32_t VertexBufferObject::getNumMaxVertices() { return detail::maxCountOf(*byteBuffer, *attributes); }

Ref<Buffer> VertexBufferObject::getBuffer() {
    // The caller may write through the view unseen, so the next bind uploads whether or not
    // anything changed.
    isDirty = true;
    return buffer;
}

void VertexBufferObject::setBuffer(const Ref<Buffer>& data, bool owns, const Ref<VertexAttributes>& value) {
    // This can throw before changing anything, so the attributes are replaced only afterwards and
    // keep matching the block.
    detail::replaceBlock(isBound, ownsBuffer, byteBuffer, buffer, data, owns);
    attributes = value;
}

void VertexBufferObject::setUsage(int32_t value) {
    if (isBound) throw RuvRuntimeException(u"Cannot change usage while VBO is bound");
    usage = value;
}

void VertexBufferObject::bufferChanged() {
    // Unbound, the array buffer target may hold another store's buffer; isDirty stays set and bind
    // uploads later.
    if (!isBound) return;
    Ruv::gl20->glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
    isDirty = false;
}

void VertexBufferObject::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setFloats(*buffer, *byteBuffer, vertices, offset, count);
    bufferChanged();
}

void VertexBufferObject::updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                        int32_t count) {
    isDirty = true;
    // Limits stay as they are: after setting 12 floats, an update uploads 48 bytes again, the
    // whole range in use.
    detail::updateFloats(*byteBuffer, targetOffset, vertices, sourceOffset, count);
    buffer->position(0);
    bufferChanged();
}

void VertexBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        // A caller may have moved the float limit through getBuffer(), so the byte limit, which
        // sizes the upload, is taken from it.
        byteBuffer->limit(buffer->limit() * 4);
        gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
        isDirty = false;
    }
    detail::pointAttributes(shader, *attributes, locations);
    isBound = true;
}

void VertexBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    detail::disableAttributes(shader, *attributes, locations);
    Ruv::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void VertexBufferObject::invalidate() {
    // The old handle is dropped without a delete, and isDirty makes the next bind fill the new
    // buffer.
    bufferHandle = Ruv::gl20->glGenBuffer();
    isDirty = true;
}

void VertexBufferObject::dispose() {
    detail::deleteStore(*Ruv::gl20, GL20::GL_ARRAY_BUFFER, bufferHandle, ownsBuffer, byteBuffer);
}

}  // namespace ruv::graphics
