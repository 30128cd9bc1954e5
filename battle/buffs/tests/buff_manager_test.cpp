// The buff manager: the order of its per-frame update, the effects it counts by name, the tracking
// of active buffs with the chained rows, the timed handler pattern (by kind and by buff id), the
// stun, and the operations that end handlers early.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/buffs/buff_add_managr.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/fake_caster.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/buff_add.h"
#include "config/generated/records/effect.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"
#include "util/asset_utility.h"

namespace {

using buffs_test::LogCapture;
using engine::GameObject;
using engine::Vector3;
using targeting_test::Unit;

using Log = std::vector<std::string>;

// Records that log what the manager asks of them.
struct LoggedDamage : OngoingDamageBuff {
    // Keeps a reference to the test's log, so the log has to outlive the record. The same holds
    // for the other logging records below.
    LoggedDamage(Log& l, std::string n) : log(l), name(std::move(n)) {}
    // Returns 0, so the tick adds no damage of its own and the log line is its trace.
    float UseDamgeBuff(float) override {
        log.push_back("dot " + name);
        return 0.0f;
    }
    Log& log;
    std::string name;
};
struct LoggedHp : ChangeHpBuffType {
    LoggedHp(Log& l, std::string n) : log(l), name(std::move(n)) {}
    void UseBuffNow(ICharacter&) override { log.push_back("hp " + name); }
    Log& log;
    std::string name;
};
struct LoggedMonitor : MonitorAttributeBuffType {
    LoggedMonitor(Log& l, std::string n) : log(l), name(std::move(n)) {}
    void UpdateAttributeChangeByTarget(ICharacter&) override { log.push_back("monitor " + name); }
    Log& log;
    std::string name;
};
// The optional callback runs after the log line, inside the manager's walk over its shields, which
// lets a test start other work from the middle of an update.
struct LoggedShield : ShieldBuffType {
    LoggedShield(Log& l, std::string n, std::function<void()> then = {})
        : log(l), name(std::move(n)), onTrigger(std::move(then)) {}
    void UseTriggerBuff(ICharacter&) override {
        log.push_back("shield " + name);
        if (onTrigger) onTrigger();
    }
    Log& log;
    std::string name;
    std::function<void()> onTrigger;
};
// A minimal immunity with one charge. The manager reads ResidueCount to see whether it still
// protects and calls UseTrigger to spend a charge, so the remaining number tells whether this
// record was the one used.
struct Immunity : ImmuneParameter {
    std::int32_t ResidueCount() const override { return charges; }
    void UseTrigger(ICharacter&, BuffTypeEnum) override { --charges; }
    std::int32_t charges = 1;
};

class BuffManagerTest : public buffs_test::BuffsFixture {
protected:
    // The counts, the pool instance, the effect lookup hook and the presentation link are shared
    // by the process, so they are set up anew for each test. The unit is placed last, when its
    // manager can already find them.
    BuffManagerTest() {
        BuffManager::ResetCounts();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetEffectById")
            ->Set<const ::effect*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::effect* {
                    const auto it = effects.find(id);
                    return it == effects.end() ? nullptr : it->second.get();
                });
        BattleLinks::SetPresentation(presentation);
        unit = Put({0, 0, 0}, true);
        m = unit->MBuffManager();
    }
    // Undoes the global setup. The hook captures this object, so it must not stay installed once
    // the fixture is gone. LogDebug is reset here for the test that switches it on.
    ~BuffManagerTest() override {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetEffectById")->Clear();
        PoolManager::Instance = nullptr;
        BattleLinks::SetPresentation(nullptr);
        GameCtrl::LogDebug = false;
    }

    // Catches the loads of persistent effects, to hand their objects over when the test says.
    struct Presentation : IPresentationLinks {
        void ShowEffect(std::int32_t effectId, ICaster*, ICaster*) override { shown.push_back(effectId); }
        // Stores the callback without calling it, which leaves the effect in its loading state
        // until the test hands over an object. That makes the gap between request and arrival
        // testable.
        void ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform*,
                                     std::function<void(GameObject*)> callback) override {
            loading.push_back({effectId, std::move(callback)});
        }
        std::vector<std::int32_t> shown;
        std::vector<std::pair<std::int32_t, std::function<void(GameObject*)>>> loading;
    };

    ::effect& Effect(std::int32_t id, const std::string& name, std::int32_t playType = 0) {
        auto row = std::make_unique<::effect>();
        row->Id = id;
        row->name = name;
        row->playType = playType;
        row->isfollow = 1;
        ::effect& r = *row;
        effects[id] = std::move(row);
        return r;
    }
    // An effect object of that name on the unit.
    GameObject* OnUnit(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(unit->Transform(), false);
        return go;
    }
    // Builds the key from the effect's prefab asset, the way the pool files it; the bare name
    // would count nothing.
    std::size_t Pooled(const std::string& name) const {
        return pool->PooledCount(PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(name)));
    }
    // One frame is 0.02 seconds. Adding 0.5 rounds to the nearest frame, since a float quotient
    // such as 0.4 / 0.02 may fall just short of 20 and would be cut to 19.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    // A timed handler of the pattern that logs its state change and its undo.
    bool Timed(BuffTypeEnum type, const std::string& key, float time, std::int32_t buffId,
               std::int32_t effectId = 0, bool perId = false) {
        TimedHandler h{type, key, time, effectId, buffId, false};
        h.perBuffId = perId;
        h.apply = [this, key, buffId] { log.push_back("on " + key + " " + std::to_string(buffId)); };
        h.undo = [this, key, buffId] { log.push_back("off " + key + " " + std::to_string(buffId)); };
        return m->RunTimedHandler(std::move(h));
    }

    std::shared_ptr<Presentation> presentation = std::make_shared<Presentation>();
    std::map<std::int32_t, std::unique_ptr<::effect>> effects;
    PoolManager* pool = nullptr;
    Unit* unit = nullptr;
    BuffManager* m = nullptr;
    Log log;
};

// Finished damage records are not ticked, only swept. Shields work the other way round: the
// finished ones trigger, from last to first, and the live one stays silent.
TEST_F(BuffManagerTest, UpdateWalksTheTablesInOrderAndRemovesFinishedRecordsAfterEachWalk) {
    const float now = engine::Time::GetTime();
    auto dotLive = std::make_shared<LoggedDamage>(log, "live");
    dotLive->mBuffRecoverTime = now + 10;
    auto dotDone = std::make_shared<LoggedDamage>(log, "done");
    dotDone->mBuffRecoverTime = now - 1;
    m->mOngoingDamageBuffDict[1] = dotDone;
    m->mOngoingDamageBuffDict[2] = dotLive;
    auto hp = std::make_shared<LoggedHp>(log, "live");
    hp->mBuffRecoverTime = now + 10;
    m->mChangeHpBuffTypeDict[3] = hp;
    auto monitor = std::make_shared<LoggedMonitor>(log, "live");
    monitor->mBuffRecoverTime = now + 10;
    m->mTargetAttrChangeBuffDict[4] = monitor;
    for (const char* name : {"first", "second", "live"}) {
        auto s = std::make_shared<LoggedShield>(log, name);
        // A recover time in the past marks a record as finished, one in the future as live.
        s->mBuffRecoverTime = std::string(name) == "live" ? now + 10 : now - 1;
        m->mShieldBuffLists.push_back(s);
    }
    auto counter = std::make_shared<CounterCtor>();
    counter->mBuffRecoverTime = now - 1;
    m->mCounterBuffDic[5] = counter;
    auto charge = std::make_shared<DieTriggerCtor>();
    charge->mBuffRecoverTime = now + 10;
    m->mDieTriggerBuffDic[6] = charge;

    // Has to exist before the update, because the warning checked at the end is logged during the
    // sweep.
    LogCapture warnings;
    m->Update();

    // Damage, hit points, monitors, then shields. Shields were added as first, second, live, so
    // the reversed pair shows the backward walk.
    EXPECT_EQ(log, (Log{"dot live", "hp live", "monitor live", "shield second", "shield first"}));
    EXPECT_EQ(m->mOngoingDamageBuffDict.size(), 1u);
    EXPECT_TRUE(m->mOngoingDamageBuffDict.contains(2));
    ASSERT_EQ(m->mShieldBuffLists.size(), 1u);
    EXPECT_EQ(static_cast<LoggedShield&>(*m->mShieldBuffLists[0]).name, "live");
    EXPECT_TRUE(m->mCounterBuffDic.empty());
    EXPECT_EQ(m->mDieTriggerBuffDic.size(), 1u);
    // The finished damage record's effect id 0 had no count.
    EXPECT_EQ(warnings.Count("0：持续伤害特效不在特效表中"), 1u);
}

// The inner manager finishes id 7 while the outer one is still in its own update with ids 1 and 8
// to remove. If the two shared one removal list, the nested call could disturb the ids still
// waiting. The outer update must go on to drop 8 and keep 9.
TEST_F(BuffManagerTest, AnUpdateReachedFromARecordHasItsOwnRemovalList) {
    const float now = engine::Time::GetTime();
    Unit* other = Put({5, 0, 0}, true);
    BuffManager* inner = other->MBuffManager();
    auto innerDone = std::make_shared<LoggedDamage>(log, "inner");
    innerDone->mBuffRecoverTime = now - 1;
    innerDone->effectId = 0;
    inner->mOngoingDamageBuffDict[7] = innerDone;
    // A finished outer record whose shield trigger ticks another unit's manager mid-walk.
    auto d1 = std::make_shared<LoggedDamage>(log, "a");
    d1->mBuffRecoverTime = now - 1;
    m->mOngoingDamageBuffDict[1] = d1;
    // Ties the nested update to a finished shield, so that it starts while the outer manager is
    // still walking.
    auto shield = std::make_shared<LoggedShield>(log, "s", [inner] { inner->Update(); });
    shield->mBuffRecoverTime = now - 1;
    m->mShieldBuffLists.push_back(shield);
    auto counterA = std::make_shared<CounterCtor>();
    counterA->mBuffRecoverTime = now - 1;
    auto counterB = std::make_shared<CounterCtor>();
    counterB->mBuffRecoverTime = now + 10;
    m->mCounterBuffDic[8] = counterA;
    m->mCounterBuffDic[9] = counterB;

    m->Update();

    EXPECT_TRUE(inner->mOngoingDamageBuffDict.empty());
    EXPECT_TRUE(m->mOngoingDamageBuffDict.empty());
    ASSERT_EQ(m->mCounterBuffDic.size(), 1u);
    EXPECT_TRUE(m->mCounterBuffDic.contains(9));
}

// A persistent effect passes through three stages: requested, delivered by the callback, and
// recorded under its id. Only after delivery can a further request find the object on the unit,
// which is why the callback runs before the second call.
TEST_F(BuffManagerTest, PersistentEffectsAreCountedByNameAndReturnedWhenTheLastHolderGoes) {
    Effect(10, "Eff_Stun");
    m->CreatEffect(10);
    ASSERT_EQ(presentation->loading.size(), 1u);
    GameObject* fx = GameObject::Create("Eff_Stun");
    fx->GetTransform()->SetParent(unit->Transform(), false);
    presentation->loading[0].second(fx);
    EXPECT_EQ(m->effcetDic[10], fx);
    // Recorded: a further holder of the same id finds the object and keeps the count.
    m->CreatEffect(10);
    EXPECT_EQ(m->curEffectNameDictionary["Eff_Stun"], 1);
    // The second request left the count at 1, so a single destroy is enough to bring it to 0 and
    // send the object back to the pool.
    m->DestroyEffect(10);
    EXPECT_FALSE(m->effcetDic.contains(10));
    EXPECT_EQ(Pooled("Eff_Stun"), 1u);
}

// A load under way is not called off by the destroy. The callback therefore has to notice on
// arrival that nobody holds the effect any more, and pool the object instead of recording it;
// otherwise it would stay on the unit with no holder to remove it.
TEST_F(BuffManagerTest, AnEffectDestroyedWhileLoadingGoesStraightToThePool) {
    Effect(11, "Eff_Slow");
    m->CreatEffect(11);
    m->DestroyEffect(11);
    ASSERT_EQ(presentation->loading.size(), 1u);
    presentation->loading[0].second(GameObject::Create("Eff_Slow"));
    EXPECT_FALSE(m->effcetDic.contains(11));
    EXPECT_EQ(Pooled("Eff_Slow"), 1u);
}

// With a play type of -1 and an object of that name already on the unit, the manager deactivates
// the old object and asks the presentation to show the effect afresh. Nothing is recorded under
// the id, so there is nothing to destroy later.
TEST_F(BuffManagerTest, APresentOneShotIsHiddenAndPlayedAgain) {
    Effect(12, "Eff_Hit", -1);
    GameObject* fx = OnUnit("Eff_Hit");
    m->CreatEffect(12);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(presentation->shown, (std::vector<std::int32_t>{12}));
    EXPECT_TRUE(m->effcetDic.empty());
}

TEST_F(BuffManagerTest, TheEffectWarningsAreLoggedOnceEach) {
    Effect(13, "Eff_Found");
    Effect(14, "Eff_Lost");
    Effect(15, "Eff_None");
    // A model whose renderer came after the manager cached the textures.
    GameObject* model = GameObject::Create("model");
    model->GetTransform()->SetParent(unit->Transform(), false);
    model->GetTransform()->SetAsFirstSibling();
    model->AddComponent<engine::SkinnedMeshRenderer>();
    // Switched on before the calls whose messages are counted; the fixture's destructor switches
    // it off again.
    GameCtrl::LogDebug = true;
    LogCapture logs;
    m->TryResetCacheMainMaterial(true);
    // Found on the unit but never held.
    OnUnit("Eff_Found");
    m->DestroyEffect(13);
    // Held but not to be found.
    m->effcetDic[14] = GameObject::Create("elsewhere");
    m->curEffectNameDictionary["Eff_Lost"] = 1;
    m->DestroyEffect(14);
    // Not held at all.
    m->DestroyEffect(15);
    // A finished damage record whose effect has no count.
    auto dot = std::make_shared<OngoingDamageBuff>();
    dot->effectId = 15;
    // Already in the past, so the next update sweeps the record and tries to destroy its effect.
    dot->mBuffRecoverTime = -1;
    m->mOngoingDamageBuffDict[1] = dot;
    m->Update();
    EXPECT_EQ(logs.Count("贴图还原失败: name =hero"), 1u);
    EXPECT_EQ(logs.Count("特效已找到,但没有被包含,name:hero"), 1u);
    EXPECT_EQ(logs.Count("销毁：特效已被包含，但是查找不到,name:hero"), 1u);
    EXPECT_EQ(logs.Count("需要消耗的特效ID未在生效列表中 effectId：15"), 2u);  // the sweep's destroy too
    EXPECT_EQ(logs.Count("15：持续伤害特效不在特效表中"), 1u);
}

// The second stun begins 0.6 seconds in, when the first still has 1.4 to go. It has to undo the
// first and run its own full 3 seconds, not stop at the old end.
TEST_F(BuffManagerTest, TheStunFreezesAfterHalfASecondAndASecondStunUndoesTheFirst) {
    Effect(20, "Eff_Stun_A");
    Effect(21, "Eff_Stun_B");
    std::vector<float> speeds;
    auto* slot = Rw::Patch::Registry::Instance().Find("FakeCaster", "SetAnimatorSpeed");
    ASSERT_NE(slot, nullptr);
    // Captures a local vector, so it is cleared as soon as the freeze has been seen. Speeds set by
    // the second stun are not recorded.
    slot->Set<void(FakeCaster*, float)>([&](FakeCaster*, float v) { speeds.push_back(v); });
    m->Vertigo(2.0f, 20, 500, false);
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));
    EXPECT_TRUE(unit->IsStopBuff());
    Seconds(0.4f);
    EXPECT_TRUE(speeds.empty());
    // This brings the total to 0.6 seconds. The animator is stopped once, by a speed of 0,
    // somewhere between 0.4 and 0.6.
    Seconds(0.2f);
    EXPECT_EQ(speeds, (std::vector<float>{0.0f}));
    slot->Clear();
    m->Vertigo(3.0f, 21, 501, false);
    // The first's undo ran: its effect count went.
    EXPECT_EQ(m->curEffectNameDictionary["Eff_Stun_A"], 0);
    EXPECT_EQ(m->curEffectNameDictionary["Eff_Stun_B"], 1);
    // Now 2.6 seconds after the first stun began, beyond its end at 2.0, while the second lasts
    // until 3.6. A timer left over from the first would have ended the kind by now.
    Seconds(2.0f);  // past the first's old end
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));
    Seconds(1.2f);
    EXPECT_FALSE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));
    const auto counts = BuffManager::GetCounts().own;
    // Two applied and two undone: the first undo came from the replacement and the second from the
    // time-out.
    EXPECT_EQ(counts.applied, 2);
    EXPECT_EQ(counts.undone, 2);
}

// The text reads applied/undone for the unit's own side, a bar, then the same for the enemies. The
// own side has one stun and one Stay; the call with time 0 is refused and not counted, which gives
// 2/0|1/0.
TEST_F(BuffManagerTest, TheCountsTellTheSidesApartByLayer) {
    Unit* enemy = Put({4, 0, 0}, false);
    m->Vertigo(1.0f, 0, 1, false);
    enemy->MBuffManager()->Vertigo(1.0f, 0, 1, false);
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 0.5f, 2);
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 0.0f, 2);  // refused: no time
    EXPECT_EQ(BuffManager::CountsText(), "2/0|1/0");
    Seconds(1.1f);
    EXPECT_EQ(BuffManager::CountsText(), "2/2|1/1");
    BuffManager::ResetCounts();
    EXPECT_EQ(BuffManager::CountsText(), "0/0|0/0");
}

// Refusal has three separate grounds here. Tenacity counts when the last argument is true; the
// calls after that pass false and are not stopped by it, though the unit's tenacity is still 0.
TEST_F(BuffManagerTest, AStunIsRefusedWithoutTenacityOnAWallAndByAnImmunityListingIt) {
    unit->DictAttrsData().Set(AttrEnum::tenacity, 0.0f);
    m->Vertigo(2.0f, 0, 1, true);
    EXPECT_FALSE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));

    auto other = std::make_shared<Immunity>();
    other->types = {BuffTypeEnum::Frozen};
    auto immunity = std::make_shared<Immunity>();
    immunity->types = {BuffTypeEnum::Vertigo};
    m->mImmuneDictionary[1] = other;
    m->mImmuneDictionary[2] = immunity;
    // The immunity listing Frozen keeps its charge and the one listing Vertigo loses its own, so a
    // refused stun costs just the record that matched.
    m->Vertigo(2.0f, 0, 1, false);
    EXPECT_FALSE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));
    EXPECT_EQ(immunity->charges, 0);
    EXPECT_EQ(other->charges, 1);
    // Spent records stay in the table, so it is the remaining count of 0 that lets this stun
    // through.
    m->Vertigo(2.0f, 0, 1, false);  // the charge is spent
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));

    Unit* wallUnit = Put({3, 0, 0}, false);
    wallUnit->MBuffManager()->isWall = true;
    wallUnit->MBuffManager()->Vertigo(2.0f, 0, 1, false);
    EXPECT_FALSE(wallUnit->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Vertigo));
}

// An early end has to drop the stored undo as well as run it. Otherwise it could run again from
// the old timer or when the next stun replaces the entry. Both are watched through the undone
// count: 1 after the early end, still 1 after the old time and after the new stun, 2 when that one
// runs out.
TEST_F(BuffManagerTest, AStunEndedEarlyIsUndoneOnceNotAgainAtItsOldTimeOutNorAtTheNextStun) {
    Effect(20, "Eff_Stun");
    for (int way = 0; way < 2; ++way) {
        // Each way starts again from zero, so the same absolute numbers hold in both rounds.
        BuffManager::ResetCounts();
        m->Vertigo(1.0f, 20, 500, false);
        // The first round ends the stun together with everything else, the second through its own
        // key. If the stun had not taken hold, the second round would undo nothing and the check
        // on the count would fail.
        if (way == 0)
            m->RecoverAllBuff();
        else
            m->mBuffList.contains(BuffTypeEnum::Vertigo) ? (void)m->EndHandler("VertigoRecoverSpc") : void();
        EXPECT_EQ(BuffManager::GetCounts().own.undone, 1) << way;
        Seconds(1.5f);
        EXPECT_EQ(BuffManager::GetCounts().own.undone, 1) << way << ": the old time-out ran it again";
        m->Vertigo(1.0f, 20, 501, false);
        EXPECT_EQ(BuffManager::GetCounts().own.undone, 1) << way << ": the next stun ran it again";
        Seconds(1.5f);
        EXPECT_EQ(BuffManager::GetCounts().own.undone, 2) << way;
    }
}

// Undoing a handler removes its entry from the table being walked, hence the copy of the keys. The
// handlers end in the reverse of the order in which they were started.
TEST_F(BuffManagerTest, RecoverAllBuffWalksAKeyCopyLastToFirstAndStopsOnlyNamedRoutines) {
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 5, 1);
    Timed(BuffTypeEnum::Repel, "RepelEnd", 5, 2);
    Timed(BuffTypeEnum::Fear, "FearEnd", 5, 3);
    Timed(BuffTypeEnum::DamagePercentAttribs, "DamagePercentAttribsSpc", 5, 4);
    log.clear();
    m->RecoverAllBuff();
    EXPECT_EQ(log, (Log{"off DamagePercentAttribsSpc 4", "off FearEnd 3", "off RepelEnd 2",
                        "off StayRecoverSpc 1"}));
    EXPECT_TRUE(m->curBuffRecover.empty());
    EXPECT_TRUE(m->mBuffList.empty());
    // Nothing runs a second time when the old routines run out.
    Seconds(6.0f);
    EXPECT_EQ(log.size(), 4u);
}

// Restarted at 0.6 seconds, the handler is due at 1.6: still there at 1.2, gone at 1.8. The log
// has two "on" lines and one "off", so the first undo was dropped without being run.
TEST_F(BuffManagerTest, ARestartReplacesTheUndoAndTheTimer) {
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 1, 1);
    Seconds(0.6f);
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 1, 1);
    Seconds(0.6f);
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::Stay));
    Seconds(0.6f);
    EXPECT_EQ(log, (Log{"on StayRecoverSpc 1", "on StayRecoverSpc 1", "off StayRecoverSpc 1"}));
}

// The row's Type is looked for anywhere inside the key, ignoring case. "Immune" therefore also
// ends HpChangeImmuneRecoverSpc, where it is not at the start, while "StayBuff" does not occur in
// StayRecoverSpc and ends nothing.
TEST_F(BuffManagerTest, ClearBuffByBuffIdMatchesKeysByTheRowsTypeInLowerCase) {
    struct Case {
        std::string type;
        std::int32_t id;
        Log undone;
    };
    const std::vector<Case> cases{
        {"Immune",
         40,
         {"off HpChangeImmuneRecoverSpc 0", "off ImmuneDamageRecoverSpc 0",
          "off ImmuneAssignIdBuffRecoverSpc 0", "off ImmuneRecoverSpc 0"}},
        {"StayBuff", 41, {}},  // a class named apart from its handler
        {"Stay", 0, {}},       // an id below 1
        {"Stay", 999, {}},     // an id without a row
    };
    for (const Case& c : cases) {
        // The case with id 0 does get a row, so it is turned away for its id alone. 999 is left
        // without one.
        if (c.id != 999) Row(c.id, c.type);
        // Clears what the previous case left running; the log is emptied later, so these undos do
        // not show up in the comparison.
        m->RecoverAllBuff();
        Timed(BuffTypeEnum::Immune, "ImmuneRecoverSpc", 5, 0);
        Timed(BuffTypeEnum::ImmuneAssignIdBuff, "ImmuneAssignIdBuffRecoverSpc", 5, 0);
        Timed(BuffTypeEnum::ImmuneDamage, "ImmuneDamageRecoverSpc", 5, 0);
        Timed(BuffTypeEnum::HpChangeImmune, "HpChangeImmuneRecoverSpc", 5, 0);
        Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 5, 0);
        auto record = std::make_shared<DieTriggerCtor>();
        record->mBuffRecoverTime = 1e6f;
        m->mDieTriggerBuffDic[c.id] = record;
        log.clear();
        m->ClearBuffByBuffId(c.id);
        EXPECT_EQ(log, c.undone) << c.type;
        // Records are removed by id, not by the Type match: for id 41 no handler ends, yet its
        // record goes. An id below 1 or without a row stops the call before either step.
        EXPECT_EQ(m->mDieTriggerBuffDic.contains(c.id), c.id < 1 || c.id == 999) << c.type;
        m->mDieTriggerBuffDic.clear();
    }
}

// With perBuffId set, each buff id has its own entry and timer under one handler key. Id 7 ends at
// 1.0 seconds and id 8 at 1.5, and the kind stays present until the second has gone.
TEST_F(BuffManagerTest, TheKeyedFormEndsEachBuffIdOnItsOwn) {
    Timed(BuffTypeEnum::DieTrigger, "DieTriggerRecoverSpc", 1, 7, 0, true);
    Seconds(0.5f);
    Timed(BuffTypeEnum::DieTrigger, "DieTriggerRecoverSpc", 1, 8, 0, true);
    Seconds(0.6f);
    EXPECT_EQ(log.back(), "off DieTriggerRecoverSpc 7");
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::DieTrigger));
    Seconds(0.5f);
    EXPECT_EQ(log.back(), "off DieTriggerRecoverSpc 8");
    EXPECT_FALSE(m->GetBuffTypeExist(BuffTypeEnum::DieTrigger));
    // Clearing one row's buffs ends that id's handler alone.
    Row(7, "DieTrigger");
    Timed(BuffTypeEnum::DieTrigger, "DieTriggerRecoverSpc", 5, 7, 0, true);
    Timed(BuffTypeEnum::DieTrigger, "DieTriggerRecoverSpc", 5, 8, 0, true);
    m->ClearBuffByBuffId(7);
    EXPECT_EQ(log.back(), "off DieTriggerRecoverSpc 7");
    // The entry's key is the handler key, a # and the buff id, which is how one id can be ended
    // without touching the other.
    EXPECT_TRUE(m->curBuffRecover.contains("DieTriggerRecoverSpc#8"));
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::DieTrigger));
}

// The cached entry lasts as long as the handler's routine. After a stop it is not gone at once, so
// two frames are run before the check.
TEST_F(BuffManagerTest, TrackingKeepsTheBuffCachedUntilItsRoutineEnds) {
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 1, 30);
    ASSERT_EQ(m->_buff_cache.size(), 1u);
    EXPECT_EQ(m->_buff_cache[0].buff_id, 30);
    Seconds(1.1f);
    EXPECT_TRUE(m->_buff_cache.empty());
    // A stopped routine also ends the tracking.
    Timed(BuffTypeEnum::Stay, "StayRecoverSpc", 5, 31);
    m->RecoverAllBuff();
    Frames(2);
    EXPECT_TRUE(m->_buff_cache.empty());
}

// An effect class that stuns each target through the pattern, as the handlers do.
class StunEffect : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override {
        ApplyToTargets(skillId, BuffTypeEnum::Stay, [&](const LoopTarget& t) {
            TimedHandler h{BuffTypeEnum::Stay, "StayRecoverSpc", 2.0f, 0, GetBuffId(), false};
            ++applied;
            t.manager.RunTimedHandler(std::move(h));
        });
    }
    // Static because chained rows spawn further buff objects and the total over all of them is
    // wanted. Tests have to set it to 0 first.
    static inline int applied = 0;
};

// The two rows point at each other, so following them without a stop would not end. The whole
// scenario runs twice: applications must stay bounded and the report must appear once in total,
// not once per run.
TEST_F(BuffManagerTest, ACycleOfChainedRowsFiresOnceAndIsReportedOnce) {
    BuffClassRegistry::Register<StunEffect>("StunEffect");
    Row(60, "StunEffect").FindTargetRange = Filter(SkillTargetCampType::OnlyMyself, 1);
    Row(61, "StunEffect").FindTargetRange = Filter(SkillTargetCampType::OnlyMyself, 1);
    // 60 on a unit carrying 61 chains 61; 61 on a unit carrying 60 chains 60 again.
    std::vector<std::unique_ptr<buff_add>> rows;
    for (auto [trigger, base, target] : {std::tuple{60, 61, 61}, std::tuple{61, 60, 60}}) {
        auto r = std::make_unique<buff_add>();
        r->Id = trigger;
        r->TriggerBuffId = trigger;
        r->BaseIDs = {base};
        r->TargetBuffId = target;
        rows.push_back(std::move(r));
    }
    BuffAddManagr::InitTable(std::make_shared<DataIndex::RowList<buff_add>>(std::move(rows)));
    // Both ids are entered as already active, so the base condition of either row is met from the
    // first application on.
    m->_buff_cache.emplace_back(60, BuffTypeEnum::Stay);
    m->_buff_cache.emplace_back(61, BuffTypeEnum::Stay);
    StunEffect::applied = 0;
    LogCapture logs;
    for (int i = 0; i < 2; ++i) {
        auto b = BuffFactory::SpawnBuff(60, unit, nullptr, nullptr, false);
        b->SetSingleTarget(unit);
        b->ApplyBuff(0, true);
    }
    // An upper bound, not an exact count: what matters is that the chain stops.
    EXPECT_LT(StunEffect::applied, 10);
    EXPECT_EQ(logs.Count("comes back to itself"), 1u);
    // The table is shared by the process, so it is emptied before other tests can chain through
    // these rows.
    BuffAddManagr::Clear();
}

// An effect class that logs the units it reaches.
class ReachEffect : public Buff {
public:
    void OnApplyBuff(std::int32_t skillId) override {
        ApplyToTargets(skillId, BuffTypeEnum::Stay, [&](const LoopTarget& t) { reached.push_back(&t.unit); });
    }
    // Shared by the buff objects that the manager spawns itself and the test never sees; it has to
    // be cleared before use.
    static inline std::vector<ICharacter*> reached;
};

// A counter that logs whom it fires at.
struct LoggedCounter : CounterCtor {
    explicit LoggedCounter(std::vector<ICharacter*>& l) : log(l) {}
    void UseTrigger(std::int32_t, ICharacter&, ICharacter& character) override { log.push_back(&character); }
    std::vector<ICharacter*>& log;
};

// From {a, dead b, null, c} the walk backwards leaves c, then a. A result of two entries also
// shows that row 72 was not applied, since it would have reached the same units again.
TEST_F(BuffManagerTest, GivenTargetsAreReachedLastToFirstWithoutTheDead) {
    BuffClassRegistry::Register<ReachEffect>("ReachEffect");
    Row(71, "ReachEffect");
    Row(72, "ReachEffect");
    SkillRow(900);
    Unit* a = Put({1, 0, 0}, false);
    Unit* b = Put({2, 0, 0}, false);
    Unit* c = Put({3, 0, 0}, false);
    b->bDead = true;
    ReachEffect::reached.clear();
    m->TryCreateBuffByGivenTargets(unit, 900, {a, b, nullptr, c}, {71, 999, 72});
    // 999 has no row: the walk stops there.
    EXPECT_EQ(ReachEffect::reached, (std::vector<ICharacter*>{c, a}));
}

// Without a valid attacker the counter falls back on the unit's current target, and without that
// it does nothing. Once a target is set, both records fire at it.
TEST_F(BuffManagerTest, ACounterHitByNoValidAttackerFiresAtTheCurrentTarget) {
    std::vector<ICharacter*> fired;
    for (int id : {1, 2}) {
        auto r = std::make_shared<LoggedCounter>(fired);
        r->mBuffRecoverTime = 1e6f;
        m->mCounterBuffDic[id] = r;
    }
    m->TiggerCounter(1, nullptr);
    EXPECT_TRUE(fired.empty());  // no current target either
    Unit* target = Put({6, 0, 0}, false);
    unit->SetCurTarget(target, false);
    m->TiggerCounter(1, nullptr);
    EXPECT_EQ(fired, (std::vector<ICharacter*>{target, target}));
}

// Uses the stun class the factory knows by the name Vertigo. The target has to be set between
// spawning and applying.
TEST_F(BuffManagerTest, TheStunsEffectClassAppliesThroughTheLoop) {
    Row(80, "Vertigo").FindTargetRange = Filter(SkillTargetCampType::OnlyMyself, 1);
    auto b = BuffFactory::SpawnBuff(80, unit, nullptr, nullptr, false);
    ASSERT_TRUE(b);
    b->SetSingleTarget(unit);
    b->ApplyBuff(0, true);
    EXPECT_TRUE(m->GetBuffTypeExist(BuffTypeEnum::Vertigo));
    EXPECT_TRUE(unit->IsStopBuff());
}

// Buff row 70 exists and the target is alive, so the missing skill row alone stops the call, with
// one report.
TEST_F(BuffManagerTest, GivenTargetsWithoutASkillRowGetNothingAndAreReported) {
    Row(70, "TestEffect");
    Unit* a = Put({1, 0, 0}, false);
    LogCapture logs;
    m->TryCreateBuffByGivenTargets(unit, 12345, {a}, {70});
    EXPECT_EQ(logs.Count("no skill row 12345"), 1u);
}

TEST_F(BuffManagerTest, TheParsersReadNamesAndNumbersAndRefuseTheRest) {
    // A kind may be written by name or by number, mixed in one list, and the order is kept: "45"
    // becomes DieTrigger.
    EXPECT_EQ(BuffManager::ParseBuffTypes({"Vertigo", "45", "OngoingDamage"}),
              (std::vector<BuffTypeEnum>{BuffTypeEnum::Vertigo, BuffTypeEnum::DieTrigger,
                                         BuffTypeEnum::OngoingDamage}));
    // A number must belong to a known kind, so 46 is refused, and names are matched with their
    // case, so "vertigo" is refused too.
    EXPECT_THROW(BuffManager::ParseBuffTypes({"46"}), std::invalid_argument);
    EXPECT_THROW(BuffManager::ParseBuffTypes({"vertigo"}), std::invalid_argument);
    EXPECT_EQ(BuffManager::ParseInts({"-3", "0", "2147483647"}),
              (std::vector<std::int32_t>{-3, 0, 2147483647}));
    // The whole text has to be an integer; "1.5" is not read as 1.
    EXPECT_THROW(BuffManager::ParseInts({"1.5"}), std::invalid_argument);
    EXPECT_THROW(BuffManager::ParseInts({""}), std::invalid_argument);
    EXPECT_EQ(BuffTypeEnumString::Spy, "Spy");
    // The routine's name is the key without its ending Spc. A key without that ending has no named
    // routine to stop.
    EXPECT_EQ(BuffHandlerKeys::RoutineOf("VertigoRecoverSpc"), "VertigoRecover");
    EXPECT_EQ(BuffHandlerKeys::RoutineOf("RepelEnd"), "");
}

}  // namespace
