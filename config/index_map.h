#pragma once
// The maps behind DataManager's indexes. Integer keys to row pointers live in IntMap: open
// addressing with linear probing in one array (a lookup is one multiply and, mostly, one cache
// line), a null value marking a free slot, grown at half full and never shrunk. Indexes only add
// rows or start again from nothing, so nothing is ever erased. Text keys stay in a standard map
// that is looked up by std::string_view, so a key built on the stack needs no std::string.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace DataIndex {

// The bytes of a map's slot array, kept without the slots' type: the class every row type's map
// holds is then one class, and its code is compiled once, not once a row type.
class SlotRoom {
public:
    SlotRoom() = default;
    explicit SlotRoom(std::size_t bytes) : m_bytes(new std::byte[bytes]) {}
    std::byte* Bytes() const noexcept { return m_bytes.get(); }

private:
    std::unique_ptr<std::byte[]> m_bytes;
};

template <class K, class V>
requires std::is_integral_v<K> && std::is_pointer_v<V>
class IntMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IntMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return *m_at; }
        pointer operator->() const { return m_at; }
        const_iterator& operator++() {
            ++m_at;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class IntMap;
        const_iterator(const value_type* at, const value_type* end) : m_at(at), m_end(end) { Skip(); }
        void Skip() {
            while (m_at != m_end && m_at->second == nullptr)
                ++m_at;
        }
        const value_type* m_at = nullptr;
        const value_type* m_end = nullptr;
    };
    using iterator = const_iterator;

    IntMap() = default;
    IntMap(const IntMap& other) { *this = other; }
    IntMap& operator=(const IntMap& other) {
        if (this == &other) return *this;
        clear();
        reserve(other.m_size);
        for (const value_type& slot : other)
            try_emplace(slot.first, slot.second);
        return *this;
    }
    IntMap(IntMap&& other) noexcept { *this = std::move(other); }
    IntMap& operator=(IntMap&& other) noexcept {
        if (this == &other) return *this;
        m_room = std::exchange(other.m_room, {});
        m_slots = std::exchange(other.m_slots, Empty());
        m_capacity = std::exchange(other.m_capacity, 0);
        m_mask = std::exchange(other.m_mask, 0);
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }
    ~IntMap() = default;

    // The value under key, or null: the lookup of every index hit.
    V Get(K key) const noexcept {
        for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
            const value_type& slot = m_slots[i];
            if (slot.second == nullptr || slot.first == key) return slot.second;
        }
    }

    const_iterator find(K key) const noexcept {
        for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
            const value_type& slot = m_slots[i];
            if (slot.second == nullptr) return end();
            if (slot.first == key) return const_iterator(&slot, End());
        }
    }
    bool contains(K key) const noexcept { return Get(key) != nullptr; }
    size_type count(K key) const noexcept { return contains(key) ? 1 : 0; }
    size_type size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    const_iterator begin() const noexcept { return const_iterator(m_slots, End()); }
    const_iterator end() const noexcept { return const_iterator(End(), End()); }

    // Adds (key, value) when key is absent; value must not be null.
    std::pair<const_iterator, bool> try_emplace(K key, V value) {
        if ((m_size + 1) * 2 > Capacity()) Grow((m_size + 1) * 2);
        value_type& slot = SlotFor(key);
        if (slot.second != nullptr) return {const_iterator(&slot, End()), false};
        slot = {key, value};
        ++m_size;
        return {const_iterator(&slot, End()), true};
    }
    // Sets key to value, added or replaced; value must not be null.
    std::pair<const_iterator, bool> insert_or_assign(K key, V value) {
        auto [it, added] = try_emplace(key, value);
        if (!added) const_cast<value_type&>(*it).second = value;
        return {it, added};
    }
    void reserve(size_type n) {
        if (n * 2 > Capacity()) Grow(n * 2);
    }
    void clear() noexcept {
        m_room = {};
        m_slots = Empty();
        m_capacity = 0;
        m_mask = 0;
        m_size = 0;
    }

private:
    // The one free slot of every empty map, so that a lookup needs no test for "no array yet".
    static value_type* Empty() {
        static value_type none{};
        return &none;
    }
    std::size_t Capacity() const { return m_capacity; }
    const value_type* End() const { return m_slots + m_capacity; }
    std::size_t Home(K key) const noexcept {
        std::uint64_t x = static_cast<std::uint64_t>(key);
        x ^= x >> 32;
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    }
    value_type& SlotFor(K key) {
        for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
            value_type& slot = m_slots[i];
            if (slot.second == nullptr || slot.first == key) return slot;
        }
    }
    void Grow(std::size_t wanted) {
        static_assert(std::is_trivially_destructible_v<value_type>);  // its room is released as bytes
        const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(wanted, 8));
        SlotRoom old = std::exchange(m_room, SlotRoom(capacity * sizeof(value_type)));
        const value_type* oldSlots = m_slots;
        const std::size_t oldCapacity = m_capacity;
        auto* slots = reinterpret_cast<value_type*>(m_room.Bytes());
        std::uninitialized_value_construct_n(slots, capacity);  // every slot free
        m_slots = std::launder(slots);
        m_capacity = capacity;
        m_mask = capacity - 1;
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (oldSlots[i].second != nullptr) SlotFor(oldSlots[i].first) = oldSlots[i];
    }

    SlotRoom m_room;                // the slot array's bytes; none while empty
    value_type* m_slots = Empty();  // the slot array in m_room, or the shared free slot
    std::size_t m_capacity = 0;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

// Hashes std::string and std::string_view alike, so text maps take either for a lookup. The keys
// are mostly short ("3_12", a constant's name): up to 16 bytes are read as two words and mixed by
// one wide multiply; longer ones use the standard hash.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        const std::size_t n = s.size();
        if (n > 16) return std::hash<std::string_view>()(s);
        const char* p = s.data();
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (n >= 8) {
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            std::memcpy(&x, p, 4);
            std::memcpy(&y, p + n - 4, 4);
            a = x;
            b = y;
        } else if (n > 0) {
            a = static_cast<unsigned char>(p[0]) |
                static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
        }
        const unsigned __int128 m = static_cast<unsigned __int128>(a ^ 0x9E3779B97F4A7C15ull) *
                                    (b ^ 0xC2B2AE3D27D4EB4Full ^ (static_cast<std::uint64_t>(n) << 56));
        return static_cast<std::size_t>(static_cast<std::uint64_t>(m) ^ static_cast<std::uint64_t>(m >> 64));
    }
};

// The map an index keeps from K to V: IntMap for integer keys to rows, a text map looked up by
// std::string_view for text keys, the standard map otherwise.
template <class K, class V>
struct IndexMapOf {
    using type = std::unordered_map<K, V>;
};
template <class K, class V>
requires std::is_integral_v<K> && std::is_pointer_v<V>
struct IndexMapOf<K, V> {
    using type = IntMap<K, V>;
};
template <class V>
struct IndexMapOf<std::string, V> {
    using type = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
};
template <class K, class V>
using IndexMap = typename IndexMapOf<K, V>::type;

// The value under key in an index map, or null.
template <class K, class V, class Q>
V MapGet(const IntMap<K, V>& map, const Q& key) {
    return map.Get(static_cast<K>(key));
}
template <class M, class Q>
typename M::mapped_type MapGet(const M& map, const Q& key) {
    if constexpr (std::is_same_v<typename M::key_type, std::string> &&
                  std::is_convertible_v<const Q&, std::string_view>) {
        auto it = map.find(std::string_view(key));
        return it == map.end() ? nullptr : it->second;
    } else {
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    }
}

}  // namespace DataIndex
