// The action mode as the scripts reach it, against a real Lua VM: the enumerations they pass as
// numbers, the buff record OnAddOrDelBuff hands them, the entities' models, the movement hold and
// the attack ring's blink, and the scene's shared services.
#include <gtest/gtest.h>

#include <string>

#include "modes/action/act_battle_ui.h"
#include "modes/action/act_box_size_module.h"
#include "modes/action/act_buffer_module.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/act_move_module.h"
#include "modes/action/tests/act_scene_fixture.h"
#include "platform/core/game_object.h"

namespace {

// Checks the binding between Lua and the action mode from the script's side. A chunk reaches the
// scene through the CS table and either returns a string to compare or changes state that C++ then
// inspects. Several results are joined with table.concat, so the expected strings also fix how Lua
// prints a value, integer or float. The scene, its templates and the recording Lua tables come
// from the fixture, and tests that create entities finish the loads first.
class ActScriptsTest : public action_test::SceneFixture {
protected:
    // Takes the chunk's first result as a string, so a chunk run only for its effect ends with
    // return ''.
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "probe")[0].As<std::string>();
    }
};

// Scripts hold these values as plain numbers, so renumbering an enumeration on the C++ side breaks
// them. The concatenation accepts only strings and numbers, so an enumeration exposed as an object
// would raise an error.
TEST_F(ActScriptsTest, TheEnumerationsAndHurtTypesAreNumbersByName) {
    EXPECT_EQ(Run(R"(
        return table.concat({CS.SyncType.MoveAndAttack, CS.SyncType.MoveAndSkill, CS.ArpgSpriteType.BossSprite,
            CS.ArpgSpriteType.TrapSprite, CS.ArpgAttackType.Hurt, CS.AttackStatus.PowerNotEnough,
            CS.CollectState.Collect_Stop, CS.ArpgHurtType.State, CS.ArpgHurtType.NewCri, CS.EntityDomain.Trap,
            CS.ActGameState.Game_BossBorn, CS.ActGameState.GameSettlement}, ' '))"),
              "13 15 2 99 1 12 5 20 11019 3 7 10");
    // A state passed by name reaches the scene.
    Run("CS.ActScene.Inst:SetCurState(CS.ActGameState.PickUp) return ''");
    EXPECT_EQ(scene->CurState, ActGameState::PickUp);
}

// The wait can be started again once everything is loaded: each run adds exactly one message, and
// the first does not block the second.
TEST_F(ActScriptsTest, TheScriptsCanWaitForTheSceneAgain) {
    FinishLoads(pending.size());
    player.RunFrames(30);
    ASSERT_EQ(Calls(), "msg 10006 1");
    Run("CS.ActScene.Inst:OnSceneLoadComplete() return ''");
    player.RunFrames(30);
    EXPECT_EQ(Calls(), "msg 10006 1;msg 10006 1");
}

// Replaces the fixture's recording function after the manager was bound, and the new one is the
// one called.
TEST_F(ActScriptsTest, TheScriptsReadTheBuffInOnAddOrDelBuff) {
    Run(R"(
        function ActBattleMgr:OnAddOrDelBuff(index, buff, isAdd)
            calls[#calls + 1] = table.concat({'buff', index, buff.bufferId, buff.duration, buff.endTime,
                                              tostring(buff.IsNotMove), tostring(isAdd)}, ' ')
        end
        return '')");
    // The record lives on the stack, and the script reads its fields during the call.
    BufferInfo info;
    info.bufferId = 700;
    info.duration = 3000.0f;
    info.endTime = 53000;
    ActScene::ActLuaMgr->OnAddOrDelBuff(2, &info, true);
    ActScene::ActLuaMgr->OnAddOrDelBuff(2, &info, false);
    // The duration is a float and prints as 3000.0, while the end time is an integer and prints as
    // 53000.
    EXPECT_EQ(Calls(), "buff 2 700 3000.0 53000 false true;buff 2 700 3000.0 53000 false false");
}

// The times exceed 32 bits, so they must cross as 64-bit integers; as floats they would print with
// a decimal point. The boss's speed is divided by 100, 250 becoming 2.5, while the trap's radius
// stays 250.
TEST_F(ActScriptsTest, ATrapsModelCarriesItsRecordsTimesAndRadius) {
    FinishLoads(pending.size());
    EXPECT_EQ(Run(R"(
        local service = CS.ActScene.EntityService
        service:CreateTrap(99, {index = 4, effModelId = 20019, radius = 250, startTime = 1700000000123,
                                endTime = 1700000005123, frameIndex = 40, dealy = 500})
        local m = service:GetEntityById(4).Model
        local boss = service:CreateHero(2, {index = 2, spriteType = 2, teamId = 2, initHp = 90, maxHp = 100,
                                            speed = 250}, 1)
        return table.concat({m.radius, m.startTime, m.endTime, m.frameIndex, m.dealy, m.effModelId,
                             boss.Model.initHp, boss.Model.speed, boss.Model.spriteType, boss.Model.bigSize}, ' '))"),
              "250 1700000000123 1700000005123 40 500 20019 90 2.5 2 1.0");
}

TEST_F(ActScriptsTest, TheScriptsHoldMovesAndBlinkTheAttackRingThroughTheEntity) {
    // Both modules are registered before the boss is made, since an entity gets its modules when
    // it is created.
    ActModuleRegistry::Register<ActMoveModlue>();
    ActModuleRegistry::Register<ActBoxSizeModule>();
    FinishLoads(pending.size());
    ActEntity* boss = ActScene::EntityService->CreateHero(ArpgSpriteType::BossSprite,
                                                          Object(2, ArpgSpriteType::BossSprite, 2), 1);
    ASSERT_NE(boss, nullptr);
    auto* move = boss->GetModule<ActMoveModlue>();
    auto* box = boss->GetModule<ActBoxSizeModule>();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(box, nullptr);
    auto* flicker = engine::GameObject::Create("ring")->AddComponent<AOTweenFlicker>();
    // The blink component is attached by hand, so the test needs no ring from the template.
    box->atkTweenFlicker = flicker;
    Run(R"(
        local boss = CS.ActScene.EntityService:GetEntityById(2)
        boss:SetLockMove(true)
        boss:OnAttackTween(0.5)
        return '')");
    EXPECT_TRUE(move->IsLockMove);
    EXPECT_TRUE(flicker->isFlicker);
    EXPECT_FLOAT_EQ(flicker->flickerTime, 0.5f);
    Run("CS.ActScene.EntityService:GetEntityById(2):SetLockMove(false) return ''");
    EXPECT_FALSE(move->IsLockMove);
    // An entity without these modules ignores both.
    auto trap = std::make_shared<AddArpgTrapResponse>();
    trap->index = 4;
    ActScene::EntityService->CreateTrap(ArpgSpriteType::TrapSprite, trap);
    Run("local t = CS.ActScene.EntityService:GetEntityById(4) t:SetLockMove(true) t:OnAttackTween(1) return "
        "''");
}

// The fixture's scene has no rig, so a second one is built with the rig already below the root
// when the controller is added.
TEST_F(ActScriptsTest, TheScenesRigComesFromTheSceneAndGoesWithIt) {
    engine::Object::DestroyImmediate(root);
    root = engine::GameObject::Create("BossScene");
    engine::GameObject::Create("EntityContainer")->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* rig = engine::GameObject::Create("ActCameraRig");
    rig->GetTransform()->SetParent(root->GetTransform(), false);
    auto* camera = rig->AddComponent<ActCameraController>();
    // Moved before the controller exists, so that the shared WorldPosition picks up this place and
    // not the origin.
    root->GetTransform()->SetPosition(engine::Vector3{5.0f, 0.0f, 7.0f});
    scene = root->AddComponent<BossActSceneController>();
    player.RunFrame();
    EXPECT_EQ(ActScene::ActCamera.Get(), camera);
    EXPECT_EQ(Run(R"(
        local s = CS.ActScene
        return tostring(s.ActCamera == nil) .. ' ' .. tostring(s.WorldPosition ~= nil) .. ' ' .. tostring(s.Inst.EntityContainer ~= nil))"),
              "false true true");
    EXPECT_EQ(ActScene::WorldPosition, (engine::Vector3{5.0f, 0.0f, 7.0f}));
    engine::Object::DestroyImmediate(root);
    scene = nullptr;
    // The static reference outlives the scene, so it has to read as null once the rig is destroyed
    // with the root.
    EXPECT_EQ(ActScene::ActCamera.Get(), nullptr);
}

}  // namespace
