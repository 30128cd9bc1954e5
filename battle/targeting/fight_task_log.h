#pragma once
// The task log of one battle at a time, as the scripts read it afterwards: who took part on each
// side (by config id, duplicates counted), the damage each dealt, took and reflected, the skills
// each used and how often, whom each skill hit, buffed and killed, who died, the fight items used,
// how long the battle lasted and how it ended. The per-character and per-skill records come from
// pools handed out again at every start; the scripts are given copies, which outlive that.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "config/generated/table_enums.h"
#include "foundation/mono/singleton_cs.h"

class ScriptBinder;
namespace engine {
class Transform;
}

enum class TaskLogBattleResults : std::int32_t { Default = 999, Loser = 0, Win = 1, Tie = 2 };
enum class TaskLogBattleTeam : std::int32_t { Friend = 1, Enemy = 2 };

// Kinds of battle log lines; nothing reads them.
struct BattleLogType {
    static constexpr std::int32_t StartBattle = 1;
    static constexpr std::int32_t EndBattle = 2;
    static constexpr std::int32_t StartSkill = 3;
    static constexpr std::int32_t LockTarget = 4;
    static constexpr std::int32_t MyKill = 5;
    static constexpr std::int32_t MyDeath = 6;
    static constexpr std::int32_t Kill = 7;
    static constexpr std::int32_t PVPMyKill = 8;
};

class FightDamageLog : public SingletonCS<FightDamageLog> {};

// One skill of one character (pooled; copies are plain values).
class FightSkillData {
public:
    static void BindScript(ScriptBinder& b);
    using IdCounts = tsl::ordered_map<std::int32_t, std::int32_t>;

    void Init(std::int32_t skillId, std::int32_t skillType);
    void TryAddKillTarget(std::int32_t _targetId);
    void TryAddTargetBySkillNum(std::int32_t _targetId);
    void TryAddBuffTarget(BuffTypeEnum _enum, std::int32_t _targetId);
    const IdCounts& GetKills() const { return mDieds; }
    // The report code of a buff kind; 99999 for a kind without one.
    static std::int32_t ConvertBufffType(BuffTypeEnum type);
    // "target|count|code," per buff kind and target.
    std::string GetBuffStr();
    // One "target|target|..." text per use.
    std::vector<std::string> GetSkillAttack();
    // "killed|count," per killed id.
    std::string GetKillStr();

    static FightSkillData* GetInstance(std::int32_t id, std::int32_t _type);
    static void Reset();
    static void Reduce(std::int32_t r);
    static void Clear();

    std::int32_t ConfigID = 0;
    std::int32_t UserNum = 0;
    float HitDamage = 0.0f;
    IdCounts mDieds;
    tsl::ordered_map<BuffTypeEnum, IdCounts> mHitBuffs;
    tsl::ordered_map<std::int32_t, std::vector<std::int32_t>> mSkillAttackTargetBySkillNum;
    std::int32_t SkillType = 0;
    std::string mStringBuild;

    static inline std::vector<std::unique_ptr<FightSkillData>> pools;
    static inline std::int32_t index = 0;
};

// One config id of one side (pooled). A copy owns copies of its skill records.
class FightCharacterData {
public:
    static void BindScript(ScriptBinder& b);
    FightCharacterData() = default;
    FightCharacterData(const FightCharacterData& other);
    FightCharacterData& operator=(const FightCharacterData&) = delete;

    void Init(std::int32_t cfgId);
    void SetHitDamage(std::int32_t skillId, float damageNum);
    void SetHurtDamage(std::int32_t skillId, float damageNum);
    void SetKillTarget(std::int32_t skillId, std::int32_t target);
    void UserSkill(std::int32_t skillId, std::int32_t skilltype);
    void SetTargetByBuffType(std::int32_t skillId, std::int32_t buffId, std::int32_t targetId,
                             BuffTypeEnum buffTypeEnum);
    void SetSkillAttackTarget(std::int32_t skillId, std::int32_t targetId);
    void SetThornsDamage(float damage);
    const tsl::ordered_map<std::int32_t, FightSkillData*>& GetsKills() const { return mSkills; }
    // Killed id -> kills over all its skills.
    FightSkillData::IdCounts GetKillsBySkill() const;

    static FightCharacterData* GetInstance(std::int32_t id);
    static void Reset();
    static void Reduce(std::int32_t r);
    static void Clear();

    std::int32_t ConfigID = 0;
    float HurtDamage = 0.0f;
    float HitDamage = 0.0f;
    float ThornsDamage = 0.0f;
    float BattleCompanyNum = 0.0f;
    float DiedNum = 0.0f;
    // Pooled records, or (in a copy) the copy's own.
    tsl::ordered_map<std::int32_t, FightSkillData*> mSkills;

    static inline std::vector<std::unique_ptr<FightCharacterData>> pools;
    static inline std::int32_t index = 0;

private:
    std::vector<std::unique_ptr<FightSkillData>> m_ownSkills;  // a copy's skill records
};

// One side of the log.
class FightTaskInfo {
public:
    using Characters = tsl::ordered_map<std::int32_t, FightCharacterData*>;

    void Init(std::int32_t battleType);
    void ClearCache();
    void HitDamage(std::int32_t characterId, std::int32_t skillId, float damage, std::int32_t buffid);
    void TryAddSkillAttackTarget(std::int32_t characterId, std::int32_t skillId, std::int32_t targetId);
    void HurtDamage(std::int32_t characterId, std::int32_t skillId, float damage, std::int32_t buffid);
    void ThornsDamage(std::int32_t characterId, float damage);
    void KillsTarget(std::int32_t characterId, std::int32_t targetId, std::int32_t skillId,
                     std::int32_t buffid);
    void SetTargetByBuffType(std::int32_t characterId, std::int32_t skillId, std::int32_t buffId,
                             std::int32_t targetId, BuffTypeEnum type);
    void UserSkill(std::int32_t characterId, std::int32_t skillId, std::int32_t skillType);
    void AddCharacter(std::int32_t characterId);
    void AddDiedCharacter(std::int32_t charaId);
    // The side's damage dealt; 0 when the sum is not finite.
    float GetDamages() const;
    FightSkillData::IdCounts GetKillNum() const;
    const FightSkillData::IdCounts& GetDieds() const { return mDiedDics; }
    const Characters& GetCharacters() const { return TaskCharacters; }

    std::int64_t BattleAllDamages = 0;
    Characters TaskCharacters;
    FightSkillData::IdCounts mDiedDics;

private:
    FightCharacterData* Find(std::int32_t characterId) const;
};

class FightTaskLog : public SingletonCS<FightTaskLog> {
public:
    // The scripts read copies of the pooled records: GetFightCharacter gives a list of copies,
    // and a copy's GetsKills a list of copies of its skills.
    static void BindScript(ScriptBinder& b);
    // ---- the battle frame
    void StartBattle(std::int32_t _battleType);
    void StartBattle(std::int32_t _battleType, std::int32_t _batch, const std::string& _battlePlayer);
    void SetBattlePlayerId(const std::string& objStr);
    void InitTeam(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    void InitTeamEnemy(engine::Transform* enemySpawn);
    void RefreshStartFightTime();
    void EndBattle(std::int32_t _battleType);
    void UpdateBattleResultsWin(TaskLogBattleResults _taskLogBattleResults);
    void ClearCache();

    // ---- recording (isFriend: TaskLogBattleTeam as int, Friend the own side, else the enemy's)
    void AddCharacterByCurrentFight(std::int32_t _charaId, std::int32_t _isFriend);
    void RegisterUserSkillData(std::int32_t _ownerId, std::int32_t _skillId, std::int32_t _isFriend,
                               std::int32_t _skillType);
    void RegisterHurtData(std::int32_t _ownerId, std::int32_t _targetId, std::int32_t _skillId, float _damage,
                          std::int32_t _isFriend);
    void RegisterKillsTarget(std::int32_t _ownerId, std::int32_t _targetId, std::int32_t _skillId,
                             std::int32_t _isFriend);
    void RegisterDiedCharacter(std::int32_t _charaId, std::int32_t _isFriend, bool _isCloned);
    void RegisterThornsDamagCharacter(std::int32_t _ownerId, float _damage, std::int32_t _isFriend);
    void RegisterBuffDataByTeam(std::int32_t _skillId, std::int32_t _buffId, std::int32_t _ownerId,
                                std::int32_t _enemeyId, BuffTypeEnum _buffTypeEnum, std::int32_t _isFriend);
    void AddUseFightItem(std::int32_t itemId);

    // ---- reading
    std::int32_t GetFightType() const { return BattleType; }
    std::string GetFightAttributes() const;
    float GetFightDuration() const;
    float GetFightAllDamage() const;
    float GetFightWiner() const;
    std::string GetDiedByFriend();
    // The own side's characters; the live pooled records (valid until the next start).
    const FightTaskInfo::Characters* GetFightCharacter() const;
    // Copies of the own side's characters, as the scripts get them.
    tsl::ordered_map<std::int32_t, std::shared_ptr<FightCharacterData>> CopyFightCharacter() const;
    void SetAwards(const std::string& awards) { mBattleAwards = awards; }
    const std::string& GetAwards() const { return mBattleAwards; }
    const std::string& GetBattlePlayerId() const { return mBattleObject; }
    const std::string& GetBattleResult() const { return mBattleResult; }
    std::string GetUseFightItem();
    // Null before the first start.
    FightTaskInfo* GetFightTaskLogInfoByTeam(std::int32_t isFriend) const;

    // ---- fields
    std::unique_ptr<FightTaskInfo> mFriendTaskInfo;
    std::unique_ptr<FightTaskInfo> mEmemyTaskInfo;
    std::int32_t BattleType = 1;  // GameCtrl.GameType, PVE
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    TaskLogBattleResults BattleResults = TaskLogBattleResults::Default;
    std::string mBattleAwards;
    std::string mBattleResult;
    std::string mBattleObject;
    tsl::ordered_map<std::int32_t, std::int32_t> mUseFightItem;
    std::string stringBuild;
};
