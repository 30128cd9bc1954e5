/*
 * Runs Lua chunks against the recorder and player through the bound surface the scripts use, then
 * checks the result from C++. The fixture publishes a FightTeam as the Lua global `team`, and Run
 * hands back a chunk's first result as a string. One test walks a saved replay through download,
 * start, pause, resume, exit and deletion, in that order, because each step needs the state left
 * by the one before. The other two record from Lua under the shared static is_record flag, which
 * each chunk sequence switches on and must switch off again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/flow/fight_team.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "replay/record_manager.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

// The scripts reach the player through the formation controller's replay members.
struct ReplayTeamScriptsTest : PlayerTest {
    // The base fixture goes first, as the lines after it already need the Lua environment and the
    // object system.
    void SetUp() override {
        PlayerTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("FightTeam");
        go->SetActive(false);  // never woken: only its script surface is used
        // Added only after the object is inactive; adding it to an active one would run its
        // start-up.
        team = go->AddComponent<FightTeam>();
        ZluaMgr::Instance().LuaEnv()->SetGlobal("team", team);
    }
    // Takes result 0 as a string without checking that there is one, so each chunk must return
    // something; those run only for their effect end in return "".
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "replay members")[0].As<std::string>();
    }
    // Not owned: the component belongs to the game object made in SetUp, which also gives Lua the
    // same pointer.
    FightTeam* team = nullptr;
};

TEST_F(ReplayTeamScriptsTest, TheSixMembersReachThePlayer) {
    const std::string folder = engine::Application::PersistentDataPath() + "/Replay/";
    std::filesystem::create_directories(folder);
    {
        // The file is named after the last part of the address used below, so the player finds it
        // on disk and nothing has to be fetched.
        const auto bytes = ReplayFile::WriteGzip(Replay({{100.0f, {}}}));
        // The inner block closes the stream, so the bytes are flushed before the first script
        // reads the file. Binary mode keeps the gzip data unchanged on platforms that translate
        // line ends.
        std::ofstream out(folder + "g_1.rep", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The callbacks must have run by the time the chunk joins its table. The file on disk reports
    // "1.0/false" and the empty address "0.0/true"; the third call, with a nil callback, adds
    // nothing and must not raise an error. The last entry shows that "?x=1" is ignored when the
    // file name is taken from the address.
    EXPECT_EQ(Run(R"(
        local got = {}
        team:DownloadReplay("http://h/g_1.rep", function(p, fail) got[#got + 1] = tostring(p) .. "/" .. tostring(fail) end)
        team:DownloadReplay("", function(p, fail) got[#got + 1] = tostring(p) .. "/" .. tostring(fail) end)
        team:DownloadReplay("", nil)
        got[#got + 1] = tostring(team:IsReplayExsit("http://h/g_1.rep?x=1"))
        return table.concat(got, " "))"),
              "1.0/false 0.0/true true");
    Run(R"(team:StartPeakPvpReplay("http://h/g_1.rep") return "")");
    EXPECT_EQ(scenes, std::vector<std::string>{"Map11"});
    Run(R"(team:ReplayPauseOrResume(true) return "")");
    EXPECT_TRUE(ReplayManager::is_pause());
    // Pausing works through the global time scale, so it stops everything that runs on scaled time
    // and not just the player.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    Run(R"(team:ReplayPauseOrResume(false) return "")");
    EXPECT_FALSE(ReplayManager::is_pause());
    Frames(2);
    EXPECT_GT(ReplayManager::time(), 0.0f);
    Run(R"(team:ReplayExit() return "")");
    // Read after the exit, so the check covers only that later frames leave the clock alone,
    // whatever value the exit left in it.
    const float at = ReplayManager::time();
    Frames(2);
    EXPECT_FLOAT_EQ(ReplayManager::time(), at) << "no update after the exit";
    // Comes last because the steps above read the file in this folder; it also clears what the
    // test wrote.
    Run(R"(team:DeleteReplayDirectory() return "")");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The recorder's script-only operations and the index counters only the scripts clear.
TEST_F(ReplayTeamScriptsTest, TheScriptsRecordTheirOwnIndicesAndClearTheCounters) {
    ZluaMgr::Instance().LuaEnv()->SetGlobal("shown", engine::GameObject::Create("shown"));
    ZluaMgr::Instance().LuaEnv()->SetGlobal("template", engine::GameObject::Create("template"));
    // The parent is passed as a Transform, while the other two globals are game objects.
    ZluaMgr::Instance().LuaEnv()->SetGlobal("parent", engine::GameObject::Create("parent")->GetTransform());
    // Traced in order: 0 for an index asked for while recording is off, frame 1 after NewRecord,
    // 30001 for the first prefab, 0 for the Eff_shouji_1 path, and 30002 for the temporary prefab,
    // so the refused path used up no number. The counters then read 30002 and 2, and ClearIndex
    // puts them back to 30000 and 0.
    EXPECT_EQ(Run(R"(
        local R, O = CS.RecordManager, CS.RecordObject
        O.ClearIndex()
        local off = R.AllocIndex("Assets/Art/A.prefab")
        R.is_record = true
        R.NewRecord(0, "g", 1, "Map11")
        local got = { off, R.GetFrameIndex(), R.AllocIndex("Assets/Art/A.prefab"),
                      R.AllocIndex("Assets/Art/Eff_shouji_1.prefab"),
                      R.AllocTempPrefabIndex(shown, template, parent), O.Index_Alloc, O.Index_Cache }
        R.RecordFollow(shown)
        R.Recyle(shown)
        O.ClearIndex()
        got[#got + 1] = O.Index_Alloc
        got[#got + 1] = O.Index_Cache
        R.is_record = false
        return table.concat(got, " "))"),
              "0 1 30001 0 30002 30002 2 30000 0");
    // The flag is one static shared by Lua and C++, so the script's write must show here; left on,
    // it would carry over into later tests.
    EXPECT_FALSE(RecordManager::is_record);
}

// A bar of the scripts' own: the first fill is recorded, a move of 0.05 is, one of 0.02 is not.
TEST_F(ReplayTeamScriptsTest, TheScriptsRecordTheFillOfTheirBarsWhenItMovedEnough) {
    auto* bar = engine::GameObject::Create("bar")->AddComponent<engine::Image>();
    ZluaMgr::Instance().LuaEnv()->SetGlobal("bar", bar);
    Run(R"(CS.RecordManager.is_record = true CS.RecordManager.NewRecord(0, "g", 1, "Map11") return "")");
    // 0.57 is 0.02 above the last recorded fill but 0.07 above the first, so its absence shows
    // that the comparison is with the last recorded value.
    for (const float fill : {0.5f, 0.55f, 0.57f}) {
        bar->SetFillAmount(fill);
        Run(R"(CS.RecordManager.RecordFillAmount(bar) return "")");
    }
    Run(R"(CS.RecordManager.is_record = false return "")");
    // No frame runs between the fills, so both events sit in the current frame, which is still
    // readable after recording is switched off.
    const auto& fills = RecordManager::curr_frame()->object_events_fillamount;
    ASSERT_EQ(fills.size(), 2u);
    // Fills are kept as whole numbers on a 0 to 255 scale with the fraction dropped: 0.5 gives
    // 127.5 and is stored as 127, 0.55 gives 140.25 and is stored as 140.
    EXPECT_EQ(fills[0]->value, 127);
    EXPECT_EQ(fills[1]->value, 140);
}

}  // namespace
}  // namespace replay_test
