#pragma once
// A room's units as the frame sync drives them: one control per unit index with the values the
// server last gave (hit points, speed, power, buffs, the path it walks). The unit classes with
// their modules, state machine and renders build on this registry; until they land a control
// keeps its model's numbers and walks its path at its speed, one step per logic frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"

class BattleLogic;

struct ArmyBuffInfo {
    std::int32_t buffId = 0;
    double endTime = 0.0;  // real time since start-up, seconds
};

class UnitControl {
public:
    explicit UnitControl(std::int32_t index) : index(index) {}

    // Takes the unit's description (hit points, speed, position and heading, ...).
    void SetModel(const BattleArmyInfo& info);
    void SetSpeed(float speed);
    void SetPower(std::int32_t power);
    void SetBuff(const BuffResponse& buff, double curTime);
    void StartMove(const std::vector<Position2D>& path);
    // The server's result of a hit on this unit.
    void Hurt(const Target& target, std::int32_t attacker);
    void ResetControl();
    // One logic frame: a step of `speed` map units along the path.
    void FrameUpdate(float dt);

    std::int32_t index = 0;
    BattleArmyInfo model;
    engine::Vector3 position{};
    std::int32_t status = 0;
    std::int64_t hp = 0;
    std::int32_t hurtCount = 0;
    std::vector<engine::Vector3> path;  // remaining points
    std::vector<ArmyBuffInfo> buffInfos;
};

class UnitControlMgr {
public:
    explicit UnitControlMgr(BattleLogic* logic) : m_logic(logic) {}

    // Adds the unit, or gives an existing one the new description.
    UnitControl* AddControl(const BattleArmyInfo& info);
    void RemoveControl(std::int32_t index);
    UnitControl* GetControlById(std::int32_t index) const;
    // Every control in index order.
    void ForeachControls(const std::function<void(UnitControl&)>& visit) const;
    void FrameUpdate(float dt);
    // Drops every control.
    void OnRelease();
    std::size_t Count() const { return m_controls.size(); }
    BattleLogic* Logic() const { return m_logic; }

private:
    BattleLogic* m_logic;
    std::map<std::int32_t, std::unique_ptr<UnitControl>> m_controls;
};
