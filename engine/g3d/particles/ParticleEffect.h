#pragma once

#include "engine/g3d/particles/ParticleController.h"

#include <memory>

namespace ruv::g3d {

// Particle controllers moved and run together. Main thread.
class ParticleEffect : public Object,
                       public backend::Disposable,
                       public data::Json::Serializable,
                       public ResourceDataConfigurable {
public:
    utils::Array<Ref<ParticleController>> controllers{true, 3};
    // Null until first asked for.
    std::unique_ptr<math::collision::BoundingBox> bounds;

    ParticleEffect() = default;
    // A copy of each controller, in order.
    explicit ParticleEffect(const ParticleEffect& effect);
    explicit ParticleEffect(std::initializer_list<Ref<ParticleController>> list);
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    void init();
    void start();
    void end();
    void reset();
    void update();
    void update(float delta);
    void draw();
    // Every controller complete (true without controllers).
    bool isComplete() const;
    void setTransform(const math::Matrix4& transform);
    void rotate(const math::Quaternion& rotation);
    void rotate(const math::Vector3& axis, float angle);
    void translate(const math::Vector3& translation);
    void scaleBy(float x, float y, float z);
    void scaleBy(const math::Vector3& s);
    utils::Array<Ref<ParticleController>>& getControllers() { return controllers; }
    // Null when none has the name.
    Ref<ParticleController> findController(const String& name) const;
    void dispose() override;
    // Empty (inverted) box extended by each controller's box.
    math::collision::BoundingBox& getBoundingBox();
    // Each renderer takes the first batch it accepts.
    void setBatch(const std::vector<ParticleBatch*>& batches);
    Ref<ParticleEffect> copy() const { return make<ParticleEffect>(*this); }

    void save(assets::AssetManager& manager, ResourceData& data) override;
    void load(assets::AssetManager& manager, ResourceData& data) override;
    // "controllers", then "bounds" (min and max) when computed.
    void write(data::Json& json) override;
    void read(data::Json& json, data::JsonValue* jsonData) override;

private:
    template <class F>
    void each(F f) {
        for (int32_t i = 0; i < controllers.size; i++) f(*controllers.items[i]);
    }
};

}  // namespace ruv::g3d
