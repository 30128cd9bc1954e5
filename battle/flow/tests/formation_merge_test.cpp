// Automatic merging: the lowest pair first (the earlier slot slides onto the later one), the
// player's cap, the top level that no longer merges (the routine still ends), switching it off
// mid-run, and one slot merged up by the scripts.
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/tests/formation_touch_fixture.h"
#include "platform/io/player_prefs.h"

namespace touch_test {
namespace {

using formation_test::kHasModel;
using formation_test::kNoModel;

class FormationMergeTest : public TouchFixture {
protected:
    FormationMergeTest() {
        team->maxLevelLimit = 10;
        team->compose_level_limit = 100;
        team->bOpenAutoCompound = true;
        team->mPlayerTeamSlotNum = 49;
    }
    // Runs the routine until it ends (a bounded number of frames).
    void RunRoutine() {
        team->StartAutoCompound();
        for (int i = 0; i < 500 && team->enumerator.IsRunning(); ++i)
            Frames(1);
        ASSERT_FALSE(team->enumerator.IsRunning()) << "the routine ends";
    }
};

TEST_F(FormationMergeTest, TheLowestPairMergesFirstIntoTheLaterSlotUntilOneUnitIsLeft) {
    for (int id : {1, 4, 9})
        Place(id, 121, 2);
    for (int id : {2, 5})
        Place(id, 121, 1);
    messages.Take();
    RunRoutine();
    EXPECT_EQ(
        messages.Take(),
        "SendCompoundDone(integer:121,integer:2,integer:2) SendCompoundDone(integer:121,integer:3,integer:2) "
        "SendCompoundDone(integer:121,integer:3,integer:2) "
        "SendCompoundDone(integer:121,integer:4,integer:2)");
    for (int id : {1, 2, 4, 5})
        EXPECT_EQ(UnitAt(id), (Unit{0, 0, kNoModel})) << id;
    EXPECT_EQ(UnitAt(9), (Unit{121, 4, kHasModel}));
    EXPECT_EQ(team->teamData[8]._soldierLv, 4);
    EXPECT_FALSE(team->bAutoCompoundAni);
    EXPECT_EQ(formation.ModelOf(4).GetTransform()->LocalPosition(), engine::Vector3::Zero())
        << "the earlier model root is home again";
}

TEST_F(FormationMergeTest, ThePlayersCapKeepsAPairAtItsLevel) {
    team->userId = 8;
    team->SetAutoCompoundPlayerSettingMaxLevel(3);
    Place(1, 121, 3);
    Place(2, 121, 3);
    messages.Take();
    RunRoutine();
    EXPECT_EQ(messages.Take(), "");
    EXPECT_EQ(UnitAt(1), (Unit{121, 3, kHasModel}));
    EXPECT_EQ(UnitAt(2), (Unit{121, 3, kHasModel}));
}

// Mended: a pair at the top level is skipped, so the routine ends and the player can touch again.
TEST_F(FormationMergeTest, APairAtTheTopLevelEndsTheRoutineAndTouchesWorkAgain) {
    team->maxSoldierLevel = 2;
    Place(1, 121, 2);
    Place(2, 121, 2);
    RunRoutine();
    EXPECT_FALSE(team->bAutoCompoundAni);
    EXPECT_EQ(UnitAt(2), (Unit{121, 2, kHasModel}));
    Gesture(1, 3);
    EXPECT_EQ(UnitAt(3), (Unit{121, 2, kHasModel})) << "the touch input runs again";
}

TEST_F(FormationMergeTest, SwitchingItOffEndsTheRoutineAtItsNextCheck) {
    for (int id : {1, 2, 3, 4})
        Place(id, 121, 1);
    messages.Take();
    team->StartAutoCompound();
    for (int i = 0; i < 500 && messages.Take().empty(); ++i)
        Frames(1);
    team->bOpenAutoCompound = false;
    for (int i = 0; i < 500 && team->enumerator.IsRunning(); ++i)
        Frames(1);
    EXPECT_FALSE(team->enumerator.IsRunning());
    int left = 0;
    for (int id : {1, 2, 3, 4})
        left += UnitAt(id).tid != 0;
    EXPECT_EQ(left, 3) << "one merge, then it stopped";
}

TEST_F(FormationMergeTest, OneSlotMergedUpByTheScripts) {
    for (int id = 1; id <= 49; ++id)
        team->slotPos.emplace_back(formation.Template(id).gameObject);
    Place(3, 121, 2);
    messages.Take();
    FightTeam::SlotData data;
    data.id = 3;
    team->AutoCompoundSlotToBattle(data);
    EXPECT_EQ(UnitAt(3), (Unit{121, 3, kHasModel}));
    EXPECT_EQ(messages.Take(), "SendCompoundDone(integer:121,integer:3,integer:2)");
    data.id = 77;
    team->AutoCompoundSlotToBattle(data);
    EXPECT_EQ(messages.Take(), "");
}

}  // namespace
}  // namespace touch_test
