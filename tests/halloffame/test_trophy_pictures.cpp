// The trophies' and the all-trophies flip-book's pictures as the built pack holds them:
// drawings with many colours and edges that stand free on the wall (no flat fill, clear
// corners), each unlike the others where their rows differ, one form per kind of trophy,
// and frames that move from one to the next.
#include "app/ranks/ITrophyCatalog.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/animation/AllTrophiesAnimation.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "tests/halloffame/PackPictures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velmoria::test::test_trophy_pictures {
namespace {

using ranks::TrophyHelper;
using ruv::String;

const std::string WALL = "screen/halloffame/halloffame.atlas";
const std::string GLOBAL = "game/_global/_global.atlas";
const std::string APPLICATION = "_global/application/application.atlas";

struct Look {
    size_t colours = 0;    // distinct colours of the shown pixels, 5 bits a channel
    double edges = 0;      // share of pixels with a sharp step to the right or below
    double flatShare = 0;  // share of the shown pixels in the commonest exact colour
};

Look lookOf(const PackPicture& p) {
    std::map<uint32_t, int> exact;
    std::set<uint32_t> coarse;
    int shown = 0, edges = 0;
    auto luma = [&](int32_t x, int32_t y) {
        const auto c = p.at(x, y);
        return (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) * c[3] / 255;
    };
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const auto c = p.at(x, y);
            if (x + 1 < p.width && std::abs(luma(x + 1, y) - luma(x, y)) > 32) ++edges;
            else if (y + 1 < p.height && std::abs(luma(x, y + 1) - luma(x, y)) > 32) ++edges;
            if (c[3] < 128) continue;
            ++shown;
            ++exact[uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | uint32_t(c[3])];
            coarse.insert(uint32_t(c[0] >> 3) << 15 | uint32_t(c[1] >> 3) << 10 | uint32_t(c[2] >> 3) << 5);
        }
    Look l;
    l.colours = coarse.size();
    l.edges = double(edges) / (double(p.width) * p.height);
    int most = 0;
    for (const auto& [c, n] : exact) most = std::max(most, n);
    l.flatShare = shown ? double(most) / shown : 1;
    return l;
}

std::string wallName(const ranks::ITrophyDefinition& t, const TrophyHelper::TrophyType& type, bool rankedWall) {
    const String key = t.getTrophyNameKey();
    return (rankedWall ? TrophyHelper::getRankedFullPath(key, type) : TrophyHelper::getFullPath(key, type)).toUtf8();
}

TEST(TrophyPictures, EveryTrophyIsADrawingThatStandsFree) {
    auto& pack = PackPictures::get();
    int checked = 0;
    for (const auto& trophy : TrophyHelper::allTrophies())
        for (bool rankedWall : {false, true})
            for (const auto* type : {&TrophyHelper::TrophyType::EMPTY, &TrophyHelper::TrophyType::FULL,
                                     &TrophyHelper::TrophyType::SMALL}) {
                const std::string name = wallName(*trophy, *type, rankedWall);
                SCOPED_TRACE(name);
                const PackPicture& p = pack.picture(type == &TrophyHelper::TrophyType::SMALL ? GLOBAL : WALL, name);
                const Look l = lookOf(p);
                const bool empty = type == &TrophyHelper::TrophyType::EMPTY;
                // A missing trophy is a grey ghost of itself: fewer colours, still its form.
                EXPECT_GE(l.colours, empty ? 10u : 60u);
                EXPECT_GE(l.edges, 0.03);
                EXPECT_LE(l.flatShare, 0.2) << "no flat fill";
                EXPECT_EQ(p.at(0, 0)[3], 0) << "stands free: the wall shows at its corners";
                EXPECT_EQ(p.at(p.width - 1, 0)[3], 0);
                ++checked;
            }
    EXPECT_EQ(checked, 84 * 6);
}

TEST(TrophyPictures, TrophiesDifferWhereTheirRowsDiffer) {
    auto& pack = PackPictures::get();
    const auto trophies = TrophyHelper::allTrophies();
    auto pic = [&](size_t i, const TrophyHelper::TrophyType& type, bool rankedWall = false) -> const PackPicture& {
        return pack.picture(WALL, wallName(*trophies[i], type, rankedWall));
    };
    const auto& FULL = TrophyHelper::TrophyType::FULL;
    const auto& EMPTY = TrophyHelper::TrophyType::EMPTY;
    std::vector<std::vector<double>> full(trophies.size(), std::vector<double>(trophies.size()));
    for (size_t i = 0; i < trophies.size(); ++i) {
        SCOPED_TRACE(trophies[i]->name().toUtf8());
        EXPECT_GT(pic(i, FULL).differing(pic(i, EMPTY)), 0.2) << "held and missing look apart";
        const double star = pic(i, FULL).differing(pic(i, FULL, true));
        EXPECT_GT(star, 0.005) << "the highest rank's wall marks its trophies";
        EXPECT_LT(star, 0.2) << "and keeps them";
        for (size_t j = i + 1; j < trophies.size(); ++j) {
            SCOPED_TRACE(trophies[j]->name().toUtf8());
            full[i][j] = pic(i, FULL).differing(pic(j, FULL));
            EXPECT_GT(full[i][j], 0.03);
            EXPECT_GT(pic(i, EMPTY).differing(pic(j, EMPTY)), 0.005);
        }
    }
    // One form per kind of trophy: two games' trophies of one slot are closer than two
    // slots of one game (a cup is a cup whatever its game).
    double sameSlot = 0, sameGame = 0;
    int slots = 0, games = 0;
    for (size_t i = 0; i < 78; ++i)
        for (size_t j = i + 1; j < 78; ++j) {
            const double d = full[i][j];
            if (i % 6 == j % 6) sameSlot += d, ++slots;
            else if (i / 6 == j / 6) sameGame += d, ++games;
        }
    EXPECT_LT(sameSlot / slots * 2, sameGame / games);
}

const PackPicture& frame(int f) {
    return PackPictures::get().picture(APPLICATION, ranks::AllTrophiesAnimation::frameName(f).toUtf8());
}

TEST(AllTrophiesFrames, EachFrameIsADrawingAndTheFlipBookMoves) {
    std::vector<int> shown{1};
    for (int f : ranks::AllTrophiesAnimation::frameSequence()) shown.push_back(f);
    std::set<int> distinct(shown.begin(), shown.end());
    ASSERT_EQ(distinct.size(), 43u);
    for (int f : distinct) {
        SCOPED_TRACE(f);
        const Look l = lookOf(frame(f));
        EXPECT_GE(l.colours, 100u);
        EXPECT_GE(l.edges, 0.01);
        EXPECT_LE(l.flatShare, 0.2) << "no flat fill";
        // Drawn 0.7 of the screen wide: it must fit the height of a wide screen (16:9).
        EXPECT_LE(0.7 * 16 / 9 * frame(f).height / frame(f).width, 0.95);
    }
    for (size_t i = 1; i < shown.size(); ++i) {
        SCOPED_TRACE(std::to_string(shown[i - 1]) + " to " + std::to_string(shown[i]));
        EXPECT_GT(frame(shown[i - 1]).differing(frame(shown[i])), 0.01) << "each change shows";
    }
    for (int a : distinct)
        for (int b : distinct)
            if (a < b) {
                EXPECT_GT(frame(a).differing(frame(b)), 0.01) << a << " and " << b;
            }
}

}  // namespace
}  // namespace velmoria::test::test_trophy_pictures
