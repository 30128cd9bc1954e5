/*
 * Pins the contract of Delegate and MulticastDelegate: equality by function and target, noticing
 * that a target or owner is gone, and calling a chain in order. Components, shared pointers, life
 * tokens and owned callables are bound, their owner is destroyed, and the delegate must then
 * report itself missing. The chain tests show that Invoke walks a snapshot and that a throwing
 * callback does not stop the next one.
 */
#include "foundation/base/delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"

namespace {

struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};

// log starts out null and A and B use it unchecked, so a test that calls them sets it first; tests
// that just compare delegates leave it null.
struct Target : Named {
    std::vector<std::string>* log = nullptr;
    void A() { log->push_back("A"); }
    void B() { log->push_back("B"); }
    int Twice(int x) const { return 2 * x; }
};

void Free() {}
void OtherFree() {}

class Widget : public engine::MonoBehaviour {
public:
    void Poke() {}
};

using Action = Delegate<void()>;

TEST(DelegateTest, EqualWhenFunctionAndTargetAreTheSame) {
    Target t1, t2;
    const Action a1(&t1, &Target::A);
    struct Case {
        Action other;
        bool equal;
    };
    for (const Case& c :
         {Case{Action(&t1, &Target::A), true}, Case{Action(&t2, &Target::A), false},
          Case{Action(&t1, &Target::B), false}, Case{Action(&Free), false}, Case{Action(), false}}) {
        EXPECT_EQ(a1 == c.other, c.equal);
        if (c.equal) {
            // Equal delegates must hash alike. Unequal ones are not checked, since two different
            // delegates may share a hash.
            EXPECT_EQ(a1.Hash(), c.other.Hash());
        }
    }
    EXPECT_EQ(Action(&Free), Action(&Free));
    EXPECT_NE(Action(&Free), Action(&OtherFree));
    EXPECT_EQ(Action(), Action(nullptr));
    EXPECT_EQ(Delegate<int(int)>(&t1, &Target::Twice)(4), 8);  // const member functions too

    // An owned callable has its own identity: a copy equals its source, but a delegate made from
    // another lambda does not, though both do nothing.
    auto owned = Action::FromCallable([] {});
    const Action copy = owned;
    EXPECT_EQ(owned, copy);
    EXPECT_NE(owned, Action::FromCallable([] {}));
}

TEST(DelegateTest, TargetIdentityIsTheWholeObject) {
    Target t;
    const Action a(&t, &Target::A);
    // The same object seen through its base class; the delegate has to recognise it by either
    // pointer type.
    const Named* asBase = &t;
    EXPECT_TRUE(a.IsBoundTo(asBase));
    EXPECT_TRUE(a.IsBoundTo(&t));
    // A free function has no target, and a null pointer must not count as a match for that.
    EXPECT_FALSE(Action(&Free).IsBoundTo(static_cast<const void*>(nullptr)));
    EXPECT_EQ(Action(&Free).Target(), nullptr);
}

TEST(DelegateTest, KnowsWhenItsTargetIsGone) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("w");
    Widget* w = go->AddComponent<Widget>();
    const Action engineBound(w, &Widget::Poke);
    auto shared = std::make_shared<Target>();
    const Action sharedBound(shared, &Target::A);
    EXPECT_FALSE(engineBound.IsMissing());
    EXPECT_FALSE(sharedBound.IsMissing());
    EXPECT_EQ(shared.use_count(), 1);  // not kept alive by the delegate

    // The component goes with its game object, so w dangles from here on and only the delegate may
    // be asked about it.
    engine::Object::DestroyImmediate(go);
    shared.reset();
    EXPECT_TRUE(engineBound.IsMissing());
    EXPECT_TRUE(sharedBound.IsMissing());
    EXPECT_FALSE(Action(&Free).IsMissing());
}

TEST(DelegateTest, ADelegateWhoseTargetOrOwnerIsGoneCallsNothing) {
    engine::Player player;
    int pokes = 0;
    struct Counter : engine::MonoBehaviour {
        void Poke() { ++*pokes; }
        int* pokes = nullptr;
    };
    engine::GameObject* go = engine::GameObject::Create("w");
    Counter* c = go->AddComponent<Counter>();
    c->pokes = &pokes;
    const Action member(c, &Counter::Poke);
    // The lambda captures nothing that dies with go; Owned is what ties it to go, so it counts as
    // gone once go is destroyed.
    const Action owned = Action::FromCallable(engine::Owned(go, [&pokes] { ++pokes; }));
    // Not a platform object, so it carries a LifeToken. The delegate gets the token along with the
    // raw pointer and can tell from it that the object has been destroyed.
    struct Plain {
        void Poke() { ++*pokes; }
        engine::LifeToken life;
        int* pokes = nullptr;
    };
    auto plain = std::make_unique<Plain>();
    plain->pokes = &pokes;
    const Action tokened(plain->life, plain.get(), &Plain::Poke);
    member();
    owned();
    tokened();
    // One call through each of the three delegates. After the owners are gone the same three calls
    // must leave the count at 3.
    EXPECT_EQ(pokes, 3);
    engine::Object::DestroyImmediate(go);
    plain.reset();
    EXPECT_TRUE(member.IsMissing());
    EXPECT_TRUE(owned.IsMissing());
    EXPECT_TRUE(tokened.IsMissing());
    member();  // the freed component is not called
    owned();
    tokened();
    EXPECT_EQ(pokes, 3);
    const Delegate<int()> answer =
        Delegate<int()>::FromCallable(engine::Owned(std::make_shared<int>(), [] { return 7; }));
    EXPECT_EQ(answer(), 0) << "the owner (a temporary) went at once: a gone delegate answers the default";
}

TEST(DelegateTest, OwnedCallablesDescribeThemselves) {
    struct ScriptFunction {
        void operator()() const {}
        std::string ToString() const { return "function: 0x1234"; }
    };
    const Action a = Action::FromCallable(ScriptFunction{});
    EXPECT_TRUE(a.IsOwnedCallable());
    EXPECT_EQ(a.Describe(), "function: 0x1234");
    EXPECT_EQ(Action(&Free).Describe(), "");
    // An empty delegate throws when called, unlike one whose target is gone, which quietly does
    // nothing.
    EXPECT_THROW(Action()(), std::bad_function_call);
}

TEST(MulticastDelegateTest, RemoveTakesTheLastOccurrenceAndInvokeRunsASnapshot) {
    std::vector<std::string> log;
    Target t;
    t.log = &log;
    MulticastDelegate<void()> chain;
    chain.Add(Action(&t, &Target::A));
    chain.Add(Action(&t, &Target::B));
    chain.Add(Action(&t, &Target::A));
    // From A, B, A the last A goes and A, B remains; taking the first one would have logged B, A.
    EXPECT_TRUE(chain.Remove(Action(&t, &Target::A)));
    chain.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(chain.Remove(Action(&Free)));

    log.clear();
    MulticastDelegate<void()> growing;
    struct Adder {
        MulticastDelegate<void()>* chain;
        Action added;
        void Run() { chain->Add(added); }
    } adder{&growing, Action(&t, &Target::B)};
    growing.Add(Action(&adder, &Adder::Run));
    // This call walks just Run and leaves Run, B in the chain. The next walks both, logs one B and
    // appends another that has not run yet.
    growing.Invoke();
    EXPECT_TRUE(log.empty());  // added during the call: runs next time
    growing.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

TEST(MulticastDelegateTest, AThrowingCallbackIsLoggedAndTheNextOneRuns) {
    std::vector<std::string> log;
    Target t;
    t.log = &log;
    MulticastDelegate<void()> chain;
    chain.Add(Action::FromCallable([] { throw std::runtime_error("listener broke"); }));
    chain.Add(Action(&t, &Target::A));
    engine::LogCapture capture;
    chain.Invoke();
    // A stands behind the throwing callback, so its entry shows that the exception was caught
    // inside Invoke for that callback alone.
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Exception, "listener broke"), 1u);
}

}  // namespace
