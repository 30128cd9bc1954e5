// Materials, shaders, renderers and mesh filters as kept state.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/visibility_events.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Shader;
using engine::Vector3;

// Tests on renderer copies rely on the name given here, since a copy is recognised by the suffix
// added to it.
std::shared_ptr<Material> MakeMaterial(const char* name, Color color) {
    auto m = std::make_shared<Material>(Shader::Find("Test/Unlit"));
    m->SetName(name);
    m->SetColor(color);
    return m;
}

TEST(Shader, FindGivesOneShaderPerNameAndRecordsTheNames) {
    Shader* a = Shader::Find("Test/FindA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Test/FindA");
    EXPECT_EQ(Shader::Find("Test/FindA"), a);
    EXPECT_NE(Shader::Find("Test/FindB"), a);
    // An empty name finds no shader and gives null.
    EXPECT_EQ(Shader::Find(""), nullptr);

    // The found names are static and may hold those of other tests, so the test counts its own
    // entry and does not compare the whole list. Two lookups of the name must leave one entry.
    const auto names = Shader::FoundNames();
    int seenA = 0;
    for (const auto& n : names)
        seenA += n == "Test/FindA";
    EXPECT_EQ(seenA, 1);
}

// Marking a shader as missing only hides it: once the mark is taken away, Find returns the same
// object as before, so pointers held meanwhile still match.
TEST(Shader, AMissingShaderIsNotFoundUntilPresentAgain) {
    Shader* present = Shader::Find("Test/Outline");
    Shader::SetMissing("Test/Outline", true);
    EXPECT_EQ(Shader::Find("Test/Outline"), nullptr);
    EXPECT_EQ(Shader::Find("Test/Missing/Never"), Shader::Find("Test/Missing/Never"));  // others stay
    Shader::SetMissing("Test/Outline", false);
    EXPECT_EQ(Shader::Find("Test/Outline"), present);
}

TEST(Material, KeepsPropertiesByNameAndCopiesThem) {
    Material m(Shader::Find("Test/Unlit"));
    EXPECT_EQ(m.GetColor(), Color::Clear());  // never set
    // Reading the unset colour above must not have created the property.
    EXPECT_FALSE(m.HasProperty("_Color"));
    m.SetColor(Color::Red());
    m.SetFloat("_AlphaCon", 0.25f);
    m.SetInt("_Mode", 3);
    // The colour set without a name is stored under "_Color"; the main texture below is likewise
    // the "_MainTex" entry.
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetFloat("_AlphaCon"), 0.25f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);

    auto texture = std::make_shared<engine::Texture2D>(2, 2, "tex");
    m.SetMainTexture(texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
    // Setting a null texture removes the entry, so HasProperty turns false.
    m.SetTexture("_MainTex", nullptr);
    EXPECT_FALSE(m.HasProperty("_MainTex"));

    EXPECT_EQ(m.RenderQueue(), Shader::kGeometryQueue);
    m.SetRenderQueue(3000);
    EXPECT_EQ(m.RenderQueue(), 3000);
    // -1 is not stored as a queue; it drops the override, and the default queue applies again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.RenderQueue(), Shader::kGeometryQueue);

    // A copied material shares the shader pointer but has its own instance id and its own values,
    // so the later change to the copy does not reach m.
    Material copy(m);
    EXPECT_NE(copy.InstanceId(), m.InstanceId());
    EXPECT_EQ(copy.GetShader(), m.GetShader());
    copy.SetFloat("_AlphaCon", 1.0f);
    EXPECT_EQ(m.GetFloat("_AlphaCon"), 0.25f);
}

// Members are initialised in the order they are declared, so the order matters: the player comes
// before the objects, and the objects before the renderers added to them.
class RendererTest : public ::testing::Test {
protected:
    engine::Player player;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    MeshRenderer* ra = a->AddComponent<MeshRenderer>();
    MeshRenderer* rb = b->AddComponent<MeshRenderer>();
    std::shared_ptr<Material> shared = MakeMaterial("stone", Color::Green());
};

// The first GetMaterial copies the shared material and puts the copy in the slot; later calls
// return that copy. The renderer must therefore remember whether the material in its slot is
// already its own.
TEST_F(RendererTest, MaterialGivesTheRendererItsOwnCopyOnce) {
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    std::shared_ptr<Material> own = ra->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "stone (Instance)");
    EXPECT_EQ(ra->GetMaterial(), own);     // no second copy
    EXPECT_EQ(ra->SharedMaterial(), own);  // the copy took the slot

    own->SetColor(Color::Red());
    EXPECT_EQ(shared->GetColor(), Color::Green());
    EXPECT_EQ(rb->SharedMaterial(), shared);

    // Through the shared material every user sees a change.
    rb->SharedMaterial()->SetFloat("_AlphaCon", 0.5f);
    EXPECT_EQ(shared->GetFloat("_AlphaCon"), 0.5f);
    // The copy was taken before the property was set on the shared material, so it has no such
    // value and reads 0.
    EXPECT_EQ(own->GetFloat("_AlphaCon"), 0.0f);

    // A material handed in as the renderer's own is used as it is.
    auto given = MakeMaterial("given", Color::Blue());
    // SetMaterial marks the material as the renderer's own, SetSharedMaterial does not. The same
    // pointer goes through both, so only that mark can explain why the second GetMaterial copies.
    rb->SetMaterial(given);
    EXPECT_EQ(rb->GetMaterial(), given);
    // Setting a shared one again makes the next access copy.
    rb->SetSharedMaterial(given);
    EXPECT_NE(rb->GetMaterial(), given);
}

// An empty slot stays null and keeps its place, so the copies line up with the indices of the
// shared list.
TEST_F(RendererTest, MaterialsCopyEverySlotAndKeepEmptyOnes) {
    auto second = MakeMaterial("second", Color::White());
    ra->SetSharedMaterials({shared, nullptr, second});
    const auto own = ra->GetMaterials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0]->Name(), "stone (Instance)");
    EXPECT_EQ(own[1], nullptr);
    EXPECT_EQ(own[2]->Name(), "second (Instance)");
    EXPECT_EQ(ra->GetMaterials(), own);

    // One empty slot and no slots at all are different states, but the single-material getters
    // return null for both.
    ra->SetSharedMaterials({nullptr});
    EXPECT_EQ(ra->GetMaterial(), nullptr);
    ra->SetSharedMaterials({});
    EXPECT_EQ(ra->SharedMaterial(), nullptr);
    EXPECT_EQ(ra->GetMaterial(), nullptr);
}

// Instantiate carries over the material but not the mark that it is the renderer's own. The clone
// starts out sharing the original's copy and copies it on first access, which is why the suffix
// appears twice.
TEST_F(RendererTest, AnInstantiatedRendererMakesItsOwnCopyAgain) {
    ra->SetSharedMaterial(shared);
    ra->SetSortingOrder(7);
    std::shared_ptr<Material> own = ra->GetMaterial();
    GameObject* clone = engine::Object::Instantiate(a);
    auto* rc = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->SortingOrder(), 7);
    EXPECT_EQ(rc->SharedMaterial(), own);
    std::shared_ptr<Material> cloneOwn = rc->GetMaterial();
    EXPECT_NE(cloneOwn, own);
    EXPECT_EQ(cloneOwn->Name(), "stone (Instance) (Instance)");
}

TEST_F(RendererTest, MeshFilterCopiesASharedMeshOnFirstAccess) {
    auto* filter = a->AddComponent<MeshFilter>();
    auto quad = std::make_shared<engine::Mesh>("quad");
    quad->SetVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}});
    filter->SetSharedMesh(quad);
    EXPECT_EQ(filter->SharedMesh(), quad);

    // The mesh follows the same rule as the material: the first GetMesh copies, later calls return
    // the copy. Emptying the copy therefore leaves the three vertices of quad in place.
    const auto& own = filter->GetMesh();
    EXPECT_NE(own, quad);
    EXPECT_EQ(own->Name(), "quad Instance");
    EXPECT_EQ(own->VertexCount(), 3);
    own->Clear();
    EXPECT_EQ(quad->VertexCount(), 3);
    EXPECT_EQ(filter->GetMesh(), own);

    auto given = std::make_shared<engine::Mesh>("given");
    filter->SetMesh(given);
    EXPECT_EQ(filter->GetMesh(), given);

    auto* empty = b->AddComponent<MeshFilter>();
    // A filter that was given no mesh makes an empty one on access, so GetMesh does not return
    // null here.
    ASSERT_NE(empty->GetMesh(), nullptr);
    EXPECT_EQ(empty->GetMesh()->VertexCount(), 0);
}

TEST_F(RendererTest, BoundsFollowTheMeshThroughTheTransform) {
    auto* filter = a->AddComponent<MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>("box");
    mesh->SetVertices({{-1, 0, -2}, {1, 3, 2}});
    filter->SetSharedMesh(mesh);
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    a->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));

    // Scaling gives x -2..2, y 0..6 and z -4..4. The quarter turn about y swaps the x and z
    // extents, and the position adds 10 to x: 6..14 in x, and a size of 4 in z.
    const engine::Bounds world = ra->GetBounds();
    EXPECT_NEAR(world.Min().x, 6.0f, 1e-4f);  // z -2..2 turned onto x, doubled
    EXPECT_NEAR(world.Max().x, 14.0f, 1e-4f);
    EXPECT_NEAR(world.Min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(world.Max().y, 6.0f, 1e-4f);
    EXPECT_NEAR(world.Size().z, 4.0f, 1e-4f);

    EXPECT_EQ(rb->GetBounds().Size(), Vector3::Zero());  // no filter: nothing to show
}

// Sits on the same object as the renderer and counts the calls, so a repeated report can be told
// from a single one.
class Watcher : public engine::MonoBehaviour, public engine::VisibilityReceiver {
public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};

TEST_F(RendererTest, VisibilityNeedsEnabledActiveAndSeenAndReportsChanges) {
    auto* watcher = a->AddComponent<Watcher>();
    EXPECT_TRUE(ra->IsVisible());
    ra->SetSeenByCamera(false);
    // The second call changes nothing and must not be reported, so the count below is still one.
    ra->SetSeenByCamera(false);
    EXPECT_FALSE(ra->IsVisible());
    EXPECT_EQ(watcher->invisible, 1);
    ra->SetSeenByCamera(true);
    EXPECT_EQ(watcher->visible, 1);

    ra->SetEnabled(false);
    EXPECT_FALSE(ra->IsVisible());
    // Enabled again first, so that the last check can fail only because the object is inactive.
    ra->SetEnabled(true);
    a->SetActive(false);
    EXPECT_FALSE(ra->IsVisible());
}

}  // namespace
