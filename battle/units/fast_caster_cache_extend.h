#pragma once
// The one index from a scene object (by its instance id) to the casters living on it: battle units,
// projectiles and the engine-component casters. Casters register themselves when they wake and
// leave when they are destroyed; the index is swept when the model pool clears its pools. It holds
// references only: it never keeps a caster alive nor destroys one. Main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/units/cast_cache.h"
#include "battle/units/caster_ref.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_caster.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

// One cached caster: its reference, and for a light behaviour the behaviour and its class, so that
// a lookup of its exact class costs a type comparison instead of a cast across the caster contract.
struct CasterCacheEntry {
    explicit CasterCacheEntry(ICaster* c)
        : caster(c), fake(dynamic_cast<FakeBehaviour*>(c)), type(fake ? &typeid(*fake) : nullptr) {}

    LiveRef<ICaster> caster;
    FakeBehaviour* fake;
    const std::type_info* type;
};

class FastCasterCacheExtend {
public:
    using CasterList = std::vector<CasterCacheEntry>;

    FastCasterCacheExtend() = delete;

    // Number of keys (an emptied list keeps its key until ClearMissing).
    static std::int32_t Count();
    // Nothing for none, a caster whose IsNull holds, or a dead one; otherwise appended under its
    // object unless there.
    static void FastAddCache(ICaster* caster);
    // The first entry of the caster's object that is the caster: its ClearMemory, then out.
    static void FastDestroyCaster(ICaster* caster);
    // Drops every entry whose caster is gone or whose IsNull holds, and the keys left empty.
    static void ClearMissing();
    // Forgets everything (tests).
    static void Reset();

    // The first caster of the key's list that is a T (or derives from it); null when none.
    template <class T>
    static T* FindInList(const CasterList& list);
    template <class T>
    static T* FastGetCache(std::int32_t gid);
    template <class T>
    static T* FastGetCache(engine::GameObject* go);
    // FastGetCache<T>, else the registered light class `type` attached and cast to T.
    template <class T>
    static T* FastGetOrAddBullet(engine::GameObject* go, const FakeTypes::Entry& type);
    // FastGetCache<T>, else a T added (engine component or light behaviour).
    template <class T>
    static T* FastGetOrAddCaster(engine::GameObject* go);

    static std::unordered_map<std::int32_t, CasterList> mCasterCacheMaping;
    static std::int32_t mGid;

private:
    // Where the T of a light behaviour of the class `type` (of which `sample` is an instance) lies
    // from its FakeBehaviour, or cast_cache_detail::kNotCastable when the class is no T; remembered
    // per class (a behaviour's FakeBehaviour is a unique base, so the offset is the class's).
    template <class T>
    static std::ptrdiff_t OffsetOf(const std::type_info& type, FakeBehaviour* sample) {
        // The class answered last first: most look-ups ask about one class in a row.
        static constinit const std::type_info* lastType = nullptr;
        static constinit std::ptrdiff_t lastOffset = 0;
        if (&type == lastType) return lastOffset;
        lastOffset = LearnOffsetOf<T>(type, sample);
        lastType = &type;
        return lastOffset;
    }
    template <class T>
    [[gnu::noinline]] static std::ptrdiff_t LearnOffsetOf(const std::type_info& type, FakeBehaviour* sample) {
        static std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> known;
        for (const auto& [t, offset] : known)
            if (t == &type) return offset;
        std::ptrdiff_t offset = cast_cache_detail::kNotCastable;
        if (type == typeid(T)) {
            offset = reinterpret_cast<char*>(static_cast<T*>(sample)) - reinterpret_cast<char*>(sample);
        } else if (T* t = dynamic_cast<T*>(sample)) {
            offset = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(sample);
        }
        known.emplace_back(&type, offset);
        return offset;
    }
};

template <class T>
T* FastCasterCacheExtend::FindInList(const CasterList& list) {
    RW_PATCH_STATIC_TEMPLATE(FastCasterCacheExtend, FindInList, (T), list);
    for (const auto& entry : list) {
        ICaster* c = entry.caster.Get();
        if (!c) continue;
        if constexpr (std::is_same_v<T, ICaster>) {
            return c;
        } else {
            if constexpr (std::is_base_of_v<FakeBehaviour, T>) {
                if (entry.fake) {
                    const std::ptrdiff_t offset = OffsetOf<T>(*entry.type, entry.fake);
                    if (offset == cast_cache_detail::kNotCastable) continue;
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(entry.fake) + offset);
                }
            }
            if (T* t = CachedCast<T>(c)) return t;
        }
    }
    return nullptr;
}

template <class T>
T* FastCasterCacheExtend::FastGetCache(std::int32_t gid) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(FastCasterCacheExtend, FastGetCache, (T), 0, gid);
    mGid = gid;
    auto it = mCasterCacheMaping.find(mGid);
    if (it == mCasterCacheMaping.end()) return nullptr;
    return FindInList<T>(it->second);
}

template <class T>
T* FastCasterCacheExtend::FastGetCache(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(FastCasterCacheExtend, FastGetCache, (T), 1, go);
    if (!go) return nullptr;
    return FastGetCache<T>(go->InstanceId());
}

template <class T>
T* FastCasterCacheExtend::FastGetOrAddBullet(engine::GameObject* go, const FakeTypes::Entry& type) {
    RW_PATCH_STATIC_TEMPLATE(FastCasterCacheExtend, FastGetOrAddBullet, (T), go, type);
    if (!go) return nullptr;
    if (T* found = FastGetCache<T>(go)) return found;
    IFakeBehaviour* added = FakeBehaviourManager::AddComponent(go, type);
    if (!added) return nullptr;
    T* t = dynamic_cast<T*>(added);
    if (!t) throw std::bad_cast();
    return t;
}

template <class T>
T* FastCasterCacheExtend::FastGetOrAddCaster(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FastCasterCacheExtend, FastGetOrAddCaster, (T), go);
    if (!go) return nullptr;
    if (T* found = FastGetCache<T>(go)) return found;
    return FakeBehaviourManager::AddComponent<T>(go);
}
