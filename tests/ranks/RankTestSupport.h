#pragma once
// A database with a fake clock for the rank tests, games stored under a chosen rule
// version, and a manager whose events are recorded instead of published.

#include "app/model/db/GameDAO.h"
#include "app/ranks/UserRankManager.h"
#include "tests/model_db/DbTestSupport.h"

#include <memory>
#include <mutex>
#include <vector>

namespace velmoria::test {

class RankDbTest : public DaoTest {
protected:
    void TearDown() override {
        model::db::GameDAO::setBuildFactsProvider(nullptr);
        DaoTest::TearDown();
    }
    // New game records carry this rule version.
    void storeUnderVersion(int32_t version) {
        model::db::GameDAO::setBuildFactsProvider([version] {
            model::db::GameBuildFacts facts;
            facts.rankScriptVersion = version;
            return facts;
        });
    }
    // A manager on this database whose events land in `published`.
    std::unique_ptr<ranks::UserRankManager> manager(
        std::shared_ptr<ranks::RankGamesRetriever> retriever = nullptr,
        std::function<bool(const model::User&)> holdsAllTrophies = nullptr) {
        ranks::UserRankManager::Services s;
        s.retriever = std::move(retriever);
        s.holdsAllTrophies = std::move(holdsAllTrophies);
        s.publish = [this](const ruv::Ref<ruv::Object>& e) {
            std::lock_guard lk(publishedLock);
            published.push_back(e);
        };
        return std::make_unique<ranks::UserRankManager>(std::move(s));
    }
    std::vector<ruv::Ref<ruv::Object>> takePublished() {
        std::lock_guard lk(publishedLock);
        return std::exchange(published, {});
    }

    std::mutex publishedLock;
    std::vector<ruv::Ref<ruv::Object>> published;
};

}  // namespace velmoria::test
