// Nodes, models built from model data and their instances: hierarchy rules, transforms
// and bones, mesh ranges and bounds, materials and textures, the refused inputs, and
// what instances copy and share.
#include "engine/g3d/attributes/BlendingAttribute.h"
#include "engine/g3d/attributes/ColorAttribute.h"
#include "engine/g3d/attributes/FloatAttribute.h"
#include "engine/g3d/attributes/TextureAttribute.h"
#include "engine/g3d/model/ModelInstance.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/collision/BoundingBox.h"
#include "tests/g3d/g3d_test_support.h"
#include "tests/g3d/model_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_model {

using namespace g3dtest;
using ruv::math::Matrix4;
using ruv::math::Quaternion;
using ruv::math::Vector3;
using ruv::math::collision::BoundingBox;

namespace {

Ref<Node> named(const char16_t* id) {
    auto n = make<Node>();
    n->id = id;
    return n;
}

// getRenderables draws its Renderables from a pool, and Pool leaves the making of a new one to
// newObject.
class RenderablePool : public utils::Pool<Renderable> {
public:
    Ref<Renderable> newObject() override { return make<Renderable>(); }
};

// Two quads of one mesh, in parts "back" (z = 0, 6 indices) and "tri" (3 indices).
Ref<ModelData> twoPartData() {
    auto data = make<ModelData>();
    // Fifteen floats make five vertices, numbered 0 to 4. The fifth, (0, 0, 6), is used by "tri"
    // alone, so the two parts get different bounds. The refused cases count on these numbers: one
    // more float gives 16, and index 5 is the first one past the end.
    data->meshes.add(positionMesh(u"mesh",
                                  {0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 4, 0, 0, 0, 6},
                                  {meshPart(u"back", {0, 1, 2, 2, 3, 0}), meshPart(u"tri", {0, 1, 4})}));
    data->materials.add(material(u"red"));
    data->materials.items[0]->diffuse = graphics::Color(1, 0, 0, 1);
    data->materials.add(material(u"green"));
    data->materials.items[1]->diffuse = graphics::Color(0, 1, 0, 1);
    return data;
}

}  // namespace

TEST(Nodes, HierarchyRules) {
    auto root = named(u"root"), a = named(u"a"), b = named(u"b"), c = named(u"c");
    root->addChild(a);
    root->addChild(b);
    // root is already an ancestor of a, so this would close a loop that a recursive walk would
    // follow without end. Adding a node to itself is refused in the same way, and both refusals
    // leave the child list as it was.
    EXPECT_EQ(failure([&] { a->addChild(root); }), "Cannot add a parent as a child");
    EXPECT_EQ(failure([&] { a->addChild(a); }), "Cannot add a parent as a child");
    EXPECT_EQ(root->getChildCount(), 2);
    // An index past the end means append, and the index really used is returned: two children are
    // there, so 7 becomes 2.
    EXPECT_EQ(root->insertChild(7, c), 2);
    EXPECT_EQ(root->getChild(2), c);

    auto other = named(u"other");
    auto x = named(u"x"), y = named(u"y");
    other->addChild(named(u"o1"));
    other->addChild(named(u"o2"));
    EXPECT_EQ(other->insertChildren(5, {x, y}), 2);
    EXPECT_EQ(other->getChild(3), y);

    // Moving a child takes it from its old parent.
    root->addChild(x);
    EXPECT_EQ(other->getChildCount(), 3);
    EXPECT_EQ(x->getParent(), root.get());
    // Removing a node that is not a child leaves it alone.
    EXPECT_FALSE(other->removeChild(x));
    EXPECT_EQ(x->getParent(), root.get());
    // detach has to undo both sides, the child's parent pointer and the entry in the parent's
    // list. The true passed to contains compares by identity.
    x->detach();
    EXPECT_FALSE(x->hasParent());
    EXPECT_FALSE(root->getChildren().contains(x, true));
}

TEST(Nodes, SearchIsLevelByLevelFirstSubtreeWins) {
    {
        utils::Array<Ref<Node>> roots;
        auto A = named(u"A"), X = named(u"s"), B = named(u"s");
        A->addChild(X);
        roots.add(A);
        roots.add(B);
        // The roots A and B are compared before anything below them, so B wins although a
        // depth-first walk would meet the match under A earlier. The last argument ignores case.
        EXPECT_EQ(Node::getNode(roots, u"s", true, false), B);
        EXPECT_EQ(Node::getNode(roots, u"S", true, false), nullptr);
        EXPECT_EQ(Node::getNode(roots, u"S", true, true), B);
    }
    {
        utils::Array<Ref<Node>> roots;
        auto A = named(u"A"), X = named(u"s"), B = named(u"B"), Y = named(u"s");
        A->addChild(X);
        B->addChild(Y);
        roots.add(A);
        roots.add(B);
        // No root matches here, so the subtrees are searched one after the other and the match
        // under A ends the search. With recursion off, as in the next check, just the roots are
        // looked at.
        EXPECT_EQ(Node::getNode(roots, u"s", true, false), X);
        EXPECT_EQ(Node::getNode(roots, u"s", false, false), nullptr);
    }
}

TEST(Nodes, TransformsAndBones) {
    auto parent = named(u"p"), child = named(u"c");
    parent->addChild(child);
    parent->translation.set(10, 0, 0);
    child->translation.set(0, 5, 0);
    // true walks down to the children. A child's global matrix is the parent's global times its
    // own local, (10, 0, 0) + (0, 5, 0) here, so the parent has to be done first.
    parent->calculateTransforms(true);
    Vector3 t;
    EXPECT_EQ(child->globalTransform.getTranslation(t), Vector3(10, 5, 0));

    // Not inheriting: global = local under a moved parent.
    child->inheritTransform = false;
    parent->calculateTransforms(true);
    EXPECT_EQ(child->globalTransform.getTranslation(t), Vector3(0, 5, 0));

    // Animated: the local matrix is not rebuilt.
    child->isAnimated = true;
    child->translation.set(7, 7, 7);
    parent->calculateTransforms(true);
    EXPECT_EQ(child->localTransform.getTranslation(t), Vector3(0, 5, 0));

    // Bones: global of the bone node x inverse bind; mismatched lengths are skipped.
    auto skinned = make<NodePart>();
    skinned->invBoneBindTransforms = make<NodePart::BindMap>(true, 2);
    Matrix4 bind;
    bind.setToTranslation(-1, 0, 0);
    skinned->invBoneBindTransforms->put(parent.get(), bind);
    // One bind matrix and one bone matrix, so this part is updated. The part below has two binds
    // for three bones and must keep its identity matrices.
    skinned->bones = std::make_shared<std::vector<Matrix4>>(1);
    auto mismatched = make<NodePart>();
    mismatched->invBoneBindTransforms = make<NodePart::BindMap>(true, 2);
    mismatched->invBoneBindTransforms->put(parent.get(), bind);
    mismatched->invBoneBindTransforms->put(child.get(), bind);
    mismatched->bones = std::make_shared<std::vector<Matrix4>>(3);
    child->parts.add(skinned);
    child->parts.add(mismatched);
    // Bone matrices are built from global matrices, so calculateTransforms has to run first. The
    // parent sits at (10, 0, 0) and the bind matrix moves by -1, which gives 9.
    parent->calculateBoneTransforms(true);
    EXPECT_EQ((*skinned->bones)[0].getTranslation(t), Vector3(9, 0, 0));
    for (auto& m : *mismatched->bones) EXPECT_EQ(m.getTranslation(t), Vector3(0, 0, 0));
}

TEST(Nodes, CopyIsADeepRootSharingMaterials) {
    auto parent = named(u"p"), child = named(u"c"), grandchild = named(u"g");
    parent->addChild(child);
    child->addChild(grandchild);
    auto mat = make<Material>(u"m");
    auto part = make<NodePart>(make<MeshPart>(u"mp", nullptr, 0, 3, 4), mat);
    part->invBoneBindTransforms = make<NodePart::BindMap>(true, 1);
    part->invBoneBindTransforms->put(parent.get(), Matrix4());
    child->parts.add(part);
    child->translation.set(1, 2, 3);

    Ref<Node> copy = child->copy();
    EXPECT_FALSE(copy->hasParent());
    EXPECT_EQ(copy->translation, Vector3(1, 2, 3));
    ASSERT_EQ(copy->getChildCount(), 1);
    EXPECT_NE(copy->getChild(0), grandchild);
    EXPECT_EQ(copy->getChild(0)->getParent(), copy.get());
    const Ref<NodePart>& copied = copy->parts.items[0];
    EXPECT_NE(copied, part);
    // The mesh part is a new object with equal values, while the material is the very same object.
    // A change to the material of a bare node copy therefore reaches the source as well;
    // ModelInstance makes its own material copies.
    EXPECT_NE(copied->meshPart, part->meshPart);
    EXPECT_TRUE(copied->meshPart->equals(part->meshPart.get()));
    EXPECT_EQ(copied->material, mat);
    EXPECT_NE(copied->invBoneBindTransforms, part->invBoneBindTransforms);
    // The source part has binds but no bones array; the copy allocates one matrix for each bind,
    // here one.
    ASSERT_TRUE(copied->bones);
    EXPECT_EQ(copied->bones->size(), 1u);
}

TEST_F(ModelGL, MeshPartsCoverTheirRangesWithBounds) {
    CountingProvider provider;
    auto data = twoPartData();
    // A single-part mesh without indices.
    data->meshes.add(positionMesh(u"plain", {0, 0, 0, 1, 1, 1, 2, 2, 2}, {meshPart(u"all", {})}));
    Model model(*data, provider);
    ASSERT_EQ(model.meshes.size, 2);
    // The parts of a mesh share one index buffer in the order listed, 6 + 3 = 9 indices, so "tri"
    // starts at offset 6. For the part without indices the size is the number of vertices: nine
    // floats, three vertices.
    EXPECT_EQ(model.meshes.items[0]->getNumIndices(), 9);
    ASSERT_EQ(model.meshParts.size, 3);
    const MeshPart& back = *model.meshParts.items[0];
    const MeshPart& tri = *model.meshParts.items[1];
    const MeshPart& all = *model.meshParts.items[2];
    EXPECT_EQ(std::make_pair(back.offset, back.size), std::make_pair(0, 6));
    EXPECT_EQ(std::make_pair(tri.offset, tri.size), std::make_pair(6, 3));
    EXPECT_EQ(std::make_pair(all.offset, all.size), std::make_pair(0, 3));
    // Vertices (0,0,0)..(2,4,0) and (0,0,6) for "tri".
    EXPECT_EQ(back.center, Vector3(1, 2, 0));
    // Part "tri" uses vertices 0, 1 and 4, so its box runs from (0, 0, 0) to (2, 0, 6). Center and
    // half extents are both (1, 0, 3), and the radius is the length of the half extents, the root
    // of 1 + 0 + 9.
    EXPECT_EQ(tri.center, Vector3(1, 0, 3));
    EXPECT_EQ(tri.halfExtents, Vector3(1, 0, 3));
    EXPECT_FLOAT_EQ(tri.radius, std::sqrt(10.f));
    // Equal ranges of one mesh are equal parts, whatever their ids.
    MeshPart same(u"other", back.mesh, 0, 6, 4);
    EXPECT_TRUE(same.equals(&back));
    EXPECT_FALSE(same.equals(&tri));
}

TEST_F(ModelGL, MaterialsAndTheirTextures) {
    auto data = twoPartData();
    ModelMaterial& red = *data->materials.items[0];
    // Opacity 0.5 brings in the blending attribute and shininess 0 leaves the shininess attribute
    // out; green checks the opposite of both.
    red.opacity = 0.5f;
    red.shininess = 0;
    red.textures = make<utils::Array<Ref<ModelTexture>>>();
    auto tex = [](const char16_t* file, int32_t usage) {
        auto t = make<ModelTexture>();
        t->fileName = file;
        t->usage = usage;
        return t;
    };
    red.textures->add(tex(u"a.png", ModelTexture::USAGE_DIFFUSE));
    // Same file, other usage: the two attributes end up with one texture object, which the
    // provider is asked for once.
    red.textures->add(tex(u"a.png", ModelTexture::USAGE_NORMAL));
    red.textures->add(tex(u"gloss.png", ModelTexture::USAGE_SHININESS));
    red.textures->items[0]->uvTranslation = math::Vector2(0.25f, 0.5f);
    ModelMaterial& green = *data->materials.items[1];
    green.shininess = 8;
    green.textures = make<utils::Array<Ref<ModelTexture>>>();
    green.textures->add(tex(u"a.png", ModelTexture::USAGE_SPECULAR));

    CountingProvider provider;
    Model model(*data, provider);
    // One load per file within a material, again for the next material.
    EXPECT_EQ(provider.loads["a.png"], 2);
    EXPECT_EQ(provider.loads["gloss.png"], 1);
    // One mesh and three textures to dispose.
    EXPECT_EQ(model.getManagedDisposables().size, 4);

    const Material& r = *model.materials.items[0];
    EXPECT_EQ(str(r.id), "red");
    ASSERT_TRUE(r.get<BlendingAttribute>(BlendingAttribute::Type));
    EXPECT_EQ(r.get<BlendingAttribute>(BlendingAttribute::Type)->sourceFunction, 770);
    EXPECT_EQ(r.get<BlendingAttribute>(BlendingAttribute::Type)->destFunction, 771);
    EXPECT_FALSE(r.has(FloatAttribute::Shininess));
    EXPECT_EQ(r.get<ColorAttribute>(ColorAttribute::Diffuse)->color, graphics::Color(1, 0, 0, 1));
    auto* diffuse = r.get<TextureAttribute>(TextureAttribute::Diffuse);
    ASSERT_TRUE(diffuse);
    EXPECT_EQ(diffuse->offsetU, 0.25f);
    // Just the offset was given for this texture, so the scale falls back to 1 rather than 0,
    // which would squeeze the image to one point.
    EXPECT_EQ(diffuse->scaleV, 1.f);
    EXPECT_EQ(diffuse->textureDescription->texture, r.get<TextureAttribute>(TextureAttribute::Normal)->textureDescription->texture);
    // Usage 6 is loaded but sets nothing.
    EXPECT_EQ(r.getMask() & ~(BlendingAttribute::Type | ColorAttribute::Diffuse | TextureAttribute::Diffuse |
                              TextureAttribute::Normal),
              0);
    const Material& g = *model.materials.items[1];
    EXPECT_FALSE(g.has(BlendingAttribute::Type));
    EXPECT_EQ(g.get<FloatAttribute>(FloatAttribute::Shininess)->value, 8.f);
    EXPECT_TRUE(g.has(TextureAttribute::Specular));
}

TEST_F(ModelGL, NodesAnimationsAndLookups) {
    auto data = twoPartData();
    data->nodes.add(node(u"Root", {nodePart(u"back", u"red")}, {node(u"arm", {nodePart(u"tri", u"green")})}));
    auto anim = [](const char16_t* id, const char16_t* nodeId, float keytime) {
        auto a = make<ModelAnimation>();
        a->id = id;
        auto na = make<ModelNodeAnimation>();
        na->nodeId = nodeId;
        na->translation = make<utils::Array<Ref<ModelNodeKeyframe<Vector3>>>>();
        auto kf = make<ModelNodeKeyframe<Vector3>>();
        // The keyframe gets a time but no value, so the model has to fill one in from the node;
        // otherwise there would be nothing to dereference below.
        kf->keytime = keytime;
        na->translation->add(kf);
        a->nodeAnimations.add(na);
        return a;
    };
    // Child 0 of the root is "arm". Its translation has to be set before the Model is built, since
    // the keyframe value and the global matrix are both taken from it then.
    data->nodes.items[0]->children->at(0)->translation = Vector3(0, 1, 0);
    data->animations.add(anim(u"Walk", u"arm", 1.5f));
    data->animations.add(anim(u"ghost", u"nobody", 1));
    CountingProvider provider;
    Model model(*data, provider);

    ASSERT_EQ(model.nodes.size, 1);
    EXPECT_EQ(model.getNode(u"arm")->parts.items[0]->material, model.materials.items[1]);
    EXPECT_EQ(model.getNode(u"root"), nullptr);  // nodes: exact case
    EXPECT_EQ(model.getNode(u"arm", false), nullptr);
    ASSERT_EQ(model.animations.size, 1);  // "ghost" animates no node of the model
    EXPECT_EQ(model.getAnimation(u"walk"), model.animations.items[0]);  // animations: any case
    EXPECT_EQ(model.getAnimation(u"walk", false), nullptr);
    EXPECT_FLOAT_EQ(model.animations.items[0]->duration, 1.5f);
    // A keyframe without a value takes the node's current translation.
    EXPECT_EQ(*model.animations.items[0]->nodeAnimations.items[0]->translation->items[0]->value, Vector3(0, 1, 0));
    Vector3 t;
    EXPECT_EQ(model.getNode(u"arm")->globalTransform.getTranslation(t), Vector3(0, 1, 0));
    // Lookup by id ignores case here, but a node part must name its material exactly, as the
    // refused data below shows with "Red" for "red".
    EXPECT_EQ(model.getMaterial(u"RED"), model.materials.items[0]);
}

TEST_F(ModelGL, RefusedModelData) {
    // Each change breaks one thing in fresh data from twoPartData. An index stored as -1 reads as
    // 65535 when taken as unsigned 16-bit, so it is reported as past the end instead of passing as
    // a small number.
    struct Case {
        const char* name;
        std::function<void(ModelData&)> change;
        std::string message;
    } cases[] = {
        {"material id differs in case", [](ModelData& d) { d.nodes.add(node(u"n", {nodePart(u"back", u"Red")})); },
         "Invalid node: n"},
        {"unknown mesh part", [](ModelData& d) { d.nodes.add(node(u"n", {nodePart(u"nope", u"red")})); },
         "Invalid node: n"},
        {"no attributes", [](ModelData& d) { d.meshes.items[0]->attributes.clear(); },
         "Mesh 'mesh': no vertex attributes"},
        {"not a whole number of vertices", [](ModelData& d) { d.meshes.items[0]->vertices.push_back(1); },
         "Mesh 'mesh': vertex array of 16 floats is not a whole number of vertices of 3"},
        {"index past the vertices", [](ModelData& d) { d.meshes.items[0]->parts[1]->indices = {0, 1, 5}; },
         "Mesh 'mesh': part 'tri': index 5 is past the vertex count 5"},
        {"index above 32767 read unsigned", [](ModelData& d) { d.meshes.items[0]->parts[1]->indices = {0, 1, -1}; },
         "Mesh 'mesh': part 'tri': index 65535 is past the vertex count 5"},
        {"bone naming no node",
         [](ModelData& d) {
             // "n" names the node that holds the part, so this bone is found and the error has to
             // name "hip", the second one.
             auto part = nodePart(u"back", u"red");
             part->bones = make<utils::ArrayMap<String, Matrix4>>();
             part->bones->put(u"n", Matrix4());
             part->bones->put(u"hip", Matrix4());
             d.nodes.add(node(u"n", {part}));
         },
         "Invalid bone: hip"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = twoPartData();
        c.change(*data);
        CountingProvider provider;
        // A failed model releases the buffers of the meshes it made.
        ruv::test::Recording rec;
        // The recorder already runs when the model is built, so each buffer made before the error
        // must show its delete. Where data is refused before a buffer is made, both counts are
        // zero. The bracket in the searched text keeps calls such as glGenBuffers from being
        // counted.
        EXPECT_EQ(failure([&] { Model model(*data, provider); }), c.message);
        EXPECT_EQ(rec.count("glDeleteBuffer("), rec.count("glGenBuffer("));
    }
}

TEST_F(ModelGL, InstancesCopyMaterialsOnceAndShareMeshes) {
    auto data = twoPartData();
    // Two root nodes on one material, a third material equal to the first.
    data->materials.add(material(u"red"));
    data->materials.items[2]->diffuse = graphics::Color(1, 0, 0, 1);
    data->nodes.add(node(u"a", {nodePart(u"back", u"red")}));
    data->nodes.add(node(u"b", {nodePart(u"tri", u"red")}, {node(u"inner", {nodePart(u"tri", u"green")})}));
    CountingProvider provider;
    auto model = make<Model>(*data, provider);
    // The model's third material is equal to its first but another object.
    model->nodes.items[1]->parts.items[0]->material = model->materials.items[2];

    // The instance makes one copy for each distinct material value: red and its equal twin fold
    // into one and green is the second, so there are two although the nodes point at three
    // objects.
    ModelInstance instance(model);
    ASSERT_EQ(instance.materials.size, 2);
    const Ref<Material>& red = instance.nodes.items[0]->parts.items[0]->material;
    EXPECT_NE(red, model->materials.items[0]);
    EXPECT_EQ(instance.nodes.items[1]->parts.items[0]->material, red);
    red->set(make<ColorAttribute>(ColorAttribute::Diffuse, graphics::Color(0, 0, 1, 1)));
    EXPECT_EQ(model->materials.items[0]->get<ColorAttribute>(ColorAttribute::Diffuse)->color, graphics::Color(1, 0, 0, 1));
    // Meshes are shared.
    EXPECT_EQ(instance.nodes.items[0]->parts.items[0]->meshPart->mesh, model->meshes.items[0]);

    // Root ids: only listed root nodes; a nested id copies nothing.
    EXPECT_EQ(ModelInstance(model, std::vector<String>{u"b"}).nodes.size, 1);
    // An id that matches no root raises no error and just gives an instance without nodes; the
    // constructor for a single node throws instead.
    EXPECT_EQ(ModelInstance(model, std::vector<String>{u"inner"}).nodes.size, 0);

    // Renderables: a disabled part does not stop the children.
    ModelInstance posed(model);
    // Node "b" draws nothing itself now, but its child "inner" still does, so the list holds the
    // part of "a" and then that of "inner".
    posed.nodes.items[1]->parts.items[0]->enabled = false;
    utils::Array<Ref<Renderable>> out;
    RenderablePool pool;
    posed.getRenderables(out, pool);
    ASSERT_EQ(out.size, 2);
    EXPECT_EQ(out.items[1]->material, posed.getNode(u"inner")->parts.items[0]->material);
    EXPECT_EQ(posed.getMaterial(u"GREEN"), out.items[1]->material);
}

TEST_F(ModelGL, InstancesOfOneNodeAndTheirTransforms) {
    auto data = twoPartData();
    // "outer" has no part and just moves its child: "inner" ends up at (10, 0, 0) + (0, 5, 0) =
    // (10, 5, 0), which lets the checks tell its local from its global matrix.
    auto outer = node(u"outer", {}, {node(u"inner", {nodePart(u"tri", u"green")})});
    outer->translation = Vector3(10, 0, 0);
    outer->children->at(0)->translation = Vector3(0, 5, 0);
    data->nodes.add(outer);
    CountingProvider provider;
    auto model = make<Model>(*data, provider);
    Vector3 t;

    // Merged: the node's matrix moves into the transform.
    ModelInstance merged(model, u"inner", true, true);
    // Of the two flags, the first takes the parent's transforms into account and the second moves
    // the node's matrix into the instance transform. The node must then be left at identity, or
    // its matrix would be applied twice.
    ASSERT_EQ(merged.nodes.size, 1);
    for (int i = 0; i < 16; i++) EXPECT_EQ(merged.nodes.items[0]->localTransform.val[i], Matrix4().val[i]) << i;
    EXPECT_EQ(merged.transform->getTranslation(t), Vector3(10, 5, 0));
    ModelInstance mergedLocal(model, u"inner", false, true);
    EXPECT_EQ(mergedLocal.transform->getTranslation(t), Vector3(0, 5, 0));
    // Not merged: the parent's matrix goes into the transform, the node keeps its own.
    ModelInstance kept(model, u"inner", true, false);
    EXPECT_EQ(kept.transform->getTranslation(t), Vector3(10, 0, 0));
    EXPECT_EQ(kept.nodes.items[0]->localTransform.getTranslation(t), Vector3(0, 5, 0));
    // Root nodes only.
    EXPECT_EQ(failure([&] { ModelInstance(model, u"inner", false); }), "Node not found: inner");

    // A caller's matrix is used itself.
    Matrix4 world;
    // The instance holds the address of world, so world has to outlive it, and the move made after
    // construction shows up in the renderable: (10, 5, 0) shifted by -3 in z.
    ModelInstance placed(model, &world);
    world.setToTranslation(0, 0, -3);
    Renderable r;
    placed.getRenderable(r, *placed.getNode(u"inner"));
    EXPECT_EQ(r.worldTransform.getTranslation(t), Vector3(10, 5, -3));
    // A copy has its own copy of the transform.
    ModelInstance copy(placed);
    world.idt();
    EXPECT_EQ(copy.transform->getTranslation(t), Vector3(0, 0, -3));

    // The bounds follow the posed nodes.
    BoundingBox box;
    placed.calculateBoundingBox(box);
    EXPECT_EQ(box.min, Vector3(10, 5, 0));
    // A new translation has to go through calculateTransforms before the box can follow it. The
    // box is rebuilt at each call rather than widened, or its min would stay at x = 10. The part's
    // own box, (0, 0, 0) to (2, 0, 6), moved by (20, 5, 0) gives the corners.
    placed.nodes.items[0]->translation.set(20, 0, 0);
    placed.calculateTransforms();
    placed.calculateBoundingBox(box);
    EXPECT_EQ(box.min, Vector3(20, 5, 0));
    EXPECT_EQ(box.max, Vector3(22, 5, 6));
}

TEST_F(ModelGL, InstanceBonesAndKeyframes) {
    auto data = twoPartData();
    auto part = nodePart(u"tri", u"green");
    part->bones = make<utils::ArrayMap<String, Matrix4>>();
    Matrix4 bind;
    // Model data gives the bind matrix of the bone, and the model stores its inverse, so +1 here
    // becomes -1 in the part. With "hip" at (0, 2, 0), the bone matrix checked below moves by (-1,
    // 2, 0).
    bind.setToTranslation(1, 0, 0);
    part->bones->put(u"hip", bind);
    auto hip = node(u"hip");
    hip->translation = Vector3(0, 2, 0);
    data->nodes.add(node(u"body", {part}, {hip}));
    auto a = make<ModelAnimation>();
    a->id = u"Sway";
    auto na = make<ModelNodeAnimation>();
    na->nodeId = u"hip";
    na->rotation = make<utils::Array<Ref<ModelNodeKeyframe<Quaternion>>>>();
    auto kf = make<ModelNodeKeyframe<Quaternion>>();
    kf->keytime = 0.5f;
    kf->value = Quaternion(0, 0, 0, 1);
    na->rotation->add(kf);
    a->nodeAnimations.add(na);
    data->animations.add(a);
    CountingProvider provider;
    auto model = make<Model>(*data, provider);

    const NodePart& modelPart = *model->getNode(u"body")->parts.items[0];
    ASSERT_TRUE(modelPart.invBoneBindTransforms);
    // The keys are plain node pointers. In an instance they must be switched to the instance's own
    // nodes, or its bones would follow the model's pose.
    EXPECT_EQ(modelPart.invBoneBindTransforms->keyItems[0], model->getNode(u"hip").get());

    ModelInstance instance(model, nullptr, std::vector<String>{u"body"}, false);
    const NodePart& part0 = *instance.getNode(u"body")->parts.items[0];
    // Bones bound to the instance's own nodes, matrices computed.
    EXPECT_EQ(part0.invBoneBindTransforms->keyItems[0], instance.getNode(u"hip").get());
    ASSERT_TRUE(part0.bones);
    Vector3 t;
    EXPECT_EQ((*part0.bones)[0].getTranslation(t), Vector3(-1, 2, 0));
    // A skinned part's renderable takes the instance transform alone.
    instance.transform->setToTranslation(0, 0, 4);
    Renderable r;
    instance.getRenderable(r, *instance.getNode(u"body"));
    EXPECT_EQ(r.worldTransform.getTranslation(t), Vector3(0, 0, 4));
    EXPECT_EQ(r.bones, part0.bones);

    // Keyframes: new lists over the model's value objects, or the model's lists.
    const auto& modelTrack = model->animations.items[0]->nodeAnimations.items[0]->rotation;
    const auto& ownTrack = instance.animations.items[0]->nodeAnimations.items[0]->rotation;
    EXPECT_NE(ownTrack, modelTrack);
    EXPECT_NE(ownTrack->items[0], modelTrack->items[0]);
    // The value object is common to model and instance, so writing through it would change both,
    // while the list and the keyframe objects are separate.
    EXPECT_EQ(ownTrack->items[0]->value, modelTrack->items[0]->value);
    ModelInstance shared(model, nullptr, std::vector<String>{u"body"}, true);
    EXPECT_EQ(shared.animations.items[0]->nodeAnimations.items[0]->rotation, modelTrack);
    // Even with shared keyframes the animation is bound to the instance's own node, so playing it
    // does not move the model.
    EXPECT_EQ(shared.animations.items[0]->nodeAnimations.items[0]->node, shared.getNode(u"hip"));
    // Case-sensitive on an instance.
    EXPECT_EQ(shared.getAnimation(u"sway"), nullptr);
    EXPECT_TRUE(shared.getAnimation(u"Sway"));
}

}  // namespace test_model
