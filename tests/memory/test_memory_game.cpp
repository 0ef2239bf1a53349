// The memory game played headlessly on the generated pack: the photograph, the black-out,
// then real touches on the room, drags of cards onto their numbers, the done button and
// the result dialog.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/g2d/Animation.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/ui/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "engine/utils/reflect/Define.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/MemoryModule.h"
#include "games/memory/model/Positions.h"
#include "games/memory/positioner/CardPositioner.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ShapePlay.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glob.h>

namespace test_memory_game {

using namespace velmoria;
using namespace velmoria::games::memory;
using game_objects::GameObject;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

void registerRecorder() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerMemoryClasses();
        framework::registerGameDefinitionClasses();
    });
}

class MemoryPlay : public velmoria::test::GamePackTest {
protected:
    MemoryPlay()
        : GamePackTest(4242, {.drawEveryInWaits = velmoria::test::WAIT_DRAWS_EVERY, .device = velmoria::test::realScreen()}) {}
    // The room's spots come from the game's unseeded draws; fixed here, every run plays
    // the same rooms.
    static constexpr uint64_t ROOM_SEED = 2;
    void SetUp() override {
        registerRecorder();
        GamePackTest::SetUp();
        MemoryRandom::fix(ROOM_SEED);
    }
    void TearDown() override {
        GamePackTest::TearDown();
        MemoryRandom::fix(std::nullopt);
    }

    Ref<MemoryGame> start(const GameDifficulty& difficulty) {
        auto game = make<MemoryGame>();
        showGame(game, model::definitions::GameDefinition::MEMORY_GAME, difficulty);
        return game;
    }

    // A child's touch at a point of the stage: a whole point of the screen, through the
    // game's own input, never off the screen.
    enum class Finger { Down, Drag, Up };
    void touch(MemoryGame& game, Finger what, ruv::math::Vector2 at, int32_t pointer = 0) {
        velmoria::test::GameFingers fingers(game);
        if (what == Finger::Down) fingers.down(at, pointer);
        if (what == Finger::Drag) fingers.drag(at, pointer);
        if (what == Finger::Up) fingers.up(at, pointer);
    }
    static ruv::math::Vector2 centre(ruv::scene2d::Actor& a) {
        ruv::math::Vector2 c(a.getWidth() / 2, a.getHeight() / 2);
        a.localToStageCoordinates(c);
        return c;
    }
    // A point of the actor on the screen that no other actor covers (number cards lie
    // above the room), at a whole point of the screen.
    static ruv::math::Vector2 hitPoint(MemoryGame& game, ruv::scene2d::Actor& a) {
        return velmoria::test::GameFingers(game).aimAt(a, "the memory's " + a.getName().toUtf8());
    }
    void tap(MemoryGame& game, ruv::scene2d::Actor& a, int32_t pointer = 0) {
        const auto p = hitPoint(game, a);
        touch(game, Finger::Down, p, pointer);
        touch(game, Finger::Up, p, pointer);
    }
    void waitMs(int64_t ms) {
        host->harness().advanceClock(ms * 1000000);
        host->step();
    }
    // Drags a card of the strip out and drops it onto number card `number` (1-based).
    void dropOnNumber(MemoryGame& game, GameObject& card, int32_t number) {
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
        NumberCardGroup& target = *positioner.getNumberCards()[static_cast<size_t>(number - 1)];
        ruv::math::Vector2 finger = hitPoint(game, card);
        touch(game, Finger::Down, finger);
        finger.y -= 200;  // below the strip
        touch(game, Finger::Drag, finger);
        finger.y -= 1;  // now out of the strip: the card turns into its object
        touch(game, Finger::Drag, finger);
        finger.x += target.getX() + target.getWidth() / 2 - (card.getX() + card.getWidth() / 2);
        finger.y += target.getY() + 1 - card.getY();
        touch(game, Finger::Drag, finger);
        waitMs(400);  // a drop, not a tap
        touch(game, Finger::Up, finger);
    }
    // Brings each numbered object's card into view and drops it on its number (or on the
    // number `numberOf` gives for its index).
    void placeEveryCard(MemoryGame& game, const std::function<int32_t(size_t)>& numberOf = {}) {
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        for (size_t k = 0; k < objects.size(); ++k) {
            EXPECT_FALSE(game.getDoneButton()->isEnabled());
            const int32_t number = numberOf ? numberOf(k) : static_cast<int32_t>(k) + 1;
            while (!objects[k]->isVisible()) tap(game, *positioner.getCardWidget()->getMoveCardsButton());
            dropOnNumber(game, *objects[k], number);
            ASSERT_TRUE(positioner.getNumberCards()[static_cast<size_t>(number - 1)]->isFixedObject()) << k;
        }
    }
    // Waits for the answer phase of a new game.
    Ref<MemoryGame> answering(const GameDifficulty& difficulty) {
        // Steps of this game only.
        steps->stop();
        steps = velmoria::test::ScenarioRecorder::start();
        auto game = start(difficulty);
        EXPECT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 2000));
        return game;
    }
    void finish(MemoryGame& game, int32_t mistakes, int32_t stars) {
        ASSERT_TRUE(game.getDoneButton()->isEnabled());
        tap(game, *game.getDoneButton());
        EXPECT_FALSE(game.getDoneButton()->isEnabled());
        ASSERT_TRUE(host->stepUntil([&] { return game.isGameFinished(); }, 1200));
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count' ORDER BY rowid DESC LIMIT 1;"), std::to_string(mistakes) + "\n");
        ASSERT_NE(game.getGameResult(), nullptr);
        EXPECT_EQ(game.getGameResult()->getStarCount(), stars);
    }
    // A child who remembers the photograph, at any difficulty: the easy objects tapped,
    // every card on its number, and at the bonus the two new objects found; three stars.
    void playRight(const GameDifficulty& difficulty) {
        auto game = answering(difficulty);
        if (&difficulty == &GameDifficulty::EASY) {
            for (const auto& object : game->getObjectsPositioner()->getMovableGameObjects()) tap(*game, *object);
        } else {
            placeEveryCard(*game);
            ASSERT_FALSE(HasFatalFailure());
            if (auto* bonus = dynamic_cast<BonusObjectPositioner*>(game->getObjectsPositioner()))
                for (const auto& extra : bonus->getListOfExtraObjects()) tap(*game, *extra);
        }
        finish(*game, 0, 3);
    }
    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(host->databaseFile(), sql); }
};


using ruv::backend::GL20;

struct Rgb {
    int r, g, b;
};

// Draws go into a texture of this size while it lives.
struct Offscreen {
    Offscreen(int32_t w, int32_t h)
        : gl(ruv::backend::Ruv::gl20),
          target(make<ruv::graphics::Texture>(w, h, ruv::graphics::Pixmap::Format::RGBA8888)),
          fbo(gl->glGenFramebuffer()) {
        gl->glBindFramebuffer(GL20::GL_FRAMEBUFFER, fbo);
        gl->glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D,
                                   target->getTextureObjectHandle(), 0);
        EXPECT_EQ(gl->glCheckFramebufferStatus(GL20::GL_FRAMEBUFFER), GL20::GL_FRAMEBUFFER_COMPLETE);
    }
    ~Offscreen() {
        gl->glBindFramebuffer(GL20::GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffer(fbo);
    }
    ruv::backend::GL20* gl;
    Ref<ruv::graphics::Texture> target;
    int32_t fbo;
};

// The stage drawn into a texture of the back buffer's size; the colour under a stage point.
Rgb drawnColourAt(MemoryGame& game, ruv::math::Vector2 at) {
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t h = ruv::backend::Ruv::graphics->getBackBufferHeight();
    Offscreen offscreen(w, h);
    auto* gl = offscreen.gl;
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    game.getStage()->draw();
    game.getStage()->getViewport()->project(at);
    // The viewport works in points; the buffer has the back buffer's pixels.
    const float scale = static_cast<float>(w) / static_cast<float>(ruv::backend::Ruv::graphics->getWidth());
    at.x *= scale;
    at.y *= scale;
    auto buffer = ruv::data::BufferUtils::newByteBuffer(4);
    gl->glReadPixels(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 1, 1, GL20::GL_RGBA,
                     GL20::GL_UNSIGNED_BYTE, buffer.get());
    const auto* px = static_cast<const uint8_t*>(buffer->address());
    return {px[0], px[1], px[2]};
}

void expectNear(const Rgb& got, const Rgb& want) {
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
}

// Sepia of a colour: grey = 0.299 R + 0.587 G + 0.114 B, times (1.2, 1.0, 0.8), saturated.
Rgb sepia(Rgb c) {
    const double grey = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    auto sat = [](double v) { return static_cast<int>(std::lround(std::min(255.0, v))); };
    return {sat(grey * 1.2), sat(grey), sat(grey * 0.8)};
}

// Points of the room are in the background group's own coordinates: the photograph shows
// the room smaller, inside its frame, so a room point lies elsewhere on the stage then.
ruv::math::Vector2 roomPoint(MemoryGame& game, ruv::scene2d::Actor& a, ruv::math::Vector2 p) {
    a.localToStageCoordinates(p);
    game.getBackgroundGroup()->stageToLocalCoordinates(p);
    return p;
}
ruv::math::Vector2 onStage(MemoryGame& game, ruv::math::Vector2 roomPoint) {
    game.getBackgroundGroup()->localToStageCoordinates(roomPoint);
    return roomPoint;
}

// Whether a room point lies more than `margin` from every one of the actors.
bool clearOf(MemoryGame& game, const std::vector<ruv::scene2d::Actor*>& actors, ruv::math::Vector2 p, float margin) {
    for (auto* a : actors) {
        const ruv::math::Vector2 lo = roomPoint(game, *a, {0, 0}), hi = roomPoint(game, *a, {a->getWidth(), a->getHeight()});
        if (p.x > lo.x - margin && p.x < hi.x + margin && p.y > lo.y - margin && p.y < hi.y + margin) return false;
    }
    return true;
}

// A room point that no object or number card covers.
ruv::math::Vector2 bareRoomPoint(MemoryGame& game) {
    auto& positioner = *game.getObjectsPositioner();
    std::vector<ruv::scene2d::Actor*> actors;
    for (const auto& o : positioner.getMovableGameObjects()) actors.push_back(o.get());
    for (const auto& o : positioner.getFixedGameObjects()) actors.push_back(o.get());
    for (const auto& o : positioner.getNumberCards()) actors.push_back(o.get());
    const auto& room = *game.getRoomImage();
    for (float fy = 0.3f; fy < 0.9f; fy += 0.05f)
        for (float fx = 0.2f; fx < 0.9f; fx += 0.05f) {
            const ruv::math::Vector2 p(room.getX() + room.getWidth() * fx, room.getY() + room.getHeight() * fy);
            if (clearOf(game, actors, p, 20)) return p;
        }
    ADD_FAILURE() << "no bare point";
    return {0, 0};
}

// A room point of the object that no number card covers, a back-buffer pixel (8 points,
// at the photograph's smaller scale too) clear of every card: a card lies beside its object
// and reaches the object's middle.
ruv::math::Vector2 uncoveredPoint(MemoryGame& game, GameObject& object) {
    std::vector<ruv::scene2d::Actor*> cards;
    for (const auto& c : game.getObjectsPositioner()->getNumberCards()) cards.push_back(c.get());
    for (float fy : {0.5f, 0.75f, 0.25f})
        for (float fx : {0.5f, 0.75f, 0.25f}) {
            const ruv::math::Vector2 p = roomPoint(game, object, {object.getWidth() * fx, object.getHeight() * fy});
            if (clearOf(game, cards, p, 12)) return p;
        }
    ADD_FAILURE() << "every point of " << object.getName().toUtf8() << " lies under a number card";
    return {0, 0};
}

// The photograph is the room in sepia; the answer phase shows it in its own colours, and
// the batch has its own program back.
TEST_F(MemoryPlay, ThePhotographIsSepiaAndTheAnswerPhaseInItsOwnColours) {
    // Room seeds: the fixture's, and one that puts the first object on the room's first
    // spot, where its number card reaches the object's middle.
    for (uint64_t roomSeed : {ROOM_SEED, uint64_t{5}}) {
        SCOPED_TRACE(roomSeed);
        MemoryRandom::fix(roomSeed);
        steps->stop();
        steps = velmoria::test::ScenarioRecorder::start();
        auto game = start(GameDifficulty::EASY);
        auto& batch = game->getStage()->getBatch();
        const auto plainProgram = batch.getShader();
        MemoryImage* room = game->getRoomImage().get();
        // A point of the bare room and one of a numbered object: each pixel of the
        // photograph is the sepia of the same room point's pixel in the answer phase.
        ruv::math::Vector2 wall = bareRoomPoint(*game);
        ruv::math::Vector2 onObject = uncoveredPoint(*game, *game->getObjectsPositioner()->getMovableGameObjects()[0]);

        // 2 s in: the dimmer is gone and the photograph shows.
        for (int i = 0; i < 4; ++i) waitMs(500);
        ASSERT_TRUE(game->getBackgroundGroup()->isShaderEnabled());
        // Faded out, the dimmer still lies above the room and takes its touches.
        EXPECT_EQ(game->getStage()->hit(onStage(*game, wall).x, onStage(*game, wall).y, true), game->getDimmer().get());
        EXPECT_EQ(game->getDimmer()->getColor().a, 0.0f);
        // Pixel for pixel needs the same sampling as in the answer phase: for the reading the
        // room is drawn at its own size (test_memory_photo_* check the photograph's layout).
        auto& group = *game->getBackgroundGroup();
        const float scale = group.getScaleX(), x = group.getX(), y = group.getY();
        EXPECT_LT(scale, 1.0f) << "the photograph shows the room smaller, inside its frame";
        group.setScale(1);
        group.setPosition(0, 0);
        const Rgb sepiaWall = drawnColourAt(*game, onStage(*game, wall));
        const Rgb sepiaObject = drawnColourAt(*game, onStage(*game, onObject));
        group.setScale(scale);
        group.setPosition(x, y);
        EXPECT_NE(batch.getShader(), plainProgram);

        ASSERT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 2000));
        EXPECT_FALSE(game->getBackgroundGroup()->isShaderEnabled());
        EXPECT_EQ(game->getStage()->hit(onStage(*game, wall).x, onStage(*game, wall).y, true), room);
        const Rgb roomColour = drawnColourAt(*game, onStage(*game, wall));
        const Rgb objectColour = drawnColourAt(*game, onStage(*game, onObject));
        expectNear(sepiaWall, sepia(roomColour));
        expectNear(sepiaObject, sepia(objectColour));
        // The room's own colours are not already sepia: the tint came off.
        const Rgb roomSepia = sepia(roomColour);
        EXPECT_GT(std::abs(roomColour.r - roomSepia.r) + std::abs(roomColour.g - roomSepia.g) +
                      std::abs(roomColour.b - roomSepia.b),
                  12);
        EXPECT_EQ(batch.getShader(), plainProgram);
    }
}

// One colour over a 16 x 16 picture.
Ref<ruv::ui::Image> swatch(uint32_t rgba, float x) {
    auto pixmap = make<ruv::graphics::Pixmap>(16, 16, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(static_cast<int32_t>(rgba));
    pixmap->fill();
    auto image = make<ruv::ui::Image>(make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pixmap)));
    image->setBounds(x, 0, 16, 16);
    return image;
}

// The tint on a plain batch: the group and what follows it in the frame (the photo frame
// and the dimmer) read sepia while it is on; once off, the next frame has the batch's own
// program and colours; disposing while installed hands the program back first.
TEST(MemoryTint, SepiaWhileOnOwnColoursAndProgramOnceOff) {
    velmoria::test::ScreenHost::get();
    Offscreen offscreen(48, 16);
    auto* gl = offscreen.gl;
    gl->glViewport(0, 0, 48, 16);
    ruv::g2d::SpriteBatch batch;
    batch.getProjectionMatrix().setToOrtho2D(0, 0, 48, 16);
    const auto plain = batch.getShader();

    auto group = make<BackgroundGroup>();
    const Rgb room{0x30, 0x70, 0xc0}, after{0xe0, 0x40, 0x20};
    group->addActor(swatch(0x3070c0ffu, 0));
    auto follower = swatch(0xe04020ffu, 32);  // drawn after the group, like the frame
    auto frame = [&] {
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        batch.begin();
        group->draw(batch, 1);
        follower->draw(batch, 1);
        batch.end();
        auto buffer = ruv::data::BufferUtils::newByteBuffer(48 * 4);
        gl->glReadPixels(0, 8, 48, 1, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, buffer.get());
        const auto* px = static_cast<const uint8_t*>(buffer->address());
        return std::pair<Rgb, Rgb>{{px[8 * 4], px[8 * 4 + 1], px[8 * 4 + 2]},
                                   {px[40 * 4], px[40 * 4 + 1], px[40 * 4 + 2]}};
    };

    auto [plainRoom, plainAfter] = frame();
    expectNear(plainRoom, room);
    group->enableShader();
    for (int i = 0; i < 2; ++i) {
        auto [r, a] = frame();
        expectNear(r, sepia(room));
        expectNear(a, sepia(after));
    }
    group->disableShader();
    auto [offRoom, offAfter] = frame();
    expectNear(offRoom, room);
    expectNear(offAfter, after);
    EXPECT_EQ(batch.getShader(), plain);

    group->enableShader();
    frame();
    EXPECT_NE(batch.getShader(), plain);
    group->disposeShader();
    EXPECT_EQ(batch.getShader(), plain);
    auto [disposedRoom, disposedAfter] = frame();  // draws with the batch's own program
    expectNear(disposedAfter, after);
}

// Hands out what the preloader asks for and writes down each request, in order.
class FakePreloaderAssets : public framework::PreloaderAssetsManager {
public:
    std::vector<std::string> asked;
    Ref<ruv::g2d::TextureRegion> getTextureRegion(const String& name) override {
        asked.push_back("region " + name.toUtf8());
        return region();
    }
    Ref<RegionAnimation> getAnimation(const String& name, int frames, float duration) override {
        asked.push_back("animation " + name.toUtf8() + " " + std::to_string(frames) + " " + std::to_string(duration));
        ruv::utils::Array<Ref<ruv::g2d::TextureRegion>> keyFrames;
        for (int i = 0; i < frames; ++i) keyFrames.add(region());
        return make<RegionAnimation>(duration, keyFrames);
    }
    String getText(const String& key) override {
        asked.push_back("text " + key.toUtf8());
        return u"wording of " + key;
    }

private:
    static Ref<ruv::g2d::TextureRegion> region() {
        static Ref<ruv::graphics::Texture> texture = [] {
            auto pixmap = make<ruv::graphics::Pixmap>(8, 8, ruv::graphics::Pixmap::Format::RGBA8888);
            return make<ruv::graphics::Texture>(pixmap);
        }();
        return make<ruv::g2d::TextureRegion>(texture);
    }
};

TEST_F(MemoryPlay, ThePreloaderShowsTheDifficultysAnimationBesideItsText) {
    struct Case {
        const GameDifficulty* difficulty;
        const char* animation;
        const char* text;
        const char* speechEnd;
    };
    const Case cases[] = {
        {&GameDifficulty::EASY, "animation preloader_anim_e 9 0.500000", "text memory_game_preloader_easy", "_e.mp3"},
        {&GameDifficulty::MEDIUM, "animation preloader_anim_mh 8 0.500000", "text memory_game_preloader", "_mh.mp3"},
        {&GameDifficulty::HARD, "animation preloader_anim_mh 8 0.500000", "text memory_game_preloader", "_mh.mp3"},
        {&GameDifficulty::BONUS, "animation preloader_anim_b 10 0.500000", "text memory_game_preloader_bonus",
         "_b.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::MEMORY_GAME.number(), c.difficulty->getDifficultyNumber());
        auto game = make<MemoryGame>();
        auto assets = make<FakePreloaderAssets>();
        ruv::utils::Array<Ref<ruv::Object>> components;
        game->preparePreloaderContent(600, 400, assets, components);
        EXPECT_EQ(assets->asked, (std::vector<std::string>{c.animation, c.text}));
        ASSERT_EQ(components.size, 1);
        EXPECT_NE(dynamic_cast<ui::TwoColumnContentDialogComponent*>(components.get(0).get()), nullptr);
        EXPECT_EQ(game->preparePreloaderAtlasPath(), String(u"_preloader/memory/memory.atlas"));
        EXPECT_TRUE(game->preparePreloaderSpeechPath().endsWith(String::fromUtf8(c.speechEnd)))
            << game->preparePreloaderSpeechPath().toUtf8();
    }
    // Anything but a preloader asset manager adds nothing.
    auto game = make<MemoryGame>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(600, 400, make<ruv::Object>(), components);
    EXPECT_EQ(components.size, 0);
}

// The photo sequence on the fake clock: black, the photograph from 1.3 s to the photo
// delay, the black-out, the changed room 1.6 s after the delay; taps before then change
// nothing.
TEST_F(MemoryPlay, PhotographAndBlackOutFollowThePhotoDelay) {
    struct Case {
        const GameDifficulty* difficulty;
        float photoDelay;
    };
    for (const Case& c : {Case{&GameDifficulty::EASY, 5}, Case{&GameDifficulty::MEDIUM, 10},
                          Case{&GameDifficulty::HARD, 10}, Case{&GameDifficulty::BONUS, 15}}) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        steps->stop();
        steps = velmoria::test::ScenarioRecorder::start();
        auto game = start(*c.difficulty);
        const int64_t t0 = host->harness().now();
        auto runTo = [&](float seconds) { host->runTo(t0 + static_cast<int64_t>(seconds * 1e9f)); };
        auto& object = *game->getObjectsPositioner()->getMovableGameObjects()[0];
        const float objectX = object.getX();
        runTo(0.9f);
        EXPECT_EQ(game->getDimmer()->getColor().a, 1.0f);  // still black
        runTo(1.45f);
        EXPECT_EQ(game->getDimmer()->getColor().a, 0.0f);
        EXPECT_TRUE(game->getBackgroundGroup()->isShaderEnabled());
        EXPECT_NE(game->getFrame()->getStage(), nullptr);
        // A tap on the photograph reaches no object.
        touch(*game, Finger::Down, centre(object));
        touch(*game, Finger::Up, centre(object));
        runTo(c.photoDelay - 0.1f);
        EXPECT_TRUE(game->getBackgroundGroup()->isShaderEnabled());
        EXPECT_NE(game->getFrame()->getStage(), nullptr);
        EXPECT_FALSE(game->getDoneButton()->isVisible());
        runTo(c.photoDelay + 0.45f);
        EXPECT_FALSE(game->getBackgroundGroup()->isShaderEnabled());
        EXPECT_EQ(game->getFrame()->getStage(), nullptr);
        EXPECT_TRUE(game->getDoneButton()->isVisible());
        EXPECT_FALSE(game->getDoneButton()->isEnabled());
        EXPECT_FALSE(steps->has(MemoryGame::SCENARIO_STEP_PHOTO_SHOWN));
        runTo(c.photoDelay + 1.7f);
        // The bus hands the step over within a few frames.
        EXPECT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 6));
        EXPECT_EQ(game->getDimmer()->getStage(), nullptr);
        EXPECT_EQ(game->getSelectedObjects(), 0);
        if (c.difficulty == &GameDifficulty::EASY) {
            EXPECT_EQ(object.getX(), objectX);
        }
        host->dispose();
        host->settle(3);
    }
}

TEST_F(MemoryPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::MEMORY_GAME.getScreenClass(), nullptr);
}

TEST_F(MemoryPlay, EasyTheFourNumberedObjectsTappedGiveThreeStars) {
    auto game = answering(GameDifficulty::EASY);
    auto& positioner = *game->getObjectsPositioner();
    for (const auto& card : positioner.getNumberCards()) EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
    for (const auto& object : positioner.getMovableGameObjects()) tap(*game, *object);
    EXPECT_EQ(game->getSelectedObjects(), 4);
    finish(*game, 0, 3);
}

// "Play again" builds the room anew on the same screen: the photo shows again, the room
// follows, and the new round is played to its result like the first.
TEST_F(MemoryPlay, PlayAgainShowsANewPhotoAndPlaysToTheResult) {
    auto game = answering(GameDifficulty::EASY);
    for (const auto& object : game->getObjectsPositioner()->getMovableGameObjects()) tap(*game, *object);
    finish(*game, 0, 3);
    ASSERT_FALSE(HasFatalFailure());
    const int64_t first = game->getGame()->getId();
    steps->clear();
    game->startNewGame();
    ASSERT_TRUE(host->stepUntil([&] { return game->getGame() && game->getGame()->getId() != first &&
                                             &game->getGamePhase() == &framework::AbstractVelmoriaGame::GamePhase::STARTED; }, 1200));
    ASSERT_TRUE(steps->waitFor(host->harness(), MemoryGame::SCENARIO_STEP_PHOTO_SHOWN, 2000));
    ASSERT_TRUE(host->stepUntil([&] { return !game->getDimmer() || !game->getDimmer()->hasParent(); }, 3000))
        << "the photo's dimmer never left the replayed room";
    for (const auto& object : game->getObjectsPositioner()->getMovableGameObjects()) tap(*game, *object);
    finish(*game, 0, 3);
}

TEST_F(MemoryPlay, EveryCardOnItsNumberOrTwoSwapped) {
    struct Case {
        const GameDifficulty* difficulty;
        bool swapTwo;
        int32_t mistakes;
    };
    for (const Case& c : {Case{&GameDifficulty::MEDIUM, false, 0}, Case{&GameDifficulty::HARD, false, 0},
                          Case{&GameDifficulty::MEDIUM, true, 2}}) {
        SCOPED_TRACE(std::string(c.difficulty->name().toUtf8()) + (c.swapTwo ? " swapped" : ""));
        auto game = answering(*c.difficulty);
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        placeEveryCard(*game, [&](size_t k) {
            return c.swapTwo && k < 2 ? 2 - static_cast<int32_t>(k) : static_cast<int32_t>(k) + 1;
        });
        ASSERT_FALSE(HasFatalFailure());
        if (!c.swapTwo) {
            // Each object stands where the photograph showed it.
            for (const auto& o : objects) {
                EXPECT_NEAR(o->getX(), o->getGameObjectX(), 1.0f);
                EXPECT_NEAR(o->getY(), o->getGameObjectY(), 1.0f);
            }
        }
        finish(*game, c.mistakes, c.mistakes == 0 ? 3 : 2);
        ASSERT_FALSE(HasFatalFailure());
        host->dispose();
        host->settle(3);
    }
}

TEST_F(MemoryPlay, ADoubleTapSendsAPlacedObjectBackAndDisablesDone) {
    auto game = answering(GameDifficulty::MEDIUM);
    auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
    const auto& objects = positioner.getMovableGameObjects();
    placeEveryCard(*game);
    ASSERT_TRUE(game->getDoneButton()->isEnabled());
    GameObject& placed = *objects[0];
    const auto at = hitPoint(*game, placed);
    touch(*game, Finger::Down, at);
    touch(*game, Finger::Up, at);
    EXPECT_FALSE(game->getDoneButton()->isEnabled());  // the touch-down freed its number
    waitMs(200);
    touch(*game, Finger::Down, at);
    touch(*game, Finger::Up, at);
    EXPECT_EQ(positioner.getCardsInWidget().back().get(), &placed);
    EXPECT_EQ(placed.getWidth(), 90);
    EXPECT_FALSE(positioner.getNumberCards()[0]->isFixedObject());
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
}

TEST_F(MemoryPlay, ASecondFingerNeitherCrashesNorFreesANumber) {
    struct Case {
        const char* name;
        bool firstFingerHolds;  // the first finger holds a placed object while done is pressed
        int32_t mistakes;
    };
    for (const Case& c : {Case{"second finger on a placed object", false, 0},
                          Case{"done pressed by a second finger", true, 1}}) {
        SCOPED_TRACE(c.name);
        auto game = answering(GameDifficulty::MEDIUM);
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        placeEveryCard(*game);
        GameObject& placed = *objects[2];
        const auto at = hitPoint(*game, placed);
        if (c.firstFingerHolds) {
            touch(*game, Finger::Down, at, 0);
            tap(*game, *game->getDoneButton(), 1);
        } else {
            for (const auto& o : objects) {
                const auto p = hitPoint(*game, *o);
                touch(*game, Finger::Down, p, 1);
                touch(*game, Finger::Up, p, 1);
            }
            for (const auto& n : positioner.getNumberCards()) EXPECT_TRUE(n->isFixedObject());
            EXPECT_TRUE(game->getDoneButton()->isEnabled());
            tap(*game, *game->getDoneButton(), 1);
        }
        ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
        EXPECT_EQ(game->getMistakes(), c.mistakes);
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'score_count' ORDER BY rowid DESC LIMIT 1;"), std::to_string(c.mistakes) + "\n");
        host->dispose();
        host->settle(3);
    }
}

TEST_F(MemoryPlay, BonusCardsAndTheTwoNewObjects) {
    auto game = answering(GameDifficulty::BONUS);
    auto& positioner = dynamic_cast<BonusObjectPositioner&>(*game->getObjectsPositioner());
    placeEveryCard(*game);
    EXPECT_FALSE(game->getDoneButton()->isEnabled());  // no new object found yet
    for (const auto& extra : positioner.getListOfExtraObjects()) tap(*game, *extra);
    finish(*game, 0, 3);
}

// Every difficulty over seeds that change from run to run, the room's draws from the
// seed too (VELMORIA_SEEDS replays given ones).
TEST_F(MemoryPlay, AnySeedIsPlayedToTheResultDialog) {
    for (const velmoria::test::Play& play : velmoria::test::playsToPlay(velmoria::test::difficultiesToPlay(
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}))) {
        SCOPED_TRACE(play.name());
        const velmoria::test::ShapedWindow window(*host, *play.shape);
        velmoria::test::reseed(play.seed);
        MemoryRandom::fix(static_cast<uint64_t>(play.seed));
        playRight(*play.difficulty);
        ASSERT_FALSE(HasFatalFailure());
        host->dispose();
        host->settle(3);
    }
}

}  // namespace test_memory_game
