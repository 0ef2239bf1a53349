// The 3D particle framework with small test components: the parallel array and its
// channels, the controller's life cycle, effects and batches, and effect files saved
// and loaded again through the asset manager (nested effect, texture asset, refused
// type tags and names).
#include "engine/assets/AssetManager.h"
#include "engine/g3d/particles/ParticleEffectLoader.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/reflect/Define.h"
#include "tests/assets/AssetTestSupport.h"
#include "tests/g3d/g3d_test_support.h"
#include "tests/g3d/model_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test_particles {

using namespace g3dtest;
using ruv::assets::AssetManager;
using ruv::backend::FileHandle;
using Any = ruv::utils::reflect::Any;

namespace {

// One log shared by the components of the whole file, in call order. It only grows, so a test that
// checks it clears it before the step it wants to see.
std::vector<std::string> calls;

// Wraps an engine component so that its life cycle calls land in the log. Self is the concrete
// class, needed by copy, and Base is the class being wrapped. OtherInfluencer wraps a class that
// is itself Logged, so its init, end and update are logged twice.
template <class Self, class Base>
class Logged : public Base {
public:
    std::string tag;
    void init() override {
        // The base runs before the entry is written, so whatever the base logs itself comes first.
        Base::init();
        calls.push_back(tag + ".init");
    }
    void start() override { calls.push_back(tag + ".start"); }
    void end() override {
        Base::end();
        calls.push_back(tag + ".end");
    }
    void update() override {
        Base::update();
        calls.push_back(tag + ".update");
    }
    void allocateChannels() override { calls.push_back(tag + ".allocate"); }
    void dispose() override { calls.push_back(tag + ".dispose"); }
    // Makes a new Self through its default constructor and carries over the tag alone. Names of
    // assets and loaded objects are not copied.
    Ref<ParticleControllerComponent> copy() override {
        auto c = make<Self>();
        c->tag = tag;
        return c;
    }
};

// Adds a position channel; saves a note and, when named, a texture asset.
class TestEmitter : public Logged<TestEmitter, Emitter> {
public:
    // Null means the emitter uses no texture. The name travels two ways: write puts it among the
    // emitter's own fields, while save records it as an asset that must be loaded along with the
    // effect.
    String texture;
    String note;
    Ref<graphics::Texture> loaded;
    TestEmitter() { tag = "emitter"; }
    void allocateChannels() override {
        // Calling the wrapper's version keeps the log entry that this override would otherwise
        // lose.
        Logged::allocateChannels();
        // Requires that the controller is set and has created its particles. This is the only
        // channel the test controllers get, so one element takes three values, and the bounding
        // box is computed from it.
        controller->particles->addChannel(ParticleChannels::Position);
    }
    void save(assets::AssetManager&, ResourceData& data) override {
        // The record is made even when there is no texture, because load fetches one
        // unconditionally. Records without a key are handed back in the order of their making, so
        // leaving one out would give this emitter another component's data.
        auto s = data.createSaveData();
        s->save(u"note", Any(String(u"kept")));
        if (!texture.isNull()) s->saveAsset(texture, Class::of<graphics::Texture>());
    }
    void load(assets::AssetManager& manager, ResourceData& data) override {
        auto s = data.getSaveData();
        note = s->load(u"note").as<String>();
        // Uses the name in the asset record, not the texture field. The loader may have found the
        // file elsewhere: textures/smoke.png in the saved effect is loaded as effects/smoke.png,
        // and the manager knows it by that name only.
        if (auto d = s->loadAsset()) loaded = manager.get<graphics::Texture>(d->fileName);
    }
    void write(data::Json& json) override {
        Emitter::write(json);
        json.writeValue(u"texture", Any(texture));
    }
    void read(data::Json& json, data::JsonValue* v) override {
        Emitter::read(json, v);
        texture = json.readValue(u"texture", &Class::of<String>(), nullptr, v).as<String>();
    }
};

class TestInfluencer : public Logged<TestInfluencer, Influencer> {
public:
    String nested;
    Ref<ParticleEffect> loaded;
    TestInfluencer() { tag = "influencer"; }
    void save(assets::AssetManager&, ResourceData& data) override {
        // As with the emitter, a record is made even without a nested effect, so that the matching
        // getSaveData in load finds one.
        auto s = data.createSaveData();
        if (!nested.isNull()) s->saveAsset(nested, Class::of<ParticleEffect>());
    }
    void load(assets::AssetManager& manager, ResourceData& data) override {
        auto s = data.getSaveData();
        if (auto d = s->loadAsset()) loaded = manager.get<ParticleEffect>(d->fileName);
    }
    void write(data::Json& json) override { json.writeValue(u"nested", Any(nested)); }
    void read(data::Json& json, data::JsonValue* v) override {
        nested = json.readValue(u"nested", &Class::of<String>(), nullptr, v).as<String>();
    }
};

class OtherInfluencer : public Logged<OtherInfluencer, TestInfluencer> {};

// Counts the calls that reach it instead of drawing. The accepted flag is what TestRenderer
// answers when asked whether it can work with this batch.
class TestBatch : public ParticleBatch {
public:
    int draws = 0, loads = 0, saves = 0;
    bool accepted = true;
    void begin() override {}
    void draw(ParticleControllerRenderData&) override { draws++; }
    void end() override {}
    void save(assets::AssetManager&, ResourceData&) override { saves++; }
    void load(assets::AssetManager&, ResourceData&) override { loads++; }
    void getRenderables(utils::Array<Ref<Renderable>>&, utils::Pool<Renderable>&) override {}
};

class TestRenderer : public Logged<TestRenderer, ParticleControllerRenderer> {
public:
    TestRenderer() {
        tag = "renderer";
        // The render data exists from construction; the controller's init then writes itself into
        // it, which the life cycle test checks.
        renderData = make<ParticleControllerRenderData>();
    }
    // The cast is unchecked, so the batches offered to a TestRenderer must be of type TestBatch.
    bool isCompatible(ParticleBatch& b) override { return static_cast<TestBatch&>(b).accepted; }
};

// The names given here are the class tags that appear in effect files. The declared base lets the
// reader tell an emitter from an influencer, and the constructor lets it create the object. It
// runs in each SetUp, so names can be defined repeatedly.
void registerTestComponents() {
    using namespace utils::reflect;
    define<TestEmitter>(u"test.g3d.TestEmitter").base<Emitter>().ctor();
    define<TestInfluencer>(u"test.g3d.TestInfluencer").base<Influencer>().ctor();
    define<OtherInfluencer>(u"test.g3d.OtherInfluencer").base<TestInfluencer>().ctor();
    define<TestRenderer>(u"test.g3d.TestRenderer").base<ParticleControllerRenderer>().ctor();
}

// Builds a controller from new components on each call, with exactly one influencer, so tests can
// compare controllers without shared parts. It is not initialised, and particles stays null until
// init.
Ref<ParticleController> controller(const char16_t* name) {
    return make<ParticleController>(name, make<TestEmitter>(), make<TestRenderer>(),
                                    std::initializer_list<Ref<Influencer>>{make<TestInfluencer>()});
}

}  // namespace

TEST(ParallelArray, ChannelsAndElements) {
    ParallelArray a(3);
    // Counts how often a channel is initialised. Adding a channel whose id is already present
    // returns the existing one and leaves the second initialiser uncalled, which would otherwise
    // overwrite live values.
    struct Init : ParallelArray::ChannelInitializer {
        int calls = 0;
        void init(ParallelArray::Channel&) override { calls++; }
    } first, second;
    auto pos = a.addChannel<ParallelArray::FloatChannel>(ParticleChannels::Position, &first);
    EXPECT_EQ(a.addChannel(ParticleChannels::Position, &second), pos);
    EXPECT_EQ(std::make_pair(first.calls, second.calls), std::make_pair(1, 0));
    auto color = a.addChannel<ParallelArray::FloatChannel>(ParticleChannels::Color);
    // A channel is sized for the capacity, not for the current element count: 3 elements of 3
    // components give 9 floats while the array is still empty.
    EXPECT_EQ(pos->data.size(), 9u);

    // Values are dealt out channel after channel.
    for (float base : {0.f, 10.f, 20.f})
        a.addElement({Any(base + 1), Any(base + 2), Any(base + 3), Any(base + 4), Any(base + 5), Any(base + 6), Any(base + 7)});
    // The seven values of the first element are split by the channels' component counts, in the
    // order the channels were added: 1 to 3 go to the position, 4 to 7 to the colour.
    EXPECT_EQ((std::vector<float>(pos->data.begin(), pos->data.begin() + 3)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ((std::vector<float>(color->data.begin(), color->data.begin() + 4)), (std::vector<float>{4, 5, 6, 7}));
    EXPECT_EQ(failure([&] { a.addElement({Any(1.f)}); }), "Capacity reached, cannot add other elements");
    EXPECT_EQ(a.size, 3);

    // The last element moves into the removed one's place, in every channel.
    a.removeElement(0);
    EXPECT_EQ(a.size, 2);
    // Removing element 0 of three moves the one built on base 20 into its place, so the position
    // starts with 21 and the colour's fourth value is 27. Order among elements is therefore not
    // kept, and an index held across a removal may point at another element.
    EXPECT_EQ(pos->data[0], 21.f);
    EXPECT_EQ(color->data[3], 27.f);
    // The limit is the element count, not the capacity: slot 2 still exists but is no longer in
    // use.
    EXPECT_EQ(failure([&] { a.removeElement(2); }), "index can't be >= size: 2 >= 2");

    // Shrinking keeps the first values.
    a.setCapacity(1);
    EXPECT_EQ((std::vector<float>(pos->data.begin(), pos->data.end())), (std::vector<float>{21, 22, 23}));
    EXPECT_EQ(a.capacity, 1);

    // Removing a channel puts the last one in its place; an unknown id fails.
    a.removeArray(ParticleChannels::Position.id);
    // The colour channel moved to index 0, so channels are to be looked up by id and not by a
    // remembered position.
    EXPECT_EQ(a.arrays.items[0], color);
    EXPECT_NE(failure([&] { a.removeArray(99); }), "<no error>");
    EXPECT_EQ(a.getChannel(ParticleChannels::Position), nullptr);

    // Integer and object channels.
    ParallelArray b(2);
    // The id 20 lies beyond the last table id, 12, so this channel can't be taken for one of the
    // predefined ones.
    auto ints = b.addChannel<ParallelArray::IntChannel>(ParallelArray::ChannelDescriptor(20, ParallelArray::ComponentKind::Int, 1));
    auto objects = b.addChannel<ParallelArray::ObjectChannel>(ParticleChannels::ParticleController);
    auto c = controller(u"c");
    b.addElement({Any(int32_t(7)), Any(c)});
    EXPECT_EQ(ints->data[0], 7);
    EXPECT_EQ(objects->data[0], c);
}

TEST(ParticleChannels, IdsStartAfterTheTable) {
    ParticleChannels channels;
    // The first free id is one past AngularVelocity3D, whose id is 12. A reset returns to that
    // start, so ids handed out before it will be given out again.
    EXPECT_EQ(channels.newId(), 13);
    EXPECT_EQ(channels.newId(), 14);
    channels.resetIds();
    EXPECT_EQ(channels.newId(), 13);
    EXPECT_EQ(ParticleChannels::AngularVelocity3D.id, 12);
    EXPECT_EQ(ParticleChannels::Interpolation4.id, -1);
}

TEST(ParticleController, LifeCycle) {
    // Earlier tests in the same process may have logged calls already.
    calls.clear();
    auto c = controller(u"fire");
    c->init();
    ASSERT_TRUE(c->particles);
    EXPECT_EQ(c->particles->capacity, 4);
    // Allocation finishes for all components before the first init, so an init can use channels
    // that another component added.
    EXPECT_EQ(calls, (std::vector<std::string>{"emitter.allocate", "influencer.allocate", "renderer.allocate",
                                              "emitter.init", "influencer.init", "renderer.init"}));
    EXPECT_EQ(c->renderer->renderData->controller, c.get());
    calls.clear();
    c->start();
    c->update(0.5f);
    EXPECT_FLOAT_EQ(c->deltaTimeSqr, 0.25f);
    // The renderer appears in neither list: starting and updating a controller concern the emitter
    // and the influencers, and the renderer is reached through draw.
    EXPECT_EQ(calls, (std::vector<std::string>{"emitter.start", "influencer.start", "emitter.update", "influencer.update"}));

    // No live particle: the batch is not reached.
    TestBatch batch;
    ASSERT_TRUE(c->renderer->setBatch(batch));
    c->draw();
    EXPECT_EQ(batch.draws, 0);
    // The element is added straight to the array, since this test emitter creates no particles of
    // its own. Three values suffice for the single position channel.
    c->particles->addElement({Any(1.f), Any(2.f), Any(3.f)});
    c->draw();
    EXPECT_EQ(batch.draws, 1);
    // With a single particle the box shrinks to its position, so the maximum is that very point.
    EXPECT_EQ(c->getBoundingBox().max, math::Vector3(1, 2, 3));

    // A second init ends the controller first (which empties the particles).
    calls.clear();
    c->init();
    // Ending runs the other way round from starting, with influencers before the emitter.
    EXPECT_EQ(calls.at(0), "influencer.end");
    EXPECT_EQ(calls.at(1), "emitter.end");
    EXPECT_EQ(c->particles->size, 0);
    calls.clear();
    c->dispose();
    // The renderer is missing from the log, so a controller's dispose covers only the emitter and
    // the influencers.
    EXPECT_EQ(calls, (std::vector<std::string>{"emitter.dispose", "influencer.dispose"}));

    // Influencers by kind: a base finds a derived one; replacing keeps the place.
    auto other = make<OtherInfluencer>();
    // Inserted in front, so that the search for the base type meets the derived influencer before
    // the plain one that was already there.
    c->influencers.insert(0, other);
    EXPECT_EQ(c->findInfluencer<TestInfluencer>(), other);
    auto replacement = make<TestInfluencer>();
    EXPECT_TRUE(c->replaceInfluencer<OtherInfluencer>(replacement));
    EXPECT_EQ(c->influencers.items[0], replacement);
    // The first call took out the only OtherInfluencer, so the second finds nothing to replace and
    // reports that by returning false.
    EXPECT_FALSE(c->replaceInfluencer<OtherInfluencer>(replacement));
    c->removeInfluencer<TestInfluencer>();
    // The list held the replacement and the original, both of type TestInfluencer. One remains, so
    // a removal takes out a single match and not all of them.
    EXPECT_EQ(c->influencers.size, 1);

    // A copy is a new controller of copied components, not initialised.
    auto copy = c->copy();
    EXPECT_NE(copy->emitter, c->emitter);
    EXPECT_FALSE(copy->particles);
    EXPECT_EQ(str(copy->name), "fire");
}

TEST(ParticleEffect, ControllersTogether) {
    ParticleEffect empty;
    // Without controllers nothing is left to wait for, so the effect counts as complete, and its
    // box stays invalid because no point was added.
    EXPECT_TRUE(empty.isComplete());
    EXPECT_FALSE(empty.getBoundingBox().isValid());

    ParticleEffect effect{controller(u"a"), controller(u"b")};
    TestBatch refusing, first, second;
    refusing.accepted = false;
    effect.setBatch({&refusing, &first, &second});
    // Batches are offered in order and a renderer keeps the first it is compatible with: the
    // refusing one is passed over, and the third is not used.
    for (int32_t i = 0; i < effect.controllers.size; i++) EXPECT_EQ(effect.controllers.items[i]->renderer->batch, &first);
    EXPECT_EQ(effect.findController(u"b"), effect.controllers.items[1]);
    EXPECT_FALSE(effect.isComplete());
    // A controller is finished once its emitter's percent reaches 1. The second one gets 2, which
    // shows that values beyond the end count as finished too.
    static_cast<Emitter&>(*effect.controllers.items[0]->emitter).percent = 1;
    static_cast<Emitter&>(*effect.controllers.items[1]->emitter).percent = 2;
    EXPECT_TRUE(effect.isComplete());
}

TEST(ResourceData, SaveDataAndSharedAssets) {
    ResourceData record;
    auto a = record.createSaveData(), b = record.createSaveData();
    a->saveAsset(u"smoke.png", Class::of<graphics::Texture>());
    b->saveAsset(u"smoke.png", Class::of<graphics::Texture>());
    b->saveAsset(u"smoke.png", Class::of<Model>());
    // Assets are shared when both name and type agree. The two textures become one entry, while
    // the same file name as a Model becomes a second, so b holds the indices 0 and 1.
    EXPECT_EQ(record.sharedAssets.size, 2);
    EXPECT_EQ(a->assets, std::vector<int32_t>{0});
    EXPECT_EQ(b->assets, (std::vector<int32_t>{0, 1}));
    // Each loadAsset call moves one step through the record's own list and returns null past its
    // end, so components must ask for assets in the order they saved them.
    EXPECT_EQ(b->loadAsset()->fileName, String(u"smoke.png"));
    EXPECT_EQ(&b->loadAsset()->type, &Class::of<Model>());
    EXPECT_EQ(b->loadAsset(), nullptr);
    record.createSaveData(u"atlas");
    EXPECT_EQ(failure([&] { record.createSaveData(u"atlas"); }), "Key already used, data must be unique, use a different key");
    // Calls without a key walk the unnamed records in the order of creation. The one stored as
    // atlas isn't part of that walk, so after a and b the next call fails.
    EXPECT_EQ(record.getSaveData(), a);
    EXPECT_EQ(record.getSaveData(), b);
    EXPECT_NE(failure([&] { record.getSaveData(); }), "<no error>");
}

// Runs on the GL fixture because the saved effect brings a texture. Paths given to the manager are
// resolved against the temporary folder, which is also where the tests write their files.
struct ParticleFiles : ModelGL {
    Ref<AssetManager> manager;
    Ref<FileHandle> dir;
    void SetUp() override {
        ModelGL::SetUp();
        registerTestComponents();
        dir = FileHandle::tempDirectory(u"g3d-particles");
        manager = make<AssetManager>(make<assets::test::RootResolver>(dir->path()));
        std::filesystem::create_directories(dir->path().toUtf8() + "/effects");
        // The image is placed beside the effects only. No textures folder exists, so the name
        // textures/smoke.png can't be found as written and the search beside the effect file has
        // to step in.
        std::filesystem::copy_file(std::filesystem::absolute(fixture("models/tex/q.png")),
                                   dir->path().toUtf8() + "/effects/smoke.png");
    }
    void TearDown() override {
        // The manager goes first, while the GL set-up its textures depend on still stands, and
        // before the folder it reads from is deleted.
        manager->dispose();
        manager = nullptr;
        dir->deleteDirectory();
        ModelGL::TearDown();
    }
    // Batches are optional: null saves the effect alone, and otherwise the compatible batches get
    // to store their own data too.
    void save(ParticleEffect& effect, const char* name, std::vector<ParticleBatch*>* batches = nullptr) {
        ParticleEffectLoader loader(manager->getFileHandleResolver());
        loader.save(effect, ParticleEffectLoader::ParticleEffectSaveParameter(dir->child(String::fromUtf8(name)), *manager, batches));
    }
    // Writes the text, tries to load it and returns what went wrong. The messages of the whole
    // cause chain are joined, because the manager wraps the loader's error and the telling text
    // may sit deeper down.
    std::string loadFailure(const char* name, const std::string& text) {
        dir->child(String::fromUtf8(name))->writeString(String::fromUtf8(text), false);
        std::string all;
        try {
            manager->load(String::fromUtf8(name), Class::of<ParticleEffect>());
            manager->finishLoading();
            return "<loaded>";
        } catch (...) {
            for (auto& m : assets::test::causeChain(std::current_exception())) all += m + " | ";
        }
        return all;
    }
};

TEST_F(ParticleFiles, SavedEffectLoadsBackWithItsAssets) {
    // The inner effect, then the outer one naming it and a texture that is not where
    // it says (it is found beside the effect file).
    ParticleEffect inner{controller(u"spark")};
    save(inner, "effects/inner.pfx");
    auto outer = make<ParticleEffect>(std::initializer_list<Ref<ParticleController>>{controller(u"fire")});
    auto& emitter = static_cast<TestEmitter&>(*outer->controllers.items[0]->emitter);
    emitter.texture = u"textures/smoke.png";
    // Both counts are set so that the check after loading sees stored values and not the emitter's
    // defaults.
    emitter.setParticleCount(2, 9);
    static_cast<TestInfluencer&>(*outer->controllers.items[0]->influencers.items[0]).nested = u"effects/inner.pfx";
    TestBatch saved, unused;
    unused.accepted = false;
    std::vector<ParticleBatch*> savedBatches{&saved, &unused};
    save(*outer, "effects/fire.pfx", &savedBatches);
    // A batch that the renderer refuses is left out of the file, so its save isn't called.
    EXPECT_EQ(std::make_pair(saved.saves, unused.saves), std::make_pair(1, 0));
    // The record's keys in their order; assets by their type names.
    const std::string text = dir->child(u"effects/fire.pfx")->readString().toUtf8();
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the beginning of the text.
    EXPECT_EQ(text.rfind("{unique:{},data:[", 0), 0u) << text;
    // The emitter's asset precedes the influencer's. The file names are stored just as the
    // components gave them; the search for their real place happens on loading.
    EXPECT_NE(text.find("assets:[{filename:textures/smoke.png,type:ruv.graphics.Texture},"
                        "{filename:effects/inner.pfx,type:ruv.g3d.ParticleEffect}],resource:{class:ruv.g3d.ParticleEffect,"),
              std::string::npos)
        << text;

    TestBatch batch;
    // The batch is held by plain pointer, so it has to outlive the loading and the effects that
    // keep it.
    auto parameter = make<ParticleEffectLoader::ParticleEffectLoadParameter>(std::vector<ParticleBatch*>{&batch});
    manager->load(u"effects/fire.pfx", Class::of<ParticleEffect>(), parameter);
    manager->finishLoading();
    Ref<ParticleEffect> effect = manager->get<ParticleEffect>(u"effects/fire.pfx");
    ASSERT_TRUE(effect);
    ASSERT_EQ(effect->controllers.size, 1);
    const ParticleController& fire = *effect->controllers.items[0];
    EXPECT_EQ(str(fire.name), "fire");
    auto* loadedEmitter = dynamic_cast<TestEmitter*>(fire.emitter.get());
    ASSERT_TRUE(loadedEmitter);
    EXPECT_EQ(std::make_pair(loadedEmitter->minParticleCount, loadedEmitter->maxParticleCount), std::make_pair(2, 9));
    EXPECT_EQ(str(loadedEmitter->note), "kept");
    // Equality with the manager's own object shows that the texture was loaded once, under the
    // place where it was found and not the one written in the file.
    EXPECT_EQ(loadedEmitter->loaded, manager->get<graphics::Texture>(u"effects/smoke.png"));
    auto* influencer = dynamic_cast<TestInfluencer*>(fire.influencers.items[0].get());
    ASSERT_TRUE(influencer && influencer->loaded);
    EXPECT_EQ(str(influencer->loaded->controllers.items[0]->name), "spark");
    // Batches: every one loads its data before the effects take them; the nested effect
    // got the outer parameter.
    EXPECT_EQ(batch.loads, 2);
    EXPECT_EQ(fire.renderer->batch, &batch);
    EXPECT_EQ(influencer->loaded->controllers.items[0]->renderer->batch, &batch);
    manager->unload(u"effects/fire.pfx");
    // Both files came in only as dependencies of the outer effect, so unloading it drops their
    // last reference. The loaded effects are still referenced here, but the manager no longer
    // lists them.
    EXPECT_FALSE(manager->isLoaded(u"effects/smoke.png"));
    EXPECT_FALSE(manager->isLoaded(u"effects/inner.pfx"));
}

TEST_F(ParticleFiles, RefusedTypeTagsAndNames) {
    // A valid resource section, used to finish the rows that test the asset list, so that the
    // asset entry is their only flaw.
    const std::string effect = R"("resource": {"class": "ruv.g3d.ParticleEffect", "controllers": []})";
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"resource": {"class": "ruv.g3d.ParticleController"}})", "Not a particle effect: ruv.g3d.ParticleController"},
        {R"({"resource": {"controllers": []}})", "Not a particle effect: the resource has no type"},
        {R"({"resource": {"class": "ruv.g3d.ParticleEffect", "controllers": [{"class": "ruv.g3d.ResourceData"}]}})",
         "Not a particle controller: ruv.g3d.ResourceData"},
        {R"({"resource": {"class": "ruv.g3d.ParticleEffect", "controllers": [{"name": "x", "emitter": {"class": "test.g3d.TestInfluencer"}}]}})",
         "Not a emitter: test.g3d.TestInfluencer"},
        {R"({"assets": [{"filename": "a.png", "type": "ruv.g3d.ParticleController"}], )", "Not an asset type: ruv.g3d.ParticleController"},
        {R"({"assets": [{"filename": "a.png", "type": "no.such.Type"}], )", "Class not found: no.such.Type"},
        {R"({"assets": [{"filename": "../../etc/x.png", "type": "ruv.g3d.ParticleEffect"}], )", "File name leaves the model's folder: ../../etc/x.png"},
        {R"({"assets": [{"filename": "/etc/x.png", "type": "ruv.g3d.ParticleEffect"}], )", "Absolute file name refused: /etc/x.png"},
        {"{not json", ""},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // A row ending in a comma and a blank is an unfinished object and gets the valid resource
        // plus the closing brace. The other rows are used as they stand.
        if (text.size() > 2 && text.substr(text.size() - 2) == ", ") text += effect + "}";
        // Each row has its own file name, so no load can be mixed up with an earlier failed one in
        // the same manager.
        const std::string name = "bad" + std::to_string(n++) + ".pfx";
        const std::string all = loadFailure(name.c_str(), text);
        EXPECT_NE(all, "<loaded>");
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

}  // namespace test_particles
