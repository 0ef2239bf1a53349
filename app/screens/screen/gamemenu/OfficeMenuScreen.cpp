/*
 * Runs the office scene, where a colour map decides which object a touch means, together with a
 * help overlay, a wall of games and logout on the back button. prepareScreenData chooses the
 * ranked or plain office and reads the map on the loader's thread, handing GL work to the main
 * thread; screenLoaded then builds the actors. The stored ranked flag steers map, pictures and
 * bubbles alike, so they fit together. Touches pass from OfficeInputListener through
 * getTouchedObject to showPressed on the way down and to actOn on a click.
 */
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/model/User.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/screens/RunOnClick.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/gamemenu/MainThreadHandshake.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"

#include <memory>

namespace velmoria::screens::gamemenu {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Group;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using OfficeImage = OfficeMenuScreen::OfficeImageDefinition;
using HelpBubble = OfficeMenuScreen::HelpBubbleDefinition;

// Rows come in plain and ranked pairs, and prepareOfficeGroup takes one of each by the ranked
// flag. Positions are thousandths of the scene, sizes are scene units; createImage does the
// conversion.
const OfficeImage OfficeImage::ENCYCLOPEDIA{u"ENCYCLOPEDIA", u"gfx/encyclopedia_pressed", 25, 248, 147, 254};
const OfficeImage OfficeImage::ENCYCLOPEDIA_RANKED{u"ENCYCLOPEDIA_RANKED", u"gfx/encyclopedia_ranked_pressed", 807, 318, 122, 393};
const OfficeImage OfficeImage::STATISTICS{u"STATISTICS", u"gfx/statistics_pressed", 227, 408, 131, 234};
const OfficeImage OfficeImage::STATISTICS_RANKED{u"STATISTICS_RANKED", u"gfx/statistics_ranked_pressed", 250, 408, 121, 191};
const OfficeImage OfficeImage::HALL_OF_FAME_DOOR{u"HALL_OF_FAME_DOOR", u"gfx/halloffame_pressed", 351, 465, 144, 224};
const OfficeImage OfficeImage::HALL_OF_FAME_DOOR_RANKED{u"HALL_OF_FAME_DOOR_RANKED", u"gfx/halloffame_ranked_pressed", 627, 436,
                                            136, 302};
const OfficeImage OfficeImage::DESK{u"DESK", u"gfx/desk", 348, 150, 423, 326};
const OfficeImage OfficeImage::DESK_RANKED{u"DESK_RANKED", u"gfx/desk_ranked", 348, 170, 425, 363};
// Has the same four numbers as DESK, and the ranked pair agrees likewise, so swapping the two
// pictures on a press does not move the desk.
const OfficeImage OfficeImage::DESK_PRESSED{u"DESK_PRESSED", u"gfx/desk_pressed", 348, 150, 423, 326};
const OfficeImage OfficeImage::DESK_RANKED_PRESSED{u"DESK_RANKED_PRESSED", u"gfx/desk_ranked_pressed", 348, 170, 425, 363};
const OfficeImage OfficeImage::WALL_OF_GAMES{u"WALL_OF_GAMES", u"gfx/wall_of_games_pressed", 570, 538, 226, 172};
const OfficeImage OfficeImage::WALL_OF_GAMES_RANKED{u"WALL_OF_GAMES_RANKED", u"gfx/wall_of_games_ranked_pressed", 348, 577, 226,
                                        172};

// Unlike the office pictures, bubbles are placed in plain units inside the overlay group, without
// scaling to the scene.
const HelpBubble HelpBubble::TROPHIES{u"TROPHIES", u"office_help_trophies", u"gfx/bubble-trophies", 450, 400, 120, 77, 30};
const HelpBubble HelpBubble::TROPHIES_RANKED{u"TROPHIES_RANKED", u"office_help_trophies", u"gfx/bubble-trophies", 740, 400,
                                     120, 77, 30};
const HelpBubble HelpBubble::ENCYCLOPEDIA{u"ENCYCLOPEDIA", u"mainmenu_encyclopedia", u"gfx/bubble-encyklopedia", 120, 140, 120,
                                  79, 40};
// The ranked encyclopedia bubble uses the statistics picture, as the office's own
// pictures were drawn.
const HelpBubble HelpBubble::ENCYCLOPEDIA_RANKED{u"ENCYCLOPEDIA_RANKED", u"mainmenu_encyclopedia", u"gfx/bubble-statistics",
                                         700, 230, 120, 79, 40};
const HelpBubble HelpBubble::STATISTICS{u"STATISTICS", u"mainmenu_statistics", u"gfx/bubble-statistics", 170, 300, 100, 76, 30};
const HelpBubble HelpBubble::STATISTICS_RANKED{u"STATISTICS_RANKED", u"mainmenu_statistics", u"gfx/bubble-statistics", 170,
                                       300, 100, 76, 30};
const HelpBubble HelpBubble::GAMES{u"GAMES", u"mainmenu_games", u"gfx/bubble-games", 530, 330, 80, 66, 30};
const HelpBubble HelpBubble::GAMES_RANKED{u"GAMES_RANKED", u"mainmenu_games", u"gfx/bubble-games", 300, 440, 80, 66, 30};
const HelpBubble HelpBubble::PROFILE{u"PROFILE", u"mainmenu_profile", u"gfx/bubble-detectives_card", 520, 160, 105, 110, 50};
const HelpBubble HelpBubble::PROFILE_RANKED{u"PROFILE_RANKED", u"mainmenu_profile", u"gfx/bubble-detectives_card", 520, 160,
                                    105, 110, 50};

namespace {

constexpr ruv::graphics::Color HELP_OVERLAY_DIMMER_COLOR{0, 0, 0, OfficeMenuScreen::HELP_OVERLAY_DIMMER_ALPHA};
constexpr ruv::graphics::Color FONT_COLOR{0, 0, 0, 1};

}  // namespace

// The wall draws from the office's atlas.
class OfficeMenuScreen::Retriever : public WallOfGames::WallOfGamesResourcesRetriever {
public:
    explicit Retriever(OfficeMenuScreen* screen) : screen_(screen) {}
    Ref<ruv::g2d::TextureRegion> getTextureRegion(const String& name) override {
        // Locked for the length of the call, so the screen cannot go away in between; once it is
        // gone the wall gets null.
        Ref<OfficeMenuScreen> s(screen_.lock());
        return s ? s->getScreenTextureRegion(name) : nullptr;
    }
    Ref<ruv::g2d::NinePatch> getNinePatch(const String& name) override {
        Ref<OfficeMenuScreen> s(screen_.lock());
        return s ? s->getScreenPatch(name) : nullptr;
    }
    Ref<ruv::g2d::TextureRegion> getColorTexture(const ruv::graphics::Color& color) override {
        Ref<OfficeMenuScreen> s(screen_.lock());
        return s ? s->getColorTextureRegion(color) : nullptr;
    }

private:
    // Weak because the screen holds this retriever: a strong reference back would keep both alive
    // for ever.
    ruv::WeakRef<OfficeMenuScreen> screen_;
};

// Touches of the office: pressed looks between down and up; the release point decides.
class OfficeMenuScreen::OfficeInputListener : public ui::ClickListenerWithSound {
public:
    explicit OfficeInputListener(OfficeMenuScreen* screen) : screen_(screen) {}
    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        // Hides the wall but lets the touch go on, so the same touch can press an object; the help
        // overlay below uses up its touch instead.
        if (screen_->wallOfGames && screen_->wallOfGames->isShown()) screen_->wallOfGames->hide();
        // A touch while the help shows only closes it. It never reaches the engine's
        // press: refused here, it would get no release and leave the listener pressed.
        if (screen_->helpOverlayGroup->isVisible()) {
            screen_->toggleHelpOverlay();
            return false;
        }
        ClickListener::touchDown(event, x, y, pointer, button);
        lastTouchDownX = x;
        lastTouchDownY = y;
        // Only gives feedback; nothing is opened until the click arrives.
        if (auto object = screen_->getTouchedObject(x, y)) screen_->showPressed(*object);
        return true;
    }
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        ClickListener::touchUp(event, x, y, pointer, button);
        // Runs wherever the finger is lifted, so a drag off an object cannot leave its pressed
        // look behind.
        screen_->hideAllActions();
    }
    void onClick(ruv::scene2d::InputEvent&, float x, float y) override {
        // Assumes a sound for each click and takes it back on the two paths that do nothing;
        // playButtonSound reads the result.
        playClickSound = true;
        if (!isClickDistance(lastTouchDownX, lastTouchDownY, x, y)) {
            playClickSound = false;
            return;
        }
        // Looks up the release point again, so a press near a border that slips onto the neighbour
        // within the click distance opens the neighbour.
        if (auto object = screen_->getTouchedObject(x, y)) {
            screen_->actOn(*object);
        } else {
            playClickSound = false;
        }
    }
    void playButtonSound() override {
        if (playClickSound) ClickListenerWithSound::playButtonSound();
    }

private:
    // The screen owns its stage and so this listener.
    OfficeMenuScreen* screen_;
    // In the same coordinates as the release point, so the two can be compared directly in
    // onClick.
    float lastTouchDownX = 0, lastTouchDownY = 0;
    bool playClickSound = false;
};

class OfficeMenuScreen::LogoutListener : public shell::VelmoriaSettings::LogoutDialogListener {
public:
    // Holds no reference to the office, so it works even if the screen has gone before the user
    // answers.
    void onLogoutAccepted() override { changeScreen(LOADER_SCREEN); }
    void onLogoutCanceled() override {}
};

OfficeMenuScreen::OfficeMenuScreen() : OfficeMenuScreen(loader::AssetsStorageType::EXTERNAL) {}

// Keeps the address of the storage type, not a copy: the argument must outlive the screen, since
// loadClickMap reads it later.
OfficeMenuScreen::OfficeMenuScreen(const loader::AssetsStorageType& storage)
    : AbstractVelmoriaScreen(true, storage), storage(&storage) {}

OfficeMenuScreen::~OfficeMenuScreen() = default;

// Lends a pointer into the screen's data, valid only while that data lives. It is null until
// loading has completed, and touches before that find no object.
const ClickMap* OfficeMenuScreen::getClickMap() {
    if (!isLoadingComplete()) return nullptr;
    auto* data = dynamic_cast<ClickMapData*>(getData().get());
    return data ? &data->map : nullptr;
}

std::optional<OfficeObject> OfficeMenuScreen::getTouchedObject(float x, float y) {
    const ClickMap* map = getClickMap();
    if (!map) return std::nullopt;
    // Uses the scene width and outer height, the very size of the office picture, so map and
    // picture cover the same area.
    return map->objectAt(x, y, getSceneWidth(), getSceneOuterHeight());
}

// ---- loading ------------------------------------------------------------------------

Ref<ruv::Object> OfficeMenuScreen::prepareScreenData(State&) {
    // Read once and kept, so a change of rank while the office is open cannot mix plain and ranked
    // parts.
    ranked = shell::VelmoriaSettings::getInstance()->isUserHighestRank();
    clickMapName = prepareScreenAssetsPath(prepareScreenName()) + CLICK_MAP +
                   (ranked ? String(CLICK_MAP_RANKED_SUFFIX) : String(u"")) + CLICK_MAP_TYPE;
    ClickMap map = loadClickMap(clickMapName);
    // Wrapped as the screen's data object; getClickMap casts it back to this type.
    return make<ClickMapData>(std::move(map));
}

// The texture needs the GL context: it loads on the main thread while this data
// thread waits, at most the load limit. A missing or empty map fails the loading.
ClickMap OfficeMenuScreen::loadClickMap(const String& name) {
    // The task owns what it hands over: should it run past the limit, it must not write
    // into this frame after the wait gave up.
    auto colours = std::make_shared<ClickMap::ColorMap>();
    // Keeps the screen alive until the task has run or been dropped, even if the waiting thread
    // has already given up.
    Ref<OfficeMenuScreen> self(this);
    runOnMainThreadAndWait(
        [self, name, colours] {
            // Releases the manager of an earlier load first, as the next line would otherwise drop
            // it undisposed.
            self->tryToDisposeTextureManager();
            self->textureManager = make<loader::VelmoriaTextureManager>(*self->storage);
            self->textureManager->loadTexture(name);
            // Blocks until the texture is in, so the lookup below can tell a missing map from one
            // still loading.
            self->textureManager->finishLoading();
            Ref<ruv::graphics::Texture> clickmap = self->textureManager->getTexture(name);
            if (!clickmap) throw ruv::RuntimeError(String(u"Click map not loaded: ") + name);
            const auto& data = clickmap->getTextureData();
            if (!data->isPrepared()) data->prepare();
            self->clickMapWidth = clickmap->getWidth();
            self->clickMapHeight = clickmap->getHeight();
            *colours = shell::Utility::createColorMap(clickmap);
        },
        MAIN_THREAD_LOAD_LIMIT, String(u"Loading the click map ") + name);
    // Reached only when the task finished in time; after a timeout the wait throws, so the colours
    // are never moved while the task may still write them.
    ClickMap map(std::move(*colours));
    // Also catches a map with uneven columns, because ClickMap empties those.
    if (map.isEmpty()) throw ruv::RuntimeError(String(u"Empty click map: ") + name);
    return map;
}

void OfficeMenuScreen::screenLoaded(const State&) {
    // The screen mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    auto settings = shell::VelmoriaSettings::getInstance();
    Ref<model::User> user = settings->getSelectedUser();
    // Stays 0 without a user or an id, so the intro speech plays then too.
    int32_t visits = 0;
    if (user && user->getId()) visits = model::db::ScreenDAO::getScreenViewCount(*user->getId(), getClass().getName());

    wrapperGroup = make<Group>();
    wrapperGroup->setBounds(getSceneLeftX(), getSceneOuterBottomY(), getSceneWidth(), getSceneOuterHeight());
    screenGroup = make<Group>();
    screenGroup->setSize(getSceneWidth(), getSceneInnerHeight());
    // Cancels the wrapper's vertical offset: with an outer bottom of -40 the wrapper sits at -40
    // and this group at +40 inside it, so its children use the stage's y.
    screenGroup->setPosition(getSceneLeftX(), -getSceneOuterBottomY());
    wrapperGroup->addActor(screenGroup);
    vignette = make<ruv::ui::Image>(getScreenPatch(VIGNETTING));
    // Keeps the vignette from catching touches meant for the office.
    vignette->setTouchable(Touchable::disabled);
    prepareVignetteAndPagerSize();
    getStage()->addActor(vignette);

    if (visits == 0) playIntroSpeech();

    // The office goes into screenGroup before the help does, so the overlay and its button lie
    // above the pictures.
    prepareOfficeGroup();
    prepareHelpOverlay();
    prepareInputListener();

    if (user && user->isHelp()) {
        // Cleared and saved at once, so the help opens by itself a single time. It must follow
        // prepareHelpOverlay, which creates the actors the toggle uses.
        user->setHelp(false);
        model::db::UserDAO::updateUser(*user);
        toggleHelpOverlay();
    }
    getStage()->addActor(wrapperGroup);
}

void OfficeMenuScreen::playIntroSpeech() {
    Ref<VelmoriaMusic> music;
    try {
        // A recording that cannot be had is logged and the office opens without speech.
        music = getMusic(INTRO_SPEECH);
    } catch (const ruv::Throwable&) {
        shell::Log::err(getClass(), String(u"No intro speech"), std::current_exception());
    }
    if (!music) return;
    // Held so that screenDisposed can end a speech that is still playing.
    introSpeechMusic = music;
    class DisposeWhenDone : public ruv::backend::Music::OnCompletionListener {
    public:
        explicit DisposeWhenDone(VelmoriaMusic* music) : music_(music) {}
        void onCompletion(ruv::backend::Music*) override {
            if (Ref<VelmoriaMusic> music = music_.lock()) music->dispose();
        }

    private:
        // Weak because the music holds this listener; a strong reference would close a cycle.
        ruv::WeakRef<VelmoriaMusic> music_;
    };
    // Set before play, so the end of even a very short recording is noticed.
    music->setOnCompletionListener(make<DisposeWhenDone>(music.get()));
    music->play();
}

void OfficeMenuScreen::prepareOfficeGroup() {
    officeGroup = make<Group>();
    officeGroup->setSize(getSceneWidth(), getSceneOuterHeight());
    officeGroup->setPosition(getSceneLeftX(), getSceneOuterBottomY());
    auto picture = make<ui::VelmoriaNoBlendingImage>(getScreenTextureRegion(ranked ? OFFICE_RANKED : OFFICE));
    picture->setSize(officeGroup->getWidth(), officeGroup->getHeight());
    // Added first, so the pictures made below are drawn over it.
    officeGroup->addActor(picture);
    const bool r = ranked;
    encyclopediaPressed = createImage(r ? OfficeImage::ENCYCLOPEDIA_RANKED : OfficeImage::ENCYCLOPEDIA, ENCYCLOPEDIA_IMAGE_NAME);
    statisticsPressed = createImage(r ? OfficeImage::STATISTICS_RANKED : OfficeImage::STATISTICS, STATISTICS_IMAGE_NAME);
    hallOfFamePressed =
        createImage(r ? OfficeImage::HALL_OF_FAME_DOOR_RANKED : OfficeImage::HALL_OF_FAME_DOOR, DOOR_TO_HALL_OF_FAME_NAME);
    // The desk alone needs two pictures: the other objects at rest are part of the office picture,
    // and only their pressed look is laid on top.
    profileUnpressed = createImage(r ? OfficeImage::DESK_RANKED : OfficeImage::DESK, PROFILE_TABLE_NAME);
    // Gets no actor name, so a search by name finds only the unpressed desk.
    profilePressed = createImage(r ? OfficeImage::DESK_RANKED_PRESSED : OfficeImage::DESK_PRESSED, nullptr);
    wallOfGamesPressed = createImage(r ? OfficeImage::WALL_OF_GAMES_RANKED : OfficeImage::WALL_OF_GAMES, WALL_OF_GAME_IMAGE_NAME);
    // Sets the resting look once all pictures exist: pressed ones hidden, the plain desk shown.
    hideAllActions();
    screenGroup->addActor(officeGroup);
}

Ref<ruv::ui::Image> OfficeMenuScreen::createImage(const OfficeImageDefinition& row, const char16_t* actorName) {
    auto image = make<ruv::ui::Image>(getScreenTextureRegion(row.getAssetName()));
    // With a scene 1200 wide and an outer height of 800, a position of (348, 150) becomes (417.6,
    // 120).
    image->setPosition(getSceneWidth() * static_cast<float>(row.getPosX()) / 1000.0f,
                       getSceneOuterHeight() * static_cast<float>(row.getPosY()) / 1000.0f);
    // Sizes are taken as they are and do not grow with the scene; only the position does.
    image->setSize(static_cast<float>(row.getWidth()), static_cast<float>(row.getHeight()));
    if (actorName) image->setName(actorName);
    // Pictures are display only: the listener on wrapperGroup decides by the colour map, not by a
    // picture's rectangle.
    image->setTouchable(Touchable::disabled);
    officeGroup->addActor(image);
    return image;
}

void OfficeMenuScreen::prepareHelpOverlay() {
    helpGroup = make<Group>();
    helpGroup->setBounds(getSceneLeftX(), getSceneInnerBottomY(), getSceneWidth(), getSceneInnerHeight());
    helpOverlayGroup = make<Group>();
    helpOverlayGroup->setBounds(getSceneLeftX(), getSceneInnerBottomY(), getSceneWidth(), getSceneInnerHeight());
    auto dimmer = make<ruv::ui::Image>(getColorTextureRegion(HELP_OVERLAY_DIMMER_COLOR));
    // Takes the outer height, more than the group's inner one, so the strips above and below are
    // darkened as well.
    dimmer->setBounds(getSceneLeftX(), getSceneOuterBottomY(), getSceneWidth(), getSceneOuterHeight());
    helpOverlayGroup->addActor(dimmer);
    const bool r = ranked;
    createBubble(r ? HelpBubble::TROPHIES_RANKED : HelpBubble::TROPHIES, *helpOverlayGroup);
    createBubble(r ? HelpBubble::ENCYCLOPEDIA_RANKED : HelpBubble::ENCYCLOPEDIA, *helpOverlayGroup);
    createBubble(r ? HelpBubble::STATISTICS_RANKED : HelpBubble::STATISTICS, *helpOverlayGroup);
    createBubble(r ? HelpBubble::GAMES_RANKED : HelpBubble::GAMES, *helpOverlayGroup);
    createBubble(r ? HelpBubble::PROFILE_RANKED : HelpBubble::PROFILE, *helpOverlayGroup);
    helpOverlayGroup->setVisible(false);
    // Starts the overlay fully transparent, so the first fade-in has something to fade from.
    helpOverlayGroup->addAction(Actions::alpha(0));
    helpGroup->addActor(helpOverlayGroup);

    helpButton = make<ui::VelmoriaButton>(String(), false, getScreenTextureRegion(HELP_BUTTON_UNPRESSED),
                                          getScreenTextureRegion(HELP_BUTTON_PRESSED), nullptr, nullptr);
    helpButton->setButtonSize(HELP_BUTTON_SIZE, HELP_BUTTON_SIZE);
    helpButton->setName(TOGGLE_HELP_OVERLAY_BUTTON_NAME);
    // The screen owns its stage, the button and so this listener.
    helpButton->setInputListener(make<RunOnClick>([this] {
        // Clears any pressed look first, so no object stays pressed under the overlay.
        hideAllActions();
        toggleHelpOverlay();
    }));
    // Comes after setButtonSize, because the position is worked out from the button's width.
    positionToggleHelpButton();
    // Added after the overlay, so the button stays above the dimmer and can close the help.
    helpGroup->addActor(helpButton);
    screenGroup->addActor(helpGroup);
}

void OfficeMenuScreen::createBubble(const HelpBubbleDefinition& row, Group& group) {
    auto bubble = make<ruv::ui::Image>(getScreenTextureRegion(row.getAsset()));
    bubble->setBounds(static_cast<float>(row.getPosX()), static_cast<float>(row.getPosY()),
                      static_cast<float>(row.getWidth()), static_cast<float>(row.getHeight()));
    group.addActor(bubble);
    auto label = make<ui::VelmoriaLabel>(
        framework::ScreenServices::current()->applicationText(row.getTextKey()),
        ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_14, FONT_COLOR));
    // Gives the label its real size; the centring below reads its width and height.
    label->pack();
    // Centres the text across the bubble and lifts it by half the bubble array value. A bubble at
    // (530, 330), 80 by 66 with an array of 30, places a 60 by 16 label at (540, 370).
    label->setPosition(bubble->getX() + static_cast<float>(row.getWidth()) / 2 - label->getWidth() / 2,
                       bubble->getY() + static_cast<float>(row.getHeight() + row.getBubbleArray()) / 2 -
                           label->getHeight() / 2);
    group.addActor(label);
}

// Listens on wrapperGroup because its origin and size are those of the click map's area, so local
// touch points can be looked up without conversion.
void OfficeMenuScreen::prepareInputListener() { wrapperGroup->addListener(make<OfficeInputListener>(this)); }

void OfficeMenuScreen::prepareVignetteAndPagerSize() {
    // The null test allows a resize before screenLoaded has made the vignette.
    if (vignette) vignette->setBounds(getViewportLeftX(), getViewportBottomY(), getViewportWidth(), getViewportHeight());
}

void OfficeMenuScreen::positionToggleHelpButton() {
    if (!helpButton) return;
    // Both margins come from the viewport width, so the gap to the right edge equals the one to
    // the bottom.
    helpButton->setButtonPosition(
        getViewportRightX() - helpButton->getWidth() - getViewportWidth() * HELP_BUTTON_OFFSET,
        getViewportBottomY() + getViewportWidth() * HELP_BUTTON_OFFSET);
}

void OfficeMenuScreen::screenResized(int32_t width, int32_t height) {
    // The base class goes first, so that the positions below are worked out after it has handled
    // the new size.
    AbstractVelmoriaScreen::screenResized(width, height);
    prepareVignetteAndPagerSize();
    positionToggleHelpButton();
}

// Clears the reference after disposing, so loadClickMap and screenDisposed may both call it in any
// order.
void OfficeMenuScreen::tryToDisposeTextureManager() {
    if (!textureManager) return;
    textureManager->dispose();
    textureManager = nullptr;
}

void OfficeMenuScreen::screenDisposed() {
    // The click map in the screen's data is a separate table of colours, so it does not depend on
    // this manager.
    tryToDisposeTextureManager();
    // A speech still running when the office goes ends with it.
    if (introSpeechMusic) introSpeechMusic->dispose();
    introSpeechMusic = nullptr;
    AbstractVelmoriaScreen::screenDisposed();
}

// ---- behaviour ----------------------------------------------------------------------

void OfficeMenuScreen::hideAllActions() {
    for (auto* image : {encyclopediaPressed.get(), statisticsPressed.get(), hallOfFamePressed.get(),
                        wallOfGamesPressed.get(), profilePressed.get()})
        if (image) image->setVisible(false);
    // The desk is the reverse of the others: at rest its unpressed picture has to show.
    if (profileUnpressed) profileUnpressed->setVisible(true);
}

// Expects the pictures to exist, which holds because the input listener is added only after
// prepareOfficeGroup.
void OfficeMenuScreen::showPressed(OfficeObject object) {
    switch (object) {
        case OfficeObject::ENCYCLOPEDIA: encyclopediaPressed->setVisible(true); break;
        case OfficeObject::STATISTICS: statisticsPressed->setVisible(true); break;
        case OfficeObject::HALL_OF_FAME: hallOfFamePressed->setVisible(true); break;
        case OfficeObject::PROFILE:
            profilePressed->setVisible(true);
            // The plain desk must go when the pressed one appears, or both would be drawn in the
            // same place.
            profileUnpressed->setVisible(false);
            break;
        case OfficeObject::WALL_OF_GAMES: wallOfGamesPressed->setVisible(true); break;
    }
}

void OfficeMenuScreen::actOn(OfficeObject object) {
    switch (object) {
        case OfficeObject::ENCYCLOPEDIA: changeScreen(ENCYCLOPEDIA_SCREEN); break;
        case OfficeObject::STATISTICS: changeScreen(STATISTICS_SCREEN); break;
        case OfficeObject::HALL_OF_FAME: changeScreen(HALL_OF_FAME_SCREEN); break;
        case OfficeObject::PROFILE: changeScreen(PROFILE_SCREEN); break;
        // The only object that opens on top of the office instead of leaving it.
        case OfficeObject::WALL_OF_GAMES: showWallOfGames(); break;
    }
}

void OfficeMenuScreen::toggleHelpOverlay() {
    // Visibility is the only record of the state, and it stays true until a fade-out has ended.
    if (helpOverlayGroup->isVisible()) {
        hideHelpOverlay();
    } else {
        showHelpOverlay();
    }
}

void OfficeMenuScreen::showHelpOverlay() {
    // Set here and not in the button's listener, so the button agrees with the overlay however it
    // was opened.
    helpButton->setChecked(true);
    // Runs in order: visible first, or the fade would not be seen, and the event last, so that it
    // is published only when the help is fully shown.
    helpOverlayGroup->addAction(Actions::sequence(
        Actions::visible(true), Actions::fadeIn(HELP_FADE_TIME),
        Actions::run(ruv::backend::Runnable::of([] { publishScenarioStep(EVENT_HELP_SHOWN); }))));
}

void OfficeMenuScreen::hideHelpOverlay() {
    helpButton->setChecked(false);
    // Mirrors the showing order: the overlay turns invisible only after fading, and the event
    // follows that.
    helpOverlayGroup->addAction(Actions::sequence(
        Actions::fadeOut(HELP_FADE_TIME), Actions::visible(false),
        Actions::run(ruv::backend::Runnable::of([] { publishScenarioStep(EVENT_HELP_HIDDEN); }))));
}

void OfficeMenuScreen::showWallOfGames() {
    // Made here, not in the constructor: a weak reference to the screen works only
    // once the screen is held.
    if (!wallOfGamesResourcesRetriever) wallOfGamesResourcesRetriever = make<Retriever>(this);
    // Built on first use and kept, so later calls show the same wall again.
    if (!wallOfGames)
        wallOfGames = WallOfGames::createWallOfGames(wallOfGamesResourcesRetriever, getStage(), getSceneWidth(),
                                                     getSceneInnerHeight());
    wallOfGames->show();
}

// Closes one layer per press: the help first, then the wall, and only with neither open does it
// ask about logging out.
void OfficeMenuScreen::backButtonPressed() {
    if (helpOverlayGroup && helpOverlayGroup->isVisible()) {
        toggleHelpOverlay();
        return;
    }
    if (wallOfGames && wallOfGames->isShown()) {
        wallOfGames->hide();
        return;
    }
    if (!ruv::backend::Ruv::app) return;
    // Posted to run later on the main thread; the task captures nothing, so it does not depend on
    // this screen still being there.
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([] {
        shell::VelmoriaSettings::getInstance()->changeUser(nullptr, make<LogoutListener>());
    }));
}

}  // namespace velmoria::screens::gamemenu
