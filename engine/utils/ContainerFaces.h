#pragma once
// Type-erased faces of the engine containers, for the serialiser and other code that
// walks containers known only at run time. Each container header ends with its
// ContainerTraits specialisation, so a field of any container type sees its face
// wherever the type is complete (no translation unit can miss it).
//
// Elements, keys and values pass through reflect::Any: out by value (value elements as
// boxed copies), in by Any's conversion rules, so an element of the wrong runtime
// class is refused with ClassCastError.

#include "engine/utils/reflect/Members.h"

#include <concepts>
#include <type_traits>

namespace ruv::utils {

namespace faces {

using reflect::Any;
using reflect::ContainerKind;

// The face of one engine container type C (an Object). Beyond the common face it
// copies one container into another, so that a field holding C by value can take the
// content of a container that a reader made.
class EngineFace : public reflect::ContainerFace {
public:
    // Makes target (a C) hold what source holds; false when source is not a C.
    virtual bool assign(void* target, const Object* source) const = 0;
};

template <class C>
class FaceBase : public EngineFace {
public:
    static C& self(void* c) { return *static_cast<C*>(c); }
    static const C& self(const void* c) { return *static_cast<const C*>(c); }
    bool assign(void* target, const Object* source) const override {
        const auto* from = dynamic_cast<const C*>(source);
        if (!from) return false;
        if (from == target) return true;
        if constexpr (std::is_copy_assignable_v<C>) {
            self(target) = *from;
        } else {
            // Queues do not copy: refill, element by element.
            clear(target);
            this->forEach(from, [&](const Any& e) { this->add(target, e); });
        }
        return true;
    }
    int32_t size(const void* c) const override { return self(c).size; }
    void clear(void* c) const override { self(c).clear(); }
};

// Arrays, primitive arrays, queues and sets: elements of type E in iteration order.
template <class C, class E, ContainerKind K>
class SequenceFace final : public FaceBase<C> {
    using Base = FaceBase<C>;

public:
    ContainerKind kind() const override { return K; }
    void forEach(const void* c, const std::function<void(const Any&)>& f) const override {
        C& s = const_cast<C&>(Base::self(c));
        if constexpr (K == ContainerKind::ObjectSet || K == ContainerKind::OrderedSet || K == ContainerKind::IntSet) {
            for (auto e : s.iterator()) f(Any::from(static_cast<E>(e)));
        } else if constexpr (K == ContainerKind::Queue) {
            for (int32_t i = 0; i < s.size; i++) f(Any::from(s.get(i)));
        } else {
            // Indexed: no shared iterator is disturbed; the storage handle keeps the block
            // alive while f runs.
            auto items = s.items;
            for (int32_t i = 0; i < s.size && i < items.length(); i++) f(Any::from(static_cast<E>(items[i])));
        }
    }
    void add(void* c, const Any& element) const override {
        if constexpr (K == ContainerKind::Queue) Base::self(c).addLast(element.as<E>());
        else Base::self(c).add(element.as<E>());
    }
};

// Maps: entries of key type Key and value type V in iteration order.
template <class C, class Key, class V, ContainerKind K>
class MapFace final : public FaceBase<C> {
    using Base = FaceBase<C>;

public:
    ContainerKind kind() const override { return K; }
    void forEachEntry(const void* c, const std::function<void(const Any&, const Any&)>& f) const override {
        C& m = const_cast<C&>(Base::self(c));
        if constexpr (K == ContainerKind::ArrayMap) {
            auto keys = m.keyItems;
            auto values = m.valueItems;
            for (int32_t i = 0; i < m.size; i++) f(Any::from(keys[i]), Any::from(values[i]));
        } else {
            for (auto& e : m.entries()) {
                // The entry is reused by the iterator: take the pair before f runs.
                const Key key = e.key;
                const V value = e.value;
                f(Any::from(key), Any::from(value));
            }
        }
    }
    void put(void* c, const Any& key, const Any& value) const override {
        Base::self(c).put(key.as<Key>(), value.as<V>());
    }
};

template <class Face>
const reflect::ContainerFace& faceInstance() {
    static const Face face;
    return face;
}

// What a container header's ContainerTraits specialisation derives from.
template <class C, class E, ContainerKind K>
struct SequenceTraits {
    static const reflect::ContainerFace& face() { return faceInstance<SequenceFace<C, E, K>>(); }
};
template <class C, class Key, class V, ContainerKind K>
struct MapTraits {
    static const reflect::ContainerFace& face() { return faceInstance<MapFace<C, Key, V, K>>(); }
};

template <class C>
concept HasEngineFace = requires {
    { reflect::ContainerTraits<C>::face() } -> std::convertible_to<const reflect::ContainerFace&>;
    requires std::is_base_of_v<Object, C>;
};

}  // namespace faces

// Engine containers compare as their equals() does, so that value fields holding them
// compare by content (default-value omission).
template <class C>
    requires faces::HasEngineFace<C>
bool operator==(const C& a, const C& b) {
    return a.equals(&b);
}

}  // namespace ruv::utils
