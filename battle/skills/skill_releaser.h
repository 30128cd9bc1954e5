#pragma once
// One unit's skills: the objects made by the class registry from their rows, filed by kind and
// passive type, their levels, the one skill being released, and the per-frame release rules,
// trigger answers and morale of the unit. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/skills/value_observer_skill_match_rule.h"
#include "config/records/battle/skill_cells.h"
#include "config/records/battle/skill_enums.h"
#include "config/table_data_parse_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
struct AnimationEvent;
}
class ICaster;
class ICharacter;

// The passive parameters of a skill row's PassiveType cell, parsed once per row (a malformed
// cell is reported once and gives its neutral rule, which never fires).
class PassiveParams : public TableSkillPasstiveParse, public ITableDataParse<::skill> {
public:
    void Init(const ::skill& row) override;

    BattleCells::PassiveTypeCell cell;
    // The number of the parameter (0 for none), as a float.
    float Number() const;
};

enum class enMoraleState : std::int32_t {
    None = 0,
    AddMorale = 1,
    Appoint = 2,
};

class SkillReleaser {
public:
    // A table in the order its entries were added.
    template <class V>
    using Table = std::vector<std::pair<Skill*, V>>;
    using Skills = std::vector<Skill*>;

    SkillReleaser();
    virtual ~SkillReleaser();
    SkillReleaser(const SkillReleaser&) = delete;
    SkillReleaser& operator=(const SkillReleaser&) = delete;

    // Construction and initialisation.
    void SkillReleaserInit(std::span<const std::int32_t> strSkill, ICharacter* caster);
    void SkillReleaserInit(const std::vector<std::pair<std::int32_t, std::int32_t>>& strSkill,
                           ICharacter* caster);
    virtual void InitSkills();
    std::unique_ptr<Skill> CreatSkill(std::int32_t skillId, std::int32_t mLevel);
    void RefreshSkillTypeList();
    void AddToEachTypeSkillList(Skill* mSkill);
    void AddToPassiveTypeSkillList(Skill* mSkill);
    // Stable: skills of equal priority keep their order.
    static void SortList(Skills& skillList);

    // Adding skills during a battle.
    void AddSkill(std::int32_t skillId);
    void AddSkillByLevel(std::int32_t skillId, std::int32_t level);
    void T_AddSkillByLevel(std::int32_t skillId);
    std::int32_t GetMexSkillLevel();

    // Lookups.
    Skill* FindSkillBySkillID(std::int32_t skillId);
    bool TryCompSkillType(std::int32_t skillId, std::span<const SkillTypeEnum> skillTypeEnums);
    Skill* TryCompSkillType(SkillTypeEnum mSkillTypeEnum);
    Skills TryCompSkillType(std::span<const SkillTypeEnum> skillTypeEnums);
    bool TryCurSkillType(std::span<const SkillTypeEnum> skillTypeEnums);
    static bool ComparisonSkillType(const ::skill* cfg, std::int32_t skillType);
    const Skills& GetHaloSkillList() const { return AttributeSkillList; }

    // Current skill and animation events.
    void ModifyCurReleaseSkillId(std::int32_t skillId);
    void FindNewActionTargets(std::int32_t skillId);
    void OnSkillAnimatorEndEvent(std::int32_t skillId, bool sucesse, const engine::AnimationEvent* evt);

    // Cool-downs and time scale.
    void ResetAllSkillCastCD();
    void ResetSkillCastCD(std::int32_t skillId);
    void ToggleIgnoreTimeScale(bool isIgnoreTimeScale);
    void RefreshNomalAttackSkill();

    // Enabling, disabling and interrupting.
    void SkillReleaseEnable(bool isRelease);
    void SkillReleaseDisable();
    virtual void InterruptSkill();
    virtual void InterruptSkillRecover();
    virtual bool InterruptCurReleaseSkill();
    virtual bool InterruptCurReleaseSkill(std::span<const SkillTypeEnum> skillTypes);

    // Teardown.
    void UnRegisterTriggerSkillInfoNotify();
    void ClearSkillList();
    void OnDestroy();
    void Destroy();

    // Per-frame decision and the rules (true when a skill was released).
    virtual void Update();
    bool ReleaseActiveSkill(bool playAudio);
    bool ReleaseTeamSkill(bool playAudio);
    bool ReleaseLowHpSkill();
    bool ReleaseCloseSkill();
    bool ReleaseSequenceSkill();
    bool ReleaseProbabilitySkill();
    bool ReleaseKillEnemySkill();
    bool ReleaseWeatherSkill();
    bool ReleaseNomalAttackSkill();
    bool ReleaseSacrificeSkill();
    bool ReleaseActiveTriggerSkill();
    bool ReleaseeWaitToleranceBuffSkill();
    bool ReleaseValueChangeTriggerSkill();
    bool ReleaseAttrValueChangeTriggerSkill();
    bool ReleaseSpecValueChangeTriggerSkill();
    bool ReleaseActiveTriggerSkill(Skill* mTriggerSkill);
    bool ReleaseToleranceBuffSkill(Skill* skill);
    bool ReleaseValueChangeTriggerSkill(Skill* mTriggerSkill);
    bool ReleaseAttrValueChangeTriggerSkill(Skill* mTriggerSkill);
    bool ReleaseSpecValueChangeTriggerSkill(Skill* mTriggerSkill);
    bool ReleaseStartFightSkill();
    bool ReleaseAttributeSkill();
    bool ReleaseOpenShowSkill();
    void CharacterAttrChangeObserver(std::int32_t key, float curValue, float maxValue, std::int32_t status);
    void CharacterValueChangeObserver(std::int32_t key, float curValue, float maxValue, std::int32_t status);
    void CharacterSpecValueChangeObserver(std::int32_t key, float curValue, float maxValue,
                                          std::int32_t status);
    virtual void OnSkillFinishedBack(std::int32_t skillId, bool isComplete,
                                     const engine::AnimationEvent* evt);

    // Trigger notifications.
    void OnNotifyReleaseSkill(std::int32_t mSoldierType, std::int32_t mSoldierKind, std::int32_t mSkillType,
                              std::int32_t mSkillId, ICharacter* caster, SkillPhase skillPhase);
    void NotifyToleranceBuff(std::int32_t mSkillId, std::int32_t buffId, ICaster* fromCharacter);
    void NotifyToleranceBuff(std::int32_t mSkillId, std::int32_t buffId, ICharacter* fromCharacter);

    // Morale.
    bool IsRestoreMorale();
    void AddMorale(std::int32_t addValue);
    void SetNoramCharacterMorale(std::int32_t _Normal);
    bool b_MoraleAdd() const { return mMoraleAdd; }
    void Setb_MoraleAdd(bool value) { mMoraleAdd = value; }
    void StopMoraleAdd(enMoraleState state, std::int32_t value);
    void StartMoraleAdd(enMoraleState state, std::int32_t value);
    void OnSetMoraleValue(enMoraleState state, std::int32_t value);

    ICharacter* skillCaster = nullptr;
    ICharacter* character = nullptr;
    std::int32_t curNomalAttackCount = 0;
    bool isInterruptEffectAndBuff = false;
    Skills ActiveSkillList, NomalAttackSkillList, OpenShowSkillList, SequenceSkillList, SacrificeSkillList,
        HpLowerSkillList, ProbabilitySkillList, AttributeSkillList, CloseSkillList, WeatherSkillList,
        StartFightSkillList, TeamSkillList;
    Table<BattleCells::ToleranceRule> ToleranceBuffDic;
    Table<float> CurWaitToleranceBuffSkillDict;
    Table<BattleCells::TriggerRule> ActiveTriggerSkillDict;
    Table<float> CurWaitTriggerActiveSkillDict;
    Table<float> KillEnemySkillDict;
    std::optional<Table<ValueObserverSkillMatchRule>> ValueObserverSkillDict, AttrValueObserverSkillDict,
        SpecValueObserverSkillDict;
    std::optional<Table<float>> CurWaitValueObserverSkillDict, CurWaitAttrValueObserverSkillDict,
        CurWaitSpecValueObserverSkillDict;
    bool enableSkillReleaser = false;
    bool isRealseSkilling = false;
    std::int32_t curRealseSkillId = -1;
    std::int32_t curNomalAttackSkillIndex = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> skillIdAndLevelDictionary;
    std::vector<std::pair<std::int32_t, std::unique_ptr<Skill>>> skillIdAndObjDictionary;
    bool iswait = false;
    float waitTime = 0;
    float curWaitTime = 0;
    std::vector<ICharacter*> closeTargets;
    std::int32_t mSkill_level_max = -1;
    // The round's marks, set afresh by the walk back between waves: a new round, no normal attack
    // and no skill used yet in it.
    bool bRoundStart = false;
    std::int32_t normalAttackCnt = 0;
    std::vector<std::int32_t> useSkillList;
    // Clip lengths by name, the first clip of each name kept.
    std::unordered_map<std::string, float> animClips;

    // The game's scaled time and frame time (the rules' "now").
    static float Now();
    static float DeltaTime();

private:
    friend class SkillReleaserProbe;
    // Outlived by the callbacks handed out (finishes, value changes, the scene object's
    // destruction): they do nothing once it is gone.
    struct Alive {
        SkillReleaser* owner = nullptr;
        void OnDestroy() { owner->OnDestroy(); }
    };

    Skill* StoredSkill(std::int32_t skillId);
    std::int32_t* StoredLevel(std::int32_t skillId);
    void EmptyKindLists();
    void EmptyTables();
    void InitAndFile(std::int32_t skillId, std::int32_t level, std::unique_ptr<Skill> made);
    Skill::FinishedCallback FinishCallback();
    bool OccupyingRelease(Skill* s, bool immediate = false);
    bool ReleaseWaiting(Table<float>& waiting, bool isEmpty);
    bool ReleaseWaitingValue(std::optional<Table<ValueObserverSkillMatchRule>>& rules,
                             std::optional<Table<float>>& waiting);
    bool ReleaseOneValueTrigger(std::optional<Table<ValueObserverSkillMatchRule>>& rules, Skill* s,
                                bool immediateForType4);
    void ObserveValue(std::optional<Table<ValueObserverSkillMatchRule>>& rules,
                      std::optional<Table<float>>& waiting, std::int32_t key, float curValue, float maxValue,
                      std::int32_t status, bool attr);
    void Subscribe(PassiveTypeEnum type);
    void ChantingCleanUp(Skill* s);
    // Hides the unit's effect object of each effect row id.
    void HideEffects(const std::vector<std::int32_t>& effectIds);
    void FailCleanUp(Skill* s);
    void RegisterDestroy();
    void UnregisterDestroy();
    void FillAnimClips();
    // For a hero unit: whether the formation's entry of the skill asks for an immediate
    // release, the request consumed (false without an entry).
    bool TakeImmediateRelease(Skill* s, bool teamSkill);
    // A hero's active (not for clones) and team skills are registered with the formation.
    void FileInFormation(Skill* s, SkillTypeEnum kind);
    static bool CampMatches(SkillTargetCampType camp, ICharacter* own, ICharacter* other);

    // The scene object whose destruction tears this releaser down. Kept itself, not read through
    // the caster: the object's teardown may free the caster's behaviour before it calls us back.
    engine::Ref<engine::GameObject> mDestroyWatch;
    bool mMoraleAdd = true;
    bool mLevelMaxRead = false;
    std::shared_ptr<Alive> mAlive = std::make_shared<Alive>(Alive{this});
};
