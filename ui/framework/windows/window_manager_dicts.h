#pragma once
// The window manager's dictionaries as the scripts use them (ContainsKey, get_Item, set_Item, Add,
// Remove, Clear, Count): a view over the manager's own map, never a copy. A view of a manager's
// member map knows the manager weakly: once it is gone, the view reads empty and writes nothing.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "ui/framework/windows/window_manager.h"

class ScriptBinder;

namespace window_dicts {

// How a map's value crosses to the scripts: engine references as the object (nil once gone).
template <class V>
struct ScriptValue {
    using Type = V;
    static V In(const V& v) { return v; }
    static V Out(const V& v) { return v; }
};
template <class T>
struct ScriptValue<engine::Ref<T>> {
    using Type = T*;
    static engine::Ref<T> In(T* v) { return engine::Ref<T>(v); }
    static T* Out(const engine::Ref<T>& v) { return v.Get(); }
};

template <class M>
struct DictView {
    using Map = M;
    using Key = typename M::key_type;
    using Value = ScriptValue<typename M::mapped_type>;
    std::function<M*()> map;  // the map, or null once its manager is gone

    bool ContainsKey(const Key& k) const {
        const M* m = map();
        return m && m->contains(k);
    }
    typename Value::Type Get(const Key& k) const {
        const M* m = map();
        if (!m) return {};
        const auto found = m->find(k);
        return found == m->end() ? typename Value::Type{} : Value::Out(found->second);
    }
    void Set(const Key& k, typename Value::Type v) const {
        if (M* m = map()) m->insert_or_assign(k, Value::In(v));
    }
    bool Remove(const Key& k) const {
        M* m = map();
        return m && m->erase(k) > 0;
    }
    void Clear() const {
        if (M* m = map()) m->clear();
    }
    std::size_t Count() const {
        const M* m = map();
        return m ? m->size() : 0;
    }
};

// One named script class per kind of map.
struct TextObjectDict : DictView<decltype(WindowManager::UIModelDict)> {};
struct LayerTransformDict : DictView<decltype(WindowManager::parentDic)> {};
struct TextTextDict : DictView<decltype(WindowManager::WaitLoadWindowsDic)> {};
struct TextIntDict : DictView<decltype(WindowManager::mDestroyWindows)> {};

void BindDicts(ScriptBinder& b);

}  // namespace window_dicts
