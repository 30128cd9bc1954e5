#pragma once
// A per-zoom-level scale table (level -> scale) kept as a short list sorted by level: the resize
// passes read it on every camera height change, so reading it must neither copy nor allocate.
// It answers like a map: find, count, at, [] (which adds the level), erase.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class AngleOfViewTable {
public:
    using value_type = std::pair<std::int32_t, float>;
    using const_iterator = std::vector<value_type>::const_iterator;

    AngleOfViewTable() = default;
    // A later entry of a level wins.
    AngleOfViewTable(std::initializer_list<value_type> entries) { Assign(entries.begin(), entries.end()); }
    template <class Map>
    static AngleOfViewTable From(const Map& map) {
        AngleOfViewTable t;
        t.Assign(map.begin(), map.end());
        return t;
    }
    template <class It>
    void Assign(It first, It last) {
        m_entries.clear();
        for (; first != last; ++first)
            (*this)[first->first] = first->second;
    }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t n) { m_entries.reserve(n); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    const_iterator find(std::int32_t level) const {
        const auto it = LowerBound(level);
        return it != m_entries.end() && it->first == level ? const_iterator(it) : end();
    }
    // The scale of a level, or null.
    const float* Find(std::int32_t level) const {
        const auto it = find(level);
        return it == end() ? nullptr : &it->second;
    }
    std::size_t count(std::int32_t level) const { return find(level) == end() ? 0 : 1; }
    float at(std::int32_t level) const {
        const float* v = Find(level);
        if (!v) throw std::out_of_range("AngleOfViewTable: no scale for level " + std::to_string(level));
        return *v;
    }
    float& operator[](std::int32_t level) {
        auto it = LowerBound(level);
        if (it == m_entries.end() || it->first != level) it = m_entries.insert(it, {level, 1.0f});
        return it->second;
    }
    bool erase(std::int32_t level) {
        const auto it = LowerBound(level);
        if (it == m_entries.end() || it->first != level) return false;
        m_entries.erase(it);
        return true;
    }

    friend bool operator==(const AngleOfViewTable&, const AngleOfViewTable&) = default;

private:
    std::vector<value_type>::iterator LowerBound(std::int32_t level) {
        return std::lower_bound(m_entries.begin(), m_entries.end(), level,
                                [](const value_type& e, std::int32_t l) { return e.first < l; });
    }
    std::vector<value_type>::const_iterator LowerBound(std::int32_t level) const {
        return std::lower_bound(m_entries.begin(), m_entries.end(), level,
                                [](const value_type& e, std::int32_t l) { return e.first < l; });
    }

    std::vector<value_type> m_entries;  // by level
};
