/*
 * Runs a particle simulation by passing calls on to an emitter, a list of influencers and a
 * renderer, which reach one shared ParallelArray through their controller pointer. init() must
 * come first: it binds the components, allocates the array and lets them add their channels. After
 * that start() begins a run, update() advances the emitter and influencers, and draw() has the
 * renderer hand the particles to its batch. Entries in influencers must not be null, while a
 * missing renderer is skipped.
 */
#include "engine/g3d/particles/ParticleController.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

// --- components ---

void Emitter::init() {
    // Only the live count drops; the array and its channels stay. The controller pointer is null
    // until bind() has run.
    if (controller && controller->particles) controller->particles->size = 0;
}

void Emitter::end() {
    if (controller && controller->particles) controller->particles->size = 0;
}

void Emitter::write(data::Json& json) {
    json.writeValue(u"minParticleCount", utils::reflect::Any(minParticleCount));
    json.writeValue(u"maxParticleCount", utils::reflect::Any(maxParticleCount));
}

// A new maximum takes effect at the next controller init(), which sizes the array from it.
void Emitter::read(data::Json& json, data::JsonValue* jsonData) {
    minParticleCount = json.readValue(u"minParticleCount", &Class::of<int32_t>(), nullptr, jsonData).as<int32_t>();
    maxParticleCount = json.readValue(u"maxParticleCount", &Class::of<int32_t>(), nullptr, jsonData).as<int32_t>();
}

bool ParticleControllerRenderer::setBatch(ParticleBatch& candidate) {
    if (!isCompatible(candidate)) return false;
    batch = &candidate;
    return true;
}

void ParticleControllerRenderer::update() {
    if (batch && renderData) batch->draw(*renderData);
}

void ParticleControllerRenderer::set(ParticleController& owner) {
    ParticleControllerComponent::set(owner);
    // Lets the batch reach the controller from the render data alone, which is all that draw()
    // gives it.
    if (renderData) renderData->controller = &owner;
}

// --- controller ---

ParticleController::ParticleController(const String& name, const Ref<Emitter>& emitter,
                                       const Ref<ParticleControllerRenderer>& renderer,
                                       std::initializer_list<Ref<Influencer>> list)
    : name(name), emitter(emitter), renderer(renderer) {
    for (const auto& i : list) influencers.add(i);
}

template <class F>
void ParticleController::forComponents(F f, bool withRenderer) {
    if (emitter) f(*emitter);
    for (int32_t i = 0; i < influencers.size; i++) f(*influencers.items[i]);
    if (withRenderer && renderer) f(*renderer);
}

void ParticleController::setTransform(const math::Matrix4& m) {
    transform.set(m);
    // scale caches the transform's scale, so a change that can alter it reads it back; rotating
    // and translating leave it alone.
    transform.getScale(scale);
}

void ParticleController::setTransform(float x, float y, float z, float qx, float qy, float qz, float qw, float s) {
    transform.set(x, y, z, qx, qy, qz, qw, s, s, s);
    scale.set(s, s, s);
}

void ParticleController::scaleBy(float x, float y, float z) {
    transform.scale(x, y, z);
    transform.getScale(scale);
}

void ParticleController::mul(const math::Matrix4& m) {
    transform.mul(m);
    transform.getScale(scale);
}

void ParticleController::init() {
    // A file may leave it out.
    if (!emitter) throw RuvRuntimeException(String(u"Particle controller has no emitter: ") + name);
    // Bind before end(), whose hooks reach the particles through the controller pointer. On a
    // repeated init, resetIds() must precede the allocation: with currentGlobalId at 13, two
    // earlier newId() calls took 13 and 14, and currentId now goes from 15 back to 13 so that the
    // same ids are given out again.
    bind();
    if (particles) {
        end();
        particleChannels.resetIds();
    }
    allocateChannels(emitter->maxParticleCount);
    forComponents([](ParticleControllerComponent& c) { c.init(); });
}

void ParticleController::allocateChannels(int32_t maxParticleCount) {
    particles = make<ParallelArray>(maxParticleCount);
    forComponents([](ParticleControllerComponent& c) { c.allocateChannels(); });
}

void ParticleController::bind() {
    forComponents([this](ParticleControllerComponent& c) { c.set(*this); });
}

void ParticleController::start() {
    forComponents([](ParticleControllerComponent& c) { c.start(); }, false);
}

void ParticleController::reset() {
    // Unlike init(), this keeps the array, its channels and their ids.
    end();
    start();
}

void ParticleController::end() {
    // Influencers end before the emitter, because Emitter::end() sets the live count to 0 and they
    // would then find no particles.
    for (int32_t i = 0; i < influencers.size; i++) influencers.items[i]->end();
    if (emitter) emitter->end();
}

void ParticleController::update() { update(backend::Ruv::graphics->getDeltaTime()); }

void ParticleController::update(float delta) {
    // Set first, so that components find the new step on the controller: a delta of 0.5 gives a
    // deltaTimeSqr of 0.25. The renderer is left out because its update() is the drawing, which
    // draw() starts.
    setTimeStep(delta);
    forComponents([](ParticleControllerComponent& c) { c.update(); }, false);
}

void ParticleController::draw() {
    if (particles && particles->size > 0 && renderer) renderer->update();
}

void ParticleController::activateParticles(int32_t startIndex, int32_t count) {
    forComponents([=](ParticleControllerComponent& c) { c.activateParticles(startIndex, count); }, false);
}

void ParticleController::killParticles(int32_t startIndex, int32_t count) {
    forComponents([=](ParticleControllerComponent& c) { c.killParticles(startIndex, count); }, false);
}

void ParticleController::dispose() {
    forComponents([](ParticleControllerComponent& c) { c.dispose(); }, false);
}

Ref<ParticleController> ParticleController::copy() {
    auto c = make<ParticleController>();
    c->name = name;
    // The temporary from copy() lives to the end of the statement, so the new Ref takes hold
    // before it lets go. Transform, scale and particles are not carried over.
    if (emitter) c->emitter = Ref<Emitter>(dynamic_cast<Emitter*>(emitter->copy().get()));
    for (int32_t i = 0; i < influencers.size; i++)
        c->influencers.add(Ref<Influencer>(dynamic_cast<Influencer*>(influencers.items[i]->copy().get())));
    if (renderer) c->renderer = Ref<ParticleControllerRenderer>(dynamic_cast<ParticleControllerRenderer*>(renderer->copy().get()));
    return c;
}

math::collision::BoundingBox& ParticleController::getBoundingBox() {
    if (!boundingBox) boundingBox = std::make_unique<math::collision::BoundingBox>();
    calculateBoundingBox();
    return *boundingBox;
}

void ParticleController::calculateBoundingBox() {
    if (!boundingBox) boundingBox = std::make_unique<math::collision::BoundingBox>();
    boundingBox->clr();
    if (!particles) return;
    auto position = particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position);
    if (!position) return;
    const int32_t stride = position->strideSize;
    for (int32_t i = 0; i < particles->size; i++) {
        // With a stride of 3, particle 2 begins at float 6, so its x, y and z are at 6, 7 and 8.
        const float* p = &position->data[static_cast<size_t>(i * stride)];
        boundingBox->ext(p[ParticleChannels::XOffset], p[ParticleChannels::YOffset], p[ParticleChannels::ZOffset]);
    }
}

void ParticleController::write(data::Json& json) {
    json.writeValue(u"name", utils::reflect::Any(name));
    json.writeValue(u"emitter", utils::reflect::Any(emitter), &Class::of<Emitter>(), nullptr);
    json.writeArrayStart(u"influencers");
    for (int32_t i = 0; i < influencers.size; i++)
        json.writeValue(utils::reflect::Any(influencers.items[i]), &Class::of<Influencer>(), nullptr);
    json.writeArrayEnd();
    json.writeValue(u"renderer", utils::reflect::Any(renderer), &Class::of<ParticleControllerRenderer>(), nullptr);
}

void ParticleController::read(data::Json& json, data::JsonValue* jsonData) {
    name = json.readValue(u"name", &Class::of<String>(), nullptr, jsonData).as<String>();
    emitter = readTyped<Emitter>(json, jsonData->get(u"emitter"), u"emitter");
    // Appends to the influencers already present, and skips entries that read as null because
    // forComponents() dereferences without a check.
    if (data::JsonValue* list = jsonData->get(u"influencers"))
        for (data::JsonValue* v = list->child.get(); v; v = v->next.get())
            if (Ref<Influencer> influencer = readTyped<Influencer>(json, v, u"influencer")) influencers.add(influencer);
    renderer = readTyped<ParticleControllerRenderer>(json, jsonData->get(u"renderer"), u"renderer");
}

void ParticleController::save(assets::AssetManager& manager, ResourceData& data) {
    // Saving and loading visit the components in the same order, renderer included, so data stored
    // in sequence can be read back in sequence.
    forComponents([&](ParticleControllerComponent& c) { c.save(manager, data); });
}

void ParticleController::load(assets::AssetManager& manager, ResourceData& data) {
    forComponents([&](ParticleControllerComponent& c) { c.load(manager, data); });
}

}  // namespace ruv::g3d
