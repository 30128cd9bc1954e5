#pragma once
// The team skills of both sides on the component of "PoolManager"/"TeamSkill": the sides' team
// skills with their bonds and generals, the bond factors between generals, the snapshot of every
// general's attributes and levels at the fight start, and the release queue with the averaged
// attributes of the releasing bond and the draw effect that holds the battle meanwhile.
// TeamSkillFactory is the scripts' facade. Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/units/caster.h"
#include "battle/units/team_skill_data.h"
#include "foundation/mono/my_timer.h"
#include "platform/core/ref.h"
#include "util/observer_dictionary.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine
class hero;
class wushenskillTemplate;
class Enemy;
class Hero;
class ScriptBinder;

class TeamSkillCaster : public Caster {
public:
    // The snapshot of one general.
    struct CopyModelDataClass {
        ObserverDictionary dictAttrsData;
        std::int32_t level = 0, degree = 0, qualityLv = 0, starLv = 0, breachLev = 0;
    };
    // One release request: false for the own side, true for the enemy side.
    struct TaskClassData {
        std::int32_t teamSkillId = 0;
        bool isHeroOrEnemy = false;
    };
    struct TeamSkillReleaseSuccessClass {
        std::int32_t heroNum = 0;
        std::int32_t curSuccessCount = 0;
        void Clear() { heroNum = curSuccessCount = 0; }
    };

    TeamSkillCaster();
    TeamSkillCaster(const TeamSkillCaster& other);
    ~TeamSkillCaster() override;

    void Update() override;

    // ---- the sides' team skills and bond tables (team_skill_caster.cpp)
    // Lists of [team skill id, bond id, hero id...]; a list of three numbers or fewer is skipped.
    // The bound skills of the team skills go to the side's generals; the draw effects are loaded.
    void SetTeamSkillFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr);
    void SetEnemyTeamSkillFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr);
    // The bond table of the own side (true) or of the enemy side; always a new table.
    TeamSkillBondTable OnGetHeroTeamSkillLst(bool isHero) const;
    static bool checkIsHeroActiveBkZBond(const TeamSkillTable* teamSkillDic,
                                         std::span<const std::string> bkzBondIds, std::int32_t heroId);
    bool CheckIsHeroUseTeamSkill() const;
    bool CheckIsEnemyUseTeamSkill() const;
    const CanReleaseTeamSkillData* GetReleaseTeamSkillDataBy(std::int32_t teamSkillId) const;
    const CanReleaseTeamSkillData* GetReleaseTeamSkillEnemyDataBy(std::int32_t teamSkillId) const;
    // The snapshots of the generals under the spawn roots.
    void InitHeroFightAttr();
    void InitEnemyFightAttr();
    Hero* GetHeroScript(std::int32_t heroID) const;
    Enemy* GetEnemyScript(std::int32_t heroID) const;
    static ObserverDictionary CopyAttrData(const ObserverDictionary& attr);
    void OnClearData();

    // ---- releases (team_skill_caster_release.cpp)
    void Init(std::int32_t teamSkillId, bool isHeroOrEnmey);
    void StartInit(std::int32_t teamSkillId, bool isHeroOrEnmey);
    static void InitAvrAllHeroFightAttr(const ObserverDictionary& everyOneHeroAttr, ObserverDictionary& sums);
    static ObserverDictionary GetAvrAllHeroFightAttr(std::int32_t heroCount, const ObserverDictionary& sums);
    // Onto the ground: the z of the ground ("WorldObj", "Default" in PVP) that a ray from the main
    // camera through (0.3, 0.4) of the screen hits within 100; unchanged without a hit.
    void GetStartPostion();
    // The draw effect arrived (none: the load failed): placed on the canvas (the enemy side's
    // turned round), the battle held while it plays when the team-skill pause is on (its dark
    // backdrop "t/Image_heidi" shown exactly then), its animators watched, all recorded.
    void EffectDrawCallBackSuccess(engine::GameObject* obj, bool enemy);
    // A temporary unit's team skill ended: its cached model goes back to the pool after the
    // template's leave time; clears FightTeam.bIsCanReleaseTeamSkill in any case.
    void PushModelCachePool(std::int32_t skillid, std::int32_t nameHashCode);
    // A general completed an active skill: "OnUpdateTeamSkillRelaseCount" and its replay event.
    void SetActiveSkillNoteData(std::int32_t heroid, bool isHeroOrEnemy);
    static bool CheckIsPvP();
    // Ends the running release now: the saved speed back, the queue free after one second.
    void EndRelease();

    // ---- temporary units (team_skill_caster_units.cpp)
    // One temporary unit per template id of callwushen, each from the model pool.
    void InitHeroTemplateData(bool isHeroOrEnmey);
    std::vector<std::string> GetHeroTempId() const;
    void InitHeroModelData(const wushenskillTemplate* templateData, bool isHeroOrEnmey);
    void OnCreateHero(engine::Vector3 pos, const hero* tbHero, const wushenskillTemplate* templateData,
                      bool isHeroOrEnmey);
    void OnCreateHeroSuccessCallBack(engine::GameObject* go, const std::string& modelName,
                                     engine::Vector3 postion, const hero* tbHero,
                                     const wushenskillTemplate* templateData, bool isHeroOrEnmey);
    // Born after the template's bornTime, fighting after its stayTime (battle time).
    void InitSkillData(engine::GameObject* go, const std::string& modelName, engine::Vector3 postion,
                       const hero* tbHero, const wushenskillTemplate* templateData, bool isHeroOrEnmey);

    TeamSkillTableRef m_releaseTeamSkillDic = std::make_shared<TeamSkillTable>();
    TeamSkillTableRef m_releaseEnemyTeamSkillDic = std::make_shared<TeamSkillTable>();
    std::map<std::int32_t, CopyModelDataClass> m_teamSkilHeroAttrDic;
    std::map<std::int32_t, CopyModelDataClass> m_teamSkillEnemyAttrDic;
    bool isSetTeamSkillFightData = false;
    bool isSetEnemyTeamSkillFightData = false;

    std::deque<TaskClassData> m_taskQueueLst;
    bool IsStartTeamSkill = false;
    float curGameSpeed = 1;
    float atkFactor = 1;
    AttrEnum m_curAttrName = AttrEnum::attBase;
    std::string DrawEffOwn, DrawEffEnemy, DrawMusic, callwushen;
    std::vector<engine::Ref<engine::Animator>> animatorLst;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemLst;
    bool isStartUpdate = false;
    bool isPlayed = false;
    TeamSkillReleaseSuccessClass m_noteTeamSkillRelease;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> mModelCacheDic;
    std::map<std::int32_t, std::string> mModeNamelCacheDic;
    std::map<std::int32_t, std::string> mModelLevelTimeCacheDic;
    // The pending leaves of a cached model, by its cache key: the first to run gives the model
    // back and drops the others; all are dropped with the caches, so a leave armed in one battle
    // never reaches a model that the pool has handed out since.
    std::map<std::int32_t, std::vector<TimerCallBack>> mModelLeaveTimers;
    // The team-skill material by model name: a copy of the loaded asset, once per model name.
    std::map<std::string, std::shared_ptr<engine::Material>> m_newMaterialDic;
    engine::Vector3 defAngles{0, 180, 0};
    // Releases started (own, enemy).
    std::int32_t releasesOwn = 0, releasesEnemy = 0;

private:
    // A cached model's leave time ran out: it goes back to the pool and leaves the caches.
    void ReturnCachedModel(std::int32_t nameHashCode);
    void SetSideFightData(const std::vector<std::vector<std::int32_t>>* teamskillStr, bool enemy);
    void PreloadDrawEffects(bool enemy);
    // The first animator under obj whose layer-0 state has not played to its end (none: all did).
    bool AllAnimatorsPlayed() const;
};

// The scripts' facade: reaches the caster (activating "PoolManager"/"TeamSkill" and recording it).
class TeamSkillFactory {
public:
    static TeamSkillCaster* Caster();
    // The caster as the battle team's setters reach it: neither activated nor recorded.
    static TeamSkillCaster* FindCaster(bool addWhenMissing);
    static void InitTeamSkillData();
    static void SpawnTeamSkill(std::int32_t teamSkillId, bool isHeroOrEnemy);
    static void ClearTeamSkill();
    // The releaser's end of an active skill: the use is noted for the skill caster's hero row, on
    // the side that the unit and the skill caster share, while that side may use team skills.
    static void NoteActiveSkill(ICharacter& unit, ICharacter* skillCaster);
    // Whether a failed active skill of the unit is noted too: a general of hero row 250, or an
    // enemy general of monster row 910036.
    static bool NotesFailedActiveSkill(ICharacter& unit);
    // A temporary unit's team skill gives the unit back to its caster.
    static void ReturnAvatar(ICharacter& avatar, std::int32_t skillId);
    static void BindScript(ScriptBinder& b);
};
