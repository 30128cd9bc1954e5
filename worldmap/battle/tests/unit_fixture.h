#pragma once
// Map units without renders: a render that writes down every call as a line, the battle log by
// type and units, and plain army controls and models taken from their pools.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "worldmap/battle/tests/room_fixture.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_control_mgr.h"

namespace unit_test {

class RecordingRender : public IUnitRender {
public:
    UnitControl* Control() const override { return control; }
    void SetControl(UnitControl* c) override { control = c; }
    void OnChangedSpeed(float s) override { Note("speed " + std::to_string(s)); }
    void OnChangedHealth(std::int64_t loss, AttackType) override { Note("health " + std::to_string(loss)); }
    void OnPlaySkill(std::int32_t skill, std::int32_t target) override {
        Note("skill " + std::to_string(skill) + " " + std::to_string(target));
    }
    void PlayAnimation(const std::string& name, bool) override { Note("ani " + name); }
    void ChangedPosition(engine::Vector3, bool) override { ++positions; }
    void ChangedAngle(float, bool) override { ++angles; }
    void OnChangedPower(std::int32_t p) override { Note("power " + std::to_string(p)); }
    void OnEnterStateCallback(eUnitState s) override { Note("enter " + UnitStateName(s)); }
    void OnLeaveStateCallback(eUnitState s, bool isBreak) override {
        Note("leave " + UnitStateName(s) + (isBreak ? " break" : ""));
    }
    void ChangedPathPosition(engine::Vector3) override { Note("path"); }
    void OnClearBattle() override { Note("clear"); }
    void OnChangedMorale(std::int32_t m) override { Note("morale " + std::to_string(m)); }
    void OnChangedBuff(const ArmyBuffInfo& b) override {
        buffs.push_back(b);
        Note("buff " + std::to_string(b.buffId) + (b.isAdd ? " add" : " remove"));
    }

    std::size_t Count(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
    std::vector<ArmyBuffInfo> buffs;
    int positions = 0;
    int angles = 0;
    UnitControl* control = nullptr;

private:
    void Note(std::string line) { calls.push_back(std::move(line)); }
};

// The script manager with the battle log's type and units ("log 6 atk def").
class UnitLogMgr : public room_test::RecordingMgr {
public:
    void SendBattleStepLog(std::int32_t, std::int64_t, std::int32_t type, std::int32_t atkId,
                           std::int32_t defId, std::int32_t, std::int32_t, const std::string&, std::int32_t,
                           std::int32_t) override {
        calls.push_back("log " + std::to_string(type) + " " + std::to_string(atkId) + " " +
                        std::to_string(defId));
    }
};

// A room's army description: the player's when roleId is MBattleData::roleId.
inline BattleArmyInfo UnitArmyInfo(std::int32_t index, std::int64_t roleId, std::int64_t legion = 0,
                                   std::int64_t maxHp = 1000, SpriteType type = SpriteType::FightHeroSprite) {
    BattleArmyInfo info;
    info.index = index;
    info.roleId = roleId;
    info.legionIndex = legion;
    info.maxHp = maxHp;
    info.initHp = maxHp;
    info.speed = 1.0f;
    info.spriteType = type;
    info.formationInfo = {FormationInfo{100, "", 1, 10, maxHp}};
    return info;
}

}  // namespace unit_test
