/*
 * Runs a memory round: a furnished room is shown as a tinted, framed photograph, the screen goes
 * black, and the room returns in plain colours for the player to answer and press the done button.
 * gameLoaded builds the actors, gameVisible schedules the phases as stage actions, and
 * showAnswerPhase, evaluate and gameComplete follow. A positioner chosen by difficulty handles the
 * objects, while the game keeps the mistakes, the played sounds and the evaluated_ flag. The
 * objects must be in place before the frame is laid out, because the photograph's scale is
 * measured from them.
 */
#include "games/memory/MemoryGame.h"
#include "games/memory/MemoryModule.h"

#include "games/memory/positioner/CardPositioner.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>

namespace velmoria::games::memory {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;
using framework::AbstractVelmoriaGame;

namespace {

// Hands colour and texture coordinates on unchanged. The varyings link by name, so v_color and
// v_texCoords must be spelled and typed as in FRAGMENT.
const char* const VERTEX = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord0;
uniform mat4 u_projTrans;
varying vec4 v_color;
varying vec2 v_texCoords;
void main() {
    v_color = a_color;
    v_texCoords = a_texCoord0;
    gl_Position = u_projTrans * a_position;
}
)";

// The grayscale uniform is the share of the original colour: 1 leaves the texel as it is and 0
// gives full sepia. A white texel has grey 1, which becomes (1.2, 1.0, 0.8) and is capped to (1.0,
// 1.0, 0.8). The texel's alpha stays out of the mix. Outside GL ES the LOWP qualifier is defined
// as nothing.
const char* const FRAGMENT = R"(#ifdef GL_ES
precision mediump float;
#define LOWP lowp
#else
#define LOWP
#endif
varying LOWP vec4 v_color;
varying vec2 v_texCoords;
uniform sampler2D u_texture;
uniform float grayscale;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoords);
    float grey = dot(texColor.rgb, vec3(0.299, 0.587, 0.114));
    vec3 sepia = min(vec3(grey) * vec3(1.2, 1.0, 0.8), vec3(1.0));
    gl_FragColor = vec4(mix(sepia, texColor.rgb, grayscale), texColor.a) * v_color;
}
)";

// Wraps a member function for use in a queued action. The weak reference neither keeps the game
// alive nor lets the action call a game that is gone.
Ref<ruv::backend::Runnable> step(MemoryGame* game, void (MemoryGame::*fn)()) {
    ruv::WeakRef<MemoryGame> self(game);
    return ruv::backend::Runnable::of([self, fn] {
        if (auto g = self.lock()) ((*g).*fn)();
    });
}

// The game holds the button and the button is given this listener, so a strong reference back to
// the game could close a cycle that is never freed.
class DoneButtonClickListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit DoneButtonClickListener(MemoryGame* game) : memoryGame_(game) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        if (auto game = memoryGame_.lock()) game->evaluate();
    }

private:
    ruv::WeakRef<MemoryGame> memoryGame_;
};

// Difficulties are compared by address. Whatever is not easy, hard or bonus gets the medium room.
const char16_t* roomRegion(const GameDifficulty& d) {
    if (&d == &GameDifficulty::EASY) return u"gfx/easy/background";
    if (&d == &GameDifficulty::HARD) return u"gfx/hard/background";
    if (&d == &GameDifficulty::BONUS) return u"gfx/bonus/background";
    return u"gfx/medium/background";
}

}  // namespace

// ---- the tint ---------------------------------------------------------------------------------

BackgroundGroup::BackgroundGroup() {
    shaderProgram_ = make<ruv::graphics::ShaderProgram>(String::fromUtf8(VERTEX), String::fromUtf8(FRAGMENT));
    if (!shaderProgram_->isCompiled())
        throw ruv::ArgumentError(u"Couldn't compile shader: " + shaderProgram_->getLog());
    // Its alpha is the texel's times the colour's: the batch may leave clear fill out.
    shaderProgram_->clearSourceStaysClear = true;
    shell::Log::info(ruv::Class::of<BackgroundGroup>(), u"Shader compiled");
    // The room stands still while the photograph shows, and mostly while the child
    // looks for the changes: drawn once, tint and all, and reused.
    setCached(true);
}

BackgroundGroup::~BackgroundGroup() = default;

void BackgroundGroup::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    if (useShader_ && shaderProgram_) {
        // The batch's own shader is saved only on the first tinted draw. Saving it on later draws
        // would store this group's shader as the previous one, and restore() could no longer bring
        // back the original.
        if (installedOn_ != &batch) {
            previous_ = batch.getShader();
            installedOn_ = &batch;
        }
        // Ending the batch submits what is already queued, so actors drawn earlier keep their
        // shader. The program is bound before the uniform is set, because OpenGL writes a uniform
        // to the program in use.
        batch.end();
        batch.begin();
        shaderProgram_->bind();
        shaderProgram_->setUniformf(u"grayscale", grayscale_);
        // The shader stays on the batch after the children are drawn, until a draw with useShader_
        // off, or disposeShader(), calls restore().
        batch.setShader(shaderProgram_);
    } else {
        restore();
    }
    Group::draw(batch, parentAlpha);
}

void BackgroundGroup::restore() {
    if (installedOn_ == nullptr) return;
    // The saved shader goes back only while this group's shader is still installed, so one set by
    // someone else in the meantime is left alone. Clearing installedOn_ afterwards makes a second
    // call do nothing.
    if (installedOn_->getShader() == shaderProgram_) installedOn_->setShader(previous_);
    installedOn_ = nullptr;
    previous_ = nullptr;
}

void BackgroundGroup::disposeShader() {
    // The order matters: with the flag off, later draws take the plain branch, and restore() has
    // to run while shaderProgram_ is still set, since it compares against it. Only then is the
    // program off the batch and ready to be disposed.
    useShader_ = false;
    restore();
    if (shaderProgram_) shaderProgram_->dispose();
    shaderProgram_ = nullptr;
    setCached(false);
}

// ---- tables ------------------------------------------------------------------------------------

const MemoryGame::PreloaderData MemoryGame::PreloaderData::EASY{u"memory_game_preloader_easy", u"_e", 9};
const MemoryGame::PreloaderData MemoryGame::PreloaderData::MEDIUM_HARD{u"memory_game_preloader", u"_mh", 8};
const MemoryGame::PreloaderData MemoryGame::PreloaderData::BONUS{u"memory_game_preloader_bonus", u"_b", 10};

// The row's suffix goes into both the animation name and the speech file name, and its frame count
// belongs to that animation. Medium and hard share one row.
const MemoryGame::PreloaderData& MemoryGame::PreloaderData::getPreloaderData(const GameDifficulty& d) {
    if (&d == &GameDifficulty::BONUS) return BONUS;
    if (&d == &GameDifficulty::EASY) return EASY;
    return MEDIUM_HARD;
}

// Entry i of both name tables belongs to the result with i stars, so the order of these rows and
// of the tables must change together.
const MemoryGame::ResultStars MemoryGame::RESULT_STARS[4] = {
    {&GameResult::NO_STAR, MemoryNames::RESULT_TEXT_KEYS[0], MemoryNames::RESULT_SOUNDS[0]},
    {&GameResult::ONE_STAR, MemoryNames::RESULT_TEXT_KEYS[1], MemoryNames::RESULT_SOUNDS[1]},
    {&GameResult::TWO_STAR, MemoryNames::RESULT_TEXT_KEYS[2], MemoryNames::RESULT_SOUNDS[2]},
    {&GameResult::THREE_STAR, MemoryNames::RESULT_TEXT_KEYS[3], MemoryNames::RESULT_SOUNDS[3]},
};

// Results are matched by address. A null or unknown result matches no row and throws, so callers
// get a valid row or none at all.
const MemoryGame::ResultStars& MemoryGame::getResultStars(const GameResult* result) {
    for (const ResultStars& row : RESULT_STARS)
        if (row.gameResult == result) return row;
    throw ruv::ArgumentError(String());
}

std::vector<String> MemoryGame::getSoundNames() {
    std::vector<String> names(MemoryNames::SOUNDS.begin(), MemoryNames::SOUNDS.end());
    for (const ResultStars& row : RESULT_STARS) names.emplace_back(row.sound);
    return names;
}

AbstractObjectPositioner& MemoryGame::positionerFor(const MemoryGameDifficulty& row) {
    // Leaked, like the table rows that own them: games may end while statics go.
    static auto* easy = new Ref<AbstractObjectPositioner>(make<EasyObjectPositioner>());
    // Medium and hard use the same class but separate instances, so state left in one does not
    // reach the other. The instances are made on the first call and serve later games too, which
    // is why prepareObjects() runs prepare() for each new game.
    static auto* medium = new Ref<AbstractObjectPositioner>(make<MediumHardObjectPositioner>());
    static auto* hard = new Ref<AbstractObjectPositioner>(make<MediumHardObjectPositioner>());
    static auto* bonus = new Ref<AbstractObjectPositioner>(make<BonusObjectPositioner>());
    if (&row == &MemoryGameDifficulty::EASY) return **easy;
    if (&row == &MemoryGameDifficulty::MEDIUM) return **medium;
    if (&row == &MemoryGameDifficulty::HARD) return **hard;
    return **bonus;
}

// ---- the screen ----------------------------------------------------------------------------------

MemoryGame::MemoryGame() = default;
MemoryGame::~MemoryGame() = default;

Ref<ruv::g2d::TextureRegion> MemoryGame::getMemoryRegion(const String& name) { return getScreenTextureRegion(name); }

void MemoryGame::playMemorySound(const String& name) {
    if (Ref<VelmoriaMusic> music = getMusic(name)) {
        // The list holds each music object once, however often it is played, so gameDisposed()
        // disposes it once.
        if (std::find(sounds_.begin(), sounds_.end(), music) == sounds_.end()) sounds_.push_back(music);
        // Stopped first, so that a repeated sound is started anew even while it is still playing.
        music->stop();
        music->play();
    }
}

bool MemoryGame::isUseHdAssets() const { return shell::VelmoriaSettings::getInstance()->isUseHdAssets(); }
const GameDifficulty& MemoryGame::getMemoryDifficulty() const { return self().getGameDifficulty(); }
float MemoryGame::getSceneLeft() const { return self().getSceneLeftX(); }
float MemoryGame::getSceneInnerBottom() const { return self().getSceneInnerBottomY(); }
float MemoryGame::getViewportLeft() const { return self().getViewportLeftX(); }
float MemoryGame::getViewportBottom() const { return self().getViewportBottomY(); }
float MemoryGame::getViewportTop() const { return self().getViewportTopY(); }
// The base class is named because this class has a function of the same name, which an unqualified
// call could find again and recurse into.
float MemoryGame::getViewportWidth() const { return self().AbstractVelmoriaGame::getViewportWidth(); }
float MemoryGame::getSceneWidth() const { return self().AbstractVelmoriaGame::getSceneWidth(); }

void MemoryGame::enableDoneButton() {
    // Does nothing until addDoneBtn() has made the button, which happens after prepareObjects().
    if (doneButton_) doneButton_->setEnabled(true);
}

void MemoryGame::disableDoneButton() {
    if (doneButton_) doneButton_->setEnabled(false);
}

void MemoryGame::gameLoaded(const State&) {
    // The photograph, its frame and the dimmer over them stand still for seconds, tint
    // and all: the whole stage drawn once and reused (the room's own cache serves when
    // the stage's does not).
    getStage()->getRoot()->setCached(true);
    mistakes_ = 0;
    selectedObjects_ = 0;
    evaluated_ = false;
    random_ = make<framework::VelmoriaRandom>(getRandomSeed());
    // The order of these calls matters. prepareBackground() makes the group that prepareObjects()
    // fills, addFrame() measures what was put in, and the dimmer joins the stage last so that it
    // covers the rest. addDoneBtn() only makes the button; showAnswerPhase() puts it on display.
    prepareBackground();
    prepareObjects();
    backgroundGroup_->enableShader();
    addFrame();
    addDoneBtn();
    createDimmer();
}

void MemoryGame::prepareBackground() {
    backgroundGroup_ = make<BackgroundGroup>();
    getStage()->addActor(backgroundGroup_);
    roomImage_ = make<MemoryImage>(getScreenTextureRegion(roomRegion(getGameDifficulty())));
    roomImage_->setSize(AbstractVelmoriaGame::getSceneWidth(), getSceneOuterHeight());
    roomImage_->setPosition(getSceneLeftX(), getSceneOuterBottomY());
    // Added first, the room picture is drawn beneath everything that joins the group later.
    backgroundGroup_->addActor(roomImage_);
}

void MemoryGame::prepareObjects() {
    objectsPositioner_ = &positionerFor(MemoryGameDifficulty::forGameDifficulty(getGameDifficulty()));
    // The group's reference is an extra one: positionerFor() keeps its own, so the positioner
    // outlives this game's stage.
    backgroundGroup_->addActor(Ref<AbstractObjectPositioner>(objectsPositioner_));
    objectsPositioner_->prepare(*this);
    backgroundGroup_->addActor(objectsPositioner_->addOtherButtonsAndWidgets(*this));
    backgroundGroup_->addActor(objectsPositioner_->getOtherObjectGroup());
    backgroundGroup_->addActor(objectsPositioner_->getSeletedObjectGroup());
    backgroundGroup_->addActor(objectsPositioner_->getConfusingObjectGroup());
    // Children are drawn in the order they were added, so the cards come out on top of the other
    // objects.
    backgroundGroup_->addActor(objectsPositioner_->getGroupOfCards());
}

void MemoryGame::addFrame() {
    frame_ = make<ruv::ui::Image>(getScreenTextureRegion(u"gfx/photo_frame"));
    getStage()->addActor(frame_);
    layOutPhotograph();
}

namespace {

// A bounding box that grows with each add(). The empty flag makes the first rectangle set all four
// sides, so the initial zeros do not count. Adding (10, 5, 20, 10) gives 10 to 30 by 5 to 15;
// adding (0, 8, 5, 5) then moves only the left side, to 0.
struct Extent {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty = true;
    void add(float x, float y, float w, float h) {
        if (empty || x < left) left = x;
        if (empty || y < bottom) bottom = y;
        if (empty || x + w > right) right = x + w;
        if (empty || y + h > top) top = y + h;
        empty = false;
    }
};

// What the photograph shows of the room's things: the visible pictures under the group,
// in its own coordinates (nothing under it is rotated), the room picture left out.
void shownExtent(ruv::scene2d::Group& group, const ruv::scene2d::Actor* room, float x, float y, Extent& out) {
    auto& children = group.getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        ruv::scene2d::Actor& child = *children.get(i);
        // A hidden or fully transparent group is skipped together with everything in it.
        if (!child.isVisible() || &child == room || child.getColor().a <= 0) continue;
        const float cx = x + child.getX(), cy = y + child.getY();
        // A group counts through its children, not by its own size. Offsets add up on the way
        // down: a picture at x 20 in a group at x 100 is measured at 120.
        if (auto* inner = dynamic_cast<ruv::scene2d::Group*>(&child))
            shownExtent(*inner, room, cx, cy, out);
        else if (child.getWidth() > 0 && child.getHeight() > 0)
            out.add(cx, cy, child.getWidth() * child.getScaleX(), child.getHeight() * child.getScaleY());
    }
}

// Along one axis: the offset that centres [lo, hi] (scaled) in the opening, kept so that
// the room [roomLo, roomHi] still fills the opening where that leaves the things inside.
float photoOffset(float lo, float hi, float roomLo, float roomHi, float openLo, float openHi, float scale) {
    // inLo is the smallest offset and inHi the largest that keep the things inside the opening.
    // The fill limits narrow that range to offsets at which the room also reaches both edges.
    const float inLo = openLo - scale * lo, inHi = openHi - scale * hi;
    const float fillLo = std::max(inLo, openHi - scale * roomHi), fillHi = std::min(inHi, openLo - scale * roomLo);
    const float centred = (openLo + openHi) / 2 - scale * (lo + hi) / 2;
    // Things from 0 to 600 in a room from 0 to 1000, an opening from 100 to 700 and scale 0.8 give
    // a range of 100 to 100 and a centred offset of 160, so the answer is 100: the room spans 100
    // to 900 and the things 100 to 580. If the range is empty, the room cannot fill the opening
    // and centring wins; std::clamp also requires its low bound not to exceed the high one.
    return fillLo <= fillHi ? std::clamp(centred, fillLo, fillHi) : centred;
}

}  // namespace

// The frame lies over the whole viewport, and its border over the room's outer spots: while
// it shows, the room is drawn smaller, everything it shows inside the frame's opening.
void MemoryGame::layOutPhotograph() {
    const float left = getViewportLeftX(), bottom = getViewportBottomY();
    const float width = AbstractVelmoriaGame::getViewportWidth(), height = getViewportHeight();
    frame_->setBounds(left, bottom, width, height);
    // Reset first, so that the early returns below leave the room at full size and not at the
    // scale of a previous layout.
    backgroundGroup_->setScale(1);
    backgroundGroup_->setPosition(0, 0);
    const Ref<ruv::g2d::TextureRegion> picture = getScreenTextureRegion(u"gfx/photo_frame");
    if (!picture || picture->getRegionWidth() <= 0 || picture->getRegionHeight() <= 0) return;
    const float pw = static_cast<float>(picture->getRegionWidth()), ph = static_cast<float>(picture->getRegionHeight());
    // The border is measured in picture pixels and converted for each axis, because the picture is
    // stretched over the viewport. With a share of 0.1, a 1000 by 500 picture has a border of 50;
    // over a 2000 by 800 viewport that is 100 at the sides and 80 at top and bottom.
    const float border = PHOTO_FRAME_BORDER_SHARE * std::min(pw, ph);
    const float openLeft = left + width * border / pw, openRight = left + width - width * border / pw;
    const float openBottom = bottom + height * border / ph, openTop = bottom + height - height * border / ph;
    Extent things;
    shownExtent(*backgroundGroup_, roomImage_.get(), 0, 0, things);
    if (things.empty) return;
    // The tighter axis decides, and the room is never enlarged. Things of 1200 by 600 in an
    // opening of 900 by 600 give min(1, 0.75, 1) = 0.75.
    const float scale = std::min({1.0f, (openRight - openLeft) / (things.right - things.left),
                                  (openTop - openBottom) / (things.top - things.bottom)});
    const float roomLeft = roomImage_->getX(), roomBottom = roomImage_->getY();
    backgroundGroup_->setScale(scale);
    backgroundGroup_->setPosition(
        photoOffset(things.left, things.right, roomLeft, roomLeft + roomImage_->getWidth(), openLeft, openRight, scale),
        photoOffset(things.bottom, things.top, roomBottom, roomBottom + roomImage_->getHeight(), openBottom, openTop,
                    scale));
}

void MemoryGame::addDoneBtn() {
    auto icon = make<ruv::ui::Image>(
        loader::ApplicationInternalTextureManager::getInstance().getTexture(u"gfx/button/yes_icon.png"));
    doneButton_ = make<ui::ImageVelmoriaButton>(getText(DONE_TEXT_KEY), icon);
    doneButton_->setButtonBounds(AbstractVelmoriaGame::getViewportWidth() - DONE_BUTTON_OFFSET_X,
                                 getSceneInnerBottomY() + DONE_BUTTON_OFFSET_Y, DONE_BUTTON_WIDTH, DONE_BUTTON_HEIGHT);
    // The button grows to its text and icon about the middle of what was asked, over the
    // floor's spots: it goes into the corner no object reaches, at the size it grew to.
    const float width = doneButton_->getWidth(), height = doneButton_->getHeight();
    // One factor serves both axes, so the button keeps its proportions: grown to 400 by 100 for a
    // corner of 300 by 100, it gets 0.75.
    const float scale = std::min({1.0f, DONE_BUTTON_CORNER_WIDTH / width, DONE_BUTTON_CORNER_HEIGHT / height});
    // The x position subtracts the scaled width while the bounds keep the full one, since
    // setScale() below does the shrinking.
    doneButton_->setButtonBounds(getSceneLeftX() + AbstractVelmoriaGame::getSceneWidth() - DONE_BUTTON_MARGIN_RIGHT -
                                     width * scale,
                                 getSceneInnerBottomY() + DONE_BUTTON_OFFSET_Y, width, height);
    doneButton_->setScale(scale);
    doneButton_->setInputListener(make<DoneButtonClickListener>(this));
    doneButton_->setEnabled(false);
    doneButton_->setVisible(false);
}

void MemoryGame::createDimmer() {
    // The dimmer starts opaque, so the stage is black when the game appears and the photograph
    // emerges as it fades out.
    dimmer_ = make<ruv::ui::Image>(getColorTextureRegion(ruv::graphics::Color::BLACK));
    dimmer_->setBounds(getViewportLeftX(), getSceneOuterBottomY(), AbstractVelmoriaGame::getViewportWidth(),
                       getSceneOuterHeight());
    getStage()->addActor(dimmer_);
}

void MemoryGame::gameVisible() { waitAndHideScene(); }

void MemoryGame::waitAndHideScene() {
    // The photo delay runs from the start of the sequence, so it includes the black pause and the
    // fade. With a delay of 8 seconds, a pause of 1 and a fade of 0.5, the photograph is fully
    // visible for 6.5 seconds.
    const float photoDelay = MemoryGameDifficulty::forGameDifficulty(getGameDifficulty()).getPhotoDelay();
    ruv::WeakRef<MemoryGame> self(this);
    auto startPhoto = ruv::backend::Runnable::of([self] {
        auto game = self.lock();
        if (!game) return;
        game->playMemorySound(String(BEFORE_PHOTO_SOUND));
        game->dimmer_->addAction(
            Actions::sequence(Actions::delay(BLACK_DIMMER_DELAY), Actions::fadeOut(FADE_IN_OUT_DURATION)));
    });
    auto blackOut = ruv::backend::Runnable::of([self] {
        auto game = self.lock();
        if (!game) return;
        // Drops a fade-out that may still be running, which would otherwise work against the
        // fade-in.
        game->dimmer_->clearActions();
        // The room changes between the fade-in and the fade-out, while the dimmer is fully black,
        // so the player does not see the objects being swapped.
        game->dimmer_->addAction(Actions::sequence(
            Actions::fadeIn(FADE_IN_OUT_DURATION), Actions::run(step(game.get(), &MemoryGame::showAnswerPhase)),
            Actions::delay(BLACK_DIMMER_DELAY), Actions::fadeOut(FADE_IN_OUT_DURATION),
            Actions::run(ruv::backend::Runnable::of([self] {
                auto g = self.lock();
                if (!g) return;
                // The scenario step is reported only once the dimmer has faded and left the stage.
                g->dimmer_->remove();
                g->triggerScenarioStepEvent(SCENARIO_STEP_PHOTO_SHOWN);
            }))));
    });
    getStage()->addAction(Actions::sequence(Actions::run(startPhoto), Actions::delay(photoDelay), Actions::run(blackOut)));
}

// Undoes the photograph: the frame, the reduced scale and the tint go. Removing the frame also
// tells screenResized() not to shrink the room again. The button joins the group after the objects
// and so lies over them, and the positioner prepares its objects when the room is back at full
// size.
void MemoryGame::showAnswerPhase() {
    frame_->remove();
    backgroundGroup_->setScale(1);
    backgroundGroup_->setPosition(0, 0);
    backgroundGroup_->disableShader();
    backgroundGroup_->addActor(doneButton_);
    doneButton_->setVisible(true);
    objectsPositioner_->prepareObjectsForPlayer(*this);
}

void MemoryGame::evaluate() {
    // A second click is ignored, so the score is stored and the end scheduled once per game.
    if (evaluated_) return;
    evaluated_ = true;
    disableDoneButton();
    objectsPositioner_->evaluate(*this);
    // Read after the positioner's evaluation, so that mistakes it adds to this game are part of
    // the stored score.
    setGameScore(SCORE_COUNT, mistakes_);
    // The end is delayed so that the evaluated room stays on screen for a while.
    getStage()->addAction(
        Actions::sequence(Actions::delay(EVALUATION_DURATION), Actions::run(step(this, &MemoryGame::gameComplete))));
}

void MemoryGame::screenResized(int32_t, int32_t) {
    // The frame has a parent only while the photograph shows. The null tests cover a resize that
    // arrives before gameLoaded() has built the actors.
    if (frame_ && frame_->hasParent()) layOutPhotograph();
    if (objectsPositioner_) objectsPositioner_->viewResized(*this);
}

void MemoryGame::gameEnd() {
    // The positioner is shared with later games, so it is told of the end while its actors are
    // still on the stage.
    if (objectsPositioner_) objectsPositioner_->gameEnded();
    getStage()->clear();
    AbstractVelmoriaGame::gameEnd();
}

void MemoryGame::gameDisposed() {
    // Shader and sounds are released before the base class finishes its own disposal. Emptying the
    // list keeps a repeated call from disposing a sound twice.
    if (backgroundGroup_) backgroundGroup_->disposeShader();
    for (const auto& sound : sounds_) sound->dispose();
    sounds_.clear();
    AbstractVelmoriaGame::gameDisposed();
}

String MemoryGame::getTextKeyForGameResult(const GameResult* result) { return getResultStars(result).text; }
String MemoryGame::getSoundNameForGameResult(const GameResult* result) { return getResultStars(result).sound; }

std::vector<AbstractVelmoriaGame::SummaryMessage> MemoryGame::getSummaryMessageForGameResult(const model::Game& game) {
    Ref<model::GameScore> score = game.getGameScore(SCORE_COUNT);
    // The score is stored by evaluate(); a game without one is summarised with 0.
    const String count = score ? score->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(SUMMARY_TEXT_KEY, count))};
}

String MemoryGame::preparePreloaderSpeechFileBaseName() {
    // An easy game, for example, adds "_e" to the base name, so the spoken text matches the one
    // shown for that difficulty.
    return AbstractVelmoriaGame::preparePreloaderSpeechFileBaseName() +
           PreloaderData::getPreloaderData(getGameDifficulty()).suffix;
}

void MemoryGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& assets,
                                         ruv::utils::Array<Ref<ruv::Object>>& components) {
    framework::PreloaderAssetsManager* manager = framework::PreloaderAssetsManager::from(assets);
    // With assets of another kind the components stay as they were, and the preloader gets no
    // content from here.
    if (manager == nullptr) return;
    const PreloaderData& data = PreloaderData::getPreloaderData(getGameDifficulty());
    // Suffix and frame count come from the same row: medium and hard load the "_mh" animation with
    // 8 frames.
    auto animation = manager->getAnimation(String(PRELOADER_ANIM_IMAGE) + data.suffix, data.framesCnt,
                                           PRELOADER_ANIM_FRAME_DURATION);
    auto image = make<ui::AnimatedImage>(animation, false);
    image->startAnimationLoop();
    auto left = make<ui::AnimatedImageContentDialogComponent>(Ref<ruv::ui::Image>(image),
                                                              ruv::scene2d::utils::Scaling::fit);
    auto right = make<ui::TextContentDialogComponent>(manager->getText(data.preloaderTextPath),
                                                      ruv::graphics::Color::DARK_GRAY, PRELOADER_TEXT_ALIGN,
                                                      PRELOADER_TEXT_PADDING);
    components.add(make<ui::TwoColumnContentDialogComponent>(left, right, PRELOADER_LEFT_COLUMN_WIDTH_RATIO,
                                                             PRELOADER_RIGHT_COLUMN_RATIO, PRELOADER_ROW_HEIGHT));
}

void registerMemoryClasses() {
    static std::once_flag once;
    // Repeated calls, from several threads too, register once. The framework's classes come first
    // because the definition below names AbstractVelmoriaGame as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<MemoryGame>(u"cz.pelnor.velmoria.game.games.memory.MemoryGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<MemoryGame>();
    });
}

}  // namespace velmoria::games::memory
