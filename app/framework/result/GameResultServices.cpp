/*
 * Builds the victory dialog of a finished game and runs what surrounds it: cups, progress bar,
 * flying stars, trophy dialogs, rank animations and the spoken result. takeTrophySnapshot must run
 * before the game's trophies are won, since showResultDialog finds new ones by comparing with it.
 * showResultDialog shows the dialog, and its size callback then starts sound, speech, cups and
 * stars. Buttons, back button, bar clicks and trophy touches lead out again through shared steps
 * that hide the dialogs. The dialogs, stars and speech belong to one game at a time, held weakly
 * in dialogGame_, and gameDisposed takes them down.
 */
#include "app/framework/result/GameResultServices.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/ResultAnimations.h"
#include "app/framework/result/ResultDialogComponents.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/menu/MenuMessages.h"
#include "app/screens/ScreenNames.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/MusicUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/scene2d/actions/Actions.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Cell.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Image.h"

namespace velmoria::framework {

namespace {
using ruv::Ref;
using ruv::String;
using ResultConstants = ResultAnimationConstants;

using screens::GAME_PAGE_SCREEN;
using screens::HALL_OF_FAME_SCREEN;

using screens::PROFILE_SCREEN;
constexpr int32_t CENTER_ALIGN = 1;

// A click that runs one function (the victory dialog's buttons).
class ButtonClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit ButtonClick(std::function<void()> onClick) : onClick_(std::move(onClick)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The trophy's small picture across the dialog; once the dialog has sized its
// components, a picture wider than 0.8 of the inner width is narrowed to it, its height
// in proportion.
class TrophyImageComponent : public ui::ImageContentDialogComponent {
public:
    explicit TrophyImageComponent(const Ref<ruv::g2d::TextureRegion>& region)
        : ui::ImageContentDialogComponent(region, ruv::scene2d::utils::Scaling::fit, 1.0f) {}
    void sizeChanged() override {
        // The base sizing runs first, so that the limit below has the last word on the cell.
        ui::ImageContentDialogComponent::sizeChanged();
        if (!dialog || !imageCell || !image) return;
        // The picture's own proportion, so that sizing again gives the same cell.
        const float width = imageCell->getPrefWidth();
        const float limit = dialog->getInnerWidth() * ResultConstants::TROPHY_DIALOG_MAX_WIDTH;
        // A picture without width would divide by zero in the next step. Otherwise, with an inner
        // width of 500 the limit is 400, and a picture of 800 by 600 gets a cell of 400 by 300.
        if (width <= limit || image->getPrefWidth() <= 0) return;
        imageCell->width(limit).height(limit * image->getPrefHeight() / image->getPrefWidth());
    }
};

// Passes a touch to the owner together with the trophy's index, as long as the game lives. It
// answers true wherever the touch fell, so the result of trophyDialogTouched is not used here.
class TrophyTouch : public ui::TouchCloseDialogComponent::TouchListener {
public:
    TrophyTouch(GameResultServices& owner, ruv::WeakRef<AbstractVelmoriaGame> game, size_t index)
        : owner_(owner), game_(std::move(game)), index_(index) {}
    bool dialogTouched(float x, float y, ui::VelmoriaComponentDialog&) override {
        if (auto g = game_.lock()) owner_.trophyDialogTouched(*g, index_, x, y);
        return true;
    }

private:
    GameResultServices& owner_;
    ruv::WeakRef<AbstractVelmoriaGame> game_;
    size_t index_;
};

// The game's class is tried first, then the number of its stored game. Null comes back when
// neither leads to a row, so callers must check.
const model::definitions::GameDefinition* modelRowOf(AbstractVelmoriaGame& game) {
    if (const auto* row = GameDefinition::getGameDefinitionForClass(&game.getClass()))
        return &row->getModelGameDefinition();
    if (game.getGame()) return model::definitions::GameDefinition::getGameDefinitionForId(game.getGame()->getGameNumber());
    return nullptr;
}

// Publishes the change on the bus instead of making it here. A name without a registered screen is
// logged and nothing is published; the caller gets no sign of it.
void changeScreen(const char16_t* name, std::vector<Ref<ruv::Object>> parameters = {},
                  Ref<shell::ScreenState> state = nullptr) {
    const ruv::Class* target = ScreenServices::current()->classForName(name);
    if (!target) {
        shell::Log::info(String(u"GameResultServices"), String(u"No screen registered as ") + name);
        return;
    }
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<app::Velmoria::ChangeScreenEvent>(
        target, &app::VelmoriaApplication::ScreenTransaction::FADE, std::move(state), std::move(parameters)));
}
}  // namespace

// A click on the progress bar leads to the profile.
class GameResultServices::ProgressBarClick : public ui::ClickListenerWithSound {
public:
    explicit ProgressBarClick(GameResultServices& owner) : owner_(owner) {}
    void onClick(ruv::scene2d::InputEvent&, float, float) override { owner_.hideAllDialogsAndChangeScreen(PROFILE_SCREEN); }

private:
    GameResultServices& owner_;
};

// One point of experience reaches the bar.
class GameResultServices::StarArrival : public ExperienceStar::ExperienceStarListener {
public:
    explicit StarArrival(GameResultServices& owner) : owner_(owner) {}
    void onStarPathCompleted(ExperienceStar& star) override {
        star.playArrival();
        // arrived_ starts at the progress before this game and grows by one for each star that
        // lands: from 150 points, the tenth star brings it to 160 and the bar is set to match.
        if (owner_.arrived_) {
            owner_.arrived_->setCurrXP(owner_.arrived_->getCurrXP() + 1);
            if (owner_.progressBar_) owner_.progressBar_->setPercent(owner_.arrived_->getPercentDone());
        }
        ++arrivals;
    }
    // One listener serves the stars of every dialog, so this count runs on from one game to the
    // next.
    int32_t arrivals = 0;

private:
    GameResultServices& owner_;
};

GameResultServices::GameResultServices() : arrival_(std::make_unique<StarArrival>(*this)) {
    registerRankAnimationsPresenterClass();
}

// The presenter's hooks capture this object, so it has to leave the bus before the object goes.
GameResultServices::~GameResultServices() {
    if (rankAnimations_) shell::bus::ApplicationBus::getInstance().unsubscribe(rankAnimations_);
}

const model::definitions::GameDefinition* GameResultServices::definitionFor(const ruv::Class& cls) {
    const GameDefinition* row = GameDefinition::getGameDefinitionForClass(&cls);
    return row ? &row->getModelGameDefinition() : nullptr;
}

// The tutorial flag sits on the framework's own row, which is found through the game number; a
// number without such a row counts as having no tutorial.
bool GameResultServices::hasTutorial(const model::definitions::GameDefinition& row) {
    const GameDefinition* own = GameDefinition::getGameDefinitionForGameNumber(row.number());
    return own && own->hasTutorial();
}

// Records, for each trophy possible in this game, whether the user holds it at this moment. Taken
// after a trophy is won, the snapshot would already show it as held and the trophy would get no
// dialog.
void GameResultServices::takeTrophySnapshot(AbstractVelmoriaGame& game) {
    trophySnapshot_ = {};
    // The tag is set before the early return below, so a game without catalog, user or row has an
    // empty list of its own, which yields no new trophies. The pointer serves only to tell games
    // apart.
    trophySnapshot_.game = &game;
    Ref<ranks::ITrophyCatalog> catalog = ranks::ITrophyCatalog::get();
    Ref<model::User> user = game.getSelectedUser();
    const auto* row = modelRowOf(game);
    if (!catalog || !user || !row) return;
    for (const auto& trophy : catalog->getPossibleTrophiesForGame(*row))
        trophySnapshot_.held.emplace_back(trophy, trophy->hasTrophy(*user));
}

// The order matters: new trophies and the old progress are read first, the dialogs are built and
// the rank presenter subscribed next, and only at the end is the game added to the ranks. Adding
// it earlier would make the bar start from a progress that already includes this game.
void GameResultServices::showResultDialog(AbstractVelmoriaGame& game) {
    // Keeps the game alive until the call returns, even if something called on the way drops the
    // last other reference.
    Ref<AbstractVelmoriaGame> keep(&game);
    const auto* result = game.getGameResult();
    const int32_t stars = result ? result->getStarCount() : 0;
    const auto& difficulty = game.getGameDifficulty();
    Ref<model::User> user = game.getSelectedUser();
    const auto* row = modelRowOf(game);

    // Trophies won by this game: not held when it loaded, held now.
    newTrophies_.clear();
    // A snapshot taken for another game is ignored, so trophies are not counted as won on the
    // strength of the wrong list.
    if (trophySnapshot_.game == &game && user)
        for (const auto& [trophy, held] : trophySnapshot_.held)
            if (!held && trophy->hasTrophy(*user)) {
                shell::Log::debug(String(u"GameResultServices"), String(u"has new trophy: ") + trophy->getTrophyName());
                newTrophies_.push_back(trophy);
            }
    const bool gotNewTrophy = !newTrophies_.empty();

    // The progress as it stands before this game is added.
    Ref<ranks::IRankService> rankService = ranks::IRankService::get();
    // With no service, user or row a progress of three zeros stands in, as the copies below read
    // it without a null check.
    Ref<ranks::RankProgress> live =
        rankService && user && row ? rankService->getGameRankProgress(*user, *row) : ruv::make<ranks::RankProgress>(0, 0, 0);
    // Two copies with different lives: snapshot_ keeps the starting values, for the bar's first
    // position and the planning of the stars, while arrived_ moves with each landing. Being
    // copies, neither changes when the service later updates its own object.
    snapshot_ = ruv::make<ranks::RankProgress>(live->getMinXP(), live->getCurrXP(), live->getNextXP());
    arrived_ = ruv::make<ranks::RankProgress>(live->getMinXP(), live->getCurrXP(), live->getNextXP());

    ruv::scene2d::Stage* stage = ui::VelmoriaComponentDialogFactory::getDialogStage();

    using Space = ui::ResizableSpaceContentDialogComponent;
    std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components{
        ruv::make<ui::AdaptiveSizeDialogComponent>(), ruv::make<ui::CenterPositionDialogComponent>(),
        ruv::make<ui::DimmerDialogComponent>(), ruv::make<ui::ViewportMaximumSizeComponent>(),
        ruv::make<ui::FixedSpaceContentDialogComponent>(VICTORY_DIALOG_TOP_PADDING_HEIGHT_RATIO),
        ruv::make<ui::ImageContentDialogComponent>(region(game, RegionAtlas::Game, BANNER_REGION),
                                                   ruv::scene2d::utils::Scaling::fill,
                                                   VICTORY_DIALOG_TITLE_IMAGE_WIDTH_RATIO,
                                                   VICTORY_DIALOG_TITLE_IMAGE_HEIGHT_RATIO)};
    // Cleared first, because a difficulty without score adds no cups. afterLayout and startStars
    // take null as nothing to light and no stars to send.
    cups_ = nullptr;
    // The cups are built with the disabled picture; this one travels through the size callback to
    // lightCups, which needs it later.
    const Ref<ruv::g2d::TextureRegion> litCup = region(game, RegionAtlas::Game, u"ratingstar_enabled");
    if (difficulty.hasScore()) {
        cups_ = ruv::make<CupsDialogComponent>(region(game, RegionAtlas::Game, u"ratingstar_disabled"), stars);
        components.push_back(cups_);
        components.push_back(ruv::make<Space>());
    }
    components.push_back(ruv::make<Space>());
    components.push_back(ruv::make<ui::TextContentDialogComponent>(
        resultText(game, result), ui::TextContentDialogComponent::DEFAULT_FONT_COLOR, CENTER_ALIGN,
        VICTORY_DIALOG_TEXT_PADDING));
    components.push_back(ruv::make<Space>());
    std::vector<SummaryDialogComponent::Line> lines;
    // Without a stored game the list of lines stays empty, but the summary component is added all
    // the same.
    if (game.getGame())
        for (const auto& message : game.getSummaryMessageForGameResult(*game.getGame()))
            lines.push_back({region(game, RegionAtlas::Game, message.getSummaryImage().getImageName()), message.getText()});
    components.push_back(ruv::make<SummaryDialogComponent>(std::move(lines)));
    components.push_back(ruv::make<Space>());
    // Reset for each dialog: left true by an earlier replay, it would keep this result's speech
    // from playing.
    playAgainButtonClicked_ = false;

    progressBar_ = ruv::make<ui::VelmoriaProgressBar>(region(game, RegionAtlas::Application, u"ui/progressbar"),
                                                      region(game, RegionAtlas::Application, u"ui/progressbar_fill"));
    progressBar_->setName(PROGRESS_BAR_NAME);
    progressBar_->addListener(ruv::make<ProgressBarClick>(*this));
    components.push_back(ruv::make<ProgressDialogComponent>(progressBar_, snapshot_->getPercentDone()));
    components.push_back(ruv::make<Space>());

    // The buttons hold the game weakly. This object keeps the dialog and its buttons, so a strong
    // reference in their callbacks would keep the game alive as well.
    ruv::WeakRef<AbstractVelmoriaGame> buttonGame(&game);
    twoButtons_ = ruv::make<ui::TwoButtonContentDialogComponent>(
        ScreenServices::current()->applicationText(u"victoryscreen_button_finish"), ScreenServices::current()->applicationText(u"victoryscreen_button_replay"),
        ui::StandardVelmoriaButton::VelmoriaButtonType::BLUE, ui::StandardVelmoriaButton::VelmoriaButtonType::GREEN,
        ruv::make<ButtonClick>([this, buttonGame] {
            if (auto g = buttonGame.lock()) finish(*g);
        }),
        ruv::make<ButtonClick>([this, buttonGame] {
            if (auto g = buttonGame.lock()) replay(*g);
        }));
    components.push_back(twoButtons_);
    components.push_back(ruv::make<ui::FixedSpaceContentDialogComponent>());

    // Must come before dialogGame_ is set to the new game, since the old trophy dialogs are hidden
    // only if the game they belong to still lives. newTrophies_ is left as it is and feeds the
    // creation that follows.
    clearTrophyDialogs();
    createTrophyDialogs(game, stage);
    // Trophy dialogs are placed by the inner area of the victory dialog, which is not known yet,
    // so placing and showing are handed over as callbacks. The second callback also publishes the
    // ready step, whether or not there are trophies to show.
    components.push_back(ruv::make<TrophyPlacementDialogComponent>(
        [this](ui::VelmoriaComponentDialog& victory) { placeTrophyDialogs(victory); },
        [this] {
            showTrophyDialogs();
            AbstractVelmoriaScreen::publishScenarioStep(EVENT_VICTORY_DIALOG_READY);
        }));

    // A dialog of a game that is gone went with its stage; one of this game is replaced.
    if (victoryDialog_ && dialogGame_.lock().get() == &game) victoryDialog_->hide(false);
    dialogGame_ = ruv::WeakRef<AbstractVelmoriaGame>(&game);
    victoryDialog_ = ruv::make<ui::VelmoriaComponentDialog>(stage, ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                                         components);
    victoryDialog_->setName(VICTORY_DIALOG_NAME);
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    const auto* difficultyRow = &difficulty;
    // startStars reads sizes and stage positions of the cups and the bar, so this work waits until
    // the component sizes are computed. difficultyRow is a plain pointer and is used only after
    // the game has been locked.
    victoryDialog_->setComponentsSizeComputedCallback(ruv::backend::Runnable::of([this, weakGame, litCup, difficultyRow, stars] {
        if (auto g = weakGame.lock()) afterLayout(*g, litCup, *difficultyRow, stars);
    }));

    // The rank animations follow this game's stage and dialog stage.
    if (rankAnimations_) shell::bus::ApplicationBus::getInstance().unsubscribe(rankAnimations_);
    // The hooks capture this object and the dialog stage plainly but the game weakly, so an action
    // meant for a game that is gone is dropped.
    RankAnimationsPresenter::Hooks hooks;
    hooks.dialogStage = [stage] { return stage; };
    hooks.addScreenAction = [weakGame](const Ref<ruv::scene2d::Action>& a) {
        if (auto g = weakGame.lock()) g->addAction(a);
    };
    // The buttons are switched off below when addGameToRankData returns true; through this hook
    // the presenter switches them on again.
    hooks.enableButtons = [this] { setButtonsEnabled(true); };
    hooks.scenarioStep = [](const String& step) { AbstractVelmoriaScreen::publishScenarioStep(step); };
    hooks.goToHallOfFame = [this] { hideAllDialogsAndChangeScreen(HALL_OF_FAME_SCREEN); };
    rankAnimations_ = ruv::make<RankAnimationsPresenter>(hooks);
    // Subscribed before the game is added to the ranks, so that the presenter is already listening
    // when that happens.
    shell::bus::ApplicationBus::getInstance().subscribe(rankAnimations_);

    victoryDialog_->show(DIALOG_WIDTH, DIALOG_HEIGHT);

    // The rank data, once per finished game, whether or not the dialog is ever drawn;
    // a game whose end could not be stored is not finished (the ranks read it never).
    setButtonsEnabled(true);
    if (difficulty.hasScore() && rankService && user && game.getGame() && game.getGame()->getEndTime()) {
        // The buttons were enabled just before, so a false result here, or a game that skips the
        // ranks, leaves them usable.
        if (rankService->addGameToRankData(user, game.getGame(), gotNewTrophy)) setButtonsEnabled(false);
        // Sent whatever addGameToRankData returned, as the progress bars in the main menu are to
        // be refreshed for a game that was added.
        shell::bus::ApplicationBus::getInstance().publishAsync(
            ruv::make<menu::GameMenuItemGroup::RefreshMainMenuProgressBarsEvent>());
    }
}

// Plays the opening sound and schedules the speech, with or without a score. Cups and stars need a
// score; startStars is called right after lightCups and does not wait for the cups.
void GameResultServices::afterLayout(AbstractVelmoriaGame& game, const Ref<ruv::g2d::TextureRegion>& litCup,
                                     const model::definitions::GameDifficulty& difficulty, int32_t stars) {
    playSound(game, VICTORY_DIALOG_SHOW_SOUND);
    scheduleSpeech(game, AbstractVelmoriaGame::GameResult::getGameResultForStartCount(stars));
    if (!difficulty.hasScore() || !cups_) return;
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    cups_->lightCups(*game.getStage(), litCup, [this, weakGame, stars](int32_t i) {
        auto g = weakGame.lock();
        if (!g) return;
        // The number passed in is looked up as a star count, so every step plays the sound of the
        // result with that many stars, or none if that result names no sound. With 3 stars, the
        // finished step is published at 3.
        if (const auto* lit = AbstractVelmoriaGame::GameResult::getGameResultForStartCount(i))
            if (lit->getStartSoundName()) playSound(*g, lit->getStartSoundName());
        if (i == stars) AbstractVelmoriaScreen::publishScenarioStep(EVENT_ANIMATION_VICTORY_FINISHED);
    });
    startStars(game, difficulty.getExperiencePointsMultiplier());
}

// Turns the laid-out cups and bar into planned flights and starts one actor for each. Positions
// are converted to stage coordinates because the stars are added to the dialog's stage, not to the
// dialog itself.
void GameResultServices::startStars(AbstractVelmoriaGame& game, int32_t multiplier) {
    experienceStars_.clear();
    if (!cups_ || !progressBar_ || !victoryDialog_) return;
    std::vector<CupGeometry> cups;
    for (const auto& cup : cups_->getCups()) {
        ruv::math::Vector2 origin(0, 0);
        cup->localToStageCoordinates(origin);
        cups.push_back({origin, cup->getWidth(), cup->getHeight()});
    }
    // The middle of the bar's left edge in its own coordinates: for a bar 40 high this is (0, 20),
    // before the conversion to the stage.
    ruv::math::Vector2 anchor(0, progressBar_->getHeight() * 0.5f);
    progressBar_->localToStageCoordinates(anchor);
    BarGeometry bar{anchor, progressBar_->getWidth(), progressBar_->getFillOffsetX()};
    progressBar_->setSmooth(true);
    progressBar_->setSpeed(ResultConstants::PROGRESS_BAR_SPEED);
    // Planning gets a copy of its own, so whatever it does to the progress, snapshot_ keeps the
    // values from before the game.
    ranks::RankProgress planning(snapshot_->getMinXP(), snapshot_->getCurrXP(), snapshot_->getNextXP());
    Ref<ruv::g2d::TextureRegion> starRegion = region(game, RegionAtlas::Application, ResultConstants::EXPERIENCE_STAR_REGION);
    // Without the picture no star flies and none lands, so arrived_ stays at the progress before
    // the game.
    if (!starRegion) return;
    ruv::scene2d::Stage* stage = victoryDialog_->getDialogStage();
    for (const StarFlight& flight : planExperienceStars(cups, multiplier, planning, bar)) {
        auto star = ruv::make<ExperienceStar>(starRegion, flight.endOffset);
        // The height follows the picture's proportion: a flight width of 20 and a region of 40 by
        // 60 give 30. The lower limit of 1 keeps an empty region from dividing by zero.
        const float height = flight.width * static_cast<float>(starRegion->getRegionHeight()) /
                             static_cast<float>(std::max(1, starRegion->getRegionWidth()));
        star->setSize(flight.width, height);
        star->setOrigin(flight.width / 2, height / 2);
        // Starts invisible, since the flight begins after a delay and the fade-in comes with it;
        // otherwise all stars would sit on the cups from the start.
        star->getColor().a = 0;
        // Stars cross the dialog, so they must not catch touches meant for the buttons or the bar
        // beneath them.
        star->setTouchable(ruv::scene2d::Touchable::disabled);
        // The planned start is the star's centre, but an actor is placed by its lower left corner:
        // start (100, 50) with a star of 20 by 30 gives (90, 35).
        star->setPosition(flight.start.x - flight.width / 2, flight.start.y - height / 2);
        // Passed as a bare pointer; the listener stays owned by this object and is shared by all
        // stars.
        star->setStarListener(arrival_.get());
        star->startAnimation(flight.delay, ResultConstants::EXPERIENCE_STAR_FADE_IN, ResultConstants::EXPERIENCE_STAR_PATH_DURATION,
                             &ruv::math::Interpolation::pow3);
        if (stage) stage->addActor(star);
        // Kept so that hideVictoryDialog and gameDisposed can reach stars still in flight.
        experienceStars_.push_back(star);
    }
}

// Makes one dialog per new trophy, in the order of newTrophies_, so that one index serves both
// lists; trophyDialogTouched relies on this. The dialogs are not shown yet. Under the scale
// threshold a dialog has just picture and name, otherwise also a headline and the description.
void GameResultServices::createTrophyDialogs(AbstractVelmoriaGame& game, ruv::scene2d::Stage* stage) {
    using FontType = loader::ApplicationFontManager::FontType;
    using Text = ui::TextContentDialogComponent;
    using Space = ui::ResizableSpaceContentDialogComponent;
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    for (size_t i = 0; i < newTrophies_.size(); ++i) {
        const auto& trophy = *newTrophies_[i];
        auto image = ruv::make<TrophyImageComponent>(region(game, RegionAtlas::Game, trophy.getSmallPicture()));
        std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components{
            ruv::make<ui::AdaptiveSizeDialogComponent>(),
            ruv::make<ui::TouchCloseDialogComponent>(ruv::make<TrophyTouch>(*this, weakGame, i)),
            ruv::make<ui::FixedSpaceContentDialogComponent>()};
        if (small) {
            components.insert(components.end(),
                              {image, ruv::make<Space>(),
                               ruv::make<Text>(trophy.getTrophyName(), FontType::BOLD_12, true, true), ruv::make<Space>()});
        } else {
            components.insert(
                components.end(),
                {ruv::make<Text>(ScreenServices::current()->applicationText(NEW_TROPHY_TEXT), FontType::BOLD_14, true, true),
                 ruv::make<Space>(), image, ruv::make<Space>(),
                 ruv::make<Text>(trophy.getTrophyName(), FontType::REGULAR_12, true, true), ruv::make<Space>(),
                 ruv::make<Text>(trophy.getTrophyDescription(), FontType::REGULAR_12, ruv::graphics::Color::GRAY,
                                 CENTER_ALIGN, Text::DEFAULT_PADDING, true, false)});
        }
        components.push_back(ruv::make<ui::FixedSpaceContentDialogComponent>());
        receivedTrophyDialogs_.push_back(ruv::make<ui::VelmoriaComponentDialog>(
            stage, ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE, components));
    }
}

// Called once the victory dialog is ready. All trophy dialogs get the same size, worked out from
// the scene width and the same threshold that chose their content.
void GameResultServices::showTrophyDialogs() {
    if (!victoryDialog_) return;
    ruv::scene2d::Stage* stage = victoryDialog_->getDialogStage();
    if (!stage) return;
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    const ruv::math::Vector2 size = trophyDialogSize(shell::VelmoriaSettings::getSceneWidth(*stage), small);
    for (const auto& dialog : receivedTrophyDialogs_) dialog->show(size.x, size.y);
}

// Sizes are collected in list order, so position i belongs to dialog i. The free function of the
// same name does the arithmetic within the victory dialog's inner area and must not return more
// positions than it was given sizes.
void GameResultServices::placeTrophyDialogs(ui::VelmoriaComponentDialog& victory) {
    std::vector<ruv::math::Vector2> sizes;
    for (const auto& dialog : receivedTrophyDialogs_) sizes.emplace_back(dialog->getInnerWidth(), dialog->getInnerHeight());
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    const auto positions = framework::placeTrophyDialogs(victory.getInnerLeftX(), victory.getInnerBottomY(),
                                                         victory.getInnerWidth(), victory.getInnerHeight(), sizes, small);
    for (size_t i = 0; i < positions.size(); ++i) receivedTrophyDialogs_[i]->setPosition(positions[i].x, positions[i].y);
}

// The list is emptied in either case, but hiding needs the game alive, as its stage goes with it.
// newTrophies_ keeps its entries until the next result.
void GameResultServices::clearTrophyDialogs() {
    if (dialogGame_.lock())
        for (const auto& dialog : receivedTrophyDialogs_) dialog->hide();
    receivedTrophyDialogs_.clear();
}

bool GameResultServices::trophyDialogTouched(AbstractVelmoriaGame& game, size_t index, float x, float y) {
    // Once clearTrophyDialogs has emptied the list, a late touch that still carries an old index
    // ends here.
    if (index >= receivedTrophyDialogs_.size() || index >= newTrophies_.size()) return false;
    const auto& dialog = receivedTrophyDialogs_[index];
    // The edges count as outside: with the inner left edge at 100, a touch at x 100 is refused and
    // one at 101 may pass.
    if (x <= dialog->getInnerLeftX() || x >= dialog->getInnerRightX() || y <= dialog->getInnerBottomY() ||
        y >= dialog->getInnerTopY())
        return false;
    playSound(game, BUTTON_CLICKED_SOUND);
    auto state = ruv::make<shell::ScreenState>();
    // The trophy's name goes along as screen state, so that the hall of fame can tell which trophy
    // was touched.
    state->put(HALL_OF_FAME_SCROLL_KEY, newTrophies_[index]->name());
    changeScreen(HALL_OF_FAME_SCREEN, {}, state);
    hideVictoryDialog();
    // The reference named dialog points into the list emptied here, so it must not be used after
    // this call.
    clearTrophyDialogs();
    return true;
}

// A game other than the one the dialogs belong to is ignored, since a newer game may already have
// taken them over. The check locks dialogGame_, so this has to be called while the game can still
// be locked.
void GameResultServices::gameDisposed(AbstractVelmoriaGame& game) {
    if (dialogGame_.lock().get() != &game) return;
    // Comes before dialogGame_ is cleared, because endSpeech asks that game to end its own music.
    endSpeech();
    if (rankAnimations_) {
        shell::bus::ApplicationBus::getInstance().unsubscribe(rankAnimations_);
        // Else a rank-up shown when the game goes would stay over the next screen.
        rankAnimations_->removeAnimations();
        rankAnimations_ = nullptr;
    }
    for (const auto& star : experienceStars_) {
        // With its actions cleared, a star cannot run on to its arrival and count a point after
        // the game is gone.
        star->clearActions();
        star->remove();
    }
    experienceStars_.clear();
    for (const auto& dialog : receivedTrophyDialogs_) dialog->hide(false);
    receivedTrophyDialogs_.clear();
    if (victoryDialog_) victoryDialog_->hide(false);
    victoryDialog_ = nullptr;
    cups_ = nullptr;
    twoButtons_ = nullptr;
    dialogGame_ = ruv::WeakRef<AbstractVelmoriaGame>();
}

// Hides without letting go: the dialog stays referenced until the next result or gameDisposed, and
// the stars until the next flights or gameDisposed.
void GameResultServices::hideVictoryDialog() {
    if (victoryDialog_ && dialogGame_.lock()) victoryDialog_->hide();
    for (const auto& star : experienceStars_) star->hide();
}

void GameResultServices::goToGamePage(AbstractVelmoriaGame& game) {
    const GameDefinition* row = GameDefinition::getGameDefinitionForClass(&game.getClass());
    // A class without a row has no page to go to, so the change is logged and dropped, and the
    // current screen stays.
    if (!row) {
        shell::Log::info(String(u"GameResultServices"),
                         String(u"Cannot get a GameDefinition for class: ") + game.getClass().getName());
        return;
    }
    // Screen parameters are references to non-const objects, hence the cast; the row is shared and
    // receivers should only read it.
    changeScreen(GAME_PAGE_SCREEN, {Ref<ruv::Object>(const_cast<GameDefinition*>(row))});
}

// The first press closes an open rank animation and does nothing more; the next one leaves the
// game. Both answer true, so the press counts as handled.
bool GameResultServices::backButtonPressed(AbstractVelmoriaGame& game) {
    if (rankAnimations_ && rankAnimations_->closeOpenAnimation()) return true;
    // A running game leaves the same way (the quit question guards that change).
    endSpeech();
    hideVictoryDialog();
    clearTrophyDialogs();
    goToGamePage(game);
    return true;
}

// Leaves for the game page as the back button does, but without looking for an open rank animation
// first.
void GameResultServices::finish(AbstractVelmoriaGame& game) {
    endSpeech();
    clearTrophyDialogs();
    hideVictoryDialog();
    goToGamePage(game);
}

// Stays on the same screen and starts the next game there. A speech still waiting in its delay is
// stopped twice over, by the flag and by the new round that endSpeech begins.
void GameResultServices::replay(AbstractVelmoriaGame& game) {
    clearTrophyDialogs();
    hideVictoryDialog();
    game.startNewGame();
    playAgainButtonClicked_ = true;
    endSpeech();
}

// Ends a speech that plays and cancels one that waits. Raising the round does the second: a start
// scheduled in round 4 finds round 5 and stays silent. That is why it happens even when speech_ is
// null.
void GameResultServices::endSpeech() {
    ++speechRound_;
    // Moved to a local first, so that speech_ is already empty when the calls below run.
    Ref<ruv::backend::Music> speech = std::move(speech_);
    speech_ = nullptr;
    if (!speech) return;
    // The screen's own music leaves the screen at once: it would be reported as left
    // open if the screen closed during the fade.
    using ScreenMusic = AbstractVelmoriaScreen::VelmoriaMusic;
    if (auto* own = dynamic_cast<ScreenMusic*>(speech.get())) {
        // If the game can no longer be locked, no screen is left to take the music back, and the
        // plain fade below is used instead.
        if (Ref<AbstractVelmoriaGame> game = dialogGame_.lock()) {
            game->endMusic(Ref<ScreenMusic>(own), VICTORY_SPEECH_FADE_OUT_TIME);
            return;
        }
    }
    // Fades a playing one out; one that has ended is disposed at once.
    ui::MusicUtil::fadeOut(speech, VICTORY_SPEECH_FADE_OUT_TIME);
}

// endSpeech comes first, so the round remembered below is the one it leaves behind; taken earlier,
// it would be outdated at once and the new speech would never start.
void GameResultServices::scheduleSpeech(AbstractVelmoriaGame& game, const AbstractVelmoriaGame::GameResult* result) {
    endSpeech();
    const String track = game.getSoundNameForGameResult(result);
    // A result without a track name has no speech, but the previous one has been ended by then.
    if (track.isEmpty()) return;
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    const uint64_t round = speechRound_;
    game.addAction(ruv::scene2d::actions::Actions::delay(
        VICTORY_DIALOG_SHOW_SOUND_DELAY, ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([this, weakGame, track, round] {
            auto g = weakGame.lock();
            // Checked after the delay and not before, because the game may have gone, been
            // replayed or been left in the meantime.
            if (!g || playAgainButtonClicked_ || round != speechRound_) return;
            try {
                // A music source that has been set takes the place of the game's own loading.
                // endSpeech tells the two apart by type: only the screen's music is handed back to
                // the game.
                speech_ = musicSource_ ? musicSource_(*g, track) : Ref<ruv::backend::Music>(g->getMusic(track));
                if (speech_) speech_->play();
            } catch (...) {
                // A speech that cannot be loaded or started is only logged, so the dialog carries
                // on without it.
                shell::Log::err(String(u"GameResultServices"), u"Cannot play the result speech " + track,
                                std::current_exception());
            }
        }))));
}

// A difficulty without score gets the tutorial text and is not asked for a key. An empty key gives
// the null text. Only a StateError is caught; other errors reach showResultDialog.
String GameResultServices::resultText(AbstractVelmoriaGame& game, const AbstractVelmoriaGame::GameResult* result) {
    if (!game.getGameDifficulty().hasScore()) return ScreenServices::current()->applicationText(TUTORIAL_TEXT);
    const String key = game.getTextKeyForGameResult(result);
    if (key.isEmpty()) return String();
    try {
        return game.getText(key);
    } catch (const ruv::StateError&) {
        // A game without texts still gets its dialog.
        shell::Log::err(String(u"GameResultServices"), u"No texts for the result text " + key);
        return String();
    }
}

void GameResultServices::setButtonsEnabled(bool enabled) {
    // Remembered even when there are no buttons, as after gameDisposed, when the call otherwise
    // has no effect.
    buttonsEnabled_ = enabled;
    if (!twoButtons_) return;
    if (enabled) twoButtons_->setButtonsEnabled();
    else twoButtons_->setButtonsDisabled();
}

// The shared way out for clicks on the progress bar and for the presenter's hall of fame hook. The
// target is given by name, and the dialogs are hidden even if no screen is registered under it.
void GameResultServices::hideAllDialogsAndChangeScreen(const char16_t* target) {
    endSpeech();
    changeScreen(target);
    hideVictoryDialog();
    clearTrophyDialogs();
}

Ref<ruv::g2d::TextureRegion> GameResultServices::region(AbstractVelmoriaGame& game, RegionAtlas atlas,
                                                       const String& name) {
    // A region source that has been set answers for both atlases and the game is not asked.
    if (regionSource_) return regionSource_(game, atlas, name);
    return atlas == RegionAtlas::Game ? game.getGameGlobalTextureRegion(name) : game.getApplicationTextureRegion(name);
}

void GameResultServices::playSound(AbstractVelmoriaGame& game, const String& path) {
    // A sound player that has been set takes over completely; otherwise a sound the game does not
    // return is skipped in silence.
    if (soundPlayer_) {
        soundPlayer_(game, path);
        return;
    }
    if (Ref<ruv::backend::Sound> sound = game.getSound(path, false)) sound->play();
}

}  // namespace velmoria::framework
