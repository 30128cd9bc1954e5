/*
 * Checks a layout helper that places a rectangle by its corners, and a component that insets a
 * stretched rectangle on notched screens. The first test reads and moves corners directly, without
 * running frames. The second replaces the notch query through the patch registry, then lets frames
 * run and reads the offsets, so the replacement must be in place before the component is added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "ui/controls/misc/notch_rect.h"
#include "util/game_utility.h"

namespace {

// Vectors of floats can be compared and printed by gtest.
std::vector<float> NotchXY(engine::Vector2 v) {
    return {v.x, v.y};
}

TEST(LightLayoutTest, CornersFollowThePivotTakenAtCreation) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("Box");
    auto* rect = engine::RectTransform::GetOrAdd(go);
    rect->SetSizeDelta(engine::Vector2{100.0f, 50.0f});
    auto* layout = go->AddComponent<LightLayout>();
    EXPECT_EQ(NotchXY(layout->TopLeft()), (std::vector<float>{-50.0f, 25.0f}));
    EXPECT_EQ(NotchXY(layout->BottomRight()), (std::vector<float>{50.0f, -25.0f}));
    // With a centred 100 x 50 box, a top left at (0, 0) puts the pivot at (50, -25).
    layout->SetTopLeft(engine::Vector2{0.0f, 0.0f});
    EXPECT_EQ(NotchXY(rect->AnchoredPosition()), (std::vector<float>{50.0f, -25.0f}));
    rect->SetPivot(engine::Vector2{0.0f, 0.0f});
    layout->SetWidth(10.0f);
    EXPECT_EQ(layout->Width(), 10.0f);
    EXPECT_EQ(layout->Height(), 50.0f);
}

TEST(NotchRectTest, ANotchedScreenMovesBothEdgesInOnce) {
    engine::Player player;
    for (bool notch : {false, true}) {
        auto* slot = Rw::Patch::Registry::Instance().Find("GameUtility", "HasNotch");
        ASSERT_NE(slot, nullptr);
        slot->Set<bool(GameUtility*)>(notch ? [](GameUtility*) { return true; }
                                            : [](GameUtility*) { return false; });
        engine::GameObject* parent = engine::GameObject::Create("Screen");
        engine::RectTransform::GetOrAdd(parent)->SetSizeDelta(engine::Vector2{200.0f, 400.0f});
        engine::GameObject* go = engine::GameObject::Create("Safe");
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* rect = engine::RectTransform::GetOrAdd(go);
        rect->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
        rect->SetAnchorMax(engine::Vector2{1.0f, 1.0f});
        rect->SetSizeDelta(engine::Vector2{});
        auto* notchRect = go->AddComponent<NotchRect>();
        notchRect->top = 30.0f;
        notchRect->bottom = 10.0f;
        player.RunFrame();
        // The second frame would show an inset applied twice, as -60 instead of -30.
        player.RunFrame();
        EXPECT_EQ(rect->OffsetMax().y, notch ? -30.0f : 0.0f) << notch;
        EXPECT_EQ(rect->OffsetMin().y, notch ? 10.0f : 0.0f) << notch;
        // The registry is shared, so the replacement must not outlast its pass.
        slot->Clear();
    }
}

}  // namespace
