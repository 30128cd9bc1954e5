// The shield records of BuffManager: added or refreshed per buff and skill, kept ordered by their
// Sort, drops of the unit's shield value taken out of them in order, their sum published back.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_value_counts.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

void BuffManager::ShieldBase(std::int32_t skillId, std::int32_t buffId, float buffRecoverTime,
                             std::vector<std::int32_t> useBuffIds, std::int32_t sort, float value,
                             std::int32_t effectId, std::int32_t overEffectId) {
    RW_PATCH(BuffManager, ShieldBase, skillId, buffId, buffRecoverTime, useBuffIds, sort, value, effectId,
             overEffectId);
    if (IsWall()) return;
    for (std::size_t i = mShieldBuffLists.size(); i-- > 0;) {
        ShieldBuffType& s = *mShieldBuffLists[i];
        if (s.GetBuffID() != buffId || s.GetSkilID() != skillId) continue;
        s.ResetShield(value, buffRecoverTime);
        UpdateShieldBaseValue();
        return;
    }
    CreatEffect(effectId);
    auto shield = std::make_shared<ShieldBuffType>();
    shield->Init(buffId, skillId, buffRecoverTime, value, std::move(useBuffIds), sort, overEffectId,
                 effectId);
    mShieldBuffLists.push_back(std::move(shield));
    std::stable_sort(mShieldBuffLists.begin(), mShieldBuffLists.end(),
                     [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
    UpdateShieldBaseValue();
}

void BuffManager::UpdateShieldBaseValue() {
    RW_PATCH(BuffManager, UpdateShieldBaseValue);
    if (IsWall() || !mCharacter || mCharacter->IsNull() || mCharacter->BDead()) return;
    float sum = 0.0f;
    for (const auto& s : mShieldBuffLists)
        if (!s->IsFinished() && s->GetShield() > 0.0f) sum += s->GetShield();
    mCharacter->SetShieldValue(sum, false);
}

void BuffManager::SetShieldBaseValue(float value) {
    RW_PATCH(BuffManager, SetShieldBaseValue, value);
    if (value > 0.0f || IsWall()) return;
    float loss = -value;
    float taken = 0.0f;
    for (const auto& s : mShieldBuffLists) {
        if (loss <= 0.0f) break;
        // An ended record, or one holding nothing (a negative amount as computed), takes no part.
        if (s->IsFinished() || s->GetShield() <= 0.0f) continue;
        const float lost = std::min(loss, s->GetShield());
        s->UpdateShield(-lost);
        loss -= lost;
        taken += lost;
    }
    BuffValueCounts::Of(mCharacter).absorbed += taken;
}
