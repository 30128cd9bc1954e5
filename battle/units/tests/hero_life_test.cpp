// A hero's life: damage taken, death and rebirth, clones, the far-hit path, the march to the battle
// array, recycling, the waits for animator states, and the attack state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

#include "assets/pool_manager.h"
#include "battle/buffs/buff_panel.h"
#include "battle/buffs/buffs_links.h"
#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/global_data.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/tests/fighter_seams.h"
#include "battle/units/tests/units_fixture.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "script/zlua_mgr.h"

namespace {

using units_test::Dummy;

// The battle as the hero sees it. By default it is a running fight with a formation five wide. The
// tests change the fields directly, and the hero sees the change at its next question.
class HeroLifeFlow : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t gameType() const override { return type; }
    std::int32_t curGameStatus() const override { return status; }
    bool bToBattleArray() const override { return reforming; }
    bool HasFightTeam() const override { return true; }
    std::int32_t verticalSlotNum() const override { return width; }
    engine::Vector3 furthestEnemyPos() const override { return furthest; }
    void AddArriveBattleArrayNum() override { ++arrived; }
    // This and the dead slot list are handed out as pointers, so the hero changes the maps
    // themselves and the tests read the result from the flow's fields.
    std::unordered_map<std::string, std::int32_t>* HeroCloneLiveNum() override { return &cloneLive; }
    tsl::ordered_map<std::int32_t, engine::Vector3>* HeroDeadHeroSoltIdList() override { return &deadSlots; }
    void CheckFightOverOnDead() override { ++overChecks; }

    std::int32_t type = BattleModes::PVE, status = kGameStatusFighting, width = 5;
    bool reforming = false;
    engine::Vector3 furthest{};
    int arrived = 0, overChecks = 0;
    std::unordered_map<std::string, std::int32_t> cloneLive;
    tsl::ordered_map<std::int32_t, engine::Vector3> deadSlots;
};

class LifeTower : public ITowerLinks {
public:
    void CheckBattleArrayOver() override { ++overs; }
    int overs = 0;
};

// Keeps the floating numbers as texts. A critical hit arrives as an integer and a double one as
// finished text, and the prefix shows which of the two calls was made.
class LifePresentation : public IPresentationLinks {
public:
    void ShowHudCrit(engine::Transform*, std::int32_t number, const std::string&) override {
        huds.push_back("crit " + std::to_string(number));
    }
    void ShowHudDoubleCrit(engine::Transform*, const std::string& text) override {
        huds.push_back("double " + text);
    }
    std::vector<std::string> huds;
};

class LifeReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return true; }
    // The event is built here by calling the factory, which may return nothing; then nothing is
    // recorded. An event with an object goes to objectEvents. One without is kept twice, as its
    // number for counting and as a whole for checking its values.
    void RecordValuesEvent(const EventFactory& factory) override {
        auto e = factory();
        if (!e) return;
        if (e->object)
            objectEvents.push_back(*e);
        else
            globalEvents.push_back(e->evt);
        if (!e->object) globalRecords.push_back(*e);
    }
    std::size_t Globals(std::int32_t evt) const {
        return static_cast<std::size_t>(std::count(globalEvents.begin(), globalEvents.end(), evt));
    }
    std::vector<RecordedEvent> objectEvents;
    std::vector<std::int32_t> globalEvents;
    std::vector<RecordedEvent> globalRecords;
};

class HeroLifeTargeting : public ITargetingLinks {
public:
    void RegisterHurtData(std::int32_t, std::int32_t, std::int32_t, float damage, std::int32_t) override {
        hurts.push_back(damage);
    }
    void RegisterDiedCharacter(std::int32_t, std::int32_t, bool) override { ++died; }
    std::vector<float> hurts;
    int died = 0;
};

// A hero whose machine is a number the test reads.
class LifeHero : public Hero {
public:
    std::int32_t FsmStateValue() override { return state; }
    // Notes the request and takes the state over at once, without any enter or leave work. changes
    // therefore holds exactly what the hero asked for, including repeated requests.
    void ChangeFsmState(std::int32_t value) override {
        changes.push_back(value);
        state = value;
    }
    void ShowHpPanel() override { ++panels; }
    void UpdateFSM() override {
        if (steps) steps->push_back("machine");
    }

    // The numbers used in these tests are 0 for running, 1 for the attack state, 2 for died and 3
    // for idle. A hero starts idle.
    std::int32_t state = 3;
    std::vector<std::int32_t> changes;
    int panels = 0;
    std::vector<std::string>* steps = nullptr;
};

// Buff managers and skill releasers that log their per-frame updates.
class StepBuffs : public units_test::ScriptedBuffs {
public:
    // steps is used without a null check, so a test must set it before a frame updates a hero.
    void UpdateBuffManager(ICharacter&) override { steps->push_back("buffs"); }
    std::vector<std::string>* steps = nullptr;
};
class ReleaseSkills : public ISkillsLinks {
public:
    void SkillReleaseEnable(ICharacter&, bool isRelease) override {
        log.push_back(isRelease ? "enable 1" : "enable 0");
    }
    void SkillReleaseDisable(ICharacter&) override { log.push_back("disable"); }
    void ReleaseSkillAnimatorEvent(ICharacter&) override { log.push_back("release events"); }
    std::vector<std::string> log;
};
class StepSkills : public ISkillsLinks {
public:
    void UpdateSkillReleaser(ICharacter&) override { steps->push_back("skills"); }
    std::vector<std::string>* steps = nullptr;
};

// The script messages fired while it lives.
class Messages {
public:
    // Finds the patch slot of FirLuaMsg by name and puts a recorder in it. The callback captures
    // this object, so it must not stay in the slot after the object is gone. A missing slot fails
    // the test but is not dereferenced.
    Messages() : m_slot(Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
                [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef>) {
                    // The id arrives as a view into text owned elsewhere, so it is copied into a
                    // string.
                    ids.emplace_back(id);
                });
    }
    ~Messages() {
        if (m_slot) m_slot->Clear();
    }
    // A copy would clear the slot in its own destructor while the callback still belonged to the
    // first object. Copying is therefore ruled out.
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    std::size_t Count(std::string_view id) const {
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
    }
    std::vector<std::string> ids;

private:
    Rw::Patch::SlotBase* m_slot;
};

class HeroLifeTest : public units_test::UnitsFixture {
protected:
    HeroLifeTest() {
        // Two triangles form a flat square from -40 to 40 on both axes, large enough for the march
        // from z -30 to z 30.
        const std::vector<engine::Vector3> v{{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        ZluaMgr::Instance().Init();
        BattleLinks::SetFlow(flow);
        BattleLinks::SetTower(tower);
        BattleLinks::SetPresentation(presentation);
        BattleLinks::SetReplay(replay);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetBuffs(buffs);
        // The heroes point to this one row and do not copy it, so a test can change a field and
        // the hero answers with the new value.
        row.Id = 1001;
        row.type = 1;
        row.model = "Hero_1001";
    }
    // The nav mesh data is global to the engine. Left in place, it would still be there when the
    // next test adds its own square.
    ~HeroLifeTest() override { engine::NavMesh::RemoveAllNavMeshData(); }

    // A fighting hero of 1000 HP at pos, its model a child with an animator of the clips given.
    LifeHero* NewHero(engine::Vector3 pos = {},
                      const std::vector<std::pair<std::string, float>>& clips = {}) {
        auto* go = engine::GameObject::Create("hero");
        go->GetTransform()->SetPosition(pos);
        go->AddComponent<engine::NavMeshAgent>();
        auto* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(go->GetTransform(), false);
        // Without clips the model gets no animator at all. Tests that pass none also cover the
        // paths of a hero that has nothing to play.
        if (!clips.empty()) {
            auto controller = std::make_shared<engine::RuntimeAnimatorController>("c");
            for (const auto& [name, length] : clips) {
                auto clip = std::make_shared<engine::AnimationClip>(name);
                clip->SetLength(length);
                controller->AddClip(clip);
            }
            model->AddComponent<engine::Animator>()->SetController(controller);
        }
        LifeHero* h = Attach<LifeHero>(go);
        h->tbHero = &row;
        h->maxHp = 1000.0f;
        h->SetHp(1000.0f);
        h->mBuffManager = Dummy<BuffManager>();
        return h;
    }
    // Fills in GetDamage's long argument list. Without a sender the damage still counts, but
    // nothing is booked as hurt.
    void Hit(Hero* h, float damage, bool crit = false, bool qlyj = false, ICharacter* sender = nullptr) {
        h->damageManager->GetDamage(sender, damage, 0, crit, false, qlyj, 0, true);
    }

    ::hero row;
    std::shared_ptr<HeroLifeFlow> flow = std::make_shared<HeroLifeFlow>();
    std::shared_ptr<LifeTower> tower = std::make_shared<LifeTower>();
    std::shared_ptr<LifePresentation> presentation = std::make_shared<LifePresentation>();
    std::shared_ptr<LifeReplay> replay = std::make_shared<LifeReplay>();
    std::shared_ptr<HeroLifeTargeting> targeting = std::make_shared<HeroLifeTargeting>();
    std::shared_ptr<units_test::ScriptedBuffs> buffs = std::make_shared<units_test::ScriptedBuffs>();
};

// --- damage taken

TEST_F(HeroLifeTest, FloatingNumbersAndTheMissEffect) {
    struct Case {
        float damage;
        bool crit, qlyj;
        std::vector<std::string> huds;
        bool miss;
        float hp;
    };
    // The number shown is rounded up, 0.4 to 1 and 120.2 to 121, while HP loses the exact amount.
    // Zero damage shows the miss effect and no number even when it is critical. With both flags
    // set the double text replaces the critical one, and a plain hit shows no number.
    for (const Case& c :
         {Case{0.0f, true, false, {}, true, 1000.0f}, Case{0.4f, true, false, {"crit 1"}, false, 999.6f},
          Case{120.2f, true, true, {"double 121"}, false, 879.8f},
          Case{50.0f, false, false, {}, false, 950.0f}}) {
        presentation->huds.clear();
        buffs->log.clear();
        LifeHero* h = NewHero();
        Hit(h, c.damage, c.crit, c.qlyj);
        EXPECT_EQ(presentation->huds, c.huds) << "damage " << c.damage;
        // The whole condition is compared with the expected flag, so this also fails when a miss
        // effect appears for a hit that did damage.
        EXPECT_EQ(buffs->log.size() == 1 && buffs->log[0] == "create 10", c.miss) << "damage " << c.damage;
        EXPECT_FLOAT_EQ(h->Hp(), c.hp) << "damage " << c.damage;
        EXPECT_FALSE(h->bDead);
    }
}

TEST_F(HeroLifeTest, AShownNumberOutOfTheIntegerRangeShowsZeroAndNaNShowsNone) {
    struct Case {
        float damage;
        std::vector<std::string> huds;
    };
    // Converting a float outside the range of int32 is undefined in C++, so such values must be
    // caught before the cast. The last case, 2147483520, is the largest float below 2^31 and must
    // still be shown as it is.
    for (const Case& c :
         {Case{3.0e9f, {"crit 0"}}, Case{std::numeric_limits<float>::infinity(), {"crit 0"}},
          Case{std::numeric_limits<float>::quiet_NaN(), {}}, Case{2147483520.0f, {"crit 2147483520"}}}) {
        presentation->huds.clear();
        Hit(NewHero(), c.damage, true, false);
        EXPECT_EQ(presentation->huds, c.huds) << "damage " << c.damage;
    }
}

TEST_F(HeroLifeTest, AHangUpHeroShowsNumbersButKeepsItsHp) {
    LifeHero* h = NewHero();
    h->SetIsHangUpMode(true);
    // Status 0 is not a running fight. An ordinary hero would ignore these hits, but in hang-up
    // mode the numbers and the miss effect still appear.
    flow->status = 0;
    Hit(h, 300.0f, true);
    Hit(h, 0.0f);
    EXPECT_EQ(presentation->huds, (std::vector<std::string>{"crit 300"}));
    EXPECT_EQ(buffs->log, (std::vector<std::string>{"create 10"}));
    EXPECT_FLOAT_EQ(h->Hp(), 1000.0f);
    EXPECT_TRUE(targeting->hurts.empty());
}

TEST_F(HeroLifeTest, HitsOutsideTheFightOrWhileRebornAreIgnored) {
    LifeHero* h = NewHero();
    flow->status = 0;
    Hit(h, 300.0f, true);
    // The fight is running again here, so the second hit can be turned away by mReborn alone.
    flow->status = kGameStatusFighting;
    h->mReborn = true;
    Hit(h, 300.0f, true);
    EXPECT_TRUE(presentation->huds.empty());
    EXPECT_FLOAT_EQ(h->Hp(), 1000.0f);
}

TEST_F(HeroLifeTest, ALethalHitStopsAtTheHpFloorAndOtherwiseKills) {
    LifeHero* floored = NewHero();
    // The floor of 1 HP stops the 5000 damage before it kills, so the hero stays alive with
    // exactly 1.
    floored->SetHpChangeImmuneValue(1.0f);
    Hit(floored, 5000.0f);
    EXPECT_FLOAT_EQ(floored->Hp(), 1.0f);
    EXPECT_FALSE(floored->bDead);

    LifeHero* h = NewHero();
    h->state = 1;
    Hit(h, 5000.0f);
    EXPECT_TRUE(h->bDead);
    ASSERT_EQ(targeting->hurts.size(), 0u) << "no sender, nothing booked as hurt";
}

TEST_F(HeroLifeTest, TheHurtLogBooksTheHarmBeforeShieldsAndAKillIsBroadcast) {
    Messages messages;
    LifeHero* attacker = NewHero();
    LifeHero* h = NewHero();
    h->SetShieldValue(400.0f, false);
    Hit(h, 300.0f, false, false, attacker);
    EXPECT_FLOAT_EQ(h->Hp(), 1000.0f) << "the shield took it";
    EXPECT_FLOAT_EQ(h->ShieldValue(), 100.0f);
    Hit(h, 5000.0f, false, false, attacker);
    EXPECT_TRUE(h->bDead);
    // The first entry is the full 300, although the shield took all of it. The second is capped at
    // the 1000 HP the hero had left and is neither the 5000 dealt nor 1100 with the rest of the
    // shield.
    EXPECT_EQ(targeting->hurts, (std::vector<float>{300.0f, 1000.0f})) << "the harm, then the HP it had";
    EXPECT_EQ(messages.Count("FightBattleBroadcast"), 1u);
    EXPECT_EQ(replay->Globals(RecordedGlobalEventKind::FightBattleBroadcast), 1u);
    EXPECT_GE(attacker->LastKillEnemyTime(), 0.0f);
}

TEST_F(HeroLifeTest, TheRowAnswersForTheHero) {
    row.tombstoneEffect1 = 77;
    row.addGodMorale = 30;
    row.dieSound = 5;
    row.kind = 2;
    row.career = 4;
    LifeHero* h = NewHero();
    // Despite its name, the method returns the effect number of the row and not a yes or no.
    EXPECT_EQ(h->IsExistTombstone(), 77);
    EXPECT_FLOAT_EQ(h->AddGodMorale(), 30.0f);
    EXPECT_EQ(h->DieSound(), 5);
    EXPECT_EQ(h->GetCharacterKind(), 2);
    EXPECT_EQ(h->GetCharacterCareer(), 4);
    EXPECT_EQ(h->ModelName(), "Hero_1001");
    EXPECT_EQ(h->OwnerUnit(), 1);
    // Without a row the hero must still answer, with 0 and an empty name, and not follow the null
    // pointer.
    h->tbHero = nullptr;
    EXPECT_EQ(h->IsExistTombstone(), 0);
    EXPECT_EQ(h->ModelName(), "");
}

// --- death and rebirth

TEST_F(HeroLifeTest, ARebornHeroPlaysBornAndIsIdleAfterItsClip) {
    LifeHero* h = NewHero({}, {{"stay", 1.0f}, {"born", 0.5f}});
    h->maxRebornTimes = 1;
    // The reborn HP comes from this attribute. 800 differs from the maximum of 1000, so the check
    // below can tell the two sources apart.
    h->dictAttrsData.Set(AttrEnum::hpBase, 800.0f);
    h->SetHp(0.0f);
    h->bDead = true;
    h->state = 2;
    h->GotoDie(true, true);
    EXPECT_TRUE(h->mReborn);
    EXPECT_EQ(h->curRebornTimes, 1);
    EXPECT_FLOAT_EQ(h->Hp(), 800.0f);
    EXPECT_FALSE(h->bDead);
    EXPECT_TRUE(h->Animator()->GetCurrentAnimatorStateInfo(0).IsName("born"));
    // A frame is 0.02 s, so three frames are 0.06 s. The rebirth is over by then, although the
    // born clip lasts 0.5 s.
    Frames(3);
    EXPECT_FALSE(h->mReborn);
    EXPECT_TRUE(h->IntoFighter());
    EXPECT_EQ(h->changes, (std::vector<std::int32_t>{3})) << "Idle after the (clipless) born time";
}

TEST_F(HeroLifeTest, ARebornHeroReleasesSkillsAgainOrWalksBackToTheArray) {
    for (const bool reforming : {false, true}) {
        // Every round gets its own log, so that it begins empty.
        auto skills = std::make_shared<ReleaseSkills>();
        BattleLinks::SetSkills(skills);
        flow->reforming = false;
        LifeHero* h = NewHero();
        h->skillReleaser = Dummy<SkillReleaser>();
        h->maxRebornTimes = 1;
        h->lastMovtoPos = {5.0f, 0.0f, 5.0f};
        h->dictAttrsData.Set(AttrEnum::hpBase, 800.0f);
        h->GotoDie(true, true);
        // The switch is set after the death and before the hero comes back. The choice between
        // fighting on and walking back is thus made when the rebirth ends.
        flow->reforming = reforming;
        Frames(3);
        EXPECT_FALSE(h->mReborn);
        // The releaser is disabled in both cases when the hero falls. While the formation moves it
        // stays off, and the hero heads for lastMovtoPos instead.
        const std::vector<std::string> expected =
            reforming ? std::vector<std::string>{"disable"} : std::vector<std::string>{"disable", "enable 1"};
        EXPECT_EQ(skills->log, expected);
        if (reforming) {
            EXPECT_FLOAT_EQ(h->Agent()->Destination().x, 5.0f) << "back on its way";
        }
    }
}

TEST_F(HeroLifeTest, AFailedRebirthStillComesBackAfterATenthOfASecond) {
    LifeHero* h = NewHero();
    h->maxRebornTimes = 1;
    h->state = 2;
    // No HP base to be reborn with: the failure goes to the caller.
    EXPECT_ANY_THROW(h->GotoDie(true, true));
    // The flag was already set when the exception left GotoDie. The hero must still get out of
    // this state by itself, or it would ignore hits for good.
    EXPECT_TRUE(h->mReborn);
    Frames(4);
    EXPECT_TRUE(h->mReborn) << "0.08 s";
    // Four frames were 0.08 s; three more make 0.14 s, past the tenth of a second.
    Frames(3);
    EXPECT_FALSE(h->mReborn);
    EXPECT_EQ(h->changes, (std::vector<std::int32_t>{3}));
}

TEST_F(HeroLifeTest, WallsAndHangUpHeroesAreNeverReborn) {
    for (const bool wall : {true, false}) {
        LifeHero* h = NewHero();
        // The hero has a rebirth left, so what refuses it is the wall flag in the first round and
        // hang-up mode in the second.
        h->maxRebornTimes = 1;
        h->isWall = wall;
        h->SetIsHangUpMode(!wall);
        const auto keep = h->shared_from_this();  // readable after it left its host
        h->GotoDie(true, true);
        EXPECT_FALSE(h->mReborn) << (wall ? "wall" : "hang-up");
        EXPECT_TRUE(h->bDead);
        EXPECT_TRUE(h->isdel) << "recycled";
    }
}

TEST_F(HeroLifeTest, ACloneCountsDownItsLiveNumberOnlyWhenCountedAndSendsNoDeathMessages) {
    Messages messages;
    for (const bool counted : {false, true}) {
        // The live numbers are kept by model name. Both rounds start from 2, and only the counted
        // clone lowers its number to 1.
        flow->cloneLive = {{"Hero_1001", 2}};
        LifeHero* h = NewHero();
        h->mModelName = "Hero_1001";
        h->bCloned = true;
        h->SetStatisticsLive(counted);
        h->GotoDie(true, true);
        EXPECT_EQ(flow->cloneLive["Hero_1001"], counted ? 1 : 2);
    }
    EXPECT_EQ(messages.Count("UpdateHeroDead"), 0u);
    EXPECT_EQ(replay->Globals(RecordedGlobalEventKind::UpdateHeroDead), 0u);

    LifeHero* general = NewHero();
    general->slotId = 3;
    general->GotoDie(true, true);
    EXPECT_EQ(messages.Count("UpdateHeroDead"), 1u);
    // The counts of this message and of the registered deaths run over the whole test, in which
    // three units died. Clones are included here, unlike in UpdateHeroDead.
    EXPECT_EQ(messages.Count("NoticeDead"), 3u);
    EXPECT_EQ(replay->Globals(RecordedGlobalEventKind::UpdateHeroDead), 1u);
    EXPECT_EQ(flow->deadSlots.count(3), 1u) << "a general's slot waits for revive";
    EXPECT_EQ(targeting->died, 3);
}

// The recording keeps the six values the death message sends, so that its playback sends them too.
TEST_F(HeroLifeTest, AGodHerosDeathIsRecordedWithTheHpAndMoraleItsMessageCarries) {
    row.type = static_cast<std::int32_t>(GlobalData::SoldierType::God);
    LifeHero* h = NewHero();
    h->SetMorale(40);
    h->GotoDie(true, true);
    const RecordedEvent* death = nullptr;
    // The pointer refers to an element of the recorder's vector. It stays valid because nothing is
    // recorded between here and the last check.
    for (const RecordedEvent& e : replay->globalRecords)
        if (e.evt == RecordedGlobalEventKind::RefreshGodHeroActive) death = &e;
    ASSERT_NE(death, nullptr);
    ASSERT_EQ(death->values.size(), 6u);
    // std::get throws when the stored type is a different one, so these lines check the type of
    // each value as well as its content.
    EXPECT_EQ(std::get<std::int32_t>(death->values[0]), h->ModelId());
    EXPECT_EQ(std::get<bool>(death->values[1]), h->BHero());
    EXPECT_TRUE(std::get<bool>(death->values[2]));
    EXPECT_FLOAT_EQ(std::get<float>(death->values[3]), h->Hp());
    EXPECT_FLOAT_EQ(std::get<float>(death->values[4]), 1000.0f);
    EXPECT_EQ(std::get<std::int32_t>(death->values[5]), h->Morale());
}

TEST_F(HeroLifeTest, ARecycledModelIsParkedOutOfThePool) {
    PoolManager* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    auto skills = std::make_shared<ReleaseSkills>();
    BattleLinks::SetSkills(skills);
    LifeHero* h = NewHero();
    engine::GameObject* go = h->GameObject();
    // The model was made by hand and not taken from the pool, so it is given the key under which
    // it is to be returned.
    h->modelPoolHash = PoolManager::KeyHash("Hero_1001Hero");
    const auto keep = h->shared_from_this();
    h->buffPanel = BuffsLinks().CreateBuffPanel(*h);
    // A weak pointer watches the panel without keeping it alive. With a shared one the panel could
    // not expire.
    const std::weak_ptr<BuffPanel> watched = h->buffPanel;
    ASSERT_FALSE(watched.expired());
    h->Recycle();
    EXPECT_TRUE(watched.expired()) << "the buff panel goes with the recycling";
    EXPECT_EQ(skills->log, (std::vector<std::string>{"release events"})) << "the animation events let go";
    EXPECT_TRUE(h->isdel);
    EXPECT_EQ(h->damageManager, nullptr);
    EXPECT_EQ(h->mBuffManager, nullptr);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->Parent(), pool->temporaryRoot()->GetTransform());
    // The model is held under the temporary root with a countdown of 0.01 s. Until that has run
    // out it must not be handed to another unit.
    EXPECT_EQ(pool->PooledCount(h->modelPoolHash), 0u) << "parked for its forbid time, not yet poolable";
    ASSERT_EQ(pool->delays.size(), 1u);
    EXPECT_EQ(pool->delays[0].key, h->modelPoolHash);
    EXPECT_FLOAT_EQ(pool->delays[0].countdown, 0.01f);
    // The manager is removed so that it does not stay behind for the tests that follow.
    engine::Destroy(pool->GetGameObject());
}

// --- the far-hit path

TEST_F(HeroLifeTest, FarHitColumnsCountRowsOfTheFormationsWidth) {
    struct Case {
        std::int32_t slot, width;
        float x1, x2, x3;
    };
    flow->furthest = {0.0f, 0.0f, 40.0f};
    // The column is the slot's place in its row, and a multiple of the width is the last column:
    // 10 of 5 is column 5, 5 of 4 is column 1. Columns 1 and 3 swing out to the left, with x1 =
    // -20 + 2 x column, so slot 1 gives -18. Columns 4 and 5 swing to the right with 4 + 2 x
    // column, so slot 5 gives 14.
    for (const Case c :
         {Case{1, 5, -18, -13, -6}, Case{3, 5, -14, -9, -2}, Case{4, 5, 12, 7, 2}, Case{5, 5, 14, 9, 4},
          Case{10, 5, 14, 9, 4}, Case{15, 5, 14, 9, 4}, Case{5, 4, -18, -13, -6}, Case{8, 4, 12, 7, 2}}) {
        flow->width = c.width;
        LifeHero* h = NewHero({3.0f, 0.0f, -5.0f});
        h->slotId = c.slot;
        h->InitFarHit();
        const auto& p = h->bazierPosList;
        ASSERT_EQ(p.size(), 4u);
        EXPECT_FLOAT_EQ(p[1].x, c.x1) << "slot " << c.slot << " of " << c.width;
        EXPECT_FLOAT_EQ(p[2].x, c.x2) << "slot " << c.slot << " of " << c.width;
        EXPECT_FLOAT_EQ(p[3].x, c.x3) << "slot " << c.slot << " of " << c.width;
        EXPECT_FLOAT_EQ(p[1].z, 5.0f);
        EXPECT_FLOAT_EQ(p[2].z, 32.0f);
        // The path ends at the depth of the furthest enemy, 40, whatever the slot is.
        EXPECT_FLOAT_EQ(p[3].z, 40.0f);
    }
}

// --- the march to the battle array

TEST_F(HeroLifeTest, AMarchOverSevenSecondsEndsOnItsDestination) {
    LifeHero* h = NewHero({0.0f, 0.0f, -30.0f});
    h->state = 0;
    flow->reforming = true;
    engine::NavMeshAgent* agent = h->Agent();
    // With speed 0 the agent cannot cover the 60 units by itself. The arrival below can then come
    // from the time limit alone.
    agent->SetSpeed(0.0f);
    agent->SetDestination({0.0f, 0.0f, 30.0f});
    Frames(340);
    EXPECT_EQ(flow->arrived, 0) << "6.8 s: still on its way";
    // Twenty more frames bring the march to 7.2 s, past the limit of 7 s. The hero is then set on
    // its destination and counted once, and its agent is switched off.
    Frames(20);
    EXPECT_FLOAT_EQ(h->Position().z, 30.0f);
    EXPECT_EQ(flow->arrived, 1);
    EXPECT_TRUE(h->bArrivalArray);
    EXPECT_FALSE(agent->Enabled());
    EXPECT_EQ(tower->overs, 1);
    EXPECT_EQ(h->changes, (std::vector<std::int32_t>{3}));
}

TEST_F(HeroLifeTest, ADeadHeroAtItsPlaceIsLoggedAndNotCounted) {
    LifeHero* h = NewHero({0.0f, 0.0f, 0.0f});
    flow->reforming = true;
    // The destination is half a unit away, near enough to count as reached at once.
    h->Agent()->SetDestination({0.5f, 0.0f, 0.0f});
    h->bDead = true;
    engine::LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains("有单位死亡但未移除playerSpawn name:hero"));
    EXPECT_EQ(flow->arrived, 0);
    // A dead hero is still marked as arrived and the tower's check still runs, so that one unit
    // does not hold up the formation, but it does not raise the arrival count.
    EXPECT_TRUE(h->bArrivalArray);
    EXPECT_EQ(tower->overs, 1);
}

// --- waits for animator states

TEST_F(HeroLifeTest, AWaitEndsWhenTheStatePlayedThroughOrAfterItsClipWhenNeverReached) {
    struct Case {
        const char* name;
        bool enter;
        int framesBefore;  // frames with the callback still due
        bool warned;
    };
    // Triggers change no state here: "attack" is never entered unless played.
    for (const Case c :
         {Case{"attack", true, 24, false}, Case{"attack", false, 24, true}, Case{"skill", false, 49, true}}) {
        LifeHero* h = NewHero({}, {{"stay", 1.0f}, {"attack", 0.5f}});
        engine::LogCapture log;
        int done = 0;
        h->SetTrigger(c.name, [&done] { ++done; });
        // Playing the state directly is what lets the wait see it entered. In the other two cases
        // the wait ends by time and leaves a warning.
        if (c.enter) h->Animator()->Play(c.name);
        Frames(c.framesBefore);
        EXPECT_EQ(done, 0) << c.name << (c.enter ? " entered" : " never reached");
        Frames(3);
        EXPECT_EQ(done, 1) << c.name << (c.enter ? " entered" : " never reached");
        // A wait that was not removed after it ended would call back again during these frames.
        Frames(60);
        EXPECT_EQ(done, 1) << "once";
        EXPECT_EQ(log.Contains(std::string("the state ") + c.name + " was not reached"), c.warned) << c.name;
    }
}

TEST_F(HeroLifeTest, AnimationIsRecordedByItsKeys) {
    LifeHero* h = NewHero({}, {{"stay", 1.0f}, {"run", 1.0f}});
    h->PlayRunAnimation();
    EXPECT_TRUE(h->IsRun());
    h->PlayAni("attack", {}, false);
    h->PlayAni("0", {}, false);
    h->ResetAllTriggers();
    h->PlayIdleAnimation();
    EXPECT_FALSE(h->IsRun());
    std::vector<std::int32_t> kinds;
    for (const RecordedEvent& e : replay->objectEvents)
        kinds.push_back(e.evt);
    namespace K = RecordedEventKind;
    // Five calls leave six events, so calls and events do not pair one to one. The order must
    // hold, because a playback repeats the events as they were recorded.
    EXPECT_EQ(kinds,
              (std::vector<std::int32_t>{K::AnimatorSetBool, K::AnimatorCrossFade, K::AnimatorSetTrigger,
                                         K::AnimatorResetTrigger, K::AnimatorSetBool, K::AnimatorPlay}));
    ASSERT_EQ(replay->objectEvents[0].values.size(), 1u);
    EXPECT_EQ(std::get<RecordedKey>(replay->objectEvents[0].values[0]), (RecordedKey{"isRun", true}));
    // The attack trigger was cleared by ResetAllTriggers; left set, it could still start the
    // attack later.
    EXPECT_FALSE(h->Animator()->GetTrigger("attack"));
}

TEST_F(HeroLifeTest, EachFrameRunsBuffsThenTheMachineThenTheSkills) {
    std::vector<std::string> steps;
    auto stepBuffs = std::make_shared<StepBuffs>();
    auto stepSkills = std::make_shared<StepSkills>();
    stepBuffs->steps = &steps;
    stepSkills->steps = &steps;
    BattleLinks::SetBuffs(stepBuffs);
    BattleLinks::SetSkills(stepSkills);
    LifeHero* h = NewHero();
    h->steps = &steps;
    h->skillReleaser = Dummy<SkillReleaser>();
    Frames(5);  // the deferred start
    // The frames of the start have logged steps as well. Clearing here leaves the order of one
    // ordinary frame.
    steps.clear();
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"buffs", "machine", "skills"}));
    // Either part may be missing while the hero still updates. The machine must then run alone,
    // without following a null pointer.
    h->mBuffManager = nullptr;
    h->skillReleaser = nullptr;
    steps.clear();
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"machine"})) << "without a buff manager or releaser";
}

// --- the hand-over and the attack state

TEST_F(HeroLifeTest, TheHandOverSkipsTheStatesItMustNotLeave) {
    LifeHero* h = NewHero();
    h->state = 2;
    h->RealseSkill();
    EXPECT_TRUE(h->changes.empty()) << "died stays died";
    // The field is set directly and so does not appear in changes. From here the three requests go
    // through: 1 for the attack state, 3 for idle and 0 for running.
    h->state = 0;
    h->RealseSkill();
    h->Idle();
    h->Run();
    EXPECT_EQ(h->changes, (std::vector<std::int32_t>{1, 3, 0}));
}

}  // namespace
