// What the scripts reach of the element base, from a real Lua VM.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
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

}  // namespace
