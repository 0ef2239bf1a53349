/*
 * Defines the four button sets as constant rows and picks one by difficulty. In each row the
 * picture names and the directions are parallel lists: entry i of one belongs to entry i of the
 * other, so both must be edited together. Rows store just the address of their difficulty, so they
 * do not depend on that object having been constructed first.
 */
#include "games/on_the_trail/menu/MenuType.h"

#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::on_the_trail::menu {

using model::definitions::GameDifficulty;
using D = controller::Direction;

const MenuType MenuType::EASY{u"EASY",
                              &GameDifficulty::EASY,
                              {u"gfx/buttons/up", u"gfx/buttons/down", u"gfx/buttons/left", u"gfx/buttons/right"},
                              {D::UP, D::DOWN, D::LEFT, D::RIGHT}};
const MenuType MenuType::MEDIUM{
    u"MEDIUM",
    &GameDifficulty::MEDIUM,
    {u"gfx/buttons/up", u"gfx/buttons/down", u"gfx/buttons/left", u"gfx/buttons/right", u"gfx/buttons/sloping_up_left",
     u"gfx/buttons/sloping_up_right", u"gfx/buttons/sloping_down_left", u"gfx/buttons/sloping_down_right"},
    {D::UP, D::DOWN, D::LEFT, D::RIGHT, D::SLOPING_UP_LEFT, D::SLOPING_UP_RIGHT, D::SLOPING_DOWN_LEFT,
     D::SLOPING_DOWN_RIGHT}};
const MenuType MenuType::HARD{
    u"HARD",
    &GameDifficulty::HARD,
    {u"gfx/buttons/up", u"gfx/buttons/down", u"gfx/buttons/left", u"gfx/buttons/right", u"gfx/buttons/sloping_up_left",
     u"gfx/buttons/sloping_up_right", u"gfx/buttons/sloping_down_left", u"gfx/buttons/sloping_down_right",
     u"gfx/buttons/circle_up_left", u"gfx/buttons/circle_up_right", u"gfx/buttons/circle_down_left",
     u"gfx/buttons/circle_down_right"},
    {D::UP, D::DOWN, D::LEFT, D::RIGHT, D::SLOPING_UP_LEFT, D::SLOPING_UP_RIGHT, D::SLOPING_DOWN_LEFT,
     D::SLOPING_DOWN_RIGHT, D::CIRCLE_UP_LEFT, D::CIRCLE_UP_RIGHT, D::CIRCLE_DOWN_LEFT, D::CIRCLE_DOWN_RIGHT}};
// The order follows the keypad from top left to bottom right, with no "5" because the centre is
// empty. BonusMenu places buttons by index, so "4" and "6" end up on either side of the gap;
// reordering this row would move buttons on the keypad.
const MenuType MenuType::BONUS{u"BONUS",
                               &GameDifficulty::BONUS,
                               {u"1", u"2", u"3", u"4", u"6", u"7", u"8", u"9"},
                               {D::SLOPING_UP_LEFT, D::UP, D::SLOPING_UP_RIGHT, D::LEFT, D::RIGHT,
                                D::SLOPING_DOWN_LEFT, D::DOWN, D::SLOPING_DOWN_RIGHT}};

// Compares addresses, so the caller must pass one of the GameDifficulty constants and not a copy.
// A null pointer falls through to EASY.
const MenuType& MenuType::getMenuType(const GameDifficulty* difficulty) {
    if (difficulty == &GameDifficulty::MEDIUM) return MEDIUM;
    if (difficulty == &GameDifficulty::HARD) return HARD;
    if (difficulty == &GameDifficulty::BONUS) return BONUS;
    return EASY;
}

}  // namespace velmoria::games::on_the_trail::menu
