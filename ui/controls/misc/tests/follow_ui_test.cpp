#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "ui/controls/misc/follow_ui.h"
#include "ui/framework/ui_links.h"

namespace {

// A world map whose camera projects by fixed answers and records what it was asked.
class RecordingMapCamera : public IWorldMapCamera {
public:
    bool HasController() const override { return true; }
    std::optional<engine::Vector2> WorldToScreenPoint(engine::Transform& target, engine::RectTransform&,
                                                      engine::RectTransform&) override {
        // Logged before answering, so a failed projection is recorded as well. An entry reads like
        // "screen:Unit", or "world:Pin:camera" when a camera was passed along.
        asked.push_back("screen:" + target.GetGameObject()->Name());
        return screen;
    }
    std::optional<engine::Vector3> UI2World(engine::RectTransform& rect, engine::Camera* camera) override {
        asked.push_back("world:" + rect.GetGameObject()->Name() + (camera ? ":camera" : ":none"));
        return ground;
    }
    std::vector<std::string> asked;
    // Both answers start empty, which makes each projection fail until a test fills them in.
    std::optional<engine::Vector2> screen;
    std::optional<engine::Vector3> ground;
};

class FollowUITest : public ::testing::Test {
protected:
    FollowUITest() { UILinks::SetWorldMapCamera(map); }
    // The map link and the UI camera are static and outlive the fixture, so both are cleared here;
    // the camera pointer would otherwise refer to an object of a finished test.
    ~FollowUITest() override {
        UILinks::SetWorldMapCamera(nullptr);
        ObjFollowUI::uiCamer = nullptr;
    }
    engine::GameObject* UiObject(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go);
        return go;
    }
    engine::Player player;
    std::shared_ptr<RecordingMapCamera> map = std::make_shared<RecordingMapCamera>();
};

TEST_F(FollowUITest, TheUIElementFollowsItsTargetOnlyWhenTheProjectionSucceeds) {
    engine::GameObject* panel = UiObject("Panel");
    auto* follow = UiObject("Mark", panel)->AddComponent<UIFollow3D>();
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    player.RunFrame();
    EXPECT_TRUE(map->asked.empty()) << "no target: nothing asked";
    follow->SetTarget(unit->GetTransform());
    map->screen = engine::Vector2{12.0f, -4.0f};
    // The height of 7 is there to be overwritten: the expected position below has z at 0, so the
    // follower sets all three coordinates and not only x and y.
    follow->GetTransform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 7.0f});
    player.RunFrame();
    EXPECT_EQ(map->asked, (std::vector<std::string>{"screen:Unit"}));
    const engine::Vector3 at = follow->GetTransform()->LocalPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{12.0f, -4.0f, 0.0f}));
    map->screen.reset();
    player.RunFrame();
    EXPECT_EQ(follow->GetTransform()->LocalPosition().x, 12.0f) << "a failed projection moves nothing";
}

TEST_F(FollowUITest, TheObjectStaysWhereItIsWhenTheRayMissesAndNothingMovesWithoutAController) {
    engine::GameObject* cameraObject = engine::GameObject::Create("UICam");
    // The tagged camera is created before the follower is activated, because the follower's static
    // uiCamer must be filled by the time activation returns.
    cameraObject->SetTag("UICamera");
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::Create("Flag");
    engine::GameObject* element = UiObject("Pin");
    // Kept inactive until trans is assigned, so the follower has its object from its first active
    // moment.
    element->SetActive(false);
    auto* follow = element->AddComponent<ObjFollowUI>();
    follow->trans = ground->GetTransform();
    element->SetActive(true);
    ASSERT_TRUE(ObjFollowUI::uiCamer);
    map->ground = engine::Vector3{3.0f, 0.0f, 9.0f};
    player.RunFrame();
    EXPECT_EQ(ground->GetTransform()->Position().z, 9.0f);
    map->ground.reset();
    player.RunFrame();
    EXPECT_EQ(ground->GetTransform()->Position().x, 3.0f) << "a miss leaves the object";
    EXPECT_EQ(map->asked.back(), "world:Pin:camera");

    UILinks::SetWorldMapCamera(nullptr);
    ground->GetTransform()->SetPosition(engine::Vector3{});
    player.RunFrame();
    EXPECT_EQ(ground->GetTransform()->Position().x, 0.0f) << "outside the world map";
}

}  // namespace
