#pragma once
// The logic side of one map unit: its model, its state machine (the control is one) and its
// control modules. The fight room and the march layer make controls from unit records, find them
// by index in their registries and apply the server's syncs to them; each change reaches the
// unit's render, when it has one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"
#include "worldmap/battle/unit_model.h"
#include "worldmap/battle/unit_render_contract.h"
#include "worldmap/battle/unit_state.h"

class BattleLogic;

class UnitControl : public UnitStateManager {
public:
    UnitControl() = default;
    ~UnitControl() override;

    void OnRelease() override;
    void Dispose() override;
    void OnLeaveStateCallback(eUnitState state, bool isBreak) override;
    void OnEnterStateCallback(eUnitState state) override;
    void FrameUpdate(float dt) override;

    IUnitRender* Render() const { return m_render; }
    virtual void SetRender(IUnitRender* render);
    UnitModel* Model() const { return m_model; }
    // Takes the model (the control gives it back to its pool when it gets another or is disposed).
    virtual void SetModelObject(UnitModel* model);
    virtual void SetLogic(BattleLogic* logic_);
    void SetControl(UnitModel* model);
    virtual void SetControl(UnitModel* model, std::int32_t index);
    virtual void ResetControl();
    virtual void Hurt(const Target& target, std::int32_t attacker);
    virtual void SetSpeed(float speed);
    virtual void SetMovedState(bool state);
    virtual void ChangedPathPosition(engine::Vector3 position);
    virtual void ChangedAngle(float angle);
    std::int64_t Strength() const;
    SpriteType spriteType() const;
    virtual void SetStatus(std::int32_t status, bool isServerValid);
    virtual void OnChangePosition(bool force);
    virtual void OnClearBattle();

    std::int32_t index() const { return _index; }
    void SetIndex(std::int32_t value) { _index = value; }
    bool IsMyUnit() const;
    void SetCamp(std::int64_t legionIndex, std::int64_t roleId);
    void SetPower(std::int32_t power);
    void SetMorale(std::int32_t morale);
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 value, bool force);
    float Angle() const;
    void SetAngle(float value);
    void SetTarget(engine::Vector3 start, engine::Vector3 target);
    void SetTarget(engine::Vector3 target);
    void SetTarget(Position2D direction);
    void SetTarget(std::int32_t index);
    void SetBuff(const BuffResponse& buff, float curTime);
    bool IsEnterArmyStatus(std::int32_t status) const;
    void SetArmyUnitRenderMorale();
    static std::string VecString(engine::Vector3 vector);

    bool isRender = false;
    eUnitCampType campType = eUnitCampType::MySelf;
    BattleLogic* logic = nullptr;
    bool IsHpChanged = false;
    std::int32_t branch = 0;
    UnitState* armyUnitState = nullptr;
    engine::Vector3 PathTargetPosition{};
    bool IsMovedOver = false;
    bool IsMonsterModel = false;
    bool IsSiegeVehicleModel = false;
    bool IsBlazersModel = false;
    float deltaTime = 0.0f;

protected:
    std::int32_t _index = 0;
    IUnitRender* m_render = nullptr;
    UnitModel* m_model = nullptr;
};

class ArmyUnitControl : public UnitControl {
public:
    // FormationUtil.GetRandomPosList(circleNum, eachNum, scale, spacing): the formations install
    // it; until then an army has no random soldier offsets.
    static inline std::function<std::vector<engine::Vector3>(std::int32_t, std::int32_t, float, float)>
        GetRandomPosList;

    void OnRelease() override;
    using UnitControl::SetControl;
    void SetControl(UnitModel* model, std::int32_t index) override;
    void ResetControl() override;
    void InitRandomFormation();
    virtual engine::Vector3 PathPosition() const;
    virtual std::int64_t TragetRoleId() const;
    virtual std::int64_t TragetLegionIndex() const;
    static std::int32_t GetMarchArmyId(std::int32_t troopsId, std::int32_t teamNum);

    std::vector<engine::Vector3> formationPosList;
    std::int32_t soldierId = 0;
};

class MonsterUnitControl : public UnitControl {
public:
    using UnitControl::SetControl;
    void SetControl(UnitModel* model, std::int32_t index) override;
    void Hurt(const Target& target, std::int32_t attacker) override;
    void NotifyHpChanged();
};

// The world boss: a hit never puts it into the death state.
class WorldBossControl : public UnitControl {};
