// The presentation state the battle screens rely on: camera round trips and the image hook,
// material property ids and blocks, and particle playback over a hierarchy.

#include <gtest/gtest.h>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/testing/expect_near.h"

namespace engine {
namespace {

// The screen size and the list of recorded blits are reached through static calls, so they outlive
// a single test; SetUp puts both back, because one test counts blits and another relies on the
// default screen size. The player is a member, and googletest builds a new fixture for each test,
// so each starts with a fresh one.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Graphics::ClearBlits();
    }
    Player player;
};

// Turns a screen point into a ray, takes a point on that ray and projects it back. Position and
// rotation are both off their defaults, so a view transform missing from either direction would
// show as a shifted pixel.
TEST_F(PresentationTest, ScreenToRayToWorldToScreenRoundTrips) {
    GameObject* go = GameObject::Create("cam");
    go->GetTransform()->SetPosition({1.0f, 12.0f, -20.0f});
    go->GetTransform()->SetRotation(Quaternion::Euler(35.0f, -10.0f, 0.0f));
    Camera* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(60.0f);
    // On a 1080 x 1920 screen these are the origin corner, the exact centre, the last pixel of the
    // opposite corner and one uneven point near the left edge.
    const Vector3 points[] = {
        {0.0f, 0.0f, 0.0f}, {540.0f, 960.0f, 0.0f}, {1079.0f, 1919.0f, 0.0f}, {12.5f, 1500.0f, 0.0f}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        camera->SetOrthographicSize(8.0f);
        for (const Vector3& p : points) {
            const Ray ray = camera->ScreenPointToRay(p);
            // Every point along the ray should project to the same pixel, so the distance of 25 is
            // arbitrary as long as it is in front of the camera. Only x and y are compared, as the
            // depth of the returned point has no counterpart in p.
            const Vector3 world = ray.GetPoint(25.0f);
            const Vector3 back = camera->WorldToScreenPoint(world);
            SCOPED_TRACE(ortho ? "orthographic" : "perspective");
            EXPECT_NEAR(back.x, p.x, 0.05f);
            EXPECT_NEAR(back.y, p.y, 0.05f);
        }
    }
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
}

// The component owns its material and passes the raw pointer to Blit, which lets the test compare
// that pointer with the recorded one.
struct GreyEffect : MonoBehaviour, ImageEffect {
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::Find("Hidden/Grey"));
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, material.get());
    }
};

TEST_F(PresentationTest, TheImageHookBlitsThroughItsMaterial) {
    GameObject* go = GameObject::Create("cam");
    Camera* camera = go->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetCullingMask(1 << 5);
    camera->SetAllowMSAA(false);
    auto* effect = go->AddComponent<GreyEffect>();
    player.RunFrame();
    ASSERT_TRUE(camera->Render());
    // The count covers the frame and the explicit Render together. It is an ASSERT because Front
    // on an empty list would be undefined.
    ASSERT_EQ(Graphics::Blits().size(), 1u);
    const BlitRecord& blit = Graphics::Blits().front();
    EXPECT_EQ(blit.material.Get(), effect->material.get());
    EXPECT_EQ(blit.destination.Get(), nullptr) << "onto the screen";
    ASSERT_NE(blit.source.Get(), nullptr);
    EXPECT_EQ(blit.source->Width(), 1080);
    // The next Render must add nothing, so the count stays at the one blit recorded before.
    effect->SetEnabled(false);
    camera->Render();
    EXPECT_EQ(Graphics::Blits().size(), 1u) << "a disabled effect is skipped";
    camera->SetEnabled(false);
    // Render reports through its result whether the camera drew, and a disabled camera gives
    // false.
    EXPECT_FALSE(camera->Render());
}

TEST_F(PresentationTest, PropertyIdsAndBlocks) {
    // Ids and names are mixed on purpose from here on: values are written by id and read by name,
    // or the other way round, which works only if both lead to the same entry.
    const int id = Shader::PropertyToID("_GreyAmount");
    EXPECT_EQ(Shader::PropertyToID("_GreyAmount"), id);
    EXPECT_NE(Shader::PropertyToID("_Other"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_GreyAmount");

    auto shared = std::make_shared<Material>(Shader::Find("Standard"));
    shared->SetFloat(id, 0.25f);
    shared->SetVector("_Offset", {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_TRUE(shared->HasProperty("_GreyAmount"));
    EXPECT_FALSE(shared->HasProperty("_Missing"));
    // The copy has a shader of its own, to show that copying properties brings the values over and
    // leaves the target's shader in place.
    Material copy(Shader::Find("Other"));
    copy.CopyPropertiesFromMaterial(*shared);
    EXPECT_EQ(copy.GetFloat("_GreyAmount"), 0.25f);
    EXPECT_EQ(copy.GetVector(Shader::PropertyToID("_Offset")).w, 4.0f);
    EXPECT_EQ(copy.GetShader(), Shader::Find("Other"));

    auto* renderer = GameObject::Create("model")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    MaterialPropertyBlock block;
    block.SetFloat(id, 0.75f);
    block.SetColor("_Tint", Color{1.0f, 0.5f, 0.0f, 1.0f});
    renderer->SetPropertyBlock(block);
    // Clearing the caller's block before reading back proves that the renderer holds its own copy:
    // 0.75 is still there below.
    block.Clear();
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_GreyAmount"), 0.75f);
    EXPECT_EQ(read.GetColor(Shader::PropertyToID("_Tint")).g, 0.5f);
    EXPECT_EQ(shared->GetFloat(id), 0.25f) << "the block is laid over, not written in";
    // Setting an empty block is how an override is removed; the renderer then reports that it has
    // none.
    renderer->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer->HasPropertyBlock());

    auto own = renderer->GetMaterial();
    own->SetFloat(id, 1.0f);
    EXPECT_NE(own, shared);
    EXPECT_EQ(shared->GetFloat(id), 0.25f) << "reading material leaves the shared one alone";
}

TEST_F(PresentationTest, PlayingARootPlaysItsActiveChildrenInOrder) {
    GameObject* root = GameObject::Create("fx");
    auto* rootSystem = root->AddComponent<ParticleSystem>();
    // With playOnAwake off on all four systems, the Play call on the root is what has to start
    // them.
    rootSystem->Main().playOnAwake = false;
    std::vector<ParticleSystem*> children;
    for (const char* name : {"a", "b", "c"}) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(root->GetTransform(), false);
        children.push_back(child->AddComponent<ParticleSystem>());
        children.back()->Main().playOnAwake = false;
    }
    // The middle child is switched off so that "c" also shows the walk going on past an inactive
    // sibling.
    children[1]->GetGameObject()->SetActive(false);
    rootSystem->Play();
    EXPECT_TRUE(rootSystem->IsPlaying());
    EXPECT_TRUE(children[0]->IsPlaying());
    EXPECT_FALSE(children[1]->IsPlaying()) << "inactive";
    EXPECT_TRUE(children[2]->IsPlaying());
    // A lower serial means an earlier start: root, then "a", then "c".
    EXPECT_LT(rootSystem->StartSerial(), children[0]->StartSerial());
    EXPECT_LT(children[0]->StartSerial(), children[2]->StartSerial());
}

TEST_F(PresentationTest, BurstsEmitAtTheirTimesEachLoop) {
    auto* system = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    system->Main().playOnAwake = false;
    system->Main().duration = 1.0f;
    // Each entry is a time within the loop and a particle count, so a full loop of one second
    // emits 5 + 2 = 7.
    system->Emission().bursts = {{0.0f, 5}, {0.5f, 2}};
    system->SetPlaybackSpeed(2.0f);
    system->Play();
    // The burst at time zero is emitted by Play itself, before any frame has run.
    EXPECT_EQ(system->BurstParticlesEmitted(), 5);
    player.RunFrames(9);  // 0.3 s at double speed: 0.6 into the loop
    EXPECT_EQ(system->BurstParticlesEmitted(), 7);
    player.RunFrames(7);  // 16 frames of 1/30 s at double speed: into the second loop
    // 16 frames / 30 * 2 = 1.07 s, which is 0.07 into the second loop: its first burst has fired
    // (7 + 5 = 12), the one at 0.5 has not.
    EXPECT_EQ(system->BurstParticlesEmitted(), 12);
    system->Emission().enabled = false;
    EXPECT_EQ(system->BurstParticlesEmitted(), 0);
}

}  // namespace
}  // namespace engine
