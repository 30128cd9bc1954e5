// Component classes found by name: the engine's own, subclasses, adding by name, and names that
// nobody registered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

// Stands in for a class from another layer, unknown to the registry until a test registers it.
class PressAnimButton : public Button {};

class ComponentTypesTest : public PlayerTest {};

TEST_F(ComponentTypesTest, EngineClassesMatchTheirSubclasses) {
    // The registry outlives the test, but registering the same class under the same name again
    // does nothing, so the test can be repeated in one process.
    ComponentTypes::Register<PressAnimButton>("PressAnimButton");
    GameObject* go = GameObject::Create("Button");
    PressAnimButton* button = go->AddComponent<PressAnimButton>();

    // One component answers to its own name and to those of its bases, Button and Selectable, but
    // not to Image, which is no base of it.
    const ComponentTypes::Entry& asButton = ComponentTypes::Resolve("Button");
    EXPECT_TRUE(asButton.Matches(button));
    EXPECT_TRUE(ComponentTypes::Resolve("Selectable").Matches(button));
    EXPECT_TRUE(ComponentTypes::Resolve("PressAnimButton").Matches(button));
    EXPECT_FALSE(ComponentTypes::Resolve("Image").Matches(button));
    EXPECT_TRUE(ComponentTypes::Resolve("Transform").Matches(go->GetTransform()));
    // Matches checks for null before it calls isInstance, which takes a reference.
    EXPECT_FALSE(asButton.Matches(nullptr));
}

TEST_F(ComponentTypesTest, AddsByName) {
    GameObject* go = GameObject::Create("UI");
    Component* image = ComponentTypes::Resolve("Image").add(*go);
    EXPECT_NE(dynamic_cast<Image*>(image), nullptr);
    Component* rect = ComponentTypes::Resolve("RectTransform").add(*go);
    EXPECT_EQ(ComponentTypes::Resolve("RectTransform").add(*go), rect);  // one rectangle only
    // Null here comes from DefaultAdder's rule for Transform, not from an explicit nullptr at
    // registration.
    EXPECT_EQ(ComponentTypes::Resolve("Transform").add, nullptr);
    EXPECT_EQ(ComponentTypes::Resolve("Graphic").add, nullptr);  // a base only

    // The physics, navigation, animation and renderer classes templates name.
    GameObject* unit = GameObject::Create("Unit");
    for (const char* name : {"CapsuleCollider", "BoxCollider", "SphereCollider", "Rigidbody", "NavMeshAgent",
                             "Animator", "MeshRenderer"}) {
        SCOPED_TRACE(name);
        const ComponentTypes::Entry& entry = ComponentTypes::Resolve(name);
        // ASSERT rather than EXPECT, because the next line calls through this pointer.
        ASSERT_NE(entry.add, nullptr);
        Component* added = entry.add(*unit);
        EXPECT_TRUE(entry.Matches(added));
        // TypeName carries the namespace and the registry's name doesn't: "Rigidbody" is compared
        // as "engine::Rigidbody".
        EXPECT_EQ(added->TypeName(), std::string("engine::") + name);
    }
    EXPECT_EQ(ComponentTypes::Resolve("Collider").add, nullptr);  // a base only
    // Index 1 holds a collider the loop added, so the base's name matches a shape even though it
    // can't add one.
    EXPECT_TRUE(ComponentTypes::Resolve("Collider").Matches(unit->GetComponentAt(1)));
}

TEST_F(ComponentTypesTest, UnknownNamesAreRefused) {
    EXPECT_EQ(ComponentTypes::Find("NoSuchComponent"), nullptr);
    EXPECT_EQ(ComponentTypes::Find("button"), nullptr);  // names are exact
    EXPECT_THROW(ComponentTypes::Resolve("NoSuchComponent"), std::invalid_argument);
}

TEST_F(ComponentTypesTest, ATakenNameIsNotGivenToAnotherClass) {
    // Same class, same name: accepted silently.
    EXPECT_NO_THROW(ComponentTypes::Register<Button>("Button"));
    EXPECT_THROW(ComponentTypes::Register<PressAnimButton>("Button"), std::invalid_argument);
    // After the refused registration the name still belongs to Button. A plain Button would not
    // match if PressAnimButton had taken the entry over.
    EXPECT_TRUE(ComponentTypes::Resolve("Button").Matches(GameObject::Create("b")->AddComponent<Button>()));
}

}  // namespace
}  // namespace engine::testing
