#pragma once
// The units' seam to the battle flow (BattleLinks::Flow), answered by battle/flow.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tsl/ordered_map.h>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"
#include "platform/math/vector3.h"

struct EnemyBornPoint_EnemyBornModel;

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
    // type (the constant "Battle_Ignore_HeroTypes"); empty (nothing ignored) without a team. The
    // list is the owner's: read it before anything else can change the team.
    virtual const std::vector<bool>& GetIgnoreHeroTypes() const;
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
    // FightTeam.HeroDeadHeroSoltIdList: slot id -> death position of the generals to revive, in
    // order of death (null without a team).
    virtual tsl::ordered_map<std::int32_t, engine::Vector3>* HeroDeadHeroSoltIdList();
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
