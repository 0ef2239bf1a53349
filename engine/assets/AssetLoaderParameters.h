#pragma once
// Parameters handed to every call of a loader; each loader has its own subclass.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <functional>
#include <utility>

namespace ruv::assets {

class AssetManager;

class AssetLoaderParameters : public Object {
public:
    // Told when the asset is registered, when a queued load finds it loaded already, and
    // when an unload takes a queued entry out while the asset is loaded.
    class LoadedCallback : public Object {
    public:
        virtual void finishedLoading(AssetManager& manager, const String& fileName, const Class& type) = 0;

        template <class F>
        static Ref<LoadedCallback> of(F body);
    };

    Ref<LoadedCallback> loadedCallback;
};

namespace detail {
template <class F>
class FunctionCallback final : public AssetLoaderParameters::LoadedCallback {
public:
    explicit FunctionCallback(F body) : body_(std::move(body)) {}
    void finishedLoading(AssetManager& manager, const String& fileName, const Class& type) override {
        body_(manager, fileName, type);
    }

private:
    F body_;
};
}  // namespace detail

template <class F>
Ref<AssetLoaderParameters::LoadedCallback> AssetLoaderParameters::LoadedCallback::of(F body) {
    return make<detail::FunctionCallback<F>>(std::move(body));
}

// The loader's own parameter class, or null without parameters; another class is a
// caller's mistake.
template <class P>
P* parametersAs(AssetLoaderParameters* parameters) {
    if (!parameters) return nullptr;
    auto* typed = dynamic_cast<P*>(parameters);
    if (!typed)
        throw ClassCastError(parameters->getClass().getName() + u" cannot be cast to " + Class::of<P>().getName());
    return typed;
}

}  // namespace ruv::assets
