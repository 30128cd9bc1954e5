// The map camera's moves on command and its conversions, the test cameras and WorldUIFollow.

#include <cmath>

#include "platform/anim/position_constraint.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/framework/ui_links.h"
#include "worldmap/core/map/tests/camera_fixture.h"
#include "worldmap/elements/base/season_mgr.h"

namespace camera_test {
namespace {

// Base for the tests that need an initialised rig: they start at zoom 0.2916 on level 3, with the
// camera over its starting point.
class CameraMoves : public CameraFixture {
protected:
    CameraMoves() { Init(); }
};

TEST_F(CameraMoves, MoveDurationsFollowTheCoefficients) {
    EXPECT_FLOAT_EQ(rig->GetMoveCoefficient(MoveCoefficientType::horizontal, 0.0f), 0.0f);
    // A horizontal move takes one second whether it covers 0.6 or 500 units; only a distance of
    // nothing takes no time.
    EXPECT_FLOAT_EQ(rig->GetMoveCoefficient(MoveCoefficientType::horizontal, 0.6f), 1.0f);
    EXPECT_FLOAT_EQ(rig->GetMoveCoefficient(MoveCoefficientType::horizontal, 500.0f), 1.0f);
    // Vertical time is twice the distance without its sign: 0.8 gives 1.6 s and -0.5 gives 1 s.
    EXPECT_FLOAT_EQ(rig->GetMoveCoefficient(MoveCoefficientType::vertical, 0.8f), 1.6f);
    EXPECT_FLOAT_EQ(rig->GetMoveCoefficient(MoveCoefficientType::vertical, -0.5f), 1.0f);
}

TEST_F(CameraMoves, FocusingCloseByCallsBackAtOnceAndFartherMovesForASecond) {
    const engine::Vector3 at = Root();
    int called = 0;
    // An offset of 0.4 on both axes is too small to move for. The callback runs inside the call
    // and the root stays exactly where it was.
    rig->FocusPostion(at.x + 0.4f, at.z - 0.4f, [&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Root(), at);
    rig->FocusPostion(at.x + 0.6f, at.z, [&called] { ++called; });
    // One second is 20 frames of 0.05 s, so after 19 the camera is still short of the target.
    Frames(19);
    EXPECT_EQ(called, 1);
    EXPECT_LT(Root().x, at.x + 0.6f);
    Frames(1);
    EXPECT_EQ(called, 2);
    EXPECT_FLOAT_EQ(Root().x, at.x + 0.6f);
    EXPECT_FLOAT_EQ(Root().y, at.y);
}

TEST_F(CameraMoves, AFarWorldJumpMovesAtOnceAndZoomsAfterAPauseANearOneMovesFirst) {
    const engine::Vector3 at = Root();
    int called = 0;
    // 250 units counts as far: the root is set at once, and the zoom, with the callback behind it,
    // waits for a pause.
    rig->JumpWorldPostion(at.x + 250.0f, at.z, MapConstant::World, 0.0f, [&called] { ++called; });
    EXPECT_FLOAT_EQ(Root().x, at.x + 250.0f);
    // The pause of 0.4 s is 8 frames, so the zoom is still off after 7 and running after 9.
    Frames(7);
    EXPECT_FALSE(rig->m_IsZoomAuto);
    Frames(2);
    EXPECT_TRUE(rig->m_IsZoomAuto);
    Frames(20);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(rig->CurZoomType(), MapConstant::World);
    const engine::Vector3 from = Root();
    // 150 units counts as near: the camera first moves for one second, and the zoom begins as the
    // move ends.
    rig->JumpWorldPostion(from.x - 150.0f, from.z, MapConstant::OutExtra, 0.0f, nullptr);
    Frames(10);
    EXPECT_GT(Root().x, from.x - 150.0f);
    EXPECT_FALSE(rig->m_IsZoomAuto);
    Frames(10);
    EXPECT_FLOAT_EQ(Root().x, from.x - 150.0f);
    EXPECT_TRUE(rig->m_IsZoomAuto);
    Frames(20);
    EXPECT_EQ(rig->CurZoomType(), MapConstant::OutExtra);
    // While a scripted zoom runs, focus moves do nothing.
    rig->ChangeCameraZoom(MapConstant::Earth, 0.0f, nullptr);
    const engine::Vector3 held = Root();
    // Either call would move the root by 300 units if it were accepted, so an unchanged x shows
    // that both were ignored.
    rig->JumpWorldPostion(held.x + 300.0f, held.z, MapConstant::World, 0.0f, nullptr);
    rig->FocusInnerCityPostion(held.x + 300.0f, held.z, true);
    EXPECT_EQ(Root().x, held.x);
}

TEST_F(CameraMoves, AFarJumpsZoomStepEndsWithTheRig) {
    const engine::Vector3 at = Root();
    int called = 0;
    rig->JumpWorldPostion(at.x + 250.0f, at.z, MapConstant::World, 0.0f, [&called] { ++called; });
    engine::Object::Destroy(rig);
    Frames(1);  // the rig is freed at the end of this frame
    // The fixture's pointer is cleared so that nothing uses the freed rig afterwards.
    rig = nullptr;
    Frames(40);  // past the jump's 0.4 s pause, when its zoom step was due
    // The pending step is dropped with the rig, so the caller's callback does not run at all.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(MapCameraController::Instance(), nullptr);
}

TEST_F(CameraMoves, FocusingTheInnerCityStepsOutwardThroughTheJumpEntriesThenBackToTheClosest) {
    // Without the jump flag, 0 steps out to 2 and 3 to 4, while 4 and beyond return to 0. With the
    // flag the camera goes to 0 straight away, as the second case from 3 shows.
    struct Case {
        int from;
        bool isJump;
        int to;
    };
    for (const Case& c :
         {Case{0, false, 2}, Case{3, false, 4}, Case{4, false, 0}, Case{7, false, 0}, Case{3, true, 0}}) {
        rig->SetCameraZoom(rig->GetZoomProgressByVal(rig->m_CameraAngleOfView[c.from].m_ZoomCurve));
        ASSERT_EQ(rig->CurZoomType(), c.from);
        const engine::Vector3 at = Root();
        // A shift of one unit is enough to run a real move, so both the move and the zoom have to
        // complete.
        rig->FocusInnerCityPostion(at.x + 1.0f, at.z, c.isJump);
        Frames(40);
        EXPECT_EQ(rig->CurZoomType(), c.to) << c.from << (c.isJump ? " jump" : "");
        EXPECT_FLOAT_EQ(Root().x, at.x + 1.0f);
    }
}

TEST_F(CameraMoves, AFarInnerCityFocusJumpsKeepingItsDepthAndZoomsAtOnce) {
    const engine::Vector3 at = Root();
    // Here 120 units is already far, and the zoom starts in the same call, whereas a far world
    // jump pauses first. Only x and z are taken over; the height is left to the zoom.
    rig->FocusInnerCityPostion(at.x + 120.0f, at.z - 10.0f, false);
    EXPECT_FLOAT_EQ(Root().x, at.x + 120.0f);
    EXPECT_FLOAT_EQ(Root().z, at.z - 10.0f);
    EXPECT_FLOAT_EQ(Root().y, at.y);
    EXPECT_TRUE(rig->m_IsZoomAuto);
}

TEST_F(CameraMoves, ARightPointThreeUnitsBeyondTheViewMovesTheCameraFourPointEightToTheRight) {
    engine::Vector3 bl, tr;
    // The ground points under two opposite screen corners give the edges of the visible area.
    ASSERT_TRUE(rig->Scene2World({0.0f, 0.0f, 0.0f}, bl));
    ASSERT_TRUE(rig->Scene2World(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), 0.0f},
        tr));
    const engine::Vector3 at = Root();
    // Three of the four points sit in the middle of the view, so the right one alone decides the
    // move.
    const engine::Vector3 inside{(bl.x + tr.x) / 2.0f, 0.0f, (bl.z + tr.z) / 2.0f};
    rig->VerifyCityPostion(inside, inside, inside, {tr.x + 3.0f, 0.0f, inside.z});
    Frames(21);
    // The camera goes 1.8 units farther than the 3 that were missing, which brings the point
    // inside the edge and not just onto it.
    EXPECT_NEAR(Root().x, at.x + 4.8f, 1e-3f);
    EXPECT_FLOAT_EQ(Root().z, at.z);
}

TEST_F(CameraMoves, TwoPointsAreFittedIntoTheFreePartOfTheScreen) {
    const engine::Vector3 at = Root();
    engine::Vector3 ground;
    // A point at the right edge of the screen lies in the right margin (190 pixels).
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The point starts 50 pixels from the right edge, which is 140 pixels inside the margin.
    ASSERT_TRUE(rig->Scene2World({w - 50.0f, h / 2.0f, 0.0f}, ground));
    rig->VerifyCityPostion(ground, ground);
    Frames(21);
    const engine::Vector3 s = camera->WorldToScreenPoint(ground);
    // The camera moves just far enough to put the point on the inner border of the margin, and the
    // point is projected again to check this.
    EXPECT_NEAR(s.x, w - 190.0f, 1.0f);
    EXPECT_GT(Root().x, at.x);
}

TEST_F(CameraMoves, ARememberedViewComesBackZoomFirstThenPosition) {
    rig->SetCurCameraPos();
    const engine::Vector3 at = Root();
    const float zoom = rig->CameraZoom();
    rig->SetCameraRootPosition({at.x + 50.0f, at.y, at.z - 30.0f});
    rig->SetCameraZoom(0.6f);
    rig->RestoreCurCameraPos();
    Frames(40);  // 2 s of zoom, a pause
    EXPECT_FLOAT_EQ(rig->CameraZoom(), zoom);
    // The zoom is back while the root is still 50 units off, which proves the order of the two
    // steps.
    EXPECT_FLOAT_EQ(Root().x, at.x + 50.0f);
    Frames(30);  // 1 s of move
    EXPECT_FLOAT_EQ(rig->CameraZoom(), zoom);
    EXPECT_FLOAT_EQ(Root().x, at.x);
    EXPECT_FLOAT_EQ(Root().z, at.z);
}

TEST_F(CameraMoves, CentringAGridCellMovesThenZoomsToTheFocusZoomThenCallsBack) {
    int called = 0;
    // Grid coordinates count y upwards from zero, while the map runs towards negative z, so row
    // 150 becomes z -150 before the offset.
    rig->SetPos2ScreenCenter(100, 150, [&called] { ++called; });
    Frames(10);
    EXPECT_EQ(called, 0);
    Frames(80);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(Root().x, 100.0f);
    // The offset shifts the aim from -150 to -147, so the cell is not exactly under the root.
    EXPECT_FLOAT_EQ(Root().z, 3.0f - 150.0f);  // pos2ScreenFocusOffset 3
    // The focus zoom is the value that init read into pos2ScreenFocusZoom.
    EXPECT_FLOAT_EQ(rig->CameraZoom(), 0.7f);
}

TEST_F(CameraMoves, SettlingTheCityMovesTheRootAndTellsTheCityAndTheBridge) {
    rig->SettleCityPostion(40, 60, 1, 2);
    // The root is set inside the call, with no move to wait for, and the grid's y is negated as
    // elsewhere: 60 becomes -60.
    EXPECT_FLOAT_EQ(Root().x, 40.0f);
    EXPECT_FLOAT_EQ(Root().z, -60.0f);
    EXPECT_EQ(rig->OldZoomType(), MapConstant::OutExtra);
    EXPECT_EQ(city->hints, "迁城成功");
    EXPECT_EQ(game->mainCityShows, 1);
}

TEST_F(CameraMoves, ConversionsMeetTheGroundPlane) {
    engine::Vector3 w;
    // The ray through the middle of the screen meets the ground below the root, which is why the
    // root's x and z serve as the expected point.
    ASSERT_TRUE(rig->Scene2World({Centre().x, Centre().y, 0.0f}, w));
    EXPECT_NEAR(w.x, Root().x, 0.05f);
    EXPECT_NEAR(w.z, Root().z, 0.05f);
    EXPECT_NEAR(rig->GetScreenCenterPosition().z, Root().z, 0.05f);
    EXPECT_FALSE(rig->Scene2World({Centre().x, 1e6f, 0.0f}, w));  // above the horizon
    // The variable still held the last hit, so this shows that a miss overwrites it with zero.
    EXPECT_EQ(w, engine::Vector3::Zero());
    rig->SetCameraZoom(0.0f);
    // The z offset is 2 at the closest zoom and has gone by depth -420.
    EXPECT_FLOAT_EQ(rig->GetCameraOffsetZ(), 2.0f);
    rig->SetCameraZoom(rig->GetZoomProgressByVal(-420.0f));
    EXPECT_NEAR(rig->GetCameraOffsetZ(), 0.0f, 1e-5f);
}

TEST_F(CameraMoves, TheUILineProjectsThroughTheRig) {
    EXPECT_TRUE(UILinks::WorldMapCamera().HasController());
    engine::GameObject* canvas = engine::GameObject::Create("UIRoot");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform* own = engine::RectTransform::GetOrAdd(marker);
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Placed on the ground point at the middle of the screen, the target should come out at the
    // canvas's own origin.
    target->GetTransform()->SetPosition({Root().x, 0.0f, Root().z});
    const auto local = UILinks::WorldMapCamera().WorldToScreenPoint(
        *target->GetTransform(), *engine::RectTransform::GetOrAdd(canvas), *own);
    // An empty result must stop the test here, because the value is read next.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0.0f, 1.0f);
    EXPECT_NEAR(local->y, 0.0f, 1.0f);
    // A target off the rectangle places nothing.
    target->GetTransform()->SetPosition({Root().x + 500.0f, 0.0f, Root().z});
    EXPECT_FALSE(
        UILinks::WorldMapCamera()
            .WorldToScreenPoint(*target->GetTransform(), *engine::RectTransform::GetOrAdd(canvas), *own)
            .has_value());
    // This is the way back: the marker sits at the middle of the canvas, so its ground point is
    // the root's again.
    const auto ground = UILinks::WorldMapCamera().UI2World(*own, nullptr);
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(ground->x, Root().x, 0.1f);
}

TEST_F(CameraMoves, TheRigShowsAndHidesWithItsDispatcherAndHandsCanvasesItsCamera) {
    rig->SetActive(false);
    EXPECT_FALSE(MapCameraController::IsActive());
    // The touch dispatcher is a separate object, so it has to be switched together with the rig.
    EXPECT_FALSE(rig->scene3DTouchEvent->GetGameObject()->ActiveSelf());
    rig->SetActive(true);
    EXPECT_TRUE(MapCameraController::IsActive());
    engine::GameObject* worldUI = engine::GameObject::Create("WorldUICamera");
    worldUI->GetTransform()->SetParent(camera->GetGameObject()->GetTransform(), false);
    // The object starts hidden below the map camera, so the call has to find an inactive child and
    // show it.
    worldUI->SetActive(false);
    rig->ShowWorldUICamera();
    EXPECT_TRUE(worldUI->ActiveSelf());
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    auto* canvas = hud->AddComponent<engine::Canvas>();
    hud->AddComponent<FindMapCamer>();
    // The canvas gets its camera from the added component, which needs a frame to run first.
    Frames(1);
    EXPECT_EQ(canvas->WorldCamera(), camera);
}

TEST_F(CameraMoves, TheSeasonTestHookTellsTheSeasonManagerOnlyOnAChange) {
    rig->m_currentSeason = static_cast<std::int32_t>(SeasonEnum::Summer);
    rig->TestChangeSeason();
    EXPECT_EQ(SeasonMgr::Instance().CurrentSeason(), SeasonEnum::Summer);
    EXPECT_EQ(rig->m_preSeason, rig->m_currentSeason);
    // The season manager is a shared instance, so it is unregistered and destroyed to keep this
    // season out of later tests.
    SeasonMgr::Instance().UnRigister();
    SeasonMgr::Instance().Destroy();
}

TEST_F(CameraMoves, JumpingToAnEntityTakesItsPositionAndAMissingOneChangesNothing) {
    const engine::Vector3 at = Root();
    // No entity with this id was created, so the lookup fails and the root must not move.
    rig->JumpFocusEntity(404);
    EXPECT_EQ(Root(), at);
    rig->JumpFocusPostion(100.0f, 200.0f);
    // The second argument is negated into z, 200 giving -200, and the height is kept.
    EXPECT_EQ(Root(), (engine::Vector3{100.0f, at.y, -200.0f}));
}

// Base for the components that need no map rig: only a player to run frames.
class TestCameras : public ::testing::Test {
protected:
    // The input queue is static, so drags and wheel steps left in it would reach the next test.
    ~TestCameras() override { engine::Input::Reset(); }
    engine::Player player;
};

TEST_F(TestCameras, AtHeight150TheTestCameraShowsTileLevelOneAndItsSteps) {
    engine::GameObject* eye = engine::GameObject::Create("TestCamera");
    eye->AddComponent<engine::Camera>();
    std::vector<engine::GameObject*> tiles;
    for (const char* n : {"Lv0", "Lv1", "Lv2"})
        tiles.push_back(engine::GameObject::Create(n));
    auto* test = eye->AddComponent<MapCameraController_temp>();
    EXPECT_FLOAT_EQ(eye->GetComponent<engine::Camera>()->FieldOfView(), 60.0f);
    for (auto* t : tiles)
        test->listTileMapLv.emplace_back(t);
    test->CheckTileMap(150.0f);
    // With the switch off the height has no effect, and the zoom step keeps its default.
    EXPECT_FLOAT_EQ(test->ZOOM_STEP, 0.5f);  // the switch is off
    EXPECT_TRUE(tiles[1]->ActiveSelf());
    test->TestCameraHeightDC = true;
    test->CheckTileMap(150.0f);
    // With the switch on, the height chooses both steps and leaves exactly one tile level shown.
    EXPECT_FLOAT_EQ(test->ZOOM_STEP, 2.25f);
    EXPECT_FLOAT_EQ(test->MOVE_STEP, 0.1f);
    EXPECT_FALSE(tiles[0]->ActiveSelf());
    EXPECT_TRUE(tiles[1]->ActiveSelf());
    EXPECT_FALSE(tiles[2]->ActiveSelf());
}

TEST_F(TestCameras, TheTestCameraFollowsTheWholeDragAndTheWheelAlongItsView) {
    engine::GameObject* eye = engine::GameObject::Create("TestCamera");
    eye->AddComponent<engine::Camera>();
    eye->GetTransform()->SetPosition({0.0f, 30.0f, 0.0f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* test = eye->AddComponent<MapCameraController_temp>();
    EXPECT_FLOAT_EQ(test->preCameraY, 30.0f);
    // The first sample only sets where the drag begins; the two after it add up to 100 pixels in x
    // and -40 in y.
    engine::Input::QueueMouse(1, {100.0f, 100.0f, 0.0f});
    engine::Input::QueueMouse(1, {150.0f, 80.0f, 0.0f});
    engine::Input::QueueMouse(1, {200.0f, 60.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    // The camera moves against the drag by 0.01 units a pixel, so the ground follows the pointer:
    // 100 gives -1.0 and -40 gives 0.4. A lost sample would leave the sum short.
    EXPECT_NEAR(eye->GetTransform()->Position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(eye->GetTransform()->Position().z, 0.4f, 1e-5f);
    engine::Input::QueueMouseScroll(-1.0f);
    player.RunFrame();
    // The camera looks straight down, so a step of 0.5 along its view lowers it from 30 to 29.5.
    EXPECT_NEAR(eye->GetTransform()->Position().y, 29.5f, 1e-4f);
    // A quarter turn takes x 1 to z 1 and leaves y alone. The second function turns the other way,
    // so applying both returns the start.
    const engine::Vector3 r = MapCameraController_temp::Vector3RotateInXZ({1.0f, 2.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.z, 1.0f, 1e-6f);
    const engine::Vector3 back = MapCameraController_temp::Vector3RotateInXZ2(r, 90.0f);
    EXPECT_NEAR(back.x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(back.y, 2.0f);
}

TEST_F(TestCameras, WorldUIFollowKeepsItsObjectOnTheOneTargetWithTheOffset) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* follow = label->AddComponent<WorldUIFollow>();
    // The constraint exists as soon as the component is added; no frame has run yet.
    ASSERT_NE(follow->m_positionConstraint.Get(), nullptr);
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->GetTransform()->SetPosition({1.0f, 0.0f, 1.0f});
    b->GetTransform()->SetPosition({5.0f, 0.0f, -2.0f});
    follow->SetFollowTarget(a->GetTransform());
    // The second target must replace the first. Were both kept as sources, the label would end up
    // between them.
    follow->SetFollowTarget(b->GetTransform());
    follow->SetOffset({0.0f, 2.0f, 0.0f});
    player.RunFrame();
    EXPECT_EQ(follow->m_positionConstraint->sourceCount(), 1);
    // B's position plus the offset: (5, 0, -2) + (0, 2, 0) = (5, 2, -2).
    EXPECT_EQ(label->GetTransform()->Position(), (engine::Vector3{5.0f, 2.0f, -2.0f}));
}

}  // namespace
}  // namespace camera_test
