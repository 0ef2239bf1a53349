/*
 * Defines the draw item that providers hand to shaders. A provider fills pooled renderables with a
 * mesh part, material, matrices and surroundings, and a shader is asked whether it can render one
 * before drawing it.
 */
#pragma once

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g3d/Environment.h"
#include "engine/g3d/Material.h"
#include "engine/g3d/model/MeshPart.h"
#include "engine/g3d/model/Node.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/Array.h"
#include "engine/utils/Pool.h"

namespace ruv::graphics {
class Camera;
}

namespace ruv::g3d {

class RenderContext;
class Renderable;

// Draws renderables; users of the 3D classes supply their own.
class Shader : public Object, public backend::Disposable {
public:
    virtual void init() = 0;
    virtual int32_t compareTo(Shader& other) = 0;
    virtual bool canRender(Renderable& instance) = 0;
    virtual void begin(graphics::Camera& camera, RenderContext& context) = 0;
    virtual void render(Renderable& renderable) = 0;
    virtual void end() = 0;
};

// One draw item.
class Renderable : public Object {
public:
    math::Matrix4 worldTransform;
    // The reference is fixed for the object's life, so a reused renderable gets new contents
    // through meshPart->set instead of a new mesh part.
    const Ref<MeshPart> meshPart = make<MeshPart>();
    Ref<Material> material;
    Ref<Environment> environment;
    // Null when the item is not skinned.
    BoneMatrices bones;
    Ref<Shader> shader;
    Ref<Object> userData;

    virtual Renderable& set(const Renderable& other);
};

class RenderableProvider {
public:
    virtual ~RenderableProvider() = default;
    // Appends renderables taken from the pool.
    virtual void getRenderables(utils::Array<Ref<Renderable>>& renderables, utils::Pool<Renderable>& pool) = 0;
};

}  // namespace ruv::g3d
