/*
 * Drives a small AbsComMono subclass on a real engine player, covering cached component lookups,
 * the patch point on the avatar lookup, both time modes, existence checks and memory release, then
 * the DelayDelete component. The fixture builds a new player, object and unit for each test, and
 * the tests advance time by running frames by hand. Checks on destroyed objects come after a frame
 * has run, so the order destroy, run, check matters.
 */
#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/abs_com_mono.h"
#include "util/delay_delete.h"

namespace {

// Stands in for the battle presentation's animation-instancing component.
class FakeAvatar : public AbsComMono {
public:
    // The start value differs from Unit's kind of 42, so a test can tell whether a lookup has
    // written the character kind into the avatar.
    int soldierKind = -7;
};

// Counts the calls that reach its overrides, so the tests can see that the base class really
// passes toggles and memory release on.
class Unit : public AbsComMono {
public:
    int GetCharacterKind() override { return kind; }
    int kind = 42;
    int toggles = 0;
    bool lastToggle = false;
    int cleared = 0;

protected:
    void OnToggleIgnoreTimeScale(bool _isIgnoreTimeScale) override {
        ++toggles;
        lastToggle = _isIgnoreTimeScale;
    }
    void OnClearMemory() override { ++cleared; }
};

class AbsComMonoTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so the player is running before the object and
    // the unit are created.
    engine::Player player{[] {
        engine::Player::Settings s;
        // A quarter second per frame is exact in binary, which lets the tests compare times with
        // EXPECT_EQ.
        s.fixedDeltaTime = 0.25;
        return s;
    }()};
    engine::GameObject* go = engine::GameObject::Create("unit");
    Unit* unit = go->AddComponent<Unit>();
};

TEST_F(AbsComMonoTest, AgentIsLookedUpUntilThereIsOne) {
    // Two empty answers in a row, then a hit once the agent exists: a failed lookup must not be
    // cached.
    EXPECT_EQ(unit->Agent(), nullptr);
    EXPECT_EQ(unit->Agent(), nullptr);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    EXPECT_EQ(unit->Agent(), agent);
    EXPECT_EQ(unit->Agent(), agent);
}

TEST_F(AbsComMonoTest, AvatarIsCachedAndGetsTheCharacterKindFromTheSecondAccess) {
    // The avatar sits on a child object, so the lookup has to search below the unit's own object.
    engine::GameObject* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(go->GetTransform());
    auto* avatar = model->AddComponent<FakeAvatar>();
    EXPECT_EQ(unit->AnAvator<FakeAvatar>(), avatar);
    EXPECT_EQ(avatar->soldierKind, -7);  // first access: as found
    EXPECT_EQ(unit->AnAvator<FakeAvatar>(), avatar);
    EXPECT_EQ(avatar->soldierKind, 42);

    // Once destroyed, the next access searches again.
    engine::Object::Destroy(avatar);
    player.RunFrame();
    auto* replacement = model->AddComponent<FakeAvatar>();
    EXPECT_EQ(unit->AnAvator<FakeAvatar>(), replacement);
    // Still -7, because finding the replacement counts as a first access again.
    EXPECT_EQ(replacement->soldierKind, -7);
}

// One patch point serves every avatar class: the hook answers the component as the base class.
TEST_F(AbsComMonoTest, AvatarLookupIsAPatchPoint) {
    auto* avatar = go->AddComponent<FakeAvatar>();
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("AbsComMono", "AnAvator");
    ASSERT_NE(slot, nullptr);
    slot->Set<AbsComMono*(AbsComMono*)>([avatar](AbsComMono*) -> AbsComMono* { return avatar; });
    EXPECT_EQ(unit->AnAvator<FakeAvatar>(), avatar);
    EXPECT_EQ(unit->AnAvator<FakeAvatar>(), avatar);
    EXPECT_EQ(avatar->soldierKind, -7);  // the body did not run
    // The registry is reached through one shared instance, so a hook left in place would still
    // answer in later tests.
    slot->Clear();
}

TEST_F(AbsComMonoTest, TimeModes) {
    unit->ToggleIgnoreTimeScale(true);
    unit->ToggleIgnoreTimeScale(true);  // no change, still told
    EXPECT_EQ(unit->toggles, 2);
    EXPECT_TRUE(unit->lastToggle);
    EXPECT_TRUE(unit->IsIgnoreTimeScale());
    // Neither a stopped nor a doubled game clock may change the unit's step while it ignores the
    // time scale.
    for (float speed : {0.0f, 2.0f}) {
        engine::Time::SetTimeScale(speed);
        player.RunFrame();
        EXPECT_EQ(unit->DeltaTime(), 0.25f) << "speed " << speed;
        EXPECT_EQ(unit->Time(), static_cast<float>(engine::Time::RealtimeSinceStartup()));
    }
    unit->ToggleIgnoreTimeScale(false);
    // The loop above left the scale at 2, so a 0.25 s frame counts as 0.5 s.
    EXPECT_EQ(unit->DeltaTime(), 0.5f);  // game time at speed 2
    EXPECT_EQ(unit->Time(), engine::Time::GetTime());
}

TEST_F(AbsComMonoTest, ExistenceAndMemoryRelease) {
    engine::Ref<AbsComMono> ref(unit);
    go->SetActive(false);
    EXPECT_TRUE(AbsComMono::ToBool(ref));  // inactive still counts
    EXPECT_FALSE(unit->IsNull());
    EXPECT_FALSE(AbsComMono::ToBool(engine::Ref<AbsComMono>()));
    unit->ClearMemory();
    EXPECT_EQ(unit->cleared, 1);
    EXPECT_EQ(unit->Animator(), nullptr);
    EXPECT_EQ(unit->GetCharacterCareer(), 0);
    engine::Object::Destroy(go);
    player.RunFrame();
    EXPECT_FALSE(AbsComMono::ToBool(ref));
}

TEST_F(AbsComMonoTest, DelayDeleteWithoutDelayLogsAndStillDestroys) {
    engine::LogCapture log;
    engine::GameObject* effect = engine::GameObject::Create("effect");
    effect->AddComponent<DelayDelete>(0.0f);
    // Checked before a frame runs, so the error has to be logged while the component is being
    // added.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "delay <=0"), 1u);
    engine::Ref<engine::GameObject> ref(effect);
    player.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(AbsComMonoTest, DelayDeleteDestroysAfterItsDelay) {
    engine::GameObject* effect = engine::GameObject::Create("effect");
    effect->AddComponent<DelayDelete>();  // 1 s
    engine::Ref<engine::GameObject> ref(effect);
    // Three frames make 0.75 s, short of the 1 s delay; two more make 1.25 s, past it.
    player.RunFrames(3);
    EXPECT_TRUE(ref);
    player.RunFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
