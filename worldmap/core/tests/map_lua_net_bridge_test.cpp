// The world map's script bridge against a real Lua VM: recorder tables stand for the scripts'
// managers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/map_net_data.h"
#include "worldmap/core/worldmap_core.h"

namespace {

// Each send function adds one line of text to calls, and Calls joins them with semicolons, so one
// string comparison checks form, id, value and order. For a list the line holds the id, the count
// and the first value. Running the chunk again starts with an empty record.
const char* const kRecorder = R"(
calls = {}
local function note(text) calls[#calls + 1] = text end
MapCsharpBridgeMgr = {}
function MapCsharpBridgeMgr:SendMessage(id, data) note("list " .. id .. " " .. data.Count .. " " .. data[0].ValueLong) end
function MapCsharpBridgeMgr:SendMessageByString(id, v) note("string " .. id .. " " .. v) end
function MapCsharpBridgeMgr:SendMessageByInt(id, v) note("int " .. id .. " " .. v) end
function MapCsharpBridgeMgr:SendMessageByFloat(id, v) note("float " .. id .. " " .. v) end
function MapCsharpBridgeMgr:GetPathConnect(a, b) return a < b end
function MapCsharpBridgeMgr:GetKingdomAreaList() return {3, 4} end
function Calls() return table.concat(calls, "; ") end
)";

class MapBridge : public ::testing::Test {
protected:
    // The script environment must be up before the bridge looks for its table. Resetting the
    // bridge last makes each test start without a table bound by the one before.
    void SetUp() override {
        WorldmapCore::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
        MapLuaNetBridge::ResetInstance();
    }
    void TearDown() override { WorldmapCore::Reset(); }
    // Chunks share the globals of one environment but not their locals, so a later chunk can reach
    // calls but not the recorder's note function.
    void Run(const std::string& chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "map bridge test"); }
    // DoString returns all results of the chunk; the joined text is the first.
    std::string Calls() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Calls()", "calls")[0].As<std::string>();
    }

    engine::Player player;
};

TEST_F(MapBridge, EachSendFormReachesItsFunction) {
    Run(kRecorder);
    // The C++ type of the value picks the script function: a string, an int, a float or a pooled
    // list.
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::FireCSToLuaMessage, std::string("EnterMapSuccess"));
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::ChangedBlockZoomType, 3);
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::ChangedBlockZoomSize, 0.5f);
    // The list and its node are borrowed from the pool and handed back by ReleaseList after the
    // send. The recorder has turned the values into text by then, so it does not need them any
    // longer.
    auto* list = GameMap::Core::LuaAndCsharpDataPool::GetList();
    auto* node = GameMap::Core::LuaAndCsharpDataPool::Get();
    node->SetNumber(42);
    list->push_back(node);
    MapLuaNetBridge::SendMessage(10009, list);
    GameMap::Core::LuaAndCsharpDataPool::ReleaseList(list);
    EXPECT_EQ(Calls(), "string 10008 EnterMapSuccess; int 10001 3; float 10007 0.5; list 10009 1 42");
    ASSERT_NE(MapLuaNetBridge::MapGridMgr(), nullptr);
    // The script answers a < b, so true for 1 and 2 also shows that the arguments arrive in order.
    EXPECT_TRUE(MapLuaNetBridge::MapGridMgr()->GetPathConnect(1, 2));
    EXPECT_EQ(MapLuaNetBridge::MapGridMgr()->GetKingdomAreaList(), (std::vector<std::int32_t>{3, 4}));
}

TEST_F(MapBridge, TheScriptsSendEachForm) {
    Run(kRecorder);
    Run(R"(
        local pool = CS.GameMap.Core.LuaAndCsharpDataPool
        local list = pool.GetList()
        local node = pool.Get() node:SetNumber(77)
        list:Add(node)
        CS.MapLuaNetBridge.SendMessage(10006, list)
        pool.ReleaseList(list)
        CS.MapLuaNetBridge.SendMessageByInt(10001, 4)
        CS.MapLuaNetBridge.SendMessageByFloat(10007, 1.5)
        CS.MapLuaNetBridge.SendMessageByString(10008, "EnterMapSuccess")
    )");
    // The record matches what C++ senders produce: the function called depends on the form, not on
    // which side sends.
    EXPECT_EQ(Calls(), "list 10006 1 77; int 10001 4; float 10007 1.5; string 10008 EnterMapSuccess");
}

TEST_F(MapBridge, PartMessagesCarryTheIndexAndMinusOneSendsNothing) {
    Run(kRecorder);
    MapNetData part;
    // A new part has index -1, which stands for no block, so none of its calls may reach the
    // scripts.
    part.EnterMapBlock();
    part.SendMessage(true);
    EXPECT_EQ(Calls(), "") << "index -1";
    part.Index = 53;
    part.EnterMapBlock();
    part.SendMessage(true);
    part.SendMessage(false);
    part.LeaveMapBlock();
    part.GetData();
    // Five calls leave four messages, and each carries the part's index 53 as its value.
    EXPECT_EQ(Calls(), "int 10002 53; int 10003 53; int 10004 53; int 10005 53");
}

TEST_F(MapBridge, ATableDefinedLateIsFoundAtItsNextUseAndTheMissIsLoggedOnce) {
    engine::LogCapture log;
    // No table exists yet, so both sends are dropped but only the first is logged. The miss must
    // not be remembered as final: the third send, after the table is defined, has to get through.
    MapLuaNetBridge::SendMessage(10002, 1);
    MapLuaNetBridge::SendMessage(10002, 2);
    EXPECT_EQ(log.CountContaining("the script table MapCsharpBridgeMgr is missing"), 1u);
    Run(kRecorder);
    MapLuaNetBridge::SendMessage(10002, 3);
    EXPECT_EQ(Calls(), "int 10002 3");
    // Dispose lets go of the table the bridge holds, and the next line removes the global. With
    // both gone, the send finds nothing to call and the record stays as it was.
    MapLuaNetBridge::Inst().Dispose();
    Run("MapCsharpBridgeMgr = nil");
    MapLuaNetBridge::SendMessage(10002, 4);
    EXPECT_EQ(Calls(), "int 10002 3") << "dropped by Dispose and gone from the scripts";
}

TEST_F(MapBridge, ElementPartsFromTheScripts) {
    // A nil entry sits between the two nodes. It has to be skipped without ending the loop, so
    // that the type after it is still taken in.
    Run(R"(
        local pool = CS.GameMap.Core.LuaAndCsharpDataPool
        parts = pool.GetList()
        local a = pool.Get() a:SetNumber(2)
        local b = pool.Get() b:SetNumber(53)
        parts:Add(a) parts:Add(nil) parts:Add(b)
        CS.MapLuaNetBridge.SetElementParts(parts)
        hasCity = CS.MapLuaNetBridge.TryPartsMgr(2)
        hasVillage = CS.MapLuaNetBridge.TryPartsMgr(3)
    )");
    auto* env = ZluaMgr::Instance().LuaEnv();
    EXPECT_TRUE(env->Global("hasCity").As<bool>());
    EXPECT_FALSE(env->Global("hasVillage").As<bool>());
    EXPECT_TRUE(MapLuaNetBridge::TryPartsMgr(SceneElementType::LegionPlayer));
    // A new list replaces the earlier types instead of adding to them, so an empty one leaves no
    // type at all.
    GameMap::Core::LuaAndCsharpDataList empty;
    MapLuaNetBridge::SetElementParts(&empty);
    EXPECT_TRUE(MapLuaNetBridge::PartCtrlTypes.empty());
    EXPECT_FALSE(MapLuaNetBridge::TryPartsMgr(SceneElementType::MainCity));
}

TEST_F(MapBridge, OneSendMessageChoosesItsFormAndAScriptSwapsTheGridManager) {
    Run(kRecorder);
    // From a script, one function name serves all forms and the Lua value decides: 4 goes as an
    // int, 1.5 as a float. Assigning MapGridMgr redirects the sends that follow. The replacement
    // defines only SendMessageByInt, which is all the send of 5 needs, and writes to calls
    // directly because note is local to the recorder chunk.
    Run(R"(
        local bridge = CS.MapLuaNetBridge
        bridge.SendMessage(10001, 4)
        bridge.SendMessage(10007, 1.5)
        bridge.SendMessage(10008, "EnterMapSuccess")
        local pool = CS.GameMap.Core.LuaAndCsharpDataPool
        local list = pool.GetList()
        local node = pool.Get() node:SetNumber(9)
        list:Add(node)
        bridge.SendMessage(10006, list)
        pool.ReleaseList(list)
        same = bridge.MapGridMgr == MapCsharpBridgeMgr
        other = {}
        function other:SendMessageByInt(id, v) calls[#calls + 1] = "other " .. id .. " " .. v end
        bridge.MapGridMgr = other
        bridge.SendMessage(10002, 5)
        swapped = bridge.MapGridMgr == other and bridge.Inst ~= nil
        noEvents = bridge.MapEventMgr == nil
    )");
    EXPECT_EQ(Calls(),
              "int 10001 4; float 10007 1.5; string 10008 EnterMapSuccess; list 10006 1 9; other 10002 5");
    auto* env = ZluaMgr::Instance().LuaEnv();
    EXPECT_TRUE(env->Global("same").As<bool>());
    EXPECT_TRUE(env->Global("swapped").As<bool>());
    EXPECT_TRUE(env->Global("noEvents").As<bool>());
    // Dispose also drops the swapped-in table, so the next send looks up the global again and is
    // recorded without the word "other".
    Run("CS.MapLuaNetBridge.Inst:Dispose()");
    MapLuaNetBridge::SendMessage(10002, 6);
    EXPECT_NE(Calls().find("int 10002 6"), std::string::npos)
        << "after Dispose the global table is bound again";
}

TEST_F(MapBridge, ATableOfAnEnvironmentThatWentIsLookedUpInTheNewOne) {
    Run(kRecorder);
    // This send binds the table of the first environment. After the restart that table belongs to
    // an environment that is gone, so the bridge must notice the change and look the name up
    // again. The new record holds only the second message.
    MapLuaNetBridge::SendMessage(10002, 1);
    ZluaMgr::Instance().Init();  // the scripts restart
    Run(kRecorder);
    MapLuaNetBridge::SendMessage(10002, 2);
    EXPECT_EQ(Calls(), "int 10002 2");
}

}  // namespace
