#pragma once
// The score graph of one game: a line chart per selected difficulty in the
// difficulty's colour, a point per game (DAILY) or per day's mean (AVERAGE), scores
// between the lowest and highest of all the child's games of that game, turned over
// for the games where less is better. Taps on points go to a listener. No axes. Only
// the points about the part in view are actors (setVisibleRange).

#include "app/screens/screen/statistics/StatisticsGameScoreResolver.h"
#include "app/screens/screen/statistics/enums/GraphStyle.h"
#include "engine/graphics/Color.h"
#include "engine/ui/WidgetGroup.h"

#include <array>
#include <optional>
#include <utility>
#include <set>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d {
class InputEvent;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::screens::statistics {

// What the graph asks of the screen that owns it (the screen outlives its panes).
class GraphHost {
public:
    // The region "gfx/" + name of the screen's atlas.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getGraphPointRegion(const ruv::String& name) = 0;
    // A 1 x 1 region of the colour.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getGraphLineRegion(const ruv::graphics::Color& color) = 0;
    // Lays the screen's actors out again after a redraw.
    virtual void position() = 0;
    // The last point of an animated chart has arrived.
    virtual void setGraphEvent() = 0;

protected:
    ~GraphHost() = default;
};

// Receives taps on points, with the point's corner in the pane.
class GameClickListener {
public:
    virtual void onGameClicked(ruv::scene2d::InputEvent& event, float x, float y, const ruv::Ref<model::Game>& game) = 0;
    virtual void onAverageGameClicked(ruv::scene2d::InputEvent& event, float x, float y,
                                      const ruv::Ref<model::Game>& game, float averageScore,
                                      const ruv::String& date) = 0;

protected:
    ~GameClickListener() = default;
};

// What a graph shows of one game's records, worked out once for all its panes (another
// style, another difficulty): the records with a resolver, by difficulty, each
// difficulty's day means and their days, and the score range. Made off the main thread
// for a long history (prepare() reads only the records and the tables); never changed
// once made.
struct GraphData : ruv::Object {
    using GameList = StatisticsGameScoreResolver::GameList;
    const framework::GameDefinition* game = nullptr;
    GameList allGames;
    // EASY, MEDIUM, HARD, BONUS, as graphDifficultyColors().
    std::array<GameList, 4> games;
    std::array<std::vector<float>, 4> averages;
    std::array<std::vector<ruv::String>, 4> averageDates;
    float maxScore = 0, minScore = 0;
};

class GraphPane : public ruv::ui::WidgetGroup {
public:
    using GameDifficulty = model::definitions::GameDifficulty;
    using GameList = StatisticsGameScoreResolver::GameList;
    using PointList = std::vector<ruv::Ref<ruv::ui::Image>>;
    using DifficultySet = std::set<const GameDifficulty*>;

    // A difficulty's chart colours: the line colour and the point picture.
    struct GraphDifficultyColor {
        const GameDifficulty* difficulty;
        ruv::graphics::Color color;
        const char16_t* textureRegionName;
    };
    // EASY, MEDIUM, HARD, BONUS.
    static const std::array<GraphDifficultyColor, 4>& graphDifficultyColors();

    static constexpr float POINT_SIZE = 20;
    static constexpr float MIN_GRAPH_WIDTH = 593;
    static constexpr float LINE_SIZE = 5.5f;
    static constexpr float EFFECTS_SPEED = 0.4f;
    static constexpr float CLICK_AREA_SIZE = 50;
    static constexpr float GRAPH_MARGIN = 40;
    static constexpr float POINT_WIDTH = 75;

    // The graph's data of the game's records; any thread. Records whose resolver
    // version is unknown are logged and left out.
    static ruv::Ref<GraphData> prepare(const GameList& allGames, const framework::GameDefinition* game);

    // The difficulty set is the screen's own (read at every redraw). The data's game is
    // the graph's.
    GraphPane(ruv::Ref<GraphData> data, GraphStyle graphStyle, GraphHost* statisticsScreen,
              const DifficultySet* selectedDifficulties, const GameDifficulty* lastSelectedGameDifficulty,
              GameClickListener* gameClickListener);
    // Prepares the records' data here.
    GraphPane(const GameList& allGames, GraphStyle graphStyle, GraphHost* statisticsScreen,
              const framework::GameDefinition* selectedGameDefinition, const DifficultySet* selectedDifficulties,
              const GameDifficulty* lastSelectedGameDifficulty, GameClickListener* gameClickListener);

    void sizeChanged() override;
    void resetHeight() { setHeight(0); }
    // The part of the pane in view (its own x range). Only the points within a view's
    // width of it on either side are actors, so a long history costs what a short one
    // does; the window follows when the view leaves it.
    void setVisibleRange(float left, float right);

    const GraphData& getData() const { return *data; }
    const GameList& getAllGames() const { return data->allGames; }
    const GameList& getEasyGames() const { return data->games[0]; }
    const GameList& getMediumGames() const { return data->games[1]; }
    const GameList& getHardGames() const { return data->games[2]; }
    const GameList& getBonusGames() const { return data->games[3]; }
    const std::vector<float>& getEasyAverageScores() const { return data->averages[0]; }
    const std::vector<float>& getMediumAverageScores() const { return data->averages[1]; }
    const std::vector<float>& getHardAverageScores() const { return data->averages[2]; }
    const std::vector<float>& getBonusAverageScores() const { return data->averages[3]; }
    // The points drawn (those of the window about the view), oldest first.
    const PointList& getEasyPoints() const { return points[0]; }
    const PointList& getMediumPoints() const { return points[1]; }
    const PointList& getHardPoints() const { return points[2]; }
    const PointList& getBonusPoints() const { return points[3]; }
    const DifficultySet* getSelectedDifficulties() const { return selectedDifficulties; }
    float getMaxScore() const { return data->maxScore; }
    float getMinScore() const { return data->minScore; }
    const std::vector<ruv::Ref<ruv::scene2d::Actor>>& getClickAreas() const { return clickAreas; }
    GraphStyle getGraphStyle() const { return graphStyle; }

    // The four games where a lower score is better: their axis is turned over.
    static bool isFlipOfGraphNeeded(const framework::GameDefinition* game);
    // A point's corner for a score (the placement rule), for a pane of this size.
    float pointX(int32_t index, int32_t count) const;
    float pointY(float score) const;

private:
    class PointClickListener;
    void redraw();
    void drawDifficulty(size_t row, bool animate);
    // The indices [first, end) of a chart of n points whose places fall in the window.
    std::pair<int32_t, int32_t> windowOf(int32_t n) const;
    void createAndAddLines(const PointList& chart, const ruv::Ref<ruv::g2d::TextureRegion>& line, bool animate);
    ruv::Ref<ruv::scene2d::Actor> createPointClickArea(const ruv::Ref<ruv::ui::Image>& point,
                                                       const ruv::Ref<model::Game>& game,
                                                       std::optional<float> average, const ruv::String& date);

    ruv::Ref<GraphData> data;
    std::array<PointList, 4> points;
    std::vector<ruv::Ref<ruv::scene2d::Actor>> clickAreas;
    GraphStyle graphStyle;
    const framework::GameDefinition* selectedGameDefinition;
    const DifficultySet* selectedDifficulties;
    const GameDifficulty* lastSelectedGameDifficulty;
    GameClickListener* gameClickListener;
    GraphHost* statisticsScreen;
    StatisticsGameScoreResolver statisticsGameScoreResolver;
    bool constructing = true;
    bool initialResize = true;
    bool screenResized = false;
    bool movingIn = false;
    int32_t drawGeneration = 0;
    // The x range whose points are actors; the first view is taken to be at the start.
    float windowLeft = -MIN_GRAPH_WIDTH, windowRight = 2 * MIN_GRAPH_WIDTH;
    bool windowMoved = false;
};

}  // namespace velmoria::screens::statistics
