// The time each animator steps by when an event of an animator stepped before it in the same pass
// changes the time scale or the fixed step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace engine {
namespace {

struct TimeChanger : MonoBehaviour, AnimationEventReceiver {
    float timeScale = -1.0f;  // set when not negative
    float fixedStep = 0.0f;   // set when positive
    bool ReceiveAnimationEvent(const AnimationEvent&) override {
        if (timeScale >= 0.0f) Time::SetTimeScale(timeScale);
        if (fixedStep > 0.0f) Time::SetFixedDeltaTime(fixedStep);
        return true;
    }
};

std::shared_ptr<RuntimeAnimatorController> OneSecond(bool withEvent) {
    auto clip = std::make_shared<AnimationClip>("walk");
    clip->SetLength(1.0f);
    clip->SetWrapMode(WrapMode::Loop);
    if (withEvent) clip->AddEvent({0.0f, "Change", 0, 0.0f, ""});  // heard at the first step
    auto controller = std::make_shared<RuntimeAnimatorController>("walker");
    controller->AddClip(clip);
    return controller;
}

TEST(AnimatorStepTime, EachAnimatorStepsByTheTimeItsPassReadsForIt) {
    struct Case {
        const char* name;
        AnimatorUpdateMode mode;  // of both animators
        float timeScale;          // the first one's event sets it (negative: not)
        float fixedStep;          // the first one's event sets it (0: not)
        float after1, after2;     // the second one's normalized time after one and two frames
    };
    // Frames of 0.02 s, one fixed step of 0.02 s each at first.
    const std::vector<Case> cases = {
        {"scaled, the scale halved: from the next frame", AnimatorUpdateMode::Normal, 0.5f, 0.0f, 0.02f,
         0.03f},
        {"unscaled, the scale halved: never", AnimatorUpdateMode::UnscaledTime, 0.5f, 0.0f, 0.02f, 0.04f},
        {"physics, the step halved: from the next animator", AnimatorUpdateMode::AnimatePhysics, -1.0f, 0.01f,
         0.01f, 0.03f},
        {"scaled, the step halved: never", AnimatorUpdateMode::Normal, -1.0f, 0.01f, 0.02f, 0.04f},
    };
    for (const Case& c : cases) {
        Player::Settings settings;
        settings.fixedDeltaTime = 0.02;
        settings.fixedTimestep = 0.02;
        Player player{settings};
        GameObject* first = GameObject::Create("first");
        auto* changer = first->AddComponent<TimeChanger>();
        changer->timeScale = c.timeScale;
        changer->fixedStep = c.fixedStep;
        auto* a = first->AddComponent<Animator>();
        a->SetUpdateMode(c.mode);
        a->SetController(OneSecond(true));
        auto* b = GameObject::Create("second")->AddComponent<Animator>();
        b->SetUpdateMode(c.mode);
        b->SetController(OneSecond(false));
        player.RunFrames(1);
        EXPECT_FLOAT_EQ(b->GetCurrentAnimatorStateInfo(0).normalizedTime, c.after1) << c.name;
        player.RunFrames(1);
        EXPECT_FLOAT_EQ(b->GetCurrentAnimatorStateInfo(0).normalizedTime, c.after2) << c.name;
    }
}

}  // namespace
}  // namespace engine
