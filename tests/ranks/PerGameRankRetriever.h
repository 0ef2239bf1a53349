#pragma once
// The rank games read the way the start read them before its one read: whole records
// through the per-game builder, each with its player, pauses and scores. The reference
// the one read is checked and measured against.

#include "app/model/Game.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/ranks/RankProcessingScript.h"

#include <string>

namespace velmoria::test {

class PerGameRankRetriever : public ranks::RankGamesRetriever {
public:
    std::optional<std::vector<ruv::Ref<model::Game>>> getGames(const model::User& user,
                                                               const ranks::RankProcessingScript& script) override {
        static const std::string select = std::string("SELECT ") + model::db::GameDAO::GAME_SELECT_COLUMNS +
                                          " FROM game WHERE user_id = ? AND rank_system_version_code = ? AND start_time "
                                          "IS NOT NULL AND start_time != 0 AND end_time IS NOT NULL AND end_time != 0 "
                                          "ORDER BY end_time ASC, id ASC";
        std::vector<ruv::Ref<model::Game>> games;
        auto st = model::db::VelmoriaStorage::getInstance().prepare(select);
        st.bindLong(1, user.getId().value_or(-1));
        st.bindLong(2, script.getScriptVersion());
        model::db::GameDAO::selectGames(st, games);
        return games;
    }
};

}  // namespace velmoria::test
