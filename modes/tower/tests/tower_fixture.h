#pragma once
// The tower climb against a real Lua VM: the flow's fight-over fixture (controller, formation,
// both sides' roots, recorded messages) with the tower seam filled by the climb, skill, hero,
// tower_buff and buff rows made in the test, and a "BabelMgr" table set per test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/over_fixture.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/tower_buff.h"
#include "modes/tower/tower.h"
#include "script/lua/lua_env.h"

namespace tower_test {

// The climb's script surface is registered before the fixture's environment starts.
struct TowerStartup {
    TowerStartup() { ModesTower::Startup(); }
};

// The battle log's secret-book entries besides the fight-over spy's.
struct MijiSpy : over_test::LogSpy {
    void FightLogMijiEffectLog(const std::vector<std::int32_t>& effect,
                               const std::vector<std::int32_t>& alternative) override {
        effects.push_back(effect);
        alternatives.push_back(alternative);
    }
    std::vector<std::vector<std::int32_t>> effects, alternatives;
};

struct MachineSpy : IBuffsLinks {
    void DestoryAllMachine() override { ++machineEnds; }
    int machineEnds = 0;
};

class TowerFixture : private TowerStartup, public over_test::OverFixture {
protected:
    TowerFixture() {
        BattleLinks::SetTower(std::make_shared<TowerLinks>());
        BattleLinks::SetTargeting(miji);
        ctrl->horizontalSlotNum = 7;
        ctrl->verticalSlotNum = 7;
        for (std::size_t i = 0; i < team->slotTemplate.size(); ++i)
            if (Slot* slot = team->slotTemplate[i]->slot.Get()) slot->id = static_cast<std::int32_t>(i + 1);
        Skills({});
        TowerBuffs({});
        Buffs({});
    }
    ~TowerFixture() override { ModesTower::Reset(); }

    TowerClimb Climb() { return TowerClimb(*team); }
    lua::LuaEnv& Env() { return *ZluaMgr::Instance().LuaEnv(); }
    lua::LuaRef Lua(const std::string& expr) { return Env().DoString("return " + expr, "test")[0]; }
    void Run(const std::string& chunk) { Env().DoString(chunk, "test"); }

    void Skills(const std::vector<std::function<void(::skill&)>>& fills) {
        auto list = std::make_shared<DataIndex::RowList<::skill>>();
        for (const auto& fill : fills) {
            auto row = std::make_unique<::skill>();
            fill(*row);
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        dm.mskillMaping = {};
        Use(dm.skillData, DataIndex::BoundList<::skill>(list));
    }
    void TowerBuffs(const std::vector<std::function<void(::tower_buff&)>>& fills) {
        auto list = std::make_shared<DataIndex::RowList<::tower_buff>>();
        for (const auto& fill : fills) {
            auto row = std::make_unique<::tower_buff>();
            fill(*row);
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        dm.mTowerBuffs = {};
        Use(dm.towerBuffs, DataIndex::BoundList<::tower_buff>(list));
    }
    void Buffs(const std::vector<std::int32_t>& ids) {
        auto list = std::make_shared<DataIndex::RowList<::buff>>();
        for (std::int32_t id : ids) {
            auto row = std::make_unique<::buff>();
            row->Id = id;
            list->push_back(std::move(row));
        }
        DataManager& dm = DataManager::Instance();
        dm.mbuffMaping = {};
        Use(dm.buffData, DataIndex::BoundList<::buff>(list));
    }
    // A hero of kind `kind` in slot slotId with its row id.
    Hero* AddKindHero(const std::string& name, std::int32_t rowId, std::int32_t kind, std::int32_t slotId) {
        Hero* hero = AddHero(name, slotId);
        auto row = std::make_unique<::hero>();
        row->Id = rowId;
        row->kind = kind;
        hero->tbHero = row.get();
        rows.push_back(std::move(row));
        return hero;
    }
    // Slot slotId's status and whether a unit stands in it.
    void SlotState(std::int32_t slotId, std::int32_t status, std::int32_t modelTid) {
        GridTemplate& grid = *team->slotTemplate[static_cast<std::size_t>(slotId - 1)];
        grid.slot.Get()->status = status;
        grid.slotModel.Get()->modelTid = modelTid;
    }

    std::shared_ptr<MijiSpy> miji = std::make_shared<MijiSpy>();
};

}  // namespace tower_test
