#pragma once
// One caller's kept answer of FastCasterCacheExtend::FastGetCache<T>(go) for the object it asks
// about again and again (a frame loop reading the same units in the same places). The answer is
// kept while the index counts no change, the object is the one asked about (by its instance id,
// never reused) and the entry that answered still lives: the entries before it were gone or no T
// when it answered, and stay so (a gone reference never comes back; an entry's class never
// changes). While a script patch replaces the lookup every question goes to it. Main thread only.

#include <cstddef>
#include <cstdint>

#include "battle/units/fast_caster_cache_extend.h"
#include "platform/core/game_object.h"

template <class T>
class KeptCasterLookup {
public:
    // What FastGetCache<T>(go) answers now.
    T* Get(engine::GameObject* go) {
        if (!go || FastCasterCacheExtend::LookupPatched<T>())
            return FastCasterCacheExtend::FastGetCache<T>(go);
        const std::int32_t id = go->InstanceId();
        const std::uint64_t changes = FastCasterCacheExtend::Changes();
        if (m_asked && id == m_id && changes == m_changes && (!m_entry || m_entry->caster.Get()))
            return m_answer;
        return Ask(id, changes);
    }

private:
    [[gnu::noinline]] T* Ask(std::int32_t id, std::uint64_t changes) {
        m_asked = true;
        m_id = id;
        m_changes = changes;
        m_entry = nullptr;
        m_answer = nullptr;
        FastCasterCacheExtend::mGid = id;
        const auto it = FastCasterCacheExtend::mCasterCacheMaping.find(id);
        if (it == FastCasterCacheExtend::mCasterCacheMaping.end()) return nullptr;
        std::size_t at = 0;
        m_answer = FastCasterCacheExtend::FirstInList<T>(it->second, at);
        if (m_answer) m_entry = &it->second[at];
        return m_answer;
    }

    bool m_asked = false;
    std::int32_t m_id = 0;
    std::uint64_t m_changes = 0;
    // The entry that answered (none for no answer); read only while the index counts no change.
    const CasterCacheEntry* m_entry = nullptr;
    T* m_answer = nullptr;
};
