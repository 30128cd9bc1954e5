// The stage hazards: the component caster base, traps that buff who enters and end the effect on
// who leaves, the summoning zone, the timed blizzard and the sunken trap, each following the
// battle's environment switch; contacts come from the engine's own trigger pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/caster.h"
#include "battle/units/environmental_weather_spawn.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/monster_spawn.h"
#include "battle/units/sunkens.h"
#include "battle/units/tests/hazards_fixture.h"
#include "battle/units/trap.h"
#include "platform/render/camera.h"
#include "platform/types/component_types.h"

namespace {

using hazards_test::HazardsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests run the battle by frames and seconds and then read what happened as texts in order. A
// missing entry, an extra one and a swapped pair therefore fail alike, and an effect that must not
// happen is proved by its text being absent.
class HazardsTest : public HazardsFixture {};

TEST_F(HazardsTest, AComponentCasterFollowsItsTransformAndLeavesTheCacheWhenDestroyed) {
    auto* go = engine::GameObject::Create("machine");
    auto* caster = go->AddComponent<Caster>();
    // The lookup comes before any frame has run, so the caster must enter the cache while it is
    // being added and not at a later start.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICaster>(go), caster) << "woken into the caster cache";
    caster->SetPosition({1, 2, 3});
    EXPECT_EQ(go->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));
    caster->SetForward({1, 0, 0});
    EXPECT_NEAR(go->GetTransform()->Forward().x, 1.0f, 1e-5f);
    caster->SetIsHangUpMode(true);
    EXPECT_EQ(caster->TreeClassify(), enFastQuadTreeClassify::HangUp);
    EXPECT_EQ(caster->MCasterType(), CasterType::None);
    EXPECT_EQ(caster->GetAtk(), 0.0f);
    // Both flags start true so that the false below proves GetRealHarm writes them. Starting from
    // false, a call that left them alone would pass too.
    bool crit = true, doubleCrit = true;
    EXPECT_EQ(caster->GetRealHarm(2.0f, nullptr, crit, doubleCrit), 0.0f);
    EXPECT_FALSE(crit || doubleCrit);
    caster->dictAttrsData.Set(AttrEnum::attBase, 5.0f);
    EXPECT_FALSE(caster->BDead());

    const auto id = go->InstanceId();  // the object is gone once destroyed
    engine::Object::Destroy(go);
    // The frame lets the destruction take effect before the cache is asked again. The lookup goes
    // by the saved id, because the object's pointer may no longer be used.
    Frames(1);
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICaster>(id), nullptr);
}

TEST_F(HazardsTest, TheHazardsAreComponentsScenesCanName) {
    // The strings are lookup keys of the component registry. A component that is renamed or no
    // longer registered stops at the ASSERT, before its null entry would be used to add anything.
    for (const char* name :
         {"Caster", "Trap", "MonsterSpawn", "EnvironmentalWeatherSpawn", "Sunkens", "EnemyBornPoint"}) {
        const auto* entry = engine::ComponentTypes::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        auto* go = engine::GameObject::Create(name);
        engine::Component* made = entry->add(*go);
        EXPECT_TRUE(entry->Matches(made)) << name;
    }
}

TEST_F(HazardsTest, ACopiedHazardKeepsItsSettingsAndStartsItsOwnLife) {
    buffs->kinds = {{7001, "Bramble"}, {1300, "Frost"}};
    // The trap wakes inside Zone, before its buffId is set. The copy made further down carries
    // 7001 from the beginning, so its own waking can create the buff without a second call to
    // Awake.
    auto* trap = Zone<Trap>("trap", {0, 0, 0});
    trap->buffId = 7001;
    auto* zone = Zone<MonsterSpawn>("zone", {9, 0, 0});
    zone->monsterId = 205;
    zone->summonCount = 3;
    auto* blizzard = engine::GameObject::Create("Blizzard1")->AddComponent<EnvironmentalWeatherSpawn>();
    blizzard->buffId = 1300;
    blizzard->intervalTime = 0.0f;
    blizzard->atkValue = 12.0f;

    auto* trapCopy = engine::Object::Instantiate(trap->GetGameObject())->GetComponent<Trap>();
    auto* zoneCopy = engine::Object::Instantiate(zone->GetGameObject())->GetComponent<MonsterSpawn>();
    auto* blizzardCopy =
        engine::Object::Instantiate(blizzard->GetGameObject())->GetComponent<EnvironmentalWeatherSpawn>();
    ASSERT_TRUE(trapCopy && zoneCopy && blizzardCopy);
    EXPECT_EQ(trapCopy->buffId, 7001);
    ASSERT_NE(trapCopy->mBuff, nullptr) << "the copy woke with the copied id";
    // This is read before a frame has run. The blizzard was copied after the trap, yet the newest
    // buff is still the trap copy's, because a blizzard creates its buff at its start and not when
    // it wakes. After Frames(1) back() could be a different buff.
    EXPECT_EQ(buffs->spawned.back()->caster, static_cast<ICaster*>(trapCopy));
    EXPECT_FALSE(trapCopy->mCollider.Get()->Enabled());
    EXPECT_EQ(zoneCopy->monsterId, 205);
    EXPECT_EQ(zoneCopy->summonCount, 3);
    EXPECT_EQ(blizzardCopy->buffId, 1300);
    EXPECT_EQ(blizzardCopy->intervalTime, 0.0f);
    // The blizzard's attack is worked out at its start, so the copy needs a frame before GetAtk
    // can answer. The result is the copied 12 alone; the stage term adds nothing here.
    Frames(1);
    EXPECT_EQ(blizzardCopy->GetAtk(), 12.0f);
}

TEST_F(HazardsTest, ABrambleTrapBuffsEachUnitThatEntersAndEndsTheEffectOnWhoLeaves) {
    buffs->kinds = {{7001, "Bramble"}};
    auto* trap = Zone<Trap>("trap", {0, 0, 0});
    trap->buffId = 7001;
    // The id is set after the component woke in this test: wake it as the scene would have.
    trap->Awake();
    auto* a = Fighter("a");
    auto* b = Fighter("b");
    flow->environment = true;
    Frames(2);
    // Moving the unit does not tell the trap anything by itself. Enter and leave are found by the
    // trigger pass, so every move needs frames after it before its texts can be expected.
    MoveTo(a, {0, 0, 0});
    Frames(2);
    MoveTo(a, {50, 0, 0});
    Frames(2);
    // The second unit stops off the centre, about 1.41 away, and still counts as inside. It stays
    // there, which is why the list ends without a BrambleEnd for b.
    MoveTo(b, {1, 0, 1});
    Frames(2);
    EXPECT_THAT(Texts(),
                ElementsAre("apply 7001 on a skill 0 kept", "fired 7001 on a", "BrambleEnd 7001 on a",
                            "apply 7001 on b skill 0 kept", "fired 7001 on b"));
    ASSERT_EQ(buffs->spawned.size(), 1u) << "one buff, kept for every entry";
    EXPECT_EQ(buffs->spawned[0]->caster, static_cast<ICaster*>(trap));
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICaster>(trap->GetGameObject()), nullptr)
        << "a trap is no target";
}

TEST_F(HazardsTest, LeavingEndsTheEffectByTheBuffsClass) {
    struct Case {
        const char* kind;
        std::vector<std::string> onExit;
    };
    // Three buff classes share one ending, SubsidenceEnd, while Freeze ends nothing on leaving.
    // Its empty list checks that leaving does not fall back to a common ending.
    const Case cases[] = {{"Subsidence", {"SubsidenceEnd on u"}},
                          {"Poison", {"SubsidenceEnd on u"}},
                          {"Mud", {"SubsidenceEnd on u"}},
                          {"Freeze", {}}};
    for (const Case& c : cases) {
        journal.entries.clear();
        buffs->kinds = {{8001, c.kind}};
        auto* trap = Zone<Trap>(std::string("trap ") + c.kind, {0, 0, 0});
        trap->buffId = 8001;
        trap->Awake();
        auto* unit = Fighter("u");
        flow->environment = true;
        Frames(2);
        MoveTo(unit, {0, 0, 0});
        Frames(2);
        // The second clearing drops the apply and fired texts of the entry, so that what remains
        // can be compared with the exit list alone.
        journal.entries.clear();
        MoveTo(unit, {60, 0, 0});
        Frames(2);
        EXPECT_EQ(Texts(), c.onExit) << c.kind;
        // The cases reuse the same spot and the same unit name. Trap and unit must be gone before
        // the next round, or the old trap would also act on the next unit at the origin.
        engine::Object::Destroy(trap->GetGameObject());
        engine::Object::Destroy(unit->GameObject());
        Frames(1);
    }
}

TEST_F(HazardsTest, WithTheSwitchOffNoTrapOrZoneFiresAndAUnitWithoutBuffsEndsNothing) {
    buffs->kinds = {{7001, "Bramble"}};
    auto* trap = Zone<Trap>("trap", {0, 0, 0});
    trap->buffId = 7001;
    trap->Awake();
    auto* zone = Zone<MonsterSpawn>("zone", {20, 0, 0});
    auto* unit = Fighter("u");
    Frames(2);
    // The unit visits the trap and then the zone while the switch is off. The one empty list
    // therefore covers both kinds of hazard.
    MoveTo(unit, {0, 0, 0});
    Frames(3);
    MoveTo(unit, {20, 0, 0});
    Frames(3);
    EXPECT_THAT(Texts(), IsEmpty()) << "switch off: the triggers stay off";
    EXPECT_FALSE(zone->bSpawned);

    // The unit still stands in the summoning zone when the switch goes on. It is moved to the trap
    // before a frame runs, so no trigger pass sees it inside an active zone; a frame in between
    // could add the zone's texts to the list below.
    flow->environment = true;
    unit->withBuffs = false;
    MoveTo(unit, {0, 0, 0});
    Frames(2);
    MoveTo(unit, {60, 0, 0});
    Frames(2);
    EXPECT_THAT(Texts(), ElementsAre("apply 7001 on u skill 0 kept", "fired 7001 on u"))
        << "no buff manager: nothing to end";
}

TEST_F(HazardsTest, TheSummoningZoneFiresOnceAndGoes) {
    auto* zone = Zone<MonsterSpawn>("zone", {0, 0, 5});
    EXPECT_EQ(zone->monsterId, 101);
    EXPECT_EQ(zone->summonTime, 10.0f);
    EXPECT_EQ(zone->effectId, 500002);
    EXPECT_EQ(zone->summonCount, 1);
    // The row's Id equals the zone's default monsterId, 101, and its model name is what appears in
    // the instantiate texts.
    DataManager::Instance().monsterData = dmtest::ListOf<::monster>([](::monster& m) {
        m.Id = 101;
        m.model = "Wolf";
    });
    DataManager::Instance().mmonsterMaping = {};
    zone->summonCount = 2;
    // The zone already woke inside Zone with a count of 1. It is woken again after the count and
    // the monster data have been set, as a scene would wake it with its settings in place.
    zone->Awake();
    const auto zoneId = zone->GetGameObject()->InstanceId();  // the zone destroys its object
    auto* unit = Fighter("scout");
    flow->environment = true;
    Frames(2);
    MoveTo(unit, {0, 0, 5});
    Frames(3);
    // A summonCount of 2 gives two instantiate entries but a single fired entry, which follows
    // them. The unit stays inside for three frames without causing a second summoning.
    EXPECT_THAT(Texts(),
                ElementsAre("instantiate Wolf in Enemy", "instantiate Wolf in Enemy", "fired 101 on scout"));
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICaster>(zoneId), nullptr);
    EXPECT_TRUE(engine::GameObject::Find("zone") == nullptr) << "the zone destroyed itself";
}

TEST_F(HazardsTest, TheBlizzardsDefaultsAndItsStart) {
    // The camera exists and carries its tag before the blizzard's first frame, because the
    // blizzard picks its effect target when it starts.
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->SetTag("MainCamera");
    buffs->kinds = {{1225, "Frost"}};
    flow->guan = 4;
    auto* go = engine::GameObject::Create("Blizzard1");
    auto* blizzard = go->AddComponent<EnvironmentalWeatherSpawn>();
    EXPECT_EQ(blizzard->buffId, 1225);
    EXPECT_EQ(blizzard->mEffectId, 500001);
    EXPECT_EQ(blizzard->effectTime, 6.0f);
    EXPECT_EQ(blizzard->delayTime, 5.0f);
    EXPECT_EQ(blizzard->intervalTime, 3.0f);
    EXPECT_EQ(blizzard->MCasterType(), CasterType::Environmental);
    // These values are set between adding the component and its first frame. The start turns them
    // into attributes, and the checks after Frames(1) read those attributes.
    blizzard->atkValue = 100.0f;
    blizzard->atkProValue = 2.5f;
    Frames(1);
    EXPECT_EQ(blizzard->GetAtk(), 110.0f) << "attBase: 100 + 2.5 x stage 4";
    EXPECT_EQ(blizzard->dictAttrsData.Get(AttrEnum::hpBase), 9999999.0f);
    EXPECT_EQ(blizzard->dictAttrsData.Get(AttrEnum::hitProp), 1.0f);
    EXPECT_EQ(blizzard->dictAttrsData.Get(AttrEnum::harmReduceProp), 1.0f);
    EXPECT_EQ(flow->environmentalBuffId, 1225);
    ASSERT_EQ(buffs->spawned.size(), 1u);
    EXPECT_EQ(buffs->spawned[0]->caster, static_cast<ICaster*>(blizzard));
    // This makes sure that the tagged camera really is the main one. Otherwise the next comparison
    // could fail because of the test's own set-up.
    ASSERT_EQ(engine::Camera::Main(), camera);
    EXPECT_EQ(blizzard->effectTarget.Get(), camera->GetTransform())
        << "the effect blows towards the main camera";
}

TEST_F(HazardsTest, TheFirstBlizzardComesAfterTheDelayThenOneEveryIntervalUntilTheFormationRearranges) {
    buffs->kinds = {{1225, "Frost"}};
    auto* blizzard = engine::GameObject::Create("Blizzard1")->AddComponent<EnvironmentalWeatherSpawn>();
    // Ten seconds with the switch off are longer than the 5 s delay. As the first blizzard still
    // comes 5 s after the switch goes on, the delay is counted from the switch and not from the
    // blizzard's creation.
    RunUntil(10.0f);
    EXPECT_THAT(Texts(), IsEmpty()) << "switch off: no blizzard";

    flow->environment = true;
    const float start = engine::Time::GetTime();
    RunUntil(start + 12.5f);
    // The stop is requested at 12.5 s, between the third blizzard at 11 s and the one due at 14 s.
    // Running on to 20 s shows that the fourth does not come.
    flow->rearranging = true;
    RunUntil(start + 20.0f);
    const std::vector<float> applied = journal.TimesOf("apply 1225 on none skill 0 kept");
    ASSERT_EQ(applied.size(), 3u) << "at 5, 8 and 11 s; the one due at 14 s ends the routine";
    for (std::size_t i = 0; i < applied.size(); ++i)
        EXPECT_NEAR(applied[i] - start, 5.0f + 3.0f * static_cast<float>(i), 0.1f);
    // An effect lasts 6 s but a new one appears every 3 s, so they overlap. The first would be
    // hidden at 11 s, but the second has taken its place at 8 s. The third, shown at 11 s, has no
    // successor and is hidden at 17 s.
    EXPECT_TRUE(journal.TimesOf("hide effect 500001 #1").empty() &&
                journal.TimesOf("hide effect 500001 #2").empty())
        << "each blizzard replaces the newest effect: the earlier ones are left to the effect system";
    const std::vector<float> shown = journal.TimesOf("show effect 500001 #3");
    const std::vector<float> hidden = journal.TimesOf("hide effect 500001 #3");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(hidden[0] - shown[0], 6.0f, 0.1f) << "the newest hides its time after it showed";
    EXPECT_EQ(blizzard->mEffectObj.Get(), nullptr);
}

TEST_F(HazardsTest, ABlizzardWithoutIntervalBlowsOnceAndItsEffectHidesAfterItsTime) {
    buffs->kinds = {{1225, "Frost"}};
    auto* blizzard = engine::GameObject::Create("Blizzard1")->AddComponent<EnvironmentalWeatherSpawn>();
    // An interval of 0 means one blizzard and not one on every frame. It comes at 5 s and its
    // effect is hidden at 11 s; the run to 20 s leaves ample time for an unwanted second one to be
    // noticed.
    blizzard->intervalTime = 0.0f;
    flow->environment = true;
    const float start = engine::Time::GetTime();
    RunUntil(start + 20.0f);
    const std::vector<float> shown = journal.TimesOf("show effect 500001 #1");
    const std::vector<float> hidden = journal.TimesOf("hide effect 500001 #1");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(journal.TimesOf("apply 1225 on none skill 0 kept").size(), 1u);
    EXPECT_NEAR(hidden[0] - shown[0], 6.0f, 0.1f);
    EXPECT_EQ(blizzard->mEffectObj.Get(), nullptr);
}

TEST_F(HazardsTest, SwitchingTheEnvironmentOffHidesTheEffectAndDeactivatesTheBlizzard) {
    auto* go = engine::GameObject::Create("Blizzard1");
    auto* blizzard = go->AddComponent<EnvironmentalWeatherSpawn>();
    flow->environment = true;
    // 5.5 s is just past the 5 s delay, so the effect is on show. Left alone it would stay until
    // about 11 s, which means that the hide text one frame after switching off can come from the
    // switch alone.
    RunUntil(engine::Time::GetTime() + 5.5f);
    ASSERT_NE(blizzard->mEffectObj.Get(), nullptr) << "without buff the blizzard shows its effect only";
    flow->environment = false;
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_FALSE(blizzard->bEnable);
    EXPECT_THAT(Texts(), ElementsAre("show effect 500001 #1", "hide effect 500001 #1"));
}

TEST_F(HazardsTest, TheSunkenTrapHitsOnceASecondGrownByTheRound) {
    // The row and the round's growth must be in place before the trap is created, because att is
    // read right afterwards without a frame in between.
    DataManager::Instance().monsterData = dmtest::ListOf<::monster>([](::monster& m) {
        m.Id = 300103;
        m.attBase = 50.0f;
    });
    flow->growth.curRound = 3;
    flow->growth.sege_enemy_up = 0.2f;
    auto* trap = Zone<Sunkens>("sunken", {0, 0, 0});
    EXPECT_FLOAT_EQ(trap->att, 70.0f) << "(0.2 x (3 - 1) + 1) x 50";
    auto* unit = Fighter("u");
    Frames(1);
    MoveTo(unit, {0, 0, 0});
    // 2.5 s inside cover two whole seconds and so two hits. The logged number is att times 1000:
    // 70 gives 70000. The test does not touch flow->environment, and the trap hits all the same.
    RunUntil(engine::Time::GetTime() + 2.5f);
    MoveTo(unit, {80, 0, 0});
    RunUntil(engine::Time::GetTime() + 2.0f);
    EXPECT_THAT(Texts(), ElementsAre("hit u 70000", "hit u 70000"))
        << "two seconds inside, then none outside";
}

TEST_F(HazardsTest, AUnitWithTwoCollidersIsHitTwiceASecond) {
    DataManager::Instance().monsterData = dmtest::ListOf<::monster>([](::monster& m) {
        m.Id = 300103;
        m.attBase = 10.0f;
    });
    // In round 1 the growth factor is sege_enemy_up x (1 - 1) + 1 = 1, so att stays at the row's
    // 10 whatever the growth rate is.
    flow->growth.curRound = 1;
    Zone<Sunkens>("sunken", {0, 0, 0});
    auto* unit = Fighter("u");
    // The second collider sits on the same object as the first. The trap counts contacts by
    // collider and not by unit, so the two hits fall within the same second.
    unit->GameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    MoveTo(unit, {0, 0, 0});
    RunUntil(engine::Time::GetTime() + 1.05f);
    EXPECT_THAT(Texts(), ElementsAre("hit u 10000", "hit u 10000"));
}

TEST_F(HazardsTest, AUnitRecycledInsideTheSunkenTrapIsNotHitAfterItsReuse) {
    DataManager::Instance().monsterData = dmtest::ListOf<::monster>([](::monster& m) {
        m.Id = 300103;
        m.attBase = 10.0f;
    });
    flow->growth.curRound = 1;
    Zone<Sunkens>("sunken", {0, 0, 0});
    auto* unit = Fighter("u");
    // The model is kept apart from the unit, since the unit is destroyed below while the model
    // lives on and is used again.
    engine::GameObject* model = unit->GameObject();
    MoveTo(unit, {0, 0, 0});
    RunUntil(engine::Time::GetTime() + 1.05f);
    ASSERT_THAT(Texts(), ElementsAre("hit u 10000"));

    // Recycled inside the volume: the model goes back to its pool without a contact exit and
    // its behaviours go; reused, it carries a new unit standing far away.
    model->SetActive(false);
    FakeBehaviourManager::Destroy(unit);
    Frames(1);
    // The model is moved while it is still inactive. Activated first, it would appear inside the
    // trap again and could be hit there.
    model->GetTransform()->SetPosition({90, 0, 0});
    model->SetActive(true);
    auto* reused = Attach<hazards_test::Unit>(model);
    // The new unit writes to the same journal as the old one, so a hit on either would lengthen
    // the list.
    reused->Arm(journal);
    RunUntil(engine::Time::GetTime() + 2.0f);
    EXPECT_THAT(Texts(), ElementsAre("hit u 10000"))
        << "neither the old life nor the new one far away is hit";

    model->GetTransform()->SetPosition({0, 0, 0});
    RunUntil(engine::Time::GetTime() + 1.05f);
    EXPECT_EQ(Texts().size(), 2u) << "back inside in its new life it is hit once a second";
}

}  // namespace
