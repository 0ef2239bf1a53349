#pragma once
// Content language a game was played in; games stored before it was recorded hold -1.

#include "app/model/definitions/INumberedDefinition.h"

namespace velmoria::model::definitions {

class LocaleDefinition : public NumberedEnum<LocaleDefinition> {
public:
    static const LocaleDefinition cs_CZ, sk_SK, de_DE;

    static const LocaleDefinition* getLocaleDefinitionForLocaleNumber(int32_t number) {
        return forNumber(number);
    }

private:
    LocaleDefinition(const char16_t* name, int32_t number) : NumberedEnum(name, number) {}
};

inline const LocaleDefinition LocaleDefinition::cs_CZ{u"cs_CZ", 1};
inline const LocaleDefinition LocaleDefinition::sk_SK{u"sk_SK", 2};
inline const LocaleDefinition LocaleDefinition::de_DE{u"de_DE", 3};

}  // namespace velmoria::model::definitions
