#pragma once
// The index forms DataManager's lookups are built on, and the composite key encodings they use.
// Every index holds pointers to the rows of a bound list (the loader's own list, shared), never
// rows of its own. The forms differ in when they fill and in what a repeated key does:
//
//   count forms  (CountIndex)   refill when the list's row count and the index disagree
//   once forms   (OnceIndex)    fill on the first lookup and stay as built
//   groups       (OnceGroups)   a key to the rows having it, in list order
//   per-key      (PerKeyIndex, PerKeyMap) one scan per new query key, the result kept (an empty one too)
//   first-miss   (FirstMissIndex) filled by the first miss while empty
//   scans        (ScanStart, ScanEnd) no index
//
// A repeated key of a strict form keeps the first row and is reported once, through P.LogError,
// naming the table, the key and both rows; the lookup answers normally. Main thread only.
//
// A lookup in an index that is built and in step with its list is inlined where it is called (one
// or two tests and one probe of the map); building, filling and reports stay out of line.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/index_map.h"

// A key of three ints, equal when all three are.
struct IntKey3 {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    friend bool operator==(const IntKey3&, const IntKey3&) = default;
};
template <>
struct std::hash<IntKey3> {
    std::size_t operator()(const IntKey3& k) const noexcept {
        std::uint64_t h = static_cast<std::uint32_t>(k.a);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(k.b);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(k.c);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

namespace DataIndex {

template <class T>
using RowList = std::vector<std::unique_ptr<T>>;
// A table's row list as the loader made it, shared; null until its table is bound. The list is
// held without its row type and read as the typed list: a std::shared_ptr of each row type's list
// compiled its class in every unit that includes DataManager's header, some 250 of them.
template <class T>
class BoundList {
public:
    BoundList() noexcept = default;
    BoundList(std::nullptr_t) noexcept {}
    template <class L>
    requires std::is_same_v<std::remove_const_t<L>, RowList<T>> BoundList(std::shared_ptr<L> list)
    noexcept : m_list(std::move(list)) {}

    const RowList<T>* get() const noexcept { return static_cast<const RowList<T>*>(m_list.get()); }
    const RowList<T>& operator*() const noexcept { return *get(); }
    const RowList<T>* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return m_list != nullptr; }
    void reset() noexcept { m_list.reset(); }
    // The list as a typed shared pointer (sharing its ownership).
    operator std::shared_ptr<const RowList<T>>() const { return {m_list, get()}; }
    // The list kept alive without its type.
    const std::shared_ptr<const void>& Held() const noexcept { return m_list; }

    friend bool operator==(const BoundList& a, const BoundList& b) noexcept { return a.m_list == b.m_list; }
    friend bool operator==(const BoundList& a, const std::shared_ptr<const void>& held) noexcept {
        return a.m_list == held;
    }
    friend bool operator==(const BoundList& a, std::nullptr_t) noexcept { return a.m_list == nullptr; }

private:
    std::shared_ptr<const void> m_list;
};

// The key of the many tables indexed by their row's Id.
template <class Row>
std::int32_t IdOf(const Row& r) {
    return r.Id;
}

template <class T>
std::size_t Rows(const BoundList<T>& list) {
    return list ? list->size() : 0;
}

// The row lists an index took rows from. An index may keep answering rows of a list its table no
// longer binds (the forms below say when); holding the list keeps those rows alive, and keeps a
// new list from taking the old one's address, so "the same list" is an identity test.
// The lists are held without their row type (a held list is only kept alive and compared), so the
// hundreds of row types an owner indexes instantiate nothing of their own here.
class SourceLists {
public:
    template <class T>
    void Keep(const BoundList<T>& list) {
        if (!list) return;
        for (const auto& held : m_lists)
            if (held == list.Held()) return;
        m_lists.push_back(list.Held());
    }
    void Clear() { m_lists.clear(); }

private:
    std::vector<std::shared_ptr<const void>> m_lists;
};

// A list an index keeps alive and compares with the bound one (its rows are the index's).
using HeldList = std::shared_ptr<const void>;

// ---- keys ---------------------------------------------------------------------------------------

// The key of the many tables indexed by their Id column.
struct IdKey {
    template <class Row>
    std::int32_t operator()(const Row& r) const {
        return r.Id;
    }
};

// a × m + b in 32-bit signed arithmetic that wraps, as the tables' packed keys are defined.
constexpr std::int32_t Pack(std::int32_t a, std::int32_t m, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(m) +
                                     static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Pack(std::int32_t a, std::int32_t m1, std::int32_t b, std::int32_t m2,
                            std::int32_t c) {
    return Pack(Pack(a, m1, 0), 1, Pack(b, m2, c));
}

// A packed key built from a row, with the part that would let it collide with another row's key:
// a lower part that reaches the multiplier of the part above it.
struct PackedKey {
    std::int32_t value = 0;
    std::int32_t part = 0;        // the offending lower part
    std::int32_t multiplier = 0;  // 0 when every part fits

    bool Fits() const { return multiplier == 0; }
};
PackedKey PackRow(std::int32_t a, std::int32_t m, std::int32_t b);
PackedKey PackRow(std::int32_t a, std::int32_t m1, std::int32_t b, std::int32_t m2, std::int32_t c);

// (high << 32) + low, the low part sign-extended to 64 bits before the addition.
constexpr std::uint64_t Key64(std::int32_t high, std::int32_t low) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) +
           static_cast<std::uint64_t>(static_cast<std::int64_t>(low));
}

// The decimal texts joined by "_": TextKey(3, 12) is "3_12".
std::string TextKey(std::int32_t a, std::int32_t b);
std::string TextKey(std::int32_t a, std::int32_t b, std::int32_t c);

// The same text built on the stack, for lookups: TextKeyView(3, 12).View() is "3_12".
class TextKeyView {
public:
    TextKeyView(std::int32_t a, std::int32_t b) {
        m_size = static_cast<std::size_t>(Write(Write(m_text, a, '_'), b) - m_text);
    }
    TextKeyView(std::int32_t a, std::int32_t b, std::int32_t c) {
        m_size = static_cast<std::size_t>(Write(Write(Write(m_text, a, '_'), b, '_'), c) - m_text);
    }
    std::string_view View() const { return {m_text, m_size}; }
    operator std::string_view() const { return View(); }

private:
    static constexpr std::size_t kPart = 12;  // an int32 and the '_' after it
    // v in decimal at `at`, then `sep` unless it is 0; the position after them.
    static char* Write(char* at, std::int32_t v, char sep = 0) {
        char part[kPart]{};
        const auto n = static_cast<std::size_t>(std::to_chars(part, part + kPart - 1, v).ptr - part);
        if (sep) part[n] = sep;
        std::memcpy(at, part, kPart);  // all of it: a fixed-size copy, within m_text for every part
        return at + n + (sep ? 1 : 0);
    }
    char m_text[3 * kPart];
    std::size_t m_size = 0;
};

// ---- reports ------------------------------------------------------------------------------------

std::string KeyText(std::int32_t key);
std::string KeyText(std::uint64_t key);
std::string KeyText(const std::string& key);
std::string KeyText(const IntKey3& key);

// P.LogError: "config table <table>: key <key> is repeated in rows <first> and <second> (counted
// from 0); the first row is kept".
void ReportRepeat(std::string_view table, const std::string& key, std::size_t firstRow,
                  std::size_t secondRow);
// P.LogError: "config table <table>, row <row>: key part <part> reaches its multiplier <m>; the
// key <key> may be another row's".
void ReportPackedOverflow(std::string_view table, std::size_t row, const PackedKey& key);
// P.PrintError of `text` with "{0}" replaced by the key.
void ReportGuardedText(std::string_view text, const std::string& key);

namespace detail {

// A key function's result as the stored key: packed keys are checked and reported.
template <class K>
K Stored(K key, std::string_view, std::size_t) {
    return key;
}
inline std::int32_t Stored(const PackedKey& key, std::string_view table, std::size_t row) {
    if (!key.Fits()) ReportPackedOverflow(table, row, key);
    return key.value;
}

// Where `row` stands in the list (looked for only when a repeat is reported).
template <class T>
std::size_t PositionOf(const RowList<T>& list, const T* row) {
    std::size_t i = 0;
    while (i < list.size() && list[i].get() != row)
        ++i;
    return i;
}

}  // namespace detail

// How rows go into an index.
enum class Insert {
    Strict,     // one row a key: a repeat keeps the first and is reported once
    Overwrite,  // the last row with a key wins
    First,      // the first row with a key wins, silently
    Guarded,    // the first row wins; each repeat is reported through P.PrintError with a text
};

// ---- count forms --------------------------------------------------------------------------------

// Created empty with its owner and never replaced. Strict: filled again from nothing whenever the
// list (or its row count) is not the one it was filled from, so a repeat does not make every
// lookup walk the list. Overwrite, First and Guarded: on every lookup whose index entry count
// differs from the row count every row is entered again, in list order, keeping old entries; a
// table with a repeated key therefore refills on every call.
template <class K, class T>
class CountIndex {
public:
    // `keyOf(row)` gives the key (or a PackedKey); `guardText` is the Guarded report with "{0}" for
    // the key.
    // `key` is a K, or a std::string_view (TextKeyView) for text keys.
    template <class Q, class KeyOf>
    const T* Find(const BoundList<T>& list, const Q& key, Insert rule, std::string_view table, KeyOf&& keyOf,
                  std::string_view guardText = {}) {
        if (!InStep(list, rule)) [[unlikely]]
            Sync(list, rule, table, keyOf, guardText);
        return MapGet(m_map, key);
    }

    // True when a lookup under `rule` needs no fill first: a strict index filled from this very
    // list at its present row count, or another one holding as many entries as the list has rows.
    bool InStep(const BoundList<T>& list, Insert rule) const {
        if (rule == Insert::Strict) return list == m_syncedList && Rows(list) == m_syncedRows;
        return m_map.size() == Rows(list);
    }
    // The row under key as the index holds it now (no fill): the hit path of an inlined lookup.
    template <class Q>
    const T* Lookup(const Q& key) const {
        return MapGet(m_map, key);
    }

    template <class KeyOf>
    [[gnu::noinline]] void Sync(const BoundList<T>& list, Insert rule, std::string_view table, KeyOf&& keyOf,
                                std::string_view guardText = {}) {
        const std::size_t rows = Rows(list);
        if (rule == Insert::Strict) {
            if (rows == m_syncedRows && list == m_syncedList) return;
            m_map.clear();
            m_map.reserve(rows);
            FillStrict(list, table, keyOf);
            m_syncedRows = rows;
            m_syncedList = list.Held();
            return;
        }
        if (m_map.size() == rows) return;
        if (!list) return;
        m_sources.Keep(list);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const T* row = (*list)[i].get();
            if (!row) continue;
            K k = detail::Stored(keyOf(*row), table, i);
            if (rule == Insert::Overwrite) {
                m_map.insert_or_assign(k, row);
            } else if (!m_map.try_emplace(k, row).second && rule == Insert::Guarded) {
                ReportGuardedText(guardText, KeyText(k));
            }
        }
    }

    std::size_t Count() const { return m_map.size(); }
    const IndexMap<K, const T*>& Map() const { return m_map; }

private:
    template <class KeyOf>
    void FillStrict(const BoundList<T>& list, std::string_view table, KeyOf& keyOf) {
        if (!list) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const T* row = (*list)[i].get();
            if (!row) continue;
            K k = detail::Stored(keyOf(*row), table, i);
            auto [it, added] = m_map.try_emplace(k, row);
            if (!added) ReportRepeat(table, KeyText(k), detail::PositionOf(*list, it->second), i);
        }
    }
    IndexMap<K, const T*> m_map;
    std::size_t m_syncedRows = 0;
    HeldList m_syncedList;  // held: its rows are the map's
    SourceLists m_sources;  // the lists whose rows the other forms keep
};

// ---- once forms ---------------------------------------------------------------------------------

// Null until the first lookup builds it from the list as it is then; rows bound later are not
// seen. Strict repeats keep the first row and are reported at that one build (the projected form
// of the tables is this one too: the field is set only once the index is whole).
template <class K, class T>
class OnceIndex {
public:
    using Map = IndexMap<K, const T*>;

    template <class KeyOf>
    const Map& Get(const BoundList<T>& list, Insert rule, std::string_view table, KeyOf&& keyOf,
                   bool backwards = false) {
        if (!m_built) [[unlikely]]
            Build(list, rule, table, keyOf, backwards);
        return m_map;
    }
    // `key` is a K, or a std::string_view (TextKeyView) for text keys.
    template <class Q, class KeyOf>
    const T* Find(const BoundList<T>& list, const Q& key, Insert rule, std::string_view table, KeyOf&& keyOf,
                  bool backwards = false) {
        return MapGet(Get(list, rule, table, keyOf, backwards), key);
    }
    // The row under key in the built index: the hit path of an inlined lookup (Built() first).
    template <class Q>
    const T* Lookup(const Q& key) const {
        return MapGet(m_map, key);
    }
    // A new index from the list as it is now, replacing the old one (the builders the scripts
    // call).
    template <class KeyOf>
    [[gnu::noinline]] void Build(const BoundList<T>& list, Insert rule, std::string_view table, KeyOf&& keyOf,
                                 bool backwards = false) {
        Map map;
        const std::size_t n = Rows(list);
        map.reserve(n);
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = backwards ? n - 1 - step : step;
            const T* row = (*list)[i].get();
            if (!row) continue;
            K k = detail::Stored(keyOf(*row), table, i);
            if (rule == Insert::Overwrite) {
                map.insert_or_assign(k, row);
                continue;
            }
            auto [it, added] = map.try_emplace(k, row);
            if (!added && rule == Insert::Strict)
                ReportRepeat(table, KeyText(k), detail::PositionOf(*list, it->second), i);
        }
        m_map = std::move(map);
        m_built = true;
        m_source = list.Held();
    }
    bool Built() const { return m_built; }
    void Reset() {
        m_map = Map();
        m_built = false;
        m_source.reset();
    }

private:
    // Held by value, not through a unique_ptr: each row type's index instantiates its members, and
    // a unique_ptr costs as much compile time as the map itself.
    Map m_map;
    bool m_built = false;
    HeldList m_source;  // held: its rows are the map's
};

// A key to the rows having it, in list order (lists made in the order each key is first met), or
// in reverse list order when built `backwards`. Built once on first use, or again while it holds
// no entry (`rebuildWhileEmpty`).
template <class K, class T>
class OnceGroups {
public:
    using Group = std::vector<const T*>;

    template <class KeyOf>
    const std::unordered_map<K, Group>& Get(const BoundList<T>& list, KeyOf&& keyOf,
                                            bool rebuildWhileEmpty = false, bool backwards = false) {
        if (!m_built || (rebuildWhileEmpty && m_map.empty())) {
            std::unordered_map<K, Group> map;
            const std::size_t n = Rows(list);
            for (std::size_t step = 0; step < n; ++step) {
                const T* row = (*list)[backwards ? n - 1 - step : step].get();
                if (row) map[keyOf(*row)].push_back(row);
            }
            m_map = std::move(map);
            m_built = true;
            m_source = list.Held();
        }
        return m_map;
    }
    // The index's own list for the key, or null.
    template <class KeyOf>
    const Group* Find(const BoundList<T>& list, const K& key, KeyOf&& keyOf, bool rebuildWhileEmpty = false,
                      bool backwards = false) {
        const auto& map = Get(list, keyOf, rebuildWhileEmpty, backwards);
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    bool Built() const { return m_built; }

private:
    std::unordered_map<K, Group> m_map;  // by value, as OnceIndex's
    bool m_built = false;
    HeldList m_source;  // held: its rows are the map's
};

// ---- per-key and first-miss ---------------------------------------------------------------------

// A query key not yet asked scans the whole list for its rows and keeps the result under the key,
// also when it is empty (and when the list is absent): the same object answers again.
template <class K, class T>
class PerKeyIndex {
public:
    using Group = std::vector<const T*>;

    template <class Matches>
    const Group& Get(const BoundList<T>& list, const K& key, Matches&& matches) {
        auto it = m_map.find(key);
        if (it != m_map.end()) return it->second;
        Group rows;
        if (list)
            for (const auto& row : *list)
                if (row && matches(*row, key)) rows.push_back(row.get());
        m_sources.Keep(list);
        return m_map.emplace(key, std::move(rows)).first->second;
    }

private:
    std::unordered_map<K, Group> m_map;
    SourceLists m_sources;
};

// Per-key with a map as the answer: a query key not yet asked scans the whole list and keeps its
// rows under their inner key (strict: a repeat keeps the first and is reported once), also when
// none matches (and when the list is absent): the same map answers again.
template <class K, class IK, class T>
class PerKeyMap {
public:
    using Map = std::unordered_map<IK, const T*>;

    template <class Matches, class InnerOf>
    const Map& Get(const BoundList<T>& list, const K& key, std::string_view table, Matches&& matches,
                   InnerOf&& innerOf) {
        auto it = m_map.find(key);
        if (it != m_map.end()) return it->second;
        Map rows;
        for (std::size_t i = 0; i < Rows(list); ++i) {
            const T* row = (*list)[i].get();
            if (!row || !matches(*row, key)) continue;
            IK inner = innerOf(*row);
            auto [at, added] = rows.try_emplace(inner, row);
            if (!added) ReportRepeat(table, KeyText(inner), detail::PositionOf(*list, at->second), i);
        }
        m_sources.Keep(list);
        return m_map.emplace(key, std::move(rows)).first->second;
    }

private:
    std::unordered_map<K, Map> m_map;
    SourceLists m_sources;
};

// Filled by the first miss of an empty index (strict insert); once it holds entries a miss
// answers null without looking at the list.
template <class K, class T>
class FirstMissIndex {
public:
    template <class KeyOf>
    const T* Find(const BoundList<T>& list, const K& key, std::string_view table, KeyOf&& keyOf) {
        if (const T* row = MapGet(m_map, key)) return row;
        if (!m_map.empty()) return nullptr;
        return Fill(list, key, table, keyOf);
    }
    // How often a miss walked the list.
    std::size_t Scans() const { return m_scans; }
    // Once it holds rows a lookup is only a probe: the hit path of an inlined lookup.
    bool Filled() const { return !m_map.empty(); }
    const T* Lookup(const K& key) const { return MapGet(m_map, key); }

private:
    template <class KeyOf>
    [[gnu::noinline]] const T* Fill(const BoundList<T>& list, const K& key, std::string_view table,
                                    KeyOf& keyOf) {
        m_scans++;
        m_sources.Keep(list);
        for (std::size_t i = 0; i < Rows(list); ++i) {
            const T* row = (*list)[i].get();
            if (!row) continue;
            K k = detail::Stored(keyOf(*row), table, i);
            auto [it, added] = m_map.try_emplace(k, row);
            if (!added) ReportRepeat(table, KeyText(k), detail::PositionOf(*list, it->second), i);
        }
        return MapGet(m_map, key);
    }

    IndexMap<K, const T*> m_map;
    std::size_t m_scans = 0;
    SourceLists m_sources;
};

// ---- scans --------------------------------------------------------------------------------------

// The first row from the start that matches; null when none (or the list is absent).
template <class T, class Matches>
const T* ScanStart(const BoundList<T>& list, Matches&& matches) {
    if (list)
        for (const auto& row : *list)
            if (row && matches(*row)) return row.get();
    return nullptr;
}
// Every matching row, in list order.
template <class T, class Matches>
std::vector<const T*> ScanAll(const BoundList<T>& list, Matches&& matches) {
    std::vector<const T*> out;
    if (list)
        for (const auto& row : *list)
            if (row && matches(*row)) out.push_back(row.get());
    return out;
}
// The first row from the end that matches: the last matching row of the list.
template <class T, class Matches>
const T* ScanEnd(const BoundList<T>& list, Matches&& matches) {
    if (list)
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (*it && matches(**it)) return it->get();
    return nullptr;
}

}  // namespace DataIndex
