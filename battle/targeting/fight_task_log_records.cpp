// The task log's pooled records: one skill of a character, one character of a side, one side.

#include <cmath>

#include "battle/targeting/fight_task_log.h"
#include "foundation/patch/patch_hook.h"

namespace {

// Hands out the record at index and moves index on, growing the pool only when index has reached
// its end. With 3 records and index 2 the third is reused; the next call, at index 3, adds a
// fourth. A reused record still holds its last user's data, so both GetInstance methods run Init
// on it before giving it out.
template <class T>
T* TakeFromPool(std::vector<std::unique_ptr<T>>& pools, std::int32_t& index) {
    T* record = nullptr;
    if (index < static_cast<std::int32_t>(pools.size())) {
        record = pools[static_cast<std::size_t>(index)].get();
    } else {
        // The vector holds pointers, so growing it moves no record and the pointers handed out
        // earlier stay valid.
        pools.push_back(std::make_unique<T>());
        record = pools.back().get();
    }
    ++index;
    return record;
}

// Counts one more of id, starting at 1. The iterator of tsl::ordered_map shows the mapped value as
// const, so the increment goes through value(). Ids keep the order in which they first came, and
// the report texts follow that order.
void AddOne(FightSkillData::IdCounts& counts, std::int32_t id) {
    auto it = counts.find(id);
    if (it == counts.end())
        counts.emplace(id, 1);
    else
        ++it.value();
}

}  // namespace

// ---- FightSkillData

void FightSkillData::Init(std::int32_t skillId, std::int32_t skillType) {
    RW_PATCH(FightSkillData, Init, skillId, skillType);
    ConfigID = skillId;
    // Zero means not used yet. FightCharacterData::UserSkill raises it right after taking the
    // record, so the first use is number 1.
    UserNum = 0;
    HitDamage = 0.0f;
    mDieds.clear();
    mHitBuffs.clear();
    mSkillAttackTargetBySkillNum.clear();
    SkillType = skillType;
}

void FightSkillData::TryAddKillTarget(std::int32_t _targetId) {
    RW_PATCH(FightSkillData, TryAddKillTarget, _targetId);
    AddOne(mDieds, _targetId);
}

// Files the hit under the current use, so the use must be counted before its hits are added. If
// use 1 hits 7 and 9 and use 2 hits 7, the map holds 1: 7, 9 and 2: 7. A target hit twice in one
// use is listed twice.
void FightSkillData::TryAddTargetBySkillNum(std::int32_t _targetId) {
    RW_PATCH(FightSkillData, TryAddTargetBySkillNum, _targetId);
    mSkillAttackTargetBySkillNum[UserNum].push_back(_targetId);
}

void FightSkillData::TryAddBuffTarget(BuffTypeEnum _enum, std::int32_t _targetId) {
    RW_PATCH(FightSkillData, TryAddBuffTarget, _enum, _targetId);
    // Indexing creates the empty count map the first time a buff kind is seen.
    AddOne(mHitBuffs[_enum], _targetId);
}

std::int32_t FightSkillData::ConvertBufffType(BuffTypeEnum type) {
    RW_PATCH_STATIC(FightSkillData, ConvertBufffType, type);
    // Doubles as the answer for kinds outside the table and as the filler for kinds inside it that
    // have no code.
    constexpr std::int32_t kNone = 99999;
    // Report codes of the kinds 0 to 40, by kind.
    static constexpr std::int32_t kCodes[41] = {
        0,  6,     7,  2,     3,  1,     8,     9,     10,    11,    12,    13,    14, 15,
        16, 17,    18, 19,    20, 21,    22,    23,    4,     24,    25,    26,    27, 29,
        30, kNone, 31, kNone, 32, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 39};
    const auto kind = static_cast<std::int32_t>(type);
    // Keeps the index inside the 41 entries; a negative kind or one above 40 never reaches the
    // table.
    if (kind < 0 || kind > 40) return kNone;
    return kCodes[kind];
}

// Two buffs of kind 1 (code 6) on target 501 give "501|2|6,". The last entry keeps its comma too,
// and no buffs give an empty text.
std::string FightSkillData::GetBuffStr() {
    RW_PATCH(FightSkillData, GetBuffStr);
    mStringBuild.clear();
    for (const auto& [kind, targets] : mHitBuffs) {
        const std::string code = std::to_string(ConvertBufffType(kind));
        for (const auto& [target, count] : targets)
            mStringBuild.append(std::to_string(target))
                .append("|")
                .append(std::to_string(count))
                .append("|")
                .append(code)
                .append(",");
    }
    // Copied out before the shared buffer is cleared, since the caller gets the copy.
    std::string text = mStringBuild;
    mStringBuild.clear();
    return text;
}

// A use that hit nothing has no entry in the map and so no text: if uses 1 and 3 hit, the result
// has two texts, and the second belongs to use 3. The position in the list is therefore not the
// use number.
std::vector<std::string> FightSkillData::GetSkillAttack() {
    RW_PATCH(FightSkillData, GetSkillAttack);
    std::vector<std::string> texts;
    texts.reserve(mSkillAttackTargetBySkillNum.size());
    for (const auto& [use, targets] : mSkillAttackTargetBySkillNum) {
        mStringBuild.clear();
        for (std::int32_t target : targets)
            mStringBuild.append(std::to_string(target)).append("|");
        texts.push_back(mStringBuild);
    }
    mStringBuild.clear();
    return texts;
}

std::string FightSkillData::GetKillStr() {
    RW_PATCH(FightSkillData, GetKillStr);
    mStringBuild.clear();
    for (const auto& [killed, count] : mDieds)
        mStringBuild.append(std::to_string(killed)).append("|").append(std::to_string(count)).append(",");
    std::string text = mStringBuild;
    mStringBuild.clear();
    return text;
}

FightSkillData* FightSkillData::GetInstance(std::int32_t id, std::int32_t _type) {
    RW_PATCH_STATIC(FightSkillData, GetInstance, id, _type);
    FightSkillData* record = TakeFromPool(pools, index);
    record->Init(id, _type);
    return record;
}

// Rewinds the pool without destroying anything. Pointers from before still point at live records,
// but their content changes as soon as GetInstance hands the same record out again.
void FightSkillData::Reset() {
    RW_PATCH_STATIC(FightSkillData, Reset);
    index = 0;
}

// Gives back the last r records handed out, and they are the next to be reused: from index 5, r =
// 2 leaves 3. Whoever holds them must have let go by then. The floor at 0 covers an r larger than
// the number in use.
void FightSkillData::Reduce(std::int32_t r) {
    RW_PATCH_STATIC(FightSkillData, Reduce, r);
    index = std::max(index - r, 0);
}

// Destroys the records, so every pointer taken from this pool dangles afterwards; the maps holding
// such pointers have to be emptied along with it.
void FightSkillData::Clear() {
    RW_PATCH_STATIC(FightSkillData, Clear);
    index = 0;
    pools.clear();
}

// ---- FightCharacterData

FightCharacterData::FightCharacterData(const FightCharacterData& other)
    : ConfigID(other.ConfigID),
      HurtDamage(other.HurtDamage),
      HitDamage(other.HitDamage),
      ThornsDamage(other.ThornsDamage),
      BattleCompanyNum(other.BattleCompanyNum),
      DiedNum(other.DiedNum) {
    // The skill records are copied too, and mSkills points at the copies. Sharing the pooled ones
    // would let the next battle overwrite them, or Clear destroy them, while the copy is still
    // being read.
    for (const auto& [id, skill] : other.mSkills) {
        m_ownSkills.push_back(std::make_unique<FightSkillData>(*skill));
        mSkills.emplace(id, m_ownSkills.back().get());
    }
}

void FightCharacterData::Init(std::int32_t cfgId) {
    RW_PATCH(FightCharacterData, Init, cfgId);
    // Only the pointers are dropped here. The pooled skill records come back into use through
    // FightSkillData::Reset.
    mSkills.clear();
    m_ownSkills.clear();
    ConfigID = cfgId;
    DiedNum = 0.0f;
    HurtDamage = 0.0f;
    HitDamage = 0.0f;
    ThornsDamage = 0.0f;
    // The character being added is already the first of its id; AddCharacter adds one for each
    // further one.
    BattleCompanyNum = 1.0f;
}

void FightCharacterData::SetHitDamage(std::int32_t skillId, float damageNum) {
    RW_PATCH(FightCharacterData, SetHitDamage, skillId, damageNum);
    auto it = mSkills.find(skillId);
    if (it == mSkills.end()) return;  // damage of a skill not used is not counted
    // Skill and character grow by the same amount, so the character's total stays the sum over its
    // skills.
    it->second->HitDamage += damageNum;
    HitDamage += damageNum;
}

// Damage taken is kept per character only. Unlike damage dealt, it counts whether or not skillId
// is among this character's skills.
void FightCharacterData::SetHurtDamage(std::int32_t skillId, float damageNum) {
    RW_PATCH(FightCharacterData, SetHurtDamage, skillId, damageNum);
    HurtDamage += damageNum;
}

void FightCharacterData::SetKillTarget(std::int32_t skillId, std::int32_t target) {
    RW_PATCH(FightCharacterData, SetKillTarget, skillId, target);
    if (auto it = mSkills.find(skillId); it != mSkills.end()) it->second->TryAddKillTarget(target);
}

// Has to come before the skill's damage, kills, buffs and hits, which are dropped while mSkills
// has no record for it. The type is fixed by the first use; later uses only raise the count.
void FightCharacterData::UserSkill(std::int32_t skillId, std::int32_t skilltype) {
    RW_PATCH(FightCharacterData, UserSkill, skillId, skilltype);
    auto it = mSkills.find(skillId);
    if (it == mSkills.end())
        it = mSkills.emplace(skillId, FightSkillData::GetInstance(skillId, skilltype)).first;
    it->second->UserNum += 1;
}

void FightCharacterData::SetTargetByBuffType(std::int32_t skillId, std::int32_t buffId, std::int32_t targetId,
                                             BuffTypeEnum buffTypeEnum) {
    RW_PATCH(FightCharacterData, SetTargetByBuffType, skillId, buffId, targetId, buffTypeEnum);
    if (auto it = mSkills.find(skillId); it != mSkills.end())
        it->second->TryAddBuffTarget(buffTypeEnum, targetId);
}

void FightCharacterData::SetSkillAttackTarget(std::int32_t skillId, std::int32_t targetId) {
    RW_PATCH(FightCharacterData, SetSkillAttackTarget, skillId, targetId);
    if (auto it = mSkills.find(skillId); it != mSkills.end()) it->second->TryAddTargetBySkillNum(targetId);
}

void FightCharacterData::SetThornsDamage(float damage) {
    RW_PATCH(FightCharacterData, SetThornsDamage, damage);
    ThornsDamage += damage;
}

// Adds up the kills of the same id over the skills: one skill with 7 twice and another with 7 and
// 9 once each give 7: 3 and 9: 1. A new key starts at 0.
FightSkillData::IdCounts FightCharacterData::GetKillsBySkill() const {
    RW_PATCH(FightCharacterData, GetKillsBySkill);
    FightSkillData::IdCounts kills;
    for (const auto& [id, skill] : mSkills)
        for (const auto& [killed, count] : skill->mDieds)
            kills[killed] += count;
    return kills;
}

FightCharacterData* FightCharacterData::GetInstance(std::int32_t id) {
    RW_PATCH_STATIC(FightCharacterData, GetInstance, id);
    FightCharacterData* record = TakeFromPool(pools, index);
    record->Init(id);
    return record;
}

void FightCharacterData::Reset() {
    RW_PATCH_STATIC(FightCharacterData, Reset);
    index = 0;
}

void FightCharacterData::Reduce(std::int32_t r) {
    RW_PATCH_STATIC(FightCharacterData, Reduce, r);
    index = std::max(index - r, 0);
}

void FightCharacterData::Clear() {
    RW_PATCH_STATIC(FightCharacterData, Clear);
    index = 0;
    pools.clear();
}

// ---- FightTaskInfo

void FightTaskInfo::Init(std::int32_t battleType) {
    RW_PATCH(FightTaskInfo, Init, battleType);
    BattleAllDamages = 0;
    TaskCharacters.clear();
    mDiedDics.clear();
    FightSkillData::Reset();
    FightCharacterData::Reset();
}

// Frees the pooled records for both sides, so the other side's characters must be cleared as well
// before anyone reads them.
void FightTaskInfo::ClearCache() {
    RW_PATCH(FightTaskInfo, ClearCache);
    TaskCharacters.clear();
    mDiedDics.clear();
    FightSkillData::Clear();
    FightCharacterData::Clear();
}

// Null for an id that AddCharacter has not added. The recorders below then do nothing, so events
// of unknown characters are dropped.
FightCharacterData* FightTaskInfo::Find(std::int32_t characterId) const {
    auto it = TaskCharacters.find(characterId);
    return it == TaskCharacters.end() ? nullptr : it->second;
}

void FightTaskInfo::HitDamage(std::int32_t characterId, std::int32_t skillId, float damage,
                              std::int32_t buffid) {
    RW_PATCH(FightTaskInfo, HitDamage, characterId, skillId, damage, buffid);
    if (FightCharacterData* c = Find(characterId)) c->SetHitDamage(skillId, damage);
}

void FightTaskInfo::TryAddSkillAttackTarget(std::int32_t characterId, std::int32_t skillId,
                                            std::int32_t targetId) {
    RW_PATCH(FightTaskInfo, TryAddSkillAttackTarget, characterId, skillId, targetId);
    if (FightCharacterData* c = Find(characterId)) c->SetSkillAttackTarget(skillId, targetId);
}

void FightTaskInfo::HurtDamage(std::int32_t characterId, std::int32_t skillId, float damage,
                               std::int32_t buffid) {
    RW_PATCH(FightTaskInfo, HurtDamage, characterId, skillId, damage, buffid);
    if (FightCharacterData* c = Find(characterId)) c->SetHurtDamage(skillId, damage);
}

void FightTaskInfo::ThornsDamage(std::int32_t characterId, float damage) {
    RW_PATCH(FightTaskInfo, ThornsDamage, characterId, damage);
    if (FightCharacterData* c = Find(characterId)) c->SetThornsDamage(damage);
}

void FightTaskInfo::KillsTarget(std::int32_t characterId, std::int32_t targetId, std::int32_t skillId,
                                std::int32_t buffid) {
    RW_PATCH(FightTaskInfo, KillsTarget, characterId, targetId, skillId, buffid);
    if (FightCharacterData* c = Find(characterId)) c->SetKillTarget(skillId, targetId);
}

void FightTaskInfo::SetTargetByBuffType(std::int32_t characterId, std::int32_t skillId, std::int32_t buffId,
                                        std::int32_t targetId, BuffTypeEnum type) {
    RW_PATCH(FightTaskInfo, SetTargetByBuffType, characterId, skillId, buffId, targetId, type);
    if (FightCharacterData* c = Find(characterId)) c->SetTargetByBuffType(skillId, buffId, targetId, type);
}

void FightTaskInfo::UserSkill(std::int32_t characterId, std::int32_t skillId, std::int32_t skillType) {
    RW_PATCH(FightTaskInfo, UserSkill, characterId, skillId, skillType);
    if (FightCharacterData* c = Find(characterId)) c->UserSkill(skillId, skillType);
}

// One record stands for all characters of the same config id: adding 7 twice gives one entry with
// BattleCompanyNum 2, and their damage and skills add up in it.
void FightTaskInfo::AddCharacter(std::int32_t characterId) {
    RW_PATCH(FightTaskInfo, AddCharacter, characterId);
    if (FightCharacterData* c = Find(characterId))
        c->BattleCompanyNum += 1.0f;
    else
        TaskCharacters.emplace(characterId, FightCharacterData::GetInstance(characterId));
}

// DiedNum counts each death, while mDiedDics only notes that the id died: two deaths of 7 give
// DiedNum 2 but 7: 1 in the map. An id that was never added still enters the map.
void FightTaskInfo::AddDiedCharacter(std::int32_t charaId) {
    RW_PATCH(FightTaskInfo, AddDiedCharacter, charaId);
    if (FightCharacterData* c = Find(charaId)) c->DiedNum += 1.0f;
    if (!mDiedDics.contains(charaId)) mDiedDics.emplace(charaId, 1);
}

float FightTaskInfo::GetDamages() const {
    RW_PATCH(FightTaskInfo, GetDamages);
    float sum = 0.0f;
    for (const auto& [id, c] : TaskCharacters)
        sum += c->HitDamage;
    // One infinite or NaN total spoils the whole sum, and the side then reports 0.
    return std::isfinite(sum) ? sum : 0.0f;
}

// The same merge one level up: the per-character sums are joined, so a target killed by two
// characters shows the total of both.
FightSkillData::IdCounts FightTaskInfo::GetKillNum() const {
    RW_PATCH(FightTaskInfo, GetKillNum);
    FightSkillData::IdCounts kills;
    for (const auto& [id, c] : TaskCharacters)
        for (const auto& [killed, count] : c->GetKillsBySkill())
            kills[killed] += count;
    return kills;
}
