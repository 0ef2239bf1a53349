#pragma once
// Whether hit tests may return an actor (and, for a group, its children).

#include "engine/utils/lang/EnumNames.h"

namespace ruv::scene2d {

enum class Touchable {
    enabled,       // the actor and its descendants can be hit
    disabled,      // neither the actor nor its children
    childrenOnly,  // a group's children but not the group itself
};

inline constexpr EnumNames<Touchable, 3> touchableNames(u"ruv.scene2d.Touchable", {u"enabled", u"disabled", u"childrenOnly"});

}  // namespace ruv::scene2d
