// The circle layout over a real layout rebuild: the angles with the arc filled and not, one
// child, the places on the circle and the children turned outwards.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/math/mathf.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/layout/circle_layout_group.h"

namespace {

struct CircleCase {
    int children;
    bool fill;
    bool centre;
    float offset;
    float angle;
    std::vector<float> angles;
};

class CircleLayoutGroupTest : public ::testing::TestWithParam<CircleCase> {
protected:
    CircleLayoutGroup* Group(int children) {
        engine::GameObject* go = engine::GameObject::Create("Circle");
        rect = engine::RectTransform::GetOrAdd(go);
        go->GetTransform()->SetLocalPosition(engine::Vector3{10.0f, 20.0f, 0.0f});
        auto* group = go->AddComponent<CircleLayoutGroup>();
        for (int i = 0; i < children; ++i) {
            engine::GameObject* child = engine::GameObject::Create("Item");
            child->GetTransform()->SetParent(go->GetTransform(), false);
            items.push_back(engine::RectTransform::GetOrAdd(child));
        }
        return group;
    }

    engine::Player player;
    engine::RectTransform* rect = nullptr;
    std::vector<engine::RectTransform*> items;
};

TEST_P(CircleLayoutGroupTest, ChildrenSitAtTheirAnglesOnTheCircle) {
    const CircleCase& c = GetParam();
    CircleLayoutGroup* group = Group(c.children);
    group->SetRadius(100.0f);
    group->SetFill(c.fill);
    group->SetCentre(c.centre);
    group->SetOffset(c.offset);
    group->SetAngle(c.angle);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    ASSERT_EQ(items.size(), c.angles.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(group->ChildAngle(static_cast<int>(i), c.children), c.angles[i], 1e-4f) << "child " << i;
        // Angle 0 is straight up, positive angles turn counter-clockwise, around the group's own
        // local position.
        const float a = c.angles[i] * engine::Mathf::Deg2Rad;
        const engine::Vector3 at = items[i]->GetTransform()->LocalPosition();
        EXPECT_NEAR(at.x, 10.0f - 100.0f * std::sin(a), 1e-3f) << "child " << i;
        EXPECT_NEAR(at.y, 20.0f + 100.0f * std::cos(a), 1e-3f) << "child " << i;
        // Turned to face away from the centre.
        const engine::Vector3 up = items[i]->GetTransform()->Up();
        EXPECT_NEAR(up.x, -std::sin(a), 1e-4f) << "child " << i;
        EXPECT_NEAR(up.y, std::cos(a), 1e-4f) << "child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, CircleLayoutGroupTest,
    ::testing::Values(
        // The whole circle filled: the first and last child share the place at the bottom.
        CircleCase{4, true, true, 0.0f, 360.0f, {-180.0f, -60.0f, 60.0f, 180.0f}},
        // Not filled: five gaps of 72 degrees.
        CircleCase{4, false, true, 0.0f, 360.0f, {-108.0f, -36.0f, 36.0f, 108.0f}},
        // One child with the arc filled: the divisor is 1, the child at Offset - Angle / 2.
        CircleCase{1, true, true, 30.0f, 90.0f, {-15.0f}},
        // Not centred, an arc of 90 degrees from 10.
        CircleCase{3, true, false, 10.0f, 90.0f, {10.0f, 55.0f, 100.0f}}));

TEST(CircleLayoutGroupLookTest, WithoutLookAtTheChildrenKeepTheirTurnAndInactiveOnesAreLeftOut) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("Circle");
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
    auto* group = go->AddComponent<CircleLayoutGroup>();
    std::vector<engine::Transform*> items;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* child = engine::GameObject::Create("Item");
        child->GetTransform()->SetParent(go->GetTransform(), false);
        engine::RectTransform::GetOrAdd(child);
        items.push_back(child->GetTransform());
    }
    items[1]->GetGameObject()->SetActive(false);
    group->SetLookAt(false);
    group->SetRadius(50.0f);
    group->SetAngle(180.0f);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Two children share the arc from -90 to 90.
    EXPECT_NEAR(items[0]->LocalPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(items[2]->LocalPosition().x, -50.0f, 1e-3f);
    EXPECT_EQ(items[1]->LocalPosition().x, 0.0f);
    EXPECT_NEAR(items[0]->Up().y, 1.0f, 1e-6f);
    EXPECT_EQ(group->Radius(), 50.0f);
    EXPECT_FALSE(group->LookAt());
}

}  // namespace
