#pragma once
// Script patch hooks. Every operation of the game layer can be replaced at run time: it owns one
// static slot, registered under its class name, operation name and overload number, and its first
// line reads that slot. When a hook is set the operation hands it the instance and the arguments
// and returns the hook's result instead of running its own body; a constructor runs its body first
// and then its hook. Unpatched, the check is one load and one branch.
//
//   void TimerManager::Init() {
//       RW_PATCH(TimerManager, Init);
//       ...
//   }
//   void TimerManager::StartTimer(const TimerCallBack& callback, float delay, bool _repeat) {
//       RW_PATCH_STATIC_OVERLOAD(TimerManager, StartTimer, 1, callback, delay, _repeat);
//       ...
//   }
//
// The slots know nothing of scripts: a hook is a callable taking the instance (null for a static
// operation) and the arguments. A script bridge that only knows types at run time sets a generic
// hook instead, which sees the call as a Frame of typed addresses.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Rw::Patch {

enum class Kind : unsigned char { Operation, Constructor, BaseCall };

// Wrong signature, wrong argument type, a missing result: mistakes of the patching side.
class PatchError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// ---- names -------------------------------------------------------------------------------------

// A string as a template argument: operation names of the slots.
template <std::size_t N>
struct Name {
    char text[N];
    constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The C++ spelling of a type, taken from the compiler: "TimerManager", "Rw::Mono::UpdateManager",
// "SingletonCS<DataManager>".
template <class T>
constexpr std::string_view CppTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view fn = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = fn.find(marker) + marker.size();
    constexpr std::size_t semi = fn.find(';', begin);
    constexpr std::size_t end = semi != std::string_view::npos ? semi : fn.rfind(']');
    return fn.substr(begin, end - begin);
#else
#error "CppTypeName needs __PRETTY_FUNCTION__"
#endif
}

// The name scripts use: namespaces joined by '.' ("Rw.Mono.UpdateManager").
std::string ScriptTypeName(std::string_view cppName);

template <class T>
std::string ScriptTypeName() {
    return ScriptTypeName(CppTypeName<T>());
}

// The operation name of one instantiation of a member template: the operation with its template
// arguments as the compiler spells them, in script spelling ("GetEnumByValue<AttrEnum>",
// "EnumToValue<Color, int>").
std::string TemplateOperationName(std::string_view operation,
                                  std::initializer_list<std::string_view> cppArgs);

// The template arguments of a hooked member template; none for every other operation.
template <class... Ts>
struct TemplateArgs {
    static std::string OperationName(std::string_view operation) {
        if constexpr (sizeof...(Ts) == 0) {
            return std::string(operation);
        } else {
            return TemplateOperationName(operation, {CppTypeName<Ts>()...});
        }
    }
};

// Stands for the class of a hooked free function template: its slots register under N.
template <Name N>
struct Scope {};

// The instance a hook of a free function template sees: there never is one, so a bridge needs
// only one converter for every scope (it gives nil).
struct NoInstance {};

template <class Class>
struct IsScope : std::false_type {};
template <Name N>
struct IsScope<Scope<N>> : std::true_type {};

template <class Class>
struct ScopeName {
    static constexpr std::string_view Get() { return CppTypeName<Class>(); }
};
template <Name N>
struct ScopeName<Scope<N>> {
    static constexpr std::string_view Get() { return N.View(); }
};

// ---- the generic view of a call ----------------------------------------------------------------

// One argument, instance or result: its type and where it lives.
struct Value {
    const std::type_info* type = &typeid(void);
    void* address = nullptr;
    bool isConst = false;

    template <class T>
    static Value Of(T& object) {
        return Value{&typeid(std::remove_cv_t<T>), const_cast<void*>(static_cast<const void*>(&object)),
                     std::is_const_v<T>};
    }

    // The object as a T; a different type, or writing access to a const object, is a PatchError.
    template <class T>
    T& As() const {
        using Plain = std::remove_cv_t<T>;
        if (*type != typeid(Plain)) ThrowTypeMismatch(typeid(Plain));
        if (isConst && !std::is_const_v<T>) ThrowConstAccess();
        return *static_cast<T*>(address);
    }

private:
    [[noreturn]] void ThrowTypeMismatch(const std::type_info& wanted) const;
    [[noreturn]] static void ThrowConstAccess();
};

// A call seen through the generic form: the instance, the arguments, and where the result goes.
class Frame {
public:
    using Sink = void (*)(void* context, const Value& result);

    Frame(Value self, std::span<const Value> args, const std::type_info& resultType, Sink sink, void* context)
        : m_self(self), m_args(args), m_resultType(&resultType), m_sink(sink), m_context(context) {}

    const Value& Self() const { return m_self; }
    std::span<const Value> Args() const { return m_args; }
    const std::type_info& ResultType() const { return *m_resultType; }
    bool Returned() const { return m_returned; }

    // Hands over the result; its type must be the operation's result type.
    void Return(const Value& result);
    template <class T>
    void Return(T& result) {
        Return(Value::Of(result));
    }

private:
    Value m_self;
    std::span<const Value> m_args;
    const std::type_info* m_resultType;
    Sink m_sink;
    void* m_context;
    bool m_returned = false;
};

using GenericHook = std::function<void(Frame&)>;

// What a bridge that converts by type needs to know of one parameter or result: its type without
// reference and const, and whether the operation takes it by reference (so a copy would be wrong).
struct ParamInfo {
    const std::type_info* type = &typeid(void);
    bool byRef = false;

    template <class T>
    static constexpr ParamInfo Of() {
        return ParamInfo{&typeid(std::remove_cvref_t<T>), std::is_reference_v<T>};
    }
};

// The parameters, instance and result of a hook signature R(Self*, Args...).
template <class Sig>
struct SignatureInfo;
template <class R, class Self, class... Args>
struct SignatureInfo<R(Self*, Args...)> {
    static constexpr std::array<ParamInfo, sizeof...(Args)> params{ParamInfo::Of<Args>()...};
    static constexpr ParamInfo self =
        IsScope<std::remove_cv_t<Self>>::value ? ParamInfo::Of<NoInstance&>() : ParamInfo::Of<Self&>();
    static constexpr ParamInfo result = ParamInfo::Of<R>();
};

namespace detail {

// "patch hook of <class in script spelling> returned no result".
[[noreturn]] void ThrowNoResult(std::string_view cppClass);

// Where the result of a generic hook lands before the operation returns it.
template <class R>
class ResultBox {
public:
    static void Sink(void* context, const Value& v) {
        auto& box = *static_cast<ResultBox*>(context);
        if constexpr (std::is_copy_constructible_v<R>) {
            box.m_value.emplace(v.As<const R>());
        } else {
            box.m_value.emplace(std::move(v.As<R>()));
        }
    }
    R Take(std::string_view what) {
        if (m_value) return std::move(*m_value);
        if constexpr (std::is_default_constructible_v<R>) {
            return R{};  // a hook that returns nothing gives the empty result
        } else {
            ThrowNoResult(what);
        }
    }

private:
    std::optional<R> m_value;
};

template <class R>
class ResultBox<R&> {
public:
    static void Sink(void* context, const Value& v) { static_cast<ResultBox*>(context)->m_ref = &v.As<R>(); }
    R& Take(std::string_view what) {
        if (!m_ref) ThrowNoResult(what);
        return *m_ref;
    }

private:
    R* m_ref = nullptr;
};

template <>
class ResultBox<void> {
public:
    static void Sink(void*, const Value&) { throw PatchError("a void operation has no result"); }
    void Take(std::string_view) {}
};

template <class A>
Value ArgValue(A& a) {
    return Value::Of(a);
}

}  // namespace detail

// ---- slots -------------------------------------------------------------------------------------

class SlotBase;

namespace detail {

// What a slot knows of its signature: constant data, one table a signature.
struct SlotInfo {
    const std::type_info* signature;  // R(Self*, Args...)
    const ParamInfo* params;
    std::size_t paramCount;
    ParamInfo self;
    ParamInfo result;
    // Makes in `storage` (room for a CallRoom) the call of the slot's signature that hands each
    // call to `generic`, and returns it; `generic` outlives it.
    const void* (*makeGeneric)(void* storage, const GenericHook& generic) noexcept;
};

// The room of one installed call: what every signature's call holds (its function and the state
// it calls the function with), so that a generic hook's call is made without its signature.
struct CallRoom {
    void (*invoke)();
    const void* state;
};

// A generic hook's call: the instance, the arguments as values, the result taken from the frame.
// Shared by every signature of one result and instance type.
template <class R, class Self>
R CallGeneric(const GenericHook& generic, Self* self, std::span<const Value> args) {
    detail::ResultBox<R> result;
    Value selfValue = self ? Value::Of(*self) : Value{&typeid(std::remove_cv_t<Self>), nullptr, false};
    Frame frame(selfValue, args, typeid(R), &detail::ResultBox<R>::Sink, &result);
    generic(frame);
    return result.Take(CppTypeName<std::remove_cv_t<Self>>());
}

}  // namespace detail

// What the registry and the script bridge see of a slot, without its signature. The hooks are kept
// here, without their type, so that each signature compiles only its hook's call and deletion.
class SlotBase {
public:
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    bool IsSet() const noexcept { return Current() != nullptr; }
    void Clear() noexcept { m_hook.store(nullptr, std::memory_order_release); }
    // The hook's function type: R(Self*, Args...).
    const std::type_info& Signature() const noexcept { return *m_info->signature; }
    // The signature taken apart, for bridges that convert arguments by type.
    std::span<const ParamInfo> Params() const noexcept { return {m_info->params, m_info->paramCount}; }
    const ParamInfo& SelfInfo() const noexcept { return m_info->self; }
    const ParamInfo& ResultInfo() const noexcept { return m_info->result; }
    // A hook that sees each call as a Frame; an empty one clears the slot.
    void SetGeneric(GenericHook hook);

    // A typed hook; Sig must be the slot's signature R(Self*, Args...).
    template <class Sig, class F>
    void Set(F&& hook);

protected:
    // A hook the slot owns, deleted with the slot.
    using OwnedHook = std::unique_ptr<const void, void (*)(const void*)>;

    constexpr explicit SlotBase(const detail::SlotInfo* info) noexcept : m_info(info) {}
    ~SlotBase();

    // The hot read: null while unpatched.
    const void* Current() const noexcept { return m_hook.load(std::memory_order_acquire); }
    // Keeps `hook` and makes `call` (the call it installs, within it) the current one. Hooks that
    // were replaced stay alive: a call on another thread may still be inside one.
    void Install(OwnedHook hook, const void* call);

private:
    const detail::SlotInfo* m_info;
    std::atomic<const void*> m_hook{nullptr};
    std::mutex m_mutex;
    std::vector<OwnedHook> m_owned;
};

template <class Sig>
class Slot;

template <class R, class Self, class... Args>
class Slot<R(Self*, Args...)> final : public SlotBase {
public:
    // A typed hook as a caller hands it over.
    using Typed = std::function<R(Self*, Args...)>;

    // What an operation's first line calls: the installed hook's function and the state it was
    // installed with (a typed hook, or the slot's generic one). Trivial, so that the generic
    // hook's call is made in room the slot allocates without knowing the signature.
    class Hook {
    public:
        R operator()(Self* self, Args... args) const {
            return m_invoke(m_state, self, static_cast<Args&&>(args)...);
        }

    private:
        friend class Slot;
        using Invoke = R (*)(const void* state, Self* self, Args&&... args);
        Hook(Invoke invoke, const void* state) noexcept : m_invoke(invoke), m_state(state) {}
        Invoke m_invoke;
        const void* m_state;
    };
    static_assert(sizeof(Hook) == sizeof(detail::CallRoom) && alignof(Hook) == alignof(detail::CallRoom) &&
                  std::is_trivially_destructible_v<Hook>);

    constexpr Slot() noexcept : SlotBase(&kInfo) {}

    // The hot read: null while unpatched.
    const Hook* Get() const noexcept { return static_cast<const Hook*>(Current()); }

    void Set(Typed hook) {
        if (!hook) {
            Clear();
            return;
        }
        auto* typed = new TypedHook{Hook(&InvokeTyped, nullptr), std::move(hook)};
        typed->call.m_state = &typed->hook;
        Install(OwnedHook(typed, &DeleteTyped), &typed->call);
    }

private:
    using Info = SignatureInfo<R(Self*, Args...)>;
    struct TypedHook {
        Hook call;
        Typed hook;
    };

    static R InvokeTyped(const void* state, Self* self, Args&&... args) {
        return (*static_cast<const Typed*>(state))(self, static_cast<Args&&>(args)...);
    }
    static void DeleteTyped(const void* hook) { delete static_cast<const TypedHook*>(hook); }
    // Each call as a frame: the instance and the arguments as values, the result from the frame.
    static R InvokeGeneric(const void* state, Self* self, Args&&... args) {
        const std::array<Value, sizeof...(Args)> values{detail::ArgValue(args)...};
        return detail::CallGeneric<R, Self>(*static_cast<const GenericHook*>(state), self, values);
    }
    static const void* MakeGeneric(void* storage, const GenericHook& generic) noexcept {
        return ::new (storage) Hook(&InvokeGeneric, &generic);
    }

    static constexpr detail::SlotInfo kInfo{&typeid(R(Self*, Args...)),
                                            Info::params.data(),
                                            Info::params.size(),
                                            Info::self,
                                            Info::result,
                                            &MakeGeneric};
};

template <class Sig, class F>
void SlotBase::Set(F&& hook) {
    if (Signature() != typeid(Sig)) throw PatchError("patch hook has the wrong signature");
    static_cast<Slot<Sig>&>(*this).Set(typename Slot<Sig>::Typed(std::forward<F>(hook)));
}

// ---- base-call stubs -----------------------------------------------------------------------------

// Calls a base class's implementation of an operation on an instance of the derived class, so that
// a patched operation can still reach what it overrides.
class BaseStubBase {
public:
    BaseStubBase() = default;
    BaseStubBase(const BaseStubBase&) = delete;
    BaseStubBase& operator=(const BaseStubBase&) = delete;

    virtual const std::type_info& Signature() const noexcept = 0;
    virtual std::span<const ParamInfo> Params() const noexcept = 0;
    virtual const ParamInfo& SelfInfo() const noexcept = 0;
    virtual const ParamInfo& ResultInfo() const noexcept = 0;
    // Generic call: the frame's instance and arguments must have the stub's exact types.
    virtual void Invoke(Frame& frame) const = 0;

    template <class Sig>
    const std::function<Sig>& As() const;

protected:
    ~BaseStubBase() = default;
};

template <class Sig>
class BaseStub;

template <class R, class Self, class... Args>
class BaseStub<R(Self*, Args...)> final : public BaseStubBase {
public:
    using Function = std::function<R(Self*, Args...)>;
    explicit BaseStub(Function fn) : m_fn(std::move(fn)) {}

    const std::type_info& Signature() const noexcept override { return typeid(R(Self*, Args...)); }
    std::span<const ParamInfo> Params() const noexcept override { return Info::params; }
    const ParamInfo& SelfInfo() const noexcept override { return Info::self; }
    const ParamInfo& ResultInfo() const noexcept override { return Info::result; }
    const Function& Get() const { return m_fn; }

    void Invoke(Frame& frame) const override {
        if (frame.Args().size() != sizeof...(Args))
            throw PatchError("base call with the wrong argument count");
        InvokeWith(frame, std::index_sequence_for<Args...>{});
    }

private:
    template <std::size_t... I>
    void InvokeWith(Frame& frame, std::index_sequence<I...>) const {
        Self* self = &frame.Self().As<Self>();
        if constexpr (std::is_void_v<R>) {
            m_fn(self, ArgAt<Args>(frame, I)...);
        } else {
            decltype(auto) result = m_fn(self, ArgAt<Args>(frame, I)...);
            frame.Return(result);
        }
    }
    template <class A>
    static A&& ArgAt(Frame& frame, std::size_t i) {
        return static_cast<A&&>(frame.Args()[i].As<std::remove_reference_t<A>>());
    }

    using Info = SignatureInfo<R(Self*, Args...)>;
    Function m_fn;
};

template <class Sig>
const std::function<Sig>& BaseStubBase::As() const {
    using Stub = BaseStub<Sig>;
    if (Signature() != typeid(Sig)) throw PatchError("base call stub has another signature");
    return static_cast<const Stub&>(*this).Get();
}

// ---- the registry ------------------------------------------------------------------------------

struct Entry {
    std::string className;  // script spelling
    std::string operation;  // ".ctor" for constructors
    int overload = 0;       // in declaration order
    Kind kind = Kind::Operation;
    SlotBase* slot = nullptr;            // operations and constructors
    const BaseStubBase* stub = nullptr;  // base calls
};

// Every slot and base-call stub of the process, by class, operation and overload.
class Registry {
public:
    static Registry& Instance();

    // Called by the static registrations below. A second signature under the same key is a
    // programming error (usually a forgotten overload number) and throws PatchError.
    void Add(std::string_view cppClassName, std::string_view operation, int overload, Kind kind,
             SlotBase& slot);
    void AddBase(std::string_view cppClassName, std::string_view operation, int overload,
                 const BaseStubBase& stub);

    // Class names in either spelling ("Rw.Mono.UpdateManager" or "Rw::Mono::UpdateManager").
    SlotBase* Find(std::string_view className, std::string_view operation, int overload = 0) const;
    SlotBase* FindConstructor(std::string_view className, int overload = 0) const;
    const BaseStubBase* FindBase(std::string_view className, std::string_view operation,
                                 int overload = 0) const;

    std::vector<Entry> Entries() const;
    // Removes every hook (a script environment going away); slots stay registered.
    void ClearAll() noexcept;

private:
    Registry() = default;
    const Entry* Lookup(std::string_view className, std::string_view operation, int overload,
                        Kind kind) const;
    void Insert(Entry entry, const std::type_info& signature);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::vector<const std::type_info*> m_signatures;  // beside m_entries
};

// ---- what the macros expand to -----------------------------------------------------------------

struct Registration {
    Registration(std::string_view cppClass, std::string_view operation, int overload, Kind kind,
                 SlotBase& slot) {
        Registry::Instance().Add(cppClass, operation, overload, kind, slot);
    }
    // The operation's name made by `name` from `operation` (a site's template arguments), out of
    // line: a site's registration then compiles to one call.
    Registration(std::string_view cppClass, std::string_view operation,
                 std::string (*name)(std::string_view operation), int overload, Kind kind, SlotBase& slot);
};

// One slot per (class, operation, overload, kind, signature, template arguments); constant-
// initialised, so the hot check reads a fixed address, and registered by name before main runs.
template <class Class, Name Op, int Overload, Kind K, class Sig, class TArgs = TemplateArgs<>>
struct Site {
    static inline constinit Slot<Sig> slot{};
    static inline const Registration registration{
        ScopeName<Class>::Get(), Op.View(), &TArgs::OperationName, Overload, K, slot};

    static const typename Slot<Sig>::Hook* Hook() noexcept {
        (void)&registration;
        return slot.Get();
    }
};

// Runs a constructor's hook when the constructor body has finished (not when it throws).
template <class Class, int Overload, class Self, class... Args>
class CtorGuard {
public:
    using SiteT = Site<Class, ".ctor", Overload, Kind::Constructor, void(Self*, Args...)>;

    CtorGuard(Self* self, std::add_lvalue_reference_t<Args>... args)
        : m_self(self), m_args(args...), m_uncaught(std::uncaught_exceptions()) {}
    CtorGuard(const CtorGuard&) = delete;
    CtorGuard& operator=(const CtorGuard&) = delete;

    ~CtorGuard() noexcept(false) {
        if (const auto* hook = SiteT::Hook()) [[unlikely]] {
            if (std::uncaught_exceptions() != m_uncaught) return;
            std::apply([&](auto&... a) { (*hook)(m_self, static_cast<Args&&>(a)...); }, m_args);
        }
    }

private:
    Self* m_self;
    std::tuple<std::add_lvalue_reference_t<Args>...> m_args;
    int m_uncaught;
};

template <class Class, Name Op, int Overload, class Sig>
struct BaseRegistration;

template <class Class, Name Op, int Overload, class R, class... Args>
struct BaseRegistration<Class, Op, Overload, R(Args...)> {
    using Stub = BaseStub<R(Class*, Args...)>;
    explicit BaseRegistration(typename Stub::Function (*make)()) : stub(make()) {
        Registry::Instance().AddBase(CppTypeName<Class>(), Op.View(), Overload, stub);
    }
    Stub stub;
};

template <class Class, class Sig>
struct BaseFunctionOf;
template <class Class, class R, class... Args>
struct BaseFunctionOf<Class, R(Args...)> {
    using type = std::function<R(Class*, Args...)>;
};

}  // namespace Rw::Patch

// ---- macros --------------------------------------------------------------------------------------

#define RW_PP_PARENS ()
#define RW_PP_EXPAND(...) RW_PP_EXPAND3(RW_PP_EXPAND3(RW_PP_EXPAND3(RW_PP_EXPAND3(__VA_ARGS__))))
#define RW_PP_EXPAND3(...) RW_PP_EXPAND2(RW_PP_EXPAND2(RW_PP_EXPAND2(RW_PP_EXPAND2(__VA_ARGS__))))
#define RW_PP_EXPAND2(...) RW_PP_EXPAND1(RW_PP_EXPAND1(RW_PP_EXPAND1(RW_PP_EXPAND1(__VA_ARGS__))))
#define RW_PP_EXPAND1(...) __VA_ARGS__
// m(a) for each argument, each preceded by a comma.
#define RW_PP_FOR_EACH(m, ...) __VA_OPT__(RW_PP_EXPAND(RW_PP_FOR_EACH_STEP(m, __VA_ARGS__)))
#define RW_PP_FOR_EACH_STEP(m, a, ...) , m(a) __VA_OPT__(RW_PP_FOR_EACH_AGAIN RW_PP_PARENS(m, __VA_ARGS__))
#define RW_PP_FOR_EACH_AGAIN() RW_PP_FOR_EACH_STEP
// m(a) for each argument, separated by commas.
#define RW_PP_FOR_EACH_LIST(m, ...) __VA_OPT__(RW_PP_EXPAND(RW_PP_LIST_STEP(m, __VA_ARGS__)))
#define RW_PP_LIST_STEP(m, a, ...) m(a) __VA_OPT__(, RW_PP_LIST_AGAIN RW_PP_PARENS(m, __VA_ARGS__))
#define RW_PP_LIST_AGAIN() RW_PP_LIST_STEP

#define RW_PATCH_TYPE_(a) decltype(a)
#define RW_PATCH_FWD_(a) static_cast<decltype(a)&&>(a)
#define RW_PATCH_REF_(a) a

#define RW_PATCH_SITE_(Class, Op, N, SelfT, self, ...)                                               \
    do {                                                                                             \
        if (const auto* rwPatchHook_ =                                                               \
                ::Rw::Patch::Site<Class, #Op, N, ::Rw::Patch::Kind::Operation,                       \
                                  decltype(Op(RW_PP_FOR_EACH_LIST(RW_PATCH_FWD_, __VA_ARGS__)))(     \
                                      SelfT * RW_PP_FOR_EACH(RW_PATCH_TYPE_, __VA_ARGS__))>::Hook()) \
            [[unlikely]]                                                                             \
            return (*rwPatchHook_)(self RW_PP_FOR_EACH(RW_PATCH_FWD_, __VA_ARGS__));                 \
    } while (false)

#define RW_PP_UNPAREN(...) __VA_ARGS__

// A member template's instantiation: its own slot under "Op<template arguments>" (TArgs in
// parentheses), so instantiations never share a signature.
#define RW_PATCH_TEMPLATE_SITE_(Class, Op, TArgs, N, SelfT, self, ...)                              \
    do {                                                                                            \
        if (const auto* rwPatchHook_ = ::Rw::Patch::Site<                                           \
                Class, #Op, N, ::Rw::Patch::Kind::Operation,                                        \
                decltype(Op<RW_PP_UNPAREN TArgs>(RW_PP_FOR_EACH_LIST(RW_PATCH_FWD_, __VA_ARGS__)))( \
                    SelfT * RW_PP_FOR_EACH(RW_PATCH_TYPE_, __VA_ARGS__)),                           \
                ::Rw::Patch::TemplateArgs<RW_PP_UNPAREN TArgs>>::Hook()) [[unlikely]]               \
            return (*rwPatchHook_)(self RW_PP_FOR_EACH(RW_PATCH_FWD_, __VA_ARGS__));                \
    } while (false)

// First line of an instance operation: RW_PATCH(Class, Operation, parameters...);
#define RW_PATCH(Class, Op, ...) RW_PATCH_OVERLOAD(Class, Op, 0 __VA_OPT__(, ) __VA_ARGS__)
// The same for the overload numbered N (0 = first declared).
#define RW_PATCH_OVERLOAD(Class, Op, N, ...) \
    RW_PATCH_SITE_(Class, Op, N, std::remove_pointer_t<decltype(this)>, this __VA_OPT__(, ) __VA_ARGS__)
// First line of a static operation: the hook gets a null instance.
#define RW_PATCH_STATIC(Class, Op, ...) RW_PATCH_STATIC_OVERLOAD(Class, Op, 0 __VA_OPT__(, ) __VA_ARGS__)
#define RW_PATCH_STATIC_OVERLOAD(Class, Op, N, ...) \
    RW_PATCH_SITE_(Class, Op, N, Class, static_cast<Class*>(nullptr) __VA_OPT__(, ) __VA_ARGS__)

// First line of an instance of a member template: RW_PATCH_TEMPLATE(Class, Op, (T, U), parameters...);
// the template overloads of one name are numbered among themselves, in declaration order.
#define RW_PATCH_TEMPLATE(Class, Op, TArgs, ...) \
    RW_PATCH_TEMPLATE_OVERLOAD(Class, Op, TArgs, 0 __VA_OPT__(, ) __VA_ARGS__)
#define RW_PATCH_TEMPLATE_OVERLOAD(Class, Op, TArgs, N, ...)                            \
    RW_PATCH_TEMPLATE_SITE_(Class, Op, TArgs, N, std::remove_pointer_t<decltype(this)>, \
                            this __VA_OPT__(, ) __VA_ARGS__)
// The same for a static member template, or (Class = Rw::Patch::Scope<"Name">) a free one.
#define RW_PATCH_STATIC_TEMPLATE(Class, Op, TArgs, ...) \
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(Class, Op, TArgs, 0 __VA_OPT__(, ) __VA_ARGS__)
#define RW_PATCH_STATIC_TEMPLATE_OVERLOAD(Class, Op, TArgs, N, ...) \
    RW_PATCH_TEMPLATE_SITE_(Class, Op, TArgs, N, Class,             \
                            static_cast<Class*>(nullptr) __VA_OPT__(, ) __VA_ARGS__)

// The same stub declared in the class (RW_PATCH_BASE_DECLARE) and defined with its registration in
// one source (RW_PATCH_BASE_DEFINE, same arguments), for a class whose header many units include:
// the stub and its registration then compile once, not in every unit.
#define RW_PATCH_BASE_DECLARE(Class, Base, Op, ...) \
    RW_PATCH_BASE_DECLARE_OVERLOAD(Class, Base, Op, 0, __VA_ARGS__)
#define RW_PATCH_BASE_DECLARE_OVERLOAD(Class, Base, Op, N, ...)                                \
    static ::Rw::Patch::BaseFunctionOf<Class, __VA_ARGS__>::type RwPatchBaseStub_##Op##_##N(); \
    static const ::Rw::Patch::BaseRegistration<Class, #Op, N, __VA_ARGS__> RwPatchBaseReg_##Op##_##N
#define RW_PATCH_BASE_DEFINE(Class, Base, Op, ...) \
    RW_PATCH_BASE_DEFINE_OVERLOAD(Class, Base, Op, 0, __VA_ARGS__)
#define RW_PATCH_BASE_DEFINE_OVERLOAD(Class, Base, Op, N, ...)                                         \
    ::Rw::Patch::BaseFunctionOf<Class, __VA_ARGS__>::type Class::RwPatchBaseStub_##Op##_##N() {        \
        return [](Class* rwSelf_, auto&&... rwArgs_) -> decltype(auto) {                               \
            return rwSelf_->Base::Op(std::forward<decltype(rwArgs_)>(rwArgs_)...);                     \
        };                                                                                             \
    }                                                                                                  \
    const ::Rw::Patch::BaseRegistration<Class, #Op, N, __VA_ARGS__> Class::RwPatchBaseReg_##Op##_##N { \
        &Class::RwPatchBaseStub_##Op##_##N                                                             \
    }

// The slot of an inline function in a header that many units include: the header declares the
// slot's instantiation extern (RW_PATCH_EXTERN_SLOT) and one source of its library instantiates it
// (RW_PATCH_INSTANTIATE_SLOT), so its virtual members and its generic-hook adapter compile once,
// not in every unit. The signature is the hook's, R(Class*, parameter types...); a signature that
// matches no site changes nothing.
#define RW_PATCH_EXTERN_SLOT(...) extern template class ::Rw::Patch::Slot<__VA_ARGS__>
#define RW_PATCH_INSTANTIATE_SLOT(...) template class ::Rw::Patch::Slot<__VA_ARGS__>

// First line of a constructor; its hook runs after the body.
#define RW_PATCH_CTOR(Class, ...) RW_PATCH_CTOR_OVERLOAD(Class, 0 __VA_OPT__(, ) __VA_ARGS__)
#define RW_PATCH_CTOR_OVERLOAD(Class, N, ...)                                                          \
    ::Rw::Patch::CtorGuard<Class, N, Class RW_PP_FOR_EACH(RW_PATCH_TYPE_, __VA_ARGS__)> rwPatchCtor_ { \
        this RW_PP_FOR_EACH(RW_PATCH_REF_, __VA_ARGS__)                                                \
    }

// In the body of a class: a stub that calls Base's implementation of Op (signature R(Args...)) on
// an instance of Class; found with Registry::FindBase(class, op). Not for class templates.
#define RW_PATCH_BASE(Class, Base, Op, ...) RW_PATCH_BASE_OVERLOAD(Class, Base, Op, 0, __VA_ARGS__)
#define RW_PATCH_BASE_OVERLOAD(Class, Base, Op, N, ...)                                         \
    static ::Rw::Patch::BaseFunctionOf<Class, __VA_ARGS__>::type RwPatchBaseStub_##Op##_##N() { \
        return [](Class* rwSelf_, auto&&... rwArgs_) -> decltype(auto) {                        \
            return rwSelf_->Base::Op(std::forward<decltype(rwArgs_)>(rwArgs_)...);              \
        };                                                                                      \
    }                                                                                           \
    static inline const ::Rw::Patch::BaseRegistration<Class, #Op, N, __VA_ARGS__>               \
        RwPatchBaseReg_##Op##_##N {                                                             \
        &RwPatchBaseStub_##Op##_##N                                                             \
    }
