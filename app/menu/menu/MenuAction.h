#pragma once
// What a menu control request or a chosen item does to its menu, and the menu kinds.

#include "engine/utils/lang/Enum.h"

namespace velmoria::menu {

class MenuAction : public ruv::Enum<MenuAction> {
public:
    static const MenuAction OPEN, CLOSE, SHOW, HIDE;

private:
    explicit MenuAction(const char16_t* name) : Enum(name) {}
};
inline const MenuAction MenuAction::OPEN{u"OPEN"};
inline const MenuAction MenuAction::CLOSE{u"CLOSE"};
inline const MenuAction MenuAction::SHOW{u"SHOW"};
inline const MenuAction MenuAction::HIDE{u"HIDE"};

// hasSwitch: the open/close handle on the border; modal: a dimmer tap leaves it open;
// draggable: the finger moves the panel.
class MenuControlType : public ruv::Enum<MenuControlType> {
public:
    static const MenuControlType MANUAL, AUTOMATIC;
    bool hasSwitch() const noexcept { return hasSwitch_; }
    bool isModal() const noexcept { return modal_; }
    bool isDraggable() const noexcept { return draggable_; }

private:
    MenuControlType(const char16_t* name, bool hasSwitch, bool modal, bool draggable)
        : Enum(name), hasSwitch_(hasSwitch), modal_(modal), draggable_(draggable) {}
    bool hasSwitch_, modal_, draggable_;
};
inline const MenuControlType MenuControlType::MANUAL{u"MANUAL", true, false, true};
inline const MenuControlType MenuControlType::AUTOMATIC{u"AUTOMATIC", false, true, false};

}  // namespace velmoria::menu
