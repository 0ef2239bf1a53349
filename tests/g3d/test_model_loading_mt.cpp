// Model and particle effect files parsed on the asset manager's worker and handed to
// the thread that drives it: many files queued at once, every one arrives whole.
// Files without meshes or textures, so no GL is needed.
#include "engine/assets/AssetManager.h"
#include "engine/g3d/G3dLoaders.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/particles/ParticleEffect.h"
#include "tests/assets/AssetTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace test_model_loading_mt {

using namespace ruv;
using namespace ruv::g3d;

TEST(ModelLoading, ManyFilesCrossFromTheWorker) {
    registerDefaultLoaders();
    auto dir = backend::FileHandle::tempDirectory(u"g3d-mt");
    auto manager = make<assets::AssetManager>(make<assets::test::RootResolver>(dir->path()));
    constexpr int kFiles = 12;
    for (int i = 0; i < kFiles; i++) {
        const std::string n = std::to_string(i);
        dir->child(String::fromUtf8("m" + n + ".g3dj"))
            ->writeString(String::fromUtf8(R"({"version": [0, 1], "id": "m)" + n + R"(", "materials": [{"id": "mat)" + n +
                                           R"("}], "nodes": [{"id": "n)" + n + R"(", "translation": [)" + n + R"(, 0, 0]}],
                  "animations": [{"id": "a", "bones": [{"boneId": "n)" + n + R"(", "keyframes": [{"keytime": 250, "translation": [1, 2, 3]}]}]}]})"),
                          false);
        // Each effect names the one before it.
        const std::string assets =
            i == 0 ? "" : R"({"filename": "e)" + std::to_string(i - 1) + R"(.pfx", "type": "ruv.g3d.ParticleEffect"})";
        dir->child(String::fromUtf8("e" + n + ".pfx"))
            ->writeString(String::fromUtf8(R"({"unique": {}, "data": [], "assets": [)" + assets +
                                           R"(], "resource": {"class": "ruv.g3d.ParticleEffect", "controllers": []}})"),
                          false);
    }
    for (int i = kFiles - 1; i >= 0; i--) {
        manager->load<Model>(String::fromUtf8("m" + std::to_string(i) + ".g3dj"));
        manager->load(String::fromUtf8("e" + std::to_string(i) + ".pfx"), Class::of<ParticleEffect>());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!manager->update(5)) ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "loading never finished";
    for (int i = 0; i < kFiles; i++) {
        const std::string n = std::to_string(i);
        Ref<Model> model = manager->get<Model>(String::fromUtf8("m" + n + ".g3dj"));
        ASSERT_TRUE(model);
        ASSERT_EQ(model->nodes.size, 1);
        EXPECT_EQ(model->nodes.items[0]->id.toUtf8(), "n" + n);
        EXPECT_EQ(model->materials.items[0]->id.toUtf8(), "mat" + n);
        ASSERT_EQ(model->animations.size, 1);
        EXPECT_FLOAT_EQ(model->animations.items[0]->duration, 0.25f);
        EXPECT_TRUE(manager->get<ParticleEffect>(String::fromUtf8("e" + n + ".pfx")));
    }
    // Nested effects are dependencies of the ones naming them.
    EXPECT_EQ(manager->getDependencies(u"e5.pfx")->size, 1);
    manager->dispose();
    dir->deleteDirectory();
}

}  // namespace test_model_loading_mt
