#pragma once
// The battle libraries built after battle/units, as the units reach them: one small interface per
// neighbour. The library that builds the real one installs it at start-up; until then the base
// answers as if the neighbour were absent: no controller and no fight, no quad trees and a
// one-cell grid, no skill or buff, nothing recorded for replays (no event is built), no bullet
// target. The presentation and audio bases keep the last requests they were given, so that what
// the units asked for can be read back. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "battle/units/team_skill_data.h"
#include "platform/math/vector3.h"

namespace engine {
class Camera;
class GameObject;
class IAnimationInstancing;
class Material;
class Renderer;
class SkinnedMeshRenderer;
class Slider;
class Texture2D;
class Transform;
}  // namespace engine

class ICaster;
class ICharacter;
class IFastQuadTree;
namespace lua {
class LuaRef;
}
class Projectile;
class skill;
class hero;
class BuffManager;
class SkillAnimatorEvent;
class SkillReleaser;
class Buff;
class FindTargetRangeType;
class TDAppointhero;
class TDSkillCenter;
class TDSkillFindTagetRange;
class TDSkillForm;
struct EnemyBornPoint_EnemyBornModel;
enum class enFastQuadTreeClassify : std::int32_t;
struct GridData;
using GridArray = std::vector<std::vector<GridData>>;

// GameCtrl.GameType values the units test.
namespace BattleModes {
inline constexpr std::int32_t TroopFlow = 8;
inline constexpr std::int32_t Babel = 18;
inline constexpr std::int32_t TowerDefense = 22;
inline constexpr std::int32_t PVE = 1;
inline constexpr std::int32_t PVP = 2;
inline constexpr std::int32_t Boss = 3;
inline constexpr std::int32_t AtkCity = 4;
inline constexpr std::int32_t RobCity = 5;
inline constexpr std::int32_t GridCity = 6;
inline constexpr std::int32_t SecretArea = 7;
inline constexpr std::int32_t WorldMap_RobCity = 9;
inline constexpr std::int32_t WorldMap_PVE = 10;
inline constexpr std::int32_t NeutralCity_PVE = 11;
inline constexpr std::int32_t NeutralCity_PVP = 12;
inline constexpr std::int32_t SuperPVP = 15;
inline constexpr std::int32_t Record = 21;
}  // namespace BattleModes
// GameCtrl.GameStatus.Fighting.
inline constexpr std::int32_t kGameStatusFighting = 1;

// Battle flow and formation: GameCtrl and FightTeam.
class IBattleFlowLinks {
public:
    virtual ~IBattleFlowLinks() = default;
    // GameCtrl.instance exists.
    virtual bool HasGameCtrl() const;
    // GameCtrl.gameType, gameTypePage, curGameStatus (None 0, page 0, Menu 0 without a controller).
    virtual std::int32_t gameType() const;
    virtual std::int32_t gameTypePage() const;
    virtual std::int32_t curGameStatus() const;
    virtual bool IsInWorldMapScene() const;
    // GameCtrl.bEnvironmentTriggleEable.
    virtual bool bEnvironmentTriggleEable() const;
    // FightTeam.IsShowBlood, FightTeam.bToBattleArray.
    virtual bool IsShowBlood() const;
    virtual bool bToBattleArray() const;
    // FightTeam.CheckFightOverOnDead.
    virtual void CheckFightOverOnDead();
    // FightTeam.instance's DestroySlotEffects.
    virtual void DestroySlotEffects();
    // FightTeam.instance exists.
    virtual bool HasFightTeam() const;
    // FightTeam.GetPlayDieSound: death sounds play in that battle mode.
    virtual bool GetPlayDieSound(std::int32_t gameType) const;
    // FightTeam.TryCreateTombstone: the effect at parent, at ground height, one per model id and side.
    virtual void TryCreateTombstone(std::int32_t effectId, engine::Transform* parent, bool isHero,
                                    std::int32_t modelId);
    // FightTeam.MaximumRebornFrequency (the constant "maximum_reborn_frequency").
    virtual std::int32_t MaximumRebornFrequency() const;
    // FightTeam.playerSpawn and GameCtrl.enemySpawn: the parents of the two sides' units.
    virtual engine::Transform* playerSpawn();
    virtual engine::Transform* enemySpawn();
    // FightTeam.activeSkillList: the first entry whose preHeroJs is owner casts as owner again.
    virtual void ReturnActiveSkill(ICharacter& owner);
    // FightTeam.GetGodEquipSkillEffect and GetRuneMaxQuality (script answers; 0 without them).
    virtual std::int32_t GetGodEquipSkillEffect(std::int32_t modelId, bool isHero);
    virtual std::int32_t GetRuneMaxQuality(std::int32_t heroId);
    // FightTeam.GetIgnoreHeroTypes: one entry per SkillTargetType number, true for an ignored
    // type (the constant "Battle_Ignore_HeroTypes"); empty (nothing ignored) without a team.
    virtual std::vector<bool> GetIgnoreHeroTypes() const;
    // FightTeam.curMapName: the battle map now loaded (empty without a team).
    virtual std::string curMapName() const;
    // GameCtrl.isHavWall and GameCtrl.curWallTran (no wall without a controller).
    virtual bool isHavWall() const;
    virtual engine::Transform* curWallTran();
    // GameCtrl.verticalSlotNum: slots a formation row holds (5).
    virtual std::int32_t verticalSlotNum() const;
    // GameCtrl.UpdateGameTypeAttrCorrect: the game type's correction of a soldier's values.
    virtual void UpdateGameTypeAttrCorrect(ICharacter& unit, const ::hero* row, bool bWuJiang);
    // GameCtrl.ExtendSlotHeroScale: the model scaled for the slot grid.
    virtual void ExtendSlotHeroScale(ICaster& caster, const ::hero* row, bool bWuJiang, std::int32_t gameType,
                                     std::int32_t gameTypePage, bool isSelf);
    // FightTeam.GenSoltIndex: the running number of the unit placed in the slot (0 without a table).
    virtual std::int32_t GenSoltIndex(std::int32_t soltId);
    // FightTeam.MaxShowShieldRatio (the constant "shieldCap"; 0.3 without one).
    virtual float MaxShowShieldRatio() const;
    // The growth figures of enemies and walls by round, floor and boss level (FightTeam).
    struct EnemyGrowth {
        bool bEndless = false;
        std::int32_t curRound = 1;
        float sege_enemy_up = 0.0f;
        float sege_enemy_up_constanct_value = 0.0f;
        std::int32_t bossMonsterLv = 1;
        float bossAtkAdd = 1.0f;
        float bossHpAdd = 1.0f;
        float bossDefAdd = 1.0f;
        std::int32_t bossAtkLevel = 0;
        float bossAtkAddLow = 1.0f;
        std::int32_t curBabelGuan = 0;
    };
    virtual EnemyGrowth Growth() const;
    // EnemyManager.PvpheroLeaderLevDic: the opponent hero's leader level, 0 without an entry.
    virtual std::int32_t PvpheroLeaderLev(std::int32_t heroId) const;
    // FightTeam.slotTemplate's modelTran of each slot of slotPos: the parents of the heroes' models.
    virtual std::vector<engine::Transform*> SlotModelParents();
    // EnemyManager.furthestEnemyPos: where the furthest enemy stands (zero without one).
    virtual engine::Vector3 furthestEnemyPos() const;
    // FightTeam.arriveBattleArrayNum += 1: one more hero reached its battle-array place.
    virtual void AddArriveBattleArrayNum();
    // FightTeam.HeroCloneLiveNum: the live clones by model name (null without a team).
    virtual std::unordered_map<std::string, std::int32_t>* HeroCloneLiveNum();
    // FightTeam.DisabledReviveHeroLists holds the slot.
    virtual bool IsHeroReviveDisabled(std::int32_t slotId) const;
    // FightTeam.HeroDeadHeroSoltIdList: slot id -> death position of the generals to revive (null
    // without a team).
    virtual std::map<std::int32_t, engine::Vector3>* HeroDeadHeroSoltIdList();
    // GameCtrl.ModelVariantName: the soldier variant's model name (the name itself without a
    // controller).
    virtual std::string ModelVariantName(const std::string& modelName) const;
    // --- the enemy side's life (FightTeam, GameCtrl)
    // FightTeam.bossHitHarm += harm.
    virtual void AddBossHitHarm(float harm);
    // FightTeam.bAddBossAtk and FightTeam.bossAtkAddRate (1 without a team).
    virtual bool bAddBossAtk() const;
    virtual void SetbAddBossAtk(bool value);
    virtual float bossAtkAddRate() const;
    // FightTeam.bossMonsterLv written (read through Growth()).
    virtual void SetBossMonsterLv(std::int32_t level);
    // GameCtrl.WallEnemy (none without a controller) and its writer.
    virtual ICharacter* WallEnemy();
    virtual void SetWallEnemy(ICharacter* wall);
    // GameCtrl.CityDie, FightTeam.StartAtkCityAi, GameCtrl.isHavWallApparatus written.
    virtual void CityDie();
    virtual void StartAtkCityAi();
    virtual void SetisHavWallApparatus(bool value);
    // FightTeam.EnmeyCloneLiveNum (model name -> live clones); null without a team.
    virtual std::map<std::string, std::int32_t>* EnmeyCloneLiveNum();
    // FightTeam.DisabledReviveEnemyLists holds the slot.
    virtual bool IsEnemyReviveDisabled(std::int32_t slotId) const;
    // FightTeam.EnemeyDeadHeroSoltIdList: the record of the model id gets IsDead and DeadPos and is
    // stored back; nothing without a record.
    virtual void SetEnemyDeadData(std::int32_t modelId, engine::Vector3 deadPos);
    // EnemyManager's look sources: a material array by its name ("materialsInfantry", ...) and a
    // texture-key list by its name ("key_texturesNvWa", ...); null for a name it does not have.
    virtual const std::vector<std::shared_ptr<engine::Material>>* EnemyMaterials(std::string_view name);
    virtual const std::vector<std::string>* EnemyTextureKeys(std::string_view name);
    // EnemyManager.SetMaterial and SetMainTextureR: nothing for a missing renderer.
    virtual void SetMaterial(engine::SkinnedMeshRenderer* renderer, const std::string& key,
                             bool isCopyMaterial);
    virtual void SetMainTextureR(engine::Renderer* renderer, const std::string& key);
    // EnemyManager.TryGetMaterial (null for none) and SaveMaterial: the merged material of a model.
    virtual std::shared_ptr<engine::Material> TryGetMaterial(const std::string& key);
    virtual void SaveMaterial(const std::string& key, std::shared_ptr<engine::Material> material);
    // GameCtrl.hpPannel: the parent of every unit HP panel (none without a controller).
    virtual engine::GameObject* hpPannel();
    // FightTeam.IsUseFastAI: the battle runs the grid target search (false without a team: the
    // quad trees serve every search).
    virtual bool IsUseFastAI() const;
    // GameCtrl.LogDebug: the battle debug switch (off without a controller).
    virtual bool LogDebug() const;
    // FightTeam's damage entries (0 and no crit, nothing booked, without a team).
    virtual float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind,
                              ICharacter* target, bool& bCrit, bool& doubleCrit, float weakFactor);
    virtual float GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                                 float damgeMaxProHp, float mSpec1, bool& bCrit, bool& doubleCrit);
    virtual float NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                    ICharacter* target, std::int32_t type, float ratio, bool& bCrit,
                                    bool& doubleCrit);
    virtual void CollectFightHarm(ICaster* caster, ICharacter* target, float harm, std::int32_t skillType);
    // FightTeam.GetGodCharacter: the side's god hero of the current round as its script record
    // gives it ("heroId", "heroQuality", "trunkVo"."campInfo"."campId", 0 when absent); none when
    // the record is missing or has no "heroId" (always none without a team).
    struct GodHeroRecord {
        std::int32_t heroId = 0;
        std::int32_t heroQuality = 0;
        std::int32_t campId = 0;
    };
    virtual std::optional<GodHeroRecord> GetGodCharacter(bool isHero);
    // FightTeam.curGuan and FightTeam.curBossGuan: the current stage and boss stage (0 without a
    // team).
    virtual std::int32_t curGuan() const;
    virtual std::int32_t curBossGuan() const;
    // --- the stage hazards and born points
    // GameCtrl.environmentalBuffId written: the buff of the battle's environmental weather.
    virtual void SetEnvironmentalBuffId(std::int32_t buffId);
    // FightTeam.IsBabelFightRealStart: the tower-climb fight has really started (false without a
    // team).
    virtual bool IsBabelFightRealStart() const;
    // EnemyManager.CreateBornEnemy: the enemy of a born point's entry, created at the point
    // (nothing without a spawner).
    virtual void CreateBornEnemy(engine::Transform* trBorn,
                                 const EnemyBornPoint_EnemyBornModel& currentModel);
    // FightTeam.PlayShakeF and FightTeam.PlayShowVibrator: the camera shake and the device
    // vibration of the shake record stored under the key in the data set "default" (nothing
    // without a team).
    virtual void PlayShakeF(const std::string& key);
    virtual void PlayShowVibrator(const std::string& key);
    // --- the walk back to the slots: FightTeam.CheckBattleArrayOver and CheckBattleArrayTimeout
    // (nothing without a team); the tower seam's calls of the units come here.
    virtual void CheckBattleArrayOver();
    virtual void CheckBattleArrayTimeout();
    // --- the fight start and march (FightTeam, GameCtrl)
    // GameCtrl.curGameStatus written (nothing without a controller).
    virtual void SetcurGameStatus(std::int32_t status);
    // FightTeam.StartMove (nothing without a team).
    virtual void StartMove(bool startGame, bool isClearTombstons, bool isCerateTombstonsByBable);
    // FightTeam.activeSkillList has an entry (false without a team).
    virtual bool HasActiveSkills() const;
    // --- effects to clear early and boss drops
    // FightTeam.AddClearEffectId: the team remembers the shown effect object of the row so that
    // ClearEffectIds can give it back early (one object per row; nothing without a team).
    virtual void AddClearEffectId(std::int32_t effectId, engine::Transform* effect);
    // FightTeam.bossDropItemIndexs loses the box slot index, when it holds it (nothing without a
    // team).
    virtual void RemoveBossDropItemIndex(std::int32_t index);
    // --- what the battle camera and the scene hazards ask of the formation
    // FightTeam.GetRoadblockName: the roadblock number of the current round (0: none).
    virtual std::int32_t GetRoadblockName();
    // FightTeam.GetEnvironmentalInfo: the hazard kind of the current round (0: none) and, in
    // index, its 1-based hazard index (0: none).
    virtual std::int32_t GetEnvironmentalInfo(std::int32_t& index);
    // --- what the battle analytics log reads of the team, the controller and the spawner:
    // FightTeam.userId, bAutoRelease, gamelist, curPVPGrade, GetBuyBuffList (the bought battle
    // buffs still valid), GetCurGameTypeRound; GameCtrl.GetGameSpeed (the chosen speed) and
    // environmentalRule; EnemyManager.m_opponentUserId. Without them: 0, false, empty, speed 1,
    // round 1.
    virtual std::int32_t userId() const;
    virtual bool bAutoRelease() const;
    virtual std::vector<std::string> gamelist() const;
    virtual std::int32_t curPVPGrade() const;
    virtual std::vector<std::string> GetBuyBuffList();
    virtual std::int32_t GetCurGameTypeRound(bool isHero);
    virtual float GetGameSpeed() const;
    virtual std::vector<std::vector<std::vector<std::int32_t>>> environmentalRule() const;
    virtual std::int32_t m_opponentUserId() const;
    // --- battle items: GameCtrl.instance.ResumeGameSpeed, the engine's time scale back to the game
    // speed (nothing without a controller).
    virtual void ResumeGameSpeed();
};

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

// Skills and projectiles.
class ISkillsLinks {
public:
    virtual ~ISkillsLinks() = default;
    // GetExclusiveEquipDamageRectify of the skill that the unit's releaser finds for skillId
    // (FindSkillBySkillID); none when the unit has no releaser or no such skill.
    virtual std::optional<float> ExclusiveEquipDamageRectify(ICharacter& character, std::int32_t skillId);
    // The unit's skill releaser (the callers test that it has one): SkillReleaseEnable,
    // SkillReleaseDisable, AddMorale, the cast cool-down resets and ToggleIgnoreTimeScale.
    virtual void SkillReleaseEnable(ICharacter& character, bool isRelease);
    virtual void SkillReleaseDisable(ICharacter& character);
    virtual void AddMorale(ICharacter& character, std::int32_t addValue);
    virtual void ResetAllSkillCastCD(ICharacter& character);
    virtual void ResetSkillCastCD(ICharacter& character, std::int32_t skillId);
    virtual void ToggleIgnoreTimeScale(ICharacter& character, bool isIgnoreTimeScale);
    // The length of the releaser's clip of that name (animClips); none when absent.
    virtual std::optional<float> AnimClipLength(ICharacter& character, const std::string& name);
    // FindSkillBySkillID found a skill.
    virtual bool HasSkill(ICharacter& character, std::int32_t skillId);
    // ProjectileFactory.SpawnBullet.
    virtual void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                             engine::Vector3 targetPosition, std::int32_t casterKind, bool isCrit, bool spy);
    // Destroys a lingering projectile (which leaves its caster's cache by itself).
    virtual void DestroyProjectile(Projectile& projectile);
    // A new SkillReleaser for the unit (null until the skills library installs its seam).
    virtual std::shared_ptr<::SkillReleaser> CreateSkillReleaser(ICharacter& character);
    // SkillReleaser.SkillReleaserInit with the skill list, and AddSkillByLevel.
    virtual void SkillReleaserInit(ICharacter& character, const std::vector<std::int32_t>& skills);
    virtual void AddSkillByLevel(ICharacter& character, std::int32_t skillId, std::int32_t level);
    // SkillReleaser.ComparisonSkillType: the row is of that skill type (false without a row).
    virtual bool ComparisonSkillType(const skill* row, std::int32_t skillType);
    // The unit's skill releaser (the callers test that it has one): its per-frame update, and
    // SkillReleaseDisable then Destroy.
    virtual void UpdateSkillReleaser(ICharacter& character);
    virtual void DestroySkillReleaser(ICharacter& character);
    // SkillAnimatorEvent.Release of the unit's receiver.
    virtual void ReleaseSkillAnimatorEvent(ICharacter& character);
    // The skill releaser's per-frame update (the callers test that the unit has one).
    // SkillReleaser.ReleaseSacrificeSkill: true when a sacrifice skill now owns the unit's end
    // (false without the skills library).
    virtual bool ReleaseSacrificeSkill(ICharacter& character);
    // TriggerSkillNotifyManager.ClearRegisters: forgets every releaser registered for trigger
    // notifications (before the saved team is placed).
    virtual void ClearTriggerSkillRegisters();
    // SkillReleaser.TryCurSkillType of the unit's releaser: the skill it releases now is of one of
    // the SkillTypeEnum values (false without a releaser or without the skills library).
    virtual bool TryCurSkillType(ICharacter& character, std::span<const std::int32_t> skillTypes);
    // SkillAnimatorEvent of the unit: got or added on the node of its animation controller (none
    // without a controller or without the skills library).
    virtual ::SkillAnimatorEvent* AttachSkillAnimatorEvent(ICharacter& character);
    // --- the walk back (FightTeam.ToBattleArray): the unit's releaser starts a round afresh
    // (bRoundStart true, normalAttackCnt 0, useSkillList empty); nothing without a releaser.
    virtual void RoundStartReset(ICharacter& character);
    // SkillReleaser.SetNoramCharacterMorale of the unit's releaser: its starting morale (nothing
    // without a releaser).
    virtual void SetNoramCharacterMorale(ICharacter& character, std::int32_t morale);
    // TeamSkillFactory.InitTeamSkillData: the caster of team skills readied for a fight.
    virtual void InitTeamSkillData();
    // --- the battle analytics log: the ids of the unit's halo skills (SkillReleaser.
    // GetHaloSkillList) whose skill type is skillType, in list order; none without a releaser.
    virtual std::optional<std::vector<std::int32_t>> GetHaloSkillIds(ICharacter& character,
                                                                     std::int32_t skillType);
    // --- team skills: TeamSkillCaster.SetTeamSkillFightData (own) or SetEnemyTeamSkillFightData on
    // the caster of "PoolManager"/"TeamSkill" (added when missing, the object neither activated nor
    // recorded): the side's table as the caster holds it; none without the skills library or the
    // object.
    virtual TeamSkillTableRef SetTeamSkillFightData(bool own,
                                                    const std::vector<std::vector<std::int32_t>>& obj);
    // Both sides' bond tables (OnGetHeroTeamSkillLst), once both sides were set on the caster.
    virtual std::optional<TeamSkillBondPair> TeamSkillBondTables();
    // The unit's releaser AddSkill(skillId), then the skill plays a private copy of `row` (a
    // battle's own buff timing of a shared row); nothing without a releaser.
    virtual void AddSkillWithRow(ICharacter& character, std::int32_t skillId, const skill& row);
};

// Buffs.
class IBuffsLinks {
public:
    virtual ~IBuffsLinks() = default;
    // BuffManager.TryGetBuffTypeByBuffList of the unit's buff manager.
    virtual bool TryGetBuffTypeByBuffList(ICharacter& character, std::int32_t buffType);
    // The unit has a buff manager with a buff list.
    virtual bool HasBuffList(ICharacter& character);
    // Whether the unit's buff list holds a buff of any of the types (by default one
    // TryGetBuffTypeByBuffList a type, in order).
    virtual bool HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes);
    // The sums over mSpeedBuffTypeDict / mAnimationSpeedBuffTypeDict (value x stack count each):
    // proportional buffs into prop, the others into value.
    struct SpeedSums {
        float prop = 0.0f;
        float value = 0.0f;
    };
    virtual SpeedSums SpeedBuffSums(ICharacter& character);
    virtual SpeedSums AnimationSpeedBuffSums(ICharacter& character);
    // The unit's buff manager (the callers test that it has one).
    virtual bool TryTiggerImmune(ICharacter& character, std::int32_t buffType);
    virtual void TiggerCounter(ICharacter& character, std::int32_t skillType, ICharacter* attacker);
    virtual void TriggerByCharDie(ICharacter& character);
    virtual void RecoverAllBuff(ICharacter& character);
    virtual void CreatEffect(ICharacter& character, std::int32_t effectId);
    virtual void DestroyEffect(ICharacter& character, std::int32_t effectId);
    virtual void SetShieldBaseValue(ICharacter& character, float value);
    // BuffFactory.SpawnBuff(buffId, caster, the skill row's form and centre point (none without a
    // row), spy), then SetIsTriggerState(triggerDamage), SetSingleTarget(target) and
    // ApplyBuff(skillId, recycle). False when the id yields no buff.
    virtual bool ApplyBuff(std::int32_t buffId, ICaster& caster, const skill* formSkill, bool spy,
                           ICharacter& target, std::int32_t skillId, bool triggerDamage);
    // BuffFactory.instance's ClearMemory when it exists.
    virtual void ClearBuffFactory();
    // A new BuffManager for the unit, its isWall flag set as given (null until the buffs library
    // installs its seam).
    virtual std::shared_ptr<::BuffManager> CreateBuffManager(ICharacter& character, bool isWall);
    // The unit's buff manager (the callers test that it has one): its per-frame update,
    // DestroyAllEffect, TryCacheMainMaterial and Destroy.
    virtual void UpdateBuffManager(ICharacter& character);
    virtual void DestroyAllEffect(ICharacter& character);
    virtual void TryCacheMainMaterial(ICharacter& character);
    virtual void DestroyBuffManager(ICharacter& character);
    // BuffPanel of the unit: its bars follow the unit (each placement of its HP panel).
    virtual void UpdateBuffPanel(ICharacter& character);
    // The unit's buff manager holds a buff of that id (mBuffListById); false without one.
    virtual bool HasBuffById(ICharacter& character, std::int32_t buffId);
    // BuffManager.ClearBuffByBuffId of the unit's buff manager: ends its buffs of that id.
    virtual void ClearBuffByBuffId(ICharacter& character, std::int32_t buffId);
    // --- buffs a hazard keeps and applies again (traps, the weather)
    // BuffFactory.SpawnBuff(buffId, caster) without a form, centre point or spy: null for an id
    // that yields no buff (always null until the buffs library installs its seam).
    virtual std::shared_ptr<::Buff> SpawnBuff(std::int32_t buffId, ICaster& caster);
    // Buff.SetSingleTarget (none: no target) and Buff.SetRangeTargets (an area buff at the position,
    // with the directions, for the hang-up mode).
    virtual void SetSingleTarget(::Buff& buff, ICharacter* target);
    virtual void SetRangeTargets(::Buff& buff, ICharacter* target, engine::Vector3 position,
                                 engine::Vector3 forward, engine::Vector3 right, bool isHangUp);
    // Buff.ApplyBuff(skillId, recycle) of a kept buff.
    virtual void ApplySpawnedBuff(::Buff& buff, std::int32_t skillId, bool recycle);
    // The name of the buff's class ("Bramble", "Subsidence", ...); empty for none.
    virtual std::string BuffClassName(const ::Buff& buff);
    // BuffManager.BrambleEnd(buffId) and SubsidenceEnd() of the unit's buff manager (the callers
    // test that it has one).
    virtual void BrambleEnd(ICharacter& character, std::int32_t buffId);
    virtual void SubsidenceEnd(ICharacter& character);
    // BuffFactory.InstantiateObj: a model of that name and pool group from the model pool, handed
    // to the callback (none arrives until the buffs library installs its seam).
    virtual void InstantiateObj(const std::string& modelName, const std::string& group,
                                std::function<void(engine::GameObject*)> callback);
    // Where a skill's animation-event buff goes: aimed at a live target, or at the centre node
    // with no target.
    struct SkillEventBuffPlacement {
        ICharacter* target = nullptr;
        engine::Vector3 position{};
        engine::Vector3 forward{};
        engine::Vector3 right{};
        bool hangUp = false;
    };
    // One buff of a skill's animation event: BuffFactory.SpawnBuff(buffId, caster, the row's Form
    // and CenterPoint, false); then SetSkillHitDamagePer(hitDamagePer), SetSkillDamageTargets(a
    // copy of the targets, when given), SetRangeTargets(placement) and ApplyBuff(realSkillId,
    // false), made as one ApplyRangeBuff request. False when no buff came back.
    virtual bool ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row,
                                     float hitDamagePer, const std::vector<ICharacter*>* targets,
                                     const SkillEventBuffPlacement& placement, std::int32_t realSkillId);
    // One buff placed by range around a position and applied: BuffFactory.SpawnBuff(buffId,
    // caster, the skill row's form and centre (none without a row), spy), SetSkillHitDamagePer,
    // SetSkillDamageTargets when a list is given (the buff searches a copy), SetRangeTargets and
    // ApplyBuff(skillId, recycle). False when the id yields no buff.
    struct RangeBuffRequest {
        std::int32_t buffId = 0;
        ICaster* caster = nullptr;
        const skill* formSkill = nullptr;
        bool spy = false;
        float hitDamagePer = 1.0f;
        const std::vector<ICharacter*>* skillDamageTargets = nullptr;
        ICharacter* target = nullptr;
        engine::Vector3 position{};
        engine::Vector3 forward{};
        engine::Vector3 right{};
        bool isHangUp = false;
        std::int32_t skillId = 0;
        bool recycle = false;
    };
    virtual bool ApplyRangeBuff(const RangeBuffRequest& request);
    // --- buffs a projectile keeps for its flight and its end
    // BuffFactory.SpawnBuff(buffId, caster, form, centre, spy): null for an id that yields no buff
    // (always null until the buffs library installs its seam).
    virtual std::shared_ptr<::Buff> SpawnBuffWithForm(std::int32_t buffId, ICaster& caster,
                                                      const TDSkillForm* form, const TDSkillCenter* center,
                                                      bool spy);
    // Buff.GetAppointhero (none: no list) and the buff's own target filter (none: it has none).
    virtual const std::vector<std::unique_ptr<TDAppointhero>>* BuffAppointhero(const ::Buff& buff);
    virtual const FindTargetRangeType* BuffFindTargetRange(const ::Buff& buff);
    // Buff.Recycle: the buff goes back to the factory.
    virtual void RecycleBuff(::Buff& buff);
    // The sum of the unit's buff manager's damage adds (mDamageAddDictionary) over the buff types;
    // none when the unit has no buff manager.
    virtual std::optional<float> SumDamageAdd(ICharacter& character, std::span<const std::int32_t> buffTypes);
    // --- the walk back: AttackMachine.DestoryAllMachine (every attack machine destroyed).
    virtual void DestoryAllMachine();
    // --- buffs of timed skills: Buff.SetSkillHitDamagePer and Buff.SetTargets (the units the buff
    // strikes instead of its own search) of a spawned buff.
    virtual void SetSkillHitDamagePer(::Buff& buff, float hitDamagePer);
    virtual void SetTargets(::Buff& buff, const std::vector<ICharacter*>& targets);
};

// Battle presentation. The base keeps the last kKept effects it was asked to show.
class IPresentationLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IPresentationLinks() = default;
    // EffectMgr.ShowEffect: ids 0 and -1 show nothing.
    virtual void ShowEffect(std::int32_t effectId, ICaster* caster, ICaster* target);
    // EffectMgr.ShowEffectNoAutoRecycle at a parent node; the callback receives the instance.
    virtual void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform* parent,
                                         std::function<void(engine::GameObject*)> callback);
    // FastFightTeam.mainCamera is there; MainCamera.GetAveragePos and AddTarget.
    virtual bool HasMainCamera();
    virtual engine::Vector3 GetAveragePos();
    virtual void AddCameraTarget(ICharacter& target);
    // HudManager's Clear.
    virtual void ClearHud();

    // HudManager's Hud_Crit (Normal_Crit) with the number in the colour, and Hud_Double_Crit
    // (Double_Crit) with the text, tagged to the transform and shown.
    // CombineSkinned.CombineMaterial: one material merging the materials' textures (null for none).
    virtual std::shared_ptr<engine::Material> CombineMaterial(
        const std::vector<std::shared_ptr<engine::Material>>& materials);

    const std::deque<std::int32_t>& ShownEffects() const { return m_shown; }

    // HudManager panels tagged to the transform: a Hud_Crit (Normal_Crit) with the number in the
    // colour (empty: none), and a Hud_Double_Crit (Double_Crit) with the text.
    virtual void ShowHudCrit(engine::Transform* tag, std::int32_t number, const std::string& color);
    virtual void ShowHudDoubleCrit(engine::Transform* tag, const std::string& text);
    // AnimationInstancing.TryRemove of the unit's avatar.
    virtual void TryRemoveInstance(ICharacter& character);
    // --- effects a hazard shows and hides itself
    // EffectMgr.ShowEffectNoAutoRecycle between a caster and a target node; the callback receives
    // the instance. The base hands it to ShowEffectNoAutoRecycle at the caster.
    virtual void ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                           engine::Transform* target,
                                           std::function<void(engine::GameObject*)> callback);
    // EffectMgr.FindEffectFromTargetByName: the effect object of that name under the unit's
    // scene object (the first in depth-first order), or null.
    virtual engine::GameObject* FindEffectFromTargetByName(ICharacter& target, const std::string& name);
    // EffectMgr.HideEffect: the shown effect object of that effect row is hidden.
    virtual void HideEffect(std::int32_t effectId, engine::GameObject* effect);
    // EffectMgr.ShowEffect between two scene nodes (the UI canvas for a skill's blend effect):
    // ids 0 and -1 show nothing. The base keeps the id as ShowEffect does.
    virtual void ShowEffectBetween(std::int32_t effectId, engine::Transform* caster,
                                   engine::Transform* target);
    // CameraShake.Instance's DoShake(power, duration, the main camera's transform, Position) when
    // the engine's main camera carries a live MainCamera; nothing without either.
    virtual void ShakeMainCamera(float power, float duration);
    // HudManager's Hud_Passive_Skill (Passive_Skill) tagged to the node, its picture the name
    // ("PassiveSkill/{0}"), shown; nothing without a HUD.
    virtual void ShowPassiveSkillHud(engine::Transform* tag, const std::string& image);
    // EnvironmentManager.hideSceneThings (roadblocks and hazards hidden) and genSceneThings (the
    // stage's roadblock and hazards shown) around a wave spawn; nothing without the manager.
    virtual void hideSceneThings();
    virtual void genSceneThings();
    // --- the stage entry and the speed hooks (GameCtrl)
    // WeatherMgr.AddWeatherEffect for the battle map now loaded.
    virtual void AddWeatherEffect(bool isShow, bool isForce);
    // EnvironmentManager.GetInstance().InitEnvironment(): the loaded scene's hazards set up.
    virtual void InitEnvironment();
    // MainCamera.InitCameraPos and MainCamera.ClearTarget of the battle camera.
    virtual void InitCameraPos();
    virtual void ClearCameraTarget();
    // AnimationInstancingMgr.ToggleAllInstancVisible: every instanced model shown or hidden.
    virtual void ToggleAllInstancVisible(bool visible);
    // --- the battle camera's move to the fight view (MainCamera), which the battle camera of the
    // presentation library replaces. The base stands in for it without a camera: SwitchView
    // starts a move that runs on the physics steps of the player (move_step grows by the step
    // x trackSpeed2 x mSpeedfactor, 3 per second: 1/3 s), a second call starting it again. On
    // arrival: GameCtrl.curGameStatus Fighting, the battle-array view hidden and the fight
    // weather added (recorded), then, unless an inspire-skill choice is pending
    // (ITowerLinks::CheckHasInspireSkill(false)), FightTeam.StartMove(true, true, true) (in
    // RobCity and WorldMap_RobCity "ShowRobCityStartFightAni" and the move 2 s of game time
    // later), and "ShowActiveSkills" with true when the team has active skills.
    virtual void SwitchView(bool bFightView);
    // MainCamera.SetGuesture: the camera's touch gestures on or off (recorded).
    virtual void SetGuesture(bool enable);
    // The base's move to the fight view is under way; its progress (0 to 1).
    bool IsSwitchingFightView() const;
    float FightViewMoveStep() const;
    // The camera calls the base stood in for, oldest first (the last kKept): "SwitchView 1",
    // "SetGuesture 1", "BattleArrayWindow.IsShowArrayView 0", "GameCtrl.AddWeatherEffect 1 1",
    // "ShowRobCityStartFightAni".
    const std::deque<std::string>& CameraCalls() const;
    // The stand-in move's state, shared with its routine (which outlives a replaced seam).
    struct FightViewMove;

    // --- the waves (FightTeam): MainCamera.ResetManual and SetToBattleArraySpeed of the battle
    // camera (nothing without one).
    virtual void ResetManual();
    virtual void SetToBattleArraySpeed(float averageSpeed);
    // EffectMgr.Clear, when the model pool clears all its pools.
    virtual void ClearEffects();
    // --- boss drops (DropCoin, DropItemBox); nothing without the component
    // DropCoin.Fly and DropCoin.DestroyCoin of the coin model's DropCoin.
    virtual void FlyDropCoin(engine::GameObject* coin);
    virtual void DestroyDropCoin(engine::GameObject* coin);
    // The box model's DropItemBox (added when missing): Init(index, start, target, args), then Drop.
    virtual void DropItemBoxAt(engine::GameObject* box, std::int32_t index, engine::Vector3 start,
                               engine::Vector3 target, const std::string& args);
    // What the end of a boss battle waits for its coins: DropCoin.flyTime + clickTime + scaleTime
    // (0 without the drops).
    virtual float DropCoinEndWait();
    // --- the model pool's merge and instancing calls (PoolManager through IPoolBattleLinks)
    // CombineSkinned.TryCombineObject: the base answers as if merged whenever there are parts.
    virtual bool TryCombineObject(engine::GameObject& target,
                                  const std::vector<engine::SkinnedMeshRenderer*>& parts, bool needCombine);
    // AnimationManager.LoadTextAsset; nothing in the base.
    virtual void LoadTextAsset();
    // AnimationInstancingMgr.GatherAnimationIstancing(created, origin); nothing in the base.
    virtual void GatherAnimationIstancing(engine::IAnimationInstancing& created,
                                          engine::IAnimationInstancing& origin);
    // --- the battle camera and the weather
    // MainCamera.SwitchToFightView and SwitchFightViewNoAni(start): the fight view at once.
    virtual void SwitchToFightView();
    virtual void SwitchFightViewNoAni(bool start);
    // MainCamera.SwitchSoldierBagView: the soldier-bag view (1) or the initial view (2).
    virtual void SwitchSoldierBagView(std::int32_t bagViewType, bool noAnim);
    // GameCtrl.ChangeWeather (the weather switched for actionTime seconds), PlaySceneMusic (the
    // weather sound of FightTeam.curWeather) and StopSceneMusic.
    virtual void ChangeWeather(std::int32_t changeWeatherId, float actionTime);
    virtual void PlaySceneMusic();
    virtual void StopSceneMusic();
    // --- the buff manager's effects
    // EffectMgr.FindEffectFromWorldByName: a shown effect object of that name anywhere in the
    // scene (null in the base).
    virtual engine::GameObject* FindEffectFromWorldByName(const std::string& name);
    // --- the stone and ice looks of the control buffs
    // AnimationInstancing.ToogleBuffEffect of the unit's instanced avatar (type 4 stone, 5 ice);
    // nothing without an avatar.
    virtual void ToogleBuffEffect(ICharacter& character, std::int32_t buffType, engine::Texture2D* texture,
                                  bool enable);
    // MainCamera.Remove: the unit is no longer a target of the battle camera (nothing without one).
    virtual void RemoveCameraTarget(ICharacter& target);
    // --- the team skills' and blend events' presentation effects
    // EffectMgr.ShowEffect between two scene nodes with a callback that receives the shown object
    // (none when it could not be shown). The base keeps the id as ShowEffect does and calls back
    // with none.
    virtual void ShowEffectBetweenThen(std::int32_t effectId, engine::Transform* caster,
                                       engine::Transform* target,
                                       std::function<void(engine::GameObject*)> callback);

private:
    std::deque<std::int32_t> m_shown;
    std::shared_ptr<FightViewMove> m_fightView;
};

// One per-object replay event carrying one byte, as the units hand it to the recorder (which makes
// the replay file's one-byte object event of it).
struct RecordedByteEvent {
    engine::GameObject* object = nullptr;
    std::int32_t evt = 0;
    std::uint8_t value = 0;
};

// Replay event numbers the units record.
namespace RecordedEventKind {
inline constexpr std::int32_t AnimatorPlay = 10;
inline constexpr std::int32_t AnimatorSpeed = 11;
inline constexpr std::int32_t AnimatorSetTrigger = 12;
inline constexpr std::int32_t AnimatorSetBool = 13;
inline constexpr std::int32_t AnimatorCrossFade = 14;
inline constexpr std::int32_t AnimatorResetTrigger = 15;
inline constexpr std::int32_t HudDamage = 19;
inline constexpr std::int32_t OnChangeTexture = 34;
inline constexpr std::int32_t AnimatorUpdateMode = 16;
inline constexpr std::int32_t ParticlePlayAll = 38;
}  // namespace RecordedEventKind

// Global replay event numbers the units record.
namespace RecordedGlobalEventKind {
inline constexpr std::int32_t UpdateAliveSoldiers = 19;
inline constexpr std::int32_t UpdateHeroDead = 20;
inline constexpr std::int32_t UpdateHeroHp = 23;
inline constexpr std::int32_t FightBattleBroadcast = 28;
inline constexpr std::int32_t RefreshGodHeroActive = 32;
}  // namespace RecordedGlobalEventKind

// The record key of an animation or model name (with the flag the key carries, when it carries
// one): the recorder turns it into its key byte.
struct RecordedKey {
    std::string name;
    std::optional<bool> flag;
    bool operator==(const RecordedKey&) const = default;
};
// One value of a replay event as the units hand it over.
using RecordedValue = std::variant<std::int32_t, float, bool, std::uint8_t, std::string, RecordedKey>;
// A replay event with values: per object (object set) or global (object null).
struct RecordedEvent {
    engine::GameObject* object = nullptr;
    std::int32_t evt = 0;
    std::vector<RecordedValue> values;
};

// Battle record and replay (RecordManager). The base never records: no factory is called and
// every index is 0.
class IReplayLinks {
public:
    using ByteEventFactory = std::function<std::optional<RecordedByteEvent>()>;
    using EventFactory = std::function<std::optional<RecordedEvent>()>;

    virtual ~IReplayLinks() = default;
    // An animator speed as its event byte: speed x 25 (read back as byte / 25), saturating at 0
    // and 255 rather than wrapping.
    static std::uint8_t SpeedToByte(float speed);
    virtual bool IsRecording() const;
    // While recording, calls the factory and stores its event in the current frame.
    virtual void RecordObjectEvent(const ByteEventFactory& factory);
    // A per-object event without a value (the byte is not used).
    virtual void RecordObjectSingleEvent(const ByteEventFactory& factory);
    // RecordManager's object hooks: a scene object made in code, its active switch, its parent
    // chain, its destruction, and its record with its transform.
    virtual void RecordNewObject(engine::GameObject* object);
    virtual void RecordActive(engine::GameObject* object);
    virtual void UpdateParent(engine::GameObject* object);
    virtual void RecordDestroy(engine::GameObject* object);
    virtual void UpdateObject(engine::GameObject* object, bool alloc);
    virtual std::uint16_t AllocLoadIndex(std::string_view assetPath);
    virtual std::uint16_t GetFrameIndex();
    // RecordManager.SetRecord: the scene object is recorded for replays.
    virtual void SetRecord(engine::GameObject* object, bool record);
    // RecordKey.GetValue: the byte key of an animation or model name (0 while not recording).
    virtual std::uint8_t RecordKeyValue(std::string_view name);
    // While recording, calls the factory and stores its event with its values in the current
    // frame: a per-object event when it names an object, else a global one.
    virtual void RecordValuesEvent(const EventFactory& factory);
    // RecordManager.RecordCache: the object becomes a recorded object.
    virtual void RecordCache(engine::GameObject* object);
    // RecordManager.SetCurrentFrame and SetLastFrame: the frame that receives events.
    virtual void SetCurrentFrame(std::uint16_t frame);
    virtual void SetLastFrame();
    // RecordManager.AllocOver: binds a created object to its reserved load index.
    virtual void AllocOver(engine::GameObject* object, std::uint16_t index);
    // RecordManager.RecordSlider: the slider's value as a byte when it moved by 0.03 or more.
    virtual void RecordSlider(engine::Slider* slider);
    // RecordObject.GetIndex of a transform or a camera (0 when not recorded).
    virtual std::uint16_t GetIndex(engine::Transform* transform);
    virtual std::uint16_t GetIndex(engine::Camera* camera);
    // Whether the object carries a recording of this battle already (no index is given to it).
    virtual bool HasRecord(engine::GameObject* object);
    // The per-object event UIHPPostion (22) of an HP panel.
    virtual void RecordUIHPPostion(engine::GameObject* panel, std::uint16_t unitIndex,
                                   std::uint16_t cameraIndex, bool isWall, float hpPanelOffset);
    // The per-object event SetSprite (27) of an image with the sprite's asset path.
    virtual void RecordSetSprite(engine::GameObject* image, const std::string& assetPath);
    // The replay events UpdateHeroHp (23) and UpdateHeroHpByGodEnemy (31): id, hp, max hp.
    virtual void RecordHpEvent(std::int32_t evt, std::int32_t id, float hp, float maxHp);
    // RecordManager.UpdateScale: while recording, the object's scale (alloc registers it first).
    virtual void UpdateScale(engine::GameObject* object, bool alloc);
    // ReplayManager.Exit: any replay playing ends.
    virtual void ReplayExit();
    // RecordManager.UpdateRotation: while recording, the object's rotation key (alloc registers
    // it first). Nothing in the base.
    virtual void UpdateRotation(engine::GameObject* object, bool alloc);
};

// Replay event numbers of the HP panels.
namespace RecordedEventKind {
inline constexpr std::int32_t UpdateHeroHp = 23;
inline constexpr std::int32_t UpdateHeroHpByGodEnemy = 31;
inline constexpr std::int32_t UIHPPostion = 22;
inline constexpr std::int32_t SetSprite = 27;
}  // namespace RecordedEventKind

// Tower defence and tower climb.
class ITowerLinks {
public:
    virtual ~ITowerLinks() = default;
    // FightTeam.babelBattleStartMove.
    virtual bool babelBattleStartMove() const;
    virtual void CheckBattleArrayOver();
    virtual void CheckBattleArrayTimeout();
    // The unit is a tower-defence hero (TowerHero); false without the tower mode.
    virtual bool IsTowerHero(ICharacter& character);
    // TowerHero.DoRepeatSkill before each repeated performance of a skill.
    virtual void DoRepeatSkill(ICharacter& character);
    // TowerHero.SetReleation on unit (a copy or transformed form of a tower hero): towerHero is the
    // hero it stands for. TowerHero.SetDeformer on towerHero: form is its transformed form. Nothing
    // unless the units are tower heroes, and without the tower mode.
    virtual void SetReleation(ICharacter& unit, ICharacter& towerHero);
    virtual void SetDeformer(ICharacter& towerHero, ICharacter& form);
    // --- the fight-over and walk-back steps of the tower climb (FightTeam): CheckBabelFightOver
    // (0 nothing decided), CheckBabelBattleArrayOver (nothing) and UpdateSkillAttrs (nothing) without the
    // tower library.
    virtual std::int32_t CheckBabelFightOver(bool isCdOver);
    virtual void CheckBabelBattleArrayOver();
    virtual void UpdateSkillAttrs(std::int32_t skillId, bool bPlayEffect);
    // FightTeam.CheckHasInspireSkill: an inspire-skill choice is pending, so the march waits for
    // it (false without the tower mode).
    virtual bool CheckHasInspireSkill(bool isShow);
    // FightTeam.CreateTombstoneByBabel: the tower climb's tombstones at a march start (nothing
    // without the tower mode).
    virtual void CreateTombstoneByBabel();
    // TowerEnemy.IncreaseTenacity when the unit is a tower-defence enemy: its tenacity rises for
    // the next control effect (nothing otherwise, and without the tower mode).
    virtual void IncreaseTenacity(ICharacter& character);
    // FightTeam.ReviveBabelHero: up to count dead heroes of the tower-climb fight revived with that
    // HP share and the script's chosen buffs, the callback called for each (the base revives
    // nobody and calls it once with none).
    virtual void ReviveBabelHero(const lua::LuaRef* allBuffList, std::function<void(ICharacter*)> callback,
                                 std::int32_t count, float ratio);
    // FightTeam.AddRetainInspireSkills: "id|lv&id|lv" merged into the inspiration skills.
    virtual void AddRetainInspireSkills(const std::string& text, bool bAddAttrVal);
    // FightTeam.SetBabelEnemyFixAttrs: the layer's fixed attribute bonus on an enemy.
    virtual void SetBabelEnemyFixAttrs(ICharacter& enemy);
};

// Troop flow, hang-up and hero hall.
class ITroopFlowLinks {
public:
    virtual ~ITroopFlowLinks() = default;
    virtual void RotationCatapult();
    // GameCtrl.GetBulletTargetPos: none stored for that object id.
    virtual std::optional<engine::Vector3> GetBulletTargetPos(std::int32_t gameObjectId);
    // HangUpManager.coinParent.
    virtual engine::Transform* coinParent();
    // HangUpManager.instance is alive; its InitHangUp, StartHangUp and SetHuangUpTime.
    virtual bool HasHangUpManager() const;
    virtual void InitHangUp();
    virtual void StartHangUp();
    virtual void SetHuangUpTime(float time);
    // HangUpManager.StopHangUp (the entries call it only while the manager exists).
    virtual void StopHangUp();
};

// Server-driven battle simulation and test harness.
class ISimulationLinks {
public:
    virtual ~ISimulationLinks() = default;
    // PeakPVPMgr.GetWinnerBuff: null when there is no result.
    virtual const std::vector<std::int32_t>* GetWinnerBuff(std::int32_t side);
    // FightTeam.addPvpResult: the PVP round's result (0 loss, 1 win, 2 countdown over); nothing
    // without the simulation library.
    virtual void addPvpResult(std::int32_t val);
    // PeakPVPMgr.GetRound, UpdatePvpRoundData (sets the round up; never calls the callback) and
    // game_id. The base has no rounds and sets nothing up.
    virtual std::int32_t PeakPVPGetRound();
    virtual void PeakPVPUpdatePvpRoundData(std::function<void()> callback);
    virtual std::string PeakPVPGameId();
};

// Audio. The base keeps the names and ids of the last kKept sounds it was asked to play.
class IAudioLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IAudioLinks() = default;
    // BgmAudio.PlaySound (the volume is not used).
    virtual void PlaySound(const std::string& soundName, float volume);
    // AudioCenter.Play.
    virtual void Play(std::int32_t soundId, float volume, engine::Transform* transform);

    const std::deque<std::string>& PlayedSounds() const { return m_sounds; }
    const std::deque<std::int32_t>& PlayedIds() const { return m_ids; }
    // BgmAudio2.PlayBgMusic(clip) and BgmAudio2.StopMusic: the second music player. The base
    // keeps the calls ("BgmAudio2.PlayBgMusic <clip>", "BgmAudio2.StopMusic"), the last kKept.
    virtual void PlayBgMusic2(const std::string& clipName);
    virtual void StopMusic2();
    const std::deque<std::string>& MusicCalls() const { return m_musicCalls; }
    // The times the music was stopped (BgmAudio3.StopMusic).
    std::int32_t MusicStops() const { return m_musicStops; }

    // --- the walk back: BgmAudio3.PlayBgMusic and StopMusic (the base keeps the music asked
    // for, empty once stopped).
    virtual void PlayBgMusic(const std::string& musicName);
    virtual void StopMusic();
    const std::string& Music() const { return m_music; }

private:
    std::deque<std::string> m_sounds;
    std::deque<std::int32_t> m_ids;
    std::int32_t m_musicStops = 0;
    std::string m_music;
    std::deque<std::string> m_musicCalls;
};

// UI controls.
class IUIControlsLinks {
public:
    virtual ~IUIControlsLinks() = default;
    // UIFix.SetSliderValue: sets the value unless it differs from the current one by less than
    // accuracy; a value that is not a number logs "请检查 设置数据为NaN" and sets 0. Nothing
    // without a slider.
    virtual void SetSliderValue(engine::Slider* slider, float value, float accuracy);
    // SceneLoadWindow.instance.CloseView(callback) and SceneLoadWindow.CloseFightLoadView(). The
    // base has no window: it records the call ("SceneLoadWindow.CloseView") and runs the callback.
    virtual void SceneLoadWindowCloseView(std::function<void()> callback);
    virtual void CloseFightLoadView();
    // The calls the base was given, oldest first (the last kKept).
    static constexpr std::size_t kKept = 64;
    const std::deque<std::string>& Calls() const { return m_calls; }
    // BattleArrayWindow.ShowView() and BattleArrayWindow.IsShowArrayView(show); the base records
    // "BattleArrayWindow.ShowView" and "BattleArrayWindow.IsShowArrayView <0|1>".
    virtual void BattleArrayWindowShowView();
    virtual void BattleArrayWindowIsShowArrayView(bool show);
    // SceneLoadWindow.ShowJpgView(callback, autoCloseDelay, clearHpPanels); the base records
    // "SceneLoadWindow.ShowJpgView <delay> <0|1>" and shows nothing.
    virtual void SceneLoadWindowShowJpgView(std::function<void()> callback, float autoCloseDelay,
                                            bool clearHpPanels);

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
};

// UI framework (WindowManager). The base has no windows: no window is open, nothing is current,
// and each call is recorded ("WindowManager.ClearHistoryWindow", "WindowManager.IsWindowOpen
// <name>").
class IUIFrameworkLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IUIFrameworkLinks() = default;
    virtual void ClearHistoryWindow();
    virtual bool IsWindowOpen(const std::string& windowName);
    // WindowManager.OutWorldScene: leaving the world-map scene.
    virtual void OutWorldScene();
    // WindowManager.GetCurrentWindow's id: none while no window is current (the base).
    virtual std::optional<std::string> CurrentWindowId();
    // WindowManager.OpenWindow without arguments (recorded: "WindowManager.OpenWindow <name>").
    virtual void OpenWindow(const std::string& windowName);
    const std::deque<std::string>& Calls() const { return m_calls; }
    // WindowManager.OpenWindowAsync without arguments: the base records "WindowManager.
    // OpenWindowAsync <name>" and opens the window in the next frame: from then on IsWindowOpen
    // answers true for it, and `opened` runs.
    virtual void OpenWindowAsync(const std::string& windowName, std::function<void()> opened);

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
    // Windows the base opened, oldest first (shared with the opening still to come).
    std::shared_ptr<std::vector<std::string>> m_open = std::make_shared<std::vector<std::string>>();
};

// Boot (ResLoading, the start-up loading screen). The base has no screen and records each call
// ("ResLoading.fSetLoadPro <progress> <tip> <isAdd>", "ResLoading.Close").
class IBootLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IBootLinks() = default;
    virtual void fSetLoadPro(float progress, const std::string& tip, bool isAdd);
    virtual void Close();
    const std::deque<std::string>& Calls() const { return m_calls; }

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
};

class BattleLinks {
public:
    BattleLinks() = delete;

    // Null puts the base back.
    static void SetFlow(std::shared_ptr<IBattleFlowLinks> links);
    static void SetTargeting(std::shared_ptr<ITargetingLinks> links);
    static void SetSkills(std::shared_ptr<ISkillsLinks> links);
    static void SetBuffs(std::shared_ptr<IBuffsLinks> links);
    static void SetPresentation(std::shared_ptr<IPresentationLinks> links);
    static void SetReplay(std::shared_ptr<IReplayLinks> links);
    static void SetTower(std::shared_ptr<ITowerLinks> links);
    static void SetTroopFlow(std::shared_ptr<ITroopFlowLinks> links);
    static void SetSimulation(std::shared_ptr<ISimulationLinks> links);
    static void SetAudio(std::shared_ptr<IAudioLinks> links);
    // Every seam back to its base (tests).
    static void ResetAll();

    // Never null.
    static IBattleFlowLinks& Flow();
    static ITargetingLinks& Targeting();
    static ISkillsLinks& Skills();
    static IBuffsLinks& Buffs();
    static IPresentationLinks& Presentation();
    static IReplayLinks& Replay();
    static ITowerLinks& Tower();
    static ITroopFlowLinks& TroopFlow();
    static ISimulationLinks& Simulation();
    static IAudioLinks& Audio();
    static void SetUIControls(std::shared_ptr<IUIControlsLinks> links);
    static IUIControlsLinks& UIControls();
    static void SetUIFramework(std::shared_ptr<IUIFrameworkLinks> links);
    static IUIFrameworkLinks& UIFramework();
    static void SetBoot(std::shared_ptr<IBootLinks> links);
    static IBootLinks& Boot();
};
