// Light behaviours on their host: life flags and call lists, the deferred start, destruction, the
// rebuild after the late call, typed lookups and waiting routines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_mono.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/coroutine.h"
#include "platform/core/time.h"

namespace {

using units_test::OtherProbe;
using units_test::Probe;
using units_test::ProbeChild;
using units_test::TestFighter;

class FakeBehaviourTest : public units_test::UnitsFixture {};

TEST_F(FakeBehaviourTest, LifeFlagsChooseTheForwardedCalls) {
    // A plain caster answers 0, a fighter 7, a projectile-like behaviour 2 (physics only).
    auto* go = engine::GameObject::Create("unit");
    auto* caster = Attach<FakeCaster>(go);
    auto* fighter = Attach<TestFighter>(go);
    auto* bullet = Attach<Probe>(go);
    // The flags are changed after the attach but before the first frame, so the first rebuild of
    // the call lists already sees them.
    bullet->flags = 2;
    EXPECT_EQ(caster->GetLifeFlag(), FakeBehaviour::LifeFlag::None);
    EXPECT_EQ(static_cast<int>(fighter->GetLifeFlag()), 7);

    Frames(5);
    FakeMono* host = FakeBehaviourManager::GetMono(go);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(bullet->isStarted);
    // The flag bits are 1 for update, 2 for fixed update and 4 for late update. The fighter's 7
    // puts it in all three lists, the bullet's 2 in the physics list alone, and the caster's 0 in
    // none; behaviours_life holds all three units whatever their flags.
    EXPECT_EQ(host->behaviours_update.size(), 1u) << "only the fighter";
    EXPECT_EQ(host->behaviours_lateupdate.size(), 1u);
    EXPECT_EQ(host->behaviours_fixedupdate.size(), 2u) << "the fighter and the bullet";
    EXPECT_EQ(host->behaviours_life.size(), 3u);
    EXPECT_GT(bullet->fixeds, 0);
    EXPECT_EQ(bullet->updates, 0);
    EXPECT_EQ(bullet->lates, 0);
}

TEST_F(FakeBehaviourTest, ProcessBehaviourHoldsEveryBitOfTheFlag) {
    auto* go = engine::GameObject::Create("unit");
    auto* seven = Attach<Probe>(go);
    auto* all = Attach<Probe>(go);
    all->flags = -1;
    auto* one = Attach<Probe>(go);
    one->flags = 1;
    FakeMono* host = FakeBehaviourManager::GetMono(go);
    struct Case {
        std::int32_t flag;
        std::vector<FakeBehaviour*> expected;
    };
    // A behaviour matches when it has every bit asked for. Asking for 3 accepts 7 and -1 but not
    // 1; asking for 0 accepts all of them, and asking for -1 accepts only a flag with every bit
    // set.
    const std::vector<Case> cases = {
        {0, {seven, all, one}},
        {-1, {all}},
        {3, {seven, all}},
        {1, {seven, all, one}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host->ProcessBehaviour(static_cast<FakeBehaviour::LifeFlag>(c.flag)), c.expected) << c.flag;
}

TEST_F(FakeBehaviourTest, AUnitOnAnInactiveObjectStartsAtTheFirstPollAfterActivation) {
    auto* go = engine::GameObject::Create("unit");
    go->SetActive(false);
    auto* probe = Attach<Probe>(go);
    // Waking belongs to the attach and does not wait for activation; only the start and the
    // updates do.
    EXPECT_EQ(probe->awakes, 1) << "the wake runs at once";
    Frames(10);
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(probe->updates, 0);
    go->SetActive(true);
    // One frame is enough, since a test frame lasts 0.02 s of real time, longer than the poll
    // interval.
    Frames(1);
    EXPECT_EQ(probe->starts, 1) << "polls every 0.01 s of real time: the next frame tests again";
    Frames(3);
    // Further frames must not start it again: polling ends with the first start.
    EXPECT_EQ(probe->starts, 1);
    EXPECT_GT(probe->updates, 0);
}

TEST_F(FakeBehaviourTest, TheDeferredStartRunsOnRealTimeAlsoAtTimeScaleZero) {
    // At scale 0 the scaled clock stands still, so a start that waited on it would never come.
    engine::Time::SetTimeScale(0.0f);
    auto* go = engine::GameObject::Create("unit");
    auto* probe = Attach<Probe>(go);
    EXPECT_EQ(probe->starts, 0) << "never in the frame of the attach";
    Frames(2);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(probe->isStarted);
}

TEST_F(FakeBehaviourTest, AUnitDestroyedBeforeItsStartNeverStarts) {
    auto* go = engine::GameObject::Create("unit");
    go->SetActive(false);
    auto* probe = Attach<Probe>(go);
    // The host owns its behaviours and lets go of them on destruction. This reference keeps the
    // probe in memory, so its counters can still be read afterwards.
    std::shared_ptr<FakeBehaviour> keep = probe->shared_from_this();
    FakeBehaviourManager::Destroy(probe);
    // Activation would normally trigger the waiting start; here it must find the unit already
    // gone.
    go->SetActive(true);
    Frames(10);
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(probe->destroys, 1);
    FakeBehaviourManager::Destroy(probe);
    EXPECT_EQ(probe->destroys, 1) << "destroying twice is harmless";
}

TEST_F(FakeBehaviourTest, AfterDestructionTheObjectStaysWhileTheUnitReadsAsGone) {
    auto* go = engine::GameObject::Create("unit");
    auto* probe = Attach<Probe>(go);
    std::shared_ptr<FakeBehaviour> keep = probe->shared_from_this();
    Frames(2);
    FakeBehaviourManager::Destroy(probe);
    // The link to the game object survives destruction, so code must ask Alive or IsNull and not
    // test this pointer to learn whether the unit still exists.
    EXPECT_EQ(probe->GameObject(), go);
    EXPECT_FALSE(FakeBehaviour::Alive(probe));
    EXPECT_TRUE(probe->IsNull());
    EXPECT_FALSE(probe->isStarted);
    EXPECT_FALSE(FakeBehaviourManager::GetMono(go)->Contains(probe));
}

TEST_F(FakeBehaviourTest, OneAddedMidFrameUpdatesOnlyAfterTheNextRebuild) {
    auto* go = engine::GameObject::Create("unit");
    auto* first = Attach<Probe>(go);
    Frames(3);
    const int before = first->updates;
    EXPECT_GT(before, 0);
    auto* late = Attach<Probe>(go);
    FakeMono* host = FakeBehaviourManager::GetMono(go);
    // The lists do not change at the attach, so a walk over them that is under way is not
    // disturbed by a new unit.
    EXPECT_EQ(host->behaviours_update.size(), 1u) << "the call lists change only in the rebuild";
    Frames(1);
    EXPECT_EQ(host->behaviours_update.size(), 2u);
    Frames(2);
    EXPECT_GT(late->updates, 0);
    // One frame up to the rebuild and two after it make three: adding a neighbour costs the first
    // probe no update and gives it no extra one.
    EXPECT_EQ(first->updates, before + 3);
}

TEST_F(FakeBehaviourTest, TheCallListsFollowEveryChangeOfFlagsOrBehavioursAtTheRebuild) {
    // Each step changes what the lists hold (or nothing); after one frame they are what a walk of
    // the behaviours with their flags read now gives.
    auto* go = engine::GameObject::Create("unit");
    auto* a = Attach<Probe>(go);
    auto* b = Attach<Probe>(go);
    FakeMono* host = FakeBehaviourManager::GetMono(go);
    // Remove drops the host's ownership of b. Without this reference the later steps could not add
    // it back or remove it a second time.
    std::shared_ptr<FakeBehaviour> keepB = b->shared_from_this();
    // Filled in by the step "a third" and used by the ones after it, so the steps depend on their
    // order.
    Probe* c = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"a flag loses the update bit", [&] { a->flags = 6; }},
        {"the same flags again", [] {}},
        {"a flag gains it back", [&] { a->flags = 7; }},
        {"one flag of physics only", [&] { b->flags = 2; }},
        {"removed", [&] { host->Remove(b); }},
        {"added again at the end", [&] { host->Add(keepB); }},
        {"a third", [&] { c = Attach<Probe>(go); }},
        {"the second removed, the third's flags changed",
         [&] {
             host->Remove(b);
             c->flags = 4;
         }},
        {"the last replaced by another of its flags",
         [&] {
             host->Remove(c);
             // The new probe has the same flags and the same place as the removed one. Comparing
             // only counts or flags would miss the change and leave a pointer to the old probe in
             // the lists.
             Attach<Probe>(go)->flags = 4;
         }},
        {"every flag none",
         [&] {
             for (const auto& owned : host->behaviours)
                 static_cast<Probe*>(owned.get())->flags = 0;
         }},
    };
    for (const Step& step : steps) {
        step.change();
        Frames(1);
        // The expected lists are built from the host's own order, and the vectors are compared
        // element by element, so the order of the calls is checked as well as their members.
        std::vector<FakeBehaviour*> life, update, fixed, late;
        for (const auto& owned : host->behaviours) {
            const auto flags = static_cast<std::int32_t>(owned->GetLifeFlag());
            life.push_back(owned.get());
            if (flags & FakeBehaviour::kUpdateBit) update.push_back(owned.get());
            if (flags & FakeBehaviour::kFixedUpdateBit) fixed.push_back(owned.get());
            if (flags & FakeBehaviour::kLateUpdateBit) late.push_back(owned.get());
        }
        EXPECT_EQ(host->behaviours_life, life) << step.what;
        EXPECT_EQ(host->behaviours_update, update) << step.what;
        EXPECT_EQ(host->behaviours_fixedupdate, fixed) << step.what;
        EXPECT_EQ(host->behaviours_lateupdate, late) << step.what;
    }
    // The last step set every flag to 0, so from here on the count must stand still.
    const int updates = a->updates;
    Frames(2);
    EXPECT_EQ(a->updates, updates) << "a behaviour without the update bit gets no update";
}

TEST_F(FakeBehaviourTest, AddingAHostedBehaviourAgainKeepsOneEntryAndWakesItAgain) {
    auto* go = engine::GameObject::Create("unit");
    auto* probe = Attach<Probe>(go);
    FakeMono* host = FakeBehaviourManager::GetMono(go);
    // Adding does not check whether the unit was awake before: the entry stays single but the wake
    // runs a second time, so wake code must bear being repeated.
    host->Add(probe->shared_from_this());
    EXPECT_EQ(host->behaviours.size(), 1u);
    EXPECT_EQ(probe->awakes, 2);
    EXPECT_EQ(Attach<Probe>(go) != nullptr, true);
    EXPECT_EQ(FakeBehaviourManager::GetMono(go), host) << "a second attach reuses the host";
}

TEST_F(FakeBehaviourTest, TypedLookupsMatchSubclassesButTheChildLookupOnlyTheExactClass) {
    auto* go = engine::GameObject::Create("unit");
    auto* child = Attach<ProbeChild>(go);
    Attach<OtherProbe>(go);
    // The object holds no plain Probe. The ProbeChild answers for its base class, and OtherProbe
    // is left out.
    EXPECT_EQ(FakeBehaviourManager::GetComponent<Probe>(go), child);
    EXPECT_EQ(FakeBehaviourManager::GetComponents<Probe>(go), std::vector<Probe*>{child});
    // This lookup compares exact classes, so asking for the base finds nothing where GetComponents
    // found the child.
    EXPECT_TRUE(FakeBehaviourManager::GetComponentsInChild<Probe>(go).empty());
    EXPECT_EQ(FakeBehaviourManager::GetComponentsInChild<ProbeChild>(go), std::vector<ProbeChild*>{child});
    // The cast gives nullptr a type, so that the template call can resolve to the version for game
    // objects.
    EXPECT_EQ(FakeBehaviourManager::GetComponent<Probe>(static_cast<engine::GameObject*>(nullptr)), nullptr);

    FakeTypes::Register<Probe>("Probe");
    FakeTypes::Register<ProbeChild>("ProbeChild");
    EXPECT_EQ(FakeBehaviourManager::GetLuaComponent("Probe", go), nullptr) << "a base class does not match";
    EXPECT_EQ(FakeBehaviourManager::GetLuaComponent("ProbeChild", go), child);
    // The search before adding accepts subclasses, so the existing child is returned and no second
    // unit is made.
    EXPECT_EQ(FakeBehaviourManager::GetOrAddComponent<Probe>(go), child);
}

TEST_F(FakeBehaviourTest, RemoveComponentsDestroysEveryMatchLastFirst) {
    auto* go = engine::GameObject::Create("unit");
    auto* a = Attach<Probe>(go);
    auto* b = Attach<ProbeChild>(go);
    // The host releases both units when they are removed, so these references are needed to read
    // their counters.
    std::shared_ptr<FakeBehaviour> keepA = a->shared_from_this(), keepB = b->shared_from_this();
    // Asking for the base class removes the ProbeChild too, in line with GetComponents.
    FakeBehaviourManager::RemoveComponents<Probe>(go);
    EXPECT_EQ(a->destroys, 1);
    EXPECT_EQ(b->destroys, 1);
    EXPECT_TRUE(FakeBehaviourManager::GetMono(go)->behaviours.empty());
}

TEST_F(FakeBehaviourTest, AddingByNameMakesRegisteredClassesOnly) {
    FakeTypes::Register<Probe>("Probe");
    auto* go = engine::GameObject::Create("unit");
    EXPECT_NE(dynamic_cast<Probe*>(FakeBehaviourManager::AddComponent(go, "Probe")), nullptr);
    // A name that was never registered and a null object both give null instead of an error, so
    // callers must check the result.
    EXPECT_EQ(FakeBehaviourManager::AddComponent(go, "NoSuchClass"), nullptr);
    EXPECT_EQ(FakeBehaviourManager::AddComponent(nullptr, "Probe"), nullptr);
    EXPECT_TRUE(FakeBehaviourManager::IsFakeType("Probe"));
    EXPECT_FALSE(FakeBehaviourManager::IsFakeType("Transform"));
}

TEST_F(FakeBehaviourTest, DestroyingTheObjectRunsEveryDestroyEntryAndForgetsTheHost) {
    auto* go = engine::GameObject::Create("unit");
    auto* probe = Attach<Probe>(go);
    std::shared_ptr<FakeBehaviour> keep = probe->shared_from_this();
    Frames(2);
    engine::Destroy(go);
    // The destruction is checked only after a frame has run, and the count must be exactly 1
    // although the object and its host both go away.
    Frames(1);
    EXPECT_EQ(probe->destroys, 1);
    EXPECT_TRUE(probe->IsNull());
}

// Never ends by itself, so it runs until it is stopped. It writes through the pointer after each
// wait, so the counter must outlive the routine.
engine::Coroutine Forever(int* ticks) {
    for (;;) {
        auto wait = engine::NextFrame();
        co_await wait;
        ++*ticks;
    }
}

TEST_F(FakeBehaviourTest, TwoRoutinesUnderOneNameStopByNameOnlyTheSecond) {
    auto* go = engine::GameObject::Create("unit");
    auto* probe = Attach<Probe>(go);
    int first = 0, second = 0;
    const auto h1 = probe->StartCoroutine("walk", Forever(&first));
    const auto h2 = probe->StartCoroutine("walk", Forever(&second));
    Frames(1);
    // The name leads to the routine started last under it. The first one runs on and is now
    // reachable only through its handle or StopAllCoroutines.
    probe->StopCoroutine(std::string("walk"));
    EXPECT_TRUE(h1.IsRunning());
    EXPECT_FALSE(h2.IsRunning());
    // Catches the routine the name no longer reaches, and ends it before the local counters go out
    // of scope.
    probe->StopAllCoroutines();
    EXPECT_FALSE(h1.IsRunning());

    go->SetActive(false);
    EXPECT_FALSE(probe->StartCoroutine(Forever(&first)).IsRunning()) << "none on an inactive object";
}

TEST_F(FakeBehaviourTest, TheSharedFrameTimeFollowsTheScaledClockUnlessIgnoringTheScale) {
    auto* go = engine::GameObject::Create("unit");
    Attach<Probe>(go);
    engine::Time::SetTimeScale(0.5f);
    Frames(2);
    // A frame of 0.02 s at scale 0.5 gives 0.01 s. With the scale ignored, the same frame counts
    // in full as 0.02 s.
    EXPECT_FLOAT_EQ(FakeBehaviourManager::deltaTime, 0.01f);
    FakeBehaviourManager::mIsIgnoreTimeScale = true;
    Frames(1);
    EXPECT_FLOAT_EQ(FakeBehaviourManager::deltaTime, 0.02f);
    // The flag switches the shared clock as well as the frame time, so both come from unscaled
    // time.
    EXPECT_FLOAT_EQ(FakeBehaviourManager::time, engine::Time::UnscaledTime());
}

}  // namespace
