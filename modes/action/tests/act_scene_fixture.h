#pragma once
// A boss scene in a test: the scene object with its "EntityContainer", entity templates that load
// when the test says so, a real Lua VM holding "ActBattleMgr" and "MapCsharpBridgeMgr" tables that
// write down every call, and the device vibrations seen.

#include <functional>
#include <string>
#include <vector>

#include "modes/action/action_startup.h"
#include "modes/action/tests/action_fixture.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"

namespace action_test {

inline constexpr const char* kSceneScripts = R"(
calls = {}
local function add(line) calls[#calls + 1] = line end
ActBattleMgr = {}
for _, name in ipairs({'OnDestroy', 'OnMyRoleDamage', 'NotifyBossHeath', 'NotifyLockBossChanged',
    'NotifySkillKeyCode', 'Update', 'NotifyHeroLoadCallback', 'NotifyDeath', 'NotifyRevive',
    'SetGraySkill', 'NotifyBuffChanged', 'NotifyCollect', 'ShowBuffTextTips', 'OnAddOrDelBuff',
    'CreateAction', 'SendPickUpItem', 'SetGuideState'}) do
  ActBattleMgr[name] = function(self, ...)
    assert(self == ActBattleMgr, name .. ' called without its table')
    if name == 'Update' then return end
    local parts = {name}
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    add(table.concat(parts, ' '))
  end
end
MapCsharpBridgeMgr = {}
function MapCsharpBridgeMgr:SendMessageByInt(id, v) add('msg ' .. id .. ' ' .. v) end
function joined() return table.concat(calls, ';') end
)";

class SceneFixture : public ActionFixture {
protected:
    SceneFixture() {
        // The fixture's recording text hooks stay in place of the text manager's.
        const ActSceneLinks recording = ActSceneLinks::Get();
        ModesAction::Startup();
        ActSceneLinks::Get().createFloatingText = recording.createFloatingText;
        ActSceneLinks::Get().hasFloatingTextStyle = recording.hasFloatingTextStyle;
        RegisterStubs();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(kSceneScripts);
        MapLuaNetBridge::ResetInstance();
        ActScene::LoadTemplate = [this](const std::string& url,
                                        std::function<void(engine::GameObject*)> done) {
            urls.push_back(url);
            pending.push_back(std::move(done));
        };
        ActScene::Vibrate = [this](std::int32_t s) { vibrations.push_back(s); };
        root = engine::GameObject::Create("BossScene");
        engine::GameObject::Create("EntityContainer")->GetTransform()->SetParent(root->GetTransform(), false);
        scene = root->AddComponent<BossActSceneController>();
        player.RunFrame();
    }
    ~SceneFixture() override {
        if (scene) engine::Object::DestroyImmediate(root);
        ActScene::LoadTemplate = nullptr;
        ActScene::Vibrate = nullptr;
        ActScene::WarmModel = nullptr;
        MapLuaNetBridge::ResetInstance();
    }

    // Finishes the template loads still waiting (each with the template, or none).
    void FinishLoads(std::size_t count, bool ok = true) {
        for (std::size_t i = 0; i < count && !pending.empty(); ++i) {
            auto done = std::move(pending.front());
            pending.erase(pending.begin());
            done(ok ? Template() : nullptr);
        }
    }
    engine::GameObject* Template() {
        if (!templ) templ = MakeContainerTemplate();
        return templ;
    }
    // The Lua calls so far, joined by ';'.
    std::string Calls() { return ZluaMgr::Instance().LuaEnv()->Global("joined").Call<std::string>(); }
    // Loads every template and starts the fight: the scene in Game, the own role made and bound.
    ActEntity* ReadyWithRole(std::int32_t index = 1, std::int64_t userId = 900) {
        FinishLoads(pending.size());
        scene->SetCurState(ActGameState::Game);
        ActGameModel::UserId = userId;
        auto role = Object(index, ArpgSpriteType::RoleSprite, 1);
        role->roleId = userId;
        ActEntity* me = ActScene::EntityService->CreateHero(ArpgSpriteType::RoleSprite, role, 1);
        scene->InitMainRole(userId);
        return me;
    }

    engine::GameObject* root = nullptr;
    BossActSceneController* scene = nullptr;
    engine::GameObject* templ = nullptr;
    std::vector<std::string> urls;
    std::vector<std::function<void(engine::GameObject*)>> pending;
    std::vector<std::int32_t> vibrations;
};

}  // namespace action_test
