/*
 * Offers stateless helpers that name, invert, test and draw genders. In both switches ANY breaks
 * out to the final return, which also catches a value outside the enum.
 */
#include "games/robbery/creature/AttributeGender.h"

#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::robbery {

const char16_t* genderName(AttributeGender gender) noexcept {
    switch (gender) {
        case AttributeGender::MALE: return u"MALE";
        case AttributeGender::FEMALE: return u"FEMALE";
        case AttributeGender::ANY: break;
    }
    return u"ANY";
}

AttributeGender getInverseveGender(AttributeGender gender) noexcept {
    switch (gender) {
        case AttributeGender::MALE: return AttributeGender::FEMALE;
        case AttributeGender::FEMALE: return AttributeGender::MALE;
        case AttributeGender::ANY: break;
    }
    return AttributeGender::ANY;
}

// An empty optional and ANY both count as unspecified. The emptiness test comes first because it
// guards the dereference.
bool isGenderSpecified(OptionalGender gender) noexcept { return gender && *gender != AttributeGender::ANY; }

// Draws one of two values and never yields ANY.
AttributeGender getRandomGender(framework::VelmoriaRandom& random) {
    return random.nextBoolean() ? AttributeGender::MALE : AttributeGender::FEMALE;
}

}  // namespace velmoria::robbery
