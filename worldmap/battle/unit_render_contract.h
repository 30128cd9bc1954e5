/*
 * Lets a unit control report movement, state, health and other changes to its render through an
 * abstract interface, so the control needs no knowledge of the concrete render class.
 */
#pragma once
// What a unit control tells the unit's render: every change the render shows. The renders
// implement it; a control without a render tells nobody.

#include <cstdint>
#include <string>

#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_model.h"

class UnitControl;
// Declaring the enum with its underlying type is enough to pass it by value here; the type must
// match the full definition.
enum class eUnitState : std::int32_t;

class IUnitRender {
public:
    virtual ~IUnitRender() = default;
    virtual UnitControl* Control() const = 0;
    virtual void SetControl(UnitControl* control) = 0;
    virtual void OnChangedSpeed(float Speed) = 0;
    virtual void OnChangedHealth(std::int64_t loss, AttackType attackType) = 0;
    virtual void OnPlaySkill(std::int32_t skillId, std::int32_t targetId) = 0;
    virtual void PlayAnimation(const std::string& aniName, bool isBreak) = 0;
    virtual void ChangedPosition(engine::Vector3 Position, bool isSmooth) = 0;
    virtual void ChangedAngle(float angle, bool isSmooth) = 0;
    virtual void OnChangedPower(std::int32_t Power) = 0;
    virtual void OnEnterStateCallback(eUnitState state) = 0;
    // isBreak is true when another state cut this one short and false when its time ran out.
    virtual void OnLeaveStateCallback(eUnitState state, bool isBreak) = 0;
    virtual void ChangedPathPosition(engine::Vector3 Position) = 0;
    virtual void OnClearBattle() = 0;
    virtual void OnChangedMorale(std::int32_t Morale) = 0;
    virtual void OnChangedBuff(const ArmyBuffInfo& buffInfo) = 0;
};
