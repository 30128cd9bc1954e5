// The animator as state: normalized time, states by name and hash, and clip events.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine {
namespace {

struct Listener : MonoBehaviour, AnimationEventReceiver {
    std::vector<std::pair<std::string, int>> heard;  // function (parameter) and frame
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName != "OnHit") return false;
        heard.emplace_back(event.stringParameter, Time::FrameCount());
        return true;
    }
};

std::shared_ptr<RuntimeAnimatorController> Controller() {
    auto controller = std::make_shared<RuntimeAnimatorController>("hero");
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->SetLength(1.0f);
    idle->SetWrapMode(WrapMode::Loop);
    auto attack = std::make_shared<AnimationClip>("attack");
    attack->SetLength(0.5f);
    attack->AddEvent({0.4f, "OnHit", 0, 0.0f, "late"});
    attack->AddEvent({0.1f, "OnHit", 0, 0.0f, "early"});
    attack->AddEvent({0.2f, "Missing", 0, 0.0f, ""});
    attack->SetWrapMode(WrapMode::Loop);
    controller->AddClip(idle);
    controller->AddClip(attack);
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : player(Settings()) {}
    static Player::Settings Settings() {
        Player::Settings s;
        s.fixedDeltaTime = 0.05;
        return s;
    }
    Player player;
};

TEST_F(AnimatorTest, NormalizedTimeReachesOneAfterLengthOverSpeed) {
    GameObject* go = GameObject::Create("hero");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    animator->SetSpeed(2.0f);
    player.RunFrames(10);  // 0.5 s at speed 2: one clip length
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.0f, 1e-5f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("idle"));
    EXPECT_FALSE(info.IsName("attack"));

    animator->CrossFade("attack", 0.2f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
    player.RunFrames(2);
    EXPECT_FALSE(animator->IsInTransition(0)) << "0.2 of 0.5 s at speed 2 took 0.05 s";
    animator->SetBool("run", true);
    animator->SetTrigger("jump");
    EXPECT_TRUE(animator->GetBool("run"));
    EXPECT_TRUE(animator->GetTrigger("jump"));
    animator->ResetTrigger("jump");
    EXPECT_FALSE(animator->GetTrigger("jump"));
    EXPECT_EQ(animator->GetInteger("State"), 0);  // an integer not set yet reads 0
    animator->SetInteger("State", 3);
    animator->SetInteger("State", -2);
    EXPECT_EQ(animator->GetInteger("State"), -2);
    EXPECT_FALSE(animator->GetBool("State"));  // integers and bools are kept apart
}

TEST_F(AnimatorTest, ACopyKeepsItsSettingsAndRunsOnItsOwn) {
    GameObject* go = GameObject::Create("hero");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
    animator->SetCullingMode(AnimatorCullingMode::CullCompletely);
    animator->SetSpeed(0.5f);
    EXPECT_EQ(Animator().CullingMode(), AnimatorCullingMode::AlwaysAnimate);
    const GameObject* copy = Object::Instantiate(go);
    const auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CullingMode(), AnimatorCullingMode::CullCompletely);
    EXPECT_EQ(copied->Controller(), animator->Controller());
    player.RunFrames(10);  // 0.5 s at speed 0.5
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    EXPECT_NEAR(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerLoopAndUnheardOnesAreDropped) {
    GameObject* go = GameObject::Create("hero");
    auto* listener = go->AddComponent<Listener>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Controller());
    animator->Play("attack");
    player.RunFrames(10);  // 0.5 s: one loop of the attack
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0], std::make_pair(std::string("early"), 2));
    EXPECT_EQ(listener->heard[1], std::make_pair(std::string("late"), 8));
    EXPECT_EQ(animator->DroppedEventCount(), 1) << "no component takes Missing";
    player.RunFrames(10);
    EXPECT_EQ(listener->heard.size(), 4u);
    EXPECT_EQ(animator->DroppedEventCount(), 2);

    LogCapture log;
    animator->Play("nowhere");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
}

TEST_F(AnimatorTest, UnscaledModeRunsAtTimeScaleZero) {
    auto* scaled = GameObject::Create("a")->AddComponent<Animator>();
    auto* unscaled = GameObject::Create("b")->AddComponent<Animator>();
    scaled->SetController(Controller());
    unscaled->SetController(Controller());
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);
    player.RunFrames(4);
    EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
}

// The switches are read through what they were worked out from: each change of it (a new bool
// parameter, a state added to the shared controller, new switches, another controller, a copy
// with parameters of its own) counts from the next step.
TEST_F(AnimatorTest, BoolSwitchesFollowEachChangeOfWhatTheyRead) {
    const auto controllerOf = [](std::initializer_list<const char*> names) {
        auto controller = std::make_shared<RuntimeAnimatorController>("switches");
        for (const char* name : names) {
            auto clip = std::make_shared<AnimationClip>(name);
            clip->SetLength(1.0f);
            controller->AddClip(clip);
        }
        return controller;
    };
    auto controller = controllerOf({"idle", "run"});
    GameObject* go = GameObject::Create("switches");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetBoolSwitches({{"isRun", "run", "idle"}, {"isJump", "jump", "idle"}});
    const auto at = [&](Animator* a, const char* state) {
        player.RunFrames(1);
        return a->GetCurrentAnimatorStateInfo(0).IsName(state);
    };
    EXPECT_TRUE(at(animator, "idle"));
    animator->SetBool("isJump", true);  // its state is not there yet
    EXPECT_TRUE(at(animator, "idle"));
    animator->SetBool("isRun", true);  // a parameter the switches had not seen
    EXPECT_TRUE(at(animator, "run"));
    animator->SetBool("isRun", false);
    EXPECT_TRUE(at(animator, "idle"));
    controller->AddClip(std::make_shared<AnimationClip>("jump"));
    EXPECT_TRUE(at(animator, "jump")) << "a state added to the controller";
    animator->SetBool("isJump", false);
    EXPECT_TRUE(at(animator, "idle"));

    animator->SetBoolSwitches({{"isRun", "idle", "run"}});  // the other way round
    EXPECT_TRUE(at(animator, "run"));
    animator->SetController(controllerOf({"run", "idle", "jump"}));  // the same count, other places
    EXPECT_TRUE(at(animator, "run"));
    animator->SetBool("isRun", true);
    EXPECT_TRUE(at(animator, "idle"));

    GameObject* copy = Object::Instantiate(go);
    auto* copied = copy->GetComponent<Animator>();
    animator->SetBool("isRun", false);  // the original's parameter, not the copy's
    EXPECT_TRUE(at(copied, "idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
    copied->SetBool("isRun", false);
    EXPECT_TRUE(at(copied, "run"));
}

// The demo models' controller: states by name over clips, triggers entering the state of their
// name, and "isRun" switching run and idle.
TEST_F(AnimatorTest, ControllerRulesChangeTheStateAtTheNextStep) {
    auto controller = std::make_shared<RuntimeAnimatorController>("model");
    for (const char* name : {"idle", "run", "die"}) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->SetLength(1.0f);
        controller->AddClip(clip);
    }
    auto win = std::make_shared<AnimationClip>("win_clip");
    win->SetLength(2.0f);
    controller->AddState("victory", win);
    controller->AddState("idle", win);  // a second state of one name is ignored
    EXPECT_EQ(controller->StateCount(), 4);

    GameObject* go = GameObject::Create("model");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetTrigger("die");
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "without rules nothing changes";

    animator->SetTriggerEntersState(true);
    animator->SetBoolSwitches({{"isRun", "run", "idle"}});
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die")) << "the kept trigger is taken";
    EXPECT_FALSE(animator->GetTrigger("die")) << "and consumed";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f) << "from this step on";

    animator->SetTrigger("victory");
    animator->SetTrigger("nosuchstate");
    player.RunFrames(1);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("victory"));
    EXPECT_EQ(info.length, 2.0f) << "the state plays its own clip";
    EXPECT_TRUE(animator->GetTrigger("nosuchstate")) << "a trigger without its state stays set";
    animator->Play("idle");

    struct Step {
        bool isRun;
        const char* state;
    };
    const Step steps[] = {{true, "run"}, {true, "run"}, {false, "idle"}, {false, "idle"}};
    for (const Step& step : steps) {
        animator->SetBool("isRun", step.isRun);
        player.RunFrames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(step.state)) << step.isRun;
    }
    animator->Play("die");
    animator->SetBool("isRun", true);
    player.RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die")) << "the switch only leaves idle";

    GameObject* copy = Object::Instantiate(go);
    EXPECT_TRUE(copy->GetComponent<Animator>()->TriggerEntersState()) << "a copy keeps the rules";
    EXPECT_EQ(copy->GetComponent<Animator>()->BoolSwitches().size(), 1u);

    // Setting, resetting and consuming in any order: a trigger is taken exactly while it is set
    // (the one without a state stays set beside the others).
    animator->Play("idle");
    animator->SetBool("isRun", false);
    animator->SetTrigger("victory");
    animator->SetTrigger("victory");
    animator->ResetTrigger("victory");
    animator->ResetTrigger("victory");
    animator->ResetTrigger("never");
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "a reset trigger is not taken";
    animator->SetTrigger("run");
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
    animator->SetTrigger("die");
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die")) << "set again after a consumed one";
    EXPECT_TRUE(animator->GetTrigger("nosuchstate"));

    auto* copied = copy->GetComponent<Animator>();
    copied->SetBool("isRun", false);  // copied from the original: it was set then
    copied->Play("idle");
    player.RunFrames(1);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "a copy's triggers start unset";
    copied->SetTrigger("victory");
    player.RunFrames(1);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("victory"));
}

// An animator's event that deactivates one animator and activates another later in the list: the
// walk of that frame steps the newly active one and passes over the other, as a walk reading every
// animator's state at its turn does; one disabled between frames (no object changes state) rests,
// and one freed leaves the others running.
struct Flipper : MonoBehaviour, AnimationEventReceiver {
    GameObject* off = nullptr;
    GameObject* on = nullptr;
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName != "Flip") return false;
        off->SetActive(false);
        on->SetActive(true);
        return true;
    }
};

// A looping one-second "run" whose "Flip" event fires at 0.12 s.
std::shared_ptr<RuntimeAnimatorController> FlipController() {
    auto controller = std::make_shared<RuntimeAnimatorController>("flip");
    auto clip = std::make_shared<AnimationClip>("run");
    clip->SetLength(1.0f);
    clip->SetWrapMode(WrapMode::Loop);
    clip->AddEvent({0.12f, "Flip", 0, 0.0f, ""});
    controller->AddClip(clip);
    return controller;
}

TEST_F(AnimatorTest, TheDriverStepsWhatIsActiveAtEachAnimatorsTurn) {
    auto controller = FlipController();
    auto idleController = std::make_shared<RuntimeAnimatorController>("rest");
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->SetLength(1.0f);
    idle->SetWrapMode(WrapMode::Loop);
    idleController->AddClip(idle);

    GameObject* first = GameObject::Create("first");
    auto* flipper = first->AddComponent<Flipper>();
    auto* a = first->AddComponent<Animator>();
    a->SetController(controller);
    GameObject* second = GameObject::Create("second");
    auto* b = second->AddComponent<Animator>();
    b->SetController(idleController);
    GameObject* third = GameObject::Create("third");
    auto* c = third->AddComponent<Animator>();
    c->SetController(idleController);
    third->SetActive(false);
    flipper->off = second;
    flipper->on = third;
    const auto timeOf = [](const Animator* animator) {
        return animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    };

    player.RunFrames(2);  // 0.1 s
    EXPECT_NEAR(timeOf(b), 0.1f, 1e-5f);
    EXPECT_EQ(timeOf(c), 0.0f);
    player.RunFrame();  // the event at 0.12 s flips them within the walk
    EXPECT_NEAR(timeOf(a), 0.15f, 1e-5f);
    EXPECT_NEAR(timeOf(b), 0.1f, 1e-5f) << "deactivated before its turn";
    EXPECT_NEAR(timeOf(c), 0.05f, 1e-5f) << "activated before its turn";

    c->SetEnabled(false);
    player.RunFrames(2);
    EXPECT_NEAR(timeOf(c), 0.05f, 1e-5f) << "disabled";
    c->SetEnabled(true);
    second->SetActive(true);
    player.RunFrame();
    EXPECT_NEAR(timeOf(c), 0.1f, 1e-5f);
    EXPECT_NEAR(timeOf(b), 0.15f, 1e-5f);

    Object::Destroy(first);
    player.RunFrames(2);
    EXPECT_NEAR(timeOf(b), 0.25f, 1e-5f);
    EXPECT_NEAR(timeOf(c), 0.2f, 1e-5f);
}

// The last animator on an active object wakes one after it: the walk of that frame steps it.
TEST_F(AnimatorTest, TheLastActiveAnimatorsEventWakesOneAfterIt) {
    auto controller = FlipController();
    GameObject* first = GameObject::Create("first");
    auto* flipper = first->AddComponent<Flipper>();
    first->AddComponent<Animator>()->SetController(controller);
    GameObject* asleep = GameObject::Create("asleep");
    auto* late = asleep->AddComponent<Animator>();
    late->SetController(controller);
    asleep->SetActive(false);
    flipper->off = GameObject::Create("nobody");
    flipper->on = asleep;
    player.RunFrames(3);  // the event at 0.12 s wakes it within the third walk
    EXPECT_NEAR(late->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace engine
