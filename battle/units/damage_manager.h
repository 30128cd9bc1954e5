#pragma once
// Every battle unit's damage channel: whoever damages the unit hands the computed damage to its
// manager, which raises OnDamage (the unit's own handler applies it) and, on a crit outside the
// hang-up mode, shows the blood effect on the unit for half a second. Also the damage event data,
// and the damage line offered to the scripts. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/math/vector3.h"

class ICharacter;
class ScriptBinder;

class DamageEventArgs {
public:
    ICharacter* damageSender = nullptr;
    float damage = 0.0f;
    float damagePercent = 0.0f;
    bool bCrit = false;
    bool bDoubleCrit = false;
    bool bQLYJBuff = false;
    std::int64_t skillReleaseTime = 0;
    engine::Vector3 targetPos;
    engine::Vector3 offPos;
    bool IsTrigger = true;
    std::int32_t skillId = 0;
};

class DamageManager {
public:
    static constexpr std::string_view mEffSkillCrit = "Eff_Skill_Blood";
    // How long the crit effect shows, in seconds of game time.
    static constexpr float kCritEffectSeconds = 0.5f;

    explicit DamageManager(ICharacter* charactor);

    // Raises OnDamage now, then shows the crit effect for a crit outside the hang-up mode.
    void GetDamage(ICharacter* damageSender, float damage, std::int32_t skillId, bool bCrit, bool doubleCrit,
                   bool bQLYJBuff, std::int64_t releaseTime, bool isTrigger);
    // Raises OnDamage with only the sender and the percentage set.
    void GetPercentDamage(ICharacter* damageSender, float damagePercent);
    // Both remove every subscriber.
    void ClearMemory();
    void Destroy();

    engine::Event<DamageManager*, const DamageEventArgs&> OnDamage;
    std::int32_t myLayer = 0;
    ICharacter* charactor = nullptr;

private:
    void ShowCritEffect();
};

// One damage line for the scripts (the system's own code never fills it).
class DamageLogInfo {
public:
    static void BindScript(ScriptBinder& b);

    // 21 values joined by "|": teamType, heroid, enemyHeroid, skillType, skillId, damage, bCrit,
    // mAtk, harmUpProp, the five elemental attacks, enemyDef, harmReduce, the five elemental
    // defences.
    std::string ToString() const;

    std::int64_t releaseTime = 0;
    std::int32_t teamType = 0;
    std::int32_t heroid = 0;
    std::string heroName;
    std::int32_t enemyHeroid = 0;
    std::string enemyHeroName;
    std::int32_t skillType = 0;
    std::int32_t skillId = 0;
    std::string skillName;
    float damage = 0.0f;
    bool bCrit = false;
    float mAtk = 0.0f;
    float harmUpProp = 0.0f;
    float iceAtk = 0.0f;
    float rayAtk = 0.0f;
    float fireAtk = 0.0f;
    float soilAtk = 0.0f;
    float baneAtk = 0.0f;
    float enemyBeforeHp = 0.0f;
    float enemyAfterHp = 0.0f;
    float enemyDef = 0.0f;
    float harmReduce = 0.0f;
    float iceDef = 0.0f;
    float rayDef = 0.0f;
    float fireDef = 0.0f;
    float soilDef = 0.0f;
    float baneDef = 0.0f;
};
