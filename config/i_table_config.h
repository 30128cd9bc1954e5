#pragma once
// The read interface of a keyed table: lookups by key and enumeration of the key/record pairs in
// the order the records were added. The errors of the keyed tables live here too.

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/base/argument_exception.h"

namespace VexaLib::Data {

// Item (or GetValue of a row table) asked for a key that is not there.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

// A key in decimal (an 8-bit key is a number, not a character).
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>)
        return std::to_string(static_cast<long long>(key));
    else if constexpr (std::is_signed_v<TKey>)
        return std::to_string(static_cast<long long>(key));
    else
        return std::to_string(static_cast<unsigned long long>(key));
}

template <class TKey>
[[noreturn]] void ThrowDuplicateKey(const TKey& key) {
    throw Rw::ArgumentException("An item with the same key has already been added. Key: " + KeyText(key),
                                "key");
}

// The keys or the records of a table's entries, in entry order.
template <class It, bool IsKey>
class EntryElements {
public:
    using value_type = std::remove_cvref_t<
        std::conditional_t<IsKey, decltype(std::declval<It>()->first), decltype(std::declval<It>()->second)>>;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EntryElements::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = const value_type&;
        using pointer = const value_type*;

        iterator() = default;
        explicit iterator(It it) : m_it(it) {}
        reference operator*() const {
            if constexpr (IsKey)
                return m_it->first;
            else
                return m_it->second;
        }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++m_it;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_it == b.m_it; }

    private:
        It m_it{};
    };

    EntryElements(It first, It last, std::size_t count) : m_first(first), m_last(last), m_count(count) {}
    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(m_last); }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    It m_first, m_last;
    std::size_t m_count;
};

template <class TKey, class TValue>
class ITableConfig {
public:
    // Insertion-ordered, the entries kept in one vector so that a fill sizes everything once.
    using Map =
        tsl::ordered_map<TKey, TValue, std::hash<TKey>, std::equal_to<TKey>,
                         std::allocator<std::pair<TKey, TValue>>, std::vector<std::pair<TKey, TValue>>>;
    using const_iterator = typename Map::const_iterator;

    virtual ~ITableConfig() = default;

    virtual const TValue& GetValue(const TKey& key) const = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    virtual const TValue& Item(const TKey& key) const = 0;
    virtual std::size_t Count() const = 0;
    // Pairs of key and record, in insertion order.
    virtual const_iterator begin() const = 0;
    virtual const_iterator end() const = 0;

    EntryElements<const_iterator, true> Keys() const { return {begin(), end(), Count()}; }
    EntryElements<const_iterator, false> Values() const { return {begin(), end(), Count()}; }

protected:
    ITableConfig() = default;
    ITableConfig(const ITableConfig&) = default;
    ITableConfig& operator=(const ITableConfig&) = default;
};

}  // namespace VexaLib::Data
