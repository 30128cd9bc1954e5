// The demo's formation template: 49 slot roots under "SlotPos", each with its plate, trigger box
// (the Slot) and tagged model root (the SlotModel), as the grid set-up expects them.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "battle/flow/grid_template.h"
#include "battle/flow/slot.h"
#include "battle/flow/slot_model.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/renderer.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/test_paths.h"

namespace {

// Loads the formation prefab from the demo folder through the resource component, instantiates it
// and wraps each child of "SlotPos" in a GridTemplate, the lookup the slot code uses. The load
// reports through callbacks while frames run, so the test waits for one of them before it touches
// the prefab. Every root must then yield a slot, a model and a plate with a trigger box.
TEST(SlotTemplateTest, TheDemoFormationHoldsFortyNineSlotRoots) {
    engine::Player player;
    // Registered before the load, so that the component types are known when the prefab is read.
    Slot::RegisterTypes();
    const std::filesystem::path demo = std::filesystem::path(engine::test::SourceDir()) / "demo";
    engine::ResourceComponent resources(demo, engine::AssetFolder::ReadOn::Caller);
    engine::GameObject* loaded = nullptr;
    std::string failure;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [&](const std::string&, engine::Object* asset, float, const std::any&) {
        // An asset of another type casts to null. The wait below then runs to its limit and the
        // assertion fails with an empty message.
        loaded = dynamic_cast<engine::GameObject*>(asset);
    };
    callbacks.failure = [&](const std::string&, engine::LoadResourceStatus, const std::string& message,
                            const std::any&) { failure = message; };
    resources.LoadAsset("Assets/Art/Prefab/Battle/Formation.prefab", engine::AssetKind::GameObject,
                        callbacks);
    // Stops at the first callback of either kind, and after three frames at the latest, so a load
    // that never answers fails the test and does not hang it.
    for (int i = 0; i < 3 && !loaded && failure.empty(); ++i)
        player.RunFrame();
    ASSERT_NE(loaded, nullptr) << failure;
    engine::GameObject* formation = engine::Object::Instantiate(loaded);
    formation->SetActive(true);
    EXPECT_NE(formation->GetComponent<engine::MeshCollider>(), nullptr) << "the click surface";
    engine::Transform* slotPos = formation->GetTransform()->Find("SlotPos");
    ASSERT_NE(slotPos, nullptr);
    // An assertion and not an expectation, because the loop below indexes 49 children.
    ASSERT_EQ(slotPos->ChildCount(), 49);
    for (int i = 0; i < 49; ++i) {
        SCOPED_TRACE(i);
        GridTemplate t(slotPos->GetChild(i)->GetGameObject());
        // These handles are dereferenced further down, so a missing node ends the test here, with
        // the slot's index from the trace.
        ASSERT_TRUE(t.slot);
        ASSERT_TRUE(t.slotModel);
        ASSERT_TRUE(t.slotMesh);
        EXPECT_NE(t.slotMesh->GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_TRUE(t.modelTran->GetGameObject()->CompareTag("model"));
        const auto* box = t.slotMeshColldierTran->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_EQ(t.slotMesh->GetChild(0), t.slotMeshColldierTran.Get()) << "the trigger box comes first";
    }
}

}  // namespace
