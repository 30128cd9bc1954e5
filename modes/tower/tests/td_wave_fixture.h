#pragma once
// The tower defence's waves against a real Lua VM and a real Detour mesh: the manager reset, the
// scripts' "TowerDefenseService" and "TowerDefenseWindow" recording every call with the Lua type
// of each argument, monster, monster_tower and TDSkill rows made in the test, a flat walkable
// square, and tower enemies made on it under the enemy root.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/fake_behaviour_manager.h"
#include "config/generated/records/TDSkill.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/monster_tower.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/script_links.h"

namespace td_test {

using TDM = TowerDefenseManager;

// Each call "Table.Function(a:type,b:type)" appended to TD.calls.
constexpr const char* kScripts = R"lua(
TD = { calls = {} }
local function record(name, ...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    local kind = math.type(v) or type(v)
    if type(v) == "userdata" then v = "unit" end
    parts[#parts + 1] = tostring(v) .. ":" .. kind
  end
  TD.calls[#TD.calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
TowerDefenseService = {}
for _, f in ipairs({"RequestHomeHp", "RequestWaveMonsterEnd", "RequestWaveMonsterKilled", "RequestBossSkill",
                    "RequestBossSkillPush"}) do
  TowerDefenseService[f] = function(...) record(f, ...) end
end
TowerDefenseWindow = {}
for _, f in ipairs({"UpdateWaveProgress", "UpdateKillMonster", "PlayBossAnim"}) do
  TowerDefenseWindow[f] = function(...) record(f, ...) end
end
function TD.Take()
  local all = table.concat(TD.calls, " ")
  TD.calls = {}
  return all
end
)lua";

class WaveFixture : public tower_test::TowerFixture {
protected:
    WaveFixture() {
        TDM::ResetState();
        InstallScriptLinks(ZluaMgr::Instance());
        ctrl->SetGameType(GameCtrl::GameType::TowerDefense, 0);
        Run(kScripts);
        const std::vector<engine::Vector3> v{{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        auto& registry = Rw::Patch::Registry::Instance();
        registry.Find("DataManager", "GetMonsterById")
            ->Set<const ::monster*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) { return Find(monsters, id); });
        registry.Find("DataManager", "GetMonsterTowerById")
            ->Set<const ::monster_tower*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) { return Find(towerRows, id); });
        registry.Find("DataManager", "GetTDSkillById")
            ->Set<const ::TDSkill*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) { return Find(skills, id); });
    }
    ~WaveFixture() override {
        TDM::ResetState();
        UninstallScriptLinks();
        Rw::Patch::Registry::Instance().ClearAll();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::Time::SetTimeScale(1.0f);
    }

    template <class T>
    static const T* Find(const std::map<std::int32_t, std::unique_ptr<T>>& rows, std::int32_t id) {
        const auto it = rows.find(id);
        return it == rows.end() ? nullptr : it->second.get();
    }

    // A monster row (and its monster_tower row with that skill).
    ::monster& Monster(std::int32_t id, bool boss = false, std::int32_t skill = 0) {
        auto& row = monsters[id];
        row = std::make_unique<::monster>();
        row->Id = id;
        row->isboss = boss ? 1 : 0;
        row->model = "m" + std::to_string(id);
        auto& tower = towerRows[id];
        tower = std::make_unique<::monster_tower>();
        tower->Id = id;
        tower->skill = skill;
        return *row;
    }

    // The calls the scripts received since the last Take, space-joined.
    std::string Take() { return Lua("TD.Take()").As<std::string>(); }

    // Three spawners; the map's end at the origin.
    void Spawners() {
        TDM::spawners.clear();
        for (float x : {-4.0f, 0.0f, 4.0f})
            TDM::spawners.push_back(
                std::make_unique<TowerSpawner>(engine::Vector3{x, 0, 30}, engine::Vector3{}));
        TDM::hasSpawners = true;
    }

    // A tower enemy of that monster on the mesh, walking at `speed`, at wave position `index`.
    TowerEnemy* MakeEnemy(std::int32_t monsterId, engine::Vector3 at, std::int32_t index = 1,
                          float speed = 5.0f) {
        engine::GameObject* go = engine::GameObject::Create("enemy" + std::to_string(index));
        go->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::NavMeshAgent>()->SetSpeed(speed);
        auto* e = FakeBehaviourManager::AddComponent<TowerEnemy>(go);
        e->tbMonster = Find(monsters, monsterId);
        e->mt = Find(towerRows, monsterId);
        e->SetTowerIndex(index);
        held.push_back(std::static_pointer_cast<TowerEnemy>(e->shared_from_this()));
        return e;
    }

    std::map<std::int32_t, std::unique_ptr<::monster>> monsters;
    std::map<std::int32_t, std::unique_ptr<::monster_tower>> towerRows;
    std::map<std::int32_t, std::unique_ptr<::TDSkill>> skills;
    // Readable after their end (a recycled enemy leaves the manager's list).
    std::vector<std::shared_ptr<TowerEnemy>> held;
};

}  // namespace td_test
