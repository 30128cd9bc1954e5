#pragma once
// A march on the world map from the logic side: the march record (through its model), the walk
// along the route of map slots, the army control that walks with it and fights, the food it eats
// on the way. Legion controls live in the march registry under the negated troop id.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/proto/position_2d.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_info.h"

// The march record the scripts hand over (a script table keyed by these field names).
struct LegionPlayerVO {
    std::int64_t userId = 0;
    std::string nikeName;
    std::int64_t startTime = 0;
    std::int32_t curSlotId = 0;
    std::int32_t startSlotId = 0;
    std::int32_t firstPassSlotId = 0;
    std::int32_t endSlotId = 0;
    std::int32_t troopsId = 0;
    float speed = 0.0f;
    std::vector<std::int32_t> paths;
    std::int32_t index = 0;
    std::vector<FormationInfo> formationInfo;
    std::int32_t resourceNum = 0;
    std::int64_t legionIndex = 0;
    Position2D position;
    std::vector<Position2D> movePos;
    std::int32_t status = 0;
    std::int32_t type = 0;
    std::int32_t targetTroopsId = 0;
    std::int64_t buffEnd = 0;
    std::int32_t carryFood = 0;
    std::int32_t foodSpend = 0;
    std::int32_t foodMax = 0;
    std::int32_t morale = 0;
    std::int32_t showHeroId = 0;
    std::int32_t formationLevel = 0;
    std::int32_t aiLv = 0;
    std::string headIcon;
    std::int64_t fight = 0;
    Position2D shiftingPos;
};

class UnitControlMgr;
class LegionPlayer;
struct SceneThing;

class LegionUnitModel : public UnitModel {
public:
    using UnitModel::SetModel;
    void SetModel(const LegionPlayerVO& vo);
    // A record of a march in battle or stopped: position and status only.
    void SetLegionModelStatus(const LegionPlayerVO& vo);
    std::string PlayerName() const;
    std::int64_t MaxHp() const;

    std::vector<std::int32_t> Paths;
    LegionPlayerVO _LegionPlayerVO;
    bool hasLegionPlayerVO = false;
    std::int64_t MoveEndTime = 0;
    std::vector<Position2D> movePos;
    std::int32_t type = 0;
    Position2D position;
};

class LegionConsumeControlModlue : public UnitControlModule {
public:
    LegionConsumeControlModlue() { IsUpdate = true; }
    void OnInit(UnitModule& unit) override;
    void Release() override;
    void FrameUpdate(float dt) override;

    float carryFoodTime = 0.0f;
    float timeLimit = 2.0f;
    LegionPlayerVO* legionPlayerVO = nullptr;
};

class LegionUnitControl : public UnitControl {
public:
    static inline float SiegeScale = 0.15f;
    static inline float LegionScale = 0.35f;
    static inline float LegionSpacing = 0.02f;
    static inline bool IsTestOpen = false;

    void OnRelease() override;
    void OnEnterStateCallback(eUnitState state) override;
    void FrameUpdate(float dt) override;
    using UnitControl::SetControl;
    void SetControl(UnitModel* model, std::int32_t _index) override;
    void SetSpeed(float speed) override;
    void SetMovedState(bool state) override;
    void ChangedAngle(float angle_) override;
    void SetStatus(std::int32_t status, bool isServerValid) override;
    void OnChangePosition(bool force) override;

    LegionUnitModel* LegionModel() const;
    bool IsStop() const { return _isStop; }
    std::int64_t GetMaxHP() const;
    static UnitControlMgr* MarchControlMgr();
    std::int32_t GetPathIdx(std::int32_t soltId) const;
    bool IsBattling() const;
    bool IsHasArmy(const UnitControl& control) const { return ArmyControl == &control; }
    void OnUnitDeath(UnitControl& control);
    void OnCheckLegionControl(ArmyUnitControl& control);
    void UpdateLegionUnit(std::int32_t status, Position2D pos = {});
    void OnCheckPath();
    void SetConsume();
    engine::Vector3 GetOffsetPosition() const;
    void SetPlayerPoint();
    float CalculateMvoeToTalTime() const;
    static float GetPathDistanceTime(engine::Vector3 from, engine::Vector3 to, float _speed);
    void OnChangedCityPath(bool IsCityPath);

    // The march's world-map entity (building 9401); null without its row, and after release.
    LegionPlayer* Legion() const { return legion; }
    static constexpr std::int32_t kLegionBuildingId = 9401;

    UnitControl* ArmyControl = nullptr;
    float LegionAngle = 0.0f;
    float checkHasTime = 0.0f;
    std::int32_t CurZoomType = -1;
    bool isCheckLegionState = false;

private:
    void RemoveMarch();
    void CreateLegionEntity(const LegionPlayerVO& vo);
    void ReleaseLegionEntity();
    void ResetEntityCheckShow();
    bool _isStop = false;
    std::shared_ptr<SceneThing> legionThing;
    LegionPlayer* legion = nullptr;
};
