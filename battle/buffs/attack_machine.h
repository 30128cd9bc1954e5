#pragma once
// Attack machines: short-lived emitters the Attacker buff places at its caster or at each target.
// A machine is a caster of its own (CasterType AttackMachine) that shows an effect, emits buffs and
// projectiles on their schedules in its owner's name and times itself out by the delayed call
// "TimeOut". The live machines are listed so that the battle flow can end them all at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff.h"
#include "battle/units/caster.h"
#include "config/generated/records/TDIFF.h"
#include "config/table_data_parse_mgr.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

class ICharacter;

class AttackMachine : public Caster {
public:
    using Schedule = std::vector<std::shared_ptr<TDIFF>>;

    // --- the caster slots it answers itself
    CasterType MCasterType() override;
    float GetAtk() override;
    bool IsHuangUpMode() override;
    float GetRealHarm(float harmFactor, ICharacter* target, bool& bCrit, bool& doubleCrit) override;

    // Requests a machine; it is made once its asset "AttackMachine" has loaded.
    static void SpawnAttackMachine(float skillHitDamagePer, engine::Vector3 postion, std::int32_t effectId,
                                   float lastTime, ICaster* machineCaster, const Schedule& buffListStr,
                                   const Schedule& bulletListStr, ICharacter* parent, std::int32_t skillId);
    void Init(ICharacter* owner, ICaster* sender, ICaster* machineCaster, std::int32_t effectId,
              float lastTime, const Schedule& buffListStr, const Schedule& bulletListStr);
    void TimeOut();
    // Times out every listed machine, last first, then empties the list.
    static void DestoryAllMachine();

    void SpawnBuff(std::int32_t mBuffId, bool isHangUp, std::int32_t skillId);
    void SpawnBullet(std::int32_t bulletId);
    engine::Coroutine CreatBuff(std::int32_t buffId, float buffFirstTime, float buffInterval, bool isHangUp,
                                std::int32_t skillId);
    engine::Coroutine CreatBullet(std::int32_t bulletId, float bulletFirstTime, float bulletInterval);
    void OnClearCoroutines();

    // The machines set up and not yet timed out, in the order they were listed.
    static std::vector<engine::Ref<AttackMachine>>& attackMachineList();

    LiveRef<ICaster> machineCaster;
    std::int32_t mEffectId = 0;
    engine::Ref<engine::GameObject> mEffectObj;
    float atk = 0.0f;
    bool isHangupMode = false;
    std::int32_t skillId = 0;
    std::vector<engine::CoroutineHandle> mBuffCoroutines;
    std::vector<engine::CoroutineHandle> mBulletCoroutines;

protected:
    void OnDestroyClearCache() override;
    void OnAddFastCache() override;
    void OnAfterDestroy() override;
    void OnDestroyFastCaster() override;

private:
    std::int32_t m_ownerModelId = 0;
    bool m_counted = false;
};

class Attacker : public Buff {
public:
    struct Parse : TableBuffParse, ITableDataParse<::buff> {
        void Init(const ::buff& row) override;
        ActionCenterType enVal = ActionCenterType::None;
        float offsetAngle = 0.0f;
        float offsetRange = 0.0f;
        float lastTime = 0.0f;
        AttackMachine::Schedule buffList;
        AttackMachine::Schedule bulletList;
        bool needFollowTarget = false;
    };
    void OnApplyBuff(std::int32_t skillId) override;
    // The schedule of a row cell: "0" for none, else "id|first|interval" entries joined by "&".
    static AttackMachine::Schedule ParseSchedule(const std::string& text);
};
