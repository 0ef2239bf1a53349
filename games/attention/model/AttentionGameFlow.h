#pragma once
// The rules of one attention game, apart from its screens: hearts lost on hits, evidence
// counted on the board, and the two endings (all evidence: the jail; no hearts: at once).
// The game forwards hits, pickups and end requests here and draws what the listener hears.

#include "games/attention/model/AttentionGameState.h"

#include <vector>

namespace velmoria::games::attention {

class AttentionGameFlow {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void heartLost() = 0;
        virtual void allHeartsLost() = 0;
        // "score_total" to be stored.
        virtual void scoreChanged(int scoreTotal) = 0;
        // Every entry of the board is at 0: the jail animation runs, then the game completes.
        virtual void endingStarted() = 0;
        // Ended by hearts or by the bonus detective leaving the sky: the game completes now.
        virtual void gameOver() = 0;
    };

    // One board entry: how many pieces of a kind are still to be collected.
    struct BoardEntry {
        const GameObjectDefinition* kind;
        int requiredCount;
    };

    AttentionGameFlow(AttentionGameState& state, Listener& listener);

    // An obstacle touched. Ignored once the game is ending, so a win cannot lose a heart
    // or rewrite the score it ends with.
    void hit();
    // An item touched; counted even after its entry is complete.
    void pickup(const GameObjectDefinition& kind);
    void finishGame();
    void finishGameWithNoHealth();

    bool isFinished() const noexcept { return finished_; }
    const std::vector<BoardEntry>& getBoard() const noexcept { return board_; }
    // Kinds found complete at a pickup, once per such pickup: the items of those kinds stay silent.
    const std::vector<const GameObjectDefinition*>& getBoardDoneItems() const noexcept { return boardDoneItems_; }
    bool isRequiredPickedUp() const;

private:
    // Takes one piece of the kind off its entry (never below 0); true when the entry is at 0.
    bool removeItem(const GameObjectDefinition& kind);
    void startEndingAnimation();

    AttentionGameState* state_;
    Listener* listener_;
    std::vector<BoardEntry> board_;
    std::vector<const GameObjectDefinition*> boardDoneItems_;
    bool finished_ = false;
};

}  // namespace velmoria::games::attention
