// The climb's traffic with its scripts on a real Lua VM: what the scripts call on FightTeam, the
// messages and script functions the climb calls back, with their argument counts and whether each
// number is an integer or a float.
#include "modes/tower/tests/tower_fixture.h"
#include "platform/base/random.h"

namespace {

using GT = GameCtrl::GameType;
using over_test::Hook;

// Every stub call as "name(type,type,...)", math.type for numbers. The messages are read from the
// fixture's recorder, which writes each argument with tostring: Lua 5.4 writes a float with its
// point ("0.0") and an integer without.
constexpr const char* kRecorder = R"lua(
traffic = {}
local function kinds(...)
  local parts = {}
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    parts[i] = type(v) == "number" and math.type(v) or type(v)
  end
  return table.concat(parts, ",")
end
function record(name, ...) traffic[#traffic + 1] = name .. "(" .. kinds(...) .. ")" end
FightWindow = { UpdateTeamSkillItemView = function(...) record("FightWindow.UpdateTeamSkillItemView", ...) end }
BabelMgr = {
  currentRundUseHeros = { { id = 7001, seat = 2, isDead = true } },
  GetHeroDataById = function(...)
    record("BabelMgr.GetHeroDataById", ...)
    return { level = 4, quality = 1, star = 2, breachLev = 0 }
  end,
}
function Traffic() local t = table.concat(traffic, " ") traffic = {} return t end
)lua";

// Runs the climb in Babel mode against script tables that log their calls. Script calls are read
// through Traffic and fired messages through Fired, so each test can check both directions apart.
class TowerClimbScripts : public tower_test::TowerFixture {
protected:
    TowerClimbScripts() {
        ctrl->SetGameType(GT::Babel, 0);
        // Must run before a test's own script, since record and the BabelMgr and FightWindow
        // tables that log through it are defined here.
        Run(kRecorder);
    }
    // Reading empties the log on the script side, so an expectation covers only the calls since
    // the last read.
    std::string Traffic() { return Lua("Traffic()").As<std::string>(); }
};

TEST_F(TowerClimbScripts, StartBabelTellsTheHeroesHpAndCallsTheWindowWithoutArguments) {
    Hero* hero = AddKindHero("h", 1001, 1, 1);
    Run("CS.FightTeam.instance:StartBabel({ [1] = { id = 1001, isFirstCanZhan = false } }, nil)");
    // The HP values carry a decimal point because they are passed as floats, while the id is an
    // integer. The empty brackets in the traffic below mean a call with no arguments at all, not
    // even nil.
    EXPECT_EQ(Fired(), "UpdateHeroHp,1001,0.0,0.0");
    EXPECT_EQ(Traffic(), "FightWindow.UpdateTeamSkillItemView()");
    EXPECT_FALSE(hero->IsFirstCanZhan());
}

TEST_F(TowerClimbScripts, ARevivedHeroIsAnnouncedWithIntegersAndAFlag) {
    for (std::int32_t s = 1; s <= 3; ++s)
        SlotState(s, 3, 0);
    SlotModel::InitCallback done;
    SlotModel* model = nullptr;
    // Keeps the callback instead of loading a model, which splits the revival in two: the request
    // made by the script, and the arrival the test triggers with done.
    Hook<void(SlotModel*, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
              std::int32_t, std::int32_t, std::int32_t, bool, std::shared_ptr<SlotModel::AttrTable>,
              std::shared_ptr<std::vector<SkillLevel>>, SlotModel::InitCallback, float)>
        init("SlotModel", "Init", 0,
             [&](SlotModel* m, std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t, std::int32_t, std::int32_t, bool, std::shared_ptr<SlotModel::AttrTable>,
                 std::shared_ptr<std::vector<SkillLevel>>, SlotModel::InitCallback cb, float) {
                 model = m;
                 done = std::move(cb);
             });
    Run("CS.FightTeam.instance:ReviveBabelHero({}, function(h) record('callback', h ~= nil) end)");
    EXPECT_EQ(Traffic(), "BabelMgr.GetHeroDataById(integer)");
    // Also guards the lines below: if Init was not reached, model is still null.
    ASSERT_TRUE(done);
    engine::GameObject* go = engine::GameObject::Create("revived");
    // The unit is built by hand under the slot's model, with slot 2 and id 7001 to match the dead
    // hero listed in the script's currentRundUseHeros.
    go->GetTransform()->SetParent(model->GetTransform(), false);
    Hero* hero = FakeBehaviourManager::AddComponent<Hero>(go);
    hero->slotId = 2;
    auto row = std::make_unique<::hero>();
    row->Id = 7001;
    hero->tbHero = row.get();
    // tbHero is a raw pointer, so ownership goes to the fixture's rows. Moving the unique_ptr does
    // not move the row, and the pointer stays good.
    rows.push_back(std::move(row));
    done(7001, hero, model);
    // The whole string is compared, so the order counts as well: the revival is announced first
    // and UpdateHeroDead comes last. Slot and id appear without a decimal point, which shows they
    // are integers.
    EXPECT_EQ(Fired(),
              "BabelReviveHero,2,7001,true|UpdateAliveSoldiers|UpdateHeroSkillIcon|UpdateHeroDead,7001");
    EXPECT_EQ(Traffic(), "callback(boolean)");
}

TEST_F(TowerClimbScripts, TheScriptsSeeTheSameOffersForOneSeed) {
    // Leaves the Babel mode set by the constructor, where the scripts are asked instead of the
    // stage row, as the last test shows.
    ctrl->SetGameType(GT::PVE, 0);
    Stages({3}, [](std::size_t, ::fb& row) {
        row.addSkill_rate = {1};
        // Three groups give one offer each. Id 21 is in the first and the third: if the first draw
        // takes 21, the third can only give 26 or 27.
        row.addSkill1 = {{{0, 21}, {0, 22}, {0, 23}}, {{0, 24}, {0, 25}}, {{0, 21}, {0, 26}, {0, 27}}};
    });
    std::vector<std::vector<std::int32_t>> offers;
    for (int i = 0; i < 2; ++i) {
        // The seed is set again before each round, so both rounds draw the same numbers. Without
        // it the second round would go on from where the first left off.
        engine::Random::InitState(77);
        EXPECT_TRUE(Lua("CS.FightTeam.instance:CheckHasInspireSkill(false)").As<bool>());
        offers.push_back(team->inspireSkillIdList);
    }
    EXPECT_EQ(offers[0], offers[1]);
    ASSERT_EQ(offers[0].size(), 3u);
    EXPECT_NE(offers[0][0], offers[0][2]);  // the first offer is excluded from the third
    EXPECT_EQ(Fired(), "ShowInspireView|ShowInspireView");
}

TEST_F(TowerClimbScripts, TheBabelCheckAsksTheScriptsAndTheLayerEndsThroughTheSeam) {
    EXPECT_TRUE(Lua("CS.FightTeam.instance:CheckHasInspireSkill(false)").As<bool>());
    // In Babel mode the check returns true after only sending this message; no ShowInspireView is
    // fired and no offer is drawn here.
    EXPECT_EQ(Fired(), "BabelCheckNeedChooseBuff");
    AddHero("h");
    // A hero is in the fight and the test adds no enemy, so the check answers 1 and the status
    // becomes EndWin.
    EXPECT_EQ(team->CheckFightOver(false), 1);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndWin);
}

}  // namespace
