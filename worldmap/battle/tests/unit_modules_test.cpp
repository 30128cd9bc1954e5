// The unit's module container: one module per class across pooling, re-initialised for each use,
// per-frame registrations that end with the use and may change during the pass.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "assets/class_obj_pool.h"
#include "worldmap/battle/class_obj_pool_register.h"
#include "worldmap/battle/frame_state_syncs.h"
#include "worldmap/battle/legion_unit_control.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_control_modules.h"

namespace {

// Counts its steps; may unregister itself or throw on release.
class CountingModule : public UnitControlModule {
public:
    void FrameUpdate(float) override {
        ++steps;
        if (leaveOnStep && mUnit) mUnit->UnregisterUpdate(this);
    }
    void Release() override {
        UnitControlModule::Release();
        if (throwOnRelease) throw std::runtime_error("release failed");
    }
    int steps = 0;
    bool leaveOnStep = false;
    bool throwOnRelease = false;
};
class OtherModule : public CountingModule {};

class UnitModulesTest : public ::testing::Test {
protected:
    ~UnitModulesTest() override { Pool::ClassObjPool<ArmyUnitControl>::Reset(); }
};

TEST_F(UnitModulesTest, OneModulePerClassKeptAcrossReuseAndInitialisedForTheNewOwner) {
    ArmyUnitControl* unit = Pool::ClassObjPool<ArmyUnitControl>::Get();
    MoveControlModlue* move = unit->GetModule<MoveControlModlue>();
    EXPECT_EQ(unit->GetModule<MoveControlModlue>(), move);
    EXPECT_TRUE(move->IsInit);
    EXPECT_EQ(move->mUnit, unit);
    unit->RegisterUpdate(move);
    unit->Release();
    EXPECT_FALSE(move->IsInit);
    EXPECT_EQ(move->mUnit, nullptr);
    EXPECT_EQ(unit->UpdateModuleCount(), 0u);  // released: no registrations

    ArmyUnitControl* again = Pool::ClassObjPool<ArmyUnitControl>::Get();
    ASSERT_EQ(again, unit);  // the pooled object comes back
    EXPECT_TRUE(again->IsShowing());
    EXPECT_EQ(again->GetModule<MoveControlModlue>(), move);
    EXPECT_TRUE(move->IsInit);
    EXPECT_EQ(move->mUnit, again);
    EXPECT_EQ(again->ModuleCount(), 1u);
}

TEST_F(UnitModulesTest, RemoveModuleForgetsItSoTheNextRequestBuildsAnother) {
    ArmyUnitControl unit;
    unit.RemoveModule<CountingModule>();  // never asked: nothing
    EXPECT_EQ(unit.ModuleCount(), 0u);
    CountingModule* first = unit.GetModule<CountingModule>();
    unit.RegisterUpdate(first);
    unit.RemoveModule<CountingModule>();
    CountingModule* second = unit.GetModule<CountingModule>();
    EXPECT_NE(second, first);
    // The removed module keeps its registration and still steps.
    unit.FrameUpdate(0.05f);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 0);
}

TEST_F(UnitModulesTest, RegistrationsAreOnePerModuleAndNullIsIgnored) {
    ArmyUnitControl unit;
    CountingModule* module = unit.GetModule<CountingModule>();
    unit.RegisterUpdate(module);
    unit.RegisterUpdate(module);
    unit.RegisterUpdate<CountingModule>(nullptr);
    EXPECT_EQ(unit.UpdateModuleCount(), 1u);
    unit.FrameUpdate(0.05f);
    EXPECT_EQ(module->steps, 1);
    unit.UnregisterUpdate(unit.GetModule<OtherModule>());  // not registered: nothing
    unit.UnregisterUpdate(module);
    unit.UnregisterUpdate(module);
    EXPECT_EQ(unit.UpdateModuleCount(), 0u);
}

TEST_F(UnitModulesTest, AModuleLeavingDuringThePassIsNotVisitedAgainAndTheOthersStillAre) {
    ArmyUnitControl unit;
    CountingModule* leaving = unit.GetModule<CountingModule>();
    OtherModule* staying = unit.GetModule<OtherModule>();
    leaving->leaveOnStep = true;
    unit.RegisterUpdate(leaving);
    unit.RegisterUpdate(staying);
    unit.FrameUpdate(0.05f);
    unit.FrameUpdate(0.05f);
    EXPECT_EQ(leaving->steps, 1);
    EXPECT_EQ(staying->steps, 2);
}

TEST_F(UnitModulesTest, AThrowingReleaseStillEmptiesTheRegistrations) {
    ArmyUnitControl* unit = Pool::ClassObjPool<ArmyUnitControl>::Get();
    CountingModule* bad = unit->GetModule<CountingModule>();
    bad->throwOnRelease = true;
    unit->RegisterUpdate(bad);
    unit->RegisterUpdate(unit->GetModule<OtherModule>());
    EXPECT_NO_THROW(unit->Release());
    EXPECT_EQ(unit->UpdateModuleCount(), 0u);
    EXPECT_FALSE(unit->IsShowing());
}

TEST_F(UnitModulesTest, DisposeForgetsEveryModule) {
    ArmyUnitControl unit;
    unit.GetModule<CountingModule>();
    unit.Dispose();
    EXPECT_EQ(unit.ModuleCount(), 0u);
    EXPECT_FALSE(unit.HasModules());
    EXPECT_FALSE(unit.IsShowing());
}

TEST_F(UnitModulesTest, PoolFactoriesAreInstalledAndBuildTheirClass) {
    Pool::ClassObjPool<LegionUnitControl>::CreateInstance = nullptr;
    ClassObjPoolRegister::OnRegister();
    ASSERT_TRUE(Pool::ClassObjPool<LegionUnitControl>::CreateInstance);
    ClassObjPoolRegister::OnRegister();
    EXPECT_TRUE(Pool::ClassObjPool<ArmyUnitModel>::CreateInstance);
    EXPECT_TRUE(Pool::ClassObjPool<FrameStateSyncs>::CreateInstance);
    const auto made = Pool::ClassObjPool<LegionUnitControl>::CreateInstance();
    EXPECT_NE(made, nullptr);
}

}  // namespace
