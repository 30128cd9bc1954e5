// The position constraint: the weighted mean of its sources plus the offset, a replaced source,
// and the constraint's own weight between where the object is and where the sources put it.
#include <gtest/gtest.h>

#include "platform/anim/position_constraint.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

TEST(PositionConstraint, FollowsItsSourcesAndBlendsByItsWeight) {
    Player player;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform()->SetPosition(Vector3{10.0f, 0.0f, 0.0f});
    b->GetTransform()->SetPosition(Vector3{0.0f, 20.0f, 0.0f});
    GameObject* follower = GameObject::Create("Follower");
    auto* constraint = follower->AddComponent<PositionConstraint>();
    constraint->AddSource(ConstraintSource{a->GetTransform(), 1.0f});
    constraint->translationOffset = Vector3{0.0f, 0.0f, 1.0f};
    player.RunFrame();
    EXPECT_EQ(follower->GetTransform()->Position(), (Vector3{10.0f, 0.0f, 1.0f}));

    constraint->SetSource(0, ConstraintSource{b->GetTransform(), 1.0f});
    constraint->SetSource(5, ConstraintSource{a->GetTransform(), 1.0f});  // out of range: nothing
    EXPECT_EQ(constraint->sourceCount(), 1);
    player.RunFrame();
    EXPECT_EQ(follower->GetTransform()->Position(), (Vector3{0.0f, 20.0f, 1.0f}));

    constraint->SetSource(0, ConstraintSource{a->GetTransform(), 1.0f});
    constraint->weight = 0.5f;
    player.RunFrame();
    EXPECT_EQ(follower->GetTransform()->Position(), (Vector3{5.0f, 10.0f, 1.0f})) << "half way";
    constraint->weight = 0.0f;
    player.RunFrame();
    EXPECT_EQ(follower->GetTransform()->Position(), (Vector3{5.0f, 10.0f, 1.0f})) << "weight 0 stays";
}

}  // namespace
}  // namespace engine
