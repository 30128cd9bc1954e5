/*
 * Exercises the patch macros, slots and registry through probe classes whose bodies start with a
 * patch macro. A test finds a slot by class, operation and overload number, installs a typed or
 * generic hook on it, calls the probe and checks whether the hook or the body answered. Base stubs
 * work the other way round: they let a hook call the implementation that a probe overrides. All
 * tests share one registry instance, so the fixture clears the hooks after each test, while the
 * slots themselves stay registered.
 */
#include "foundation/patch/patch_hook.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace PatchProbe {

// Its results differ from those of the overrides, so a test can tell which body ran: for 5, Value
// gives 6 here, 10 in Derived and 15 in DeclaredStub.
class Base {
public:
    virtual ~Base() = default;
    virtual int Value(int x) { return x + 1; }

protected:
    // Protected on purpose of access: outside code can't call it, so reaching it shows that a stub
    // made inside the derived class can.
    virtual std::string Secret() const { return "base"; }
};

// Bodies leave traces for the tests to read: constructors append to `order`, Touch counts in
// `touched`, and the rest answer through their results.
class Derived : public Base {
public:
    Derived() {
        // The macro stands first, yet a constructor hook runs only after the body has finished, so
        // it sees the text appended below.
        RW_PATCH_CTOR(Derived);
        order += "body;";
    }
    explicit Derived(int start) {
        // The number 1 keeps this constructor's slot apart from the default one's, and the
        // arguments after it are handed to the hook.
        RW_PATCH_CTOR_OVERLOAD(Derived, 1, start);
        order += "body(" + std::to_string(start) + ");";
    }

    int Value(int x) override {
        // With a hook set, the call returns the hook's result from here and the body below doesn't
        // run.
        RW_PATCH(Derived, Value, x);
        return x * 2;
    }
    std::string Secret() const override {
        RW_PATCH(Derived, Secret);
        return "derived";
    }
    void Touch() {
        RW_PATCH(Derived, Touch);
        ++touched;
    }
    int Sum(int a) const {
        RW_PATCH(Derived, Sum, a);
        return a;
    }
    int Sum(int a, int b) const {
        // Both Sum forms share a name, so the second needs a number of its own; RW_PATCH registers
        // the first as 0.
        RW_PATCH_OVERLOAD(Derived, Sum, 1, a, b);
        return a + b;
    }
    static std::string Join(const std::string& a, std::string b) {
        // Hooks for static operations still take a Derived* first, which arrives null.
        RW_PATCH_STATIC(Derived, Join, a, b);
        return a + "+" + b;
    }
    Derived& Self() {
        RW_PATCH(Derived, Self);
        return *this;
    }

    std::string order;
    int touched = 0;

    // The signature is written without the instance, but the finished stub takes it first, as
    // int(Derived*, int). Calling the stub runs Base's version even though the object overrides
    // it.
    RW_PATCH_BASE(Derived, Base, Value, int(int));
    RW_PATCH_BASE(Derived, Base, Secret, std::string());
};

// A stub declared in the class and defined, with its registration, out of it (as in a source).
class DeclaredStub : public Base {
public:
    int Value(int x) override {
        RW_PATCH(DeclaredStub, Value, x);
        return x * 3;
    }
    std::string Secret() const override { return "declared"; }

    RW_PATCH_BASE_DECLARE(DeclaredStub, Base, Value, int(int));
    // Registered as overload 1 although it is the only Secret stub here, so a lookup with the
    // default number finds nothing.
    RW_PATCH_BASE_DECLARE_OVERLOAD(DeclaredStub, Base, Secret, 1, std::string());
};
RW_PATCH_BASE_DEFINE(DeclaredStub, Base, Value, int(int));
RW_PATCH_BASE_DEFINE_OVERLOAD(DeclaredStub, Base, Secret, 1, std::string());

// The enumerators are 0 and 1, so Convert<int>(Level::High) gives 1 and Convert<Level>(0) gives
// Low.
enum class Level { Low, High };

// Member templates: every instantiation has its own slot, named with its template arguments.
class Generic {
public:
    template <class T>
    std::string Show(T value) {
        // The template argument list becomes part of the operation name, so a call with an int
        // uses the slot "Show<int>".
        RW_PATCH_TEMPLATE(Generic, Show, (T), value);
        return "show " + std::to_string(value);
    }
    template <class T>
    std::string Show(T value, int times) {
        // The overload number applies within each instantiation: Show(4, 2) belongs to "Show<int>"
        // with number 1.
        RW_PATCH_TEMPLATE_OVERLOAD(Generic, Show, (T), 1, value, times);
        return std::to_string(value) + "x" + std::to_string(times);
    }
    template <class T, class U>
    static T Convert(U value) {
        // The inner parentheses keep the comma of (T, U) from splitting it into two macro
        // arguments. T can't be deduced and is named by the caller, while U comes from the value.
        RW_PATCH_STATIC_TEMPLATE(Generic, Convert, (T, U), value);
        return static_cast<T>(value);
    }
};

template <class T>
T Twice(T value) {
    // A free function has no class to supply the first part of the key, so Scope provides
    // "PatchProbe.Free" instead.
    RW_PATCH_STATIC_TEMPLATE(Rw::Patch::Scope<"PatchProbe.Free">, Twice, (T), value);
    return value + value;
}

}  // namespace PatchProbe

namespace {

using PatchProbe::Derived;
using Rw::Patch::Registry;

// The string a base stub's generic form answers for the object, caught through its frame.
template <class T>
std::string StringResultOf(const Rw::Patch::BaseStubBase& stub, T& self) {
    std::string got;
    // The frame carries the object, no arguments and the expected result type. The callback
    // captures nothing, so it reaches `got` through the context pointer; `got` must therefore
    // outlive the Invoke call.
    Rw::Patch::Frame frame(
        Rw::Patch::Value::Of(self), {}, typeid(std::string),
        [](void* context, const Rw::Patch::Value& v) {
            *static_cast<std::string*>(context) = v.As<const std::string>();
        },
        &got);
    stub.Invoke(frame);
    return got;
}

class PatchHookTest : public ::testing::Test {
protected:
    // The registry outlives each test. A hook left set would alter later results, and one that
    // captured a test's locals by reference would be left pointing at dead variables.
    void TearDown() override { Registry::Instance().ClearAll(); }
    // Covers Derived's operations only; constructors and base stubs are looked up with
    // FindConstructor and FindBase.
    Rw::Patch::SlotBase& Slot(std::string_view op, int overload = 0) {
        Rw::Patch::SlotBase* slot = Registry::Instance().Find("PatchProbe.Derived", op, overload);
        EXPECT_NE(slot, nullptr) << op;
        return *slot;
    }
};

TEST_F(PatchHookTest, SlotsAreRegisteredByClassOperationAndOverloadBeforeFirstUse) {
    // Nothing of Derived has run yet in this test binary's order of tests, and the slots are there.
    auto& registry = Registry::Instance();
    EXPECT_NE(registry.Find("PatchProbe.Derived", "Sum", 0), nullptr);
    EXPECT_NE(registry.Find("PatchProbe::Derived", "Sum", 1), nullptr);  // C++ spelling works too
    EXPECT_EQ(registry.Find("PatchProbe.Derived", "Sum", 2), nullptr);
    EXPECT_NE(registry.FindConstructor("PatchProbe.Derived", 0), nullptr);
    EXPECT_NE(registry.FindConstructor("PatchProbe.Derived", 1), nullptr);
    EXPECT_NE(registry.FindBase("PatchProbe.Derived", "Value"), nullptr);
    EXPECT_EQ(registry.Find("PatchProbe.Derived", "Missing"), nullptr);
    // The instance comes first in a slot's signature, and it is const here because Sum is a const
    // method.
    EXPECT_EQ(Slot("Sum", 1).Signature(), typeid(int(const Derived*, int, int)));
}

TEST_F(PatchHookTest, PatchedOperationReturnsTheHooksResultAndUnpatchedRunsItsBody) {
    Derived d;
    EXPECT_EQ(d.Value(5), 10);
    Slot("Value").Set<int(Derived*, int)>([](Derived* self, int x) {
        self->touched = 100;
        return x - 1;
    });
    EXPECT_EQ(d.Value(5), 4);
    EXPECT_EQ(d.touched, 100);  // the hook got the instance
    // Clear removes the hook but not the slot, so the body answers again with 5 * 2 = 10.
    Slot("Value").Clear();
    EXPECT_EQ(d.Value(5), 10);
}

TEST_F(PatchHookTest, VoidStaticConstAndOverloadedOperations) {
    Derived d;
    Slot("Touch").Set<void(Derived*)>([](Derived*) {});
    d.Touch();
    EXPECT_EQ(d.touched, 0);  // replaced: the body did not run

    // Only overload 1 is hooked: Sum(3) still returns 3 from its body, while Sum(3, 4) gives 3 * 4
    // = 12 instead of 7.
    Slot("Sum", 1).Set<int(const Derived*, int, int)>([](const Derived*, int a, int b) { return a * b; });
    EXPECT_EQ(d.Sum(3), 3);
    EXPECT_EQ(d.Sum(3, 4), 12);

    // Starts non-null, so finding null afterwards proves that the hook ran and stored what it was
    // given.
    const Derived* seen = &d;
    Slot("Join").Set<std::string(Derived*, const std::string&, std::string)>(
        [&seen](Derived* self, const std::string& a, std::string b) {
            seen = self;
            return b + a;
        });
    EXPECT_EQ(Derived::Join("a", "b"), "ba");
    EXPECT_EQ(seen, nullptr);  // static operations hand over no instance
}

TEST_F(PatchHookTest, ConstructorHookRunsAfterTheBody) {
    // Constructor hooks return void and receive the new instance followed by the constructor's
    // arguments.
    Registry::Instance()
        .FindConstructor("PatchProbe.Derived", 1)
        ->Set<void(Derived*, int)>(
            [](Derived* self, int start) { self->order += "hook(" + std::to_string(start) + ");"; });
    Derived patched(7);
    EXPECT_EQ(patched.order, "body(7);hook(7);");
    Derived other;  // the other constructor has its own slot
    EXPECT_EQ(other.order, "body;");
}

TEST_F(PatchHookTest, BaseCallStubReachesTheOverriddenImplementation) {
    const auto* stub = Registry::Instance().FindBase("PatchProbe.Derived", "Value");
    ASSERT_NE(stub, nullptr);
    // For 5 the stub gives 5 + 1 = 6 and the hook adds 100, making 106. Calling self->Value(x)
    // here instead would enter this same hook again without end.
    Slot("Value").Set<int(Derived*, int)>([stub](Derived* self, int x) {
        return stub->As<int(Derived*, int)>()(self, x) + 100;  // base gives x + 1
    });
    Derived d;
    EXPECT_EQ(d.Value(5), 106);

    // Protected members of the base are reachable too, and the generic form answers through a frame.
    const auto* secret = Registry::Instance().FindBase("PatchProbe.Derived", "Secret");
    ASSERT_NE(secret, nullptr);
    // The stub answers "base" for an object whose own Secret, called normally, still answers
    // "derived".
    EXPECT_EQ(StringResultOf(*secret, d), "base");
    EXPECT_EQ(d.Secret(), "derived");
}

TEST_F(PatchHookTest, BaseCallStubDefinedOutOfTheClassIsRegisteredAndReachesTheBase) {
    const auto& registry = Registry::Instance();
    EXPECT_EQ(registry.FindBase("PatchProbe.DeclaredStub", "Secret"), nullptr);  // it is overload 1
    const auto* secret = registry.FindBase("PatchProbe.DeclaredStub", "Secret", 1);
    ASSERT_NE(secret, nullptr);
    const auto* stub = registry.FindBase("PatchProbe::DeclaredStub", "Value");
    ASSERT_NE(stub, nullptr);
    // The stub's instance type is the class that declares it, not Base.
    EXPECT_EQ(stub->Signature(), typeid(int(PatchProbe::DeclaredStub*, int)));

    PatchProbe::DeclaredStub d;
    EXPECT_EQ(d.Value(5), 15);
    EXPECT_EQ(stub->As<int(PatchProbe::DeclaredStub*, int)>()(&d, 5), 6);  // the base's x + 1
    EXPECT_EQ(StringResultOf(*secret, d), "base");
}

TEST_F(PatchHookTest, GenericHookSeesTypedArgumentsAndReturnsTheResult) {
    // ASSERT_EQ leaves the enclosing function on failure, which compiles here because the lambda
    // returns void.
    Slot("Join").SetGeneric([](Rw::Patch::Frame& f) {
        ASSERT_EQ(f.Args().size(), 2u);
        // The first argument must be read as const because Join takes it by const reference; the
        // second is passed by value and is read as plain std::string.
        std::string joined = f.Args()[0].As<const std::string>() + "|" + f.Args()[1].As<std::string>();
        f.Return(joined);
    });
    EXPECT_EQ(Derived::Join("x", "y"), "x|y");

    // A hook that gives nothing back yields the empty result; a wrong type is refused.
    Slot("Sum", 1).SetGeneric([](Rw::Patch::Frame&) {});
    Derived d;
    // The hook never calls Return, so the result is 0, not the 5 that the body would give.
    EXPECT_EQ(d.Sum(2, 3), 0);
    Slot("Sum", 1).SetGeneric([](Rw::Patch::Frame& f) {
        std::string wrong = "no";
        f.Return(wrong);
    });
    // The mismatch between the string and Sum's int result surfaces as an exception from the
    // patched call itself.
    EXPECT_THROW(d.Sum(2, 3), Rw::Patch::PatchError);
    Slot("Join").SetGeneric([](Rw::Patch::Frame& f) { (void)f.Args()[0].As<int>(); });
    EXPECT_THROW(Derived::Join("x", "y"), Rw::Patch::PatchError);
    Slot("Join").SetGeneric([](Rw::Patch::Frame& f) { (void)f.Args()[0].As<std::string>(); });  // it is const
    EXPECT_THROW(Derived::Join("x", "y"), Rw::Patch::PatchError);
}

TEST_F(PatchHookTest, ReferenceResultsAndSignatureChecks) {
    Derived a, b;
    // Comparing addresses below shows that a reference result refers to `b` itself and not to a
    // copy.
    Slot("Self").SetGeneric([&b](Rw::Patch::Frame& f) { f.Return(b); });
    EXPECT_EQ(&a.Self(), &b);
    // Self returns Derived&, so a hook returning int is refused when it is set, before any call is
    // made.
    EXPECT_THROW(Slot("Self").Set<int(Derived*)>([](Derived*) { return 1; }), Rw::Patch::PatchError);
}

TEST_F(PatchHookTest, ASecondSignatureUnderOneKeyIsRefused) {
    // Derived::Value is already registered as int(Derived*, int); the void result alone makes this
    // a different signature.
    Rw::Patch::Slot<void(Derived*, int)> other;
    EXPECT_THROW(
        Registry::Instance().Add("PatchProbe::Derived", "Value", 0, Rw::Patch::Kind::Operation, other),
        Rw::Patch::PatchError);
}

// The registry's index tells keys apart by every part: class, operation, overload and kind.
TEST_F(PatchHookTest, KeysDifferingInOnePartAreFoundApart) {
    using Rw::Patch::Kind;
    // Static because the registry hands back these very addresses and its entries remain after the
    // test ends.
    static Rw::Patch::Slot<void(Derived*, int)> op0;
    static Rw::Patch::Slot<void(Derived*, float)> op1;
    static Rw::Patch::Slot<void(Derived*)> ctor;
    static Rw::Patch::Slot<void(Derived*, char)> joined;
    auto& registry = Registry::Instance();
    registry.Add("PatchProbe::Keyed", "Op", 0, Kind::Operation, op0);
    registry.Add("PatchProbe::Keyed", "Op", 1, Kind::Operation, op1);
    registry.Add("PatchProbe::Keyed", ".ctor", 0, Kind::Constructor, ctor);
    // Class and operation run together spell the same text as "Keyed" with "Op", so this catches
    // an index that loses the boundary between the parts.
    registry.Add("PatchProbe::KeyedOp", "", 0, Kind::Operation, joined);
    EXPECT_EQ(registry.Find("PatchProbe.Keyed", "Op", 0), &op0);
    EXPECT_EQ(registry.Find("PatchProbe::Keyed", "Op", 1), &op1);
    EXPECT_EQ(registry.Find("PatchProbe.Keyed", "Op", 2), nullptr);
    EXPECT_EQ(registry.FindConstructor("PatchProbe.Keyed", 0), &ctor);
    EXPECT_EQ(registry.Find("PatchProbe.Keyed", ".ctor", 0), nullptr);  // a constructor, not an operation
    EXPECT_EQ(registry.Find("PatchProbe.KeyedOp", "", 0), &joined);
    EXPECT_EQ(registry.Find("PatchProbe.Key", "edOp", 0), nullptr);
    // The same site registered again (another translation unit) keeps its one entry.
    registry.Add("PatchProbe::Keyed", "Op", 0, Kind::Operation, op0);
    int seen = 0;
    // Entries list the class in script spelling, with '.', although it was added with "::".
    for (const auto& e : registry.Entries())
        seen += e.className == "PatchProbe.Keyed" && e.operation == "Op" && e.overload == 0;
    EXPECT_EQ(seen, 1);
}

// Overload numbers of one digit and of several (and a negative one) are keys of their own: "12" is
// neither "1" nor "2", and "-1" is not "1".
TEST_F(PatchHookTest, OverloadNumbersOfAnyLengthAreFoundApart) {
    using Rw::Patch::Kind;
    static Rw::Patch::Slot<void(Derived*, int)> slots[6];
    // Chosen to share digits and prefixes: 1 begins both 12 and 123, 21 reverses 12, and -1
    // differs from 1 only by its sign.
    const int overloads[] = {1, 2, 12, 21, 123, -1};
    auto& registry = Registry::Instance();
    for (int i = 0; i < 6; ++i)
        registry.Add("PatchProbe::Numbered", "Op", overloads[i], Kind::Operation, slots[i]);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(overloads[i]);
        EXPECT_EQ(registry.Find("PatchProbe.Numbered", "Op", overloads[i]), &slots[i]);
    }
    // Unregistered neighbours of the numbers above, such as 120 beside 12 and 123, must not match
    // on a shared prefix.
    for (int absent : {0, 3, 10, 11, 22, 120, -2, -12})
        EXPECT_EQ(registry.Find("PatchProbe.Numbered", "Op", absent), nullptr) << absent;
}

// Script spelling turns each "::" from the left into '.', and nothing else.
TEST(ScriptTypeName, EachDoubleColonFromTheLeftBecomesADot) {
    // Pairs are taken from the left, so in ":::" the first two colons become '.' and the third
    // stays. Names inside template arguments are converted too.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"Plain", "Plain"},
        {"::", "."},
        {":", ":"},
        {":::", ".:"},
        {"::::", ".."},
        {"a:b", "a:b"},
        {"a::b", "a.b"},
        {"Outer::Inner::Leaf", "Outer.Inner.Leaf"},
        {"::Leading", ".Leading"},
        {"Trailing::", "Trailing."},
        {"Trailing:", "Trailing:"},
        {"Box<ns::Item, std::vector<int>>", "Box<ns.Item, std.vector<int>>"},
        {"(anonymous namespace)::Twin", "(anonymous namespace).Twin"},
    };
    for (const auto& [cpp, script] : cases)
        EXPECT_EQ(Rw::Patch::ScriptTypeName(cpp), script) << "'" << cpp << "'";
}

// Two files' unnamed-namespace types of one spelling are two types under one key: the first keeps
// it, and the second's site stays unpatched instead of failing.
TEST_F(PatchHookTest, FileLocalTypesOfOneSpellingKeepTheFirstSlot) {
    // Compilers spell the unnamed namespace differently, and both spellings get this lenient
    // treatment; for a named class a second signature throws.
    for (const char* owner : {"{anonymous}::Twin", "(anonymous namespace)::Twin"}) {
        SCOPED_TRACE(owner);
        // Being static, these two slots are the same objects in both rounds of the loop,
        // registered under each owner in turn.
        static Rw::Patch::Slot<void(Derived*, int)> first;
        static Rw::Patch::Slot<void(Derived*, float)> second;
        Registry::Instance().Add(owner, "Op", 0, Rw::Patch::Kind::Operation, first);
        EXPECT_NO_THROW(Registry::Instance().Add(owner, "Op", 0, Rw::Patch::Kind::Operation, second));
        EXPECT_EQ(Registry::Instance().Find(owner, "Op", 0), &first);
    }
}

TEST_F(PatchHookTest, InstantiationsOfOneMemberTemplateHaveSlotsOfTheirOwn) {
    using PatchProbe::Generic;
    using PatchProbe::Level;
    auto& registry = Registry::Instance();
    Generic g;
    // Using a template here is what instantiates it and so gives it a slot. std::to_string prints
    // a double with six decimals, hence "2.500000" below.
    EXPECT_EQ(g.Show(3), "show 3");
    EXPECT_EQ(g.Show(2.5), "show 2.500000");
    EXPECT_EQ(g.Show(4, 2), "4x2");
    EXPECT_EQ(Generic::Convert<int>(Level::High), 1);
    EXPECT_EQ(Generic::Convert<Level>(0), Level::Low);
    EXPECT_EQ(PatchProbe::Twice(4), 8);

    // Both instantiations registered side by side, each under its arguments; no plain "Show".
    struct Case {
        const char* cls;
        const char* op;
        int overload;
        const std::type_info& signature;
    };
    // Even the static Convert has Generic* first in its signature. Names inside the template
    // arguments may be spelled with '.' or "::", as the two Convert<int, ...> rows show.
    const Case cases[] = {
        {"PatchProbe.Generic", "Show<int>", 0, typeid(std::string(Generic*, int))},
        {"PatchProbe.Generic", "Show<double>", 0, typeid(std::string(Generic*, double))},
        {"PatchProbe.Generic", "Show<int>", 1, typeid(std::string(Generic*, int, int))},
        {"PatchProbe.Generic", "Convert<int, PatchProbe.Level>", 0, typeid(int(Generic*, Level))},
        {"PatchProbe.Generic", "Convert<int, PatchProbe::Level>", 0, typeid(int(Generic*, Level))},
        {"PatchProbe.Generic", "Convert<PatchProbe.Level, int>", 0, typeid(Level(Generic*, int))},
        {"PatchProbe.Free", "Twice<int>", 0, typeid(int(Rw::Patch::Scope<"PatchProbe.Free">*, int))},
    };
    for (const Case& c : cases) {
        const Rw::Patch::SlotBase* slot = registry.Find(c.cls, c.op, c.overload);
        ASSERT_NE(slot, nullptr) << c.op << "#" << c.overload;
        EXPECT_EQ(slot->Signature(), c.signature) << c.op;
    }
    EXPECT_EQ(registry.Find("PatchProbe.Generic", "Show"), nullptr);
    // The two-argument Show is used only with an int, so its double form has no slot.
    EXPECT_EQ(registry.Find("PatchProbe.Generic", "Show<double>", 1), nullptr);

    // A hook on one instantiation leaves the other running its body.
    registry.Find("PatchProbe.Generic", "Show<int>")->Set<std::string(Generic*, int)>([](Generic*, int v) {
        return "hooked " + std::to_string(v);
    });
    EXPECT_EQ(g.Show(3), "hooked 3");
    EXPECT_EQ(g.Show(2.5), "show 2.500000");
    EXPECT_EQ(g.Show(4, 2), "4x2");
    registry.Find("PatchProbe.Free", "Twice<int>")->SetGeneric([](Rw::Patch::Frame& f) {
        int tripled = f.Args()[0].As<int>() * 3;
        f.Return(tripled);
    });
    EXPECT_EQ(PatchProbe::Twice(4), 12);
    // The hook sits on Twice<int> alone: 4 gives 4 * 3 = 12, while 4.0 goes through the double
    // instantiation and its body gives 8.0.
    EXPECT_EQ(PatchProbe::Twice(4.0), 8.0);
}

TEST_F(PatchHookTest, ClearAllUnpatchesEverything) {
    Derived d;
    Slot("Value").Set<int(Derived*, int)>([](Derived*, int) { return 0; });
    Slot("Sum").Set<int(const Derived*, int)>([](const Derived*, int) { return 0; });
    Registry::Instance().ClearAll();
    EXPECT_EQ(d.Value(2), 4);
    EXPECT_EQ(d.Sum(2), 2);
    // The slot can still be found after ClearAll; it merely has no hook.
    EXPECT_FALSE(Slot("Value").IsSet());
}

TEST_F(PatchHookTest, SlotsAndStubsDescribeTheirParameters) {
    // Join(const std::string& a, std::string b) is static on Derived; Self() answers Derived&.
    const auto params = Slot("Join").Params();
    ASSERT_EQ(params.size(), 2u);
    // The reported type is bare, without const or reference; byRef tells whether the parameter is
    // a reference.
    EXPECT_EQ(*params[0].type, typeid(std::string));
    EXPECT_TRUE(params[0].byRef);
    EXPECT_FALSE(params[1].byRef);
    EXPECT_EQ(*Slot("Join").ResultInfo().type, typeid(std::string));
    EXPECT_EQ(*Slot("Self").SelfInfo().type, typeid(PatchProbe::Derived));
    // A free function template has no instance: every scope reads as the one NoInstance.
    EXPECT_EQ(*Registry::Instance().Find("PatchProbe.Free", "Twice<int>")->SelfInfo().type,
              typeid(Rw::Patch::NoInstance));
    EXPECT_TRUE(Slot("Self").ResultInfo().byRef);
    const auto* stub = Registry::Instance().FindBase("PatchProbe::Derived", "Value");
    ASSERT_NE(stub, nullptr);
    // The instance isn't counted among the parameters, so a stub of type int(Derived*, int) lists
    // just one.
    ASSERT_EQ(stub->Params().size(), 1u);
    EXPECT_EQ(*stub->Params()[0].type, typeid(int));
    EXPECT_EQ(*stub->ResultInfo().type, typeid(int));
}

}  // namespace
