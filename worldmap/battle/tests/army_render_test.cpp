// Army renders and their formations: the catch-up rule of positions, the zoom, switch and budget
// rules of soldiers and head parts, animations after death, a march army handed back at far zoom,
// soldier counts by strength, siege vehicles by formation level, and the lattice of the
// force-formation module.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/map_forceformation.h"
#include "config/map_formation.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/army_unit_render.h"
#include "worldmap/battle/formation_render_modules.h"
#include "worldmap/battle/render_seams.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/siege_vehicle_render_module.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map_constant.h"

namespace army_render_test {

// What the renders asked of one head.
struct ArmyTestHead : IRenderHead {
    void SetMorale(std::int32_t m) override { morale = m; }
    void SetPower(std::int32_t p) override { power = p; }
    // Keeps the hp and the loss and counts the calls; the maximum and the attack type are dropped,
    // since no test of this fixture reads them from the head.
    void UpdateHeadHp(std::int64_t hp_, std::int64_t, std::int64_t loss, AttackType) override {
        hp = hp_;
        lastLoss = loss;
        ++hpUpdates;
    }
    void ClearBuff() override {}
    void OnChangedBuff(const ArmyBuffInfo&) override {}
    void ShowHeadHP(bool shown, bool icon) override {
        hpShown = shown;
        iconShown = icon;
    }
    void SetHeadSize(float) override {}
    void ClearHurtText() override {}
    void SetMoraleImageFillAmount(std::int32_t) override {}
    void LateUpdate(float) override {}
    void Release() override { ++releases; }

    std::int32_t morale = 0, power = 0;
    // Both start at -1, so a head that was never updated can be told from one updated with 0, as
    // the third army of the registry-order test is.
    std::int64_t hp = -1, lastLoss = -1;
    int hpUpdates = 0, releases = 0;
    bool hpShown = false, iconShown = false;
};

class ArmyRenderTest : public room_test::RoomFixture {
protected:
    // The config rows, the two patched lookups and the head seam are in place before the room is
    // joined, so whatever the room creates already goes through them. The lambdas capture this
    // fixture, which is why the destructor has to take them out again.
    ArmyRenderTest() {
        crew.Id = 1;
        crew.model = "InfantryModel";
        heroSlot = Rw::Patch::Registry::Instance().Find("DataManager", "GetHeroById");
        heroSlot->Set<const ::hero*(DataManager*, std::int32_t, std::int32_t, bool)>(
            [this](DataManager*, std::int32_t id, std::int32_t, bool) -> const ::hero* {
                // Hero 1 is the one hero that exists here; every other id gets null.
                return id == crew.Id ? &crew : nullptr;
            });
        vehicle.model = "SiegeCarModel";
        levelSlot = Rw::Patch::Registry::Instance().Find("DataManager", "GetFormationByLevel");
        levelSlot->Set<const ::formation_level*(DataManager*, std::int32_t, std::int32_t)>(
            [this](DataManager*, std::int32_t type, std::int32_t) -> const ::formation_level* {
                // The level is ignored: type 2 gets the same vehicle row at every level, so
                // differences between levels cannot come from this row.
                return type == 2 ? &vehicle : nullptr;
            });
        // The first request for a render creates its head. A std::map keeps its elements where
        // they are while others are added, so the pointer handed out stays valid when more armies
        // join.
        UnitRenderSeams::HeadModuleOf = [this](UnitRender& r) -> IRenderHead* { return &heads[&r]; };
        room = Join(1, 3, 0, {});
    }
    // The renders are released first, while the heads and the lookups they may still use exist.
    // The seam and the slots follow, because their lambdas point into this fixture and must not
    // outlive it.
    ~ArmyRenderTest() override {
        if (room) room->RenderMgr()->OnRelease();
        UnitRenderSeams::HeadModuleOf = nullptr;
        heroSlot->Clear();
        levelSlot->Clear();
    }

    // An army of the room with nine ring positions, and its render.
    ArmyUnitRender* Army(std::int32_t index, SpriteType type = SpriteType::FightHeroSprite,
                         bool city = false) {
        UnitControl* c =
            room->ControlMgr().AddControl(room, unit_test::UnitArmyInfo(index, 9, 0, 1000, type));
        auto* army = dynamic_cast<ArmyUnitControl*>(c);
        // A control that is no army gives null, which the callers assert on before they use the
        // render.
        if (!army) return nullptr;
        // The city flag and the ring positions are set before the render is made, so the render
        // finds them from its first step on.
        army->Model()->IsCityModel = city;
        // Nine positions 0.1 apart along x, from 0 to 0.8, replace whatever the control had. Their
        // number is the upper limit of the soldier counts the tests expect.
        army->formationPosList.clear();
        for (int i = 0; i < 9; ++i)
            army->formationPosList.push_back({0.1f * static_cast<float>(i), 0, 0});
        room->RenderMgr()->ForeachAddRender(*army);
        ArmyUnitRender* render = nullptr;
        room->RenderMgr()->TryGetValue(index, render);
        return render;
    }
    // Gives 0 for an army without soldiers and also for one whose module is of another type, so a
    // count of 0 covers both cases.
    static std::size_t SoldierCount(ArmyUnitRender& r) {
        auto* f = dynamic_cast<FormationNewRenderModule*>(r.formationModule());
        return f ? f->Soldiers().size() : 0;
    }

    ::hero crew;
    ::formation_level vehicle;
    // The slots belong to the patch registry, which outlives the fixture; these pointers are kept
    // so that the destructor can clear them.
    Rw::Patch::SlotBase* heroSlot = nullptr;
    Rw::Patch::SlotBase* levelSlot = nullptr;
    std::map<UnitRender*, ArmyTestHead> heads;
    BattleLogic* room = nullptr;
};

TEST_F(ArmyRenderTest, PositionChangesGlideCatchUpOrJumpByDistance) {
    ArmyUnitRender* r = Army(5);
    ASSERT_NE(r, nullptr);
    PositionRenderModule& pos = *r->PosModule();
    // At normal speed one unit of distance takes one LOOP_INTERVAL. A glide of 3 units therefore
    // lasts 3 intervals, and 0.6 of an interval at five times the speed.
    const float unitsPerSecond = 1.0f / MapBattleConfig::LOOP_INTERVAL;
    // The first smoothed set after the render was made places it.
    r->ChangedPosition(pos.Position() + engine::Vector3{0.05f, 0, 0}, true);
    ASSERT_TRUE(pos.IsMovedFinish);
    struct Case {
        float d;
        bool fighting;
        float seconds;  // 0: a jump
    };
    const Case cases[] = {
        {3.0f, false, 3.0f / (unitsPerSecond * 5)},  // d² 9: five times the speed
        {5.0f, false, 0.0f},                         // d² 25 beyond ArmyResetSqr 16: a jump
        {0.1f, false, 0.1f / unitsPerSecond},        // d² 0.01: normal speed
        {3.0f, true, 3.0f / unitsPerSecond},         // fighting: always normal speed
    };
    // The cases share one render, and each starts where the one before it ended; distances are
    // measured from the current position and not from a fixed point.
    for (const Case& c : cases) {
        // The status has to be set before the position changes: the same 3 units take the fast
        // glide with status 0 and the normal one with status 2.
        r->Control()->Model()->status = c.fighting ? 2 : 0;
        const engine::Vector3 target = pos.Position() + engine::Vector3{c.d, 0, 0};
        r->ChangedPosition(target, true);
        // An exact comparison works here, because the jump case stores the literal 0 and the other
        // durations are above it.
        if (c.seconds == 0.0f) {
            EXPECT_FLOAT_EQ(pos.Position().x, target.x) << c.d;
        } else {
            EXPECT_FALSE(pos.IsMovedFinish) << c.d;
            // MoveSt is read right after the change, before a frame has run, so it still holds the
            // full duration of the glide.
            EXPECT_NEAR(pos.MoveSt(), c.seconds, 1e-5f) << c.d;
        }
        // A glide still under way would leave the next case starting short of its target, and its
        // distance would no longer be the one in the table.
        r->FrameUpdate(1.0f);  // the glide ends
    }
}

TEST_F(ArmyRenderTest, SoldiersWaitForTheBudgetAndFollowStrength) {
    // The count is static and shared by all armies and tests, so the expectations below are
    // relative to the value found here.
    const std::int32_t used = SoldierObjectPool::UsedSoldierCount;
    // One soldier over the limit is enough to keep the whole army waiting; no part of it is shown.
    SoldierObjectPool::UsedSoldierCount = MBattleData::UseSoldierLimitCount + 1;
    ArmyUnitRender* r = Army(5);
    ASSERT_NE(r, nullptr);
    r->CameraZoomChange(0);
    EXPECT_FALSE(r->formationModule()->IsShowModel());
    r->FrameUpdate(0.05f);
    EXPECT_EQ(SoldierCount(*r), 0u);
    // The first frame with the count back within the limit shows them.
    SoldierObjectPool::UsedSoldierCount = used;
    // No second zoom change is needed: the waiting army looks at the budget again in its frame
    // update.
    r->FrameUpdate(0.05f);
    EXPECT_TRUE(r->formationModule()->IsShowModel());
    EXPECT_EQ(SoldierCount(*r), 9u);
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used + 9);

    // Strength 50 %: 4 of 9; the 5 returned are the last ones.
    auto* f = dynamic_cast<FormationNewRenderModule*>(r->formationModule());
    // A copy of the pointers, so that the comparison below shows which soldiers stayed and not
    // just how many.
    const std::vector<SoldierUnitRender*> before = f->Soldiers();
    UnitModel* model = r->Control()->Model();
    model->hp = 500;
    // The new hp goes into the model before the notification, and the count is taken from there:
    // 500 of 1000 is a strength of 0.5, and 9 × 0.5 = 4.5 is cut to 4.
    r->OnChangedHealth(500, AttackType::DEFAULT_AttackType);
    EXPECT_EQ(f->Soldiers(), std::vector<SoldierUnitRender*>(before.begin(), before.begin() + 4));
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used + 4);
    // More hp than maxHp: one per ring position, no more.
    model->hp = 5000;
    r->OnChangedHealth(0, AttackType::DEFAULT_AttackType);
    // A strength of 5000 / 1000 = 5 would ask for 45 soldiers; the nine ring positions are the
    // cap. The loss passed is 0, so the growth comes from the model's hp alone.
    EXPECT_EQ(SoldierCount(*r), 9u);

    // Far zoom hides them; the soldiers go back to the pool.
    r->CameraZoomChange(MBattleData::ArmyZoomVal + 1);
    EXPECT_FALSE(r->formationModule()->IsShowModel());
    // Back at the value found at the start, which also leaves the shared count as other tests
    // expect it.
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used);
}

TEST_F(ArmyRenderTest, HeadPartsFollowZoomLimitsByKind) {
    struct Case {
        SpriteType type;
        bool city, blazers;
        std::int32_t zoom;
        bool hp, icon;
    };
    // The two tower rows stand on either side of one limit: the HP bar is shown at Out - 1 and
    // gone at Out itself, while the icon stays on both sides. The blazers rows do the same for the
    // icon, which is missing at zoom 0 and present at 1.
    const Case cases[] = {
        {SpriteType::TowerCitySprite, true, false, MapConstant::Out - 1, true, true},
        {SpriteType::TowerCitySprite, true, false, MapConstant::Out, false, true},
        {SpriteType::FightHeroSprite, true, false, MapConstant::EarthExtra, true, true},
        {SpriteType::FightHeroSprite, false, true, 0, true, false},  // blazers: HP, no icon yet
        {SpriteType::FightHeroSprite, false, true, 1, true, true},
        {SpriteType::FightHeroSprite, false, false, 2, false, true},  // beyond HpZoomVal
    };
    std::int32_t index = 10;
    for (const Case& c : cases) {
        // Each case gets a unit of its own, and with it a fresh head, so no flag is left over from
        // the case before.
        ArmyUnitRender* r = Army(index++, c.type, c.city);
        ASSERT_NE(r, nullptr);
        // The flag is set after the render was made but before the zoom change, which is the step
        // that decides the head parts.
        r->Control()->IsBlazersModel = c.blazers;
        r->CameraZoomChange(c.zoom);
        // The index has already moved on, so a failure message names the unit's index plus one.
        EXPECT_EQ(heads[r].hpShown, c.hp) << index;
        EXPECT_EQ(heads[r].iconShown, c.icon) << index;
        // City models never show soldiers.
        if (c.city) {
            // Soldiers may appear in a frame update and not at once, as in the budget test;
            // without this frame a count of 0 would prove little.
            r->FrameUpdate(0.05f);
            EXPECT_EQ(SoldierCount(*r), 0u);
        }
    }
}

// Death is entered through the control and observed on the soldiers and the head, so the test
// covers the way from the control's state to its render.
TEST_F(ArmyRenderTest, AfterDeathOnlyBreakingAnimationsReachTheSoldiers) {
    ArmyUnitRender* r = Army(5);
    r->FrameUpdate(0.05f);
    auto* f = dynamic_cast<FormationNewRenderModule*>(r->formationModule());
    ASSERT_FALSE(f->Soldiers().empty());
    StateParam death;
    death.tickTime = 2.0f;
    ASSERT_TRUE(r->Control()->EnterState(eUnitState::Death, death));
    EXPECT_EQ(f->Soldiers()[0]->aniName_, "die");
    // Exactly one release: the head goes when death is entered and is not released a second time.
    EXPECT_EQ(heads[r].releases, 1);
    // The second argument decides after death: with false the request is dropped and the soldiers
    // stay on "die", with true it reaches them.
    r->PlayAnimation(ArmyUnitAni::Run, false);
    EXPECT_EQ(f->Soldiers()[0]->aniName_, "die");
    r->PlayAnimation(ArmyUnitAni::Stay, true);
    EXPECT_EQ(f->Soldiers()[0]->aniName_, "stay");
    // Hurts after death no longer reach the head.
    const int updates = heads[r].hpUpdates;
    r->OnChangedHealth(10, AttackType::DEFAULT_AttackType);
    EXPECT_EQ(heads[r].hpUpdates, updates);
}

TEST_F(ArmyRenderTest, AMarchArmyHandedBackAtFarZoomLosesItsRender) {
    ArmyUnitRender* r = Army(5);
    UnitControl& army = *r->Control();
    r->CameraZoomChange(MapConstant::World);
    // The army has to be without a room before the notification, which then finds it ownerless at
    // a zoom where marches have no render.
    army.logic = nullptr;  // handed back to the marches
    UnitRenderMgr* marches = UnitRenderMgr::MarchRenderMgr();
    ASSERT_NE(marches, nullptr);
    // Moves the render of index 5 from the room's registry towards the marches; the null is the
    // room the army now belongs to. At this zoom it must end up in neither registry.
    room->RenderMgr()->NotifyBorrowObject(nullptr, 5, army);
    EXPECT_EQ((*marches)[5], nullptr);
    EXPECT_EQ((*room->RenderMgr())[5], nullptr);
    // The control's own pointer is cleared as well; otherwise it would still refer to a render
    // that is gone.
    EXPECT_EQ(army.Render(), nullptr);
}

TEST_F(ArmyRenderTest, SiegeVehiclesByFormationLevel) {
    struct Case {
        std::int32_t level;
        std::size_t soldiers;
    };
    // Three soldiers stand for each vehicle, the vehicle itself and two crew members: 3 vehicles
    // give 9, one gives 3, and level 0 gives none.
    const Case cases[] = {{7, 9}, {1, 3}, {0, 0}};  // 7 is limited to SiegeVehicleMaxCount 5: 3 vehicles
    std::int32_t index = 20;
    for (const Case& c : cases) {
        UnitControl* control =
            room->ControlMgr().AddControl(room, unit_test::UnitArmyInfo(index, 9, 0, 1000));
        // The flag and the level have to be set before the render is added, since the render is
        // then expected to carry a siege module in place of the usual one.
        control->IsSiegeVehicleModel = true;
        static_cast<ArmyUnitModel*>(control->Model())->formationLevel = c.level;
        // Read again in each round, because the vehicles of the earlier rounds are still shown and
        // stay in the count.
        const std::int32_t used = SoldierObjectPool::UsedSoldierCount;
        room->RenderMgr()->ForeachAddRender(*control);
        ArmyUnitRender* r = nullptr;
        ASSERT_TRUE(room->RenderMgr()->TryGetValue(index++, r));
        r->CameraZoomChange(0);
        auto* siege = dynamic_cast<SiegeVehicleRenderModule*>(r->formationModule());
        ASSERT_NE(siege, nullptr);
        // Level 0 also reports its models as shown: the flag tells that showing was allowed, not
        // that there is something to see.
        EXPECT_TRUE(siege->IsShowModel()) << c.level;
        EXPECT_EQ(siege->Soldiers().size(), c.soldiers) << c.level;
        // Every vehicle and crew member counts in the soldier budget.
        EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used + static_cast<std::int32_t>(c.soldiers));
        // Level 0 has no soldiers to index. For the others the first entry is the vehicle, with
        // the model of the formation row, and the next one is a crew member with the model of hero
        // 1.
        if (!siege->Soldiers().empty()) {
            EXPECT_EQ(siege->Soldiers()[0]->mode, "SiegeCarModel");
            EXPECT_FLOAT_EQ(siege->Soldiers()[0]->soldierSize, LegionUnitControl::SiegeScale);
            EXPECT_EQ(siege->Soldiers()[1]->mode, "InfantryModel");
            EXPECT_EQ(siege->Soldiers()[1]->Parent(), r->Trans());
        }
    }
}

TEST_F(ArmyRenderTest, PushedAttackValuesReachTheShownUnitsInRegistryOrder) {
    ArmyUnitRender* first = Army(5);
    ArmyUnitRender* second = Army(6);
    ArmyUnitRender* third = Army(7);
    ASSERT_TRUE(first && second && third);
    // An area far larger than the room, so that all three armies are in view; units out of view
    // would not count as shown and would get no value.
    MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(-1000, -1000, 1000, 1000);
    room->logicRender().Update(0.05f);  // the units in view count as shown
    ASSERT_GT(room->logicRender().RenderCount(), 0u);
    StateSync push = room_test::Sync(1, 1, SyncType::NewPushAtk);
    // Two values for three armies: 111 goes to unit 5 and 222 to unit 6, and unit 7 finds the list
    // empty.
    push.atkHps = std::vector<std::int64_t>{111, 222};
    Controller().ReceiveStateSync(push);
    Controller().ReceiveStateSync(room_test::Sync(1, 10));  // the server is further on
    // Steps until the second army has its value, at most 20 times. A push that never arrives then
    // fails in the expectations below and does not hang the test.
    for (int i = 0; i < 20 && heads[second].lastLoss != 222; ++i)
        room->FrameUpdate();
    EXPECT_EQ(heads[first].lastLoss, 111);
    EXPECT_EQ(heads[second].lastLoss, 222);
    EXPECT_EQ(heads[third].lastLoss, 0);  // the list was used up: only its first showing
}

TEST_F(ArmyRenderTest, ForceFormationRowsFollowStrength) {
    // One formation in the one cell of a 1 x 1 lattice; rows for 6..10 soldiers (3 shown) and 1..5
    // (2 shown).
    std::vector<std::uint8_t> bytes(19, 0);
    bytes[0] = 1;
    bytes[1] = 1;
    bytes[5] = 1;
    bytes[9] = 1;
    // The table belongs to a singleton that other tests use too, so it is kept here and put back
    // at the end.
    auto previous = DataManager::Instance().mapFormationData;
    DataManager::Instance().mapFormationData =
        std::make_shared<Game::DB::map_formation_tb>(std::span<const std::uint8_t>(bytes), 0, bytes.size());
    ::map_forceformation big, small;
    big.volume = 1.0f;
    big.minsoldiernumber = 6;
    big.maxsoldiernumber = 10;
    big.showsoldiernumber = 3;
    big.soldierPos = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    small.volume = 0.5f;
    small.minsoldiernumber = 1;
    small.maxsoldiernumber = 5;
    small.showsoldiernumber = 2;
    small.soldierPos = {{-1, 0, 0}, {1, 0, 0}};
    Rw::Patch::SlotBase* rows = Rw::Patch::Registry::Instance().Find("DataManager", "GetMapForceformation");
    // The lambda refers to the two local rows, so the slot has to be cleared before this function
    // returns.
    rows->Set<const ::map_forceformation*(DataManager*, std::int32_t)>(
        [&](DataManager*, std::int32_t n) -> const ::map_forceformation* {
            // The row is chosen by its lower bound: 10 and 6 give the big row, 5 and 1 the small
            // one, and 0 gives null.
            return n >= 6 ? &big : n >= 1 ? &small : nullptr;
        });
    ArmyUnitRender* r = Army(5);
    ASSERT_NE(r, nullptr);
    // One formation of 10 soldiers: at full strength all 10 count and the big row serves them, at
    // half strength 5 count and the small row does.
    static_cast<ArmyUnitModel*>(r->Control()->Model())->formations = {FormationInfo{1, "", 1, 10, 1000}};
    FormationRenderModule& lattice = *r->GetModule<FormationRenderModule>();
    const std::int32_t used = SoldierObjectPool::UsedSoldierCount;
    lattice.ShowSoldierFormation();
    ASSERT_EQ(lattice.Soldiers().size(), 1u);
    ASSERT_EQ(lattice.Soldiers()[0].size(), 3u);
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used + 3);
    // Standing soldiers under the army's holder: the cell centre + offset × (0.35 + 0.02), lifted.
    SoldierUnitRender* last = lattice.Soldiers()[0][2];
    EXPECT_EQ(last->Parent(), r->Trans());
    EXPECT_NEAR(last->PosModule()->Position().x, 0.37f, 1e-5f);
    EXPECT_NEAR(last->PosModule()->Position().y, LegionUnitControl::LegionScale, 1e-5f);

    // Half strength: 5 soldiers are served by the small row; its 2 stay, spread by 0.37.
    r->Control()->Model()->hp = 500;
    lattice.OnChangedSoldierFormation();
    // The third soldier goes back to the pool, which the budget below shows as used + 2.
    ASSERT_EQ(lattice.Soldiers()[0].size(), 2u);
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used + 2);
    // In the big row the second soldier stood at offset 0. The small row gives its second place
    // the offset 1, so the soldier that stayed moves to 1 × 0.37.
    EXPECT_NEAR(lattice.Soldiers()[0][1]->PosModule()->Position().x, 0.37f, 1e-5f);
    // No strength: no row serves 0 soldiers; the soldiers stay as they are.
    r->Control()->Model()->hp = 0;
    lattice.OnChangedSoldierFormation();
    EXPECT_EQ(lattice.Soldiers()[0].size(), 2u);
    lattice.HideSoldierFormation();
    EXPECT_EQ(SoldierObjectPool::UsedSoldierCount, used);
    // The slot is cleared while the rows it refers to are still alive.
    rows->Clear();
    DataManager::Instance().mapFormationData = previous;
}

TEST(FormationLatticeTest, CellsAreCentredOnTheArmy) {
    // One record: 2 formations on 3 columns and 2 rows, in cells 1 and 4.
    std::vector<std::uint8_t> bytes(19, 0);
    bytes[0] = 2;
    bytes[1] = 3;
    bytes[5] = 2;
    bytes[9] = 1;
    bytes[10] = 4;
    auto previous = DataManager::Instance().mapFormationData;
    DataManager::Instance().mapFormationData =
        std::make_shared<Game::DB::map_formation_tb>(std::span<const std::uint8_t>(bytes), 0, bytes.size());
    // Default entries are enough, because the lattice is looked up by the number of formations.
    const std::vector<FormationInfo> formations(2);
    FormationRenderModule module;
    module.formations = &formations;
    // The module has neither an army nor a render here; the list of formations and the table are
    // all this calculation needs.
    module.GetArmyPosList(1.0f);
    ASSERT_EQ(module.FormationPosList().size(), 2u);
    // Cells count from 1 along the rows, so with 3 columns cells 1 and 4 are both in the first
    // column, one in each row. Around the centre the columns lie at -1.4, 0 and 1.4 and the two
    // rows at 0.75 and -0.75.
    EXPECT_NEAR(module.FormationPosList()[0].x, -1.4f, 1e-5f);
    EXPECT_NEAR(module.FormationPosList()[0].z, 0.75f, 1e-5f);
    EXPECT_NEAR(module.FormationPosList()[1].x, -1.4f, 1e-5f);
    EXPECT_NEAR(module.FormationPosList()[1].z, -0.75f, 1e-5f);
    // No record for the count: no lattice.
    const std::vector<FormationInfo> three(3);
    module.formations = &three;
    module.GetArmyPosList(1.0f);
    // The two positions of the previous call must be gone too: a failed lookup empties the list
    // and does not keep the old lattice.
    EXPECT_TRUE(module.FormationPosList().empty());
    DataManager::Instance().mapFormationData = previous;
}

}  // namespace army_render_test
