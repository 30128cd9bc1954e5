#pragma once
// A hash map for keys that are pointers or integers, in one array: linear probing on a
// multiplicative hash of the key's bits, a power-of-two size kept at most half full, and removal
// by shifting the following entries of the run back (no tombstones). It has no order of its own:
// it serves the maps the battle only looks things up in. Main thread only.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class K, class V>
class FlatIndex {
    static_assert(std::is_pointer_v<K> || std::is_integral_v<K> || std::is_enum_v<K>,
                  "keys are pointers or integers");

public:
    V* Find(const K& key) {
        if (m_count == 0) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
            Entry& e = m_entries[i];
            if (!e.used) return nullptr;
            if (e.key == key) return &e.value;
        }
    }
    const V* Find(const K& key) const { return const_cast<FlatIndex*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The value under the key, made by default when absent.
    V& operator[](const K& key) { return *Emplace(key, V{}).first; }

    // Adds when absent; answers the value under the key and whether it added.
    std::pair<V*, bool> Emplace(const K& key, V value) {
        if (V* kept = Find(key)) return {kept, false};
        if ((m_count + 1) * 2 > m_entries.size()) Grow();
        std::size_t i = Home(key);
        while (m_entries[i].used)
            i = (i + 1) & m_mask;
        m_entries[i] = Entry{key, std::move(value), true};
        ++m_count;
        return {&m_entries[i].value, true};
    }

    bool Erase(const K& key) {
        if (m_count == 0) return false;
        std::size_t hole = Home(key);
        for (;; hole = (hole + 1) & m_mask) {
            if (!m_entries[hole].used) return false;
            if (m_entries[hole].key == key) break;
        }
        // Entries after the hole whose home is not between the hole and them move into it.
        for (std::size_t next = (hole + 1) & m_mask; m_entries[next].used; next = (next + 1) & m_mask) {
            const std::size_t home = Home(m_entries[next].key);
            if (((next - home) & m_mask) >= ((next - hole) & m_mask)) {
                m_entries[hole] = std::move(m_entries[next]);
                hole = next;
            }
        }
        m_entries[hole] = Entry{};
        --m_count;
        return true;
    }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear() {
        m_entries.clear();
        m_mask = 0;
        m_shift = 63;
        m_count = 0;
    }

private:
    struct Entry {
        K key{};
        V value{};
        bool used = false;
    };

    static std::uint64_t Bits(const K& key) {
        if constexpr (std::is_pointer_v<K>)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }
    std::size_t Home(const K& key) const {
        return static_cast<std::size_t>((Bits(key) * 0x9E3779B97F4A7C15ull) >> m_shift) & m_mask;
    }

    void Grow() {
        const std::size_t size = m_entries.empty() ? 16 : m_entries.size() * 2;
        std::vector<Entry> old(size);
        old.swap(m_entries);
        m_mask = size - 1;
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(size));
        for (Entry& e : old) {
            if (!e.used) continue;
            std::size_t i = Home(e.key);
            while (m_entries[i].used)
                i = (i + 1) & m_mask;
            m_entries[i] = std::move(e);
        }
    }

    std::vector<Entry> m_entries;
    std::size_t m_mask = 0;
    unsigned m_shift = 63;
    std::size_t m_count = 0;
};
