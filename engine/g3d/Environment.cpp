#include "engine/g3d/Environment.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

namespace {

template <class A, class L>
void addTo(Environment& env, const Ref<L>& light) {
    A* list = env.get<A>(A::Type);
    if (list == nullptr) {
        auto made = make<A>();
        list = made.get();
        env.set(made);
    }
    list->lights.add(light);
}

template <class A, class L>
void removeFrom(Environment& env, const L& light) {
    A* list = env.get<A>(A::Type);
    if (list == nullptr) return;
    for (int32_t i = 0; i < list->lights.size; i++)
        if (light.equals(list->lights.items[i].get())) {
            list->lights.removeIndex(i);
            break;
        }
    if (list->lights.size == 0) env.remove(A::Type);
}

}  // namespace

Environment& Environment::add(std::initializer_list<Ref<BaseLight>> lights) {
    for (const auto& l : lights) add(l);
    return *this;
}

Environment& Environment::add(const utils::Array<Ref<BaseLight>>& lights) {
    for (int32_t i = 0; i < lights.size; i++) add(lights.items[i]);
    return *this;
}

Environment& Environment::add(const Ref<BaseLight>& light) {
    if (auto d = dynamicRef<DirectionalLight>(light)) return add(d);
    if (auto p = dynamicRef<PointLight>(light)) return add(p);
    if (auto s = dynamicRef<SpotLight>(light)) return add(s);
    throw RuvRuntimeException(u"Unknown light type");
}

Environment& Environment::add(const Ref<DirectionalLight>& light) {
    addTo<DirectionalLightsAttribute>(*this, light);
    return *this;
}
Environment& Environment::add(const Ref<PointLight>& light) {
    addTo<PointLightsAttribute>(*this, light);
    return *this;
}
Environment& Environment::add(const Ref<SpotLight>& light) {
    addTo<SpotLightsAttribute>(*this, light);
    return *this;
}

Environment& Environment::remove(std::initializer_list<Ref<BaseLight>> lights) {
    for (const auto& l : lights) remove(*l);
    return *this;
}

Environment& Environment::remove(const utils::Array<Ref<BaseLight>>& lights) {
    for (int32_t i = 0; i < lights.size; i++) remove(*lights.items[i]);
    return *this;
}

Environment& Environment::remove(const BaseLight& light) {
    if (auto* d = dynamic_cast<const DirectionalLight*>(&light)) return remove(*d);
    if (auto* p = dynamic_cast<const PointLight*>(&light)) return remove(*p);
    if (auto* s = dynamic_cast<const SpotLight*>(&light)) return remove(*s);
    throw RuvRuntimeException(u"Unknown light type");
}

Environment& Environment::remove(const DirectionalLight& light) {
    removeFrom<DirectionalLightsAttribute>(*this, light);
    return *this;
}
Environment& Environment::remove(const PointLight& light) {
    removeFrom<PointLightsAttribute>(*this, light);
    return *this;
}
Environment& Environment::remove(const SpotLight& light) {
    removeFrom<SpotLightsAttribute>(*this, light);
    return *this;
}

}  // namespace ruv::g3d
