#pragma once
// A map that enumerates like the dictionaries the battle's searches were tuned on: entries in the
// order they were added, except that an entry added after removals takes the place of the last
// one removed. Lookups by key are hashed. Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class SlotMap {
public:
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_slots[it->second].value;
    }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }

    // Adds when absent; answers whether it added.
    bool TryAdd(const K& key, V value) {
        if (m_index.count(key)) return false;
        std::size_t at;
        if (!m_free.empty()) {
            at = m_free.back();
            m_free.pop_back();
            m_slots[at] = Slot{key, std::move(value), true};
        } else {
            at = m_slots.size();
            m_slots.push_back(Slot{key, std::move(value), true});
        }
        m_index.emplace(key, at);
        return true;
    }

    bool Remove(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        Slot& slot = m_slots[it->second];
        slot.used = false;
        slot.value = V{};
        m_free.push_back(it->second);
        m_index.erase(it);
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
    std::unordered_map<K, std::size_t> m_index;
};
