#pragma once
// Enumerations with fields or behaviour: a class with one static const instance per
// constant, compared by identity (address). See docs/CONVENTIONS.md, "Enumerations
// with fields".
//
//   class Difficulty : public ruv::Enum<Difficulty> {
//   public:
//       static const Difficulty EASY, HARD;
//       int32_t stars() const { return stars_; }
//   private:
//       Difficulty(const char16_t* name, int32_t stars) : Enum(name), stars_(stars) {}
//       int32_t stars_;
//   };
//   // Difficulty.cpp, all constants of one type in one file, in declaration order:
//   const Difficulty Difficulty::EASY{u"EASY", 1};
//   const Difficulty Difficulty::HARD{u"HARD", 3};
//
// Ordinals follow the order in which the constants are constructed, so all constants
// of one type are defined together in one source file (or inline, after the class, in
// its header). values() is complete once static initialisation is over: do not call
// it from another static initialiser.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <vector>

namespace ruv {

// The common base, so that reflection can tell enumerations apart.
class EnumBase : public Object {
public:
    const String& name() const noexcept { return name_; }
    int32_t ordinal() const noexcept { return ordinal_; }
    String toString() const override { return name_; }

protected:
    EnumBase(const char16_t* name, int32_t ordinal) : name_(name), ordinal_(ordinal) {}

private:
    String name_;
    int32_t ordinal_;
};

template <class E>
class Enum : public EnumBase {
public:
    using EnumType = E;

    // The constants in declaration order.
    static const std::vector<const E*>& values() {
        // Built on first use, after the constants exist (see above).
        // Leaked, as the registry is: threads may read it during static destruction.
        static const std::vector<const E*>* list = [] {
            auto* v = new std::vector<const E*>();
            v->reserve(constants().size());
            for (const Enum* c : constants()) v->push_back(static_cast<const E*>(c));
            return v;
        }();
        return *list;
    }
    // The constant of that name; ArgumentError "No enum constant <type>.<name>", and
    // NullPointerError "Name is null" for the null string.
    static const E* valueOf(const String& name) {
        if (name.isNull()) throw NullPointerError(String(u"Name is null"));
        for (const E* c : values())
            if (c->name() == name) return c;
        throw ArgumentError(String(u"No enum constant ") + Class::of<E>().getName() + u"." + name);
    }
    int32_t compareTo(const E* other) const noexcept { return ordinal() - other->ordinal(); }

protected:
    explicit Enum(const char16_t* name) : EnumBase(name, static_cast<int32_t>(constants().size())) {
        constants().push_back(this);
    }
    Enum(const Enum&) = delete;
    Enum& operator=(const Enum&) = delete;

private:
    static std::vector<const Enum*>& constants() {
        static auto* list = new std::vector<const Enum*>();
        return *list;
    }
};

}  // namespace ruv
