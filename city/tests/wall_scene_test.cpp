// The wall-build scene through injected mouse input: buildings standing on the positions of their
// sites, dragged between positions or back where they came from, picked by their own collider,
// tapped open with dragging off; the wall controller's clicks; and the faults that report instead
// of reading a missing thing.
#include <gtest/gtest.h>

#include <string>

#include "city/tests/city_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"

namespace city_test {
namespace {

class WallSceneTest : public CityFixture {
protected:
    WallSceneTest() {
        RecordingTable("InteractionWindow", {"Open", "Close"});
        engine::GameObject* popupObject = engine::GameObject::Create("InteractionWindow");
        popupObject->AddComponent<engine::RectTransform>();
        popup = popupObject->AddComponent<ArchitectureInteractionWindow>();
        engine::GameObject* eye = engine::GameObject::Create("Wall Camera");
        eye->GetTransform()->SetPosition({25.0f, 50.0f, 0.0f});
        eye->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<engine::Camera>();
        drag = eye->AddComponent<WallBuildDrag>();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0.0f, -1.0f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({500.0f, 1.0f, 500.0f});
        engine::GameObject* posRoot = engine::GameObject::Create("WallBuildPos");
        positions = posRoot->AddComponent<WallBuildPosController>();
        engine::GameObject* pos = engine::GameObject::Create("Pos");
        pos->GetTransform()->SetParent(posRoot->GetTransform(), false);
        // Listed out of order: the controller sorts them by number.
        for (int id : {4, 1, 6, 2, 5, 3}) {
            engine::GameObject* p = engine::GameObject::Create("Pos" + std::to_string(id));
            p->GetTransform()->SetParent(pos->GetTransform(), false);
            p->GetTransform()->SetPosition(PosPoint(id));
            p->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 0.0f, 8.0f});
            p->AddComponent<WallBuildPos>()->posId = id;
        }
        engine::GameObject::Create("WallEnemty");
        walls = engine::GameObject::Create("WallBuild")->AddComponent<WallBuildController>();
        Frames(1);
        Calls();
    }
    ~WallSceneTest() override { engine::Input::Reset(); }

    static engine::Vector3 PosPoint(int id) { return {static_cast<float>(id - 1) * 10.0f, 0.0f, 0.0f}; }
    engine::Vector3 Screen(engine::Vector3 world) { return camera->WorldToScreenPoint(world); }
    // Presses at from, holds over via, releases at to: one frame each.
    void Gesture(engine::Vector3 from, engine::Vector3 via, engine::Vector3 to) {
        engine::Input::QueueMouse(1, Screen(from));
        engine::Input::QueueMouse(1, Screen(via));
        engine::Input::QueueMouse(0, Screen(to));
        Frames(4);
    }
    WallBuild* Send(std::int32_t id) {
        const std::size_t before = walls->buildList.size();
        walls->UpDateWallBuildInfo(WallBuildVo::Create(id, 1, 10, -1, -1));
        Frames(5);
        const auto& list = walls->buildList;
        return list.size() == before || !list.back().Get() ? nullptr : list.back()->GetComponent<WallBuild>();
    }
    WallBuild* At(int id) { return positions->FindV3ByPos(id)->GetUsedObj(); }

    ArchitectureInteractionWindow* popup = nullptr;
    engine::Camera* camera = nullptr;
    WallBuildDrag* drag = nullptr;
    WallBuildPosController* positions = nullptr;
    WallBuildController* walls = nullptr;
};

TEST_F(WallSceneTest, BuildingsStandOnTheirSitesAndMapClicksAreOff) {
    EXPECT_EQ(WallBuildController::Ins(), walls);
    EXPECT_FALSE(MapClickController::Instance().IsEnable());
    ASSERT_EQ(positions->posList.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(positions->posList[static_cast<std::size_t>(i)]->posId, i + 1);
    EXPECT_EQ(positions->FindPos({30.0f, 0.0f, 3.9f})->posId, 4);
    EXPECT_EQ(positions->FindPos({35.0f, 0.0f, 0.0f}), nullptr);
    WallBuild* catapult = Send(301);
    ASSERT_NE(catapult, nullptr);
    EXPECT_EQ(At(2), catapult);
    EXPECT_EQ(catapult->GetTransform()->Position(), PosPoint(2));
    EXPECT_EQ(catapult->GetTransform()->Parent()->GetGameObject()->Name(), "WallEnemty");
    EXPECT_EQ(catapult->Vo()->id, 301);
    // A site the scene has no position for is reported; the building stands on none.
    WallBuild* lost = Send(303);
    EXPECT_EQ(lost, nullptr);  // its hero has no row: no model to load
    EXPECT_TRUE(log.Contains("wall building 303: no model to load"));
    positions->posList.erase(positions->posList.begin() + 3);  // position 4 gone
    WallBuild* crossbow = Send(302);
    ASSERT_NE(crossbow, nullptr);
    EXPECT_TRUE(log.Contains("wall building 302: no position 4"));
    engine::Object::Destroy(walls->GetGameObject());
    Frames(1);
    EXPECT_TRUE(MapClickController::Instance().IsEnable());
}

TEST_F(WallSceneTest, DraggingMovesABuildingBetweenPositionsOrBackWhereItCameFrom) {
    WallBuild* catapult = Send(301);
    ASSERT_NE(catapult, nullptr);
    drag->SetCanDrag(true);
    Gesture(PosPoint(2), PosPoint(5) + engine::Vector3{0.0f, 0.0f, 1.0f}, PosPoint(5));
    // The hold over 5 took the building there; the release puts it down on 5's own point.
    EXPECT_EQ(At(2), nullptr);
    EXPECT_EQ(At(5), catapult);
    EXPECT_EQ(catapult->GetTransform()->Position(), PosPoint(5));
    EXPECT_EQ(drag->dragObj.Get(), nullptr);

    // Released over none: back where it came from.
    Gesture(PosPoint(5), {70.0f, 0.0f, 30.0f}, {70.0f, 0.0f, 30.0f});
    EXPECT_EQ(At(5), catapult);
    EXPECT_EQ(catapult->GetTransform()->Position(), PosPoint(5));
}

TEST_F(WallSceneTest, ABuildingPickedByItsOwnColliderStaysRecordedWhereItWas) {
    WallBuild* catapult = Send(301);
    ASSERT_NE(catapult, nullptr);
    auto* box = catapult->GetGameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 2.0f});
    box->SetCenter({0.0f, 1.0f, 0.0f});
    drag->SetCanDrag(true);
    Gesture(PosPoint(2), PosPoint(5), PosPoint(5));
    EXPECT_EQ(At(5), catapult);
    EXPECT_EQ(At(2), catapult);  // kept as the scene does: nothing frees it
}

TEST_F(WallSceneTest, ADropOnAHeldPositionReplacesItsRecord) {
    WallBuild* catapult = Send(301);
    WallBuild* crossbow = Send(302);
    ASSERT_NE(catapult, nullptr);
    ASSERT_NE(crossbow, nullptr);
    drag->SetCanDrag(true);
    Gesture(PosPoint(2), PosPoint(4), PosPoint(4));
    // Kept as the scene does: position 4 now records the catapult; the crossbow stands there
    // unrecorded and nothing tells a script.
    EXPECT_EQ(At(4), catapult);
    EXPECT_EQ(At(2), nullptr);
    EXPECT_EQ(crossbow->GetTransform()->Position(), PosPoint(4));
    EXPECT_EQ(Calls(), "");
}

TEST_F(WallSceneTest, WithDraggingOffATapOnTheSamePositionOpensThePopup) {
    WallBuild* catapult = Send(301);
    ASSERT_NE(catapult, nullptr);
    walls->UpDateWallBuildInfo(WallBuildVo::Create(302, 1, 10, -1, -1));
    Frames(5);
    Calls();
    drag->SetCanDrag(false);
    Gesture(PosPoint(2), PosPoint(3), PosPoint(2));
    EXPECT_EQ(Calls(), "Open(3,301,0)");
    EXPECT_EQ(At(2), catapult);  // a tap frees nothing
    // Pressed on one building, released on the other's position: nothing opens.
    Gesture(PosPoint(2), PosPoint(4), PosPoint(4));
    EXPECT_EQ(Calls(), "");
    // A release whose ray hits nothing opens nothing.
    Gesture(PosPoint(2), PosPoint(2), {900.0f, 0.0f, 900.0f});
    EXPECT_EQ(Calls(), "");
    // A building without a record is reported, not read.
    catapult->SetVo(nullptr);
    Gesture(PosPoint(2), PosPoint(2), PosPoint(2));
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(log.Contains("has no record"));
}

TEST_F(WallSceneTest, TheWallControllersClickOpensTheFirstWallBuildingOrCloses) {
    BuildWallController& controller = BuildWallController::Instance();
    controller.InitCtr();
    Scene3DTouchEvent* touch = controller.TouchData();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->WorldCamera(), camera);
    EXPECT_EQ(touch->GetGameObject()->GetComponent<engine::BoxCollider>()->Size(),
              (engine::Vector3{1000.0f, 0.0f, 1000.0f}));
    EXPECT_EQ(controller.TouchData(), touch);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    engine::GameObject* slot = engine::GameObject::Create("Slot");
    slot->AddComponent<WallBuildComponent>()->SetWallBuildVo(WallBuildVo::Create(302, 1, 10, -1, -1));
    touch->targets = {plain->GetTransform(), slot->GetTransform()};
    controller.OnClick(touch);
    EXPECT_EQ(Calls(), "Open(3,302,0)");
    EXPECT_EQ(popup->GetGameObject()->GetComponent<engine::PositionConstraint>()->translationOffset,
              (engine::Vector3{1.0f, -0.1f, -5.0f}));
    touch->targets = {plain->GetTransform()};
    controller.OnClick(touch);
    EXPECT_EQ(Calls(), "Close()");
    // The scene's reset takes the dispatcher away.
    controller.Reset();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("/BuildWallController"), nullptr);
}

}  // namespace
}  // namespace city_test
