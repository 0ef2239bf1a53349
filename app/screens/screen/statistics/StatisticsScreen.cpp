/*
 * Shows one player's results for a chosen game as a graph in a notebook, beside a card file of
 * game bookmarks, difficulty buttons and a daily/average switch. Each change of game, difficulty
 * or style ends in datasetChanged, which builds a new GraphPane from the games held in graphData
 * and then lays the screen out through position. Games are read off the drawing thread:
 * prepareScreenData fetches the first set, later ones go through readGames, and screenAct collects
 * them with takeReadGames. gamesOf says which game graphData belongs to, so a graph is never
 * filled with another game's records. The choices are written to the state map on pause and read
 * back by setSelectedGraphType and screenVisible.
 */
#include "app/screens/screen/statistics/StatisticsScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/model/Game.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/screens/RunOnClick.h"
#include "app/screens/screen/statistics/StatisticsGameList.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/shell/FaultSwitch.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/ui/Point.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/SpeechDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Container.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Table.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmoria::screens::statistics {

using framework::GameDefinition;
using model::Game;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Color;
using StatsFontType = loader::ApplicationFontManager::FontType;
using StatsStyle = ui::VelmoriaLabel::VelmoriaLabelStyle;

namespace {

// Packed as RGBA with the alpha in the lowest byte, so ff makes it opaque. The literal exceeds the
// positive int32_t range, hence the unsigned suffix and the cast.
const Color DIFFICULTY_LABEL_HIGHLIGHT_COLOR = Color(static_cast<int32_t>(0xdba77affu));
constexpr float HIGHLIGHT_IMAGE_HEIGHT_OFFSET = 5;

// A missing picture (logged by the atlas) leaves an empty image, never a failed screen.
Ref<ruv::ui::Image> imageOf(const Ref<ruv::g2d::TextureRegion>& region) {
    return region ? ruv::make<ruv::ui::Image>(region) : ruv::make<ruv::ui::Image>();
}

// Styles are built once per pair of font type and colour and then shared. The key holds the font
// type's address, so two types count as equal only when they are the same object. Callers may keep
// the returned reference: std::map does not move its entries on insertion, and nothing is ever
// erased.
const StatsStyle& statisticsStyle(const StatsFontType& type, const Color& colour) {
    // Allocated and never deleted, so the styles stay valid during static destruction at exit too.
    static std::map<std::pair<const StatsFontType*, int32_t>, StatsStyle>* styles =
        new std::map<std::pair<const StatsFontType*, int32_t>, StatsStyle>();
    auto key = std::make_pair(&type, Color::rgba8888(colour));
    auto it = styles->find(key);
    if (it == styles->end()) it = styles->emplace(key, StatsStyle(type, colour)).first;
    return it->second;
}

// Turns a plain function into a click listener; the event and the position are dropped, so the
// function must capture what it needs.
class ClickedWithSound : public ui::ClickListenerWithSound {
public:
    explicit ClickedWithSound(std::function<void()> body) : body_(std::move(body)) {}
    void onClick(ruv::scene2d::InputEvent&, float, float) override { body_(); }

private:
    std::function<void()> body_;
};

}  // namespace

// A bookmark of the card file: the game's menu title over a highlight when selected.
class StatisticsScreen::Bookmark : public ruv::scene2d::Group {
public:
    // The bold width is measured once on a temporary label, because the row's own label changes
    // font and shrinks later and could no longer tell its natural width. setRowWidth comes last
    // since it resizes both actors, which must exist by then.
    Bookmark(StatisticsScreen& screen, const String& title, float width)
        : boldWidth(ui::VelmoriaLabel(title, statisticsStyle(StatsFontType::BOLD_16, Color::BLACK)).getPrefWidth()) {
        label = ruv::make<ui::VelmoriaLabel>(title, statisticsStyle(StatsFontType::REGULAR_16, Color::BLACK));
        label->setPosition(BOOKMARKS_PADDING_X, 0);
        highlight = ruv::make<ruv::ui::Image>(screen.getColorTextureRegion(DIFFICULTY_LABEL_HIGHLIGHT_COLOR));
        highlight->setBounds(0, 0, width, label->getHeight() + HIGHLIGHT_IMAGE_HEIGHT_OFFSET);
        highlight->setVisible(false);
        // Added before the label so that it is drawn behind the text.
        addActor(highlight);
        addActor(label);
        setRowWidth(width);
    }
    // The row as wide as the card file's rows are now: its name fitted anew.
    void setRowWidth(float width) {
        // The space left for the name: the row less the indent on the left and the margin on the
        // right. A row of 200 with an indent of 10 and a margin of 5 leaves 185.
        room = width - BOOKMARKS_PADDING_X - TEXT_MARGIN;
        highlight->setWidth(width);
        fit();
    }
    // What the row needs for its name in bold (the selected row's font) at its own size.
    float getNeededWidth() const { return boldWidth + BOOKMARKS_PADDING_X + TEXT_MARGIN; }
    void setSelected(bool on) {
        selected = on;
        highlight->setVisible(on);
        // The style must change before fit runs, as bold text is wider than regular text and has
        // to be measured in the new font.
        label->setVelmoriaLabelStyle(statisticsStyle(on ? StatsFontType::BOLD_16 : StatsFontType::REGULAR_16, Color::BLACK));
        fit();
    }
    bool isSelected() const { return selected; }

private:
    // A long name (and the bold one of the selected row) is drawn smaller, as its measured
    // width asks, so that it stays on the card file's paper.
    void fit() {
        // Fitting can change the label's scale and so its preferred size, which is why the size is
        // taken afterwards.
        label->fitWidth(room);
        label->setSize(label->getPrefWidth(), label->getPrefHeight());
    }
    float boldWidth;
    float room = 0;
    Ref<ruv::ui::Image> highlight;
    Ref<ui::VelmoriaLabel> label;
    bool selected = false;
};

// A difficulty button that also shows or hides its label's underline as it is checked.
class StatisticsScreen::DifficultyButton : public ui::VelmoriaButton {
public:
    using VelmoriaButton::VelmoriaButton;
    using VelmoriaButton::setChecked;
    // The underline is assigned after construction, so it may still be null here. The
    // using-declaration above keeps the inherited setChecked overloads visible, which this
    // override would otherwise hide.
    void setChecked() override {
        VelmoriaButton::setChecked();
        if (underline) underline->setVisible(true);
    }
    void setUnchecked() override {
        VelmoriaButton::setUnchecked();
        if (underline) underline->setVisible(false);
    }
    Ref<ruv::ui::Image> underline;
};

// The bubble's stars: as many achieved as the game earned, the rest not.
class StatisticsScreen::StarsComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    // Three pictures are always made. With stars = 2, indexes 0 and 1 get the achieved star and
    // index 2 the other one; 0 gives three unachieved stars, and a value above 3 simply fills all
    // three.
    StarsComponent(StatisticsScreen& screen, int32_t stars) {
        table = ruv::make<ruv::ui::Table>();
        for (int32_t i = 0; i < 3; ++i) {
            auto star = ruv::make<ruv::ui::Image>(
                screen.getScreenTextureRegion(i < stars ? u"gfx/ratingstar_achieved" : u"gfx/ratingstar_not_achieved"));
            star->setScaling(ruv::scene2d::utils::Scaling::fit);
            // The cell is owned by the table; its address is kept so that sizeChanged can resize
            // it. The table is held for the component's whole life, and no cell is removed from
            // it.
            cells.push_back(&table->add(star).pad(CUPS_TABLE_SPACING));
        }
    }
    void prepareContent(ruv::ui::Cell& cell) override { cell.setActor(table); }
    // The stars follow the bubble's size: in a bubble of 300 by 200 each cell becomes 50 wide and
    // 40 high. Without a dialog there is nothing to measure yet.
    void sizeChanged() override {
        if (!getDialog()) return;
        for (auto* cell : cells)
            cell->width(getDialog()->getWidth() * CUP_WIDTH_RATIO).height(getDialog()->getHeight() * CUP_HEIGHT_RATIO);
        // Makes the table lay itself out again with the new cell sizes.
        table->invalidate();
    }
    static constexpr float CUPS_TABLE_SPACING = 2;
    static constexpr float CUP_WIDTH_RATIO = 1.0f / 6;
    static constexpr float CUP_HEIGHT_RATIO = 0.2f;

private:
    Ref<ruv::ui::Table> table;
    std::vector<ruv::ui::Cell*> cells;
};

// The bubble's arrow, placed against the notebook instead of the whole stage.
class StatisticsScreen::NotebookArrow : public ui::SpeechDialogComponent {
public:
    // The point is in the content's coordinates, as worked out by showPointDialog. It goes to the
    // base class and is also kept here for the comparisons with the notebook's middle.
    NotebookArrow(StatisticsScreen& screen, float x, float y)
        : SpeechDialogComponent(ruv::make<ui::Point>(x, y), ArrowType::ARROW), screen_(&screen), absoluteClickX(x),
          absoluteClickY(y) {}
    bool isDialogOnTheLeftHalfOfScreen(float) const override {
        const auto& n = *screen_->notebook;
        // For a notebook at x 400 and 800 wide the middle is 800, so a click at 700 counts as left
        // and one at 900 as right.
        return absoluteClickX < n.getX() + n.getWidth() / 2;
    }
    bool isDialogOnTheTopHalfOfScreen(float) const override {
        const auto& n = *screen_->notebook;
        // Heights grow upwards on this screen, so this holds for a click below the notebook's
        // middle line.
        return absoluteClickY < n.getY() + n.getHeight() / 2;
    }
    bool isDialogOutOfScreenLeftRight() const override {
        const auto& n = *screen_->notebook;
        const auto* d = getDialog();
        return d->getOutterRightX() > n.getX() + n.getWidth() - STAGE_CULLING_PADDING ||
               d->getOutterLeftX() < n.getX() - STAGE_CULLING_PADDING;
    }
    bool isDialogOutOfScreenTopDown() const override {
        const auto& n = *screen_->notebook;
        const auto* d = getDialog();
        return d->getInnerTopY() > n.getY() + n.getHeight() - STAGE_CULLING_PADDING ||
               d->getOutterBottomY() < n.getY() - STAGE_CULLING_PADDING;
    }

private:
    // Not owned: the screen holds the dialog and hides it in screenDisposed.
    StatisticsScreen* screen_;
    float absoluteClickX, absoluteClickY;
};

StatisticsScreen::StatisticsScreen() = default;
StatisticsScreen::StatisticsScreen(const loader::AssetsStorageType& storageType)
    : AbstractVelmoriaScreen(true, storageType) {}

Ref<ruv::g2d::TextureRegion> StatisticsScreen::getGraphPointRegion(const String& name) {
    return getScreenTextureRegion(name);
}

Ref<ruv::g2d::TextureRegion> StatisticsScreen::getGraphLineRegion(const Color& color) {
    return getColorTextureRegion(color);
}

// The map is keyed by address, so the difficulty must be the shared definition object and not a
// copy. The returned pointer is borrowed, and null means that no button was made for that
// difficulty.
ui::VelmoriaButton* StatisticsScreen::getDifficultyButton(const GameDifficulty& difficulty) const {
    auto it = difficultyButtons.find(&difficulty);
    return it == difficultyButtons.end() ? nullptr : it->second.get();
}

// ---- building -----------------------------------------------------------------------------

Ref<ui::VelmoriaButton> StatisticsScreen::createButton(float x, float y, const String& region, const String& name,
                                                       std::function<void()> onClick) {
    // The two pictures share one stem: the pressed one is the same region name with PRESSED_TEXT
    // appended, so both must exist in the atlas under matching names.
    auto button = ruv::make<ui::VelmoriaButton>(String(), false, getScreenTextureRegion(GFX_PATH + region),
                                                getScreenTextureRegion(GFX_PATH + region + PRESSED_TEXT), nullptr,
                                                nullptr);
    button->setButtonBounds(x, y, UP_DOWN_BUTTON_SIZE, UP_DOWN_BUTTON_SIZE);
    button->setEnabled(true);
    button->adaptiveSizePositionFix(false);
    button->setName(name);
    button->setInputListener(ruv::make<RunOnClick>(std::move(onClick)));
    return button;
}

// Reads the block's position and size, so the block must be placed before this is called. position
// moves both buttons again whenever the layout changes.
void StatisticsScreen::createUpAndDownButtons() {
    // Centres a button on the block: for a block at x 100 and 300 wide with a button of 60, x is
    // 100 + 150 - 30 = 220.
    const float x = blockImage->getX() + blockImage->getWidth() / 2 - UP_DOWN_BUTTON_SIZE / 2;
    upButton = createButton(x, blockImage->getTop(), u"arrow_up", UP__BUTTON, [this] { pressUp(); });
    downButton = createButton(x, blockImage->getY() - UP_DOWN_BUTTON_SIZE, u"arrow_down", DOWN_BUTTON,
                              [this] { pressDown(); });
    content->addActor(upButton);
    content->addActor(downButton);
}

// Builds one button per visible difficulty. The small layout leaves the texts out and uses its own
// spacing; the larger one puts a column with the name and its underline after each button.
void StatisticsScreen::createDifficultyButtons() {
    const bool small = isSmallScreenLayout();
    difficulties = ruv::make<ruv::ui::HorizontalGroup>();
    difficulties->space(small ? COMPONENTS_THRESHOLD_PADDING : COMPONENTS_PADDING);
    for (const GameDifficulty* d : GameDifficulty::getVisibleGameDifficultyList()) {
        // The lower-case name is part of the picture's region name, so renaming a difficulty also
        // changes which pictures are looked up.
        const String n = d->name().toLowerCase();
        auto underline = ruv::make<ruv::ui::Image>(getColorTextureRegion(Color::BLACK));
        underline->setVisible(false);
        auto button = ruv::make<DifficultyButton>(String(), false,
                                                  getScreenTextureRegion(u"gfx/difficultyradio_" + n + u"_unpressed"),
                                                  getScreenTextureRegion(u"gfx/difficultyradio_" + n + u"_pressed"),
                                                  nullptr, nullptr);
        // Assigned on the small layout too, where the underline is never added to a group: it is
        // then toggled without being drawn.
        button->underline = underline;
        button->setButtonSize(DIFFICULTY_BUTTON_SIZE, DIFFICULTY_BUTTON_SIZE);
        button->checkable(true);
        button->adaptiveSize(true);
        const GameDifficulty* difficulty = d;
        // The pointer is captured by value, so each button keeps toggling its own difficulty after
        // the loop has moved on.
        button->setInputListener(ruv::make<RunOnClick>([this, difficulty] { toggleDifficulty(*difficulty); }));
        difficulties->addActor(button);
        if (!small) {
            auto column = ruv::make<ruv::ui::VerticalGroup>();
            auto label = ruv::make<ui::VelmoriaLabel>(
                framework::ScreenServices::current()->applicationText(d->getDescriptionResourceKey()),
                statisticsStyle(StatsFontType::BOLD_20, Color::BLACK));
            // The column lays its children out at their preferred sizes, which the drawable gives.
            underline->getDrawable()->setMinWidth(label->getWidth());
            underline->getDrawable()->setMinHeight(DIFFICULTY_LABEL_UNDERLINE_HEIGHT);
            underline->setSize(label->getWidth(), DIFFICULTY_LABEL_UNDERLINE_HEIGHT);
            column->addActor(label);
            column->addActor(underline);
            difficulties->addActor(column);
        }
        button->setName(d->getDescriptionResourceKey());
        // Filled for each visible difficulty; setDifficultyButtonChecked and toggleDifficulty find
        // their button through this map.
        difficultyButtons[d] = button;
    }
    difficulties->setScale(DIFFICULTIES_SCALE);
    content->addActor(difficulties);
}

// Creates the bookmarks in the order of the sorted game list and records the fixed row slots they
// can occupy. A slot's y and visibility belong to the row, not to the game: moveAllBookmarks later
// hands the slots out anew. bookmarkArea must already have its size.
void StatisticsScreen::createBookmarks() {
    const auto entries = getSortedStatisticsGameList();
    bookmarksYPositions.assign(entries.size(), 0);
    positionUnVisible.assign(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const GameDefinition* game = entries[i].game;
        auto bookmark = ruv::make<Bookmark>(*this, framework::ScreenServices::current()->applicationText(game->getMenuTextKey()),
                                            bookmarkArea->getWidth());
        bookmark->setUserObject(Ref<ruv::Object>(const_cast<GameDefinition*>(game)));
        bookmark->setName(entries[i].constantName);
        // A fault that can be switched on for trials: the middle row still has a click listener,
        // but it ignores the click. With 20 entries that is index 10. The switch is asked only for
        // that row, as the comparison comes first.
        const bool dead = i == entries.size() / 2 && shell::faultSwitched("dead statistics row");
        bookmark->addListener(ruv::make<ClickedWithSound>([this, game, dead] {
            if (!dead) selectGame(game, 0);
        }));
        // Rows run downwards from the area's top. With a height of 300 and a spacing of 40 the
        // first row is at 260, the seventh at 20 and the eighth at -20.
        const float y = bookmarkArea->getHeight() - static_cast<float>(i + 1) * BOOKMARKS_PADDING;
        bookmark->setPosition(0, y);
        bookmarksYPositions[i] = y;
        // True marks a slot that is shown, in spite of the name. A row is shown while its lower
        // edge is not below the area, so in the example above seven rows are visible and the
        // others wait outside.
        positionUnVisible[i] = y >= 0;
        bookmark->setVisible(positionUnVisible[i]);
        bookmarksGroup->addActor(bookmark);
    }
}

// Builds the actors once, in an order that matters: later children are drawn over earlier ones,
// and several steps measure actors made before them. No game is chosen here; that happens in
// screenVisible.
void StatisticsScreen::screenLoaded(const State& state) {
    content = ruv::make<ruv::scene2d::Group>();
    content->setName(CONTENT);
    background = imageOf(getApplicationTextureRegion(u"universal/background_wooden"));
    titleLabel = ruv::make<ui::VelmoriaLabel>(getText(u"statistics_label"), statisticsStyle(StatsFontType::BOLD_30, Color::BLACK));
    imageDrawer = imageOf(getScreenTextureRegion(u"gfx/cardfile"));
    blockImage = imageOf(getScreenTextureRegion(u"gfx/block"));
    content->addActor(background);
    content->addActor(titleLabel);
    content->addActor(imageDrawer);
    content->addActor(blockImage);
    graphs = ruv::make<ruv::ui::Stack>();
    graphs->setName(GRAPHS);
    scrollPane = ruv::make<ruv::ui::ScrollPane>(nullptr);
    scrollPane->setName(SCROLL_PANE);
    graphPaneHolder = ruv::make<ruv::ui::Table>();
    bookmarksGroup = ruv::make<ruv::scene2d::Group>();
    // Never added to the stage: it only serves as a rectangle that the rows and the three arrows
    // are measured against.
    bookmarkArea = ruv::make<ruv::scene2d::Actor>();

    // The block first: the arrows stand on its edges.
    const float stageHeight = getStage()->getHeight();
    blockImage->setPosition(getSceneWidth() * BLOCK_IMAGE_X_SCALE, getSceneInnerHeight() * BLOCK_IMAGE_Y_SCALE);
    // Leaves room for both arrow buttons and the title. This is the greatest height the block will
    // have, since position only ever reduces it.
    blockImage->setSize(blockImage->getPrefWidth() * BLOCK_IMAGE_WIDTH_SCALE,
                        stageHeight - 2 * UP_DOWN_BUTTON_SIZE - titleLabel->getHeight() - 30);
    createUpAndDownButtons();

    // Starts empty so that screenVisible can add just the difficulties that are to be shown.
    selectedGameDifficulties.clear();
    std::vector<Ref<ruv::g2d::TextureRegion>> steps{getScreenTextureRegion(u"gfx/switch_left"),
                                                     getScreenTextureRegion(u"gfx/switch_center"),
                                                     getScreenTextureRegion(u"gfx/switch_right")};
    switchGraph = ruv::make<ui::Switch>(getScreenTextureRegion(u"gfx/switch_background"), steps);
    class Selected : public ui::Switch::DragSwitchListener::SwitchSelectedListener {
    public:
        // Holds the screen without owning it; the screen owns the switch that holds this listener.
        explicit Selected(StatisticsScreen* s) : screen(s) {}
        void stepSelected(int32_t step) override { screen->selectStyleStep(step); }
        StatisticsScreen* screen;
    };
    switchGraph->setSwitchSelectedListener(ruv::make<Selected>(this));
    // The middle step is only a picture on the way, so the switch rests on 0 (daily) or 2
    // (average).
    switchGraph->setDisabledStep(1);

    gamesLabel = ruv::make<ui::VelmoriaLabel>(getText(u"statistics_games"), statisticsStyle(StatsFontType::BOLD_16, Color::BLACK));
    averageLabel = ruv::make<ui::VelmoriaLabel>(getText(u"statistics_average"), statisticsStyle(StatsFontType::BOLD_16, Color::BLACK));
    gamesLabel->setName(SWITCH_GRAPH_GAME);
    averageLabel->setName(SWITCH_GRAPH_AVERAGE);
    gamesLabel->addListener(ruv::make<ClickedWithSound>([this] { switchGraph->switchToStep(0); }));
    averageLabel->addListener(ruv::make<ClickedWithSound>([this] { switchGraph->switchToStep(2); }));
    switchGraphType = ruv::make<ruv::scene2d::Group>();
    switchGraphType->addActor(gamesLabel);
    switchGraphType->addActor(averageLabel);
    switchGraphType->addActor(switchGraph);
    // Half of the padding goes on each side of the switch. With a games label of 80, a switch of
    // 60 and a padding of 20, the switch spans 90 to 150 and the average label starts at 160.
    switchGraph->setX(gamesLabel->getWidth() + SWITCH_GRAPH_PADDING_X / 2);
    averageLabel->setPosition(gamesLabel->getWidth() + switchGraph->getWidth() + SWITCH_GRAPH_PADDING_X,
                              SWITCH_GRAPH_PADDING_Y);
    gamesLabel->setY(SWITCH_GRAPH_PADDING_Y);
    gamesLabel->setAlignment(20);
    averageLabel->setAlignment(12);
    content->addActor(switchGraphType);

    // Must come before createBookmarks, which takes the rows' width and the number of visible rows
    // from this size.
    bookmarkArea->setSize(blockImage->getWidth() - blockImage->getWidth() * BOOKMARKS_GROUP_SCALE,
                          blockImage->getHeight() - blockImage->getHeight() * (2 * BOOKMARKS_PADDING_Y));
    // If the switch reports its step at once, datasetChanged runs while the notebook and the
    // difficulty buttons do not exist yet. With no game selected it returns before position, which
    // would use them.
    setSelectedGraphType(state);

    threeArrows = ruv::make<ui::VelmoriaLabel>(String(u">>>"), statisticsStyle(StatsFontType::REGULAR_20, Color::DARK_GRAY));
    content->addActor(threeArrows);
    createDifficultyButtons();

    notebook = ruv::make<ruv::ui::Container<ruv::scene2d::Actor>>();
    notebook->setName(NOTEBOOK);
    if (Ref<ruv::g2d::NinePatch> patch = getScreenPatch(u"gfx/chart_background"))
        notebook->setBackground(ruv::make<ruv::scene2d::utils::NinePatchDrawable>(patch));
    notebook->setActor(graphs);
    notebook->fill();
    content->addActor(notebook);

    // Added after the block and the card file so that the names are drawn on top of them.
    content->addActor(bookmarksGroup);
    createBookmarks();

    getStage()->addActor(content);
    getStage()->setScrollFocus(scrollPane.get());
    // Does the first layout. The arguments are ignored, as the sizes come from the stage; all
    // actors that position touches have to exist by now.
    screenResized(0, 0);
}

// Restores the saved style and moves the switch to match it. A missing entry selects step 0.
void StatisticsScreen::setSelectedGraphType(const State& state) {
    auto it = state.find(SCREEN_STATE_SWITCH_KEY);
    if (it == state.end()) {
        switchGraph->switchToStep(0);
        return;
    }
    // Text that is no number reads as the daily style.
    const auto value = ruv::num::tryParseLong(it->second.view());
    // Any number other than 0 means average: "2" gives average, while "0" and "abc" give daily.
    graphStyle = value && *value != 0 ? GraphStyle::AVERAGE : GraphStyle::DAILY;
    switchGraph->switchToStep(graphStyle == GraphStyle::AVERAGE ? 2 : 0);
}

// What the data thread found: the game shown first (the saved one, else the first with
// a result, with the difficulty of its first such game) and its games.
class StatisticsScreen::FirstGames : public ruv::Object {
public:
    // Null when no game has a scored record and none was saved.
    const GameDefinition* game = nullptr;
    // Stays null for a saved game, whose difficulties are read from the state instead.
    const GameDifficulty* difficulty = nullptr;
    Ref<GraphData> data;
};

// Accepts only a number from 1 to the count of games and returns null for a missing entry, other
// text, 0 or a number too large. The range is checked on the 64-bit value, before the cast could
// cut it down to a valid-looking one.
const GameDefinition* StatisticsScreen::savedGame(const State& state) {
    auto it = state.find(SCREEN_STATE_GAME_KEY);
    if (it != state.end())
        if (auto number = ruv::num::tryParseLong(it->second.view());
            number && *number >= 1 && *number <= static_cast<int64_t>(GameDefinition::values().size()))
            return GameDefinition::getGameDefinitionForGameNumber(static_cast<int32_t>(*number));
    return nullptr;
}

// Gathers records without touching any actor and hands them over in a FirstGames object, which
// screenVisible picks up through getData.
Ref<ruv::Object> StatisticsScreen::prepareScreenData(State& state) {
    auto out = ruv::make<FirstGames>();
    Ref<model::User> user = getSelectedUser();
    if (const GameDefinition* saved = savedGame(state)) {
        out->game = saved;
        // For a saved game only its own records are read; the search below is skipped.
        out->data = getGraphData(user.get(), *saved);
        return out;
    }
    const int32_t count = static_cast<int32_t>(GameDefinition::values().size());
    // Games are read one after another, by number from 1, until one has a scored record. The inner
    // break leaves only the record loop; it is the difficulty, once set, that ends this one.
    for (int32_t number = 1; number <= count && !out->difficulty; ++number) {
        const GameDefinition* game = GameDefinition::getGameDefinitionForGameNumber(number);
        if (!game) continue;
        std::vector<Ref<Game>> records = getGames(user.get(), *game);
        for (const auto& record : records) {
            const GameDifficulty* d = GameDifficulty::getByGame(*record);
            // A record without a known difficulty, or of a difficulty without a score, does not
            // make its game a candidate.
            if (!d || !d->hasScore()) continue;
            out->game = game;
            out->difficulty = d;
            // The whole list is prepared, not just the matching record or difficulty, so the graph
            // can show the game's other difficulties without another read.
            out->data = GraphPane::prepare(records, game);
            break;
        }
    }
    return out;
}

void StatisticsScreen::screenVisible(const State& state) {
    // Takes over the prepared games before a game is selected. datasetChanged then finds gamesOf
    // equal to the selection and draws at once; in the other order it would start a second read of
    // the same games.
    if (auto* first = dynamic_cast<FirstGames*>(getData().get()); first && first->game) {
        gamesOf = first->game;
        graphData = first->data;
    }
    auto it = state.find(SCREEN_STATE_GAME_KEY);
    const GameDefinition* saved = savedGame(state);
    if (!saved) {
        // Nothing saved, or a saved value that names no game: the first game with results.
        if (it != state.end()) shell::Log::info(ruv::Class::of<StatisticsScreen>(), u"Saved game is no game number: " + it->second);
        selectFirstGameAndDifficultyAvailable();
        return;
    }
    selectGame(saved, 0);
    for (const GameDifficulty* d : GameDifficulty::getVisibleGameDifficultyList()) {
        auto found = state.find(d->name());
        // A difficulty missing from the state counts as not set.
        setDifficultyButtonChecked(found != state.end() && found->second == SCREEN_STATE_DIFFICULTY_SET, *d);
    }
}

// Relies on the search in prepareScreenData and selects both the game and the difficulty it found.
// If there was no scored record, a fixed game with the default difficulty is shown instead.
void StatisticsScreen::selectFirstGameAndDifficultyAvailable() {
    auto* first = dynamic_cast<FirstGames*>(getData().get());
    if (first && first->game && first->difficulty) {
        const int32_t number = first->game->getGameNumber();
        selectGame(first->game, 0);
        setDifficultyButtonChecked(true, *first->difficulty);
        // Brings the chosen bookmark to the top row. From mover 0 and game number 5 of 20, mover
        // becomes -4 and is wrapped to 16; the bookmark at index 4 then lands on row (4 + 16) % 20
        // = 0.
        mover += 1 - number;
        moveAllBookmarks();
        return;
    }
    selectGame(&GameDefinition::ROBBERY, 0);
    setDifficultyButtonChecked(true, *GameDifficulty::DEFAULT_DIFFICULTY);
}

// Sets the button and, when checking, adds the difficulty to the set behind the graph. Unchecking
// leaves the set as it is. A difficulty without a button is logged and changes neither.
void StatisticsScreen::setDifficultyButtonChecked(bool checked, const GameDifficulty& difficulty) {
    ui::VelmoriaButton* button = getDifficultyButton(difficulty);
    if (!button) {
        shell::Log::err(ruv::Class::of<StatisticsScreen>(),
                        u"No difficulty button for difficulty definition: " + difficulty.name());
        return;
    }
    button->setChecked(checked);
    if (checked) selectedGameDifficulties.insert(&difficulty);
}

// Marks the game's bookmark, brings it into view if needed and rebuilds the graph. Selecting the
// current game again, or null, does nothing, so the scroll position survives. The move is the
// number of rows to shift by if the bookmark is hidden: 1 from the up arrow, -1 from the down
// arrow, 0 elsewhere.
void StatisticsScreen::selectGame(const GameDefinition* game, int32_t move) {
    if (!game || game == selectedGameDefinition) return;
    selectedGameDefinition = game;
    auto& children = bookmarksGroup->getChildren();
    bool hidden = false;
    for (int32_t k = 0; k < children.size; ++k) {
        auto* bookmark = static_cast<Bookmark*>(children.get(k).get());
        // Child k stands for game number k + 1, so the bookmarks must be created in the order of
        // the game numbers without gaps, and nothing else may be added to this group.
        const bool mine = game->getGameNumber() == k + 1;
        bookmark->setSelected(mine);
        if (mine && !bookmark->isVisible()) hidden = true;
    }
    // The list stays still while the selected row is visible. With seven visible rows of 20, going
    // down from game 7 to 8 turns mover 0 into -1, and game 8 appears on the lowest visible row,
    // (7 + 19) % 20 = 6.
    if (hidden) {
        mover += move;
        moveAllBookmarks();
    }
    // Reset before the rebuild, because datasetChanged records the scroll position as
    // distanceScrolled.
    scrollPane->setScrollX(0);
    datasetChanged();
}

// Gives each bookmark the slot at (index + mover) modulo the count, so the list is a ring: a
// bookmark pushed off one end comes back at the other. The slots themselves never change.
void StatisticsScreen::moveAllBookmarks() {
    auto& children = bookmarksGroup->getChildren();
    const int32_t c = children.size;
    // Without bookmarks the modulo below would divide by zero.
    if (c == 0) return;
    for (int32_t k = 0; k < c; ++k) {
        // Keeps the remainder from being negative, which would index before the slot lists. One
        // addition is enough as long as mover is above -c.
        if (mover < 0) mover += c;
        const int32_t row = (k + mover) % c;
        auto& bookmark = *children.get(k);
        bookmark.setY(bookmarksYPositions[static_cast<size_t>(row)]);
        bookmark.setVisible(positionUnVisible[static_cast<size_t>(row)]);
    }
}

// Goes to the previous game and wraps from the first to the last. From game 1 of 20 it selects 20;
// if that row is hidden, mover 0 becomes 1 and game 20 takes the top row, (19 + 1) % 20 = 0.
void StatisticsScreen::pressUp() {
    const int32_t count = static_cast<int32_t>(GameDefinition::values().size());
    const int32_t current = selectedGameDefinition ? selectedGameDefinition->getGameNumber() : 1;
    selectGame(GameDefinition::getGameDefinitionForGameNumber(current == 1 ? count : current - 1), 1);
}

void StatisticsScreen::pressDown() {
    const int32_t count = static_cast<int32_t>(GameDefinition::values().size());
    // With nothing selected the last game is assumed, so the wrap below leads to game 1.
    const int32_t current = selectedGameDefinition ? selectedGameDefinition->getGameNumber() : count;
    selectGame(GameDefinition::getGameDefinitionForGameNumber(current == count ? 1 : current + 1), -1);
}

void StatisticsScreen::alternateSelectedDifficulty(const GameDifficulty& difficulty) {
    // erase returns the number of elements removed, so 0 means that the difficulty was not in the
    // set and has to be added.
    if (!selectedGameDifficulties.erase(&difficulty)) selectedGameDifficulties.insert(&difficulty);
    // Handed to the next GraphPane only; datasetChanged clears it after that one use.
    lastSelectedDifficulty = &difficulty;
}

void StatisticsScreen::toggleDifficulty(const GameDifficulty& difficulty) {
    alternateSelectedDifficulty(difficulty);
    ui::VelmoriaButton* button = getDifficultyButton(difficulty);
    // The text follows the button's checked state, not the set of selected difficulties.
    shell::Log::info(ruv::Class::of<StatisticsScreen>(),
                     String(button && button->isChecked() ? u"Selected" : u"Unselected") + u" difficulty " +
                         difficulty.name());
    datasetChanged();
    // Putting the new graph into the pane may lose the scroll position, so the one recorded during
    // the rebuild is set again. The player thus stays at the same place when a difficulty is added
    // or removed.
    scrollPane->setScrollX(distanceScrolled);
}

// Called by the switch with its resting step. Other games need no reading here: the same graphData
// is drawn in the other style.
void StatisticsScreen::selectStyleStep(int32_t step) {
    graphStyle = step != 0 ? GraphStyle::AVERAGE : GraphStyle::DAILY;
    shell::Log::info(ruv::Class::of<StatisticsScreen>(), u"Selected graph type step " + ruv::num::toString(step) + u" " +
                                                              graphStyleName(graphStyle));
    if (scrollPane) scrollPane->setScrollX(0);
    datasetChanged();
}

// Like getGraphData, uses nothing of the screen object, so it can run on the reader's thread.
// Without a user, or with one that has no id yet, there are no games and the database is not
// asked.
std::vector<Ref<Game>> StatisticsScreen::getGames(const model::User* user, const GameDefinition& game) {
    if (!user || !user->getId()) return {};
    return model::db::GameDAO::getGamesForUserAndDefinition(*user->getId(), game.getGameNumber());
}

Ref<GraphData> StatisticsScreen::getGraphData(const model::User* user, const GameDefinition& game) {
    return GraphPane::prepare(getGames(user, game), &game);
}

// At most one read is under way. A request for another game is dropped while one is pending; it is
// not lost, because takeReadGames calls datasetChanged at the end, which asks again for the game
// then selected.
void StatisticsScreen::readGames(const GameDefinition& game) {
    if (pendingGames && pendingFor == &game) return;
    // A read for a game no longer selected still ends; its games are then dropped.
    if (pendingGames) return;
    // Created at the first need: a visit that only looks at the prepared game starts no extra
    // thread.
    if (!gamesReader) gamesReader = ruv::make<ruv::data::AsyncExecutor>(1, String(u"Statistics games"));
    Ref<model::User> user = getSelectedUser();
    pendingFor = &game;
    // The user is captured by Ref to keep it alive during the read. The game is captured by
    // reference and so must outlive the read, and the screen itself is not captured at all.
    pendingGames = gamesReader->submit<Ref<GraphData>>([user, &game] { return getGraphData(user.get(), game); });
}

// Polled from screenAct and never blocks: it returns at once until the read is done. get rethrows
// a failure from the reader's thread, which ends here as a log entry and empty data.
void StatisticsScreen::takeReadGames() {
    if (!pendingGames || !pendingGames->isDone()) return;
    Ref<GraphData> read;
    try {
        read = pendingGames->get();
    } catch (...) {
        shell::Log::err(ruv::Class::of<StatisticsScreen>(), String(u"Cannot read the games"), std::current_exception());
    }
    const GameDefinition* of = pendingFor;
    // Cleared before datasetChanged, since readGames refuses to start while a read is pending.
    pendingGames.reset();
    pendingFor = nullptr;
    // Set after a failed read as well. The game then counts as known with null data and shows an
    // empty graph; otherwise each failure would start the next read straight away.
    gamesOf = of;
    graphData = std::move(read);
    // The one selected meanwhile is read next; else the graph comes now.
    datasetChanged();
}

// Rebuilds the graph from the current game, style and difficulties. It is called for a new choice
// and again when a read has ended, so a game that is not loaded yet first appears empty and is
// filled by the second call. Before loading and after dispose there is no graph stack and it does
// nothing.
void StatisticsScreen::datasetChanged() {
    if (!graphs) return;
    graphs->clearChildren();
    // The bubble describes a point of the graph that is being replaced.
    hideDialog();
    if (!selectedGameDefinition) return;
    const bool known = gamesOf == selectedGameDefinition;
    if (!known) readGames(*selectedGameDefinition);
    // Until its games are in (or when they could not be read), the game's graph is empty.
    Ref<GraphData> data = known ? graphData : nullptr;
    if (!data) data = GraphPane::prepare({}, selectedGameDefinition);
    // The set of difficulties is handed over by address, so the pane does not receive a copy at
    // this point.
    graphPane = ruv::make<GraphPane>(data, graphStyle, this, &selectedGameDifficulties, lastSelectedDifficulty, this);
    lastSelectedDifficulty = nullptr;
    graphPane->setName(GRAPH_PANE);
    // A graph that fits goes straight into the stack. A wider one is put into a table cell of its
    // own width inside the scroll pane.
    if (graphPane->getWidth() <= GraphPane::MIN_GRAPH_WIDTH) {
        graphs->add(graphPane);
        distanceScrolled = 0;
    } else {
        graphPaneHolder->clearChildren();
        graphPaneHolder->add(graphPane).width(graphPane->getWidth()).height(graphPane->getHeight());
        // Read before setActor, so that it is still the position from before the rebuild.
        distanceScrolled = scrollPane->getScrollX();
        scrollPane->setActor(graphPaneHolder);
        scrollPane->setOverscroll(true, false);
        graphs->add(scrollPane);
        enableScrollableLayoutFocus();
    }
    position();
}

// Places the whole screen from the stage's size and can be called repeatedly. The order counts:
// the notebook limits the block, the block carries the arrows and the bookmark area, and the area
// carries the rows.
void StatisticsScreen::position() {
    if (!content) return;
    auto* stage = getStage();
    const float w = stage->getWidth(), h = stage->getHeight();
    titleLabel->setPosition(TITLE_PADDING, h * TITLE_POSITION_Y_SCALE);
    background->setBounds(0, 0, w, h);
    ui::ScaleUtil::setImageHeight(*imageDrawer, h * DRAWER_SCALE);
    imageDrawer->setPosition(DRAWER_POSITION_X, h / 2 - imageDrawer->getHeight() / 2);
    switchGraphType->setPosition(w * SWITCH_GRAPH_POSITION_X_SCALE, h * SWITCH_GRAPH_POSITION_Y_SCALE);
    difficulties->setPosition(w * DIFFICULTIES_POSITION_X_SCALE, h * DIFFICULTIES_POSITION_Y_SCALE);
    // Set before fitBlockWidth runs, because that takes the paper's right limit from the
    // notebook's x.
    notebook->setBounds(w * SWITCH_GRAPH_POSITION_X_SCALE, 0, w * NOTEBOOK_WIDTH_SCALE, h * NOTEBOOK_HEIGHT_SCALE);
    // The block hangs below the title with the up arrow over it and the down arrow under
    // it. Its height was taken from the stage when the screen was built: after a resize to
    // a taller shape (4:3) it would push the down arrow below the screen's edge, out of a
    // finger's reach, so it is no taller than what keeps both arrows on the screen.
    const float blockLeft = fitBlockWidth();
    const float blockTop = titleLabel->getY() - upButton->getHeight();
    // With blockTop 600, a down button of 60 and a margin of 10 the limit is 530. A block of 560
    // is cut to 530, its lower edge comes to 70 and the button spans 10 to 70. As the current
    // height is one side of the minimum, a later call never makes the block taller.
    blockImage->setHeight(std::min(blockImage->getHeight(), blockTop - downButton->getHeight() - ARROW_EDGE_MARGIN));
    blockImage->setPosition(blockLeft, blockTop - blockImage->getHeight());
    const float centreX = blockImage->getX() + blockImage->getWidth() / 2;
    upButton->setPosition(centreX - upButton->getWidth() / 2, blockImage->getTop());
    downButton->setPosition(centreX - downButton->getWidth() / 2, blockImage->getY() - downButton->getHeight());
    bookmarkArea->setPosition(blockImage->getX() + blockImage->getWidth() * BOOKMARKS_GROUP_ALIGN_X,
                              blockImage->getY() + blockImage->getHeight() / 2 - bookmarkArea->getHeight() / 2);
    // The area is only a measure, so the group with the visible rows has to be moved along with
    // it.
    bookmarksGroup->setPosition(bookmarkArea->getX(), bookmarkArea->getY());
    // Under the last row, not over it (a row stands wherever its top is in the area), and
    // no further right than the rows.
    threeArrows->setPosition(std::min(bookmarkArea->getX() + bookmarkArea->getWidth() * THREE_ARROW_ALIGN_X,
                                      bookmarkArea->getRight() - threeArrows->getWidth()),
                             bookmarkArea->getY() - threeArrows->getHeight());
    // The label right of the switch keeps clear of the difficulty row, however long the
    // language's word (measured, drawn smaller where it must).
    averageLabel->fitWidth(difficulties->getX() - TEXT_MARGIN - switchGraphType->getX() - averageLabel->getX());
    averageLabel->setSize(averageLabel->getPrefWidth(), averageLabel->getPrefHeight());
    scrollPane->setSize(graphs->getWidth(), graphs->getHeight());
    // A narrow graph is not in the holder, so the lookup finds no cell and only the holder's size
    // is set. For a wide one the cell takes the stack's height, which may have changed since the
    // graph was built.
    if (graphPane) {
        if (auto* cell = graphPaneHolder->getCell(graphPane.get()))
            cell->width(graphPane->getWidth()).height(graphs->getHeight());
        graphPaneHolder->setSize(graphPane->getWidth(), graphPane->getHeight());
    }
}

// The paper is as wide as its picture asks, or wider where a game's name needs it (in bold,
// as its selected row shows it): to the right up to the notebook, then to the left over the
// card file. On the picture's width a long name (Slovak "Prenasledovanie", German "Das dunkle
// Haus") was drawn at about 55 % of its size. Returns the paper's left edge.
float StatisticsScreen::fitBlockWidth() {
    // The widest need among all rows, hidden ones included, so that the paper does not change its
    // width while the player moves through the list.
    float needed = 0;
    auto& rows = bookmarksGroup->getChildren();
    for (int32_t k = 0; k < rows.size; ++k)
        needed = std::max(needed, static_cast<Bookmark*>(rows.get(k).get())->getNeededWidth());
    const float right = notebook->getX() - TEXT_MARGIN;
    // Starts from the picture's preferred width and not from the current one, so repeated layouts
    // do not add up.
    const float picture = blockImage->getPrefWidth() * BLOCK_IMAGE_WIDTH_SCALE;
    // The rows get only the part 1 - BOOKMARKS_GROUP_SCALE of the paper, hence the division: a
    // need of 180 at a scale of 0.1 asks for 200. The upper limit keeps the left edge at
    // COMPONENTS_PADDING or further right; names that still do not fit are shrunk by their rows.
    const float width = std::min(std::max(picture, needed / (1 - BOOKMARKS_GROUP_SCALE)), right - COMPONENTS_PADDING);
    // The usual left edge is kept while the paper ends before the notebook. With a right limit of
    // 500, a width of 300 and a usual edge of 250, the paper moves left to 200.
    const float left = std::min(getSceneWidth() * BLOCK_IMAGE_X_SCALE, right - width);
    blockImage->setWidth(width);
    bookmarkArea->setWidth(width - width * BOOKMARKS_GROUP_SCALE);
    // Only now is the final width known, so the rows fit their names again.
    for (int32_t k = 0; k < rows.size; ++k)
        static_cast<Bookmark*>(rows.get(k).get())->setRowWidth(bookmarkArea->getWidth());
    return left;
}

void StatisticsScreen::setGraphEvent() {
    // The running number makes each event's text different, so that a scenario can wait for one
    // particular graph.
    triggerScenarioStepEvent(String(EVENT_GRAPH_READY) + u" " + ruv::num::toString(testGraphEventCount));
    ++testGraphEventCount;
}

// Takes the new size from the stage and ignores the arguments. The graph's height is reset before
// the layout, and the bubble is closed because its anchor was computed for the old positions.
void StatisticsScreen::screenResized(int32_t, int32_t) {
    if (!content) return;
    if (graphPane) graphPane->resetHeight();
    ui::ScaleUtil::setFullscreenBounds(*content, *getStage());
    position();
    hideDialog();
}

void StatisticsScreen::screenAct(float) {
    // First, so that a finished read replaces the graph before the visible range below is set on
    // it.
    takeReadGames();
    // A wide graph's points are actors only about the part in view: the window follows
    // the scrolling.
    if (graphPane && scrollPane && graphPane->isDescendantOf(scrollPane.get())) {
        // The scroll width is 0 until the pane has been laid out; its own width stands in until
        // then.
        const float width = scrollPane->getScrollWidth() > 0 ? scrollPane->getScrollWidth() : scrollPane->getWidth();
        const float shown = scrollPane->getVisualScrollX();
        graphPane->setVisibleRange(shown, shown + width);
    }
    // The notebook gets its height at its first layout, after the graph was built: a wide
    // graph's cell takes it then, so the pane is laid out (and drawn) at its height.
    if (graphs && graphs->getHeight() != laidOutGraphsHeight) {
        // Remembered so that the layout runs once for each change of height and not on every
        // frame.
        laidOutGraphsHeight = graphs->getHeight();
        position();
    }
}

// Writes the entries that savedGame, screenVisible and setSelectedGraphType read back. Unselected
// difficulties are written too, which overwrites a value from an earlier pause.
void StatisticsScreen::screenPaused(State& state) {
    for (const GameDifficulty* d : GameDifficulty::getVisibleGameDifficultyList())
        state[d->name()] = selectedGameDifficulties.count(d) ? SCREEN_STATE_DIFFICULTY_SET : SCREEN_STATE_DIFFICULTY_UNSET;
    if (selectedGameDefinition) state[SCREEN_STATE_GAME_KEY] = ruv::num::toString(selectedGameDefinition->getGameNumber());
    // These are the switch's two resting steps; the middle one is never stored.
    state[SCREEN_STATE_SWITCH_KEY] = graphStyle == GraphStyle::DAILY ? u"0" : u"2";
}

void StatisticsScreen::screenDisposed() {
    // A read under way ends before the screen goes (its storage may close next).
    if (pendingGames && !pendingGames->waitFor(READ_STOP_LIMIT_MS)) {
        // Its thread ends by itself (a daemon); disposing would wait without a limit.
        shell::Log::err(ruv::Class::of<StatisticsScreen>(), String(u"The games' read did not end in time"));
    } else if (gamesReader) {
        // Reached when no read is pending or the pending one ended within the limit, so the wait
        // in dispose stays short.
        gamesReader->dispose();
    }
    // From here on takeReadGames has nothing to collect, even if a late read still ends.
    pendingGames.reset();
    hideDialog();
    AbstractVelmoriaScreen::screenDisposed();
}

void StatisticsScreen::dispose() {
    AbstractVelmoriaScreen::dispose();
    // Besides releasing the actors, the null members act as a sign: datasetChanged, position and
    // screenResized return at once when they find their member empty.
    graphPane = nullptr;
    graphData = nullptr;
    graphs = nullptr;
    scrollPane = nullptr;
    graphPaneHolder = nullptr;
    content = nullptr;
#if defined(__GLIBC__)
    // A long history's records were made on the reader's thread: its heap keeps their
    // room (tens of MB) for a next read that may never come.
    ::malloc_trim(0);
#endif
}

// Gives the pane the scroll input without changing which directions may scroll, unlike the two
// methods below.
void StatisticsScreen::setScrollableLayoutFocus() {
    if (scrollPane) getStage()->setScrollFocus(scrollPane.get());
}

void StatisticsScreen::enableScrollableLayoutFocus() {
    if (!scrollPane) return;
    // The flags are for horizontal and vertical: the graph scrolls sideways only.
    scrollPane->setScrollingDisabled(false, true);
    getStage()->setScrollFocus(scrollPane.get());
}

void StatisticsScreen::disableScrollableLayoutFocus() {
    if (!scrollPane) return;
    scrollPane->setScrollingDisabled(true, true);
    // Both directions are blocked and the focus is given up, so scroll input no longer reaches the
    // graph.
    getStage()->setScrollFocus(nullptr);
}

// ---- the point bubble ---------------------------------------------------------------------

void StatisticsScreen::onGameClicked(ruv::scene2d::InputEvent&, float x, float y, const Ref<Game>& game) {
    // No average marks the point as a single game, whose date and score are then taken from the
    // record itself.
    showPointDialog(x, y, game, std::nullopt, String());
}

void StatisticsScreen::onAverageGameClicked(ruv::scene2d::InputEvent&, float x, float y, const Ref<Game>& game,
                                            float averageScore, const String& date) {
    showPointDialog(x, y, game, averageScore, date);
}

// Puts the score into a translated text. "Score: {0} points" with 42 becomes "Score: 42 points",
// and a plain "Score" becomes "Score 42". Only the first pair of braces is replaced, whatever
// stands between them.
String StatisticsScreen::scoreLine(const String& key, const String& score) {
    const String text = framework::ScreenServices::current()->applicationText(key);
    // The texts may carry the score's place themselves.
    const int32_t open = text.indexOf(u'{');
    // Searched from the opening brace on, so a closing brace before it is not taken for its
    // partner. An opening brace without a partner gives -1, and the score is appended.
    const int32_t close = open >= 0 ? text.indexOf(u'}', open) : -1;
    if (open >= 0 && close > open) return text.substring(0, open) + score + text.substring(close + 1);
    return text + u" " + score;
}

// Opens the bubble for a clicked point, for one game or, when an average is given, for a day's
// average. It closes the previous bubble first, so even a click that ends in an early return
// leaves none open.
void StatisticsScreen::showPointDialog(float x, float y, const Ref<Game>& game, std::optional<float> average,
                                       const String& date) {
    hideDialog();
    // The click's x is measured along the whole graph, so the scrolled distance is taken off. With
    // the notebook at 400, the stack at 20 inside it, a click at 900 and a scroll of 600 the
    // anchor is 400 + 20 + 300 + 10 = 730.
    const float anchorX = notebook->getX() + graphs->getX() + (x - scrollPane->getScrollX()) + 10;
    const float anchorY = content->getY() + graphs->getY() + notebook->getY() + y + 10;
    const float left = graphs->getX() + notebook->getX();
    // A point scrolled out of the visible part of the graph gets no bubble.
    if (anchorX > left + graphs->getWidth() || anchorX < left) return;

    const GameDefinition* definition = GameDefinition::getGameDefinitionForGameNumber(game->getGameNumber());
    const GameDifficulty* difficulty = GameDifficulty::getGameDifficultyForDifficultyNumber(game->getGameDifficulty());
    // A record may carry a game or difficulty number that no definition matches; there is then
    // nothing to describe.
    if (!definition || !difficulty) return;
    StatisticsGameScoreResolver resolver(definition);
    const auto* scores = resolver.resolverFor(*game);
    if (!scores) return;  // left out of the graph already; never dereferenced
    auto& services = *framework::ScreenServices::current();
    const String title = services.applicationText(definition->getMenuTextKey());
    const String difficultyLine = services.applicationText(u"gamedifficulty_name") + u" " +
                                  services.applicationText(difficulty->getDescriptionResourceKey());
    String dateLine, score;
    // A single game brings its own start date. An average has no date of its own, so the caller's
    // text is used, and both the text key and the number formatting are those for averages.
    if (!average) {
        dateLine = game->getGameStartDate(true);
        score = scoreLine(definition->getStatisticsScoreDialogText(), scores->getFormattedScore(*game));
    } else {
        dateLine = date;
        score = scoreLine(definition->getStatisticsAverageScoreDialogText(), scores->getFormattedScore(*game, *average));
    }
    // Set after hideDialog, which clears the list; the loop below makes one line of the bubble
    // from each entry.
    dialogTexts = {title, difficultyLine, dateLine, score};

    std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components;
    components.push_back(ruv::make<ui::TouchCloseDialogComponent>());
    components.push_back(ruv::make<ui::AdaptiveSizeDialogComponent>());
    components.push_back(ruv::make<NotebookArrow>(*this, anchorX, anchorY));
    if (!average) {
        components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>());
        // Stars belong to one game's result, so an average shows none. A game without a result
        // gets three unachieved stars.
        const auto* result = model::db::GameDAO::getGameResult(*game);
        components.push_back(ruv::make<StarsComponent>(*this, result ? result->getCupsCount() : 0));
    }
    components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>());
    for (const String& line : dialogTexts)
        components.push_back(ruv::make<ui::TextContentDialogComponent>(line, StatsFontType::BOLD_16));
    components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>());
    dialog = ruv::make<ui::VelmoriaComponentDialog>(getStage(), ui::VelmoriaComponentDialog::VelmoriaDialogType::BUBBLE_SQUARE,
                                                    components);
    dialog->setName(DIALOG);
    dialog->show(GRAPH_DIALOG_WIDTH, GRAPH_DIALOG_HEIGHT);
}

// Safe to call without an open bubble. The member is cleared before hide is called, so a nested
// call finds nothing left to close, while the local reference keeps the dialog alive until hide
// returns.
void StatisticsScreen::hideDialog() {
    if (dialog) {
        Ref<ui::VelmoriaComponentDialog> open = dialog;
        dialog = nullptr;
        if (open->isVisible()) open->hide();
    }
    dialogTexts.clear();
}

// ---- registration -------------------------------------------------------------------------

void registerStatisticsClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        framework::registerScreenClasses();
        ruv::utils::reflect::define<StatisticsScreen>(u"cz.pelnor.velmoria.screen.statistics.StatisticsScreen")
            .base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<StatisticsScreen>();
    });
}

}  // namespace velmoria::screens::statistics
