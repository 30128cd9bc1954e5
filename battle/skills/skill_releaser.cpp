/*
 * Owns a unit's skill objects and sorts them into the lists and tables that the release rules
 * read. Initialisation stores id and level pairs, creates and initialises the objects, and files
 * each by skill type and, for passives, by parsed passive type. The object table is the owner; the
 * lists hold bare pointers into it and must be refilled or emptied whenever objects go. Finish
 * callbacks and value hooks carry a weak token, so they do nothing after Destroy. Update stays
 * idle until SkillReleaseEnable or InterruptSkillRecover switches releasing on.
 */
#include "battle/skills/skill_releaser.h"

#include <algorithm>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/skills/trigger_skill_notify_manager.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "config/records/battle/cell_text.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/observer_dictionary.h"
#include "util/p.h"

// A passive cell that cannot be parsed leaves the parameters as they were constructed.
void PassiveParams::Init(const ::skill& row) {
    const BattleCells::CellSource source{"skill", row.Id, "PassiveType"};
    if (auto parsed = BattleCells::ParsePassiveType(row.PassiveType, source)) cell = std::move(*parsed);
}

// The parsed parameter can hold several types. A float is returned as it is, a whole number such
// as 3 becomes 3.0, and rule objects or an absent value give 0.
float PassiveParams::Number() const {
    if (const auto* f = std::get_if<float>(&cell.param)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&cell.param)) return static_cast<float>(*i);
    return 0.0f;
}

namespace {

const PassiveParams* ParamsOf(const Skill* s) {
    if (!s || !s->skillData) return nullptr;
    return TableSkillPasstiveParseMgr::Get<PassiveParams>(*s->skillData).get();
}

// A linear search that returns a pointer into the table, valid only until the table is next
// changed.
template <class V>
V* Find(SkillReleaser::Table<V>& table, const Skill* s) {
    for (auto& [k, v] : table)
        if (k == s) return &v;
    return nullptr;
}

// Filing the same skill twice replaces its value in place, so the table holds one entry per skill
// and keeps its order.
template <class V>
void Put(SkillReleaser::Table<V>& table, Skill* s, V value) {
    if (V* v = Find(table, s)) {
        *v = std::move(value);
        return;
    }
    table.emplace_back(s, std::move(value));
}

}  // namespace

float SkillReleaser::Now() {
    return engine::Time::GetTime();
}

float SkillReleaser::DeltaTime() {
    return engine::Time::DeltaTime();
}

SkillReleaser::SkillReleaser() {
    RW_PATCH_CTOR(SkillReleaser);
}

// The manager is given the bare this pointer when a trigger skill is filed, so it has to be
// withdrawn before the object goes.
SkillReleaser::~SkillReleaser() {
    TriggerSkillNotifyManager::Instance().UnRegisterTriggerSkillInfoNotify(this);
}

// Starts each id at level 1 and drops repeats, which the other overload does not do: 5, 5, 7
// becomes (5, 1), (7, 1).
void SkillReleaser::SkillReleaserInit(std::span<const std::int32_t> strSkill, ICharacter* caster) {
    RW_PATCH_OVERLOAD(SkillReleaser, SkillReleaserInit, 0, strSkill, caster);
    std::vector<std::pair<std::int32_t, std::int32_t>> levels;
    for (std::int32_t id : strSkill) {
        if (std::none_of(levels.begin(), levels.end(), [id](const auto& e) { return e.first == id; }))
            levels.emplace_back(id, 1);
    }
    SkillReleaserInit(levels, caster);
}

// Resets the release state for the new caster and rebuilds all skills. Releasing is off
// afterwards, so the caller still has to enable it.
void SkillReleaser::SkillReleaserInit(const std::vector<std::pair<std::int32_t, std::int32_t>>& strSkill,
                                      ICharacter* caster) {
    RW_PATCH_OVERLOAD(SkillReleaser, SkillReleaserInit, 1, strSkill, caster);
    skillCaster = caster;
    RegisterDestroy();
    character = caster;
    skillIdAndLevelDictionary.clear();
    // This frees the old objects while the kind lists still point at them. The lists are emptied
    // at the end of InitSkills, so nothing in between may read them.
    skillIdAndObjDictionary.clear();
    enableSkillReleaser = false;
    isRealseSkilling = false;
    if (character) character->SetIsForceOneCrit(false);
    curRealseSkillId = -1;
    curNomalAttackSkillIndex = 0;
    curNomalAttackCount = 0;
    // Ids of 0 or below mean no skill and are left out.
    for (const auto& [id, level] : strSkill)
        if (id > 0) skillIdAndLevelDictionary.emplace_back(id, level);
    FillAnimClips();
    InitSkills();
}

// Creates all objects first and files them afterwards in one go. An id whose object cannot be
// created keeps its level entry but appears in no list.
void SkillReleaser::InitSkills() {
    RW_PATCH(SkillReleaser, InitSkills);
    for (const auto& [id, level] : skillIdAndLevelDictionary) {
        std::unique_ptr<Skill> made = CreatSkill(id, level);
        if (!made) continue;
        made->Init(skillCaster, id, level, FinishCallback());
        skillIdAndObjDictionary.emplace_back(id, std::move(made));
    }
    RefreshSkillTypeList();
}

// The callback holds the bare this pointer, so it tests the token before using it; a skill that
// finishes after the releaser is gone then does nothing.
Skill::FinishedCallback SkillReleaser::FinishCallback() {
    std::weak_ptr<Alive> alive = mAlive;
    return [this, alive](std::int32_t id, bool complete, const engine::AnimationEvent* evt) {
        if (alive.expired()) return;
        OnSkillFinishedBack(id, complete, evt);
    };
}

std::unique_ptr<Skill> SkillReleaser::CreatSkill(std::int32_t skillId, std::int32_t mLevel) {
    RW_PATCH(SkillReleaser, CreatSkill, skillId, mLevel);
    if (!skillCaster) return nullptr;
    // Each level has its own row and the rows of a skill have consecutive ids: skill 1001 at level
    // 3 reads row 1003, and level 1 reads row 1001 itself.
    const ::skill* row = DataManager::Instance().GetSkillById(skillId + mLevel - 1);
    if (!row) return nullptr;
    return SkillClassRegistry::Create(row->AttackType);
}

void SkillReleaser::EmptyKindLists() {
    // Every list, the attribute and start-fight ones too: their objects live in the object table,
    // and a list kept across a new initialisation would name objects that are gone.
    for (Skills* l : {&ActiveSkillList, &TeamSkillList, &NomalAttackSkillList, &OpenShowSkillList,
                      &SequenceSkillList, &SacrificeSkillList, &HpLowerSkillList, &ProbabilitySkillList,
                      &CloseSkillList, &WeatherSkillList, &AttributeSkillList, &StartFightSkillList})
        l->clear();
}

// The optional tables are emptied but stay present, because their presence records that the unit's
// notifications are already hooked. Resetting them would make the next filing add a second hook,
// and each change would be observed twice.
void SkillReleaser::EmptyTables() {
    ToleranceBuffDic.clear();
    CurWaitToleranceBuffSkillDict.clear();
    ActiveTriggerSkillDict.clear();
    CurWaitTriggerActiveSkillDict.clear();
    KillEnemySkillDict.clear();
    for (auto* t : {&ValueObserverSkillDict, &AttrValueObserverSkillDict, &SpecValueObserverSkillDict})
        if (*t) (*t)->clear();
    for (auto* t : {&CurWaitValueObserverSkillDict, &CurWaitAttrValueObserverSkillDict,
                    &CurWaitSpecValueObserverSkillDict})
        if (*t) (*t)->clear();
}

// Rebuilds lists and tables from the object table. Both are emptied first, since filing appends
// and would otherwise list each skill twice.
void SkillReleaser::RefreshSkillTypeList() {
    RW_PATCH(SkillReleaser, RefreshSkillTypeList);
    EmptyKindLists();
    EmptyTables();
    for (auto& [id, s] : skillIdAndObjDictionary)
        AddToEachTypeSkillList(s.get());
}

void SkillReleaser::AddToEachTypeSkillList(Skill* mSkill) {
    RW_PATCH(SkillReleaser, AddToEachTypeSkillList, mSkill);
    if (!mSkill || !character) return;
    const SkillTypeEnum kind = mSkill->GetSkillType();
    // A unit that exists for a team skill files only skills of that type; its other skills stay in
    // the object table without being reachable by a rule.
    if (character->IsTeamSkill()) {
        if (kind == SkillTypeEnum::TeamSKill) {
            TeamSkillList.push_back(mSkill);
            FileInFormation(mSkill, kind);
        }
        return;
    }
    switch (kind) {
        case SkillTypeEnum::NomalAttack:
            NomalAttackSkillList.push_back(mSkill);
            break;
        case SkillTypeEnum::ActiveSkills:
            ActiveSkillList.push_back(mSkill);
            FileInFormation(mSkill, kind);
            break;
        case SkillTypeEnum::PassiveSkill:
        case SkillTypeEnum::ProfessionalKill:
            AddToPassiveTypeSkillList(mSkill);
            break;
        case SkillTypeEnum::Attribute:
            AttributeSkillList.push_back(mSkill);
            break;
        case SkillTypeEnum::TeamSKill:
            TeamSkillList.push_back(mSkill);
            FileInFormation(mSkill, kind);
            break;
        default:
            break;
    }
}

// Files a passive by its parsed type. Where the rules take the first usable skill, the list is
// sorted again after each addition, so priority and not filing order decides.
void SkillReleaser::AddToPassiveTypeSkillList(Skill* mSkill) {
    RW_PATCH(SkillReleaser, AddToPassiveTypeSkillList, mSkill);
    const PassiveParams* p = ParamsOf(mSkill);
    if (!p) return;
    switch (p->cell.type) {
        case PassiveTypeEnum::OpenShow:
            OpenShowSkillList.push_back(mSkill);
            break;
        case PassiveTypeEnum::Sequence:
            SequenceSkillList.push_back(mSkill);
            SortList(SequenceSkillList);
            break;
        case PassiveTypeEnum::Sacrifice:
            SacrificeSkillList.push_back(mSkill);
            break;
        case PassiveTypeEnum::HpLower:
            HpLowerSkillList.push_back(mSkill);
            SortList(HpLowerSkillList);
            break;
        case PassiveTypeEnum::Probability:
            ProbabilitySkillList.push_back(mSkill);
            SortList(ProbabilitySkillList);
            break;
        case PassiveTypeEnum::NomalAttackReplace:
            // The replacement removes the normal attacks filed so far from the list; their objects
            // stay in the object table. Normal attacks filed later are appended behind it.
            NomalAttackSkillList.clear();
            NomalAttackSkillList.push_back(mSkill);
            mSkill->BindSkillCastAnimatorEvent();
            break;
        case PassiveTypeEnum::Close:
            CloseSkillList.push_back(mSkill);
            SortList(CloseSkillList);
            break;
        case PassiveTypeEnum::KillEnemy:
            // The number is the window in seconds after a kill in which the skill may be released.
            Put(KillEnemySkillDict, mSkill, p->Number());
            break;
        case PassiveTypeEnum::ActiveSkillRelease: {
            const auto* rule = std::get_if<BattleCells::TriggerRule>(&p->cell.param);
            // If the cell holds no rule of this kind, a default one is stored, so the skill is
            // still found in the table when a release asks for it.
            Put(ActiveTriggerSkillDict, mSkill, rule ? *rule : BattleCells::TriggerRule{});
            TriggerSkillNotifyManager::Instance().RegisterTriggerSkillInfoNotify(this);
            break;
        }
        case PassiveTypeEnum::Weather:
            WeatherSkillList.push_back(mSkill);
            break;
        case PassiveTypeEnum::CharacterAttrChange:
        case PassiveTypeEnum::CharacterValueChange:
        case PassiveTypeEnum::CharacterSpecValueChange: {
            auto& table = p->cell.type == PassiveTypeEnum::CharacterAttrChange ? AttrValueObserverSkillDict
                          : p->cell.type == PassiveTypeEnum::CharacterValueChange
                              ? ValueObserverSkillDict
                              : SpecValueObserverSkillDict;
            // The hook is set only when the first skill of the kind arrives. A second one finds
            // the table present and just adds its rule, so each change is observed once however
            // many skills depend on it.
            if (!table) {
                table.emplace();
                Subscribe(p->cell.type);
            }
            const auto* rule = std::get_if<BattleCells::ValueObserverRule>(&p->cell.param);
            Put(*table, mSkill, rule ? ValueObserverSkillMatchRule(*rule) : ValueObserverSkillMatchRule{});
            break;
        }
        case PassiveTypeEnum::ChangeSkillEvent:
            StartFightSkillList.push_back(mSkill);
            break;
        case PassiveTypeEnum::ToleranceBuff: {
            const auto* rule = std::get_if<BattleCells::ToleranceRule>(&p->cell.param);
            Put(ToleranceBuffDic, mSkill, rule ? *rule : BattleCells::ToleranceRule{});
            TriggerSkillNotifyManager::Instance().RegisterTriggerSkillInfoNotify(this);
            break;
        }
        default:
            break;
    }
}

// Hooks one of the unit's three change notifications by wrapping the handler already there in a
// new one. The type is captured as well, so the shared wrapper knows which observer to call.
void SkillReleaser::Subscribe(PassiveTypeEnum type) {
    if (!character) return;
    // Chained after what the unit had; inert once this releaser is gone.
    std::weak_ptr<Alive> alive = mAlive;
    auto chain = [this, alive, type](ValueChange previous) {
        return ValueChange::FromCallable(
            [this, alive, type, previous](std::int32_t key, float cur, float max, std::int32_t status) {
                // The earlier handler runs before the token is tested, so other listeners in the
                // chain keep receiving changes after this releaser is gone.
                if (previous) previous(key, cur, max, status);
                if (alive.expired()) return;
                if (type == PassiveTypeEnum::CharacterAttrChange)
                    CharacterAttrChangeObserver(key, cur, max, status);
                else if (type == PassiveTypeEnum::CharacterValueChange)
                    CharacterValueChangeObserver(key, cur, max, status);
                else
                    CharacterSpecValueChangeObserver(key, cur, max, status);
            });
    };
    // Plain value changes are announced by the unit itself, the other two kinds by the
    // dictionaries that hold the values.
    if (type == PassiveTypeEnum::CharacterValueChange) {
        character->SetNotifyValueChange(chain(character->NotifyValueChange()));
    } else {
        ObserverDictionary& dict = type == PassiveTypeEnum::CharacterAttrChange
                                       ? character->DictAttrsData()
                                       : character->CharacterSpecValueDict();
        dict.NotifyDictionaryValueChange = chain(dict.NotifyDictionaryValueChange);
    }
}

// The lowest priority number comes first and equal ones keep their filing order: priorities 2, 1,
// 2 become 1, 2, 2 with the two 2s in their old sequence.
void SkillReleaser::SortList(Skills& skillList) {
    RW_PATCH_STATIC(SkillReleaser, SortList, skillList);
    std::stable_sort(skillList.begin(), skillList.end(),
                     [](const Skill* a, const Skill* b) { return a->Priority() < b->Priority(); });
}

// Matches the id under which the skill was stored, not its realSkillId. Null means that no object
// exists, even if a level entry does.
Skill* SkillReleaser::StoredSkill(std::int32_t skillId) {
    for (auto& [id, s] : skillIdAndObjDictionary)
        if (id == skillId) return s.get();
    return nullptr;
}

std::int32_t* SkillReleaser::StoredLevel(std::int32_t skillId) {
    for (auto& [id, level] : skillIdAndLevelDictionary)
        if (id == skillId) return &level;
    return nullptr;
}

void SkillReleaser::InitAndFile(std::int32_t skillId, std::int32_t level, std::unique_ptr<Skill> made) {
    if (!made) return;
    made->Init(skillCaster, skillId, level, FinishCallback());
    // Taken before the move, which empties made. The object itself does not move, so the pointer
    // stays valid in the lists even when the table grows.
    Skill* s = made.get();
    skillIdAndObjDictionary.emplace_back(skillId, std::move(made));
    AddToEachTypeSkillList(s);
}

// Adding a known skill raises its level by one. With a maximum of 5, a skill at 4 goes to 5 and
// one at 5 is left alone. An unknown skill is created at level 1.
void SkillReleaser::AddSkill(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, AddSkill, skillId);
    if (std::int32_t* level = StoredLevel(skillId)) {
        if (*level >= GetMexSkillLevel()) return;
        ++*level;
        if (Skill* s = StoredSkill(skillId)) s->ReSetSkillLv(*level);
        return;
    }
    skillIdAndLevelDictionary.emplace_back(skillId, 1);
    InitAndFile(skillId, 1, CreatSkill(skillId, 1));
}

// Sets an exact level instead of counting up, and can therefore lower it as well.
void SkillReleaser::AddSkillByLevel(std::int32_t skillId, std::int32_t level) {
    RW_PATCH(SkillReleaser, AddSkillByLevel, skillId, level);
    // Levels run from 1 to the highest (below 1 would load the previous skill's row).
    if (level < 1) {
        P::LogError("skill " + std::to_string(skillId) + ": level " + std::to_string(level) +
                    " is below 1; level 1 is used");
        level = 1;
    }
    // With a maximum of 10, a request for 15 becomes 10. The inner max keeps the cap at 1 or more,
    // so a configured maximum of 0 cannot push the level below 1.
    level = std::min(std::max(GetMexSkillLevel(), 1), level);
    if (Skill* s = StoredSkill(skillId)) {
        if (std::int32_t* stored = StoredLevel(skillId))
            *stored = level;
        else
            skillIdAndLevelDictionary.emplace_back(skillId, level);
        // The existing object is given the new level rather than being replaced, because the kind
        // lists point at it.
        s->ReSetSkillLv(level);
        return;
    }
    if (std::int32_t* stored = StoredLevel(skillId))
        *stored = level;
    else
        skillIdAndLevelDictionary.emplace_back(skillId, level);
    InitAndFile(skillId, level, CreatSkill(skillId, level));
}

void SkillReleaser::T_AddSkillByLevel(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, T_AddSkillByLevel, skillId);
    AddSkillByLevel(skillId, 1);
}

std::int32_t SkillReleaser::GetMexSkillLevel() {
    RW_PATCH(SkillReleaser, GetMexSkillLevel);
    // -1 marks that the constant has not been read yet; afterwards the stored value is returned
    // without another lookup.
    if (mSkill_level_max == -1) {
        const std::string text = DataManager::Instance().GetConstantByName("skill_level_max");
        // A missing or malformed constant leaves levels uncapped rather than at -1.
        mSkill_level_max = BattleCells::Int32(text).value_or(INT32_MAX);
    }
    return mSkill_level_max;
}

// The stored id wins; only when it matches nothing is the search repeated over realSkillId, so
// callers may pass either.
Skill* SkillReleaser::FindSkillBySkillID(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, FindSkillBySkillID, skillId);
    if (Skill* s = StoredSkill(skillId)) return s;
    for (auto& [id, s] : skillIdAndObjDictionary)
        if (s->realSkillId == skillId) return s.get();
    return nullptr;
}

bool SkillReleaser::TryCompSkillType(std::int32_t skillId, std::span<const SkillTypeEnum> skillTypeEnums) {
    RW_PATCH_OVERLOAD(SkillReleaser, TryCompSkillType, 0, skillId, skillTypeEnums);
    const Skill* s = FindSkillBySkillID(skillId);
    if (!s) return false;
    return std::find(skillTypeEnums.begin(), skillTypeEnums.end(), s->GetSkillType()) != skillTypeEnums.end();
}

Skill* SkillReleaser::TryCompSkillType(SkillTypeEnum mSkillTypeEnum) {
    RW_PATCH_OVERLOAD(SkillReleaser, TryCompSkillType, 1, mSkillTypeEnum);
    for (auto& [id, s] : skillIdAndObjDictionary)
        if (s->GetSkillType() == mSkillTypeEnum) return s.get();
    return nullptr;
}

// Returns at most one skill per requested type, the first in the object table, in the order of the
// request. Types without a skill are left out.
SkillReleaser::Skills SkillReleaser::TryCompSkillType(std::span<const SkillTypeEnum> skillTypeEnums) {
    RW_PATCH_OVERLOAD(SkillReleaser, TryCompSkillType, 2, skillTypeEnums);
    Skills found;
    for (SkillTypeEnum kind : skillTypeEnums)
        if (Skill* s = TryCompSkillType(kind)) found.push_back(s);
    return found;
}

bool SkillReleaser::TryCurSkillType(std::span<const SkillTypeEnum> skillTypeEnums) {
    RW_PATCH(SkillReleaser, TryCurSkillType, skillTypeEnums);
    return TryCompSkillType(curRealseSkillId, skillTypeEnums);
}

bool SkillReleaser::ComparisonSkillType(const ::skill* cfg, std::int32_t skillType) {
    RW_PATCH_STATIC(SkillReleaser, ComparisonSkillType, cfg, skillType);
    return cfg && cfg->skillType == skillType;
}

// Changes only the recorded id; whether a skill counts as running stays as it was.
void SkillReleaser::ModifyCurReleaseSkillId(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, ModifyCurReleaseSkillId, skillId);
    curRealseSkillId = skillId;
}

void SkillReleaser::FindNewActionTargets(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, FindNewActionTargets, skillId);
    // Requests for a skill that is not the current one are ignored, so a late event cannot search
    // new targets for it.
    if (skillId != curRealseSkillId) return;
    if (Skill* s = StoredSkill(skillId)) s->FindNewActionTargets();
}

void SkillReleaser::OnSkillAnimatorEndEvent(std::int32_t skillId, bool sucesse,
                                            const engine::AnimationEvent* evt) {
    RW_PATCH(SkillReleaser, OnSkillAnimatorEndEvent, skillId, sucesse, evt);
    // When the event names another skill than the current one, the current one is finished first
    // and the named one after it. When both are the same, it is finished once.
    if (curRealseSkillId != -1 && curRealseSkillId != skillId)
        if (Skill* cur = StoredSkill(curRealseSkillId)) cur->SkillFinished(sucesse, evt);
    if (Skill* s = StoredSkill(skillId)) s->SkillFinished(sucesse, evt);
}

void SkillReleaser::ResetAllSkillCastCD() {
    RW_PATCH(SkillReleaser, ResetAllSkillCastCD);
    for (auto& [id, s] : skillIdAndObjDictionary)
        s->ResetCastCD();
}

void SkillReleaser::ResetSkillCastCD(std::int32_t skillId) {
    RW_PATCH(SkillReleaser, ResetSkillCastCD, skillId);
    if (Skill* s = StoredSkill(skillId)) s->ResetCastCD();
}

void SkillReleaser::ToggleIgnoreTimeScale(bool isIgnoreTimeScale) {
    RW_PATCH(SkillReleaser, ToggleIgnoreTimeScale, isIgnoreTimeScale);
    for (auto& [id, s] : skillIdAndObjDictionary)
        s->ToggleIgnoreTimeScale(isIgnoreTimeScale);
}

void SkillReleaser::RefreshNomalAttackSkill() {
    RW_PATCH(SkillReleaser, RefreshNomalAttackSkill);
    for (Skill* s : NomalAttackSkillList)
        s->BindSkillCastAnimatorEvent();
}

// Switches the per-frame rules on and, if asked, fires the opening skills. The opening-show
// release comes last because it is the one of the three that can interrupt and occupy the
// releaser.
void SkillReleaser::SkillReleaseEnable(bool isRelease) {
    RW_PATCH(SkillReleaser, SkillReleaseEnable, isRelease);
    enableSkillReleaser = true;
    if (!isRelease) return;
    ReleaseStartFightSkill();
    ReleaseAttributeSkill();
    ReleaseOpenShowSkill();
}

void SkillReleaser::SkillReleaseDisable() {
    RW_PATCH(SkillReleaser, SkillReleaseDisable);
    InterruptSkill();
}

void SkillReleaser::InterruptSkill() {
    RW_PATCH(SkillReleaser, InterruptSkill);
    // Releasing goes off even if no skill is running, and before the interrupt, so no rule can
    // start a new skill until it is switched on again.
    enableSkillReleaser = false;
    if (curRealseSkillId == -1) return;
    if (Skill* s = StoredSkill(curRealseSkillId)) s->InterruptSkill();
}

void SkillReleaser::InterruptSkillRecover() {
    RW_PATCH(SkillReleaser, InterruptSkillRecover);
    if (character && character->IntoFighter()) enableSkillReleaser = true;
}

// True means that the slot may be taken: either nothing was running or the running skill was told
// to stop. A busy releaser without a recorded id refuses, as there is no skill to interrupt.
bool SkillReleaser::InterruptCurReleaseSkill() {
    RW_PATCH_OVERLOAD(SkillReleaser, InterruptCurReleaseSkill, 0);
    if (!isRealseSkilling) return true;
    if (curRealseSkillId == -1) return false;
    if (Skill* s = StoredSkill(curRealseSkillId)) s->InterruptSkill();
    return true;
}

// Interrupts only a skill of a listed type. One of another type keeps running and the result is
// still true, so true does not prove that anything was stopped.
bool SkillReleaser::InterruptCurReleaseSkill(std::span<const SkillTypeEnum> skillTypes) {
    RW_PATCH_OVERLOAD(SkillReleaser, InterruptCurReleaseSkill, 1, skillTypes);
    if (!isRealseSkilling) return true;
    if (curRealseSkillId == -1 || skillTypes.empty()) return false;
    if (Skill* s = StoredSkill(curRealseSkillId))
        if (std::find(skillTypes.begin(), skillTypes.end(), s->GetSkillType()) != skillTypes.end())
            s->InterruptSkill();
    return true;
}

void SkillReleaser::UnRegisterTriggerSkillInfoNotify() {
    RW_PATCH(SkillReleaser, UnRegisterTriggerSkillInfoNotify);
    TriggerSkillNotifyManager::Instance().UnRegisterTriggerSkillInfoNotify(this);
}

void SkillReleaser::ClearSkillList() {
    RW_PATCH(SkillReleaser, ClearSkillList);
    // The running skill is interrupted while its object still exists; after that the lists are
    // emptied before the objects they point to.
    SkillReleaseDisable();
    EmptyKindLists();
    EmptyTables();
    skillIdAndLevelDictionary.clear();
    skillIdAndObjDictionary.clear();
}

void SkillReleaser::OnDestroy() {
    RW_PATCH(SkillReleaser, OnDestroy);
    Destroy();
}

// Ends the releaser's work while the object itself may live on. The registrations go first, so no
// notification arrives while the tables are being taken apart.
void SkillReleaser::Destroy() {
    RW_PATCH(SkillReleaser, Destroy);
    UnRegisterTriggerSkillInfoNotify();
    UnregisterDestroy();
    skillCaster = nullptr;
    character = nullptr;
    EmptyKindLists();
    EmptyTables();
    skillIdAndLevelDictionary.clear();
    // Each skill cleans up while it is still owned; clearing the table then frees the objects.
    for (auto& [id, s] : skillIdAndObjDictionary)
        s->Destroy();
    skillIdAndObjDictionary.clear();
    animClips.clear();
    // Replacing the token makes the callbacks and hooks handed out so far expire, while a later
    // initialisation can hand out new ones.
    mAlive = std::make_shared<Alive>(Alive{this});
}
