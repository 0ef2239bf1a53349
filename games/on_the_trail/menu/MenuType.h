#pragma once
// The direction button sets, one per difficulty: the buttons' region names (the pressed
// look adds "_press") and the move each button makes.
#include "engine/utils/lang/Enum.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::menu {

class MenuType : public ruv::Enum<MenuType> {
public:
    static const MenuType EASY, MEDIUM, HARD, BONUS;
    // MEDIUM, HARD and BONUS have their rows; every other difficulty takes EASY's.
    static const MenuType& getMenuType(const model::definitions::GameDifficulty* difficulty);
    const model::definitions::GameDifficulty* getDifficulty() const noexcept { return difficulty_; }
    const std::vector<const char16_t*>& getButtonsTexture() const noexcept { return textures_; }
    const std::vector<controller::Direction>& getDirections() const noexcept { return directions_; }

private:
    MenuType(const char16_t* name, const model::definitions::GameDifficulty* difficulty,
             std::vector<const char16_t*> textures, std::vector<controller::Direction> directions)
        : Enum(name), difficulty_(difficulty), textures_(std::move(textures)), directions_(std::move(directions)) {}
    const model::definitions::GameDifficulty* difficulty_;
    std::vector<const char16_t*> textures_;
    std::vector<controller::Direction> directions_;
};

}  // namespace velmoria::games::on_the_trail::menu
