#pragma once
// A dictionary that its own callbacks may change while it walks them: live objects add and remove
// themselves (and each other) while being updated, so adds, removes and clears asked for during
// Foreach wait until the walk ends. Entries are visited in insertion order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include <tsl/ordered_map.h>

#include "foundation/patch/patch_hook.h"

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>,
          typename KeyEqual = std::equal_to<TKey>>
class IterDictionary {
public:
    using Dictionary = tsl::ordered_map<TKey, TValue, Hash, KeyEqual>;

    explicit IterDictionary(int32_t capacity = 0) {
        if (capacity > 0) coms.reserve(static_cast<std::size_t>(capacity));
    }

    // Inserts or replaces; during a walk the last value per key waits in add_list.
    void Add(const TKey& key, TValue value) {
        RW_PATCH(IterDictionary, Add, key, value);
        if (isForeach) {
            if (!add_list) add_list = std::make_unique<Dictionary>();
            add_list->insert_or_assign(key, std::move(value));
            isAdd = true;
        } else {
            coms.insert_or_assign(key, std::move(value));
        }
    }
    void Set(const TKey& key, TValue value) {
        RW_PATCH(IterDictionary, Set, key, value);
        Add(key, std::move(value));
    }

    void Remove(const TKey& key) {
        RW_PATCH(IterDictionary, Remove, key);
        if (isForeach) {
            if (!delect_list) delect_list = std::make_unique<std::unordered_set<TKey, Hash, KeyEqual>>();
            delect_list->insert(key);
            isDelect = true;
        } else {
            coms.erase(key);
        }
    }

    // During a walk only marks the clear: the rest of the walk visits nothing.
    void Clear() {
        RW_PATCH(IterDictionary, Clear);
        if (isForeach) {
            isClear = true;
            return;
        }
        coms.clear();
        isClear = false;
        if (isAdd) {
            add_list->clear();
            isAdd = false;
        }
        if (isDelect) {
            delect_list->clear();
            isDelect = false;
        }
    }

    // The committed value, or a default one when the key is absent. Returned const so that
    // `dict[key] = value` does not compile into an assignment to a temporary.
    const TValue operator[](const TKey& key) const {
        auto it = coms.find(key);
        return it == coms.end() ? TValue{} : it->second;
    }

    // Sees committed entries only: a pending add is not found, a pending removal still is.
    bool TryGetValue(const TKey& key, TValue& value) const {
        RW_PATCH(IterDictionary, TryGetValue, key, value);
        return Lookup(coms, key, value);
    }

    // What the key will hold once the running walk ends: a pending add is found, a key waiting
    // for removal (or every key, after a clear) is not. Outside a walk the same as TryGetValue.
    // Lookups made from inside a walk use this, so a removed entry is not found under its old key.
    bool TryGetLatest(const TKey& key, TValue& value) const {
        RW_PATCH(IterDictionary, TryGetLatest, key, value);
        if (isForeach && (isClear || (isDelect && delect_list->contains(key)))) {
            value = TValue{};
            return false;
        }
        if (isForeach && isAdd && Lookup(*add_list, key, value)) return true;
        return Lookup(coms, key, value);
    }

    int32_t Count() const {
        RW_PATCH(IterDictionary, Count);
        return static_cast<int32_t>(coms.size());
    }

    // Changes made through these bypass the deferral (and must not happen during a walk).
    Dictionary& Coms() { return coms; }
    const Dictionary& Coms() const { return coms; }

    // Calls callback(key, value) for each entry. A callback returning bool ends the walk at the
    // first true. The pending changes are applied when the walk ends, also when a callback throws
    // (the exception then goes on to the caller): the dictionary never stays in walking mode.
    template <typename F>
    void Foreach(F&& callback) {
        if (isForeach) throw std::logic_error("IterDictionary: Foreach called from inside its own Foreach");
        isForeach = true;
        try {
            Walk(callback);
        } catch (...) {
            EndForeach();
            throw;
        }
        EndForeach();
    }

private:
    static bool Lookup(const Dictionary& from, const TKey& key, TValue& value) {
        auto it = from.find(key);
        if (it == from.end()) {
            value = TValue{};
            return false;
        }
        value = it->second;
        return true;
    }

    template <typename F>
    void Walk(F& callback) {
        // By index and re-reading the size: a change through Coms() is caught below instead of
        // leaving the walk on a stale position.
        for (std::size_t i = 0; i < coms.size(); ++i) {
            if (isClear) return;
            auto it = coms.nth(i);
            if (isDelect && delect_list->contains(it->first)) continue;
            const std::size_t countBefore = coms.size();
            if constexpr (std::is_same_v<std::invoke_result_t<F&, const TKey&, const TValue&>, bool>) {
                const bool stop = std::invoke(callback, it->first, it->second);
                if (coms.size() != countBefore) ThrowChangedDuringWalk();
                if (stop) return;
            } else {
                std::invoke(callback, it->first, it->second);
                if (coms.size() != countBefore) ThrowChangedDuringWalk();
            }
        }
    }

    [[noreturn]] static void ThrowChangedDuringWalk() {
        throw std::logic_error("IterDictionary: entries were added or removed through Coms() during Foreach");
    }

    // Adds before removals, so a key both added and removed during one walk ends up absent.
    void EndForeach() {
        RW_PATCH(IterDictionary, EndForeach);
        isForeach = false;
        if (isClear) {
            Clear();
            return;
        }
        if (isAdd) {
            for (auto it = add_list->begin(); it != add_list->end(); ++it)
                coms.insert_or_assign(it->first, std::move(it.value()));
            add_list->clear();
            isAdd = false;
        }
        if (isDelect) {
            for (const TKey& key : *delect_list)
                coms.erase(key);
            delect_list->clear();
            isDelect = false;
        }
    }

    Dictionary coms;
    // Created on the first deferred change and kept: a walk without changes allocates nothing.
    std::unique_ptr<std::unordered_set<TKey, Hash, KeyEqual>> delect_list;
    std::unique_ptr<Dictionary> add_list;
    bool isForeach = false;
    bool isAdd = false;
    bool isDelect = false;
    bool isClear = false;
};
