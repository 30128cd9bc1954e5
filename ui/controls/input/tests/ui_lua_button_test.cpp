/*
 * Binds script handlers to an engine button through UILuaButton, presses the button and looks at
 * what the handler recorded and what stays alive. The fixture gives each test a fresh Lua state
 * and one object that carries both components. Handlers append to the script table hits, which
 * Hits reads and empties; Alive counts the entries of a weak table to show whether the component
 * still holds a function or an argument table. The last test takes the value form of the binding
 * through GameUtility instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/controls/input/ui_lua_button.h"
#include "util/game_utility.h"

namespace {

class UILuaButtonTest : public ::testing::Test {
protected:
    UILuaButtonTest() {
        UILuaButton::BindScript(env.Binder());
        // The weak table does not keep its values alive, so an entry lasts only while something
        // else, here the bound component, refers to it. A hit reads tag, argument count and second
        // argument, as in second:2:b.
        env.DoString(R"lua(
            hits = {}
            weak = setmetatable({}, { __mode = "v" })
            function Handler(tag)
                local f = function(go, args)
                    hits[#hits + 1] = tag .. ":" .. tostring(#args) .. ":" .. tostring(args[2])
                end
                weak[tag] = f
                return f
            end
        )lua",
                     "setup");
        go = engine::GameObject::Create("Btn");
        button = go->AddComponent<engine::Button>();
        lua = go->AddComponent<UILuaButton>();
        env.SetGlobal("btn", lua);
    }
    std::vector<std::string> Hits() {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : env.Global("hits").Values())
            out.push_back(v.As<std::string>());
        env.DoString("hits = {}", "clear");
        return out;
    }
    // The number of entries of the weak table still alive after a full collection.
    int Alive() {
        // A reference that a finalizer drops in the first collection leaves its object to be
        // collected in the second.
        env.FullGc();
        env.FullGc();
        return env.DoString("local n = 0 for _ in pairs(weak) do n = n + 1 end return n", "count")[0]
            .As<int>();
    }

    engine::Player player;
    lua::LuaEnv env;
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    UILuaButton* lua = nullptr;
};

TEST_F(UILuaButtonTest, ASecondHandlerReplacesTheFirstAndRunTimeListenersButNotTheTemplates) {
    std::vector<std::string> others;
    button->onClick.AddPersistentListener(engine::Unowned([&others] { others.push_back("template"); }));
    button->onClick.AddListener(engine::Unowned([&others] { others.push_back("run-time"); }));
    // The do block keeps t local, so after the chunk only the component's argument list holds the
    // table.
    env.DoString("do local t = {} weak.args = t btn:AddClick(Handler('first'), { t, 7 }) end", "first");
    EXPECT_EQ(lua->mArgs.size(), 2u);
    env.DoString("btn:AddClick(Handler('second'), { 'a', 'b' })", "second");
    button->Press();
    EXPECT_EQ(Hits(), (std::vector<std::string>{"second:2:b"})) << "the object and the array";
    EXPECT_EQ(others, (std::vector<std::string>{"template"}));
    EXPECT_EQ(Alive(), 1) << "the first function and its argument table are released";
    EXPECT_EQ(env.DoString("return weak.second ~= nil", "left")[0].As<bool>(), true);
}

TEST_F(UILuaButtonTest, DestroyingTheObjectReleasesTheHandler) {
    env.DoString("do local t = {} weak.args = t btn:AddClick(Handler('only'), { t }) end", "bind");
    // The two entries are the function and its argument table; OnDestroy drops both.
    EXPECT_EQ(Alive(), 2);
    engine::Destroy(go);
    player.RunFrame();
    EXPECT_EQ(Alive(), 0);
}

TEST_F(UILuaButtonTest, WithoutAButtonNothingIsBoundAndAClickWithoutAHandlerDoesNothing) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* alone = bare->AddComponent<UILuaButton>();
    env.SetGlobal("alone", alone);
    // AddClick returns before it stores anything when there is no button beside the component.
    env.DoString("alone:AddClick(Handler('none'), {})", "bare");
    EXPECT_FALSE(alone->HasHandler());
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(Hits().empty());
}

TEST_F(UILuaButtonTest, GameUtilityReachesItByItsRegisteredName) {
    engine::ComponentTypes::Register<UILuaButton>("UILuaButton");
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* otherButton = other->AddComponent<engine::Button>();
    // Static, so that the lambda can add to it without a capture; the assignment below resets it
    // if the test runs more than once in a process.
    static int values = 0;
    values = 0;
    ScriptFunction counter(
        [](std::span<const Rw::Reflection::Value> args) { values += static_cast<int>(args.size()); });
    GameUtility::AddButtonClick(otherButton, counter,
                                {Rw::Reflection::Value::From(1), Rw::Reflection::Value::From(2)});
    ASSERT_NE(other->GetComponent<UILuaButton>(), nullptr);
    otherButton->Press();
    EXPECT_EQ(values, 2);
}

}  // namespace
