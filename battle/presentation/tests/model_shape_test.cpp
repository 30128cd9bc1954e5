/*
 * Checks how a model's scale and outline are changed: weapon bones scaled from recorded sizes, the
 * choice between scaling the model or a child, the vertex extrusion written to a renderer, and a
 * timed shrink. The shape tests share a fixture that controls when the controller wakes, since the
 * bone scales are recorded at that moment. The delay test has its own player and moves by the
 * engine clock, because its result depends on when the restore comes.
 */
#include <gtest/gtest.h>

#include "battle/presentation/model_delay_scale_controller.h"
#include "battle/presentation/model_shape_controller.h"
#include "battle/presentation/model_vertex_zoom.h"
#include "battle/presentation/tests/test_helpers.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace {

using presentation_test::Frames;

struct ShapeTest : ::testing::Test {
    engine::Player player{Frames(0.5)};
    engine::GameObject* model = engine::GameObject::Create("Hero");
    engine::Transform* weapon = engine::GameObject::Create("Weapon")->GetTransform();
    ModelShapeController* shape = nullptr;
    ShapeTest() {
        weapon->SetParent(model->GetTransform(), false);
        weapon->SetLocalScale({2.0f, 4.0f, 6.0f});
        // The model is inactive while the controller is added, so waking waits until the bone list
        // is filled. On an active object it would wake inside AddComponent with an empty list and
        // record no scales.
        model->SetActive(false);
        shape = model->AddComponent<ModelShapeController>();
        // The null entry shows that an empty slot in the list is tolerated, both on waking and in
        // each later scaling call.
        shape->weaponBoneNodeList = {weapon, nullptr};
        model->SetActive(true);  // wakes with the bones' scales recorded
    }
};

TEST_F(ShapeTest, TheWeaponBonesAlwaysStartFromTheirRecordedScales) {
    shape->SetWeaponBoneScaleReverse(0.5f, 0.5f, 0.5f);
    shape->SetWeaponBoneScaleReverse(0.5f, 0.5f, 0.5f);
    // Each call multiplies the recorded (2, 4, 6) by 0.5, giving (1, 2, 3) both times. Scaling the
    // current size instead would have left (0.5, 1, 1.5) after the second call.
    EXPECT_EQ(weapon->LocalScale(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    // Game type 2 without a child scales the model itself.
    shape->SetScaleXYZ(ModelShapeController::ScaleTypeGame, 2.0f, 3.0f, 4.0f, 1.0f, 0.25f, 1.0f);
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{2.0f, 3.0f, 4.0f}));
    // The last three arguments are factors for the bones, again applied to the recorded scale: y
    // is 4 * 0.25 = 1, while x and z return to 2 and 6.
    EXPECT_EQ(weapon->LocalScale(), (engine::Vector3{2.0f, 1.0f, 6.0f}));
    engine::Transform* child = engine::GameObject::Create("Scale")->GetTransform();
    shape->scaleChildTF = child;
    shape->SetScaleXYZ(ModelShapeController::ScaleTypeGame, 5.0f, 5.0f, 5.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(child->LocalScale(), (engine::Vector3{5.0f, 5.0f, 5.0f}));
    // The UI type scales the model itself even though a child is set; only the game type turns to
    // the child.
    shape->SetScaleXYZ(ModelShapeController::ScaleTypeUI, 7.0f, 7.0f, 7.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{7.0f, 7.0f, 7.0f}));
    // Only y is replaced; x and z keep the 7 from the call before.
    shape->SetScaleY(1.0f);
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{7.0f, 1.0f, 7.0f}));
}

TEST_F(ShapeTest, TheExtrusionGoesThroughTheSharedBlockAndAMissingZoomOnlyLogs) {
    shape->SetModelVertexZoom(0.3f);  // logs "ModelVertexZoom is Null!!"
    auto* renderer = model->AddComponent<engine::SkinnedMeshRenderer>();
    auto* zoom = model->AddComponent<ModelVertexZoom>();
    shape->modelVertexZoom = zoom;
    engine::MaterialPropertyBlock tint;
    // Setting a block on a renderer replaces the one it had, so this value survives only if the
    // renderer's block is read before the extrusion is added and written back.
    tint.SetFloat("_Tint", 0.5f);
    renderer->SetPropertyBlock(tint);
    shape->SetModelVertexZoom(0.3f);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_ExtrusionAmount"), 0.3f);
    EXPECT_EQ(block.GetFloat("_Tint"), 0.5f) << "the renderer's own values are kept";
    EXPECT_NE(ModelVertexZoom::propertyBlock(), nullptr);
}

TEST(DelayScale, ShrinksForTheDelayThenRestoresAndASecondStartWhileShrunkChangesNothing) {
    engine::Player player(Frames(0.5));
    engine::GameObject* model = engine::GameObject::Create("Boss");
    model->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    auto* delay = model->AddComponent<ModelDelayScaleController>();
    delay->SetDelayTime(2.0f);
    // DefaultScale is the size shown during the delay, not the one the model returns to; that one
    // is kept in recordScale.
    delay->DefaultScale = {0.5f, 0.5f, 0.5f};
    delay->StartDelayScale();
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    player.RunFrames(2);
    // At 1.0 s of the 2 s delay. Had this call started over, recordScale would hold the small size
    // and the restore would come at 3.0 s, failing the checks below.
    delay->StartDelayScale();  // while shrunk: ignored
    EXPECT_EQ(delay->recordScale, (engine::Vector3{3.0f, 3.0f, 3.0f}));
    while (engine::Time::GetTime() < 1.5f)
        player.RunFrame();
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f})) << "still waiting";
    while (engine::Time::GetTime() < 2.0f)
        player.RunFrame();
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    // After the restore the record holds the small scale, no longer the (3, 3, 3) it held during
    // the delay.
    EXPECT_EQ(delay->recordScale, delay->DefaultScale);
    // Six frames of 0.5 s are 3 s, longer than the whole delay, so a restore left over from the
    // ignored start would have had time to run.
    player.RunFrames(6);
    EXPECT_EQ(model->GetTransform()->LocalScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}))
        << "no second restore";

    // A model whose scale already equals recordScale does not shrink and no delay begins. The boss
    // above started at (3, 3, 3), so this case did not apply to it.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* idle = plain->AddComponent<ModelDelayScaleController>();
    idle->DefaultScale = {0.5f, 0.5f, 0.5f};
    idle->StartDelayScale();
    EXPECT_EQ(plain->GetTransform()->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}))
        << "already at the recorded (1, 1, 1)";
    EXPECT_FALSE(idle->IsDelaying());
}

}  // namespace
