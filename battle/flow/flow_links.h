#pragma once
// The flow seam's real parts: what the units, targeting and the pool read of GameCtrl and
// FightTeam, and the flow operations they call. Without the controller (or the team) an answer is
// the seam base's.

#include "battle/units/i_battle_flow_links.h"

class FlowLinks : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override;
    bool IsUseFastAI() const override;
    std::int32_t curGuan() const override;
    std::int32_t curBossGuan() const override;
    bool LogDebug() const override;
    std::int32_t gameType() const override;
    std::int32_t gameTypePage() const override;
    std::int32_t curGameStatus() const override;
    bool IsInWorldMapScene() const override;
    bool bEnvironmentTriggleEable() const override;
    bool IsShowBlood() const override;
    bool bToBattleArray() const override;
    void DestroySlotEffects() override;
    bool HasFightTeam() const override;
    bool GetPlayDieSound(std::int32_t gameType) const override;
    std::int32_t MaximumRebornFrequency() const override;
    engine::Transform* playerSpawn() override;
    engine::Transform* enemySpawn() override;
    std::int32_t GetGodEquipSkillEffect(std::int32_t modelId, bool isHero) override;
    std::int32_t GetRuneMaxQuality(std::int32_t heroId) override;
    const std::vector<bool>& GetIgnoreHeroTypes() const override;
    std::string curMapName() const override;
    bool isHavWall() const override;
    engine::Transform* curWallTran() override;
    std::int32_t verticalSlotNum() const override;
    void UpdateGameTypeAttrCorrect(ICharacter& unit, const ::hero* row, bool bWuJiang) override;
    void ExtendSlotHeroScale(ICaster& caster, const ::hero* row, bool bWuJiang, std::int32_t gameType,
                             std::int32_t gameTypePage, bool isSelf) override;
    std::int32_t GenSoltIndex(std::int32_t soltId) override;
    float MaxShowShieldRatio() const override;
    EnemyGrowth Growth() const override;
    std::vector<engine::Transform*> SlotModelParents() override;
    void AddArriveBattleArrayNum() override;
    std::unordered_map<std::string, std::int32_t>* HeroCloneLiveNum() override;
    bool IsHeroReviveDisabled(std::int32_t slotId) const override;
    tsl::ordered_map<std::int32_t, engine::Vector3>* HeroDeadHeroSoltIdList() override;
    std::string ModelVariantName(const std::string& modelName) const override;
    void AddBossHitHarm(float harm) override;
    bool bAddBossAtk() const override;
    void SetbAddBossAtk(bool value) override;
    float bossAtkAddRate() const override;
    void SetBossMonsterLv(std::int32_t level) override;
    ICharacter* WallEnemy() override;
    void SetWallEnemy(ICharacter* wall) override;
    void SetisHavWallApparatus(bool value) override;
    std::map<std::string, std::int32_t>* EnmeyCloneLiveNum() override;
    bool IsEnemyReviveDisabled(std::int32_t slotId) const override;
    engine::GameObject* hpPannel() override;
    // FightTeam's damage entries (fight_team_harm.cpp).
    float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind, ICharacter* target,
                      bool& bCrit, bool& doubleCrit, float weakFactor) override;
    float GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                         float damgeMaxProHp, float mSpec1, bool& bCrit, bool& doubleCrit) override;
    float NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                            std::int32_t type, float ratio, bool& bCrit, bool& doubleCrit) override;
    void CollectFightHarm(ICaster* caster, ICharacter* target, float harm, std::int32_t skillType) override;
    // The stage hazards and born points (flow_links_hazards.cpp).
    void SetEnvironmentalBuffId(std::int32_t buffId) override;
    bool IsBabelFightRealStart() const override;
    // The enemy spawner's answers and the spawned heroes' records (enemy_manager_links.cpp).
    engine::Vector3 furthestEnemyPos() const override;
    std::int32_t PvpheroLeaderLev(std::int32_t heroId) const override;
    void SetEnemyDeadData(std::int32_t modelId, engine::Vector3 deadPos) override;
    // A skill event's camera shake and device vibration, played by the team (flow_links_effects.cpp).
    void PlayShakeF(const std::string& key) override;
    void PlayShowVibrator(const std::string& key) override;
    // A dying unit's tombstone, kept by the team (fight_team_tombstone.cpp).
    void TryCreateTombstone(std::int32_t effectId, engine::Transform* parent, bool isHero,
                            std::int32_t modelId) override;
    // The death check and the walk back's arrival and time-out (flow_links_over.cpp).
    void CheckFightOverOnDead() override;
    void CheckBattleArrayOver() override;
    void CheckBattleArrayTimeout() override;
    // The camera's arrival at the fight view (flow_links_start.cpp).
    void SetcurGameStatus(std::int32_t status) override;
    void StartMove(bool startGame, bool isClearTombstons, bool isCerateTombstonsByBable) override;
    bool HasActiveSkills() const override;
    // A deformed general's active skill handed back to it (flow_links_start.cpp).
    void ReturnActiveSkill(ICharacter& owner) override;
    // The enemy skin caches and look sources of the spawner (enemy_manager_skins.cpp).
    const std::vector<std::shared_ptr<engine::Material>>* EnemyMaterials(std::string_view name) override;
    const std::vector<std::string>* EnemyTextureKeys(std::string_view name) override;
    void SetMaterial(engine::SkinnedMeshRenderer* renderer, const std::string& key,
                     bool isCopyMaterial) override;
    void SetMainTextureR(engine::Renderer* renderer, const std::string& key) override;
    std::shared_ptr<engine::Material> TryGetMaterial(const std::string& key) override;
    void SaveMaterial(const std::string& key, std::shared_ptr<engine::Material> material) override;
    // The effects to clear early, the boss drops and the round's roadblock and hazard
    // (flow_links_rounds.cpp).
    void AddClearEffectId(std::int32_t effectId, engine::Transform* effect) override;
    void RemoveBossDropItemIndex(std::int32_t index) override;
    std::int32_t GetRoadblockName() override;
    std::int32_t GetEnvironmentalInfo(std::int32_t& index) override;
    // What the battle analytics log reads (flow_links_fight_log.cpp).
    std::int32_t userId() const override;
    bool bAutoRelease() const override;
    std::vector<std::string> gamelist() const override;
    std::int32_t curPVPGrade() const override;
    std::vector<std::string> GetBuyBuffList() override;
    std::int32_t GetCurGameTypeRound(bool isHero) override;
    float GetGameSpeed() const override;
    std::vector<std::vector<std::vector<std::int32_t>>> environmentalRule() const override;
    std::int32_t m_opponentUserId() const override;
    // The battle items (flow_links_items.cpp).
    void ResumeGameSpeed() override;
    // A town wall's fall and the release of its defenders, and a born point's enemy
    // (flow_links_modes.cpp).
    void CityDie() override;
    void StartAtkCityAi() override;
    void CreateBornEnemy(engine::Transform* trBorn,
                         const EnemyBornPoint_EnemyBornModel& currentModel) override;
    // The side's god-hero record of the round, from the team's script model (god_summon_lookup.cpp).
    std::optional<GodHeroRecord> GetGodCharacter(bool isHero) override;
};
