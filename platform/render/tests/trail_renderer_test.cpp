// Trail and line renderers keep their vertices; debug lines are recorded.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"
#include "platform/render/trail_renderer.h"

namespace {

using engine::Color;
using engine::DebugDraw;
using engine::GameObject;
using engine::LineRenderer;
using engine::TrailRenderer;
using engine::Vector3;

TEST(TrailRenderer, KeepsTheVerticesWhileEmittingUntilCleared) {
    engine::Player player;
    GameObject* go = GameObject::Create("arrow");
    // The object stands away from the origin so that world and local positions differ: the
    // vertices at x 10 and 12 must give a box from 0 to 2.
    go->GetTransform()->SetPosition({10, 0, 0});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->AddPosition({10, 0, 0});
    trail->AddPosition({12, 0, 0});
    // With emitting off, AddPosition drops the vertex and the ones already kept stay, so the count
    // below is 2 and not 3.
    trail->SetEmitting(false);
    trail->AddPosition({14, 0, 0});
    ASSERT_EQ(trail->PositionCount(), 2u);
    EXPECT_EQ(trail->Positions()[1], (Vector3{12, 0, 0}));
    // The box is in the object's space: from its own position to 2 ahead.
    EXPECT_EQ(trail->LocalBounds().Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(trail->LocalBounds().Max(), (Vector3{2, 0, 0}));
    trail->Clear();
    // Clear drops the vertices but leaves emitting off, which is why it is switched on again
    // before the next one is added.
    EXPECT_EQ(trail->PositionCount(), 0u);
    // A template copy starts with the vertices of its source (an instantiated pooled trail).
    trail->SetEmitting(true);
    trail->AddPosition({1, 1, 1});
    GameObject* copy = engine::Object::Instantiate(go);
    EXPECT_EQ(copy->GetComponent<TrailRenderer>()->PositionCount(), 1u);
}

TEST(LineRenderer, PositionsByIndexAndByCount) {
    engine::Player player;
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    // Growing the count makes zero vertices that can then be set by index; indices 0 to 2 are
    // valid, and 3 throws instead of growing the line.
    line->SetPositionCount(3);
    line->SetPosition(2, {0, 0, 5});
    EXPECT_EQ(line->GetPosition(0), (Vector3{}));
    EXPECT_EQ(line->GetPosition(2), (Vector3{0, 0, 5}));
    EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
    // A lower count cuts vertices off the end.
    line->SetPositionCount(1);
    EXPECT_EQ(line->PositionCount(), 1u);
    line->Clear();
    EXPECT_EQ(line->PositionCount(), 0u);
}

TEST(DebugDraw, RecordsColouredLinesAndKeepsTheNewest) {
    // The recorded lines are shared by the whole process, so the test clears them before it counts
    // and again when it is done.
    DebugDraw::Clear();
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color{1, 0, 0, 1}, 2.0f);
    DebugDraw::DrawRay({1, 0, 0}, {0, 0, 3}, Color{0, 1, 0, 1});
    ASSERT_EQ(DebugDraw::Lines().size(), 2u);
    EXPECT_EQ(DebugDraw::Lines()[0].color.r, 1.0f);
    EXPECT_EQ(DebugDraw::Lines()[0].duration, 2.0f);
    // A ray is kept as a line whose end is start plus direction: (1, 0, 0) + (0, 0, 3) = (1, 0,
    // 3).
    EXPECT_EQ(DebugDraw::Lines()[1].end, (Vector3{1, 0, 3}));
    // Together with the two lines above this records kKept + 2, so the two oldest must go.
    for (std::size_t i = 0; i < DebugDraw::kKept; ++i)
        DebugDraw::DrawLine({static_cast<float>(i), 0, 0}, {});
    ASSERT_EQ(DebugDraw::Lines().size(), DebugDraw::kKept);
    // The first line left is the loop's own first one, and the last is its newest, so lines are
    // dropped from the front and the order is kept.
    EXPECT_EQ(DebugDraw::Lines().front().start.x, 0.0f);
    EXPECT_EQ(DebugDraw::Lines().back().start.x, static_cast<float>(DebugDraw::kKept - 1));
    DebugDraw::Clear();
}

}  // namespace
