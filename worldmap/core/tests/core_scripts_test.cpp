// What the scripts reach of the world map's core, from a real Lua VM.

#include <string>

#include <gtest/gtest.h>

#include "assets/worldmap/module_center.h"
#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/element_config.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/worldmap_core.h"

namespace {

// Brings up bindings, core, update runner and Lua VM for each test, and puts back the statics that
// the tests change.
class CoreScripts : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptBindings::Install();
        WorldmapCore::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
    }
    void TearDown() override {
        WorldmapCore::Reset();
        // These statics outlive the fixture, and later tests count on the starting values: the
        // vector test first expects 160 by 240.
        ModuleCenter::MapCullPart = {160.0f, 240.0f};
        GlobalSetting::IsUseComputeShader = false;
    }
    // Runs a chunk and reads its first result as a string. A chunk therefore has to return one:
    // numbers and booleans go through tostring, and chunks run only for their effect end in return
    // ''.
    std::string Eval(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "core scripts")[0].As<std::string>();
    }

    // As a fixture member it is constructed before SetUp and destroyed after TearDown.
    engine::Player player;
};

TEST_F(CoreScripts, GeometryAndSwitchesAreReadAndSetByTheScripts) {
    // A map 2080 wide in cells of 160 has 13 cells a row; z 240 is the start of the second row, so
    // the 1-based index is 13 + 1 = 14.
    EXPECT_EQ(Eval("return tostring(CS.ModuleCenter.GetCullIndex(0, 240))"), "14");
    // A static read and written as a whole value (vector members are the math bindings' own).
    Eval(
        "CS.ModuleCenter.MapCullPart = CS.ModuleCenter.MapSize CS.GlobalSetting.IsUseComputeShader = true "
        "return ''");
    EXPECT_EQ(ModuleCenter::MapCullPart.x, 2080.0f);
    EXPECT_EQ(ModuleCenter::MapCullPart.y, 3120.0f);
    EXPECT_TRUE(GlobalSetting::IsUseComputeShader);
    // The cull cell is now as large as the map, so z 3200 lies past the first 3120 and falls in
    // the second row: 1 + 1 = 2.
    EXPECT_EQ(Eval("return tostring(CS.ModuleCenter.GetCullIndex(0, 3200))"), "2") << "one cell a row now";
    EXPECT_EQ(Eval("return tostring(CS.MapHashUtil.GetCityPathHash(5, 3))"), "120005");
    EXPECT_EQ(
        Eval("return tostring(CS.ModuleCenter.prefabLoader ~= nil and CS.ModuleCenter.assetLoader ~= nil)"),
        "true");
}

// The vector statics' members: read from the scripts, a new value written back whole; a copy the
// scripts change leaves the static as it was.
TEST_F(CoreScripts, TheScriptsReadAndWriteTheVectorStaticsMembers) {
    EXPECT_EQ(Eval("local s = CS.ModuleCenter.MapSize return s.x .. ',' .. s.y"), "2080.0,3120.0");
    EXPECT_EQ(Eval("local p = CS.ModuleCenter.MapCullPart return p.x .. ',' .. p.y"), "160.0,240.0");
    Eval(
        "local s = CS.ModuleCenter.MapSize "
        "CS.ModuleCenter.MapCullPart = CS.engine.Vector2(s.x / 4, s.y / 6) return ''");
    // 2080 / 4 and 3120 / 6 both come to 520.
    EXPECT_EQ(ModuleCenter::MapCullPart.x, 520.0f);
    EXPECT_EQ(ModuleCenter::MapCullPart.y, 520.0f);
    // Reads the static a second time into q, since p alone would show the changed copy and prove
    // nothing about the static.
    EXPECT_EQ(Eval("local p = CS.ModuleCenter.MapCullPart p.x = 1 p.y = 2 "
                   "local q = CS.ModuleCenter.MapCullPart return q.x .. ',' .. q.y"),
              "520.0,520.0");
    EXPECT_EQ(ModuleCenter::MapCullPart.x, 520.0f);
}

// The Lua table has sparse integer keys, and the path under key 7 has to arrive on the C++ side
// unchanged.
TEST_F(CoreScripts, NodePathsFromAScriptTable) {
    Eval("CS.ElementConfig.SetConfig({[10009] = 'LOD', [7] = 'Top/Flag'}) return ''");
    std::string path;
    ASSERT_TRUE(ElementConfig::TryNodePath(7, path));
    EXPECT_EQ(path, "Top/Flag");
}

// The chunk returns ran right after StartDelayCall, so 'yes' is possible only if the callback ran
// before that call returned.
TEST_F(CoreScripts, ADelayOfZeroRunsTheScriptsFunctionAtOnce) {
    EXPECT_EQ(
        Eval("local ran = 'no' CS.DelayCallbackMgr.StartDelayCall(0, function() ran = 'yes' end) return ran"),
        "yes");
}

// Needs no VM, hence no fixture. The map's name goes between the asset's name and its extension:
// "block" with "_world" gives block_world.asset.
TEST(MapBasePaths, TablesAndConfigAssets) {
    EXPECT_EQ(MapBase::VerifyTbFile("gridInfo"), "Assets/Configs/gridInfo.txt");
    MapWorld map;
    map.mapName = "_world";
    EXPECT_EQ(map.GetPath("block"), "Assets/Configs/Map/block_world.asset");
}

}  // namespace
