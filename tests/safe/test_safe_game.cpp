// The safe game hosted headlessly from its row of the table of games, at every
// difficulty, on the generated sample pack: sequences played through the audio path,
// answers given by real touches on the safe's lights and the done button, the result
// dialog reached with the stars of the score resolver.
#include "tests/safe/SafeGameTestSupport.h"
#include "tests/seeds/PlaySeeds.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "games/safe/SafeLevelDefinitions.h"
#include "games/safe/VisualizationDialog.h"
#include "engine/data/ScreenUtils.h"

#include <array>
#include <functional>
#include <map>

namespace test_safe_game {

TEST_F(SafeGameTest, TheTableResolvesTheGame) {
    registerOnce();
    const auto* cls = framework::GameDefinition::SAFE.getScreenClass();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &ruv::Class::of<SafeGame>());
}

TEST_F(SafeGameTest, FourRightAnswersAtEveryDifficultyGiveThreeStars) {
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        SCOPED_TRACE(d->name().toUtf8());
        playFourRightAnswers(*d);
    }
}

// The same over seeds that change from run to run (VELMORIA_SEEDS replays given ones).
TEST_F(SafeGameTest, AnySeedIsPlayedToTheResultDialog) {
    for (const test::Play& play : test::playsToPlay(test::difficultiesToPlay(
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}))) {
        SCOPED_TRACE(play.name());
        const test::ShapedWindow window(*host, *play.shape);
        test::reseed(play.seed);
        playFourRightAnswers(*play.difficulty);
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(SafeGameTest, TwoWrongAnswersEndAfterTheSecondRound) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    play(*game, {false});
    // The explosion stays, faded, above the safe; options under it stay reachable.
    ruv::scene2d::Actor* boom = nullptr;
    ruv::scene2d::Group& background = *game->getBackgroundGroup();
    for (int32_t i = 0; i < background.getChildren().size; ++i) {
        ruv::scene2d::Actor* child = background.getChild(i);
        if (child->getWidth() == SafeGame::BOOM_WIDTH && child->getHeight() == SafeGame::BOOM_HEIGHT) boom = child;
    }
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->getTouchable(), ruv::scene2d::Touchable::disabled);
    ruv::math::Vector2 centre(boom->getWidth() / 2, boom->getHeight() / 2);
    boom->localToStageCoordinates(centre);
    EXPECT_NE(game->getStage()->hit(centre.x, centre.y, true), boom);
    play2(*game, {false});
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 600));
    EXPECT_EQ(game->getLevelFails(), 2);
    EXPECT_EQ(game->getRound(), 2);
    EXPECT_EQ(game->getGameScoreString(SafeGame::SCORE_COUNT, u"x"), u"0");
    EXPECT_EQ(game->getGameResult()->getStarCount(), 0);
    EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
}

// A press on done slid off its button gives everything back: done answers the next press.
TEST_F(SafeGameTest, APressSlidOffDoneLeavesNothingStuck) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    ruv::math::Vector2 at(game->getDoneButton()->getWidth() / 2, game->getDoneButton()->getHeight() / 2);
    game->getDoneButton()->localToStageCoordinates(at);
    game->getStage()->stageToScreenCoordinates(at);
    game->getStage()->touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, 0);
    host->step();
    EXPECT_FALSE(game->getReplayButton()->isEnabled());
    game->getStage()->touchUp(static_cast<int32_t>(at.x) - 400, static_cast<int32_t>(at.y) - 300, 0, 0);
    host->step();
    EXPECT_EQ(game->getFirstClickedButton(), nullptr);
    EXPECT_TRUE(game->getReplayButton()->isEnabled());
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
    EXPECT_EQ(game->getRound(), 0);
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    EXPECT_EQ(game->getScore(), 1);
}

// A pause and resume inside the verdict's delay, then done again: one verdict.
TEST_F(SafeGameTest, AResumeDuringTheVerdictDoesNotJudgeTwice) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, true));
    tap(*game, *game->getDoneButton());
    host->settle(20);
    ASSERT_TRUE(game->isEvaluating());
    game->performScreenPaused();
    game->performScreenResumed();
    host->step();
    EXPECT_FALSE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1; }, 600));
    host->settle(200);
    EXPECT_EQ(game->getRound(), 1);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getLevelFails(), 0);
}

// A plug carried by one finger while a second presses it, and while the screen is
// resized: the first finger carries it on into the final socket, and its release gives
// the buttons back.
TEST_F(SafeGameTest, APlugsDragSurvivesASecondFingerAndAResize) {
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "a resize during the drag" : "a second finger during the drag");
        steps->clear();
        Ref<SafeGame> game = start(GameDifficulty::MEDIUM);
        ASSERT_TRUE(game);
        ASSERT_TRUE(waitPlayed(1));
        auto* medium = static_cast<safe::SafeMechanicsMedium*>(game->getSafeGroup());
        safe::CableGroup& group = *medium->getCableGroups()[0];
        ruv::scene2d::Stage& stage = *game->getStage();
        auto screenOf = [&](ruv::math::Vector2 p) {
            stage.stageToScreenCoordinates(p);
            return p;
        };
        auto socketCentre = [&] {
            const ruv::math::Rectangle* r = medium->getFinalSocketDetect();
            ruv::math::Vector2 target(r->x + r->width / 2, r->y + r->height / 2);
            medium->localToStageCoordinates(target);
            return target;
        };
        auto moveTo = [&](ruv::math::Vector2 from, ruv::math::Vector2 to, int32_t pointer) {
            for (int i = 1; i <= 6; ++i) {
                const float t = static_cast<float>(i) / 6;
                stage.touchDragged(static_cast<int32_t>(from.x + (to.x - from.x) * t),
                                   static_cast<int32_t>(from.y + (to.y - from.y) * t), pointer);
                host->step();
            }
        };
        const ruv::math::Vector2 start = screenOf(stageCentre(*group.getConnector()));
        stage.touchDown(static_cast<int32_t>(start.x), static_cast<int32_t>(start.y), 0, 0);
        host->step();
        EXPECT_TRUE(safe::AbstractMechanics::isHolding());
        const ruv::math::Vector2 target = screenOf(socketCentre());
        const ruv::math::Vector2 middle((start.x + target.x) / 2, (start.y + target.y) / 2);
        moveTo(start, middle, 0);
        if (resize) {
            game->resize(900, 560);
            host->step();
        } else {
            const ruv::math::Vector2 second = screenOf(stageCentre(*group.getConnector()));
            stage.touchDown(static_cast<int32_t>(second.x), static_cast<int32_t>(second.y), 1, 0);
            host->step();
        }
        // The socket where it stands now on the screen.
        const ruv::math::Vector2 socket = screenOf(socketCentre());
        moveTo(middle, socket, 0);
        EXPECT_TRUE(group.isInSocket()) << "the first finger carried the plug into the socket";
        stage.touchUp(static_cast<int32_t>(socket.x), static_cast<int32_t>(socket.y), 0, 0);
        host->step();
        EXPECT_FALSE(safe::AbstractMechanics::isHolding());
        EXPECT_TRUE(group.isInSocket());
        EXPECT_TRUE(game->getReplayButton()->isEnabled());
        EXPECT_TRUE(game->getDoneButton()->isEnabled());
        if (!resize) {
            // The second finger's release changes nothing.
            stage.touchUp(static_cast<int32_t>(socket.x), static_cast<int32_t>(socket.y), 1, 0);
            host->step();
            EXPECT_FALSE(safe::AbstractMechanics::isHolding());
            EXPECT_TRUE(game->getDoneButton()->isEnabled());
        }
        // The next game is shown at the host's size again.
        host->dispose();
        host->settle(3);
    }
}

// A drag still held when its game went away; the next game's tapped light enables done.
TEST_F(SafeGameTest, ADragLeftHeldByAnEarlierGameIsForgotten) {
    safe::AbstractMechanics::setHolding(true);
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    EXPECT_FALSE(safe::AbstractMechanics::isHolding());
    ASSERT_TRUE(waitPlayed(1));
    tap(*game, *lightFor(*game, false));
    EXPECT_TRUE(game->getDoneButton()->isEnabled());
}

}  // namespace test_safe_game

namespace test_safe_game {

// The bonus rows as laid out for the first puzzle (two options), then the chosen cable
// cut by the tweezers before the verdict while the other stays whole.
TEST_F(SafeGameTest, BonusRowsStandWhereTheirLooksSayAndOnlyTheChosenCableIsCut) {
    Ref<SafeGame> game = start(GameDifficulty::BONUS);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    auto* mechanics = dynamic_cast<safe::SafeMechanicsBonus*>(game->getSafeGroup());
    ASSERT_NE(mechanics, nullptr);
    const auto& groups = mechanics->getCableGroups();
    ASSERT_EQ(groups.size(), 2u);
    const float W = mechanics->getWidth(), H = mechanics->getHeight();
    const float shares[] = {0.2f, 0.6f};
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = *safe::BonusCableTypeDefinition::values()[i];
        const safe::BonusCableGroup& g = *groups[i];
        ruv::ui::Image& socket = *g.getSocketImage();
        ruv::ui::Image& final = *g.getFinalSocketImage();
        ruv::ui::Image& cable = *g.getCableImage();
        // Without high-definition assets the stored scales double.
        EXPECT_FLOAT_EQ(socket.getWidth(), 300 * row.getSocketPercentReduction());
        EXPECT_FLOAT_EQ(row.getSocketPercentReduction(), 2 * (i == 0 ? 0.26f : 0.267f));
        EXPECT_FLOAT_EQ(final.getWidth(), 300 * row.getFinalSocketPercentReduction());
        EXPECT_FLOAT_EQ(socket.getX() + socket.getWidth(), W) << "flush with the right edge";
        EXPECT_FLOAT_EQ(socket.getY(), H * shares[i]);
        EXPECT_FLOAT_EQ(final.getX(), 0);
        EXPECT_FLOAT_EQ(g.getLightImage()->getWidth(), socket.getWidth() * row.getLightSize());
        EXPECT_FLOAT_EQ(g.getLightImage()->getX(), socket.getX() + socket.getWidth() * row.getLightX());
        EXPECT_FLOAT_EQ(cable.getX(), final.getWidth() * row.getStartPosX());
        EXPECT_FLOAT_EQ(cable.getX() + cable.getWidth(), socket.getX() + socket.getWidth() * row.getEndPosX());
        EXPECT_FLOAT_EQ(cable.getHeight(), socket.getHeight());
    }

    safe::SafeLightImage* chosen = lightFor(*game, false);
    ASSERT_NE(chosen, nullptr);
    tap(*game, *chosen);
    ASSERT_TRUE(game->getDoneButton()->isEnabled());
    tap(*game, *game->getDoneButton());
    safe::BonusCableGroup* cut = nullptr;
    safe::BonusCableGroup* whole = nullptr;
    for (const auto& g : groups) (g->getLightImage() == chosen ? cut : whole) = g.get();
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(cut->getTweezers(), nullptr) << "the tweezers come at once";
    const float cableEnd = cut->getCableImage()->getX() + cut->getCableImage()->getWidth();
    // Set at the cable's right end; the slide has begun within the press's frame.
    EXPECT_LE(cut->getTweezers()->getX(), cableEnd);
    EXPECT_GT(cut->getTweezers()->getX(), cableEnd - 0.1f * cut->getCableCutX());
    const float boundsBefore = cut->getCableImage()->getWidth();
    ASSERT_TRUE(host->stepUntil([&] { return cut->isCut(); }, 600));
    EXPECT_EQ(game->getRound(), 0) << "the cut comes before the verdict";
    EXPECT_FLOAT_EQ(cut->getTweezers()->getX(), cableEnd - cut->getCableCutX());
    EXPECT_FLOAT_EQ(cut->getCableImage()->getWidth(), boundsBefore);
    EXPECT_FALSE(whole->isCut());
    EXPECT_EQ(whole->getTweezers(), nullptr);
    ASSERT_TRUE(host->stepUntil([&] { return game->getRound() == 1 || game->isGameFinished(); }, 900));
    EXPECT_EQ(game->getLevelFails(), 1);
}

}  // namespace test_safe_game

namespace test_safe_game {

// A region drawn alone, at a size, over white, tinted; its pixels read back (top row first).
ruv::Ref<ruv::graphics::Pixmap> drawnAlone(const ruv::Ref<ruv::g2d::TextureRegion>& region, int32_t size,
                                           const ruv::graphics::Color& tint) {
    using ruv::backend::Ruv;
    const int32_t w = Ruv::graphics->getBackBufferWidth(), h = Ruv::graphics->getBackBufferHeight();
    Ruv::gl->glViewport(0, 0, w, h);
    Ruv::gl->glClearColor(1, 1, 1, 1);
    Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    auto batch = ruv::make<ruv::g2d::SpriteBatch>();
    batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
    batch->begin();
    batch->setColor(tint);
    batch->draw(*region, 0, 0, static_cast<float>(size), static_cast<float>(size));
    batch->end();
    batch->dispose();
    return ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, size, size);
}

// A shape as a grid of cells over its own bounding box (a child tells shapes apart at any
// size): the pixels the test holds that join the picture's middle.
constexpr int32_t GRID = 24;
using Mask = std::array<bool, GRID * GRID>;
template <class Inside>
Mask maskOf(const ruv::graphics::Pixmap& p, int32_t size, Inside inside) {
    std::vector<bool> held(static_cast<size_t>(size * size));
    int32_t x0 = size, y0 = size, x1 = -1, y1 = -1;
    auto holds = [&](int32_t x, int32_t y) {
        const auto c = static_cast<uint32_t>(p.getPixel(x, y));
        return inside(static_cast<int>(c >> 24), static_cast<int>(c >> 16 & 0xff), static_cast<int>(c >> 8 & 0xff));
    };
    std::vector<std::pair<int32_t, int32_t>> todo{{size / 2, size / 2}};
    if (!holds(size / 2, size / 2)) todo.clear();
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= size || y >= size || held[static_cast<size_t>(y * size + x)] || !holds(x, y)) continue;
        held[static_cast<size_t>(y * size + x)] = true;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    Mask m{};
    if (x1 < 0) return m;
    const float w = static_cast<float>(x1 - x0 + 1), h = static_cast<float>(y1 - y0 + 1);
    for (int32_t gy = 0; gy < GRID; ++gy)
        for (int32_t gx = 0; gx < GRID; ++gx) {
            const auto x = x0 + static_cast<int32_t>((static_cast<float>(gx) + 0.5f) * w / GRID);
            const auto y = y0 + static_cast<int32_t>((static_cast<float>(gy) + 0.5f) * h / GRID);
            m[static_cast<size_t>(gy * GRID + gx)] = held[static_cast<size_t>(y * size + x)];
        }
    return m;
}
double overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 0;
}

// A lamp's glass: the light shape round its middle, inside the dark socket.
Mask lampGlass(const ruv::Ref<ruv::g2d::TextureRegion>& lamp) {
    auto shot = drawnAlone(lamp, 100, ruv::graphics::Color::WHITE);
    Mask m = maskOf(*shot, 100, [](int r, int g, int b) { return r + g + b > 3 * 80; });
    shot->dispose();
    return m;
}
// A help picture, drawn black as the dialog draws it.
Mask helpShape(const ruv::Ref<ruv::g2d::TextureRegion>& picture) {
    auto shot = drawnAlone(picture, 100, ruv::graphics::Color::BLACK);
    Mask m = maskOf(*shot, 100, [](int r, int g, int b) { return r + g + b < 3 * 128; });
    shot->dispose();
    return m;
}

const ruv::Ref<ruv::g2d::TextureRegion>& regionOf(const ruv::ui::Image& image) {
    return dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable&>(*image.getDrawable()).getRegion();
}
bool sameRegion(const ruv::g2d::TextureRegion& a, const ruv::g2d::TextureRegion& b) {
    return a.getTexture() == b.getTexture() && a.getRegionX() == b.getRegionX() && a.getRegionY() == b.getRegionY();
}

// The easy help's pictures are the lamps' looks: each of the four pictures has the shape of
// the lamp look the cycle gives its number, and no other look's.
TEST_F(SafeGameTest, TheEasyHelpPicturesAreTheLampsLooks) {
    Ref<SafeGame> game = start(GameDifficulty::EASY);
    ASSERT_TRUE(game);
    ASSERT_TRUE(waitPlayed(1));
    std::vector<Mask> looks;
    for (const safe::SafeLightImageTypeDefinition* row : safe::SafeLightImageTypeDefinition::values())
        looks.push_back(lampGlass(game->getScreenTextureRegion(row->getGreyTextureRegion())));
    ASSERT_EQ(looks.size(), 3u);
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) EXPECT_LT(overlap(looks[a], looks[b]), 0.75) << a << " vs " << b;
    for (const safe::VisualizationObject* row : safe::VisualizationObject::values()) {
        SCOPED_TRACE(ruv::String(row->getImage()).toUtf8());
        const Mask shape = helpShape(game->getScreenTextureRegion(row->getImage()));
        const size_t want = static_cast<size_t>(row->ordinal()) % looks.size();
        for (size_t k = 0; k < looks.size(); ++k)
            if (k == want) EXPECT_GT(overlap(shape, looks[k]), 0.75);
            else EXPECT_LT(overlap(shape, looks[k]), overlap(shape, looks[want]) - 0.15) << "look " << k;
    }
}

// The help opened after the sequence: its pictures, in the order the sounds play, each show
// the look of the lamp whose sound it stands for, over the rounds of several draws.
TEST_F(SafeGameTest, EachEasyHelpPictureShowsTheLookOfItsSoundsLamp) {
    for (int32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        safe::SafeRandom::fix(seed);
        steps->clear();
        Ref<SafeGame> game = start(GameDifficulty::EASY);
        ASSERT_TRUE(game);
        ASSERT_TRUE(waitPlayed(1));
        const safe::SafeSequence& sequence = *game->getSafeSequence();
        // The lamp of each sound, as the child sees it now (all grey after the sequence).
        std::map<const safe::SafeSounds*, Mask> lampOf;
        for (const auto& light : game->getSafeGroup()->getLights())
            for (const safe::SafeSounds* sound : sequence.getSoundsToLights())
                if (game->getMusic(sound->getSoundPath()).get() == light->getSound().get())
                    lampOf[sound] = lampGlass(regionOf(*light));
        ASSERT_EQ(lampOf.size(), sequence.getSoundsToLights().size());
        std::vector<const safe::SafeSounds*> heard;
        const auto& entries = sequence.getGeneratedSoundSequence();
        for (size_t i = 0; i < entries.size() + static_cast<size_t>(sequence.getPlayAgainFirstXSounds()); ++i)
            if (entries[i % entries.size()] != &safe::SafeSounds::SILENCE) heard.push_back(entries[i % entries.size()]);

        tap(*game, *game->getHelpButton());
        // The dialog's pictures: images of the help's regions, left to right.
        std::vector<ruv::g2d::TextureRegion*> helpRegions;
        for (const safe::VisualizationObject* row : safe::VisualizationObject::values())
            helpRegions.push_back(game->getScreenTextureRegion(row->getImage()).get());
        std::vector<ruv::ui::Image*> pictures;
        std::function<void(ruv::scene2d::Actor&)> walk = [&](ruv::scene2d::Actor& a) {
            if (auto* image = dynamic_cast<ruv::ui::Image*>(&a); image && image->getDrawable())
                if (auto* d = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(image->getDrawable().get()))
                    for (auto* r : helpRegions)
                        if (sameRegion(*d->getRegion(), *r)) pictures.push_back(image);
            if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&a))
                for (int32_t i = 0; i < g->getChildren().size; ++i) walk(*g->getChildren().get(i));
        };
        {
            const test::LongFrames longFrames(host->harness());
            ASSERT_TRUE(host->stepUntil([&] {
                pictures.clear();
                walk(*game->getStage()->getRoot());
                return !pictures.empty();
            }, 600));
        }
        std::sort(pictures.begin(), pictures.end(), [](auto* a, auto* b) { return a->getX() < b->getX(); });
        ASSERT_EQ(pictures.size(), heard.size());
        for (size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(i);
            const Mask shape = helpShape(regionOf(*pictures[i]));
            const double own = overlap(shape, lampOf.at(heard[i]));
            EXPECT_GT(own, 0.75);
            for (const auto& [sound, lamp] : lampOf)
                if (sound != heard[i]) {
                    EXPECT_LT(overlap(shape, lamp), own - 0.15);
                }
        }
        disposeFactory();
        host->dispose();
        host->settle(3);
    }
}

// The lamps of a round are shuffled against the order of its sounds; over many shuffles of
// every easy puzzle, the picture of each sound is the look of the lamp that carries it (lamp i
// takes look i of the cycle of looks), and the shuffles do move sounds off their order.
TEST(SafeHelpPictures, FollowTheShuffledLampsOfEveryEasyPuzzle) {
    const size_t looks = safe::SafeLightImageTypeDefinition::values().size();
    int32_t moved = 0, checked = 0;
    for (int32_t seed = 1; seed <= 200; ++seed) {
        safe::SafeRandom::fix(seed);
        for (int32_t level = 1; level <= 4; ++level) {
            const auto rows = safe::SafeEasyLevelDefinition::getSequencesForLevel(level);
            for (const auto& sequence : safe::SafeEasyLevelDefinition::makeListOfSequences(rows)) {
                const auto& lamps = sequence->getSoundsToLights();
                moved += lamps != sequence->getSoundsToSequence();
                for (size_t i = 0; i < lamps.size(); ++i) {
                    const char16_t* picture = safe::VisualizationDialog::imageForSound(*sequence, lamps[i]);
                    ASSERT_NE(picture, nullptr);
                    EXPECT_EQ(ruv::String(picture), ruv::String(safe::VisualizationObject::values()[i % looks]->getImage()));
                    ++checked;
                }
                EXPECT_EQ(safe::VisualizationDialog::imageForSound(*sequence, &safe::SafeSounds::SILENCE), nullptr);
            }
        }
    }
    safe::SafeRandom::fix(std::nullopt);
    EXPECT_GT(moved, 100);
    EXPECT_GT(checked, 400);
}

}  // namespace test_safe_game
