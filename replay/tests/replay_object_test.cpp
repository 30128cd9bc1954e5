/*
 * Checks how a replayed object moves by its keys and how it ends. Keys handed to SetPostions,
 * SetRotations or SetScales place the object at the first key at once and queue steps that follow
 * the replay clock, at 0.2 s a frame. Most movement tests therefore call Clock, make an object,
 * give it keys and run Frames, so a position can be worked out from the number of frames. The
 * remaining tests cover the end of playback, the asset hash, the placeholder of a recycled object,
 * and a camera target that outlives its object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/pool_keys.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "replay/record_byte.h"
#include "replay/replay_camera_target.h"
#include "replay/replay_file.h"
#include "replay/replay_object_recyle.h"
#include "replay/replay_trace_capture.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

struct ReplayObjectTest : PlayerTest {
    void SetUp() override {
        PlayerTest::SetUp();
        Rw::Tool::Debug::SetTag(0, true);
    }
    // A playing replay whose only frame never comes: the clock runs 0.2 s a frame.
    void Clock() {
        ReplayManager::Reset();
        // Reports the scene as entered straight away, so the replay starts without waiting for a
        // load.
        ReplayManager::SetSceneEntry([](const std::string&, std::function<void()> done) { done(); });
        // With its one frame at 1000 s, the replay neither plays an event nor ends while a test
        // runs.
        ASSERT_TRUE(Start({{1000.0f, {}}}));
    }
    static ReplayObject* Make(const std::string& name = "o") {
        return ReplayObject::Alloc(engine::GameObject::Create(name));
    }
    // The key type has to be named at the call, since a braced list can't be deduced through the
    // vector. The result is shared and const, so the keys can't change once handed over.
    template <class K>
    static ReplayObject::KeyList<K> Keys(std::vector<K> keys) {
        return std::make_shared<const std::vector<K>>(std::move(keys));
    }
};

TEST_F(ReplayObjectTest, PositionKeyPairsGlideHoldOrJump) {
    struct Case {
        const char* name;
        float t1;
        float x1;
        int frames;  // to the sampled clock
        float x;
    };
    // Speed decides. 20 units in 2 s is 10 a second and glides, reaching 10 after five frames, or
    // 1.0 s. 100 a second is too fast and 0.1 too slow, so both hold. Eleven frames, 2.2 s, pass
    // the second key and give the jump. In the last case the speed alone would do, but the keys
    // are too far apart: at 6.0 s a glide would show 10, not 0.
    const std::vector<Case> cases = {
        {"200 units in 2 s: holds", 2.0f, 200.0f, 5, 0.0f},
        {"200 units in 2 s: jumps at the second key", 2.0f, 200.0f, 11, 200.0f},
        {"20 units in 2 s: glides", 2.0f, 20.0f, 5, 10.0f},
        {"0.2 units in 2 s: too slow, holds", 2.0f, 0.2f, 5, 0.0f},
        {"12 s apart: never interpolated", 12.0f, 20.0f, 30, 0.0f},
    };
    for (const Case& c : cases) {
        Clock();
        ReplayObject* o = Make();
        o->SetPostions(Keys<ReplayPostion>({{0.0f, {0, 0, 0}}, {c.t1, {c.x1, 0, 0}}}));
        Frames(c.frames);
        o->UpdatePostions(0);
        EXPECT_NEAR(o->transform()->Position().x, c.x, 1e-3f) << c.name;
    }
}

TEST_F(ReplayObjectTest, RotationsNearlyTheSameHoldAndOthersBlend) {
    // The dot product of two unit rotations is the cosine of half the angle between them, hence
    // the 2 and the acos; 57.29578 turns radians into degrees. A dot of 0.97 is about 28 degrees,
    // and 0.9 about 52.
    const auto yaw = [](float dot) {
        return Quaternion::AngleAxis(2.0f * std::acos(dot) * 57.29578f, Vector3{0, 1, 0});
    };
    for (const float dot : {0.97f, 0.9f}) {
        Clock();
        ReplayObject* o = Make();
        const Quaternion end = yaw(dot);
        o->SetRotations(Keys<ReplayRotation>({{0.0f, Quaternion::Identity()}, {2.0f, end}}));
        Frames(5);
        o->UpdateRotations(0);
        // The absolute value is taken because a quaternion and its negative are the same rotation.
        const float fromStart =
            std::fabs(Quaternion::Dot(o->transform()->Rotation(), Quaternion::Identity()));
        if (dot > 0.96f) {
            EXPECT_NEAR(fromStart, 1.0f, 1e-5f) << "dot " << dot << " holds";
        } else {
            EXPECT_LT(fromStart, 0.9999f) << "dot " << dot << " blends";
            // Also away from the end, so a jump to the second key would not pass for a blend.
            EXPECT_LT(std::fabs(Quaternion::Dot(o->transform()->Rotation(), end)), 0.9999f);
        }
    }
}

TEST_F(ReplayObjectTest, TimeScaleZeroFreezesTheKeys) {
    Clock();
    ReplayObject* o = Make();
    o->SetPostions(Keys<ReplayPostion>({{0.0f, {0, 0, 0}}, {2.0f, {20, 0, 0}}}));
    Frames(5);
    EXPECT_NEAR(o->transform()->Position().x, 10.0f, 1e-3f);
    // After eight frames the clock stands at 1.6 s, where the keys alone would give x 16. The
    // object stays at 10, so the steps heed the time scale although the clock does not.
    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    o->UpdatePostions(0);
    EXPECT_GT(ReplayManager::time(), 1.5f) << "the replay clock runs in real time";
    EXPECT_NEAR(o->transform()->Position().x, 10.0f, 1e-3f);
}

TEST_F(ReplayObjectTest, AnObjectShownAgainCatchesUpInOneFrame) {
    Clock();
    ReplayObject* o = Make();
    o->SetPostions(Keys<ReplayPostion>({{0.2f, {1, 0, 0}}, {0.4f, {50, 0, 0}}, {0.6f, {200, 0, 0}}}));
    o->gameObject()->SetActive(false);
    Frames(5);
    // This x of 1 comes from SetPostions, which places the object at its first key, while the
    // index still points at key 0.
    EXPECT_FLOAT_EQ(o->transform()->Position().x, 1.0f) << "an inactive object runs no steps";
    EXPECT_EQ(o->index_postion, 0);
    o->gameObject()->SetActive(true);
    // The clock is at 1.2 s, past all three keys. One step walks through them together and leaves
    // the index at 3, one beyond the last.
    Frames(1);
    EXPECT_FLOAT_EQ(o->transform()->Position().x, 200.0f);
    EXPECT_EQ(o->index_postion, 3);
    Frames(1);
    EXPECT_TRUE(o->update_events.Empty()) << "the step ends after its last key";
}

// A packed rotation read back is held as a unit rotation, whether the object holds at the key or
// turns on to the next: at the key it shows the same rotation either way.
TEST_F(ReplayObjectTest, APackedRotationIsHeldAsAUnitRotationAtItsKey) {
    const Quaternion key = RecordByte::BytesToQuaternion(0, 0, 0, 124);  // w 0.992
    const Quaternion unit = Quaternion::Normalize(key);
    for (const Quaternion next : {RecordByte::BytesToQuaternion(0, 34, 0, 120),    // turns on
                                  RecordByte::BytesToQuaternion(0, 2, 0, 124)}) {  // nearly the same
        Clock();
        ReplayObject* o = Make();
        o->SetRotations(Keys<ReplayRotation>({{0.4f, key}, {2.4f, next}}));
        // Read before any frame, so it shows the placement made by SetRotations itself, which has
        // to be normalised as well.
        const Quaternion first = o->transform()->Rotation();
        EXPECT_FLOAT_EQ(first.w, unit.w) << "the first key as it is taken";
        Frames(2);  // clock 0.4: at the first key
        const Quaternion held = o->transform()->Rotation();
        EXPECT_FLOAT_EQ(held.x, unit.x);
        EXPECT_FLOAT_EQ(held.y, unit.y);
        EXPECT_FLOAT_EQ(held.w, unit.w);
        // Packing multiplies by 125. The key came in with w 124, or 0.992; held as a unit rotation
        // it is 1 and packs to 125.
        EXPECT_EQ(ReplayTraceCapture::PackRotation(held.x, held.y, held.z, held.w),
                  (std::vector<std::int32_t>{0, 0, 0, 125}));
    }
}

// The player's own objects at their position keys (x in world units; the jumps are too fast to
// glide): a hidden one keeps to its keys, and one that a played frame places and then shows is at
// its key as it shows, not where the event placed it.
TEST_F(ReplayObjectTest, ThePlayersObjectsAreAtTheirKeysHiddenOrJustShown) {
    struct Case {
        const char* name;
        bool shown;  // a frame at 0.6 places the object at x 50 and shows it
    };
    for (const Case c : {Case{"hidden", false}, Case{"placed and shown", true}}) {
        ReplayManager::Reset();
        ReplayManager::SetSceneEntry([](const std::string&, std::function<void()> done) { done(); });
        // This test starts its own replay instead of using Clock, because the object has to be
        // created, placed and shown by played frames.
        std::vector<FrameSpec> frames = {
            {0.0f, {NewObject(30001)}}, {0.4f, {}}, {0.6f, {}}, {0.8f, {}}, {1000.0f, {}}};
        if (c.shown)
            frames[2].events = {std::make_shared<ReplayObjectEventSetParent>(
                                    30001, 0, Vector3{50, 0, 0}, Quaternion::Identity(), Vector3{1, 1, 1}),
                                ObjectEvent(30001, ObjectKind::Enable)};
        ReplayData data = Replay(frames);
        data.frames[1].AddPostion(30001, 0, 0, 0);
        // From x 0 at 0.4 s to 100 at 0.8 s is 250 units a second, so the object jumps. The next
        // key lies at 1000 s, too far off to glide towards, which is why x is still 100 a frame
        // later.
        data.frames[3].AddPostion(30001, 20000, 0, 0);  // x 100
        data.frames[4].AddPostion(30001, 0, 0, 0);
        // The replay is written to bytes and read back, so the keys pass through the file format
        // first.
        ASSERT_TRUE(ReplayManager::StartReplay(ReplayFile::WriteGzip(data)));
        Frames(4);  // clock 0.8: the second key; the frame at 0.6 played
        auto* o = dynamic_cast<ReplayObject*>(ReplayManager::GetReplayObject(30001));
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->gameObject()->ActiveSelf(), c.shown) << c.name;
        EXPECT_FLOAT_EQ(o->transform()->Position().x, 100.0f) << c.name;
        Frames(1);
        EXPECT_FLOAT_EQ(o->transform()->Position().x, 100.0f) << c.name << ": holds until the next key";
    }
}

// An object with one key of a part is placed at it when it is made and again when the clock reaches
// the key (a pooled model handed over twice keeps its first place from an event in between), then
// its step ends; a part without keys is left alone.
TEST_F(ReplayObjectTest, OneKeyIsHeldWhenTheClockReachesIt) {
    Clock();
    ReplayObject* o = Make();
    o->SetPostions(Keys<ReplayPostion>({{0.4f, {3, 4, 5}}}));
    o->SetScales(Keys<ReplayScale>({{0.4f, {2, 2, 2}}}));
    // An empty list counts as no keys: list_rotation stays null and no rotation step is queued, so
    // the queue can become empty at the end.
    o->SetRotations(Keys<ReplayRotation>({}));
    EXPECT_EQ(o->transform()->Position(), (Vector3{3, 4, 5}));
    EXPECT_EQ(o->transform()->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(o->list_rotation, nullptr);
    o->transform()->SetPosition(Vector3{9, 0, 0});  // an event places it before the key
    o->transform()->SetLocalScale(Vector3{1, 1, 1});
    Frames(1);  // clock 0.2
    EXPECT_EQ(o->transform()->Position(), (Vector3{9, 0, 0})) << "not before its key";
    Frames(1);  // clock 0.4: at the key
    EXPECT_EQ(o->transform()->Position(), (Vector3{3, 4, 5}));
    EXPECT_EQ(o->transform()->LocalScale(), (Vector3{2, 2, 2}));
    Frames(1);
    EXPECT_TRUE(o->update_events.Empty()) << "the step ends after its key";
}

TEST_F(ReplayObjectTest, SetLerpFalseHoldsUntilTheNextKey) {
    Clock();
    ReplayObject* o = Make();
    o->SetPostions(Keys<ReplayPostion>({{0.0f, {0, 0, 0}}, {2.0f, {20, 0, 0}}, {4.0f, {40, 0, 0}}}));
    Frames(2);
    EXPECT_NEAR(o->transform()->Position().x, 4.0f, 1e-3f);
    // The clock is at 0.4 s. Without the hold, three more frames would bring x to 10.
    o->SetLerp(false);
    Frames(3);
    EXPECT_NEAR(o->transform()->Position().x, 4.0f, 1e-3f);
    Frames(6);  // clock 2.2: past the second key
    o->UpdatePostions(0);
    // Reaching the key at 2.0 s turns gliding back on. At 2.2 s a tenth of the way from 20 to 40
    // is done, which gives 22.
    EXPECT_NEAR(o->transform()->Position().x, 22.0f, 1e-2f);
}

TEST_F(ReplayObjectTest, TheEndOfPlaybackLeavesSceneObjectsAndTakesEventsNoMore) {
    ReplayObject* scene = Make("scene");
    // The asset name tells the two apart: kCacheObject marks an object that belongs to the scene,
    // while one with an asset path was made for the replay.
    scene->SetIndex(1, ReplayManager::kCacheObject);
    ReplayObject* made = Make("made");
    made->SetIndex(30001, "Assets/x.prefab");
    int calls = 0;
    ReplayObject::strategy()[ObjectKind::Enable] = [&calls](ReplayObject&, const ReplayObjectEventBase&) {
        ++calls;
    };
    const auto enable = ReplayObjectEventSingle::Create(30001, ObjectKind::Enable);
    made->Excute(*enable);
    EXPECT_EQ(calls, 1);
    // A Ref tests false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> sceneGo = scene->gameObject();
    engine::Ref<engine::GameObject> madeGo = made->gameObject();
    scene->CallDestroyEnd();
    made->CallDestroyEnd();
    EXPECT_TRUE(made->is_destroy());
    made->Excute(*enable);
    EXPECT_EQ(calls, 1) << "an ended object takes no events";
    // After one frame the scene object has lost its ReplayObject component, while the made object
    // still waits. Five more frames bring the time to 1.2 s, past its delay.
    Frames(1);
    ASSERT_TRUE(sceneGo);
    EXPECT_EQ(sceneGo->GetComponent<ReplayObject>(), nullptr);
    EXPECT_TRUE(madeGo);
    Frames(5);
    EXPECT_TRUE(sceneGo) << "the scene object stays in the scene";
    EXPECT_FALSE(madeGo) << "a made object goes one second later";
    // The table is shared by the objects and its handler refers to the local counter, so it has to
    // be emptied before the test returns.
    ReplayObject::strategy().clear();
}

TEST_F(ReplayObjectTest, TheAssetHashIsThePoolKeyOfTheAsset) {
    ReplayObject* a = Make();
    a->SetIndex(30001, "Assets/a.prefab");
    ReplayObject* b = Make();
    b->SetIndex(30002, "Assets/b.prefab");
    // The hash depends on the asset path and not on the index, so it can serve as the key into the
    // pool.
    EXPECT_EQ(a->GetAssetHash(), PoolKeys::Id("Assets/a.prefab"));
    EXPECT_NE(a->GetAssetHash(), b->GetAssetHash());
}

TEST_F(ReplayObjectTest, APlaceholderLogsEveryEventAndHashesToMinusOne) {
    ReplayObjectRecyle r(7, "Assets/a.prefab", 1.5f);
    EXPECT_EQ(lines->Count("ReplayObjectRecyle Init=7,Assets/a.prefab,1.5 "), 1u);
    const auto enable = ReplayObjectEventSingle::Create(7, ObjectKind::Enable);
    // The same event twice gives two lines: repeats are not merged.
    r.Excute(*enable);
    r.Excute(*enable);
    EXPECT_EQ(lines->Count("ReplayManager fail ReplayObjectRecyle 7,Assets/a.prefab,1.5,Excute=" +
                           enable->ToString() + " "),
              2u);
    EXPECT_EQ(r.GetAssetHash(), -1);
    // A placeholder has no object behind it, so code that looks one up by index has to expect null
    // here.
    EXPECT_EQ(r.transform(), nullptr);
    EXPECT_EQ(r.gameObject(), nullptr);
}

TEST_F(ReplayObjectTest, ACameraTargetOfADestroyedObjectIsNull) {
    engine::GameObject* go = engine::GameObject::Create("unit");
    go->GetTransform()->SetPosition({1, 2, 3});
    ReplayCameraTarget target(go);
    EXPECT_FALSE(target.IsNull());
    EXPECT_EQ(target.Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(target.GameObject(), go);
    // Destroys the object without waiting for a frame. The target must then report null instead of
    // handing out the old pointer.
    engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(target.GameObject(), nullptr);
}

}  // namespace
}  // namespace replay_test
