#pragma once
// A map that enumerates like the dictionaries the battle's searches were tuned on: entries in the
// order they were added, except that an entry added after removals takes the place of the last
// one removed. Lookups by key go through a flat hash index. Main thread only.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/targeting/flat_index.h"

template <class K, class V>
class SlotMap {
public:
    V* Find(const K& key) {
        const std::size_t* at = m_index.Find(key);
        return at ? &m_slots[*at].value : nullptr;
    }
    bool Contains(const K& key) const { return m_index.Contains(key); }

    // Adds when absent; answers whether it added.
    bool TryAdd(const K& key, V value) {
        if (m_index.Contains(key)) return false;
        std::size_t at;
        if (!m_free.empty()) {
            at = m_free.back();
            m_free.pop_back();
            m_slots[at] = Slot{key, std::move(value), true};
        } else {
            at = m_slots.size();
            m_slots.push_back(Slot{key, std::move(value), true});
        }
        m_index.Emplace(key, at);
        return true;
    }

    bool Remove(const K& key) {
        const std::size_t* found = m_index.Find(key);
        if (!found) return false;
        const std::size_t at = *found;
        m_index.Erase(key);
        Slot& slot = m_slots[at];
        slot.used = false;
        slot.value = V{};
        m_free.push_back(at);
        return true;
    }

    std::size_t size() const { return m_index.size(); }
    bool empty() const { return m_index.empty(); }
    void clear() {
        m_slots.clear();
        m_free.clear();
        m_index.clear();
    }

    // f(key, value) for every entry in enumeration order; f must not change the map.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : m_slots)
            if (slot.used) f(slot.key, slot.value);
    }

private:
    struct Slot {
        K key{};
        V value{};
        bool used = false;
    };
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    FlatIndex<K, std::size_t> m_index;
};
