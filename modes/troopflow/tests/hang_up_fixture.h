/*
 * Builds a small, fully known idle-battle scene and records how the manager fills it. The
 * constructor puts the pool, the set-up probes, the config rows and the constants in place before
 * Rig wakes the manager, because waking may already read them. From then on a spawn goes from the
 * manager to the held pool, and the answered object reaches a probe, which appends an InitCall.
 * Tests drive the manager, step frames and compare the recorded calls with the positions of the
 * point nodes. The destructor takes the probes and the global pointers away again, so the next
 * test starts from nothing.
 */
#pragma once
// The idle battle's rig in a test: a HangUpManager on "HangUpManger" with its camera, ground,
// background plane and point nodes (three squad points, two enemy points, two player-hero points),
// the pool's model requests held or answered with fresh objects, the units' set-up replaced by
// probes that keep what they were given, config rows made in the test and a scratch asset root
// for the chapter pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/res_cache_policy_mgr.h"
#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"
#include "modes/troopflow/hang_up_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"

namespace hangup_test {

// What a unit's set-up was given.
struct InitCall {
    // Either "hero" or "enemy", the key that Inits filters by.
    std::string unit;
    std::int32_t rowId = 0;
    std::string model;
    // Enemy records leave these three at 0, as the enemy set-up takes no such values.
    std::int32_t quality = 0, star = 0, breach = 0;
    engine::Vector3 pos{};
};

// Derives from the fight-start fixture, which supplies the team, the constants and the frame
// stepping used here; this class adds the rig and the recording.
class HangUpFixture : public flow_test::FightStartFixture {
protected:
    HangUpFixture() {
        poolObject = engine::GameObject::Create("PoolManager");
        PoolManager::Instance = engine::Ref<PoolManager>(poolObject->AddComponent<PoolManager>());
        auto& registry = Rw::Patch::Registry::Instance();
        heroInit = registry.Find("Hero", "InitData");
        // The full signature is spelled out because the slot holds a typed callable. Of its three
        // integers after the model the probe keeps none; quality, star and breach are picked out
        // by position, so a change in the parameter order must be repeated here.
        heroInit->Set<void(Hero*, const ::hero*, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, std::int32_t, std::int32_t, engine::Vector3,
                           std::shared_ptr<HeroSkinCollection>, const Hero::AttrTable*,
                           const std::vector<SkillLevel>*, float, CharacterHpType)>(
            [this](Hero* h, const ::hero* row, const std::string& model, std::int32_t, std::int32_t,
                   std::int32_t, std::int32_t quality, std::int32_t star, std::int32_t, std::int32_t breach,
                   engine::Vector3 pos, std::shared_ptr<HeroSkinCollection>, const Hero::AttrTable*,
                   const std::vector<SkillLevel>*, float, CharacterHpType) {
                // With the real set-up replaced, the unit would have no row; the probe stores it
                // along with the start position for code that reads them later.
                h->tbHero = row;
                h->mInitPostion = pos;
                inits.push_back({"hero", row->Id, model, quality, star, breach, pos});
            });
        enemyInit = registry.Find("Enemy", "InitData");
        enemyInit->Set<void(Enemy*, const ::monster*, const std::string&, std::int32_t, std::int32_t,
                            std::int32_t, engine::Vector3, std::shared_ptr<HeroSkinCollection>, const ::hero*,
                            float, CharacterHpType)>(
            [this](Enemy* e, const ::monster* row, const std::string& model, std::int32_t, std::int32_t,
                   std::int32_t, engine::Vector3 pos, std::shared_ptr<HeroSkinCollection>, const ::hero*,
                   float, CharacterHpType) {
                e->tbMonster = row;
                inits.push_back({"enemy", row->Id, model, 0, 0, 0, pos});
            });
        DataManager& dm = DataManager::Instance();
        // Two soldiers of type 2 and three generals of type 1. The generals' qualities 5, 4 and 3
        // differ, so a test can tell from a recorded quality which row was used.
        Use(dm.heroData, dmtest::ListOf<::hero>([](::hero& h) { Soldier(h, 311, "Soldier_Sword"); },
                                                [](::hero& h) { Soldier(h, 131, "Soldier_Bow"); },
                                                [](::hero& h) { General(h, 1001, 5, 3); },
                                                [](::hero& h) { General(h, 1002, 4, 2); },
                                                [](::hero& h) { General(h, 1003, 3, 1); }));
        Use(dm.monsterData, dmtest::ListOf<::monster>(
                                [](::monster& m) {
                                    // This row's soldierOrder 3 shows up in the pool request as
                                    // "Enemy_Goblin3Enemy_HangUp"; the boss row below sets none
                                    // and is requested by its bare model.
                                    m.Id = 400001;
                                    m.model = "Enemy_Goblin";
                                    m.type = 2;
                                    m.soldierOrder = 3;
                                },
                                [](::monster& m) {
                                    m.Id = 56;
                                    m.model = "Boss_Ogre";
                                }));
        // Two player heroes are allowed by default, fewer than the three ids a test formation may
        // hold, so the limit itself is exercised.
        Constants({{"hangup_heronum", "2"}, {"hangup_heroskill", "1"}});
        team->curGuan = 21;
        Rig();
    }
    // The probes capture this, so they must be cleared before the fixture's members go; the
    // destructor body runs ahead of member destruction. The static pointers are reset for the same
    // reason, as they outlive the test.
    ~HangUpFixture() override {
        heroInit->Clear();
        enemyInit->Clear();
        HangUpManager::instance = nullptr;
        PoolManager::Instance = nullptr;
        GameEntry::SetResource(nullptr);
    }

    static void Soldier(::hero& h, std::int32_t id, const std::string& model) {
        h.Id = id;
        h.type = 2;
        h.model = model;
    }
    static void General(::hero& h, std::int32_t id, std::int32_t quality, std::int32_t star) {
        h.Id = id;
        h.type = 1;
        h.model = "Hero_" + std::to_string(id);
        h.heroQuality = quality;
        h.hfStar = star;
    }

    // The parent is set first, so that the position is read in the parent's space.
    engine::Transform* Node(const std::string& name, engine::Transform* parent, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent, false);
        go->GetTransform()->SetLocalPosition(at);
        return go->GetTransform();
    }

    // The rig, woken as the preload makes it.
    void Rig() {
        engine::GameObject* rig = engine::GameObject::Create(HangUpManager::kRigName);
        // Kept inactive while the parts are attached, so the manager wakes only at the final
        // SetActive, with its points, parents and plane already assigned.
        rig->SetActive(false);
        engine::Transform* r = rig->GetTransform();
        engine::Transform* cam = Node("HangUpCamera", r);
        camera = cam->GetGameObject()->AddComponent<engine::Camera>();
        // A round value for the plane test: z scale 3 times aspect 2 gives an x scale of 6.
        camera->SetAspect(2.0f);
        mgr = rig->AddComponent<HangUpManager>();
        mgr->heroPoints = engine::Ref<engine::Transform>(Node("heroPoints", r));
        for (int i = 0; i < 3; ++i)
            Node("p" + std::to_string(i), mgr->heroPoints.Get(), {static_cast<float>(i), 0, -3});
        mgr->enemyPoints = engine::Ref<engine::Transform>(Node("enemyPoints", r));
        for (int i = 0; i < 2; ++i)
            Node("e" + std::to_string(i), mgr->enemyPoints.Get(), {static_cast<float>(10 + i), 0, 5});
        mgr->heroPoints2 = engine::Ref<engine::Transform>(Node("heroPoints2", r));
        for (int i = 0; i < 2; ++i)
            Node("g" + std::to_string(i), mgr->heroPoints2.Get(), {static_cast<float>(-5 - i), 0, -3});
        mgr->bossPoints = engine::Ref<engine::Transform>(Node("bossPoints", r, {0, 0, 8}));
        mgr->herosParent = engine::Ref<engine::Transform>(Node("heros", r));
        mgr->enemysParent = engine::Ref<engine::Transform>(Node("enemys", r));
        mgr->coinParent = engine::Ref<engine::Transform>(Node("coins", r));
        // The two box nodes stand at different places, so a test notices if the obstacle or the
        // coin effect uses the wrong one.
        mgr->rewardBoxPoints = engine::Ref<engine::Transform>(Node("rewardBoxPoints", r, {4, 0, 4}));
        mgr->newHangupBoxPos = engine::Ref<engine::Transform>(Node("newHangupBoxPos", r, {6, 0, 6}));
        mgr->HangUpObstacle = engine::Ref<engine::GameObject>(Node("obstacle", r)->GetGameObject());
        mgr->HangUpPlane = engine::Ref<engine::GameObject>(Node("HangUpPlane", r)->GetGameObject());
        engine::Transform* plane = Node("bgPlane", r);
        plane->SetLocalScale({1, 1, 3});
        plane->GetGameObject()->AddComponent<engine::MeshRenderer>();
        mgr->bgPlane = engine::Ref<engine::GameObject>(plane->GetGameObject());
        // A single material without a shader; the picture test reads its main texture at index 0.
        mgr->newHangUpMaterials = {std::make_shared<engine::Material>(nullptr)};
        mgr->bgDayEft = engine::Ref<engine::Transform>(Node("day", r));
        mgr->bgNightEft = engine::Ref<engine::Transform>(Node("night", r));
        rig->SetActive(true);
    }

    // The scratch asset root with these pictures (file names without ".jpg").
    void Pictures(const std::vector<std::string>& names);

    // Children of a node (active or not).
    static int Count(const engine::Ref<engine::Transform>& node) { return node ? node->ChildCount() : 0; }
    // Returns copies in call order, so a result stays valid when later spawns grow the list.
    std::vector<InitCall> Inits(const std::string& unit) const {
        std::vector<InitCall> out;
        for (const InitCall& c : inits)
            if (c.unit == unit) out.push_back(c);
        return out;
    }

    flow_test::HeldPool pool;
    engine::GameObject* poolObject = nullptr;
    HangUpManager* mgr = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<InitCall> inits;
    Rw::Patch::SlotBase* heroInit = nullptr;
    Rw::Patch::SlotBase* enemyInit = nullptr;
    // Declared before the resource component, so the component is destroyed first and the folder
    // it reads from goes last.
    engine::test::ScratchDir assets;
    // Null until Pictures is called.
    std::shared_ptr<engine::ResourceComponent> resource;
};

}  // namespace hangup_test
