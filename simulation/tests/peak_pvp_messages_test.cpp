// The sixteen line-up messages of an accepted snapshot, as a real Lua VM's message manager hears
// them: in order, with their texts, after the battle file was written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/application.h"
#include "platform/core/player.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/peak_pvp_mgr.h"
#include "simulation/simulation_startup.h"

namespace {

// Keeps "<id>=<arg>" of every message, and whether the battle file named by battleFile existed
// when the first one came.
constexpr const char* kPeakPVPMessagesEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  if #MessageManager.fired == 0 then
    local f = io.open(battleFile, 'r')
    fileFirst = f ~= nil
    if f then f:close() end
  end
  MessageManager.fired[#MessageManager.fired + 1] = id .. '=' .. tostring(args[1])
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() return table.concat(MessageManager.fired, '\n') end
)";

// A stub MessageManager in a real Lua environment records what the executor fires while it takes
// in one snapshot. The results are first copied into C++ values, then the executor, the
// environment, the start-up and the data path are put back, and only then are the recorded texts
// compared. Everything between Startup and Reset works on process-wide state, so the order of
// these steps matters.
TEST(PeakPVPMessages, TheScriptsHearSixteenMessagesInOrderAfterTheBattleFile) {
    // The set-up hook is registered with the manager for the whole process, so the static guard
    // adds it just once even when the test is repeated. It must be in place before Init, and
    // package.preload lets a require of the entry find the stub without a file on disk.
    static const bool once = [] {
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            env.DoString(
                std::string("package.preload['Common/entry'] = function() ") + kPeakPVPMessagesEntry + " end",
                "peak PVP messages entry");
        });
        return true;
    }();
    (void)once;
    SimulationStartup::Startup();
    engine::Player player;
    engine::test::ScratchDir scratch;
    const std::string oldData = engine::Application::DataPath();
    // The battle file is written to Replays beside the data folder. Naming a Data folder inside
    // the scratch directory keeps that sibling inside it as well.
    engine::Application::SetDataPath((scratch.Path() / "Data").string());
    ZluaMgr::Instance().Init();
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    ASSERT_NE(env, nullptr);
    const std::string file = engine::Application::DataPath() + "/../Replays/g7.json";
    // The stub opens this path when the first message arrives, so the global has to be set before
    // the snapshot is handed over.
    env->DoString("battleFile = '" + file + "'", "battle file");

    // The two sides differ on purpose in which fields are filled, null or empty, so that both the
    // values passed through and the replacements for null are seen.
    const std::string snapshot = R"({"gameId": "g7",
      "userA": {"userId": 1, "battle": {"1": []}, "equipage": [{"itemId": 3}], "userHero": [], "fetters": [4],
                "skills": {}, "godSkillList": {"9": 1}, "userArtifacts": null, "nameFrameInfo": [], "skins": []},
      "userB": {"userId": 2, "battle": {"1": []}, "equipage": null, "userHero": [{"heroId": 5}], "fetters": [],
                "skills": {"a": "b"}, "godSkillList": {}, "userArtifacts": [7], "nameFrameInfo": {"n": 1}, "skins": []}})";
    PeakPVPMgr::Reset();
    ASSERT_TRUE(PeakPVPMgr::OnGameTopPVP(snapshot));
    // The text is copied out here because the environment is disposed of before the comparison.
    const std::string fired = env->DoString("return Fired()", "fired")[0].As<std::string>();
    const bool fileFirst = env->DoString("return fileFirst", "first")[0].As<bool>();
    // The scripts reach the match through the executor's surface.
    EXPECT_EQ(env->DoString("return CS.PeakPVPMgr.GetGameID()", "game id")[0].As<std::string>(), "g7");
    EXPECT_EQ(env->DoString("return CS.PeakPVPMgr.GetRound()", "round")[0].As<int>(), 1);
    EXPECT_FLOAT_EQ(env->DoString("return CS.PeakPVPMgr.GetHpPercent(1, 2)", "hp")[0].As<float>(), 1.0f);
    // Setting the field and reading it back through Instance shows that Lua works on the shared
    // object and not on a copy. ResetState below undoes the change.
    EXPECT_EQ(
        env->DoString(
               "CS.GameAutoAIDataMgr.Instance.pvptotal = 3 return CS.GameAutoAIDataMgr.Instance.pvptotal",
               "simulator")[0]
            .As<int>(),
        3);
    PeakPVPMgr::Reset();
    GameAutoAIDataMgr::Instance().ResetState();
    env->Dispose();
    SimulationStartup::Reset();
    engine::Application::SetDataPath(oldData);

    EXPECT_TRUE(fileFirst);
    // The message for the whole side keeps the snapshot's key order and its nulls, here
    // userArtifacts. The message for that single field carries {} instead.
    const std::string userA =
        R"({"userId":1,"battle":{"1":[]},"equipage":[{"itemId":3}],"userHero":[],"fetters":[4],)"
        R"("skills":{},"godSkillList":{"9":1},"userArtifacts":null,"nameFrameInfo":[],"skins":[]})";
    const std::string userB =
        R"({"userId":2,"battle":{"1":[]},"equipage":null,"userHero":[{"heroId":5}],"fetters":[],)"
        R"("skills":{"a":"b"},"godSkillList":{},"userArtifacts":[7],"nameFrameInfo":{"n":1},"skins":[]})";
    // The eight messages for the first side come before the eight for the second, in the same
    // order of topics. A null equipage is sent as [], a null userArtifacts as {}, and an empty
    // nameFrameInfo list also as {}.
    EXPECT_EQ(fired,
              "ReqSimulatorMineEquip=[{\"itemId\":3}]\n"
              "ReqSimulatorMineHero=[]\n"
              "ReqSimulatorMineBondSkill=[4]\n"
              "ReqSimulatorMineAllianceSkill={}\n"
              "ReqSimulatorMineGodSkill={\"9\":1}\n"
              "ReqSimulatorMineGodEquip={}\n"
              "ReqSimulatorMineNameFrame={}\n"
              "ReqSimulatorMineGodBattle=" +
                  userA +
                  "\n"
                  "ReqSimulatorEnemyEquip=[]\n"
                  "ReqSimulatorEnemyHero=[{\"heroId\":5}]\n"
                  "ReqSimulatorEnemyBondSkill=[]\n"
                  "ReqSimulatorEnemyAllianceSkill={\"a\":\"b\"}\n"
                  "ReqSimulatorEnemyGodSkill={}\n"
                  "ReqSimulatorEnemyGodEquip=[7]\n"
                  "ReqSimulatorEnemyNameFrame={\"n\":1}\n"
                  "ReqSimulatorEnemyGodBattle=" +
                  userB);
}

}  // namespace
