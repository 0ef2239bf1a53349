/*
 * Builds one game's page as a group of actors placed from the screen's measurements: background,
 * title, start button, difficulty seek bar and rank progress. Dragging the knob or tapping a
 * difficulty goes through one drag listener, whose two callbacks come back to the page: one swaps
 * the knob picture and guards the locked bonus, the other stores the choice for the selected user.
 * Two flags, one for sounds and one for storing, keep the first placing of the knob silent and
 * unsaved. The page must be made through its factory method, because its listeners take weak
 * references to it while it is being built.
 */
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/model/User.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/gamemenu/RankQueries.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/screens/RunOnClick.h"
#include "app/shell/FaultSwitch.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <string>

namespace velmoria::screens::gamemenu {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::num::f2i;
using Option = GamePageGroup::DifficultyOption;
using PageDifficulty = model::definitions::GameDifficulty;
using PageLabel = ui::VelmoriaLabel;

// Each option ties a difficulty to the knob picture shown at its step and to the name given to its
// tap target.
const Option Option::EASY{u"EASY", PageDifficulty::EASY, u"gfx/difficultyseekbar_thumb_easy", u"difficulty button easy"};
const Option Option::MEDIUM{u"MEDIUM", PageDifficulty::MEDIUM, u"gfx/difficultyseekbar_thumb_medium",
                            u"difficulty button medium"};
const Option Option::HARD{u"HARD", PageDifficulty::HARD, u"gfx/difficultyseekbar_thumb_hard", u"difficulty button hard"};
const Option Option::BONUS{u"BONUS", PageDifficulty::BONUS, u"gfx/difficultyseekbar_thumb_bonus",
                           u"difficulty button bonus"};

namespace {

constexpr ruv::graphics::Color PAGE_BLACK{0, 0, 0, 1};
// This path, like the thumb pictures, is looked up among the common game page textures, while the
// title, start button and progress bar pictures are asked of the screen's own.
constexpr const char16_t* SEEKBAR_BACKGROUND = u"gfx/difficultyseekbar_background";

String pageText(const String& key) { return framework::ScreenServices::current()->applicationText(key); }

// Gives -1 both when no user is selected and when the selected user has no id yet, so the settings
// calls below always get a number.
int64_t selectedUserId() {
    auto user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    return user && user->getId() ? *user->getId() : -1;
}

// The size that keeps the region's proportions at width w, held inside [minH, maxH].
std::pair<int32_t, int32_t> boundedSize(const ruv::g2d::TextureRegion* region, float w0, float minH, float maxH) {
    // A missing region counts as a 1 by 1 square, which also keeps the divisions below away from a
    // null pointer.
    const float rw = region ? static_cast<float>(region->getRegionWidth()) : 1.0f;
    const float rh = region ? static_cast<float>(region->getRegionHeight()) : 1.0f;
    int32_t w = f2i(w0);
    int32_t h = f2i(rh / rw * static_cast<float>(w));
    // The height limits win over the wanted width. A 400 by 100 region at width 200 would be 50
    // high; with a minimum of 60 it becomes 60 high and 240 wide, so the result can be wider than
    // asked.
    if (static_cast<float>(h) < minH || static_cast<float>(h) > maxH) {
        h = f2i(static_cast<float>(h) < minH ? minH : maxH);
        w = f2i(rw / rh * static_cast<float>(h));
    }
    return {w, h};
}

}  // namespace

// Passes the knob's passing over a step on to the page. The page holds the drag listener, which is
// given this object, so the link back is weak: a strong one would close a ring of references.
class GamePageGroup::StepMoved : public ui::Switch::DragSwitchListener::SwitchMovedListener {
public:
    explicit StepMoved(GamePageGroup* group) : group_(group) {}
    void movedToStep(int32_t step) override {
        if (Ref<GamePageGroup> g = group_.lock()) g->onStepMoved(step);
    }

private:
    ruv::WeakRef<GamePageGroup> group_;
};

// Same forwarding for a step that has been settled on. Once the page is gone the lock fails and
// the call does nothing.
class GamePageGroup::StepSelected : public ui::Switch::DragSwitchListener::SwitchSelectedListener {
public:
    explicit StepSelected(GamePageGroup* group) : group_(group) {}
    void stepSelected(int32_t step) override {
        if (Ref<GamePageGroup> g = group_.lock()) g->onStepSelected(step);
    }

private:
    ruv::WeakRef<GamePageGroup> group_;
};

// The progress bar opens the profile once and stops taking touches at once.
class GamePageGroup::ProgressClick : public ui::ClickListenerWithSound {
public:
    void onClick(ruv::scene2d::InputEvent& event, float, float) override {
        changeScreen(PROFILE_SCREEN);
        // The listener's actor is the bar this listener was added to. Turning off its touches
        // keeps a second tap from asking for the profile again while the change is under way.
        if (auto* actor = event.getListenerActor()) actor->setTouchable(ruv::scene2d::Touchable::disabled);
    }
};

// Only stores its arguments. Both the screen and the game definition are kept as plain pointers,
// so they must outlive the page.
GamePageGroup::GamePageGroup(GamePageScreen* screen, const framework::GameDefinition& game)
    : screen(screen), gameDefinition(&game) {}

// The parts hold weak references to the page, which work only once the page is held.
Ref<GamePageGroup> GamePageGroup::create(GamePageScreen* screen, const framework::GameDefinition& game) {
    auto group = make<GamePageGroup>(screen, game);
    group->build();
    return group;
}

// The order is also the stacking order: the background goes in first so that everything added
// later lies over it.
void GamePageGroup::build() {
    prepareBackground();
    prepareTitle();
    prepareStartButton();
    prepareDifficulty();
    prepareGameProgress();
}

// Counts from the start of the current rank, not from zero. With 150 points in a rank that runs
// from 100 to 300 the text is "50/200".
String GamePageGroup::getProgressLabelText(const ranks::RankProgress& progress) {
    return String(std::to_string(progress.getCurrXP() - progress.getMinXP())) + String(u"/") +
           String(std::to_string(progress.getNextXP() - progress.getMinXP()));
}

// Difficulties are told apart by address, so callers must pass the shared constants and not
// copies. The two ends of the bar have a single neighbour, so there the target is not looked at;
// from medium to easy gives step_2_1. Null means no sound.
const char16_t* GamePageGroup::stepSoundFor(const PageDifficulty& from, const PageDifficulty& to) {
    if (&from == &PageDifficulty::EASY) return u"sfx/step_1_2.mp3";
    if (&from == &PageDifficulty::MEDIUM) return &to == &PageDifficulty::EASY ? u"sfx/step_2_1.mp3" : u"sfx/step_2_3.mp3";
    if (&from == &PageDifficulty::HARD) return &to == &PageDifficulty::MEDIUM ? u"sfx/step_3_2.mp3" : u"sfx/step_3_4.mp3";
    if (&from == &PageDifficulty::BONUS) return u"sfx/step_4_3.mp3";
    return nullptr;
}

void GamePageGroup::prepareBackground() {
    auto background = make<ruv::ui::Image>(screen->getScreenTextureRegion(String(u"gfx/background")));
    // Covers the outer height of the scene, from its outer bottom edge, whereas the title hangs
    // from the inner top edge.
    background->setBounds(screen->getSceneLeftX(), screen->getSceneOuterBottomY(), screen->getSceneWidth(),
                          screen->getSceneOuterHeight());
    addActor(background);
}

void GamePageGroup::prepareTitle() {
    auto region = screen->getScreenTextureRegion(String(u"gfx/title"));
    const float inner = screen->getSceneInnerHeight();
    auto [w, h] = boundedSize(region.get(), screen->getSceneWidth() * TITLE_WIDTH, inner * TITLE_MIN_HEIGHT,
                              inner * TITLE_MAX_HEIGHT);
    auto title = make<ruv::ui::Image>(region);
    // Centres the title with whole-number halves: in a scene 800 wide, a title 301 wide starts at
    // 400 - 150 = 250.
    title->setBounds(static_cast<float>(f2i(screen->getSceneWidth() * 0.5f - static_cast<float>(w / 2))),
                     static_cast<float>(f2i(screen->getSceneInnerTopY() - static_cast<float>(h) - inner * TITLE_TOP_OFFSET)),
                     static_cast<float>(w), static_cast<float>(h));
    addActor(title);
}

void GamePageGroup::prepareStartButton() {
    auto unpressed = screen->getScreenTextureRegion(String(u"gfx/startbutton"));
    auto pressed = screen->getScreenTextureRegion(String(u"gfx/startbutton_pressed"));
    const float inner = screen->getSceneInnerHeight();
    // The pressed picture alone sets the proportions, and the one size is used for both looks.
    auto [w, h] = boundedSize(pressed.get(), screen->getSceneWidth() * START_BUTTON_WIDTH,
                              inner * START_BUTTON_MIN_HEIGHT, inner * START_BUTTON_MAX_HEIGHT);
    auto button = make<ui::VelmoriaButton>(String(), false, unpressed, pressed, nullptr, nullptr);
    button->adaptiveSize(true);
    button->setButtonSize(static_cast<float>(w), static_cast<float>(h));
    button->setButtonPosition(static_cast<float>(f2i(screen->getSceneWidth()) / 2 - w / 2),
                              static_cast<float>(f2i(inner * START_BUTTON_BOTTOM_OFFSET)));
    button->setName(START_BUTTON);
    // The listener captures the screen pointer and not the page, so it keeps no reference to the
    // group; the screen has to outlive the button.
    GamePageScreen* page = screen;
    button->setInputListener(make<RunOnClick>([page] {
        // While the named fault switch is on, a tap is taken but starts nothing.
        if (!shell::faultSwitched("dead start button")) page->startGame();
    }));
    addActor(button);
}

void GamePageGroup::prepareDifficulty() {
    // Silences the move to the stored step at the end of this method; sounds are turned on again
    // only after it.
    stepSoundsEnabled = false;
    const float sceneWidth = screen->getSceneWidth();
    const float labelsBottom = screen->getSceneInnerHeight() * DIFFICULTY_BOTTOM_OFFSET;
    auto barRegion = screen->getCommonGamePageTextureRegion(SEEKBAR_BACKGROUND);
    const int32_t barWidth = f2i(sceneWidth * DIFFICULTY_BAR_WIDTH);
    // The height follows the picture's proportions at the chosen width, and is 0 when there is no
    // picture.
    const int32_t barHeight =
        barRegion ? f2i(static_cast<float>(barRegion->getRegionHeight()) / barRegion->getRegionWidth() * barWidth) : 0;
    const int32_t barX = f2i(sceneWidth) / 2 - barWidth / 2;
    const int32_t barY = f2i(labelsBottom + sceneWidth * DIFFICULTY_BAR_BOTTOM_OFFSET);
    auto bar = make<ruv::ui::Image>(barRegion);
    bar->setBounds(static_cast<float>(barX), static_cast<float>(barY), static_cast<float>(barWidth),
                   static_cast<float>(barHeight));
    addActor(bar);

    const float scale = shell::VelmoriaSettings::getInstance()->isUseHdAssets() ? DESKTOP_SCALE_HD : DESKTOP_SCALE_NONE;
    const float knobWidth = sceneWidth * DIFFICULTY_THUMB_WIDTH * scale;
    auto easyThumb = screen->getCommonGamePageTextureRegion(Option::EASY.getTexturePath());
    const int32_t knobHeight =
        easyThumb ? f2i(static_cast<float>(easyThumb->getRegionHeight()) / easyThumb->getRegionWidth() * knobWidth)
                  : f2i(knobWidth);
    // Centres the knob on the bar's middle line, so it may stick out above and below the bar.
    const float knobY = static_cast<float>(barY) + static_cast<float>(barHeight / 2) - knobHeight * 0.5f;

    auto stack = make<ruv::ui::Stack>();
    diffStack = stack;
    const bool bonusUnlocked = isBonusDifficultyUnlocked();
    const int32_t n = static_cast<int32_t>(Option::values().size());
    // The options split the bar into one gap fewer than their number. With four options and a bar
    // 300 wide the gap is 100; at 301 it is still 100 and the last pixel is left over on the
    // right.
    const int32_t step = barWidth / (n - 1);
    snapPoints.clear();
    for (const Option* option : Option::values()) {
        // A snap point is the knob's left edge, not its centre. With the bar at 50, gaps of 100
        // and a knob 40 wide, the points are 30, 130, 230 and 330.
        const float snap = static_cast<float>(barX + option->ordinal() * step) - knobWidth / 2;
        snapPoints.push_back(snap);
        const bool lockedBonus = option == &Option::BONUS && !bonusUnlocked;
        auto label = make<PageLabel>(pageText(option->getGameDifficulty().getDescriptionResourceKey()),
                                 PageLabel::VelmoriaLabelStyle(PageLabel::FontType::BOLD_18, lockedBonus ? LOCKED_BONUS_COLOR : PAGE_BLACK));
        label->setAlignment(1);
        label->pack();
        // Adding half a knob gets back to the step's centre, and the label is centred there. It
        // must be packed first, as its width is used here.
        label->setPosition(snap + knobWidth / 2 - label->getWidth() / 2, labelsBottom);
        addActor(label);
        if (option == &Option::BONUS) bonusLabel = label;
        auto target = make<ruv::scene2d::Actor>();
        target->setBounds(snap, knobY, knobWidth, static_cast<float>(knobHeight));
        target->setName(option->getButtonName());
        // The page holds the target and the target holds this listener, so capturing the page
        // strongly would keep it alive for good.
        ruv::WeakRef<GamePageGroup> weak(this);
        const PageDifficulty* difficulty = &option->getGameDifficulty();
        target->addListener(make<RunOnClick>([weak, difficulty] {
            if (Ref<GamePageGroup> g = weak.lock()) g->updateDifficultySeekBar(*difficulty);
        }));
        addActor(target);
        // Pictures go in by option order, so a child's index is its step; the moved callback
        // relies on this when it picks the one to show.
        stack->add(make<ruv::ui::Image>(screen->getCommonGamePageTextureRegion(option->getTexturePath())));
    }
    stack->setSize(knobWidth, static_cast<float>(knobHeight));
    stack->setPosition(snapPoints[0], knobY);
    // The first and last points bound the drag and the two between them are the inner stops. The
    // fixed indexes need exactly four options; adding or removing one means changing this call
    // too.
    dragSwitchListener = make<ui::Switch::DragSwitchListener>(stack.get(), snapPoints[0], snapPoints[3],
                                                             std::span<const float>(snapPoints.data() + 1, 2));
    dragSwitchListener->setSwitchMovedListener(make<StepMoved>(this));
    dragSwitchListener->setSwitchSelectedListener(make<StepSelected>(this));
    stack->addListener(dragSwitchListener);
    addActor(stack);
    // Must come after the stack, the drag listener and both callbacks are in place, since it moves
    // the knob through them.
    updateGameDifficultyFromDB();
    stepSoundsEnabled = true;
}

bool GamePageGroup::isBonusDifficultyUnlocked() const { return screen->isBonusDifficultyUnlocked(); }

void GamePageGroup::updateGameDifficultyFromDB() {
    const PageDifficulty* stored =
        model::db::UserDifficultySettingsDAO::getUserSettingsByGame(selectedUserId(), gameDefinition->getGameNumber());
    // A user with nothing stored for this game starts on easy. Passing false keeps this read from
    // being written straight back as if the user had chosen it.
    updateDifficultySeekBar(stored ? *stored : PageDifficulty::EASY, false);
}

void GamePageGroup::updateDifficultySeekBar(const PageDifficulty& difficulty, bool store) {
    // The flag covers only callbacks that arrive before the switch call returns. It is then set
    // back to true so that later drags are stored, whatever was passed here.
    updateGameDifficultyInDB = store;
    // The tutorial has no step; it reads as easy.
    const int32_t step = std::clamp(difficulty.getDifficultyNumber() - 1, 0, 3);
    dragSwitchListener->switchToStep(step);
    updateGameDifficultyInDB = true;
}

void GamePageGroup::onStepMoved(int32_t k) {
    auto& children = diffStack->getChildren();
    // Done before the check for an unchanged step, so the right picture shows even when the knob
    // returns to the step it was on.
    for (int32_t i = 0; i < children.size; ++i) children.get(i)->setVisible(i == k);
    if (k == lastDragDifficultyStep) return;
    // Steps count from 0 and difficulty numbers from 1, so step 1 looks up number 2.
    const PageDifficulty* next = PageDifficulty::getGameDifficultyForDifficultyNumber(k + 1);
    const PageDifficulty* old = PageDifficulty::getGameDifficultyForDifficultyNumber(lastDragDifficultyStep + 1);
    if (!next || !old) return;
    // Played before the lock check, so a try at the locked bonus is heard too.
    if (stepSoundsEnabled)
        if (const char16_t* sound = stepSoundFor(*old, *next)) screen->playCommonSound(sound);
    if (next != &PageDifficulty::BONUS || isBonusDifficultyUnlocked()) {
        lastDragDifficultyStep = k;
        return;
    }
    // A locked bonus: back to hard. The release's glide to the bonus point is dropped
    // first, so the knob stays where the page puts it.
    const int32_t hard = PageDifficulty::HARD.getDifficultyNumber() - 1;
    // Set before the knob is sent back, so a moved callback for hard finds the step unchanged and
    // ends early, without a second sound.
    lastDragDifficultyStep = hard;
    diffStack->clearActions();
    dragSwitchListener->switchToStep(hard);
    showBonusDifficultyLockedDialog();
}

void GamePageGroup::onStepSelected(int32_t k) {
    if (!updateGameDifficultyInDB) return;
    auto visible = PageDifficulty::getVisibleGameDifficultyList();
    // The step is used as an index into the visible difficulties, so that list must keep the same
    // order as the seek bar.
    if (k < 0 || k >= static_cast<int32_t>(visible.size())) return;
    const PageDifficulty* chosen = visible[static_cast<size_t>(k)];
    // A release on the locked bonus has already been put back on hard (and stored).
    if (chosen == &PageDifficulty::BONUS && !isBonusDifficultyUnlocked()) return;
    // What is stored is the difficulty's number, not the step.
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(selectedUserId(), gameDefinition->getGameNumber(),
                                                              chosen->getDifficultyNumber());
}

void GamePageGroup::showBonusDifficultyLockedDialog() {
    // One dialog at a time: while one is held, further tries at the bonus leave it as it is.
    if (bonusDifficultyLockedDialog) return;
    // Counts attempts, including one where creating the dialog fails below.
    ++bonusDialogsShown;
    using namespace ui;
    ruv::WeakRef<GamePageGroup> weak(this);
    auto close = make<CloseButtonContentDialogComponent>(pageText(u"system_understand"));
    close->setInputListener(make<RunOnClick>([weak] {
        if (Ref<GamePageGroup> g = weak.lock()) g->hideBonusDifficultyLockedDialog();
    }));
    // The text carries a {0} mark that is filled with the user's count of three-star hard games:
    // with 3 games, "{0}" turns into "3".
    const String current = framework::ScreenServices::current()->applicationText(u"gamedifficulty_bonus_locked_current")
                               .replace(String(u"{0}"), String(std::to_string(screen->getThreeStarHardGames())));
    VelmoriaComponentDialogFactory::Components components{
        make<FixedSpaceContentDialogComponent>(),
        make<TextContentDialogComponent>(pageText(u"gamedifficulty_bonus_locked_title"), PageLabel::FontType::BOLD_20, true,
                                         true),
        make<ResizableSpaceContentDialogComponent>(),
        make<TextContentDialogComponent>(pageText(u"gamedifficulty_bonus_locked_description") + pageText(gameDefinition->getMenuTextKey()),
                                         true, true),
        make<ResizableSpaceContentDialogComponent>(),
        make<TextContentDialogComponent>(current),
        close,
        make<AlertOnShowDialogComponent>(),
        make<CenterPositionDialogComponent>(),
        make<DimmerDialogComponent>(),
        make<BackButtonHideComponent>(),
        make<ResizableSpaceContentDialogComponent>()};
    // Only a state error is caught. The knob is already back on hard by then, so the page goes on
    // without the dialog, and since the pointer is still null the next try may create one.
    try {
        bonusDifficultyLockedDialog =
            VelmoriaComponentDialogFactory::getInstance().createStandardUntouchableDialog(components);
    } catch (const ruv::StateError& e) {
        shell::Log::err(String(u"GamePageGroup"), String(u"No dialog factory for the bonus lock"),
                        std::current_exception());
        return;
    }
    bonusDifficultyLockedDialog->setName(BONUS_DIFFICULTY_LOCKED_DIALOG_NAME);
    bonusDifficultyLockedDialog->show(BONUS_DIFFICULTY_LOCKED_DIALOG_WIDTH, BONUS_DIFFICULTY_LOCKED_DIALOG_HEIGHT);
}

void GamePageGroup::hideBonusDifficultyLockedDialog() {
    if (!bonusDifficultyLockedDialog) return;
    bonusDifficultyLockedDialog->hide();
    // Dropping the reference opens the guard in the show method, so the next try at the bonus
    // builds a new dialog with a fresh count.
    bonusDifficultyLockedDialog = nullptr;
}

void GamePageGroup::prepareGameProgress() {
    const float sceneWidth = screen->getSceneWidth();
    gameMenuPageProgress = make<ui::VelmoriaProgressBar>(screen->getScreenTextureRegion(String(u"gfx/progressbar")),
                                                         screen->getScreenTextureRegion(String(u"gfx/progressbar_fill")));
    gameMenuPageProgress->setWidth(sceneWidth * PROGRESS_BAR_WIDTH);
    gameMenuPageProgress->setPosition(sceneWidth * 0.5f - gameMenuPageProgress->getWidth() * 0.5f,
                                      screen->getSceneInnerBottomY() +
                                          screen->getSceneOuterHeight() * PROGRESS_BAR_BOTTOM_OFFSET);
    gameMenuPageProgress->setName(PROGRESS_BAR_NAME);
    progressLabel = make<PageLabel>(String(u"0/0"), PageLabel::VelmoriaLabelStyle(PageLabel::FontType::BOLD_18, PAGE_BLACK));
    gameMenuPageProgress->addListener(make<ProgressClick>());
    // Replaces the "0/0" text and packs the label. It has to run before the label is placed,
    // because the position uses the packed height.
    updateGameProgress();
    // Puts the label to the right of the bar, with its middle level with the bar's.
    progressLabel->setPosition(gameMenuPageProgress->getX() + gameMenuPageProgress->getWidth() +
                                   sceneWidth * PROGRESS_STATUS_OFFSET_X,
                               gameMenuPageProgress->getY() + gameMenuPageProgress->getHeight() * 0.5f -
                                   progressLabel->getHeight() * 0.5f);
    addActor(gameMenuPageProgress);
    addActor(progressLabel);
    auto user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    if (RankQueries::isNewGame(user.get(), *gameDefinition)) {
        auto label = make<PageLabel>(pageText(u"game_status_new"), PageLabel::VelmoriaLabelStyle(PageLabel::FontType::BOLD_18, PAGE_BLACK));
        label->pack();
        // The new-game label goes into the space right of the progress text, as a share of what is
        // left. With the text ending at 600 in a scene 800 wide, a ratio of 0.25 would put it at
        // 650.
        const float right = progressLabel->getX() + progressLabel->getWidth();
        label->setPosition(right + (sceneWidth - right) * NEW_GAME_LABEL_OFFSET_RATIO, progressLabel->getY());
        label->setName(NEW_GAME_LABEL_NAME);
        addActor(label);
    }
}

// Reads the selected user again on each call, so calling it after a rank change refreshes both the
// bar and the text. Each part is skipped if it has not been made yet.
void GamePageGroup::updateGameProgress() {
    auto user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    auto progress = RankQueries::progress(user.get(), *gameDefinition);
    if (gameMenuPageProgress) gameMenuPageProgress->setPercent(progress->getPercentDone());
    if (progressLabel) {
        progressLabel->setText(getProgressLabelText(*progress));
        // The new text may be longer or shorter than the old one, so the label's size is worked
        // out again.
        progressLabel->pack();
    }
}

}  // namespace velmoria::screens::gamemenu
