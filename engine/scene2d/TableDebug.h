#pragma once
// The debug outline modes of ui::Table (its nested Debug), here because the stage's
// debug pass hands them to the table under the pointer.

#include "engine/utils/lang/EnumNames.h"

namespace ruv::scene2d {

enum class TableDebug { none, all, table, cell, actor };

inline constexpr EnumNames<TableDebug, 5> tableDebugNames(u"ruv.ui.Table$Debug",
                                                          {u"none", u"all", u"table", u"cell", u"actor"});

// Implemented by ui::Table (its debug(mode)), so the stage can find the nearest
// table above an actor without knowing the widget module.
class TableDebugTarget {
public:
    virtual ~TableDebugTarget() = default;
    virtual void applyTableDebug(TableDebug mode) = 0;
};

}  // namespace ruv::scene2d
