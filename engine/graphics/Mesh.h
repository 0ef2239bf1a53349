#pragma once
// Drawable geometry: one vertex store, one index store and, optionally, per-instance
// data, drawn with a shader program as points, lines or triangles. Meshes are listed
// per application so that their GL objects can be made again after a context loss.
// GL thread only.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/graphics/glutils/IndexData.h"
#include "engine/graphics/glutils/InstanceData.h"
#include "engine/graphics/glutils/VertexData.h"
#include "engine/math/Vector3.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/lang/String.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace ruv::backend {
class Application;
}
namespace ruv::math {
class Matrix3;
class Matrix4;
}  // namespace ruv::math

namespace ruv::graphics {

template <class T>
class ManagedObjects;

class Mesh : public Object, public backend::Disposable {
public:
    // Which stores a mesh uses (ordinals as declared): client arrays, buffer objects
    // re-specified on change, buffer objects written in place, and buffer objects with
    // a vertex array object (GL ES 3.0).
    enum class VertexDataType { VertexArray, VertexBufferObject, VertexBufferObjectSubData, VertexBufferObjectWithVAO };
    static std::span<const VertexDataType> vertexDataTypeValues();
    static String vertexDataTypeName(VertexDataType type);
    // ArgumentError "No enum constant ruv.graphics.Mesh.VertexDataType.<name>".
    static VertexDataType vertexDataTypeValueOf(const String& name);

    // The vertex store follows the GL interface: with GL ES 3.0 one with a vertex array
    // object, else a plain buffer object; indices in an IndexBufferObject.
    template <class... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, Ref<VertexAttribute>> && ...))
    Mesh(bool isStatic, int32_t maxVertices, int32_t maxIndices, A&&... attributes)
        : Mesh(isStatic, maxVertices, maxIndices, make<VertexAttributes>(Ref<VertexAttribute>(attributes)...)) {}
    Mesh(bool isStatic, int32_t maxVertices, int32_t maxIndices, const Ref<VertexAttributes>& attributes);
    Mesh(bool staticVertices, bool staticIndices, int32_t maxVertices, int32_t maxIndices,
         const Ref<VertexAttributes>& attributes);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, Ref<VertexAttribute>> && ...))
    Mesh(VertexDataType type, bool isStatic, int32_t maxVertices, int32_t maxIndices, A&&... attributes)
        : Mesh(type, isStatic, maxVertices, maxIndices, make<VertexAttributes>(Ref<VertexAttribute>(attributes)...)) {}
    Mesh(VertexDataType type, bool isStatic, int32_t maxVertices, int32_t maxIndices,
         const Ref<VertexAttributes>& attributes);

    // RuvRuntimeException "Trying to enable InstancedRendering on same Mesh instance
    // twice. Use disableInstancedRendering to clean up old InstanceData first".
    virtual Mesh& enableInstancedRendering(bool isStatic, int32_t maxInstances,
                                           std::initializer_list<Ref<VertexAttribute>> attributes);
    virtual Mesh& enableInstancedRendering(bool isStatic, int32_t maxInstances,
                                           const Ref<VertexAttributes>& attributes);
    // Disposes the instance store.
    virtual Mesh& disableInstancedRendering();
    // Without instance store: RuvRuntimeException "An InstanceBufferObject must be set
    // before setting instance data!" (also for the updates).
    virtual Mesh& setInstanceData(std::span<const float> data, int32_t offset, int32_t count);
    virtual Mesh& setInstanceData(std::span<const float> data);
    // count floats from the buffer's position; the short form takes its limit.
    virtual Mesh& setInstanceData(backend::Buffer& data, int32_t count);
    virtual Mesh& setInstanceData(backend::Buffer& data);
    virtual Mesh& updateInstanceData(int32_t targetOffset, std::span<const float> data);
    virtual Mesh& updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                                     int32_t count);
    virtual Mesh& updateInstanceData(int32_t targetOffset, backend::Buffer& data);
    virtual Mesh& updateInstanceData(int32_t targetOffset, backend::Buffer& data, int32_t sourceOffset,
                                     int32_t count);
    virtual Mesh& setVertices(std::span<const float> vertices);
    virtual bool isInstanced() const { return instancedRendering; }
    virtual Mesh& setVertices(std::span<const float> vertices, int32_t offset, int32_t count);
    virtual Mesh& updateVertices(int32_t targetOffset, std::span<const float> source);
    virtual Mesh& updateVertices(int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                                 int32_t count);
    // Copies floats of the vertices in use into the array and returns it. A count of -1
    // takes the rest, as far as the array has room. Out of range: IndexError; too small
    // an array: ArgumentError "not enough room in vertices array, has <n> floats, needs <count>".
    virtual std::span<float> getVertices(std::span<float> vertices);
    virtual std::span<float> getVertices(int32_t offsetSource, std::span<float> vertices);
    virtual std::span<float> getVertices(int32_t offsetSource, int32_t count, std::span<float> vertices);
    virtual std::span<float> getVertices(int32_t offsetSource, int32_t count, std::span<float> vertices,
                                         int32_t offsetDest);
    virtual Mesh& setIndices(std::span<const int16_t> indices);
    virtual Mesh& setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count);
    // ArgumentError "Invalid range specified, offset: <o>, count: <c>, max: <m>" or "not
    // enough room in indices array, has <n> shorts, needs <count>". A negative count
    // takes the rest.
    virtual void getIndices(std::span<int16_t> indices);
    virtual void getIndices(std::span<int16_t> indices, int32_t destOffset);
    virtual void getIndices(int32_t srcOffset, std::span<int16_t> indices, int32_t destOffset);
    virtual void getIndices(int32_t srcOffset, int32_t count, std::span<int16_t> indices, int32_t destOffset);
    virtual int32_t getNumIndices();
    virtual int32_t getNumVertices();
    virtual int32_t getMaxVertices();
    virtual int32_t getMaxIndices();
    // Bytes per vertex.
    virtual int32_t getVertexSize();
    virtual void setAutoBind(bool value) { autoBind = value; }
    virtual void bind(ShaderProgram& shader);
    virtual void bind(ShaderProgram& shader, AttributeLocations locations);
    virtual void unbind(ShaderProgram& shader);
    virtual void unbind(ShaderProgram& shader, AttributeLocations locations);
    // All indices in use when the index store has room for any, else all vertices.
    virtual void render(ShaderProgram& shader, int32_t primitiveType);
    virtual void render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count);
    // offset and count in indices when indices are in use, else in vertices. A range
    // past the index store's maximum (or, for client arrays without indices, the vertex
    // maximum): RuvRuntimeException "Mesh attempting to access memory outside of the
    // index buffer (count: <c>, offset: <o>, max: <m>)".
    virtual void render(ShaderProgram& shader, int32_t primitiveType, int32_t offset, int32_t count, bool autoBind);
    // Leaves the managed list and disposes the stores.
    void dispose() override;
    // The first attribute with exactly that usage, or null.
    virtual Ref<VertexAttribute> getVertexAttribute(int32_t usage);
    virtual const Ref<VertexAttributes>& getVertexAttributes();
    // The stores' views; buffer-object stores upload again at the next bind.
    virtual Ref<backend::Buffer> getVerticesBuffer();

    // Geometry. Boxes and radii read the positions (first attribute of usage Position);
    // a mesh without one fails with StateError.
    // RuvRuntimeException "No vertices defined" for a mesh without vertices.
    virtual math::collision::BoundingBox calculateBoundingBox();
    virtual void calculateBoundingBox(math::collision::BoundingBox& box);
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, int32_t offset, int32_t count);
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, int32_t offset, int32_t count,
                                                    const math::Matrix4& transform);
    // Over index entries offset.. (or vertices, without indices); RuvRuntimeException
    // "Invalid part specified ( offset=<o>, count=<c>, max=<m> )".
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, int32_t offset, int32_t count);
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, int32_t offset, int32_t count,
                                                 const math::Matrix4& transform);
    // Over index entries; RuvRuntimeException "Not enough indices".
    virtual float calculateRadiusSquared(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                                         const math::Matrix4* transform);
    virtual float calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                                  const math::Matrix4& transform);
    virtual float calculateRadius(const math::Vector3& center, int32_t offset, int32_t count,
                                  const math::Matrix4& transform);
    virtual float calculateRadius(float centerX, float centerY, float centerZ, int32_t offset, int32_t count);
    virtual float calculateRadius(const math::Vector3& center, int32_t offset, int32_t count);
    virtual float calculateRadius(float centerX, float centerY, float centerZ);
    virtual float calculateRadius(const math::Vector3& center);
    virtual Ref<backend::Buffer> getIndicesBuffer();
    virtual void scale(float scaleX, float scaleY, float scaleZ);
    virtual void transform(const math::Matrix4& matrix);
    virtual void transform(const math::Matrix4& matrix, int32_t start, int32_t count);
    // Texture coordinates (first attribute of usage TexCoords; StateError without one).
    virtual void transformUV(const math::Matrix3& matrix);
    // A new mesh keeping the components of the given usages (in that order; all when
    // none is found or the list is empty), optionally merging equal vertices.
    virtual Ref<Mesh> copy(bool isStatic, bool removeDuplicates, std::span<const int32_t> usage);
    virtual Ref<Mesh> copy(bool isStatic);

    // Positions of count vertices from start: IndexError (no message) for a component
    // range outside the vertex, IndexError "start = <s>, count = <c>, vertexSize = <v>,
    // length = <l>" for a vertex range outside the array.
    static void transform(const math::Matrix4& matrix, std::span<float> vertices, int32_t vertexSize, int32_t offset,
                          int32_t dimensions, int32_t start, int32_t count);
    static void transformUV(const math::Matrix3& matrix, std::span<float> vertices, int32_t vertexSize,
                            int32_t offset, int32_t start, int32_t count);

    // The managed list, per application. Nothing in the engine calls the first two.
    // Invalidates the vertex and index stores of every mesh of the application.
    static void invalidateAllMeshes(backend::Application* app);
    static void clearAllMeshes(backend::Application* app);
    // "Managed meshes/app: { " + the count of each application + " " + "}".
    static String getManagedStatus();

protected:
    Mesh(const Ref<VertexData>& vertices, const Ref<IndexData>& indices, bool isVertexArray);
    virtual void transformUV(const math::Matrix3& matrix, int32_t start, int32_t count);

    Ref<VertexData> vertices;
    Ref<IndexData> indices;
    bool autoBind = true;
    const bool isVertexArray;
    Ref<InstanceData> instances;
    bool instancedRendering = false;  // isInstanced()
    math::Vector3 tmpV;

private:
    friend class ManagedObjects<Mesh>;
    // What the managed list replays after a context loss.
    void reload();
    void addManagedMesh();
    const VertexAttribute& positionAttribute();
    math::collision::BoundingBox& extendBox(math::collision::BoundingBox& out, int32_t offset, int32_t count,
                                            const math::Matrix4* transform);
    // The position of vertex v into tmpV (missing components 0); false for a component
    // count outside 1..3.
    bool readPosition(backend::Buffer& verts, int64_t v, int32_t stride, const VertexAttribute& position);
};

}  // namespace ruv::graphics
