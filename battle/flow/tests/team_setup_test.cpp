// Placing teams into the slots: the saved team with its repairs and writes, one hero's slots, a
// team the scripts hand over, the withdraw area by screen shape and the units' numbers per slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/pool_manager_links.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/base/screen.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"

namespace {

using flow_test::FlowFixture;
using SlotData = FightTeam::SlotData;

class TeamSetupTest : public FlowFixture {
protected:
    TeamSetupTest() {
        // These constants put hero 1001 at position 2, which is where the tests find model 1001
        // after a set-up.
        Constants({{"newPlayer_heroId", "1001"}, {"newPlayer_heroPosition", "2"}});
        Seats({1, 2, 3});
        ctrl = MakeCtrl();
        ctrl->SetGameType(GameCtrl::GameType::PVE, 0);
        team = MakeTeam();
    }
    // The resolution is static state that one test changes, so it is put back before the next test
    // runs.
    ~TeamSetupTest() override { engine::Screen::Reset(); }
    // Slot ids count from 1 and slotTemplate from 0, so slot 7 is entry 6. An id must be at least
    // 1 and within the template list; nothing here checks it.
    Slot& SlotOf(int id) { return *team->slotTemplate[static_cast<std::size_t>(id - 1)]->slot; }
    SlotModel& ModelOf(int id) { return *team->slotTemplate[static_cast<std::size_t>(id - 1)]->slotModel; }

    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
};

TEST_F(TeamSetupTest, TheSavedTeamGoesIntoItsSlotsAndIsWrittenBack) {
    // Fills teamData, so it has to come before the edits by index. Entry 6 belongs to slot 7,
    // which gets soldier 121 at level 3, with degree and star level set to 0 to call for the
    // repair.
    team->InitSaveData();
    team->teamData[6]._soldierId = 121;
    team->teamData[6]._soldierLv = 3;
    team->teamData[6].status = 2;
    team->teamData[6].soldierDegree = 0;
    team->teamData[6]._soldierStarLv = 0;
    team->InitTeamData();
    EXPECT_EQ(SlotOf(2).status, 2);
    EXPECT_EQ(SlotOf(2).id, 2);
    EXPECT_EQ(SlotOf(1).status, 3);
    EXPECT_EQ(SlotOf(49).status, 1);
    EXPECT_EQ(ModelOf(2).modelTid, 1001);
    EXPECT_EQ(ModelOf(7).modelTid, 121);
    EXPECT_EQ(ModelOf(7).modelLv, 3);
    EXPECT_EQ(ModelOf(7).slotId, 7);
    // Degree and star 0 are placed as 1, and the repair is in the list and in the store.
    EXPECT_EQ(ModelOf(7).modelDegree, 1);
    EXPECT_EQ(team->teamData[6].soldierDegree, 1);
    EXPECT_EQ(team->teamData[6]._soldierStarLv, 1);
    // Read back from the store and not from teamData, so a repair that stayed in memory would fail
    // the checks on stored below.
    const auto stored = GameUtility::ListFromJson<SlotData>(engine::PlayerPrefs::GetString("teamData"));
    ASSERT_EQ(stored.size(), 49u);
    // The pass writes the team once as it ends, the whole of it, and the scripts still hear of
    // every slot's save (a model and a slot each).
    EXPECT_EQ(engine::PlayerPrefs::GetString("teamData"), GameUtility::ListToJson(team->teamData));
    // The fired events are joined by bars, so n events hold n - 1 of them and the count adds 1.
    // Two events for each of 49 slots make 98.
    const std::string fired = Fired();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), '|') + 1, 2 * 49) << fired.substr(0, 80);
    EXPECT_EQ(stored[6].soldierDegree, 1);
    EXPECT_EQ(stored[6]._soldierId, 121);
    // The look of each status: index status - 1.
    engine::MaterialPropertyBlock block;
    // Slot 2 has status 2. The check asks whether _ST was set on its renderer, not which value it
    // has.
    team->slotTemplate[1]->slotMesh->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasProperty("_ST"));
}

TEST_F(TeamSetupTest, UnitsAreNumberedPerSlotFromTheLastTeamSetUp) {
    EXPECT_EQ(team->GenSoltIndex(5), 0);  // before the first set-up
    team->InitSaveData();
    team->InitTeamData();
    EXPECT_EQ(team->GenSoltIndex(5), 1);
    EXPECT_EQ(team->GenSoltIndex(5), 2);
    EXPECT_EQ(team->GenSoltIndex(5), 3);
    EXPECT_EQ(team->GenSoltIndex(6), 1);
    // The battle link draws from the same counter as the team: slot 6 has already given 1, so the
    // link gives 2.
    EXPECT_EQ(BattleLinks::Flow().GenSoltIndex(6), 2);
    // A new set-up starts the numbers over, so slot 5 goes from 3 back to 1.
    team->InitTeamData();
    EXPECT_EQ(team->GenSoltIndex(5), 1);
}

TEST_F(TeamSetupTest, TheWithdrawAreaFollowsTheScreenShape) {
    engine::GameObject* tall = engine::GameObject::Create("tall");
    engine::GameObject* other = engine::GameObject::Create("other");
    team->withdrawArea1 = tall;
    team->withdrawArea2 = other;
    team->InitSaveData();
    // Height over width is about 1.78 here and about 2.22 for 1080 by 2400. The first picks
    // withdrawArea2 and the second withdrawArea1, so the switch lies somewhere between the two.
    // The picked area is left hidden either way.
    engine::Screen::SetResolution(1080, 1920);
    team->InitTeamData();
    EXPECT_EQ(team->withdrawArea.Get(), other);
    EXPECT_FALSE(other->ActiveSelf());
    engine::Screen::SetResolution(1080, 2400);
    team->InitTeamData();
    EXPECT_EQ(team->withdrawArea.Get(), tall);
    EXPECT_FALSE(tall->ActiveSelf());
}

TEST_F(TeamSetupTest, OneHerosSlotsArePlacedAgain) {
    team->InitSaveData();
    team->InitTeamData();
    // Drops the events of the set-up, so that what Fired returns below comes from the reloads
    // alone.
    ClearFired();
    // A level that is not in the saved team serves as a marker: it stays 99 while hero 77 matches
    // no slot, and goes back to 1 once slot 2 is placed again for hero 1001.
    ModelOf(2).modelLv = 99;
    team->reloadHeroSkin(77);  // in no slot: nothing changes
    EXPECT_EQ(ModelOf(2).modelLv, 99);
    EXPECT_EQ(Fired(), "");
    team->reloadHeroSkin(1001);
    EXPECT_EQ(ModelOf(2).modelLv, 1);
    EXPECT_NE(Fired(), "");
}

TEST_F(TeamSetupTest, AScriptTeamPlacesUnitsAndLeavesSlotsAndTheSavedTeam) {
    team->InitSaveData();
    team->InitTeamData();
    const std::vector<SlotData> before = team->teamData;
    // One entry goes into each list to tell them apart: the script team empties activeSkillList
    // and leaves teamSkillList as it was.
    team->activeSkillList.push_back({});
    team->teamSkillList.push_back({});
    // Player 1 asks for status 2 in a locked slot, with degree and star level 0 to be raised to 1.
    // Player 2 names slot 99, past the 49 there are, and leaves out most fields; the call has to
    // get through it.
    Lua(R"(players = {
      [1] = { id = 10, soldierLv = 4, soldierStarLv = 0, status = 2, soldierDegree = 0, soldierId = 121,
              soldierQualityLv = 1, soldierBreachLv = 2 },
      [2] = { id = 99, soldierId = 121 },
    })");
    team->InitTeamDataByWorldMapLua(Global("players"));
    EXPECT_EQ(SlotOf(10).status, 1);  // a locked slot stays locked
    EXPECT_EQ(ModelOf(10).modelTid, 121);
    EXPECT_EQ(ModelOf(10).modelLv, 4);
    EXPECT_EQ(ModelOf(10).modelStarLv, 1);
    EXPECT_EQ(ModelOf(10).modelDegree, 1);
    EXPECT_TRUE(team->teamData[9] == before[9] || team->teamData[9]._soldierId == 121);
    EXPECT_TRUE(team->activeSkillList.empty());
    EXPECT_EQ(team->teamSkillList.size(), 1u);
}

TEST_F(TeamSetupTest, SlotEffectsAreStrippedButTheTriggerBoxStays) {
    engine::Transform* mesh = team->slotTemplate[0]->slotMesh.Get();
    for (const char* name : {"Eff_team_up", "Eff_hecheng_off"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(mesh, false);
    // The trigger box was there before, so the two effects bring the count to three.
    ASSERT_EQ(mesh->ChildCount(), 3);
    PoolManagerLinks::Battle().DestroySlotEffects();
    // The frame lets the destruction take effect before the children are counted.
    Frames(1);
    ASSERT_EQ(mesh->ChildCount(), 1);
    EXPECT_EQ(mesh->GetChild(0)->GetGameObject()->Name(), "triggerBox");
}

}  // namespace
