// The fog as the scripts reach it, in a real Lua VM: the fog logic's instance and set-up, the
// vision switches and the scripts' vision lists (rows that are no list of visions are ignored).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "worldmap/elements/fog/fog_links.h"
#include "worldmap/elements/fog/fog_vision_controller.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/fow_render.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

// Chunks run in the game's Lua VM through Run, and the tests then check the C++ side, or the other
// way round. Set-up is done in the constructor and undone in the destructor; the player is a
// member, so it is still alive while the destructor body destroys the logic's node.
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
        // The node is null in tests that make no logic.
        if (go) engine::Object::DestroyImmediate(go);
        engine::MainThread::Drain();
        WorldmapFog::Reset();
    }
    std::string Run(const std::string& chunk) {
        auto results = ZluaMgr::Instance().LuaEnv()->DoString(chunk, "fog scripts");
        // Just the first result is handed back, and both no result and nil become an empty string.
        // The chunks wrap booleans in tostring so that they arrive as text.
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
    // Before the component exists, the script sees nil instead of an error.
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance == nil)"), "true");
    FogOfWar::FOWLogic* logic = MakeLogic();
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance:Init(640, 1024))"), "true");
    ASSERT_NE(logic->System(), nullptr);
    EXPECT_EQ(FOWSystem::worldWidthSize, 640);
    // 128000 / 128 = 1000 areas along one side; the refusal reaches the script as false.
    EXPECT_EQ(Run("return tostring(CS.FogOfWar.FOWLogic.instance:Init(128000, 1024))"), "false")
        << "a thousand areas a side are refused";
}

TEST_F(FogScriptsTest, SwitchesAndVisionListsReachTheController) {
    FogOfWar::FOWLogic* logic = MakeLogic();
    ASSERT_TRUE(logic->Init(1024, 1024));
    FogVisionController& c = FogVisionController::Instance();
    // Slot 7 is given a mask and a revealer by hand, so that both can be seen to stay or go.
    c.visions[7] = Pool::ClassObjPool<FogVisionMask>::Get();
    c.visions[7]->fogLevel = eFOWLayer::Fog | eFOWLayer::Vision;
    logic->AddCharactor(7, eFOWLayer::Fog | eFOWLayer::Vision, 100, 100, 20, 20);

    // Not lists of visions: nothing happens.
    Run("local c = CS.FogVisionController.Instance "
        "c:AddVisionList(5) c:AddVisionList({{slotId = 'x', vision = 3}}) c:AddVisionList({7})");
    // The three calls pass a number, a row whose slotId is text and a list holding a number. Had
    // any of them been taken as a valid list without slot 7, its record would be gone.
    ASSERT_EQ(c.visions.count(7), 1u);
    IFOWRevealer* rev = nullptr;
    EXPECT_TRUE(logic->GetCharactor(7, rev));

    // A list without slot 7 takes its vision away (slot 8 has no record and is skipped).
    Run("CS.FogVisionController.Instance:AddVisionList({{slotId = 8, vision = 10}})");
    EXPECT_EQ(c.visions.count(7), 0u);
    EXPECT_TRUE(c.visions.empty());
    // The revealer goes with the mask, so the slot leaves no open patch behind in the logic.
    EXPECT_FALSE(logic->GetCharactor(7, rev));

    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(7))"), "false");
    // The script assigns a property, which the C++ side reads through a method. The slot has no
    // record, so the true that follows comes from this switch alone.
    Run("CS.FogVisionController.Instance.IsNotNeedVision = true");
    EXPECT_TRUE(c.IsNotNeedVision());
    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(7))"), "true");
    Run("CS.FogVisionController.Instance.IsNotNeedVision = false "
        "CS.FogVisionController.Instance:SetOpenAllFog(true)");
    EXPECT_TRUE(FogVisionController::OpenAllFog);
    // The flag is static and is cleared here through the class itself, after being set through the
    // instance above.
    Run("CS.FogVisionController.OpenAllFog = false "
        "CS.FogVisionController.Instance:OnChangedFogVision(CS.FogVisionType.RoyalBoss)");
    EXPECT_FALSE(FogVisionController::OpenAllFog);
    EXPECT_EQ(c.CurVisionType, FogVisionType::RoyalBoss);
}

// A script dissolves a cloud: the component found on the cloud model, its switch and strength,
// the node gone once the tween ends.
TEST_F(FogScriptsTest, TheScriptsDissolveACloud) {
    engine::GameObject* cloud = engine::GameObject::Create("yun");
    engine::GameObject* miwu = engine::GameObject::Create("miwu");
    miwu->GetTransform()->SetParent(cloud->GetTransform(), false);
    // The renderer and its material have to be in place under the cloud before the animation
    // component is added, because its material is checked straight afterwards.
    miwu->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(nullptr));
    auto* anim = cloud->AddComponent<GridYunRemoveAnim>();
    // This shared copy keeps the material readable independently of the component that owns it.
    const auto mat = anim->_mat;
    ASSERT_TRUE(mat);
    // The reference turns false once the node is destroyed, whereas the raw pointer would dangle.
    engine::Ref<engine::GameObject> alive(cloud);
    ZluaMgr::Instance().LuaEnv()->SetGlobal("cloud", anim);
    // The value is read before StartAnim, so -0.5 is the strength at rest and not a step of the
    // tween.
    EXPECT_EQ(Run("local before = cloud.myValue2 cloud:StartAnim() return tostring(before)"), "-0.5");
    EXPECT_EQ(mat->GetFloat("_rongjiekaiguan"), 1.0f);
    // Forty frames are enough for the tween to end and for the node to be destroyed.
    player.RunFrames(40);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Run("return tostring(tostring(cloud):find('destroyed') ~= nil)"), "true")
        << "the script's handle reads as destroyed once the node is gone";
}

// Vision rows the scripts make, the layer names and the position test.
TEST_F(FogScriptsTest, TheScriptsMakeVisionRowsAndTestPositionsByLayer) {
    FogOfWar::FOWLogic* logic = MakeLogic();
    ASSERT_TRUE(logic->Init(1024, 1024));
    FogVisionController& c = FogVisionController::Instance();
    c.visions[7] = Pool::ClassObjPool<FogVisionMask>::Get();
    // The row is an object made through the binding, unlike the plain tables used before. Slot 8
    // has no record, so the loss of slot 7 is what shows that the list was accepted.
    Run("local row = CS.FogVisionController.VisionData() row.slotId = 8 row.vision = 3 "
        "CS.FogVisionController.Instance:AddVisionList({row})");
    EXPECT_EQ(c.visions.count(7), 0u) << "the list of rows was taken (slot 7 is not in it)";
    // The three digits are Fog 2, Vision 1 and the battle layer 1, which is therefore the Vision
    // layer.
    EXPECT_EQ(Run("return tostring(CS.eFOWLayer.Fog) .. CS.eFOWLayer.Vision .. "
                  "CS.FogVisionController.BattleFogLayer"),
              "211");
    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(CS.eFOWLayer.Fog, "
                  "CS.engine.Vector3(5, 0, -5)))"),
              "false")
        << "no matrix yet";
    // There is still no matrix, so the true below comes from the fog being hidden.
    c.isShow = false;
    EXPECT_EQ(Run("return tostring(CS.FogVisionController.Instance:IsInVision(CS.eFOWLayer.Vision, "
                  "CS.engine.Vector3(5, 0, -5)))"),
              "true");
    // The controller is shared between tests, so the fog is shown again before leaving.
    c.isShow = true;
}

// Both element classes must have a base step registered for loading and for hiding, so that a
// patch can look it up by class and operation name. No fixture is used, so the test sets up no VM
// of its own.
TEST(FogPatchBases, TheFogElementsOfferTheirBaseSteps) {
    for (const char* cls : {"FogVision", "FogVisionStamp"})
        for (const char* op : {"OnEntityLoaded", "OnHide"})
            EXPECT_NE(Rw::Patch::Registry::Instance().FindBase(cls, op), nullptr) << cls << "." << op;
}

}  // namespace
