// The script window's loaders and captures as the scripts call them, on a real Lua VM: template
// instances handed to a script function, the image guard, trails cleared, and the screenshot's
// path handed back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/render/camera_picture.h"
#include "platform/render/render_texture_state.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_picture.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "ui/framework/windows/window_bindings.h"

namespace window_test {
namespace {

// Each test gets its own Lua VM and a single window, made directly on a bare object instead of
// being opened through the manager. Scripts reach it through the global named window, so what is
// tested is the bound method as a script calls it.
class LuaWindowResourceScriptsTest : public WindowFixture {
protected:
    LuaWindowResourceScriptsTest() {
        ScriptBindings::BindPool(env.Binder());
        ScriptBindings::BindUiEvents(env.Binder());
        BindWindowScripts(env.Binder());
        window = engine::GameObject::Create("ScriptedWindow")->AddComponent<LuaWindowBase>();
        window->WindowID = "ScriptedWindow";
        env.SetGlobal("window", static_cast<LuaWindowBase*>(window));
    }
    ~LuaWindowResourceScriptsTest() override {
        // These are static and outlive the fixture; left as they are, the preloaded effect of one
        // test would still be there in the next.
        WindowManager::UIModelDict.clear();
        engine::RenderTextureState::Reset();
        engine::CameraPicture::SetPainter(nullptr);
    }
    // Checks done before each frame, so nothing runs when it already holds, and gives up after 20
    // frames without reporting it. The expectation that follows a call has to catch the timeout.
    template <class F>
    void RunUntil(F done) {
        for (int i = 0; i < 20 && !done(); ++i)
            player.RunFrame();
    }

    lua::LuaEnv env;
    LuaWindowBase* window = nullptr;
};

TEST_F(LuaWindowResourceScriptsTest, ScriptsGetTemplateInstancesThroughTheirFunctions) {
    // The effect sits in the dictionary under its full path and needs no load, while the model
    // exists as a template on disk. That difference decides the order of the names below.
    WindowManager::UIModelDict["Assets/Art/Effect/Prefab/Fx.prefab"] = engine::GameObject::Create("Fx");
    dir.Write("Assets/Art/Prefab/Models/God.prefab", R"({"name": "God"})");
    env.DoString(R"(
        names = {}
        window:LoadEffect("Fx", function(go) names[#names + 1] = go.name end, 4)
        window:LoadGodGeneral("God", function(go) names[#names + 1] = go.name end, 4)
        window:LoadImage("Hero/a", nil, function(sprite) noImage = sprite == nil end, 4)
    )",
                 "loaders");
    // No frame has run yet: a count of 1 means the effect's function was called inside LoadEffect
    // and the model's was not. names[1] is thus the effect and names[2] the model.
    ASSERT_EQ(env.DoString("return #names", "n")[0].As<int>(), 1) << "the preloaded effect at once";
    EXPECT_EQ(env.DoString("return names[1]", "fx")[0].As<std::string>(), "Fx(Clone)");
    EXPECT_TRUE(env.Global("noImage").As<bool>()) << "without an image: none, at once";
    RunUntil([&] { return env.DoString("return #names", "n")[0].As<int>() >= 2; });
    EXPECT_EQ(env.DoString("return names[2]", "god")[0].As<std::string>(), "God(Clone)");
}

TEST_F(LuaWindowResourceScriptsTest, ScriptsClearTrailsAndCaptureTheScreen) {
    engine::UIPicture::Install();
    // The path is global to the process, so it is pointed at the test's directory and put back at
    // the end. An ASSERT added in between would return early and skip the restore.
    const std::string persistent = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(dir.Path().string());
    engine::GameObject* root = engine::GameObject::Create("Trails");
    engine::GameObject* child = engine::GameObject::Create("Trail");
    // The trail sits on a child while the script passes the root, so the reset has to go down the
    // hierarchy to clear its one position.
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto* trail = child->AddComponent<engine::TrailRenderer>();
    trail->AddPosition({1, 2, 3});
    engine::GameObject* shot = engine::GameObject::Create("Shot");
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(shot);
    rect->SetSizeDelta({40, 30});
    env.SetGlobal("trails", root->GetTransform());
    env.SetGlobal("rect", rect);
    env.SetGlobal("zero", engine::Vector2{});
    env.DoString(R"(
        window:ResetTrailRenderer(trails)
        window:CaptureScreen(rect, zero, function(path) shotPath = path end)
    )",
                 "captures");
    EXPECT_EQ(trail->PositionCount(), 0u);
    RunUntil([&] { return !env.Global("shotPath").IsNil(); });
    const std::string path = env.Global("shotPath").As<std::string>();
    EXPECT_EQ(std::filesystem::path(path).filename(), "Screenshot.jpg");
    EXPECT_TRUE(std::filesystem::exists(path));
    engine::Application::SetPersistentDataPath(persistent);
}

}  // namespace
}  // namespace window_test
