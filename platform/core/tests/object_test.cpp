// Object identity, Ref, the lifecycle order of MonoBehaviours, destruction and Instantiate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/clone_redirect.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ObjectTest : public PlayerTest {};

TEST_F(ObjectTest, InstanceIdsAreUniqueAndACopyIsANewObject) {
    std::set<int> ids;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("o");
        ids.insert(go->InstanceId());
        ids.insert(go->GetTransform()->InstanceId());
        ids.insert(AddTracer(go, "t")->InstanceId());
    }
    // Five rounds of three, the object, its Transform and the tracer, give 15 only if objects and
    // components draw their ids from one space without repeats.
    EXPECT_EQ(ids.size(), 15u);

    GameObject* go = GameObject::Create("named");
    Tracer* original = AddTracer(go, "t");
    // Copying the C++ object gives the copy an id of its own and leaves it attached to no
    // GameObject; it does not take over the original's place.
    Tracer copy(*original);
    EXPECT_NE(copy.InstanceId(), original->InstanceId());
    EXPECT_EQ(copy.GetGameObject(), nullptr);
    EXPECT_EQ(original->Name(), "named");  // a component has its object's name
    original->SetName("renamed");
    EXPECT_EQ(go->Name(), "renamed");
}

TEST_F(ObjectTest, RefReadsNullOnlyOnceTheObjectIsFreed) {
    GameObject* go = GameObject::Create("doomed");
    Tracer* tracer = AddTracer(go, "t");
    Ref<GameObject> goRef = go;
    Ref<Tracer> tracerRef = MakeRef(tracer);
    Ref<Component> asComponent = tracerRef;
    Ref<Transform> transformRef = go->GetTransform();

    EXPECT_TRUE(goRef);
    EXPECT_EQ(asComponent, tracerRef);
    EXPECT_EQ(tracerRef, tracer);
    EXPECT_FALSE(Ref<GameObject>() == goRef);

    // Destroy only marks, and the mark reaches the object's components at once. The memory goes at
    // the end of the frame run next, so a Ref still gives the object until then; Refs to the
    // tracer and the Transform turn null with it.
    Object::Destroy(go);
    // Destroyed objects live to the end of the frame.
    EXPECT_EQ(goRef.Get(), go);
    EXPECT_TRUE(go->IsMarkedForDestroy());
    EXPECT_TRUE(tracer->IsMarkedForDestroy());
    player.RunFrame();
    EXPECT_FALSE(goRef);
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_EQ(tracerRef.Get(), nullptr);
    EXPECT_EQ(asComponent, nullptr);
    EXPECT_EQ(transformRef.Get(), nullptr);
    EXPECT_EQ(goRef, Ref<GameObject>());  // a freed object equals null

    GameObject* now = GameObject::Create("now");
    Ref<GameObject> nowRef = now;
    // Freed before the call returns, so the Ref reads null with no frame run in between.
    Object::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
}

TEST_F(ObjectTest, AwakeAndOnEnableRunAtAddStartBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    AddTracer(go, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    player.RunFrame();
    player.RunFrame();
    // Adding to an active object already ran Awake and OnEnable; Start is owed until a frame runs,
    // comes once, and precedes even the first FixedUpdate. Each frame here holds one fixed step.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                    "a.Update", "a.LateUpdate"));
}

TEST_F(ObjectTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject* go = GameObject::Create("a");
    // Inactive while the tracer is added, so that it can be disabled before Awake; on an active
    // object OnEnable would run within AddTracer.
    go->SetActive(false);
    Tracer* t = AddTracer(go, "a");
    t->SetEnabled(false);
    go->SetActive(true);
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a.Awake"));
    EXPECT_FALSE(t->StartCalled());

    t->SetEnabled(true);
    player.RunFrame();
    t->SetEnabled(false);
    player.RunFrame();
    t->SetEnabled(true);
    player.RunFrame();
    // Start once only.
    EXPECT_THAT(Take(),
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                            "a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(ObjectTest, AddedToAnInactiveObjectAwakesWhenTheHierarchyFirstBecomesActive) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->SetActive(false);
    AddTracer(parent, "p");
    AddTracer(child, "c");
    player.RunFrame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    // Switched off again before any frame ran, so Start is still owed: it comes once p is active
    // in a frame, further down, while Awake is not repeated.
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
    player.RunFrame();
    EXPECT_TRUE(Take().empty());

    // A child switched off itself stays off when its parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable"));
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create("a");
    Tracer* a = AddTracer(go, "a");
    player.RunFrame();
    Take();
    a->onUpdate = [this](Tracer& self) {
        self.onUpdate = nullptr;
        AddTracer(self.GetGameObject(), "b");
    };
    player.RunFrame();
    // b is awake at once but gets neither Update nor LateUpdate in the frame that added it,
    // because Start has not run; the next frame opens with b.Start and then treats it like a.
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                    "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(ObjectTest, DestroyedDuringAnotherUpdateGetsOnlyTheDestroyCallbacks) {
    Tracer* killer = AddTracer(GameObject::Create("k"), "k");
    Tracer* victim = AddTracer(GameObject::Create("v"), "v");
    player.RunFrame();
    Take();
    killer->onUpdate = [victim](Tracer& self) {
        self.onUpdate = nullptr;
        Object::Destroy(victim->GetGameObject());
    };
    player.RunFrame();
    // v is marked while k updates, ahead of its own turn, so v.Update and v.LateUpdate drop out;
    // its OnDisable and OnDestroy wait until the LateUpdate pass is over.
    EXPECT_THAT(Take(), ElementsAre("k.FixedUpdate", "v.FixedUpdate", "k.Update", "k.LateUpdate",
                                    "v.OnDisable", "v.OnDestroy"));
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("k.FixedUpdate", "k.Update", "k.LateUpdate"));
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    Tracer* a = AddTracer(go, "a");
    AddTracer(go, "b");
    player.RunFrame();
    Take();
    Object::Destroy(a);
    EXPECT_EQ(go->GetComponents<Tracer>().size(), 2u);  // until the end of the frame
    player.RunFrame();
    // a was marked before the frame began, so it gets no update callbacks even though
    // GetComponents still listed it.
    EXPECT_THAT(Take(),
                ElementsAre("b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    ASSERT_EQ(go->GetComponents<Tracer>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Tracer>()->label, "b");
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildrenFirst) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    GameObject* grandchild = GameObject::Create("g");
    GameObject* sibling = GameObject::Create("s");
    child->GetTransform()->SetParent(parent->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    sibling->GetTransform()->SetParent(parent->GetTransform());
    for (GameObject* go : {parent, child, grandchild, sibling})
        AddTracer(go, go->Name());
    Ref<GameObject> childRef = child;
    player.RunFrame();
    Take();
    const std::size_t before = player.GetScene().ObjectCount();

    Object::Destroy(parent);
    player.RunFrame();
    // Depth first, with children in sibling order and the parent last: g, then c, then s, then p.
    // No FixedUpdate or Update appears, as the mark on p also covers everything under it.
    EXPECT_THAT(Take(), ElementsAre("g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy", "s.OnDisable",
                                    "s.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(player.GetScene().ObjectCount(), before - 4);
}

TEST_F(ObjectTest, OnDestroyOnlyWhenAwakeRan) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    AddTracer(go, "a");
    // Awake never ran on the inactive object, so there is nothing for OnDestroy to undo and the
    // log stays empty.
    Object::Destroy(go);
    player.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ObjectTest, ObjectsPutUnderADyingObjectInItsOnDestroyAreDestroyedToo) {
    GameObject* parent = GameObject::Create("p");
    Tracer* p = AddTracer(parent, "p");
    GameObject* late = GameObject::Create("late");
    AddTracer(late, "late");
    // Runs while parent is being destroyed at the end of the frame. late was not marked, so it
    // first lives through a whole frame; once hung under p it must go too, or it would be left
    // with a freed parent.
    p->onDestroy = [late](Tracer& self) { late->GetTransform()->SetParent(self.GetTransform()); };
    Ref<GameObject> lateRef = late;
    Take();
    Object::Destroy(parent);
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate",
                                    "p.OnDisable", "p.OnDestroy", "late.OnDisable", "late.OnDestroy"));
    EXPECT_FALSE(lateRef);
}

TEST_F(ObjectTest, DelayedDestroyCountsGameTime) {
    GameObject* go = GameObject::Create("later");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.05f);  // frames of 0.02 s: due in the third
    player.RunFrame();
    player.RunFrame();
    EXPECT_TRUE(ref);
    player.RunFrame();
    EXPECT_FALSE(ref);

    GameObject* paused = GameObject::Create("paused");
    Ref<GameObject> pausedRef = paused;
    // Due after 0.01 s, less than one normal frame, yet five frames at time scale 0 leave it
    // alive, as game time does not move. One frame at scale 1 adds 0.02 s and frees it.
    Object::Destroy(paused, 0.01f);
    Time::SetTimeScale(0.0f);
    player.RunFrames(5);
    EXPECT_TRUE(pausedRef);
    Time::SetTimeScale(1.0f);
    player.RunFrame();
    EXPECT_FALSE(pausedRef);
}

TEST_F(ObjectTest, DestroyImmediateWhileAHierarchyChangesWaitsForTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    Tracer* t = AddTracer(go, "a");
    // OnEnable runs inside SetActive's walk over the hierarchy, where freeing at once would pull
    // objects from under it. The call turns into a delayed destroy with one warning, and the
    // object goes at the end of the next frame without ever getting Start.
    t->onEnable = [](Tracer& self) { Object::DestroyImmediate(self.GetGameObject()); };
    Ref<GameObject> ref = go;
    LogCapture log;
    go->SetActive(true);  // the activation walk must not see its objects freed
    EXPECT_TRUE(ref);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    player.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(ObjectTest, DestroyImmediateInUpdateFreesAtOnce) {
    GameObject* list = GameObject::Create("list");
    for (int i = 0; i < 3; ++i)
        GameObject::Create("item")->GetTransform()->SetParent(list->GetTransform());
    Tracer* t = AddTracer(list, "l");
    int countAfter = -1;
    t->onUpdate = [&countAfter](Tracer& self) {
        Transform* tr = self.GetTransform();
        // Ends only because each DestroyImmediate takes the child out of its parent before
        // returning: 3, 2, 1, 0. With a destroy that waits for the end of the frame, GetChild(0)
        // would give the same child forever.
        while (tr->ChildCount() > 0)
            Object::DestroyImmediate(tr->GetChild(0)->GetGameObject());
        countAfter = tr->ChildCount();
    };
    player.RunFrame();
    EXPECT_EQ(countAfter, 0);
    EXPECT_EQ(player.GetScene().ObjectCount(), 1u);
}

TEST_F(ObjectTest, ObjectsFreedInTheMiddleOfAPassAreSkipped) {
    Tracer* a = AddTracer(GameObject::Create("a"), "a");
    Tracer* b = AddTracer(GameObject::Create("b"), "b");
    Tracer* c = AddTracer(GameObject::Create("c"), "c");
    Take();
    // c goes during the Start pass, before its own turn, so it gets no Start. b is still started
    // and gets its FixedUpdate, then goes in a's Update before its own.
    a->onStart = [c](Tracer&) { Object::DestroyImmediate(c->GetGameObject()); };
    // a updates in the second frame too, when b points to freed memory; the flag keeps it from
    // being followed again.
    bool done = false;
    a->onUpdate = [b, &done](Tracer&) {
        if (!done) Object::DestroyImmediate(b->GetGameObject());
        done = true;
    };
    player.RunFrame();
    EXPECT_THAT(Take(),
                ElementsAre("a.Start", "c.OnDisable", "c.OnDestroy", "b.Start", "a.FixedUpdate",
                            "b.FixedUpdate", "a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"));
    player.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(ObjectTest, TheTransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("a");
    LogCapture log;
    // Refused with one logged error: the object keeps its Transform, and the frame that follows
    // destroys nothing.
    Object::Destroy(go->GetTransform());
    player.RunFrame();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Transform"), 1u);
    EXPECT_EQ(go->GetTransform()->GetGameObject(), go);
}

TEST_F(ObjectTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    Tracer* bad = AddTracer(GameObject::Create("bad"), "bad");
    AddTracer(GameObject::Create("good"), "good");
    bad->onUpdate = [](Tracer&) { throw std::runtime_error("boom in Update"); };
    player.RunFrame();
    Take();
    LogCapture log;
    player.RunFrame();
    // bad.Update is in the list because the tracer notes the call before the handler throws. The
    // throw costs neither good its Update nor bad its LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("bad.FixedUpdate", "good.FixedUpdate", "bad.Update", "good.Update",
                                    "bad.LateUpdate", "good.LateUpdate"));
    EXPECT_EQ(log.CountContaining(LogLevel::Exception, "boom in Update"), 1u);
}

class NoUpdate : public MonoBehaviour {};
class OnlyLate : public MonoBehaviour {
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Declares nothing itself, so its LateUpdate is found only if an override inherited from a base
// class counts.
class DerivedLate : public OnlyLate {};
class PrivateUpdate : public MonoBehaviour {
public:
    int updates = 0;

private:
    // Private here, yet a call through MonoBehaviour still reaches it: C++ checks access against
    // the class the call is made through.
    void Update() override { ++updates; }
};

TEST_F(ObjectTest, OverriddenCallbacksAreCalledThroughBaseClasses) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<NoUpdate>();
    auto* late = go->AddComponent<OnlyLate>();
    auto* derived = go->AddComponent<DerivedLate>();
    auto* hidden = go->AddComponent<PrivateUpdate>();
    player.RunFrames(3);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(derived->late, 3);
    EXPECT_EQ(hidden->updates, 3);
}

TEST_F(ObjectTest, GetComponentFamily) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    Tracer* rootT = AddTracer(root, "r");
    Tracer* leafT = AddTracer(leaf, "l");
    // Takes leaf out of the active hierarchy as well, though leaf itself was not switched off; the
    // searches below find leafT only when asked to include inactive objects.
    mid->SetActive(false);

    EXPECT_EQ(root->GetComponent<Transform>(), root->GetTransform());
    EXPECT_EQ(root->GetComponent<Component>(), root->GetTransform());
    EXPECT_EQ(root->GetComponent<NoUpdate>(), nullptr);
    EXPECT_EQ(root->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(), rootT);
    EXPECT_THAT(root->GetComponentsInChildren<Tracer>(), ElementsAre(rootT));
    EXPECT_THAT(root->GetComponentsInChildren<Tracer>(true), ElementsAre(rootT, leafT));
    EXPECT_EQ(mid->GetComponentInChildren<Tracer>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Tracer>(true), leafT);
    EXPECT_EQ(leafT->GetComponentInParent<Tracer>(), rootT);  // leaf and mid are inactive
    EXPECT_EQ(leafT->GetComponentInParent<Tracer>(true), leafT);
    EXPECT_EQ(leafT->GetComponent<Transform>(), leaf->GetTransform());
    // By place: the Transform first, then the components in the order added; no other place.
    EXPECT_EQ(root->GetComponentAt(0), root->GetTransform());
    EXPECT_EQ(root->GetComponentAt(1), rootT);
    // root holds two components, at 0 and 1, so 2 is the first place past the end; -1 tries the
    // other side and 1 << 30 a place far beyond.
    for (int outside : {-1, 2, 1 << 30}) {
        SCOPED_TRACE(outside);
        try {
            root->GetComponentAt(outside);
            // Reached only when nothing was thrown. ADD_FAILURE records that and goes on, where
            // FAIL would leave the test and skip the remaining values.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_THAT(e.what(), HasSubstr("index " + std::to_string(outside) + " of 'root'"));
        }
    }
}

TEST_F(ObjectTest, FindByNameAndPath) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* panel = GameObject::Create("Panel");
    GameObject* button = GameObject::Create("Button");
    GameObject* otherButton = GameObject::Create("Button");
    panel->GetTransform()->SetParent(ui->GetTransform());
    button->GetTransform()->SetParent(panel->GetTransform());
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);

    // A name alone and a relative path may match at any depth, and of two Buttons the one created
    // first wins. A leading slash ties the path to a root, and each further step must be a direct
    // child, so UI/Button finds nothing.
    EXPECT_EQ(GameObject::Find("Button"), button);  // creation order
    EXPECT_EQ(GameObject::Find("Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/UI/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Panel/Button"), nullptr);  // Panel is not a root
    EXPECT_EQ(GameObject::Find("/Button"), otherButton);
    EXPECT_EQ(GameObject::Find("UI/Button"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find(""), nullptr);
}

TEST_F(ObjectTest, LayerOutsideRangeIsRefused) {
    GameObject* go = GameObject::Create("a");
    go->SetLayer(5);
    LogCapture log;
    // Layers run from 0 to 31, so 32 and -1 are the nearest values outside. Each is logged as an
    // error and leaves the 5 in place.
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(go->Layer(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(go->CompareTag("Untagged"));
    go->SetTag("Player");
    EXPECT_TRUE(AddTracer(go, "t")->CompareTag("Player"));
}

TEST_F(ObjectTest, ClearKeepsDontDestroyOnLoadHierarchies) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("keptChild");
    keptChild->GetTransform()->SetParent(kept->GetTransform());
    Object::DontDestroyOnLoad(kept);
    GameObject* gone = GameObject::Create("gone");
    GameObject* movedIn = GameObject::Create("movedIn");
    movedIn->GetTransform()->SetParent(kept->GetTransform());  // joins the kept set
    Ref<GameObject> goneRef = gone;

    LogCapture log;
    // Only a root can be kept, so this warns and changes nothing; keptChild already survives
    // through its parent.
    Object::DontDestroyOnLoad(keptChild);  // not a root
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    player.GetScene().Clear();
    player.RunFrame();
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(kept->KeptOnLoad());
    EXPECT_TRUE(movedIn->KeptOnLoad());
    // kept, keptChild and movedIn: being kept goes with the hierarchy, and covers movedIn though
    // it was put there after DontDestroyOnLoad.
    EXPECT_EQ(player.GetScene().ObjectCount(), 3u);
    EXPECT_THAT(player.GetScene().RootObjects(), ElementsAre(kept));
}

TEST_F(ObjectTest, InstantiateCopiesTheHierarchyAndItsState) {
    GameObject* prefab = GameObject::Create("Unit");
    prefab->SetTag("Enemy");
    prefab->SetLayer(3);
    GameObject* weapon = GameObject::Create("Weapon");
    GameObject* off = GameObject::Create("Off");
    weapon->GetTransform()->SetParent(prefab->GetTransform());
    off->GetTransform()->SetParent(prefab->GetTransform());
    off->SetActive(false);
    prefab->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    weapon->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    Tracer* unit = AddTracer(prefab, "unit");
    unit->value = 42;
    Tracer* gun = AddTracer(weapon, "gun");
    gun->value = 7;
    AddTracer(off, "off");
    // Drops the prefab's own Awake and OnEnable calls, so the list checked further down holds just
    // those of the clone.
    Take();

    GameObject* clone = Object::Instantiate(prefab);
    EXPECT_EQ(clone->Name(), "Unit(Clone)");
    EXPECT_NE(clone->InstanceId(), prefab->InstanceId());
    EXPECT_EQ(clone->Tag(), "Enemy");
    EXPECT_EQ(clone->Layer(), 3);
    EXPECT_EQ(clone->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(clone->GetTransform()->Position(), (Vector3{1.0f, 2.0f, 3.0f}));
    ASSERT_EQ(clone->GetTransform()->ChildCount(), 2);
    GameObject* cloneWeapon = clone->GetTransform()->GetChild(0)->GetGameObject();
    GameObject* cloneOff = clone->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(cloneWeapon->Name(), "Weapon");
    EXPECT_FALSE(cloneOff->ActiveSelf());
    // The clone's weapon keeps its local offset under the clone: (1, 2, 3) + (0, 1, 0) = (1, 3,
    // 3).
    EXPECT_EQ(cloneWeapon->GetTransform()->Position(), (Vector3{1.0f, 3.0f, 3.0f}));

    Tracer* cloneUnit = clone->GetComponent<Tracer>();
    Tracer* cloneGun = cloneWeapon->GetComponent<Tracer>();
    ASSERT_NE(cloneUnit, nullptr);
    EXPECT_NE(cloneUnit, unit);
    EXPECT_EQ(cloneUnit->value, 42);
    EXPECT_EQ(cloneGun->value, 7);
    EXPECT_EQ(cloneUnit->GetGameObject(), clone);
    EXPECT_NE(cloneUnit->InstanceId(), unit->InstanceId());
    // The copy runs its own lifecycle once complete; the inactive part waits.
    EXPECT_THAT(Take(), ElementsAre("unit.Awake", "unit.OnEnable", "gun.Awake", "gun.OnEnable"));
    cloneUnit->value = 1;
    EXPECT_EQ(unit->value, 42);
    player.RunFrame();
    EXPECT_TRUE(cloneUnit->StartCalled());
    EXPECT_TRUE(cloneGun->StartCalled());
    EXPECT_FALSE(cloneOff->GetComponent<Tracer>()->AwakeCalled());
}

TEST_F(ObjectTest, InstantiateOfAComponentReturnsTheCopysComponent) {
    GameObject* prefab = GameObject::Create("P");
    AddTracer(prefab, "a");
    Tracer* b = AddTracer(prefab, "b");
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});

    // Copying a component copies its whole object and answers with the matching component, b and
    // not the first Tracer a. The local pose is kept, so the copy's origin lands on the holder at
    // x = 10.
    Tracer* copy = Object::Instantiate(b, holder->GetTransform());
    EXPECT_EQ(copy->label, "b");
    EXPECT_EQ(copy->GetGameObject()->Name(), "P(Clone)");
    EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{10.0f, 0.0f, 0.0f}));  // local pose kept

    // With a pose given, the position is in world space: x stays 0 although the holder stands at
    // 10, where a local position would have given 10.
    Transform* placed = Instantiate(prefab->GetTransform(), Vector3{0.0f, 5.0f, 0.0f},
                                    Quaternion::Euler(0.0f, 90.0f, 0.0f), holder->GetTransform());
    EXPECT_EQ(placed->Position(), (Vector3{0.0f, 5.0f, 0.0f}));
    EXPECT_NEAR(placed->EulerAngles().y, 90.0f, 1e-3f);
}

class RedirectHolder : public MonoBehaviour {
public:
    // Points at another object, which may be inside the same prefab. A plain copy would go on
    // naming the prefab's object, so a redirect has to move it to the copy's.
    Ref<GameObject> target;
};
class RedirectHolderChild : public RedirectHolder {};
class RedirectOther : public MonoBehaviour {};

struct RedirectCalls {
    int holders = 0;
    int others = 0;
    int everyone = 0;
};
// The redirects are lambdas without captures, so they count into this one static, and the numbers
// run on across both copies in the test.
RedirectCalls& TheRedirectCalls() {
    static RedirectCalls calls;
    return calls;
}

TEST_F(ObjectTest, RedirectsAreToldOnlyOfTheClassesTheyLookAtAndLaterOnesJoin) {
    RegisterCloneRedirect(
        &CloneRedirectAppliesTo<RedirectHolder>, [](Component& copy, const CloneCounterpart& counterpart) {
            auto& holder = dynamic_cast<RedirectHolder&>(copy);  // throws if told of another
            ++TheRedirectCalls().holders;
            // An empty or freed target is left as it is. Otherwise counterpart gives the copy's
            // own object, such as C's copy for C.
            if (GameObject* o = holder.target.Get())
                holder.target = dynamic_cast<GameObject*>(counterpart(o));
        });
    GameObject* prefab = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->GetTransform()->SetParent(prefab->GetTransform());
    // The references cross: P's holder names C and C's derived holder names P, so a parent must be
    // redirected to a child and a child to its parent, whichever is copied first.
    prefab->AddComponent<RedirectHolder>()->target = child;
    child->AddComponent<RedirectOther>();
    child->AddComponent<RedirectHolderChild>()->target = prefab;
    AddTracer(child, "t");

    GameObject* copy = Object::Instantiate(prefab);
    GameObject* copyChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(TheRedirectCalls().holders, 2);  // the holder and the derived holder, nothing else
    EXPECT_EQ(copy->GetComponent<RedirectHolder>()->target.Get(), copyChild);
    EXPECT_EQ(copyChild->GetComponent<RedirectHolderChild>()->target.Get(), copy);

    // Registered after copies were made: the kept answers give way to the new redirects.
    RegisterCloneRedirect(&CloneRedirectAppliesTo<RedirectOther>,
                          [](Component& copy, const CloneCounterpart&) {
                              (void)dynamic_cast<RedirectOther&>(copy);
                              ++TheRedirectCalls().others;
                          });
    RegisterCloneRedirect([](Component&, const CloneCounterpart&) { ++TheRedirectCalls().everyone; });
    // Copies the copy, so the redirected references are redirected once more. Two more holders
    // make 2 + 2 = 4, RedirectOther adds 1, and the redirect without a class sees the two holders,
    // RedirectOther and the tracer: 4.
    GameObject* again = Object::Instantiate(copy);
    EXPECT_EQ(TheRedirectCalls().holders, 4);
    EXPECT_EQ(TheRedirectCalls().others, 1);
    EXPECT_EQ(TheRedirectCalls().everyone, 4);  // every component but the transforms
    GameObject* againChild = again->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(again->GetComponent<RedirectHolder>()->target.Get(), againChild);
    EXPECT_EQ(againChild->GetComponent<RedirectHolderChild>()->target.Get(), again);
}

// Asks the counterpart of each listed object when copied, and keeps the answers.
class CounterpartProbe : public MonoBehaviour {
public:
    std::vector<Object*> asked;
    std::vector<Object*> answers;
};

TEST_F(ObjectTest, ACopysCounterpartsAreItsOwnObjectsAndComponentsAndNothingElse) {
    RegisterCloneRedirect(&CloneRedirectAppliesTo<CounterpartProbe>,
                          [](Component& copy, const CloneCounterpart& counterpart) {
                              auto& probe = dynamic_cast<CounterpartProbe&>(copy);
                              // The copy starts with the probe's fields copied, asked included;
                              // answers is emptied so that it holds this copy's replies alone.
                              probe.answers.clear();
                              for (Object* o : probe.asked)
                                  probe.answers.push_back(counterpart(o));
                          });
    GameObject* outside = GameObject::Create("Outside");
    GameObject* first = GameObject::Create("First");
    auto* firstOther = first->AddComponent<RedirectOther>();
    // An earlier copy, which pairs first with firstCopy. That pairing must not linger: in the
    // later copy of P, first has to answer itself.
    GameObject* firstCopy = Object::Instantiate(first);

    GameObject* prefab = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->GetTransform()->SetParent(prefab->GetTransform());
    auto* other = child->AddComponent<RedirectOther>();
    auto* probe = prefab->AddComponent<CounterpartProbe>();
    // The first four belong to P's hierarchy and map to the copy's object, component, Transform
    // and root; the last four lie outside and come back unchanged.
    probe->asked = {child, other, child->GetTransform(), prefab, outside, first, firstOther, firstCopy};

    GameObject* copy = Object::Instantiate(prefab);
    GameObject* copyChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    const std::vector<Object*> expected{copyChild,
                                        copyChild->GetComponent<RedirectOther>(),
                                        copyChild->GetTransform(),
                                        copy,
                                        outside,
                                        first,
                                        firstOther,
                                        firstCopy};
    EXPECT_EQ(copy->GetComponent<CounterpartProbe>()->answers, expected)
        << "the objects of an earlier copy and outside ones answer themselves";
}

class Unique : public MonoBehaviour {
public:
    // A unique_ptr cannot be copied, and so neither can the class. Adding it still works; only
    // Instantiate has to refuse.
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

TEST_F(ObjectTest, InstantiateOfAnUncopyableComponentThrowsAndMakesNothing) {
    GameObject* prefab = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->GetTransform()->SetParent(prefab->GetTransform());
    child->AddComponent<Unique>();
    const std::size_t before = player.GetScene().ObjectCount();
    try {
        Object::Instantiate(prefab);
        FAIL() << "expected a logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Unique"));
        EXPECT_THAT(e.what(), HasSubstr("'C'"));
    }
    // Refusing on the child must leave no half-made copy of P behind, so the scene counts as many
    // objects as before.
    EXPECT_EQ(player.GetScene().ObjectCount(), before);
    // The cast names the type that a bare nullptr lacks, and so picks the GameObject overload.
    EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), std::invalid_argument);
}

// A plain TEST, as the fixture of the others already has a running player. The second Player
// throws in its constructor and leaves the first one current.
TEST(ObjectWithoutPlayer, CreatingNeedsARunningPlayerAndOnlyOne) {
    EXPECT_THROW(GameObject::Create("x"), std::logic_error);
    Player first(FixedSettings());
    EXPECT_THROW(Player second(FixedSettings()), std::logic_error);
    EXPECT_EQ(Player::Current(), &first);
}

}  // namespace
}  // namespace engine::testing
