// The tower defence as the scripts reach it in a real Lua VM: the manager's start, public fields,
// queries and end callback, and the tower-defence entry on FightTeam (its 1 s scene timer, the
// slots cleared, the start of fighting), whose hooks are FightTeam's.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/flow/grid_template.h"
#include "config/generated/records/TDSynthesis.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/core/time.h"

namespace {

using TDM = TowerDefenseManager;
using GT = GameCtrl::GameType;

// The manager keeps its state in static members, which outlive a test. Both ends therefore reset
// it, so no slot, sequence number or card level reaches the next test.
class TowerDefenseManagerScripts : public tower_test::TowerFixture {
protected:
    TowerDefenseManagerScripts() { TDM::ResetState(); }
    ~TowerDefenseManagerScripts() override {
        TDM::ResetState();
        // The registry is a singleton too: the Lua function that the last test sets on
        // FightTeam.ClearSlots would otherwise still answer in later tests.
        Rw::Patch::Registry::Instance().ClearAll();
    }
};

TEST_F(TowerDefenseManagerScripts, TheScriptsStartTheBattleWithTheirSlotsAndReadItBack) {
    // The type starts as PVE so that the later change to TowerDefense can be told from the
    // starting value.
    ctrl->SetGameType(GT::PVE, 1);
    Run(R"lua(
        local TDM = CS.TowerDefenseManager
        local function slot(id) local s = CS.TowerSlotData() s.soldierId = id s.tkId = 7 return s end
        TDM.StartPlay({ slot(101), slot(102) }, "TD_none", "demo", 3, 5, "")
        team = TDM.GetTeam()
        TDM.curr_seq = TDM.curr_seq + 1
        ended = 0
        TDM.OnChallengeEnd(function() ended = ended + 1 end)
        TDM.OnChallengeEnd(nil)
    )lua");
    // StartPlay was given 3 and the script added 1, so 4 shows that a write from Lua lands in the
    // C++ field.
    EXPECT_EQ(TDM::curr_seq, 4);
    EXPECT_EQ(TDM::home_hp, 5);
    // Each slot's soldierId becomes a key, and its card starts at level 1.
    EXPECT_EQ(TDM::dic_card_id, (std::map<std::int32_t, std::int32_t>{{101, 1}, {102, 1}}));
    EXPECT_EQ(Lua("team.Count").As<int>(), 2);
    // Lists reach Lua with indices from 0, so team[1] is the second slot.
    EXPECT_EQ(Lua("team[1].soldierId").As<int>(), 102);
    EXPECT_EQ(Lua("team[0].tkId").As<int>(), 7);
    // Two calls were made, one with a function and one with nil: the function ran once and nil was
    // accepted.
    EXPECT_EQ(Lua("ended").As<int>(), 1);
    EXPECT_FALSE(Lua("CS.TowerDefenseManager.IsPlaying()").As<bool>());
    // 101 is in the slots just started, yet the answer is false: this query does not go by the
    // slot list.
    EXPECT_FALSE(Lua("CS.TowerDefenseManager.TeamIsContentHero(101)").As<bool>());
    EXPECT_EQ(Lua("CS.TowerDefenseManager.GetCurrFightHeros().Count").As<int>(), 0);
    EXPECT_EQ(Lua("CS.TowerDefenseManager.GetGuideHeroPostions().Count").As<int>(), 0);
    EXPECT_EQ(Lua("CS.TowerDefenseManager.HP_Max").As<int>(), 3);
    EXPECT_EQ(Lua("CS.TowerDefenseManager.Max_Level_Merge").As<int>(), 1);
    // Before any table is loaded, a lookup gives nil and raises no script error.
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.GetCardAttr(101) == nil").As<bool>());
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.GetLimited(1) == nil").As<bool>());
    // With the card rows of levels 1 and 2: the start's level 1 and the next one.
    TDSynthesisSerialize rows;
    for (int level : {1, 2}) {
        rows.mTDSynthesiss.push_back(std::make_unique<TDSynthesis>());
        rows.mTDSynthesiss.back()->type = 2;
        rows.mTDSynthesiss.back()->level = level;
    }
    TDM::LoadTables(&rows, nullptr);
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.GetCardAttr(101) ~= nil").As<bool>());
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.GetNextCardAttr(101) ~= nil").As<bool>());
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.GetCardAttr(999) == nil").As<bool>());  // level 0
    // The start's scene timer: the game type changes after 1 s.
    RunUntil(engine::Time::GetTime() + 0.9f);
    // The two runs stand on either side of the second: 0.9 s is too early, 0.9 + 0.2 = 1.1 s is
    // past it.
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    RunUntil(engine::Time::GetTime() + 0.2f);
    EXPECT_EQ(ctrl->gameType(), GT::TowerDefense);
    EXPECT_TRUE(Lua("CS.TowerDefenseManager.IsPlaying()").As<bool>());
    Run("CS.TowerDefenseManager.OnChallengeQuit()");
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
}

TEST_F(TowerDefenseManagerScripts, FightTeamClearsItsSlotsAndStartsTheTowerDefence) {
    engine::GameObject* model = team->slotTemplate[0]->slotModel->GetGameObject();
    engine::GameObject::Create("old")->GetTransform()->SetParent(model->GetTransform(), false);
    const std::int32_t round = team->pvpNowRound;
    Run("CS.FightTeam.instance:ClearSlots()");
    // The children are counted only after a frame, which leaves time for removals that take effect
    // at its end.
    player.RunFrame();
    EXPECT_EQ(model->GetTransform()->ChildCount(), 0);
    for (const auto& grid : team->slotTemplate)
        EXPECT_FALSE(grid->gameObject->ActiveSelf());
    // Drops the hook names recorded so far, so Names() below lists just what StartTowerDefense
    // fires, in order.
    ClearFired();
    Run("CS.FightTeam.instance:StartTowerDefense(false)");
    EXPECT_EQ(team->pvpNowRound, round + 1);
    EXPECT_EQ(Names(), "UpdateSliderFullValue|UpdateAliveSoldiers|UpdateSliderFullValue|StartFightMove");
}

TEST_F(TowerDefenseManagerScripts, FightTeamLoadsTheSceneOneSecondLaterAndItsHooksArePatchable) {
    ctrl->SetGameType(GT::PVE, 1);
    Run(R"lua(
        cleared = 0
        require("patch").set("FightTeam", "ClearSlots", function(self) cleared = cleared + 1 end)
        CS.FightTeam.instance:ClearSlots()
        CS.FightTeam.instance:LoadTownerDefense("TD_none", 22, function() end)
    )lua");
    // The explicit call gives the 1; LoadTownerDefense has added no further call of the patched
    // ClearSlots.
    EXPECT_EQ(Lua("cleared").As<int>(), 1);
    RunUntil(engine::Time::GetTime() + 0.9f);
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    RunUntil(engine::Time::GetTime() + 0.2f);
    EXPECT_EQ(ctrl->gameType(), GT::TowerDefense);
    // A wrong argument is the scripts' error, named.
    try {
        Run("CS.FightTeam.instance:InitTownerDefense(5, nil)");
        // Reached only when nothing was thrown; without it, an accepted number would let the test
        // pass.
        ADD_FAILURE() << "a number is no scene name";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("InitTownerDefense"), std::string::npos) << e.what();
    }
}

}  // namespace
