// Unit registries: adds, refills, removals and loans between a room and the marches, and the
// sorting and branch registries that limit the shown units of other players.

#include <gtest/gtest.h>

#include <algorithm>

#include "worldmap/battle/tests/unit_fixture.h"

namespace {

using unit_test::UnitArmyInfo;

// Every announcement as a line.
class RecordingNotify : public IControlNotify {
public:
    // Sets isRender itself while recording, in place of a receiver that shows the unit. The
    // sorting test reads the flag to see that unit 2 stayed hidden.
    void NotifyAddObject(UnitControl& c) override {
        c.isRender = true;
        lines.push_back("add " + std::to_string(c.index()));
    }
    void NotifyRemoveObject(UnitControl& c) override {
        c.isRender = false;
        lines.push_back("remove " + std::to_string(c.index()));
    }
    // Only the index arrives here, so a refill is recorded without touching isRender.
    void NotifyChangedObject(std::int32_t index) override {
        lines.push_back("changed " + std::to_string(index));
    }
    void NotifyBorrowObject(BattleLogic*, std::int32_t index, UnitControl&) override {
        lines.push_back("borrow " + std::to_string(index));
    }
    std::vector<std::string> lines;
};

class UnitRegistriesTest : public room_test::RoomFixture {
protected:
    // Role 7 is the player in these tests. Units built with role 9 therefore count as another
    // player's and fall under the display limits.
    UnitRegistriesTest() { MBattleData::roleId = 7; }
    RecordingNotify notify;
};

TEST_F(UnitRegistriesTest, AddsRefillsAndRemovalsAreAnnouncedOnce) {
    BattleLogic* room = Join(51, 3, 0, {});
    UnitControlMgr& units = room->ControlMgr();
    units.SetNotify(&notify);
    UnitControl* first = units.AddControl(room, UnitArmyInfo(1, 9));
    // Same index, new maximum health: the add refills the control already registered, so the same
    // pointer comes back with maxHp 2000 and the line reads "changed", not a second "add".
    BattleArmyInfo again = UnitArmyInfo(1, 9, 0, 2000);
    EXPECT_EQ(units.AddControl(room, again), first);
    EXPECT_EQ(first->Model()->maxHp, 2000);
    ArmyUnitControl other;
    other.SetIndex(1);
    units.AddControl(other);  // the index is taken: nothing
    EXPECT_EQ(units.GetControlById(1), first);
    // An index that is not registered is ignored by the removal and answered with false by the
    // borrow below. Neither leaves a line.
    units.RemoveControl(99);
    UnitControl* none = nullptr;
    EXPECT_FALSE(units.BorrowControl(nullptr, 99, none));
    units.RemoveControl(1);
    units.RemoveControl(1);
    // Seven adds, borrows and removals leave three lines, because the taken index, the unknown
    // index 99 and the second removal of 1 stay silent.
    EXPECT_EQ(notify.lines, (std::vector<std::string>{"add 1", "changed 1", "remove 1"}));
    EXPECT_EQ(first->logic, nullptr);
}

TEST_F(UnitRegistriesTest, AControlIsLentToARoomAndHandedBack) {
    BattleLogic* room = Join(52, 3, 0, {});
    UnitControlMgr& march = Controller().March().ControlMgr();
    MarchArmyInfo info;
    info.index = 8;
    info.maxHp = 100;
    // The march's unit starts without a room, so logic tells later who holds it.
    UnitControl* army = march.AddControl(nullptr, info);
    UnitControl* moved = nullptr;
    // Borrowing moves the control itself, not a copy: index 8 leaves the march registry, enters
    // the room's, and logic points at the room. The index is found in one registry at a time.
    ASSERT_TRUE(Controller().TryBorrowControl(*room, 8, moved));
    EXPECT_EQ(moved, army);
    EXPECT_EQ(army->logic, room);
    EXPECT_EQ(room->ControlMgr().GetControlById(8), army);
    EXPECT_EQ(march.GetControlById(8), nullptr);
    ASSERT_TRUE(Controller().TryStillControl(*room, 8, moved));
    EXPECT_EQ(army->logic, nullptr);
    EXPECT_EQ(march.GetControlById(8), army);
    EXPECT_EQ(room->ControlMgr().GetControlById(8), nullptr);
}

TEST_F(UnitRegistriesTest, PositionCountTakesArmiesStrictlyInsideTheRadius) {
    UnitControlMgr units(nullptr);
    ArmyUnitControl near, edge;
    ArmyUnitModel nearModel, edgeModel;
    // This army stands about 1.41 from the origin and the other exactly 5. Radius 5 counts one and
    // 5.01 counts both, which pins the comparison as strict.
    nearModel.SetPosition({1, 0, 1});
    edgeModel.SetPosition({5, 0, 0});
    near.SetControl(&nearModel, 1);
    edge.SetControl(&edgeModel, 2);
    units.AddControl(near);
    units.AddControl(edge);
    EXPECT_EQ(units.GetPositionCount({0, 0, 0}, 5.0f), 1);
    EXPECT_EQ(units.GetPositionCount({0, 0, 0}, 5.01f), 2);
    // The registry is declared first and so destroyed last. Its pointers to the two local controls
    // have to go before those controls do.
    units.Controls().Clear();
    // The models are destroyed before the controls, so each control lets go of its model first.
    near.SetModelObject(nullptr);
    edge.SetModelObject(nullptr);
}

TEST_F(UnitRegistriesTest, SortingShowsTheStrongestOthersAndAlwaysThePlayers) {
    MBattleData::AllControlMaxCount = 3;
    UnitSortControlMgr units(nullptr);
    units.SetNotify(&notify);
    // Units 1 to 5 get these strengths in order. With a limit of 3, units 1, 3 and 5 (strengths 5,
    // 4 and 3) are chosen.
    const std::int64_t strengths[] = {5, 1, 4, 2, 3};
    for (std::int32_t i = 0; i < 5; ++i)
        units.AddControl(nullptr, UnitArmyInfo(i + 1, 9, 0, strengths[i]));
    units.AddControl(nullptr, UnitArmyInfo(10, 7, 0, 1));  // the player's
    units.FrameUpdate(0.05f);
    // A true answer from IsCullControl means the unit is among the shown ones.
    EXPECT_TRUE(units.IsCullControl(1));
    EXPECT_TRUE(units.IsCullControl(3));
    EXPECT_TRUE(units.IsCullControl(5));
    EXPECT_FALSE(units.IsCullControl(2));
    EXPECT_FALSE(units.IsCullControl(4));
    // Strength 1 would never win a place, so the player's unit is shown on top of the three
    // others.
    EXPECT_TRUE(units.IsCullControl(10));
    EXPECT_FALSE(units.GetControlById(2)->isRender);
    units.OnRelease();
}

TEST_F(UnitRegistriesTest, BranchRebalanceAsGivenLeavesOneBelowTheMaximum) {
    MBattleData::AllControlMaxCount = 2;
    UnitBranchControlMgr units(nullptr);
    units.SetNotify(&notify);
    units.AddControl(nullptr, UnitArmyInfo(1, 9, 0, 100));
    units.AddControl(nullptr, UnitArmyInfo(2, 9, 0, 200));
    units.AddControl(nullptr, UnitArmyInfo(3, 9, 0, 300));  // stronger than main's last: main
    units.AddControl(nullptr, UnitArmyInfo(4, 9, 0, 150));  // free, unannounced
    units.AddControl(nullptr, UnitArmyInfo(5, 7, 0, 10));   // the player's: normal
    // An add may push main past the maximum of 2. The surplus waits for the next frame update.
    EXPECT_EQ(units.MainContainer.Count(), 3);
    EXPECT_EQ(units.FreeContainer.Count(), 1);
    EXPECT_EQ(units.NormalContainer.Count(), 1);
    EXPECT_EQ(notify.lines, (std::vector<std::string>{"add 1", "add 2", "add 3", "add 5"}));
    notify.lines.clear();
    // This leaves units 2 and 3 in main. The update then trims to one, a place below the maximum,
    // and the last unit, 3, moves to free.
    units.RemoveControl(1);
    units.FrameUpdate(0.05f);
    EXPECT_EQ(notify.lines, (std::vector<std::string>{"remove 1", "remove 3"}));
    ASSERT_EQ(units.MainContainer.Count(), 1);
    EXPECT_EQ(units.MainContainer.GetControl(0)->index(), 2);
    EXPECT_EQ(units.GetControlById(3)->branch, 3);
    std::vector<std::int32_t> visited;
    units.ForeachControls([&](UnitControl& c) { visited.push_back(c.index()); });
    EXPECT_EQ(visited, (std::vector<std::int32_t>{5, 2}));  // normal, then main; free not visited
    // Emptied main is refilled from free's weakest and trimmed again in the same step.
    notify.lines.clear();
    units.RemoveControl(2);
    units.FrameUpdate(0.05f);
    // Free held units 4 (150) and 3 (300). Both enter main, weaker first, and the trim back to one
    // sends 3 out again.
    EXPECT_EQ(notify.lines, (std::vector<std::string>{"remove 2", "add 4", "add 3", "remove 3"}));
    ASSERT_EQ(units.MainContainer.Count(), 1);
    EXPECT_EQ(units.MainContainer.GetControl(0)->index(), 4);
    units.OnRelease();
}

TEST_F(UnitRegistriesTest, RemovalsDuringThePassWaitAndAreNotVisited) {
    UnitControlMgr units(nullptr);
    for (std::int32_t i = 1; i <= 3; ++i)
        units.AddControl(nullptr, UnitArmyInfo(i, 9));
    std::vector<std::int32_t> visited;
    units.ForeachControls([&](UnitControl& c) {
        visited.push_back(c.index());
        // Unit 2 is removed while the pass stands on unit 1. The pass must skip it yet still reach
        // 3, and the count is down to 2 once the pass has ended.
        if (c.index() == 1) units.RemoveControl(2);
    });
    EXPECT_EQ(visited, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(units.Count(), 2u);
    units.OnRelease();
}

}  // namespace
