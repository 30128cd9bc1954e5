// The press notice on colliders: a finger going down over a collider tells every awake behaviour
// of its object once; a finger that stays down, misses, or lands on an inactive object tells
// nobody; the nearer of two colliders on the ray takes the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/types/mouse_events.h"

namespace engine::testing {
namespace {

std::vector<std::string> g_presses;

class Pressable : public MonoBehaviour {
public:
    void OnMouseDown() override { g_presses.push_back(GetGameObject()->Name()); }
};

class MouseEventsTest : public PlayerTest {
protected:
    void SetUp() override {
        g_presses.clear();
        Input::Reset();
        Screen::SetResolution(1000, 500);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();  // at the origin, looking along +z
        MouseEvents::Enable();
    }
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
    }
    GameObject* Box(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        go->AddComponent<Pressable>();
        return go;
    }
    static void Finger(TouchPhase phase, Vector2 at) { Input::QueueTouches({Touch{0, at, {}, phase}}); }
    void Frame() { player.RunFrame(); }
};

TEST_F(MouseEventsTest, APressOverAColliderTellsItsBehavioursOnce) {
    GameObject* near = Box("near", {0, 0, 5});
    Box("far", {0, 0, 10});
    near->AddComponent<Pressable>();
    Finger(TouchPhase::Began, {500, 250});
    Frame();
    Finger(TouchPhase::Stationary, {500, 250});
    Frame();
    Finger(TouchPhase::Ended, {500, 250});
    Frame();
    EXPECT_EQ(g_presses, (std::vector<std::string>{"near", "near"})) << "both behaviours of the nearer box";
}

TEST_F(MouseEventsTest, ThePrimaryButtonGoingDownPressesAtThePointerOnce) {
    Box("left", {-4, 0, 5});
    Box("centre", {0, 0, 5});
    Input::QueueMouse(0b1, {500, 250, 0});  // down over the centre box
    Frame();
    Input::QueueMouse(0b1, {500, 250, 0});  // held: no second press
    Frame();
    Input::QueueMouse(0b10, {500, 250, 0});  // the right button is not the primary one
    Frame();
    EXPECT_EQ(g_presses, (std::vector<std::string>{"centre"}));
}

TEST_F(MouseEventsTest, AMissOrAnInactiveObjectHearsNothing) {
    GameObject* hidden = Box("hidden", {0, 0, 5});
    hidden->SetActive(false);
    Box("aside", {8, 0, 5});
    Finger(TouchPhase::Began, {500, 250});  // through the inactive box
    Frame();
    Finger(TouchPhase::Ended, {500, 250});
    Frame();
    Finger(TouchPhase::Began, {10, 10});  // nothing there
    Frame();
    EXPECT_TRUE(g_presses.empty());
    EXPECT_EQ(player.GetService<MouseEvents>().Delivered(), 0);
}

}  // namespace
}  // namespace engine::testing
