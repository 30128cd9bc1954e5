// An animator whose rules entered nothing passes over them until something they read changes:
// each such change, made after the rules have rested for some steps, takes effect at the next step.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace engine {
namespace {

std::shared_ptr<RuntimeAnimatorController> ControllerOf(std::initializer_list<const char*> names) {
    auto controller = std::make_shared<RuntimeAnimatorController>("rules");
    for (const char* name : names) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->SetLength(1.0f);
        clip->SetWrapMode(WrapMode::Loop);
        controller->AddClip(clip);
    }
    return controller;
}

struct Case {
    const char* what;
    // Made before the rest: the animator starts in "idle" of {idle, run, jump}, with "isRun"
    // switching run and idle, "isRun" clear and triggers entering their states.
    std::function<void(Animator&)> before;
    // The change, made after the rules rested.
    std::function<void(Animator&, RuntimeAnimatorController&)> change;
    const char* after;
};

class AnimatorIdleRulesTest : public ::testing::Test {
protected:
    AnimatorIdleRulesTest() : player(Settings()) {}
    static Player::Settings Settings() {
        Player::Settings s;
        s.fixedDeltaTime = 0.05;
        return s;
    }
    Player player;
};

TEST_F(AnimatorIdleRulesTest, EachChangeOfWhatTheRulesReadWakesThem) {
    const Case cases[] = {
        {"a bool switched", nullptr, [](Animator& a, auto&) { a.SetBool("isRun", true); }, "run"},
        {"a bool the switches had not seen",
         [](Animator& a) {
             a.SetBoolSwitches({{"isRun", "run", "idle"}, {"isJump", "jump", "idle"}});
         },
         [](Animator& a, auto&) { a.SetBool("isJump", true); }, "jump"},
        {"a trigger set", nullptr, [](Animator& a, auto&) { a.SetTrigger("jump"); }, "jump"},
        {"the state a kept trigger names added to the controller", [](Animator& a) { a.SetTrigger("dash"); },
         [](Animator&, RuntimeAnimatorController& c) {
             auto clip = std::make_shared<AnimationClip>("dash");
             clip->SetLength(1.0f);
             c.AddClip(clip);
         },
         "dash"},
        {"the state a switch leaves played", nullptr, [](Animator& a, auto&) { a.Play("run"); }, "idle"},
        {"a switch's state entered by a fade", nullptr, [](Animator& a, auto&) { a.CrossFade("run", 0.1f); },
         "idle"},
        {"the switches replaced", nullptr,
         [](Animator& a, auto&) {
             a.SetBoolSwitches({{"isRun", "idle", "jump"}});
         },
         "jump"},
        {"triggers made to enter their states",
         [](Animator& a) {
             a.SetTriggerEntersState(false);
             a.SetTrigger("jump");
         },
         [](Animator& a, auto&) { a.SetTriggerEntersState(true); }, "jump"},
        {"a controller of as many states whose first one a switch leaves", nullptr,
         [](Animator& a, auto&) {
             a.SetController(ControllerOf({"run", "idle", "jump"}));
         },
         "idle"},
        {"bound again to a first state a switch leaves",
         [](Animator& a) {
             a.SetController(ControllerOf({"run", "idle", "jump"}));
             a.Play("idle");
         },
         [](Animator& a, auto&) { a.Rebind(); }, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = ControllerOf({"idle", "run", "jump"});
        auto* animator = GameObject::Create(c.what)->AddComponent<Animator>();
        animator->SetController(controller);
        animator->SetTriggerEntersState(true);
        animator->SetBoolSwitches({{"isRun", "run", "idle"}});
        animator->SetBool("isRun", false);
        if (c.before) c.before(*animator);
        player.RunFrames(3);
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
        c.change(*animator, *controller);
        player.RunFrames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.after));
        // Whatever the change entered, the rules rest again where they have nothing to do.
        player.RunFrames(2);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.after));
    }
}

// A rule that entered a state is looked at again at the next step: a chain of switches goes on
// one state a step.
TEST_F(AnimatorIdleRulesTest, ARuleThatEnteredAStateIsReadAgainAtTheNextStep) {
    auto* animator = GameObject::Create("chain")->AddComponent<Animator>();
    animator->SetController(ControllerOf({"idle", "run", "jump"}));
    animator->SetBoolSwitches({{"go", "run", "idle"}, {"go", "jump", "run"}});
    player.RunFrames(2);
    animator->SetBool("go", true);
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("run"));
    player.RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("jump"));
}

}  // namespace
}  // namespace engine
