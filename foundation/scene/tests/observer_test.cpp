// Observer components: callback order, enabling and the delayed self-removal of an emptied
// observer, trigger and collision contacts, lifecycle and per-frame observers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/scene/observer_mono.h"
#include "foundation/scene/observers.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"

namespace {

using Rw::Mono::ObserverMono;
using Strings = std::vector<std::string>;
using engine::Collider;
using engine::GameObject;
using Trigger = ObserverMono::EventTrigger;
using Life = ObserverMono::EventLifecyle;

// Named listeners writing "name" or "name<-other" into a shared journal.
struct Listener {
    // Borrowed, not owned. The actions below bind the listener's own address as well, so a
    // listener must stay in place for as long as an observer may still call it.
    Strings* journal;
    std::string name;
    void Hit(Collider* other) { journal->push_back(name + "<-" + (other ? other->Name() : "null")); }
    void Note() { journal->push_back(name); }
    // std::to_string prints a float with six decimals, 0.5 as "0.500000", so an expected value has
    // to be converted the same way before it is compared.
    void Tick(float dt) { journal->push_back(name + ":" + std::to_string(dt)); }
    void Touch(const engine::Collision& c) {
        journal->push_back(name + "<-" + (c.GetGameObject() ? c.GetGameObject()->Name() : "null"));
    }
    // Journals before it throws, so a test can see that the callback ran even though it failed.
    void Throw() {
        journal->push_back(name);
        throw std::runtime_error("observer callback failed");
    }
    // Builds a fresh action on each call. The tests remove a callback by passing a second action
    // made this way, so a match has to rest on target and method, not on the identity of the
    // action object.
    ObserverMono::TriggerAction OnHit() { return {this, &Listener::Hit}; }
    ObserverMono::LifecycleAction OnNote() { return {this, &Listener::Note}; }
};

// googletest builds a new fixture for each test, so each one starts with an empty journal and its
// own player.
class ObserverTest : public ::testing::Test {
protected:
    // Listeners of one test share the fixture's journal, which makes the order of calls across
    // several listeners comparable as one list.
    Listener Make(const std::string& name) { return Listener{&journal, name}; }
    // A solid or trigger collider on a new object.
    static Collider* Body(const std::string& name, bool trigger) {
        Collider* c = GameObject::Create(name)->AddComponent<Collider>();
        c->SetIsTrigger(trigger);
        return c;
    }

    // Declared before the player and so destroyed after it: the journal still exists while the
    // player is torn down.
    Strings journal;
    engine::Player player;
};

TEST_F(ObserverTest, TheLastRegisteredRunsFirst) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    Listener a = Make("A"), b = Make("B"), c = Make("C");
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerEnter, a.OnHit());
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerEnter, b.OnHit());
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerEnter,
                                a.OnHit());  // twice: runs twice
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerEnter, c.OnHit());
    engine::PhysicsEvents::TriggerEnter(zone, unit);
    // Registered as A, B, A, C and run backwards. The second A is neither merged with the first
    // nor moved.
    EXPECT_EQ(journal, (Strings{"C<-unit", "A<-unit", "B<-unit", "A<-unit"}));
    // The four registrations share one component: registering reuses the observer it finds on the
    // object.
    EXPECT_EQ(zone->GetGameObject()->GetComponents<Rw::Mono::ObserverTriggerEnter>().size(), 1u);
}

TEST_F(ObserverTest, EachTriggerEventHasItsOwnObserver) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    Listener enter = Make("enter"), stay = Make("stay"), exit = Make("exit");
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerEnter, enter.OnHit());
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerStay, stay.OnHit());
    ObserverMono::RegistTrigger(zone->GetGameObject(), Trigger::TriggerExit, exit.OnHit());
    EXPECT_NE(zone->GetGameObject()->GetComponent<Rw::Mono::ObserverTriggerStay>(), nullptr);

    engine::PhysicsEvents::TriggerEnter(zone, unit);
    EXPECT_EQ(journal, Strings{"enter<-unit"});  // not the stay observer
    engine::PhysicsEvents::TriggerStay(zone, unit);
    // The observer sits on the zone and is handed the other collider of the pair, so both calls
    // journal "stay<-unit" whichever collider comes first.
    engine::PhysicsEvents::TriggerStay(unit, zone);  // either order of the pair
    engine::PhysicsEvents::TriggerExit(zone, unit);
    EXPECT_EQ(journal, (Strings{"enter<-unit", "stay<-unit", "stay<-unit", "exit<-unit"}));
}

// Follows the two stages of a removal with a wait: the emptied observer is disabled at once, while
// the component itself goes only when the wait has run out.
TEST_F(ObserverTest, RemovingTheLastCallbackDisablesAndLaterRemovesTheObserver) {
    GameObject* go = Body("zone", true)->GetGameObject();
    Listener a = Make("A"), b = Make("B");
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, a.OnHit());
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, b.OnHit());
    auto* observer = go->GetComponent<Rw::Mono::ObserverTriggerEnter>();

    // The wait is passed here too, but it has no effect on an observer that still holds a
    // callback.
    ObserverMono::RemoveTrigger(go, Trigger::TriggerEnter, a.OnHit(), engine::WaitForSeconds(1.0f));
    EXPECT_TRUE(observer->Enabled());  // B is left
    ObserverMono::RemoveTrigger(go, Trigger::TriggerEnter, b.OnHit(), engine::WaitForSeconds(1.0f));
    EXPECT_FALSE(observer->Enabled());
    player.RunFrames(15);  // half a second: still there
    ASSERT_EQ(go->GetComponent<Rw::Mono::ObserverTriggerEnter>(), observer);
    // Fifteen frames are half a second, so the wait of one second spans about 30 frames. 15 + 20 =
    // 35 frames lie past it.
    player.RunFrames(20);
    EXPECT_EQ(go->GetComponent<Rw::Mono::ObserverTriggerEnter>(), nullptr);
}

// The end of the wait must look at the observer again instead of removing it blindly, or a
// callback registered in the meantime would vanish with the component.
TEST_F(ObserverTest, ARegistrationDuringTheWaitKeepsTheObserver) {
    GameObject* go = Body("zone", true)->GetGameObject();
    Listener a = Make("A");
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, a.OnHit());
    auto* observer = go->GetComponent<Rw::Mono::ObserverTriggerEnter>();
    ObserverMono::RemoveTrigger(go, Trigger::TriggerEnter, a.OnHit(), engine::WaitForSeconds(1.0f));
    player.RunFrames(15);
    // Registering finds the disabled observer, adds the callback and enables it again, so the
    // pointer taken above stays valid.
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, a.OnHit());
    EXPECT_TRUE(observer->Enabled());
    // 15 + 30 = 45 frames since the removal, well past the wait of about 30.
    player.RunFrames(30);
    EXPECT_EQ(go->GetComponent<Rw::Mono::ObserverTriggerEnter>(), observer);
    EXPECT_TRUE(observer->Enabled());
}

TEST_F(ObserverTest, RemovalWithoutAWaitOnlyDisables) {
    GameObject* go = Body("zone", true)->GetGameObject();
    Listener a = Make("A");
    ObserverMono::RegistTrigger(go, Trigger::TriggerExit, a.OnHit());
    ObserverMono::RemoveTrigger(go, Trigger::TriggerExit, a.OnHit());
    // Two seconds of frames. Without a wait no removal is scheduled, so the disabled component
    // stays on the object for a later registration.
    player.RunFrames(60);
    auto* observer = go->GetComponent<Rw::Mono::ObserverTriggerExit>();
    ASSERT_NE(observer, nullptr);
    EXPECT_FALSE(observer->Enabled());
}

TEST_F(ObserverTest, RemoveNeverAddsAnObserver) {
    GameObject* go = GameObject::Create("plain");
    Listener a = Make("A");
    // Compared before and after instead of with a fixed number, since a new object may carry
    // components of its own.
    const int before = go->ComponentCount();
    for (Trigger evt : {Trigger::TriggerEnter, Trigger::TriggerStay, Trigger::TriggerExit})
        ObserverMono::RemoveTrigger(go, evt, a.OnHit(), engine::WaitForSeconds(0.1f));
    // A value that matches none of the three events above has to be ignored, not mapped to some
    // observer.
    ObserverMono::RemoveTrigger(go, static_cast<Trigger>(7), a.OnHit());
    EXPECT_EQ(go->ComponentCount(), before);
    // Absent objects are ignored.
    ObserverMono::RegistTrigger(nullptr, Trigger::TriggerEnter, a.OnHit());
    // These calls have no expectation of their own: the test passes when they return without
    // touching the null object.
    ObserverMono::RegistLifecyle(nullptr, Life::Destroy, a.OnNote());
    ObserverMono::RemoveTrigger(nullptr, Trigger::TriggerEnter, a.OnHit());
}

// A destroyed component can still be found on its object until the frame ends. Registering on it
// would lose the new callback together with the component, so a second observer has to be added.
TEST_F(ObserverTest, AnObserverOnItsWayOutIsNotReused) {
    GameObject* go = Body("zone", true)->GetGameObject();
    Listener a = Make("A");
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, a.OnHit());
    auto* dying = go->GetComponent<Rw::Mono::ObserverTriggerEnter>();
    engine::Destroy(dying);
    ObserverMono::RegistTrigger(go, Trigger::TriggerEnter, a.OnHit());
    // Lets the pending destruction finish, so that the lookup below can only find the replacement.
    player.RunFrame();
    auto* live = go->GetComponent<Rw::Mono::ObserverTriggerEnter>();
    ASSERT_NE(live, nullptr);
    // One action: the replacement holds the new registration and takes nothing over from the dying
    // observer.
    EXPECT_EQ(live->actions.size(), 1u);
}

TEST_F(ObserverTest, LifecycleObservers) {
    GameObject* go = GameObject::Create("unit");
    Listener on = Make("on"), off = Make("off"), gone = Make("gone"), late = Make("late");
    ObserverMono::RegistLifecyle(go, Life::Enable, on.OnNote());
    ObserverMono::RegistLifecyle(go, Life::Disable, off.OnNote());
    ObserverMono::RegistLifecyle(go, Life::Destroy, gone.OnNote());
    EXPECT_TRUE(journal.empty());  // the observers were enabled already when the callbacks came

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(journal, (Strings{"off", "on"}));

    // Registering on a disabled enable-observer enables it: every callback runs at once.
    auto* enable = go->GetComponent<Rw::Mono::ObserverEnable>();
    // Switches off only this component; the object stays active, so the disable observer is not
    // involved.
    enable->SetEnabled(false);
    journal.clear();
    ObserverMono::RegistLifecyle(go, Life::Enable, late.OnNote());
    EXPECT_EQ(journal, (Strings{"late", "on"}));

    journal.clear();
    engine::Destroy(go);
    player.RunFrame();
    EXPECT_EQ(journal, (Strings{"off", "gone"}));  // destroying disables first; "gone" once
}

// Removing the last callback disables the observer, and being disabled is the very event this type
// reports. The callback must be out of the list by then, or it would run because of its own
// removal.
TEST_F(ObserverTest, EmptyingADisableObserverRunsNothing) {
    GameObject* go = GameObject::Create("unit");
    auto* observer = go->AddComponent<Rw::Mono::ObserverDisable>();
    Listener a = Make("A");
    observer->Regist(a.OnNote());
    observer->Remove(a.OnNote());
    EXPECT_FALSE(observer->Enabled());
    EXPECT_TRUE(journal.empty());
}

// One round over the list has to survive three things: a callback that changes the list, one that
// throws, and one whose target no longer exists.
TEST_F(ObserverTest, ACallbackMayRemoveItselfOrThrow) {
    GameObject* go = GameObject::Create("unit");
    auto* observer = go->AddComponent<Rw::Mono::ObserverEnable>();
    Listener a = Make("A"), thrower = Make("T"), gone = Make("gone");
    struct SelfRemover {
        Rw::Mono::ObserverEnable* observer;
        Strings* journal;
        void Run() {
            journal->push_back("self");
            // Builds an action equal to the registered one and removes it while the observer is
            // still running its callbacks.
            observer->Remove({this, &SelfRemover::Run});
        }
    } self{observer, &journal};
    observer->Regist(a.OnNote());
    observer->Regist({&thrower, &Listener::Throw});
    observer->Regist({&self, &SelfRemover::Run});
    {
        GameObject* other = GameObject::Create("other");
        // An engine component as target, unlike the plain Listener, so the observer has a way to
        // notice that it was destroyed.
        struct Bound : engine::MonoBehaviour {
            Strings* journal = nullptr;
            void Note() { journal->push_back("freed target"); }
        };
        Bound* bound = other->AddComponent<Bound>();
        bound->journal = &journal;
        observer->Regist({bound, &Bound::Note});
        // Takes effect at once, not at the end of the frame, so the target is already dead when
        // the callbacks run below.
        engine::DestroyImmediate(other);  // its callback must be skipped, never called
    }
    // Must exist before the callbacks run: the exception is expected to end up in the log and not
    // to reach the caller.
    engine::LogCapture capture;
    observer->Excute();
    // Newest first: the dead target is skipped, then come "self", "T" and "A". That "A" still runs
    // shows that neither the removal nor the exception ends the round.
    EXPECT_EQ(journal, (Strings{"self", "T", "A"}));
    EXPECT_TRUE(capture.Contains("observer callback failed"));
    // Four were registered and one removed itself. The action with the dead target was skipped but
    // is still in the list.
    EXPECT_EQ(observer->actions.size(), 3u);
}

TEST_F(ObserverTest, CollisionObservers) {
    Collider* wall = Body("wall", false);
    Collider* ball = Body("ball", false);
    Listener hit = Make("hit"), rub = Make("rub"), off = Make("off");
    // Added straight to the object, without the Regist helpers of ObserverMono that the trigger
    // tests use.
    wall->GetGameObject()->AddComponent<Rw::Mono::ObserverColldierEnter>()->Regist({&hit, &Listener::Touch});
    wall->GetGameObject()->AddComponent<Rw::Mono::ObserverColldierStay>()->Regist({&rub, &Listener::Touch});
    wall->GetGameObject()->AddComponent<Rw::Mono::ObserverColldierExit>()->Regist({&off, &Listener::Touch});
    // The ball comes first here and the wall first below; the wall's observers are told about the
    // ball in both cases.
    engine::PhysicsEvents::CollisionEnter(ball, wall, {1.0f, 0.0f, 0.0f});
    engine::PhysicsEvents::CollisionStay(wall, ball);
    engine::PhysicsEvents::CollisionExit(wall, ball);
    EXPECT_EQ(journal, (Strings{"hit<-ball", "rub<-ball", "off<-ball"}));
}

TEST_F(ObserverTest, PerFrameObserversGetTheDeltaTime) {
    GameObject* go = GameObject::Create("ticker");
    Listener update = Make("update"), late = Make("late"), fixed = Make("fixed");
    go->AddComponent<Rw::Mono::ObserverUpdate>()->Regist({&update, &Listener::Tick});
    go->AddComponent<Rw::Mono::ObserverLateUpdate>()->Regist({&late, &Listener::Tick});
    go->AddComponent<Rw::Mono::ObserverFixedUpdate>()->Regist({&fixed, &Listener::Tick});
    // The first frame only gets the objects going. Its entries are dropped, so that the journal
    // covers exactly one frame.
    player.RunFrame();
    journal.clear();
    player.RunFrame();
    // One or more fixed steps (with the step), then the frame's Update and LateUpdate (with its delta).
    const std::string frame = std::to_string(engine::Time::DeltaTime());
    const std::string step = std::to_string(engine::Time::FixedDeltaTime());
    // Guards the index arithmetic below: with fewer than two entries, size() - 2 would wrap around
    // to a huge unsigned number.
    ASSERT_GE(journal.size(), 3u);
    // Covers all but the last two entries. With two fixed steps the journal has four, and 0 and 1
    // are checked here. Adding 2 to i avoids an unsigned subtraction.
    for (std::size_t i = 0; i + 2 < journal.size(); ++i)
        EXPECT_EQ(journal[i], "fixed:" + step);
    EXPECT_EQ(journal[journal.size() - 2], "update:" + frame);
    EXPECT_EQ(journal.back(), "late:" + frame);
}

}  // namespace
