// The control buffs: held (one undo for two applications), petrified and frozen ending in either
// order, the freeze's refusals and one-shot thaw, silence's two forms and the tower enemy's
// tenacity, fear's directions and refusals, and the unfindable unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_control.h"
#include "battle/buffs/buff_manager.h"
#include "battle/buffs/tests/buff_state_fixture.h"
#include "battle/units/i_battle_flow_links.h"

namespace {

using buffs_test::RecordingPresentation;
using engine::Vector3;
using targeting_test::Unit;

// Counts the undos that run.
class CountingManager : public BuffManager {
public:
    using BuffManager::BuffManager;
    // Counts first and then passes the call on. Without the base call the unit would never be
    // released, and the checks on its state would fail along with the count.
    void StayRecoverSpc(std::int32_t effectId) override {
        ++stayUndos;
        BuffManager::StayRecoverSpc(effectId);
    }
    int stayUndos = 0;
};

class BuffControlTest : public buffs_test::StateFixture {
protected:
    // Swaps the unit's manager for a counting one. The unit owns it through the shared pointer and
    // counting merely borrows it, so use counting no longer than the unit keeps this manager. A
    // second call would point counting at the newer unit.
    Unit* Counted(Vector3 pos) {
        Unit* unit = Put(pos, false, false);
        auto manager = std::make_shared<CountingManager>(unit);
        counting = manager.get();
        unit->mBuffManager = manager;
        return unit;
    }
    CountingManager* counting = nullptr;
};

TEST_F(BuffControlTest, StayAppliedTwiceIsUndoneOnceAtTheEndOfTheSecond) {
    Unit* unit = Counted({0, 0, 0});
    // The first application would end at 2 seconds. The second, made at 1, ends at 3. The look at
    // 2.5 falls between the two and tells a replaced routine from one still running, and the look
    // at 3.2 finds the single undo.
    counting->Stay(1, 2.0f, 0, false);
    EXPECT_TRUE(unit->IsStopBuff());
    At(1.0f);
    counting->Stay(1, 2.0f, 0, false);
    At(2.5f);
    EXPECT_EQ(counting->stayUndos, 0) << "the first routine was stopped; its undo never runs";
    EXPECT_TRUE(counting->GetBuffTypeExist(BuffTypeEnum::Stay));
    At(3.2f);
    EXPECT_EQ(counting->stayUndos, 1);
    EXPECT_FALSE(counting->GetBuffTypeExist(BuffTypeEnum::Stay));
    EXPECT_FALSE(unit->IsStopBuff());
    // Runs well past both end times, so that a late second undo would show in the count.
    At(5.0f);
    EXPECT_EQ(counting->stayUndos, 1);
}

TEST_F(BuffControlTest, PetrifyAndFreezeEndInEitherOrderAndTheUnitStaysHeldWhileOneRemains) {
    struct Case {
        BuffTypeEnum first;  // ends first
        // The look the avatar must be left with when the first state ends: 5 while the freeze
        // remains, 4 while the petrification remains.
        std::int32_t lookLeft;
        bool leftEnabled;
    };
    // Petrify ends first: the avatar shows ice; freeze ends first: it shows stone.
    for (const Case c : {Case{BuffTypeEnum::Landification, 5, true}, Case{BuffTypeEnum::Frozen, 4, true}}) {
        Unit* unit = Put({0, 0, 0}, false);
        BuffManager& m = *unit->MBuffManager();
        // The clock runs on from one case to the next, so times are counted from here.
        const float start = engine::Time::GetTime();
        // The state that is to end first gets 1 second and the other gets 3. The looks at 1.2 and
        // 3.2 seconds then fall just after each end, while the order of application stays the same
        // in both cases.
        const float petrify = c.first == BuffTypeEnum::Landification ? 1.0f : 3.0f;
        const float freeze = c.first == BuffTypeEnum::Frozen ? 1.0f : 3.0f;
        m.Landification(1, petrify, 0, false);
        m.Frozen(2, freeze, 0, 0, 0.0f, 0, nullptr, false);
        ASSERT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Landification));
        ASSERT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Frozen));
        // Forgets the looks set by the two applications, so that the last one seen below must come
        // from the first state ending.
        presentation->looks.clear();
        At(start + 1.2f);
        EXPECT_FALSE(m.GetBuffTypeExist(c.first));
        EXPECT_TRUE(unit->IsStopBuff()) << "the other still holds the unit";
        ASSERT_FALSE(presentation->looks.empty());
        EXPECT_EQ(presentation->looks.back().type, c.lookLeft);
        EXPECT_EQ(presentation->looks.back().enable, c.leftEnabled);
        At(start + 3.2f);
        EXPECT_FALSE(unit->IsStopBuff());
        EXPECT_FALSE(presentation->looks.back().enable) << "no look left";
    }
}

TEST_F(BuffControlTest, AFreezeIsRefusedOnAThrownUnitAndItsThawPlaysOnce) {
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    unit->SetIsPitchDown(true);
    // Refused because the unit is thrown down. The same call goes through below once that mark is
    // lifted, so no other argument is the reason.
    m.Frozen(2, 1.0f, 0, 77, 0.0f, 0, nullptr, false);
    EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Frozen));
    unit->SetIsPitchDown(false);

    EffectRow(77, "thaw");
    m.Frozen(2, 1.0f, 0, 77, 0.0f, 0, nullptr, false);
    ASSERT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Frozen));
    At(1.2f);
    // Looks in the record of shown effects, since the thaw is expected to leave no trace in the
    // unit's own effect lists. Exactly one entry rules out both a missing thaw and a repeated one.
    EXPECT_EQ(std::count(presentation->shown.begin(), presentation->shown.end(), 77), 1);
    EXPECT_FALSE(m.effcetDic.contains(77)) << "the thaw is no lasting effect of the unit";
    EXPECT_FALSE(m.curEffectNameDictionary.contains("thaw"));
}

TEST_F(BuffControlTest, SilenceCutsTheCastOrBlocksSkillKindsUntilItEnds) {
    struct Case {
        // A value above zero picks the form that cuts the cast, and the two block flags are then
        // ignored. Zero picks the form that blocks skill kinds.
        float kill;
        bool active;
        bool normal;
    };
    // The first case sets both flags together with 0.5 and must still block nothing. The other
    // three use 0 and must block just what their flags name.
    for (const Case c : {Case{0.5f, true, true}, Case{0.0f, true, false}, Case{0.0f, false, true},
                         Case{0.0f, false, false}}) {
        Unit* unit = Put({0, 0, 0}, false);
        BuffManager& m = *unit->MBuffManager();
        const float start = engine::Time::GetTime();
        m.Silence(30, 1.0f, 0, c.kill, c.active, c.normal, false);
        // Both forms are listed under their id for as long as they last, even the one that blocks
        // nothing.
        EXPECT_TRUE(m.mBuffListById.contains(30));
        EXPECT_EQ(unit->GetSilenceActiveState(), c.kill <= 0.0f && c.active) << c.kill;
        EXPECT_EQ(unit->GetSilenceNomalAttackState(), c.kill <= 0.0f && c.normal) << c.kill;
        At(start + 1.2f);
        EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Silence));
        EXPECT_FALSE(m.mBuffListById.contains(30));
        EXPECT_FALSE(unit->GetSilenceActiveState());
        EXPECT_FALSE(unit->GetSilenceNomalAttackState());
    }
}

TEST_F(BuffControlTest, ASilencedTowerEnemyGainsTenacityOnceMoreWhateverTheToughness) {
    Unit* unit = Put({0, 0, 0}, false);
    Tenacity(*unit, 1.0f);
    unit->MBuffManager()->Silence(30, 1.0f, 0, 0.0f, true, true, true);
    // Two increases with the last argument true and one with it false: one comes from the silence
    // itself, the other from that argument.
    EXPECT_EQ(tower->increases, 2);
    // Starts the count again, so that the second silence is measured by itself.
    tower->increases = 0;
    unit->MBuffManager()->Silence(30, 1.0f, 0, 0.0f, true, true, false);
    EXPECT_EQ(tower->increases, 1);
}

TEST_F(BuffControlTest, FearRunsOnItsDirectionStandsStillWithoutOneAndIsRefusedOnAHeldUnit) {
    // The caster stands at z -5 and the feared unit at 0, so running away raises z and running
    // towards the caster lowers it.
    Unit* caster = Put({0, 0, -5}, true);
    struct Case {
        std::int32_t type;
        // The sign of the expected movement along z. Zero means the unit is feared but stays where
        // it is.
        float dz;
    };
    // Types 0 and 7 give no direction to run in, yet the fear still counts as applied and still
    // ends at its time.
    for (const Case c : {Case{0, 0.0f}, Case{7, 0.0f}, Case{1, 1.0f}, Case{2, -1.0f}, Case{5, 1.0f}}) {
        Unit* unit = Put({0, 0, 0}, false);
        BuffManager& m = *unit->MBuffManager();
        const float start = engine::Time::GetTime();
        m.Fear(40, caster->Transform(), 1.0f, 0, c.type, 2.0f, 0.0f, 360.0f, false, 0.0f);
        EXPECT_TRUE(m.GetBuffTypeExist(BuffTypeEnum::Fear)) << c.type;
        At(start + 0.5f);
        // Taken halfway through the fear. Multiplying by the expected sign lets one comparison
        // serve both ways: z -0.5 with dz -1 gives 0.5, which passes, while a run the wrong way
        // gives a negative number.
        const float z = unit->Position().z;
        if (c.dz == 0.0f)
            EXPECT_FLOAT_EQ(z, 0.0f) << c.type;
        else
            EXPECT_GT(z * c.dz, 0.3f) << c.type;
        At(start + 1.2f);
        EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Fear)) << c.type;
        EXPECT_FALSE(m.mFearCaster);
    }

    Unit* held = Put({0, 0, 0}, false);
    for (BuffTypeEnum state : {BuffTypeEnum::Landification, BuffTypeEnum::Frozen, BuffTypeEnum::Vertigo,
                               BuffTypeEnum::Subsidence, BuffTypeEnum::Upspring}) {
        BuffManager& m = *held->MBuffManager();
        // Sets the mark of the state directly in place of applying the buff, so that the refusal
        // is tested against that mark alone. It is erased again below, or it would also explain
        // the refusals that follow.
        m.mBuffList[state] = "test";
        m.Fear(40, caster->Transform(), 1.0f, 0, 1, 2.0f, 0.0f, 360.0f, false, 0.0f);
        EXPECT_FALSE(m.GetBuffTypeExist(BuffTypeEnum::Fear)) << static_cast<int>(state);
        m.mBuffList.erase(state);
    }
    // No time: the fear ends as it starts.
    held->MBuffManager()->Fear(40, caster->Transform(), 0.0f, 0, 1, 2.0f, 0.0f, 360.0f, false, 0.0f);
    EXPECT_FALSE(held->MBuffManager()->GetBuffTypeExist(BuffTypeEnum::Fear));
    EXPECT_TRUE(held->MBuffManager()->curBuffRecover.empty());
}

TEST_F(BuffControlTest, AnUnfindableUnitLeavesTheSearchesUntilItsTimeEndsAndATimeOfZeroLeavesNoEffect) {
    EffectRow(88, "veil");
    Unit* unit = Put({0, 0, 0}, false);
    BuffManager& m = *unit->MBuffManager();
    // One second, with effect 88. The unit has to be out of the searches and show its effect as
    // soon as the call returns, and both must be gone at 1.2 seconds.
    m.NotFind(28, 1.0f, 88);
    EXPECT_EQ(unit->MCasterSelectType(), CasterSelectType::Disabled);
    EXPECT_TRUE(m.effcetDic.contains(88));
    At(1.2f);
    EXPECT_EQ(unit->MCasterSelectType(), CasterSelectType::None);
    EXPECT_FALSE(m.effcetDic.contains(88));

    m.NotFind(28, 0.0f, 88);
    EXPECT_EQ(unit->MCasterSelectType(), CasterSelectType::None) << "still findable";
    EXPECT_FALSE(m.effcetDic.contains(88)) << "its effect does not stay on for good";
    // The count kept by effect name has to come down as well as the entry by id.
    EXPECT_EQ(m.curEffectNameDictionary["veil"], 0);
}

TEST_F(BuffControlTest, TheEffectClassesReachTheirHandlersThroughTheApplyLoop) {
    Unit* caster = Put({0, 0, -3}, true);
    Unit* target = Put({0, 0, 0}, false);
    struct Case {
        const char* type;
        BuffTypeEnum kind;
    };
    int id = 900;
    for (const Case c : {Case{"Stay", BuffTypeEnum::Stay}, Case{"Landification", BuffTypeEnum::Landification},
                         Case{"NotFind", BuffTypeEnum::NotFind}}) {
        // The type name in the row selects the class that handles the buff, so this goes from the
        // row to the manager without calling the manager's methods directly.
        Row(++id, c.type).Time = 1.0f;
        auto buff = Spawn<Buff>(id, caster);
        ASSERT_TRUE(buff) << c.type;
        buff->SetSingleTarget(target);
        buff->ApplyBuff(1, true);
        EXPECT_TRUE(target->MBuffManager()->GetBuffTypeExist(c.kind)) << c.type;
        // Undoes the buff before the next kind is applied, so that no state left on the shared
        // target can affect the following case.
        target->MBuffManager()->RecoverAllBuff();
    }
    ::buff& silence = Row(++id, "Silence");
    // Zero in the first attribute picks the blocking form. The second and third are the flags for
    // active skills and normal attacks, set differently here so that a mix-up between them would
    // show.
    silence.Attr1 = "0";
    silence.Attr2 = "1";
    silence.Attr3 = "0";
    auto buff = Spawn<Buff>(id, caster);
    buff->SetSingleTarget(target);
    buff->ApplyBuff(1, true);
    EXPECT_TRUE(target->GetSilenceActiveState());
    EXPECT_FALSE(target->GetSilenceNomalAttackState());

    Row(++id, "Taunt");
    auto taunt = Spawn<Buff>(id, caster);
    taunt->SetSingleTarget(target);
    taunt->ApplyBuff(1, true);
    EXPECT_EQ(target->CurTargetCharacter(), caster) << "made to target the caster";
}

// The heroes stand under the player spawn root, where the opposing side's target reset looks.
class PlayerRootFlow : public targeting_test::FlowState {
public:
    // Answers with whatever root the test has stored in players, so that must be set before a unit
    // turns unfindable.
    engine::Transform* playerSpawn() override { return players.Get(); }
    engine::Ref<engine::Transform> players;
};

TEST_F(BuffControlTest, AnUnfindableUnitIsDroppedAsTargetByTheOtherSide) {
    auto spawns = std::make_shared<PlayerRootFlow>();
    // Has to be in place before NotFind runs, because the reset finds the heroes through the
    // flow's player root.
    BattleLinks::SetFlow(spawns);
    auto* root = engine::GameObject::Create("players");
    spawns->players = root->GetTransform();
    Unit* enemy = Put({0, 0, 5}, false);
    Unit* hero = Put({0, 0, 0}, true);
    Unit* other = Put({1, 0, 0}, true);
    hero->Transform()->SetParent(root->GetTransform());
    other->Transform()->SetParent(root->GetTransform());
    Unit* elsewhere = Put({2, 0, 5}, false);
    hero->SetCurTarget(enemy, false);
    // This hero aims at a different enemy, which shows that the reset drops the one target and
    // does not clear everybody's.
    other->SetCurTarget(elsewhere, false);
    enemy->MBuffManager()->NotFind(28, 1.0f, 0);
    // No frame has run since NotFind, so the target must be dropped within that call.
    EXPECT_EQ(hero->CurTargetCharacter(), nullptr);
    EXPECT_EQ(other->CurTargetCharacter(), elsewhere);
    objects.push_back(root);  // after the units under it
}

}  // namespace
