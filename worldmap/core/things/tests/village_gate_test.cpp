// Villages around a main city take the layout row of their first appearance and stand at its
// offset; gates follow the bridge's activity state through their animator's integer "State".

#include <gtest/gtest.h>

#include "config/generated/records/map_village.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/things/gate_ctrl.h"
#include "worldmap/core/things/tests/bridge_fixture.h"
#include "worldmap/core/things/village_manager.h"
#include "worldmap/core/things/world_map_bridge.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/main_city.h"

namespace {

// Puts three layout rows into the shared DataManager and a city at (200, -150). A village stands
// at the city's x plus cx and the city's y minus cy, so row 1 with (3, 4) gives (203, -154).
class VillageManagerTest : public bridge_test::BridgeFixture {
protected:
    VillageManagerTest() {
        auto rows = std::make_shared<DataIndex::RowList<::map_village>>();
        const float offsets[][2] = {{3, 4}, {10, 0}, {0, 10}};
        for (int i = 0; i < 3; ++i) {
            auto r = std::make_unique<::map_village>();
            r->Id = i + 1;
            r->cx = offsets[i][0];
            r->cy = offsets[i][1];
            rows->push_back(std::move(r));
        }
        DataManager::Instance().map_Villages = rows;
        // The dictionary is emptied together with the list, so no entry from another test's rows
        // stays beside the new ones.
        DataManager::Instance().map_VillagesDict = {};
        city.SetGridPos({200, -150});
    }
    ~VillageManagerTest() override {
        // The tables belong to a shared instance and must not outlast the fixture.
        DataManager::Instance().map_Villages = nullptr;
        DataManager::Instance().map_VillagesDict = {};
    }
    static SimpleMapItemObject Item(std::int32_t slot, std::int32_t level = 1) {
        SimpleMapItemObject v;
        v.roleId = 42;
        v.slotId = slot;
        v.itemId = 250;
        v.level = level;
        return v;
    }
    MainCity city{transform};
    VillageManager villages;
};

TEST_F(VillageManagerTest, TheScriptsReadAndSetTheVillageSwitch) {
    auto* env = ZluaMgr::Instance().LuaEnv();
    VillageManager::BindScript(env->Binder());
    // The function returns the old value and sets the new one, so a single call covers both the
    // read and the write.
    env->DoString("function SetVillages(m) local was = m.IsShowVillage m.IsShowVillage = true return was end",
                  "villages");
    EXPECT_FALSE(env->Global("SetVillages").Call<bool>(&villages));
    EXPECT_TRUE(villages.IsShowVillage);
}

TEST_F(VillageManagerTest, SlotsTakeRowsByFirstAppearanceAndKeepThemAcrossAHide) {
    // Given out of order, the slots are sorted first: 10002 takes row 1, 10005 row 2 at (210,
    // -150) and 10009 row 3.
    villages.ShowVillage(city, std::vector<SimpleMapItemObject>{Item(10005), Item(10002), Item(10009)});
    EXPECT_EQ(villages.vIdxs, (std::vector<std::int32_t>{10002, 10005, 10009}));
    auto* first = SceneElementRegistry::Get(10002);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GridPos(), (engine::Vector2Int{203, -154}));
    EXPECT_EQ(first->PivotPos(), (engine::Vector3{203, 0, -154}));
    EXPECT_EQ(SceneElementRegistry::Get(10005)->GridPos(), (engine::Vector2Int{210, -150}));
    villages.HideVillage(city);
    EXPECT_EQ(SceneElementRegistry::Get(10002), nullptr);
    EXPECT_TRUE(villages.Dict.empty());
    // Shown alone after the hide, 10009 still has the third place in vIdxs. Had the hide cleared
    // that list, it would take row 1 and stand at (203, -154).
    villages.ShowVillage(city, Item(10009));
    ASSERT_NE(SceneElementRegistry::Get(10009), nullptr);
    EXPECT_EQ(SceneElementRegistry::Get(10009)->GridPos(), (engine::Vector2Int{200, -160}));  // row 3
}

TEST_F(VillageManagerTest, ASecondShowRefreshesOnlyWhatChangedAndLowSlotsAndMissingRowsStayOff) {
    villages.ShowVillage(city, Item(10002));
    auto* made = SceneElementRegistry::Get(10002);
    villages.ShowVillage(city, Item(10002, 2));
    EXPECT_EQ(SceneElementRegistry::Get(10002), made);  // not rebuilt
    auto* data = dynamic_cast<NetElementDataBase*>(made->Data());
    EXPECT_EQ(data->level(), 2);
    EXPECT_EQ(data->WorldMapResId(), 303);
    // Slot 9999 is below 10000 and is turned away before it takes a place in the list. That leaves
    // places two and three for 10020 and 10030, and 10040 comes fourth.
    villages.ShowVillage(city, Item(9999));
    EXPECT_EQ(SceneElementRegistry::Get(9999), nullptr);
    villages.ShowVillage(city, Item(10020));
    villages.ShowVillage(city, Item(10030));
    villages.ShowVillage(city, Item(10040));  // the fourth ordinal has no layout row
    EXPECT_EQ(SceneElementRegistry::Get(10040), nullptr);
    // The three are 10002, 10020 and 10030; a village without a row never enters Dict.
    EXPECT_EQ(villages.Dict.size(), 3u);
}

class GateCtrlTest : public bridge_test::BridgeFixture {
protected:
    // The bridge is one shared object, so the last activity state would be seen by a gate that
    // wakes in a later test.
    ~GateCtrlTest() override { WorldMapBridge::Init().ActivityState = 0; }
    // The animator sits on a child, so the gate has to find it below its own object. GateCtrl is
    // added last, because the animator and its state must be there when it wakes.
    GateCtrl* Gate(bool withAnimator, int startState) {
        engine::GameObject* go = engine::GameObject::Create("Gate");
        if (withAnimator) {
            engine::GameObject* child = engine::GameObject::Create("Door");
            child->GetTransform()->SetParent(go->GetTransform(), false);
            child->AddComponent<engine::Animator>()->SetInteger("State", startState);
        }
        return go->AddComponent<GateCtrl>();
    }
};

TEST_F(GateCtrlTest, TheGateFollowsTheActivityInItsFourCases) {
    struct Case {
        int activity, before, after;
    };
    // The outcome depends on the activity and the current state together: activity 1 takes 0 to 1
    // and 1 to 3, activity 0 takes 1 to 2 and leaves 3 alone.
    const Case cases[] = {{1, 0, 1}, {1, 1, 3}, {0, 1, 2}, {0, 3, 3}};
    GateCtrl* gate = Gate(true, 0);
    ASSERT_NE(gate->_animator.Get(), nullptr);
    EXPECT_EQ(gate->_animator->GetInteger("State"), 0);  // no activity when it woke
    for (const Case& c : cases) {
        // Each case sets its own starting state. Without this the third case would start from the
        // 3 left by the second instead of from 1.
        gate->SetState(c.before);
        WorldMapBridge::Init().InvokeActivityEvent(c.activity);
        EXPECT_EQ(gate->_animator->GetInteger("State"), c.after) << c.activity << " from " << c.before;
    }
}

TEST_F(GateCtrlTest, ADestroyedGateWithoutAnAnimatorLeavesTheEvent) {
    WorldMapBridge& bridge = WorldMapBridge::Init();
    // Counts are compared with this starting value, so other listeners on the shared event do not
    // matter.
    const int before = bridge.ActivityEvent.ListenerCount();
    GateCtrl* bare = Gate(false, 0);
    // The gate subscribes even when it has no animator, so the event must cope with a gate that
    // has nothing to move.
    EXPECT_EQ(bridge.ActivityEvent.ListenerCount(), before + 1);
    bridge.InvokeActivityEvent(1);  // nothing to drive
    engine::Destroy(bare->GetGameObject());
    // The listener is expected to be gone once a frame has run after Destroy.
    Frames(1);
    EXPECT_EQ(bridge.ActivityEvent.ListenerCount(), before);
    // With the gate destroyed, a further event must not reach it.
    bridge.InvokeActivityEvent(1);
}

}  // namespace
