/*
 * Drives the enemy manager's skin requests against a fake asset loader that queues each load
 * instead of running it, so a test decides when a load finishes and with which asset. Requests
 * enter through the manager or the flow seam and wait until Complete runs the oldest queued
 * callback. The results are read back from the renderers' materials and from the recorded replay
 * events. The last two tests cover the look sources, the material arrays and texture key lists
 * that an enemy reads through the seam and a scene row fills in. The links and the manager
 * instance are static state, so whatever sets them here also puts null back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_component.h"
#include "platform/types/component_types.h"

namespace {

using flow_test::RecordingReplay;

struct SkinCacheTest : ::testing::Test {
    // One request as the manager handed it to the loader. Holding done uncalled is what keeps the
    // load pending from the manager's side.
    struct Load {
        std::string path;
        bool isMaterial;
        EnemyManager::SkinAssetDone done;
    };
    // Declared first, so it is constructed before the manager's game object is created and
    // destroyed after the other members.
    engine::Player player;
    EnemyManager* manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    std::deque<Load> loads;
    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();

    SkinCacheTest() {
        // Installed before a test body runs, so a request that needs an asset lands in loads and
        // the queue's length counts the loads started.
        manager->skinAssetLoader = [this](const std::string& path, bool isMaterial,
                                          EnemyManager::SkinAssetDone done) {
            loads.push_back({path, isMaterial, std::move(done)});
        };
        BattleLinks::SetReplay(replay);
    }
    ~SkinCacheTest() override { BattleLinks::SetReplay(nullptr); }

    // Completes the oldest load with the asset.
    void Complete(std::shared_ptr<engine::Object> asset) {
        // A fatal assertion in a helper returns from the helper only; the test body goes on after
        // a failed Complete.
        ASSERT_FALSE(loads.empty());
        // The entry leaves the queue before its callback runs, so a callback that asks for another
        // load can append to loads without touching the one being served.
        Load load = std::move(loads.front());
        loads.pop_front();
        load.done(std::move(asset));
    }
    static engine::SkinnedMeshRenderer* Enemy(const std::string& name) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::SkinnedMeshRenderer>();
        // Each enemy gets a material object of its own, so a texture seen on two enemies was
        // applied to both and did not arrive through a shared material.
        r->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Body")));
        return r;
    }
    // Each call makes a new object, which lets the tests tell textures apart by pointer.
    static std::shared_ptr<engine::Texture2D> Texture() { return std::make_shared<engine::Texture2D>(2, 2); }
};

TEST_F(SkinCacheTest, TwoEnemiesOnOnePathShareOneLoadAndBothGetTheEmissionMap) {
    auto* a = Enemy("a");
    auto* b = Enemy("b");
    manager->SetMainTextureR(a, "Skins/Red.png");
    manager->SetMainTextureR(b, "Skins/Red.png");
    // The second request found the path already loading and joined its waiters.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FALSE(loads.front().isMaterial);
    auto red = Texture();
    Complete(red);
    for (auto* r : {a, b}) {
        EXPECT_EQ(r->GetMaterial()->MainTexture(), red);
        EXPECT_EQ(r->GetMaterial()->GetTexture("_EmissionMap"), red);
    }
    // A request after the load applies at once, with no new load.
    auto* c = Enemy("c");
    manager->SetMainTextureR(c, "Skins/Red.png");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(c->GetMaterial()->MainTexture(), red);
    EXPECT_TRUE(manager->mChangeTextures.empty());
    // Events count requests, not loads: a, b and the already loaded c give three events for a
    // single load.
    ASSERT_EQ(replay->events.size(), 3u);
    EXPECT_EQ(replay->events[0].evt, 23);
    EXPECT_EQ(replay->events[0].object, a->GetGameObject());
    EXPECT_EQ(replay->events[0].values, (std::vector<RecordedValue>{std::string("Skins/Red.png")}));
}

TEST_F(SkinCacheTest, TheLastPathAskedForServesAMaterialThatSwitchedWhileLoading) {
    auto* a = Enemy("a");
    manager->SetMainTextureR(a, "Skins/A.png");
    manager->SetMainTextureR(a, "Skins/B.png");
    ASSERT_EQ(loads.size(), 2u);
    auto texA = Texture(), texB = Texture();
    // The first path finishes while the second is still loading. Its texture must not reach a,
    // whose latest request replaced the earlier one.
    Complete(texA);
    EXPECT_EQ(a->GetMaterial()->MainTexture(), nullptr) << "still waiting for B";
    Complete(texB);
    EXPECT_EQ(a->GetMaterial()->MainTexture(), texB);
}

TEST_F(SkinCacheTest, MaterialsAreCopiedOrSharedAndASwitchWhileLoadingIsServedByTheSecondPath) {
    auto loaded = std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Skin"));
    loaded->SetFloat("_Glow", 2.0f);
    auto* copy = Enemy("copy");
    // Taken before the request, so the later comparison can show that a copying request writes
    // into this same object.
    const auto own = copy->GetMaterial();
    auto* shared = Enemy("shared");
    auto* switcher = Enemy("switcher");
    // With true the loaded properties are copied into the renderer's own material; with false the
    // renderer is given the loaded object itself.
    manager->SetMaterial(copy, "Skins/Gold.mat", true);
    manager->SetMaterial(shared, "Skins/Gold.mat", false);
    manager->SetMaterial(switcher, "Skins/Gold.mat", false);
    manager->SetMaterial(switcher, "Skins/Ice.mat", true);
    // Four requests name two distinct paths: the three for Gold share one load and the switch to
    // Ice starts the other.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads.front().isMaterial);
    Complete(loaded);
    EXPECT_EQ(copy->GetMaterial(), own) << "the renderer keeps its material object";
    EXPECT_EQ(own->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(shared->SharedMaterial(), loaded);
    EXPECT_NE(switcher->SharedMaterial(), loaded) << "it asked for Ice last";
    // Fetched before Ice completes. Finding _Cold on this object afterwards proves a copy into it,
    // where a shared assignment would have left it untouched.
    const auto switcherOwn = switcher->GetMaterial();
    auto ice = std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Ice"));
    ice->SetFloat("_Cold", 1.0f);
    Complete(ice);
    EXPECT_EQ(switcherOwn->GetFloat("_Cold"), 1.0f) << "served by the second path, with its copy flag";
    EXPECT_TRUE(manager->mChangeMaterials.empty());
    ASSERT_EQ(replay->events.size(), 4u);
    // Index 3 is the switcher's second request. A material event carries the path and the copy
    // flag, while a texture event carries the path alone.
    EXPECT_EQ(replay->events[3].evt, 24);
    EXPECT_EQ(replay->events[3].values, (std::vector<RecordedValue>{std::string("Skins/Ice.mat"), true}));
}

TEST_F(SkinCacheTest, AFailedLoadLeavesEveryoneUnchangedAndNullsAreIgnored) {
    auto* a = Enemy("a");
    const auto before = a->SharedMaterial();
    manager->SetMaterial(a, "Skins/Missing.mat", false);
    manager->SetMainTextureR(a, "Skins/Missing.png");
    // Loads complete in request order, so the null goes to the material request and the material
    // object on the next line goes to the texture request, which treats the wrong asset type as a
    // failure.
    Complete(nullptr);
    Complete(std::make_shared<engine::Material>(engine::Shader::Find("x")));  // a material for a texture path
    EXPECT_EQ(a->SharedMaterial()->GetShader(), before->GetShader());
    EXPECT_EQ(a->GetMaterial()->MainTexture(), nullptr);
    // A failed path stays remembered, so asking again starts no load. The request is still
    // recorded, which makes it the third event; the three null calls below add none.
    manager->SetMaterial(a, "Skins/Missing.mat", false);
    EXPECT_TRUE(loads.empty()) << "each path is loaded once";
    manager->SetMaterial(nullptr, "Skins/Other.mat", false);
    manager->SetMainTextureR(nullptr, "Skins/Other.png");
    manager->SetMainTexture(nullptr, "Skins/Other.png");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(replay->events.size(), 3u) << "nothing recorded for a null renderer";
}

TEST_F(SkinCacheTest, MergedMaterialsByModelAndTheFlowSeamReachTheSpawner) {
    // The static instance is set to the fixture's manager so that calls through flow and calls on
    // manager can be checked against each other. It is cleared at the end because it outlives the
    // test.
    EnemyManager::instance = manager;
    FlowLinks flow;
    auto merged = std::make_shared<engine::Material>(engine::Shader::Find("Merged"));
    EXPECT_EQ(flow.TryGetMaterial("Pikeman"), nullptr);
    flow.SaveMaterial("Pikeman", merged);
    std::shared_ptr<engine::Material> got;
    EXPECT_TRUE(manager->TryGetMaterial("Pikeman", got));
    EXPECT_EQ(got, merged);
    auto other = std::make_shared<engine::Material>(engine::Shader::Find("Merged2"));
    manager->SaveMaterial("Pikeman", other);
    EXPECT_EQ(flow.TryGetMaterial("Pikeman"), other) << "a second save replaces";
    auto* a = Enemy("a");
    flow.SetMainTextureR(a, "Skins/Seam.png");
    EXPECT_EQ(loads.size(), 1u);
    EnemyManager::instance = nullptr;
}

// The spawner's look sources reach the enemies through the flow seam.
TEST_F(SkinCacheTest, TheSpawnersArraysAndListsDressAnArcherOfDegreeThree) {
    BattleLinks::SetFlow(std::make_shared<FlowLinks>());
    // Eight entries make both indices checked below, 2 and 5, valid and distinct.
    for (int i = 0; i < 8; ++i) {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Archer"));
        material->SetName("Archer" + std::to_string(i));
        manager->materialsArcher.push_back(material);
    }
    manager->keyTextures["key_texturesNvWa"] = {"nvwa_tex"};
    IBattleFlowLinks& flow = BattleLinks::Flow();
    // The seam hands out the address of the manager's own array, not a copy. A known name answers
    // with its array even though nothing here fills materialsBird; an unknown name answers null.
    EXPECT_EQ(flow.EnemyMaterials("materialsArcher"), &manager->materialsArcher);
    EXPECT_EQ(flow.EnemyMaterials("materialsBird"), &manager->materialsBird);
    EXPECT_EQ(flow.EnemyMaterials("materialsNone"), nullptr);
    ASSERT_NE(flow.EnemyTextureKeys("key_texturesNvWa"), nullptr);
    EXPECT_EQ(*flow.EnemyTextureKeys("key_texturesNvWa"), std::vector<std::string>{"nvwa_tex"});
    EXPECT_EQ(flow.EnemyTextureKeys("key_texturesLiBai"), nullptr);

    auto* host = engine::GameObject::Create("archer");
    auto* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(host->GetTransform(), false);
    std::vector<engine::SkinnedMeshRenderer*> parts;
    // The degree 3 appears as the two-digit 03 in the part names. The renderers sit two levels
    // below the host, so the skin change has to search deeper than direct children.
    for (const char* name : {"ArcherModel_03", "ArcherModel_03_w", "ArcherModel_03_w2"}) {
        auto* part = engine::GameObject::Create(name);
        part->GetTransform()->SetParent(model->GetTransform(), false);
        parts.push_back(part->AddComponent<engine::SkinnedMeshRenderer>());
    }
    ::Enemy* archer = FakeBehaviourManager::AddComponent<::Enemy>(host);
    archer->OnChangeSkin(2, "ArcherModel", 3);
    // The plain part takes the index passed in, 2, while both parts with a _w suffix take index 5.
    EXPECT_EQ(parts[0]->SharedMaterial(), manager->materialsArcher[2]);
    EXPECT_EQ(parts[1]->SharedMaterial(), manager->materialsArcher[5]);
    EXPECT_EQ(parts[2]->SharedMaterial(), manager->materialsArcher[5]);

    // The manager pointer must not be used after this; the seam itself stays usable and answers
    // null.
    engine::Object::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(flow.EnemyMaterials("materialsArcher"), nullptr) << "no spawner";
    BattleLinks::SetFlow(nullptr);
}

TEST_F(SkinCacheTest, TheBattleScenesRowSetsTheLookSourcesAndABadOneIsRefused) {
    // Registration comes before parsing because the scene row names its component and properties
    // by string.
    engine::ComponentTypes::Register<EnemyManager>("EnemyManager");
    EnemyManager::RegisterSceneProperties();
    const auto specs = engine::SceneComponent::ParseSceneFile(
        R"({"objects": [{"name": "EnemyManager", "components": [{"type": "EnemyManager",
            "materialsArcher": ["Archer_01", "Archer_02"], "keyTextures": {"key_texturesNvWa": ["NvWa_01"]}}]}]})");
    ASSERT_EQ(specs.at(0).setups.size(), 1u);
    ASSERT_TRUE(specs[0].setups[0]);
    // Parsing only produces the setup; the manager's fields change when it is called on a
    // component.
    specs[0].setups[0](*manager);
    ASSERT_EQ(manager->materialsArcher.size(), 2u);
    EXPECT_EQ(manager->materialsArcher[1]->Name(), "Archer_02");
    EXPECT_TRUE(manager->materialsInfantry.empty());
    ASSERT_EQ(manager->keyTextures.count("key_texturesNvWa"), 1u);
    EXPECT_EQ(manager->keyTextures.at("key_texturesNvWa"), std::vector<std::string>{"NvWa_01"});

    // In order: a string where an array belongs, an empty material name, a list name lacking the
    // key_ start of the accepted one, an array where an object belongs, and an unknown property.
    for (const char* bad : {R"("materialsArcher": "Archer_01")", R"("materialsArcher": [""])",
                            R"("keyTextures": {"texturesNvWa": ["a"]})", R"("keyTextures": ["a"])",
                            R"("materialsTroll": ["a"])"}) {
        const std::string text =
            std::string(R"({"objects": [{"name": "E", "components": [{"type": "EnemyManager", )") + bad +
            "}]}]}";
        // The refusal comes from parsing itself, before a setup exists that could be applied.
        EXPECT_THROW(engine::SceneComponent::ParseSceneFile(text), std::runtime_error) << bad;
    }
}

}  // namespace
