// The fog as the scripts reach it, in a real Lua VM: the fog logic's instance and set-up, the
// vision switches and the scripts' vision lists (rows that are no list of visions are ignored).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/class_obj_pool.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

class FogScriptsTest : public ::testing::Test {
protected:
    FogScriptsTest() {
        FOWSystem::LogicScale = 1;
        ScriptBindings::Install();
        WorldmapFog::Startup();
        GameEntry::EnsureUpdateRunner();
        ZluaMgr::Instance().Init();
    }
    ~FogScriptsTest() override {
        FogVisionController::Instance().Reset();
        FogVisionController::Instance().Destroy();
        if (go) engine::Object::DestroyImmediate(go);
        engine::MainThread::Drain();
        WorldmapFog::Reset();
    }
    std::string Run(const std::string& chunk) {
        auto results = ZluaMgr::Instance().LuaEnv()->DoString(chunk, "fog scripts");
        return results.empty() || results[0].IsNil() ? std::string() : results[0].As<std::string>();
    }
    FogOfWar::FOWLogic* MakeLogic() {
        go = engine::GameObject::Create("FOWLogic");
        return go->AddComponent<FogOfWar::FOWLogic>();
    }

    engine::Player player;
    engine::GameObject* go = nullptr;
};

TEST_F(FogScriptsTest, TheScriptsFindTheFogLogicOnceItExistsAndStartIt) {
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance == nil)"), "true");
    FogOfWar::FOWLogic* logic = MakeLogic();
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance:Init(640, 1024))"), "true");
    ASSERT_NE(logic->System(), nullptr);
    EXPECT_EQ(FOWSystem::worldWidthSize, 640);
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance:Init(128000, 1024))"), "false")
        << "a thousand areas a side are refused";
}

TEST_F(FogScriptsTest, SwitchesAndVisionListsReachTheController) {
    FogOfWar::FOWLogic* logic = MakeLogic();
    ASSERT_TRUE(logic->Init(1024, 1024));
    FogVisionController& c = FogVisionController::Instance();
    c.visions[7] = Pool::ClassObjPool<FogVisionMask>::Get();
    c.visions[7]->fogLevel = eFOWLayer::Fog | eFOWLayer::Vision;
    logic->AddCharactor(7, eFOWLayer::Fog | eFOWLayer::Vision, 100, 100, 20, 20);

    // Not lists of visions: nothing happens.
    Run("local c = CS.FogVisionController.Instance "
        "c:AddVisionList(5) c:AddVisionList({{slotId = 'x', vision = 3}}) c:AddVisionList({7})");
    ASSERT_EQ(c.visions.count(7), 1u);
    IFOWRevealer* rev = nullptr;
    EXPECT_TRUE(logic->GetCharactor(7, rev));

    // A list without slot 7 takes its vision away (slot 8 has no record and is skipped).
    Run("CS.FogVisionController.Instance:AddVisionList({{slotId = 8, vision = 10}})");
    EXPECT_EQ(c.visions.count(7), 0u);
    EXPECT_TRUE(c.visions.empty());
    EXPECT_FALSE(logic->GetCharactor(7, rev));

    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(7))"), "false");
    Run("CS.FogVisionController.Instance.IsNotNeedVision = true");
    EXPECT_TRUE(c.IsNotNeedVision());
    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(7))"), "true");
    Run("CS.FogVisionController.Instance.IsNotNeedVision = false "
        "CS.FogVisionController.Instance:SetOpenAllFog(true)");
    EXPECT_TRUE(FogVisionController::OpenAllFog);
    Run("CS.FogVisionController.OpenAllFog = false "
        "CS.FogVisionController.Instance:OnChangedFogVision(CS.FogVisionType.RoyalBoss)");
    EXPECT_FALSE(FogVisionController::OpenAllFog);
    EXPECT_EQ(c.CurVisionType, FogVisionType::RoyalBoss);
}

}  // namespace
