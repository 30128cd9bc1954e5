#pragma once
// The control side's modules: following the server's path (legs at the unit's speed, headings,
// the legion's end report), showing an attack the server decided, dropping buffs whose time is up.

#include <cstdint>
#include <string>
#include <vector>

#include "net/proto/position_2d.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_module.h"

class MoveControlModlue : public UnitControlModule {
public:
    MoveControlModlue() { IsUpdate = true; }

    void StartMove(const std::vector<Position2D>& positions);
    void StopMove();
    // The current leg's duration at the unit's speed (the elapsed time on it is kept).
    void SetMoveDt();
    float CurTime() const { return curDt; }
    void SetCurTime(float value) { curDt = value; }
    static std::string VecString(engine::Vector3 vector);
    void Release() override;
    void FrameUpdate(float dt) override;

    std::vector<Position2D> Positions;
    std::int32_t PathIdx = 1;
    engine::Vector3 TargetPosition{};
    float curDt = 0.0f;
    float moveDt = 0.0f;
    engine::Vector3 OldPosition{};
    bool IsCheckMoved = false;
    float CheckTime = 0.0f;

private:
    void OnChangedPosition(std::int32_t idx);
};

class AttackControlModlue : public UnitControlModule {
public:
    AttackControlModlue() { IsUpdate = false; }
    void DoAction(const AttackResponse& response);
};

class BuffControlModlue : public UnitControlModule {
public:
    void FrameUpdate(float dt) override;

    std::vector<std::int32_t> dels;
};
