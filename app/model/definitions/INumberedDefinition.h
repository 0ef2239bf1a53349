#pragma once
// A table row stored by its number (database columns, game records).

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::model::definitions {

class INumberedDefinition {
public:
    virtual ~INumberedDefinition() = default;
    virtual int32_t number() const = 0;
    // The row's identifier, e.g. "NIGHT_WATCH".
    virtual const ruv::String& name() const = 0;
};

// A fixed enumeration whose rows carry their stored number.
template <class E>
class NumberedEnum : public ruv::Enum<E>, public INumberedDefinition {
public:
    int32_t number() const override { return number_; }
    const ruv::String& name() const override { return ruv::EnumBase::name(); }

protected:
    // The first row in declaration order with that number; null when none has it.
    static const E* forNumber(int32_t number) {
        for (const E* row : ruv::Enum<E>::values())
            if (row->number() == number) return row;
        return nullptr;
    }

    NumberedEnum(const char16_t* name, int32_t number) : ruv::Enum<E>(name), number_(number) {}

private:
    int32_t number_;
};

}  // namespace velmoria::model::definitions
