// What the scripts reach of the element base, from a real Lua VM.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/core/worldmap_core.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/weather_mgr.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace {

class ElementBaseScripts : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptBindings::Install();
        WorldmapCore::Startup();
        WorldmapElementBase::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
        SeasonMgr::Instance().Release();
    }
    void TearDown() override {
        SeasonMgr::Instance().Release();
        WorldmapElementBase::Reset();
        WorldmapCore::Reset();
    }
    std::string Eval(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "element base scripts")[0].As<std::string>();
    }

    engine::Player player;
};

TEST_F(ElementBaseScripts, TheScriptsDriveTheSeasonByItsEnumeration) {
    EXPECT_EQ(Eval("return tostring(CS.SeasonEnum.Autumn)"), "4");
    EXPECT_EQ(Eval("return tostring(CS.SeasonMgr.Instance.CurrentSeason == CS.SeasonEnum.Spring)"), "true");
    Eval("CS.SeasonMgr.Instance:SeasonChange(CS.SeasonEnum.Winter) return ''");
    EXPECT_EQ(SeasonMgr::Instance().CurrentSeason(), SeasonEnum::Winter);
    EXPECT_EQ(SeasonMgr::Instance().PrevousSeason(), SeasonEnum::Spring);
    EXPECT_EQ(Eval("return tostring(CS.SeasonMgr.Instance.PrevousSeason)"), "2");
    EXPECT_EQ(Eval("return tostring(CS.WeatherEnum.Thunderstorm) .. CS.DayNightEnum.Night .. CS.CampEnum.My"),
              "323");
}

// The element records from the scripts: a server record made and filled, copied into the data of a
// server element (its resource id left with the creator), the defaults of a fresh record, the kinds
// by name, the hash-id bases and the grid-to-world transform; a handler added to the event.
TEST_F(ElementBaseScripts, TheScriptsMakeAndReadTheElementRecords) {
    EXPECT_EQ(Eval(R"(
local server = CS.SimpleElementData()
server:InitData(77, 5, 2, 10, -4, 0, CS.CampEnum.Enemy, 1)
server.resId = 900
local data = CS.NetElementDataBase()
local fresh = tostring(data.BuildingId) .. " " .. tostring(data.Id) .. " " .. tostring(data.level) .. " " ..
    tostring(data.HashId) .. " " .. tostring(data.ElementType == CS.SceneElementType.DefualtThings)
data:SetData(server)
data.Id = 4021
data.ElementType = CS.SceneElementType.MainCity
local heard = 0
data.ReplaceModelAct:Add(function() heard = heard + 1 end)
local t = CS.ElementPosTramsform()
local cell = CS.engine.Vector2Int()
cell.x, cell.y = 10, -4
local at = t:PosTransform(cell)
return fresh .. "|" .. tostring(data.roleId) .. " " .. tostring(data.level) .. " " .. tostring(data.x) .. "," ..
    tostring(data.y) .. " " .. tostring(data.camp == CS.CampEnum.Enemy) .. " " .. tostring(data.resIdx) .. " " ..
    tostring(data.HashId) .. " " .. tostring(data.ElementType) .. " " .. tostring(data.EventType) .. "|" ..
    tostring(CS.ElementHashId.MapGrid) .. " " .. tostring(CS.SceneElementType.Rivers) .. "|" ..
    tostring(at.x) .. " " .. tostring(at.y) .. " " .. tostring(at.z) .. "|" .. tostring(heard))"),
              "-1 -1 -1 -1 true|77 5 10,-4 true 1 4021 2 0|2000000 255|10.0 0.0 -4.0|0");
    EXPECT_THROW(Eval("CS.ElementHashId.MapGrid = 1 return ''"), lua::LuaException);  // a constant
}

}  // namespace
