// The battle UI root (containers, canvases on and off), the hit counter item and the flicker.
#include <gtest/gtest.h>

#include "modes/action/act_battle_ui.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace {

class ActBattleUITest : public action_test::ActionFixture {};

TEST_F(ActBattleUITest, ContainersAndCanvases) {
    engine::GameObject* root = engine::GameObject::Create("ActBattleUI");
    // Kept inactive while the component is added and its containers are set, so that they are in
    // place when activation starts the UI.
    root->SetActive(false);
    engine::GameObject* red = engine::GameObject::Create("Red");
    engine::GameObject* gray = engine::GameObject::Create("Gray");
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->GetTransform()->SetParent(root->GetTransform(), false);
    auto* canvas = panel->AddComponent<engine::Canvas>();
    auto* ui = root->AddComponent<ActBattleUI>();
    ui->HurtRedTextContainer = red->GetTransform();
    ui->HurtGrayTextContainer = gray->GetTransform();
    root->SetActive(true);
    ASSERT_EQ(ActBattleUI::Inst(), ui);
    EXPECT_EQ(ui->HurtContainers[eHurtTextType::Yellow].Get(), red->GetTransform()) << "yellow shares red";
    EXPECT_EQ(ui->HurtContainers[eHurtTextType::Gray].Get(), gray->GetTransform());
    EXPECT_TRUE(ActBattleUI::IsActive);
    // Hiding works on the canvases below the root, so the singleton and its object stay usable
    // while nothing is drawn.
    ui->SetActive(false);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_TRUE(root->ActiveSelf()) << "the root stays active";
    ui->SetActive(true);
    EXPECT_TRUE(canvas->Enabled());
    // Destroying the root must also clear the static instance, or later callers would get a dead
    // pointer.
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(ActBattleUI::Inst(), nullptr);
}

// The mesh is hidden at once and shown again when the time is up. A second call starts the time
// anew and drops the first callback.
TEST_F(ActBattleUITest, FlickerHidesUntilThePhysicsStepsPassItsTime) {
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    auto* mesh = mark->AddComponent<engine::MeshRenderer>();
    auto* flicker = mark->AddComponent<AOTweenFlicker>();
    int calls = 0;
    flicker->PlayFlicker(0.3f, [&calls] { ++calls; });
    EXPECT_FALSE(mesh->Enabled());
    player.RunFrames(6);  // 0.2 s of 1/30 s frames, fixed steps of 0.02 s
    EXPECT_FALSE(mesh->Enabled());
    int second = 0;
    flicker->PlayFlicker(0.3f, [&second] { ++second; });
    // Now 0.4 s after the first call, which would have ended at 0.3 s, but only 0.2 s after the
    // second.
    player.RunFrames(6);
    EXPECT_FALSE(mesh->Enabled()) << "the second call restarted it";
    // 0.4 s after the second call, so its 0.3 s have passed.
    player.RunFrames(6);
    EXPECT_TRUE(mesh->Enabled());
    // Extra frames give a late first callback, or a repeated second one, the chance to show up in
    // the counts.
    player.RunFrames(6);
    EXPECT_EQ(calls, 0) << "replaced by the second call";
    EXPECT_EQ(second, 1);
}

TEST_F(ActBattleUITest, HitItemShowsHidesAndSitsUnderItsParent) {
    engine::GameObject* parent = engine::GameObject::Create("Slot");
    engine::GameObject* obj = engine::GameObject::Create("Behit");
    ActBehitItem item(obj);
    item.Release();
    EXPECT_FALSE(obj->ActiveSelf());
    item.Init();
    EXPECT_TRUE(obj->ActiveSelf());
    // An odd scale beforehand, so that the check for 1 proves SetParent resets it.
    obj->GetTransform()->SetLocalScale({3, 3, 3});
    item.SetParent(parent->GetTransform());
    EXPECT_EQ(obj->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_FLOAT_EQ(obj->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_STREQ(ActBattlingAtlasKey::AtlasName, "Assets/Art/SpriteAtlas/ActFight.spriteatlas");
}

}  // namespace
