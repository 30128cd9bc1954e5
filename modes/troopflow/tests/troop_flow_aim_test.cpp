// The machines' aiming: target points by slot over many seeds, the shared turn counter of the
// throwing engines, a second start of one hero, the skill ranges and the screen-fitted values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/physics/primitive_colliders.h"

namespace {

// Machine and SlotHolding make the two things heroStartFight takes: a hero and the slot object
// that holds it as a child. The tests then start the hero on the shared ctrl and read back what
// the start recorded, under the hero's gameObjectId in mBullets and mBulletTargetPos and in start
// order in mHeroTroopFlows.
class TroopAimTest : public troop_test::TroopFixture {
protected:
    // A machine of that kind in battle slot `slot`.
    Hero* Machine(std::int32_t kind, std::int32_t slot) {
        // WallMachine puts the new hero's row into heroRows, so right after this call
        // heroRows.back() is that machine's row. The range test at the end relies on this.
        Hero* hero = troop_test::WallMachine(kind, heroRows);
        hero->slotIndex = slot;
        return hero;
    }
    TroopFlowSlotHero* SlotHolding(Hero* hero) {
        auto* slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
        // The hero becomes the slot's single child, so a ChildCount of 0 after heroStartFight
        // shows that the start took it out.
        hero->GameObject()->GetTransform()->SetParent(slot->GetTransform(), true);
        return slot;
    }
    // Rows are held by pointer, so a later Machine call that grows the vector does not move a row
    // that an earlier hero still uses.
    std::vector<std::unique_ptr<::hero>> heroRows;
};

TEST_F(TroopAimTest, TargetPointsStayInTheirSlotsBoundsOverManySeeds) {
    // Slots 19, 21 and 23 are the left, right and middle ones with an area of their own. Slot 20
    // has none and is checked apart from the seeds.
    Hero* left = Machine(7, 19);
    Hero* right = Machine(7, 21);
    Hero* mid = Machine(7, 23);
    Hero* other = Machine(7, 20);
    for (int seed = 1; seed <= 200; ++seed) {
        // Seeding once per round makes the three draws below repeatable, so the seed printed on a
        // failure is enough to replay it. The draws share one random sequence, so their order
        // matters too.
        engine::Random::InitState(seed);
        const engine::Vector3 a = TroopFlowCtrl::GetBulletTargetPosition(*left);
        const engine::Vector3 b = TroopFlowCtrl::GetBulletTargetPosition(*right);
        const engine::Vector3 c = TroopFlowCtrl::GetBulletTargetPosition(*mid);
        // Lower bounds are included and upper bounds are not: x = -30 is allowed for the left
        // slot, x = 0 already belongs to the right one.
        ASSERT_TRUE(a.x >= -30 && a.x < 0 && a.z >= 30 && a.z < 50) << seed;
        ASSERT_TRUE(b.x >= 0 && b.x < 30 && b.z >= 30 && b.z < 50) << seed;
        // The middle area spans both sides in x but begins at z = 50, where the side areas end, so
        // the three areas never overlap.
        ASSERT_TRUE(c.x >= -30 && c.x < 30 && c.z >= 50 && c.z < 70) << seed;
        ASSERT_EQ(a.y, 0.0f);
    }
    EXPECT_EQ(TroopFlowCtrl::GetBulletTargetPosition(*other), (engine::Vector3{}));
    // Slot 20 aims at the origin at the aiming part's height.
    TroopFlowCtrl::heroStartFight(*ctrl, other, SlotHolding(other));
    // Turns the engine directly rather than through RotationBullet, so a single call has to store
    // the target.
    TroopFlowCtrl::RotationCatapult(*ctrl);
    const auto p = TroopFlowCtrl::GetBulletTargetPos(*ctrl, other->gameObjectId);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, 0.0f);
    EXPECT_EQ(p->z, 0.0f);
    // The stored height comes from the aiming part, while GetBulletTargetPosition itself returns y
    // = 0. A caller that mixes the two would aim at the ground.
    EXPECT_EQ(p->y, ctrl->mBullets[other->gameObjectId].Get()->Position().y);
}

TEST_F(TroopAimTest, OnlyTheEngineReachingTheIntervalTurnsAndTheCounterRestarts) {
    // The start order below is the order in which RotationBullet visits the engines, and the
    // counter values noted in this test depend on it.
    std::vector<Hero*> machines{Machine(7, 19), Machine(7, 21), Machine(7, 23)};
    for (Hero* m : machines)
        TroopFlowCtrl::heroStartFight(*ctrl, m, SlotHolding(m));
    ASSERT_EQ(ctrl->mBullets.size(), 3u);
    // Five is no multiple of three, so the turn moves between engines: the fifth count falls on
    // the second engine in pass two, and the next fifth count falls on the first engine in pass
    // four.
    ctrl->ratationInterval = 5;
    TroopFlowCtrl::RotationBullet(*ctrl);  // counter 1, 2, 3
    EXPECT_TRUE(ctrl->mBulletTargetPos.empty());
    TroopFlowCtrl::RotationBullet(*ctrl);  // 4, 5 (the second turns, back to 0), 1
    ASSERT_EQ(ctrl->mBulletTargetPos.size(), 1u);
    EXPECT_TRUE(ctrl->mBulletTargetPos.count(machines[1]->gameObjectId));
    // The second engine reset the counter to 0 in the middle of the pass and the third one still
    // counted, which leaves 1 and not 0.
    EXPECT_EQ(ctrl->tmp_timecnt, 1);
    // An engine whose animator holds "attack" counts but does not turn.
    machines[1]->Animator()->SetBool("attack", true);
    TroopFlowCtrl::RotationBullet(*ctrl);  // 2, 3, 4
    TroopFlowCtrl::RotationBullet(*ctrl);  // 5 (the first turns), 1, 2
    // There is still one entry, but under another id: the second engine's earlier target is gone
    // by now.
    ASSERT_EQ(ctrl->mBulletTargetPos.size(), 1u);
    // This also proves that the attacking engine is counted. Without it, pass three would end at
    // 3, and pass four would give 4 to the first engine and 5 to the third, so the third would
    // turn instead.
    EXPECT_TRUE(ctrl->mBulletTargetPos.count(machines[0]->gameObjectId));
}

TEST_F(TroopAimTest, ASecondStartKeepsTheFirstEntriesAndUnknownIdsAnswerNothing) {
    Hero* m = Machine(7, 19);
    TroopFlowSlotHero* slot = SlotHolding(m);
    TroopFlowCtrl::heroStartFight(*ctrl, m, slot);
    // Kept to compare with the entry after the second start. A start that replaced the part would
    // show up as another pointer.
    engine::Transform* part = ctrl->mBullets[m->gameObjectId].Get();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetGameObject()->Name(), "root1");
    EXPECT_EQ(slot->GetTransform()->ChildCount(), 0) << "the started unit leaves its slot";
    // Opened after the first start, so the message looked for below has to come from the second
    // one.
    engine::LogCapture log;
    TroopFlowCtrl::heroStartFight(*ctrl, m, slot);
    EXPECT_TRUE(log.Contains("already started"));
    EXPECT_EQ(ctrl->mBullets[m->gameObjectId].Get(), part);
    EXPECT_EQ(ctrl->mHeroTroopFlows.size(), 1u);
    // An unknown id gives null or an empty optional, not a zero vector, because the origin is a
    // real target for slot 20.
    EXPECT_EQ(TroopFlowCtrl::GetBulletRotation(*ctrl, 999), nullptr);
    EXPECT_FALSE(TroopFlowCtrl::GetBulletTargetPos(*ctrl, 999).has_value());
    // Model 1400 has range 0, which the last test of this file uses to get a machine that needs
    // contact.
    EXPECT_EQ(TroopFlowSlotHero::GetSkillRange(1400), 0.0f);
}

// Started machines: a machine bow plays "attack1" from slot index 3 on and "attack2" below, a
// throwing engine "attack"; any other kind plays nothing; every started unit leaves its slot.
TEST_F(TroopAimTest, AStartedMachinePlaysItsAttackBySlotIndexAndKind) {
    std::vector<std::string> played;
    Rw::Patch::SlotBase* play = Rw::Patch::Registry::Instance().Find("Hero", "PlayAni");
    ASSERT_NE(play, nullptr);
    // The replacement records the names in place of playing them. It captures a local list by
    // reference while the registry is a singleton, so it has to be removed before this function
    // returns.
    play->Set<void(Hero*, const std::string&, std::function<void()>, bool)>(
        [&](Hero*, const std::string& name, std::function<void()>, bool) { played.push_back(name); });
    struct Case {
        std::int32_t kind, slotIndex;
        const char* animation;
    };
    // Indexes 2 and 3 sit on both sides of the bow's limit. The null animation of kind 5 stands
    // for an empty list, not for an empty name.
    for (const Case& c : {Case{6, 0, "attack2"}, Case{6, 2, "attack2"}, Case{6, 3, "attack1"},
                          Case{6, 5, "attack1"}, Case{7, 1, "attack"}, Case{5, 4, nullptr}}) {
        played.clear();
        Hero* m = Machine(c.kind, 19);
        TroopFlowSlotHero* slot = SlotHolding(m);
        // The animation depends on the index in the slot's row. The hero's own slotIndex is 19 in
        // every case, so it cannot be what selects "attack1" or "attack2".
        slot->slotData = std::make_shared<SlotBattleUnit>(0, Row(c.slotIndex));
        TroopFlowCtrl::heroStartFight(*ctrl, m, slot);
        // Comparing whole lists also catches an animation that is played twice or an extra one,
        // not just a wrong name.
        EXPECT_EQ(played, c.animation ? std::vector<std::string>{c.animation} : std::vector<std::string>{})
            << c.kind << " " << c.slotIndex;
        EXPECT_EQ(slot->GetTransform()->ChildCount(), 0);
        // Earlier cases stay in the list, so the unit started last is looked for at the back.
        EXPECT_EQ(ctrl->mHeroTroopFlows.back().Get(), m);
    }
    // Needed because the recorder refers to `played`. Between Set and this line there are only
    // EXPECT checks, which do not leave the function when they fail, so the line is reached.
    play->Clear();
}

// The idle turn of a machine bow: a yaw drawn in -35..35 degrees, reached in 0.5 s.
TEST_F(TroopAimTest, AnIdleMachineBowTurnsItsPartWithinThirtyFiveDegrees) {
    std::vector<Hero*> bows;
    // Several bows are used because one draw may land close to 0. A single visible turn among the
    // six is enough.
    for (int i = 0; i < 6; ++i) {
        bows.push_back(Machine(6, 19));
        TroopFlowCtrl::heroStartFight(*ctrl, bows.back(), SlotHolding(bows.back()));
    }
    // Seeded after the starts, so random numbers drawn while starting cannot shift the yaws.
    engine::Random::InitState(5);
    TroopFlowCtrl::RotationBullet(*ctrl);
    Frames(30);
    bool turned = false;
    for (Hero* bow : bows) {
        float yaw = ctrl->mBullets[bow->gameObjectId].Get()->LocalEulerAngles().y;
        // Euler angles can be read back as 0 to 360, so a turn of -20 degrees arrives as 340, and
        // 340 - 360 gives -20 again for the range check.
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_GE(yaw, -35.0f - 1e-3f);
        EXPECT_LE(yaw, 35.0f + 1e-3f);
        turned = turned || std::abs(yaw) > 1e-3f;
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(ctrl->mBulletTargetPos.empty()) << "bows draw no target point";
}

// A unit without an aiming part has no entry to refuse its second start: the list of started
// heroes still holds it once, so the count of started heroes stays right.
TEST_F(TroopAimTest, AUnitWithoutAnAimingPartStartsOnce) {
    Hero* m = Machine(6, 19);
    // The aiming part is found by its name, so renaming this nested child before the start leaves
    // nothing to find.
    m->GameObject()->GetTransform()->GetChild(0)->GetChild(0)->GetGameObject()->SetName("mount");
    TroopFlowSlotHero* slot = SlotHolding(m);
    TroopFlowCtrl::heroStartFight(*ctrl, m, slot);
    // If an entry existed, it could be what refuses the second start, and the check of the hero
    // list would prove nothing.
    ASSERT_TRUE(ctrl->mBullets.empty());
    engine::LogCapture log;
    TroopFlowCtrl::heroStartFight(*ctrl, m, slot);
    EXPECT_TRUE(log.Contains("already started"));
    EXPECT_EQ(ctrl->mHeroTroopFlows.size(), 1u);
}

TEST(TroopCameraValues, PortraitScreensGiveTheFittedValues) {
    struct Case {
        float s, rotationX, fov, cameraZ, cloudZ, enemyZ;
    };
    // The ratios are 9:16 and 3:4. The expected values are written with two decimals, which is why
    // the checks allow a difference of 0.01.
    for (const Case& c : {Case{0.5625f, 70.33f, 74.93f, -3.94f, -521.19f, 179.87f},
                          Case{0.75f, 95.45f, 60.87f, 15.64f, -700.25f, 106.21f}}) {
        EXPECT_NEAR(TroopFlowCtrl::getRotationX(c.s), c.rotationX, 0.01f) << c.s;
        EXPECT_NEAR(TroopFlowCtrl::getCameraOfViewS(c.s), c.fov, 0.01f) << c.s;
        EXPECT_NEAR(TroopFlowCtrl::getCameraZ(c.s), c.cameraZ, 0.01f) << c.s;
        EXPECT_NEAR(TroopFlowCtrl::getCloundZ(c.s), c.cloudZ, 0.01f) << c.s;
        EXPECT_NEAR(TroopFlowCtrl::getEnemyTargetZ(c.s), c.enemyZ, 0.01f) << c.s;
    }
    EXPECT_FLOAT_EQ(TroopHero::getRation(10.0f), -180.0f);
    EXPECT_FLOAT_EQ(TroopHero::getRation(-20.0f), 0.0f);
}

}  // namespace

namespace {

TEST_F(TroopAimTest, ARangeZeroMachineStartsOnlyWhenAnEnemyTouchesItsSlotCentre) {
    // The enemy object below is put on layer 10, so the layer gets its name before the search
    // runs.
    engine::LayerMask::SetLayerName(10, "Enemy");
    auto* gather = engine::GameObject::Create("Grid")->AddComponent<TroopFlowGather>();
    // FindSkillTarget receives the ctrl alone and reaches the slots through this manager, so the
    // gather has to be registered first.
    FightTroopFlowMgr::instance()->SetTroopFlowGather(gather);
    Hero* machine = Machine(6, 19);
    // The row is the one Machine has just added. Its Id has to change before the search, which
    // decides by the model's range.
    heroRows.back()->Id = 1400;  // a model whose range is 0
    TroopFlowSlotHero* slot = SlotHolding(machine);
    gather->mSlotHeros.emplace_back(slot);
    engine::GameObject* enemy = engine::GameObject::Create("enemy");
    enemy->SetLayer(10);
    enemy->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // With a radius of 0.5 the sphere spans x = 2.5 to 3.5 here and misses the slot centre. At 0.4
    // it spans -0.1 to 0.9 and covers it.
    enemy->GetTransform()->SetPosition(engine::Vector3{3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(TroopFlowCtrl::FindSkillTarget(*ctrl));
    EXPECT_TRUE(ctrl->mHeroTroopFlows.empty());
    enemy->GetTransform()->SetPosition(engine::Vector3{0.4f, 0.0f, 0.0f});
    // The result is false both times, so the list of started heroes and not the return value tells
    // whether the machine started.
    EXPECT_FALSE(TroopFlowCtrl::FindSkillTarget(*ctrl));
    ASSERT_EQ(ctrl->mHeroTroopFlows.size(), 1u);
    EXPECT_EQ(ctrl->mHeroTroopFlows[0].Get(), machine);
    EXPECT_EQ(slot->GetTransform()->ChildCount(), 0);
    EXPECT_FALSE(TroopFlowCtrl::TroopHeroAllFight(*ctrl)) << "no slot holds a built unit list";
    // The static pointer would otherwise outlive this test and keep a manager that refers to this
    // test's gather.
    FightTroopFlowMgr::mIns = nullptr;
}

}  // namespace
