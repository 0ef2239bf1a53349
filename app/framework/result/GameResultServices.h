#pragma once
// What the game base asks of the table of games and of the result: a game class's row,
// whether a row has a tutorial, the trophy snapshot when a game has loaded, and the
// victory dialog when it has ended.
//
// The victory dialog snapshots the rank progress when it is built and adds the game to
// the rank data right then, exactly once per finished game (a dialog hidden before its
// first draw still counts); the cups and experience stars run once the dialog has laid
// out, from the snapshot. Main thread.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/game/GameServices.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/framework/result/RankAnimationsPresenter.h"
#include "app/ranks/ITrophyCatalog.h"
#include "app/ranks/UserRank.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"

#include <functional>
#include <vector>

namespace velmoria::ui {
class TwoButtonContentDialogComponent;
class VelmoriaProgressBar;
}  // namespace velmoria::ui

namespace velmoria::framework {

class CupsDialogComponent;
class ExperienceStar;

class GameResultServices : public GameServices {
public:
    static constexpr float DIALOG_WIDTH = 500;
    static constexpr float DIALOG_HEIGHT = 460;
    static constexpr const char16_t* VICTORY_DIALOG_SHOW_SOUND = u"game/_global/victoryscreen_show.mp3";
    static constexpr const char16_t* VICTORY_DIALOG_NAME = u"victory dialog";
    static constexpr const char16_t* PROGRESS_BAR_NAME = u"victory progress bar";
    static constexpr const char16_t* EVENT_VICTORY_DIALOG_READY = u"victory dialog ready";
    static constexpr const char16_t* EVENT_ANIMATION_VICTORY_FINISHED = u"event animation victory finished";
    static constexpr float PROGRESS_BAR_WIDTH = 0.8f;
    static constexpr float VICTORY_DIALOG_TOP_PADDING_HEIGHT_RATIO = 0.05f;
    static constexpr float VICTORY_DIALOG_TITLE_IMAGE_WIDTH_RATIO = 0.41666666f;
    static constexpr float VICTORY_DIALOG_TITLE_IMAGE_HEIGHT_RATIO = 0.16666667f;
    static constexpr float VICTORY_DIALOG_TEXT_PADDING = 30;
    static constexpr float VICTORY_DIALOG_SHOW_SOUND_DELAY = 2;
    static constexpr float VICTORY_SPEECH_FADE_OUT_TIME = 0.5f;
    static constexpr const char16_t* BANNER_REGION = u"resultsbanner";
    static constexpr const char16_t* TUTORIAL_TEXT = u"victoryscreen_text_tutorial";
    static constexpr const char16_t* NEW_TROPHY_TEXT = u"victoryscreen_new_trophy";

    GameResultServices();
    ~GameResultServices() override;

    const model::definitions::GameDefinition* definitionFor(const ruv::Class& cls) override;
    bool hasTutorial(const model::definitions::GameDefinition& row) override;
    void showResultDialog(AbstractVelmoriaGame& game) override;
    // The game's result dialog, its trophy dialogs and stars leave the application's
    // stage at once (they draw the game's textures), and their listeners go.
    void gameDisposed(AbstractVelmoriaGame& game) override;
    void takeTrophySnapshot(AbstractVelmoriaGame& game) override;

    // The back key over a game: closes an open rank animation first; otherwise hides the
    // victory dialog (if any) and leaves for the game page.
    bool backButtonPressed(AbstractVelmoriaGame& game) override;
    // The two buttons of the victory dialog.
    void finish(AbstractVelmoriaGame& game);
    void replay(AbstractVelmoriaGame& game);

    // Plays a sound by its path from the assets root (the game's sound service by default).
    void setSoundPlayer(std::function<void(AbstractVelmoriaGame&, const ruv::String&)> player) {
        soundPlayer_ = std::move(player);
    }

    // Where the dialog's images come from: the shared game atlas (cups) and the
    // application atlas (bar, stars). The game's own lookups by default.
    enum class RegionAtlas { Game, Application };
    using RegionSource =
        std::function<ruv::Ref<ruv::g2d::TextureRegion>(AbstractVelmoriaGame&, RegionAtlas, const ruv::String&)>;
    void setRegionSource(RegionSource source) { regionSource_ = std::move(source); }

    const ruv::Ref<ui::VelmoriaComponentDialog>& getVictoryDialog() const noexcept { return victoryDialog_; }
    const ruv::Ref<CupsDialogComponent>& getCups() const noexcept { return cups_; }
    const ruv::Ref<ui::VelmoriaProgressBar>& getProgressBar() const noexcept { return progressBar_; }
    const ruv::Ref<ui::TwoButtonContentDialogComponent>& getButtons() const noexcept { return twoButtons_; }
    // The result speech once it has started, until its dialog goes.
    const ruv::Ref<ruv::backend::Music>& getSpeech() const noexcept { return speech_; }
    // Opens a speech track (the game's music by default).
    using MusicSource = std::function<ruv::Ref<ruv::backend::Music>(AbstractVelmoriaGame&, const ruv::String&)>;
    void setMusicSource(MusicSource source) { musicSource_ = std::move(source); }
    const std::vector<ruv::Ref<ExperienceStar>>& getExperienceStars() const noexcept { return experienceStars_; }
    // The progress as the dialog found it, and as the arriving stars advanced it.
    const ruv::Ref<ranks::RankProgress>& getRankProgressSnapshot() const noexcept { return snapshot_; }
    const ruv::Ref<ranks::RankProgress>& getArrivedProgress() const noexcept { return arrived_; }
    const std::vector<ruv::Ref<ranks::ITrophyDefinition>>& getNewTrophies() const noexcept { return newTrophies_; }
    const std::vector<ruv::Ref<ui::VelmoriaComponentDialog>>& getReceivedTrophyDialogs() const noexcept {
        return receivedTrophyDialogs_;
    }
    // A touch on a trophy dialog at stage coordinates (what its touch-close component
    // is told): inside its inner area it leads to the hall of fame at that trophy.
    bool trophyDialogTouched(AbstractVelmoriaGame& game, size_t index, float x, float y);
    static constexpr const char16_t* HALL_OF_FAME_SCROLL_KEY = u"scrollToTrophy";
    static constexpr const char16_t* BUTTON_CLICKED_SOUND = u"sfx/button_clicked.mp3";
    bool areButtonsEnabled() const noexcept { return buttonsEnabled_; }
    bool isPlayAgainButtonClicked() const noexcept { return playAgainButtonClicked_; }
    const ruv::Ref<RankAnimationsPresenter>& getRankAnimations() const noexcept { return rankAnimations_; }

private:
    struct Snapshot {
        const void* game = nullptr;
        std::vector<std::pair<ruv::Ref<ranks::ITrophyDefinition>, bool>> held;
    };
    void afterLayout(AbstractVelmoriaGame& game, const ruv::Ref<ruv::g2d::TextureRegion>& litCup,
                     const model::definitions::GameDifficulty& difficulty, int32_t stars);
    void startStars(AbstractVelmoriaGame& game, int32_t multiplier);
    void hideVictoryDialog();
    void hideAllDialogsAndChangeScreen(const char16_t* target);
    void scheduleSpeech(AbstractVelmoriaGame& game, const AbstractVelmoriaGame::GameResult* result);
    // The speech goes with its dialog, playing or ended, and one still due never starts.
    void endSpeech();
    static ruv::String resultText(AbstractVelmoriaGame& game, const AbstractVelmoriaGame::GameResult* result);
    void setButtonsEnabled(bool enabled);
    void createTrophyDialogs(AbstractVelmoriaGame& game, ruv::scene2d::Stage* stage);
    void showTrophyDialogs();
    void placeTrophyDialogs(ui::VelmoriaComponentDialog& victory);
    void clearTrophyDialogs();
    void goToGamePage(AbstractVelmoriaGame& game);
    void playSound(AbstractVelmoriaGame& game, const ruv::String& path);

    ruv::Ref<ruv::g2d::TextureRegion> region(AbstractVelmoriaGame& game, RegionAtlas atlas, const ruv::String& name);

    std::function<void(AbstractVelmoriaGame&, const ruv::String&)> soundPlayer_;
    RegionSource regionSource_;
    Snapshot trophySnapshot_;
    std::vector<ruv::Ref<ranks::ITrophyDefinition>> newTrophies_;
    ruv::Ref<ui::VelmoriaComponentDialog> victoryDialog_;
    ruv::WeakRef<AbstractVelmoriaGame> dialogGame_;
    ruv::Ref<CupsDialogComponent> cups_;
    ruv::Ref<ui::VelmoriaProgressBar> progressBar_;
    ruv::Ref<ui::TwoButtonContentDialogComponent> twoButtons_;
    ruv::Ref<ruv::backend::Music> speech_;
    MusicSource musicSource_;
    class ProgressBarClick;
    std::vector<ruv::Ref<ExperienceStar>> experienceStars_;
    std::vector<ruv::Ref<ui::VelmoriaComponentDialog>> receivedTrophyDialogs_;
    ruv::Ref<ranks::RankProgress> snapshot_;
    ruv::Ref<ranks::RankProgress> arrived_;
    ruv::Ref<RankAnimationsPresenter> rankAnimations_;
    class StarArrival;
    std::unique_ptr<StarArrival> arrival_;
    bool buttonsEnabled_ = true;
    bool playAgainButtonClicked_ = false;
    // Counts the ended speeches: a start scheduled before the last end is void.
    uint64_t speechRound_ = 0;
};

}  // namespace velmoria::framework
