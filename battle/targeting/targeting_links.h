/*
 * Declares a class without data members that implements the ITargetingLinks interface, so the
 * units can call it virtually without including the finders, statistics or logs behind it. The
 * state sits in the static tables and singletons that the methods forward to. The bodies are
 * spread over several source files by topic, and a signature change has to be made in the
 * interface, here, in that source file and in the RW_PATCH line where the body has one.
 */
#pragma once
// The targeting seam's real parts, as the battle units reach them: the current map's quad trees,
// the grid's cell mapping and tables, the end-of-battle clearing and the walkable-area helpers of
// CharacterUtility, the fight statistics and the task log. Installed by BattleTargeting::Startup.

#include "battle/units/i_targeting_links.h"

class TargetingLinks : public ITargetingLinks {
public:
    IFastQuadTreeIndex* GetFastQuadTree(enFastQuadTreeClassify classify) override;
    // A position is split over two calls: x gives the column, z gives the row, and y takes no part
    // in finding the cell.
    std::int32_t XToColumn(float x) const override;
    std::int32_t ZToRow(float z) const override;
    // Works on static state, so it affects the searches of the whole process and not just those
    // made through this object.
    void EndBattleClearAll() override;
    GridArray* allPlayers() override;
    GridArray* allEnemies() override;
    bool IsNavPostion(engine::Vector3 position) override;
    // The position comes in by value and the adjusted one is returned, so a caller that ignores
    // the result keeps its old position.
    engine::Vector3 FixNavPostion(engine::Vector3 position) override;
    // The battle team's damage formula and hit booking, through the flow seam (damage_links.cpp).
    float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind, ICharacter* target,
                      bool& bCrit, bool& doubleCrit, float weakFactor) override;
    void CollectFightHarm(ICharacter* caster, ICharacter* target, float harm,
                          std::int32_t skillType) override;

    // The fight statistics and the task log (targeting_links_statistics.cpp).
    void AddTreatment(bool camp, ICharacter& character, float amount) override;
    // The Add calls identify a record by the pair of camp and character, and take the amount of
    // this one event, not a running total.
    void AddDamage(bool camp, ICharacter& character, float amount) override;
    void AddDamageByWuShen(bool camp, ICharacter& character, float amount) override;
    void AddTakeDamage(bool camp, ICharacter& character, float amount) override;
    void AddInvulnerDamage(bool camp, ICharacter& character, float amount) override;
    // The Register calls take integer ids and an integer isFriend, unlike the Add calls above with
    // their unit reference and bool camp.
    void RegisterThornsDamagCharacter(std::int32_t ownerId, float damage, std::int32_t isFriend) override;
    void RegisterHurtData(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId, float damage,
                          std::int32_t isFriend) override;
    void RegisterKillsTarget(std::int32_t ownerId, std::int32_t targetId, std::int32_t skillId,
                             std::int32_t isFriend) override;
    void RegisterDiedCharacter(std::int32_t charaId, std::int32_t isFriend, bool isCloned) override;

    // The battle analytics log, TbqStatistic.FightLog (targeting_links_fight_log.cpp).
    void OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage,
                   float cure) override;
    void OnDamagedPassive(ICharacter* attacker, ICharacter* target, float damage, float cure) override;
    void BuffFired(ICharacter& target, std::int32_t buffId) override;
    void FightLogSetFightConfig(bool autoRelease, float gameSpeed) override;
    void FightLogInit(std::int32_t gameType, std::int32_t guanId, std::int32_t combatNum,
                      const std::string& sceneName, const std::string& enemyId, std::int32_t a,
                      std::int32_t b, bool flag) override;
    void FightLogSetGuanQiaNextClick(bool value) override;
    void FightLogClear() override;
    void FightLogSetGameId(const std::string& gameId) override;
    // Both spawns have the same type, so swapped arguments would still compile; the order is
    // player first, enemy second, as in the other calls that take two spawns.
    void FightLogFinishRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) override;
    void FightLogRevive(std::int32_t reviveType) override;
    void FightLogInitTeams(engine::Transform* playerSpawn, engine::Transform* enemySpawn) override;
    void FightLogSetFightSeed(std::int32_t randomFactor, std::int32_t defRandomFactor) override;
    void FightLogStartRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) override;
    void FightLogReport(std::int32_t round, bool isEnd, std::int32_t result, bool isRepeat) override;
    void FightLogOnDamagedMagic(ICharacter* target, std::int32_t skillId, float damage) override;
    void FightLogMijiEffectLog(const std::vector<std::int32_t>& effectMiji,
                               const std::vector<std::int32_t>& alternativeMiji) override;
    // The battle items' target search and use count (targeting_links_items.cpp).
    void FindItemTargets(std::vector<ICharacter*>& campTargets, std::vector<ICharacter*>& actionTargets,
                         ICaster& item, engine::Vector3 position, engine::Vector3 forward,
                         engine::Vector3 right, const TDSkillFindTagetRange* range, const TDSkillForm* form,
                         const TDSkillCenter* center) override;
    // Takes only the item's id: one call reports one use, without a count.
    void AddUseFightItem(std::int32_t itemId) override;
};
