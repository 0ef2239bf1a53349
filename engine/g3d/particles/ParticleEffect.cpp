/*
 * Drives a group of particle controllers as one: a call is repeated on the controllers in list
 * order, and the only other state is the cached bounds. The controllers need init() before
 * updates, and their renderers need a batch, as from setBatch(), before draw() passes anything on.
 * save() and load() go through the controllers too, while write() and read() handle the list
 * itself and the bounds.
 */
#include "engine/g3d/particles/ParticleEffect.h"


namespace ruv::g3d {

// Object() starts the base afresh instead of copying it. The copied controllers still need init(),
// and bounds stays null until asked for.
ParticleEffect::ParticleEffect(const ParticleEffect& effect) : Object() {
    for (int32_t i = 0; i < effect.controllers.size; i++) controllers.add(effect.controllers.items[i]->copy());
}

ParticleEffect::ParticleEffect(std::initializer_list<Ref<ParticleController>> list) {
    // Shares the given controllers instead of copying them, so moving one here moves it for its
    // other holders too.
    for (const auto& c : list) controllers.add(c);
}

void ParticleEffect::init() { each([](ParticleController& c) { c.init(); }); }
void ParticleEffect::start() { each([](ParticleController& c) { c.start(); }); }
void ParticleEffect::end() { each([](ParticleController& c) { c.end(); }); }
void ParticleEffect::reset() { each([](ParticleController& c) { c.reset(); }); }
void ParticleEffect::update() { each([](ParticleController& c) { c.update(); }); }
void ParticleEffect::update(float delta) { each([=](ParticleController& c) { c.update(delta); }); }
void ParticleEffect::draw() { each([](ParticleController& c) { c.draw(); }); }
void ParticleEffect::setTransform(const math::Matrix4& t) { each([&](ParticleController& c) { c.setTransform(t); }); }
void ParticleEffect::rotate(const math::Quaternion& r) { each([&](ParticleController& c) { c.rotate(r); }); }
void ParticleEffect::rotate(const math::Vector3& axis, float angle) {
    each([&](ParticleController& c) { c.rotate(axis, angle); });
}
void ParticleEffect::translate(const math::Vector3& t) { each([&](ParticleController& c) { c.translate(t); }); }
void ParticleEffect::scaleBy(float x, float y, float z) { each([=](ParticleController& c) { c.scaleBy(x, y, z); }); }
void ParticleEffect::scaleBy(const math::Vector3& s) { each([&](ParticleController& c) { c.scaleBy(s); }); }
void ParticleEffect::dispose() { each([](ParticleController& c) { c.dispose(); }); }
void ParticleEffect::save(assets::AssetManager& m, ResourceData& d) { each([&](ParticleController& c) { c.save(m, d); }); }
void ParticleEffect::load(assets::AssetManager& m, ResourceData& d) { each([&](ParticleController& c) { c.load(m, d); }); }

bool ParticleEffect::isComplete() const {
    for (int32_t i = 0; i < controllers.size; i++)
        if (!controllers.items[i]->isComplete()) return false;
    return true;
}

Ref<ParticleController> ParticleEffect::findController(const String& name) const {
    // Names may repeat; the first match in list order wins.
    for (int32_t i = 0; i < controllers.size; i++)
        if (controllers.items[i]->name.equals(name)) return controllers.items[i];
    return nullptr;
}

math::collision::BoundingBox& ParticleEffect::getBoundingBox() {
    if (!bounds) bounds = std::make_unique<math::collision::BoundingBox>();
    // Inverting first drops the old extents, so the box can shrink between calls. Each call walks
    // the live particles of the controllers again, and without controllers the box stays inverted.
    bounds->inf();
    each([this](ParticleController& c) { bounds->ext(c.getBoundingBox()); });
    return *bounds;
}

void ParticleEffect::setBatch(const std::vector<ParticleBatch*>& batches) {
    each([&](ParticleController& c) {
        // Leaves only this lambda call, so the next controller still gets its turn.
        if (!c.renderer) return;
        // List order is the preference: a renderer that accepts both the first and the second
        // batch gets the first. If it accepts none, ParticleControllerRenderer::setBatch() leaves
        // its earlier batch in place.
        for (ParticleBatch* batch : batches)
            if (c.renderer->setBatch(*batch)) break;
    });
}

void ParticleEffect::write(data::Json& json) {
    json.writeArrayStart(u"controllers");
    for (int32_t i = 0; i < controllers.size; i++)
        json.writeValue(utils::reflect::Any(controllers.items[i]), &Class::of<ParticleController>(), nullptr);
    json.writeArrayEnd();
    if (bounds) {
        json.writeObjectStart(u"bounds");
        json.writeArrayStart(u"min");
        for (float v : {bounds->min.x, bounds->min.y, bounds->min.z}) json.writeValue(utils::reflect::Any(v));
        json.writeArrayEnd();
        json.writeArrayStart(u"max");
        for (float v : {bounds->max.x, bounds->max.y, bounds->max.z}) json.writeValue(utils::reflect::Any(v));
        json.writeArrayEnd();
        json.writeObjectEnd();
    }
}

void ParticleEffect::read(data::Json& json, data::JsonValue* jsonData) {
    // Adds to the controllers already held; entries that read as null are left out, since each()
    // dereferences without a check.
    if (data::JsonValue* list = jsonData->get(u"controllers"))
        for (data::JsonValue* v = list->child.get(); v; v = v->next.get())
            if (Ref<ParticleController> c = readTyped<ParticleController>(json, v, u"particle controller"))
                controllers.add(c);
    if (data::JsonValue* b = jsonData->get(u"bounds")) {
        data::JsonValue* lo = b->require(u"min");
        data::JsonValue* hi = b->require(u"max");
        // Elements 0, 1 and 2 are x, y and z, the order write() uses. The stored box stands until
        // getBoundingBox() recomputes it.
        bounds = std::make_unique<math::collision::BoundingBox>(
            math::Vector3(lo->getFloat(0), lo->getFloat(1), lo->getFloat(2)),
            math::Vector3(hi->getFloat(0), hi->getFloat(1), hi->getFloat(2)));
    }
}

}  // namespace ruv::g3d
