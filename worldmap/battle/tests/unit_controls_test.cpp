// Unit controls and models: the side a unit is on, hits and deaths, buffs, headings, vehicle
// flags, health changes, the random formation and models handed back through reuse.

#include <gtest/gtest.h>

#include <cmath>

#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/map_skill_buff.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_control_modules.h"

namespace {

using unit_test::RecordingRender;
using unit_test::UnitArmyInfo;

class UnitControlsTest : public room_test::RoomFixture {
protected:
    UnitControlsTest() {
        MBattleData::roleId = 7;
        MBattleData::mylegionIndex = 40;
        auto buffs = std::make_shared<DataIndex::RowList<::map_skill_buff>>();
        auto shown = std::make_unique<::map_skill_buff>();
        shown->Id = 11;
        shown->BuffIcon = "icon_11";
        buffs->push_back(std::move(shown));
        auto hidden = std::make_unique<::map_skill_buff>();
        hidden->Id = 12;
        buffs->push_back(std::move(hidden));
        DataManager::Instance().map_Skill_Buffs = buffs;
    }
    ~UnitControlsTest() override { DataManager::Instance().map_Skill_Buffs = nullptr; }

    UnitControl* Add(BattleLogic& room, const BattleArmyInfo& info) {
        return room.ControlMgr().AddControl(&room, info);
    }
};

TEST_F(UnitControlsTest, CampFollowsLegionThenRole) {
    struct Case {
        std::int64_t legion, role;
        eUnitCampType camp;
    };
    const Case cases[] = {
        {40, 7, eUnitCampType::MySelf},
        {40, 8, eUnitCampType::Friendly},
        {41, 7, eUnitCampType::Enemy},
        {41, 8, eUnitCampType::Enemy},
    };
    ArmyUnitControl control;
    for (const Case& c : cases) {
        control.SetCamp(c.legion, c.role);
        EXPECT_EQ(control.campType, c.camp) << c.legion << " " << c.role;
    }
    MBattleData::mylegionIndex = 0;  // no legion: another player is an enemy, the player is not
    control.SetCamp(0, 8);
    EXPECT_EQ(control.campType, eUnitCampType::Enemy);
    control.SetCamp(0, 7);
    EXPECT_EQ(control.campType, eUnitCampType::MySelf);
}

TEST_F(UnitControlsTest, AHitToZeroKillsForTwoSecondsButNeverTheWorldBoss) {
    BattleLogic* room = Join(31);
    ASSERT_NE(room, nullptr);
    UnitControl* army = Add(*room, UnitArmyInfo(5, 9));
    UnitControl* boss = Add(*room, UnitArmyInfo(6, 0, 0, 5000, SpriteType::BossSprite));
    ASSERT_NE(dynamic_cast<WorldBossControl*>(boss), nullptr);
    army->Hurt(Target{5, 1000, AttackType::Hit, 0, 1000, 3}, 1);
    boss->Hurt(Target{6, 5000, AttackType::Hit, 0, 5000, 4}, 1);
    EXPECT_TRUE(army->IsEnterState(eUnitState::Death));
    EXPECT_FLOAT_EQ(army->GetState(eUnitState::Death)->lastTime, 2.0f);
    EXPECT_FALSE(boss->IsEnterState(eUnitState::Death));
    EXPECT_EQ(boss->Model()->hp, 0);
    EXPECT_EQ(boss->Model()->morale, 4);
    EXPECT_EQ(army->Model()->morale, 3);
}

TEST_F(UnitControlsTest, CityBossReportsItsHealthOnlyForASlot) {
    BattleLogic* room = Join(32);
    BattleArmyInfo info = UnitArmyInfo(8, 0, 0, 900, SpriteType::CityBossSprite);
    auto* boss = dynamic_cast<MonsterUnitControl*>(Add(*room, info));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(room->logicNet().bossControl, boss);
    boss->Hurt(Target{8, 100, AttackType::Hit, 800, 900}, 1);
    EXPECT_TRUE(boss->IsHpChanged);
    boss->NotifyHpChanged();
    EXPECT_FALSE(boss->IsHpChanged);
    EXPECT_EQ(mgr->Count("SetBossCurHpVal"), 0u);  // slot 0
    boss->Model()->slotId = 3;
    boss->NotifyHpChanged();
    EXPECT_EQ(mgr->Count("SetBossCurHpVal 3 800 900"), 1u);
}

TEST_F(UnitControlsTest, ABuffIsShownAgainWithItsLaterEndAndOneWithoutIconNever) {
    ArmyUnitControl control;
    ArmyUnitModel model;
    control.SetControl(&model, 3);
    RecordingRender render;
    control.SetRender(&render);
    control.SetBuff(BuffResponse{3, true, 11, 2000}, 10.0f);
    control.SetBuff(BuffResponse{3, true, 11, 5000}, 10.0f);
    control.SetBuff(BuffResponse{3, true, 12, 5000}, 10.0f);
    ASSERT_EQ(render.buffs.size(), 2u);
    EXPECT_FLOAT_EQ(render.buffs[0].duration, 12.0f);
    EXPECT_FLOAT_EQ(render.buffs[1].duration, 15.0f);
    EXPECT_EQ(render.buffs[1].buffIcon, "icon_11");
    EXPECT_EQ(model.buffInfos.size(), 1u);
    control.SetModelObject(nullptr);
}

TEST_F(UnitControlsTest, HeadingsTurnTowardTargetsAndAnUnknownIndexKeepsTheAngle) {
    BattleLogic* room = Join(33, 3, 0, {room_test::Army(1, 0, 0), room_test::Army(2, 10, 0)});
    UnitControl* a = room->ControlMgr().GetControlById(1);
    ASSERT_NE(a, nullptr);
    a->SetTarget(2);
    EXPECT_NEAR(a->Angle(), 90.0f, 1e-4);  // +x
    a->SetTarget(99);
    EXPECT_NEAR(a->Angle(), 90.0f, 1e-4);
    a->SetTarget(Position2D{0, -1});  // map (0, -1) is world +z
    EXPECT_NEAR(a->Angle(), 0.0f, 1e-4);
}

TEST_F(UnitControlsTest, VehicleFlagsComeFromTheShownHerosType) {
    Rw::Patch::SlotBase* slot = Rw::Patch::Registry::Instance().Find("MapBattleController", "GetHeroCfg");
    ASSERT_NE(slot, nullptr);
    static ::hero vehicle, blazer;
    vehicle.type = 30;
    blazer.type = 41;
    slot->Set<const ::hero*(MapBattleController*, std::int32_t)>([](MapBattleController*, std::int32_t id) {
        return id == 1 ? &vehicle : id == 2 ? &blazer : nullptr;
    });
    struct Case {
        std::int32_t hero;
        bool siege, blazers;
    };
    for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        ArmyUnitControl control;
        ArmyUnitModel model;
        model.showHeroId = c.hero;
        control.SetControl(&model, 1);
        EXPECT_EQ(control.IsSiegeVehicleModel, c.siege) << c.hero;
        EXPECT_EQ(control.IsBlazersModel, c.blazers) << c.hero;
        control.SetModelObject(nullptr);
    }
    slot->Clear();
}

TEST_F(UnitControlsTest, ModelHealthChangesClampBothWays) {
    UnitModel model;
    model.maxHp = 100;
    model.hp = 90;
    model.Recovery(50);
    EXPECT_EQ(model.hp, 100);
    model.hp = 30;
    model.Hurt(50);
    EXPECT_EQ(model.hp, 0);  // the amount counts, never below zero
    model.hp = 80;
    model.Hurt(30);
    EXPECT_EQ(model.hp, 50);
}

TEST_F(UnitControlsTest, AnArmyWithoutALayoutRowHasNoFormationOffsets) {
    auto rows = std::make_shared<DataIndex::RowList<::formationsoldier_num>>();
    auto row = std::make_unique<::formationsoldier_num>();
    row->heroNum = 1;
    row->maxsoldiernumber = 20;
    row->circleNum = 2;
    row->eachNum = 3;
    rows->push_back(std::move(row));
    DataManager::Instance().formationsoldier_Nums = rows;
    DataManager::Instance().formationsoldier_NumsDic = {};  // built once: not from an earlier test's rows
    ArmyUnitControl::GetRandomPosList = [](std::int32_t circles, std::int32_t each, float, float) {
        return std::vector<engine::Vector3>(static_cast<std::size_t>(circles * each));
    };
    ArmyUnitControl control;
    ArmyUnitModel model;
    model.formations = {FormationInfo{1, "", 4, 10, 100}};
    control.SetControl(&model, 1);
    EXPECT_EQ(control.formationPosList.size(), 6u);
    EXPECT_EQ(control.soldierId, 4);
    model.formations = {FormationInfo{1, "", 5, 25, 100}};  // beyond every row
    control.InitRandomFormation();
    EXPECT_TRUE(control.formationPosList.empty());
    control.SetModelObject(nullptr);
    ArmyUnitControl::GetRandomPosList = nullptr;
    DataManager::Instance().formationsoldier_Nums = nullptr;
    DataManager::Instance().formationsoldier_NumsDic = {};
}

TEST_F(UnitControlsTest, AReusedControlHandsItsOldModelBackSoThePoolsStayFlat) {
    BattleLogic* room = Join(34, 3, 0, {});
    for (int i = 0; i < 1000; ++i) {
        Add(*room, UnitArmyInfo(50, 9));
        room->ControlMgr().RemoveControl(50);
    }
    EXPECT_LE(Pool::ClassObjPool<ArmyUnitControl>::Instance()->OwnedCount(), 2u);
    EXPECT_LE(Pool::ClassObjPool<ArmyUnitModel>::Instance()->OwnedCount(), 3u);
}

TEST_F(UnitControlsTest, BattleInfoUnpacksIntoTheModelKeepingAMaximumOfZero) {
    ArmyUnitModel model;
    model.maxHp = 777;
    BattleArmyInfo info = UnitArmyInfo(4, 9);
    info.maxHp = 0;
    info.initHp = 300;
    info.formationLevel = 0;
    info.position = {3, 4};
    model.SetModel(info);
    EXPECT_EQ(model.maxHp, 777);
    EXPECT_EQ(model.hp, 300);
    EXPECT_EQ(model.formationLevel, 1);
    EXPECT_EQ(model.status, 2);
    EXPECT_FLOAT_EQ(model.Position().z, -4.0f);
}

}  // namespace
