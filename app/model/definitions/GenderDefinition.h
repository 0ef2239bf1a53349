#pragma once
// Gender of a profile: stored by number, sent to the server by row name.

#include "app/model/definitions/INumberedDefinition.h"

namespace velmoria::model::definitions {

class GenderDefinition : public NumberedEnum<GenderDefinition> {
public:
    static const GenderDefinition FEMALE, MALE;

    static const GenderDefinition* getGenderDefinitionForGenderNumber(int32_t number) {
        return forNumber(number);
    }

private:
    GenderDefinition(const char16_t* name, int32_t number) : NumberedEnum(name, number) {}
};

inline const GenderDefinition GenderDefinition::FEMALE{u"FEMALE", 0};
inline const GenderDefinition GenderDefinition::MALE{u"MALE", 1};

}  // namespace velmoria::model::definitions
