/*
 * Checks that show and hide requests are collected per type and applied in limited batches.
 * SetActive puts an object in its group's show or hide queue unless it is already in the wanted
 * state, and FixedUpdate applies requests up to ShowMax and HideMax. A group is created by
 * Register or by the first request for its type, and it takes its limits from the parameter tables
 * at that moment. Groups and tables are static, so they carry over between tests unless they are
 * reset.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/ui/canvas_group.h"
#include "util/obj_active_queue_mgr.h"

namespace {

using engine::GameObject;
constexpr eObjActiveType kHeadUI = eObjActiveType::BattleUnitHeadUI;

class ObjActiveQueueMgrTest : public ::testing::Test {
protected:
    // Clear drops the groups and ClearParam the limits. The entry is then added back because other
    // tests count on 100 and 100 without setting them.
    void TearDown() override {
        ObjActiveQueueMgr::Clear();
        ObjActiveQueueMgr::ClearParam();
        ObjActiveQueueMgr::AddParam(kHeadUI, 100, 100);  // the built-in limits
    }

    // The object has to start inactive, since a show request for an active one is dropped at once.
    GameObject* Hidden(const char* name = "head") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // at() throws if the group does not exist yet, so call this only after a request or a Register
    // for the type.
    static ObjActiveGroup& Group() { return *ObjActiveQueueMgr::_WaitGroup.at(kHeadUI); }
    static int CountActive(const std::vector<GameObject*>& objects) {
        int n = 0;
        for (GameObject* go : objects)
            n += go->ActiveSelf();
        return n;
    }

    engine::Player player;
};

TEST_F(ObjActiveQueueMgrTest, HeadBarsAreShownAHundredAStep) {
    std::vector<GameObject*> bars;
    for (int i = 0; i < 150; ++i) {
        bars.push_back(Hidden());
        ObjActiveQueueMgr::SetActive(kHeadUI, bars.back(), true);
    }
    // Requests only wait here; no object changes state until the step below.
    EXPECT_EQ(Group()._ShowQueue.size(), 150u);

    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_EQ(CountActive(bars), 100);
    // In request order: the first hundred went first.
    EXPECT_TRUE(bars[99]->ActiveSelf());
    EXPECT_FALSE(bars[100]->ActiveSelf());
    // Keys is empty while fifty objects still wait in _ShowQueue, so it does not tell whether a
    // group has work left.
    EXPECT_TRUE(Group().Keys.empty());

    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_EQ(CountActive(bars), 150);
    EXPECT_TRUE(Group()._ShowQueue.empty());
}

TEST_F(ObjActiveQueueMgrTest, ALaterRequestCancelsTheOppositeOne) {
    GameObject* hidden = Hidden("hidden");
    ObjActiveQueueMgr::SetActive(kHeadUI, hidden, true);
    // This call does two things: it takes the waiting show request out, and it adds no hide
    // request because the object is already hidden.
    ObjActiveQueueMgr::SetActive(kHeadUI, hidden, false);  // already hidden: nothing is left
    EXPECT_TRUE(Group()._ShowQueue.empty());
    EXPECT_TRUE(Group()._HideQueue.empty());

    GameObject* shown = GameObject::Create("shown");
    ObjActiveQueueMgr::SetActive(kHeadUI, shown, true);  // already shown: nothing queued
    ObjActiveQueueMgr::SetActive(kHeadUI, shown, false);
    ObjActiveQueueMgr::SetActive(kHeadUI, shown, false);  // waits already
    EXPECT_TRUE(Group()._ShowQueue.empty());
    EXPECT_EQ(Group()._HideQueue.size(), 1u);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_FALSE(shown->ActiveSelf());

    ObjActiveQueueMgr::SetActive(kHeadUI, nullptr, true);  // nothing
    EXPECT_TRUE(Group()._ShowQueue.empty());
}

TEST_F(ObjActiveQueueMgrTest, CanvasGroupsAreShownAndHiddenByOpacity) {
    GameObject* go = GameObject::Create("bar");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // For an object with a CanvasGroup the opacity decides, not the active flag. This one is
    // active, yet at 0.5 the show request is queued and raises the opacity to 1.
    group->SetAlpha(0.5f);  // neither shown nor hidden
    ObjActiveQueueMgr::SetActive(kHeadUI, go, true);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(go->ActiveSelf());

    ObjActiveQueueMgr::SetActive(kHeadUI, go, false);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_TRUE(go->ActiveSelf());  // the object stays active

    ObjActiveQueueMgr::SetActive(kHeadUI, go, false);  // opacity 0 counts as hidden
    EXPECT_TRUE(Group()._HideQueue.empty());
}

TEST_F(ObjActiveQueueMgrTest, DestroyedObjectsAreDroppedWithoutUsingTheLimit) {
    // The limits must be set before the first request, because that request creates the group and
    // fixes them.
    ObjActiveQueueMgr::AddParam(kHeadUI, 2, 2);
    GameObject* a = Hidden("a");
    GameObject* gone = Hidden("gone");
    GameObject* c = Hidden("c");
    GameObject* d = Hidden("d");
    for (GameObject* go : {a, gone, c, d})
        ObjActiveQueueMgr::SetActive(kHeadUI, go, true);
    // Destroy takes effect during the frame, so RunFrame has to come before the step for the queue
    // to hold a dead object. With a limit of 2, "a" is shown, "gone" is dropped without being
    // counted, "c" is shown, and "d" stays as the one left.
    engine::Object::Destroy(gone);
    player.RunFrame();

    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(d->ActiveSelf());
    EXPECT_EQ(Group()._ShowQueue.size(), 1u);
}

TEST_F(ObjActiveQueueMgrTest, LimitsComeFromTheTablesAtRegistration) {
    ObjActiveQueueMgr::Register(kHeadUI);
    EXPECT_EQ(Group().ShowMax, 100);
    EXPECT_EQ(Group().HideMax, 100);
    // Registering an existing type again is an error, unlike SetActive, which simply uses the
    // group that is there.
    EXPECT_THROW(ObjActiveQueueMgr::Register(kHeadUI), std::invalid_argument);

    // A registered group keeps its limits.
    ObjActiveQueueMgr::AddParam(kHeadUI, 5, 6);
    EXPECT_EQ(Group().ShowMax, 100);

    // Without entries: 100 shows and 30 hides.
    ObjActiveQueueMgr::Clear();
    ObjActiveQueueMgr::ClearParam();
    // A hide request is enough to create the group, and this one shows the fallback limits.
    ObjActiveQueueMgr::SetActive(kHeadUI, GameObject::Create("x"), false);
    EXPECT_EQ(Group().ShowMax, 100);
    EXPECT_EQ(Group().HideMax, 30);
}

TEST_F(ObjActiveQueueMgrTest, ALimitOfZeroStillAppliesOneRequest) {
    // Zero and negative limits both count as one, so a queue cannot stall for good. The directions
    // are counted apart: one of the hidden pair appears and one of the shown pair disappears,
    // which leaves one active in each.
    ObjActiveQueueMgr::AddParam(kHeadUI, 0, -3);
    std::vector<GameObject*> shown{GameObject::Create("s1"), GameObject::Create("s2")};
    std::vector<GameObject*> hidden{Hidden("h1"), Hidden("h2")};
    for (GameObject* go : shown)
        ObjActiveQueueMgr::SetActive(kHeadUI, go, false);
    for (GameObject* go : hidden)
        ObjActiveQueueMgr::SetActive(kHeadUI, go, true);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_EQ(CountActive(hidden), 1);
    EXPECT_EQ(CountActive(shown), 1);
}

// Showing an object runs its callbacks; a request made there joins the queue safely.
class AsksOnEnable : public engine::MonoBehaviour {
public:
    // This runs inside FixedUpdate, at the moment the step activates the object, so the queue
    // changes while it is being worked through.
    void OnEnable() override {
        if (other) ObjActiveQueueMgr::SetActive(kHeadUI, other, true);
        if (clearAll) ObjActiveQueueMgr::Clear();
    }
    GameObject* other = nullptr;
    bool clearAll = false;
};

TEST_F(ObjActiveQueueMgrTest, RequestsMadeWhileAStepAppliesAreKept) {
    GameObject* first = Hidden("first");
    GameObject* second = Hidden("second");
    // The limit of 100 has plenty of room, yet the second object waits for the next step. Requests
    // made during a step do not extend it, so objects that keep asking for more cannot hold it up.
    first->AddComponent<AsksOnEnable>()->other = second;
    ObjActiveQueueMgr::SetActive(kHeadUI, first, true);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(Group()._ShowQueue.size(), 1u);
    ObjActiveQueueMgr::FixedUpdate();
    EXPECT_TRUE(second->ActiveSelf());

    GameObject* third = Hidden("third");
    // Clear removes the group from the map while that group's step is still running, so the step
    // cannot count on the map to keep the group alive.
    third->AddComponent<AsksOnEnable>()->clearAll = true;
    ObjActiveQueueMgr::SetActive(kHeadUI, third, true);
    ObjActiveQueueMgr::FixedUpdate();  // the group goes away during its own step
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_TRUE(ObjActiveQueueMgr::_WaitGroup.empty());
}

}  // namespace
