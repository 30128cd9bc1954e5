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

    // The first caster of the list that is a T, as FindInList answers without its patch hook, and
    // the place of the entry that answered in at (untouched for none).
    template <class T>
    static T* FirstInList(const CasterList& list, std::size_t& at);
    // Whether a script patch replaces FastGetCache<T> (either form) or FindInList<T>.
    template <class T>
    static bool LookupPatched();
    // Counts every change of the index made through the operations above (an add, a destroy, a
    // sweep, a reset): while it stays, every key's list holds the same entries at the same places.
    static std::uint64_t Changes() { return s_changes; }

    // Change it only through the operations above, which count their changes.
    static std::unordered_map<std::int32_t, CasterList> mCasterCacheMaping;
    static std::int32_t mGid;

private:
    static inline std::uint64_t s_changes = 0;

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
    std::size_t at = 0;
    return FirstInList<T>(list, at);
}

template <class T>
T* FastCasterCacheExtend::FirstInList(const CasterList& list, std::size_t& at) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CasterCacheEntry& entry = list[i];
        ICaster* c = entry.caster.Get();
        if (!c) continue;
        if constexpr (std::is_same_v<T, ICaster>) {
            at = i;
            return c;
        } else {
            if constexpr (std::is_base_of_v<FakeBehaviour, T>) {
                if (entry.fake) {
                    const std::ptrdiff_t offset = OffsetOf<T>(*entry.type, entry.fake);
                    if (offset == cast_cache_detail::kNotCastable) continue;
                    at = i;
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(entry.fake) + offset);
                }
            }
            if (T* t = CachedCast<T>(c)) {
                at = i;
                return t;
            }
        }
    }
    return nullptr;
}

// The slots the patch hooks of FastGetCache<T>(gid), FastGetCache<T>(go) and FindInList<T> read.
template <class T>
bool FastCasterCacheExtend::LookupPatched() {
    using Rw::Patch::Kind;
    using Rw::Patch::Site;
    using Rw::Patch::TemplateArgs;
    using Self = FastCasterCacheExtend;
    return Site<Self, "FastGetCache", 0, Kind::Operation, T*(Self*, std::int32_t), TemplateArgs<T>>::Hook() ||
           Site<Self, "FastGetCache", 1, Kind::Operation, T*(Self*, engine::GameObject*),
                TemplateArgs<T>>::Hook() ||
           Site<Self, "FindInList", 0, Kind::Operation, T*(Self*, const CasterList&),
                TemplateArgs<T>>::Hook();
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
