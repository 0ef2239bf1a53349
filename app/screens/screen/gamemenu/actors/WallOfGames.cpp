/*
 * Builds and runs the wall of games: a picture with an icon, a name plate and a progress bar per
 * game. createWallOfGames assembles a transparent wall from three layers sharing one click
 * listener; the catcher layer goes straight onto the stage, while picture and icons are children
 * of the wall. show() puts the wall on the stage and fades it in. A click blocks the icons and
 * starts hide(), which takes wall and catcher off the stage once its fade ends; a click on an icon
 * first requests that game's page.
 */
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/gamemenu/RankQueries.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"

namespace velmoria::screens::gamemenu {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Group;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using GameIcon = WallOfGames::GameIconDefinition;
using WallGame = framework::GameDefinition;

// In each row the two numbers are the icon's x and y as fractions of the button area's width and
// height; initializeButtons turns them into positions.
const GameIcon GameIcon::ROBBERY{u"ROBBERY", u"gfx/wallofgames/robbery", u"gfx/wallofgames/robbery_pressed", 0.18f, 0.7f,
                         WallGame::ROBBERY};
const GameIcon GameIcon::PURSUIT{u"PURSUIT", u"gfx/wallofgames/pursuit", u"gfx/wallofgames/pursuit_pressed", 0.85f, 0.0f,
                         WallGame::PURSUIT};
const GameIcon GameIcon::KIDNAPPING{u"KIDNAPPING", u"gfx/wallofgames/kidnapping", u"gfx/wallofgames/kidnapping_pressed", 0.06f,
                            0.0f, WallGame::KIDNAPPING};
const GameIcon GameIcon::NIGHTWATCH{u"NIGHTWATCH", u"gfx/wallofgames/nightwatch", u"gfx/wallofgames/nightwatch_pressed", 0.46f,
                            0.65f, WallGame::NIGHT_WATCH};
const GameIcon GameIcon::SHOOTINGRANGE{u"SHOOTINGRANGE", u"gfx/wallofgames/shootingrange",
                               u"gfx/wallofgames/shootingrange_pressed", 0.0f, 0.4f, WallGame::SHOOTING_RANGE};
// Icon name and game differ here: the button's actor name comes from the icon, while the page
// opened and the text on the plate come from the game.
const GameIcon GameIcon::DAZOZUVODUDAD{u"DAZOZUVODUDAD", u"gfx/wallofgames/dazozuvodudad",
                               u"gfx/wallofgames/dazozuvodudad_pressed", 0.7f, 0.71f, WallGame::IN_THE_DARKNESS};
const GameIcon GameIcon::CRIMESCENE{u"CRIMESCENE", u"gfx/wallofgames/crimescene", u"gfx/wallofgames/crimescene_pressed", 0.67f,
                            0.33f, WallGame::CRIME_SCENE};
const GameIcon GameIcon::RUNES{u"RUNES", u"gfx/wallofgames/runes", u"gfx/wallofgames/runes_pressed", 0.45f, 0.03f,
                       WallGame::RUNES};
const GameIcon GameIcon::SAFE{u"SAFE", u"gfx/wallofgames/safe", u"gfx/wallofgames/safe_pressed", 1.0f, 0.38f, WallGame::SAFE};
const GameIcon GameIcon::PROTOCOL{u"PROTOCOL", u"gfx/wallofgames/protocol", u"gfx/wallofgames/protocol_pressed", 1.1f, 0.7f,
                          WallGame::PROTOCOL};
const GameIcon GameIcon::ON_THE_TRAIL{u"ON_THE_TRAIL", u"gfx/wallofgames/onthetrail", u"gfx/wallofgames/onthetrail_pressed",
                              0.28f, 0.33f, WallGame::ON_THE_TRAIL};
// An x above 1 starts the icon beyond the area's right edge: in an area 800 wide, 1.25 gives x =
// 1000.
const GameIcon GameIcon::MEMORY_GAME{u"MEMORY_GAME", u"gfx/wallofgames/memorygame", u"gfx/wallofgames/memorygame_pressed",
                             1.25f, 0.35f, WallGame::MEMORY_GAME};
const GameIcon GameIcon::ATTENTION_GAME{u"ATTENTION_GAME", u"gfx/wallofgames/attention", u"gfx/wallofgames/attention_pressed",
                                1.12f, 0.0f, WallGame::ATTENTION_GAME};

// The page learns which game to show from the definition passed as its argument. The cast only
// drops const, because the argument list takes a Ref to a mutable Object.
void GameIcon::performIconAction(const GameIconDefinition& icon) {
    changeScreen(GAME_PAGE_SCREEN, {Ref<ruv::Object>(const_cast<WallGame*>(&icon.getGameDefinition()))});
}

// One listener on the catcher, the picture, the icon area and every icon: an icon
// opens its page; every click closes the wall and stops the icons at once.
class WallOfGames::WallClickListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit WallClickListener(WallOfGames* wall) : wall_(wall) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        // Holds the wall for the whole call, so it cannot go away between opening the page and
        // hiding.
        Ref<WallOfGames> wall(wall_.lock());
        if (!wall) return;
        // The listener is shared, so the actor it fired on tells the cases apart: icons carry
        // their definition as user object, the other layers carry none and only close the wall.
        ruv::scene2d::Actor* actor = event.getListenerActor();
        if (actor) {
            if (auto* icon = dynamic_cast<const GameIconDefinition*>(actor->getUserObject().get()))
                GameIconDefinition::performIconAction(*icon);
        }
        // Must not wait for the end of the fade: the icons stay on the stage until then, and a
        // second tap could open another page.
        wall->setIconsTouchable(false);
        wall->hide();
        ClickListener::clicked(event, x, y);
    }

private:
    // Weak because the wall's own actors hold this listener; a strong reference back would form a
    // cycle and keep the wall alive forever.
    ruv::WeakRef<WallOfGames> wall_;
};

GameIconVelmoriaButton::GameIconVelmoriaButton(const Ref<ruv::g2d::TextureRegion>& unpressed,
                                               const Ref<ruv::g2d::TextureRegion>& pressed)
    : VelmoriaButton(String(), false, unpressed, pressed, nullptr, nullptr) {
    // The size is set from outside, by initializeButtons, in proportion to the button area.
    adaptiveSize(false);
}

// Leaves the layers unset; setIconsTouchable, show and hide rely on them, so walls have to come
// from createWallOfGames.
WallOfGames::WallOfGames(Ref<WallOfGamesResourcesRetriever> retriever, ruv::scene2d::Stage* stage, float width,
                         float height)
    : resourcesRetriever(std::move(retriever)), stage(stage), stageWidth(width), stageHeight(height) {}

Ref<WallOfGames> WallOfGames::createWallOfGames(Ref<WallOfGamesResourcesRetriever> retriever,
                                                ruv::scene2d::Stage* stage, float width, float height) {
    auto wall = make<WallOfGames>(std::move(retriever), stage, width, height);
    // Made after the wall is held by a Ref, since it keeps a weak reference to it, and before the
    // layers, since each of them attaches it.
    wall->wallClickListener = make<WallClickListener>(wall.get());
    wall->prepareUnderneathLayer();
    wall->prepareBackgroundLayer();
    wall->prepareButtonsLayer();
    wall->showBoundingBoxes();
    // Needs the background layer, which supplies the wall's size. A stage width of 1000 and a wall
    // width of 900 give x = 50.
    wall->setPosition(width / 2 - wall->getWidth() / 2, height / 2 - wall->getHeight() / 2);
    // Starts invisible, so the fade in show() has something to fade from.
    wall->addAction(Actions::alpha(0));
    return wall;
}

// The picture defines the wall's size; it is 0 until prepareBackgroundLayer has run.
float WallOfGames::getWidth() const { return backgroundLayer ? backgroundLayer->getWidth() : 0; }
float WallOfGames::getHeight() const { return backgroundLayer ? backgroundLayer->getHeight() : 0; }

void WallOfGames::prepareUnderneathLayer() {
    using shell::VelmoriaSettings;
    underneathLayer = make<Group>();
    // Covers the whole visible area, including the parts outside the scene, so a click beside the
    // picture closes the wall too.
    underneathLayer->setBounds(VelmoriaSettings::getSceneLeftX(*stage), VelmoriaSettings::getSceneOuterBottomY(*stage),
                               VelmoriaSettings::getViewportWidth(*stage),
                               VelmoriaSettings::getSceneOuterHeight(*stage));
    underneathLayer->addListener(wallClickListener);
    // Added to the stage itself and ahead of the wall, which show() adds later, so it lies beneath
    // the wall and must be removed separately.
    stage->addActor(underneathLayer);
}

void WallOfGames::prepareBackgroundLayer() {
    backgroundLayer = make<Group>();
    // One factor for both sides keeps the proportions of the stage.
    backgroundLayer->setSize(stageWidth * RELATIVE_HEIGHT, stageHeight * RELATIVE_HEIGHT);
    auto picture = make<ruv::ui::Image>(resourcesRetriever->getTextureRegion(BACKGROUND));
    picture->setSize(backgroundLayer->getWidth(), backgroundLayer->getHeight());
    picture->addListener(wallClickListener);
    backgroundLayer->addActor(picture);
    addActor(backgroundLayer);
}

void WallOfGames::prepareButtonsLayer() {
    buttonsGroup = make<Group>();
    // The bounds come before initializeButtons, which derives icon sizes and positions from them.
    buttonsGroup->setBounds(stageWidth * BUTTONS_GROUP_RELATIVE_X, stageHeight * BUTTONS_GROUP_RELATIVE_Y,
                            stageWidth * BUTTONS_GROUP_RELATIVE_WIDTH,
                            stageHeight * RELATIVE_HEIGHT * BUTTONS_GROUP_RELATIVE_HEIGHT);
    buttonsGroup->addListener(wallClickListener);
    initializeButtons();
    addActor(buttonsGroup);
}

void WallOfGames::initializeButtons() {
    // Plates and bars are collected here and added after the last icon, so a neighbouring icon
    // cannot cover them.
    auto plates = make<Group>();
    auto user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    for (const GameIcon* icon : GameIcon::values()) {
        auto unpressed = resourcesRetriever->getTextureRegion(icon->getUnpressed());
        auto button = make<GameIconVelmoriaButton>(unpressed, resourcesRetriever->getTextureRegion(icon->getPressed()));
        const float h = buttonsGroup->getHeight() * RELAVITE_MAX_ICON_HEIGHT;
        // Keeps the picture's proportions at the common height: a 120 by 80 region at h = 100
        // becomes 150 wide. The cast avoids integer division, and a missing or zero-height region
        // falls back to a square.
        const float w = unpressed && unpressed->getRegionHeight() > 0
                            ? static_cast<float>(unpressed->getRegionWidth()) / unpressed->getRegionHeight() * h
                            : h;
        button->setSize(w, h);
        button->setPosition(icon->getX() * buttonsGroup->getWidth(), icon->getY() * buttonsGroup->getHeight());
        button->setUserObject(Ref<ruv::Object>(const_cast<GameIcon*>(icon)));
        button->setInputListener(wallClickListener);
        button->setName(icon->name());
        buttonsGroup->addActor(button);

        auto plate = createGameIconNameLabel(framework::ScreenServices::current()->applicationText(icon->getGameDefinition().getMenuTextKey()));
        // Centred on the icon: x 100 and width 150 with a plate 90 wide give 100 + 75 - 45 = 130.
        plate->setPosition(button->getX() + button->getWidth() / 2 - plate->getWidth() / 2,
                           button->getY() + LABEL_TOP_PADDING);
        auto progress = RankQueries::progress(user.get(), icon->getGameDefinition());
        auto bar = make<ui::VelmoriaProgressBar>(resourcesRetriever->getNinePatch(PROGRESSBAR_BACKGROUND),
                                                 resourcesRetriever->getTextureRegion(PROGRESSBAR_FOREGROUND));
        // Hangs below the plate, so the plate has to be placed first.
        bar->setPosition(button->getX() + button->getWidth() / 2 - bar->getWidth() / 2,
                         plate->getY() - bar->getHeight() - PROGRESS_BAR_TOP_PADDING);
        bar->setPercent(progress->getPercentDone());
        bar->setName(icon->name() + u" progress");
        plates->addActor(plate);
        plates->addActor(bar);
    }
    buttonsGroup->addActor(plates);
}

Ref<Group> WallOfGames::createGameIconNameLabel(const String& title) {
    auto label = make<ui::VelmoriaLabel>(
        title, ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_18, GAME_ICON_LABEL_FONT_COLOR));
    // Gives the label its size, from which the background and the plate are measured.
    label->pack();
    auto background = make<ruv::ui::Image>(resourcesRetriever->getColorTexture(GAME_ICON_LABEL_BACKGROUND_COLOR));
    // The border counts on both sides, and the label is shifted by it once, which centres the
    // text.
    background->setBounds(0, 0, label->getWidth() + 2 * BUTTON_LABEL_BACKGROUND_BORDER_X,
                          label->getHeight() + 2 * BUTTON_LABEL_BACKGROUND_BORDER_Y);
    background->setTouchable(Touchable::disabled);
    label->setPosition(BUTTON_LABEL_BACKGROUND_BORDER_X, BUTTON_LABEL_BACKGROUND_BORDER_Y);
    label->setTouchable(Touchable::disabled);
    auto plate = make<Group>();
    plate->setSize(background->getWidth(), background->getHeight());
    // Keeps the plate from taking touches meant for the icon it overlaps.
    plate->setTouchable(Touchable::disabled);
    plate->addActor(background);
    plate->addActor(label);
    return plate;
}

// Development builds outline the three layers and the icons (not the plates and bars).
void WallOfGames::showBoundingBoxes() {
    auto settings = shell::VelmoriaSettings::getInstance();
    if (!settings || !settings->isShowBoundingBoxes()) return;
    underneathLayer->setDebug(true);
    backgroundLayer->setDebug(true);
    buttonsGroup->setDebug(true);
    for (const auto& child : buttonsGroup->getChildren().walk())
        if (dynamic_cast<GameIconVelmoriaButton*>(child.get())) child->setDebug(true);
}

void WallOfGames::setIconsTouchable(bool touchable) {
    for (const auto& child : buttonsGroup->getChildren().walk())
        child->setTouchable(touchable ? Touchable::enabled : Touchable::disabled);
}

void WallOfGames::show() {
    bool onStage = false;
    // A repeated call finds the wall on the stage and only runs the fade again.
    for (const auto& actor : stage->getActors().walk())
        if (actor.get() == this) onStage = true;
    if (!onStage) stage->addActor(Ref<WallOfGames>(this));
    // The sequence reports the wall as ready only after the fade-in is complete.
    addAction(Actions::sequence(Actions::fadeIn(SHOW_HIDE_FADE_DURATION), Actions::run(ruv::backend::Runnable::of([] {
                                    framework::AbstractVelmoriaScreen::publishScenarioStep(WALL_OF_GAMES_READY);
                                }))));
    shown = true;
    // Undoes the block left by an earlier click; icons react from the start of the fade, not its
    // end.
    setIconsTouchable(true);
}

void WallOfGames::hide() {
    // The wall owns this action, so capturing a strong reference would make the wall hold itself
    // while the action is pending.
    ruv::WeakRef<WallOfGames> weak(this);
    addAction(Actions::sequence(Actions::fadeOut(SHOW_HIDE_FADE_DURATION), Actions::run(ruv::backend::Runnable::of([weak] {
                                    // Keeps the wall alive past remove(), which drops the stage's
                                    // reference, so that shown can still be written.
                                    Ref<WallOfGames> wall(weak.lock());
                                    if (!wall) return;
                                    wall->underneathLayer->remove();
                                    wall->remove();
                                    wall->shown = false;
                                }))));
}

}  // namespace velmoria::screens::gamemenu
