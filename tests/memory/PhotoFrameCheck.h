/*
 * Measures the frame's opening from its picture, then shows one room after another and checks that
 * the visible pictures stay inside. The frame's pixels give the opening as shares of the picture,
 * and those shares are applied to the frame actor's box on the stage. Room objects are gathered by
 * walking the background group and compared in the same stage coordinates. PhotoFrame ties this
 * together: it registers the classes the game needs, pins the room's random draws to a seed and
 * releases them in teardown.
 */
#pragma once
// The photograph on a screen of a given shape: every object the room shows lies wholly
// inside the photo frame's opening, over many rooms at every difficulty. The opening is
// read from the frame picture's own pixels in the pack (where its alpha falls), not from
// the game. One screen per program run, so one test file per shape.
#include "app/framework/table/GameDefinition.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/MemoryModule.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace velmoria::test::memory_photo {

using games::memory::MemoryGame;
using games::memory::MemoryRandom;
using model::definitions::GameDifficulty;

// The frame picture's opening as shares of the picture: left, bottom, right, top (y up).
struct Opening {
    // The defaults describe an opening as large as the whole picture.
    float left = 0, bottom = 0, right = 1, top = 1;
};

// The picture's bounds in its atlas page, from the atlas text.
inline bool atlasBounds(const std::string& atlas, const std::string& region, int& x, int& y, int& w, int& h) {
    std::istringstream in(atlas);
    std::string line;
    bool inRegion = false;
    while (std::getline(in, line)) {
        // A line that does not start with a space is a heading, so it either opens the wanted
        // region or closes it. The name must match the whole line, and indented lines below it
        // belong to that region.
        if (!line.empty() && line[0] != ' ') inRegion = line == region;
        const auto at = line.find("bounds:");
        // 7 is the length of "bounds:", so reading starts at the first number. All four must be
        // read for the call to succeed.
        if (inRegion && at != std::string::npos)
            return std::sscanf(line.c_str() + at + 7, " %d,%d,%d,%d", &x, &y, &w, &h) == 4;
    }
    return false;
}

// Along the middle row and column, the first pixels from each edge whose alpha is below half.
inline Opening frameOpening() {
    using loader::AssetsStorageType;
    using loader::VelmoriaAbstractFileManager;
    const auto atlas = VelmoriaAbstractFileManager::getFileStoragePathFileHandle(AssetsStorageType::EXTERNAL,
                                                                                 u"game/memory/memory.atlas");
    const auto page = VelmoriaAbstractFileManager::getFileStoragePathFileHandle(AssetsStorageType::EXTERNAL,
                                                                                u"game/memory/memory.png");
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(atlasBounds(atlas->readString().toUtf8(), "gfx/photo_frame", x, y, w, h));
    // With no size there is nothing to scan and the shares below would divide by zero. The failed
    // expectation above has already marked the test.
    if (w <= 0 || h <= 0) return {};
    ruv::graphics::Pixmap pixels(*page);
    // Alpha is the lowest byte of an RGBA8888 pixel. px and py count from the picture's corner and
    // are shifted to its place in the page.
    auto clear = [&](int px, int py) { return (pixels.getPixel(x + px, y + py) & 0xff) < 128; };
    // Each scan checks its bound before reading a pixel. If nothing is clear, left ends at w and
    // right at -1, and the two expectations below fail.
    int left = 0, right = w - 1, top = 0, bottom = h - 1;  // rows from the picture's top
    while (left < w && !clear(left, h / 2)) ++left;
    while (right >= 0 && !clear(right, h / 2)) --right;
    while (top < h && !clear(w / 2, top)) ++top;
    while (bottom >= 0 && !clear(w / 2, bottom)) --bottom;
    EXPECT_LT(left, right);
    EXPECT_LT(top, bottom);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Rows count down while shares count up, so the vertical ones are subtracted from 1. The + 1
    // takes the far edge of the last clear pixel: in a picture 100 high with clear rows 10 to 89,
    // bottom is 1 - 90/100 = 0.1 and top is 0.9.
    return {static_cast<float>(left) / fw, 1 - static_cast<float>(bottom + 1) / fh, static_cast<float>(right + 1) / fw,
            1 - static_cast<float>(top) / fh};
}

inline ruv::math::Rectangle stageBox(ruv::scene2d::Actor& a) {
    // Two opposite corners are converted to the stage. An actor flipped by a negative scale swaps
    // them, so the smaller coordinate and the absolute difference are used.
    ruv::math::Vector2 p(0, 0), q(a.getWidth(), a.getHeight());
    a.localToStageCoordinates(p);
    a.localToStageCoordinates(q);
    return ruv::math::Rectangle(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y));
}

// The visible pictures under a group, the room itself left out.
inline void shownPictures(ruv::scene2d::Group& group, const ruv::scene2d::Actor* room,
                          std::vector<ruv::scene2d::Actor*>& out) {
    auto& children = group.getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        ruv::scene2d::Actor* child = children.get(i).get();
        // This test comes before the descent, so a hidden or fully transparent group drops
        // everything under it. Groups themselves are not added, only what they hold.
        if (!child->isVisible() || child == room || child->getColor().a <= 0) continue;
        if (auto* inner = dynamic_cast<ruv::scene2d::Group*>(child))
            shownPictures(*inner, room, out);
        else if (child->getWidth() > 0 && child->getHeight() > 0)
            out.push_back(child);
    }
}

class PhotoFrame : public GamePackTest {
protected:
    explicit PhotoFrame(platform::device::DeviceConfig screen) : GamePackTest(4242, {.device = screen}) {}
    explicit PhotoFrame(ScreenHostOptions options) : GamePackTest(4242, options) {}
    void SetUp() override {
        static std::once_flag once;
        // Registration runs once per process, however many tests use the fixture, and is finished
        // before the base class sets up.
        std::call_once(once, [] {
            games::memory::registerMemoryClasses();
            framework::registerGameDefinitionClasses();
        });
        GamePackTest::SetUp();
    }
    void TearDown() override {
        GamePackTest::TearDown();
        // Without this the last fixed seed would carry over into the next test in the same
        // process.
        MemoryRandom::fix(std::nullopt);
    }

    void checkEveryDifficulty(int rooms) {
        const Opening share = frameOpening();
        for (const GameDifficulty* d :
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
            for (int room = 1; room <= rooms; ++room) {
                SCOPED_TRACE(d->name().toUtf8() + " room " + std::to_string(room));
                // The seed is fixed before the game is made, so room n is the same room on every
                // run and the trace above is enough to find a failure again.
                MemoryRandom::fix(static_cast<uint64_t>(room));
                auto game = ruv::make<MemoryGame>();
                showGame(game, model::definitions::GameDefinition::MEMORY_GAME, *d);
                // A failed assertion leaves the whole method, so the rooms after this one are not
                // checked.
                ASSERT_TRUE(game->getFrame() && game->getFrame()->hasParent()) << "no photograph";
                const ruv::math::Rectangle frame = stageBox(*game->getFrame());
                // Shares become stage units: a frame at x = 200, 400 wide, with shares 0.1 to 0.9
                // has its opening at 240, 320 wide.
                const ruv::math::Rectangle opening(frame.x + frame.width * share.left, frame.y + frame.height * share.bottom,
                                                   frame.width * (share.right - share.left),
                                                   frame.height * (share.top - share.bottom));
                std::vector<ruv::scene2d::Actor*> pictures;
                shownPictures(*game->getBackgroundGroup(), game->getRoomImage().get(), pictures);
                // With no pictures the loop below would pass without checking anything.
                EXPECT_FALSE(pictures.empty());
                for (ruv::scene2d::Actor* picture : pictures) {
                    const ruv::math::Rectangle box = stageBox(*picture);
                    // Half a stage unit of slack on each side absorbs rounding in the conversions.
                    EXPECT_TRUE(box.x >= opening.x - 0.5f && box.y >= opening.y - 0.5f &&
                                box.x + box.width <= opening.x + opening.width + 0.5f &&
                                box.y + box.height <= opening.y + opening.height + 0.5f)
                        << picture->getName().toUtf8() << " (" << box.x << ", " << box.y << ", " << box.width << " x "
                        << box.height << ") outside the frame's opening (" << opening.x << ", " << opening.y << ", "
                        << opening.width << " x " << opening.height << ")";
                }
                // The pictures are plain pointers into this game's stage, so the game is put away
                // only after the last of them has been checked.
                host->dispose();
                host->settle(3);
            }
    }
};

}  // namespace velmoria::test::memory_photo
