// The map camera's zoom value and levels: start-up from a real "UserInfoMgr", the level walk and
// its fan-out in order, scripted zooms (and the refused one), the load-complete message, and the
// lookups past the configured lists, and the sound listener that init points at the map camera.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "audio/audio_startup.h"
#include "audio/sound_listener.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "platform/core/mono_behaviour.h"
#include "worldmap/core/map/tests/camera_fixture.h"

namespace camera_test {
namespace {

using Camera = CameraFixture;

// This calls the rig's own init so that the messages of the first level walk can be read. The
// depth range is 820 units, from -380 to -1200, and the start zoom 0.2916 is 0.54 squared.
TEST_F(Camera, InitTakesTheDepthsAndSettingsFromUserInfoMgrAndWalksToTheLevelOfItsZoom) {
    rig->init();
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[0].m_ZoomCurve, -380.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[4].m_ZoomCurve, -650.0f);
    EXPECT_FLOAT_EQ(rig->LOWEST_Y, -380.0f);
    EXPECT_FLOAT_EQ(rig->HIGHEST_Y, -1200.0f);
    EXPECT_FLOAT_EQ(rig->CameraZoom(), 0.2916f);
    // Depth -619.1 lies between OutExtra (-560) and Out (-650): the walk goes from 4 down to 3.
    EXPECT_NEAR(rig->CameraZoomVal(), -380.0f - 820.0f * 0.2916f, 1e-3f);
    EXPECT_EQ(rig->CurZoomType(), MapConstant::OutExtra);
    // One 10001 message goes out for each level the walk visits, and 10007 with the zoom value
    // follows once the walk is over.
    EXPECT_EQ(Msgs(), "10001 4; 10001 3; 10007 0.2916");
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
    EXPECT_EQ(rig->MyCityPosition(), (engine::Vector3{1000.0f, 0.0f, 1500.0f}));
    // The city lies at z 1500 in its own coordinates; the top edge uses the negated z less 4, so
    // -1500 - 4 = -1504.
    EXPECT_FLOAT_EQ(rig->myCityTopZ, -1504.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraJumpAngleOfView[0].m_offset, -5.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraJumpAngleOfView[1].m_offset, -10.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraJumpAngleOfView[2].m_offset, -20.0f);
    EXPECT_FLOAT_EQ(rig->pos2ScreenFocusZoom, 0.7f);
    EXPECT_FLOAT_EQ(rig->pos2ScreenAppendDelay, 0.2f);
    EXPECT_TRUE(MapGameController::Instance().IsRuning) << "init ends in the map game's start";
    EXPECT_TRUE(rig->IsInit());
    // The camera size is the depth without its sign, about 619.1 here.
    EXPECT_FLOAT_EQ(elements->cameraSize, 380.0f + 820.0f * 0.2916f);
    EXPECT_EQ(rig->scene3DTouchEvent.Get(), MapClickController::Instance().TouchData());
}

TEST_F(Camera, AnEqualZoomFiresNothingAndOneAboveTheRangeStoresOne) {
    Init();
    int heard = 0;
    // The handle is kept because the same one is needed to unregister. The callback captures a
    // local variable, so it must not stay registered after the test.
    const auto listener = MapCameraController::ZoomCallback::FromCallable([&heard](float) { ++heard; });
    MapCameraController::RegisterCameraZoomEvent(listener);
    rig->SetCameraZoom(rig->CameraZoom());
    EXPECT_EQ(Msgs(), "");
    EXPECT_EQ(fan->Take(), "");
    EXPECT_EQ(heard, 0);
    // The value is cut to 1 before the depth is worked out: -380 - 820 * 1 = -1200, the far end of
    // the range.
    rig->SetCameraZoom(1.7f);
    EXPECT_FLOAT_EQ(rig->CameraZoom(), 1.0f);
    EXPECT_FLOAT_EQ(rig->CameraZoomVal(), -1200.0f);
    EXPECT_EQ(rig->CurZoomType(), MapConstant::EarthExtra);
    // The zoom crosses several levels on its way from 3, yet the listener is called once for the
    // whole change.
    EXPECT_EQ(heard, 1);
    MapCameraController::UnregisterCameraZoomEvent(listener);
}

TEST_F(Camera, OneStepFromLevelOneToSixWalksEveryLevelWithTheWholeFanOutInOrder) {
    Init();
    // Progress is the share of the 820 units covered from -380, so -420 gives 40 / 820, about
    // 0.049.
    rig->SetCameraZoom(rig->GetZoomProgressByVal(-420.0f));  // level 1
    ASSERT_EQ(rig->CurZoomType(), 1);
    // Reading the messages and the fan-out record empties both, so the checks below see the second
    // zoom alone.
    Msgs();
    fan->Take();
    rig->SetCameraZoom(rig->GetZoomProgressByVal(-880.0f));  // level 6
    EXPECT_EQ(rig->CurZoomType(), 6);
    // Level 1 is not announced again, and no level is skipped although the zoom is set in one
    // step. The last value is 500 / 820 = 0.6098.
    EXPECT_EQ(Msgs(), "10001 2; 10001 3; 10001 4; 10001 5; 10001 6; 10007 0.6098");
    // Each level finishes its whole fan-out, from battle to texts, before the next level begins.
    // Grouping the calls by receiver instead would change this string.
    std::string expected;
    for (int l = 2; l <= 6; ++l) {
        const std::string n = std::to_string(l);
        expected += (expected.empty() ? "" : "; ") +
                    ("battle " + n + "; cull " + n + "; resize " + n + "; city " + n + "; texts " + n);
    }
    EXPECT_EQ(fan->Take(), expected);
    EXPECT_EQ(Game::SceneCull::ElementsShowQueue::CurZoomType, 6);
    // Each level has its own bit, found by counting down from BitStateCameraZoom. Reaching level 6
    // sets its bit and leaves the bit of level 1 clear.
    EXPECT_TRUE(rig->BitState.CheckState(MapConstant::BitStateCameraZoom - 6));
    EXPECT_FALSE(rig->BitState.CheckState(MapConstant::BitStateCameraZoom - 1));
}

TEST_F(Camera, SetCameraPointAndZoomWalksDownFromTheFarthestLevel) {
    Init();
    rig->SetCameraZoom(rig->GetZoomProgressByVal(-650.0f));
    ASSERT_EQ(rig->CurZoomType(), 4);
    Msgs();
    // Depth -700 still belongs to level 4, where the camera already is. Even so the walk restarts
    // at 8 and announces each level down to 4, unlike SetCameraZoom, which goes on from the
    // current level. The zoom sent is 320 / 820 = 0.3902.
    rig->SetCameraPointAndZoom({1200.0f, -600.0f, -1400.0f}, rig->GetZoomProgressByVal(-700.0f));
    EXPECT_EQ(Msgs(), "10001 8; 10001 7; 10001 6; 10001 5; 10001 4; 10007 0.3902");
    EXPECT_EQ(rig->CurZoomType(), 4);
    EXPECT_FLOAT_EQ(Root().x, 1200.0f);
    // The same zoom again walks nothing.
    rig->SetCameraPointAndZoom({1200.0f, -700.0f, -1400.0f}, rig->CameraZoom());
    EXPECT_EQ(Msgs(), "");
}

TEST_F(Camera, SelectingMapItemsIsAllowedUpToLevelFour) {
    Init();
    // The closing 0 comes straight after level 8, so the bit has to be set again after levels 5 to
    // 8 have cleared it.
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        rig->SetCameraZoom(rig->GetZoomProgressByVal(rig->m_CameraAngleOfView[level].m_ZoomCurve));
        ASSERT_EQ(rig->CurZoomType(), level);
        EXPECT_EQ(rig->BitState[MapConstant::SlectMapItem], level <= 4) << "level " << level;
    }
}

TEST_F(Camera, AScriptedZoomLastsTheSquareRootDistanceTimesZoomTimeAndThenCallsBack) {
    Init();
    ASSERT_EQ(rig->CurZoomType(), 3);
    int called = 0;
    rig->ChangeCameraZoom(MapConstant::WorldExtra, 0.0f, [&called] { ++called; });
    EXPECT_TRUE(rig->m_IsZoomAuto);
    // The time is reckoned from the configured depth of the level being left, -560, and not from
    // the camera's own depth of about -619. The roots are about 0.468 and 0.781, and their
    // difference times 0.6 is about 0.19 s.
    const float from = std::sqrt(rig->GetZoomProgressByVal(-560.0f));
    const float to = std::sqrt(rig->GetZoomProgressByVal(-880.0f));
    const float seconds = std::fabs(from - to) * 0.6f;  // about 0.27 s
    // Rounded up, that is 4 frames of 0.05 s: after three the zoom must still be short of its
    // target, and the fourth must finish it.
    const int frames = static_cast<int>(std::ceil(seconds / 0.05f));
    Frames(frames - 1);
    EXPECT_EQ(called, 0);
    EXPECT_LT(rig->CameraZoom(), rig->GetZoomProgressByVal(-880.0f));
    Frames(1);
    EXPECT_EQ(called, 1);
    // The flag is cleared in the same frame as the callback, and the zoom lands exactly on the
    // target.
    EXPECT_FALSE(rig->m_IsZoomAuto);
    EXPECT_FLOAT_EQ(rig->CameraZoom(), rig->GetZoomProgressByVal(-880.0f));
    EXPECT_EQ(rig->CurZoomType(), MapConstant::WorldExtra);
}

TEST_F(Camera, AJumpEntrysOffsetDeepensTheScriptedZoomsTarget) {
    Init();
    rig->ChangeCameraZoom(MapConstant::Out, 5.0f, nullptr);  // Out's offset -20, plus 5
    Frames(20);
    // The entry's offset and the caller's are both added to the level's depth: -650 - 20 + 5 =
    // -665, which is deeper than the plain level.
    EXPECT_NEAR(rig->CameraZoomVal(), -650.0f - 20.0f + 5.0f, 1e-3f);
}

// A refused zoom (one runs, or clicks are off) leaves the camera and still calls back, once, the
// next frame, so the caller's wait ends.
TEST_F(Camera, ARefusedScriptedZoomCallsBackTheNextFrameWithTheCameraUnchanged) {
    Init();
    // The first pass is refused because another zoom runs, the second because clicks are off.
    for (const bool clicksOff : {false, true}) {
        if (clicksOff) {
            MapClickController::Instance().SetIsEnable(false);
        } else {
            // This zoom is accepted and keeps running, which is what makes the next request a
            // refused one.
            rig->ChangeCameraZoom(MapConstant::Earth, 0.0f, nullptr);
        }
        const float zoom = rig->CameraZoom();
        int called = 0;
        log.Clear();
        rig->ChangeCameraZoom(MapConstant::InternalExtra, 0.0f, [&called] { ++called; });
        // The callback must not run inside the call, so a caller can finish its own set-up before
        // it is told.
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(log.Contains("refused")) << clicksOff;
        Frames(1);
        EXPECT_EQ(called, 1) << clicksOff;
        // The camera can be compared only in this pass; in the other one the zoom to Earth goes on
        // moving it.
        if (clicksOff) {
            EXPECT_FLOAT_EQ(rig->CameraZoom(), zoom);
        }
        // One second lets the zoom to Earth end, so the second pass is refused for the clicks
        // alone. It also shows that the callback does not come twice.
        Frames(20);
        EXPECT_EQ(called, 1);
        EXPECT_NE(rig->CurZoomType(), MapConstant::InternalExtra);
    }
    // The click controller is a shared instance, so its state is put back for later users.
    MapClickController::Instance().SetIsEnable(true);
}

TEST_F(Camera, ForcingTheInnerCityZoomStepsToTheClosestLevelOnlyFromAnother) {
    Init();
    rig->ForceToInnerCityZoom(0.0f);
    Frames(30);
    EXPECT_EQ(rig->CurZoomType(), MapConstant::InternalExtra);
    // The rig is already at the closest level, so this call must not start a zoom.
    rig->ForceToInnerCityZoom(0.0f);
    EXPECT_FALSE(rig->m_IsZoomAuto);
}

TEST_F(Camera, TheLoadCompleteMessageComesAfterTheWaitWithItsLogLines) {
    // The rig started in the fixture's first frame; frames are 0.05 s.
    EXPECT_TRUE(log.Contains("等待大地图场景启动"));
    // init is not called in this test: the message depends on the rig's start and the wait alone.
    EXPECT_EQ(Msgs(), "");
    Frames(5);
    EXPECT_EQ(Msgs(), "");
    // The message must come in the sixth or seventh of these frames, which leaves a little room
    // for rounding in the wait.
    Frames(2);
    EXPECT_EQ(Msgs(), "10006 1");
    EXPECT_TRUE(log.Contains("大地图场景启动"));
    EXPECT_EQ(MapCameraController::Instance(), rig);
    EXPECT_TRUE(MapCameraController::IsActive());
}

// Counts the map registry's passes and the physics steps of the frames.
class HubCounter : public engine::MonoBehaviour,
                   public ICsUpdate,
                   public ICsLateUpdate,
                   public ICsFixedUpdate {
public:
    using engine::MonoBehaviour::LateUpdate;
    using engine::MonoBehaviour::Update;
    // The overloads that take a float are called by the map registry. The engine's own versions
    // without arguments stay visible through the using lines above.
    void Update(float) override { ++updates; }
    void LateUpdate(float) override { ++lates; }
    // The registry's pass and the engine's physics step differ only in the argument, and counting
    // them apart is the point of this class.
    void FixedUpdate(float) override { ++fixedRuns; }
    void FixedUpdate() override { ++physicsSteps; }
    int updates = 0;
    int lates = 0;
    int fixedRuns = 0;
    int physicsSteps = 0;
};

TEST_F(Camera, TheRigRunsTheMapRegistryEachFrameAndAtMostOnePhysicsPassPerStepOfRealTime) {
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<HubCounter>();
    MapCsUpdateMgr::RegisterUpdate(counter);
    MapCsUpdateMgr::RegisterLateUpdate(counter);
    MapCsUpdateMgr::RegisterFixedUpdate(counter);
    // 12 frames of 0.05 s make 0.6 s, which is about 30 physics steps of 0.02 s. With at most 12
    // passes, the steps exceed them by well over 10.
    Frames(12);
    EXPECT_GE(counter->updates, 10);
    EXPECT_GE(counter->lates, 10);
    EXPECT_GE(counter->fixedRuns, 5);
    // Frames of 0.05 s hold two or three physics steps of 0.02 s; the pass runs once a frame.
    EXPECT_GT(counter->physicsSteps, counter->fixedRuns + 10);
    EXPECT_LE(counter->fixedRuns, 12);
    // The registry's functions are static and were given a plain pointer, so the counter is taken
    // out before its object goes.
    MapCsUpdateMgr::UnregisterUpdate(counter);
    MapCsUpdateMgr::UnregisterLateUpdate(counter);
    MapCsUpdateMgr::UnregisterFixedUpdate(counter);
}

TEST_F(Camera, LookupsPastTheConfiguredListsAreLoggedAndStop) {
    Init();
    const float zoom = rig->CameraZoom();
    log.Clear();
    // The levels run from 0 to 8, so 9 is the first index past the list.
    rig->ChangeCameraZoom(9, 0.0f, nullptr);
    EXPECT_FALSE(rig->m_IsZoomAuto);
    rig->ZoomTypeJump(-1);
    rig->SetCurZoomType(12);
    // With a single entry, index 1 is out of range and index 0 is valid, so one list serves both
    // cases.
    rig->m_UpCityView = {{"city1", -300.0f, 2.0f, 3.0f, ""}};
    rig->UpCityRefreshView(1, true);
    // One line for each of the four bad calls: level 9, jump -1, level type 12 and city view 1.
    EXPECT_EQ(log.CountContaining("out of range"), 4u);
    EXPECT_FLOAT_EQ(rig->CameraZoom(), zoom);
    EXPECT_EQ(rig->CurZoomType(), 3);
    rig->UpCityRefreshView(0, true);
    // A valid entry replaces the closest depth of the whole range and also rewrites the two scales
    // of level 0.
    EXPECT_FLOAT_EQ(rig->LOWEST_Y, -300.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[0].m_ZoomScale, 2.0f);
    EXPECT_FLOAT_EQ(rig->m_CameraAngleOfView[0].m_FieldZoomScale, 3.0f);
}

TEST_F(Camera, InitWithFewerThanThreeJumpEntriesStopsBeforeTheOffsets) {
    rig->m_CameraJumpAngleOfView.resize(2);
    rig->init();
    EXPECT_TRUE(log.Contains("three wanted"));
    // A full init would have set -5 here. The check of the list comes before the first offset is
    // written, so the entries that do exist are left alone too.
    EXPECT_FLOAT_EQ(rig->m_CameraJumpAngleOfView[0].m_offset, 0.0f);
    EXPECT_FALSE(MapGameController::Instance().IsRuning);
    // The zoom is set before the jump entries are checked, so a stopped init leaves the camera
    // placed but the map game not started.
    EXPECT_FLOAT_EQ(rig->CameraZoom(), 0.2916f);
}

TEST_F(Camera, TheScriptsDriveTheRigByItsBoundOperations) {
    Init();
    // The counter is a global because a later chunk reads it; a local, like rig, would end with
    // this chunk.
    Lua(R"(
      local rig = CS.MapCameraController.Instance
      done = 0
      rig:ChangeCameraZoom(5, 0, function() done = done + 1 end)
    )");
    Frames(20);
    EXPECT_EQ(Lua("return done")[0].As<int>(), 1);
    EXPECT_EQ(Lua("return CS.MapCameraController.Instance.CurZoomType")[0].As<int>(), 5);
}

TEST_F(Camera, TheSquareRootCurveAndItsInverseMatchTheFixedHolder) {
    // The curve is a plain square, 0.54 * 0.54 = 0.2916, and the inverse takes the root. The rig
    // and the fixed holder must agree on it.
    EXPECT_FLOAT_EQ(rig->GetZoomProgressByX(0.54f), 0.2916f);
    EXPECT_FLOAT_EQ(MapCameraCtrl::GetZoomProgressByX(0.54f), 0.2916f);
    EXPECT_FLOAT_EQ(MapCameraCtrl::GetZoomOriginal(0.2916f), 0.54f);
    // A depth of -100 is nearer than the closest one, -380, and would give a negative share, so it
    // is held at 0.
    EXPECT_FLOAT_EQ(rig->GetZoomProgressByVal(-100.0f), 0.0f);
}

// The audio's own listener ends each frame on the map camera from init on; once the camera's
// objects are destroyed it keeps its last pose and follows nothing.
TEST_F(Camera, InitPointsTheSoundListenerAtTheMapCameraWhichItFollowsUntilTheCameraGoes) {
    // The audio has to be up before Init, since init is the step that gives the listener its
    // target.
    Audio::Startup();
    Init();
    engine::Transform* eye = camera->GetGameObject()->GetTransform();
    SoundListener* listener = SoundListener::instance();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->Target(), eye);
    EXPECT_EQ(listener->GetTransform()->Position(), eye->Position()) << "it takes the pose at once";
    // Both position and rotation change, so a listener that copied only the position would fail
    // below.
    rootObject->GetTransform()->SetPosition({1300.0f, 0.0f, -1700.0f});
    rootObject->GetTransform()->SetRotation(engine::Quaternion::Euler(60.0f, 20.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(listener->GetTransform()->Position(), eye->Position());
    EXPECT_EQ(listener->GetTransform()->Rotation(), eye->Rotation());
    const engine::Vector3 last = eye->Position();
    // Destroy takes effect at the end of a frame, so the last pose is read before it and two
    // frames run after it.
    engine::Destroy(rootObject);
    Frames(2);
    ASSERT_EQ(SoundListener::instance(), listener) << "the listener is kept, not the camera's";
    EXPECT_EQ(listener->Target(), nullptr);
    EXPECT_EQ(listener->GetTransform()->Position(), last);
    Audio::Reset();
}

// What the Update and LateUpdate passes of a frame see of the rig: its zoom and its root's x.
struct RigProbe : engine::MonoBehaviour {
    MapCameraController* rig = nullptr;
    // One entry is added per frame, so after a clear, index 0 is the first frame and index 1 the
    // next.
    std::vector<std::pair<float, float>> update, late;
    void Update() override { update.emplace_back(rig->CameraZoom(), rig->CameraRootPosition().x); }
    void LateUpdate() override { late.emplace_back(rig->CameraZoom(), rig->CameraRootPosition().x); }
};

// The scripted zoom and the focus move step after the frame's LateUpdate pass: a LateUpdate still
// sees the camera where it stood, the frame ends with it moved, and the sound listener, which
// takes its pose at the end of the frame, is already there.
TEST_F(Camera, TheScriptedZoomAndFocusMoveStepAfterLateUpdateAndTheListenerEndsTheFrameOnThem) {
    Audio::Startup();
    Init();
    struct Case {
        const char* what;
        std::function<void()> start;
        bool zooms;
    };
    const Case cases[] = {
        {"zoom", [&] { rig->ChangeCameraZoom(MapConstant::Earth, 0.0f, nullptr); }, true},
        {"move", [&] { rig->FocusPostion(1200.0f, -1500.0f, nullptr); }, false},
    };
    for (const Case& c : cases) {
        auto* probe = engine::GameObject::Create("probe")->AddComponent<RigProbe>();
        probe->rig = rig;
        Frames(1);  // the probe starts
        const float zoom = rig->CameraZoom();
        const float x = rig->CameraRootPosition().x;
        // Entries from the start-up frame are dropped so that index 0 is the frame in which the
        // move begins.
        probe->update.clear();
        probe->late.clear();
        c.start();
        Frames(1);
        // The entries are read by index next, so the test stops here if the probe did not run
        // exactly once.
        ASSERT_EQ(probe->late.size(), 1u) << c.what;
        EXPECT_EQ(probe->update[0], std::make_pair(zoom, x)) << c.what;
        EXPECT_EQ(probe->late[0], std::make_pair(zoom, x)) << c.what << ": unmoved in LateUpdate";
        if (c.zooms) {
            // Earth lies farther out than the starting level, so its zoom value grows.
            EXPECT_GT(rig->CameraZoom(), zoom) << "moved once the frame ended";
        } else {
            EXPECT_GT(rig->CameraRootPosition().x, x) << "moved once the frame ended";
        }
        EXPECT_EQ(SoundListener::instance()->GetTransform()->Position(),
                  camera->GetGameObject()->GetTransform()->Position())
            << c.what;
        const std::pair<float, float> firstEnd{rig->CameraZoom(), rig->CameraRootPosition().x};
        Frames(1);
        EXPECT_EQ(probe->update[1], firstEnd) << c.what;
        EXPECT_EQ(probe->late[1], firstEnd) << c.what << ": the next LateUpdate sees the last frame's end";
        // Two seconds let the zoom or the move finish. A focus move does nothing while a scripted
        // zoom runs, so the second case depends on this.
        Frames(40);
        engine::Destroy(probe->GetGameObject());
    }
    EXPECT_EQ(rig->CurZoomType(), MapConstant::Earth);
    EXPECT_FLOAT_EQ(rig->CameraRootPosition().x, 1200.0f);
    Audio::Reset();
}

}  // namespace
}  // namespace camera_test
