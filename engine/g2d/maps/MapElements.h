#pragma once
// The ordered list behind a map's layers and a layer's objects: lookups by position,
// by name (first match) and by identity, and selection by run-time type.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g2d::maps {

template <class T>
class MapElements : public Object, public utils::Iterable<Ref<T>> {
public:
    // IndexError outside the list.
    virtual const Ref<T>& get(int32_t index) const { return elements.get(index); }
    // The first element with exactly this name, or null.
    virtual Ref<T> get(const String& name) const {
        const int32_t index = getIndex(name);
        return index < 0 ? Ref<T>() : elements.items[index];
    }
    virtual int32_t getIndex(const String& name) const {
        if (name.isNull()) throw NullPointerError(String(u"name cannot be null."));
        for (int32_t i = 0; i < elements.size; i++)
            if (name == elements.items[i]->getName()) return i;
        return -1;
    }
    // Position of this very object, or -1.
    virtual int32_t getIndex(const Ref<T>& element) const { return elements.indexOf(element, true); }
    virtual int32_t getCount() const { return elements.size; }
    virtual void add(const Ref<T>& element) { elements.add(element); }
    virtual void remove(int32_t index) { elements.removeIndex(index); }
    virtual void remove(const Ref<T>& element) { elements.removeValue(element, true); }

    // Clears fill, then appends every element that is a U (or derives from it).
    template <class U>
    utils::Array<Ref<U>>& getByType(utils::Array<Ref<U>>& fill) const {
        fill.clear();
        for (int32_t i = 0; i < elements.size; i++)
            if (U* match = dynamic_cast<U*>(elements.items[i].get())) fill.add(Ref<U>(match));
        return fill;
    }
    template <class U>
    utils::Array<Ref<U>> getByType() const {
        utils::Array<Ref<U>> fill;
        getByType(fill);
        return fill;
    }

    utils::IteratorRef<utils::Iterator<Ref<T>>> iterator() override { return elements.iterator(); }
    auto begin() { return utils::IterCursor<utils::Iterator<Ref<T>>>(iterator().ref()); }
    auto end() { return utils::IterCursor<utils::Iterator<Ref<T>>>(nullptr); }

protected:
    MapElements() = default;

    utils::Array<Ref<T>> elements;
};

}  // namespace ruv::g2d::maps
