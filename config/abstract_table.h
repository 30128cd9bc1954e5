#pragma once
// A keyed table built once from a sequence of rows, each under its Id, in sequence order. A
// repeated id fails the construction; a missing key fails Item and GetValue alike.

#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "config/i_config.h"
#include "config/i_table_config.h"

namespace VexaLib::Data {

template <class TKey, class TValue>
requires std::derived_from<TValue, IConfig<TKey>>
class AbstractTable : public ITableConfig<TKey, TValue> {
public:
    using Map = typename ITableConfig<TKey, TValue>::Map;
    using const_iterator = typename ITableConfig<TKey, TValue>::const_iterator;

    explicit AbstractTable(std::vector<TValue> rows) {
        m_dir.reserve(rows.size());
        for (TValue& row : rows) {
            const TKey key = row.Id();
            if (!m_dir.try_emplace(key, std::move(row)).second) ThrowDuplicateKey(key);
        }
    }
    AbstractTable(const AbstractTable&) = delete;
    AbstractTable& operator=(const AbstractTable&) = delete;
    ~AbstractTable() override = default;

    const TValue& GetValue(const TKey& key) const override { return Item(key); }
    bool ContainsKey(const TKey& key) const override { return m_dir.find(key) != m_dir.end(); }
    // Nothing is logged on a miss; the row is left as it was.
    bool TryGetValue(const TKey& key, TValue& value) const override {
        auto it = m_dir.find(key);
        if (it == m_dir.end()) return false;
        value = it->second;
        return true;
    }
    const TValue& Item(const TKey& key) const override {
        auto it = m_dir.find(key);
        if (it == m_dir.end()) throw KeyNotFoundException(KeyText(key));
        return it->second;
    }
    std::size_t Count() const override { return m_dir.size(); }
    const_iterator begin() const override { return m_dir.begin(); }
    const_iterator end() const override { return m_dir.end(); }

protected:
    Map m_dir;
};

}  // namespace VexaLib::Data
