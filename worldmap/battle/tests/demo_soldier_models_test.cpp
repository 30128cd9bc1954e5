// The demo's soldier models through the real model pool: the soldier pool's physics step asks
// for the level-3 model, which arrives with its instanced animator, its parts and its shadow
// (kept hidden until the animation is ready); each part carries the skinned renderer the enemy
// textures go onto.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "assets/tests/asset_fixture.h"
#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/follow_hero_position.h"
#include "battle/presentation/model_types.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/testing/test_paths.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"

namespace demo_soldier_test {

class DemoSoldierModelsTest : public asset_test::AssetFixture {
protected:
    DemoSoldierModelsTest() {
        BattlePresentation::RegisterModelTypes();
        UseResource(std::make_shared<engine::ResourceComponent>(
            std::filesystem::path(engine::test::SourceDir()) / "demo", engine::AssetFolder::ReadOn::Caller));
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        bool read = false;
        pool->PreLoadEntityConfig(engine::Unowned([&read] { read = true; }));
        player.RunFrame();
        EXPECT_TRUE(read);
    }
    ~DemoSoldierModelsTest() override {
        SoldierObjectPool::Clear();
        Pool::ClassObjPool<SoldierUnitRender>::Clear();
        PoolManager::Instance = nullptr;
    }

    PoolManager* pool = nullptr;
};

TEST_F(DemoSoldierModelsTest, EachSoldierModelArrivesWithItsPartsAndShadow) {
    for (const std::string model : {"InfantryModel", "PikemanModel", "ArcherModel", "CavalryModel"}) {
        SCOPED_TRACE(model);
        SoldierUnitRender* s = SoldierObjectPool::Get(model, "Hero");
        s->SetModle(true, model, 7, false, 3, 0.35f);
        SoldierObjectPool::FixedUpdate();
        for (int i = 0; i < 3 && !s->Obj; ++i)
            player.RunFrame();
        ASSERT_NE(s->Obj, nullptr);
        EXPECT_TRUE(s->IsInstancing);
        EXPECT_NE(s->instancing, nullptr);
        EXPECT_NE(s->followPosition, nullptr);
        ASSERT_NE(s->yingyin, nullptr);
        EXPECT_FALSE(s->yingyin->ActiveSelf());  // until the animation is ready
        engine::Transform* parts = s->Obj->GetTransform()->GetChild(0);
        for (const char* suffix : {"_03_low", "_03_w_low", "_03_w2_low", "_03_h_low"}) {
            engine::Transform* part = parts->Find(model + suffix);
            ASSERT_NE(part, nullptr) << suffix;
            // The part's renderer is what the enemy textures are copied onto.
            EXPECT_NE(part->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>(), nullptr) << suffix;
        }
        s->Hide();
        SoldierObjectPool::Release(s);
    }
}

}  // namespace demo_soldier_test
