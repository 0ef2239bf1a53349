// Furniture and the depth order: picture sized by the room's percent, centre from the
// table's ratio, objects on it drawn back to front after zIndexChanged, and a comparator
// that is a strict weak order (equal depths compare 0).
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "engine/ui/Image.h"
#include "tests/protocol/ProtocolCheckedSort.h"
#include "tests/protocol/ProtocolSceneSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmoria::games::protocol::test {
namespace {

TEST(ProtocolFurniture, ComparatorIsAStrictWeakOrder) {
    struct Case {
        float lastYa, centreYa, lastYb, centreYb;
        int32_t result;
    };
    const Case cases[] = {{0, 10, 0, 20, 1}, {0, 20, 0, 10, -1}, {5, 10, 10, 5, 0}, {100, 0, 0, 99, -1},
                          {-3, 3, 0, 0, 0}};
    ObjectsPositionComparator compare;
    for (const Case& c : cases) {
        Model a(c.centreYa, 0), b(c.centreYb, 1);
        a.setLastPosition({0, c.lastYa});
        b.setLastPosition({0, c.lastYb});
        EXPECT_EQ(compare.compare(a, b), c.result);
        EXPECT_EQ(compare.compare(b, a), -c.result);
        EXPECT_EQ(compare.compare(a, a), 0) << "never before itself";
        EXPECT_FALSE(compare(a, a));
    }
}

TEST(ProtocolFurniture, PictureSizedByThePercentWithItsCentre) {
    Furniture f(FurnitureType::HARD_BIG_TABLE, region(200, 100), 50);
    EXPECT_FLOAT_EQ(f.getImageWidth(), 100);
    EXPECT_FLOAT_EQ(f.getImageHeight(), 50);
    const Ratio& middle = FurnitureType::HARD_BIG_TABLE.getMiddleRatio();
    EXPECT_FLOAT_EQ(f.getCenterPosition().x, middle[0] * 100);
    EXPECT_FLOAT_EQ(f.getCenterPosition().y, middle[1] * 50);
    EXPECT_EQ(f.getChildren().size, 1);
    EXPECT_EQ(f.getFurnitureImage()->getTouchable(), ruv::scene2d::Touchable::disabled);
    EXPECT_EQ(f.getRoomPosition(), FurnitureType::HARD_BIG_TABLE.getMapPosition());
    EXPECT_EQ(&f.getType(), static_cast<const TypeObjectDescriptor*>(&FurnitureType::HARD_BIG_TABLE));
}

// Put in any order, drawn back to front; equal depths keep the order they were put in.
TEST(ProtocolFurniture, ObjectsOnItDrawnBackToFront) {
    Furniture f(FurnitureType::HARD_BIG_TABLE, region(64, 64), 100);
    // (y on the furniture, centre y) -> depth 30, 50, 10, 30, 50
    const std::pair<float, float> placed[] = {{10, 20}, {40, 10}, {0, 10}, {20, 10}, {30, 20}};
    int id = 0;
    for (auto [y, centreY] : placed) {
        auto m = ruv::make<Model>(centreY, id++);
        f.addObjectOnFurniture(m, 5, y);
        EXPECT_EQ(m->getParent(), &f);
        EXPECT_FLOAT_EQ(m->getY(), y);
        EXPECT_FLOAT_EQ(m->getLastPosition()->y, y);
    }
    f.zIndexChanged();
    std::vector<int> drawn;
    EXPECT_EQ(f.getChildren().get(0).get(), f.getFurnitureImage().get()) << "the picture stays behind";
    for (int32_t i = 1; i < f.getChildren().size; ++i)
        drawn.push_back(static_cast<Model*>(f.getChildren().get(i).get())->id);
    EXPECT_EQ(drawn, (std::vector<int>{1, 4, 0, 3, 2}));

    f.removeObjectFromFurniture(*f.getObjectOnFurniture()[0]);
    EXPECT_EQ(f.getObjectOnFurniture().size(), 4u);
    EXPECT_EQ(f.getChildren().size, 5);
    f.clearObjects();
    EXPECT_TRUE(f.getObjectOnFurniture().empty());
    EXPECT_EQ(f.getChildren().size, 1);
}

// Many equal depths: a comparator that never answers 0 breaks the sort's contract.
TEST(ProtocolFurniture, ManyEqualDepthsSortCleanly) {
    std::vector<ruv::Ref<ObjectModel>> models;
    for (int i = 0; i < 64; ++i) {
        auto m = ruv::make<Model>(static_cast<float>(i % 3), i);
        m->setLastPosition({0, 0});
        models.push_back(m);
    }
    std::sort(models.begin(), models.end(), ObjectsPositionComparator());
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end(), ObjectsPositionComparator()));
    EXPECT_EQ(ObjectsPositionComparator::depth(*models.front()), 2.0f);
    EXPECT_EQ(ObjectsPositionComparator::depth(*models.back()), 0.0f);
}

// The room's and the furniture's sorts with the depth comparator through the checked
// algorithms, over equal and mixed depths, in every order of the input: a comparator
// that put an element before itself would abort here. A comparator that never answers
// 0 (the fault once found) does abort.
TEST(ProtocolFurniture, DepthComparatorPassesTheCheckedSorts) {
    const CheckedLess byDepth = [](const void* a, const void* b) {
        return ObjectsPositionComparator()(*static_cast<const ObjectModel*>(a), *static_cast<const ObjectModel*>(b));
    };
    struct Case {
        int count, depths;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{17, 1}, Case{40, 3}, Case{64, 64}}) {
        std::vector<ruv::Ref<Model>> models;
        for (int i = 0; i < c.count; ++i) {
            auto m = ruv::make<Model>(static_cast<float>((i * 7) % c.depths), i);
            m->setLastPosition({0, 0});
            models.push_back(m);
        }
        for (bool stable : {false, true}) {
            std::vector<const void*> order;
            for (const auto& m : models) order.push_back(m.get());
            (stable ? checkedStableSort : checkedSort)(order.data(), order.data() + order.size(), byDepth);
            for (size_t i = 1; i < order.size(); ++i)
                EXPECT_GE(ObjectsPositionComparator::depth(*static_cast<const ObjectModel*>(order[i - 1])),
                          ObjectsPositionComparator::depth(*static_cast<const ObjectModel*>(order[i])));
            if (stable)
                for (size_t i = 1; i < order.size(); ++i) {
                    const auto* a = static_cast<const Model*>(order[i - 1]);
                    const auto* b = static_cast<const Model*>(order[i]);
                    if (ObjectsPositionComparator::depth(*a) == ObjectsPositionComparator::depth(*b)) {
                        EXPECT_LT(a->id, b->id) << "equal depths keep their order";
                    }
                }
        }
    }
    const CheckedLess neverEqual = [](const void* a, const void* b) {
        return ObjectsPositionComparator().compare(*static_cast<const ObjectModel*>(a),
                                                   *static_cast<const ObjectModel*>(b)) <= 0;
    };
    auto m = ruv::make<Model>(1.0f, 0);
    m->setLastPosition({0, 0});
    std::vector<const void*> two{m.get(), m.get()};
    EXPECT_DEATH(checkedSort(two.data(), two.data() + 2, neverEqual), "irreflexive");
}

}  // namespace
}  // namespace velmoria::games::protocol::test
