/*
 * Turns hits, pickups and end requests into changes of the game state and calls to the listener.
 * Pickups count down a board copied from the difficulty's rules, while hits take hearts from the
 * state. Both endings share one flag that is set once, so whichever comes first shuts out the
 * other. State and listener are kept as pointers and must outlive the flow.
 */
#include "games/attention/model/AttentionGameFlow.h"

#include <algorithm>

namespace velmoria::games::attention {

AttentionGameFlow::AttentionGameFlow(AttentionGameState& state, Listener& listener)
    : state_(&state), listener_(&listener) {
    for (const PickupRule& rule : state.getDifficultyDefinition().getPickupRules())
        board_.push_back({&rule.getItemDefinition(), rule.getCount()});
}

void AttentionGameFlow::hit() {
    if (finished_) return;
    // The listener hears of the lost heart while the state still holds the old count; the score
    // follows after the change. On the third hit it sees 1 heart here, then gets score 0 and the
    // game over.
    listener_->heartLost();
    state_->addHit();
    listener_->scoreChanged(state_->getHealth());
    if (state_->getHealth() == 0) finishGame();
}

void AttentionGameFlow::pickup(const GameObjectDefinition& kind) {
    const bool entryComplete = removeItem(kind);
    state_->recordPickup(kind, entryComplete);
    if (!finished_ && isRequiredPickedUp()) startEndingAnimation();
}

bool AttentionGameFlow::removeItem(const GameObjectDefinition& kind) {
    const auto entry = std::find_if(board_.begin(), board_.end(), [&](const BoardEntry& e) { return e.kind == &kind; });
    if (entry == board_.end()) return false;
    // The entry stays on the board at 0, so a tenth KEY on the easy board, which asks for 9,
    // returns true again and counts once more.
    entry->requiredCount = std::max(entry->requiredCount - 1, 0);
    if (entry->requiredCount != 0) return false;
    boardDoneItems_.push_back(&kind);
    return true;
}

bool AttentionGameFlow::isRequiredPickedUp() const {
    int sum = 0;
    for (const BoardEntry& e : board_) sum += e.requiredCount;
    return sum == 0;
}

void AttentionGameFlow::startEndingAnimation() {
    if (finished_) return;
    finished_ = true;
    listener_->endingStarted();
}

void AttentionGameFlow::finishGame() {
    if (finished_) return;
    // Set before the call, so a listener that asks for an end again from inside it returns at the
    // guard.
    finished_ = true;
    listener_->gameOver();
}

void AttentionGameFlow::finishGameWithNoHealth() {
    if (finished_) return;
    state_->removeHealth();
    listener_->allHeartsLost();
    listener_->scoreChanged(0);
    // This call sets the flag; setting it earlier here would make finishGame return without
    // reporting the game over.
    finishGame();
}

}  // namespace velmoria::games::attention
