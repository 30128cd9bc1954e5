/*
 * Maintains the lists of casters kept per instance id: adding, removing, sweeping and resetting.
 * Each of these raises s_changes when it alters a list, so a place remembered from FirstInList
 * holds good while the count stands still. mGid is shared by all look-ups and keeps the id last
 * worked on.
 */
#include "battle/units/fast_caster_cache_extend.h"

#include <algorithm>
#include <utility>

#include "util/i_fake_behaviour.h"
#include "util/i_memory_clear.h"

std::unordered_map<std::int32_t, FastCasterCacheExtend::CasterList> FastCasterCacheExtend::mCasterCacheMaping;
std::int32_t FastCasterCacheExtend::mGid = 0;

namespace {

bool IsNullCaster(ICaster* caster) {
    // A caster that is no IFakeBehaviour has no IsNull to ask and counts as present.
    auto* fake = CachedCast<IFakeBehaviour>(caster);
    return fake && fake->IsNull();
}

}  // namespace

std::int32_t FastCasterCacheExtend::Count() {
    RW_PATCH_STATIC(FastCasterCacheExtend, Count);
    return static_cast<std::int32_t>(mCasterCacheMaping.size());
}

void FastCasterCacheExtend::FastAddCache(ICaster* caster) {
    RW_PATCH_STATIC(FastCasterCacheExtend, FastAddCache, caster);
    if (!caster || IsNullCaster(caster) || caster->BDead()) return;
    engine::GameObject* go = caster->GameObject();
    if (!go) return;
    mGid = go->InstanceId();
    // Counted before the duplicate test, so the number can rise without a new entry; that costs a
    // reader one more look-up.
    ++s_changes;
    CasterList& list = mCasterCacheMaping[mGid];
    const bool there = std::any_of(list.begin(), list.end(),
                                   [caster](const auto& e) { return e.caster.Address() == caster; });
    if (!there) list.emplace_back(caster);
}

void FastCasterCacheExtend::FastDestroyCaster(ICaster* caster) {
    RW_PATCH_STATIC(FastCasterCacheExtend, FastDestroyCaster, caster);
    if (!caster) return;
    engine::GameObject* go = caster->GameObject();
    if (!go) return;
    mGid = go->InstanceId();
    auto it = mCasterCacheMaping.find(mGid);
    if (it == mCasterCacheMaping.end()) return;
    CasterList& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(),
                              [caster](const auto& e) { return e.caster.Address() == caster; });
    if (entry == list.end()) return;
    // Counted on both sides of ClearMemory: whatever was remembered during that call is out of
    // date once the entry is erased.
    ++s_changes;
    // The list reference survives new keys, as unordered_map does not move its elements on a
    // rehash, but not the removal of this key.
    if (auto* memory = CachedCast<IMemoryClear>(caster)) memory->ClearMemory();
    // ClearMemory may have changed the list.
    auto again = std::find_if(list.begin(), list.end(),
                              [caster](const auto& e) { return e.caster.Address() == caster; });
    if (again != list.end()) list.erase(again);
    ++s_changes;
}

void FastCasterCacheExtend::ClearMissing() {
    RW_PATCH_STATIC(FastCasterCacheExtend, ClearMissing);
    std::unordered_map<std::int32_t, CasterList> kept;
    for (auto& [key, list] : mCasterCacheMaping) {
        CasterList live;
        // Entries move over in their old order, so the first match for a type stays first among
        // those left.
        for (auto& entry : list) {
            ICaster* caster = entry.caster.Get();
            if (caster && !IsNullCaster(caster)) live.push_back(std::move(entry));
        }
        if (!live.empty()) kept.emplace(key, std::move(live));
    }
    mCasterCacheMaping.swap(kept);
    ++s_changes;
}

void FastCasterCacheExtend::Reset() {
    mCasterCacheMaping.clear();
    mGid = 0;
    ++s_changes;
}
