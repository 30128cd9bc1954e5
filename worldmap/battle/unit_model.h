#pragma once
// The data of one map unit (what the server last said about it) and the small records around it:
// a shown buff, a unit's line of the battle panel, the unit's side as the player sees it. Models
// are pooled with their controls and filled from unit records (UnitInfo::Unpack).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/pooled_class_object.h"
#include "net/proto/position_2d.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/unit_info.h"

struct BuffResponse;

enum class eUnitCampType : std::int32_t { MySelf = 0, Friendly = 1, Enemy = 2, None = 3 };

struct ArmyBuffInfo {
    std::int32_t buffId = 0;  // 0: no buff
    float duration = 0.0f;    // end time, seconds of real time since start-up
    std::string buffIcon;
    bool isAdd = false;
};

// One unit's line of the battle panel.
class ArmyState {
public:
    std::int32_t index = 0;
    std::int32_t targetIndex = 0;
    std::int32_t state = 0;  // 1 moving, 2 attacking
};

class UnitModel : public Pool::PooledClassObject {
public:
    UnitModel() = default;

    void OnRelease() override;
    void OnInit() override;
    virtual void SetModel(const UnitInfo& info);

    engine::Vector3 Position() const { return m_position; }
    void SetPosition(engine::Vector3 value) { m_position = value; }
    void SetStatus(std::int32_t value);
    void SetHp(std::int64_t value);
    void SetPower(std::int32_t value);
    void SetAngle(engine::Vector3 direction);
    void Recovery(std::int64_t amount);
    // hp less the amount, never below 0.
    void Hurt(std::int64_t amount);
    // The buffs of a sync replace every shown one (the clock read once).
    void SetBuffs(const std::vector<BuffResponse>* buffs);
    // The buff's entry with its new end, or an empty one (buffId 0) for a buff without an icon.
    ArmyBuffInfo SetBuff(const BuffResponse& buff, float curTime);

    std::int32_t status = 0;
    float Speed = 0.0f;
    std::int32_t Power = 0;
    float Angle = 0.0f;
    std::string nikeName;
    std::vector<Position2D> positions;
    std::int64_t teamId = 0;
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    std::int64_t roleId = 0;
    std::int64_t legionIndex = 0;
    std::int32_t slotId = 0;
    std::int32_t lockTargetId = 0;
    std::int32_t troopsId = 0;
    std::int32_t morale = 0;
    std::int32_t showHeroId = 0;
    std::vector<std::int32_t> heroIds;
    SpriteType spriteType = SpriteType::FightHeroSprite;
    std::map<std::int32_t, ArmyBuffInfo> buffInfos;
    std::int32_t formationLevel = 0;
    std::string headIcon;
    std::int64_t fight = 0;
    Position2D shiftingPos;
    bool IsCityModel = false;

private:
    engine::Vector3 m_position{};
};

class ArmyUnitModel : public UnitModel {
public:
    std::vector<FormationInfo> formations;
};

class BulletModel : public UnitModel {};
