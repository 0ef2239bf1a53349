#pragma once
// The per-application lists of GL objects whose data can be prepared again (managed
// textures, cube maps), so that they can be rebuilt after a context loss. Keyed by the
// application's identity; the weak reference tells when an application is gone, so a
// new one at the same address does not inherit its list. GL thread only.

#include "engine/backend_ios/core/Application.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace ruv::graphics {

template <class T>
class ManagedObjects {
public:
    using List = utils::Array<Ref<T>>;

    List* find(backend::Application* app) {
        for (Entry& e : entries())
            if (e.app == app) return e.objects.get();
        return nullptr;
    }

    void add(backend::Application* app, T* object) {
        List* list = find(app);
        if (!list) {
            auto made = make<List>();
            list = made.get();
            entries_.push_back({app, WeakRef<backend::Application>(app), made});
        }
        list->add(Ref<T>(object));
    }

    void remove(backend::Application* app, T* object) {
        if (List* list = find(app)) list->removeValue(Ref<T>(object), true);
    }

    void clear(backend::Application* app) {
        std::erase_if(entries_, [app](const Entry& e) { return e.app == app; });
    }

    // Reloads each object of the application; the list is held for the walk.
    void reloadAll(backend::Application* app) {
        List* list = find(app);
        if (!list) return;
        Ref<List> keep(list);
        for (int32_t i = 0; i < keep->size; i++) keep->get(i)->reload();
    }

    // prefix + the count of each application + " " ... + "}".
    String status(const String& prefix) {
        String text = prefix;
        for (Entry& e : entries()) text = text + num::toString(e.objects->size) + u" ";
        return text + u"}";
    }

private:
    struct Entry {
        backend::Application* app;
        WeakRef<backend::Application> alive;
        Ref<List> objects;
    };

    std::vector<Entry>& entries() {
        std::erase_if(entries_, [](const Entry& e) { return e.alive.expired(); });
        return entries_;
    }

    std::vector<Entry> entries_;
};

}  // namespace ruv::graphics
