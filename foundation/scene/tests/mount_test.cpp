// Mount points and sources, the object binder, numbered template instances, the animation event
// relay and the elapsed-time curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/debug.h"
#include "foundation/scene/anim_event_callback.h"
#include "foundation/scene/curve.h"
#include "foundation/scene/mount_target.h"
#include "foundation/scene/object_binder.h"
#include "foundation/scene/prefab_attach.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Rw::Mono::MountSource;
using Rw::Mono::MountTarget;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// q and -q describe the same rotation, so the absolute value of the dot product is compared with
// 1.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

struct SourceFlags {
    bool position = false, rotation = false, scale = false, parent = false;
};

class MountTest : public ::testing::Test {
protected:
    // The register is static and outlives a test: a leftover entry would keep its number and stop
    // the next test's target from registering.
    void SetUp() override { MountTarget::dic_target.clear(); }
    void TearDown() override { MountTarget::dic_target.clear(); }

    // Settings go in before the component's creation step, as stored settings would.
    static MountTarget* Target(const std::string& name, std::int32_t index, Vector3 position = {}) {
        GameObject* go = GameObject::Create(name);
        // While the object is inactive the target is not registered yet; otherwise it would take
        // its default number 0 instead of index.
        go->SetActive(false);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<MountTarget>()->index = index;
        go->SetActive(true);
        return go->GetComponent<MountTarget>();
    }
    // Returns the source still inactive, so that a test can place it before Activate makes it
    // capture its placement and look for a target.
    static MountSource* Source(const std::string& name, std::int32_t index, SourceFlags flags = {},
                               Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        // Must come before activation, because the parent found then is the one the source later
        // returns to.
        if (parent) go->GetTransform()->SetParent(parent, false);
        MountSource* s = go->AddComponent<MountSource>();
        s->index = index;
        s->self_postion = flags.position;
        s->self_rotation = flags.rotation;
        s->self_scale = flags.scale;
        s->set_parent = flags.parent;
        return s;
    }
    static void Activate(MountSource* s) { s->GetGameObject()->SetActive(true); }

    // Destroyed objects are checked only after a RunFrame, which carries the destruction out.
    engine::Player player;
};

// Covers both ways of mounting. A source being enabled takes the registered target, whereas a
// target being enabled pulls in the sources of its number even when it is a duplicate that never
// entered the register.
TEST_F(MountTest, TheFirstTargetOfANumberStaysRegistered) {
    MountTarget* first = Target("first", 3);
    MountTarget* second = Target("second", 3);
    EXPECT_EQ(MountTarget::GetMountTarget(3), first);
    EXPECT_EQ(MountTarget::GetMountTarget(4), nullptr);

    MountSource* s = Source("s", 3);
    MountSource* other = Source("other", 4);
    Activate(s);
    Activate(other);
    EXPECT_EQ(s->target.Get(), first);  // enabling mounts to the registered target
    EXPECT_EQ(other->target.Get(), nullptr);

    // The tag is on only around the re-enabling, and the capture starts just before it, so the
    // expected text cannot come from the earlier mounts.
    Rw::Tool::Debug::SetTag(80075, true);
    engine::LogCapture capture;
    // The target has been enabled since its creation, so it must be disabled first for OnEnable to
    // run again.
    second->SetEnabled(false);
    second->SetEnabled(true);  // enabling the second still mounts the sources of its number
    Rw::Tool::Debug::SetTag(80075, false);
    EXPECT_EQ(s->target.Get(), second);
    EXPECT_EQ(other->target.Get(), nullptr);
    EXPECT_TRUE(capture.Contains("GetMountPoint:3   2"));
    EXPECT_EQ(MountTarget::GetMountTarget(3), first);
}

// The duplicate goes first, while the registered target is still alive, to show that removal
// checks who holds the number and not just the number. Once the holder is gone, a new target can
// take it.
TEST_F(MountTest, OnlyTheRegisteredTargetFreesItsNumber) {
    MountTarget* first = Target("first", 3);
    MountTarget* second = Target("second", 3);
    engine::Destroy(second->GetGameObject());
    player.RunFrame();
    EXPECT_EQ(MountTarget::GetMountTarget(3), first);  // a duplicate's end leaves the entry alone
    engine::Destroy(first->GetGameObject());
    player.RunFrame();
    EXPECT_EQ(MountTarget::GetMountTarget(3), nullptr);
    MountTarget* third = Target("third", 3);
    EXPECT_EQ(MountTarget::GetMountTarget(3), third);
}

// Activates each source before its target exists, so the mount comes from the target's enabling.
// Each case keeps at most one of the source's own offsets, which ties a failure to one flag.
TEST_F(MountTest, FollowModeTracksTheTargetEveryFrame) {
    struct Case {
        const char* what;
        SourceFlags flags;
    };
    const Case cases[] = {
        {"nothing kept", {}},
        {"own position offset", {true, false, false, false}},
        {"own rotation offset", {false, true, false, false}},
        {"own scale", {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MountTarget::dic_target.clear();
        GameObject* holder = GameObject::Create("holder");
        // The target's local scale stays 1 under this holder while its world scale becomes 2, so
        // the scale checks below can tell the two apart.
        holder->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        MountSource* s = Source("s", 1, c.flags);
        Transform* st = s->GetTransform();
        st->SetLocalPosition({1.0f, 2.0f, 3.0f});
        st->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
        st->SetLocalScale({1.0f, 2.0f, 1.0f});
        Activate(s);  // captures its placement; no target yet

        MountTarget* t = Target("t", 1);
        t->GetTransform()->SetParent(holder->GetTransform(), false);
        t->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
        t->GetTransform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        ASSERT_EQ(s->target.Get(), t);
        player.RunFrame();

        const Transform* tt = t->GetTransform();
        // With the offset kept, 1, 2, 3 is a point in the target's space: the scale of 2 makes it
        // 2, 4, 6 before the target's rotation and position apply.
        ExpectNear(st->Position(),
                   c.flags.position ? tt->TransformPoint({1.0f, 2.0f, 3.0f}) : tt->Position());
        // The source's own rotation stands on the right because it is applied within the target's
        // space; these two turns about different axes would give another result in reverse order.
        ExpectSameRotation(st->Rotation(), c.flags.rotation
                                               ? tt->Rotation() * Quaternion::Euler(0.0f, 0.0f, 30.0f)
                                               : tt->Rotation());
        // The source's scale 1, 2, 1 times the target's world scale 2 gives 2, 4, 2; without the
        // flag the target's scale is taken alone.
        ExpectNear(st->LocalScale(), c.flags.scale ? Vector3{2.0f, 4.0f, 2.0f} : Vector3{2.0f, 2.0f, 2.0f});
        EXPECT_EQ(st->Parent(), nullptr);  // following never re-parents

        // The target moves: the source follows in the next frame.
        t->GetTransform()->SetPosition({-4.0f, 1.0f, 0.0f});
        // A second frame after the move shows that the placement is worked out anew and not just
        // once at mounting.
        player.RunFrame();
        ExpectNear(st->Position(),
                   c.flags.position ? tt->TransformPoint({1.0f, 2.0f, 3.0f}) : tt->Position());

        // Takes the target along as its child; the source was never re-parented and has to be
        // destroyed separately.
        engine::Destroy(holder);
        engine::Destroy(s->GetGameObject());
        player.RunFrame();
    }
}

// Here the target exists first, so the source mounts through its own enabling. From world x = 1
// under a target at x = 5 the kept offset is 1 - 5 = -4; without the flag it is 0.
TEST_F(MountTest, ParentModeBecomesTheTargetsChild) {
    struct Case {
        const char* what;
        SourceFlags flags;
        Vector3 localPosition;
    };
    const Case cases[] = {
        {"offsets zeroed", {false, false, false, true}, {0.0f, 0.0f, 0.0f}},
        {"own position kept", {true, false, false, true}, {-4.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MountTarget::dic_target.clear();
        MountTarget* t = Target("t", 5, {5.0f, 0.0f, 0.0f});
        MountSource* s = Source("s", 5, c.flags);
        s->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
        s->GetTransform()->SetLocalScale({3.0f, 3.0f, 3.0f});
        Activate(s);
        EXPECT_EQ(s->GetTransform()->Parent(), t->GetTransform());
        ExpectNear(s->GetTransform()->LocalPosition(), c.localPosition);
        // Neither case keeps the scale, so the 3 set above is reset to 1 in both.
        ExpectNear(s->GetTransform()->LocalScale(), {1.0f, 1.0f, 1.0f});
        EXPECT_EQ(s->target.Get(), nullptr);  // parent mode does not follow

        // Its target's end does not release it: it was never recorded as following.
        Transform* mountPoint = t->GetTransform();
        // Destroys the component alone, so its object remains as the parent to compare with; the
        // transform is fetched beforehand because t cannot be used afterwards.
        engine::Destroy(t);
        player.RunFrame();
        EXPECT_EQ(s->GetTransform()->Parent(), mountPoint);
        // The source goes with it, being its child.
        engine::Destroy(mountPoint->GetGameObject());
        player.RunFrame();
    }
}

TEST_F(MountTest, AFollowerReturnsToItsParentWhenItsTargetGoes) {
    GameObject* home = GameObject::Create("home");
    MountSource* s = Source("s", 2, {}, home->GetTransform());
    Activate(s);
    MountTarget* t = Target("t", 2);
    ASSERT_EQ(s->target.Get(), t);
    // Following does not re-parent, so without this move the source would still be under home and
    // the parent check below would prove nothing.
    s->GetTransform()->SetParent(nullptr);  // moved away meanwhile
    engine::Destroy(t);
    player.RunFrame();
    EXPECT_EQ(s->target.Get(), nullptr);
    EXPECT_EQ(s->GetTransform()->Parent(), home->GetTransform());
    EXPECT_EQ(MountTarget::GetMountTarget(2), nullptr);
}

// One complete pair and two with a side missing: the incomplete ones must neither fail nor move b.
TEST_F(MountTest, ObjectBinderReparentsBeforeItsFirstFrame) {
    GameObject* p = GameObject::Create("p");
    p->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    GameObject* b = GameObject::Create("b");
    auto* binder = GameObject::Create("binder")->AddComponent<Rw::Mono::ObjectBinder>();
    binder->pair = {
        {a->GetTransform(), p->GetTransform()}, {nullptr, p->GetTransform()}, {b->GetTransform(), nullptr}};
    // Filling the list has no effect by itself; the change comes with Start in the next frame.
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    player.RunFrame();
    EXPECT_EQ(a->GetTransform()->Parent(), p->GetTransform());
    // The world position is kept: under a parent at x = 10 the local x becomes 1 - 10 = -9.
    ExpectNear(a->GetTransform()->Position(), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(b->GetTransform()->Parent(), nullptr);
}

// Provides two templates and one empty entry. No frame is run here, so each test decides whether
// Attach comes before or after Start.
class PrefabAttachTest : public MountTest {
protected:
    void SetUp() override {
        MountTest::SetUp();
        for (const char* name : {"T0", "T1"}) {
            GameObject* t = GameObject::Create(name);
            // A placement away from the origin, so that a zero local position on a copy shows it
            // was reset and not inherited.
            t->GetTransform()->SetPosition({7.0f, 7.0f, 7.0f});
            templates.push_back(t);
        }
        attach = GameObject::Create("attach")->AddComponent<Rw::Mono::PrefabAttach>();
        attach->prefab = {templates[0], templates[1], nullptr};
        parent = GameObject::Create("parent")->GetTransform();
        parent->SetPosition({1.0f, 0.0f, 0.0f});
    }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (int i = 0; i < parent->ChildCount(); ++i)
            names.push_back(parent->GetChild(i)->GetGameObject()->Name());
        return names;
    }

    std::vector<GameObject*> templates;
    Rw::Mono::PrefabAttach* attach = nullptr;
    Transform* parent = nullptr;
};

// Two copies of template 0 and one of template 1 share a parent, so a single Deattach must take
// off both of the former and spare the latter. The frame after it is needed before counting, since
// the destroyed copies leave the parent only then.
TEST_F(PrefabAttachTest, DeattachTakesOffTheInstancesOfOneTemplate) {
    player.RunFrame();
    GameObject* one = attach->Attach(parent, 0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Name(), "T0(Clone)");
    EXPECT_EQ(one->GetTransform()->Parent(), parent);
    ExpectNear(one->GetTransform()->LocalPosition(), {0.0f, 0.0f, 0.0f});
    attach->Attach(parent, 0);
    attach->Attach(parent, 1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"T0(Clone)", "T0(Clone)", "T1(Clone)"}));
    attach->Deattach(parent, 0);
    player.RunFrame();
    EXPECT_EQ(Children(), std::vector<std::string>{"T1(Clone)"});
    attach->Deattach(parent, 0);                        // nothing left of template 0
    attach->Deattach(templates[0]->GetTransform(), 1);  // no list for that parent
    player.RunFrame();
    EXPECT_EQ(Children(), std::vector<std::string>{"T1(Clone)"});
}

// The list has three entries: 2 is in range but empty, 3 is the first number past the end, and -1
// lies before the start.
TEST_F(PrefabAttachTest, NothingForMissingTemplatesOrParents) {
    player.RunFrame();
    EXPECT_EQ(attach->Attach(parent, 2), nullptr);  // empty entry
    EXPECT_EQ(attach->Attach(parent, 3), nullptr);
    EXPECT_EQ(attach->Attach(parent, -1), nullptr);
    EXPECT_EQ(attach->Attach(nullptr, 0), nullptr);
    // The entry stays in the list, but its reference gives null once the template is destroyed, so
    // it then behaves like the empty one.
    engine::Destroy(templates[1]);
    player.RunFrame();
    EXPECT_EQ(attach->Attach(parent, 1), nullptr);  // its template is gone
    EXPECT_TRUE(Children().empty());
}

// The records are created in Start, so a copy attached earlier is in no list and a later Deattach
// of its number leaves it in place.
TEST_F(PrefabAttachTest, InstancesMadeBeforeTheFirstFrameAreNotRecorded) {
    GameObject* early = attach->Attach(parent, 0);
    ASSERT_NE(early, nullptr);
    player.RunFrame();
    attach->Deattach(parent, 0);
    player.RunFrame();
    EXPECT_EQ(Children(), std::vector<std::string>{"T0(Clone)"});
}

TEST_F(MountTest, AnimEventCallbackRelaysToItsOneCallback) {
    auto* relay = GameObject::Create("anim")->AddComponent<Rw::Mono::AnimEventCallback>();
    relay->OnEvent(1);  // no callback: nothing
    // Two separate receivers show which callback ran: the second Regist replaces the first, so 3
    // reaches only the second.
    struct Sink {
        std::vector<std::int32_t> got;
        void Take(std::int32_t v) { got.push_back(v); }
    } first, second;
    relay->Regist({&first, &Sink::Take});
    relay->OnEvent(2);
    relay->Regist({&second, &Sink::Take});
    relay->OnEvent(3);
    EXPECT_EQ(first.got, std::vector<std::int32_t>{2});
    EXPECT_EQ(second.got, std::vector<std::int32_t>{3});
}

TEST_F(MountTest, CurveIsOverAfterAsManySecondsAsItHasKeys) {
    auto* curve = GameObject::Create("curve")->AddComponent<Rw::Mono::Curve>();
    // Three keys make the duration 3 seconds, although the last key lies at 1 second.
    curve->curve = engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    // 85 frames are about 2.83 s, just short of 3; the 10 more below bring it to about 3.17 s. The
    // margin on both sides keeps rounding in the summed time from deciding the result.
    player.RunFrames(85);  // 1/30 s each
    EXPECT_FALSE(curve->IsOver());
    EXPECT_EQ(curve->UpdateCurve(), 0.0f);  // past its last key
    player.RunFrames(10);
    EXPECT_TRUE(curve->IsOver());
    curve->Reset();
    EXPECT_FALSE(curve->IsOver());
    EXPECT_EQ(curve->time, 0.0f);
}

// With the time scale at 0 the game clock stands still, while three real frames of 1/30 s add up
// to 0.1 s.
TEST_F(MountTest, CurveCountsGameOrRealTime) {
    auto* game = GameObject::Create("game")->AddComponent<Rw::Mono::Curve>();
    auto* real = GameObject::Create("real")->AddComponent<Rw::Mono::Curve>();
    real->real_time = true;
    engine::Time::SetTimeScale(0.0f);
    player.RunFrames(3);
    EXPECT_EQ(game->time, 0.0f);
    EXPECT_NEAR(real->time, 0.1f, 1e-5f);
    // The time scale is global, so it is put back for the tests that follow; the EXPECT checks
    // above do not leave the test early, so a failed one still gets here.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
