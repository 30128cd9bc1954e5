// The city effects over a laid-out own city: an arrow over a building by its index, icons from a
// building whose model has no tips node, and no pan while a building is dragged.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/tests/own_city_fixture.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace {

// Checks the arrow, flying-icon and pan code against real InternalCity objects. OwnCityFxTest
// enters a city built from this list before a test body runs, and the bodies then fetch buildings
// by their list index. The tests act through process-wide state (the click controller, the fly
// manager, the touch input), so the fixture clears the input both before and after a test.
const char* const kFxOwnList = R"(lists.own = {buildList = {
    {index = 1, buildingId = 9001, level = 1, pos = {x = 0, y = 0}},
    {index = 2, buildingId = 9007, level = 1, pos = {x = 0, y = 0}},
    {index = 3, buildingId = 9002, level = 1, pos = {x = 1, y = 2}}}})";

class OwnCityFxTest : public city_core_test::OwnCityFixture {
protected:
    OwnCityFxTest() {
        engine::Input::Reset();
        OwnCity(kFxOwnList);
    }
    ~OwnCityFxTest() override { engine::Input::Reset(); }
    // The index is the one in the build list, so 1 to 3 here; at() lets no other index through and
    // adds no entry.
    InternalCity* Building(std::int32_t index) {
        return CityBuildManager::Instance().DictInnerCity().at(index);
    }
    // A touch on a building through the map's own dispatcher (the placement controller's handlers).
    static void StartTouch(InternalCity* on) {
        // Both positions are the building's own, so the touch starts with no travel, and the old
        // element list is dropped so that this building alone is hit.
        Scene3DTouchEvent* touch = MapClickController::Instance().TouchData();
        touch->elements.clear();
        touch->elements.push_back(on);
        touch->downPosition = on->Pos();
        touch->nowPosition = on->Pos();
        touch->BroadcastEvent(Touch3DEventType::StartTouch);
    }
};

TEST_F(OwnCityFxTest, AnArrowGoesOverAnOwnBuildingByItsIndex) {
    engine::GameObject* host = engine::GameObject::Create("ArrowTipMgr");
    engine::RectTransform::GetOrAdd(host);
    // The host stays inactive until the prefab is assigned, so the component first becomes active
    // with its template in place.
    host->SetActive(false);
    auto* arrows = host->AddComponent<ArrowTipMgr>();
    engine::GameObject* tpl = engine::GameObject::Create("Arrow");
    engine::GameObject::Create(ArrowTipMgr::kImgName)->GetTransform()->SetParent(tpl->GetTransform(), false);
    arrows->prefab = tpl;
    host->SetActive(true);
    arrows->AddInternalCity(3, 0, 0);
    ASSERT_EQ(arrows->buildDic.size(), 1u);
    EXPECT_EQ(arrows->buildDic.begin()->first, Building(3));
    // The tapped hall has index 1 while the arrow belongs to index 3, so the count must stay at 1.
    MapClickController::Instance().BroadcastClickEvent(SceneElementType::None, Building(1));
    EXPECT_EQ(arrows->buildDic.size(), 1u);  // another building's tap keeps it
}

TEST_F(OwnCityFxTest, IconsFromABuildingWithoutATipsNodeFlyNothing) {
    engine::Transform* bag = engine::GameObject::Create("Bag")->GetTransform();
    ItemsFlyManager::Instance().ShowBuildingResFly(3, 5000, bag);
    ItemsFlyManager::Instance().ShowBuildingResFly(77, 5000, bag);  // no such building
    Frames(3);
    EXPECT_TRUE(ItemsFlyManager::Instance().m_PoolDic.empty());
}

TEST_F(OwnCityFxTest, NoPanWhileABuildingIsDragged) {
    engine::GameObject* rigObject = engine::GameObject::Create("PanRig");
    engine::GameObject* camObject = engine::GameObject::Create("PanCamera");
    camObject->GetTransform()->SetParent(rigObject->GetTransform(), false);
    camObject->GetTransform()->SetLocalPosition({0.0f, 10.0f, -10.0f});
    camObject->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
    rigObject->SetActive(false);
    auto* pan = rigObject->AddComponent<TouchInput>();
    pan->m_camera = camObject->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    Frames(1);
    InternalCity* b = Building(3);
    b->SetStatus(InternalCityStatus::Selected);
    StartTouch(b);
    // Without a held building, the unmoved rig checked below would prove nothing about dragging.
    ASSERT_TRUE(InnerCityController::Instance().IsTouchObj());
    engine::Input::QueueTouches({{1, {100.0f, 300.0f}, {}, engine::TouchPhase::Began}});
    Frames(1);
    // Began and Moved get a frame each; the finger travels 100 in x and y, yet the rig must stay
    // at the origin.
    engine::Input::QueueTouches({{1, {200.0f, 400.0f}, {}, engine::TouchPhase::Moved}});
    Frames(1);
    EXPECT_EQ(rigObject->GetTransform()->Position(), (engine::Vector3{}));
    EXPECT_EQ(pan->m_mouseMoveBegin, (engine::Vector3{}));
}

}  // namespace
