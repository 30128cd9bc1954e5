// The manager's life cycle, its per-frame update, the queries, the parsers and the triggers.
#include "battle/buffs/buff_manager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/buffs/buffs_detail.h"
#include "battle/units/damage_manager.h"
#include "battle/units/fake_mono.h"
#include "battle/units/i_character.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// One tally is shared by all managers and made on first use; MySide chooses which half a manager
// writes to.
BuffManager::Counts& CountsSlot() {
    static BuffManager::Counts counts;
    return counts;
}

using buffs_detail::Alive;

// Removes the listed keys from the table, last listed first.
template <class Table>
void RemoveListed(Table& table, std::vector<std::int32_t>& listed) {
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
        table.erase(*it);
    // Update passes the same list from one walk to the next, so it must come back empty or the
    // next table would lose records by foreign ids.
    listed.clear();
}

// Lowers the effect count of an ended record; at 0 the effect goes.
void LowerEffectCount(BuffManager& m, SerializableDictionary<std::int32_t, std::int32_t>& counts,
                      std::int32_t effectId) {
    // Records sharing an effect share one count: from 3 it falls to 2 and the effect stays, from 1
    // it falls to 0 and the effect is destroyed. An id without a count changes nothing.
    auto it = counts.find(effectId);
    if (it == counts.end()) return;
    const std::int32_t left = it->second - 1;
    if (left < 1) {
        counts.erase(effectId);
        m.DestroyEffect(effectId);
    } else {
        counts[effectId] = left;
    }
}

// Each record of the table ends its own state, then the table is emptied.
template <class Table>
void ClearRecords(Table& table) {
    // ClearMemory of a record must not add to or remove from this table, which is being walked.
    for (auto& [id, record] : table)
        record->ClearMemory();
    table.clear();
}

}  // namespace

// A null unit is accepted: the routines then have no host, there is no damage manager, and Start
// returns early. The unit has to be set before Start, which reads it.
BuffManager::BuffManager(ICharacter* charactor) : m_alive(std::make_shared<bool>(true)) {
    RW_PATCH_CTOR(BuffManager, charactor);
    curBuffRecover.reserve(16);
    cm = std::make_unique<FakeCoroutine>(charactor ? charactor->GetMono() : nullptr);
    mCharacter = charactor;
    mDamageManager = charactor ? charactor->DamageManager() : nullptr;
    Start();
}

// The flag is shared, so whoever holds a copy can still read that the manager is gone after its
// memory is released.
BuffManager::~BuffManager() {
    *m_alive = false;
    // Routines still waiting on the host hold this manager: they end with it.
    if (cm) cm->StopAllCoroutines();
}

void BuffManager::Start() {
    RW_PATCH(BuffManager, Start);
    engine::Transform* node = mCharacter ? mCharacter->Transform() : nullptr;
    // The scale is taken from the first child, so a unit without children keeps the default scale
    // and caches no material here.
    if (!node || node->ChildCount() < 1) return;
    oldChildModeScale = node->GetChild(0)->LocalScale();
    TryCacheMainMaterial();
}

// Empties the tables without running the registered undos: clearing curBuffRecover only drops
// them. Only the record types with a ClearMemory of their own get to end their state.
void BuffManager::ClearMemory() {
    RW_PATCH(BuffManager, ClearMemory);
    mDamageAddDictionary.clear();
    mBuffListById.clear();
    mBuffList.clear();
    mImmuneDictionary.clear();
    curEffectNameDictionary.clear();
    // When reached through Destroy the pointer is already null and this branch is passed over; it
    // acts only on a direct call.
    if (mDamageManager) {
        mDamageManager->ClearMemory();
        mDamageManager = nullptr;
    }
    effcetDic.clear();
    curBuffRecover.clear();
    ClearRecords(mOngoingDamageBuffDict);
    mOngoingDamageEffctNumDict.clear();
    ClearRecords(mChangeHpBuffTypeDict);
    ClearRecords(mAttrChangeBuffDict);
    mAttrChangeEffctNumDict.clear();
    ClearRecords(mSpeedBuffTypeDict);
    ClearRecords(mAnimationSpeedBuffTypeDict);
    curChangeAttrList.clear();
    ClearRecords(mTargetAttrChangeBuffDict);
    for (auto& s : mShieldBuffLists)
        s->ClearMemory();
    mShieldBuffLists.clear();
    ClearRecords(mSuperpositionBuffDict);
    ClearRecords(mCounterBuffDic);
    ClearRecords(mDieTriggerBuffDic);
    mNomalTextureDict.clear();
    StopAllCoroutines();
}

void BuffManager::Destroy() {
    RW_PATCH(BuffManager, Destroy);
    // The kinds must be asked for before ClearMemory empties mBuffList, and the material is reset
    // while the unit pointer is still set.
    if (mBuffList.contains(BuffTypeEnum::Landification) || mBuffList.contains(BuffTypeEnum::Frozen))
        TryResetCacheMainMaterial(true);
    OnDestroyFastBuffManager();
    ClearMemory();
    cm->StopAllCoroutines();
}

// From here on the null checks in OnDamge, TiggerCounter and Update keep the manager away from the
// unit.
void BuffManager::OnDestroyFastBuffManager() {
    RW_PATCH(BuffManager, OnDestroyFastBuffManager);
    mCharacter = nullptr;
    mDamageManager = nullptr;
}

void BuffManager::StopAllCoroutines() {
    RW_PATCH(BuffManager, StopAllCoroutines);
    cm->StopAllCoroutines();
}

// Walks the record tables one after another, ending what is finished and letting the rest act. The
// end is tested first, so a record does not act in the frame that finds it finished. Finished keys
// are listed and erased after the walk, since erasing during it would break the iteration.
void BuffManager::Update() {
    RW_PATCH(BuffManager, Update);
    // Each walk lists its finished keys in a list of its own, so an Update reached from a record's
    // work (a nested call) never sees or empties this one's list.
    std::vector<std::int32_t> list_remove;
    if (!mOngoingDamageBuffDict.empty()) {
        for (auto& [id, record] : mOngoingDamageBuffDict) {
            OngoingDamageBuff& r = *record;
            if (r.IsFinished()) {
                list_remove.push_back(id);
                // An effect missing from the count table is destroyed directly, so it does not
                // stay on the unit after its record.
                if (mOngoingDamageEffctNumDict.contains(r.effectId)) {
                    LowerEffectCount(*this, mOngoingDamageEffctNumDict, r.effectId);
                } else {
                    engine::Debug::LogWarning(std::to_string(r.effectId) + "：持续伤害特效不在特效表中");
                    DestroyEffect(r.effectId);
                }
            } else if (r.CanUse()) {
                // The sender may be gone (a made unit that ended first): the tick comes from none.
                OnDamge(r.buffSender.Get(), r);
            }
        }
        RemoveListed(mOngoingDamageBuffDict, list_remove);
    }
    if (!mChangeHpBuffTypeDict.empty()) {
        // Without a unit the records still run out and are removed, but none of them heals.
        for (auto& [id, record] : mChangeHpBuffTypeDict) {
            if (record->IsFinished()) {
                list_remove.push_back(id);
                // The effect shown at its heals ends with the record.
                if (record->lastEffectTime > 0.0f) DestroyEffect(record->effectId);
            } else if (record->CanUse() && mCharacter) {
                record->UseBuffNow(*mCharacter);
                CreatEffect(record->effectId);
            }
        }
        RemoveListed(mChangeHpBuffTypeDict, list_remove);
    }
    if (!mAttrChangeBuffDict.empty()) {
        curChangeAttrList.clear();
        for (auto& [id, record] : mAttrChangeBuffDict) {
            if (!record->IsFinished()) continue;
            // The attribute is noted now because the record is gone by the time RefreshAttr runs.
            curChangeAttrList.push_back(record->attrName);
            list_remove.push_back(id);
            LowerEffectCount(*this, mAttrChangeEffctNumDict, record->effectId);
        }
        // Removal comes before the refresh, so that RefreshAttr no longer finds the ended records
        // in the table.
        RemoveListed(mAttrChangeBuffDict, list_remove);
        // The member list is cleared by a nested Update or FilterUpdateBuffAttr, so the loop runs
        // over a copy. Two records ending on one attribute refresh it twice.
        const std::vector<AttrEnum> changed = curChangeAttrList;
        for (AttrEnum attr : changed)
            RefreshAttr(attr);
    }
    if (!mTargetAttrChangeBuffDict.empty()) {
        // A watch's buff may replace or add a watch on this unit: walk a copy, then remove the
        // finished records that are still the ones filed.
        std::vector<std::pair<std::int32_t, std::shared_ptr<MonitorAttributeBuffType>>> watches(
            mTargetAttrChangeBuffDict.begin(), mTargetAttrChangeBuffDict.end());
        std::vector<std::shared_ptr<MonitorAttributeBuffType>> finished;
        for (auto& [id, record] : watches) {
            if (record->IsFinished())
                finished.push_back(record);
            else if (record->CanUse() && mCharacter)
                record->UpdateAttributeChangeByTarget(*mCharacter);
        }
        // Comparing the record and not just the id keeps a replacement alive: if watch 12 is
        // finished but another record was filed under 12 during the walk, the pointers differ and
        // the new one stays.
        for (const auto& record : finished)
            if (auto it = mTargetAttrChangeBuffDict.find(record->GetBuffID());
                it != mTargetAttrChangeBuffDict.end() && it->second == record)
                mTargetAttrChangeBuffDict.erase(record->GetBuffID());
    }
    if (!mShieldBuffLists.empty()) {
        // The walk goes from the back by index because UseTriggerBuff may change the list. The
        // shared pointer keeps the shield alive meanwhile, the bounds test covers a list that
        // shrank, and the shield is looked up again since its position may have moved.
        for (std::size_t i = mShieldBuffLists.size(); i-- > 0;) {
            if (i >= mShieldBuffLists.size()) continue;
            std::shared_ptr<ShieldBuffType> shield = mShieldBuffLists[i];
            if (!shield->IsFinished()) continue;
            if (mCharacter) shield->UseTriggerBuff(*mCharacter);
            auto it = std::find(mShieldBuffLists.begin(), mShieldBuffLists.end(), shield);
            if (it != mShieldBuffLists.end()) mShieldBuffLists.erase(it);
        }
        // Runs on each Update that began with shields, so also on the one that removed the last of
        // them.
        UpdateShieldBaseValue();
    }
    // Counter records only run out here; they fire in TiggerCounter. The die triggers below are
    // split the same way, with TriggerByCharDie.
    if (!mCounterBuffDic.empty()) {
        for (auto& [id, record] : mCounterBuffDic)
            if (record->IsFinished()) list_remove.push_back(id);
        RemoveListed(mCounterBuffDic, list_remove);
    }
    if (!mDieTriggerBuffDic.empty()) {
        for (auto& [id, record] : mDieTriggerBuffDic)
            if (record->IsFinished()) list_remove.push_back(id);
        RemoveListed(mDieTriggerBuffDic, list_remove);
    }
}

// Drops the attribute records not marked tttignore, whether or not their time is over, and lowers
// their effect counts.
void BuffManager::FilterUpdateBuffAttr() {
    RW_PATCH(BuffManager, FilterUpdateBuffAttr);
    if (mAttrChangeBuffDict.empty()) return;
    std::vector<std::int32_t> list_remove;
    curChangeAttrList.clear();
    for (auto& [id, record] : mAttrChangeBuffDict) {
        // Noted before the test, so the attributes of records that stay are refreshed too.
        curChangeAttrList.push_back(record->attrName);
        if (record->tttignore) continue;
        list_remove.push_back(id);
        LowerEffectCount(*this, mAttrChangeEffctNumDict, record->effectId);
    }
    RemoveListed(mAttrChangeBuffDict, list_remove);
    const std::vector<AttrEnum> changed = curChangeAttrList;
    for (AttrEnum attr : changed)
        RefreshAttr(attr);
}

// The sender may be null. The record works out the damage from the unit's maximum hit points, and
// that amount goes into the dot tally before GetDamage is called, so the tally does not depend on
// what GetDamage makes of it.
void BuffManager::OnDamge(ICharacter* OngoingDamageSender, OngoingDamageBuff& mOngoingDamageBuff) {
    RW_PATCH(BuffManager, OnDamge, OngoingDamageSender, mOngoingDamageBuff);
    if (!mCharacter) return;
    const float damage = mOngoingDamageBuff.UseDamgeBuff(mCharacter->MaxHp());
    BuffValueCounts::Of(mCharacter).dot += damage;
    if (mDamageManager)
        mDamageManager->GetDamage(OngoingDamageSender, damage, mOngoingDamageBuff.mSkillId, false, false,
                                  false, 0, false);
}

// ---- queries

std::vector<std::int32_t> BuffManager::GetBuffList() {
    // Collects ids from five tables only; shields, counters, die triggers, attribute watches and
    // immunities are left out. An id with records in two of the tables appears twice.
    RW_PATCH(BuffManager, GetBuffList);
    std::vector<std::int32_t> ids;
    for (const auto& [id, r] : mOngoingDamageBuffDict)
        ids.push_back(id);
    for (const auto& [id, r] : mChangeHpBuffTypeDict)
        ids.push_back(id);
    for (const auto& [id, r] : mAttrChangeBuffDict)
        ids.push_back(id);
    for (const auto& [id, r] : mSpeedBuffTypeDict)
        ids.push_back(id);
    for (const auto& [id, r] : mAnimationSpeedBuffTypeDict)
        ids.push_back(id);
    return ids;
}

// Asks by kind, not by buff id, and gives the same answer as TryGetBuffTypeByBuffList.
bool BuffManager::GetBuffTypeExist(BuffTypeEnum buffTypeEnum) {
    RW_PATCH(BuffManager, GetBuffTypeExist, buffTypeEnum);
    return mBuffList.contains(buffTypeEnum);
}

bool BuffManager::TryGetBuffTypeByBuffList(BuffTypeEnum _buffType) {
    RW_PATCH(BuffManager, TryGetBuffTypeByBuffList, _buffType);
    return mBuffList.contains(_buffType);
}

bool BuffManager::IsWall() const {
    RW_PATCH(BuffManager, IsWall);
    return isWall;
}

bool BuffManager::IsWallUpMonster() {
    RW_PATCH(BuffManager, IsWallUpMonster);
    return mCharacter && mCharacter->IsWallUpMonster();
}

// ---- buffs on given targets and the triggers

void BuffManager::TryCreateBuffByGivenTargets(ICharacter* _character, std::int32_t _skillId,
                                              const std::vector<ICharacter*>& _charaTargets,
                                              const std::vector<std::int32_t>& _buffs) {
    RW_PATCH(BuffManager, TryCreateBuffByGivenTargets, _character, _skillId, _charaTargets, _buffs);
    Buff::Units targets;
    // Units that are not alive are left out and the order is turned round: A, a dead B and C
    // become C, A.
    for (auto it = _charaTargets.rbegin(); it != _charaTargets.rend(); ++it)
        if (Alive(*it)) targets.push_back(*it);
    const ::skill* row = DataManager::Instance().GetSkillById(_skillId);
    if (!row) {
        engine::Debug::LogWarning("TryCreateBuffByGivenTargets: no skill row " + std::to_string(_skillId) +
                                  ", no buff applied");
        return;
    }
    for (std::int32_t id : _buffs) {
        std::shared_ptr<Buff> buff =
            BuffFactory::SpawnBuff(id, _character, row->Form.get(), row->CenterPoint.get(), false);
        // A buff that can't be made ends the whole loop: with ids 5, 8 and 9, if 8 fails, 5 has
        // been applied and 9 is not tried.
        if (!buff) break;
        buff->SetTargets(targets);
        buff->ApplyBuff(_skillId, true);
    }
}

void BuffManager::TiggerCounter(std::int32_t _skillType, ICharacter* _character) {
    RW_PATCH(BuffManager, TiggerCounter, _skillType, _character);
    if (mCounterBuffDic.empty() || !mCharacter) return;
    // Records may be added while one fires: walk a copy.
    std::vector<std::shared_ptr<CounterCtor>> records;
    records.reserve(mCounterBuffDic.size());
    for (auto& [id, r] : mCounterBuffDic)
        records.push_back(r);
    for (auto& record : records) {
        // A finished record stays in the table until the next Update, so it has to be passed over
        // here.
        if (record->IsFinished() || !record->IsCanUser()) continue;
        // Without a usable opponent the unit's current target takes its place. The parameter
        // itself is overwritten, so later records use that target too; if there is none, the
        // record does not fire and the next one looks again.
        if (!_character || _character->IsNull()) _character = mCharacter->CurTargetCharacter();
        if (_character && !_character->IsNull()) record->UseTrigger(_skillType, *mCharacter, *_character);
    }
}

void BuffManager::TriggerByCharDie() {
    RW_PATCH(BuffManager, TriggerByCharDie);
    if (mDieTriggerBuffDic.empty()) return;
    // The copy holds shared pointers, so a trigger that changes the table neither breaks the walk
    // nor frees a record still to come.
    std::vector<std::shared_ptr<DieTriggerCtor>> records;
    for (auto& [id, r] : mDieTriggerBuffDic)
        records.push_back(r);
    // Each record is called without a test for its end; what happens then is up to its UseTrigger.
    for (auto& record : records)
        record->UseTrigger();
}

// ---- parsers

std::vector<BuffTypeEnum> BuffManager::ParseBuffTypes(const std::vector<std::string>& buffRules) {
    RW_PATCH_STATIC(BuffManager, ParseBuffTypes, buffRules);
    std::vector<BuffTypeEnum> types;
    types.reserve(buffRules.size());
    for (const std::string& text : buffRules) {
        const std::optional<BuffTypeEnum> type = BuffTypes::Parse(text);
        // One unknown name rejects the whole list: the exception leaves no partial result for the
        // caller.
        if (!type) throw std::invalid_argument("\"" + text + "\" is no buff kind");
        types.push_back(*type);
    }
    return types;
}

std::vector<std::int32_t> BuffManager::ParseInts(const std::vector<std::string>& sp) {
    RW_PATCH_STATIC(BuffManager, ParseInts, sp);
    std::vector<std::int32_t> values;
    values.reserve(sp.size());
    for (const std::string& text : sp) {
        std::int32_t value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // The whole text must be one number in range. "-5" passes, "12a" stops before its end, "
        // 12" and "+12" do not start as a number, and "99999999999" overflows; these last four
        // throw.
        if (text.empty() || ec != std::errc{} || ptr != end)
            throw std::invalid_argument("\"" + text + "\" is no int32");
        values.push_back(value);
    }
    return values;
}

// ---- counts

BuffManager::Counts BuffManager::GetCounts() {
    RW_PATCH_STATIC(BuffManager, GetCounts);
    // The caller gets a copy, which later changes to the tally do not touch.
    return CountsSlot();
}

void BuffManager::ResetCounts() {
    RW_PATCH_STATIC(BuffManager, ResetCounts);
    CountsSlot() = {};
}

// Own side first, then the enemy side, each as applied/undone: 3 applied and 1 undone against 5
// and 5 reads "3/1|5/5".
std::string BuffManager::CountsText() {
    RW_PATCH_STATIC(BuffManager, CountsText);
    const Counts c = CountsSlot();
    return std::to_string(c.own.applied) + "/" + std::to_string(c.own.undone) + "|" +
           std::to_string(c.enemy.applied) + "/" + std::to_string(c.enemy.undone);
}

// Returns a reference into the shared tally, so a change through it counts for all managers of
// that side. The layer is read on each call, and a manager without a unit or game object counts as
// own.
BuffManager::SideCounts& BuffManager::MySide() {
    Counts& c = CountsSlot();
    engine::GameObject* go = mCharacter ? mCharacter->GameObject() : nullptr;
    return go && go->Layer() == engine::LayerMask::NameToLayer("Enemy") ? c.enemy : c.own;
}
