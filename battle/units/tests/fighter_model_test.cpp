// The fighter's state: notifying writers, computed readers, the clone chain and the base answers.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/units/tests/fighter_fixture.h"
#include "battle/units/units_scripts.h"
#include "battle/units/value_change_status.h"
#include "platform/base/debug_log.h"
#include "script/lua/lua_env.h"

namespace {

using units_test::Fighter;

struct Change {
    std::int32_t key;
    float value, max;
    std::int32_t status;
};

// With throws set, On leaves before it stores anything, so a failing call adds no entry to
// changes.
struct Watch {
    void On(std::int32_t k, float v, float m, std::int32_t s) {
        if (throws) throw std::runtime_error("panel gone");
        changes.push_back({k, v, m, s});
    }
    std::vector<Change> changes;
    bool throws = false;
};

class FighterModelTest : public units_test::FighterFixture {
protected:
    // Hooks the watch up after Unit has returned, so writes made while the fighter is set up do
    // not appear in changes. The callback holds the address of the fixture's own watch, which
    // outlives the test body.
    Fighter* Listened() {
        Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
        unit->SetNotifyValueChange(ValueChange(&watch, &Watch::On));
        return unit;
    }
    Watch watch;
    // Must stay declared after watch: members are initialised in declaration order, and this one
    // binds to a part of the other.
    std::vector<Change>& changes = watch.changes;
};

TEST_F(FighterModelTest, ConstructorDefaults) {
    Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
    EXPECT_EQ(unit->LastKillEnemyTime(), -1.0f);
    EXPECT_EQ(unit->RebornHpMaxFactor(), 1.0f);
    EXPECT_EQ(unit->ImmuneDamageEffectId(), -1);
    EXPECT_EQ(unit->RebornEffectIds(), "0");
    EXPECT_EQ(unit->MWeaknessRatio(), 1.0f);
    EXPECT_EQ(unit->mDelayGotoDieTime, -1.0f);
    EXPECT_EQ(unit->RuneBuffListStr(), nullptr);
    EXPECT_EQ(unit->BabelBuffList(), nullptr);
    EXPECT_EQ(unit->MCasterType(), CasterType::Character);
    EXPECT_EQ(static_cast<int>(unit->GetLifeFlag()), 7);
    EXPECT_EQ(unit->RouteType(), 1);
    EXPECT_EQ(unit->interval, 0.05f);
    EXPECT_EQ(unit->Owner(), unit) << "a fighter is its own owner once awake";
    EXPECT_EQ(unit->SecondOwner(), static_cast<ICaster*>(unit));
}

TEST_F(FighterModelTest, HitPointWritesNotifyWithTheirDirection) {
    Fighter* unit = Listened();
    // A direct field write, which does not notify: the four entries expected below are the four
    // SetHp calls alone.
    unit->maxHp = 500.0f;
    unit->SetHp(100.0f);
    unit->SetHp(100.0f);
    unit->SetHp(150.0f);
    unit->SetHp(20.0f);
    ASSERT_EQ(changes.size(), 4u);
    // The new value is compared with the old: 0 to 100 rises (1), 100 to 100 is equal (0), 100 to
    // 150 rises (1), 150 to 20 falls (2). Writing the same value is still reported.
    const std::int32_t expected[] = {1, 0, 1, 2};  // Big (from 0), Equel, Big, Small
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].key, static_cast<std::int32_t>(AttrEnum::hp));
        EXPECT_EQ(changes[i].max, 500.0f);
        EXPECT_EQ(changes[i].status, expected[i]) << i;
    }
    EXPECT_EQ(unit->Hp(), 20.0f);
}

TEST_F(FighterModelTest, CountersAndMoraleNotifyTheirKeysAndMaxima) {
    Fighter* unit = Listened();
    unit->SetMorale(300);
    unit->SetCritNum(1);
    unit->SetBCritNum(2);
    unit->SetMissNum(3);
    unit->SetBMissNum(4);
    unit->SetLastKillEnemyTime(7.5f);
    // Listed in the order of the writes above, since entries are matched by position. Morale
    // reports a maximum of 1000; the counters and the kill time pass -1 instead.
    const std::vector<std::pair<AttrEnum, float>> expected{
        {AttrEnum::morale, 1000.0f}, {AttrEnum::CritNum, -1.0f},  {AttrEnum::BCritNum, -1.0f},
        {AttrEnum::MissNum, -1.0f},  {AttrEnum::BMissNum, -1.0f}, {AttrEnum::LastKillEnemyTime, -1.0f}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].key, static_cast<std::int32_t>(expected[i].first)) << i;
        EXPECT_EQ(changes[i].max, expected[i].second) << i;
    }
    EXPECT_EQ(changes.back().status, static_cast<std::int32_t>(ValueChangeStatus::Big)) << "from -1";
}

TEST_F(FighterModelTest, AThrowingListenerIsLoggedAndTheWriteStands) {
    Fighter* unit = Listened();
    watch.throws = true;
    // Capturing starts before the write, because the listener's exception is caught and logged
    // inside the SetHp call.
    engine::LogCapture log;
    EXPECT_NO_THROW(unit->SetHp(42.0f));
    EXPECT_EQ(unit->Hp(), 42.0f);
    EXPECT_TRUE(log.Contains("panel gone"));
}

// An enemy's number is its slot plus 10000 and a hero's is the slot itself, so slot 3 gives 10003
// and 3 and the two do not collide.
TEST_F(FighterModelTest, SlotNumbersOfBothSidesShareOneSpace) {
    Fighter* enemy = Unit(engine::Vector3{0, 0, 0}, false);
    Fighter* hero = Unit(engine::Vector3{0, 0, 0}, false);
    hero->hero = true;
    enemy->slotId = hero->slotId = 3;
    EXPECT_EQ(enemy->Fastslotid(), 10003);
    EXPECT_EQ(hero->Fastslotid(), 3);
}

TEST_F(FighterModelTest, AttackSpeedToAnimatorSpeed) {
    struct Case {
        std::vector<std::pair<AttrEnum, float>> attrs;
        float expected;
    };
    // With base 2 and add 0.5, the buff entry of 0.5 lifts the result from 1.0 to 1.5. A base of 0
    // or -1 gives 1.0 even with both bonuses present.
    const Case cases[] = {
        {{{AttrEnum::attSpeedBase, 2.0f}, {AttrEnum::atkSpeedAdd, 0.5f}, {AttrEnum::atkSpeedBuff, 0.5f}},
         1.5f},
        {{{AttrEnum::attSpeedBase, 2.0f}, {AttrEnum::atkSpeedAdd, 0.5f}}, 1.0f},
        // A base corrected to 0 would divide by 0.
        {{{AttrEnum::attSpeedBase, 0.0f}, {AttrEnum::atkSpeedAdd, 0.5f}, {AttrEnum::atkSpeedBuff, 0.5f}},
         1.0f},
        {{{AttrEnum::attSpeedBase, -1.0f}, {AttrEnum::atkSpeedAdd, 0.5f}, {AttrEnum::atkSpeedBuff, 0.5f}},
         1.0f},
    };
    for (const Case& c : cases) {
        // A new fighter for each case, as the second row depends on atkSpeedBuff being absent.
        Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
        for (auto [key, value] : c.attrs)
            unit->dictAttrsData.Set(key, value);
        const float speed = unit->AttSpeedToAnimatorSpeed();
        EXPECT_TRUE(std::isfinite(speed));
        EXPECT_EQ(speed, c.expected) << c.attrs.size();
    }
}

TEST_F(FighterModelTest, AbsentAttributesReadZero) {
    Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
    unit->dictAttrsData.Set(AttrEnum::attBase, 12.0f);
    EXPECT_EQ(unit->GetAtk(), 12.0f);
    EXPECT_EQ(unit->GetDef(), 0.0f);
    EXPECT_EQ(unit->GetHP(), 0.0f);
    EXPECT_EQ(unit->GetAttrByName(AttrEnum::tenacity), 0.0f);
}

// The map holds the unit's level when the buff was first added. Adding 900 again at level 8 must
// leave the stored 3 alone.
TEST_F(FighterModelTest, ASkillBuffKeepsTheFirstLevelRecorded) {
    Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
    unit->SetLevel(3);
    unit->AddSkillBuff(900);
    unit->SetLevel(8);
    unit->AddSkillBuff(900);
    EXPECT_EQ(unit->SkillBuffDic().at(900), 3);
}

// b is a clone of a, and a is a clone of u. The search follows the RealitySelf links while the
// next unit lives: from b it reaches u at first, stops at a once u is dead, and stays at b once a
// is dead too. A unit that is no clone answers itself.
TEST_F(FighterModelTest, TheOriginalOfACloneChain) {
    Fighter* u = Unit(engine::Vector3{0, 0, 0}, false);
    Fighter* a = Unit(engine::Vector3{0, 0, 0}, false);
    Fighter* b = Unit(engine::Vector3{0, 0, 0}, false);
    a->SetBCloned(true);
    a->SetRealitySelf(u);
    b->SetBCloned(true);
    b->SetRealitySelf(a);
    EXPECT_EQ(b->GetOriginalICharacter(), u);
    EXPECT_EQ(u->GetOriginalICharacter(), u);
    u->bDead = true;
    EXPECT_EQ(b->GetOriginalICharacter(), a) << "the real unit is gone";
    a->bDead = true;
    EXPECT_EQ(b->GetOriginalICharacter(), b) << "the first clone is gone";
}

TEST_F(FighterModelTest, TheBaseCloneCallsBackAtOnceWithNothing) {
    Fighter* unit = Unit(engine::Vector3{0, 0, 0}, false);
    // Counts the runs of the callback: without it, a callback that is never run would skip the two
    // checks inside and the test would still pass.
    int calls = 0;
    unit->CloneSelf([&](engine::GameObject* clone, const std::string& name) {
        ++calls;
        EXPECT_EQ(clone, nullptr);
        EXPECT_EQ(name, "");
    });
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST_F(FighterModelTest, TheScriptsReadAndWriteAFighterByItsNames) {
    lua::LuaEnv env;
    BindUnitsScripts(env.Binder());
    Fighter* unit = Listened();
    unit->maxHp = 800.0f;
    unit->slotId = 4;
    env.SetGlobal("unit", static_cast<FakeCharacter*>(unit));
    // The script sets hp to 300, raises morale from 0 to 50 and adds buff 77, then returns five
    // values that out holds in the same order. The slot number is 10000 + 4, as the fighter is not
    // a hero.
    const auto out = env.DoString(R"(
        unit.hp = 300
        unit.morale = unit.morale + 50
        unit:AddSkillBuff(77)
        return unit.hp, unit.maxHp, unit.fastslotid, unit.morale, unit.bHero
    )",
                                  "fighter");
    EXPECT_EQ(out.at(0).As<float>(), 300.0f);
    EXPECT_EQ(out.at(1).As<float>(), 800.0f);
    EXPECT_EQ(out.at(2).As<int>(), 10004);
    EXPECT_EQ(out.at(3).As<int>(), 50);
    EXPECT_FALSE(out.at(4).As<bool>());
    EXPECT_EQ(unit->SkillBuffDic().count(77), 1u);
    // One entry for hp and one for morale: adding a skill buff and the direct writes to maxHp and
    // slotId do not notify.
    ASSERT_EQ(changes.size(), 2u) << "the script's writes notify as the code's do";
    EXPECT_EQ(changes[0].key, static_cast<std::int32_t>(AttrEnum::hp));
}

}  // namespace
