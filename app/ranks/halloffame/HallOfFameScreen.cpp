/*
 * Builds a sideways-scrolling wall showing a user's trophies, star heap, rank badges, exit door
 * and a talking mouse, and opens a dialog for whatever is tapped. Trophy and star figures are
 * gathered into one TrophyData object before loading; screenLoaded then fixes the ranked look,
 * builds background and foreground in that order and restores the scroll position. Outside state
 * is reached through a replaceable set of functions, copied under a lock wherever it is needed.
 * One timer slot controls how long the mouse stays pressed, and a shared alive flag with weak
 * references keeps timers, listeners and posted work from touching a screen that is gone.
 */
#include "app/ranks/halloffame/HallOfFameScreen.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/model/User.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/UserRankManager.h"
#include "app/ranks/animation/TapListener.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/Point.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/SpeechDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/viewport/ExtendViewport.h"
#include "engine/ui/Cell.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Table.h"
#include "engine/utils/Align.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace velmoria::ranks {

namespace {
using ruv::Ref;
using ruv::String;
using ruv::graphics::Color;
using FontType = loader::ApplicationFontManager::FontType;
using Components = ui::VelmoriaComponentDialogFactory::Components;

// Puts the badge table into the dialog's content cell, taking the free room.
class TableComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    explicit TableComponent(Ref<ruv::ui::Table> table) : table_(std::move(table)) {}
    void prepareContent(ruv::ui::Cell& cell) override { cell.setActor(table_).expand(); }

private:
    Ref<ruv::ui::Table> table_;
};

// Passes a touch on the mouse's speech bubble to a callback. An empty callback is allowed, and the
// touch is reported as handled either way.
class MouseBubbleTouch : public ui::TouchCloseDialogComponent::TouchListener {
public:
    explicit MouseBubbleTouch(std::function<void()> onTouch) : onTouch_(std::move(onTouch)) {}
    bool dialogTouched(float, float, ui::VelmoriaComponentDialog&) override {
        if (onTouch_) onTouch_();
        return true;
    }

private:
    std::function<void()> onTouch_;
};

// Guards the override below, so sourcesOverride() may only be touched while this is held.
std::mutex sourcesLock;
// The holder is allocated on first use and never freed, so no static destructor can remove it
// while late code still asks for the sources.
std::optional<HallOfFameScreen::Sources>& sourcesOverride() {
    static auto* s = new std::optional<HallOfFameScreen::Sources>();
    return *s;
}

// Returns a copy, so callers run the functions without holding the lock. An override replaces the
// whole set and is not merged with the defaults: a member it leaves empty stays empty, which is
// why most callers test a member before calling it.
HallOfFameScreen::Sources sources() {
    {
        std::lock_guard lk(sourcesLock);
        if (sourcesOverride()) return *sourcesOverride();
    }
    HallOfFameScreen::Sources s;
    // The return type is spelled out because a lambda would otherwise return a copy of the rank,
    // while the callers bind the result to a reference and go on using it.
    s.rank = [](const model::User& user) -> const UserRank& {
        auto service = IRankService::get();
        return service ? service->getRank(user) : UserRank::RANK_NONE;
    };
    // Without a manager the time is 0, which shouldAnnounceRankUp never treats as a new rank.
    s.lastRankUp = [](const model::User& user) -> int64_t {
        auto* manager = UserRankManager::getInstance();
        return manager ? manager->getLastTimeRankedUp(user) : 0;
    };
    // A user without an id has no stored visits and reports 0, the value that shouldAnnounceRankUp
    // takes as a first visit.
    s.lastVisit = [](const model::User& user) -> int64_t {
        if (!user.getId()) return 0;
        return model::db::ScreenDAO::getScreenLastVisitTime(*user.getId(), String(HallOfFameScreen::REGISTERED_NAME));
    };
    s.highestRankLook = [] {
        auto settings = shell::VelmoriaSettings::getInstance();
        return settings && settings->isUserHighestRank();
    };
    s.useHdAssets = [] {
        auto settings = shell::VelmoriaSettings::getInstance();
        return settings && settings->isUseHdAssets();
    };
    s.holds = [](const ITrophyDefinition& trophy, const model::User& user) { return trophy.hasTrophy(user); };
    s.summary = &TrophyCatalog::summarize;
    // Rekeys the results from game objects to game numbers, the key the heap dialog looks up.
    // Entries without a game are dropped.
    s.starsByGame = [](const model::User& user) {
        std::map<int32_t, int32_t> byNumber;
        for (const auto& [game, count] : model::db::UserTrophy::AllStarsGame().getNumberOfStarsResults(user))
            if (game) byNumber[game->number()] = count;
        return byNumber;
    };
    return s;
}

// The integer part, towards zero, of a wall coordinate.
float wallCoordinate(float size, float fraction) { return static_cast<float>(ruv::num::f2i(size * fraction)); }

// Shrinks the star table's rows until the table fits its dialog: thirteen rows and the
// total in the fonts a small screen gets do not fit 300 units. Checked before every draw,
// so a change of screen size or of the adaptive fonts fits them again.
class StarRowsFit : public ui::VelmoriaDialogComponentAdapter {
public:
    explicit StarRowsFit(std::vector<Ref<ui::TwoColumnTextContentDialogComponent>> rows) : rows_(std::move(rows)) {}
    // Works out the font scale from heights measured at the current scale, so the result has to be
    // multiplied by that scale. With a 300 unit dialog, a table of 400 and rows of 360 at scale 1,
    // the other parts take 40 and the scale becomes 260 / 360, about 0.72. On the next draw the
    // rows measure about 260, the formula gives 0.72 again and nothing changes.
    void beforeDraw() override {
        // Until the dialog has created its labels and put them in a table there is nothing to
        // measure, so the work waits for a later draw.
        if (!dialog || rows_.empty() || !rows_[0]->getTextLabel()) return;
        auto* table = dynamic_cast<ruv::ui::Table*>(rows_[0]->getTextLabel()->getParent());
        if (!table) return;
        float rowsHeight = 0;
        for (const auto& row : rows_) rowsHeight += rowHeight(*row);
        if (rowsHeight <= 0) return;
        const float others = table->getPrefHeight() - rowsHeight;
        const float wanted = std::clamp(scale_ * (dialog->getHeight() - others) / rowsHeight, MIN_SCALE, 1.0f);
        // Ignores tiny differences from rounding, which would otherwise invalidate the layout on
        // every draw.
        if (std::fabs(wanted - scale_) < 0.005f) return;
        scale_ = wanted;
        for (const auto& row : rows_) {
            row->getTextLabel()->setFontScale(scale_);
            if (row->getSecondLabel()) row->getSecondLabel()->setFontScale(scale_);
        }
        // The labels' preferred sizes have changed, so the table and its parents must be laid out
        // again.
        table->invalidateHierarchy();
    }

private:
    // Lower limit of the font scale. When even a fifth of the size does not fit, the rows stay at
    // this scale and the table remains taller than the dialog.
    static constexpr float MIN_SCALE = 0.2f;
    // A row is as tall as the taller of its two labels; a missing label counts as nothing.
    static float rowHeight(const ui::TwoColumnTextContentDialogComponent& row) {
        float h = row.getTextLabel() ? row.getTextLabel()->getPrefHeight() : 0;
        if (row.getSecondLabel()) h = std::max(h, row.getSecondLabel()->getPrefHeight());
        return h;
    }
    std::vector<Ref<ui::TwoColumnTextContentDialogComponent>> rows_;
    float scale_ = 1;
};
}  // namespace

// ---- data

int32_t HallOfFameScreen::TrophyData::trophyCount() const {
    int32_t n = 0;
    for (const auto& [trophy, held] : trophies) n += held ? 1 : 0;
    return n;
}

// Compares by address, not by name, so the argument must be the same object that
// TrophyHelper::allTrophies() handed out. A trophy that is not in the list counts as not held.
bool HallOfFameScreen::TrophyData::holds(const ITrophyDefinition& trophy) const {
    for (const auto& [t, held] : trophies)
        if (t.get() == &trophy) return held;
    return false;
}

// Passing nullopt brings back the default sources. The change is seen by the next call of
// sources(); a method that has already taken its copy finishes with the old set.
void HallOfFameScreen::setSources(std::optional<Sources> s) {
    std::lock_guard lk(sourcesLock);
    sourcesOverride() = std::move(s);
}

HallOfFameScreen::HallOfFameScreen() = default;

HallOfFameScreen::HallOfFameScreen(bool loadAsync)
    : AbstractVelmoriaScreen(loadAsync, loader::AssetsStorageType::EXTERNAL) {}

// Also covers a screen destroyed without screenDisposed having run: pending tasks hold their own
// share of this flag and can still read it once the screen is gone.
HallOfFameScreen::~HallOfFameScreen() { alive->store(false); }

Ref<ruv::Object> HallOfFameScreen::prepareScreenData(State&) { return collectTrophyData(getSelectedUser()); }

// Prefers the summary, which answers for trophies and stars in one call, and asks trophy by trophy
// only when there is none. Without a user the result still lists every trophy, all as not held,
// with no stars, so the wall shows its empty places.
Ref<HallOfFameScreen::TrophyData> HallOfFameScreen::collectTrophyData(const Ref<model::User>& user) {
    auto data = ruv::make<TrophyData>();
    const Sources s = sources();
    if (user && s.summary)
        if (std::optional<TrophyCatalog::Summary> summary = s.summary(*user)) {
            // The held flags belong to the trophies by position, so the summary has to use the
            // order of allTrophies(). A shorter list is accepted: with 20 trophies and 18 flags
            // the last two count as not held.
            const auto trophies = TrophyHelper::allTrophies();
            for (size_t i = 0; i < trophies.size(); ++i)
                data->trophies.emplace_back(trophies[i], i < summary->held.size() && summary->held[i]);
            data->starsByGameNumber = std::move(summary->starsByGameNumber);
            for (const auto& [number, count] : data->starsByGameNumber) data->starCount += count;
            return data;
        }
    // An override that has no summary, or whose summary returns nothing, must supply both holds
    // and starsByGame, because this path calls them directly for a user.
    for (const Ref<ITrophyDefinition>& trophy : TrophyHelper::allTrophies())
        data->trophies.emplace_back(trophy, user && s.holds(*trophy, *user));
    if (user) {
        // The total is the sum of the per-game totals (the games no table row has
        // count for neither).
        data->starsByGameNumber = s.starsByGame(*user);
        for (const auto& [number, count] : data->starsByGameNumber) data->starCount += count;
    }
    return data;
}

// Falls back to a shared empty object when no trophy data is present, so the building code can run
// without null checks and shows zero stars and no trophies.
const HallOfFameScreen::TrophyData& HallOfFameScreen::data() {
    static const TrophyData empty;
    auto* d = dynamic_cast<TrophyData*>(getData().get());
    return d ? *d : empty;
}

int32_t HallOfFameScreen::getAchievedTrophies() const {
    auto* d = dynamic_cast<TrophyData*>(const_cast<HallOfFameScreen*>(this)->getData().get());
    return d ? d->trophyCount() : 0;
}

// ---- hooks

Ref<ruv::scene2d::viewport::Viewport> HallOfFameScreen::createViewport() {
    // With a minimum width of 0 the world height stays fixed and the width follows the shape of
    // the screen. For a height of 480, a 1920 by 1080 screen shows about 853 units of the wall.
    return ruv::make<ruv::scene2d::viewport::ExtendViewport>(0.0f, shell::VelmoriaSettings::getMinWorldHeight());
}

void HallOfFameScreen::setScrollableLayoutFocus() {
    if (scrollPane) getStage()->setScrollFocus(scrollPane.get());
}

void HallOfFameScreen::enableScrollableLayoutFocus() {
    if (!scrollPane) return;
    scrollPane->setScrollingDisabled(false, true);
    getStage()->setScrollFocus(scrollPane.get());
}

// Locks both directions and drops the scroll focus, until enableScrollableLayoutFocus gives back
// the horizontal one. Vertical scrolling is off in either state, as the wall only moves sideways.
void HallOfFameScreen::disableScrollableLayoutFocus() {
    if (!scrollPane) return;
    scrollPane->setScrollingDisabled(true, true);
    getStage()->setScrollFocus(nullptr);
}

void HallOfFameScreen::prepareScreenAtlases(std::vector<String>& atlases) {
    AbstractVelmoriaScreen::prepareScreenAtlases(atlases);
    // showTrophyDialog takes its small trophy pictures from this atlas, so it has to be loaded
    // together with the screen's own.
    atlases.push_back(GLOBAL_ATLAS);
}

void HallOfFameScreen::screenLoaded(const State& state) {
    // The hall mostly stands still: drawn once and reused while it does.
    getStage()->getRoot()->setCached(true);
    const Sources s = sources();
    // Must be set before anything is built: picture(), placement() and the number of background
    // tiles all depend on it.
    ranked = s.highestRankLook && s.highestRankLook();
    auto stack = ruv::make<ruv::ui::Stack>();
    stack->setHeight(getViewportHeight());
    // The background comes first because the foreground takes its width from it. In the stack the
    // foreground is added second and so lies on top, where its actors receive the taps.
    prepareBackground();
    prepareForeground();
    stack->add(backgroundGroup);
    stack->add(foregroundGroup);
    wallImage = ruv::make<ui::VelmoriaNoBlendingImage>(getScreenTextureRegion(WALL));
    scrollPane = ruv::make<ui::ScrollPaneWithBorders>(stack, wallImage);
    scrollPane->setScrollingDisabled(false, true);
    scrollPane->setFillParent(true);
    getStage()->addActor(scrollPane);

    // Restores what screenPaused stored. The pane is packed first because a percentage only means
    // something once its size is known, and the visual position is updated so that the wall does
    // not glide there from the start. A value that is not a number is ignored.
    if (auto it = state.find(SCREEN_STATE_SCROLL_POSITION_X); it != state.end()) {
        if (auto percent = ruv::num::tryParseFloat(it->second.view())) {
            scrollPane->pack();
            scrollPane->setScrollPercentX(*percent);
            scrollPane->updateVisualScroll();
        }
    }
    // Runs after the restored position, so a trophy asked for by name wins over it.
    if (auto it = state.find(SCROLL_TO_TROPHY_KEY); it != state.end()) scrollToTrophy(it->second);

    // Both times are read once while loading and compared later in handleMouseRankUpDialog, when
    // the screen has become visible.
    if (Ref<model::User> user = getSelectedUser()) {
        rankUpTime = s.lastRankUp ? s.lastRankUp(*user) : 0;
        visitTime = s.lastVisit ? s.lastVisit(*user) : 0;
    }
    getStage()->setScrollFocus(scrollPane.get());
}

// Stored as a share of the scroll range, not in units, so it still fits when the visible width
// differs on return.
void HallOfFameScreen::screenPaused(State& state) {
    if (scrollPane) state[SCREEN_STATE_SCROLL_POSITION_X] = ruv::num::toString(scrollPane->getScrollPercentX());
}

void HallOfFameScreen::screenDisposed() {
    // Cleared before anything else, so that a timer task or posted runnable that can no longer be
    // cancelled finds the flag down and does nothing.
    alive->store(false);
    if (auto* task = dynamic_cast<ruv::data::Timer::Task*>(mouseTimer.get())) task->cancel();
    mouseTimer = nullptr;
    // A dialog whose show is still queued would otherwise appear on the freed stage.
    for (auto* dialog : {mouseDialog.get(), lastDialog.get()})
        if (dialog) dialog->hide(false);
    AbstractVelmoriaScreen::screenDisposed();
}

void HallOfFameScreen::screenResized(int32_t width, int32_t height) {
    AbstractVelmoriaScreen::screenResized(width, height);
    if (backgroundGroup) backgroundGroup->setHeight(static_cast<float>(height));
}

// ---- building

String HallOfFameScreen::picture(const char16_t* name) const {
    // The ranked look uses the same picture names in a subfolder, so each name passed here needs a
    // picture in both places. Pictures shared by both looks, such as the mouse, are requested
    // without this method.
    return ranked ? String(TrophyHelper::RANKED_SUBFOLDER_NAME) + name : String(name);
}

Ref<ruv::ui::Image> HallOfFameScreen::createImageForHorizontalGroup(const Ref<ruv::g2d::TextureRegion>& region,
                                                                    float height) {
    Ref<ruv::ui::Image> image = ui::ScaleUtil::createImageToHeight(region, height);
    // The group lays out its children by preferred size, which an image takes from its drawable.
    // Without this the tiles would be spaced by the texture's own size and not by the scaled one.
    ui::ScaleUtil::setImageDrawableMinSizeForHeight(*image, height);
    return image;
}

void HallOfFameScreen::prepareBackground() {
    backgroundGroup = ruv::make<ruv::ui::HorizontalGroup>();
    backgroundGroup->setHeight(H);
    // Stacks the title over the first background piece, so that both occupy the same place in the
    // row and the tiles follow after them.
    auto start = ruv::make<ruv::ui::Stack>();
    start->add(createImageForHorizontalGroup(getScreenTextureRegion(picture(BACKGROUND_START)), H));
    start->add(createImageForHorizontalGroup(getScreenTextureRegion(picture(BACKGROUND_START_TITLE)), H));
    start->setName(ACTOR_DOOR_NAME);
    backgroundGroup->addActor(start);
    Ref<ruv::g2d::TextureRegion> tile = getScreenTextureRegion(picture(BACKGROUND_TILE));
    const int32_t tiles = ranked ? BACKGROUND_TILE_REPEAT_COUNT_RANKED : BACKGROUND_TILE_REPEAT_COUNT;
    for (int32_t i = 0; i < tiles; ++i) backgroundGroup->addActor(createImageForHorizontalGroup(tile, H));
    backgroundGroup->space(BACKGROUND_IOS_SPACING_WORKAROUND);
}

// The order of adding is the drawing order, and where actors overlap the later one also gets the
// tap. The carpet therefore goes in first, and prepareBackground must have run, since the group's
// width comes from it.
void HallOfFameScreen::prepareForeground() {
    foregroundGroup = ruv::make<ruv::scene2d::Group>();
    foregroundGroup->setSize(backgroundGroup->getPrefWidth(), H);
    trophiesCount = data().trophyCount();
    if (!ranked) {
        auto carpet = ruv::make<ruv::ui::Image>(getScreenTextureRegion(CARPET));
        carpet->setPosition(W * CARPET_POSITION_PROPERTIES.first, H * CARPET_POSITION_PROPERTIES.second);
        carpet->setScale(CARPET_POSITION_PROPERTIES.third);
        foregroundGroup->addActor(carpet);
    }
    doorImage = createImageForHorizontalGroup(getScreenTextureRegion(picture(DOOR_UNPRESSED)), getViewportHeight());
    doorImage->setPosition(0, DOOR_Y_OFFSET);
    // The screen holds the door and the door holds its listener, so a strong reference here would
    // form a cycle that keeps the screen alive. The other listeners on the wall follow the same
    // pattern.
    ruv::WeakRef<HallOfFameScreen> weak(this);
    doorImage->addListener(ruv::make<TapListener>([weak] {
        if (auto self = weak.lock()) self->clickDoor();
    }));
    foregroundGroup->addActor(doorImage);
    prepareHeap();
    prepareTrophies();
    prepareMouse(trophiesCount);
    prepareBadgeBoard();
}

void HallOfFameScreen::clickDoor() {
    // The look at the moment of the click decides the pressed picture.
    const Sources s = sources();
    ranked = s.highestRankLook && s.highestRankLook();
    doorImage->setDrawable(
        ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(getScreenTextureRegion(picture(DOOR_PRESSED))));
    backToInitialScreen();
}

// The picture of the heap depends on the total number of stars, and the same total is written on
// it.
void HallOfFameScreen::prepareHeap() {
    const int32_t stars = data().starCount;
    const String name = TrophyHelper::TrophyHeapAssets::forStarCount(stars).getTrophyHeapAssetName(ranked);
    auto heap = ruv::make<ui::VelmoriaImage>(getScreenTextureRegion(name), name);
    heap->setName(TROPHY_HEAP_NAME);
    const float x = wallCoordinate(W, TrophyHelper::heapProperties.first);
    const float y = wallCoordinate(H, TrophyHelper::heapProperties.second);
    heap->setBounds(x, y, HEAP_WIDTH, HEAP_HEIGHT);
    heap->setScale(TrophyHelper::heapProperties.third);
    // The label sits in a group of its own so that the number can be tilted with the group.
    // Position and size are shares of the unscaled heap, added to the heap's corner.
    auto box = ruv::make<ruv::scene2d::Group>();
    box->setBounds(x + TROPHY_HEAP_LABEL_GROUP_X * HEAP_WIDTH, y + TROPHY_HEAP_LABEL_GROUP_Y * HEAP_HEIGHT,
                   TROPHY_HEAP_LABEL_GROUP_WIDTH * HEAP_WIDTH, TROPHY_HEAP_LABEL_GROUP_HEIGHT * HEAP_HEIGHT);
    auto label = ruv::make<ui::VelmoriaLabel>(
        ruv::num::toString(stars), ui::VelmoriaLabel::VelmoriaLabelStyle(FontType::BOLD_20, Color(0.16f, 0.16f, 0.16f, 1)));
    // Packing gives the label its real size, which the centring on the next line needs: a label 20
    // wide in a box 60 wide starts at 20.
    label->pack();
    label->setPosition((box->getWidth() - label->getWidth()) / 2, (box->getHeight() - label->getHeight()) / 2);
    box->addActor(label);
    box->setRotation(TROPHY_HEAP_LABEL_ROTATION);
    ruv::WeakRef<HallOfFameScreen> weak(this);
    auto open = [weak] {
        if (auto self = weak.lock()) self->showHeapDialog();
    };
    heap->addListener(ruv::make<TapListener>(open));
    // The box lies over the heap and would swallow taps on the number, so it opens the same
    // dialog.
    box->addListener(ruv::make<TapListener>(open));
    foregroundGroup->addActor(heap);
    foregroundGroup->addActor(box);
}

std::optional<TrophyHelper::Properties> HallOfFameScreen::placement(const ITrophyDefinition& trophy) const {
    return TrophyHelper::trophyProperties(trophy, ranked);
}

// With HD pictures the two looks differ: the ranked wall multiplies the scale from the placement
// table, while the default wall ignores that scale and uses one fixed value for every trophy.
float HallOfFameScreen::trophyScale(const TrophyHelper::Properties& p) const {
    const Sources s = sources();
    if (!(s.useHdAssets && s.useHdAssets())) return p.third;
    return ranked ? p.third * TROPHY_RANKED_HD_SCALE : TROPHY_DEFAULT_HD_SCALE;
}

void HallOfFameScreen::prepareTrophies() {
    ruv::WeakRef<HallOfFameScreen> weak(this);
    // Copied for the listeners, because clickDoor can change ranked later while the pictures on
    // the wall stay as they were built.
    const bool rankedWall = ranked;
    for (const auto& [trophy, held] : data().trophies) {
        const auto& type = held ? TrophyHelper::TrophyType::FULL : TrophyHelper::TrophyType::EMPTY;
        const String name = TrophyHelper::getPath(trophy->getTrophyNameKey(), type, rankedWall);
        auto image = ruv::make<ui::VelmoriaImage>(getScreenTextureRegion(name), name);
        // A reference of its own keeps the trophy valid for as long as the listener exists,
        // independent of the screen's data.
        Ref<ITrophyDefinition> clicked = trophy;
        image->addListener(ruv::make<TapListener>([weak, clicked, rankedWall] {
            if (auto self = weak.lock()) self->showTrophyDialog(*clicked, rankedWall);
        }));
        const auto p = placement(*trophy);
        if (!p) continue;  // every trophy has a row in both tables
        // The offsets are added before multiplying, so they are shares of the wall size too. With
        // a W of 1001, a position of 0.25 and an offset of 0.125 give 375.375, which is cut to
        // 375.
        image->setPosition(wallCoordinate(W, p->first + TROPHIES_OFFSET_X),
                           wallCoordinate(H, p->second + TROPHIES_OFFSET_Y));
        image->setScale(trophyScale(*p));
        image->setName(trophy->getTrophyName());
        foregroundGroup->addActor(image);
        // The key is name(), not the display name given to the actor above; findTrophyActor has to
        // be called with the former.
        trophyActors[trophy->name()] = image;
    }
}

// Returns null for a trophy that has no actor on the wall. The map keeps ownership, so the pointer
// must not outlive the screen.
ruv::scene2d::Actor* HallOfFameScreen::findTrophyActor(const String& name) const {
    auto it = trophyActors.find(name);
    return it == trophyActors.end() ? nullptr : it->second.get();
}

// A missing name, an unknown trophy or one without a placement leaves the scroll position
// untouched.
void HallOfFameScreen::scrollToTrophy(const std::optional<String>& name) {
    if (!name || name->isNull() || !scrollPane) return;
    Ref<ITrophyDefinition> trophy = TrophyHelper::getTrophyDefinitionByName(*name);
    if (!trophy) {
        shell::Log::info(getClass(), u"No trophy to scroll to: " + *name);
        return;
    }
    const auto p = placement(*trophy);
    if (!p) return;
    const float x = wallCoordinate(W, p->first + TROPHIES_OFFSET_X);
    const String full = TrophyHelper::getPath(trophy->getTrophyNameKey(), TrophyHelper::TrophyType::FULL, ranked);
    Ref<ruv::g2d::TextureRegion> region = getScreenTextureRegion(full);
    const float w = p->third * static_cast<float>(region ? region->getRegionWidth() : 0);
    // The pane must know the size of its content before an offset can be set, and this can run
    // before the first regular layout.
    scrollPane->layout();
    // Puts the middle of the trophy in the middle of the visible part. A trophy at 1000 that is 80
    // wide, on a scene 600 wide, gives 1000 - 300 + 40 = 740.
    scrollPane->setScrollX(x - shell::VelmoriaSettings::getSceneWidth(*getStage()) / 2 + w / 2);
    scrollPane->updateVisualScroll();
}

// ---- dialogs

void HallOfFameScreen::showTrophyDialog(const ITrophyDefinition& trophy, bool rankedWall) {
    shell::Log::info(getClass(), u"TROPHY CLICKED: " + trophy.getTrophyName());
    const String small = TrophyHelper::getPath(trophy.getTrophyNameKey(), TrophyHelper::TrophyType::SMALL, rankedWall);
    using Scaling = ruv::scene2d::utils::Scaling;
    Components components{
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::ImageContentDialogComponent>(getScreenTextureRegion(DIALOG_BANNER), Scaling::fit,
                                                   TROPHY_DIALOG_BANNER_WIDTH_RATIO, TROPHY_DIALOG_BANNER_HEIGHT_RATIO),
        ruv::make<ui::ResizableSpaceContentDialogComponent>(),
        ruv::make<ui::ImageContentDialogComponent>(getTextureRegionForAtlas(GLOBAL_ATLAS, small), Scaling::fit,
                                                   TROPHY_DIALOG_IMAGE_WIDTH_RATIO, TROPHY_DIALOG_IMAGE_HEIGHT_RATIO),
        ruv::make<ui::ResizableSpaceContentDialogComponent>(),
        ruv::make<ui::TextContentDialogComponent>(trophy.getTrophyName(), FontType::BOLD_20, Color::BLACK),
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::TextContentDialogComponent>(trophy.getTrophyDescription(), FontType::REGULAR_16, Color::BLACK),
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::BackButtonHideComponent>()};
    // Kept so that screenDisposed can hide the dialog. Only the latest one is remembered; the heap
    // and badge dialogs use the same field.
    lastDialog = ui::VelmoriaComponentDialogFactory::getInstance().createStandardDialog(components);
    lastDialog->show(TROPHY_DIALOG_WIDTH, TROPHY_DIALOG_HEIGHT);
}

// Lists every game of the sorted definitions, with 0 for those without stars. The total is added
// up from the rows themselves, so it always matches the lines above it.
void HallOfFameScreen::showHeapDialog() {
    shell::Log::info(getClass(), u"HEAP CLICKED ");
    const auto& stars = data().starsByGameNumber;
    const Color black = Color::BLACK;
    Components components{ruv::make<ui::ResizableSpaceContentDialogComponent>()};
    std::vector<Ref<ui::TwoColumnTextContentDialogComponent>> rows;
    int32_t sum = 0;
    for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
        auto it = stars.find(game->getGameNumber());
        const int32_t count = it == stars.end() ? 0 : it->second;
        sum += count;
        components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>(1.0f / 90));
        rows.push_back(ruv::make<ui::TwoColumnTextContentDialogComponent>(
            game->getTitle(), ruv::num::toString(count), FontType::REGULAR_12, black, SUM_DIALOG_TITLE_ALIGN,
            SUM_DIALOG_VALUE_ALIGN));
        components.push_back(rows.back());
    }
    components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>(1.0f / 70));
    components.push_back(ruv::make<ui::DividerContentDialogComponent>());
    components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>(1.0f / 70));
    rows.push_back(ruv::make<ui::TwoColumnTextContentDialogComponent>(
        getText(COUNT_SUM_TEXT_KEY), ruv::num::toString(sum), FontType::BOLD_12, black, SUM_DIALOG_TITLE_ALIGN,
        SUM_DIALOG_VALUE_ALIGN));
    components.push_back(rows.back());
    components.push_back(ruv::make<ui::ResizableSpaceContentDialogComponent>());
    components.push_back(ruv::make<ui::BackButtonHideComponent>());
    // Shares the row objects with the dialog, so scaling them here changes the labels on display.
    // The list is moved away and rows must not be used after this.
    components.push_back(ruv::make<StarRowsFit>(std::move(rows)));
    lastDialog = ui::VelmoriaComponentDialogFactory::getInstance().createStandardDialog(components);
    lastDialog->setName(SCORE_TABLE_DIALOG_NAME);
    lastDialog->show(SCORE_TABLE_DIALOG_WIDTH, SCORE_TABLE_DIALOG_HEIGHT);
}

// ---- badge board

void HallOfFameScreen::prepareBadgeBoard() {
    badgeBoard = ruv::make<ruv::scene2d::Group>();
    badgeBoard->setPosition(W * BADGE_BOARD_POS_X, H * BADGE_BOARD_POS_Y);
    auto board = ui::ScaleUtil::createImageToHeight(getScreenTextureRegion(BADGE_BOARD), W * BADGE_BOARD_WIDTH);
    ruv::WeakRef<HallOfFameScreen> weak(this);
    board->addListener(ruv::make<TapListener>([weak] {
        if (auto self = weak.lock()) self->showBadgeBoardDialog();
    }));
    badgeBoard->addActor(board);
    badgeBoard->setSize(board->getWidth(), board->getHeight());
    // The fixed seed gives the badges the same tilt on every visit. The dialog uses the same seed
    // and loop, and hidden ranks are skipped before a number is drawn in both, so a badge is
    // tilted alike on the board and in the dialog. An extra draw in one of them would break that.
    framework::VelmoriaRandom random(BADGE_BOARD_RANDOM_SEED);
    auto table = ruv::make<ruv::ui::Table>();
    table->setBounds(0, 0, board->getWidth(), board->getHeight());
    table->defaults().space(BADGE_TABLE_VERTICAL_SPACE).spaceLeft(BADGE_TABLE_HORIZONTAL_SPACE).spaceRight(
        BADGE_TABLE_HORIZONTAL_SPACE);
    Ref<model::User> user = getSelectedUser();
    const Sources s = sources();
    const UserRank& userRank = user && s.rank ? s.rank(*user) : UserRank::RANK_NONE;
    const float width = BADGE_BOARD_BADGE_WIDTH * board->getWidth();
    int32_t count = 0;
    for (const UserRank* rank : UserRank::values()) {
        if (!rank->isShownOnBadgeBoard()) continue;
        Ref<ruv::g2d::TextureRegion> icon =
            loader::ApplicationAtlasManager::getInstance().getTextureRegion(rank->getBadgeIconKey());
        Ref<ruv::ui::Image> badge;
        // Ranks are compared by id, and every rank up to the user's own counts as earned. For a
        // user whose rank has id 3, badges 1 to 3 are in colour and 4 onwards are grey and
        // fainter.
        if (userRank.getId() < rank->getId()) {
            badge = ui::ScaleUtil::createGreyScaleImageToWidth(icon, width);
            Color& c = badge->getColor();
            badge->setColor(c.r, c.g, c.b, c.a * BADGE_BOARD_BADGE_INACTIVE_ALPHA);
        } else {
            badge = ui::ScaleUtil::createImageToWidth(icon, width);
        }
        // Lets a tap on a badge fall through to the board picture beneath it, which has the
        // listener that opens the dialog.
        badge->setTouchable(ruv::scene2d::Touchable::disabled);
        badge->setOrigin(ruv::utils::Align::center);
        const float r = random.nextFloat();
        badge->setRotation(badgeTilt(r));
        table->add(badge).width(badge->getWidth()).height(badge->getHeight());
        // Counts only the badges actually added, so hidden ranks leave no gaps in a row.
        if (++count % BADGE_BOARD_BADGES_PER_ROW == 0) table->row();
    }
    badgeBoard->addActor(table);
    foregroundGroup->addActor(badgeBoard);
}

void HallOfFameScreen::showBadgeBoardDialog() {
    Ref<model::User> user = getSelectedUser();
    const Sources s = sources();
    const UserRank& userRank = user && s.rank ? s.rank(*user) : UserRank::RANK_NONE;
    ruv::scene2d::Stage* dialogStage = ui::VelmoriaComponentDialogFactory::getDialogStage();
    // Sizes are shares of the stage that dialogs are shown on; the wall's own measures stand in
    // when there is no such stage.
    const float dialogW = BADGE_BOARD_DIALOG_WIDTH * (dialogStage ? dialogStage->getWidth() : W);
    const float dialogH = BADGE_BOARD_DIALOG_HEIGHT * (dialogStage ? dialogStage->getHeight() : H);
    const float tableW = dialogW * BADGE_BOARD_DIALOG_TABLE_WIDTH, tableH = dialogH * BADGE_BOARD_DIALOG_TABLE_HEIGHT;
    const float cellW = tableW * 0.25f;
    const int32_t ranks = static_cast<int32_t>(UserRank::values().size());
    const int32_t rows = ranks / BADGE_BOARD_BADGES_PER_ROW + (ranks % 2 == 1 ? 1 : 0);
    const float cellH = tableH / static_cast<float>(rows);
    const float badgeH = tableH * BADGE_TABLE_BADGE_HEIGHT;
    framework::VelmoriaRandom random(BADGE_BOARD_RANDOM_SEED);
    auto table = ruv::make<ruv::ui::Table>();
    table->setSize(tableW, tableH);
    int32_t count = 0;
    for (const UserRank* rank : UserRank::values()) {
        if (!rank->isShownOnBadgeBoard()) continue;
        Ref<ruv::g2d::TextureRegion> region = getScreenTextureRegion(rank->getHallOfFameBadge());
        Ref<ruv::ui::Image> badge;
        String caption;
        // The same test as on the board, but a rank not yet reached also hides its name behind the
        // locked text.
        if (userRank.getId() < rank->getId()) {
            badge = ui::ScaleUtil::createGreyScaleImageToHeight(region, badgeH);
            Color& c = badge->getColor();
            badge->setColor(c.r, c.g, c.b, c.a * BADGE_BOARD_BADGE_INACTIVE_ALPHA);
            caption = getText(BADGE_CABINET_LOCKED);
        } else {
            badge = ui::ScaleUtil::createImageToHeight(region, badgeH);
            caption = loader::ApplicationTextManager::getInstance().getText(rank->getNameKey());
        }
        auto label = ruv::make<ui::VelmoriaLabel>(caption,
                                                  ui::VelmoriaLabel::VelmoriaLabelStyle(FontType::BOLD_20, Color::WHITE));
        label->setAlignment(ruv::utils::Align::center);
        label->setSize(cellW, label->getPrefHeight());
        // A plain group does no layout, so label and badge are placed by hand: the caption at the
        // bottom and the badge directly above it, centred. A badge 80 wide in a cell of 120 starts
        // at 20.
        auto cell = ruv::make<ruv::scene2d::Group>();
        cell->setSize(cellW, cellH);
        label->setPosition(0, 0);
        cell->addActor(label);
        badge->setPosition((cellW - badge->getWidth()) / 2, label->getHeight());
        badge->setOrigin(ruv::utils::Align::center);
        const float r = random.nextFloat();
        badge->setRotation(badgeTilt(r));
        cell->addActor(badge);
        table->add(cell).width(cellW).height(cellH);
        if (++count % BADGE_BOARD_BADGES_PER_ROW == 0) table->row();
    }
    Components components{
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::TextContentDialogComponent>(getText(BADGE_CABINET_LIST), FontType::BOLD_26, Color::WHITE, true),
        ruv::make<ui::DividerContentDialogComponent>(Color::WHITE),
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<TableComponent>(table),
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::CenterPositionDialogComponent>(),
        ruv::make<ui::DimmerDialogComponent>(),
        ruv::make<ui::TouchCloseDialogComponent>(),
        ruv::make<ui::BackButtonHideComponent>()};
    lastDialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_BADGE_BOARD, components);
    lastDialog->show(dialogW, dialogH);
}

// ---- mouse

void HallOfFameScreen::prepareMouse(int32_t count) {
    // The counters are shared by the class and not kept per screen, so they are reset each time
    // the hall is built.
    TrophyHelper::MouseTexts::resetAllTextCounters();
    trophiesCount = count;
    mouseImage = ruv::make<ruv::ui::Image>(getScreenTextureRegion(MOUSE_UNPRESSED));
    mouseImage->setSize(MOUSE_WIDTH, MOUSE_HEIGHT);
    mouseImage->setScale(MOUSE_POSITION_PROPERTIES.third);
    mouseImage->setPosition(W * MOUSE_POSITION_PROPERTIES.first, H * MOUSE_POSITION_PROPERTIES.second);
    ruv::WeakRef<HallOfFameScreen> weak(this);
    mouseImage->addListener(ruv::make<TapListener>([weak] {
        if (auto self = weak.lock()) self->clickMouse();
    }));
    foregroundGroup->addActor(mouseImage);
}

// When there is no text key for this number of trophies, the empty text makes showMouseDialog play
// the cheese picture instead of a bubble.
void HallOfFameScreen::clickMouse() {
    std::optional<String> key = TrophyHelper::MouseTexts::getMouseText(trophiesCount);
    std::optional<String> text;
    if (key) text = getText(*key);
    showMouseDialog(text);
}

// Runs work after the given delay, 1500 giving 1.5 seconds. There is one slot for the mouse: a
// task still waiting is cancelled first, otherwise the end of an earlier bubble would release the
// mouse in the middle of a newer one.
void HallOfFameScreen::scheduleMouse(int64_t millis, std::function<void()> work) {
    if (auto* task = dynamic_cast<ruv::data::Timer::Task*>(mouseTimer.get())) task->cancel();
    ruv::WeakRef<HallOfFameScreen> weak(this);
    std::shared_ptr<std::atomic<bool>> living = alive;
    auto task = ruv::data::Timer::Task::of([weak, living, work = std::move(work)] {
        // The flag catches a screen that is disposed but still referenced somewhere, and the weak
        // reference one that is already destroyed. Holding self also keeps the screen alive while
        // the work runs.
        if (!living->load()) return;
        if (auto self = weak.lock()) work();
    });
    mouseTimer = task;
    ruv::data::Timer::schedule(task, static_cast<float>(millis) / 1000.0f);
}

bool HallOfFameScreen::isMouseTimerRunning() const {
    auto* task = dynamic_cast<ruv::data::Timer::Task*>(mouseTimer.get());
    return task && task->isScheduled();
}

// The mouse takes no taps while it is pressed, so bubbles cannot pile up. Whoever calls this must
// make sure that hideMouse follows, or the mouse stays dead to touch.
void HallOfFameScreen::showMouse(bool cheese) {
    mouseImage->setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(
        getScreenTextureRegion(cheese ? MOUSE_CHEESE_PRESSED : MOUSE_PRESSED)));
    mouseImage->setTouchable(ruv::scene2d::Touchable::disabled);
}

void HallOfFameScreen::hideMouse() {
    mouseImage->setDrawable(
        ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(getScreenTextureRegion(MOUSE_UNPRESSED)));
    mouseImage->setTouchable(ruv::scene2d::Touchable::enabled);
}

// Without a text the mouse shows the cheese picture for a while and is then released. With a text
// a speech bubble opens, and it ends either by its timer or by a touch, both of which release the
// mouse.
void HallOfFameScreen::showMouseDialog(const std::optional<String>& text) {
    if (!mouseImage) return;
    if (!text) {
        showMouse(true);
        ruv::WeakRef<HallOfFameScreen> weak(this);
        scheduleMouse(MOUSE_CHEESE_ANIM_DURATION, [weak] {
            if (auto self = weak.lock()) self->hideMouse();
        });
        return;
    }
    // The mouse's position is on the wall, but the bubble points at a place on the stage, so the
    // scrolled distance is taken off. A mouse at 900 that is 100 wide at scale 0.5, with the wall
    // scrolled by 700, has its middle at 900 - 700 + 25 = 225.
    const float scrollX = scrollPane ? scrollPane->getScrollX() : 0;
    auto point = ruv::make<ui::Point>(mouseImage->getX() - scrollX + MOUSE_WIDTH * mouseImage->getScaleX() / 2,
                                      mouseImage->getY() + MOUSE_HEIGHT * mouseImage->getScaleY() / 2);
    ruv::WeakRef<HallOfFameScreen> weak(this);
    Components components{
        ruv::make<ui::TouchCloseDialogComponent>(ruv::make<MouseBubbleTouch>([weak] {
            auto self = weak.lock();
            if (!self) return;
            self->hideMouse();
            // The touch has already released the mouse, so the pending timer has nothing left to
            // do.
            if (auto* task = dynamic_cast<ruv::data::Timer::Task*>(self->mouseTimer.get())) task->cancel();
        })),
        ruv::make<ui::AdaptiveSizeDialogComponent>(),
        ruv::make<ui::SpeechDialogComponent>(point, ruv::math::Vector2(MOUSE_DIALOG_OFFSET_X, MOUSE_DIALOG_OFFSET_Y),
                                             ui::SpeechDialogComponent::ArrowType::CLASSIC),
        ruv::make<ui::FixedSpaceContentDialogComponent>(),
        ruv::make<ui::ResizableSpaceContentDialogComponent>(),
        ruv::make<ui::TextContentDialogComponent>(*text, false),
        ruv::make<ui::ResizableSpaceContentDialogComponent>(),
        ruv::make<ui::FixedSpaceContentDialogComponent>()};
    const FontType& fontType = ui::TextContentDialogComponent::getDefaultFontType();
    // The bubble is measured from its text before it is shown; without a font both sizes stay 0.
    float width = 0, height = 0;
    if (auto font = loader::ApplicationFontManager::getInstance().getDistanceFieldFont(fontType)) {
        ruv::g2d::GlyphLayout layout(*font, *text);
        const float padding = ui::ComponentScaleUtil::isUnderThreshold()
                                  ? MOUSE_DIALOG_PADDING * MOUSE_DIALOG_PADDING_TRESHOLD_SCALE
                                  : MOUSE_DIALOG_PADDING;
        // The layout measures in the font's own units, so the width is scaled before the padding
        // is added on both sides: 200 at a scale of 0.5 with a padding of 20 gives 140.
        width = layout.width * fontType.getScale() + 2 * padding;
        height = layout.height;
    }
    // Created on the screen's own stage, because the point it speaks from is given in that stage's
    // coordinates.
    Ref<ui::VelmoriaComponentDialog> dialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        getStage(), ui::VelmoriaComponentDialog::VelmoriaDialogType::BUBBLE_ROUNDED, components);
    mouseDialog = dialog;
    dialog->show(width, height);
    // A weak reference, so the waiting timer does not keep a bubble alive that has been closed in
    // the meantime.
    ruv::WeakRef<ui::VelmoriaComponentDialog> bubble(dialog.get());
    scheduleMouse(MOUSE_DIALOG_DURATION, [weak, bubble] {
        auto self = weak.lock();
        if (!self) return;
        self->hideMouse();
        if (auto d = bubble.lock()) d->hide();
    });
    showMouse(false);
}

// True when the rank was gained after the last visit and, unless this is the first visit, no later
// than the timeout after it. A rank at 5000 and a visit at 4000 differ by 1000 and are announced
// if the timeout is at least that; a rank at 4000 and a visit at 5000 are not. With both at 0 the
// difference is 0, so a user who never ranked up gets no message.
bool HallOfFameScreen::shouldAnnounceRankUp(int64_t rankUpTime, int64_t visitTime) {
    const int64_t d = rankUpTime - visitTime;
    if (d <= 0) return false;
    return visitTime == 0 || d <= MOUSE_RANK_UP_TIMEOUT;
}

void HallOfFameScreen::handleMouseRankUpDialog() {
    if (!alive->load() || !shouldAnnounceRankUp(rankUpTime, visitTime)) return;
    Ref<model::User> user = getSelectedUser();
    // The child's id, never the name.
    const String who = user && user->getId() ? ruv::num::toString(*user->getId()) : String(u"?");
    shell::Log::info(getClass(), u"User: " + who + u" has ranked up since the last visit of HallOfFameScreen");
    showMouseDialog(getText(TrophyHelper::MouseTexts::MOUSE_RANKUP_TEXT));
}

// Events about other screens are ignored. The announcement is posted to the application instead of
// shown here, so it runs after the event has been handled, and the flag is checked again because
// the screen may be disposed in between.
void HallOfFameScreen::onScreenVisibleEvent(Ref<ScreenVisibleEvent> event) {
    if (!event || event->getActualScreenClass() != &ruv::Class::of<HallOfFameScreen>()) return;
    if (!alive->load() || !ruv::backend::Ruv::app) return;
    ruv::WeakRef<HallOfFameScreen> weak(this);
    std::shared_ptr<std::atomic<bool>> living = alive;
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, living] {
        if (!living->load()) return;
        if (auto self = weak.lock()) self->handleMouseRankUpDialog();
    }));
}

// May be called repeatedly and from several threads; the registration happens once. The
// framework's screen classes are registered first because this class names one of them as its
// base. The handler mark that identifies onScreenVisibleEvent to the event bus is attached here,
// so a renamed method has to be changed here as well.
void registerHallOfFameClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        framework::registerScreenClasses();
        reflect::define<HallOfFameScreen>(HallOfFameScreen::REGISTERED_NAME)
            .base<framework::AbstractVelmoriaScreen>()
            .method(u"onScreenVisibleEvent", &HallOfFameScreen::onScreenVisibleEvent, reflect::Modifier::Public,
                    {shell::bus::handler()});
        shell::Utility::registerScreen<HallOfFameScreen>();
    });
}

}  // namespace velmoria::ranks
