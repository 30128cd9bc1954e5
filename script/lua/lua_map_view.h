#pragma once
// A host dictionary as the scripts use one (ContainsKey, get_Item, set_Item, Add, Remove, Clear,
// Count, Keys): a view over the C++ map itself, never a copy. The view reaches its map through a
// function, so a view of a map whose owner is gone reads empty and takes no writes. get_Item of an
// absent key is nil.
//
//   struct IntFloatDict : lua::MapView<std::map<int, float>> {};
//   lua::BindMapView<IntFloatDict>(b);
//   b.Class<Settings>().StaticProperty("Sizes", [] { return lua::ViewOf<IntFloatDict>(Settings::Sizes); });

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "script/lua/script_binder.h"

namespace lua {

// How a map's keys and values cross: as themselves; engine references as the object (nil once
// gone). A key kind that not every script value names (a class by its name) gives Find an empty
// answer for those; a write with such a key throws from In.
template <class V>
struct MapItem {
    using Type = V;
    static V In(const V& v) { return v; }
    static std::optional<V> Find(const V& v) { return v; }
    static Type Out(const V& v) { return v; }
};
template <class T>
struct MapItem<engine::Ref<T>> {
    using Type = T*;
    static engine::Ref<T> In(T* v) { return engine::Ref<T>(v); }
    static std::optional<engine::Ref<T>> Find(T* v) { return engine::Ref<T>(v); }
    static T* Out(const engine::Ref<T>& v) { return v.Get(); }
};

template <class M, class KeyItem = MapItem<typename M::key_type>,
          class ValueItem = MapItem<typename M::mapped_type>>
struct MapView {
    using Map = M;
    using Key = KeyItem;
    using Value = ValueItem;
    using ScriptKey = typename KeyItem::Type;
    using ScriptValue = typename ValueItem::Type;

    std::function<M*()> map;  // the map, or null once its owner is gone

    bool ContainsKey(const ScriptKey& k) const {
        const M* m = map();
        const auto key = Key::Find(k);
        return m && key && m->contains(*key);
    }
    std::optional<ScriptValue> Get(const ScriptKey& k) const {
        const M* m = map();
        const auto key = Key::Find(k);
        if (!m || !key) return std::nullopt;
        const auto found = m->find(*key);
        if (found == m->end()) return std::nullopt;
        return Value::Out(found->second);
    }
    void Set(const ScriptKey& k, const ScriptValue& v) const {
        if (M* m = map()) m->insert_or_assign(Key::In(k), Value::In(v));
    }
    bool Remove(const ScriptKey& k) const {
        M* m = map();
        const auto key = Key::Find(k);
        return m && key && m->erase(*key) > 0;
    }
    void Clear() const {
        if (M* m = map()) m->clear();
    }
    std::size_t Count() const {
        const M* m = map();
        return m ? m->size() : 0;
    }
    // The keys in the map's order, as a list of their own.
    std::vector<ScriptKey> Keys() const {
        std::vector<ScriptKey> keys;
        if (const M* m = map()) {
            keys.reserve(m->size());
            for (const auto& entry : *m)
                keys.push_back(Key::Out(entry.first));
        }
        return keys;
    }
};

// A view of a map that lives as long as the process (a static setting).
template <class D>
D ViewOf(typename D::Map& map) {
    D d;
    d.map = [&map] { return &map; };
    return d;
}

// Binds the view class D (a MapView, or a class derived from one to give it a name of its own).
template <class D>
void BindMapView(ScriptBinder& b) {
    using K = typename D::ScriptKey;
    using V = typename D::ScriptValue;
    b.Class<D>()
        .Method("ContainsKey", [](const D& d, const K& k) { return d.ContainsKey(k); })
        .Method("get_Item", [](const D& d, const K& k) { return d.Get(k); })
        .Method("set_Item", [](const D& d, const K& k, V v) { d.Set(k, v); })
        .Method("Add", [](const D& d, const K& k, V v) { d.Set(k, v); })
        .Method("Remove", [](const D& d, const K& k) { return d.Remove(k); })
        .Method("Clear", [](const D& d) { d.Clear(); })
        .Property("Count", [](const D& d) { return d.Count(); })
        .Property("Keys", [](const D& d) { return d.Keys(); });
}

}  // namespace lua
