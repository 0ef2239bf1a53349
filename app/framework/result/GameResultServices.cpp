#include "app/framework/result/GameResultServices.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/ResultAnimations.h"
#include "app/framework/result/ResultDialogComponents.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/menu/MenuMessages.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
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
using C = ResultAnimationConstants;

constexpr const char16_t* GAME_PAGE_SCREEN = u"cz.pelnor.velmoria.screen.gamepage.GamePageScreen";
constexpr const char16_t* HALL_OF_FAME_SCREEN = u"cz.pelnor.velmoria.screen.halloffame.HallOfFameScreen";

// The rank progress bar; the toolkit's progress bar takes its place once it exists.
class ProgressDialogComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    explicit ProgressDialogComponent(Ref<ruv::ui::Image> bar) : bar_(std::move(bar)) {}
    void prepareContent(ruv::ui::Cell& cell) override {
        cell_ = &cell;
        cell.setActor(bar_);
    }
    void sizeChanged() override {
        if (!dialog || !cell_) return;
        cell_->expandX().width(dialog->getInnerWidth() * GameResultServices::PROGRESS_BAR_WIDTH).height(24);
    }

private:
    Ref<ruv::ui::Image> bar_;
    ruv::ui::Cell* cell_ = nullptr;
};

// The trophy's small picture, fitted into the dialog's inner width (at most 0.8 of it).
class TrophyImageComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    explicit TrophyImageComponent(Ref<ruv::g2d::TextureRegion> region) : region_(std::move(region)) {}
    void prepareContent(ruv::ui::Cell& cell) override {
        image_ = ruv::make<ruv::ui::Image>(region_);
        image_->setScaling(ruv::scene2d::utils::Scaling::fit);
        cell_ = &cell;
        cell.setActor(image_);
    }
    void sizeChanged() override {
        if (!dialog || !cell_) return;
        const float width = dialog->getInnerWidth() * C::TROPHY_DIALOG_MAX_WIDTH;
        cell_->width(width).height(width);
    }

private:
    Ref<ruv::g2d::TextureRegion> region_;
    Ref<ruv::ui::Image> image_;
    ruv::ui::Cell* cell_ = nullptr;
};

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

const model::definitions::GameDefinition* modelRowOf(AbstractVelmoriaGame& game) {
    if (const auto* row = GameDefinition::getGameDefinitionForClass(&game.getClass()))
        return &row->getModelGameDefinition();
    if (game.getGame()) return model::definitions::GameDefinition::getGameDefinitionForId(game.getGame()->getGameNumber());
    return nullptr;
}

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

// One point of experience reaches the bar.
class GameResultServices::StarArrival : public ExperienceStar::ExperienceStarListener {
public:
    explicit StarArrival(GameResultServices& owner) : owner_(owner) {}
    void onStarPathCompleted(ExperienceStar& star) override {
        star.playArrival();
        if (owner_.arrived_) owner_.arrived_->setCurrXP(owner_.arrived_->getCurrXP() + 1);
        ++arrivals;
    }
    int32_t arrivals = 0;

private:
    GameResultServices& owner_;
};

GameResultServices::GameResultServices() : arrival_(std::make_unique<StarArrival>(*this)) {
    registerRankAnimationsPresenterClass();
}

GameResultServices::~GameResultServices() {
    if (rankAnimations_) shell::bus::ApplicationBus::getInstance().unsubscribe(rankAnimations_);
}

const model::definitions::GameDefinition* GameResultServices::definitionFor(const ruv::Class& cls) {
    const GameDefinition* row = GameDefinition::getGameDefinitionForClass(&cls);
    return row ? &row->getModelGameDefinition() : nullptr;
}

bool GameResultServices::hasTutorial(const model::definitions::GameDefinition& row) {
    const GameDefinition* own = GameDefinition::getGameDefinitionForGameNumber(row.number());
    return own && own->hasTutorial();
}

void GameResultServices::takeTrophySnapshot(AbstractVelmoriaGame& game) {
    trophySnapshot_ = {};
    trophySnapshot_.game = &game;
    Ref<ranks::ITrophyCatalog> catalog = ranks::ITrophyCatalog::get();
    Ref<model::User> user = game.getSelectedUser();
    const auto* row = modelRowOf(game);
    if (!catalog || !user || !row) return;
    for (const auto& trophy : catalog->getPossibleTrophiesForGame(*row))
        trophySnapshot_.held.emplace_back(trophy, trophy->hasTrophy(*user));
}

void GameResultServices::showResultDialog(AbstractVelmoriaGame& game) {
    Ref<AbstractVelmoriaGame> keep(&game);
    const auto* result = game.getGameResult();
    const int32_t stars = result ? result->getStarCount() : 0;
    const auto& difficulty = game.getGameDifficulty();
    Ref<model::User> user = game.getSelectedUser();
    const auto* row = modelRowOf(game);

    // Trophies won by this game: not held when it loaded, held now.
    newTrophies_.clear();
    if (trophySnapshot_.game == &game && user)
        for (const auto& [trophy, held] : trophySnapshot_.held)
            if (!held && trophy->hasTrophy(*user)) {
                shell::Log::debug(String(u"GameResultServices"), String(u"has new trophy: ") + trophy->getTrophyName());
                newTrophies_.push_back(trophy);
            }
    const bool gotNewTrophy = !newTrophies_.empty();

    // The progress as it stands before this game is added.
    Ref<ranks::IRankService> rankService = ranks::IRankService::get();
    Ref<ranks::RankProgress> live =
        rankService && user && row ? rankService->getGameRankProgress(*user, *row) : ruv::make<ranks::RankProgress>(0, 0, 0);
    snapshot_ = ruv::make<ranks::RankProgress>(live->getMinXP(), live->getCurrXP(), live->getNextXP());
    arrived_ = ruv::make<ranks::RankProgress>(live->getMinXP(), live->getCurrXP(), live->getNextXP());

    ruv::scene2d::Stage* stage = ui::VelmoriaComponentDialogFactory::getDialogStage();

    std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components{
        ruv::make<ui::AdaptiveSizeDialogComponent>(), ruv::make<ui::CenterPositionDialogComponent>(),
        ruv::make<ui::ViewportMaximumSizeComponent>()};
    cups_ = nullptr;
    const Ref<ruv::g2d::TextureRegion> litCup = region(game, RegionAtlas::Game, u"ratingstar_enabled");
    if (difficulty.hasScore()) {
        cups_ = ruv::make<CupsDialogComponent>(region(game, RegionAtlas::Game, u"ratingstar_disabled"), stars);
        components.push_back(cups_);
    }
    progressBar_ = ruv::make<ruv::ui::Image>(region(game, RegionAtlas::Application, u"ui/progressbar"));
    progressBar_->setName(PROGRESS_BAR_NAME);
    components.push_back(ruv::make<ProgressDialogComponent>(progressBar_));
    playAgainButtonClicked_ = false;
    clearTrophyDialogs();
    createTrophyDialogs(game, stage);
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
    victoryDialog_->setComponentsSizeComputedCallback(ruv::backend::Runnable::of([this, weakGame, litCup, difficultyRow, stars] {
        if (auto g = weakGame.lock()) afterLayout(*g, litCup, *difficultyRow, stars);
    }));

    // The rank animations follow this game's stage and dialog stage.
    if (rankAnimations_) shell::bus::ApplicationBus::getInstance().unsubscribe(rankAnimations_);
    RankAnimationsPresenter::Hooks hooks;
    hooks.dialogStage = [stage] { return stage; };
    hooks.addScreenAction = [weakGame](const Ref<ruv::scene2d::Action>& a) {
        if (auto g = weakGame.lock()) g->addAction(a);
    };
    hooks.enableButtons = [this] { buttonsEnabled_ = true; };
    hooks.scenarioStep = [](const String& step) { AbstractVelmoriaScreen::publishScenarioStep(step); };
    hooks.goToHallOfFame = [this] {
        changeScreen(HALL_OF_FAME_SCREEN);
        hideVictoryDialog();
        clearTrophyDialogs();
    };
    rankAnimations_ = ruv::make<RankAnimationsPresenter>(hooks);
    shell::bus::ApplicationBus::getInstance().subscribe(rankAnimations_);

    victoryDialog_->show(DIALOG_WIDTH, DIALOG_HEIGHT);

    // The rank data, once per finished game, whether or not the dialog is ever drawn.
    buttonsEnabled_ = true;
    if (difficulty.hasScore() && rankService && user && game.getGame()) {
        if (rankService->addGameToRankData(user, game.getGame(), gotNewTrophy)) buttonsEnabled_ = false;
        shell::bus::ApplicationBus::getInstance().publishAsync(
            ruv::make<menu::GameMenuItemGroup::RefreshMainMenuProgressBarsEvent>());
    }
}

void GameResultServices::afterLayout(AbstractVelmoriaGame& game, const Ref<ruv::g2d::TextureRegion>& litCup,
                                     const model::definitions::GameDifficulty& difficulty, int32_t stars) {
    playSound(game, VICTORY_DIALOG_SHOW_SOUND);
    if (!difficulty.hasScore() || !cups_) return;
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    cups_->lightCups(*game.getStage(), litCup, [this, weakGame, stars](int32_t i) {
        auto g = weakGame.lock();
        if (!g) return;
        if (const auto* lit = AbstractVelmoriaGame::GameResult::getGameResultForStartCount(i))
            if (lit->getStartSoundName()) playSound(*g, lit->getStartSoundName());
        if (i == stars) AbstractVelmoriaScreen::publishScenarioStep(EVENT_ANIMATION_VICTORY_FINISHED);
    });
    startStars(game, difficulty.getExperiencePointsMultiplier());
}

void GameResultServices::startStars(AbstractVelmoriaGame& game, int32_t multiplier) {
    experienceStars_.clear();
    if (!cups_ || !progressBar_ || !victoryDialog_) return;
    std::vector<CupGeometry> cups;
    for (const auto& cup : cups_->getCups()) {
        ruv::math::Vector2 origin(0, 0);
        cup->localToStageCoordinates(origin);
        cups.push_back({origin, cup->getWidth(), cup->getHeight()});
    }
    ruv::math::Vector2 anchor(0, progressBar_->getHeight() * 0.5f);
    progressBar_->localToStageCoordinates(anchor);
    BarGeometry bar{anchor, progressBar_->getWidth(), 0};
    ranks::RankProgress planning(snapshot_->getMinXP(), snapshot_->getCurrXP(), snapshot_->getNextXP());
    Ref<ruv::g2d::TextureRegion> starRegion = region(game, RegionAtlas::Application, C::EXPERIENCE_STAR_REGION);
    if (!starRegion) return;
    ruv::scene2d::Stage* stage = victoryDialog_->getDialogStage();
    for (const StarFlight& flight : planExperienceStars(cups, multiplier, planning, bar)) {
        auto star = ruv::make<ExperienceStar>(starRegion, flight.endOffset);
        const float height = flight.width * static_cast<float>(starRegion->getRegionHeight()) /
                             static_cast<float>(std::max(1, starRegion->getRegionWidth()));
        star->setSize(flight.width, height);
        star->setOrigin(flight.width / 2, height / 2);
        star->getColor().a = 0;
        star->setTouchable(ruv::scene2d::Touchable::disabled);
        star->setPosition(flight.start.x - flight.width / 2, flight.start.y - height / 2);
        star->setStarListener(arrival_.get());
        star->startAnimation(flight.delay, C::EXPERIENCE_STAR_FADE_IN, C::EXPERIENCE_STAR_PATH_DURATION,
                             &ruv::math::Interpolation::pow3);
        if (stage) stage->addActor(star);
        experienceStars_.push_back(star);
    }
}

void GameResultServices::createTrophyDialogs(AbstractVelmoriaGame& game, ruv::scene2d::Stage* stage) {
    ruv::WeakRef<AbstractVelmoriaGame> weakGame(&game);
    for (size_t i = 0; i < newTrophies_.size(); ++i) {
        std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components{
            ruv::make<ui::AdaptiveSizeDialogComponent>(),
            ruv::make<ui::TouchCloseDialogComponent>(ruv::make<TrophyTouch>(*this, weakGame, i)),
            ruv::make<TrophyImageComponent>(region(game, RegionAtlas::Game, newTrophies_[i]->getSmallPicture()))};
        receivedTrophyDialogs_.push_back(ruv::make<ui::VelmoriaComponentDialog>(
            stage, ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE, components));
    }
}

void GameResultServices::showTrophyDialogs() {
    if (!victoryDialog_) return;
    ruv::scene2d::Stage* stage = victoryDialog_->getDialogStage();
    if (!stage) return;
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    const ruv::math::Vector2 size = trophyDialogSize(shell::VelmoriaSettings::getSceneWidth(*stage), small);
    for (const auto& dialog : receivedTrophyDialogs_) dialog->show(size.x, size.y);
}

void GameResultServices::placeTrophyDialogs(ui::VelmoriaComponentDialog& victory) {
    std::vector<ruv::math::Vector2> sizes;
    for (const auto& dialog : receivedTrophyDialogs_) sizes.emplace_back(dialog->getInnerWidth(), dialog->getInnerHeight());
    const bool small = ui::ComponentScaleUtil::isUnderThreshold();
    const auto positions = framework::placeTrophyDialogs(victory.getInnerLeftX(), victory.getInnerBottomY(),
                                                         victory.getInnerWidth(), victory.getInnerHeight(), sizes, small);
    for (size_t i = 0; i < positions.size(); ++i) receivedTrophyDialogs_[i]->setPosition(positions[i].x, positions[i].y);
}

void GameResultServices::clearTrophyDialogs() {
    if (dialogGame_.lock())
        for (const auto& dialog : receivedTrophyDialogs_) dialog->hide();
    receivedTrophyDialogs_.clear();
}

bool GameResultServices::trophyDialogTouched(AbstractVelmoriaGame& game, size_t index, float x, float y) {
    if (index >= receivedTrophyDialogs_.size() || index >= newTrophies_.size()) return false;
    const auto& dialog = receivedTrophyDialogs_[index];
    if (x <= dialog->getInnerLeftX() || x >= dialog->getInnerRightX() || y <= dialog->getInnerBottomY() ||
        y >= dialog->getInnerTopY())
        return false;
    playSound(game, BUTTON_CLICKED_SOUND);
    auto state = ruv::make<shell::ScreenState>();
    state->put(HALL_OF_FAME_SCROLL_KEY, newTrophies_[index]->name());
    changeScreen(HALL_OF_FAME_SCREEN, {}, state);
    hideVictoryDialog();
    clearTrophyDialogs();
    return true;
}

void GameResultServices::hideVictoryDialog() {
    if (victoryDialog_ && dialogGame_.lock()) victoryDialog_->hide();
    for (const auto& star : experienceStars_) star->hide();
}

void GameResultServices::goToGamePage(AbstractVelmoriaGame& game) {
    const GameDefinition* row = GameDefinition::getGameDefinitionForClass(&game.getClass());
    if (!row) {
        shell::Log::info(String(u"GameResultServices"),
                         String(u"Cannot get a GameDefinition for class: ") + game.getClass().getName());
        return;
    }
    changeScreen(GAME_PAGE_SCREEN, {Ref<ruv::Object>(const_cast<GameDefinition*>(row))});
}

bool GameResultServices::backButtonPressed(AbstractVelmoriaGame& game) {
    if (rankAnimations_ && rankAnimations_->closeOpenAnimation()) return true;
    if (!victoryDialog_) return false;
    hideVictoryDialog();
    clearTrophyDialogs();
    goToGamePage(game);
    return true;
}

void GameResultServices::finish(AbstractVelmoriaGame& game) {
    clearTrophyDialogs();
    hideVictoryDialog();
    goToGamePage(game);
}

void GameResultServices::replay(AbstractVelmoriaGame& game) {
    clearTrophyDialogs();
    hideVictoryDialog();
    game.startNewGame();
    playAgainButtonClicked_ = true;
}

Ref<ruv::g2d::TextureRegion> GameResultServices::region(AbstractVelmoriaGame& game, RegionAtlas atlas,
                                                       const String& name) {
    if (regionSource_) return regionSource_(game, atlas, name);
    return atlas == RegionAtlas::Game ? game.getGameGlobalTextureRegion(name) : game.getApplicationTextureRegion(name);
}

void GameResultServices::playSound(AbstractVelmoriaGame& game, const String& path) {
    if (soundPlayer_) {
        soundPlayer_(game, path);
        return;
    }
    if (Ref<ruv::backend::Sound> sound = game.getSound(path, false)) sound->play();
}

}  // namespace velmoria::framework
