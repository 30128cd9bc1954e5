// Contact and visibility notices: who hears them, with what, and what stops them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/visibility_events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"

namespace engine::testing {
namespace {

using Notes = std::vector<std::string>;

// Writes "label.Callback(other)" for each notice.
class Listener : public MonoBehaviour, public PhysicsReceiver, public VisibilityReceiver {
public:
    Listener(Notes* notes, std::string label) : notes(notes), label(std::move(label)) {}

    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
    // The note is written before the velocity is stored, so a hook that throws from Note leaves
    // velocity as it was. Stay and Exit don't touch it, so it holds the value of the last
    // CollisionEnter.
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.GetCollider());
        velocity = c.RelativeVelocity();
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.GetCollider()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.GetCollider()); }
    void OnBecameVisible() override { notes->push_back(label + ".Visible"); }
    void OnBecameInvisible() override { notes->push_back(label + ".Invisible"); }

    Notes* notes;
    std::string label;
    Vector3 velocity{};
    // Runs after each contact note, while the notice is still being handed round, so a test can
    // throw, add components or destroy objects in the middle of it. The two visibility callbacks
    // write to notes directly and don't run it.
    std::function<void()> onNote;

private:
    // The text is complete before the hook runs: a listener that throws still leaves its own note,
    // and a hook may destroy other without its name being read afterwards.
    void Note(const char* what, Collider* other) {
        notes->push_back(label + "." + what + "(" + (other ? other->Name() : "null") + ")");
        if (onNote) onNote();
    }
};

class PhysicsEventsTest : public ::testing::Test {
protected:
    // The name serves both as the object's name and as the listener's label, so the two halves of
    // a note such as "zone.TriggerEnter(unit)" can be matched to the two bodies.
    Collider* Body(const std::string& name, bool trigger) {
        GameObject* go = GameObject::Create(name);
        Collider* c = go->AddComponent<Collider>();
        c->SetIsTrigger(trigger);
        go->AddComponent<Listener>(&notes, name);
        return c;
    }
    static Listener* ListenerOf(Collider* c) { return c->GetComponent<Listener>(); }

    // Each listener keeps a raw pointer to this vector. Members are destroyed in reverse order, so
    // being declared before player it outlives it.
    Notes notes;
    Player player;
};

TEST_F(PhysicsEventsTest, BothSidesHearOfTheOther) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    PhysicsEvents::TriggerEnter(zone, unit);
    PhysicsEvents::TriggerStay(unit, zone);
    PhysicsEvents::TriggerExit(zone, unit);
    // The side given first hears first: TriggerStay(unit, zone) puts unit's note ahead of zone's,
    // the reverse of the Enter before it.
    EXPECT_EQ(notes, (Notes{"zone.TriggerEnter(unit)", "unit.TriggerEnter(zone)", "unit.TriggerStay(zone)",
                            "zone.TriggerStay(unit)", "zone.TriggerExit(unit)", "unit.TriggerExit(zone)"}));

    // A collision takes two solids, so zone, a trigger, can't serve here.
    Collider* wall = Body("wall", false);
    notes.clear();
    PhysicsEvents::CollisionEnter(unit, wall, {0.0f, 0.0f, 2.0f});
    PhysicsEvents::CollisionStay(unit, wall);
    PhysicsEvents::CollisionExit(wall, unit);
    EXPECT_EQ(notes,
              (Notes{"unit.CollisionEnter(wall)", "wall.CollisionEnter(unit)", "unit.CollisionStay(wall)",
                     "wall.CollisionStay(unit)", "wall.CollisionExit(unit)", "unit.CollisionExit(wall)"}));
    // The velocity reaches the first side as given and the second side negated, here 2 and -2
    // along z.
    EXPECT_EQ(ListenerOf(unit)->velocity, (Vector3{0.0f, 0.0f, 2.0f}));
    EXPECT_EQ(ListenerOf(wall)->velocity, (Vector3{0.0f, 0.0f, -2.0f}));
}

TEST_F(PhysicsEventsTest, WhatStopsAContact) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture and reach the pair only through
        // their arguments.
        void (*prepare)(Collider* zone, Collider* unit);
        bool delivered;
    };
    const Case cases[] = {
        {"a disabled listener still hears",
         [](Collider*, Collider* u) { u->GetComponent<Listener>()->SetEnabled(false); }, true},
        {"a disabled collider touches nothing", [](Collider*, Collider* u) { u->SetEnabled(false); }, false},
        {"an inactive object touches nothing",
         [](Collider*, Collider* u) { u->GetGameObject()->SetActive(false); }, false},
        {"an object being destroyed touches nothing",
         [](Collider*, Collider* u) { Destroy(u->GetGameObject()); }, false},
        {"two solids make no trigger contact", [](Collider* z, Collider*) { z->SetIsTrigger(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider* zone = Body("zone", true);
        Collider* unit = Body("unit", false);
        c.prepare(zone, unit);
        // Drops what earlier cases wrote, and anything noted during prepare, so that only the
        // contact below counts.
        notes.clear();
        PhysicsEvents::TriggerEnter(zone, unit);
        // A note from either side counts as delivered.
        EXPECT_EQ(!notes.empty(), c.delivered);
        Destroy(zone->GetGameObject());
        Destroy(unit->GetGameObject());
        // Destroy only marks the objects, which is why the case that destroys unit can still use
        // its pointer above. Running a frame carries the destruction out before the next pair is
        // made.
        player.RunFrame();
    }
}

// Four calls that can't be a contact of their kind: two solids as a trigger contact, a trigger in
// a collision, a collider with itself, and a null side. Each must log exactly one error and reach
// no listener.
TEST_F(PhysicsEventsTest, ContactsOfTheWrongKindAreReported) {
    Collider* zone = Body("zone", true);
    Collider* a = Body("a", false);
    Collider* b = Body("b", false);
    LogCapture capture;
    PhysicsEvents::TriggerEnter(a, b);
    PhysicsEvents::CollisionEnter(zone, a);
    PhysicsEvents::TriggerEnter(a, a);
    PhysicsEvents::TriggerEnter(nullptr, zone);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(capture.Contains("neither 'a' nor 'b' is a trigger"));
}

TEST_F(PhysicsEventsTest, AFailingListenerDoesNotStopTheOthers) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    zone->GetGameObject()->AddComponent<Listener>(&notes, "zone2");
    // The exception leaves the callback itself, after the note is written. It must end up in the
    // log, while zone2 on the same object and unit on the other side are still told.
    ListenerOf(zone)->onNote = [] { throw std::runtime_error("listener failed"); };
    LogCapture capture;
    PhysicsEvents::TriggerEnter(zone, unit);
    EXPECT_EQ(notes,
              (Notes{"zone.TriggerEnter(unit)", "zone2.TriggerEnter(unit)", "unit.TriggerEnter(zone)"}));
    EXPECT_TRUE(capture.Contains("listener failed"));
}

// More listeners than a walk holds inline, between components that take no notices: each hears in
// component order, one added during the walk hears from the next notice on.
TEST_F(PhysicsEventsTest, EveryListenerOfACrowdedObjectHearsInComponentOrder) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    GameObject* go = zone->GetGameObject();
    Notes expected{"zone.TriggerEnter(unit)"};
    // With the one from Body this makes twelve listeners on zone, each of the added ones preceded
    // by a plain collider that the walk has to pass over.
    for (int i = 0; i < 11; ++i) {
        go->AddComponent<Collider>();  // no receiver
        go->AddComponent<Listener>(&notes, "zone" + std::to_string(i));
        expected.push_back("zone" + std::to_string(i) + ".TriggerEnter(unit)");
    }
    // Only this one listener has the hook, so each notice adds one "late" listener. The limit of
    // 40 keeps the object from growing without end.
    ListenerOf(zone)->onNote = [go, this] {
        if (go->ComponentCount() < 40) go->AddComponent<Listener>(&notes, "late");
    };
    // Comes after the loop because the second side is told once every listener of the first has
    // been.
    expected.push_back("unit.TriggerEnter(zone)");
    PhysicsEvents::TriggerEnter(zone, unit);
    EXPECT_EQ(notes, expected);
    notes.clear();
    PhysicsEvents::TriggerStay(zone, unit);
    // Enter gave 13 notes, 12 from zone and one from unit. Stay gives 14: the "late" added during
    // Enter now hears, the one added during Stay doesn't. It stands next to last, just before
    // unit's note.
    EXPECT_EQ(notes.size(), expected.size() + 1);
    EXPECT_EQ(notes.at(notes.size() - 2), "late.TriggerStay(unit)");
}

TEST_F(PhysicsEventsTest, AColliderFreedByTheFirstSideIsNotTold) {
    Collider* zone = Body("zone", true);
    Collider* unit = Body("unit", false);
    // Frees unit at once, while TriggerEnter still has its second side to tell. The walk has to
    // notice this before it turns to unit, and the test doesn't use the pointer again.
    ListenerOf(zone)->onNote = [unit] { DestroyImmediate(unit->GetGameObject()); };
    PhysicsEvents::TriggerEnter(zone, unit);
    EXPECT_EQ(notes, Notes{"zone.TriggerEnter(unit)"});
}

TEST_F(PhysicsEventsTest, VisibilityNotices) {
    Collider* body = Body("body", false);
    GameObject* go = body->GetGameObject();
    VisibilityEvents::BecameVisible(go);
    VisibilityEvents::BecameInvisible(go);
    go->SetActive(false);
    // Neither an inactive object nor a null one adds a note, so the two from above remain the
    // whole list.
    VisibilityEvents::BecameVisible(go);
    VisibilityEvents::BecameVisible(nullptr);
    EXPECT_EQ(notes, (Notes{"body.Visible", "body.Invisible"}));
}

}  // namespace
}  // namespace engine::testing
