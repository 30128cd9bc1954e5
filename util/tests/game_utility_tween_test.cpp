// GameUtility.DoMove: world moves with the default ease, local ones linear, the callback at the end.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"

namespace {

// The tests below use steps of 0.05, so a 0.15 second move has three steps and a 0.2 second move
// four.
engine::Player::Settings Step(double dt) {
    engine::Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

// The target is a world point: under a parent at x = 10, world x 4 is local x -6. A linear first
// step would cover a third of the 6 units and reach 8; OutQuad covers 1 - (2/3)^2 = 5/9 and is
// already below that.
TEST(GameUtilityDoMove, WorldMoveUnderAMovedParentEndsOnTheWorldPointThenCallsBack) {
    engine::Player player(Step(0.05));
    engine::Transform* parent = engine::GameObject::Create("parent")->GetTransform();
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    engine::Transform* node = engine::GameObject::Create("node")->GetTransform();
    // Passing false keeps the local position, so the node moves with its new parent and starts at
    // world x 10.
    node->SetParent(parent, false);
    int calls = 0;
    GameUtility::DoMove(node, {4.0f, 1.0f, -2.0f}, 0.15f, false, [&] { ++calls; });
    player.RunFrame();
    EXPECT_EQ(calls, 0);
    const float x = node->Position().x;
    EXPECT_LT(x, 10.0f);
    EXPECT_LT(x, 10.0f - 6.0f / 3.0f) << "the default ease (OutQuad) runs ahead of a linear move";
    player.RunFrames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->Position(), (engine::Vector3{4.0f, 1.0f, -2.0f}));
    EXPECT_EQ(node->LocalPosition(), (engine::Vector3{-6.0f, 1.0f, -2.0f}));
}

// The parent's offset plays no part in a local move: one of four steps towards 2 gives 0.5.
TEST(GameUtilityDoMove, LocalMoveIsLinearAndAMissingNodeOrCallbackIsHarmless) {
    engine::Player player(Step(0.05));
    engine::Transform* parent = engine::GameObject::Create("parent")->GetTransform();
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    engine::Transform* node = engine::GameObject::Create("node")->GetTransform();
    node->SetParent(parent, false);
    GameUtility::DoMove(node, {2.0f, 0.0f, 0.0f}, 0.2f, true, nullptr);
    player.RunFrame();
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.5f) << "a quarter of the way after a quarter of the time";
    player.RunFrames(4);
    EXPECT_EQ(node->LocalPosition(), (engine::Vector3{2.0f, 0.0f, 0.0f}));

    int calls = 0;
    // A null node and a ref to a destroyed one are treated alike: no move starts, and the callback
    // is not called at once or later.
    GameUtility::DoMove(nullptr, {1.0f, 1.0f, 1.0f}, 0.1f, false, [&] { ++calls; });
    engine::GameObject* gone = engine::GameObject::Create("gone");
    engine::Ref<engine::Transform> ref(gone->GetTransform());
    engine::DestroyImmediate(gone);
    GameUtility::DoMove(ref, {1.0f, 1.0f, 1.0f}, 0.1f, false, [&] { ++calls; });
    player.RunFrames(4);
    EXPECT_EQ(calls, 0);
}

}  // namespace
