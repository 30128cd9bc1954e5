#pragma once
// ScriptBinder: what a class's `static void BindScript(ScriptBinder&)` receives. Bound classes
// appear under the global root "CS", namespaces as nested tables: TimerManager is CS.TimerManager,
// Rw::Mono::UpdateManager is CS.Rw.Mono.UpdateManager.
//
//   void Hero::BindScript(ScriptBinder& b) {
//       b.Class<Hero>()
//           .Base<FakeCharacter>()
//           .Constructor<int>()
//           .Method("Attack", &Hero::Attack)                       // overloads: add each one
//           .Method("Attack", static_cast<void (Hero::*)(int)>(&Hero::Attack))
//           .Property("Hp", &Hero::Hp, &Hero::SetHp)
//           .Field("level", &Hero::level)
//           .Static("Find", &Hero::Find)
//           .Event("onDie", &Hero::onDie);
//   }

#include <lua.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_function.h"
#include "script/lua/lua_stack.h"
#include "script/lua/lua_types.h"

namespace lua {

// What Lua sees of an engine::Event member: handle:Add(fn), handle:Remove(fn).
template <class... A>
struct EventHandle {
    engine::Event<A...>* event = nullptr;

    void Add(const LuaRef& fn) {
        if (!fn.IsFunction()) throw LuaException("an event listener must be a function");
        Core& core = Core::Of(fn.State());
        const engine::ListenerId id =
            event->AddListener(engine::Unowned([fn](A... args) { fn.Call<void>(args...); }));
        core.eventListeners[{event, fn.Pointer()}].push_back(id);
    }
    // Removes the listener added last for fn; false when fn was not added.
    bool Remove(const LuaRef& fn) {
        Core& core = Core::Of(fn.State());
        auto it = core.eventListeners.find({event, fn.Pointer()});
        if (it == core.eventListeners.end() || it->second.empty()) return false;
        const engine::ListenerId id = it->second.back();
        it->second.pop_back();
        if (it->second.empty()) core.eventListeners.erase(it);
        return event->RemoveListener(id);
    }
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(lua_State* L) : m_L(L), m_cls(ClassOf<T>(L)) {
        PrepareClass(L, m_cls);
        RegisterType<T>();
        RegisterType<T*>();
    }

    // A constructor taking A...: CS.Class(args) makes an object that Lua owns.
    template <class... A>
    ClassBuilder& Constructor() {
        static_assert(!std::is_base_of_v<engine::Object, T>, "engine objects are made by the scene");
        return Constructor([](A... args) {
            // Aggregates (the engine's vectors) are brace-initialised where the compiler has no
            // parenthesised aggregate initialisation.
            if constexpr (std::is_constructible_v<T, A...>)
                return std::make_shared<T>(std::forward<A>(args)...);
            else
                return std::make_shared<T>(T{std::forward<A>(args)...});
        });
    }
    // A constructor made by a factory (its result is pushed by the value rule).
    template <class F>
    requires(!std::is_void_v<F>) ClassBuilder& Constructor(F factory) {
        if (!m_cls.constructor) m_cls.constructor = &m_cls.FunctionNamed(".ctor");
        m_cls.constructor->overloads.push_back(MakeOverload(std::move(factory), 0));
        return *this;
    }

    // An instance operation: a member function, or a callable taking the instance first.
    template <class F>
    ClassBuilder& Method(std::string_view name, F f) {
        return AddOperation(name, MakeOverload(std::move(f), 1));
    }
    // A static operation.
    template <class F>
    ClassBuilder& Static(std::string_view name, F f) {
        return AddOperation(name, MakeOverload(std::move(f), 0));
    }

    // A property: obj.Name reads through the getter, obj.Name = v writes through the setter.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& Property(std::string_view name, G getter, S setter = nullptr) {
        Member& m = m_cls.members[std::string(name)];
        m.get = Accessor(name, MakeOverload(std::move(getter), 1));
        if constexpr (!std::is_null_pointer_v<S>) m.set = Accessor(name, MakeOverload(std::move(setter), 1));
        return *this;
    }
    template <class M, class C>
    requires std::is_base_of_v<C, T> ClassBuilder& Field(std::string_view name, M C::*field) {
        using V = std::remove_cv_t<M>;
        if constexpr (std::is_const_v<M>) {
            return Property(name, [field](T& self) -> const V& { return self.*field; });
        } else {
            return Property(
                name, [field](T& self) -> V& { return self.*field; },
                [field](T& self, V value) { self.*field = std::move(value); });
        }
    }
    template <class G, class S = std::nullptr_t>
    ClassBuilder& StaticProperty(std::string_view name, G getter, S setter = nullptr) {
        Member& m = m_cls.statics[std::string(name)];
        m.get = Accessor(name, MakeOverload(std::move(getter), 0));
        if constexpr (!std::is_null_pointer_v<S>) m.set = Accessor(name, MakeOverload(std::move(setter), 0));
        return *this;
    }
    template <class M>
    ClassBuilder& StaticField(std::string_view name, M* variable) {
        using V = std::remove_cv_t<M>;
        if constexpr (std::is_const_v<M>) {
            return StaticProperty(name, [variable]() -> const V& { return *variable; });
        } else {
            return StaticProperty(
                name, [variable]() -> V& { return *variable; },
                [variable](V value) { *variable = std::move(value); });
        }
    }

    // An engine::Event member: obj.name:Add(fn), obj.name:Remove(fn).
    template <class C, class... A>
    requires std::is_base_of_v<C, T> ClassBuilder& Event(std::string_view name,
                                                         engine::Event<A...> C::*event) {
        using Handle = EventHandle<A...>;
        ClassInfo& handle = ClassOf<Handle>(m_L);
        if (handle.functions.empty()) {
            ClassBuilder<Handle>(m_L).Method("Add", &Handle::Add).Method("Remove", &Handle::Remove);
        }
        Member& m = m_cls.members[std::string(name)];
        m.get = Accessor(name, MakeOverload([event](T& self) { return Handle{&(self.*event)}; }, 1));
        return *this;
    }

    // B's operations and members are reachable from T, and a T is accepted where a B is wanted.
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& Base() {
        m_cls.bases.push_back(
            BaseLink{&ClassOf<B>(m_L), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

private:
    ClassBuilder& AddOperation(std::string_view name, std::unique_ptr<Overload> overload) {
        Function& fn = m_cls.FunctionNamed(name);
        fn.overloads.push_back(std::move(overload));
        // The first overload gets its direct entry, the second one puts the choosing entry there.
        if (fn.overloads.size() <= 2) {
            CheckStack(m_L, 3);
            lua_rawgeti(m_L, LUA_REGISTRYINDEX, m_cls.table);
            lua_pushlstring(m_L, name.data(), name.size());
            PushFunction(m_L, fn);
            lua_rawset(m_L, -3);
            lua_pop(m_L, 1);
        }
        return *this;
    }
    std::unique_ptr<Function> Accessor(std::string_view name, std::unique_ptr<Overload> overload) {
        auto fn = std::make_unique<Function>();
        fn->name = m_cls.name + "." + std::string(name);
        fn->overloads.push_back(std::move(overload));
        return fn;
    }

    lua_State* m_L;
    ClassInfo& m_cls;
};

}  // namespace lua

class ScriptBinder {
public:
    explicit ScriptBinder(lua_State* L) : m_L(L) {}

    lua_State* L() const { return m_L; }

    template <class T>
    lua::ClassBuilder<T> Class() {
        return lua::ClassBuilder<T>(m_L);
    }
    // The enum table CS.<E's name>: each member's name reads its value (the integer E crosses
    // as, so the value goes back wherever an E is a parameter). Publish an enum nested in a class
    // after binding the class.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::initializer_list<std::pair<std::string_view, E>> members) {
        std::vector<std::pair<std::string, lua_Integer>> values;
        values.reserve(members.size());
        for (const auto& [name, value] : members)
            values.emplace_back(std::string(name),
                                static_cast<lua_Integer>(static_cast<std::underlying_type_t<E>>(value)));
        lua::PublishEnum(m_L, lua::ScriptClassName(Rw::Patch::CppTypeName<E>()), values);
    }
    // Calls T::BindScript once for this environment.
    template <class T>
    void Bind() {
        if (m_bound.insert(typeid(T)).second) T::BindScript(*this);
    }
    // Script tables passed where a std::shared_ptr<I> is wanted become make(table).
    template <class I>
    void Interface(std::function<std::shared_ptr<I>(lua::LuaRef table)> make) {
        lua::Core::Of(m_L).interfaces[typeid(I)] = [make = std::move(make)](lua_State* L, int idx) {
            return std::shared_ptr<void>(make(lua::LuaRef(L, idx)));
        };
    }
    // A type that only patch hooks see (bound operations register theirs themselves).
    template <class T>
    void Converter() {
        lua::RegisterType<T>();
    }

private:
    lua_State* m_L;
    std::set<std::type_index> m_bound;
};
