// The engine's objects from a script: a game object made by name, a component added and found by
// class name and by class table (a lazily published one too), activation, the parent and the
// children, destruction; and the errors a script gets for what no class is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "script/engine_object_scripts.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_lazy_class.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace {

struct Case {
    std::string expression;
    std::string expected;  // the value's text, or a part of the error's message
    bool raises = false;
};

class EngineObjectScriptsTest : public ::testing::Test {
public:
    EngineObjectScriptsTest() {
        ScriptBinder& b = env.Binder();
        b.Bind<EngineObjectScripts>();
        b.Bind<EngineObjectScripts>();  // once an environment, however often asked
        b.Class<engine::Graphic>().Base<engine::Component>();
        b.Class<engine::Image>().Base<engine::Graphic>();
        // Button's class table waits until a script first touches it.
        lua::PublishLazyClass(env.L(), "engine.Button", kLazyButton);
        lua_pop(env.L(), 1);
    }

    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            try {
                const std::string got =
                    env.DoString("return tostring(" + c.expression + ")", "case").at(0).As<std::string>();
                if (c.raises)
                    ADD_FAILURE() << c.expression << ": no error, got " << got;
                else
                    EXPECT_EQ(got, c.expected) << c.expression;
            } catch (const lua::LuaException& e) {
                if (!c.raises)
                    ADD_FAILURE() << c.expression << ": " << e.what();
                else
                    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                        << c.expression << ": " << e.what();
            }
        }
    }

    static inline const lua::LazyClass kLazyButton{
        &typeid(engine::Button),
        [](lua_State* L, const void*) {
            lua::ClassInfo& cls = lua::ClassOf<engine::Button>(L);
            if (!lua::AdoptLazyClassTable(L, cls)) lua::PrepareClass(L, cls);
            ScriptBinder(L).Class<engine::Button>().Base<engine::Component>().Property(
                "interactable", [](engine::Button& button) { return button.Interactable(); });
        },
        nullptr};

    engine::Player player;
    lua::LuaEnv env;
};

TEST_F(EngineObjectScriptsTest, AScriptBuildsAViewAndFindsWhatItAdded) {
    env.DoString(R"(
      panel = CS.engine.GameObject('Panel')
      icon = CS.engine.GameObject('Icon')
      icon.transform.parent = panel.transform
      image = icon:AddComponent('Image')
      button = icon:AddComponent(CS.engine.Button)
    )",
                 "view");
    Run({
        {"panel.name", "Panel"},
        {"CS.engine.GameObject().name", "New Game Object"},
        {"panel.activeSelf", "true"},
        {"panel.transform.childCount", "1"},
        {"panel.transform:GetChild(0).gameObject == icon", "true"},
        {"icon.transform.parent.gameObject == panel", "true"},
        {"icon.transform.root == panel.transform", "true"},
        {"panel.transform:Find('Icon') == icon.transform", "true"},
        // Found again by name, by its class table and by a base's name; the same object each time.
        {"icon:GetComponent('Image') == image", "true"},
        {"icon:GetComponent(CS.engine.Image) == image", "true"},
        {"icon:GetComponent('Graphic') == image", "true"},
        {"image:GetComponent(CS.engine.Button) == button", "true"},
        {"button.interactable", "true"},  // the lazily bound class is the one pushed
        {"image.gameObject == icon and image.transform == icon.transform", "true"},
        {"panel:GetComponent('Image')", "nil"},
        {"CS.engine.GameObject.Find('Icon') == icon", "true"},
    });
    engine::GameObject* icon = engine::GameObject::Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(icon->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(icon->GetTransform()->Parent()->GetGameObject()->Name(), "Panel");
}

TEST_F(EngineObjectScriptsTest, ActivationDetachingAndDestructionReachTheScene) {
    env.DoString(R"(
      root = CS.engine.GameObject('Root')
      leaf = CS.engine.GameObject('Leaf')
      leaf.transform:SetParent(root.transform, false)
      root:SetActive(false)
    )",
                 "tree");
    Run({
        {"root.activeSelf", "false"},
        {"leaf.activeSelf", "true"},
        {"leaf.activeInHierarchy", "false"},
        {"(function() root:SetActive(true) return leaf.activeInHierarchy end)()", "true"},
        {"(function() leaf.transform.parent = nil return root.transform.childCount end)()", "0"},
        {"leaf.transform.parent", "nil"},
    });
    env.DoString("CS.engine.Object.Destroy(leaf)", "destroy");
    EXPECT_NE(engine::GameObject::Find("Leaf"), nullptr);  // at the end of the frame
    player.RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Leaf"), nullptr);
    Run({{"tostring(leaf):find('destroyed') ~= nil", "true"},
         {"(function() CS.engine.Object.Destroy(nil) return 'ok' end)()", "ok"}});
}

TEST_F(EngineObjectScriptsTest, WhatNoComponentClassIsRaisesAnError) {
    env.DoString("go = CS.engine.GameObject('Probe')", "probe");
    Run({
        {"go:AddComponent('NoSuchComponent')", "no component type is named 'NoSuchComponent'", true},
        {"go:GetComponent('image')", "no component type is named 'image'", true},  // names are exact
        {"go:AddComponent('Transform')", "'Transform' cannot be added by name", true},
        {"go:AddComponent('Graphic')", "'Graphic' cannot be added by name", true},
        {"go:AddComponent(CS.engine.GameObject)", "CS.engine.GameObject is not a component class", true},
        {"go:AddComponent({})", "a component class is a class name or a class table", true},
        {"go:AddComponent(7)", "a component class is a class name or a class table", true},
        {"go.GetComponentAt", "nil"},  // unknown members read nil
    });
    EXPECT_EQ(engine::GameObject::Find("Probe")->ComponentCount(), 1);  // its Transform only
}

}  // namespace
