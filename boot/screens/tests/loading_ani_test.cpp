// The scene-loading transitions: callbacks once, the skip line, the time-out count and the
// overlays' closes, with the scripts' messages in order.
#include "boot/screens/loading_ani.h"

#include <gtest/gtest.h>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"

namespace {

using boot_test::BootTest;

// Stands in for the script side and keeps only the message ids, in the order they arrive; the
// values sent with them are dropped. Each id is copied into a string, since a string_view may not
// outlive the call.
class RecordingMessenger : public IScriptMessenger {
public:
    void FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList&) override { heard.emplace_back(id); }
    std::vector<std::string> heard;
};

// Installs a recording messenger and a counter for the input mask hook in the boot services, so a
// test can see what a transition tells the rest of the game.
class LoadingAniTest : public BootTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the hooks go in on top of it.
        BootTest::SetUp();
        Vornis::BootServices::SetScriptMessenger(messages);
        Vornis::BootServices::SetInputMaskOff([this] { ++masksOff; });
    }
    void TearDown() override {
        // Both hooks are removed before the base is torn down. The mask hook captures this
        // fixture, so leaving it installed would let a later call reach a destroyed object.
        Vornis::BootServices::SetScriptMessenger(nullptr);
        Vornis::BootServices::SetInputMaskOff(nullptr);
        BootTest::TearDown();
    }
    // Builds an object carrying only the requested component, for tests that need no animator or
    // children, and returns it already started and hidden.
    template <class T>
    T* Make(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        T* made = go->AddComponent<T>();
        player->RunFrame();  // Start hides it
        return made;
    }
    // Frames of 1/30 s: n seconds of game time.
    void RunSeconds(float seconds) { player->RunFrames(static_cast<int>(seconds * 30.0f + 0.5f)); }

    std::shared_ptr<RecordingMessenger> messages = std::make_shared<RecordingMessenger>();
    int masksOff = 0;
};

// Calls the animation events by hand, without a clip, so the test decides whether the pause event
// comes before the end event.
TEST_F(LoadingAniTest, TheCloudRunsItsCallbackOnceWhetherThePauseEventCameOrNot) {
    engine::GameObject* go = engine::GameObject::Create("LoadingAni");
    auto* animator = go->AddComponent<engine::Animator>();
    LoadingAni* cloud = go->AddComponent<LoadingAni>();
    player->RunFrame();
    ASSERT_EQ(LoadingAni::instance(), cloud);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform()->LocalPosition().y, 35.0f);

    for (int round = 0; round < 2; ++round) {  // a second transition behaves like the first
        messages->heard.clear();
        int ran = 0;
        cloud->ShowCloudCloseAni([&] { ++ran; });
        EXPECT_TRUE(go->ActiveSelf());
        // The pause sets the animator's speed to 0, and the opening call further down sets it back
        // to 1 so that the clip can run on to its end.
        cloud->PauseCloudAniEvent();
        EXPECT_EQ(animator->Speed(), 0.0f);
        cloud->ShowCloudOpenAni();
        EXPECT_EQ(animator->Speed(), 1.0f);
        // Captures from just before the end event, to show that no skip line is written when the
        // pause event did come.
        engine::LogCapture log;
        cloud->StopCloudAniEvent();
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(log.Contains("LoadingAni 跳帧了"));
        EXPECT_FALSE(go->ActiveSelf());
        // The order matters as well as the content: the vectors are compared element by element,
        // so a swapped or repeated message fails.
        EXPECT_EQ(messages->heard, (std::vector<std::string>{"OnCloudShowlLoadView", "OnCloudCloselLoadView",
                                                             "SceneLoadClose"}));
    }

    // The pause event skipped: the callback at the end event, once, with the skip line.
    int ran = 0;
    cloud->ShowCloudCloseAni([&] { ++ran; });
    engine::LogCapture log;
    // Without a pause event the end event has to run the callback itself, or the scene load would
    // never start.
    cloud->StopCloudAniEvent();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.CountContaining("---------LoadingAni 跳帧了"), 1u);
    // A second end event with no new transition finds nothing left to run, so the count stays at
    // 1.
    cloud->StopCloudAniEvent();
    EXPECT_EQ(ran, 1);

    // An opening transition fires no closing message and clears its flag.
    messages->heard.clear();
    // The overload that takes a callback starts an opening transition by itself, unlike the call
    // without arguments that resumes a paused cloud.
    cloud->ShowCloudOpenAni([] {});
    cloud->StopCloudAniEvent();
    EXPECT_TRUE(messages->heard.empty());
    EXPECT_FALSE(cloud->open);
}

// The cloud's own clip: its pause event covers the screen and starts the load, the clouds wait
// there until the scene is ready, its end event hides them; a second show plays it from the start.
TEST_F(LoadingAniTest, TheCloudsClipDrivesTheTransitionEndToEnd) {
    engine::GameObject* go = engine::GameObject::Create("LoadingAni");
    auto* animator = go->AddComponent<engine::Animator>();
    // A clip of 1 s with the pause event halfway and the end event at its end. The events name the
    // methods to call, so those names have to match the component's.
    auto clip = std::make_shared<engine::AnimationClip>("cloud");
    clip->SetLength(1.0f);
    for (const auto& [time, name] :
         {std::pair{0.5f, "PauseCloudAniEvent"}, std::pair{1.0f, "StopCloudAniEvent"}}) {
        engine::AnimationEvent event;
        event.time = time;
        event.functionName = name;
        clip->AddEvent(std::move(event));
    }
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("clouds");
    controller->AddClip(clip);
    animator->SetController(controller);
    LoadingAni* cloud = go->AddComponent<LoadingAni>();
    player->RunFrame();
    // Counts across both rounds, which is why the checks compare it with round and not with 1.
    int ran = 0;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        messages->heard.clear();
        cloud->ShowCloudCloseAni([&] { ++ran; });
        // Runs 21 frames, past the pause event at 0.5 s but short of the end event at 1.0 s.
        RunSeconds(0.7f);
        EXPECT_EQ(ran, round) << "the pause event started the load";
        EXPECT_EQ(animator->Speed(), 0.0f);
        // Two more seconds would carry a running clip well past its end event, so the object
        // staying active shows that the clip really is frozen.
        RunSeconds(2.0f);
        EXPECT_TRUE(go->ActiveSelf()) << "covered until the scene is ready";
        cloud->ShowCloudOpenAni();
        // From the pause at about 0.5 s, another 0.7 s passes the end event at 1.0 s.
        RunSeconds(0.7f);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(ran, round) << "once a transition";
        EXPECT_EQ(messages->heard, (std::vector<std::string>{"OnCloudShowlLoadView", "OnCloudCloselLoadView",
                                                             "SceneLoadClose"}));
    }
    // Shows that the events of both rounds found a method to call.
    EXPECT_EQ(animator->DroppedEventCount(), 0);
}

TEST_F(LoadingAniTest, TheTimeOutComesInTheNinthSecondAndARestartCountsAgain) {
    LoadingAni* cloud = Make<LoadingAni>("LoadingAni");
    // Counts over the whole test, as the messages aren't cleared between the parts; the expected
    // numbers below therefore add up.
    const auto timeOuts = [&] {
        return std::count(messages->heard.begin(), messages->heard.end(), "ShowCloudTimeOut");
    };
    cloud->ShowCloudCloseAni(nullptr);
    // The counter goes up once per full second, so after 8.5 s it stands at 8 and the time-out is
    // still to come.
    RunSeconds(8.5f);
    EXPECT_EQ(timeOuts(), 0);
    EXPECT_EQ(cloud->showTime, 8);
    // At 9.5 s the ninth second has passed: one message has been sent and the counter is back at
    // 0.
    RunSeconds(1.0f);
    EXPECT_EQ(timeOuts(), 1);
    EXPECT_EQ(cloud->showTime, 0);
    RunSeconds(10.0f);
    EXPECT_EQ(timeOuts(), 1) << "the tick stopped";

    cloud->ShowCloudCloseAni(nullptr);
    RunSeconds(5.5f);
    cloud->ShowCloudCloseAni(nullptr);  // restarts the count
    // This is 10.5 s after the first show but only 5 s after the second. A count that hadn't
    // restarted would have timed out by now.
    RunSeconds(5.0f);
    EXPECT_EQ(timeOuts(), 1);
    // Brings the second show to 9.5 s, where its own time-out is due.
    RunSeconds(4.5f);
    EXPECT_EQ(timeOuts(), 2);

    cloud->ShowCloudCloseAni(nullptr);
    RunSeconds(3.0f);
    // Stopped after 3 s, so the 10 s that follow bring no further message.
    cloud->stopShowTimeTcik();
    RunSeconds(10.0f);
    EXPECT_EQ(timeOuts(), 2);
}

// The checks bracket the times: the callback runs between 0.3 s and 0.5 s, and the flash hides and
// drops the mask between 0.5 s and 1.2 s. The callback and the mask are thus two separate steps.
TEST_F(LoadingAniTest, TheFireFlashClosesItselfAndDropsTheMask) {
    LoadingFireAni* fire = Make<LoadingFireAni>("LoadingFireAni");
    int ran = 0;
    fire->ShowFireOpenAni([&] { ++ran; });
    EXPECT_TRUE(fire->GetGameObject()->ActiveSelf());
    RunSeconds(0.3f);
    EXPECT_EQ(ran, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(fire->GetGameObject()->ActiveSelf());
    EXPECT_EQ(masksOff, 0);
    RunSeconds(0.7f);
    EXPECT_FALSE(fire->GetGameObject()->ActiveSelf());
    EXPECT_EQ(masksOff, 1);
    EXPECT_EQ(ran, 1);
}

TEST_F(LoadingAniTest, TheNewOverlayStaysUntilClosedUnlessItClosesItself) {
    // The children are built and named before the component is added and started. One that the
    // overlay can use is left out on purpose, to show that its reference then simply stays unset.
    engine::GameObject* go = engine::GameObject::Create("LoadingNewAni");
    engine::GameObject* glow = engine::GameObject::Create("glow");
    glow->GetTransform()->SetParent(go->GetTransform(), false);
    engine::GameObject* image = engine::GameObject::Create("image");
    image->GetTransform()->SetParent(glow->GetTransform(), false);
    engine::GameObject* tower = engine::GameObject::Create("imageTa");
    tower->GetTransform()->SetParent(glow->GetTransform(), false);
    LoadingNewAni* overlay = go->AddComponent<LoadingNewAni>();
    player->RunFrame();
    EXPECT_FALSE(overlay->imageBjTran) << "a missing child is allowed";

    int ran = 0;
    overlay->ShowNewLoadingOpenAni([&] { ++ran; }, false);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_FALSE(tower->ActiveSelf());
    // Three seconds without a callback show that this form waits for CloseAni.
    RunSeconds(3.0f);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(ran, 0);
    // The callback and the mask follow at once, while the object itself is hidden only within the
    // next 1.1 s.
    overlay->CloseAni();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(masksOff, 1);
    RunSeconds(1.1f);
    EXPECT_FALSE(go->ActiveSelf());
    // Unlike the cloud, this overlay sends no "SceneLoadClose" at its end.
    EXPECT_EQ(messages->heard, (std::vector<std::string>{"OnCloudShowlLoadView", "OnCloudCloselLoadView"}));

    // With a time of 0.5 s the callback comes between 0.4 s and 0.6 s, and the overlay then hides
    // without a call to CloseAni. The count goes from 1 to 2 because ran isn't reset.
    overlay->ShowNewLoadingOpenAni([&] { ++ran; }, 0.5f, true);
    RunSeconds(0.4f);
    EXPECT_EQ(ran, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(ran, 2);
    RunSeconds(1.1f);
    EXPECT_FALSE(go->ActiveSelf());
}

// An exception from the callback must not leave the screen covered: it is logged, the end event
// still hides the cloud, and the stored callback is cleared so that it can't run again.
TEST_F(LoadingAniTest, AThrowingCallbackIsLoggedAndTheTransitionEnds) {
    LoadingAni* cloud = Make<LoadingAni>("LoadingAni");
    cloud->ShowCloudCloseAni([] { throw std::runtime_error("scene load failed"); });
    // Created before either event, so the error is caught whichever of the two runs the callback.
    engine::LogCapture log;
    cloud->PauseCloudAniEvent();
    cloud->StopCloudAniEvent();
    EXPECT_TRUE(log.Contains("scene load failed"));
    EXPECT_FALSE(cloud->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cloud->callback);
}

}  // namespace
