// Unit renders and the render registry: the spread of render creation over frames, removal while
// waiting, the purge of a hidden registry, hand-over between registries, the class table and the
// gliding and turning of the smoothing modules.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/class_obj_pool.h"
#include "worldmap/battle/bullet_control.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/tests/unit_fixture.h"
#include "worldmap/battle/unit_render_mgr.h"
#include "worldmap/core/map/city_path_controller.h"

namespace {

class CountingArmyRender : public UnitRender {
public:
    void ResetRender() override { ++resets; }
    void OnRelease() override {
        ++releases;
        UnitRender::OnRelease();
    }
    void OnRenderPosition(engine::Vector3 pos) override { shown = pos; }
    void OnRenderDirection(engine::Vector3 dir) override { yaw = dir.y; }
    int resets = 0;
    int releases = 0;
    engine::Vector3 shown{};
    float yaw = 0.0f;
};

class CountingArrowRender : public UnitRender {};

// A control class that no render class shows.
class UnshownControl : public UnitControl {};

class UnitRenderTest : public room_test::RoomFixture {
protected:
    UnitRenderTest() {
        // A pooled test render keeps the counts an earlier test in this process left on it.
        Pool::ClassObjPool<CountingArmyRender>::Clear();
        Pool::ClassObjPool<CountingArrowRender>::Clear();
        UnitRenderMgr::SetRenderClass<ArmyUnitControl, CountingArmyRender>();
        UnitRenderMgr::SetRenderClass<BulletControl, CountingArrowRender>();
        MBattleData::RenderUnitMax = 30;
    }
    ~UnitRenderTest() override {
        for (UnitControl* c : controls)
            c->Release();
        UnitRenderMgr::ClearRenderClasses();
    }

    template <class T = ArmyUnitControl>
    T& NewControl(std::int32_t index) {
        T* c = Pool::ClassObjPool<T>::Get();
        c->SetIndex(index);
        controls.push_back(c);
        return *c;
    }

    std::vector<UnitControl*> controls;
};

TEST_F(UnitRenderTest, AShownRegistryCreatesAtMostOneAboveTheLimitEachFrame) {
    BattleLogic* room = Join(1, 3, 0, {});
    ASSERT_TRUE(room && room->logicRender().IsShowWar());
    UnitRenderMgr& mgr = *room->RenderMgr();
    for (int i = 1; i <= 100; ++i)
        mgr.AddRender(NewControl(1000 + i));
    std::vector<int> made;
    int before = 0;
    for (int frame = 0; frame < 5; ++frame) {
        mgr.FrameUpdate(0.05f);
        made.push_back(mgr.Renders().Count() - before);
        before = mgr.Renders().Count();
    }
    EXPECT_EQ(made, (std::vector<int>{31, 31, 31, 7, 0}));
    EXPECT_EQ(mgr.PeakCount, 100u);
    // Every control shows its own render.
    EXPECT_EQ(controls[5]->Render(), mgr[1006]);
}

TEST_F(UnitRenderTest, RemovedWhileWaitingOrHiddenNeverRenders) {
    BattleLogic* room = Join(1, 3, 0, {});
    UnitRenderMgr& mgr = *room->RenderMgr();
    ArmyUnitControl& gone = NewControl(11);
    ArmyUnitControl& kept = NewControl(12);
    mgr.AddRender(gone);
    mgr.AddRender(kept);
    EXPECT_TRUE(gone.isRender);
    mgr.RemoveRender(gone);
    mgr.FrameUpdate(0.05f);
    EXPECT_EQ(mgr[11], nullptr);
    EXPECT_FALSE(gone.isRender);
    EXPECT_NE(mgr[12], nullptr);

    // A hidden room drops its waiting controls and their flags.
    ArmyUnitControl& late = NewControl(13);
    mgr.AddRender(late);
    room->logicRender().NotifyHideGround();
    mgr.FrameUpdate(0.05f);
    EXPECT_EQ(mgr.WaitCount(), 0u);
    EXPECT_FALSE(late.isRender);
    EXPECT_EQ(mgr[13], nullptr);
}

// The room's render side answers from its render registry: a unit that leaves the camera's view
// loses its render, except in a boss room; a hidden room hides its units' march lines; showing or
// hiding twice is showing or hiding once.
TEST_F(UnitRenderTest, TheViewGivesAndTakesRendersButABossRoomKeepsThem) {
    struct Case {
        std::int32_t fightType;
        bool keeps;
    };
    std::int64_t id = 40;
    for (const Case c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.fightType);
        MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(-5, -5, 5, 5);
        BattleLogic* room = Join(++id, c.fightType, 0, {room_test::Army(1, 1, -1)});
        ASSERT_NE(room, nullptr);
        BattleRenderWar& side = room->logicRender();
        side.NotifyShowGround();  // again: nothing changes
        side.Update(0.05f);
        UnitRender* render = side.GetRender(1);
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(side.RenderCount(), 1u);
        CountingArmyRender* typed = nullptr;
        EXPECT_TRUE(side.TryGetRender(1, typed));
        EXPECT_EQ(typed, render);
        CountingArrowRender* arrow = nullptr;
        EXPECT_FALSE(side.TryGetRender(1, arrow));
        EXPECT_FALSE(side.TryGetRender(2, typed));
        EXPECT_EQ(typed, nullptr);

        MBattleData::CameraBoundArea = engine::Rect::MinMaxRect(100, 100, 110, 110);
        side.Update(0.05f);
        EXPECT_EQ(side.GetRender(1), c.keeps ? render : nullptr);
        EXPECT_EQ(side.RenderCount(), c.keeps ? 1u : 0u);

        CityPathController::Instance().GetControl(-1, CityPathColorType::Enemy);  // the unit's march line
        CityPathController::Instance().GetControl(-7, CityPathColorType::Enemy);  // another's
        side.NotifyHideGround();
        EXPECT_FALSE(CityPathController::Instance().IsHasCityPath(-1));
        EXPECT_TRUE(CityPathController::Instance().IsHasCityPath(-7));
        CityPathController::Instance().HideLinePath(-7, true);
        side.NotifyHideGround();
        EXPECT_FALSE(side.IsShowWar());
        EXPECT_EQ(side.RenderCount(), 0u);
        EXPECT_EQ(side.GetRender(1), nullptr);
        Controller().NotifyLeaveGround(id);
    }
}

TEST_F(UnitRenderTest, HandOverKeepsTheObjectAndATakenIndexPoolsTheBorrowedOne) {
    BattleLogic* from = Join(1, 3, 0, {});
    BattleLogic* to = Join(2, 3, 0, {});
    ArmyUnitControl& army = NewControl(21);
    from->RenderMgr()->AddRender(army);
    from->RenderMgr()->FrameUpdate(0.05f);
    auto* render = dynamic_cast<CountingArmyRender*>((*from->RenderMgr())[21]);
    ASSERT_NE(render, nullptr);
    from->RenderMgr()->NotifyBorrowObject(to, 21, army);
    EXPECT_EQ((*from->RenderMgr())[21], nullptr);
    EXPECT_EQ((*to->RenderMgr())[21], render);
    EXPECT_EQ(render->resets, 1);
    EXPECT_EQ(render->releases, 0);

    // Handing it back where the index is already shown: the borrowed render returns to its pool.
    ArmyUnitControl& twin = NewControl(21);
    from->RenderMgr()->ForeachAddRender(twin);
    UnitRender* resident = (*from->RenderMgr())[21];
    to->RenderMgr()->NotifyBorrowObject(from, 21, army);
    EXPECT_EQ((*from->RenderMgr())[21], resident);
    EXPECT_EQ(render->releases, 1);
    EXPECT_EQ(render->usingSeq, 0u);  // waiting in its pool

    // A control without a render is queued at the receiver instead.
    ArmyUnitControl& bare = NewControl(22);
    from->RenderMgr()->NotifyBorrowObject(to, 22, bare);
    EXPECT_TRUE(to->RenderMgr()->IsWaiting(22));
}

TEST_F(UnitRenderTest, ClassTableAndTypedLookUp) {
    BattleLogic* room = Join(1, 3, 0, {});
    UnitRenderMgr& mgr = *room->RenderMgr();
    mgr.ForeachAddRender(NewControl<BulletControl>(31));
    mgr.ForeachAddRender(NewControl<UnshownControl>(32));  // no render class installed
    CountingArmyRender* army = nullptr;
    EXPECT_FALSE(mgr.TryGetValue(31, army));
    EXPECT_EQ(army, nullptr);
    CountingArrowRender* arrow = nullptr;
    EXPECT_TRUE(mgr.TryGetValue(31, arrow));
    EXPECT_EQ(mgr[32], nullptr);
    EXPECT_EQ(UnitRenderMgr::CreateRender(nullptr), nullptr);

    mgr.OnRelease();
    EXPECT_EQ(mgr.Renders().Count(), 0);
    EXPECT_FALSE(controls[0]->isRender);
    EXPECT_EQ(controls[0]->Render(), nullptr);
}

TEST_F(UnitRenderTest, TheControllersMarchRegistryTakesLegionRenders) {
    UnitRenderMgr* march = UnitRenderMgr::MarchRenderMgr();
    ASSERT_EQ(march, &Controller().March().RenderMgr());
    auto& legion = NewControl<LegionUnitControl>(-5);
    Controller().ShowLegionRender(legion);
    EXPECT_TRUE(march->IsWaiting(-5));
    EXPECT_TRUE(legion.isRender);
    Controller().HideLegionRender(legion);
    EXPECT_FALSE(march->IsWaiting(-5));
    EXPECT_FALSE(legion.isRender);
    Controller().DoEndController();  // not started: nothing is queued
    Controller().ShowLegionRender(legion);
    EXPECT_FALSE(march->IsWaiting(-5));
    Controller().DoStartController();
}

TEST_F(UnitRenderTest, TheMarchRegistryShowsNothingWithoutACloseCamera) {
    UnitRenderMgr march(nullptr);
    ArmyUnitControl& army = NewControl(41);
    march.AddRender(army);
    march.FrameUpdate(0.05f);  // no map camera: not shown
    EXPECT_EQ(march[41], nullptr);
    EXPECT_FALSE(army.isRender);
}

// A render bound to an army model of speed 0.1 a logic frame (2 units a second).
class SmoothingTest : public UnitRenderTest {
protected:
    SmoothingTest() {
        model = Pool::ClassObjPool<ArmyUnitModel>::Get();
        model->Speed = 0.1f;
        army = &NewControl(51);
        army->SetModelObject(model);
        render.OnInit();
        render.SetRender(*army);
        render.PosModule()->SetSpeed(0.0f);
    }
    ~SmoothingTest() override { render.OnRelease(); }

    // Seconds of 0.05 s frames until the glide or turn ends.
    float Run(bool position) {
        float t = 0.0f;
        for (int i = 0; i < 400; ++i) {
            if (position ? render.PosModule()->IsMovedFinish : render.DirModule()->IsRotateFinish) break;
            render.FrameUpdate(0.05f);
            t += 0.05f;
        }
        return t;
    }

    ArmyUnitModel* model = nullptr;
    ArmyUnitControl* army = nullptr;
    CountingArmyRender render;
};

TEST_F(SmoothingTest, FirstSmoothedSetPlacesThenGlidesAtTheUnitsSpeed) {
    PositionRenderModule& pos = *render.PosModule();
    EXPECT_FLOAT_EQ(pos.MoveSpeed(), 2.0f);
    pos.SetPosition({1, 0, 0}, true, 1.0f);  // first smoothed set: placed at once
    EXPECT_TRUE(pos.IsMovedFinish);
    EXPECT_FALSE(render.IsRegisteredUpdate(&pos));
    pos.SetPosition({3, 0, 0}, true, 1.0f);
    EXPECT_TRUE(render.IsRegisteredUpdate(&pos));
    EXPECT_FLOAT_EQ(pos.MoveSt(), 1.0f);
    render.FrameUpdate(0.5f);
    EXPECT_NEAR(render.shown.x, 2.0f, 1e-5f);
    EXPECT_NEAR(Run(true), 0.5f, 1e-4f);
    EXPECT_NEAR(render.shown.x, 3.0f, 1e-6f);
    render.FrameUpdate(0.05f);  // the finished glide leaves the step
    EXPECT_FALSE(render.IsRegisteredUpdate(&pos));

    pos.SetPosition({1, 0, 0}, true, 5.0f);  // the catch-up factor: a fifth of the time
    EXPECT_FLOAT_EQ(pos.MoveSt(), 0.2f);

    // After a release the first smoothed set places again.
    pos.Release();
    pos.OnInit(render);
    pos.SetPosition({7, 0, 0}, true, 1.0f);
    EXPECT_TRUE(pos.IsMovedFinish);
    EXPECT_FLOAT_EQ(render.shown.x, 7.0f);
}

TEST_F(SmoothingTest, UnsmoothedSetKeepsTheTargetAndSpeedZeroStandsStill) {
    PositionRenderModule& pos = *render.PosModule();
    pos.SetPosition({1, 0, 0}, true, 1.0f);
    pos.SetPosition({3, 0, 0}, true, 1.0f);
    pos.SetPosition({9, 0, 0}, false, 1.0f);  // placed, target stays (3, 0, 0)
    EXPECT_FLOAT_EQ(render.shown.x, 9.0f);
    pos.SetPosition({3, 0, 0}, true, 1.0f);  // the old target: ignored
    EXPECT_FLOAT_EQ(render.shown.x, 9.0f);
    EXPECT_TRUE(pos.IsMovedFinish);

    model->Speed = 0.0f;
    pos.SetSpeed(0.0f);
    pos.SetPosition({1, 0, 0}, true, 1.0f);
    for (int i = 0; i < 10; ++i)
        render.FrameUpdate(0.05f);
    EXPECT_FALSE(std::isnan(render.shown.x));
    EXPECT_FLOAT_EQ(render.shown.x, 9.0f);
}

TEST_F(SmoothingTest, TurnsTheShortWayInSixTenthsOfASecond) {
    DirectionRenderModule& dir = *render.DirModule();
    dir.SetDirection(350.0f, true);  // first smoothed set turns at once
    EXPECT_FLOAT_EQ(render.yaw, 350.0f);
    dir.SetDirection(10.0f, true);
    render.FrameUpdate(0.3f);
    EXPECT_NEAR(render.yaw, 360.0f, 1e-4f);  // forward through 360, never back through 180
    EXPECT_NEAR(Run(false), 0.3f, 1e-4f);
    EXPECT_NEAR(render.yaw, 370.0f, 1e-4f);
    dir.Release();
    EXPECT_FLOAT_EQ(dir.TargetAngle(), -360.0f);
}

TEST_F(SmoothingTest, ARenderWithoutModulesSkipsItsStep) {
    CountingArmyRender bare;
    bare.OnInit();
    bare.FrameUpdate(0.05f);
    EXPECT_FALSE(bare.HasModules());
    EXPECT_EQ(bare.deltaTime, 0.0f);
}

}  // namespace
