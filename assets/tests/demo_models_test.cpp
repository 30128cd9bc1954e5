// The demo's battle models, taken from the model pool by their EntityPath keys over the demo
// content: the nodes a fighter looks up, its agent and capsule, and its animator's clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/tests/asset_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/testing/test_paths.h"

namespace {

// Swaps the fixture's scratch assets for the demo folder of the source tree and reads the entity
// config once, so that a test can pop a model by its key alone.
class DemoModelsTest : public asset_test::AssetFixture {
protected:
    DemoModelsTest() {
        // The base constructor has already opened a component on the scratch folder; this one
        // replaces it before the pool exists, so the pool's loads read the demo content.
        UseResource(std::make_shared<engine::ResourceComponent>(
            std::filesystem::path(engine::test::SourceDir()) / "demo", engine::AssetFolder::ReadOn::Caller));
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        bool read = false;
        pool->PreLoadEntityConfig(engine::Unowned([&read] { read = true; }));
        // One frame has to be enough for the config to arrive; the keys used later are looked up
        // in it.
        player.RunFrame();
        EXPECT_TRUE(read);
    }

    // Turns the callback of Pop into a return value by running frames until it has been called,
    // three at most. The called flag keeps a pop that answered with null apart from one that did
    // not answer.
    engine::GameObject* PopNow(const std::string& key) {
        engine::GameObject* got = nullptr;
        bool called = false;
        pool->Pop(key, engine::Unowned([&](engine::GameObject* go) {
                      got = go;
                      called = true;
                  }));
        for (int i = 0; i < 3 && !called; ++i)
            player.RunFrame();
        EXPECT_TRUE(called) << key;
        return got;
    }

    PoolManager* pool = nullptr;
};

// Direct children only, in sibling order, so a comparison with a list also fixes their order.
std::vector<std::string> ChildNames(const engine::Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.ChildCount(); ++i)
        names.push_back(t.GetChild(i)->GetGameObject()->Name());
    return names;
}

TEST_F(DemoModelsTest, HeroAndEnemyCarryTheirNodesAgentCapsuleAndClips) {
    // Both units are held to the same numbers. A failed ASSERT leaves the whole test, so after one
    // for DemoHero the enemy is not checked.
    for (const char* key : {"DemoHero", "DemoEnemy"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(pool->GetEntityPath(key), std::string("Assets/Art/Prefab/Battle/") + key + ".prefab");
        engine::GameObject* unit = PopNow(key);
        ASSERT_NE(unit, nullptr);
        const engine::Transform& root = *unit->GetTransform();
        // The order matters as well as the names: the model is fetched below as child 0.
        EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Model", "yingyin", "Top", "Middle", "Bottom",
                                                              "breachContainer", "RuneinlayContainer"}));
        EXPECT_EQ(root.Find("Top")->LocalPosition().y, 2.0f);
        EXPECT_EQ(root.Find("Middle")->LocalPosition().y, 1.0f);
        EXPECT_EQ(root.Find("Bottom")->LocalPosition().y, 0.0f);
        EXPECT_NE(root.Find("yingyin")->GetComponent<engine::MeshRenderer>(), nullptr);

        const auto* agent = unit->GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // EXPECT_EQ on floats is exact, so the prefab's values must come through as the very
        // floats these literals give.
        EXPECT_EQ(agent->Speed(), 3.5f);
        EXPECT_EQ(agent->AngularSpeed(), 120.0f);
        EXPECT_EQ(agent->Height(), 2.0f);
        EXPECT_EQ(agent->Radius(), 0.5f);
        EXPECT_EQ(agent->StoppingDistance(), 0.0f);
        const auto* capsule = unit->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->Height(), 0.8f);
        EXPECT_EQ(capsule->Radius(), 0.3f);
        // The centre lies at half the height of 0.8, so the capsule starts at the unit's origin
        // and reaches up to 0.8.
        EXPECT_EQ(capsule->Center(), (engine::Vector3{0.0f, 0.4f, 0.0f}));
        const auto* body = unit->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());

        const engine::Transform* model = root.GetChild(0);
        EXPECT_EQ(ChildNames(*model), (std::vector<std::string>{"eff_firepoint", "Bip001"}));
        const auto* animator = model->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        struct Clip {
            std::string name;
            float length;
            bool loops;
        };
        std::vector<Clip> clips;
        for (const auto& clip : animator->Controller()->AnimationClips())
            clips.push_back({clip->Name(), clip->Length(), clip->GetWrapMode() == engine::WrapMode::Loop});
        // Stops here on a wrong count, because the loop below uses the number of clips to index
        // expected, which has seven entries.
        ASSERT_EQ(clips.size(), 7u);
        const Clip expected[] = {{"idle", 1.0f, true}, {"run", 0.8f, true},   {"attack", 0.9f, false},
                                 {"die", 1.2f, false}, {"born", 0.6f, false}, {"victory", 1.5f, true},
                                 {"stay", 1.0f, true}};
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i].name, expected[i].name);
            EXPECT_EQ(clips[i].length, expected[i].length) << expected[i].name;
            EXPECT_EQ(clips[i].loops, expected[i].loops) << expected[i].name;
        }
        // Its controller: a trigger enters the state of its name, "isRun" switches run and idle.
        EXPECT_TRUE(animator->TriggerEntersState());
        // Asserted rather than expected, since element 0 is read next.
        ASSERT_EQ(animator->BoolSwitches().size(), 1u);
        EXPECT_EQ(animator->BoolSwitches()[0].parameter, "isRun");
        EXPECT_EQ(animator->BoolSwitches()[0].onState, "run");
        EXPECT_EQ(animator->BoolSwitches()[0].offState, "idle");
    }
}

}  // namespace
