#pragma once
// A mutable key and value, either of which may be missing (the null value of its
// type). Hash, equality and text go through ValueTraits.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

#include <typeinfo>

namespace ruv::utils {

template <class K, class V>
class Pair : public Object {
public:
    Pair() = default;
    Pair(K key, V value) : key_(std::move(key)), value_(std::move(value)) {}
    Pair(const Pair& pair) : Object(), key_(pair.key_), value_(pair.value_) {}
    Pair& operator=(const Pair& pair) {
        key_ = pair.key_;
        value_ = pair.value_;
        return *this;
    }

    Pair& set(const Pair& pair) {
        key_ = pair.key_;
        value_ = pair.value_;
        return *this;
    }
    Pair& set(K key, V value) {
        key_ = std::move(key);
        value_ = std::move(value);
        return *this;
    }
    void clear() {
        key_ = K();
        value_ = V();
    }
    void clearKey() { key_ = K(); }
    void clearValue() { value_ = V(); }
    bool isEmpty() const { return !hasKey() && !hasValue(); }
    bool isFull() const { return hasKey() && hasValue(); }
    bool hasKey() const { return !isNullValue(key_); }
    bool hasValue() const { return !isNullValue(value_); }

    // Exchanges key and value when their run-time types are exactly the same.
    // A missing side has no run-time type: swapping it is a state error too.
    void swap() {
        if constexpr (std::is_same_v<K, V>) {
            if (runtimeType(key_) == runtimeType(value_) && hasKey() && hasValue()) {
                std::swap(key_, value_);
                return;
            }
        }
        throw StateError(String(u"key and value are not of the same type: ") + typeName(key_) + u" & " +
                         typeName(value_));
    }

    const K& getKey() const { return key_; }
    const V& getValue() const { return value_; }
    void setKey(K key) { key_ = std::move(key); }
    void setValue(V value) { value_ = std::move(value); }

    int32_t hashCode() const override {
        const int32_t k = hasKey() ? hashValue(key_) : 0;
        const int32_t v = hasValue() ? hashValue(value_) : 0;
        return num::wadd(num::wmul(k, 31), v);
    }
    // Equal keys, then equal values; missing sides equal only missing sides.
    bool equals(const Object* object) const override {
        const auto* other = dynamic_cast<const Pair*>(object);
        if (!other) return false;
        return sameSide(key_, other->key_) && sameSide(value_, other->value_);
    }
    String toString() const override {
        return String(u"[") + valueToString(key_) + u" & " + valueToString(value_) + u"]";
    }

private:
    template <class X>
    static bool sameSide(const X& a, const X& b) {
        if (isNullValue(a)) return isNullValue(b);
        return equalValues(a, b);
    }
    template <class X>
    static const std::type_info* runtimeType(const X& x) {
        if constexpr (isRefV<X> || std::is_pointer_v<X>) {
            if (!x) return nullptr;
            return &typeid(*x);
        } else {
            return isNullValue(x) ? nullptr : &typeid(X);
        }
    }
    template <class X>
    static String typeName(const X& x) {
        const std::type_info* t = runtimeType(x);
        if (!t) return String(u"null");
        return Class::forType(*t).getName();
    }

    K key_{};
    V value_{};
};

}  // namespace ruv::utils
