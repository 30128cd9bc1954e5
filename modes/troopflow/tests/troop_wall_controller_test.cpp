// Taps on the wall's slots against a real Lua VM: the wall camera looks straight down on hero
// slots with boxes on the layer "Slot"; touches go in through the engine's input a frame at a
// time. A locked hero slot under the finger fires "OnTroopWeaponLockTip" with its stage row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/tests/flow_fixture.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "foundation/mono/game_single_mgr.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "modes/troopflow/troop_wall_controller.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace {

constexpr int kWallSlotLayer = 13;

class TroopWallTest : public flow_test::FlowFixture {
protected:
    TroopWallTest() {
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::LayerMask::SetLayerName(kWallSlotLayer, "Slot");
        engine::GameObject* eye = engine::GameObject::Create("Wall Camera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        eye->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
        eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        // The scripts' message handler also keeps each message with the Id of its first
        // argument's row (the handler is taken when the scripts start: they start again). It stays
        // for the process, so it takes any message a later test's scripts fire.
        static const bool once = [] {
            ScriptBindings::Install();
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                env.DoString(
                    "local entry = package.preload['Common/entry']"
                    " package.preload['Common/entry'] = function() entry() tips = {}"
                    " local fire = MessageManager.FireMessage"
                    " function MessageManager.FireMessage(id, args) fire(id, args)"
                    " local ok, rowId = pcall(function() return args[1].Id end)"
                    " tips[#tips + 1] = id .. ':' .. (ok and tostring(rowId) or 'nil') end end"
                    " function Tips() return table.concat(tips, ' ') end",
                    "wall tips");
            });
            return true;
        }();
        (void)once;
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(units_test::kManagers);
    }
    ~TroopWallTest() override { TroopWallController::Instance().Reset(); }

    // A hero slot box at (x, height, z) with its row and status.
    TroopFlowSlotHero* Slot(std::int32_t rowId, std::int32_t status, float x, float z, float height) {
        auto& row = rows.emplace_back(std::make_unique<::type_fb_TroopFlow>());
        row->Id = rowId;
        engine::GameObject* go = engine::GameObject::Create("SlotHero");
        go->SetLayer(kWallSlotLayer);
        go->GetTransform()->SetPosition({x, height, z});
        go->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
        auto* slot = go->AddComponent<TroopFlowSlotHero>();
        slot->slotData = std::make_shared<SlotBattleUnit>(0, row.get());
        slot->status = status;
        return slot;
    }
    void Tap(float x, float z) {
        const engine::Vector3 p = camera->WorldToScreenPoint({x, 0.0f, z});
        engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Began}});
        engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Ended}});
        Frames(3);
    }
    std::string Tips() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Tips()", "tips")[0].As<std::string>();
    }

    engine::Camera* camera = nullptr;
    std::vector<std::unique_ptr<::type_fb_TroopFlow>> rows;
};

TEST_F(TroopWallTest, ATapFiresOneTipPerLockedHeroSlotHit) {
    TroopWallController::Instance().InitCtr();
    // A locked and an open slot stacked under one point, another locked slot elsewhere.
    Slot(101, AbsTroopFlowSlot::kLock, 0.0f, 0.0f, 1.0f);
    Slot(102, AbsTroopFlowSlot::kHasModel, 0.0f, 0.0f, 3.0f);
    Slot(103, AbsTroopFlowSlot::kLock, 10.0f, 0.0f, 1.0f);
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101");
    Tap(-10.0f, -10.0f);  // the dispatcher's own box only
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101");
    Tap(10.0f, 0.0f);
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101 OnTroopWeaponLockTip:103");
}

TEST_F(TroopWallTest, TheDispatcherIsBuiltOncePerSceneAndAgainAfterASceneChange) {
    TroopWallController& walls = TroopWallController::Instance();
    walls.InitCtr();
    Scene3DTouchEvent* touch = walls.TouchData();
    ASSERT_NE(touch, nullptr);
    walls.InitCtr();
    EXPECT_EQ(walls.TouchData(), touch);
    EXPECT_EQ(touch->WorldCamera(), camera);
    EXPECT_EQ(touch->LayerMask(), 1 << kWallSlotLayer);
    EXPECT_EQ(touch->GetGameObject()->Name(), "TroopWallController");
    EXPECT_EQ(touch->GetGameObject()->Layer(), kWallSlotLayer);
    EXPECT_EQ(touch->GetGameObject()->GetComponent<engine::BoxCollider>()->Size(),
              (engine::Vector3{1000.0f, 0.0f, 1000.0f}));
    Slot(101, AbsTroopFlowSlot::kLock, 0.0f, 0.0f, 1.0f);
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101") << "one handler: one message";

    GameSingleMgr::Reset(GameSingleType::Scene);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("/TroopWallController"), nullptr);
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101") << "no dispatcher, no tip";
    walls.InitCtr();
    ASSERT_NE(walls.TouchData(), nullptr);
    Tap(0.0f, 0.0f);
    EXPECT_EQ(Tips(), "OnTroopWeaponLockTip:101 OnTroopWeaponLockTip:101");
}

TEST_F(TroopWallTest, ATapAfterTheWallCameraWentCastsNothing) {
    TroopWallController& walls = TroopWallController::Instance();
    walls.InitCtr();
    Slot(101, AbsTroopFlowSlot::kLock, 0.0f, 0.0f, 1.0f);
    // The battle scene goes with its camera; the dispatcher stays until the next scene change.
    engine::Object::Destroy(camera->GetGameObject());
    Frames(1);
    EXPECT_EQ(walls.TouchData()->WorldCamera(), nullptr);
    const engine::Vector3 p{100.0f, 100.0f, 0.0f};
    engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Began}});
    engine::Input::QueueTouches({{0, {p.x, p.y}, {}, engine::TouchPhase::Ended}});
    Frames(3);
    EXPECT_EQ(Tips(), "");
}

}  // namespace
