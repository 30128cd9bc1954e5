// The radar chart as templates and scripts see it once the framework has started.
#include "ui/framework/views/view_scripts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/res_cache_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "ui/framework/views/nft_render_tool.h"
#include "ui/framework/views/render_property.h"
#include "util/game_entry.h"

namespace {

// An instance of the template `file` of dir, loaded within three frames (null, reported, when not).
engine::GameObject* Made(const engine::test::ScratchDir& dir, engine::Player& player,
                         const std::string& file) {
    engine::ResourceComponent resource(dir.Path(), engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* made = nullptr;
    resource.LoadAsset(file,
                       {[&made](const std::string&, engine::Object* asset, float, const std::any&) {
                            // The caller gets a copy made from the loaded asset, not the asset
                            // itself, so what a test reads has come through both the load and the
                            // copying.
                            made = engine::Object::Instantiate(dynamic_cast<engine::GameObject*>(asset));
                        },
                        [](const std::string& name, engine::LoadResourceStatus, const std::string& message,
                           const std::any&) { ADD_FAILURE() << name << ": " << message; }});
    // Frames run until the copy exists. A failed load leaves made null and uses up all three
    // frames; ADD_FAILURE does not end the test, so callers assert on the result before they use
    // it.
    for (int i = 0; i < 3 && !made; ++i)
        player.RunFrame();
    return made;
}

TEST(ViewScriptsTest, ATemplateSetsTheChartsLookAndTheScriptsItsValues) {
    UIViews::Startup();
    engine::test::ScratchDir dir;
    // Enumerators are written by name, sizes as an x, y pair and colours as four channels from 0
    // to 255, alpha last.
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
    // A braced list of string-keyed pairs becomes a JSON object and other lists become arrays, so
    // components is an array of two objects here. Dropping a pair of braces would change the shape
    // without a compile error.
    const nlohmann::json t = {{"name", "Radar"}, {"components", {{{"type", "RectTransform"}}, chart}}};
    dir.Write("Radar.prefab", t.dump());
    engine::Player player;
    engine::GameObject* made = Made(dir, player, "Radar.prefab");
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
    // Of the five values, 1 is raised to the minimum 2 and 9 is lowered to the maximum 8. The
    // chart keeps five values although m_Sum is 6, so the list follows the arguments, not the
    // count. The Lua assert checks that scripts read the m_Sum the template set.
    env.DoString("radar:UpdateValue(1, 5, 9, 4, 3)\nassert(radar.m_Sum == 6)", "radar");
    EXPECT_EQ(radar->m_CurrValue, (std::vector<float>{2, 5, 8, 4, 3})) << "clamped to the template's bounds";
}

TEST(ViewScriptsTest, ATemplateCountBeyondWhatAFrameDrawsIsRefused) {
    UIViews::Startup();
    engine::test::ScratchDir dir;
    engine::Player player;
    for (const char* field : {"m_Sum", "m_LineSum"}) {
        SCOPED_TRACE(field);
        // 4294967295 is the largest 32-bit unsigned value, so it fits such a field and has to be
        // turned down by the limit of 1024 itself.
        const nlohmann::json chart = {{"type", "RenderProperty"}, {field, 4294967295u}};
        const std::string file = std::string(field) + ".prefab";
        dir.Write(file, nlohmann::json{{"name", "Radar"}, {"components", {chart}}}.dump());
        engine::ResourceComponent resource(dir.Path(), engine::AssetFolder::ReadOn::Caller);
        std::string failure;
        bool loaded = false;
        resource.LoadAsset(
            file, {[&loaded](const std::string&, engine::Object*, float, const std::any&) { loaded = true; },
                   [&failure](const std::string&, engine::LoadResourceStatus, const std::string& message,
                              const std::any&) { failure = message; }});
        // Either callback ends the wait. If neither comes, failure stays empty and the search for
        // the message below fails, so a load that never finishes cannot pass as a refusal.
        for (int i = 0; i < 3 && failure.empty() && !loaded; ++i)
            player.RunFrame();
        EXPECT_FALSE(loaded);
        EXPECT_NE(failure.find("is not a count of at most 1024"), std::string::npos) << failure;
    }
}

TEST(ViewScriptsTest, ATemplatesPictureToolHoldsItsCameraForTheScripts) {
    UIViews::Startup();
    engine::test::ScratchDir dir;
    // RtCamera holds the name of a child object, and loading has to turn it into a reference to
    // that child's Camera component.
    const nlohmann::json t = {{"name", "Nft"},
                              {"components", {{{"type", "NFTRenderTool"}, {"RtCamera", "Cam"}}}},
                              {"children", {{{"name", "Cam"}, {"components", {{{"type", "Camera"}}}}}}}};
    dir.Write("Nft.prefab", t.dump());
    engine::Player player;
    engine::GameObject* made = Made(dir, player, "Nft.prefab");
    ASSERT_NE(made, nullptr);
    auto* tool = made->GetComponent<NFTRenderTool>();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->RtCamera.Get(), nullptr);
    EXPECT_EQ(tool->RtCamera->GetGameObject()->Name(), "Cam") << "the copy's own camera";
    // The template's own camera object is called Cam too, so the name alone would not tell the two
    // apart; the parent shows that the reference was moved to the copy's child.
    EXPECT_EQ(tool->RtCamera->GetGameObject()->GetTransform()->Parent(), made->GetTransform());

    lua::LuaEnv env;
    UIViews::BindScripts(env.Binder());
    env.SetGlobal("tool", tool);
    engine::Camera* camera = tool->RtCamera.Get();
    // The script reads the camera, clears the field, checks that it reads back as nil and puts the
    // camera back. The result goes through tostring because it is fetched as a string, and a
    // missing camera or a failed clearing gives "false".
    EXPECT_EQ(env.DoString(R"(local c = tool.RtCamera
                              tool.RtCamera = nil
                              local cleared = tool.RtCamera == nil
                              tool.RtCamera = c
                              return tostring(c ~= nil and cleared))",
                           "nft")[0]
                  .As<std::string>(),
              "true");
    // The round trip through Lua has to restore the very same camera object.
    EXPECT_EQ(tool->RtCamera.Get(), camera);
}

}  // namespace
