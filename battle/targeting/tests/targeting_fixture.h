#pragma once
// A player in 0.02 s frames with battle/units and battle/targeting started (reset again
// afterwards, once every unit is gone), the layers "Soldier" and "Enemy" named, a battle flow
// whose state the tests set, the shared generator seeded, and a fighter whose side, type, route,
// soldier kind, model and slot the tests choose. A fighter enters its side's grid table through
// the targeting seam.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/index_table.h"
#include "battle/units/battle_modes.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_targeting_links.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/fast_layer_mask.h"

namespace targeting_test {

inline constexpr int kSoldierLayer = 8;
inline constexpr int kEnemyLayer = 9;

class FlowState : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t curGameStatus() const override { return status; }
    const std::vector<bool>& GetIgnoreHeroTypes() const override { return ignored; }
    std::string curMapName() const override { return mapName; }
    bool isHavWall() const override { return wall != nullptr; }
    engine::Transform* curWallTran() override { return wall; }

    std::int32_t status = kGameStatusFighting;
    std::vector<bool> ignored;
    std::string mapName = "Map11";
    engine::Transform* wall = nullptr;
};

class Unit : public FakeCharacter {
public:
    bool BHero() override { return hero; }
    bool IsHeroClass() override { return hero; }
    bool IsEnemyClass() override { return !hero; }
    GridArray* GetGridArray() override {
        return hero ? BattleLinks::Targeting().allPlayers() : BattleLinks::Targeting().allEnemies();
    }
    std::int32_t RouteType() override { return route; }
    std::int32_t GetCharacterKind() override { return kind; }
    std::int32_t ModelId() override { return model; }
    std::int32_t OwnerUnit() override { return hero ? 1 : 2; }
    bool BWuJiang() override { return wuJiang; }

    bool hero = true;
    bool wuJiang = false;
    std::int32_t route = 1;
    std::int32_t kind = 0;
    std::int32_t model = 0;
};

struct UnitSpec {
    bool hero = true;
    std::int32_t type = 2;
    std::int32_t slot = 1;
    std::int32_t kind = 0;
    std::int32_t route = 1;
};

class TargetingFixture : public ::testing::Test {
protected:
    TargetingFixture() : player(std::make_unique<engine::Player>(Settings())) {
        engine::LayerMask::SetLayerName(kSoldierLayer, "Soldier");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        BattleUnits::Startup();
        BattleTargeting::Startup();
        BattleLinks::SetFlow(flow);
        engine::Random::InitState(20261227);
    }
    ~TargetingFixture() override {
        for (engine::GameObject* go : objects)
            engine::Object::DestroyImmediate(go);
        BattleTargeting::Reset();
        BattleUnits::Reset();
        player.reset();
        engine::LayerMask::ResetProjectLayers();
    }

    static engine::Player::Settings Settings() {
        engine::Player::Settings settings;
        settings.fixedDeltaTime = 0.02;
        settings.fixedTimestep = 0.02;
        return settings;
    }

    void Frames(int n) { player->RunFrames(n); }

    // A fighter standing at pos (the grid must be initialised first for it to enter a cell).
    Unit* Make(engine::Vector3 pos, UnitSpec spec = {}) {
        auto* go = engine::GameObject::Create(spec.hero ? "hero" : "enemy");
        go->SetLayer(spec.hero ? kSoldierLayer : kEnemyLayer);
        go->GetTransform()->SetPosition(pos);
        objects.push_back(go);
        auto* unit = FakeBehaviourManager::AddComponent<Unit>(go);
        unit->hero = spec.hero;
        unit->slotId = spec.slot;
        unit->kind = spec.kind;
        unit->route = spec.route;
        unit->SetCharacterType(spec.type);
        return unit;
    }

    // A world position in the middle of cell (row, column) of the base origin.
    static engine::Vector3 CellCentre(std::int32_t row, std::int32_t column, float y = 0.0f) {
        return engine::Vector3{IndexTable::relativeOriginX + 5.0f * static_cast<float>(column), y,
                               IndexTable::relativeOriginZ + 5.0f * static_cast<float>(row)};
    }

    std::shared_ptr<FlowState> flow = std::make_shared<FlowState>();
    std::unique_ptr<engine::Player> player;
    std::vector<engine::GameObject*> objects;
};

}  // namespace targeting_test
