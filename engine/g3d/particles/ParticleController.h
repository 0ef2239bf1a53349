#pragma once

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g3d/model/Renderable.h"
#include "engine/g3d/particles/ParallelArray.h"
#include "engine/g3d/particles/ParticleChannels.h"
#include "engine/g3d/particles/ResourceData.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/collision/BoundingBox.h"

#include <memory>

namespace ruv::g3d {

class ParticleController;
class ParticleControllerRenderData;

// Base of emitters, influencers and renderers. All hooks do nothing by default.
class ParticleControllerComponent : public Object,
                                    public backend::Disposable,
                                    public data::Json::Serializable,
                                    public ResourceDataConfigurable {
public:
    // Scratch values shared by all components (main thread only).
    static inline math::Vector3 TMP_V1, TMP_V2, TMP_V3, TMP_V4, TMP_V5, TMP_V6;
    static inline math::Quaternion TMP_Q, TMP_Q2;
    static inline math::Matrix3 TMP_M3;
    static inline math::Matrix4 TMP_M4;

    // The owner; not counted (the controller holds its components).
    ParticleController* controller = nullptr;

    virtual void activateParticles(int32_t, int32_t) {}
    virtual void killParticles(int32_t, int32_t) {}
    virtual void update() {}
    virtual void init() {}
    virtual void start() {}
    virtual void end() {}
    void dispose() override {}
    // A new component of the same kind and settings.
    virtual Ref<ParticleControllerComponent> copy() = 0;
    virtual void allocateChannels() {}
    virtual void set(ParticleController& owner) { controller = &owner; }
    void save(assets::AssetManager&, ResourceData&) override {}
    void load(assets::AssetManager&, ResourceData&) override {}
    void write(data::Json&) override {}
    void read(data::Json&, data::JsonValue*) override {}
};

class Emitter : public ParticleControllerComponent {
public:
    // Completion: 1 or more when done.
    float percent = 0;
    int32_t maxParticleCount = 4;
    int32_t minParticleCount = 0;

    Emitter() = default;
    explicit Emitter(const Emitter& regularEmitter) : ParticleControllerComponent() { set(regularEmitter); }

    // Empty the particles.
    void init() override;
    void end() override;
    virtual bool isComplete() const { return percent >= 1.0f; }
    int32_t getMinParticleCount() const { return minParticleCount; }
    void setMinParticleCount(int32_t v) { minParticleCount = v; }
    int32_t getMaxParticleCount() const { return maxParticleCount; }
    void setMaxParticleCount(int32_t v) { maxParticleCount = v; }
    void setParticleCount(int32_t min, int32_t max) {
        minParticleCount = min;
        maxParticleCount = max;
    }
    void set(const Emitter& other) {
        minParticleCount = other.minParticleCount;
        maxParticleCount = other.maxParticleCount;
    }
    using ParticleControllerComponent::set;
    void write(data::Json& json) override;
    void read(data::Json& json, data::JsonValue* jsonData) override;
};

class Influencer : public ParticleControllerComponent {};

class ParticleControllerRenderData : public Object {
public:
    // Not counted: the controller owns its renderer, which owns this.
    ParticleController* controller = nullptr;
    Ref<ParallelArray::FloatChannel> positionChannel;
};

// Takes particles to a batch for drawing; users supply batches.
class ParticleBatch : public RenderableProvider, public ResourceDataConfigurable {
public:
    virtual void begin() = 0;
    virtual void draw(ParticleControllerRenderData& data) = 0;
    virtual void end() = 0;
};

class ParticleControllerRenderer : public ParticleControllerComponent {
public:
    // Not owned.
    ParticleBatch* batch = nullptr;
    Ref<ParticleControllerRenderData> renderData;

    ParticleControllerRenderer() = default;
    explicit ParticleControllerRenderer(const Ref<ParticleControllerRenderData>& renderData) : renderData(renderData) {}

    virtual bool isCompatible(ParticleBatch& batch) = 0;
    // Keeps the batch when compatible.
    virtual bool setBatch(ParticleBatch& candidate);
    // Hands the render data to the batch.
    void update() override;
    void set(ParticleController& owner) override;
};

// One emitter, its influencers and a renderer over one parallel array of particles.
class ParticleController : public Object, public data::Json::Serializable, public ResourceDataConfigurable {
public:
    static constexpr float DEFAULT_TIME_STEP = 1.f / 60;

    String name;
    Ref<Emitter> emitter;
    utils::Array<Ref<Influencer>> influencers{true, 3};
    Ref<ParticleControllerRenderer> renderer;
    // Null until the channels are allocated.
    Ref<ParallelArray> particles;
    ParticleChannels particleChannels;
    math::Matrix4 transform;
    math::Vector3 scale{1, 1, 1};
    // Null until first asked for.
    std::unique_ptr<math::collision::BoundingBox> boundingBox;
    float deltaTime = DEFAULT_TIME_STEP, deltaTimeSqr = DEFAULT_TIME_STEP * DEFAULT_TIME_STEP;

    ParticleController() = default;
    ParticleController(const String& name, const Ref<Emitter>& emitter, const Ref<ParticleControllerRenderer>& renderer,
                       std::initializer_list<Ref<Influencer>> influencers = {});
    ParticleController(const ParticleController&) = delete;
    ParticleController& operator=(const ParticleController&) = delete;

    void setTimeStep(float delta) {
        deltaTime = delta;
        deltaTimeSqr = delta * delta;
    }
    void setTransform(const math::Matrix4& m);
    void setTransform(float x, float y, float z, float qx, float qy, float qz, float qw, float scale);
    void rotate(const math::Quaternion& rotation) { transform.rotate(rotation); }
    void rotate(const math::Vector3& axis, float angle) { transform.rotate(axis, angle); }
    void translate(const math::Vector3& translation) { transform.translate(translation); }
    void setTranslation(const math::Vector3& translation) { transform.setTranslation(translation); }
    void scaleBy(float x, float y, float z);
    void scaleBy(const math::Vector3& s) { scaleBy(s.x, s.y, s.z); }
    void mul(const math::Matrix4& m);
    void getTransform(math::Matrix4& out) const { out.set(transform); }
    bool isComplete() const { return !emitter || emitter->isComplete(); }

    // RuvRuntimeException when there is no emitter.
    void init();
    void allocateChannels(int32_t maxParticleCount);
    void bind();
    void start();
    void reset();
    void end();
    // The application's frame time.
    void update();
    void update(float delta);
    // Only when a particle is live.
    void draw();
    void activateParticles(int32_t startIndex, int32_t count);
    void killParticles(int32_t startIndex, int32_t count);
    // The emitter and influencers (not the renderer).
    void dispose();
    // Not initialised.
    Ref<ParticleController> copy();

    math::collision::BoundingBox& getBoundingBox();
    // Extended by the Position channel of every live particle.
    void calculateBoundingBox();

    // The first influencer of the type or one derived from it.
    template <class T>
    Ref<T> findInfluencer() const {
        const int32_t i = findIndex([](Influencer* x) { return dynamic_cast<T*>(x) != nullptr; });
        return i < 0 ? nullptr : Ref<T>(static_cast<T*>(influencers.items[i].get()));
    }
    template <class T>
    void removeInfluencer() {
        const int32_t i = findIndex([](Influencer* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (i >= 0) influencers.removeIndex(i);
    }
    template <class T>
    bool replaceInfluencer(const Ref<Influencer>& newInfluencer) {
        const int32_t i = findIndex([](Influencer* x) { return dynamic_cast<T*>(x) != nullptr; });
        if (i < 0) return false;
        influencers.items[i] = newInfluencer;
        return true;
    }

    void write(data::Json& json) override;
    void read(data::Json& json, data::JsonValue* jsonData) override;
    void save(assets::AssetManager& manager, ResourceData& data) override;
    void load(assets::AssetManager& manager, ResourceData& data) override;

private:
    template <class F>
    int32_t findIndex(F matches) const {
        for (int32_t i = 0; i < influencers.size; i++)
            if (matches(influencers.items[i].get())) return i;
        return -1;
    }
    // Emitter, influencers in order, renderer.
    template <class F>
    void forComponents(F f, bool withRenderer = true);
};

}  // namespace ruv::g3d
