// The filled rhombus and the two small scene components (yaw limit, look-at).

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "util/draw_tool.h"
#include "util/limit_rotation_angle.h"
#include "util/look_at_vector.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The player is declared before the object so that it is constructed first and destroyed last;
// members are initialised in declaration order, and swapping the two would create the object with
// no player in place.
class DrawToolTest : public ::testing::Test {
protected:
    engine::Player player;
    GameObject* area = GameObject::Create("SelectArea");
};

TEST_F(DrawToolTest, TheRhombusIsAFanOverTheFootprintCorners) {
    DrawTool::DrawFillRhombus(area->GetTransform(), 2, 4, 0.5f, Color::Green());
    auto* filter = area->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    const auto& mesh = filter->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Expected corners in fan order. With sizes 2 and 4 and cell 0.5, one edge is 2 * 0.5 / 2 =
    // 0.5 along (1, 0, 1) and the other is 4 * 0.5 / 2 = 1 along (1, 0, -1). Their sum (1.5, 0,
    // -0.5) is the corner opposite the origin.
    const std::vector<Vector3> corners{{0, 0, 0}, {0.5f, 0, 0.5f}, {1.5f, 0, -0.5f}, {1.0f, 0, -1.0f}};
    EXPECT_EQ(mesh->Vertices(), corners);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));

    // Odd sizes keep the halves: the right corner is the sum of the other two.
    DrawTool::DrawFillRhombus(area->GetTransform(), 3, 1, 1.0f, Color::Green());
    // Fetched through the filter again because a redraw installs a different mesh object. Sizes 3
    // and 1 give edges (1.5, 0, 1.5) and (0.5, 0, -0.5), so integer halving, which would yield 1
    // and 0, would fail here.
    const auto& odd = filter->SharedMesh()->Vertices();
    EXPECT_EQ(odd[1], (Vector3{1.5f, 0, 1.5f}));
    EXPECT_EQ(odd[2], (Vector3{2.0f, 0, 1.0f}));
    EXPECT_EQ(odd[3], (Vector3{0.5f, 0, -0.5f}));
}

TEST_F(DrawToolTest, TheMaterialCarriesTheColourAndItsAlpha) {
    const Color valid{0.0f, 1.0f, 0.0f, 0.4f};
    DrawTool::DrawFillRhombus(area->GetTransform(), 2, 2, 1.0f, valid);
    auto* renderer = area->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto material = renderer->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "Blend_Alpha");
    EXPECT_EQ(material->GetShader()->Name(), "ReDovide/Color/Blend_Alpha");
    EXPECT_EQ(material->GetColor(), valid);
    EXPECT_EQ(material->GetFloat("_AlphaCon"), 0.4f);

    // Another node in the same colour shares the listed material.
    GameObject* other = GameObject::Create("other");
    // The size differs from the first draw on purpose: what makes the two nodes share a material
    // is the colour, not the shape.
    DrawTool::DrawFillRhombus(other->GetTransform(), 1, 1, 1.0f, valid);
    EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->SharedMaterial(), material);
}

TEST_F(DrawToolTest, ASecondDrawReusesTheRendererAndChangesMeshAlphaAndColour) {
    DrawTool::DrawFillRhombus(area->GetTransform(), 2, 2, 1.0f, Color::Green());
    auto* renderer = area->GetComponent<engine::MeshRenderer>();
    const auto material = renderer->SharedMaterial();
    // Held by value, so it still names the first mesh after the second draw has replaced what the
    // filter holds.
    const auto firstMesh = area->GetComponent<engine::MeshFilter>()->SharedMesh();
    const int components = area->ComponentCount();

    const Color invalid{1.0f, 0.0f, 0.0f, 0.7f};
    DrawTool::DrawFillRhombus(area->GetTransform(), 3, 3, 1.0f, invalid);
    EXPECT_EQ(area->ComponentCount(), components);
    EXPECT_EQ(area->GetComponent<engine::MeshRenderer>(), renderer);
    // The pointer stays the same while the colour and alpha checked below change, so the second
    // draw edits the material in place instead of fetching another one for the new colour.
    EXPECT_EQ(renderer->SharedMaterial(), material);
    EXPECT_NE(area->GetComponent<engine::MeshFilter>()->SharedMesh(), firstMesh);
    EXPECT_EQ(material->GetColor(), invalid);
    EXPECT_EQ(material->GetFloat("_AlphaCon"), 0.7f);
}

TEST_F(DrawToolTest, AFilterWithoutARendererGetsOne) {
    // Adding the filter by hand creates the half-built state: the draw must look for the renderer
    // separately and not infer it from the filter being there.
    area->AddComponent<engine::MeshFilter>();
    DrawTool::DrawFillRhombus(area->GetTransform(), 1, 1, 1.0f, Color::Green());
    auto* renderer = area->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->GetColor(), Color::Green());
    DrawTool::DrawFillRhombus(nullptr, 1, 1, 1.0f, Color::Green());  // nothing to draw on
}

class LimitRotationAngleTest : public ::testing::Test {
protected:
    engine::Player player;
    // The initialisers of body and limit call through boat, so boat has to stay above them.
    GameObject* boat = GameObject::Create("boat");
    engine::Rigidbody* body = boat->AddComponent<engine::Rigidbody>();
    LimitRotationAngle* limit = boat->AddComponent<LimitRotationAngle>();
};

TEST_F(LimitRotationAngleTest, ClampsTheYawReadInZeroTo360) {
    struct Case {
        float yaw;
        float expected;
    };
    // With the default limits a yaw of 5 is kept and anything above 10 becomes 10. A yaw of 355
    // also ends at 10, not at the lower limit, because it is compared as 355 and not as -5.
    for (const Case c : {Case{5, 5}, Case{10, 10}, Case{30, 10}, Case{355, 10}, Case{180, 10}}) {
        const engine::Quaternion clamped = limit->ClampRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        EXPECT_NEAR(clamped.EulerAngles().y, c.expected, 1e-3f) << c.yaw;
    }
    // Pitch and roll pass through.
    const Vector3 tilted = limit->ClampRotation(engine::Quaternion::Euler(20, 40, 30)).EulerAngles();
    EXPECT_NEAR(tilted.x, 20.0f, 1e-3f);
    EXPECT_NEAR(tilted.y, 10.0f, 1e-3f);
    EXPECT_NEAR(tilted.z, 30.0f, 1e-3f);
}

TEST_F(LimitRotationAngleTest, TheBodyIsClampedLateEachFrame) {
    player.RunFrame();  // Start takes the body
    body->MoveRotation(engine::Quaternion::Euler(0, 45, 0));
    player.RunFrame();
    EXPECT_NEAR(boat->GetTransform()->EulerAngles().y, 10.0f, 1e-3f);

    // The limits are read again during the frame, not captured at Start: the body rests at yaw 10
    // from the step above, which is now below the minimum, so it is raised to 20.
    limit->minRotationAngle = 20.0f;
    limit->maxRotationAngle = 40.0f;
    player.RunFrame();
    EXPECT_NEAR(body->Rotation().EulerAngles().y, 20.0f, 1e-3f);

    // Without a body the component does nothing.
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<LimitRotationAngle>();
    plain->GetTransform()->SetEulerAngles({0, 90, 0});
    // Two frames, so that the clamp gets a turn after Start has found no body; the yaw of 90 would
    // drop to 10 if it were applied.
    player.RunFrames(2);
    EXPECT_NEAR(plain->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
}

TEST(LookAtVector, TurnsTheNodeTowardTheTargetAtEachPhysicsStep) {
    engine::Player player;
    GameObject* turret = GameObject::Create("turret");
    turret->GetTransform()->SetPosition({1, 0, 1});
    auto* look = turret->AddComponent<LookAtVector>();
    // The target is a point, not a direction. From (1, 0, 1) to (5, 0, 1) the offset is (4, 0, 0),
    // so forward becomes (1, 0, 0); taken as a direction, (5, 0, 1) would leave z near 0.2 and
    // fail below.
    look->TargetVec3 = {5, 0, 1};
    player.RunFrames(2);
    const Vector3 forward = turret->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(turret->GetTransform()->Up().y, 1.0f, 1e-5f);
}

}  // namespace
