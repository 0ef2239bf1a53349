#pragma once
// The selected child's results as score graphs, one game at a time: a card file of
// bookmarks chooses the game, four buttons the difficulties, a switch between a point
// per game and a point per day's mean. The graph scrolls sideways when it is wider
// than the notebook; a tapped point opens a bubble with its game, day and score.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/screens/screen/statistics/views/GraphPane.h"
#include "engine/data/AsyncExecutor.h"

#include <map>
#include <optional>
#include <vector>

namespace ruv::scene2d {
class Actor;
}
namespace ruv::ui {
template <class T>
class Container;
class Image;
class ScrollPane;
class Stack;
class Table;
class HorizontalGroup;
class WidgetGroup;
}  // namespace ruv::ui
namespace ruv::scene2d {
class Group;
}
namespace velmoria::ui {
class Switch;
class VelmoriaButton;
class VelmoriaComponentDialog;
class VelmoriaLabel;
}  // namespace velmoria::ui

namespace velmoria::screens::statistics {

class StatisticsScreen : public framework::AbstractVelmoriaScreen, public GraphHost, public GameClickListener {
public:
    using GameDifficulty = model::definitions::GameDifficulty;

    static constexpr float TITLE_PADDING = 70;
    static constexpr float TITLE_POSITION_Y_SCALE = 0.91f;
    static constexpr float DRAWER_SCALE = 0.6f;
    static constexpr float DRAWER_POSITION_X = -10;
    static constexpr float SWITCH_GRAPH_POSITION_X_SCALE = 0.3f;
    static constexpr float SWITCH_GRAPH_POSITION_Y_SCALE = 0.88f;
    static constexpr float SWITCH_GRAPH_PADDING_X = 52;
    static constexpr float SWITCH_GRAPH_PADDING_Y = 5;
    static constexpr float DIFFICULTIES_SCALE = 0.8f;
    static constexpr float DIFFICULTIES_POSITION_X_SCALE = 0.52f;
    static constexpr float DIFFICULTIES_POSITION_Y_SCALE = 0.9f;
    static constexpr float COMPONENTS_PADDING = 10;
    static constexpr float COMPONENTS_THRESHOLD_PADDING = 52;
    static constexpr float DIFFICULTY_BUTTON_SIZE = 70;
    static constexpr float DIFFICULTY_LABEL_UNDERLINE_HEIGHT = 2;
    static constexpr float NOTEBOOK_WIDTH_SCALE = 0.7f;
    static constexpr float NOTEBOOK_HEIGHT_SCALE = 0.85f;
    static constexpr float BLOCK_IMAGE_X_SCALE = 0.1f;
    static constexpr float BLOCK_IMAGE_Y_SCALE = 0.11f;
    static constexpr float BLOCK_IMAGE_WIDTH_SCALE = 0.65f;
    static constexpr float BOOKMARKS_GROUP_ALIGN_X = 0.12f;
    static constexpr float BOOKMARKS_GROUP_SCALE = 0.23f;
    static constexpr float BOOKMARKS_PADDING = 30;
    static constexpr float BOOKMARKS_PADDING_X = 30;
    static constexpr float BOOKMARKS_PADDING_Y = 0.15f;
    static constexpr float UP_DOWN_BUTTON_SIZE = 50;
    // The least room between the down arrow and the screen's lower edge.
    static constexpr float ARROW_EDGE_MARGIN = 4;
    static constexpr float THREE_ARROW_ALIGN_X = 0.75f;
    // Room kept between a text and what stands beside it (the paper's edge, the difficulty row).
    static constexpr float TEXT_MARGIN = 6;
    static constexpr float GRAPH_DIALOG_WIDTH = 270;
    static constexpr float GRAPH_DIALOG_HEIGHT = 180;
    static constexpr const char16_t* STATISTICS_SPEECH = u"mfx/statistics.mp3";
    static constexpr const char16_t* GFX_PATH = u"gfx/";
    static constexpr const char16_t* PRESSED_TEXT = u"_pressed";
    static constexpr const char16_t* EVENT_GRAPH_READY = u"event graph ready";
    // How long the screen's end waits for a read of games under way.
    static constexpr int64_t READ_STOP_LIMIT_MS = 5000;
    static constexpr const char16_t* SCREEN_STATE_GAME_KEY = u"selected_game";
    static constexpr const char16_t* SCREEN_STATE_SWITCH_KEY = u"selected_switch";
    static constexpr const char16_t* SCREEN_STATE_DIFFICULTY_SET = u"1";
    static constexpr const char16_t* SCREEN_STATE_DIFFICULTY_UNSET = u"0";
    static constexpr const char16_t* CONTENT = u"content";
    static constexpr const char16_t* GRAPHS = u"graphs";
    static constexpr const char16_t* GRAPH_PANE = u"graph pane";
    static constexpr const char16_t* NOTEBOOK = u"notebook";
    static constexpr const char16_t* SCROLL_PANE = u"scroll pane";
    static constexpr const char16_t* UP__BUTTON = u"up button";
    static constexpr const char16_t* DOWN_BUTTON = u"down button";
    static constexpr const char16_t* SWITCH_GRAPH_GAME = u"graph set game";
    static constexpr const char16_t* SWITCH_GRAPH_AVERAGE = u"graph set average";
    static constexpr const char16_t* DIALOG = u"point dialog";
    static constexpr const char16_t* CUPS_LIST_DIALOG = u"cups list dialog";

    StatisticsScreen();
    // Assets from another storage (tests read the unpacked sample pack from the bundle).
    explicit StatisticsScreen(const loader::AssetsStorageType& storageType);

    bool hasSoftBackButton() override { return true; }
    // Drops the graph and its games with the rest, and gives the heap they took back.
    void dispose() override;

    // GraphHost
    ruv::Ref<ruv::g2d::TextureRegion> getGraphPointRegion(const ruv::String& name) override;
    ruv::Ref<ruv::g2d::TextureRegion> getGraphLineRegion(const ruv::graphics::Color& color) override;
    void position() override;
    void setGraphEvent() override;
    // GameClickListener: opens the point bubble.
    void onGameClicked(ruv::scene2d::InputEvent& event, float x, float y, const ruv::Ref<model::Game>& game) override;
    void onAverageGameClicked(ruv::scene2d::InputEvent& event, float x, float y, const ruv::Ref<model::Game>& game,
                              float averageScore, const ruv::String& date) override;

    // What tests and scenario runs look at and press.
    GraphPane* getGraphPane() const { return graphPane.get(); }
    const framework::GameDefinition* getSelectedGameDefinition() const { return selectedGameDefinition; }
    const GraphPane::DifficultySet& getSelectedGameDifficulties() const { return selectedGameDifficulties; }
    GraphStyle getGraphStyle() const { return graphStyle; }
    ui::VelmoriaComponentDialog* getDialog() const { return dialog.get(); }
    ui::VelmoriaButton* getDifficultyButton(const GameDifficulty& difficulty) const;
    ui::Switch* getSwitch() const { return switchGraph.get(); }
    ruv::scene2d::Group* getBookmarksGroup() const { return bookmarksGroup.get(); }
    // The card file's paper, its rows' area, the "more" arrows under them, and the labels
    // beside the style switch.
    ruv::ui::Image* getBlockImage() const { return blockImage.get(); }
    ruv::scene2d::Actor* getBookmarkArea() const { return bookmarkArea.get(); }
    ui::VelmoriaLabel* getThreeArrows() const { return threeArrows.get(); }
    ui::VelmoriaLabel* getGamesLabel() const { return gamesLabel.get(); }
    ui::VelmoriaLabel* getAverageLabel() const { return averageLabel.get(); }
    ruv::ui::ScrollPane* getScrollPane() const { return scrollPane.get(); }
    // The row of difficulty buttons (with their labels unless the screen is small).
    ruv::ui::HorizontalGroup* getDifficultiesGroup() const { return difficulties.get(); }
    int32_t getMover() const { return mover; }
    // The bubble's texts: title, difficulty, date, score (empty while none is open).
    const std::vector<ruv::String>& getDialogTexts() const { return dialogTexts; }
    // The buttons' and labels' reactions, as their listeners run them.
    void pressUp();
    void pressDown();
    void toggleDifficulty(const GameDifficulty& difficulty);
    void selectGame(const framework::GameDefinition* game, int32_t move);
    void selectStyleStep(int32_t step);

    // Whether the selected game's games are still being read (its graph follows).
    bool isReadingGames() const { return pendingGames.has_value(); }

protected:
    ruv::String prepareIntroMusicPath() override { return STATISTICS_SPEECH; }
    // The data thread: the game shown first and its games.
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    void screenLoaded(const State& state) override;
    void screenVisible(const State& state) override;
    void screenPaused(State& state) override;
    void screenResized(int32_t width, int32_t height) override;
    void screenDisposed() override;
    void screenAct(float delta) override;
    void setScrollableLayoutFocus() override;
    void enableScrollableLayoutFocus() override;
    void disableScrollableLayoutFocus() override;
    // Under the scale threshold the difficulty buttons go without labels, further apart.
    virtual bool isSmallScreenLayout() { return isUnderScaleThreshold(); }

private:
    class Bookmark;
    class DifficultyButton;
    class StarsComponent;
    class NotebookArrow;

    void createUpAndDownButtons();
    ruv::Ref<ui::VelmoriaButton> createButton(float x, float y, const ruv::String& region, const ruv::String& name,
                                              std::function<void()> onClick);
    void createDifficultyButtons();
    void createBookmarks();
    void selectFirstGameAndDifficultyAvailable();
    void setDifficultyButtonChecked(bool checked, const GameDifficulty& difficulty);
    void moveAllBookmarks();
    float fitBlockWidth();
    void setSelectedGraphType(const State& state);
    void alternateSelectedDifficulty(const GameDifficulty& difficulty);
    class FirstGames;
    void datasetChanged();
    // The selected game's games: read and their graph's data worked out on a worker, the
    // graph built once they are in (a long history would freeze a frame); an empty graph
    // stands meanwhile.
    void readGames(const framework::GameDefinition& game);
    void takeReadGames();
    static std::vector<ruv::Ref<model::Game>> getGames(const model::User* user, const framework::GameDefinition& game);
    static ruv::Ref<GraphData> getGraphData(const model::User* user, const framework::GameDefinition& game);
    // The saved game of the state, or null.
    static const framework::GameDefinition* savedGame(const State& state);
    void showPointDialog(float x, float y, const ruv::Ref<model::Game>& game, std::optional<float> average,
                         const ruv::String& date);
    void hideDialog();
    ruv::String scoreLine(const ruv::String& key, const ruv::String& score);

    ruv::Ref<ruv::scene2d::Group> content;
    ruv::Ref<ruv::ui::Image> background, imageDrawer, blockImage;
    ruv::Ref<ui::VelmoriaLabel> titleLabel, threeArrows, gamesLabel, averageLabel;
    ruv::Ref<ruv::scene2d::Group> bookmarksGroup, switchGraphType;
    ruv::Ref<ruv::scene2d::Actor> bookmarkArea;
    ruv::Ref<ui::VelmoriaButton> upButton, downButton;
    ruv::Ref<ui::Switch> switchGraph;
    ruv::Ref<ruv::ui::HorizontalGroup> difficulties;
    std::map<const GameDifficulty*, ruv::Ref<ui::VelmoriaButton>> difficultyButtons;
    ruv::Ref<ruv::ui::Container<ruv::scene2d::Actor>> notebook;
    ruv::Ref<ruv::ui::Stack> graphs;
    ruv::Ref<ruv::ui::ScrollPane> scrollPane;
    ruv::Ref<ruv::ui::Table> graphPaneHolder;
    ruv::Ref<GraphPane> graphPane;
    ruv::Ref<ui::VelmoriaComponentDialog> dialog;
    std::vector<ruv::String> dialogTexts;
    GraphStyle graphStyle = GraphStyle::DAILY;
    const framework::GameDefinition* selectedGameDefinition = nullptr;
    GraphPane::DifficultySet selectedGameDifficulties;
    const GameDifficulty* lastSelectedDifficulty = nullptr;
    float distanceScrolled = 0;
    int32_t mover = 0;
    std::vector<float> bookmarksYPositions;
    std::vector<bool> positionUnVisible;
    int32_t testGraphEventCount = 0;
    float laidOutGraphsHeight = -1;
    // The graph's data of one game as read last, and the read under way.
    const framework::GameDefinition* gamesOf = nullptr;
    ruv::Ref<GraphData> graphData;
    ruv::Ref<ruv::data::AsyncExecutor> gamesReader;
    std::optional<ruv::data::AsyncResult<ruv::Ref<GraphData>>> pendingGames;
    const framework::GameDefinition* pendingFor = nullptr;
};

}  // namespace velmoria::screens::statistics
