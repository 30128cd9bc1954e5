// A dispatcher that outlives its camera (the camera's scene unloaded, the dispatcher's object
// kept): touches cast no ray and raise nothing until it is given a camera again.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "worldmap/core/map/tests/touch_fixture.h"

namespace touch_test {
namespace {

class Scene3DTouchCameraTest : public TouchFixture {};

TEST_F(Scene3DTouchCameraTest, ADispatcherWhoseCameraWentCastsNothing) {
    const engine::Vector2 at = Screen({1.0f, 0.0f, 1.0f});
    engine::Object::Destroy(camera->GetGameObject());
    player.RunFrame();
    EXPECT_EQ(touch->WorldCamera(), nullptr);
    TouchAt(engine::TouchPhase::Began, at);
    TouchAt(engine::TouchPhase::Ended, at);
    EXPECT_EQ(TakeEvents(), "");
    engine::Vector3 ground{9.0f, 9.0f, 9.0f};
    EXPECT_FALSE(touch->HitRayPoint({at.x, at.y, 0.0f}, ground));
    EXPECT_EQ(ground, engine::Vector3::Zero());

    engine::GameObject* eye = engine::GameObject::Create("MapCamera2");
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    eye->GetTransform()->SetPosition({0.0f, 50.0f, 0.0f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    touch->OnInit(camera, touch->LayerMask());
    TouchAt(engine::TouchPhase::Began, at);
    TouchAt(engine::TouchPhase::Ended, at);
    EXPECT_EQ(TakeEvents(), "Start Click");
}

}  // namespace
}  // namespace touch_test
