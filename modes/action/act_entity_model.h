#pragma once
// An action entity's server data with its config rows and the size rule: body radius, attack
// distance and lock range grow with the size factor. Server lengths and speeds are divided by
// ActGameConfig::c2sUnitScale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modes/action/act_records.h"

class hero;
class Arpghero;
class Arpg_gather;

// The formation module's shared default of how many targets an object holds.
struct ActFormationDefaults {
    static inline std::int32_t targetMaxNum = 4;
};

class ActEntityModel {
public:
    virtual ~ActEntityModel() = default;

    virtual void Unpack(const ActEntityInfo& info);
    void SetSpeed(float speed);
    void SetBigSize(float bigSize);
    void SetAttackRange(std::int32_t range);
    float HeroScale() const;
    float SoldierScale() const;

    std::string modelUrl;
    std::int32_t effModelId = 0;
    const ::hero* heroConf = nullptr;
    const ::hero* soldierConf = nullptr;
    const ::Arpghero* arpgHeroConf = nullptr;
    std::int32_t index = 0;
    std::string legionName;
    std::string nikeName;
    float speed = 0.0f;
    std::vector<ArgpPosition2D> positions;
    std::vector<BuffResponse> buffs;
    std::int32_t targetIndex = 0;
    std::int64_t teamId = 0;
    std::int64_t initHp = 0;
    std::int64_t maxHp = 0;
    ArpgSpriteType spriteType = ArpgSpriteType::DEFAULT_SpriteType;
    float _bodySize = 0.0f;
    float _attackDistance = 0.0f;
    float bodySize = 0.0f;
    float attackDistance = 0.0f;
    std::int64_t roleId = 0;
    std::int32_t heroId = 0;
    std::int32_t soldierId = 0;
    float _lockrange = 0.0f;
    float lockrange = 0.0f;
    std::int32_t shiQi = 0;
    std::int32_t maxShiQi = 0;
    std::int32_t targetMaxNum = 4;
    float bigSize = 1.0f;
    float attackrange = 0.0f;
    float runSoldierSpeed = 0.0f;
    float runHeroSpeed = 0.0f;
};

// The model of every player-entity class (roles, bosses, summons, monsters, buff sprites).
class ActPlayerModel : public ActEntityModel {
public:
    void Unpack(const ActEntityInfo& info) override;
};

class ActTrapModel : public ActEntityModel {
public:
    void Unpack(const ActEntityInfo& info) override;

    std::int32_t radius = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t frameIndex = 0;
    std::int32_t dealy = 0;
};

class ActCollectItemModel : public ActEntityModel {
public:
    void Unpack(const ActEntityInfo& info) override;

    const ::Arpg_gather* gatherConf = nullptr;
};

// Unpacks as the collect item's model; no entity class makes it.
class ActBufferSpriteModel : public ActEntityModel {
public:
    void Unpack(const ActEntityInfo& info) override;

    const ::Arpg_gather* gatherConf = nullptr;
};
