#pragma once
// Script windows on a real Lua VM: a recording message manager as the entry script ("heard"
// collects every message and every call of a recorded window table, in order), the framework's
// script surface, a clock the back-key guard reads, and templates of script windows under exact
// names (the back key tells windows by name).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/input/input.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "ui/framework/windows/ui_framework_links.h"
#include "util/game_utility.h"

namespace window_test {

inline const char* kLuaWindowEntry = R"lua(
heard = {}
local function describe(v)
    local t = type(v)
    if t == "string" or t == "number" or t == "boolean" then return tostring(v) end
    return t
end
MessageManager = {
    FireMessage = function(id, args)
        local parts = {}
        for _, v in ipairs(args) do parts[#parts + 1] = describe(v) end
        heard[#heard + 1] = id .. "(" .. table.concat(parts, ",") .. ")"
    end
}
local entries = { "Awake", "Start", "OnOpen", "OnActive", "OnDeactive", "OnOpenAnimationEnd", "OnClose",
                  "OnEnable", "OnDisable", "Update", "OnApplicationFocus", "OnDestroy", "OnQuit",
                  "StartCloseAnimation" }
-- A window table recording the entries named (all of them when none is named).
function Recorder(name, only)
    local t = {}
    for _, e in ipairs(only or entries) do
        t[e] = function(...)
            local parts = {}
            for i = 1, select("#", ...) do parts[#parts + 1] = describe((select(i, ...))) end
            heard[#heard + 1] = name .. "." .. e .. "(" .. table.concat(parts, ",") .. ")"
        end
    end
    _G[name] = t
    return t
end
)lua";

inline bool& LuaWindowEntryActive() {
    static bool active = false;
    return active;
}

class LuaWindowFixture : public WindowFixture {
protected:
    LuaWindowFixture() {
        static const bool once = [] {
            engine::ComponentTypes::Register<LuaWindowBase>("LuaWindowBase");
            RegisterWindowTemplateFields("LuaWindowBase");
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                if (!LuaWindowEntryActive()) return;
                env.DoString(
                    std::string("package.preload['Common/entry'] = function() ") + kLuaWindowEntry + " end",
                    "test entry");
            });
            return true;
        }();
        (void)once;
        engine::Input::Reset();
        UIFramework::Startup();
        LuaWindowEntryActive() = true;
        ZluaMgr::Instance().Init();
        LuaWindowBase::lastCloseWindowTs = 0;
        LuaWindowBase::enableEscape = true;
        auto* slot = Rw::Patch::Registry::Instance().Find("GameUtility", "GetCurrentTimestamp");
        slot->Set<std::int64_t(GameUtility*)>([clock = now](GameUtility*) { return *clock; });
    }
    ~LuaWindowFixture() override {
        LuaWindowEntryActive() = false;
        LuaWindowBase::lastCloseWindowTs = 0;
        LuaWindowBase::enableEscape = true;
        engine::Input::Reset();
        UIFramework::Reset();
    }

    lua::LuaEnv& Env() { return *ZluaMgr::Instance().LuaEnv(); }
    void Lua(const std::string& code) { Env().DoString(code, "test"); }
    // What the scripts heard so far; cleared.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const lua::LuaRef& v : Env().Global("heard").Values())
            out.push_back(v.As<std::string>());
        Lua("heard = {}");
        return out;
    }

    // A script window template under the exact name: a rect, the window, the children given.
    void ScriptTemplate(const std::string& name, nlohmann::json fields = nlohmann::json::object(),
                        nlohmann::json children = nlohmann::json::array()) {
        fields["type"] = "LuaWindowBase";
        nlohmann::json t = {
            {"name", name}, {"components", {{{"type", "RectTransform"}}, fields}}, {"children", children}};
        dir.Write(WindowManager::WindowTemplatePath(name), t.dump());
    }
    // Opens the window and runs the frame of its start step.
    LuaWindowBase* OpenScript(const std::string& name, const WindowArgs& args = {}) {
        bool answered = false;
        WindowBase* result = nullptr;
        WindowManager::OpenWindowAsync(
            name,
            [&answered, &result](WindowBase* w) {
                answered = true;
                result = w;
            },
            args);
        for (int i = 0; i < 5 && !answered; ++i)
            player.RunFrame();
        EXPECT_TRUE(answered) << name;
        player.RunFrame();  // the start step
        return dynamic_cast<LuaWindowBase*>(result);
    }
    // The back key in the next frame.
    void PressBack() {
        engine::Input::QueueKeys({engine::KeyCode::Escape});
        player.RunFrame();
    }

    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1'000'000);
};

}  // namespace window_test
