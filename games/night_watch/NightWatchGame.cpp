/*
 * Plays rounds in which windows of a house light up at night and a watch shows a time, and the
 * child then has to select the same windows and set the same time. A data thread checks and
 * decodes the click map, gameLoaded builds the scene from back to front, and gameVisible starts
 * the first round. Two action sequences on the game carry a round: startRound shows the solution
 * and opens play, continueClicked judges the answer and either starts the next round or ends the
 * game. The selected windows, their count and userPlaying are shared by both, so resetScene has to
 * run between showing, answering and judging.
 */
#include "games/night_watch/NightWatchGame.h"

#include "app/framework/screen/MainThreadCall.h"
#include "app/framework/screen/PreloaderContent.h"
#include "games/night_watch/NightWatchModule.h"

#include "app/framework/health/HealthBar.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"
#include "games/night_watch/helper/WatchPlace.h"
#include "games/night_watch/subscene/Watch.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velmoria::games::night_watch {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using framework::AbstractVelmoriaGame;
using model::definitions::GameDifficulty;

// The click map as the data thread hands it over: [x][y], y from the top row.
class ClickMapData : public ruv::Object {
public:
    // The map is wrapped in an Object so that prepareGameData can return it; getTouchedColor gets
    // it back through getData.
    explicit ClickMapData(shell::Utility::ColorMap map) : map(std::move(map)) {}
    shell::Utility::ColorMap map;
};

// Results are matched by the address of their constants, and the index into the text and speech
// tables is the number of stars.
const NightWatchGame::ResultMapping RESULT_MAPPINGS[] = {
    {&AbstractVelmoriaGame::GameResult::NO_STAR, NightWatchAssets::VICTORYTEXT[0], NightWatchAssets::VICTORYSPEECH[0]},
    {&AbstractVelmoriaGame::GameResult::ONE_STAR, NightWatchAssets::VICTORYTEXT[1], NightWatchAssets::VICTORYSPEECH[1]},
    {&AbstractVelmoriaGame::GameResult::TWO_STAR, NightWatchAssets::VICTORYTEXT[2], NightWatchAssets::VICTORYSPEECH[2]},
    {&AbstractVelmoriaGame::GameResult::THREE_STAR, NightWatchAssets::VICTORYTEXT[3],
     NightWatchAssets::VICTORYSPEECH[3]},
};

// Taps on the house; the secondary mouse button is refused.
class ClickMapListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit ClickMapListener(NightWatchGame* game) : game_(game) {}
    // Acts on the press and does not wait for the release, so a window responds as soon as the
    // finger lands.
    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t, int32_t button) override {
        if (button == 1) return false;
        game_->clickMapTouched(x, y);
        return true;
    }

private:
    NightWatchGame* game_;  // the listener lives on the game's own stack
};

class ContinueListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit ContinueListener(NightWatchGame* game) : game_(game) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { game_->continueClicked(); }

private:
    NightWatchGame* game_;
};

}  // namespace

// The references are null until gameLoaded fills them, which is why screenResized tests them
// before use.
struct NightWatchGame::Scene {
    Ref<ruv::scene2d::Group> contentGroup;
    Ref<ruv::ui::Stack> backgroundStack;
    Ref<ruv::ui::Image> backgroundImage;
    Ref<ruv::scene2d::Group> windowsGroup;
    Ref<Watch> watch;
    Ref<framework::HealthBar> healthBar;
    Ref<ui::GameImageVelmoriaButton> button;
};

NightWatchGame::NightWatchGame() : scene(std::make_unique<Scene>()) {}
// Defined here because the unique_ptr can only destroy Scene where the struct is complete.
NightWatchGame::~NightWatchGame() = default;

// Returns null for a result outside the table; the two callers turn that into an empty string.
const NightWatchGame::ResultMapping* NightWatchGame::getResultTextMappingForGameResult(const GameResult* result) {
    for (const auto& row : RESULT_MAPPINGS)
        if (row.gameResult == result) return &row;
    return nullptr;
}

const Ref<Watch>& NightWatchGame::getWatch() const { return scene->watch; }
const Ref<ui::GameImageVelmoriaButton>& NightWatchGame::getButton() const { return scene->button; }
const Ref<ruv::ui::Stack>& NightWatchGame::getBackgroundStack() const { return scene->backgroundStack; }
const Ref<ruv::scene2d::Group>& NightWatchGame::getWindowsGroup() const { return scene->windowsGroup; }

const NightWatchDifficulty& NightWatchGame::getNightWatchDifficulty() {
    return NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(getGameDifficulty());
}

// ---- loading ------------------------------------------------------------------------

std::optional<std::pair<int32_t, int32_t>> NightWatchGame::readPngSize(const ruv::backend::FileHandle& file) {
    // The signature, the IHDR chunk's length and type, then its width and height.
    uint8_t header[24] = {};
    try {
        // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
        // 4 of width and 4 of height. A shorter file or a failed read counts as no PNG.
        if (file.readBytes(header, 0, 24) != 24) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    static constexpr uint8_t SIGNATURE[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), header)) return std::nullopt;
    // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would
    // otherwise reach the sign bit of an int. The bytes 00 00 04 00 give 1024.
    auto bigEndian = [&](int at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | static_cast<uint32_t>(header[at + 3]);
    };
    const uint32_t width = bigEndian(16), height = bigEndian(20);
    // A side too large for int32_t would turn negative and slip under a size limit, so both sides
    // are reported as the largest value instead.
    if (width > 0x7fffffffu || height > 0x7fffffffu) return std::pair<int32_t, int32_t>{INT32_MAX, INT32_MAX};
    return std::pair<int32_t, int32_t>{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

// Runs off the main thread and may block. Each way of failing throws a StateError that names the
// click map, and the returned object is what getData later gives to getTouchedColor.
Ref<ruv::Object> NightWatchGame::prepareGameData(State&) {
    const GameDifficulty& difficulty = getGameDifficulty();
    // Bonus has no map of its own name and reads excluded/clickmap_hard.png; the other
    // difficulties use their own name in lower case.
    clickMapName = getScreenAssetsPath() + u"excluded/clickmap_" +
                   (&difficulty == &GameDifficulty::BONUS ? String(u"hard") : difficulty.name().toLowerCase()) +
                   u".png";
    // The pack is downloaded and writable: a map far larger than the scene needs would
    // take seconds and hundreds of megabytes to decode and read, so its header decides.
    {
        const auto file = loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(
            loader::AssetsStorageType::EXTERNAL, clickMapName);
        const auto size = readPngSize(*file);
        if (!size) throw ruv::StateError(u"The click map " + clickMapName + u" is not a PNG picture");
        // One side over the limit is enough to refuse the map, before the texture manager touches
        // it.
        if (size->first > MAX_CLICK_MAP_SIDE || size->second > MAX_CLICK_MAP_SIDE)
            throw ruv::StateError(u"The click map " + clickMapName + u" is too large: " +
                                  ruv::num::toString(size->first) + u" x " + ruv::num::toString(size->second) +
                                  u", at most " + ruv::num::toString(MAX_CLICK_MAP_SIDE) + u" a side");
    }
    // The texture loads on the main thread; this thread waits for it with a limit. A
    // wait that ends without the texture fails the preparation.
    Ref<NightWatchGame> self(this);
    // The lambda holds a strong reference, so the game lives as long as the call does, even if
    // this thread has stopped waiting for it.
    const framework::MainThreadCall call = framework::callOnMainThread(
        [self] {
            // A manager left from an earlier preparation is released before its pointer is
            // overwritten.
            self->tryToDisposeTextureManager();
            self->textureManager = make<loader::VelmoriaTextureManager>(loader::AssetsStorageType::EXTERNAL);
            self->textureManager->loadTexture(self->clickMapName);
            // Blocks until the texture is there, so a call that ended well means the texture can
            // be fetched below.
            self->textureManager->finishLoading();
        },
        std::chrono::milliseconds(CLICK_MAP_WAIT_MS));
    if (call.outcome == framework::MainThreadCall::Outcome::TIMED_OUT) {
        shell::Log::err(getClass(), u"Error while waiting to texture loader!");
        throw ruv::StateError(u"The click map was not loaded in time: " + clickMapName);
    }
    // Catches the outcomes other than the timeout and passes on the reason the main thread gave.
    if (!call.done()) throw ruv::StateError(u"The click map " + clickMapName + u" failed to load: " + call.failure);
    Ref<ruv::graphics::Texture> texture = textureManager->getTexture(clickMapName);
    if (!texture) throw ruv::StateError(u"No click map: " + clickMapName);
    const auto& data = texture->getTextureData();
    // The pixels can only be read from prepared data, so this comes before createColorMap.
    if (!data->isPrepared()) data->prepare();
    // The map's size is kept because getTouchedColor scales touches from scene units to map pixels
    // with it.
    clickMapWidth = texture->getWidth();
    clickMapHeight = texture->getHeight();
    return make<ClickMapData>(shell::Utility::createColorMap(texture));
}

// Resets the counters of a game and builds its scene. The content group has to exist before the
// prepare methods, which add to it, and their order is the drawing order: house, lit windows,
// watch, health bar, button.
void NightWatchGame::gameLoaded(const State&) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    setGameScore(SCORE_ROUND_COUNT, int32_t{0});
    currentRound = 0;
    roundErrors = 0;
    completed = false;
    scene->contentGroup = make<ruv::scene2d::Group>();
    scene->contentGroup->setSize(getSceneWidth(), getSceneInnerHeight());
    scene->contentGroup->setPosition(getSceneLeftX(), getSceneInnerBottomY());
    getStage()->addActor(scene->contentGroup);
    // The solutions are drawn first from the seeded generator. The transition sounds draw from it
    // later, so they cannot change which windows and times the game asks for.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    gameSolution = GameSolutionGenerator::generateSolutions(getGameDifficulty(), *random);
    selectedWindows.clear();
    prepareBackground();
    prepareWindows();
    prepareWatch();
    prepareHealthBar();
    prepareButton();
}

void NightWatchGame::prepareBackground() {
    scene->backgroundStack = make<ruv::ui::Stack>();
    scene->backgroundStack->setName(STACK_WINDOWS);
    scene->backgroundImage = make<ruv::ui::Image>(getScreenTextureRegion(TextureHelper::getBackgroundTexturesNames()[0]));
    // The listener sits on the stack and not on the picture, because startRound empties the stack
    // and the transitions lay more pictures over the first one.
    scene->backgroundStack->addListener(make<ClickMapListener>(this));
    scene->backgroundStack->add(scene->backgroundImage);
    scene->contentGroup->addActor(scene->backgroundStack);
    setActorToFullScene(*scene->backgroundStack);
}

void NightWatchGame::prepareWindows() {
    // Lit windows have a group of their own above the stack, so the night pictures added to the
    // stack later do not cover them, and clearing the windows leaves the house alone.
    scene->windowsGroup = make<ruv::scene2d::Group>();
    scene->windowsGroup->setName(WINDOWS_GROUP);
    scene->contentGroup->addActor(scene->windowsGroup);
}

void NightWatchGame::prepareWatch() {
    scene->watch = make<Watch>(WATCH_WIDTH, getScreenTextureRegion(NightWatchAssets::WATCH),
                               getScreenTextureRegion(NightWatchAssets::HOUR_HAND),
                               getScreenTextureRegion(NightWatchAssets::MINUTE_HAND),
                               getScreenTextureRegion(NightWatchAssets::WATCH_ONLY),
                               getSound(NightWatchAssets::SOUND_WATCH_1));
    // Placing needs the finished watch, whose size gives the proportions.
    placeWatch();
    scene->watch->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
    scene->watch->setName(WATCH_NAME);
    scene->contentGroup->addActor(scene->watch);
}

// The watch stands on the viewport's bottom edge, at the centre when it covers no window
// there. A window under it could neither be seen lit nor be tapped, and the lower rows of
// the larger houses reach that edge on wide screens: the watch then moves along the edge
// to the free place nearest the centre, made only as small as that place needs.
void NightWatchGame::placeWatch() {
    const float bottom = getViewportBottomY();
    const float sceneWidth = getSceneWidth();
    // Height over width: 200 wide and 240 high gives 1.2. A watch without width is taken as
    // square, which avoids a division by zero. Resizing is done by scale and leaves these two
    // values as they are, so repeated calls do not shrink the watch step by step.
    const float aspect = scene->watch->getWidth() > 0 ? scene->watch->getHeight() / scene->watch->getWidth() : 1.0f;
    std::vector<WatchPlace::Box> blockers;
    const auto& positions = getNightWatchDifficulty().getWindowsPositions();
    // A window blocks with the picture of each type that exists for it, as any of them may be lit
    // there. A missing picture is expected and skipped without a log entry. The boxes use the same
    // vertical offset as lightUpWindowWithColor; if one changes, the other must follow.
    for (size_t i = 0; i < positions.size(); ++i)
        for (const WindowTypeDefinition* type : WindowTypeDefinition::values())
            if (auto picture = getScreenTextureRegion(type->regionName(static_cast<int32_t>(i)), std::nullopt, false))
                blockers.push_back({static_cast<float>(positions[i].x),
                                    static_cast<float>(positions[i].y) - WINDOW_POSITION_Y_OFFSET,
                                    static_cast<float>(picture->getRegionWidth()),
                                    static_cast<float>(picture->getRegionHeight())});
    // The continue button, shown while the watch takes the child's finger.
    blockers.push_back({BUTTON_X, bottom + BUTTON_Y, BUTTON_WIDTH, BUTTON_HEIGHT});
    // The search runs from 0 to the scene's width and may shrink the watch from WATCH_WIDTH down
    // to the smallest share of it.
    const std::optional<WatchPlace::Box> place =
        WatchPlace::find(blockers, 0, sceneWidth, bottom, WATCH_WIDTH, WATCH_WIDTH * WATCH_SMALLEST_SHARE, aspect);
    // Without a free place the watch goes to the centre at full size, even if it covers a window
    // there. The scale is set back because an earlier placement may have reduced it. A scene 800
    // wide and a watch 200 wide give x = 300.
    if (!place) {
        shell::Log::err(getClass(), u"No place on the bottom edge leaves every window in view");
        scene->watch->setScale(1);
        scene->watch->setPosition(sceneWidth / 2 - WATCH_WIDTH / 2, bottom);
        return;
    }
    // A place 150 wide for a watch of 200 gives a scale of 0.75.
    scene->watch->setScale(place->width / WATCH_WIDTH);
    scene->watch->setPosition(place->x, place->y);
}

void NightWatchGame::prepareHealthBar() {
    scene->healthBar = make<framework::HealthBar>(
        getGameGlobalTextureRegion(HEART_FULL), getGameGlobalTextureRegion(HEART_BROKEN),
        loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(framework::HealthBar::BACKGROUND_COLOR), 2);
    scene->healthBar->setHealthBarDefaultPosition(*this);
    scene->contentGroup->addActor(scene->healthBar);
}

void NightWatchGame::prepareButton() {
    auto icon = make<ruv::ui::Image>(
        loader::ApplicationInternalTextureManager::getInstance().getTexture(u"gfx/button/yes_icon.png"));
    scene->button = make<ui::GameImageVelmoriaButton>(getText(NightWatchAssets::BUTTON_TEXT), icon);
    // Measured from the viewport's bottom edge, so screenResized has to set the height again; the
    // other bounds are constants.
    scene->button->setButtonBounds(BUTTON_X, getViewportBottomY() + BUTTON_Y, BUTTON_WIDTH, BUTTON_HEIGHT);
    scene->button->setInputListener(make<ContinueListener>(this));
    // Stays hidden until the number of selected windows equals the number lit in the round.
    scene->button->setVisible(false);
    scene->button->setName(COMPLETE_BUTTON);
    scene->contentGroup->addActor(scene->button);
}

void NightWatchGame::gameVisible() {
    triggerScenarioStepEvent(EVENT_GAME_READY);
    startRound();
}

// ---- rounds ---------------------------------------------------------------------------

Ref<ruv::scene2d::Action> NightWatchGame::step(void (NightWatchGame::*fn)()) {
    // The action hangs on the game itself, so a strong reference would make a cycle that keeps the
    // game alive. If the game is gone when the step comes up, the step does nothing.
    ruv::WeakRef<NightWatchGame> self(this);
    return Actions::run(ruv::backend::Runnable::of([self, fn] {
        if (auto game = self.lock()) ((*game).*fn)();
    }));
}

// Queues the whole showing phase and returns at once. With a transition delay of 2 and a lit time
// of 5 seconds, night starts to fall at 2, the solution appears at 4, and at 9 the windows go out,
// morning begins and the child may play.
void NightWatchGame::startRound() {
    // Drops the transition pictures of the previous round, which would otherwise pile up, and puts
    // the day picture back.
    scene->backgroundStack->clearChildren();
    scene->backgroundStack->add(scene->backgroundImage);
    // Touches stay off while the solution is shown; play turns them on again.
    enableClickables(false);
    playBackgroundSound(NightWatchAssets::SOUND_DAY);
    const float lit = GameRulesHelper::getCurrentLidTime(getNightWatchDifficulty(), currentRound);
    ruv::WeakRef<NightWatchGame> self(this);
    // The step only starts the fades and ends immediately, so the delay after nightfall is what
    // leaves time for them. Morning has no such delay, and play opens while it is still fading in.
    auto transition = [self](bool dayToNight) {
        return Actions::run(ruv::backend::Runnable::of([self, dayToNight] {
            if (auto game = self.lock()) game->animateDaytimeTransition(dayToNight);
        }));
    };
    addAction(Actions::sequence(Actions::delay(TRANSITION_DELAY), transition(true), Actions::delay(TRANSITION_DELAY),
                                step(&NightWatchGame::showSolution), Actions::delay(lit),
                                step(&NightWatchGame::resetScene), transition(false), step(&NightWatchGame::play)));
}

void NightWatchGame::showSolution() {
    const Solution& solution = gameSolution[static_cast<size_t>(currentRound)];
    const WindowTypeDefinition& target = getNightWatchDifficulty().getTargetTypeDefinition();
    // A target window gets its plain lit picture first and the target's picture on top; a
    // distraction gets the plain one alone. The selection count therefore rises by two for a
    // target, which has no effect because userPlaying is false and resetScene clears the count
    // before play.
    for (int32_t window : solution.getWindowSequence()) {
        lightUpWindow(window);
        lightUpWindow(window, target);
    }
    for (int32_t window : solution.getDistractionWindowSequence()) lightUpWindow(window);
    scene->watch->setTime(solution.getTime());
}

// Empties the map, the pictures and the count together. They describe the same windows, and one
// left over would make the next answer start with windows already chosen. The same step wipes the
// colours of a verdict.
void NightWatchGame::resetScene() {
    selectedWindows.clear();
    resetWindows();
    scene->watch->resetWatch();
}

void NightWatchGame::play() {
    userPlaying = true;
    enableClickables(true);
}

void NightWatchGame::enableClickables(bool enabled) {
    scene->backgroundStack->setTouchable(enabled ? Touchable::enabled : Touchable::disabled);
    scene->watch->enable(enabled);
}

// Clears the pictures and their count but not selectedWindows, which the caller has to empty as
// well.
void NightWatchGame::resetWindows() {
    scene->windowsGroup->clearChildren();
    numberOfSelectedWindows = 0;
}

// Lays the pictures over each other in the background stack, each fading in a little later than
// the one before. With a step of 0.5 seconds and four names, the fades start at 0.5, 1.0 and 1.5,
// since the first name is not used. The pictures stay in the stack until the next startRound.
void NightWatchGame::animateDaytimeTransition(bool dayToNight) {
    const auto names = TextureHelper::getDaytimeTransitionTextureNames(dayToNight);
    const float width = shell::VelmoriaSettings::getWorldSize(), height = shell::VelmoriaSettings::getMinWorldHeight();
    ruv::WeakRef<NightWatchGame> self(this);
    for (size_t i = 1; i < names.size(); ++i) {
        auto image = make<ruv::ui::Image>(getScreenTextureRegion(names[i]));
        image->setSize(width, height);
        // The fade runs from the current alpha, so the picture has to start out invisible.
        image->getColor().a = 0;
        scene->backgroundStack->add(image);
        // Only the last picture reports, so one transition sends one event, after its final fade.
        const bool last = i + 1 == names.size();
        image->addAction(Actions::sequence(
            Actions::delay(static_cast<float>(i) * TRANSITION_ANIMATION_DELAY), Actions::fadeIn(TRANSITION_ANIMATION_FADE_IN),
            Actions::run(ruv::backend::Runnable::of([self, last, dayToNight] {
                auto game = self.lock();
                if (!game || !last) return;
                if (dayToNight) {
                    game->triggerScenarioStepEvent(EVENT_NEW_NIGHT + ruv::num::toString(game->testCountEvent));
                    // The counter moves on at night alone. If a night is reported as n, the
                    // following day and the evaluation of that round carry n + 1.
                    ++game->testCountEvent;
                } else {
                    game->triggerScenarioStepEvent(EVENT_NEW_DAY + ruv::num::toString(game->testCountEvent));
                }
            }))));
    }
    // The music changes as the fade begins and does not wait for its end.
    playBackgroundSound(dayToNight ? NightWatchAssets::SOUND_NIGHT : NightWatchAssets::SOUND_DAY);
    playRandomTransitionSound(dayToNight);
}

void NightWatchGame::playRandomTransitionSound(bool evening) {
    const auto sounds = evening ? NightWatchAssets::getEveningTransitionSounds() : NightWatchAssets::getMorningTransitionSounds();
    // nextInt excludes its bound, so the index stays inside the list.
    const String& name = sounds[static_cast<size_t>(random->nextInt(static_cast<int32_t>(sounds.size())))];
    // A sound that is not available is passed over, and the transition goes on in silence.
    if (auto sound = getSound(name)) sound->play();
}

// ---- the child's answer ---------------------------------------------------------------

uint32_t NightWatchGame::getTouchedColor(float x, float y) {
    auto data = ruv::dynamicRef<ClickMapData>(getData());
    if (!data || clickMapWidth <= 0 || clickMapHeight <= 0) return 0x000000ffu;
    const int32_t column = static_cast<int32_t>(x / getSceneWidth() * static_cast<float>(clickMapWidth));
    const int32_t row =
        clickMapHeight - static_cast<int32_t>(y / getSceneOuterHeight() * static_cast<float>(clickMapHeight));
    if (row < 0 || row >= clickMapHeight || column < 0 || column >= clickMapWidth) return 0x000000ffu;
    return static_cast<uint32_t>(data->map[static_cast<size_t>(column)][static_cast<size_t>(row)]);
}

// Toggles the window under the finger. With 3 windows to find, the third choice shows the button,
// a fourth window is ignored, and tapping a chosen one takes it back and hides the button.
void NightWatchGame::clickMapTouched(float x, float y) {
    const std::optional<int32_t> index = TextureHelper::windowForColor(getTouchedColor(x, y));
    // The pack's map may paint a key of a window this layout lacks.
    if (!index || *index >= static_cast<int32_t>(getNightWatchDifficulty().getWindowsPositions().size())) return;
    const int32_t lit = getNightWatchDifficulty().getNumberOfWindowsLightenedInCurrentRound(currentRound);
    auto selected = selectedWindows.find(*index);
    if (selected != selectedWindows.end()) {
        // The picture is removed through the map entry, so this has to come before the entry is
        // erased.
        selected->second->remove();
        selectedWindows.erase(selected);
        --numberOfSelectedWindows;
        scene->button->setVisible(false);
    } else if (numberOfSelectedWindows < lit) {
        // lightUpWindow stores the picture and raises the count itself, so the comparison below
        // already sees the new number.
        lightUpWindow(*index);
        triggerScenarioStepEvent(EVENT_WINDOW_SELECTED + ruv::num::toString(*index));
    }
    if (numberOfSelectedWindows == lit) {
        scene->button->setVisible(true);
        // Clears the checked state a press in an earlier round may have left.
        scene->button->setChecked(false);
    }
}

// The plain picture, which is what the child's own choice looks like.
Ref<ruv::ui::Image> NightWatchGame::lightUpWindow(int32_t index) {
    return lightUpWindowWithColor(index, WindowTypeDefinition::EMPTY, std::nullopt);
}

Ref<ruv::ui::Image> NightWatchGame::lightUpWindow(int32_t index, const WindowTypeDefinition& type) {
    return lightUpWindowWithColor(index, type, std::nullopt);
}

// Adds a picture of the window on top of what is there, records it under the window's index and
// raises the count. A second picture for the same index replaces the entry in selectedWindows,
// while the first stays in the group until resetWindows. An index outside the layout throws at
// positions.at.
Ref<ruv::ui::Image> NightWatchGame::lightUpWindowWithColor(int32_t index, const WindowTypeDefinition& type,
                                                          const std::optional<ruv::graphics::Color>& color) {
    const auto& positions = getNightWatchDifficulty().getWindowsPositions();
    auto image = make<ruv::ui::Image>(getScreenTextureRegion(type.regionName(index)));
    if (color) image->setColor(*color);
    image->setName(WINDOW + ruv::num::toString(index));
    const WindowPosition& p = positions.at(static_cast<size_t>(index));
    image->setPosition(static_cast<float>(p.x), static_cast<float>(p.y) - WINDOW_POSITION_Y_OFFSET);
    // Pictures let touches through to the stack below; otherwise a lit window could not be tapped
    // again to take it back.
    image->setTouchable(Touchable::disabled);
    selectedWindows[index] = image;
    scene->windowsGroup->addActor(image);
    scene->windowsGroup->setTouchable(Touchable::disabled);
    ++numberOfSelectedWindows;
    // The solution and the verdict light windows through here as well, so without the userPlaying
    // test the button would appear while the child cannot answer.
    if (numberOfSelectedWindows == getNightWatchDifficulty().getNumberOfWindowsLightenedInCurrentRound(currentRound) &&
        userPlaying)
        scene->button->setVisible(true);
    return image;
}

// Ends the answer phase and queues the judging. The flag falls first, so a second press finds it
// false and does not queue the sequence again. evaluate has to precede saveScore, which moves
// currentRound on, and decideWhatFollows has to come after it, as it compares the new value.
void NightWatchGame::continueClicked() {
    if (!userPlaying) return;
    userPlaying = false;
    scene->button->setVisible(false);
    enableClickables(false);
    ruv::WeakRef<NightWatchGame> self(this);
    addAction(Actions::sequence(step(&NightWatchGame::evaluate), Actions::delay(TRANSITION_DELAY),
                                step(&NightWatchGame::resetScene), Actions::delay(SOLUTION_DELAY),
                                step(&NightWatchGame::saveScore), step(&NightWatchGame::decideWhatFollows),
                                Actions::run(ruv::backend::Runnable::of([self] {
                                    if (auto game = self.lock())
                                        game->triggerScenarioStepEvent(EVENT_EVALUATE_ROUND +
                                                                       ruv::num::toString(game->testCountEvent));
                                }))));
}

// Judges the windows and the time as one answer, so a round costs at most one error however much
// of it is wrong. Then the solution is shown in green and wrong choices in red.
void NightWatchGame::evaluate() {
    // Read before the watch is told to show the correct time, so that the child's setting is what
    // gets judged.
    const int32_t hour = scene->watch->getCurrentTime();
    std::vector<int32_t> selected;
    // The indices are copied out first, because lighting the solution below writes into
    // selectedWindows and would mix its windows with the child's.
    for (const auto& [index, _] : selectedWindows) selected.push_back(index);
    const Solution& solution = gameSolution[static_cast<size_t>(currentRound)];
    const bool right = solution.check(selected, hour);
    if (!right) {
        ++roundErrors;
        scene->healthBar->hide();
    }
    const WindowTypeDefinition& target = getNightWatchDifficulty().getTargetTypeDefinition();
    for (int32_t window : solution.getWindowSequence()) lightUpWindowWithColor(window, target, ruv::graphics::Color::GREEN);
    scene->watch->showCorrectTime(solution.getTime());
    // A right answer has nothing to mark in red.
    if (right) return;
    // If the solution is 2 and 5 and the child chose 2 and 7, then 2 and 5 turn green and 7 turns
    // red. A missed window is shown by its green picture alone.
    for (int32_t window : selected)
        if (std::find(solution.getWindowSequence().begin(), solution.getWindowSequence().end(), window) ==
            solution.getWindowSequence().end())
            lightUpWindowWithColor(window, WindowTypeDefinition::EMPTY, ruv::graphics::Color::RED);
    // Windows may be wrong while the time is right, so the time is compared again on its own.
    if (hour != solution.getTime()) scene->watch->showWrongTime(hour);
}

// Counts the round as played whether or not the answer was right.
void NightWatchGame::saveScore() {
    ++currentRound;
    setGameScore(SCORE_ROUND_COUNT, currentRound);
}

// currentRound already includes the round just judged: of 5 rounds, the fifth leaves it at 5 and
// the game ends. Reaching the error limit ends it sooner.
void NightWatchGame::decideWhatFollows() {
    if (currentRound < getNightWatchDifficulty().getNumberOfRounds() && roundErrors < MAX_GAME_ERRORS)
        startRound();
    else
        gameComplete();
}

// ---- music and lifecycle ------------------------------------------------------------------

void NightWatchGame::playBackgroundSound(const String& path) {
    // A track that is already playing runs on without a restart, for example when a new round asks
    // for the day music the morning has just started.
    if (backgroundSound && actualBackgroundSound == path && backgroundSound->isPlaying()) return;
    // The other track is freed, not only stopped: the screen would report it undisposed.
    stopBackgroundSound(true);
    backgroundSound = getMusic(path);
    actualBackgroundSound = path;
    // The path is recorded even if there is no music for it; the test above also needs a playing
    // track, so the next request tries again.
    if (!backgroundSound) return;
    backgroundSound->setLooping(true);
    backgroundSound->play();
}

// The pointer is kept even after disposal, so a caller that disposes must replace or clear it
// right away, as both do.
void NightWatchGame::stopBackgroundSound(bool dispose) {
    if (!backgroundSound) return;
    backgroundSound->stop();
    if (dispose) backgroundSound->dispose();
}

void NightWatchGame::gamePaused(State&) {
    if (backgroundSound) backgroundSound->pause();
}

void NightWatchGame::gameResumed() {
    // After the end the result dialog stays quiet: the stopped music is not replayed.
    if (backgroundSound && !completed) backgroundSound->play();
}

void NightWatchGame::gameComplete() {
    if (completed) return;
    // Set before the base class takes over, so a resume during the result no longer starts the
    // music.
    completed = true;
    // Only stopped here; gameDisposed frees the track later.
    stopBackgroundSound(false);
    AbstractVelmoriaGame::gameComplete();
}

void NightWatchGame::gameDisposed() {
    // The game's own music and click map texture go before the base class disposes of the rest.
    stopBackgroundSound(true);
    backgroundSound = nullptr;
    tryToDisposeTextureManager();
    AbstractVelmoriaGame::gameDisposed();
}

// Can be called repeatedly, as the cleared pointer makes a second call do nothing.
void NightWatchGame::tryToDisposeTextureManager() {
    if (textureManager) textureManager->dispose();
    textureManager = nullptr;
}

// The passed size is not used: both positions come from the viewport, which may have a new bottom
// edge. A larger or smaller view can also change which place on the edge is free, so the watch is
// searched for again.
void NightWatchGame::screenResized(int32_t, int32_t) {
    if (scene->watch) placeWatch();
    if (scene->button) scene->button->setY(getViewportBottomY() + BUTTON_Y);
}

// ---- assets and the result ------------------------------------------------------------------

void NightWatchGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    for (const String& s : NightWatchAssets::getSoundsToLoad()) names.push_back(s);
}

void NightWatchGame::prepareScreenAtlases(std::vector<String>& atlases) {
    // Bonus also loads the atlas of hard, in addition to what the base class asks for.
    if (&getGameDifficulty() == &GameDifficulty::BONUS) atlases.push_back(getGameDifficultyAtlasPath(GameDifficulty::HARD));
    AbstractVelmoriaGame::prepareScreenAtlases(atlases);
}

// Looks in the atlas of the difficulty whose pictures are reused and then falls back to the base
// class. A miss in the first is normal and not logged; the caller decides whether a miss in both
// is.
Ref<ruv::g2d::TextureRegion> NightWatchGame::getScreenTextureRegion(const String& regionName,
                                                                    std::optional<int32_t> index, bool logError) {
    const GameDifficulty& reused = getNightWatchDifficulty().getReusesGameDifficulty();
    if (auto region = getTextureRegionForAtlas(getGameDifficultyAtlasPath(reused), regionName, index, false))
        return region;
    return AbstractVelmoriaGame::getScreenTextureRegion(regionName, std::nullopt, logError);
}

String NightWatchGame::preparePreloaderSpeechFileBaseName() {
    String base = AbstractVelmoriaGame::preparePreloaderSpeechFileBaseName();
    // Bonus has its own introduction speech, chosen by the suffix; the other difficulties share
    // the base name.
    if (&getGameDifficulty() == &GameDifficulty::BONUS) base += prepareDifficultySuffix();
    return base;
}

String NightWatchGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->textKey) : String();
}

String NightWatchGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->soundName) : String();
}

std::vector<AbstractVelmoriaGame::SummaryMessage> NightWatchGame::getSummaryMessageForGameResult(const model::Game& game) {
    Ref<model::GameScore> score = game.getGameScore(SCORE_ROUND_COUNT);
    // A game without a stored score counts as 0 rounds. After 3 of 5 rounds the text receives "3 /
    // 5".
    const String rounds = score ? score->getValue() : String(u"0");
    const String text = getFormattedText(SUMMARY_TEXT_ROUNDS_KEY,
                                         rounds + u" / " + ruv::num::toString(getNightWatchDifficulty().getNumberOfRounds()));
    return {SummaryMessage(SummaryImage::STATS, text)};
}

void registerNightWatchClasses() {
    static std::once_flag once;
    // Repeated calls register nothing twice. The framework's classes come first because the
    // definition below names one of them as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        framework::registerHealthBarClasses();
        ruv::utils::reflect::define<NightWatchGame>(u"cz.pelnor.velmoria.game.games.night_watch.NightWatchGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<NightWatchGame>();
    });
}

void NightWatchGame::preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>& object,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    // Without the preloader's assets there is neither picture nor text to show, so the list stays
    // as it is.
    if (!assets) return;
    const bool bonus = &getGameDifficulty() == &model::definitions::GameDifficulty::BONUS;
    components.add(PC::row(PC::animation(*assets, PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION),
                           PC::text(assets->getText(bonus ? PRELOADER_BONUS_TEXT_KEY : PRELOADER_TEXT_KEY))));
}

}  // namespace velmoria::games::night_watch
