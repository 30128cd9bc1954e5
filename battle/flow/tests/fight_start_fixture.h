#pragma once
// A formation and an enemy side ready to fight: the controller in a mode with rows of five slots,
// heroes under the slot models or the own root, enemies under the enemy root, and the units'
// StartFight and UpdateFightAttrs replaced by probes that note which unit ran them and when.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fight_timer_manager.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace flow_test {

class FightStartFixture : public FlowFixture {
protected:
    struct Start {
        std::string unit;
        double time = 0.0;
    };

    FightStartFixture() {
        ctrl = MakeCtrl();
        team = MakeTeam(15);
        ctrl->mGameType = GameCtrl::GameType::PVE;
        ctrl->verticalSlotNum = 5;
        ctrl->horizontalSlotNum = 3;
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        auto& registry = Rw::Patch::Registry::Instance();
        heroStart = registry.Find("Hero", "StartFight");
        enemyStart = registry.Find("Enemy", "StartFight");
        recompute = registry.Find("Hero", "UpdateFightAttrs");
        heroStart->Set<void(Hero*, bool)>([this](Hero* h, bool) { Note(h->GameObject()->Name()); });
        enemyStart->Set<void(Enemy*, bool)>([this](Enemy* e, bool) { Note(e->GameObject()->Name()); });
        recompute->Set<void(Hero*)>([this](Hero* h) { recomputed.push_back(h->GameObject()->Name()); });
    }
    ~FightStartFixture() override {
        heroStart->Clear();
        enemyStart->Clear();
        recompute->Clear();
        FightTimerManager::Clear();
    }

    void Note(const std::string& unit) { starts.push_back({unit, engine::Time::TimeAsDouble()}); }

    // A hero of the row under parent (the own root when none), named "h<slot>".
    Hero* MakeHero(std::int32_t slotId, engine::Transform* parent = nullptr, std::int32_t type = 2) {
        auto row = std::make_unique<::hero>();
        row->Id = 100 + slotId;
        row->type = type;
        engine::GameObject* go = engine::GameObject::Create("h" + std::to_string(slotId));
        go->GetTransform()->SetParent(parent ? parent : team->playerSpawn.Get(), false);
        Hero* h = FakeBehaviourManager::AddComponent<Hero>(go);
        h->tbHero = row.get();
        h->slotId = slotId;
        heroRows.push_back(std::move(row));
        return h;
    }
    // An enemy of a monster row under the enemy root, named "e<slot>".
    Enemy* MakeEnemy(std::int32_t slotId) {
        auto row = std::make_unique<::monster>();
        row->Id = 500 + slotId;
        engine::GameObject* go = engine::GameObject::Create("e" + std::to_string(slotId));
        go->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
        Enemy* e = FakeBehaviourManager::AddComponent<Enemy>(go);
        e->tbMonster = row.get();
        e->slotId = slotId;
        monsterRows.push_back(std::move(row));
        return e;
    }
    // The names of the units started so far.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const Start& s : starts)
            names.push_back(s.unit);
        return names;
    }
    void Fighting() { ctrl->curGameStatus = GameCtrl::GameStatus::Fighting; }

    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    std::vector<Start> starts;
    std::vector<std::string> recomputed;
    std::vector<std::unique_ptr<::hero>> heroRows;
    std::vector<std::unique_ptr<::monster>> monsterRows;
    Rw::Patch::SlotBase* heroStart = nullptr;
    Rw::Patch::SlotBase* enemyStart = nullptr;
    Rw::Patch::SlotBase* recompute = nullptr;
};

}  // namespace flow_test
