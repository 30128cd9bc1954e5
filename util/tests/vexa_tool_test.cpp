// Find-or-create a named holder object with a component.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "util/vexa_tool.h"

namespace {

// An empty component type, so that finding one can only be the work of VexaTool.
class Holder : public engine::MonoBehaviour {};

class VexaToolTest : public ::testing::Test {
protected:
    // Declared before root because members are built in order: the player exists when the first
    // object is created and goes last.
    engine::Player player;
    engine::GameObject* root = engine::GameObject::Create("root");
};

TEST_F(VexaToolTest, ACallAgainFindsWhatTheFirstMade) {
    // With a parent moved and scaled, a child that kept its world pose would show in its local
    // values: the world origin would be (-2.5, 0, -0.5) here instead of zero.
    root->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    root->GetTransform()->SetPosition({5.0f, 0.0f, 1.0f});
    Holder* first = VexaTool::GetComponent<Holder>(root->GetTransform(), "holder");
    ASSERT_NE(first, nullptr);
    engine::Transform* node = first->GetTransform();
    EXPECT_EQ(node->Parent(), root->GetTransform());
    EXPECT_EQ(node->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(node->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(node->LocalRotation(), engine::Quaternion::Identity());

    EXPECT_EQ(VexaTool::GetComponent<Holder>(root->GetTransform(), "holder"), first);
    // The second call must not have made another child of the same name.
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1);
}

TEST_F(VexaToolTest, AnExistingChildGetsTheComponentAdded) {
    engine::GameObject* child = engine::GameObject::Create("a");
    child->GetTransform()->SetParent(root->GetTransform());
    engine::GameObject* grandChild = engine::GameObject::Create("b");
    grandChild->GetTransform()->SetParent(child->GetTransform());
    // The name may be a path: "a/b" goes down through "a" to its child "b", which has no Holder
    // yet.
    Holder* h = VexaTool::GetComponent<Holder>(root->GetTransform(), "a/b");
    EXPECT_EQ(h, grandChild->GetComponent<Holder>());
}

TEST_F(VexaToolTest, WithoutAParentTheSceneIsSearchedAndANewObjectIsARoot) {
    // With a null parent the name is looked up in the scene, which finds the fixture's root and
    // adds the component to it.
    Holder* onRoot = VexaTool::GetComponent<Holder>(nullptr, "root");
    EXPECT_EQ(onRoot->GetGameObject(), root);

    Holder* made = VexaTool::GetComponent<Holder>(nullptr, "fresh");
    EXPECT_EQ(made->GetTransform()->Parent(), nullptr);
    // An empty Ref behaves like a null parent and finds the object made just before.
    EXPECT_EQ(VexaTool::GetComponent<Holder>(engine::Ref<engine::Transform>(), "fresh"), made);

    // A parent that no longer exists counts as none.
    engine::Ref<engine::Transform> gone(engine::GameObject::Create("gone")->GetTransform());
    // The Ref itself outlives the object it pointed to, which is the state the next call has to
    // cope with.
    engine::Object::DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(VexaTool::GetComponent<Holder>(gone, "fresh"), made);
}

}  // namespace
