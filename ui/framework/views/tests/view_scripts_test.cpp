// The radar chart as templates and scripts see it once the framework has started.
#include "ui/framework/views/view_scripts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/res_cache_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/render_property.h"
#include "util/game_entry.h"

namespace {

TEST(ViewScriptsTest, ATemplateSetsTheChartsLookAndTheScriptsItsValues) {
    UIViews::Startup();
    engine::test::ScratchDir dir;
    const nlohmann::json chart = {{"type", "RenderProperty"},
                                  {"m_Sum", 6},
                                  {"m_IsBG", true},
                                  {"m_Sizes", {120, 80}},
                                  {"TypeProperty", "LineOnTop"},
                                  {"m_PropertyColor", {255, 0, 0, 128}},
                                  {"m_MinValues", 2.0},
                                  {"m_MaxValues", 8.0},
                                  {"m_LineSum", 3},
                                  {"m_IsDrawLine", true}};
    const nlohmann::json t = {{"name", "Radar"}, {"components", {{{"type", "RectTransform"}}, chart}}};
    dir.Write("Radar.prefab", t.dump());
    engine::Player player;
    engine::ResourceComponent resource(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* made = nullptr;
    resource.LoadAsset("Radar.prefab",
                       {[&made](const std::string&, engine::Object* asset, float, const std::any&) {
                            made = engine::Object::Instantiate(dynamic_cast<engine::GameObject*>(asset));
                        },
                        [](const std::string& name, engine::LoadResourceStatus, const std::string& message,
                           const std::any&) { ADD_FAILURE() << name << ": " << message; }});
    for (int i = 0; i < 3 && !made; ++i)
        player.RunFrame();
    ASSERT_NE(made, nullptr);
    auto* radar = made->GetComponent<RenderProperty>();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->m_Sum, 6u);
    EXPECT_TRUE(radar->m_IsBG);
    EXPECT_FLOAT_EQ(radar->m_Sizes.x, 120.0f);
    EXPECT_EQ(radar->TypeProperty, PropertyAndLine::LineOnTop);
    EXPECT_EQ(radar->m_PropertyColor.r, 255);
    EXPECT_EQ(radar->m_PropertyColor.a, 128);
    EXPECT_EQ(radar->m_LineSum, 3u);

    lua::LuaEnv env;
    UIViews::BindScripts(env.Binder());
    env.SetGlobal("radar", radar);
    env.DoString("radar:UpdateValue(1, 5, 9, 4, 3)\nassert(radar.m_Sum == 6)", "radar");
    EXPECT_EQ(radar->m_CurrValue, (std::vector<float>{2, 5, 8, 4, 3})) << "clamped to the template's bounds";
}

}  // namespace
