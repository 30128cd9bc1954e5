#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/flow_links.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/i_replay_links.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace {

using flow_test::RecordingReplay;

struct SkinCacheTest : ::testing::Test {
    struct Load {
        std::string path;
        bool isMaterial;
        EnemyManager::SkinAssetDone done;
    };
    engine::Player player;
    EnemyManager* manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    std::deque<Load> loads;
    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();

    SkinCacheTest() {
        manager->skinAssetLoader = [this](const std::string& path, bool isMaterial,
                                          EnemyManager::SkinAssetDone done) {
            loads.push_back({path, isMaterial, std::move(done)});
        };
        BattleLinks::SetReplay(replay);
    }
    ~SkinCacheTest() override { BattleLinks::SetReplay(nullptr); }

    // Completes the oldest load with the asset.
    void Complete(std::shared_ptr<engine::Object> asset) {
        ASSERT_FALSE(loads.empty());
        Load load = std::move(loads.front());
        loads.pop_front();
        load.done(std::move(asset));
    }
    static engine::SkinnedMeshRenderer* Enemy(const std::string& name) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::SkinnedMeshRenderer>();
        r->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Body")));
        return r;
    }
    static std::shared_ptr<engine::Texture2D> Texture() { return std::make_shared<engine::Texture2D>(2, 2); }
};

TEST_F(SkinCacheTest, TwoEnemiesOnOnePathShareOneLoadAndBothGetTheEmissionMap) {
    auto* a = Enemy("a");
    auto* b = Enemy("b");
    manager->SetMainTextureR(a, "Skins/Red.png");
    manager->SetMainTextureR(b, "Skins/Red.png");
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
    Complete(texA);
    EXPECT_EQ(a->GetMaterial()->MainTexture(), nullptr) << "still waiting for B";
    Complete(texB);
    EXPECT_EQ(a->GetMaterial()->MainTexture(), texB);
}

TEST_F(SkinCacheTest, MaterialsAreCopiedOrSharedAndASwitchWhileLoadingIsServedByTheSecondPath) {
    auto loaded = std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Skin"));
    loaded->SetFloat("_Glow", 2.0f);
    auto* copy = Enemy("copy");
    const auto own = copy->GetMaterial();
    auto* shared = Enemy("shared");
    auto* switcher = Enemy("switcher");
    manager->SetMaterial(copy, "Skins/Gold.mat", true);
    manager->SetMaterial(shared, "Skins/Gold.mat", false);
    manager->SetMaterial(switcher, "Skins/Gold.mat", false);
    manager->SetMaterial(switcher, "Skins/Ice.mat", true);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads.front().isMaterial);
    Complete(loaded);
    EXPECT_EQ(copy->GetMaterial(), own) << "the renderer keeps its material object";
    EXPECT_EQ(own->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(shared->SharedMaterial(), loaded);
    EXPECT_NE(switcher->SharedMaterial(), loaded) << "it asked for Ice last";
    const auto switcherOwn = switcher->GetMaterial();
    auto ice = std::make_shared<engine::Material>(engine::Shader::Find("Enemy/Ice"));
    ice->SetFloat("_Cold", 1.0f);
    Complete(ice);
    EXPECT_EQ(switcherOwn->GetFloat("_Cold"), 1.0f) << "served by the second path, with its copy flag";
    EXPECT_TRUE(manager->mChangeMaterials.empty());
    ASSERT_EQ(replay->events.size(), 4u);
    EXPECT_EQ(replay->events[3].evt, 24);
    EXPECT_EQ(replay->events[3].values, (std::vector<RecordedValue>{std::string("Skins/Ice.mat"), true}));
}

TEST_F(SkinCacheTest, AFailedLoadLeavesEveryoneUnchangedAndNullsAreIgnored) {
    auto* a = Enemy("a");
    const auto before = a->SharedMaterial();
    manager->SetMaterial(a, "Skins/Missing.mat", false);
    manager->SetMainTextureR(a, "Skins/Missing.png");
    Complete(nullptr);
    Complete(std::make_shared<engine::Material>(engine::Shader::Find("x")));  // a material for a texture path
    EXPECT_EQ(a->SharedMaterial()->GetShader(), before->GetShader());
    EXPECT_EQ(a->GetMaterial()->MainTexture(), nullptr);
    manager->SetMaterial(a, "Skins/Missing.mat", false);
    EXPECT_TRUE(loads.empty()) << "each path is loaded once";
    manager->SetMaterial(nullptr, "Skins/Other.mat", false);
    manager->SetMainTextureR(nullptr, "Skins/Other.png");
    manager->SetMainTexture(nullptr, "Skins/Other.png");
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(replay->events.size(), 3u) << "nothing recorded for a null renderer";
}

TEST_F(SkinCacheTest, MergedMaterialsByModelAndTheFlowSeamReachTheSpawner) {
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

}  // namespace
