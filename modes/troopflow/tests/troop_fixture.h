#pragma once
// A troop-flow battle in a test: troop constants of the test's choosing, a fighting controller,
// one enemy config row per lane and enemies placed in their lanes as the enemy slot places them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/troop_const.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "config/tests/data_manager_fixture.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_enemy_sprite.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace troop_test {

using Consts = std::vector<std::pair<std::string, std::string>>;

// The constants of the demo stage.
inline Consts StandardConsts() {
    return {{"lineWidth", "5"},     {"maxMapLine", "200"},   {"maxMapSlotIdx", "80"},
            {"midAttackPos", "14"}, {"lfAttackPos", "26"},   {"originMidPos", "1"},
            {"originLRPos", "16"},  {"maxEnemyCnt", "1200"}, {"moveOriginSpeed", "-0.36"},
            {"speedOffset", "0"},   {"speedCnt", "5"},       {"addSpeedPos", "110,80,50,20,0"}};
}

// A wall machine of that kind (model 1402 for kind 7, 1401 otherwise): its object, a model child
// with an animator and the aiming part ("root1" for kind 7, "bullet" otherwise); rows keeps its row.
inline Hero* WallMachine(std::int32_t kind, std::vector<std::unique_ptr<::hero>>& rows) {
    auto row = std::make_unique<::hero>();
    row->Id = kind == 7 ? 1402 : 1401;
    row->kind = kind;
    engine::GameObject* go = engine::GameObject::Create("machine");
    engine::GameObject* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(go->GetTransform(), false);
    model->AddComponent<engine::Animator>();
    engine::GameObject::Create(kind == 7 ? "root1" : "bullet")
        ->GetTransform()
        ->SetParent(model->GetTransform(), false);
    Hero* hero = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
    hero->tbHero = row.get();
    rows.push_back(std::move(row));
    return hero;
}

class TroopFixture : public units_test::UnitSetupFixture {
protected:
    // The constants take effect when the manager is next made: each test starts with none, so the
    // first tm() reads this test's constants.
    explicit TroopFixture(const Consts& consts = StandardConsts()) {
        auto list = std::make_shared<DataIndex::RowList<::troop_const>>();
        std::int32_t id = 1;
        for (const auto& [name, values] : consts) {
            auto row = std::make_unique<::troop_const>();
            row->Id = id++;
            row->name = name;
            row->values = values;
            list->push_back(std::move(row));
        }
        Use(DataManager::Instance().troopConstantData, DataIndex::BoundList<::troop_const>(list));
        TroopEnemyManager::ResetInstance();
        ctrl = engine::GameObject::Create("GameCtrl")->AddComponent<GameCtrl>();
        GameCtrl::instance = ctrl;
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        monsterRow.Id = 800007;
        monsterRow.attBase = 50.0f;
        monsterRow.attPlus = 2.0f;
        monsterRow.hpBase = 80.0f;
        monsterRow.hpPlus = 10.0f;
        monsterRow.defBase = 5.0f;
        monsterRow.defPlus = 1.0f;
    }

    // The manager outlives the test: the scene's enemies still leave it as the scene is torn down.
    ~TroopFixture() override { DataManager::Instance().troopConstantData = nullptr; }

    TroopEnemyManager& tm() { return TroopEnemyManager::GetInstance(); }

    const ::type_fb_TroopFlow* Row(std::int32_t lane, float speedZ = -5.0f, float speedX = 0.0f) {
        auto& row = rows[lane];
        if (!row) row = std::make_unique<::type_fb_TroopFlow>();
        row->Id = 3521;
        row->slotIndex = lane;
        row->speedZ = speedZ;
        row->speedX = speedX;
        return row.get();
    }

    // An enemy in `lane` at local (x, 0, z), bound to the lane's free cell and queued.
    TroopEnemySprite* Enemy(std::int32_t lane, float x, float z, float speedZ = -5.0f) {
        engine::GameObject* go = engine::GameObject::Create("TroopEnemyPlane");
        engine::GameObject* picture = engine::GameObject::Create("TroopEnemy");
        picture->GetTransform()->SetParent(go->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(engine::Vector3{x, 0.0f, z});
        auto* e = FakeBehaviourManager::AddComponent<TroopEnemySprite>(go);
        held.push_back(std::static_pointer_cast<TroopEnemySprite>(e->shared_from_this()));
        e->InitAttrsData(&monsterRow);
        TroopEnemyManager::enemySpriteNum += 1;
        tm().bundleBornPos(lane, e);
        e->loadEnemy(Row(lane, speedZ));
        e->moveTime = 0;
        e->bronTime = 0;
        e->atkStartTime = 0;
        tm().addFrontQueueEnemy(e);
        return e;
    }

    static float Z(TroopEnemySprite* e) { return e->tr->LocalPosition().z; }

    GameCtrl* ctrl = nullptr;
    ::monster monsterRow;
    std::map<std::int32_t, std::unique_ptr<::type_fb_TroopFlow>> rows;
    std::vector<std::shared_ptr<TroopEnemySprite>> held;
};

}  // namespace troop_test
