// The attention game's rules as scripts of hits, pickups and end requests against the
// events the game would show and store: hearts and "score_total", the board, the two
// endings, and nothing more once an ending has begun (a win keeps its hearts).
#include "games/attention/model/AttentionGameFlow.h"

#include <gtest/gtest.h>

#include <string>

namespace attention_flow_test {

using namespace velmoria::games::attention;
using O = GameObjectDefinition;
using D = AttentionGameDifficultyDefinition;

struct Log : AttentionGameFlow::Listener {
    std::string text;
    void heartLost() override { text += "heart "; }
    void allHeartsLost() override { text += "allHearts "; }
    void scoreChanged(int score) override { text += "score=" + std::to_string(score) + " "; }
    void endingStarted() override { text += "jail "; }
    void gameOver() override { text += "over "; }
};

struct Step {
    enum What { HIT, PICK, NO_HEALTH, FINISH } what;
    const O* kind = nullptr;
    int times = 1;
};
Step hit(int times = 1) { return {Step::HIT, nullptr, times}; }
Step pick(const O& kind, int times) { return {Step::PICK, &kind, times}; }

struct Case {
    const char* what;
    const D* row;
    std::vector<Step> script;
    std::string log;
    int health;
};

void run(AttentionGameFlow& flow, const std::vector<Step>& script) {
    for (const Step& s : script)
        for (int i = 0; i < s.times; ++i) switch (s.what) {
                case Step::HIT: flow.hit(); break;
                case Step::PICK: flow.pickup(*s.kind); break;
                case Step::NO_HEALTH: flow.finishGameWithNoHealth(); break;
                case Step::FINISH: flow.finishGame(); break;
            }
}

TEST(AttentionFlow, ScriptsEndAsTheRulesSay) {
    // The easy board: KEY 9, DOCUMENTS 12, FINGER 9.
    const std::vector<Step> easyBoard{pick(O::KEY, 9), pick(O::DOCUMENTS, 12), pick(O::FINGER, 9)};
    auto with = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases{
        {"three hits end the game at once", &D::EASY, {hit(3)}, "heart score=2 heart score=1 heart score=0 over ", 0},
        {"hits after the last heart change nothing", &D::EASY, {hit(6)},
         "heart score=2 heart score=1 heart score=0 over ", 0},
        {"all evidence without a hit keeps three hearts", &D::EASY, easyBoard, "jail ", 3},
        {"a hit during the jail animation is ignored", &D::EASY, with(with({hit()}, easyBoard), {hit(3)}),
         "heart score=2 jail ", 2},
        {"leaving the sky after the win changes nothing", &D::BONUS,
         with({pick(O::KEY, 11), pick(O::BAG, 12), pick(O::DOCUMENTS, 12)}, {{Step::NO_HEALTH}}), "jail ", 3},
        {"leaving the sky drops the hearts left", &D::BONUS, {hit(), {Step::NO_HEALTH}, {Step::NO_HEALTH}},
         "heart score=2 allHearts score=0 over ", 0},
        {"extra pieces of a complete kind do not end the game", &D::EASY, {pick(O::KEY, 20)}, "", 3},
        {"one ending only", &D::EASY, with(easyBoard, {pick(O::KEY, 2), {Step::FINISH}}), "jail ", 3},
    };
    for (const Case& c : cases) {
        AttentionGameState state(*c.row);
        Log log;
        AttentionGameFlow flow(state, log);
        run(flow, c.script);
        EXPECT_EQ(log.text, c.log) << c.what;
        EXPECT_EQ(state.getHealth(), c.health) << c.what;
        EXPECT_TRUE(state.getHealth() >= 0 && state.getHealth() <= 3) << c.what;
    }
}

// The board counts down to 0 and stays there; a kind complete at a pickup is listed for the
// silent items at every such pickup, but made rarer once.
TEST(AttentionFlow, BoardEntriesStopAtZero) {
    AttentionGameState state(D::MEDIUM);  // KEY 8, MUGSHOT 9, MAGNIFIER 7, BAG 8
    Log log;
    AttentionGameFlow flow(state, log);
    run(flow, {pick(O::MAGNIFIER, 6), pick(O::KEY, 1)});
    EXPECT_TRUE(flow.getBoardDoneItems().empty());
    EXPECT_TRUE(state.getDoneItems().empty()) << "kinds still needed keep their full chance";
    run(flow, {pick(O::MAGNIFIER, 3)});
    ASSERT_EQ(flow.getBoard().size(), 4u);
    EXPECT_EQ(flow.getBoard()[2].kind, &O::MAGNIFIER);
    EXPECT_EQ(flow.getBoard()[2].requiredCount, 0);
    EXPECT_EQ(flow.getBoard()[0].requiredCount, 7);
    EXPECT_EQ(flow.getBoardDoneItems(), (std::vector<const O*>(3, &O::MAGNIFIER)));
    EXPECT_EQ(state.getDoneItems(), std::vector<const O*>{&O::MAGNIFIER});
    EXPECT_EQ(state.getScore(), 3);
    EXPECT_FALSE(flow.isRequiredPickedUp());
    EXPECT_FALSE(flow.isFinished());
    EXPECT_EQ(log.text, "");
}

}  // namespace attention_flow_test
