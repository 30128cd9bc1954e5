// The buffs seam's manager part: the units reach their BuffManager through it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "battle/buffs/buff_manager.h"
#include "battle/buffs/buff_panel.h"
#include "battle/buffs/buffs_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"

namespace {

// May return null, so the methods below that use it test the result first: queries then answer
// false, nullopt or default sums, and commands do nothing.
BuffManager* Of(ICharacter& character) {
    return character.MBuffManager();
}

// A hook on the manager's kind lookup sees each asked kind. The slot is found once a process.
bool KindLookupHooked() {
    // A static local is initialised on the first call alone, so a null result is kept too and the
    // registry is not searched again.
    static const Rw::Patch::SlotBase* const slot =
        Rw::Patch::Registry::Instance().Find("BuffManager", "TryGetBuffTypeByBuffList", 0);
    // A slot that was not found counts as hooked: HasAnyBuffType then goes through the manager's
    // own lookup, which cannot bypass a hook.
    return !slot || slot->IsSet();
}

// Adds value times count for each entry to one of two totals, chosen by isProp. An entry with
// value 0.5, count 2 and isProp set adds 1.0 to prop and nothing to value. Entries are
// dereferenced unchecked, so the table must hold no null pointers.
IBuffsLinks::SpeedSums Sum(
    const SerializableDictionary<std::int32_t, std::shared_ptr<SpeedBuffType>>& table) {
    IBuffsLinks::SpeedSums sums;
    for (const auto& [id, r] : table) {
        const float v = r->value * static_cast<float>(r->count);
        (r->isProp ? sums.prop : sums.value) += v;
    }
    return sums;
}

}  // namespace

bool BuffsLinks::TryGetBuffTypeByBuffList(ICharacter& character, std::int32_t buffType) {
    BuffManager* m = Of(character);
    return m && m->TryGetBuffTypeByBuffList(static_cast<BuffTypeEnum>(buffType));
}

bool BuffsLinks::HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes) {
    BuffManager* m = Of(character);
    if (!m) return false;
    // Unpatched, the unit's few listed kinds are looked for among those asked: the same answer as
    // asking the manager for each asked kind in turn, without a lookup for each.
    if (!KindLookupHooked()) {
        // The kinds are compared as plain numbers, the form callers pass. The shortcut relies on
        // mBuffList alone deciding what TryGetBuffTypeByBuffList answers; if that lookup gains
        // another condition, this must follow.
        return std::any_of(m->mBuffList.begin(), m->mBuffList.end(), [buffTypes](const auto& entry) {
            return std::find(buffTypes.begin(), buffTypes.end(), static_cast<std::int32_t>(entry.first)) !=
                   buffTypes.end();
        });
    }
    // Stops at the first kind found, so a hook is not asked about the kinds after it.
    for (std::int32_t type : buffTypes)
        if (m->TryGetBuffTypeByBuffList(static_cast<BuffTypeEnum>(type))) return true;
    return false;
}

// The adds of the listed kinds summed from 0, in the order the manager sums them.
std::optional<float> BuffsLinks::SumDamageAdd(ICharacter& character,
                                              std::span<const std::int32_t> buffTypes) {
    BuffManager* m = Of(character);
    // nullopt tells a missing manager apart from one with no matching adds, which gives 0.
    if (!m) return std::nullopt;
    float sum = 0.0f;
    // Walking the dictionary rather than buffTypes fixes the order of the float additions and
    // counts a kind once even if it is asked twice: with 0.1 for kind 1 and 0.3 for kind 2, asking
    // {2, 2} gives 0.3.
    for (const auto& [kind, factor] : m->mDamageAddDictionary)
        if (std::find(buffTypes.begin(), buffTypes.end(), static_cast<std::int32_t>(kind)) != buffTypes.end())
            sum += factor;
    return sum;
}

std::shared_ptr<::BuffPanel> BuffsLinks::CreateBuffPanel(ICharacter&) {
    // The deleter runs when the last owner lets go, so Destroy is called on the panel before its
    // memory is freed. make_shared could not carry this deleter.
    return std::shared_ptr<BuffPanel>(new BuffPanel(), [](BuffPanel* panel) {
        panel->Destroy();
        delete panel;
    });
}

void BuffsLinks::UpdateBuffPanel(::BuffPanel& panel) {
    panel.UpdateBuffSlider();
}

bool BuffsLinks::HasBuffList(ICharacter& character) {
    return Of(character) != nullptr;
}

IBuffsLinks::SpeedSums BuffsLinks::SpeedBuffSums(ICharacter& character) {
    BuffManager* m = Of(character);
    // A missing manager looks the same here as an empty table; HasBuffList tells the two apart.
    return m ? Sum(m->mSpeedBuffTypeDict) : SpeedSums{};
}

IBuffsLinks::SpeedSums BuffsLinks::AnimationSpeedBuffSums(ICharacter& character) {
    BuffManager* m = Of(character);
    return m ? Sum(m->mAnimationSpeedBuffTypeDict) : SpeedSums{};
}

bool BuffsLinks::TryTiggerImmune(ICharacter& character, std::int32_t buffType) {
    BuffManager* m = Of(character);
    return m && m->TryTiggerImmune(static_cast<BuffTypeEnum>(buffType));
}

void BuffsLinks::TiggerCounter(ICharacter& character, std::int32_t skillType, ICharacter* attacker) {
    if (BuffManager* m = Of(character)) m->TiggerCounter(skillType, attacker);
}

void BuffsLinks::TriggerByCharDie(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->TriggerByCharDie();
}

void BuffsLinks::RecoverAllBuff(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->RecoverAllBuff();
}

void BuffsLinks::CreatEffect(ICharacter& character, std::int32_t effectId) {
    if (BuffManager* m = Of(character)) m->CreatEffect(effectId);
}

void BuffsLinks::DestroyEffect(ICharacter& character, std::int32_t effectId) {
    if (BuffManager* m = Of(character)) m->DestroyEffect(effectId);
}

void BuffsLinks::UpdateBuffManager(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->Update();
}

void BuffsLinks::DestroyAllEffect(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->DestroyAllEffect();
}

void BuffsLinks::TryCacheMainMaterial(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->TryCacheMainMaterial();
}

void BuffsLinks::DestroyBuffManager(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->Destroy();
}

bool BuffsLinks::HasBuffById(ICharacter& character, std::int32_t buffId) {
    BuffManager* m = Of(character);
    // This table is keyed by buff id, while mBuffList is keyed by kind, so the two numbers are not
    // interchangeable.
    return m && m->mBuffListById.contains(buffId);
}

void BuffsLinks::ClearBuffByBuffId(ICharacter& character, std::int32_t buffId) {
    if (BuffManager* m = Of(character)) m->ClearBuffByBuffId(buffId);
}

void BuffsLinks::SetShieldBaseValue(ICharacter& character, float value) {
    if (BuffManager* m = Of(character)) m->SetShieldBaseValue(value);
}

void BuffsLinks::BrambleEnd(ICharacter& character, std::int32_t buffId) {
    if (BuffManager* m = Of(character)) m->BrambleEnd(buffId);
}

void BuffsLinks::SubsidenceEnd(ICharacter& character) {
    if (BuffManager* m = Of(character)) m->SubsidenceEnd();
}
