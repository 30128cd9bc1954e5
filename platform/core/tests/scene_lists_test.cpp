// The scene's object list through frees at the end of frames, and the lifecycle walk of a subtree
// whose components sit only in some of its objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SceneListsTest : public PlayerTest {
protected:
    // The names of the scene's objects that start with prefix, in the scene's order.
    std::vector<std::string> Named(const std::string& prefix) {
        std::vector<std::string> out;
        for (GameObject* go : player.GetScene().AllObjects())
            if (go->Name().starts_with(prefix)) out.push_back(go->Name());
        return out;
    }
};

struct HoleCase {
    const char* name;
    std::vector<int> freed;  // of the eight objects o0..o7, freed in one frame
};

const HoleCase kHoleCases[] = {
    {"none", {}},
    {"the first", {0}},
    {"the last", {7}},
    {"two in the middle", {3, 4}},
    {"both ends", {0, 7}},
    {"every other", {1, 3, 5, 7}},
    {"all", {0, 1, 2, 3, 4, 5, 6, 7}},
};

// Each frame's frees leave holes that the end of the frame closes; every object that stays keeps its
// order and a slot of its own, which a later free must clear (a stale slot frees the wrong entry).
TEST_F(SceneListsTest, ObjectsKeepTheirOrderAndSlotsAsFreesCloseTheirHoles) {
    int round = 0;
    for (const HoleCase& c : kHoleCases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = "r" + std::to_string(round++) + ".";
        std::vector<GameObject*> made;
        for (int i = 0; i < 8; ++i)
            made.push_back(GameObject::Create(prefix + std::to_string(i)));
        const std::size_t before = player.GetScene().ObjectCount();

        std::vector<std::string> left;
        for (int i = 0; i < 8; ++i) {
            if (std::find(c.freed.begin(), c.freed.end(), i) != c.freed.end())
                Object::Destroy(made[static_cast<std::size_t>(i)]);
            else
                left.push_back(prefix + std::to_string(i));
        }
        player.RunFrame();
        EXPECT_THAT(Named(prefix), ElementsAreArray(left));
        EXPECT_EQ(player.GetScene().ObjectCount(), before - c.freed.size());

        // Then the first and the last of those left (the same one when one is left), by their slots.
        if (left.empty()) continue;
        GameObject* first = GameObject::Find(left.front());
        GameObject* last = GameObject::Find(left.back());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        Object::Destroy(first);
        if (last != first) Object::Destroy(last);
        std::vector<std::string> inner(left.begin() + 1, left.end() - (left.size() > 1 ? 1 : 0));
        player.RunFrame();
        EXPECT_THAT(Named(prefix), ElementsAreArray(inner));
        // What is left is found by name and freed alone.
        for (const std::string& name : inner) {
            Object::Destroy(GameObject::Find(name));
            player.RunFrame();
            EXPECT_THAT(Named(name), ::testing::IsEmpty());
        }
        EXPECT_THAT(Named(prefix), ::testing::IsEmpty());
    }
}

// Behaviours two levels below an object without any of its own, beside a branch without any at all,
// are enabled and disabled with the object.
TEST_F(SceneListsTest, ActivationReachesBehavioursBelowObjectsWithoutAny) {
    GameObject* root = GameObject::Create("root");
    GameObject* empty = GameObject::Create("empty");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    empty->GetTransform()->SetParent(root->GetTransform());
    mid->GetTransform()->SetParent(root->GetTransform());
    leaf->GetTransform()->SetParent(mid->GetTransform());
    root->SetActive(false);
    AddTracer(leaf, "leaf");
    player.RunFrame();
    EXPECT_TRUE(Take().empty());

    root->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("leaf.Awake", "leaf.OnEnable"));
    root->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("leaf.OnDisable"));
    // A subtree with no behaviour anywhere turns without a call.
    empty->SetActive(false);
    empty->SetActive(true);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine::testing
