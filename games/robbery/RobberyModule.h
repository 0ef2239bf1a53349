#pragma once
// The robbery game's class registration (called once from the product's modules).

namespace velmoria::robbery {

void registerRobberyClasses();

}  // namespace velmoria::robbery
