/*
 * Declares the game object and the table that gives a result its text and sound. The framework
 * drives the object through the protected overrides, while the mechanics, the player and the
 * dialog work on it through the public getters and the calls for playing, evaluating and moving
 * on. They share its state: the round, the score, the mistakes, the current sequence, the music
 * list and the flags for a press or a verdict under way. A round goes from playing its sequence to
 * one evaluation and then to the next round, with beginEvaluation as the gate between the first
 * two.
 */
#pragma once
// The safe game: four rounds; each plays a sequence of sounds and asks, on the safe of
// the difficulty, for the sound that continues it (on bonus, the one that breaks it).
// A right answer scores the round's number, a wrong one costs one of two hearts.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/safe/SafeLightImage.h"
#include "games/safe/SafeSounds.h"

namespace ruv::scene2d {
// Declarations are enough here, since this header uses these types only through pointers,
// references and Refs; a source file that calls into them needs their own headers.
class Group;
class InputListener;
}
namespace ruv::scene2d::actions {
class SequenceAction;
}
namespace velmoria::ui {
class ImageVelmoriaButton;
class VelmoriaLabel;
}
namespace velmoria::framework {
class HealthBar;
}

namespace velmoria::safe {

class AbstractMechanics;
class SafeSequence;
class SequenceGenerator;

// The getters hand out plain pointers and references to what the game holds, so a caller must not
// delete them or use them after the game has let the object go.
class SafeGame : public framework::AbstractVelmoriaGame {
public:
    static constexpr int32_t ROUNDS_FOR_ONE_GAME = 4;
    static constexpr int32_t MAX_MISTAKES_ALLOWED = 2;
    // The most a game can bring when round n scores n: 1 + 2 + 3 + 4 = 10. It is a literal of its
    // own, so a change to ROUNDS_FOR_ONE_GAME must be carried over by hand; five rounds would make
    // it 15.
    static constexpr int32_t MAX_SCORE = 10;
    static constexpr float NEXT_ROUND_DELAY = 2;
    static constexpr const char16_t* SCORE_COUNT = u"score_count";
    static constexpr const char16_t* DONE_BUTTON = u"done button";
    static constexpr const char16_t* MINUS_ONE_TEXT = u"-1";
    // A share, not a length like the sizes below: of a width of 1000 it takes 250.
    static constexpr float SIDEBAR_RELATIVE_WIDTH = 0.25f;
    static constexpr float BUTTON_WIDTH = 187, BUTTON_HEIGHT = 72;
    static constexpr float REPLAY_BUTTON_OFFSET_X = 217, REPLAY_BUTTON_OFFSET_Y = 193;
    static constexpr float DONE_BUTTON_OFFSET_Y = 10, HELP_BUTTON_OFFSET_Y = 112;
    static constexpr float SCORE_OFFSET_X = 30, SCORE_OFFSET_Y = 102;
    static constexpr float MINUS_POINT_OFFSET_X = 76, MINUS_POINT_OFFSET_Y = 1;
    static constexpr float BOOM_WIDTH = 500, BOOM_HEIGHT = 516;
    static constexpr float FADE_ANIMATION_DURATION = 1, FADE_OUT_ANIMATION_DURATION = 0.5f;
    static constexpr float FADE_IN_DIMMER_DURATION = 0.3f, DIMMER_ALPHA = 0.7f;
    static constexpr const char16_t* EXPLOSION_SOUND = SafeSounds::EXPLOSION;
    // The blank at the end belongs to the text and keeps whatever is appended apart from it.
    static constexpr const char16_t* STARTING_ROUND = u"Starting round ";

    SafeGame();
    ~SafeGame() override;

    // ---- what the mechanics, the player and the dialog use ----
    AbstractMechanics* getSafeGroup() const noexcept { return safeGroup; }
    // Gives the member itself, not a copy of the Ref: a caller that must keep this sequence past a
    // change of round has to copy the Ref.
    const ruv::Ref<SafeSequence>& getSafeSequence() const noexcept { return safeSequence; }
    const ruv::Ref<SequenceGenerator>& getSequenceGenerator() const noexcept { return sequenceGenerator; }
    int32_t getRound() const noexcept { return round; }
    int32_t getScore() const noexcept { return score; }
    int32_t getLevelFails() const noexcept { return level_fails; }
    ui::ImageVelmoriaButton* getDoneButton() const noexcept { return doneButton.get(); }
    ui::ImageVelmoriaButton* getReplayButton() const noexcept { return replayButton.get(); }
    ui::ImageVelmoriaButton* getHelpButton() const noexcept { return helpButton.get(); }
    ui::VelmoriaLabel* getScoreTextLabel() const noexcept { return scoreTextLabel.get(); }
    ruv::scene2d::Group* getBackgroundGroup() const noexcept { return backgroundGroup.get(); }
    bool isUsedHelpButton() const noexcept { return usedHelpButton; }
    bool isVisualizationVisible() const noexcept { return isVisualisationVisible; }
    // The field is spelled with an s and the accessors with a z. The getter could not share the
    // field's exact name, and a search for one spelling misses the other.
    void setVisualizationVisible(bool visible) { isVisualisationVisible = visible; }
    // An answer is being evaluated: the buttons stay off until the next round.
    bool isEvaluating() const noexcept { return evaluating; }

    static SafeLightImage* getSelectedLight();
    // The chosen option (or none) among the round's lights; the flag plays its sound.
    static void setSelectedLight(SafeLightImage* light, const Lights* lights, bool withSound);

    void addMusicToMusicList(const ruv::Ref<ruv::backend::Music>& music);
    // This is the live list, so a loop over it must not add to it or clear it on the way.
    const std::vector<ruv::Ref<ruv::backend::Music>>& getMusicList() const noexcept { return musicList; }
    void playSoundSequence(const ruv::Ref<SafeSequence>& sequence);
    void evaluate(ruv::scene2d::actions::SequenceAction& sequence);
    void playNextRound();
    void makeButtonsTouchable();
    void makeBtnsAndSafeUntouchable(ui::ImageVelmoriaButton* pressed);
    void makeBtnUntouchable(ui::ImageVelmoriaButton* button);
    void showVisualization();
    void changeGameScore(int32_t difference);

    // The press being handled (one at a time, per screen).
    ui::ImageVelmoriaButton* getFirstClickedButton() const noexcept { return firstClickedButton; }
    // Stores the bare pointer and takes no share in the button; null stands for no press.
    void setFirstClickedButton(ui::ImageVelmoriaButton* button) { firstClickedButton = button; }
    // The done button's verdict started: once per round.
    bool beginEvaluation();

    // Always true, because the question of a round is itself a series of sounds.
    bool isSoundMandatory() override { return true; }
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    ruv::String definePreloaderText();

    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
protected:
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    // The state is writable here but read-only in gameLoaded, so only this side of the pair can
    // put values into it.
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameEnd() override;
    void gameDisposed() override;
    ruv::String preparePreloaderSpeechFileBaseName() override;

private:
    void prepareBackground();
    void prepareButtons();
    void prepareScoreLabel();
    ruv::Ref<SequenceGenerator> prepareSequenceGenerator();
    void prepareSequenceMusic();
    void prepareSafe();
    void generateSafe();
    void prepareNextRound();
    void disposeMusicList();
    void explode();
    ruv::String scoreText();

    ruv::Ref<ruv::scene2d::Group> backgroundGroup;
    // A bare pointer among Refs: it does not keep the group alive, and getSafeGroup returns null
    // until it is set.
    AbstractMechanics* safeGroup = nullptr;
    ruv::Ref<ruv::ui::Image> sideBar, sideBarEdge, safeBackground;
    ruv::Ref<framework::HealthBar> healthBar;
    ruv::Ref<ui::ImageVelmoriaButton> replayButton, doneButton, helpButton;
    ruv::Ref<SequenceGenerator> sequenceGenerator;
    ruv::Ref<SafeSequence> safeSequence;
    bool usedHelpButton = false;
    ruv::Ref<ui::VelmoriaLabel> scoreTextLabel;
    int32_t round = 0;
    int32_t score = 0;
    int32_t level_fails = 0;
    bool paused = false;
    bool isVisualisationVisible = false;
    bool evaluating = false;
    std::vector<ruv::Ref<ruv::backend::Music>> musicList;
    ui::ImageVelmoriaButton* firstClickedButton = nullptr;
    ruv::Ref<ruv::scene2d::InputListener> replayListener, doneListener, helpListener;
};

// The result texts and sounds by star count.
class SafeGameResultStars : public ruv::Enum<SafeGameResultStars> {
public:
    static const SafeGameResultStars NO, ONE, TWO, THREE;
    // ArgumentError for a result no row has.
    static ruv::String getTextForGameResult(const framework::AbstractVelmoriaGame::GameResult* result);
    static ruv::String getSoundForGameResult(const framework::AbstractVelmoriaGame::GameResult* result);

private:
    // Keeps the text and sound pointers without copying the characters, so they must point to
    // literals or other storage that lasts as long as the row.
    SafeGameResultStars(const char16_t* name, int32_t stars, const char16_t* text, const char16_t* sound)
        : Enum(name), stars_(stars), text_(text), sound_(sound) {}
    // Returns a reference, so a missing row cannot be reported as null.
    static const SafeGameResultStars& forResult(const framework::AbstractVelmoriaGame::GameResult* result);
    int32_t stars_;
    const char16_t *text_, *sound_;
};

// Registers the game class with its dotted name, for the table of games.
void registerSafeClasses();

}  // namespace velmoria::safe
