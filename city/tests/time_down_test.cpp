// The count-downs: the time text in float32 steps, the ticks once a second of game time (one at
// the start, never two at once, none while time stands still), the end when no time is left
// (also with no whole time), a later end lengthening it, and the node managers' objects by key.
#include <gtest/gtest.h>

#include <string>

#include "city/tests/city_fixture.h"
#include "platform/core/time.h"

namespace city_test {
namespace {

TEST(TimeDownFormat, DaysHoursMinutesSecondsZeroFilled) {
    struct Case {
        float t;
        const char* text;
    };
    const Case cases[] = {
        {59.9f, "00:00:59"},           {3599.0f, "00:59:59"},
        {86400.0f, "01天00:00:00"},    {0.0f, "00:00:00"},
        {0.999f, "00:00:00"},          {3600.0f, "01:00:00"},
        {8640000.0f, "100天00:00:00"}, {90061.0f, "01天01:01:01"},
        {863999.0f, "09天23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeDownComponent::FormatTime(c.t), c.text) << c.t;
}

class TimeDownTest : public CityFixture {
protected:
    TimeDownTest() {
        go = MakeCountDown();
        count = go->GetComponent<TimeDownComponent>();
        count->SetOnCompletedActive([this] { ++completed; });
    }
    engine::GameObject* go = nullptr;
    TimeDownComponent* count = nullptr;
    int completed = 0;
};

TEST_F(TimeDownTest, TicksAtOnceThenEachSecondUntilTheEnd) {
    count->OnSetData(10.0f, Now() + 3000);
    count->OnStartTime();
    EXPECT_EQ(TextOf(go), "00:00:03");
    EXPECT_FLOAT_EQ(SliderOf(go), 0.7f);
    // A second start does not double the ticks.
    count->OnStartTime();
    Frames(1);
    EXPECT_EQ(TextOf(go), "00:00:02");
    Frames(1);
    EXPECT_EQ(TextOf(go), "00:00:01");
    EXPECT_EQ(completed, 0);
    // A later end lengthens it from the next tick on.
    count->OnSetEndTime(Now() + 5000);
    Frames(1);
    EXPECT_EQ(TextOf(go), "00:00:04");
    Frames(4);
    EXPECT_EQ(TextOf(go), "00:00:00");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(count->IsInvoking(TimeDownComponent::kTickName));
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeDownTest, APastEndCompletesOnTheFirstTick) {
    count->OnSetData(60.0f, Now() - 1);
    count->OnStartTime();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TextOf(go), "00:00:00");
    EXPECT_FLOAT_EQ(SliderOf(go), 1.0f);
    EXPECT_FALSE(count->IsInvoking(TimeDownComponent::kTickName));
}

TEST_F(TimeDownTest, NoWholeTimeStillEndsWhenTheTimeIsUp) {
    // (0 - r) / 0 reads no progress: before the end the bar stays empty, at the end it completes.
    for (float whole :
         {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(whole);
        completed = 0;
        count->OnSetData(whole, Now() + 2000);
        count->OnStartTime();
        EXPECT_EQ(completed, 0);
        Frames(2);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(count->IsInvoking(TimeDownComponent::kTickName));
    }
}

TEST_F(TimeDownTest, AShortWholeTimeShowsNegativeProgressAndStillWaits) {
    count->OnSetData(1.0f, Now() + 3000);
    count->OnStartTime();
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeDownTest, TimeStandingStillHoldsTheTicksAndRecycleStopsThem) {
    count->OnSetData(10.0f, Now() + 8000);
    count->OnStartTime();
    engine::Time::SetTimeScale(0.0f);
    const std::string before = TextOf(go);
    Frames(3);
    EXPECT_EQ(TextOf(go), before);
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NE(TextOf(go), before);
    count->OnRecycle();
    EXPECT_FALSE(count->OnCompletedActive());
    Frames(10);
    EXPECT_EQ(completed, 0);
    // Entry 0 is the toggled child.
    count->SetObjActive(false);
    EXPECT_FALSE(go->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
}

TEST_F(TimeDownTest, TheNodeManagersKeepOneObjectAKey) {
    engine::GameObject* template_ = MakeCountDown("Template");
    template_->SetActive(false);
    engine::GameObject* nodeObject = engine::GameObject::Create("Nodes");
    auto* nodes = nodeObject->AddComponent<TimeDownNodeMgr>();
    nodes->prefab = template_;
    EXPECT_EQ(TimeDownNodeMgr::Instance(), nodes);
    // A second manager does not take the place of the live one.
    auto* other = engine::GameObject::Create("Other")->AddComponent<TimeDownNodeMgr>();
    EXPECT_EQ(TimeDownNodeMgr::Instance(), nodes);
    (void)other;
    EXPECT_EQ(nodes->path(), "Assets/Art/Prefab/UI/TimeDownWindow.prefab");
    engine::GameObject* first = nodes->Item(7);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), nodeObject->GetTransform());
    EXPECT_EQ(nodes->Item(7), first);
    EXPECT_NE(nodes->Item(8), first);
    const engine::Ref<engine::GameObject> firstRef(first);
    nodes->DestroyPrefab(7);
    nodes->DestroyPrefab(7);  // nothing left
    Frames(1);
    EXPECT_FALSE(firstRef.Get());
    EXPECT_NE(nodes->Item(7), nullptr);

    // The wall's node parents its objects under its ParentNode, its own transform without one.
    auto* wall = engine::GameObject::Create("WallNodes")->AddComponent<WallBuildTimeDownNode>();
    wall->prefab = template_;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    EXPECT_EQ(wall->ParentNode(), wall->GetTransform());
    wall->SetParentNode(parent->GetTransform());
    EXPECT_EQ(wall->Item(3)->GetTransform()->Parent(), parent->GetTransform());
    // Without a template nothing is made.
    wall->prefab = nullptr;
    EXPECT_EQ(wall->Item(4), nullptr);
    EXPECT_TRUE(log.Contains("count-down template"));
}

TEST_F(TimeDownTest, TheCityModelsCountDownControllerDrivesOneNodeObject) {
    engine::GameObject* template_ = MakeCountDown("Template");
    template_->SetActive(false);
    auto* nodes = engine::GameObject::Create("Nodes")->AddComponent<TimeDownNodeMgr>();
    nodes->prefab = template_;
    CityTimeDownCtrl ctrl;
    ctrl.SetObjActive(true);  // nothing made yet: nothing happens
    ctrl.CreateTimeDown(5);
    engine::GameObject* node = nodes->Item(5);
    ASSERT_NE(ctrl.TimeDown(), nullptr);
    EXPECT_EQ(ctrl.TimeDown()->GetGameObject(), node);
    int heard = 0;
    ctrl.SetOnCompleted([&heard] { ++heard; });
    ctrl.SetData(10.0f, Now() + 2000, "icon_unused");
    EXPECT_EQ(TextOf(node), "00:00:02");
    engine::GameObject* target = engine::GameObject::Create("Target");
    ctrl.SetFollowTarget(target->GetTransform(), {0.0f, 2.0f, 0.0f});
    ctrl.SetEndTime(Now() + 3000);  // a later end from the next tick on
    Frames(1);
    EXPECT_EQ(TextOf(node), "00:00:02");
    Frames(2);
    EXPECT_EQ(TextOf(node), "00:00:00");
    EXPECT_EQ(heard, 1);
    // Clearing the callback leaves the count-down's own as it was.
    ctrl.SetOnCompleted(nullptr);
    EXPECT_FALSE(ctrl.OnCompleted());
    ctrl.SetData(10.0f, Now() - 1, "");
    EXPECT_EQ(heard, 2);
    const engine::Ref<engine::GameObject> nodeRef(node);
    ctrl.Release();
    EXPECT_EQ(ctrl.TimeDown(), nullptr);
    Frames(1);
    EXPECT_FALSE(nodeRef.Get());  // the node object went with the release
    ctrl.SetObjActive(false);
    ctrl.SetEndTime(Now());  // released: nothing to reach
}

}  // namespace
}  // namespace city_test
