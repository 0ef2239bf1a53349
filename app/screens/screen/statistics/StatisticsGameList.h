#pragma once
// The games the statistics' card file lists, by ascending number, with their menu
// titles. The games menu's table owns this list; until it is built here, the rows
// come from the table of games (same order, same title keys).

#include "app/framework/table/GameDefinition.h"

#include <vector>

namespace velmoria::screens::statistics {

struct StatisticsGameEntry {
    const framework::GameDefinition* game;
    ruv::String constantName;  // the actor name of the entry's bookmark
};

inline std::vector<StatisticsGameEntry> getSortedStatisticsGameList() {
    std::vector<StatisticsGameEntry> entries;
    for (const framework::GameDefinition* g : framework::GameDefinition::getSortedGameDefinitionList())
        entries.push_back({g, g->name()});
    return entries;
}

}  // namespace velmoria::screens::statistics
