/*
 * Turns one game's history into a chart of points, joining lines and tap areas for each
 * difficulty. prepare() sorts the games by difficulty and works out day means and the score range,
 * touching no pane, so it can run ahead of one. The constructor only fixes the width; drawing
 * waits for a layout with a height or for a scroll that leaves the drawn window, and both end in
 * redraw(), which rebuilds the children from scratch. Only points in or next to that window become
 * actors, so a long history stays cheap. Taps and the end of the move-in go back through the
 * listener and host pointers.
 */
#include "app/screens/screen/statistics/views/GraphPane.h"

#include "app/framework/table/GameDefinition.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmoria::screens::statistics {

using model::Game;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::scene2d::actions::Actions;

// The row number here is also the index into the games, averages, dates and points arrays, so all
// of them follow this order. It is the drawing order too: later rows lie over earlier ones.
const std::array<GraphPane::GraphDifficultyColor, 4>& GraphPane::graphDifficultyColors() {
    static const std::array<GraphDifficultyColor, 4> rows{{
        {&GameDifficulty::EASY, ruv::graphics::Color::OLIVE, u"point_olive"},
        {&GameDifficulty::MEDIUM, ruv::graphics::Color::ORANGE, u"point_orange"},
        {&GameDifficulty::HARD, ruv::graphics::Color::FIREBRICK, u"point_brick_red"},
        {&GameDifficulty::BONUS, ruv::graphics::Color::SLATE, u"point_slate"},
    }};
    return rows;
}

// The tap area's reaction: the pane is held weakly, since the stage's touch focus may
// keep an area alive after its pane was replaced.
class GraphPane::PointClickListener : public ui::ClickListenerWithSound {
public:
    PointClickListener(GraphPane* pane, Ref<ruv::ui::Image> point, Ref<Game> game, std::optional<float> average,
                       ruv::String date)
        : pane_(pane), point_(std::move(point)), game_(std::move(game)), average_(average), date_(std::move(date)) {}
    void onClick(ruv::scene2d::InputEvent& event, float, float) override {
        // The event's own coordinates are ignored; the listener receives the point image's present
        // position in the pane, which during the move-in is not yet its final one.
        Ref<GraphPane> pane = pane_.lock();
        if (!pane || !pane->gameClickListener) return;
        const float x = point_->getX(), y = point_->getY();
        if (pane->graphStyle == GraphStyle::DAILY) pane->gameClickListener->onGameClicked(event, x, y, game_);
        else pane->gameClickListener->onAverageGameClicked(event, x, y, game_, average_.value_or(0.0f), date_);
    }

private:
    ruv::WeakRef<GraphPane> pane_;
    Ref<ruv::ui::Image> point_;
    Ref<Game> game_;
    std::optional<float> average_;
    ruv::String date_;
};

// Must stay static and free of pane state: one constructor calls it before a pane exists, and the
// screen has this data worked out on a worker thread.
Ref<GraphData> GraphPane::prepare(const GameList& all, const framework::GameDefinition* game) {
    auto data = ruv::make<GraphData>();
    data->game = game;
    const StatisticsGameScoreResolver resolver(game);
    data->allGames = resolver.withKnownResolver(all);
    const auto& rows = graphDifficultyColors();
    for (const auto& record : data->allGames) {
        // Difficulties are matched by address, so they have to be the shared definition objects. A
        // game whose difficulty has no row lands in no list but stays in allGames.
        const GameDifficulty* difficulty = GameDifficulty::getByGame(*record);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].difficulty == difficulty) data->games[i].push_back(record);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        auto runs = resolver.getDayRuns(data->games[i]);
        data->averages[i] = std::move(runs.means);
        // Each start is an index into this difficulty's games, and the date comes from the game
        // found there. Dates and means must stay equally long, as drawDifficulty() reads both with
        // the same index.
        for (size_t start : runs.starts) data->averageDates[i].push_back(data->games[i][start]->getGameStartDate(false));
    }
    // Tutorial games widen the range too, though no chart draws them.
    data->maxScore = resolver.getMaxScore(data->allGames);
    data->minScore = resolver.getMinScore(data->allGames);
    return data;
}

// Null data is swapped for an empty GraphData, so the other methods can use data unchecked.
// Because later initialisers read data->game, data has to be declared before those members: C++
// initialises in declaration order. The set of selected difficulties is kept as a pointer and read
// at each redraw, so it must outlive the pane.
GraphPane::GraphPane(Ref<GraphData> graphData, GraphStyle graphStyle, GraphHost* statisticsScreen,
                     const DifficultySet* selectedDifficulties, const GameDifficulty* lastSelectedGameDifficulty,
                     GameClickListener* gameClickListener)
    : data(graphData ? std::move(graphData) : ruv::make<GraphData>()), graphStyle(graphStyle),
      selectedGameDefinition(data->game), selectedDifficulties(selectedDifficulties),
      lastSelectedGameDifficulty(lastSelectedGameDifficulty), gameClickListener(gameClickListener),
      statisticsScreen(statisticsScreen), statisticsGameScoreResolver(data->game) {
    // All four difficulties count, selected or not, so the width does not depend on which ones are
    // switched on. With 12, 30, 0 and 5 points the width is made for 30.
    size_t longest = 0;
    for (size_t i = 0; i < data->games.size(); ++i)
        longest = std::max(longest, graphStyle == GraphStyle::DAILY ? data->games[i].size() : data->averages[i].size());
    setWidth(std::max(MIN_GRAPH_WIDTH, POINT_WIDTH * static_cast<float>(longest)));
    constructing = false;
}

GraphPane::GraphPane(const GameList& all, GraphStyle graphStyle, GraphHost* statisticsScreen,
                     const framework::GameDefinition* selectedGameDefinition, const DifficultySet* selectedDifficulties,
                     const GameDifficulty* lastSelectedGameDifficulty, GameClickListener* gameClickListener)
    : GraphPane(prepare(all, selectedGameDefinition), graphStyle, statisticsScreen, selectedDifficulties,
                lastSelectedGameDifficulty, gameClickListener) {}

// For these games the chart is turned over, so that a lower score stands higher. The comparison is
// by address; null gives false.
bool GraphPane::isFlipOfGraphNeeded(const framework::GameDefinition* game) {
    using framework::GameDefinition;
    return game == &GameDefinition::PURSUIT || game == &GameDefinition::KIDNAPPING ||
           game == &GameDefinition::IN_THE_DARKNESS || game == &GameDefinition::MEMORY_GAME;
}

float GraphPane::pointX(int32_t index, int32_t count) const {
    // A lone point stands in the middle, which also keeps count - 1 below from being a zero
    // divisor.
    if (count <= 1) return getWidth() / 2 - POINT_SIZE / 2;
    // The first point starts at GRAPH_MARGIN and the last one ends the same distance before the
    // right edge. With five points the usable width is cut into four equal steps.
    return GRAPH_MARGIN + (getWidth() - POINT_SIZE - 2 * GRAPH_MARGIN) / static_cast<float>(count - 1) *
                              static_cast<float>(index);
}

float GraphPane::pointY(float score) const {
    const float maxScore = data->maxScore, minScore = data->minScore;
    // Without a spread in scores there is no scale to divide by, so the points sit at mid-height.
    if (maxScore == minScore) return getHeight() / 2 - POINT_SIZE / 2;
    // With scores from 20 to 100, a score of 40 gives t = 20, a quarter of the height, or t = 60,
    // three quarters, when flipped. The range is shared by all difficulties, so their charts can
    // be compared.
    const float t = isFlipOfGraphNeeded(selectedGameDefinition) ? maxScore - score : score - minScore;
    return GRAPH_MARGIN + t / (maxScore - minScore) * (getHeight() - POINT_SIZE - 2 * GRAPH_MARGIN);
}

// Gives the half-open index range of points to draw, using the same step as pointX(); the two
// formulas must change together.
std::pair<int32_t, int32_t> GraphPane::windowOf(int32_t n) const {
    if (n <= 1) return {0, n};
    const float step = (getWidth() - POINT_SIZE - 2 * GRAPH_MARGIN) / static_cast<float>(n - 1);
    // A pane with no usable width cannot map x back to an index, so all points are drawn.
    if (step <= 0) return {0, n};
    // One more point on each side, so the lines leave the window towards their neighbours.
    const auto at = [&](float x) { return (x - GRAPH_MARGIN) / step; };
    // With a step of 50 and a window from GRAPH_MARGIN + 100 to GRAPH_MARGIN + 300, the edges are
    // at 2 and 6, which gives first = 1 and end = 8, so points 1 to 7. Clamping comes before the
    // cast because converting a float outside the integer's range is undefined.
    const int32_t first = static_cast<int32_t>(std::clamp(std::floor(at(windowLeft)) - 1, 0.0f, static_cast<float>(n)));
    const int32_t end = static_cast<int32_t>(std::clamp(std::ceil(at(windowRight)) + 2, 0.0f, static_cast<float>(n)));
    return {first, std::max(first, end)};
}

void GraphPane::setVisibleRange(float left, float right) {
    if (right <= left || (left >= windowLeft && right <= windowRight)) return;
    // The window is widened by one view on each side so that small scrolls need no redraw. A view
    // of 400 to 700 gives a window of 100 to 1000, and nothing is rebuilt until the view passes
    // one of those ends.
    const float span = right - left;
    windowLeft = left - span;
    windowRight = right + span;
    // The new window is already stored, so the first layout with a height draws the right part.
    if (constructing || getHeight() <= 0) return;
    // Points coming into the window stand where they belong at once.
    windowMoved = true;
    redraw();
    windowMoved = false;
}

void GraphPane::sizeChanged() {
    WidgetGroup::sizeChanged();
    // The width set while constructing is no layout, nor is a pane without height yet
    // (a scrolled graph's cell learns the notebook's height a frame later, and a resize
    // clears the height first): the first layout with a height animates.
    if (constructing || getHeight() <= 0) return;
    // Layouts that follow while the first charts still move in (the notebook settling
    // its size) draw them moving in again.
    if (initialResize) initialResize = false;
    else if (!movingIn) screenResized = true;
    redraw();
}

void GraphPane::redraw() {
    // Keeps the pane alive to the end of the redraw, even if something called on the way drops the
    // last other reference to it.
    Ref<GraphPane> self(this);
    clearChildren();
    for (auto& list : points) list.clear();
    clickAreas.clear();
    const auto& rows = graphDifficultyColors();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!selectedDifficulties || !selectedDifficulties->count(rows[i].difficulty)) continue;
        // With no last selected difficulty all charts move in; otherwise only that one does, and
        // the others appear in place.
        const bool animate = (!lastSelectedGameDifficulty || lastSelectedGameDifficulty == rows[i].difficulty) &&
                             !screenResized && !windowMoved;
        drawDifficulty(i, animate);
        if (animate) {
            movingIn = true;
            // clearChildren() leaves the pane's own actions running, so a timer from an earlier
            // redraw can still fire. Only the one carrying the newest number may end movingIn. The
            // delay covers the points' move and the lines' fade after it.
            const int32_t generation = ++drawGeneration;
            ruv::WeakRef<GraphPane> weak(this);
            addAction(Actions::sequence(Actions::delay(2 * EFFECTS_SPEED),
                                        Actions::run(ruv::backend::Runnable::of([weak, generation] {
                                            if (Ref<GraphPane> pane = weak.lock())
                                                if (pane->drawGeneration == generation) pane->movingIn = false;
                                        }))));
        }
    }
    if (statisticsScreen) statisticsScreen->position();
}

void GraphPane::drawDifficulty(size_t row, bool animate) {
    const GraphDifficultyColor& colours = graphDifficultyColors()[row];
    Ref<ruv::g2d::TextureRegion> line, point;
    if (statisticsScreen) {
        line = statisticsScreen->getGraphLineRegion(colours.color);
        point = statisticsScreen->getGraphPointRegion(ruv::String(u"gfx/") + colours.textureRegionName);
    }
    const GameList& list = data->games[row];
    PointList& chart = points[row];
    std::vector<Ref<ruv::scene2d::Actor>> areas;
    auto place = [&](float score, int32_t n, int32_t index, const Ref<Game>& game, std::optional<float> average,
                     const ruv::String& date) {
        auto image = point ? ruv::make<ruv::ui::Image>(point) : ruv::make<ruv::ui::Image>();
        image->setSize(POINT_SIZE, POINT_SIZE);
        // The image gets its final place at once, since the tap area and the lines are both worked
        // out from it before any animation shifts it.
        image->setPosition(pointX(index, n), pointY(score));
        chart.push_back(image);
        areas.push_back(createPointClickArea(image, game, average, date));
    };
    if (graphStyle == GraphStyle::DAILY) {
        const int32_t n = static_cast<int32_t>(list.size());
        const auto [first, end] = windowOf(n);
        for (int32_t i = first; i < end; ++i)
            place(statisticsGameScoreResolver.getComparisonScore(*list[static_cast<size_t>(i)]), n, i,
                  list[static_cast<size_t>(i)], std::nullopt, ruv::String());
    } else {
        const auto& means = data->averages[row];
        // Also protects the list.size() - 1 below, which would wrap round for an empty list.
        if (list.empty() || means.empty()) return;
        const int32_t n = static_cast<int32_t>(means.size());
        const auto [first, end] = windowOf(n);
        for (int32_t i = first; i < end; ++i) {
            const float mean = means[static_cast<size_t>(i)];
            // As the design has it: the list's i-th game stands for the day (number,
            // difficulty and resolver version are all the bubble reads of it).
            const Ref<Game>& game = list[std::min(static_cast<size_t>(i), list.size() - 1)];
            place(mean, n, i, game, mean, data->averageDates[row][static_cast<size_t>(i)]);
        }
    }
    // Has to run before the loop that sets the points to y = 0, as the lines read their ends from
    // the images. Being added first, they also lie under the points.
    createAndAddLines(chart, line, animate);
    for (size_t i = 0; i < chart.size(); ++i) {
        const Ref<ruv::ui::Image>& image = chart[i];
        addActor(image);
        if (!animate) continue;
        const float x = image->getX(), y = image->getY();
        image->setY(0);
        // Only the last point reports to the host, so each animated chart sends one event. The
        // host is held as a plain pointer and must outlive the action.
        if (i + 1 == chart.size()) {
            GraphHost* host = statisticsScreen;
            image->addAction(Actions::sequence(Actions::moveTo(x, y, EFFECTS_SPEED),
                                               Actions::run(ruv::backend::Runnable::of([host] {
                                                   if (host) host->setGraphEvent();
                                               }))));
        } else {
            image->addAction(Actions::moveTo(x, y, EFFECTS_SPEED));
        }
    }
    // Added after lines and points so that the tap areas lie on top of this chart.
    for (auto& area : areas) {
        addActor(area);
        clickAreas.push_back(area);
    }
}

void GraphPane::createAndAddLines(const PointList& chart, const Ref<ruv::g2d::TextureRegion>& region, bool animate) {
    for (size_t i = 0; i + 1 < chart.size(); ++i) {
        const float x1 = chart[i]->getX(), y1 = chart[i]->getY();
        const float x2 = chart[i + 1]->getX(), y2 = chart[i + 1]->getY();
        const float length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
        const float angle = static_cast<float>(std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi);
        // The line turns about its corner, so its thickness falls to one side of the pivot: below
        // when flat, right when rising steeply, left when falling steeply. Each pair of shifts
        // moves it 2.75 the other way from an offset of 10 to make up for that.
        float shiftX = 10, shiftY = 12.75f;
        if (angle >= 45) {
            shiftX = 7.25f;
            shiftY = 10;
        } else if (angle < -45) {
            shiftX = 12.75f;
            shiftY = 10;
        }
        auto line = region ? ruv::make<ruv::ui::Image>(region) : ruv::make<ruv::ui::Image>();
        line->setSize(LINE_SIZE, length);
        line->setPosition(x1 + shiftX, y1 + shiftY);
        line->setOrigin(0, 0);
        // The unturned image stands upright, hence the 90 degrees. From (0, 0) to (30, 40) the
        // length is 50 and the angle about 53, so it is turned by about -37 and takes the steep
        // shifts.
        line->setRotation(angle - 90);
        if (animate) {
            line->getColor().a = 0;
            // The lines wait until the points have arrived, since they are drawn between the final
            // positions.
            line->addAction(Actions::sequence(Actions::delay(EFFECTS_SPEED), Actions::fadeIn(EFFECTS_SPEED)));
        }
        addActor(line);
    }
}

Ref<ruv::scene2d::Actor> GraphPane::createPointClickArea(const Ref<ruv::ui::Image>& point, const Ref<Game>& game,
                                                         std::optional<float> average, const ruv::String& date) {
    auto area = ruv::make<ruv::scene2d::Actor>();
    area->setSize(CLICK_AREA_SIZE, CLICK_AREA_SIZE);
    // Centred on where the point stands once its animation has ended.
    const float x = point->getX(), y = point->getY();
    area->setPosition(x - CLICK_AREA_SIZE / 2 + POINT_SIZE / 2, y - CLICK_AREA_SIZE / 2 + POINT_SIZE / 2);
    area->addListener(ruv::make<PointClickListener>(this, point, game, average, date));
    return area;
}

}  // namespace velmoria::screens::statistics
