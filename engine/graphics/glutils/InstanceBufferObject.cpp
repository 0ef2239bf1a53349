/*
 * Keeps per-instance float attributes in a CPU block and feeds them to a GL array buffer whose
 * attributes advance once per instance. Setters write the block and, while the store is bound,
 * replace the GL data at once; otherwise the dirty flag leaves the upload to the next bind. bind
 * also points the shader's attribute slots at the buffer, and unbind turns the same slots off, so
 * both need the same shader and locations.
 */
#include "engine/graphics/glutils/InstanceBufferObject.h"

#include "engine/backend_ios/core/GL30.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/StoreSupport.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

InstanceBufferObject::InstanceBufferObject(bool isStatic, int32_t numInstances,
                                           std::initializer_list<Ref<VertexAttribute>> list)
    : InstanceBufferObject(isStatic, numInstances, make<VertexAttributes>(list)) {}

InstanceBufferObject::InstanceBufferObject(bool isStatic, int32_t numInstances, const Ref<VertexAttributes>& attrs) {
    // Checked before any GL object is made, because bind later calls the GL 3.0 interface without
    // testing it.
    if (!Ruv::gl30)
        throw RuvRuntimeException(u"InstanceBufferObject requires a device running with GLES 3.0 compatibilty");
    bufferHandle = Ruv::gl20->glGenBuffer();
    // vertexSize is the byte size of one instance's attributes. The product is taken in 64 bits:
    // 16 bytes for 100 instances ask for 1600.
    auto block = detail::unsafeBlock(int64_t{attrs->vertexSize} * numInstances);
    // The block holds no instance data yet, so its limit is 0 before setBuffer takes it over.
    block->limit(0);
    setBuffer(block, true, attrs);
    setUsage(detail::usageOf(isStatic));
}

int32_t InstanceBufferObject::getNumInstances() { return detail::countOf(*buffer, *attributes); }
int32_t InstanceBufferObject::getNumMaxInstances() { return detail::maxCountOf(*byteBuffer, *attributes); }

Ref<Buffer> InstanceBufferObject::getBuffer() {
    // Writes through the returned buffer go unnoticed here, so the next bind uploads the data
    // whether or not it changed.
    isDirty = true;
    return buffer;
}

void InstanceBufferObject::setBuffer(const Ref<Buffer>& data, bool owns, const Ref<VertexAttributes>& value) {
    detail::replaceBlock(isBound, ownsBuffer, byteBuffer, buffer, data, owns);
    attributes = value;
}

void InstanceBufferObject::setUsage(int32_t value) {
    // The usage is an argument of the glBufferData calls, so a new value takes effect with the
    // next upload.
    if (isBound) throw RuvRuntimeException(u"Cannot change usage while VBO is bound");
    usage = value;
}

void InstanceBufferObject::bufferChanged() {
    if (!isBound) return;
    GL20& gl = *Ruv::gl20;
    // Orphans the old storage before the new data goes in.
    gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), nullptr, usage);
    gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
    isDirty = false;
}

void InstanceBufferObject::setInstanceData(std::span<const float> data, int32_t offset, int32_t count) {
    isDirty = true;
    detail::setFloats(*buffer, *byteBuffer, data, offset, count);
    bufferChanged();
}

void InstanceBufferObject::setInstanceData(Buffer& data, int32_t count) {
    isDirty = true;
    detail::setFloats(*buffer, *byteBuffer, data, count);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                                              int32_t count) {
    isDirty = true;
    detail::updateFloats(*byteBuffer, targetOffset, data, sourceOffset, count);
    // The data went in through the byte block; the float view is put back at its start before any
    // upload.
    buffer->position(0);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, Buffer& data, int32_t sourceOffset,
                                              int32_t count) {
    isDirty = true;
    detail::updateFloats(*byteBuffer, targetOffset, data, sourceOffset, count);
    buffer->position(0);
    bufferChanged();
}

void InstanceBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    GL20& gl = *Ruv::gl20;
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        // The float view's limit counts floats and the byte block's counts bytes, so 32 floats
        // become 128 bytes. Deriving it here picks up a limit that the caller changed through
        // getBuffer.
        byteBuffer->limit(buffer->limit() * 4);
        gl.glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer->limit(), byteBuffer.get(), usage);
        isDirty = false;
    }
    const VertexAttributes& attrs = *attributes;
    for (int32_t i = 0; i < attrs.size(); i++) {
        int32_t location = detail::locationOf(shader, attrs, locations, i);
        // A negative location means the shader has no such attribute; it is skipped so that one
        // store can serve shaders that use only some of its attributes.
        if (location < 0) continue;
        const VertexAttribute& a = *attrs.attributes[static_cast<size_t>(i)];
        // The unit shifts the slot, which lets several attributes share one base location:
        // location 3 with unit 2 uses slot 5.
        int32_t slot = location + a.unit;
        shader.enableVertexAttribute(slot);
        shader.setVertexAttribute(slot, a.numComponents, a.type, a.normalized, attrs.vertexSize, a.offset);
        // Divisor 1 moves this slot on once per instance instead of once per vertex.
        Ruv::gl30->glVertexAttribDivisor(slot, 1);
    }
    isBound = true;
}

void InstanceBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    const VertexAttributes& attrs = *attributes;
    for (int32_t i = 0; i < attrs.size(); i++) {
        // Looks the locations up again by the same rule as bind, so the slots disabled are those
        // that bind enabled.
        int32_t location = detail::locationOf(shader, attrs, locations, i);
        if (location >= 0) shader.disableVertexAttribute(location + attrs.attributes[static_cast<size_t>(i)]->unit);
    }
    Ruv::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void InstanceBufferObject::invalidate() {
    bufferHandle = Ruv::gl20->glGenBuffer();
    // The new GL buffer has no storage yet; the next bind fills it from the CPU block.
    isDirty = true;
}

void InstanceBufferObject::dispose() {
    detail::deleteStore(*Ruv::gl20, GL20::GL_ARRAY_BUFFER, bufferHandle, ownsBuffer, byteBuffer);
}

}  // namespace ruv::graphics
