#pragma once
// Fighters on a real navigation mesh: a 40 x 40 floor, a battle flow whose mode and status the
// tests set, a buffs seam that answers the buff types and speed sums it is given, and a fighter
// that counts its running and idle switches.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"

namespace units_test {

class FlowState : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    bool bToBattleArray() const override { return reformation; }

    std::int32_t type = 1;
    std::int32_t status = kGameStatusFighting;
    bool reformation = false;
};

class BuffState : public IBuffsLinks {
public:
    bool HasBuffList(ICharacter&) override { return true; }
    bool TryGetBuffTypeByBuffList(ICharacter&, std::int32_t buffType) override {
        return types.count(buffType) > 0;
    }
    SpeedSums SpeedBuffSums(ICharacter&) override { return speed; }

    std::set<std::int32_t> types;
    SpeedSums speed;
};

class Fighter : public FakeCharacter {
public:
    bool BHero() override { return hero; }
    bool IsWall() override { return wall; }
    void Run() override { ++runs; }
    void Idle() override { ++idles; }
    GridArray* GetGridArray() override { return grid; }
    bool IsHeroClass() override { return hero; }
    bool IsEnemyClass() override { return !hero; }

    bool hero = false;
    bool wall = false;
    int runs = 0, idles = 0;
    GridArray* grid = nullptr;
};

class FighterFixture : public UnitsFixture {
protected:
    FighterFixture() {
        const std::vector<engine::Vector3> v{{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        BattleLinks::SetFlow(flow);
        BattleLinks::SetBuffs(buffs);
    }
    ~FighterFixture() override { engine::NavMesh::RemoveAllNavMeshData(); }

    // A unit at pos with an agent (and a capsule when capsuleHeight > 0).
    template <class T = Fighter>
    T* Unit(engine::Vector3 pos, bool withAgent = true, float capsuleHeight = 0.0f,
            float agentHeight = 2.0f) {
        auto* go = engine::GameObject::Create("unit");
        go->GetTransform()->SetPosition(pos);
        if (withAgent) go->AddComponent<engine::NavMeshAgent>()->SetHeight(agentHeight);
        if (capsuleHeight > 0.0f) go->AddComponent<engine::CapsuleCollider>()->SetHeight(capsuleHeight);
        return Attach<T>(go);
    }

    std::shared_ptr<FlowState> flow = std::make_shared<FlowState>();
    std::shared_ptr<BuffState> buffs = std::make_shared<BuffState>();
};

}  // namespace units_test
