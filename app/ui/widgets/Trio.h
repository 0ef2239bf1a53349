/*
 * Stores three values and compares and hashes them through ruv::ValueTraits, testing for null
 * before either operation, so a null member never reaches Traits::equal or Traits::hash.
 */
#pragma once
// An immutable triple of values of any types; equal when the three values are equal
// pairwise (two nulls count as equal), hashed as 31^3 + 31^2 h1 + 31 h2 + h3.

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Traits.h"

#include <typeinfo>

namespace velmoria::ui {

template <class A, class B, class C>
class Trio : public ruv::Object {
public:
    // The members are const, so this is the one place they are set; taking the arguments by value
    // and moving them spares a second copy.
    Trio(A first, B second, C third) : first(std::move(first)), second(std::move(second)), third(std::move(third)) {}

    const A& getFirst() const noexcept { return first; }
    const B& getSecond() const noexcept { return second; }
    const C& getThird() const noexcept { return third; }

    bool equals(const ruv::Object* other) const override {
        if (other == this) return true;
        auto* o = dynamic_cast<const Trio*>(other);
        // The typeid test keeps equality symmetric: an object of a class derived from Trio passes
        // the cast but still counts as different.
        if (!o || typeid(*o) != typeid(*this)) return false;
        return same(first, o->first) && same(second, o->second) && same(third, o->third);
    }

    int32_t hashCode() const override {
        using ruv::num::wadd;
        using ruv::num::wmul;
        // Three null members leave 29791; member hashes 1, 2 and 3 give 29791 + 961 + 62 + 3 =
        // 30817.
        int32_t h = 31 * 31 * 31;
        h = wadd(h, wmul(31 * 31, hashOf(first)));
        h = wadd(h, wmul(31, hashOf(second)));
        return wadd(h, hashOf(third));
    }

private:
    template <class T>
    static bool same(const T& a, const T& b) {
        using Traits = ruv::ValueTraits<T>;
        if (Traits::isNull(a) || Traits::isNull(b)) return Traits::isNull(a) && Traits::isNull(b);
        return Traits::equal(a, b);
    }
    template <class T>
    static int32_t hashOf(const T& v) {
        using Traits = ruv::ValueTraits<T>;
        return Traits::isNull(v) ? 0 : Traits::hash(v);
    }

    const A first;
    const B second;
    const C third;
};

}  // namespace velmoria::ui
