#pragma once
// The records the scripts build from the action server's messages and hand to the scene and the
// entity service, the enumerations they carry, and the scripts' manager "ActBattleMgr" as the
// mode sees it. Value records are copied; the creation and attack records are shared, so that a
// move or a skill action may keep its lists after the call.
//
// The scripts hand each record as a table keyed by the field names below, nested records and
// lists as tables too ({index = 2, position = {x = 150, y = 250}, buffs = {{buffId = 700}}}); a
// field left out keeps the default given here, a field of the wrong kind drops the whole record
// (act_record_tables.h). The enumerations are published as CS.SyncType, CS.ArpgSpriteType,
// CS.ArpgAttackType, CS.AttackStatus and CS.CollectState, the hurt-type keys as CS.ArpgHurtType.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/proto/position_2d.h"
#include "platform/math/vector3.h"
#include "worldmap/battle/map_battle_records.h"  // SyncType, BuffResponse, SpeedChangeResponse

class ActSkillAction;
struct BufferInfo;
namespace engine {
class Transform;
}

enum class ArpgSpriteType : std::int32_t {
    DEFAULT_SpriteType = 0,
    RoleSprite = 1,
    BossSprite = 2,
    CallSprite = 3,
    CollectItem = 4,
    BuffSprite = 5,
    BaseSprite = 6,
    TrapSprite = 99,
};

enum class ArpgAttackType : std::int32_t { Create = 0, Hurt = 1 };

enum class AttackStatus : std::int32_t {
    DEFAULT_AttackStatus = 0,
    Success = 1,
    AttackerIsDead = 2,
    SkillNotExist = 3,
    ParameterError = 4,
    ReleaseTooFar = 5,
    SkillCdNotReady = 6,
    UnKnownError = 7,
    SkillCanNotRelease = 8,
    CommonCDNotReady = 9,
    LocktimeNotReady = 10,
    BeInterrupted = 11,
    PowerNotEnough = 12,
};

enum class CollectState : std::int32_t {
    DEFAULT_CollectType = 0,
    Collect_Wait = 1,
    Collect_Start = 2,
    Collect_WaitSuccess = 3,
    Collect_Success = 4,
    Collect_Stop = 5,
};

// Hurt-type keys of a target; they double as floating-text types.
struct ArpgHurtType {
    static constexpr std::int32_t Hit = 1;
    static constexpr std::int32_t Miss = 2;
    static constexpr std::int32_t Immune = 4;
    static constexpr std::int32_t State = 20;
    static constexpr std::int32_t AddHp = 21;
    static constexpr std::int32_t Dropped = 22;
    static constexpr std::int32_t Cri = 11003;
    static constexpr std::int32_t NewCri = 11019;
};

struct AtkInfo {
    std::int32_t index = 0;
    std::int32_t value = 0;
};

struct ArgpMoveResponse {
    std::int32_t index = 0;
    float speed = 0.0f;
    // Shared: the movement module keeps the path while it follows it.
    std::shared_ptr<std::vector<ArgpPosition2D>> positions = std::make_shared<std::vector<ArgpPosition2D>>();
    std::int32_t responsefromFrameIndex = 0;
    std::int32_t direction = 0;
};

struct ArpgMoveRequest {
    std::int32_t index = 0;
    std::vector<ArgpPosition2D> pos;
    std::int32_t frameIndex = 0;
};

// Base of the two creation records: the entity index the server gives every object of a fight.
class ActEntityInfo {
public:
    virtual ~ActEntityInfo() = default;
    std::int32_t index = 0;
};

class AddArpgObjectResponse : public ActEntityInfo {
public:
    ArgpPosition2D position;
    ArgpPosition2D direction;
    std::string legionName;
    std::string nikeName;
    float speed = 0.0f;
    std::shared_ptr<std::vector<ArgpPosition2D>> positions = std::make_shared<std::vector<ArgpPosition2D>>();
    std::int32_t targetIndex = 0;
    std::vector<BuffResponse> buffs;
    std::int64_t teamId = 0;
    std::int64_t initHp = 0;
    std::int64_t maxHp = 0;
    ArpgSpriteType spriteType = ArpgSpriteType::DEFAULT_SpriteType;
    float bodySize = 0.0f;
    float attackDistance = 0.0f;
    std::int64_t roleId = 0;
    std::int32_t heroId = 0;
    std::int32_t soldierId = 0;
    std::vector<AtkInfo> atkInfo;
    std::int32_t shiQi = 0;
    std::int32_t maxShiQi = 0;
    std::int32_t targetMaxNum = 4;
};

class AddArpgTrapResponse : public ActEntityInfo {
public:
    std::int32_t effModelId = 0;
    ArgpPosition2D position;
    std::int32_t radius = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t frameIndex = 0;
    std::int32_t dealy = 0;
};

class ArgpTarget {
public:
    std::int32_t index = 0;
    std::vector<std::int32_t> attackTypes;
    std::int64_t loss = 0;
    std::int64_t maxHp = 0;
    std::int64_t initHp = 0;
    ArgpPosition2D targetPos;
    engine::Vector3 sortPos;
    std::shared_ptr<std::vector<AtkInfo>> atkInfo;  // none when the server sent no counts
    std::int32_t shiQi = 0;
};

class ArpgAttackResponse {
public:
    std::int32_t attacker = 0;
    std::int32_t skillId = 0;
    AttackStatus status = AttackStatus::DEFAULT_AttackStatus;
    std::vector<std::shared_ptr<ArgpTarget>> targets;
    std::int32_t mainTargetID = 0;
    ArgpPosition2D mainTargetPos;
    ArpgAttackType atkType = ArpgAttackType::Create;
    bool isLocal = false;
    std::int32_t wyId = 0;
};

// The scripts' manager "ActBattleMgr": each call runs the table's function of the same name as a
// method (the table first).
class IActBattleMgr {
public:
    virtual ~IActBattleMgr() = default;
    virtual void OnDestroy() = 0;
    virtual void OnMyRoleDamage(std::int64_t loss, std::int64_t initHp, std::int64_t maxHp) = 0;
    virtual void NotifyBossHeath(std::int64_t initHp, std::int64_t maxHp) = 0;
    virtual void NotifyLockBossChanged() = 0;
    virtual void NotifySkillKeyCode(std::int32_t index) = 0;
    virtual void Update() = 0;
    virtual void NotifyHeroLoadCallback(std::int32_t index) = 0;
    virtual void NotifyDeath(std::int32_t index, bool myRole) = 0;
    virtual void NotifyRevive(std::int32_t index, bool myRole) = 0;
    virtual void SetGraySkill() = 0;
    virtual void NotifyBuffChanged() = 0;
    virtual void NotifyCollect(CollectState state, std::int32_t collectIndex, std::int32_t gatherTime) = 0;
    virtual void ShowBuffTextTips(const std::string& dest, engine::Transform* node) = 0;
    virtual void OnAddOrDelBuff(std::int32_t index, BufferInfo* buffInfo, bool isAdd) = 0;
    virtual void CreateAction(std::int32_t actionId, std::int32_t actionType, ActSkillAction* action) = 0;
    virtual void SendPickUpItem(std::int32_t itemId) = 0;
    virtual void SetGuideState(std::int32_t argType) = 0;
};

// IActBattleMgr over the global script table "ActBattleMgr", looked up when made. A missing
// function, or the script's own error, is thrown to the caller ("no such function " + name).
class LuaActBattleMgr : public IActBattleMgr {
public:
    // None while the scripts hold no table "ActBattleMgr".
    static std::unique_ptr<LuaActBattleMgr> Bind();

    void OnDestroy() override;
    void OnMyRoleDamage(std::int64_t loss, std::int64_t initHp, std::int64_t maxHp) override;
    void NotifyBossHeath(std::int64_t initHp, std::int64_t maxHp) override;
    void NotifyLockBossChanged() override;
    void NotifySkillKeyCode(std::int32_t index) override;
    void Update() override;
    void NotifyHeroLoadCallback(std::int32_t index) override;
    void NotifyDeath(std::int32_t index, bool myRole) override;
    void NotifyRevive(std::int32_t index, bool myRole) override;
    void SetGraySkill() override;
    void NotifyBuffChanged() override;
    void NotifyCollect(CollectState state, std::int32_t collectIndex, std::int32_t gatherTime) override;
    void ShowBuffTextTips(const std::string& dest, engine::Transform* node) override;
    void OnAddOrDelBuff(std::int32_t index, BufferInfo* buffInfo, bool isAdd) override;
    void CreateAction(std::int32_t actionId, std::int32_t actionType, ActSkillAction* action) override;
    void SendPickUpItem(std::int32_t itemId) override;
    void SetGuideState(std::int32_t argType) override;

private:
    struct Table;
    explicit LuaActBattleMgr(std::shared_ptr<Table> table);
    template <class... A>
    void Call(const char* name, const A&... args);
    std::shared_ptr<Table> m_table;
};
