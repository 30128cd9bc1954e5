#pragma once
// Bound operations: a C++ function, member function or lambda as one overload of a Function.
// Arguments are read by the value rule; a C++ exception leaves the call as a Lua error once the
// call's C++ frames are gone (see Guarded).

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/lua/lua_stack.h"
#include "script/lua/lua_types.h"

namespace lua {

// The parameter list of a callable: free functions, member functions (self first) and lambdas.
template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Params = std::tuple<C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> {
    using Result = R;
    using Params = std::tuple<const C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...) const> {};

template <class F>
struct CallableSignature {
    using Of = Signature<F>;
};
template <class F>
requires requires {
    &F::operator();
}
struct CallableSignature<F> {
    template <class M>
    struct Strip;
    template <class R, class C, class... A>
    struct Strip<R (C::*)(A...) const> {
        using Result = R;
        using Params = std::tuple<A...>;
    };
    template <class R, class C, class... A>
    struct Strip<R (C::*)(A...)> {
        using Result = R;
        using Params = std::tuple<A...>;
    };
    using Of = Strip<decltype(&F::operator())>;
};

template <class F, class R, class ParamTuple>
class FnOverload;

template <class F, class R, class... P>
class FnOverload<F, R, std::tuple<P...>> final : public Overload {
public:
    FnOverload(F f, int selfCount) : Overload(static_cast<int>(sizeof...(P)), selfCount), m_f(std::move(f)) {
        (RegisterType<std::remove_cvref_t<P>>(), ...);
        if constexpr (!std::is_void_v<R>) RegisterType<std::remove_cvref_t<R>>();
    }

    int Score(lua_State* L, int base, int) const override {
        return ScoreAll(L, base, std::index_sequence_for<P...>{});
    }

    int Invoke(lua_State* L, int base) const override {
        return InvokeAll(L, base, std::index_sequence_for<P...>{});
    }

    lua_CFunction Entry() const override { return &Direct; }

private:
    // The closure of a name with this one overload (upvalue 1: its Function): no choosing, no
    // virtual call. Should the name gain overloads later, the call chooses among them as usual.
    static int Direct(lua_State* L) {
        const auto* fn = static_cast<const Function*>(lua_touserdata(L, lua_upvalueindex(1)));
        const int n = Guarded(L, [fn](lua_State* s) -> int {
            if (fn->overloads.size() != 1) [[unlikely]]
                return fn->Call(s, 1);
            const auto& self = static_cast<const FnOverload&>(*fn->overloads.front());
            try {
                return self.InvokeAll(s, 1, std::index_sequence_for<P...>{});
            } catch (const ArgError& e) {
                fn->BadArgument(e, 1, self);
            }
        });
        return n < 0 ? RaisePending(L) : n;
    }

    template <std::size_t... I>
    int ScoreAll([[maybe_unused]] lua_State* L, [[maybe_unused]] int base, std::index_sequence<I...>) const {
        int total = 0;
        bool ok = true;
        ((ok = ok && Accumulate(Param<P>::Match(L, base + static_cast<int>(I)), total)), ...);
        return ok ? total : -1;
    }
    static bool Accumulate(int score, int& total) {
        if (score < 0) return false;
        total += score;
        return true;
    }
    template <std::size_t... I>
    int InvokeAll(lua_State* L, [[maybe_unused]] int base, std::index_sequence<I...>) const {
        // Braced: the arguments are read left to right.
        std::tuple<decltype(Param<P>::Get(L, 0))...> held{Param<P>::Get(L, base + static_cast<int>(I))...};
        if constexpr (std::is_void_v<R>) {
            std::invoke(m_f, Param<P>::Pass(std::get<I>(held))...);
            return 0;
        } else {
            lua::Push(L, std::invoke(m_f, Param<P>::Pass(std::get<I>(held))...));
            return 1;
        }
    }

    F m_f;
};

// One overload of f; selfCount is 1 when the first parameter is the instance.
template <class F>
std::unique_ptr<Overload> MakeOverload(F f, int selfCount) {
    using S = typename CallableSignature<F>::Of;
    return std::make_unique<FnOverload<F, typename S::Result, typename S::Params>>(std::move(f), selfCount);
}

template <class R, class... A>
std::unique_ptr<Overload> Stack<Delegate<R(A...)>>::MakeDelegateCall() {
    return MakeOverload(
        [](const Delegate<R(A...)>& d, A... args) -> R { return d(std::forward<A>(args)...); }, 1);
}

}  // namespace lua
