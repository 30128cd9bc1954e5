#pragma once
// The units' seam to targeting (BattleLinks::Targeting), answered by battle/targeting.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/math/vector3.h"

class IFastQuadTree;
enum class enFastQuadTreeClassify : std::int32_t;
struct GridData;
using GridArray = std::vector<std::vector<GridData>>;

// One target quad tree (FastQuadTree<IFastQuadTree>).
class IFastQuadTreeIndex {
public:
    virtual ~IFastQuadTreeIndex() = default;
    // Keyed by the node's hash code; a node already in the tree moves when it left its tree node.
    virtual void Insert(IFastQuadTree& node) = 0;
    virtual void Destroy(IFastQuadTree& node) = 0;
};

// Targeting, damage and battle statistics.
class ITargetingLinks {
public:
    virtual ~ITargetingLinks() = default;
    // FastFindTargetMgr.GetFastQuadTree: null while the trees are not built.
    virtual IFastQuadTreeIndex* GetFastQuadTree(enFastQuadTreeClassify classify);
    // IndexTable.XToColumn and ZToRow, both clamped into the grid (0 without one).
    virtual std::int32_t XToColumn(float x) const;
    virtual std::int32_t ZToRow(float z) const;
    // FasterFindTargetMgr.EndBattleClearAll.
    virtual void EndBattleClearAll();
    // CharacterUtility.IsNavPostion: the navigation mesh has a point within 1 of (x, 0, z). The
    // base asks the engine's mesh itself.
    virtual bool IsNavPostion(engine::Vector3 position);
    // CharacterUtility.FixNavPostion: samples within 1 of (x, 0, z); on a miss x and z shrink by
    // 0.95 and it samples again, four times at most; the last (x, y, z), y unchanged.
    virtual engine::Vector3 FixNavPostion(engine::Vector3 position);
    // FightStatistics.GetFightDataInfo(camp, unit).AddTreatment.
    virtual void AddTreatment(bool camp, ICharacter& character, float amount);
    // FightTaskLog entries (isFriend 1 the player's side, 2 the enemy's).
    virtual void RegisterThornsDamagCharacter(std::int32_t ownerId, float damage, std::int32_t isFriend);
    virtual void RegisterHurtData(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                                  float damage, std::int32_t isFriend);
    virtual void RegisterKillsTarget(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                                     std::int32_t isFriend);
    // TbqStatistic.FightLog.OnDamaged.
    virtual void OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage,
                           float cure);
    // FightTeam.CollectFightHarm.
    virtual void CollectFightHarm(ICharacter* caster, ICharacter* target, float harm, std::int32_t skillType);
    // IndexTable.allPlayers and IndexTable.allEnemies: the cells a fighter of that side enters
    // (FakeCharacter.GetGridArray); null without a grid.
    virtual GridArray* allPlayers();
    virtual GridArray* allEnemies();
    // FightTaskLog.RegisterDiedCharacter.
    virtual void RegisterDiedCharacter(std::int32_t charaId, std::int32_t isFriend, bool isCloned);
    // TbqStatistic.FightLog.OnDamagedPassive.
    virtual void OnDamagedPassive(ICharacter* attacker, ICharacter* target, float damage, float cure);
    // FightTeam.GetRealHarm: the damage formula (0 and no crit without a team).
    virtual float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind,
                              ICharacter* target, bool& bCrit, bool& doubleCrit, float weakFactor);
    // FightStatistics.GetFightDataInfo(camp, unit) and its damage adders (nothing without the
    // statistics).
    virtual void AddDamage(bool camp, ICharacter& character, float amount);
    virtual void AddDamageByWuShen(bool camp, ICharacter& character, float amount);
    virtual void AddTakeDamage(bool camp, ICharacter& character, float amount);
    virtual void AddInvulnerDamage(bool camp, ICharacter& character, float amount);
    // --- the stage hazards
    // TbqStatistic.FightLog.BuffFired: a map buff (or a hazard's summons, by monster id) fired on
    // the unit (nothing without the fight log).
    virtual void BuffFired(ICharacter& target, std::int32_t buffId);
    // --- the stage entry and the speed (GameCtrl): TbqStatistic.FightLog's battle log.
    virtual void FightLogSetFightConfig(bool autoRelease, float gameSpeed);
    virtual void FightLogInit(std::int32_t gameType, std::int32_t guanId, std::int32_t combatNum,
                              const std::string& sceneName, const std::string& enemyId, std::int32_t a,
                              std::int32_t b, bool flag);
    virtual void FightLogSetGuanQiaNextClick(bool value);
    // TbqStatistic.FightLog.Clear: the battle log emptied between battles (nothing in the base).
    virtual void FightLogClear();
    // --- the end of a round (FightTeam): TbqStatistic.FightLog's FinishRound and Revive (nothing
    // while the log is not set up); rounds are reported with FightLogReport below.
    virtual void FightLogFinishRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    virtual void FightLogRevive(std::int32_t reviveType);
    // --- the fight start and march: TbqStatistic.FightLog's teams (InitTeamData2 of the own side,
    // InitEnemyData of the enemy side), the fight's two seeds, a round started and a round
    // reported (isEnd, the round result, isRepeat). Nothing without the fight log.
    virtual void FightLogInitTeams(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    virtual void FightLogSetFightSeed(std::int32_t randomFactor, std::int32_t defRandomFactor);
    virtual void FightLogStartRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn);
    virtual void FightLogReport(std::int32_t round, bool isEnd, std::int32_t result, bool isRepeat);
    // --- the battle analytics log's other entries: TbqStatistic.FightLog.OnDamagedMagic (a fight
    // item's damage on a target) and MijiEffectLog (secret-book effects). Nothing in the base.
    virtual void FightLogOnDamagedMagic(ICharacter* target, std::int32_t skillId, float damage);
    virtual void FightLogMijiEffectLog(const std::vector<std::int32_t>& effectMiji,
                                       const std::vector<std::int32_t>& alternativeMiji);
    // --- battle items
    // FindTargetMgr.FindRangeAndFormTargets for an item: the filter, form and centre parsed from
    // the item row's records (FastFindTargetMgrExtend), around the item at position with its
    // directions, no current target, nothing excluded, outside hang-up. campTargets as the search
    // leaves it; actionTargets emptied first (nobody found in the base).
    virtual void FindItemTargets(std::vector<ICharacter*>& campTargets,
                                 std::vector<ICharacter*>& actionTargets, ICaster& item,
                                 engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right,
                                 const TDSkillFindTagetRange* range, const TDSkillForm* form,
                                 const TDSkillCenter* center);
    // FightTaskLog.AddUseFightItem: one use of the item counted (nothing without the task log).
    virtual void AddUseFightItem(std::int32_t itemId);
    // FightLog.SetGameId: the battle report's game id.
    virtual void FightLogSetGameId(const std::string& gameId);
};
