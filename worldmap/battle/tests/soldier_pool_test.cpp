// The soldier pool and soldier models: model requests spread over physics steps, soldiers hidden
// before their request, reuse of free soldiers with their models, the inactive hero models, the
// enemy textures by part and level (a short material table leaves the part as it is), the follow
// rule, and models that arrive after their soldier's use ended.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/follow_hero_position.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/core/world_map_links.h"

namespace soldier_test {

// The pool's model requests, held until the test answers them.
class SoldierModelRequests {
public:
    struct Request {
        std::string name;
        std::string variant;
        PoolManager::PopCallback callback;
    };
    SoldierModelRequests() {
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        slot = Rw::Patch::Registry::Instance().Find("PoolManager", "GetModelFromPoolSync");
        slot->Set<void(PoolManager*, const std::string&, const std::string&, const PoolManager::PopCallback&,
                       ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& name, const std::string& variant,
                   const PoolManager::PopCallback& callback, ReLoadClassify, eResCachePolicy) {
                requests.push_back({name, variant, callback});
            });
    }
    ~SoldierModelRequests() {
        slot->Clear();
        PoolManager::Instance = nullptr;
    }
    SoldierModelRequests(const SoldierModelRequests&) = delete;
    SoldierModelRequests& operator=(const SoldierModelRequests&) = delete;

    // Answers request i with a model made by `make` (a plain object by default).
    engine::GameObject* Answer(std::size_t i, engine::GameObject* model = nullptr) {
        if (!model) model = engine::GameObject::Create(requests[i].name);
        requests[i].callback(model);
        return model;
    }

    PoolManager* pool = nullptr;
    Rw::Patch::SlotBase* slot = nullptr;
    std::vector<Request> requests;
};

class SoldierPoolTest : public room_test::RoomFixture {
protected:
    SoldierPoolTest() { engine::LayerMask::SetLayerName(8, "WorldMap"); }
    ~SoldierPoolTest() override {
        for (SoldierUnitRender* s : taken)
            if (s->usingSeq != 0 && !s->IsHidden()) s->Hide();
        SoldierObjectPool::Clear();
        Pool::ClassObjPool<SoldierUnitRender>::Clear();
        EnemyManager::instance = nullptr;
    }

    SoldierUnitRender* Take(const std::string& model = "ArcherModel", std::int32_t hero = 7,
                            bool enemy = false, bool follow = false) {
        SoldierUnitRender* s = SoldierObjectPool::Get(model, enemy ? "Enemy" : "Hero");
        s->SetModle(follow, model, hero, enemy, 3, 0.35f);
        taken.push_back(s);
        return s;
    }

    SoldierModelRequests models;
    std::vector<SoldierUnitRender*> taken;
};

TEST_F(SoldierPoolTest, ModelsAreRequestedNineAPhysicsStep) {
    for (int i = 0; i < 20; ++i)
        Take();
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, 20);
    std::vector<std::size_t> made;
    for (int step = 0; step < 4; ++step) {
        const std::size_t before = models.requests.size();
        // The map camera's physics step reaches the pool through the battle link.
        WorldMapLinks::Battle().SoldierPoolFixedUpdate();
        made.push_back(models.requests.size() - before);
    }
    EXPECT_EQ(made, (std::vector<std::size_t>{9, 9, 2, 0}));
    EXPECT_EQ(models.requests[0].name, GameCtrl::ModelVariantName("ArcherModel3"));
    EXPECT_EQ(models.requests[0].variant, "Hero");
    EXPECT_EQ(SoldierObjectPool::RenderingCount(), 20u);
}

TEST_F(SoldierPoolTest, HiddenBeforeItsRequestNoModelIsAsked) {
    SoldierUnitRender* s = Take();
    EXPECT_EQ(SoldierObjectPool::StartCount(), 1u);
    s->Hide();
    EXPECT_EQ(SoldierObjectPool::StartCount(), 0u);
    SoldierObjectPool::FixedUpdate();
    EXPECT_TRUE(models.requests.empty());
}

TEST_F(SoldierPoolTest, TheHeroModelsOf404And405StayInactive) {
    SoldierUnitRender* hidden = Take("Hero404Model", 404);
    SoldierUnitRender* other = Take("Hero405Model", 405);
    SoldierUnitRender* shown = Take("InfantryModel", 12);
    SoldierObjectPool::FixedUpdate();
    ASSERT_EQ(models.requests.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        models.Answer(i);
    ASSERT_NE(hidden->Obj, nullptr);
    EXPECT_FALSE(hidden->Obj->ActiveSelf());
    EXPECT_FALSE(other->Obj->ActiveSelf());
    EXPECT_TRUE(shown->Obj->ActiveSelf());
    EXPECT_TRUE(shown->IsInstancing);
    EXPECT_NE(shown->followPosition, nullptr);
    EXPECT_EQ(shown->modelName, GameCtrl::ModelVariantName("InfantryModel3"));
    EXPECT_EQ(shown->Obj->Layer(), engine::LayerMask::NameToLayer("WorldMap"));
}

TEST_F(SoldierPoolTest, AFreeSoldierComesBackWithItsModelAndShowsAtOnce) {
    SoldierUnitRender* s = Take();
    SoldierObjectPool::FixedUpdate();
    engine::GameObject* model = models.Answer(0);
    s->Hide();
    EXPECT_FALSE(model->ActiveSelf());
    SoldierObjectPool::Release(s);
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, 0);
    EXPECT_EQ(SoldierObjectPool::FreeCount(s->model_key), 1u);

    SoldierUnitRender* again = Take();
    EXPECT_EQ(again, s);
    EXPECT_EQ(again->Obj, model);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(SoldierObjectPool::StartCount(), 0u);
    SoldierObjectPool::FixedUpdate();
    EXPECT_EQ(models.requests.size(), 1u);

    // A soldier of another camp is another key: a new soldier.
    EXPECT_NE(Take("ArcherModel", 7, true), s);

    // Releasing nothing still lowers the count (as the callers expect of it).
    const std::int32_t used = SoldierObjectPool::UsedSoldierCount;
    SoldierObjectPool::Release(nullptr);
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used - 1);
}

TEST_F(SoldierPoolTest, LateModelsStayHiddenOrAreDestroyed) {
    SoldierUnitRender* hidden = Take();
    SoldierUnitRender* gone = Take();
    SoldierObjectPool::FixedUpdate();
    ASSERT_EQ(models.requests.size(), 2u);
    hidden->Hide();
    // Its model arrives after the soldier was hidden: it stays inactive.
    engine::GameObject* late = models.Answer(0);
    EXPECT_FALSE(late->ActiveSelf());
    EXPECT_EQ(hidden->Obj, late);

    // The other soldier went back to its class pool before its model came: nobody takes it.
    gone->Hide();
    gone->Release();
    engine::GameObject* orphan = models.Answer(1);
    EXPECT_EQ(gone->Obj, nullptr);
    EXPECT_TRUE(orphan->IsMarkedForDestroy());
}

TEST_F(SoldierPoolTest, AModelAnsweredAfterThePoolDroppedTheSoldierIsDestroyed) {
    SoldierUnitRender* gone = Take();
    SoldierObjectPool::FixedUpdate();
    ASSERT_EQ(models.requests.size(), 1u);
    gone->Hide();
    gone->Release();
    std::erase(taken, gone);
    Pool::ClassObjPool<SoldierUnitRender>::Clear();  // the battle's end drops the waiting soldiers
    engine::GameObject* orphan = models.Answer(0);
    EXPECT_TRUE(orphan->IsMarkedForDestroy()) << "nobody owns the model";
}

TEST_F(SoldierPoolTest, TheFollowRulePlacesOnForceAndHurriesWhenFar) {
    engine::GameObject* holder = engine::GameObject::Create("army");
    holder->GetTransform()->SetPosition({10, 0, 0});
    holder->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    holder->GetTransform()->SetLocalScale({2, 2, 2});
    SoldierUnitRender* s = Take("ArcherModel", 7, false, true);
    s->SetParent(nullptr, holder->GetTransform());
    s->formationOffsetPos = {1, 0, 0};
    s->SetSpeed(1.0f);
    SoldierObjectPool::FixedUpdate();
    engine::GameObject* model = models.Answer(0);
    // Placed at once on arrival: (1, 0, 0) turned by 90 degrees is (0, 0, -1), times the scale 2.
    engine::Vector3 at = model->GetTransform()->Position();
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
    EXPECT_NEAR(model->GetTransform()->LocalScale().x, 0.7f, 1e-5f);

    // 0.1 from its place: normal speed; 1 away: twice the speed; forced: placed.
    holder->GetTransform()->SetPosition({10.1f, 0, 0});
    s->OnRefreshPosition(false);
    EXPECT_FLOAT_EQ(s->followPosition->addSpeed, 1.0f);
    holder->GetTransform()->SetPosition({11.1f, 0, 0});
    s->OnRefreshPosition(false);
    EXPECT_FLOAT_EQ(s->followPosition->addSpeed, 2.0f);
    EXPECT_FALSE(s->followPosition->IsMovedFinish());
    holder->GetTransform()->SetPosition({15, 0, 0});
    s->OnRefreshPosition(true);
    EXPECT_NEAR(model->GetTransform()->Position().x, 15.0f, 1e-4f);
    s->Hide();
    engine::Object::Destroy(holder);
}

TEST_F(SoldierPoolTest, ASoldierWhoseHeroAndModelWentFollowsNothing) {
    engine::GameObject* holder = engine::GameObject::Create("army");
    SoldierUnitRender* s = Take("ArcherModel", 7, false, true);
    s->SetParent(nullptr, holder->GetTransform());
    SoldierObjectPool::FixedUpdate();
    engine::GameObject* model = models.Answer(0);
    engine::GameObject* shadow = engine::GameObject::Create("yingyin");
    shadow->GetTransform()->SetParent(model->GetTransform(), false);
    s->yingyin = shadow;
    engine::Object::DestroyImmediate(holder);  // the hero's army went first
    EXPECT_EQ(s->follow, nullptr);
    s->OnRefreshPosition(true);
    engine::Object::DestroyImmediate(model);  // and the scene took the model
    EXPECT_EQ(s->Obj, nullptr);
    EXPECT_EQ(s->yingyin, nullptr);
    EXPECT_EQ(s->followPosition, nullptr);
    s->OnRefreshPosition(true);
    s->Hide();
}

class SoldierTextureTest : public SoldierPoolTest {
protected:
    SoldierTextureTest() {
        manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        EnemyManager::instance = manager;
    }
    static EnemyManager::Materials Table(int n) {
        EnemyManager::Materials list;
        for (int i = 0; i < n; ++i) {
            auto m = std::make_shared<engine::Material>(engine::Shader::Find("Soldier"));
            m->SetFloat("_Idx", static_cast<float>(i));
            list.push_back(m);
        }
        return list;
    }
    // A soldier model with the parts of the names under its first child.
    static engine::GameObject* Model(const std::vector<std::string>& parts) {
        engine::GameObject* root = engine::GameObject::Create("model");
        engine::GameObject* body = engine::GameObject::Create("body");
        body->GetTransform()->SetParent(root->GetTransform());
        for (const std::string& name : parts) {
            engine::GameObject* part = engine::GameObject::Create(name);
            part->GetTransform()->SetParent(body->GetTransform());
            auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
            auto m = std::make_shared<engine::Material>(engine::Shader::Find("Soldier"));
            m->SetFloat("_Idx", -1.0f);
            r->SetSharedMaterial(m);
        }
        return root;
    }
    static float Idx(engine::GameObject* model, const std::string& part) {
        engine::Transform* t = model->GetTransform()->GetChild(0)->Find(part);
        return t->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>()->GetMaterial()->GetFloat(
            "_Idx");
    }

    EnemyManager* manager = nullptr;
};

TEST_F(SoldierTextureTest, AnEnemyArcherOfLevelThreeTakesItsTablesEntries) {
    manager->materialsArcher = Table(6);
    SoldierUnitRender* s = Take("ArcherModel", 7, true);
    SoldierObjectPool::FixedUpdate();
    engine::GameObject* model = models.Answer(0, Model({"ArcherModel_03_low", "ArcherModel_03_w_low",
                                                        "ArcherModel_03_w2_low", "ArcherModel_03_h_low"}));
    EXPECT_EQ(s->Obj, model);
    EXPECT_TRUE(s->isEnemyed);
    EXPECT_FLOAT_EQ(Idx(model, "ArcherModel_03_low"), 2.0f);
    EXPECT_FLOAT_EQ(Idx(model, "ArcherModel_03_w_low"), 5.0f);
    EXPECT_FLOAT_EQ(Idx(model, "ArcherModel_03_w2_low"), 5.0f);
    EXPECT_FLOAT_EQ(Idx(model, "ArcherModel_03_h_low"), -1.0f);  // archers keep their heads
}

TEST_F(SoldierTextureTest, AShortTableLeavesThePartAsItIs) {
    manager->materialsCavalry = Table(3);  // the head part of degree 3 wants entry 5
    engine::GameObject* model = Model({"CavalryModel_03_low", "CavalryModel_03_h_low"});
    SoldierUnitRender::OnChangeTexture(model->GetTransform(), 2, "CavalryModel", 3);
    EXPECT_FLOAT_EQ(Idx(model, "CavalryModel_03_low"), 2.0f);
    EXPECT_FLOAT_EQ(Idx(model, "CavalryModel_03_h_low"), -1.0f);
    // Plain part names for type 1; other types change nothing.
    engine::GameObject* plain = Model({"PikemanModel"});
    manager->materialsPikeman = Table(2);
    SoldierUnitRender::OnChangeTexture(plain->GetTransform(), 1, "PikemanModel", 2);
    EXPECT_FLOAT_EQ(Idx(plain, "PikemanModel"), 1.0f);
    SoldierUnitRender::OnChangeTexture(plain->GetTransform(), 3, "PikemanModel", 1);
    EXPECT_FLOAT_EQ(Idx(plain, "PikemanModel"), 1.0f);
    engine::Object::Destroy(model);
    engine::Object::Destroy(plain);
}

}  // namespace soldier_test
