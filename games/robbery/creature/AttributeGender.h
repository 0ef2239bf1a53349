#pragma once
// A person's gender; ANY means "not specified". An absent gender is an empty optional.

#include <cstdint>
#include <optional>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::robbery {

enum class AttributeGender { MALE, FEMALE, ANY };
using OptionalGender = std::optional<AttributeGender>;

const char16_t* genderName(AttributeGender gender) noexcept;
AttributeGender getInverseveGender(AttributeGender gender) noexcept;
bool isGenderSpecified(OptionalGender gender) noexcept;
// One nextBoolean: true is MALE.
AttributeGender getRandomGender(framework::VelmoriaRandom& random);

}  // namespace velmoria::robbery
