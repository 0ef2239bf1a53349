#pragma once
// The names of a plain enumeration (an enum class whose constants run 0..N-1 in
// declaration order): all values in ordinal order, the name of one, and the constant of
// a name. An unknown name raises ArgumentError "No enum constant <qualified>.<name>".
//
//   inline constexpr EnumNames<HdpiMode, 2> hdpiModeNames(u"ruv.backend.HdpiMode", {u"Logical", u"Pixels"});

#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <array>
#include <cstddef>

namespace ruv {

template <class E, size_t N>
class EnumNames {
public:
    constexpr EnumNames(const char16_t* qualified, std::array<const char16_t*, N> names)
        : qualified_(qualified), names_(names) {}

    constexpr std::array<E, N> values() const {
        std::array<E, N> all{};
        for (size_t i = 0; i < N; ++i) all[i] = static_cast<E>(i);
        return all;
    }

    String name(E constant) const { return String(names_.at(static_cast<size_t>(constant))); }

    E valueOf(const String& name) const {
        for (size_t i = 0; i < N; ++i)
            if (!name.isNull() && name == String(names_[i])) return static_cast<E>(i);
        throw ArgumentError(u"No enum constant " + String(qualified_) + u"." + valueOrNull(name));
    }

private:
    const char16_t* qualified_;
    std::array<const char16_t*, N> names_;
};

}  // namespace ruv
