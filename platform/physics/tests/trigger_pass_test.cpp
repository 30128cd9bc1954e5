// The physics step's trigger pass: enter, stay and exit on both sides, in pair order, and a broad
// phase that finds what testing every pair finds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/trigger_notices.h"
#include "platform/physics/trigger_pass.h"

namespace engine {
namespace {

using Notes = std::vector<std::string>;

class Listener : public MonoBehaviour, public PhysicsReceiver {
public:
    Listener(Notes* notes, std::string label) : notes(notes), label(std::move(label)) {}
    void OnTriggerEnter(Collider* other) override { Note("Enter", other); }
    void OnTriggerStay(Collider* other) override { Note("Stay", other); }
    void OnTriggerExit(Collider* other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider* other) {
        notes->push_back(label + "." + what + "(" + (other ? other->Name() : "null") + ")");
    }
    Notes* notes;
    std::string label;
};

// Moves its object by a fixed step each physics step.
class Walker : public MonoBehaviour {
public:
    explicit Walker(Vector3 step) : step(step) {}
    void FixedUpdate() override { GetTransform()->SetPosition(GetTransform()->Position() + step); }
    Vector3 step;
};

Player::Settings OneStepAFrame() {
    Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

template <class C>
C* Make(const std::string& name, Vector3 position, Notes* notes, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    C* c = go->AddComponent<C>();
    c->SetIsTrigger(trigger);
    if (notes) go->AddComponent<Listener>(notes, name);
    return c;
}

// A slot's trigger box, and a figure walking through it along x: each side hears one enter, a
// stay a step while inside, one exit, and two runs give the same notes.
Notes FigureThroughSlot() {
    Notes notes;
    Player player(OneStepAFrame());
    auto* box = Make<BoxCollider>("triggerBox", {0.0f, 0.0f, 0.0f}, &notes, true);
    box->SetSize({4.0f, 1.0f, 4.0f});
    auto* figure = Make<CapsuleCollider>("figure", {-4.0f, 0.5f, 0.0f}, &notes, false);
    figure->SetRadius(0.3f);
    figure->SetHeight(0.8f);
    figure->GetGameObject()->AddComponent<Walker>(Vector3{0.5f, 0.0f, 0.0f});
    player.RunFrames(20);
    return notes;
}

TEST(TriggerPassTest, AFigureWalkingThroughASlotIsHeardOnceInAndOnceOut) {
    const Notes notes = FigureThroughSlot();
    // In from x = -2.3 (the 4th step, -2.0) to x = 2.3 (the 13th step, 2.5 is out).
    Notes expected{"triggerBox.Enter(figure)", "figure.Enter(triggerBox)"};
    for (int i = 0; i < 8; ++i) {
        expected.push_back("triggerBox.Stay(figure)");
        expected.push_back("figure.Stay(triggerBox)");
    }
    expected.push_back("triggerBox.Exit(figure)");
    expected.push_back("figure.Exit(triggerBox)");
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(FigureThroughSlot(), notes);
}

class TriggerPassSteps : public ::testing::Test {
protected:
    TriggerPassSteps() { pass().SetAutoStep(false); }
    TriggerPass& pass() { return player.GetService<TriggerPass>(); }
    Notes notes;
    Player player;
};

TEST_F(TriggerPassSteps, PairsGoOutInColliderIdOrderAndOnlyWhereATriggerIs) {
    // Made in this order, so ids rise: a, b, c, d.
    auto* a = Make<SphereCollider>("a", {0.0f, 0.0f, 0.0f}, &notes, false);
    auto* b = Make<SphereCollider>("b", {0.5f, 0.0f, 0.0f}, &notes, true);
    auto* c = Make<SphereCollider>("c", {0.25f, 0.0f, 0.0f}, &notes, false);
    // A far trigger with a second trigger on its own object: one object never pairs with itself.
    Make<SphereCollider>("far", {50.0f, 0.0f, 0.0f}, &notes, true)
        ->GetGameObject()
        ->AddComponent<BoxCollider>()
        ->SetIsTrigger(true);
    pass().Step();
    // (a, b) then (b, c); a and c are both solid.
    EXPECT_EQ(notes, (Notes{"a.Enter(b)", "b.Enter(a)", "b.Enter(c)", "c.Enter(b)"}));
    EXPECT_EQ(pass().Touching(), (std::vector<TriggerPass::Pair>{{a->InstanceId(), b->InstanceId()},
                                                                 {b->InstanceId(), c->InstanceId()}}));
    notes.clear();
    // a goes, b and c stay: the exit of (a, b) comes before the stay of (b, c).
    a->GetTransform()->SetPosition({-5.0f, 0.0f, 0.0f});
    pass().Step();
    EXPECT_EQ(notes, (Notes{"a.Exit(b)", "b.Exit(a)", "b.Stay(c)", "c.Stay(b)"}));
}

TEST_F(TriggerPassSteps, ADisabledOrDeactivatedColliderIsDroppedWithoutAnExit) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    auto* unit = Make<SphereCollider>("unit", {0.0f, 0.0f, 0.0f}, &notes, false);
    pass().Step();
    notes.clear();
    unit->SetEnabled(false);
    pass().Step();
    EXPECT_TRUE(notes.empty());
    unit->SetEnabled(true);
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(unit)", "unit.Enter(zone)"}));
    notes.clear();
    zone->GetGameObject()->SetActive(false);
    pass().Step();
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(pass().Touching().empty());
}

TEST_F(TriggerPassSteps, AReceiverThatFreesTheOtherSideStopsItsNotice) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    struct Killer : MonoBehaviour, PhysicsReceiver {
        void OnTriggerEnter(Collider* other) override { DestroyImmediate(other->GetGameObject()); }
    };
    zone->GetGameObject()->AddComponent<Killer>();
    Make<SphereCollider>("unit", {0.0f, 0.0f, 0.0f}, &notes, false);
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(unit)"}));
    notes.clear();
    pass().Step();
    EXPECT_TRUE(notes.empty());
}

TEST_F(TriggerPassSteps, AReceiverThatStepsThePassAgainLeavesTheWalkWhole) {
    struct Restepper : MonoBehaviour, PhysicsReceiver {
        explicit Restepper(TriggerPass* pass) : pass(pass) {}
        void OnTriggerEnter(Collider*) override { pass->Step(); }
        TriggerPass* pass;
    };
    Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    auto* unit = Make<SphereCollider>("unit", {0.0f, 0.0f, 0.0f}, &notes, false);
    unit->GetGameObject()->AddComponent<Restepper>(&pass());
    // The nested step runs inside the unit's enter and tells its stays there.
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(unit)", "unit.Enter(zone)", "zone.Stay(unit)", "unit.Stay(zone)"}));
    for (int step = 0; step < 3; ++step) {
        notes.clear();
        pass().Step();
        EXPECT_EQ(notes, (Notes{"zone.Stay(unit)", "unit.Stay(zone)"}));
    }
    notes.clear();
    unit->GetTransform()->SetPosition({9.0f, 0.0f, 0.0f});
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Exit(unit)", "unit.Exit(zone)"}));
    EXPECT_TRUE(pass().Touching().empty());
}

// A step run by a receiver in the middle of a walk leaves the walk's own handles alone: the rest of
// that object's receivers and the pairs after it still hear of the colliders they touch, and the
// next steps tell the stays of both pairs once.
TEST_F(TriggerPassSteps, ANestedStepLeavesTheOuterWalksHandlesAlone) {
    struct Restepper : MonoBehaviour, PhysicsReceiver {
        explicit Restepper(TriggerPass* pass) : pass(pass) {}
        void OnTriggerEnter(Collider*) override {
            if (!stepped) pass->Step();
            stepped = true;
        }
        TriggerPass* pass;
        bool stepped = false;
    };
    Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    GameObject* unit = GameObject::Create("unit");
    unit->AddComponent<SphereCollider>();
    // The step runs before the unit's own listener hears of its enter.
    unit->AddComponent<Restepper>(&pass());
    unit->AddComponent<Listener>(&notes, "unit");
    Make<SphereCollider>("later", {0.2f, 0.0f, 0.0f}, &notes, false);
    pass().Step();
    EXPECT_EQ(notes,
              (Notes{"zone.Enter(unit)", "zone.Stay(unit)", "unit.Stay(zone)", "zone.Stay(later)",
                     "later.Stay(zone)", "unit.Enter(zone)", "zone.Enter(later)", "later.Enter(zone)"}));
    for (int step = 0; step < 2; ++step) {
        notes.clear();
        pass().Step();
        EXPECT_EQ(notes,
                  (Notes{"zone.Stay(unit)", "unit.Stay(zone)", "zone.Stay(later)", "later.Stay(zone)"}));
    }
    EXPECT_EQ(pass().Touching().size(), 2u);
}

// The same number of pairs as the step before is not the same pairs: one unit leaving as another
// comes in is an exit and an enter, and the pairs touching are the new ones.
TEST_F(TriggerPassSteps, APairSwappedForAnotherInOneStepIsAnExitAndAnEnter) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    auto* left = Make<SphereCollider>("left", {0.0f, 0.0f, 0.0f}, &notes, false);
    auto* right = Make<SphereCollider>("right", {9.0f, 0.0f, 0.0f}, &notes, false);
    const TriggerPass::Pair withLeft{zone->InstanceId(), left->InstanceId()};
    const TriggerPass::Pair withRight{zone->InstanceId(), right->InstanceId()};
    pass().Step();
    EXPECT_EQ(pass().Touching(), (std::vector<TriggerPass::Pair>{withLeft}));
    notes.clear();
    left->GetTransform()->SetPosition({-9.0f, 0.0f, 0.0f});
    right->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Exit(left)", "left.Exit(zone)", "zone.Enter(right)", "right.Enter(zone)"}));
    EXPECT_EQ(pass().Touching(), (std::vector<TriggerPass::Pair>{withRight}));
    notes.clear();
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Stay(right)", "right.Stay(zone)"}));
    // Back the other way, the handles the walk reads being those of the pair now touching.
    notes.clear();
    right->GetTransform()->SetPosition({9.0f, 0.0f, 0.0f});
    left->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(left)", "left.Enter(zone)", "zone.Exit(right)", "right.Exit(zone)"}));
    EXPECT_EQ(pass().Touching(), (std::vector<TriggerPass::Pair>{withLeft}));
}

WorldShape ShapeOf(ShapeCollider* c) {
    return WorldShape::Of(*c);
}

TEST_F(TriggerPassSteps, ShapesOverlapWhereTheyTouch) {
    auto* box = Make<BoxCollider>("box", {0.0f, 0.0f, 0.0f}, nullptr, true);  // 1 x 1 x 1
    auto* turned = Make<BoxCollider>("turned", {1.2f, 0.0f, 0.0f}, nullptr, true);
    turned->GetTransform()->SetRotation(Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    // The turned box reaches 1.2 - 0.707 = 0.49 < 0.5: overlap; at 1.25 it does not.
    EXPECT_TRUE(Overlap(ShapeOf(box), ShapeOf(turned)));
    turned->GetTransform()->SetPosition({1.25f, 0.0f, 0.0f});
    EXPECT_FALSE(Overlap(ShapeOf(box), ShapeOf(turned)));

    // A sphere off the box's corner: the corner (0.5, 0.5) is 0.707 from (1, 1).
    auto* sphere = Make<SphereCollider>("sphere", {1.0f, 1.0f, 0.0f}, nullptr, false);
    sphere->SetRadius(0.72f);
    EXPECT_TRUE(Overlap(ShapeOf(box), ShapeOf(sphere)));
    sphere->SetRadius(0.69f);
    EXPECT_FALSE(Overlap(ShapeOf(box), ShapeOf(sphere)));

    // A lying capsule (along x) above the box: its underside is at 1.0 - 0.3 = 0.7.
    auto* capsule = Make<CapsuleCollider>("capsule", {2.0f, 0.75f, 0.0f}, nullptr, false);
    capsule->SetDirection(0);
    capsule->SetRadius(0.3f);
    capsule->SetHeight(3.0f);  // segment x 0.8 .. 3.2
    EXPECT_FALSE(Overlap(ShapeOf(box), ShapeOf(capsule)));
    capsule->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});  // end cap 0.5 from x 0.5 ... 0.8-0.3=0.5
    EXPECT_TRUE(Overlap(ShapeOf(box), ShapeOf(capsule)));
    capsule->GetTransform()->SetPosition({2.01f, 0.0f, 0.0f});
    EXPECT_FALSE(Overlap(ShapeOf(box), ShapeOf(capsule)));

    // Two crossed capsules 0.55 apart with radii 0.3 each touch; 0.61 apart they don't.
    auto* upright = Make<CapsuleCollider>("upright", {2.0f, 0.55f, 0.0f}, nullptr, true);
    upright->SetDirection(2);
    upright->SetRadius(0.3f);
    EXPECT_TRUE(Overlap(ShapeOf(capsule), ShapeOf(upright)));
    upright->GetTransform()->SetPosition({2.0f, 0.61f, 0.0f});
    EXPECT_FALSE(Overlap(ShapeOf(capsule), ShapeOf(upright)));
}

// A random scene of every shape, turned and scaled, some solid, some off: each broad phase finds
// exactly the pairs that testing every pair finds, with half the colliders triggers and with a
// few (where the pass tests each trigger against all), and the pass reports them.
TEST_F(TriggerPassSteps, TheBroadPhaseFindsWhatAllPairsFind) {
    std::mt19937 draw(20261227u);
    std::uniform_real_distribution<float> where(-12.0f, 12.0f), size(0.2f, 3.0f), angle(0.0f, 360.0f);
    std::bernoulli_distribution coin(0.5);
    std::vector<ShapeCollider*> colliders;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("c" + std::to_string(i));
        go->GetTransform()->SetPosition({where(draw), where(draw) * 0.25f, where(draw)});
        go->GetTransform()->SetRotation(Quaternion::Euler({angle(draw), angle(draw), angle(draw)}));
        if (i % 7 == 0) go->GetTransform()->SetLocalScale({size(draw), size(draw), size(draw)});
        ShapeCollider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({size(draw), size(draw), size(draw)});
                c = box;
                break;
            }
            case 1: {
                auto* sphere = go->AddComponent<SphereCollider>();
                sphere->SetRadius(size(draw) * 0.5f);
                c = sphere;
                break;
            }
            default: {
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetRadius(size(draw) * 0.3f);
                capsule->SetHeight(size(draw) * 2.0f);
                capsule->SetDirection(i % 2);
                c = capsule;
                break;
            }
        }
        c->SetIsTrigger(coin(draw));
        if (i % 11 == 0) c->SetEnabled(false);
        colliders.push_back(c);
    }
    using BroadPhase = TriggerPass::BroadPhase;
    const auto all = TriggerPass::Overlapping(BroadPhase::AllPairs);
    EXPECT_GT(all.size(), 50u);  // the scene is dense enough to mean something
    for (const BroadPhase phase : {BroadPhase::Grid, BroadPhase::ByTrigger, BroadPhase::Auto})
        EXPECT_EQ(TriggerPass::Overlapping(phase), all) << static_cast<int>(phase);

    // Ten triggers left among the solids.
    for (std::size_t i = 0; i < colliders.size(); ++i)
        colliders[i]->SetIsTrigger(i % 30 == 1);
    const auto few = TriggerPass::Overlapping(BroadPhase::AllPairs);
    EXPECT_GT(few.size(), 10u);
    for (const BroadPhase phase : {BroadPhase::Grid, BroadPhase::ByTrigger, BroadPhase::Auto})
        EXPECT_EQ(TriggerPass::Overlapping(phase), few) << static_cast<int>(phase);
    pass().Step();
    EXPECT_EQ(pass().Touching(), few);

    // Triggers more than half of them (each pair then walked once), and exactly half.
    for (const std::size_t solidEvery : {std::size_t{4}, std::size_t{2}}) {
        for (std::size_t i = 0; i < colliders.size(); ++i)
            colliders[i]->SetIsTrigger(i % solidEvery != 0);
        const auto most = TriggerPass::Overlapping(BroadPhase::AllPairs);
        EXPECT_GT(most.size(), 30u);
        for (const BroadPhase phase : {BroadPhase::Grid, BroadPhase::ByTrigger, BroadPhase::Auto})
            EXPECT_EQ(TriggerPass::Overlapping(phase), most) << solidEvery << " " << static_cast<int>(phase);
    }
}

// The pass keeps each collider's world shape while what it is made from stays the same: every
// change of a shape's field, of its own pose or of a parent's makes it anew. After each change the
// pass reports what testing every pair finds, and the changes start and end touches.
TEST_F(TriggerPassSteps, KeptShapesFollowEveryChangeOfWhatTheyAreMadeFrom) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, nullptr, true);
    zone->SetSize({2.0f, 2.0f, 2.0f});
    auto* sphere = Make<SphereCollider>("sphere", {2.5f, 0.0f, 0.0f}, nullptr, false);
    sphere->SetRadius(0.5f);
    auto* capsule = Make<CapsuleCollider>("capsule", {0.0f, 0.0f, 3.0f}, nullptr, false);
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.0f);
    capsule->SetDirection(1);
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({0.0f, 0.0f, -4.0f});
    auto* box = Make<BoxCollider>("box", {0.0f, 0.0f, -4.0f}, nullptr, false);
    box->GetTransform()->SetParent(parent->GetTransform());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"none", [] {}},
        {"sphere radius", [&] { sphere->SetRadius(2.0f); }},
        {"capsule height", [&] { capsule->SetHeight(5.0f); }},
        {"capsule direction", [&] { capsule->SetDirection(2); }},
        {"sphere centre",
         [&] {
             sphere->SetCenter({5.0f, 0.0f, 0.0f});
         }},
        {"box centre",
         [&] {
             box->SetCenter({0.0f, 0.0f, 2.8f});
         }},
        {"parent moved",
         [&] {
             parent->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
         }},
        {"parent back",
         [&] {
             parent->GetTransform()->SetPosition({0.0f, 0.0f, -3.0f});
         }},
        {"parent scaled",
         [&] {
             parent->GetTransform()->SetLocalScale({1.0f, 1.0f, 0.1f});
         }},
        {"box size",
         [&] {
             box->SetSize({1.0f, 1.0f, 60.0f});
         }},
        {"zone turned",
         [&] {
             zone->GetTransform()->SetRotation(Quaternion::Euler({0.0f, 0.0f, 90.0f}));
         }},
        {"capsule moved",
         [&] {
             capsule->GetTransform()->SetPosition({0.0f, 0.0f, 30.0f});
         }},
        // Its transform stays put from here: only the shape's own fields change.
        {"capsule centre",
         [&] {
             capsule->SetCenter({0.5f, 0.0f, -30.0f});
         }},
        {"capsule centre aside",
         [&] {
             capsule->SetCenter({1.5f, 0.0f, -30.0f});
         }},
        {"capsule radius", [&] { capsule->SetRadius(0.8f); }},
    };
    std::vector<std::size_t> touching;
    for (const auto& [what, change] : changes) {
        change();
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << what;
        touching.push_back(pass().Touching().size());
    }
    EXPECT_EQ(touching, (std::vector<std::size_t>{0, 1, 1, 2, 1, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2}));
}

// A kept shape follows its transform through the hierarchy: a grandparent's move, a new parent, the
// new parent's turn, the collider's own scale, a move while the collider sat out a step, and a
// parent's move after the collider left it (which must not move it).
TEST_F(TriggerPassSteps, KeptShapesFollowTheirAncestorsAndTheirParent) {
    auto* zone = Make<SphereCollider>("zone", {0.0f, 0.0f, 0.0f}, nullptr, true);
    zone->SetRadius(1.0f);
    GameObject* grandparent = GameObject::Create("grandparent");
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetParent(grandparent->GetTransform());
    GameObject* other = GameObject::Create("other");
    other->GetTransform()->SetPosition({20.0f, 0.0f, 0.0f});
    auto* box = Make<BoxCollider>("box", {5.0f, 0.0f, 0.0f}, nullptr, false);
    box->SetSize({1.0f, 1.0f, 1.0f});
    box->GetTransform()->SetParent(parent->GetTransform());
    Transform* t = box->GetTransform();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"apart", [] {}},
        {"grandparent moved in",
         [&] {
             grandparent->GetTransform()->SetPosition({-4.6f, 0.0f, 0.0f});
         }},
        {"put under another parent, local pose kept", [&] { t->SetParent(other->GetTransform(), false); }},
        {"the new parent moved in",
         [&] {
             other->GetTransform()->SetPosition({-5.0f, 0.0f, 0.5f});
         }},
        {"the old grandparent moved back",
         [&] {
             grandparent->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
         }},
        {"the new parent turned away",
         [&] {
             other->GetTransform()->SetRotation(Quaternion::Euler({0.0f, 180.0f, 0.0f}));
         }},
        {"its own scale reaching in",
         [&] {
             t->SetLocalScale({20.0f, 1.0f, 1.0f});
         }},
        {"its own scale back",
         [&] {
             t->SetLocalScale({1.0f, 1.0f, 1.0f});
         }},
        {"disabled while its parent moves in",
         [&] {
             box->SetEnabled(false);
             pass().Step();
             other->GetTransform()->SetRotation(Quaternion::Identity());
             pass().Step();
             box->SetEnabled(true);
         }},
    };
    std::vector<std::size_t> touching;
    for (const auto& [what, change] : changes) {
        change();
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << what;
        touching.push_back(pass().Touching().size());
    }
    EXPECT_EQ(touching, (std::vector<std::size_t>{0, 1, 0, 1, 1, 0, 1, 0, 1}));
}

// The pass keeps the shape test's answer for a pair of shapes neither of which was made again: in
// a crowd where some stand, some walk, some turn and some change their own fields each step (more
// pairs than the answers' slots), every step's pairs are those of testing every pair afresh.
TEST_F(TriggerPassSteps, KeptPairAnswersFollowEveryShapeMadeAgain) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-2.5f, 2.5f);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    std::vector<ShapeCollider*> crowd;
    for (int k = 0; k < 48; ++k) {
        const std::string name = "c" + std::to_string(k);
        const Vector3 at{place(random), place(random) * 0.2f, place(random)};
        if (k % 3 == 0) {
            auto* sphere = Make<SphereCollider>(name, at, nullptr, k % 2 == 0);
            sphere->SetRadius(0.6f);
            crowd.push_back(sphere);
        } else if (k % 3 == 1) {
            auto* capsule = Make<CapsuleCollider>(name, at, nullptr, k % 2 == 0);
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.6f);
            crowd.push_back(capsule);
        } else {
            auto* box = Make<BoxCollider>(name, at, nullptr, k % 2 == 0);
            box->SetSize({1.2f, 0.8f, 0.6f});
            crowd.push_back(box);
        }
    }
    for (int round = 0; round < 60; ++round) {
        for (std::size_t k = 0; k < crowd.size(); ++k) {
            Transform* t = crowd[k]->GetTransform();
            switch ((k + static_cast<std::size_t>(round)) % 6) {
                case 0:
                    t->SetPosition(t->Position() + Vector3{step(random), 0.0f, step(random)});
                    break;
                case 1:
                    t->SetRotation(Quaternion::Euler({0.0f, 40.0f * step(random), 90.0f * step(random)}));
                    break;
                case 2:
                    if (auto* sphere = dynamic_cast<SphereCollider*>(crowd[k]))
                        sphere->SetRadius(0.3f + step(random));
                    if (auto* box = dynamic_cast<BoxCollider*>(crowd[k]))
                        box->SetCenter({step(random), 0.0f, 0.0f});
                    if (auto* capsule = dynamic_cast<CapsuleCollider*>(crowd[k]))
                        capsule->SetDirection(round % 3);
                    break;
                default:
                    break;  // stands
            }
        }
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << round;
    }
    EXPECT_FALSE(pass().Touching().empty());
}

// The bits of a world shape, field by field.
std::vector<std::uint32_t> ShapeBits(const WorldShape& s) {
    std::vector<std::uint32_t> out{static_cast<std::uint32_t>(s.kind)};
    const auto put = [&out](float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        out.push_back(bits);
    };
    for (const Vector3& v : {s.center, s.axes[0], s.axes[1], s.axes[2], s.half, s.a, s.b, s.reach})
        for (int i = 0; i < 3; ++i)
            put(v[i]);
    put(s.radius);
    return out;
}

// A shape placed again after its transform (or an ancestor) only moved is the shape made afresh,
// bit for bit, for each kind under a turned, unevenly scaled parent.
TEST_F(TriggerPassSteps, AMovedShapeIsTheShapeMadeAfresh) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetRotation(Quaternion::Euler({10.0f, 37.0f, -5.0f}));
    parent->GetTransform()->SetLocalScale({1.3f, 0.7f, 2.1f});
    auto* box = Make<BoxCollider>("box", {0.1f, 0.2f, 0.3f}, nullptr, true);
    box->SetCenter({0.2f, -0.4f, 0.9f});
    box->SetSize({1.5f, 0.3f, 2.2f});
    auto* sphere = Make<SphereCollider>("sphere", {1.0f, 0.0f, 0.0f}, nullptr, false);
    sphere->SetCenter({-0.3f, 0.7f, 0.1f});
    sphere->SetRadius(0.45f);
    auto* capsule = Make<CapsuleCollider>("capsule", {0.0f, 2.0f, 0.0f}, nullptr, false);
    capsule->SetCenter({0.0f, 0.5f, -0.2f});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.7f);
    capsule->SetDirection(2);
    const ShapeCollider* shapes[] = {box, sphere, capsule};
    for (const ShapeCollider* c : shapes) {
        c->GetTransform()->SetParent(parent->GetTransform());
        c->GetTransform()->SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, 25.0f}));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-40.0f, 40.0f);
    for (int round = 0; round < 200; ++round) {
        std::vector<WorldShape> before;
        for (const ShapeCollider* c : shapes)
            before.push_back(WorldShape::Of(*c));
        const Vector3 to{along(random), along(random) * 0.1f, along(random)};
        if (round % 2 == 0)
            parent->GetTransform()->SetPosition(to);
        else
            shapes[round % 3]->GetTransform()->SetPosition(to);
        for (std::size_t k = 0; k < before.size(); ++k)
            EXPECT_EQ(ShapeBits(WorldShape::Moved(before[k], *shapes[k])),
                      ShapeBits(WorldShape::Of(*shapes[k])))
                << "round " << round << ", shape " << k;
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << round;
    }
}

// A change of the matrix beside its translation makes the shape again: a parent stretched or
// turned so that its box reaches a trigger, with the box's own position the same.
TEST_F(TriggerPassSteps, AStretchOrTurnIsNotTakenForAMove) {
    GameObject* parent = GameObject::Create("parent");
    auto* box = Make<BoxCollider>("box", {0.0f, 0.0f, 0.0f}, nullptr, false);
    box->SetSize({1.0f, 1.0f, 6.0f});
    box->GetTransform()->SetParent(parent->GetTransform());
    auto* zone = Make<SphereCollider>("zone", {3.0f, 0.0f, 0.0f}, nullptr, true);
    zone->SetRadius(0.5f);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"apart", [] {}},
        {"stretched along x",
         [&] {
             parent->GetTransform()->SetLocalScale({6.0f, 1.0f, 1.0f});
         }},
        {"back",
         [&] {
             parent->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
         }},
        {"turned",
         [&] {
             parent->GetTransform()->SetRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f}));
         }},
        {"moved away",
         [&] {
             parent->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
         }},
    };
    std::vector<std::size_t> touching;
    for (const auto& [what, change] : changes) {
        change();
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << what;
        touching.push_back(pass().Touching().size());
    }
    EXPECT_EQ(touching, (std::vector<std::size_t>{0, 1, 0, 1, 0}));
}

// The colliders that can touch, by asking each listed one.
std::vector<const ShapeCollider*> TouchableByWalk() {
    std::vector<const ShapeCollider*> out;
    for (const ShapeCollider* c : ShapeCollider::All())
        if (c->CanTouch()) out.push_back(c);
    return out;
}

TEST_F(TriggerPassSteps, TheKeptTouchableListFollowsEveryChangeOfState) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, nullptr, true);
    zone->SetSize({6.0f, 2.0f, 6.0f});
    GameObject* pool = GameObject::Create("pool");
    auto* pooled = Make<SphereCollider>("pooled", {1.0f, 0.0f, 0.0f}, nullptr, false);
    pooled->GetTransform()->SetParent(pool->GetTransform());
    auto* unit = Make<CapsuleCollider>("unit", {-1.0f, 0.0f, 0.0f}, nullptr, false);
    GameObject* spare = GameObject::Create("spare");
    spare->GetTransform()->SetPosition({0.5f, 0.0f, 0.5f});
    GameObject* copy = nullptr;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"none", [] {}},
        {"pool deactivated", [&] { pool->SetActive(false); }},
        {"pool activated", [&] { pool->SetActive(true); }},
        {"pooled object deactivated", [&] { pooled->GetGameObject()->SetActive(false); }},
        {"pool deactivated again", [&] { pool->SetActive(false); }},
        {"pooled object activated under the inactive pool",
         [&] { pooled->GetGameObject()->SetActive(true); }},
        {"pooled object taken out of the pool", [&] { pooled->GetTransform()->SetParent(nullptr); }},
        {"put back under the inactive pool",
         [&] { pooled->GetTransform()->SetParent(pool->GetTransform()); }},
        {"unit disabled", [&] { unit->SetEnabled(false); }},
        {"unit enabled", [&] { unit->SetEnabled(true); }},
        {"zone no longer a trigger", [&] { zone->SetIsTrigger(false); }},
        {"zone a trigger again", [&] { zone->SetIsTrigger(true); }},
        {"collider added", [&] { spare->AddComponent<SphereCollider>(); }},
        {"copy made", [&] { copy = Object::Instantiate(unit->GetGameObject()); }},
        {"copy deactivated", [&] { copy->SetActive(false); }},
        {"copy activated", [&] { copy->SetActive(true); }},
        {"unit's collider destroyed", [&] { Object::Destroy(unit); }},
        {"spare destroyed", [&] { Object::Destroy(spare); }},
        {"a frame frees what was destroyed", [&] { player.RunFrames(1); }},
        {"copy freed at once", [&] { Object::DestroyImmediate(copy); }},
        {"pool freed at once", [&] { Object::DestroyImmediate(pool); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(pass().TouchableColliders(), TouchableByWalk()) << what;
        pass().Step();
        EXPECT_EQ(pass().Touching(), TriggerPass::Overlapping(TriggerPass::BroadPhase::AllPairs)) << what;
    }
    EXPECT_EQ(pass().TouchableColliders(), (std::vector<const ShapeCollider*>{zone}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A receiver that, on its first notice, gives the other side's object one more listener.
class TriggerPassRecruiter : public MonoBehaviour, public PhysicsReceiver {
public:
    explicit TriggerPassRecruiter(Notes* notes) : notes(notes) {}
    void OnTriggerEnter(Collider* other) override {
        other->GetGameObject()->AddComponent<Listener>(notes, "recruit");
    }
    Notes* notes;
};

// The receivers of both sides are kept between steps: every change of an object's components
// (one added, one freed, one added by the first side's notice to the second side) is heard as a
// fresh walk of the components hears it, and a disabled listener still hears, as notices do.
TEST_F(TriggerPassSteps, KeptReceiversFollowEveryChangeOfTheirObjects) {
    auto* zone = Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    auto* unit = Make<SphereCollider>("unit", {0.0f, 0.0f, 0.0f}, &notes, false);
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(unit)", "unit.Enter(zone)"}));
    notes.clear();
    auto* second = unit->GetGameObject()->AddComponent<Listener>(&notes, "second");
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Stay(unit)", "unit.Stay(zone)", "second.Stay(zone)"}));
    notes.clear();
    Object::DestroyImmediate(unit->GetGameObject()->GetComponent<Listener>());
    second->SetEnabled(false);
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Stay(unit)", "second.Stay(zone)"}));
    notes.clear();

    // A new pair: the zone's recruiter gives the newcomer a listener, which hears the same enter.
    zone->GetGameObject()->AddComponent<TriggerPassRecruiter>(&notes);
    Make<SphereCollider>("newcomer", {0.5f, 0.0f, 0.0f}, nullptr, false);
    pass().Step();
    EXPECT_EQ(notes,
              (Notes{"zone.Stay(unit)", "second.Stay(zone)", "zone.Enter(newcomer)", "recruit.Enter(zone)"}));
}

// A kept list is checked against its object's components when anything anywhere moved the
// count: one freed and another added in its place (the same number of components, perhaps at
// the freed one's address) is heard as a fresh walk hears it, and lists of objects that did not
// change still tell the same receivers.
TEST_F(TriggerPassSteps, KeptReceiversFollowAComponentReplacedInItsPlace) {
    Make<BoxCollider>("zone", {0.0f, 0.0f, 0.0f}, &notes, true);
    auto* unit = Make<SphereCollider>("unit", {0.0f, 0.0f, 0.0f}, nullptr, false);
    GameObject* go = unit->GetGameObject();
    go->AddComponent<Listener>(&notes, "first");
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Enter(unit)", "first.Enter(zone)"}));
    for (const char* label : {"second", "third"}) {
        notes.clear();
        Object::DestroyImmediate(go->GetComponent<Listener>());
        go->AddComponent<Listener>(&notes, label);
        pass().Step();
        EXPECT_EQ(notes, (Notes{"zone.Stay(unit)", std::string(label) + ".Stay(zone)"})) << label;
    }
    // A change on another object only: both lists still hold.
    notes.clear();
    Make<SphereCollider>("elsewhere", {50.0f, 0.0f, 0.0f}, nullptr, false);
    pass().Step();
    EXPECT_EQ(notes, (Notes{"zone.Stay(unit)", "third.Stay(zone)"}));
}

// More objects than the receiver lists keep at once: every listener still hears each step, and one
// added between steps is heard from the next.
TEST_F(TriggerPassSteps, KeptReceiversHoldForMoreObjectsThanTheTableKeeps) {
    constexpr int kPairs = 700;
    std::vector<SphereCollider*> zones;
    for (int i = 0; i < kPairs; ++i) {
        const Vector3 at{static_cast<float>(i) * 10.0f, 0.0f, 0.0f};
        zones.push_back(Make<SphereCollider>("zone" + std::to_string(i), at, &notes, true));
        Make<SphereCollider>("unit" + std::to_string(i), at, nullptr, false);
    }
    for (int step = 0; step < 3; ++step) {
        notes.clear();
        if (step == 2) zones[kPairs - 1]->GetGameObject()->AddComponent<Listener>(&notes, "late");
        pass().Step();
        ASSERT_EQ(notes.size(), static_cast<std::size_t>(kPairs + (step == 2 ? 1 : 0))) << step;
        EXPECT_EQ(notes.front(), step == 0 ? "zone0.Enter(unit0)" : "zone0.Stay(unit0)");
    }
    EXPECT_EQ(notes.back(), "late.Stay(unit699)");
}

// The kept receiver lists across drops of the whole table: a few objects read between every two
// reads of new ones (so also just before and just after each drop) each answer their own receivers.
TEST_F(TriggerPassSteps, ReceiverListsReadAgainAfterTheTableIsDropped) {
    auto& takers = player.GetService<TriggerNoticeTakers>();
    std::vector<GameObject*> read;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("read" + std::to_string(i));
        for (int k = 0; k <= i; ++k)
            go->AddComponent<Listener>(&notes, "l");
        read.push_back(go);
    }
    std::vector<GameObject*> others;
    for (int i = 0; i < 1200; ++i)
        others.push_back(GameObject::Create("other" + std::to_string(i)));
    for (GameObject* other : others) {
        for (std::size_t k = 0; k < read.size(); ++k) {
            const TriggerNoticeTakers::List list = takers.Of(read[k]);
            ASSERT_EQ(list->size(), k + 1) << k;
            ASSERT_EQ((*list)[0].component.Get(), read[k]->GetComponent<Listener>()) << k;
        }
        ASSERT_TRUE(takers.Of(other)->empty());
    }
}

}  // namespace
}  // namespace engine
